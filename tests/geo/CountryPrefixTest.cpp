// CountryPrefixTest.cpp — the country prefix table: longest prefix first, the rows without a
// country, and every entry reaching its row.
#include <gtest/gtest.h>

#include <set>

#include "geo/CountryPrefix.h"

using namespace geo;

namespace {
std::string row_of(std::string_view call) {
    const auto e = FindCountryEntry(call);
    if (!e) return "none";
    return *e == 0 ? "no row" : std::to_string(*e);
}
}  // namespace

TEST(CountryPrefix, LongestPrefixFirst) {
    struct Case { const char* call; const char* row; };
    for (const Case& c : std::vector<Case>{
             {"EA8QQQQ", "47"}, {"EA3QQQQ", "6"}, {"HB0QQQQ", "39"}, {"HB9QQQQ", "8"},
             {"MMQQQQ", "27"},   // no "MM" entry: the one-character M
             {"M0QQQQ", "27"}, {"GDQQQQ", "27"}, {"GUQQQQ", "27"},
             {"MSQQQQ", "40"}, {"MIQQQQ", "52"}, {"UAQQQQ", "28"}, {"RAQQQQ", "28"}, {"TKQQQQ", "7"},
             {"UBQQQQ", "none"}, {"2DQQQQ", "none"}, {"IK2QQQ", "none"},
             {"HVQQQQ", "no row"}, {"1AQQQQ", "no row"},
             {"eaQQQQ", "none"},  // case counts
             {"E", "none"}, {"", "none"},
         })
        EXPECT_EQ(row_of(c.call), c.row) << c.call;
    EXPECT_FALSE(FindCountryRow("HVQQQQ"));
    EXPECT_EQ(FindCountryRow("F1QQQ"), 7);
}

// One test call per prefix: the prefix followed by letters that no entry continues.
TEST(CountryPrefix, EveryEntryReachesItsRow) {
    std::set<std::string_view> seen;
    std::size_t entries = 0;
    for (const CountryRow& row : CountryPrefixTable()) {
        EXPECT_EQ(&country_row(row.grid_row), &row);
        for (std::string_view p : row.prefixes) {
            ++entries;
            seen.insert(p);
            const std::string call = std::string(p) + "QQQQQ";
            EXPECT_EQ(FindCountryRow(call), row.grid_row) << call;
        }
    }
    EXPECT_EQ(CountryPrefixTable().size(), kCountryRowCount);
    EXPECT_EQ(entries, seen.size()) << "an entry stands in two rows";
    EXPECT_EQ(entries + 2, 224u);  // with HV and 1A
}
