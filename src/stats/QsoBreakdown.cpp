// QsoBreakdown.cpp — the breakdown by call area and country, the longest QSO, the fields on air.
#include "stats/QsoBreakdown.h"

#include <algorithm>

#include "base/Number.h"
#include "base/Text.h"
#include "records/BandStatisticsFile.h"
#include "records/QsoRecords.h"

namespace stats {
namespace {

using geo::CallArea;

// Orders by the upper-cased text first, then by the exact bytes, so items that differ only in case
// stand side by side in a fixed order: "jn45", "JN46", "JN45" become "JN45", "jn45", "JN46".
void sort_list(std::vector<std::string>& items) {
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = base::upper(a), ub = base::upper(b);
        return ua != ub ? ua < ub : a < b;
    });
}

// The band text is three characters from column 32, compared exactly, so the five-letter "tutti"
// matches no line here; a caller that accepts it must test for it separately.
bool band_of(std::string_view line, std::string_view band_text) { return base::mid(line, 32, 3) == band_text; }

// Pads line with blanks so that the next text starts in column 40.
std::string to_column_40(std::string line) {
    // Only shorter lines are padded. One of 39 characters or more is not cut, and the text after
    // it then starts further right.
    if (line.size() < 39) line.resize(39, ' ');
    return line;
}

}  // namespace

// For a call starting with "I", a suffix after the slash outranks the prefix: "IK1ABC/IS0" gives
// IS0 and "I2XYZ/4" gives the area of 4. An ending that names no area, as in "IK2ABC/P", falls
// through to the prefix, here the area of 2.
std::vector<CallArea> QsoAreaRule(std::string_view line) {
    const char f = line.empty() ? '\0' : line[0];
    if (f == 'I' && line.find('/') != std::string_view::npos) {
        const std::string t = base::trim(base::left(line, 12));
        const std::string end = base::right(t, 3);
        if (end == "IS0") return {CallArea::IS0};
        if (end == "IX1") return {CallArea::IX1};
        if (end == "IN3") return {CallArea::IN3};
        if (end == "IV3") return {CallArea::IV3};
        if (!t.empty())
            if (auto a = geo::digit_call_area(t.back())) return {*a};
    }
    if (f != 'I') return {};
    // The four special prefixes must be tested before the digit search, which would otherwise put
    // "IS0" under the area of 0.
    const std::string p = base::left(line, 3);
    if (p == "IS0") return {CallArea::IS0};
    if (p == "IX1") return {CallArea::IX1};
    if (p == "IN3") return {CallArea::IN3};
    if (p == "IV3") return {CallArea::IV3};
    std::vector<CallArea> areas;
    // Looping over the digits instead of the prefix's characters counts a repeated digit once and
    // returns two areas in the order 1 to 9, then 0.
    for (char d : std::string_view("1234567890"))
        if (p.find(d) != std::string::npos) areas.push_back(*geo::digit_call_area(d));
    return areas;
}

// Adds to the counters without clearing them, so the caller passes a fresh struct for each band.
void CountQsoTotals(const std::vector<std::string>& lib, std::string_view band, QsoBreakdownCounts& c) {
    const bool all = band == "tutti";
    for (const std::string& line : lib) {
        if (!all && !band_of(line, band)) continue;
        (base::mid(line, 13, 1) == "I" ? c.italian : c.foreign) += 1;
    }
    for (const std::string& line : lib) {
        if (!band_of(line, band)) continue;
        const bool italian = base::mid(line, 13, 1) == "I";
        // A QSO counts in each area the rule returns, or in none, so the area columns need not add
        // up to the totals above.
        for (CallArea a : QsoAreaRule(line)) (italian ? c.area_italian : c.area_foreign)[geo::index_of(a)] += 1;
    }
}

// The merged lines hold the worked call from column 26, not 13 as in the library. Each duplicate
// also goes to one of the two split counters, so these add up to the total.
void CountDuplicates(const std::vector<std::string>& merged, QsoBreakdownCounts& c) {
    for (const std::string& line : merged) {
        if (base::right(line, 3) != ";;D") continue;
        ++c.duplicates;
        ++(base::mid(line, 26, 1) == "I" ? c.italian_duplicates : c.foreign_duplicates);
    }
}

// Two heading lines, one row for each of the 14 call areas and three closing lines make the 19.
std::vector<std::string> MonthlyStatisticsLines(std::string_view band, std::string_view month, const QsoBreakdownCounts& c) {
    using records::print_number;
    std::vector<std::string> out;
    out.push_back(" -----------    Categoria  " + std::string(band) + "   " + std::string(month) + " ------------");
    out.push_back(to_column_40("     Qso italiani") + "     Qso esteri   ");
    for (CallArea a : geo::all_call_areas()) {
        const std::string area(geo::call_area_text(a));
        out.push_back(to_column_40("Qso ITA fatti  da  " + area + "  = " + print_number(c.area_italian[geo::index_of(a)])) +
                      "Qso EST fatti  da  " + area + "  = " + print_number(c.area_foreign[geo::index_of(a)]));
    }
    out.push_back(std::string(68, '-'));
    out.push_back(to_column_40("qsoitalia               = " + print_number(c.italian)) + "qsoestero            = " +
                  print_number(c.foreign));
    out.push_back(std::string(68, '='));
    return out;
}

std::vector<std::string> MonthlyEntrantsLines(const std::vector<std::string>& entrants, std::string_view band) {
    std::vector<std::string> out;
    for (const std::string& line : entrants)
        if (base::mid(line, 20, 3) == band) out.push_back(line);
    sort_list(out);
    return out;
}

CountryCounts CountQsosPerCountry(const std::vector<std::string>& lib, std::string_view band) {
    CountryCounts counts{};
    for (const std::string& line : lib) {
        if (!band_of(line, band)) continue;
        // A worked call without a country row is left out of the counts. Rows start at 6, so row 6
        // goes to index 0 and row 53 to index 47.
        if (const auto row = geo::FindCountryRow(base::mid(line, 13, 12)))
            ++counts[static_cast<std::size_t>(*row - geo::kFirstCountryRow)];
    }
    return counts;
}

std::string LongestQsoMessage(const std::optional<std::vector<std::string>>& library,
                              const std::optional<std::vector<std::string>>& ranking, std::string_view band_mhz) {
    long long longest = 0;
    std::string owner, worked, worked_locator, owner_locator;
    if (library)
        for (const std::string& line : *library) {
            const long long km = records::LibraryLine::km(line);
            // The strict comparison keeps the first of several equal distances, and a line of 0 km
            // never replaces the empty texts.
            if (km > longest) {
                longest = km;
                owner = base::trim(base::left(line, 12));
                worked = base::trim(base::mid(line, 13, 12));
                worked_locator = base::trim(base::mid(line, 25, 6));
            }
        }
    // The owner's locator comes from the ranking, matched by trimmed call, so this must follow the
    // library pass. With several matching lines the last one counts.
    if (ranking)
        for (const std::string& line : *ranking)
            if (base::trim(base::left(line, 12)) == owner) owner_locator = base::mid(line, 14, 6);
    return base::ansi(" Il proprietario del DX in ") + std::string(band_mhz) + base::ansi(" Mhz è  ") + owner + "  " +
           owner_locator + "  che ha collegato  " + worked + " nel locator " + worked_locator + "  qrb =  " +
           std::to_string(longest);
}

std::vector<std::string> FieldsOnAir(const std::vector<std::string>& library) {
    std::vector<std::string> locators;
    for (const std::string& line : library) locators.push_back(base::mid(line, 25, 6));
    sort_list(locators);
    std::vector<std::string> fields;
    // An entry is written at the last locator of each run; the size test comes first so that the
    // final item never reads past the end. Sorted "JN45AA", "jn45ab", "JN46AA" gives "JN", "jn",
    // "JN".
    for (std::size_t i = 0; i < locators.size(); ++i)
        if (i + 1 == locators.size() || base::left(locators[i], 2) != base::left(locators[i + 1], 2))
            fields.push_back(base::left(locators[i], 2));
    return fields;
}

bool is_known_band_text(std::string_view band) { return band == "tutti" || band == "2IT" || band == "3IT"; }

}  // namespace stats
