// BandRankingTest.cpp — the ranking's list, selection, marks and sort as pure functions.
#include <gtest/gtest.h>

#include "RankingRows.h"
#include "ranking/BandRanking.h"

namespace {

using namespace ranking;
using namespace ranking_testing;
using Lines = std::vector<std::string>;

// The list of a load: the header and n rows, the rows given as check columns.
Lines list_of(const std::vector<std::string_view>& checks) {
    Lines file{kHeader};
    for (std::size_t i = 0; i < checks.size(); ++i) file.push_back(row("Q" + std::to_string(i + 1), checks[i]));
    return LoadBandRanking(file).items;
}

TEST(BandRankingLoad, ListsTheHeaderThenEachNonEmptyRowWithItsPosition) {
    auto loaded = LoadBandRanking({kHeader, "", row("QQ1AA"), "", "", row("QQ2BB"), ""});
    ASSERT_EQ(loaded.items.size(), 3u);
    EXPECT_TRUE(loaded.header_found);
    EXPECT_EQ(loaded.rows(), 2u);
    EXPECT_EQ(loaded.items[0], kHeader);
    EXPECT_EQ(loaded.items[1], row("QQ1AA") + " 1");
    EXPECT_EQ(loaded.items[2], row("QQ2BB") + " 2");  // position starts at column 124
    EXPECT_EQ(LoadBandRanking({kHeader}).rows(), 0u);
    EXPECT_EQ(LoadBandRanking({}).rows(), 0u);
}

TEST(BandRankingLoad, HeaderProbeMustStartAtColumn47) {
    std::string early = kHeader.substr(1), late = " " + kHeader;
    EXPECT_FALSE(LoadBandRanking({early, row("QQ1AA")}).header_found);
    EXPECT_FALSE(LoadBandRanking({late, row("QQ1AA")}).header_found);
    EXPECT_TRUE(LoadBandRanking({kHeader, row("QQ1AA")}).header_found);
}

TEST(BandRankingLoad, CorruptFilesAreTold) {
    std::string with_control = row("QQ1AA");
    with_control[30] = '\t';
    // The five bytes Windows-1252 leaves undefined come with an entrant's UTF-8 text ("Á" is C3 81):
    // text like any other.
    std::string undefined_1252 = row("QQ1AA");
    const std::string five = "\xC3\x81\x8D\x8F\x90\x9D";
    undefined_1252.replace(30, five.size(), five);
    std::string deleted = row("QQ1AA");
    deleted[30] = '\x7F';
    std::string accented = row("QQ1AA");
    accented[30] = static_cast<char>(0xE8);  // "è" is 1252 text
    const struct {
        const char* what;
        Lines file;
        bool corrupt;
    } cases[] = {
        {"whole", {kHeader, row("QQ1AA"), "", row("QQ2BB")}, false},
        {"header only", {kHeader}, false},
        {"accented text", {kHeader, accented}, false},
        {"no line", {}, true},
        {"empty lines only", {"", ""}, true},
        {"header missing", {row("QQ1AA"), row("QQ2BB")}, true},
        {"short row", {kHeader, row("QQ1AA").substr(0, 100)}, true},
        {"row of blanks cut short", {kHeader, "   "}, true},
        {"control character", {kHeader, with_control}, true},
        {"bytes 1252 leaves undefined", {kHeader, undefined_1252}, false},
        {"DEL", {kHeader, deleted}, true},
        // What another program makes of the file.
        {"LF line ends: one line, the header's", {kHeader + "\n" + row("QQ1AA") + "\n" + row("QQ2BB") + "\n"}, true},
        {"the header and a row on one line", {kHeader + row("QQ1AA"), row("QQ2BB")}, true},
        {"a row far longer than a row", {kHeader, row("QQ1AA") + std::string(63, 'x')}, true},
        {"63 MB of LF after the rows: one row of LFs", {kHeader, row("QQ1AA"), std::string(1000, '\n')}, true},
        {"a row with the list's position a sort left after it", {kHeader, row("QQ1AA") + std::string(10, ' ') + "(370000"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_corrupt_ranking(c.file), c.corrupt) << c.what;
}

// A line no ranking holds never reaches a list (which lays out every item whole: a row of 63 MB
// took minutes and gigabytes): a row of that kind is left out, unnumbered; when the first line is
// of that kind (LF line ends, the header sharing its line with a row) nothing of the file is listed.
TEST(BandRankingLoad, ALineNoRankingHoldsNeverReachesTheList) {
    const std::string long_row = row("QQ3CC") + std::string(63u << 10, 'x');
    const Lines file{kHeader, row("QQ1AA"), long_row, std::string(1000, '\n'), row("QQ2BB")};
    EXPECT_EQ(LoadBandRanking(file).items, (Lines{kHeader, row("QQ1AA") + " 1", row("QQ2BB") + " 2"}));
    EXPECT_EQ(ranking_only_items(file), (Lines{kHeader, row("QQ1AA") + " (1", row("QQ2BB") + " (2"}));
    for (const Lines& unlisted : {Lines{kHeader + "\n" + row("QQ1AA") + "\n"}, Lines{kHeader + row("QQ1AA"), row("QQ2BB")}}) {
        EXPECT_TRUE(LoadBandRanking(unlisted).items.empty());
        EXPECT_TRUE(ranking_only_items(unlisted).empty());
    }
    // A header out of its place is still shown (and told as corrupt).
    EXPECT_EQ(LoadBandRanking({" " + kHeader, row("QQ1AA")}).items, (Lines{" " + kHeader, row("QQ1AA") + " 1"}));
}

TEST(BandRankingSelection, FirstUncheckedRowWithThreeBelowInView) {
    auto twenty_with_unchecked_at = [](int index) {  // 20 items: the header and 19 rows
        std::vector<std::string_view> checks(19, kNoError);
        if (index > 0) checks[static_cast<std::size_t>(index - 1)] = kUnchecked;
        return list_of(checks);
    };
    const struct {
        const char* what;
        Lines items;
        int selected, scrolled_to;
    } cases[] = {
        {"unchecked at 5 of 20", twenty_with_unchecked_at(5), 5, 8},
        {"unchecked at 16 of 20", twenty_with_unchecked_at(16), 16, 19},
        {"unchecked at 17 of 20: the last item", twenty_with_unchecked_at(17), 19, -1},
        {"unchecked at 18 of 20: the last item", twenty_with_unchecked_at(18), 19, -1},
        {"every row checked: nothing, never the header", twenty_with_unchecked_at(0), -1, -1},
        {"header only", list_of({}), -1, -1},
        {"empty list", {}, -1, -1},
        {"a row shorter than 101 is never unchecked", {kHeader, std::string(100, ' '), row("QQ1AA", kNoError)}, -1, -1},
    };
    for (const auto& c : cases) {
        RowSelection s = SelectFirstUncheckedRow(c.items);
        EXPECT_EQ(s.selected, c.selected) << c.what;
        EXPECT_EQ(s.scrolled_to, c.scrolled_to) << c.what;
    }
    // "1°Vuoto" takes the unchecked row itself, wherever it stands.
    EXPECT_EQ(first_unchecked(twenty_with_unchecked_at(18)), 18u);
    EXPECT_EQ(first_unchecked(twenty_with_unchecked_at(0)), std::nullopt);
}

TEST(BandRankingSelection, GoToCallSearchesTheTrimmedCallAnywhere) {
    Lines items = LoadBandRanking({kHeader, row("QQ1XYZ"), row("QR2ABC"), row("QQ3AB")}).items;
    const struct {
        std::string typed;
        std::optional<std::size_t> found;
    } cases[] = {
        {"AB", 2u},       // inside the call, the first station that holds it
        {"qq3", 3u},      // typed in small letters
        {"C", 0u},        // the header's "Call"
        {"", 0u},         // an empty text finds the first item
        {"QQ9", std::nullopt},
        {"1000", std::nullopt},  // beyond the first 12 characters
    };
    for (const auto& c : cases) EXPECT_EQ(find_call(items, c.typed), c.found) << c.typed;
}

TEST(BandRankingMarks, FillAndEmptyRoundTripExactly) {
    const std::string errors = " 2   35   ";
    const Lines file{kHeader, row("QQ1AA"), "", row("QQ2BB", kNoError), row("QQ3CC", errors), "short", row("QQ4DD")};
    const Lines filled = fill_check_marks(file);
    const Lines expected_filled{kHeader,           row("QQ1AA", kNoError), "", row("QQ2BB", kNoError),
                                row("QQ3CC", errors), "short",              row("QQ4DD", kNoError)};
    EXPECT_EQ(filled, expected_filled);
    EXPECT_EQ(filled[1].substr(91, 10), " 0    0   ");
    // Emptying gives the file back, but for the row that was checked without error before.
    Lines expected_emptied = file;
    expected_emptied[3] = row("QQ2BB");
    EXPECT_EQ(empty_check_marks(filled), expected_emptied);
    // The header's columns 92-101 are never touched, whatever they hold.
    std::string blank_header = row("  Call");
    EXPECT_EQ(fill_check_marks({blank_header})[0], blank_header);
}

TEST(BandRankingSort, DescendingByFinalScoreWithTheExchangeSortTies) {
    auto scored = [](const std::vector<std::pair<const char*, const char*>>& rows) {
        Lines lines{kHeader};
        for (auto& [call, score] : rows) lines.push_back(row(call, kNoError, score));
        return lines;
    };
    auto calls = [](const Lines& sorted) {
        std::string out;
        for (std::size_t i = 1; i < sorted.size(); ++i) out += base::rtrim(sorted[i].substr(0, 12)) + ",";
        return out;
    };
    const struct {
        const char* what;
        Lines lines;
        std::string order;
    } cases[] = {
        {"5,5,7", scored({{"A", " 5"}, {"B", " 5"}, {"C", " 7"}}), "C,B,A,"},
        {"7,5,5", scored({{"A", " 7"}, {"B", " 5"}, {"C", " 5"}}), "A,B,C,"},
        {"blank as 0, negative below it", scored({{"NEG", "-3"}, {"BLANK", ""}, {"POS", " 4"}}), "POS,BLANK,NEG,"},
        {"a negative score of many digits", scored({{"N", "-1200"}, {"P", " 1"}, {"Z", " 0"}}), "P,Z,N,"},
        {"fraction", scored({{"A", " 10.5"}, {"B", " 10.75"}}), "B,A,"},
    };
    for (const auto& c : cases) EXPECT_EQ(calls(sort_ranking(c.lines)), c.order) << c.what;
}

TEST(BandRankingSort, HeaderStaysFirstRowsAreCutAndEmptyLinesGo) {
    std::string header_with_score = kHeader;
    records::overwrite(header_with_score, 105, " 99999    ");
    const std::string low = row("LOW", kNoError, " 1"), high = row("HIGH", kNoError, " 900");
    // The lines as the list wrote them: positions after column 122, and the trailing empty line.
    Lines written{header_with_score, low + " 1", "", high + " 2", ""};
    Lines sorted = sort_ranking(written);
    EXPECT_EQ(sorted, (Lines{header_with_score, high, low}));
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_EQ(sorted[i].size(), 122u);
    EXPECT_TRUE(sort_ranking({}).empty());
}

// The one order of the ranking: a ranking in it is left as it is (sorted again, it comes out the
// same, byte for byte); any other is reordered, and sorting the result again changes nothing.
TEST(BandRankingSort, ARankingInOrderStaysAsItIsAndEveryOtherIsReorderedOnce) {
    auto r = [](const char* call, const char* score) { return row(call, kNoError, score); };
    auto calls = [](const Lines& lines) {
        std::string out;
        for (const std::string& l : lines)
            if (!l.empty() && l != kHeader) out += base::rtrim(l.substr(0, 12)) + ",";
        return out;
    };
    const struct {
        const char* what;
        Lines lines;
        bool in_order;
    } cases[] = {
        {"falling scores", {kHeader, r("A", " 700"), r("B", " 500"), r("C", " 20")}, true},
        {"ties in a row", {kHeader, r("A", " 7"), r("B", " 5"), r("C", " 5")}, true},
        {"ties of a negative score", {kHeader, r("A", " 3"), r("B", "-2"), r("C", "-2")}, true},
        {"blank score above a negative one", {kHeader, r("BLANK", ""), r("NEG", "-3")}, true},
        {"empty lines between rows", {"", kHeader, "", r("A", " 9"), "", r("B", " 8"), ""}, true},
        {"header only", {kHeader}, true},
        {"no line", {}, true},
        {"one rise", {kHeader, r("A", " 700"), r("B", " 500"), r("C", " 600")}, false},
        {"a rise across an empty line", {kHeader, r("A", " 5"), "", r("B", " 6")}, false},
        {"blank score below a negative one", {kHeader, r("NEG", "-3"), r("BLANK", "")}, false},
        {"a fraction above", {kHeader, r("A", " 10.5"), r("B", " 10.75")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(in_sort_order(c.lines), c.in_order);
        const Lines sorted = sort_ranking(c.lines);
        EXPECT_EQ(calls(sorted) == calls(c.lines), c.in_order) << "the sort moves a row only of a ranking out of order";
        EXPECT_TRUE(in_sort_order(sorted));
        EXPECT_EQ(sort_ranking(sorted), sorted) << "sorted already: left byte for byte";
    }
}

TEST(BandRankingStore, BackupAndSkippedCheck) {
    Lines items = LoadBandRanking({kHeader, row("QQ1AA", kNoError, " 12")}).items;
    EXPECT_EQ(backup_lines(items), (Lines{kHeader.substr(0, 122), row("QQ1AA", kNoError, " 12"), ""}));

    // A check skipped with "SALTA" after two confirmed errors (and one on the ODX QSO): the row is
    // that of a station still to check, its score the recalculated one again, as the message of
    // the sort says ("IL punteggio è stato azzerato").
    std::string checked = row("QQ1AA", " 2   35   ", " 965") + " 7";
    records::overwrite(checked, 53, "  40");                       // 40 QSOs
    records::overwrite(checked, 65, "*");                          // the ODX error mark
    records::overwrite(checked, 115, base::pad_or_cut("  5.0%", 7));
    checked[121] = 'Y';
    const std::string skipped = skipped_check_row(checked);
    EXPECT_EQ(skipped.substr(89, 15), std::string(15, ' '));
    EXPECT_EQ(skipped.substr(80, 9), row("QQ1AA").substr(80, 9));  // the score's first columns stay
    EXPECT_EQ(skipped.substr(104, 10), checked.substr(81, 10));    // the final score: the recalculated " 1000"
    EXPECT_EQ(skipped.substr(114, 8), " 0.0%  Y");                  // no error, the mark kept
    EXPECT_EQ(skipped[64], ' ');
    EXPECT_EQ(skipped.substr(122), " 7");                           // the list's tail
    EXPECT_TRUE(records::RankingLine::is_unchecked(skipped));
    EXPECT_EQ(skipped_check_row("short"), "short");
}

TEST(BandRankingView, RankingOnlyItemsNumberTheNonEmptyRows) {
    EXPECT_EQ(ranking_only_items({kHeader, "", row("A"), row("B"), ""}),
              (Lines{kHeader, row("A") + " (1", row("B") + " (2"}));
}

}  // namespace
