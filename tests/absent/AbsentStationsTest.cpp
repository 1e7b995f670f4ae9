// AbsentStationsTest.cpp — the absent-stations computations: list lines, shares, the calls on air
// and the absent ones, the theoretical log and its place in the ranking.
#include <gtest/gtest.h>

#include "absent/AbsentStations.h"
#include "base/Text.h"
#include "records/Columns.h"
#include "records/RankingRecords.h"

using namespace absent;

namespace {

std::string field12(std::string_view call) { return base::pad_or_cut(call, 12); }

// A library line: owner, worked call, locator, points (only the worked call is read here).
std::string library_line(std::string_view owner, std::string_view worked) {
    return field12(owner) + field12(worked) + "JN45AA 123";
}

// A merged QSO line: the record, then category code, owner locator and owner call.
std::string merged(std::string_view call, std::string_view locator, std::string_view points, std::string_view owner) {
    return "240121;1012;" + std::string(call) + ";1;59;001;59;004;;" + std::string(locator) + ";" +
           std::string(points) + ";;;;2ITJN45AA" + field12(owner);
}

// A ranking row with a final score; checked rows carry the no-error mark in their check columns.
std::string ranking_row(double final_score, bool checked = true) {
    std::string row(records::RankingLine::kLength, ' ');
    records::overwrite(row, 1, "QQ1AAA");
    if (checked) records::overwrite(row, 92, records::RankingLine::CheckedNoErrorMark);
    records::overwrite(row, 105, records::signed_field(final_score, 10));
    return row;
}

std::vector<std::string> ranking(std::initializer_list<double> scores, bool checked = true) {
    std::vector<std::string> lines{std::string(records::RankingHeader)};
    for (double s : scores) lines.push_back(ranking_row(s, checked));
    return lines;
}

}  // namespace

TEST(AbsentLines, LayoutsAndTheCallTakenBack) {
    EXPECT_EQ(OnAirCallLine::text(field12("IZ1AAA"), 3), "IZ1AAA      3");
    EXPECT_EQ(OnAirCallLine::count("IZ1AAA      1234"), 1234);
    struct Case {
        long long count;
        std::string call;
        std::size_t width;
        std::string line;
    };
    const Case cases[] = {
        {12, "IZ1AAA", 3, " 12    IZ1AAA      "},
        {3, "IQ1ABC/IX1", 3, "  3    IQ1ABC/IX1  "},
        {1, "IK2ABCDEF/P1", 3, "  1    IK2ABCDEF/P1"},      // 12 characters keep their count
        {1000, "IZ1AAA", 3, "1000    IZ1AAA      "},       // a count above 999 keeps its digits
        {5, "IZ1AAA", 4, "   5    IZ1AAA      "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AbsentListLine::text(c.count, field12(c.call), c.width), c.line) << c.count;
        EXPECT_EQ(AbsentListLine::call(c.line), c.call) << c.line;
    }
    // The placeholder entry of the list, from its 4th character: the call "ta".
    EXPECT_EQ(AbsentListLine::call("Lista"), "ta");
}

TEST(AbsentLines, SharesWithOneDecimalAndTheComma) {
    const std::tuple<long long, long long, std::string> cases[] = {
        {1, 8, "12,5%"}, {1, 3, "33,3%"}, {2, 3, "66,7%"}, {0, 5, "0,0%"}, {8, 8, "100,0%"}, {9, 8, "112,5%"}};
    for (const auto& [part, whole, text] : cases) EXPECT_EQ(share_text(part, whole), text) << part << "/" << whole;
}

// A line without a call is passed over: the entrants after it are read (they were listed as
// absent when the blank line ended the reading).
TEST(AbsentCount, EntrantsCountOnceAndABlankLineIsPassedOver) {
    const Entrants e = read_entrants({"IZ1AAA      JN45AA 2IT 144M", "IK2BBB      JN45BB 2IT 144M",
                                      "IZ1AAA      JN45AA 2IT 144M", "iz1aaa", "            ", "", "IW3CCC"});
    EXPECT_EQ(e.calls, (std::vector<std::string>{"IZ1AAA", "IK2BBB", "IZ1AAA", "iz1aaa", "IW3CCC"}));
    EXPECT_EQ(e.distinct, 4);  // letter case counts
}

TEST(AbsentCount, CallsOnAirAbsentOnesAndTheirOrder) {
    std::vector<std::string> library;
    auto add = [&](std::string_view worked, int times) {
        for (int i = 0; i < times; ++i) library.push_back(library_line("QQ1OWN", worked));
    };
    add("IZ1AAA", 3);    // sent a log
    add("IW3CCC", 3);
    add("IK2BBB", 12);
    add("QF1XYZ", 1);    // foreign
    add("IU4DDD", 3);
    add("IZ1AAA/P", 1);  // the portable form of an entrant is another call
    add("IZ9ZZZ", 1);    // the last call in the sorted order
    library.push_back("QQ1OWN");  // too short for a worked call: foreign
    std::vector<std::string> fields;
    for (const auto& l : library) fields.push_back(worked_call_field(l));

    const AbsentCount r = count_absent({"IZ1AAA", "QQ1OWN"}, fields);
    EXPECT_EQ(r.foreign_lines, 2);
    EXPECT_EQ(r.italian_lines.size(), 23u);
    EXPECT_EQ(r.on_air, (std::vector<std::string>{"IK2BBB      12", "IU4DDD      3", "IW3CCC      3", "IZ1AAA      3",
                                                  "IZ1AAA/P    1", "IZ9ZZZ      1"}));
    EXPECT_EQ(r.absent, (std::vector<std::string>{"IK2BBB      12", "IU4DDD      3", "IW3CCC      3", "IZ1AAA/P    1",
                                                  "IZ9ZZZ      1"}));
    EXPECT_EQ(r.ascending, (std::vector<std::string>{"  1    IZ1AAA/P    ", "  1    IZ9ZZZ      ", "  3    IU4DDD      ",
                                                     "  3    IW3CCC      ", " 12    IK2BBB      "}));
    EXPECT_EQ(r.descending(), (std::vector<std::string>{" 12    IK2BBB      ", "  3    IW3CCC      ", "  3    IU4DDD      ",
                                                        "  1    IZ9ZZZ      ", "  1    IZ1AAA/P    "}));
}

TEST(AbsentCount, CountsOfFourDigitsStillSortByValue) {
    std::vector<std::string> fields(1000, field12("IK2BBB"));
    for (int i = 0; i < 5; ++i) fields.push_back(field12("IZ1AAA"));
    for (int i = 0; i < 20; ++i) fields.push_back(field12("IW3CCC"));
    const AbsentCount r = count_absent({}, fields);
    EXPECT_EQ(r.descending(), (std::vector<std::string>{"1000    IK2BBB      ", "  20    IW3CCC      ",
                                                        "   5    IZ1AAA      "}));
    EXPECT_EQ(AbsentListLine::call(r.ascending.front()), "IZ1AAA");
}

TEST(AbsentCount, NoItalianCallOnAir) {
    const AbsentCount r = count_absent({"QQ1AAA"}, {field12("QF1XYZ"), field12("QQ2BBB")});
    EXPECT_EQ(r.foreign_lines, 2);
    EXPECT_TRUE(r.on_air.empty());
    EXPECT_TRUE(r.ascending.empty());
}

TEST(TheoreticalLog, LinesCountsAndKilometres) {
    const std::vector<std::string> lines = {
        merged("IK2BBB", "JN55AA", "300", "QQ3CCC"),
        merged("IZ1AAA", "JN45AA", "120", "QQ1AAA"),
        "short",                                            // skipped
        merged("IK2BBB/P", "JN55AA", "300", "QQ1AAA"),      // another call
        merged("IK2BBB", "JN55AB", "0", "QQ1AAA"),          // a duplicate: listed, no kilometres
        merged("IK2BBB", "JN55AA", "250", "QQ2BBB"),
        merged("ik2bbb", "JN55AA", "250", "QQ2BBB"),        // letter case counts
        merged("IK2BBB", "JN55AA", "x", "QQ4DDD"),          // points that are not a number: 0 km
    };
    const TheoreticalLog log = trace_serial_numbers(lines, "IK2BBB", " 144 ita  ");
    ASSERT_FALSE(log.failure);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "001  144 ita  QQ3CCC      IK2BBB      JN55AA     300",
                             "001  144 ita  QQ1AAA      IK2BBB      JN55AB     0",
                             "001  144 ita  QQ2BBB      IK2BBB      JN55AA     250",
                             "001  144 ita  QQ4DDD      IK2BBB      JN55AA     x",
                         }));
    EXPECT_EQ(log.lines[0].find("300"), 49u);  // with a 6-character locator the points begin at column 50
    EXPECT_EQ(log.qsos, 4);
    EXPECT_EQ(log.km, 550);
    EXPECT_EQ(log.highest_serial, 1);

    // A call of 12 characters is found as well.
    const TheoreticalLog twelve = trace_serial_numbers({merged("IK2ABCDEF/P1", "JN45", "88", "QQ1AAA")}, "IK2ABCDEF/P1",
                                                       " 432 ita  ");
    EXPECT_EQ(twelve.lines, (std::vector<std::string>{"001  432 ita  QQ1AAA      IK2ABCDEF/P1JN45     88"}));
    // Nothing found: no line, no serial.
    EXPECT_EQ(trace_serial_numbers({}, "IK2BBB", " 144 ita  ").highest_serial, 0);
}

TEST(TheoreticalLog, ALineThatCannotBeSplitStopsWithWhatWasGathered) {
    const TheoreticalLog log = trace_serial_numbers(
        {merged("IK2BBB", "JN55AA", "300", "QQ3CCC"), "240121;1012;IK2BBB;1;59 no more separators", merged("IK2BBB", "JN55AA", "300", "QQ1AAA")},
        "IK2BBB", " 144 ita  ");
    ASSERT_TRUE(log.failure);
    EXPECT_EQ(log.failure->number, 5);
    EXPECT_EQ(log.failure->place, 318);  // while splitting the fifth field
    EXPECT_EQ(log.qsos, 1);
    EXPECT_EQ(log.km, 300);
}

TEST(TheoreticalLog, PositionInTheRanking) {
    struct Case {
        std::vector<std::string> ranking;
        double score;
        bool applicable;
        std::string caption;
        PositionColour colour;
    };
    const auto five = ranking({900, 700, 700, 400, 100});
    const Case cases[] = {
        {five, 700, true, "4 su 5", PositionColour::Yellow},  // an equal score stays ahead
        {five, 950, true, "1 su 5", PositionColour::Green},
        {five, 701, true, "2 su 5", PositionColour::Green},
        {five, 50, true, "5 su 5", PositionColour::None},     // below every row: the last place, no colour
        {ranking({900, 700, 400}), 10, true, "3 su 3", PositionColour::Yellow},
        {ranking({900, 700}, false), 800, false, "", PositionColour::None},
        {ranking({}), 800, false, "", PositionColour::None},
    };
    for (const Case& c : cases) {
        const TheoreticalPosition p = theoretical_position(c.ranking, c.score);
        EXPECT_EQ(p.applicable, c.applicable) << c.score;
        if (!c.applicable) continue;
        EXPECT_EQ(p.caption, c.caption) << c.score;
        EXPECT_EQ(position_colour(p.place), c.colour) << c.score;
    }
    // One checked row among unchecked ones makes the ranking applicable.
    auto mixed = ranking({900, 700}, false);
    mixed.push_back(ranking_row(400));
    EXPECT_EQ(theoretical_position(mixed, 800).caption, "2 su 3");
}
