// StatisticsComputationTest.cpp — the statistics run over a category's lines: the statistics file
// worked out by hand, the values the window shows, the companion files, the edges of the distance
// classes and of the calls-on-air count, and what a missing input does.
#include <gtest/gtest.h>

#include "StatsFixture.h"
#include "stats/StatisticsComputation.h"

using namespace stats;
using namespace stats_testing;

namespace {

StatisticsInputs small_inputs() {
    StatisticsInputs in;
    in.ranking = small_ranking();
    in.library = small_library();
    in.entrants = small_entrants();
    in.band_code = "2IT";
    in.band_mhz = "144";
    in.category_month = "GENNAIO 2024";
    return in;
}

}  // namespace

TEST(StatisticsComputation, SmallCategory) {
    const StatisticsResult r = ComputeStatistics(small_inputs());
    EXPECT_EQ(r.end, StatisticsEnd::Completed);
    EXPECT_EQ(r.statistics_lines, small_statistics_file());
    EXPECT_EQ(r.base_lines, (std::vector<std::string>{"qso di esteri  0 ", "Qso totali     1205 "}));
    EXPECT_TRUE(r.missing_inputs.empty());

    EXPECT_EQ(r.QsoTotal, 1205);
    EXPECT_EQ(r.LongestKm, 2500);
    EXPECT_EQ(r.TotalQrb, 6524);
    EXPECT_EQ(r.CallsOnAirCount, 8);
    EXPECT_EQ(r.Tables.CountryCount, 4);
    EXPECT_EQ((std::array<long long, 7>{2, 3, 0, 2, 0, 1, 2}), r.QrbClassCounts);
    EXPECT_EQ(r.OnAir.PortableOnAirCount, 1);
    EXPECT_EQ(r.OnAir.unplaced, (std::vector<std::string>{"QQ9QQQ      "}));

    ASSERT_TRUE(r.calls_on_air_file);
    EXPECT_EQ(r.calls_on_air_file->front(), "DL1QQQQ        1 ");
    EXPECT_EQ(r.calls_on_air_file->size(), 8u);
    EXPECT_EQ(r.monthly_calls_file->at(3), "IK1QQQ      ") << "IK1QQR counts with IK1QQQ: same first five";
    EXPECT_EQ(*r.squares_file, (std::vector<std::string>{"IL18", "JM49", "JN00", "JN45", "JN54", "JN61", "JN65", "JO40"}));
    EXPECT_EQ(*r.fields_file, (std::vector<std::string>{"IL", "JM", "JN", "JO"}));
    EXPECT_EQ(r.locators_file->size(), 9u);
    EXPECT_EQ(*r.foreign_calls_file, (std::vector<std::string>{"DL1QQQQ     JO40AA", "EA8QQQQ     IL18QQ",
                                                               "HVQQQQ      JN61FW", "QQ9QQQ      JN00AA"}));
}

TEST(StatisticsComputation, DistanceClassEdges) {
    struct Case { long long km; std::size_t cls; };
    for (const Case& c : std::vector<Case>{{0, 0}, {100, 0}, {101, 1}, {300, 1}, {301, 2}, {500, 2}, {501, 3},
                                           {700, 3}, {701, 4}, {900, 4}, {901, 5}, {999, 5}, {1000, 6}, {5000, 6}})
        EXPECT_EQ(QrbClass(c.km), c.cls) << c.km;
}

TEST(StatisticsComputation, LongestQsoAndCallsOnAirEdges) {
    StatisticsInputs in = small_inputs();
    auto q = [](const char* owner, const char* worked, const char* km) {
        return records::LibraryLine{owner, worked, "JN45AA", km}.text();
    };
    in.library = std::vector<std::string>{
        q("IK1QQQ", "IK1QQ", "700"),      // a four-letter... five-character call and
        q("IS0QQQ", "IK1Q", "700"),       // a four-character call that begins it: two calls
        q("IW3AQQ", "IK1QQQ", "10234"),   // every digit of the points counts
        q("IS0QQQ", "IW3AQQ", "10234"),   // equal to the longest: the first stays
    };
    in.entrants = std::vector<std::string>{records::EntrantLine{"IK1QQQ", "JN45AA", "2IT", "144M"}.text()};
    const StatisticsResult r = ComputeStatistics(in);
    EXPECT_EQ(r.LongestKm, 10234);
    EXPECT_EQ(r.DxLibraryLine, in.library->at(2));
    EXPECT_EQ(r.DxOwnerLocator, "") << "the longest QSO's owner has no entrants line";
    EXPECT_EQ(r.statistics_lines[5], "QSO DX           " + in.library->at(2));
    // IK1Q, IK1QQ (IK1QQQ counts with it), IS0QQQ, IW3AQQ.
    EXPECT_EQ(r.CallsOnAirCount, 4);
}

TEST(StatisticsComputation, ANumberNoQsoReachesStaysACountFarOutOfRange) {
    // Points written as "1E61" (a damaged library line): the distance is held at 1E15 instead of
    // overflowing the conversion to an integer, and the longest QSO is that line.
    StatisticsInputs in = small_inputs();
    in.library = std::vector<std::string>{records::LibraryLine{"IK1QQQ", "IW3AQQ", "JN65BB", "1E61"}.text(),
                                          records::LibraryLine{"IW3AQQ", "IK1QQQ", "JN45AA", "300"}.text()};
    const StatisticsResult r = ComputeStatistics(in);
    EXPECT_EQ(r.LongestKm, 1'000'000'000'000'000LL);
    EXPECT_EQ(r.TotalQrb, 1'000'000'000'000'300LL);
    EXPECT_EQ(r.QrbClassCounts[6], 1);
}

TEST(StatisticsComputation, EmptyLibrary) {
    StatisticsInputs in = small_inputs();
    in.library = std::vector<std::string>{};
    const StatisticsResult r = ComputeStatistics(in);
    EXPECT_EQ(r.end, StatisticsEnd::Completed);
    const std::vector<std::string> expected{
        "Categoria 2IT - 144 MHz GENNAIO 2024", " ", "Log totali     3 ", "Qso totali     1205 ",
        "QRB DX         0 ", "QSO DX           ", "QRB Totale     0 ", "Call in aria   0 ",
        "Call esteri    0 ", "Call ita       0 ", "Paesi esteri  -1 ", "Paesi totali   0 ",
        "  ", "Locatori       0 ", "SQR. tot       0 ", "Field          0 ", "---------------------------"};
    EXPECT_EQ(r.statistics_lines, expected);
    EXPECT_EQ(r.QrbClassCounts, (std::array<long long, 7>{}));
    EXPECT_TRUE(r.foreign_calls_file && r.foreign_calls_file->empty());
}

TEST(StatisticsComputation, MissingInputs) {
    {   // No library: what depends on it is left out, and the library is reported.
        StatisticsInputs in = small_inputs();
        in.library.reset();
        const StatisticsResult r = ComputeStatistics(in);
        EXPECT_EQ(r.end, StatisticsEnd::Completed);
        EXPECT_EQ(r.missing_inputs, (std::vector<std::string>{"library"}));
        EXPECT_EQ(r.statistics_lines.at(4), "Call in aria   0 ") << "no QRB DX, QSO DX or QRB Totale lines";
        EXPECT_FALSE(r.foreign_calls_file);
    }
    {   // No ranking while the library has locators: the entrants per area cannot be counted.
        StatisticsInputs in = small_inputs();
        in.ranking.reset();
        const StatisticsResult r = ComputeStatistics(in);
        EXPECT_EQ(r.end, StatisticsEnd::RankingMissingForAreas);
        EXPECT_EQ(r.statistics_lines.front(), "QRB DX         2500 ");
        EXPECT_EQ(r.statistics_lines.back(), "call on air IS0 = 1 ");
        EXPECT_EQ(r.base_lines.back(), "Qso totali     0 ");
    }
    {   // No entrants file: the owner look-up of the longest QSO fails (block 411).
        StatisticsInputs in = small_inputs();
        in.entrants.reset();
        const StatisticsResult r = ComputeStatistics(in);
        EXPECT_EQ(r.end, StatisticsEnd::Failed);
        EXPECT_EQ(r.error_number, 53);
        EXPECT_EQ(r.error_block, 411);
        EXPECT_EQ(r.statistics_lines.size(), 4u);
    }
}

// The limits that the manager was told of keep their messages at the same sizes: 32000 worked
// calls and owners (" il qso totali superano i 32000"), the calls table of 50000 (error 9 in
// block 2000 or 2010), the 500 entrants lines of the owner look-up (error 9 in block 411, only
// when a longest QSO is looked up). A run that stops leaves the statistics file with its first
// four lines.
TEST(StatisticsComputation, LimitsKeepTheirMessages) {
    struct Case {
        std::size_t library_lines;
        std::size_t extra_entrants;
        const char* km;
        StatisticsEnd end;
        int number, block;
    } cases[] = {
        {16000, 0, "300", StatisticsEnd::Completed, 0, 0},
        {16001, 0, "300", StatisticsEnd::TooManyCalls, 0, 0},
        {25000, 0, "300", StatisticsEnd::TooManyCalls, 0, 0},
        {25001, 0, "300", StatisticsEnd::Failed, 9, 2010},
        {50001, 0, "300", StatisticsEnd::Failed, 9, 2000},
        {10, 495, "300", StatisticsEnd::Completed, 0, 0},   // 500 entrants lines
        {10, 496, "300", StatisticsEnd::Failed, 9, 411},
        {10, 496, "0", StatisticsEnd::Completed, 0, 0},      // no longest QSO, no look-up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.library_lines << " library lines, " << c.extra_entrants << " more entrants");
        StatisticsInputs in = small_inputs();
        in.library->assign(c.library_lines, records::LibraryLine{"IK1QQQ", "IW3AQQ", "JN65BB", c.km}.text());
        for (std::size_t i = 0; i < c.extra_entrants; ++i)
            in.entrants->push_back(records::EntrantLine{"QQ" + std::to_string(i), "JN45AA", "2IT", "144M"}.text());
        const StatisticsResult r = ComputeStatistics(in);
        EXPECT_EQ(r.end, c.end);
        if (c.end == StatisticsEnd::Completed) continue;
        EXPECT_EQ(r.statistics_lines.size(), 4u);
        EXPECT_FALSE(r.calls_on_air_file);
        EXPECT_EQ(r.error_number, c.number);
        EXPECT_EQ(r.error_block, c.block);
        if (c.end == StatisticsEnd::TooManyCalls) {
            EXPECT_EQ(r.CallEntries, static_cast<long long>(2 * c.library_lines));
        }
    }
}
