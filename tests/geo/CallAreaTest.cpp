// CallAreaTest.cpp — the statistics' call-area rule and its calls-on-air variant.
#include <gtest/gtest.h>

#include "geo/CallArea.h"
#include "geo/Call.h"

using namespace geo;

namespace {

std::string area_of(std::string_view call, const SpecialCallTable& special = {}) {
    const auto a = ClassifyCallArea(PaddedCall(call), special);
    return a ? std::string(call_area_text(*a)) : "none";
}
std::string on_air_area_of(std::string_view call, const SpecialCallTable& special = {}) {
    const auto a = OnAirCallArea(PaddedCall(call), special);
    return a ? std::string(call_area_text(*a)) : "none";
}

// Synthetic club stations, one per area of the table.
const SpecialCallTable kClubs{{"IQ3QA", CallArea::IN3}, {"IQ0QB", CallArea::IS0},
                              {"IQ3QC", CallArea::IV3}, {"IQ3QD", CallArea::I3}};

struct Case {
    const char* call;
    const char* area;
};

}  // namespace

TEST(ClassifyCallArea, RuleTable) {
    for (const Case& c : std::vector<Case>{
             {"IX1ABC/IN3", "IN3"},   // the end after "/" wins over the beginning
             {"IK2ABC/IM0", "IS0"},
             {"IK2ABC/IT9", "I 9"},
             {"IV3ABC/P", "IV3"},     // no area text at the end: the first three characters
             {"IW3AAB/P", "IN3"},     // nothing in the last four: the IN3 block
             {"IW3AAB/3", "I 3"},     // a digit in the last four comes before the blocks
             {"IW3DZZ", "IN3"},
             {"IW3EZZ", "I 3"},
             {"IW3PZZ", "I 3"},
             {"IW3QZZ", "IV3"},
             {"IW0UZZ", "IS0"},
             {"IW0ZZZ", "IS0"},
             {"IW0AZZ", "I 0"},       // outside the IS0 block: by its digit
             {"IM0ABC", "IS0"},
             {"IT9ABC", "I 9"},       // no IT9 test without "/": the digit 9
             {"IK5AB1", "I 1"},       // 1 is tried before 5
             {"IK0AB7", "I 7"},       // 0 is tried last
             {"1A1ZZ", "none"},       // its only digit is its first character
             {"1A1Z2", "I 2"},
             {"QQ1ABC", "I 1"},       // the rule does not look at the country
             {"", "none"},
             {"  Call      ", "none"},  // the ranking header's first 12 characters
             {"IK2AB/12345", "I 2"},  // the last four characters "2345": 2 first
         })
        EXPECT_EQ(area_of(c.call), c.area) << c.call;
}

TEST(ClassifyCallArea, ClubStationsByTheirFirstFiveCharacters) {
    for (const Case& c : std::vector<Case>{
             {"IQ3QA", "IN3"}, {"IQ3QAX", "IN3"}, {"IQ0QB", "IS0"}, {"IQ3QC", "IV3"},
             {"IQ3QD", "I 3"}, {"IQ3QE", "I 3"},   // not listed: its digit
             {"IQ3QC/P", "IV3"},                    // "/" with nothing placed at either end
         })
        EXPECT_EQ(area_of(c.call, kClubs), c.area) << c.call;
    EXPECT_EQ(area_of("IQ3QA"), "I 3") << "without the table the digit decides";
}

TEST(OnAirCallArea, DepartsFromTheRuleForArea3) {
    for (const Case& c : std::vector<Case>{
             {"IK2AB/P", "I 2"},      // found by the digit search of the whole call
             {"IK2AB/IS0", "IS0"},
             {"IK2AB/3", "I 3"},      // the "/" tests try the 3
             {"IT9ABC", "I 9"},
             {"IM0ABC", "IS0"},
             {"IK3AB1", "I 3"},       // IK3 before the digit search
             {"IZ3ABC", "I 3"}, {"IU3ABC", "I 3"}, {"I3ABC", "I 3"},
             {"IQ3QE", "none"},       // an IQ3 club outside the lists
             {"IA3ABC", "none"},      // 3 is never searched
             {"IW3EZZ", "I 3"}, {"IW3AZZ", "IN3"},
             {"IQ3QD", "I 3"},
             {"", "none"},
         })
        EXPECT_EQ(on_air_area_of(c.call, kClubs), c.area) << c.call;
}

TEST(CallAreaTexts, OrderOfTheStatisticsFile) {
    std::string joined;
    for (CallArea a : all_call_areas()) joined += std::string(call_area_text(a)) + ",";
    EXPECT_EQ(joined, "I 0,IX1,I 1,I 2,I 3,IN3,IV3,I 4,I 5,I 6,I 7,I 8,I 9,IS0,");
}
