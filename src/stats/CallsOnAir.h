// CallsOnAir.h — the calls on air of a statistics run: their classification by call area and
// country, the totals and country lines of the statistics file, and the country summary file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "geo/CallArea.h"
#include "geo/CountryPrefix.h"

namespace stats {

using AreaCounts = std::array<long long, geo::kCallAreaCount>;      // by geo::index_of(area)
using CountryCounts = std::array<long long, geo::kCountryRowCount>;  // grid rows 6 to 53

// The counts of ClassifyCallsOnAir: every call adds 1 to one area, one country row or the
// unplaced calls (to none for the entries HV and 1A), and calls holding "/" also to the portables.
struct CallsOnAirCounts {
    AreaCounts AreaOnAirCounts{};
    CountryCounts CountryOnAirCounts{};
    long long OtherCountriesOnAirCount = 0;
    long long PortableOnAirCount = 0;
    // The unplaced calls, each as listed (12 characters), for "altri.est".
    std::vector<std::string> unplaced;

    long long& country(int grid_row) { return CountryOnAirCounts[static_cast<std::size_t>(grid_row - geo::kFirstCountryRow)]; }
    long long country(int grid_row) const { return CountryOnAirCounts[static_cast<std::size_t>(grid_row - geo::kFirstCountryRow)]; }
};

// Places each call on air (the 12-character entries of the calls-on-air file).
CallsOnAirCounts ClassifyCallsOnAir(const std::vector<std::string>& calls,
                                    const geo::SpecialCallTable& special = geo::builtin_special_calls());

// What WriteCallsOnAirTables publishes: the totals, the lines it appends to the statistics file,
// the cells of the two "ON AIR" grids and the country summary file.
struct CallsOnAirTables {
    long long ItalianOnAirTotal = 0;
    long long ForeignOnAirTotal = 0;
    long long CountryCount = 0;  // countries with a call on air, the unplaced ones and Italy each 1
    std::vector<std::string> statistics_lines;  // "Call esteri", "Call ita", one "Country" line a country
    std::vector<std::string> summary_lines;     // "TUTTI I COUNTRY KVX.est", 38 lines

    struct Cell {
        int row;
        std::string text;
    };
    std::vector<Cell> italia_cells;  // Grid_italia, rows 1 to 15
    std::vector<Cell> estero_cells;  // Grid_estero, rows 1 to 53 and 55
};

CallsOnAirTables WriteCallsOnAirTables(const CallsOnAirCounts& counts, std::string_view band_text);

// The grid order of the Italian areas (Grid_italia rows 1 to 14 and the summary's lines 1 to 14).
const std::array<geo::CallArea, geo::kCallAreaCount>& grid_italia_areas();
// The grid label of an area: "IT9" for I 9, else its text.
std::string_view grid_area_label(geo::CallArea area);

// The country summary's name, in the category folder.
inline constexpr std::string_view kCountrySummaryFileName = "TUTTI I COUNTRY KVX.est";
// The unplaced calls' file, in the category folder; each run appends to it.
inline constexpr std::string_view kUnplacedCallsFileName = "altri.est";

}  // namespace stats
