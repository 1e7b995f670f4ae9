// BandStatisticsFile.cpp — the lines of the band statistics file and their reader.
#include "records/BandStatisticsFile.h"

#include "base/Count.h"
#include "base/Number.h"
#include "base/Text.h"

namespace records {

std::string print_number(long long value) {
    // Negating after the cast to unsigned keeps the most negative long long printable, since its
    // magnitude does not fit the signed type.
    const std::string digits = std::to_string(value < 0 ? -static_cast<unsigned long long>(value)
                                                        : static_cast<unsigned long long>(value));
    // The sign place is filled even for zero and positive values, so the digits start in the same
    // column whatever the sign.
    return (value < 0 ? "-" : " ") + digits + " ";
}

namespace band_statistics {

std::string file_name(std::string_view band_prefix) { return std::string(band_prefix) + "statistica.txt"; }

std::string heading(std::string_view band_code, std::string_view band_mhz, std::string_view category_month) {
    return "Categoria " + std::string(band_code) + " - " + std::string(band_mhz) + " MHz " + std::string(category_month);
}

std::string number_line(std::string_view keyword, long long value) { return std::string(keyword) + print_number(value); }

// With a six-character locator the library line starts at column 24 (15 + 6 + 2 before it), where
// kDxOwnerCall begins; an empty locator shifts it left to column 18.
std::string qso_dx(std::string_view owner_locator, std::string_view library_line) {
    return std::string(kQsoDx) + std::string(owner_locator) + "  " + std::string(library_line);
}

std::string country(std::string_view band_text, std::string_view code) {
    return std::string(kCountry) + std::string(band_text) + "   " + std::string(code);
}

std::string square(std::string_view square4) { return std::string(kSquare) + std::string(square4); }
std::string field(std::string_view field2) { return std::string(kField) + std::string(field2); }

// The fixed columns hold only for a three-character area: 12 for the stem, 3 and 2 put the sign in
// column 18 and the digits from 19.
std::string area_line(std::string_view stem, std::string_view area_text, long long value) {
    return std::string(stem) + std::string(area_text) + " =" + print_number(value);
}

std::string square_line(std::string_view stem, std::string_view field2, int square_number, long long value) {
    std::string nn = std::to_string(square_number);
    // Square 5 becomes "05", which keeps the square four characters wide and the number's digits
    // at column 19.
    if (nn.size() < 2) nn = "0" + nn;
    return std::string(stem) + std::string(field2) + nn + " =" + print_number(value);
}

std::string value_from(std::string_view line, std::size_t from) {
    // Columns count from 1, so a zero would wrap round in the subtraction below.
    if (from == 0 || from > line.size()) return {};
    const std::string_view rest = line.substr(from - 1);
    return std::string(rest.substr(0, rest.find(' ')));
}

std::optional<std::string> Reader::last_line_with(std::string_view key) const {
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it)
        if (it->find(key) != std::string::npos) return *it;
    return std::nullopt;
}

// A key can match more than one kind of line: a printed field count, "Field" with ten blanks and
// then digits, also holds kField.
std::vector<std::string> Reader::lines_with(std::string_view key) const {
    std::vector<std::string> out;
    for (const std::string& l : m_lines)
        if (l.find(key) != std::string::npos) out.push_back(l);
    return out;
}

std::string Reader::text(std::string_view key, Columns c) const {
    const auto line = last_line_with(key);
    // The qualifier is needed: plain "field" would find this namespace's line builder, not the
    // column cutter.
    return line ? records::field(*line, c) : std::string();
}

std::optional<long long> Reader::number(std::string_view key, std::size_t digits_from) const {
    const auto line = last_line_with(key);
    // No matching line stays distinct from a printed count of 0.
    if (!line) return std::nullopt;
    // The sign stands in the column before the digits.
    const std::string from_sign = base::mid(*line, digits_from - 1);
    return base::leading_count(from_sign);
}

}  // namespace band_statistics
}  // namespace records
