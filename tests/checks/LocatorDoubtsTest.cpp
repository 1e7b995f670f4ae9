// LocatorDoubtsTest.cpp — the library split, the doubt search and the verdict of a doubt.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/RunError.h"
#include "base/Text.h"
#include "checks/LocatorDoubts.h"
#include "checks/UniqueCalls.h"

namespace {

using checks::CheckQso;
using checks::DoubtVerdict;

// A library line: owner 12, worked call 12, locator 6, a blank, the points.
std::string lib(std::string_view owner, std::string_view call, std::string_view locator, std::string_view points = "230") {
    // The three leading fields are padded or cut to their widths, so the points start at offset 31
    // however long the calls are. The points are appended as given: "230" makes a line of 34
    // characters, "ERROR" one of 36.
    return base::pad_or_cut(owner, 12) + base::pad_or_cut(call, 12) + base::pad_or_cut(locator, 6) + " " + std::string(points);
}

// The category code stands at offset 19, after the locator and a blank. Passing "3IT" for it makes
// an entrant of another category than the "2IT" the searches below are run for.
std::string entrant(std::string_view call, std::string_view locator, std::string_view code = "2IT") {
    return base::pad_or_cut(call, 12) + base::pad_or_cut(locator, 6) + " " + std::string(code) + " 144M";
}

// The order of the lines matters: the QSO numbers expected in rows and notices are the 1-based
// positions in this list.
std::vector<CheckQso> qsos(const std::vector<std::string>& lines) { return checks::examined_qsos(lines); }

// Entrants loader for searches that must end without the entrants pass. The search calls its
// loader only when it needs the file, so being called at all is the failure. ADD_FAILURE does not
// leave the function, and the empty list lets the test go on to its other expectations.
std::vector<std::string> no_file() {
    ADD_FAILURE() << "the entrants file was read";
    return {};
}

TEST(LibrarySplit, DropsShortAndMarkedLinesAndKeepsOrder) {
    // Entries 2 and 3 carry a mark where the points would be, and entry 4 ends inside its locator.
    // They belong to QQ1AAA, so a split that looked at the owner alone would put them among its
    // own QSOs.
    const std::vector<std::string> library = {
        lib("QQ1AAA", "QQ2BBB", "JN45AA"), lib("QQ2BBB", "QQ1AAA", "JN55AA"), lib("QQ1AAA", "QQ3CCC", "JN65AA", "ERROR"),
        lib("QQ1AAA", "QQ4DDD", "JN65AA", "DELETED"), "QQ1AAA      QQ5EEE      JN6",  // 27 characters
        lib("QQ1AAA/P", "QQ2BBB", "JN45AA"), lib("QQ1AAA", "QQ6FFF", "JN45AB", "12")};
    auto split = checks::split_library(library, "QQ1AAA");
    EXPECT_EQ(split.own, (std::vector<std::string>{library[0], library[6]}));
    // The owner is compared whole: a portable form of the call is another station.
    EXPECT_EQ(split.others, (std::vector<std::string>{library[1], library[5]}));
}

TEST(DoubtRow, LayoutAndColumns) {
    const std::string row = checks::locator_doubt_row(lib("QQ1AAA", "QQ2BBB", "JN45AA", "230"), 7);
    // The points fill a column of four before the separating blank, so "230" is followed by two
    // blanks and then the 7.
    EXPECT_EQ(row, "QQ1AAA      QQ2BBB      JN45AA 230  7");
    // The worked call comes back with its padding, twelve characters in all, while the QSO number
    // below comes back bare. A comparison with a plain call has to allow for the blanks.
    EXPECT_EQ(checks::DoubtRow::worked_call(row), "QQ2BBB      ");
    EXPECT_EQ(checks::DoubtRow::locator(row), "JN45AA");
    EXPECT_EQ(checks::DoubtRow::qso_number(row), "7");
    // Points of more than 4 characters are cut in the row; a QSO number of 4 digits follows the
    // blank. The QSO's distance kept beside the row has every digit.
    const std::string far = lib("QQ1AAA", "QQ2BBB", "JN45AA", "12345");
    EXPECT_EQ(checks::locator_doubt_row(far, 1234), "QQ1AAA      QQ2BBB      JN45AA 1234 1234");
    const checks::QsoDistance whole = checks::QsoDistance::of(checks::CheckQso::from(far));
    EXPECT_EQ(whole.text, "12345");
    EXPECT_EQ(whole.km, 12345);
    const checks::QsoDistance near = checks::QsoDistance::of(checks::CheckQso::from(lib("QQ1AAA", "QQ2BBB", "JN45AA", "85")));
    // The text is padded to at least four characters but never cut: "85" becomes "85  ", while
    // "12345" above keeps its five digits. The number is unaffected by the padding.
    EXPECT_EQ(near.text, "85  ");
    EXPECT_EQ(near.km, 85);
}

// The QSO number a record takes from a row: its digits, whatever note follows them.
TEST(DoubtRow, QsoNumberIsTheDigitsBeforeTheNote) {
    const std::string line = lib("QQ1AAA", "QQ2BBB", "JN45AA", "230");
    struct Case {
        std::size_t n;
        std::string_view note;
        const char* number;
    };
    // The numbers run from one to four digits, so a read of fixed width would either cut 1234 or
    // take in part of the note after 7.
    for (const Case& c : {Case{7, "", "7"}, Case{7, checks::kPortableNote, "7"}, Case{15, checks::kLowPresenceNote, "15"},
                          Case{11, checks::kPortableNote, "11"}, Case{1234, checks::kLowPresenceNote, "1234"}}) {
        const std::string row = checks::unique_row(line, c.n, c.note);
        EXPECT_EQ(checks::DoubtRow::qso_number(row), c.number) << row;
    }
}

// The locator pass: X worked in L while another log holds X elsewhere, with 0..4 other logs in L.
TEST(FindLocatorDoubts, ConfirmationsDecideTheLocatorPass) {
    struct Case {
        int confirming;
        bool listed;
    };
    // QQ3CCC contradicts the locator in every case; what varies is how many logs support it. Up to
    // three leave the doubt standing, and the fourth removes it.
    for (Case c : {Case{0, true}, Case{1, true}, Case{3, true}, Case{4, false}}) {
        std::vector<std::string> others = {lib("QQ3CCC", "QQ2BBB", "JN55AA")};
        for (int i = 0; i < c.confirming; ++i) others.push_back(lib("QQ4D" + std::to_string(i), "QQ2BBB", "JN45AA"));
        // The QSO with QQ9ZZZ comes first so that the doubtful one is number 2, the number its row
        // must show. The loader returns an empty list instead of failing, because with four
        // confirmations nothing is listed and the entrants pass does run.
        auto found = checks::find_locator_doubts(qsos({lib("QQ1AAA", "QQ9ZZZ", "JN45AA"), lib("QQ1AAA", "QQ2BBB", "JN45AA")}),
                                                 checks::other_qsos(others), {}, "QQ1AAA", "2IT", [] {
                                                     return std::vector<std::string>{};
                                                 });
        SCOPED_TRACE(c.confirming);
        EXPECT_EQ(found.rows.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(found.rows[0], "QQ1AAA      QQ2BBB      JN45AA 230  2");
            EXPECT_EQ(found.counted_rows, 1u);
        }
        EXPECT_TRUE(found.notices.empty());
    }
}

TEST(FindLocatorDoubts, DeclaredLocatorOfAnEntrantOfTheCategoryIsNoDoubt) {
    const auto own = qsos({lib("QQ1AAA", "QQ2BBB", "JN45AA")});
    const auto others = checks::other_qsos({lib("QQ3CCC", "QQ2BBB", "JN55AA")});
    // The loader has to repeat the entrant: the declaration in the list removes the doubt, and
    // with no row found the entrants pass then reads the file, where the same locator again
    // agrees.
    auto declared = checks::find_locator_doubts(own, others, {entrant("QQ2BBB", "JN45AA")}, "QQ1AAA", "2IT",
                                                [] { return std::vector<std::string>{entrant("QQ2BBB", "JN45AA")}; });
    EXPECT_TRUE(declared.rows.empty());
    // Declared in another category, it does not count.
    auto elsewhere = checks::find_locator_doubts(own, others, {entrant("QQ2BBB", "JN45AA", "3IT")}, "QQ1AAA", "2IT", no_file);
    EXPECT_EQ(elsewhere.rows.size(), 1u);
}

TEST(FindLocatorDoubts, NoContradictionNoDoubt) {
    // QQ3CCC agrees on QQ2BBB. Its JN55AA belongs to QQ5EEE, a call this station did not work, so
    // it contradicts nothing.
    auto found = checks::find_locator_doubts(qsos({lib("QQ1AAA", "QQ2BBB", "JN45AA")}),
                                             checks::other_qsos({lib("QQ3CCC", "QQ2BBB", "JN45AA"), lib("QQ3CCC", "QQ5EEE", "JN55AA")}),
                                             {}, "QQ1AAA", "2IT", [] { return std::vector<std::string>{}; });
    EXPECT_TRUE(found.rows.empty());
    EXPECT_FALSE(found.entrant_doubts);
}

TEST(FindLocatorDoubts, InvalidLocatorsAndItalianPortableCalls) {
    // "JN45" is too short and the Y of "JN45YA" lies beyond X, the last letter of a subsquare. The
    // lower-case locator and the portable call with a French prefix must pass without a notice,
    // which leaves three notices for five QSOs.
    const auto own = qsos({lib("QQ1AAA", "QQ2BBB", "JN45"), lib("QQ1AAA", "QQ3CCC", "JN45YA"), lib("QQ1AAA", "I2XYZ/P", "JN45AA"),
                           lib("QQ1AAA", "QQ4DDD", "jn45aa"), lib("QQ1AAA", "F5XYZ/P", "JN45AA")});
    auto found = checks::find_locator_doubts(own, {}, {}, "QQ1AAA", "2IT", no_file);
    ASSERT_EQ(found.notices.size(), 3u);
    EXPECT_EQ(found.notices[0].kind, checks::DoubtNotice::Kind::InvalidLocator);
    // The locator is padded to 6 and the call to 12 inside the message, which is why extra blanks
    // follow JN45 and QQ2BBB.
    EXPECT_TRUE(base::starts_with(found.notices[0].text, base::ansi(" il locatore JN45   del QSO n° 1 di QQ2BBB       è SBAGLIATO")));
    EXPECT_EQ(std::count(found.notices[0].text.begin(), found.notices[0].text.end(), '\r'), 6);
    EXPECT_TRUE(base::contains(found.notices[1].text, base::ansi("JN45YA del QSO n° 2 di QQ3CCC")));
    EXPECT_EQ(found.notices[2].kind, checks::DoubtNotice::Kind::ItalianPortable);
    // The portable row is listed but not counted, and it keeps the entrants pass from running.
    EXPECT_EQ(found.rows, (std::vector<std::string>{"QQ1AAA      I2XYZ/P     JN45AA 230  3"}));
    EXPECT_EQ(found.counted_rows, 0u);
}

TEST(FindLocatorDoubts, OwnCallIsListedAlsoWhenConfirmedAndTwiceWhenContradicted) {
    const auto own = qsos({lib("QQ1AAA", "QQ1AAA", "JN45AA"), lib("QQ1AAA", "QQ2BBB", "JN45AA")});
    // QQ3CCC agrees with the logged locator, yet the row is there, and it is enough to keep the
    // entrants file from being read.
    auto confirmed = checks::find_locator_doubts(own, checks::other_qsos({lib("QQ3CCC", "QQ1AAA", "JN45AA")}), {}, "QQ1AAA",
                                                 "2IT", no_file);
    EXPECT_EQ(confirmed.rows, (std::vector<std::string>{"QQ1AAA      QQ1AAA      JN45AA 230  1"}));
    auto contradicted = checks::find_locator_doubts(own, checks::other_qsos({lib("QQ3CCC", "QQ1AAA", "JN55AA")}), {}, "QQ1AAA",
                                                    "2IT", no_file);
    // One row comes from the station's own call and one from the contradiction. Both are counted,
    // unlike the portable row of the test above.
    EXPECT_EQ(contradicted.rows.size(), 2u);
    EXPECT_EQ(contradicted.counted_rows, 2u);
}

TEST(FindLocatorDoubts, EntrantsPassWhenNothingElseWasFound) {
    const auto own = qsos({lib("QQ1AAA", "QQ2BBB", "JN45AA"), lib("QQ1AAA", "QQ3CCC", "JN55AA")});
    // Only the loader supplies entrants here. QQ3CCC declares the locator that was logged; QQ2BBB
    // declares JN45AB against JN45AA, and that last letter is enough for a doubt. The row number
    // follows the station's log, not the order of the entrants.
    auto found = checks::find_locator_doubts(own, {}, {}, "QQ1AAA", "2IT",
                                             [] { return std::vector<std::string>{entrant("QQ3CCC", "JN55AA"), entrant("QQ2BBB", "JN45AB")}; });
    EXPECT_EQ(found.rows, (std::vector<std::string>{"QQ1AAA      QQ2BBB      JN45AA 230  1"}));
    EXPECT_TRUE(found.entrant_doubts);
    EXPECT_EQ(found.counted_rows, 1u);

    // A missing entrants file passes its error on; more than 700 entrants fail as a subscript.
    auto missing = [] () -> std::vector<std::string> { throw base::RunError(base::kFileNotFound, "missing"); };
    // The ADD_FAILURE after the call is reached only if nothing was thrown; without it a swallowed
    // error would let the test pass.
    try {
        checks::find_locator_doubts(own, {}, {}, "QQ1AAA", "2IT", missing);
        ADD_FAILURE() << "no error";
    } catch (const base::RunError& err) {
        EXPECT_EQ(err.number(), base::kFileNotFound);
    }
    auto big = [] { return std::vector<std::string>(701, entrant("QQ8HHH", "JN45AA")); };
    try {
        checks::find_locator_doubts(own, {}, {}, "QQ1AAA", "2IT", big);
        ADD_FAILURE() << "no error";
    } catch (const base::RunError& err) {
        EXPECT_EQ(err.number(), base::kSubscriptOutOfRange);
    }
}

TEST(AnalyseDoubt, CountsRowsAndVerdicts) {
    const std::string row = checks::locator_doubt_row(lib("QQ1AAA", "QQ2BBB", "JN45AA"), 1);
    struct Case {
        int same, other;
        bool entrant_flag;
        int s, o;
        DoubtVerdict verdict;
    };
    // The station's own QSO counts as one more for the locator, so 2 and 1 logs give 3 against 1.
    // With the entrants flag it is the other side that gains one: 1 and 0 logs give 1 against 1. A
    // majority for the locator makes it good and a tie is a strong doubt; 2 against 3 and 0
    // against 1 have verdicts of their own.
    for (Case c : {Case{2, 1, false, 3, 1, DoubtVerdict::LocatorOk}, Case{1, 2, false, 2, 2, DoubtVerdict::StrongDoubt},
                   Case{0, 0, false, 1, 0, DoubtVerdict::LocatorOk}, Case{1, 3, false, 2, 3, DoubtVerdict::MajorityWrong},
                   Case{0, 0, true, 0, 1, DoubtVerdict::Doubt}, Case{1, 0, true, 1, 1, DoubtVerdict::StrongDoubt},
                   Case{2, 0, true, 2, 1, DoubtVerdict::LocatorOk}}) {
        std::vector<std::string> others;
        for (int i = 0; i < c.same; ++i) others.push_back(lib("QQ3S" + std::to_string(i), "QQ2BBB", "JN45AA"));
        for (int i = 0; i < c.other; ++i) others.push_back(lib("QQ3O" + std::to_string(i), "QQ2BBB", "JN55AA"));
        // The call begins with QQ2BBB and stands in the same locator, so a comparison by prefix
        // would raise the first count and add a row.
        others.push_back(lib("QQ7GGG", "QQ2BBBX", "JN45AA"));  // another call
        auto a = checks::analyse_doubt(row, checks::other_qsos(others), c.entrant_flag);
        SCOPED_TRACE(testing::Message() << c.same << "/" << c.other << (c.entrant_flag ? " entrants" : ""));
        EXPECT_EQ(a.same, c.s);
        EXPECT_EQ(a.other, c.o);
        EXPECT_EQ(checks::doubt_verdict(a.same, a.other), c.verdict);
        // The rows list the other logs alone: the extra one in either count has no row, so the
        // size is the plain sum of the case.
        ASSERT_EQ(a.locator_rows.size(), static_cast<std::size_t>(c.same + c.other));
        if (c.same > 0) {
            EXPECT_EQ(a.locator_rows[0], "QQ3S0       QQ2BBB      JN45AA <---");
        }
        if (c.other > 0) {
            EXPECT_EQ(a.locator_rows.back(), "QQ3O" + std::to_string(c.other - 1) + "       QQ2BBB      JN55AA *");
        }
    }
    EXPECT_EQ(checks::verdict_caption(DoubtVerdict::StrongDoubt), " ho un DUBBIO !! ");
    // This verdict has a caption of ten blanks, not an empty string.
    EXPECT_EQ(checks::verdict_caption(DoubtVerdict::MajorityWrong), std::string(10, ' '));
}

TEST(DeclaredLocatorCaption, OwnEntryOverPortableFormAndCategoryOnly) {
    // The portable form stands before the plain call, so a lookup that stopped at the first match
    // would show JN45AB. The wording of the caption also tells which of the two entries was used.
    const std::vector<std::string> entrants = {entrant("QQ2BBB/P", "JN45AB"), entrant("QQ2BBB", "JN45AC"),
                                               entrant("QQ5EEE", "JN45AD", "3IT"), entrant("QQ6FFF/P", "JN45AE")};
    EXPECT_EQ(checks::declared_locator_caption(entrants, "QQ2BBB", "2IT"), "Locator in log arrivato : QQ2BBB      JN45AC");
    EXPECT_EQ(checks::declared_locator_caption(entrants, "QQ6FFF", "2IT"), "Locator dichiarato da : QQ6FFF/P    JN45AE");
    EXPECT_EQ(checks::declared_locator_caption(entrants, "QQ5EEE", "2IT"), "");
}

}  // namespace
