// CountryPrefix.cpp — the country prefix table and its look-up.
#include "geo/CountryPrefix.h"

#include <array>

namespace geo {

// Resolves the beginning of a call to a row of the statistics grid by searching one constant
// table, built on the first call and shared by all functions here. FindCountryEntry does the
// search and tells three outcomes apart: a grid row, 0 for a known entry without a row, and no
// match. FindCountryRow narrows that to rows alone, and its result can go straight to country_row.
// That look-up works by position, so the rows must stay in unbroken grid order from
// kFirstCountryRow on.
const std::vector<CountryRow>& CountryPrefixTable() {
    static const std::vector<CountryRow> rows{
        {6, "EA", "EA", "EA  :", {"EA", "EB", "EC", "ED", "EE", "EF", "EG", "EH"}},
        {7, "F", "F ", "F   :", {"TK", "TM", "F"}},
        {8, "HB9", "HB", "HB  :", {"HB", "HE"}},
        {9, "DL", "DL", "DL  :", {"DA", "DB", "DC", "DD", "DE", "DF", "DG", "DH", "DI",
                                   "DJ", "DK", "DL", "DM", "DN", "DO", "DP", "DQ", "DR"}},
        {10, "OE", "OE", "OE  :", {"OE"}},
        {11, "SP", "SP", "SP  :", {"SP", "SQ", "SN", "3Z", "SO"}},
        {12, "OK", "OK", "OK  :", {"OK", "OL"}},
        {13, "OM", "OM", "OM  :", {"OM"}},
        {14, "HG", "HG", "HG  :", {"HG", "HA"}},
        {15, "S 5", "S5", "S5  :", {"S5"}},
        {16, "9 A", "9A", "9A  :", {"9A"}},
        {17, "T 9", "T9", "", {"T9"}},
        {18, "Z 3", "Z3", "Z3  :", {"Z3"}},
        {19, "YU", "YU", "YU  :", {"4N", "4O", "YT", "YZ", "YU"}},
        {20, "LX", "LX", "LX  :", {"LX"}},
        {21, "PA", "PA", "PA  :", {"PA", "PB", "PC", "PD", "PE", "PF", "PG", "PH", "PI"}},
        {22, "ON", "ON", "ON  :", {"ON", "OO", "OP", "OQ", "OR", "OS", "OT"}},
        {23, "YO", "YO", "YO  :", {"YO", "YP", "YQ", "YR"}},
        {24, "LZ", "LZ", "LZ  :", {"LZ"}},
        {25, "SV", "SV", "SV  :", {"SV", "SZ"}},
        {26, "UT", "UR", "UR  :", {"UR", "US", "UT", "UU", "UV", "UW", "UX", "UY", "UZ"}},
        {27, "G", "G ", "G   :", {"2A", "2B", "2E", "2F", "2G", "2H", "2K", "2L", "2N", "2O", "2P", "2Q", "2R", "2T",
                                   "2V", "2X", "2Y", "2Z", "GA", "GB", "GE", "GF", "GG", "GK", "GL", "GO", "GQ", "GR",
                                   "GV", "GX", "GY", "ZE", "ZH", "ZI", "ZJ", "ZN", "ZO", "ZQ", "MX", "M", "G"}},
        {28, "UA", "UA", "UA  :", {"UA", "R"}},
        {29, "LY", "LY", "LY  :", {"LY"}},
        {30, "YL", "YL", "YL  :", {"YL"}},
        {31, "ER", "ER", "ER  :", {"ER"}},
        {32, "SM", "SM", "SM  :", {"SM", "7S", "SA", "SB", "SC", "SD", "SE", "SF", "SG", "SH", "SI", "SL", "SJ", "SK"}},
        {33, "EU", "EU", "EU  :", {"EU"}},
        {34, "OZ", "OZ", "OZ  :", {"OZ", "OU", "OV", "OW", "5P", "5Q"}},
        {35, "E7", "E7", "E7  :", {"E7"}},
        {36, "T7", "T7", "T7  :", {"T7"}},
        {37, "ZA", "ZA", "ZA  :", {"ZA"}},
        {38, "3A", "3A", "3A  :", {"3A"}},
        {39, "HB0", "HB0", "HB0 :", {"HB0", "HE0"}},
        {40, "GM", "GM", "GM  :", {"2M", "2S", "GM", "GS", "GZ", "MS", "MZ"}},
        {41, "CT", "CT", "CT  :", {"CT", "CU", "CQ", "CR", "CS"}},
        {42, "EI", "EI", "EI  :", {"EI", "EJ"}},
        {43, "ES", "ES", "ES  :", {"ES"}},
        {44, "LA", "LA", "LA  :", {"LA", "LB", "LC", "LD", "LE", "LF", "LG", "LH", "LI", "LJ", "LK", "LL", "LM", "LN"}},
        {45, "OH", "OH", "OH  :", {"OH", "OF", "OG", "OI", "OJ"}},
        {46, "GW", "GW", "GW  :", {"2C", "2W", "GC", "GW", "MC", "MW"}},
        {47, "EA8", "EA8", "EA8 :", {"EA8", "EB8", "EC8", "ED8", "EE8", "EF8", "EG8", "EH8"}},
        {48, "9H", "9H", "9H  :", {"9H"}},
        {49, "TA", "TA", "TA  :", {"TA"}},
        {50, "5B", "5B", "5B  :", {"5B"}},
        {51, "ZB", "ZB", "ZB  :", {"ZB", "ZG"}},
        {52, "GI", "GI", "GI  :", {"2I", "GI", "GN", "MI"}},
        {53, "EA9", "EA9", "EA9  :", {"EA9", "EB9", "EC9", "ED9", "EE9", "EF9", "EG9", "EH9"}},
    };
    return rows;
}

const CountryRow& country_row(int grid_row) {
    // Row 6 is index 0 and row 53 is index 47. A number below 6 turns into a huge index in the
    // cast, so at() throws std::out_of_range for it just as it does for 54.
    return CountryPrefixTable().at(static_cast<std::size_t>(grid_row - kFirstCountryRow));
}

// Tries the first three characters against the whole table, then two, then one. "HB9XYZ" finds no
// "HB9" among the prefixes and matches "HB", row 8, while "HB0XYZ" stops at "HB0", row 39. A
// prefix of more than three characters would never be found.
std::optional<int> FindCountryEntry(std::string_view call) {
    // Longest entries first, so "EA8" wins over "EA" and "MS" over "M".
    for (std::size_t length = 3; length >= 1; --length) {
        // A call shorter than the length tried skips that pass; an empty call skips all three and
        // gives no entry.
        if (call.size() < length) continue;
        const std::string_view head = call.substr(0, length);
        // Were a prefix listed in two rows, the earlier row would win.
        for (const CountryRow& row : CountryPrefixTable())
            for (std::string_view p : row.prefixes)
                if (p.size() == length && p == head) return row.grid_row;
        // 0 cannot be mistaken for a row, since grid rows start at 6.
        if (length == 2 && (head == "HV" || head == "1A")) return 0;  // entries without a row
    }
    return std::nullopt;
}

std::optional<int> FindCountryRow(std::string_view call) {
    const auto entry = FindCountryEntry(call);
    // Passing the 0 on would make country_row throw, so it becomes "none" here.
    if (!entry || *entry == 0) return std::nullopt;
    return entry;
}

}  // namespace geo
