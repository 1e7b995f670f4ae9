// CountryPrefix.h — the country prefix table of the statistics: 48 foreign countries, each a row
// of the statistics window's foreign grid (rows 6 to 53), found by the beginning of a call.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace geo {

struct CountryRow {
    int grid_row;                    // 6 to 53
    std::string_view label;          // column 0 of the grid: "EA", "F", "HB9", "S 5", ...
    std::string_view code;           // the statistics file's "Country" code: "EA", "F ", "HB", "S5", ...
    std::string_view summary_slot;   // the country summary's slot, "EA  :"; empty: none (T9)
    std::vector<std::string_view> prefixes;  // one to three characters
};

inline constexpr int kFirstCountryRow = 6;
inline constexpr int kLastCountryRow = 53;
inline constexpr std::size_t kCountryRowCount = 48;

// The 48 rows in grid order.
const std::vector<CountryRow>& CountryPrefixTable();
// The row of a grid row number (6 to 53).
const CountryRow& country_row(int grid_row);

// The entry a call begins with, longest prefix first (exact, case-sensitive): its grid row; 0 for
// the entries "HV" and "1A", which lead to no row; none when no entry matches (every Italian call).
std::optional<int> FindCountryEntry(std::string_view call);
// The grid row of a call's country; none for HV, 1A and calls that match no entry.
std::optional<int> FindCountryRow(std::string_view call);

}  // namespace geo
