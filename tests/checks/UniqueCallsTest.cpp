// UniqueCallsTest.cpp — the passes of the unique-call step under the options, the forced error, and
// the presence counts of the similar-call list.
#include <gtest/gtest.h>

#include "ChecksFixture.h"
#include "checks/UniqueCalls.h"

namespace {

using checks::CheckQso;
using checks_testing::lib;

std::vector<CheckQso> qsos(const std::vector<std::string>& lines) { return checks::examined_qsos(lines); }

// Keeps just the row text, in list order, so one vector comparison checks content, order and count
// together.
std::vector<std::string> rows_of(const checks::UniqueSearch& s) {
    std::vector<std::string> rows;
    for (const auto& r : s.rows) rows.push_back(r.row);
    return rows;
}

// The station QQ1AAA worked one call; the other logs and the options decide whether it is listed.
struct Case {
    const char* name;
    // Exactly one blank must separate the two parts, because the loop below splits at the first
    // one it finds.
    std::vector<std::string> others;  // worked call and locator of the other logs' QSOs, "CALL LOC"
    checks::UniqueOptions options;
    // When false, the entrant list still holds one other call, QQ7ENT, so the Opz2 cases test a
    // lookup that misses and not an empty list.
    bool entrant = false;   // QQ2XYZ sent a log
    // When false, the archive still holds QQ2XYZ but at JN11AA, so a match has to cover the
    // locator as well as the call.
    bool archived = false;  // QQ2XYZ at JN55AA is in the call archive
    // One entry per expected row, in order. An empty list means the QSO must not be listed at all.
    std::vector<std::string> notes;  // the rows expected, by their note
};

TEST(UniqueCalls, OptionsDecideWhichRowsAreListed) {
    const std::string none, portable(checks::kPortableNote), low(checks::kLowPresenceNote);
    // The flags are set by position, so reordering the fields of UniqueOptions would silently
    // change what these cases test. Opz1 drops calls found in the archive, Opz2 drops entrants'
    // calls and Opz3 drops the low-presence rows.
    const checks::UniqueOptions off{}, opz1{true, false, false}, opz2{false, true, false}, opz3{false, false, true};
    // One QSO can give two rows: with QQ2XYZ/P first and QQ2XYZ once after it, the portable note
    // and the low-presence note are both expected. With the plain call first, the portable form
    // adds nothing. Low presence needs call and locator together, so QQ2XYZ at JN55BB counts as
    // seen, which rules out the unique row, yet gives no low-presence row.
    const std::vector<Case> cases = {
        {"unique", {"QQ3BBB JN44AA"}, off, false, false, {none}},
        {"unique, Opz2, an entrant's call", {"QQ3BBB JN44AA"}, opz2, true, false, {}},
        {"unique, Opz2, not an entrant", {"QQ3BBB JN44AA"}, opz2, false, false, {none}},
        {"unique, Opz1, call and locator archived", {"QQ3BBB JN44AA"}, opz1, false, true, {}},
        {"unique, archived but Opz1 off", {"QQ3BBB JN44AA"}, off, false, true, {none}},
        {"once in the other logs", {"QQ2XYZ JN55AA"}, off, false, false, {low}},
        {"once, Opz3", {"QQ2XYZ JN55AA"}, opz3, false, false, {}},
        {"once, Opz1 archived", {"QQ2XYZ JN55AA"}, opz1, false, true, {}},
        {"once, Opz2 entrant", {"QQ2XYZ JN55AA"}, opz2, true, false, {}},
        {"twice", {"QQ2XYZ JN55AA", "QQ2XYZ JN55AA"}, off, false, false, {}},
        {"once with another locator: seen, no pair", {"QQ2XYZ JN55BB"}, off, false, false, {}},
        {"only a portable form", {"QQ2XYZ/P JN55AA"}, off, false, false, {portable}},
        {"portable form first, then the plain call once", {"QQ2XYZ/P JN55AA", "QQ2XYZ JN55AA"}, off, false, false, {portable, low}},
        {"plain call first, then a portable form", {"QQ2XYZ JN55BB", "QQ2XYZ/P JN55AA"}, off, false, false, {}},
        {"a longer call without /", {"QQ2XYZA JN55AA"}, off, false, false, {none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> other_lines;
        // "QQ3BBB JN44AA" becomes the call QQ3BBB and the locator JN44AA. Without a blank, the
        // whole text would be used for both.
        for (const std::string& o : c.others) other_lines.push_back(lib("QQ9OTH", o.substr(0, o.find(' ')), o.substr(o.find(' ') + 1)));
        const std::vector<std::string> entrants = {checks_testing::entrant(c.entrant ? "QQ2XYZ" : "QQ7ENT", "JN55AA")};
        // The call is padded to 12 columns so that the locator starts right after it. The trailing
        // text shows that an archive line may go on past the locator and still match.
        const std::vector<std::string> archive = {base::pad_or_cut("QQ2XYZ", 12) + (c.archived ? "JN55AA" : "JN11AA") + "  extra"};
        const std::string own = lib("QQ1AAA", "QQ2XYZ", "JN55AA", "345");
        const auto found = checks::find_unique_calls(qsos({own}), qsos(other_lines), entrants, archive, c.options, std::nullopt);
        std::vector<std::string> expected;
        // A row is the first 35 columns of the QSO line, a blank, the QSO's number and the note.
        // The number is 1 throughout because the station has a single QSO here.
        for (const std::string& note : c.notes) expected.push_back(base::pad_or_cut(own, 35) + " 1" + note);
        EXPECT_EQ(rows_of(found), expected);
    }
}

TEST(UniqueCalls, RowsFollowThePassesAndTheNumbersAreTheQsoPositions) {
    const std::vector<std::string> own = {
        lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"),  // seen twice: nothing
        lib("QQ1AAA", "QQ2BBB", "JN55AA", "1234"), // portable form only
        lib("QQ1AAA", "QQ2CCC", "JN55AA", "7"),    // unique, no note
        lib("QQ1AAA", "QQ2DDD", "JN55AA", "88"),   // once: low presence
    };
    const std::vector<std::string> others = {lib("QQ9X", "QQ2AAA", "JN55AA"), lib("QQ9Y", "QQ2AAA", "JN55AA"),
                                             lib("QQ9X", "QQ2BBB/P", "JN55AA"), lib("QQ9X", "QQ2DDD", "JN55AA")};
    const auto found = checks::find_unique_calls(qsos(own), qsos(others), {}, {}, {}, std::nullopt);
    // An assertion that stops the test, since the lines below index into the rows.
    ASSERT_EQ(found.rows.size(), 3u);
    EXPECT_EQ(found.rows[0].row, "QQ1AAA      QQ2BBB      JN55AA 1234 2  / forse portatile ? ");
    EXPECT_EQ(found.rows[1].row, "QQ1AAA      QQ2CCC      JN55AA 7    3");
    EXPECT_EQ(found.rows[2].row, "QQ1AAA      QQ2DDD      JN55AA 88   4  < 3 questo call ha meno di 3 presenze");
    // Numbers count from 1 in the station's own log, not in the result: the first row is QSO 2
    // because QSO 1 was seen twice and gave no row.
    EXPECT_EQ(found.rows[0].qso_number, 2u);
    EXPECT_EQ(found.rows[2].qso_number, 4u);
    // The columns the decisions read.
    EXPECT_EQ(checks::DoubtRow::worked_call(found.rows[0].row), "QQ2BBB      ");
    // The distance fills four columns and keeps its padding, so 88 reads back as "88" and two
    // blanks.
    EXPECT_EQ(found.rows[0].distance.text, "1234");
    EXPECT_EQ(found.rows[2].distance.text, "88  ");
    EXPECT_EQ(checks::DoubtRow::qso_number(found.rows[1].row), "3");
    // Reading the number stops before the note, which has a digit of its own in "< 3".
    EXPECT_EQ(checks::DoubtRow::qso_number(found.rows[2].row), "4");
}

// Both worked calls appear twice in the other logs, so no pass lists them and the single row can
// come only from the forced call. QSOs 2 and 3 both have QQ2BBB, and only QSO 2 is taken.
TEST(UniqueCalls, ForcedErrorTakesTheFirstQsoWithTheCallOnly) {
    const std::vector<std::string> own = {lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"), lib("QQ1AAA", "QQ2BBB", "JN55AA", "200"),
                                          lib("QQ1AAA", "QQ2BBB", "JN55AA", "200")};
    const std::vector<std::string> others = {lib("QQ9X", "QQ2AAA", "JN55AA"), lib("QQ9Y", "QQ2AAA", "JN55AA"),
                                             lib("QQ9X", "QQ2BBB", "JN55AA"), lib("QQ9Y", "QQ2BBB", "JN55AA")};
    auto found = checks::find_unique_calls(qsos(own), qsos(others), {}, {}, {}, std::string("QQ2BBB"));
    ASSERT_EQ(found.rows.size(), 1u);
    EXPECT_TRUE(found.forced_listed);
    EXPECT_EQ(found.rows[0].row, "QQ1AAA      QQ2BBB      JN55AA 200  2");
    // Listed again even when a pass listed it; a call the station did not work lists nothing.
    found = checks::find_unique_calls(qsos(own), {}, {}, {}, {}, std::string("QQ2AAA"));
    // With no other logs, all three QSOs are unique, including both with QQ2BBB. The forced row is
    // appended after them, which makes four and puts QSO 1 in the list a second time.
    EXPECT_EQ(found.rows.size(), 4u);
    EXPECT_EQ(found.rows.back().row, "QQ1AAA      QQ2AAA      JN55AA 100  1");
    found = checks::find_unique_calls(qsos(own), qsos(others), {}, {}, {}, std::string("QQ5ZZZ"));
    EXPECT_TRUE(found.rows.empty());
    EXPECT_FALSE(found.forced_listed);
}

// A row of lista_call_unici: locator, four blanks, the call in 12, the other station and a mark.
std::string similar(std::string_view locator, std::string_view call, std::string_view by = "QQ9X") {
    // With a six-character locator the call starts at column 10, counted from 0, and the other
    // station at column 22.
    return std::string(locator) + "    " + base::pad_or_cut(call, 12) + std::string(by) + " *";
}

// The other station does not split a group: three rows for A from QQ9X, QQ9Y and QQ9Z count as 3.
TEST(UniqueCalls, PresenceGroupsAreAdjacentRunsLargestFirst) {
    const std::vector<std::string> rows = {similar("JN55AA", "A", "QQ9X"), similar("JN55AA", "A", "QQ9Y"),
                                           similar("JN55AA", "A", "QQ9Z"), similar("JN55AA", "B")};
    const auto groups = checks::presence_groups(rows);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], "JN55AA    A           presenze 3");
    EXPECT_EQ(groups[1], "JN55AA    B           presenze 1");
    // The size is read back from the text of the group line, so it depends on how that line is
    // written.
    EXPECT_EQ(checks::presence_size(groups[0]), 3);

    // Sorted largest first whatever the list order.
    const auto reversed = checks::presence_groups({similar("JN55AA", "B"), similar("JN55AB", "A"), similar("JN55AB", "A"),
                                                   similar("JN55AB", "A")});
    // The single B comes first in the input, but the group of three is expected ahead of it.
    EXPECT_EQ(checks::presence_list(reversed), (std::vector<std::string>{"JN55AB    A           presenze 3",
                                                                         "JN55AA    B           presenze 1"}));
    // The same call apart in the list: two groups of its own.
    const auto apart = checks::presence_groups({similar("JN55AA", "A"), similar("JN55AB", "C"), similar("JN55AC", "A")});
    // C stands between the two rows for A, so the result is three groups of 1, not one group of 2
    // and one of 1.
    EXPECT_EQ(apart.size(), 3u);
    EXPECT_TRUE(checks::presence_groups({}).empty());
    // A group of more than 9999 rows keeps its size.
    EXPECT_EQ(checks::presence_size(checks::presence_groups(std::vector<std::string>(12000, similar("JN55AA", "A")))[0]), 12000);
}

TEST(UniqueCalls, SimilarRowCallKeepsTwelveCharacters) {
    // This call fills all 12 columns and the other station follows with no blank between, so the
    // call has to be cut by width and not at a blank.
    EXPECT_EQ(checks::similar_row_call(similar("JN55AA", "QQ1ABCDE/P12")), "QQ1ABCDE/P12");
    // A group line has the call in the same columns, so the same function reads it, and the
    // padding after a short call is dropped.
    EXPECT_EQ(checks::similar_row_call("JN55AA    A           presenze 3"), "A");
}

}  // namespace
