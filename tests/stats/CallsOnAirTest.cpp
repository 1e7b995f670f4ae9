// CallsOnAirTest.cpp — the classification of the calls on air and the tables that publish it.
#include <gtest/gtest.h>

#include "geo/Call.h"
#include "stats/CallsOnAir.h"

using namespace stats;
using geo::CallArea;

namespace {
// The classification takes calls in the form PaddedCall gives them. The expected unplaced list
// goes through the same helper, so both sides compare equal.
std::vector<std::string> padded(std::initializer_list<const char*> calls) {
    std::vector<std::string> out;
    for (const char* c : calls) out.push_back(geo::PaddedCall(c));
    return out;
}
long long area(const CallsOnAirCounts& c, CallArea a) { return c.AreaOnAirCounts[geo::index_of(a)]; }
}  // namespace

TEST(ClassifyCallsOnAir, EachCallInOneClass) {
    const auto c = ClassifyCallsOnAir(padded({"IK2QQ/P", "IK1QQQ/IS0", "IK1QQQ/3", "IT9QQQ", "IM0QQQ", "IK3QQ1",
                                              "IA3QQQ", "HB0QQQ", "EA8QQQ", "MIQQQ", "GIQQQ", "MMQQQ", "RQQQ",
                                              "TKQQQ", "HVQQQ", "1AQQQ", "DL1QQQ/P", "QQ9QQQ", ""}),
                                      {});
    EXPECT_EQ(area(c, CallArea::I2), 1);
    // IK1QQQ/IS0 counts by the area after the slash, not by its own digit 1; IM0QQQ is the second.
    EXPECT_EQ(area(c, CallArea::IS0), 2);
    EXPECT_EQ(area(c, CallArea::I3), 2);  // "/3" and IK3 before the digit 1
    EXPECT_EQ(area(c, CallArea::I9), 1);
    // HB0 and EA8 have slots of their own. The zeros in slots 8 and 6 show that such a call is not
    // counted a second time under the shorter prefix.
    EXPECT_EQ(c.country(39), 1);  // HB0
    EXPECT_EQ(c.country(8), 0);
    EXPECT_EQ(c.country(47), 1);  // EA8
    EXPECT_EQ(c.country(6), 0);
    EXPECT_EQ(c.country(52), 2);  // GI: MI and GI
    EXPECT_EQ(c.country(27), 1);  // G through M
    EXPECT_EQ(c.country(28), 1);  // UA through R
    EXPECT_EQ(c.country(7), 1);   // F through TK
    EXPECT_EQ(c.country(9), 1);   // DL, portable
    // The four calls with a slash: IK2QQ/P, IK1QQQ/IS0, IK1QQQ/3 and DL1QQQ/P. This count is taken
    // on top of the area or country, so it overlaps the other counters.
    EXPECT_EQ(c.PortableOnAirCount, 4);
    // HV and 1A are counted nowhere; IA3, QQ9 and the empty entry are unplaced.
    EXPECT_EQ(c.OtherCountriesOnAirCount, 3);
    // The unplaced entries keep their input order, and their number matches the count above.
    EXPECT_EQ(c.unplaced, padded({"IA3QQQ", "QQ9QQQ", ""}));
}

TEST(WriteCallsOnAirTables, TotalsGridsAndCountryLines) {
    CallsOnAirCounts c;
    c.AreaOnAirCounts[geo::index_of(CallArea::I1)] = 3;
    c.AreaOnAirCounts[geo::index_of(CallArea::IX1)] = 2;
    c.AreaOnAirCounts[geo::index_of(CallArea::I9)] = 1;
    c.country(7) = 1;   // F
    c.country(17) = 4;  // T9
    c.country(39) = 2;  // HB0
    c.OtherCountriesOnAirCount = 5;
    c.PortableOnAirCount = 2;
    const auto t = WriteCallsOnAirTables(c, "144");
    // Italy is 3 + 2 + 1 = 6 and foreign is 1 + 4 + 2 = 7. The 5 unplaced calls and the 2
    // portables enter neither total.
    EXPECT_EQ(t.ItalianOnAirTotal, 6);
    EXPECT_EQ(t.ForeignOnAirTotal, 7);
    EXPECT_EQ(t.CountryCount, 5);  // three countries, the unplaced calls, Italy
    // Both totals come first, then one line per country with calls, in slot order 7, 17, 39. A
    // country line carries the band and prefix but no count.
    EXPECT_EQ(t.statistics_lines, (std::vector<std::string>{"Call esteri    7 ", "Call ita       6 ", "Country  144   F ",
                                                             "Country  144   T9", "Country  144   HB0"}));
    // Grid_italia in its own order (I 0, I 1, IX1, ...), the total in row 15.
    EXPECT_EQ(t.italia_cells[1].text, "3");
    EXPECT_EQ(t.italia_cells[2].text, "2");
    EXPECT_EQ(t.italia_cells.back().row, 15);
    EXPECT_EQ(t.italia_cells.back().text, "6");
    // Returns "(none)" when no cell has the row, which keeps a missing cell (row 54) apart from
    // one written with empty text (row 5).
    auto estero = [&](int row) {
        for (const auto& cell : t.estero_cells)
            if (cell.row == row) return cell.text;
        return std::string("(none)");
    };
    // 13 equals the 6 Italian plus the 7 foreign calls; the text has a leading space.
    EXPECT_EQ(estero(3), " 13");
    EXPECT_EQ(estero(4), "2");
    EXPECT_EQ(estero(5), "");
    EXPECT_EQ(estero(6), "0");
    EXPECT_EQ(estero(55), "5");
    EXPECT_EQ(estero(54), "(none)");

    const auto& s = t.summary_lines;
    ASSERT_EQ(s.size(), 38u);
    EXPECT_EQ(s[0], "I 0   0 ");
    EXPECT_EQ(s[2], "IX1   2 ");
    EXPECT_EQ(s[12], "IT9   1 ");
    EXPECT_EQ(s[14], "TOT ITALIA   6 " + std::string(13, ' ') + "TOT ESTERO   7 " + std::string(13, ' ') +
                         "PORTATILI   2  ");
    EXPECT_EQ(s[15], " ");
    // The ct9 slot shows no number. Its nine spaces are as wide as " 0 " plus the six-space gap,
    // so the columns after it stay aligned.
    EXPECT_EQ(s[19], "CT  : 0 " + std::string(6, ' ') + "ct9 :" + std::string(9, ' ') + "DL  : 0 " + std::string(6, ' ') +
                         "EA  : 0 " + std::string(6, ' ') + "EA8 : 0 ");
    EXPECT_EQ(s[20], "  ");
    EXPECT_EQ(s[25], "HB  : 0 " + std::string(6, ' ') + "HB0 : 2 " + std::string(6, ' ') + "HG  : 0 " + std::string(6, ' ') +
                         "LA  : 0 " + std::string(6, ' ') + "LY  : 0 ");
    EXPECT_EQ(s[37], "Altri 5 ");
    // The 4 calls of T9 are therefore in the foreign total and the country lines but in no summary
    // slot.
    for (const auto& line : s) EXPECT_EQ(line.find("T9  :"), std::string::npos) << "T9 has no slot";
}

TEST(WriteCallsOnAirTables, NothingOnAir) {
    const auto t = WriteCallsOnAirTables({}, "432");
    // Italy and the unplaced calls add to the country count when they have calls, so an empty band
    // gives 0, not 2.
    EXPECT_EQ(t.CountryCount, 0);
    EXPECT_EQ(t.statistics_lines, (std::vector<std::string>{"Call esteri    0 ", "Call ita       0 "}));
    EXPECT_EQ(t.estero_cells[2].text, " 0");
}
