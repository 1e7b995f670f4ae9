// Address.cpp — A1 notation.
#include "xl/Address.h"

#include <algorithm>
#include <cctype>

namespace xl {

// Converts between A1 text and Area rectangles in both directions. On the way out, column_letters
// supplies the column part of each address. On the way in, parse_address strips blanks, "=" and
// the sheet name, cuts the rest at commas and hands each piece to parse_area, which reads its one
// or two ends with parse_end. Malformed text gives an empty optional, or 0 from column_number, and
// no state is kept between calls.
Area cell_area(int row, int col) { return Area{row, col, row, col}; }

// Reads the letters as a base-26 number whose digits run from 1 to 26, in either case: "AZ" is 1 *
// 26 + 26 = 52. The limit of three letters keeps n at 18278 or less, so it cannot overflow; the
// last test then refuses names past "XFD" (16384).
int column_number(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return 0;
    int n = 0;
    for (char ch : letters) {
        char u = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (u < 'A' || u > 'Z') return 0;
        n = n * 26 + (u - 'A' + 1);
    }
    return n <= kMaxColumns ? n : 0;
}

// Builds the name from its last letter forwards. There is no zero digit, hence the col - 1 in both
// steps: 52 gives remainder 25 ("Z") and leaves 51 / 26 = 1, which gives "A", so "AZ". A col of 0
// or less gives an empty string.
std::string column_letters(int col) {
    std::string s;
    while (col > 0) {
        int rem = (col - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + rem));
        col = (col - 1) / 26;
    }
    return s;
}

std::string cell_name(int row, int col) { return column_letters(col) + std::to_string(row); }

std::string absolute_address(const Area& a) {
    // Whole rows are tested before whole columns, so an area covering the entire sheet comes out
    // as "$1:$1048576".
    if (a.whole_rows())
        return "$" + std::to_string(a.first_row) + ":$" + std::to_string(a.last_row);
    if (a.whole_columns())
        return "$" + column_letters(a.first_col) + ":$" + column_letters(a.last_col);
    std::string first = "$" + column_letters(a.first_col) + "$" + std::to_string(a.first_row);
    if (a.rows() == 1 && a.cols() == 1) return first;
    return first + ":$" + column_letters(a.last_col) + "$" + std::to_string(a.last_row);
}

// Whole rows and columns get no short form here: rows 5 to 750 come out as "A5:XFD750".
std::string relative_address(const Area& a) {
    std::string first = cell_name(a.first_row, a.first_col);
    if (a.rows() == 1 && a.cols() == 1) return first;
    return first + ":" + cell_name(a.last_row, a.last_col);
}

namespace {

// One end of an area: a column, a row, or both. Missing parts are 0.
struct End {
    int col = 0;
    int row = 0;
};

// Reads an optional "$", letters, another optional "$" and digits, and must use up the whole text.
// "$B$5" gives col 2 and row 5, "B" only the column, "$5" only the row. Whether a lone column or
// row is acceptable is left to parse_area.
std::optional<End> parse_end(std::string_view s) {
    End e;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '$') ++i;
    std::size_t letters_start = i;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    std::string_view letters = s.substr(letters_start, i - letters_start);
    if (!letters.empty()) {
        e.col = column_number(letters);
        if (e.col == 0) return std::nullopt;
        if (i < s.size() && s[i] == '$') ++i;
    } else if (i > letters_start) {
        return std::nullopt;
    }
    std::size_t digits_start = i;
    long long row = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        row = row * 10 + (s[i] - '0');
        // Checked after each digit, so a long run of digits stops here before row can overflow.
        if (row > kMaxRows) return std::nullopt;
        ++i;
    }
    if (i != s.size()) return std::nullopt;
    if (i > digits_start) {
        // Row 0 must be refused here, because a 0 in End means that the row is missing.
        if (row < 1) return std::nullopt;
        e.row = static_cast<int>(row);
    }
    if (letters.empty() && e.row == 0) return std::nullopt;
    if (letters.empty() && s.size() > 0 && s[0] == '$' && digits_start == 1) {
        // "$5": a row alone
    }
    return e;
}

std::optional<Area> parse_area(std::string_view s) {
    if (s.empty()) return std::nullopt;
    auto colon = s.find(':');
    // Without a colon the count is npos, and substr then takes the whole text.
    auto first = parse_end(s.substr(0, colon));
    if (!first) return std::nullopt;
    if (colon == std::string_view::npos) {
        // A single end must name a cell: "B" or "5" alone is refused, while "B:B" and "5:5" are
        // accepted below.
        if (first->col == 0 || first->row == 0) return std::nullopt;
        return cell_area(first->row, first->col);
    }
    auto second = parse_end(s.substr(colon + 1));
    if (!second) return std::nullopt;
    Area a;
    // Both ends must be of the same kind. "B5:O8" is a block, "5:750" gets columns 1 to 16384,
    // "A:Z" gets rows 1 to 1048576, and a mix such as "A1:B" is refused.
    if (first->col && first->row && second->col && second->row) {
        a = Area{first->row, first->col, second->row, second->col};
    } else if (!first->col && !second->col && first->row && second->row) {
        a = Area{first->row, 1, second->row, kMaxColumns};
    } else if (!first->row && !second->row && first->col && second->col) {
        a = Area{1, first->col, kMaxRows, second->col};
    } else {
        return std::nullopt;
    }
    // Rows and columns are ordered separately, so any two opposite corners work: "O5:B8" also
    // becomes B5:O8. Area::rows, cols and contains rely on this order.
    if (a.first_row > a.last_row) std::swap(a.first_row, a.last_row);
    if (a.first_col > a.last_col) std::swap(a.first_col, a.last_col);
    return a;
}

std::string trim_blanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

std::optional<ParsedAddress> parse_address(std::string_view text) {
    // The view s points into t, so t has to live until the parsing ends. Blanks are removed only
    // at the two ends; one after a comma, as in "A1, B2", makes the text fail.
    std::string t = trim_blanks(text);
    std::string_view s = t;
    if (!s.empty() && s[0] == '=') s.remove_prefix(1);
    ParsedAddress out;
    bool first_part = true;
    while (true) {
        // An optional sheet name before "!", quoted or bare.
        std::string sheet;
        bool has_sheet = false;
        if (!s.empty() && s[0] == '\'') {
            std::size_t i = 1;
            // Collects the name up to its closing quote, turning each doubled quote into one:
            // 'It''s'!A1 names the sheet It's. Commas and "!" inside the quotes are part of the
            // name.
            while (i < s.size()) {
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        sheet += '\'';
                        i += 2;
                        continue;
                    }
                    break;
                }
                sheet += s[i++];
            }
            // The closing quote must exist and be followed directly by "!"; both are then skipped.
            if (i >= s.size() || i + 1 >= s.size() || s[i + 1] != '!') return std::nullopt;
            s.remove_prefix(i + 2);
            has_sheet = true;
        } else {
            auto bang = s.find('!');
            auto comma = s.find(',');
            // A "!" after the next comma belongs to a later area, so it must not be taken as the
            // end of this part's sheet name.
            if (bang != std::string_view::npos && (comma == std::string_view::npos || bang < comma)) {
                sheet = std::string(s.substr(0, bang));
                if (sheet.empty()) return std::nullopt;
                s.remove_prefix(bang + 1);
                has_sheet = true;
            }
        }
        if (has_sheet) {
            // A later part may repeat the first part's sheet but not name another one: "S!A1,S!B2"
            // passes, while "S!A1,T!B2" and "A1,S!B2" are refused.
            if (!first_part && sheet != out.sheet) return std::nullopt;
            out.sheet = sheet;
        } else if (!first_part && !out.sheet.empty()) {
            // "'S'!A1,B2" names the sheet once; the areas after it share it.
        }
        auto comma = s.find(',');
        auto area = parse_area(s.substr(0, comma));
        if (!area) return std::nullopt;
        out.areas.push_back(*area);
        first_part = false;
        if (comma == std::string_view::npos) break;
        // After a trailing comma s is empty, and the next pass fails in parse_area.
        s.remove_prefix(comma + 1);
    }
    return out;
}

std::string quoted_sheet_name(std::string_view name) {
    // An empty name counts as not plain, which also guards the read of name[0]; it comes out as
    // two quotes.
    bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
    for (char ch : name)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) plain = false;
    if (plain) return std::string(name);
    std::string q = "'";
    for (char ch : name) {
        // Doubling the quote matches the way parse_address reads it back.
        if (ch == '\'') q += '\'';
        q += ch;
    }
    return q + "'";
}

}  // namespace xl
