// Address.h — cell addresses in A1 notation: "B5", "$A$1:$O$6", "A:Z", "5:750", "'2IT-STAT'!$B$5:$O$8".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xl {

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

// A rectangle of cells, 1-based and inclusive.
struct Area {
    int first_row = 1;
    int first_col = 1;
    int last_row = 1;
    int last_col = 1;

    int rows() const { return last_row - first_row + 1; }
    int cols() const { return last_col - first_col + 1; }
    bool whole_rows() const { return first_col == 1 && last_col == kMaxColumns; }
    bool whole_columns() const { return first_row == 1 && last_row == kMaxRows; }
    bool contains(int row, int col) const {
        return row >= first_row && row <= last_row && col >= first_col && col <= last_col;
    }
    bool contains(const Area& o) const {
        return o.first_row >= first_row && o.last_row <= last_row && o.first_col >= first_col &&
               o.last_col <= last_col;
    }
    bool intersects(const Area& o) const {
        return o.first_row <= last_row && o.last_row >= first_row && o.first_col <= last_col &&
               o.last_col >= first_col;
    }
    bool operator==(const Area&) const = default;
};

Area cell_area(int row, int col);

// "A" -> 1, "AZ" -> 52; 0 when the text is not a column name within the sheet.
int column_number(std::string_view letters);
// 1 -> "A", 52 -> "AZ".
std::string column_letters(int col);

// "B5" (relative form), used for the cell references of the file.
std::string cell_name(int row, int col);
// "$B$5" or "$B$5:$O$8" (a single cell gives the single form); whole rows "$5:$750", whole
// columns "$A:$Z".
std::string absolute_address(const Area& area);
// "B5:O8" without dollars (a single cell gives "B5"): the sqref form of the file.
std::string relative_address(const Area& area);

// One address text split into its sheet name (empty when the text names none) and its areas,
// separated by ",". Dollars are allowed anywhere a row or column stands; a leading "=" is
// skipped. An area given in reverse ("O8:B5") is put in order. Nothing when the text is not
// an address.
struct ParsedAddress {
    std::string sheet;
    std::vector<Area> areas;
};
std::optional<ParsedAddress> parse_address(std::string_view text);

// A sheet name as a formula writes it: quoted with ' when it holds anything but letters,
// digits and "_" or begins with a digit; a ' inside is doubled.
std::string quoted_sheet_name(std::string_view name);

}  // namespace xl
