// CallAreaSplitTest.cpp — the split's own area rule on hand-made rows, the bound of an area and
// the files' names.
#include <gtest/gtest.h>

#include "RankingRows.h"
#include "ranking/CallAreaSplit.h"

namespace {

using namespace ranking;
using namespace ranking_testing;
using geo::CallArea;

// The areas a row enters, as their texts joined by ",".
std::string areas_of(std::string_view call, const AreaClubCalls& clubs = {}) {
    // A call can match several areas or none, so this keeps testing after a hit. Each hit adds its
    // text and a comma in `split_areas()` order, and "" means the row enters no area.
    std::string out;
    std::string line = row(call);
    for (CallArea a : split_areas())
        if (belongs_to_area(line, a, clubs)) out += std::string(geo::call_area_text(a)) + ",";
    return out;
}

// The IW3 rows sit on both sides of the letter boundaries: D gives IN3 and E gives I 3, P gives I
// 3 and Q gives IV3. For IW0 the change is between T (I 0) and U (IS0). A digit in second or third
// place also draws in foreign calls, as G4ABC and DL1ABC show. I91A has digits in both places and
// so enters I 1 and I 9, while the 8 of EA/QQ8 stands too far right to count.
TEST(CallAreaSplit, EachRowEntersTheAreasOfTheSplitsOwnRule) {
    const struct {
        const char* call;
        const char* areas;
    } cases[] = {
        {"IM0ABC", "IS0,"},       {"IS0XYZ", "IS0,"},     {"IW0UAA", "IS0,"},    {"IW0ZAA", "IS0,"},
        {"IW0TAA", "I 0,"},       {"IK0ABC", "I 0,"},     {"IW3AAA", "IN3,"},    {"IW3DZZ", "IN3,"},
        {"IW3EAA", "I 3,"},       {"IW3PAA", "I 3,"},     {"IW3QAA", "IV3,"},    {"IW3ZAA", "IV3,"},
        {"IN3ABC", "IN3,"},       {"IV3ABC", "IV3,"},     {"IK3ABC", "I 3,"},    {"IZ3ABC", "I 3,"},
        {"IU3ABC", "I 3,"},       {"I3ABC", "I 3,"},      {"IX1ABC", "IX1,"},    {"IK1ABC", "I 1,"},
        {"IK2ABC", "I 2,"},       {"IK9ABC", "I 9,"},     {"I91A", "I 1,I 9,"},  {"IQ3ZZ", ""},
        {"IA3ABC", ""},           {"DL1ABC", "I 1,"},     {"G4ABC", "I 4,"},     {"OK2AAA/P", "I 2,"},
        {"ON4AAA", "I 4,"},       {"F6ABC", "I 6,"},      {"HB9ABC", "I 9,"},    {"EA/QQ8", ""},
        {"ik2abc", "I 2,"},       {"is0abc", "I 0,"},  // comparisons are case-sensitive
    };
    for (const auto& c : cases) EXPECT_EQ(areas_of(c.call), c.areas) << c.call;
}

TEST(CallAreaSplit, ClubCallsPlaceTheirRowsSuffixIncluded) {
    // A listed call goes to its club's area instead of the one its digit would give. An unlisted
    // IQ0 call falls back to I 0, but an unlisted IQ3 call enters no area.
    AreaClubCalls clubs;
    clubs.is0 = {"IQ0AA"};
    clubs.ix1 = {"IQ1XX"};
    clubs.i3 = {"IQ3BB"};
    // Stored without a suffix, yet IQ3CC/P must still match the IQ3CC entry.
    clubs.in3 = {"IQ3CC", "II3ABCD"};
    clubs.iv3 = {"IQ3DD"};
    const struct {
        const char* call;
        const char* areas;
    } cases[] = {
        {"IQ0AA", "IS0,"},      // not I 0
        {"IQ1XX", "IX1,"},      // not I 1
        {"IQ3BB", "I 3,"},      {"IQ3CC/P", "IN3,"}, {"II3ABCD", "IN3,"}, {"IQ3DD", "IV3,"},
        {"IQ0AB", "I 0,"},      // not a listed call
        {"IQ3EE", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(areas_of(c.call, clubs), c.areas) << c.call;
    // The program's own table is shipped empty.
    const AreaClubCalls& own = builtin_area_club_calls();
    EXPECT_TRUE(own.is0.empty() && own.ix1.empty() && own.i3.empty() && own.in3.empty() && own.iv3.empty());
}

TEST(CallAreaSplit, FourteenRankingsEachWithTheHeaderAndItsRowsInOrder) {
    const std::string header_as_read = kHeader;
    const std::vector<std::string> ranking{header_as_read, row("IK2AAA"), "", row("I91A"), row("IK2BBB"), row("DL1X")};
    CallAreaSplitResult split = split_by_call_area(ranking);
    // Asserted, not expected, because the fixed indexes below would read out of range on a shorter
    // result.
    ASSERT_EQ(split.areas.size(), 14u);
    std::string names;
    for (const auto& a : split.areas) {
        EXPECT_EQ(a.lines.front(), std::string(records::RankingHeader));
        names += call_area_ranking_file_name("2IT", a.area, "GENNAIO 2024") + "|";
    }
    EXPECT_EQ(names.substr(0, names.find('|')), "2IT - I 0 Classifica x call area gennaio 2024.cla");
    // The "|" on both sides ties the name to its neighbour: IX1 comes directly before I 2, which
    // puts it at index 2.
    EXPECT_NE(names.find("|2IT - IX1 Classifica x call area gennaio 2024.cla|2IT - I 2 "), std::string::npos);
    EXPECT_EQ(split.areas[3].lines, (std::vector<std::string>{kHeader, row("IK2AAA"), row("IK2BBB")}));  // I 2
    // I91A is copied whole into this area and into I 9 below, and DL1X follows it in ranking
    // order.
    EXPECT_EQ(split.areas[1].lines, (std::vector<std::string>{kHeader, row("I91A"), row("DL1X")}));      // I 1
    EXPECT_EQ(split.areas[12].lines, (std::vector<std::string>{kHeader, row("I91A")}));                  // I 9
    // No row here belongs to I 0, yet the area is still returned, holding the header alone.
    EXPECT_EQ(split.areas[0].lines.size(), 1u);
}

// 500 rows were the original's array, not a limit: an area of 501 rows is split whole.
TEST(CallAreaSplit, AnAreaOfMoreThan500RowsIsSplitWhole) {
    std::vector<std::string> ranking{kHeader};
    // The calls run from IK5A0 to IK5A500, all with 5 in third place, so one area receives every
    // row.
    for (int i = 0; i < 501; ++i) ranking.push_back(row("IK5A" + std::to_string(i)));
    CallAreaSplitResult split = split_by_call_area(ranking);
    ASSERT_EQ(split.areas.size(), 14u);
    ASSERT_EQ(split.areas[8].lines.size(), 502u);  // I 5: the header and 501 rows, in order
    EXPECT_EQ(split.areas[8].lines[1], row("IK5A0"));
    // The header takes index 0, so the last row made, i = 500, stands at index 501.
    EXPECT_EQ(split.areas[8].lines[501], row("IK5A500"));
}

}  // namespace
