// AreaAndSquareCountsTest.cpp — entrants per area and entrants and QSOs per square.
#include <gtest/gtest.h>

#include "StatsFixture.h"
#include "stats/AreaAndSquareCounts.h"

using namespace stats;

// With no entrants each area still gets its line, so the list keeps a fixed length of fourteen,
// running from I 0 to IS0.
TEST(EntrantsByArea, HeaderOnlyGivesFourteenZeroLines) {
    const auto lines = WriteEntrantsByArea(CountEntrantsByArea({std::string(records::RankingHeader)}, {}));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines.front(), "Part.Attivi I 0 = 0 ");
    EXPECT_EQ(lines.back(), "Part.Attivi IS0 = 0 ");
}

TEST(EntrantsByArea, EveryRowByTheRule) {
    const auto counts = CountEntrantsByArea(
        {std::string(records::RankingHeader), stats_testing::ranking_row("IW3AQQ", "JN65BB", "1"),
         stats_testing::ranking_row("DL1QQQ", "JO40AA", "1"),   // a foreign call by its digit
         stats_testing::ranking_row("QQQQQQ", "JO40AA", "1")},  // no area
        {});
    // IW3AQQ lands in IN3 although its digit is 3.
    EXPECT_EQ(counts[geo::index_of(geo::CallArea::IN3)], 1);
    EXPECT_EQ(counts[geo::index_of(geo::CallArea::I1)], 1);
    // The sum over all areas shows that QQQQQQ was added nowhere and that neither counted call was
    // added twice.
    long long sum = 0;
    for (long long n : counts) sum += n;
    EXPECT_EQ(sum, 2);
}

TEST(SquareCounts, OnlyJnAndJmSquaresOfTwoDigits) {
    auto entrant = [](const char* loc) { return records::EntrantLine{"QQ1QQQ", loc, "2IT", "144M"}.text(); };
    // Of eight entries two count. JN00 is left out despite its two digits, and lower-case jn05aa
    // does not match, or JN05 would show 2.
    const auto counts = CountLogsBySquare({entrant("JN05AA"), entrant("JN00AA"), entrant("JM99XX"), entrant("jn05aa"),
                                           entrant("JO05AA"), entrant("JNAB12"), entrant("JN5"), "short"});
    EXPECT_EQ(WriteLogsBySquare(counts), (std::vector<std::string>{"Log da sqr JN05 = 1 ", "Log da sqr JM99 = 1 "}));

    std::vector<std::string> library;
    // The 140 identical lines each count as a QSO, with no merging of duplicates.
    for (int i = 0; i < 140; ++i) library.push_back(records::LibraryLine{"QQ1QQQ", "QQ2QQQ", "JM78AA", "9"}.text());
    library.push_back(records::LibraryLine{"QQ1QQQ", "QQ2QQQ", "JN45AA", "9"}.text());
    // JN45 comes out before JM78 although its line was added last, so the order is that of the
    // squares, not of the input.
    EXPECT_EQ(WriteQsosBySquare(CountQsosBySquare(library)),
              (std::vector<std::string>{"Attivi da  JN45 = 1 ", "Attivi da  JM78 = 140 "}));
    EXPECT_TRUE(WriteQsosBySquare(CountQsosBySquare({})).empty());
}
