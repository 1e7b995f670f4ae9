// TimeCheckTest.cpp — the QSO time check over merged QSO lines: the 10-minute rule, the rows of the
// time-error list and the "errore time" record.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "checks/TimeCheck.h"

using namespace checks;

namespace {

// A merged QSO line: owner logged call at time, received number rcvd, points.
std::string merged(std::string_view owner, std::string_view call, std::string_view time, std::string_view points = "300",
                   std::string_view rcvd = "004") {
    // The owner has no separator before it: it fills the last 12 characters, blank-padded or cut.
    // The time starts at the eighth character, after the date and its semicolon. Both sides of a
    // contact are built this way, with owner and call swapped.
    return "240121;" + std::string(time) + ";" + std::string(call) + ";1;59;001;59;" + std::string(rcvd) + ";;JN55AA;" +
           std::string(points) + ";;;;2ITJN45AA" + base::pad_or_cut(owner, 12);
}

// Builds the table from all the logs' lines, then checks one station against it. The table must be
// free of a bad time; that is an EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
TimeCheckResult check(const std::vector<std::string>& lines, std::string_view call) {
    const TimeTable t = build_time_table(lines);
    EXPECT_FALSE(t.bad_time);
    return check_times(t, call);
}

}  // namespace

TEST(TimeCheck, TheTenMinuteRuleOverPairsOfLogs) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        // Counts the pairs of records set against each other, including those within the limit, so
        // a case with no row still shows whether a comparison took place.
        long long compared;
        // The differences in minutes, without sign, one for each row over the limit. Times are
        // turned into minutes first: 2355 is 1435 and 0005 is 5, which gives 1430.
        std::vector<long long> differences;
    };
    const Case cases[] = {
        {"exactly 10 minutes is no error", {merged("IK2AAA", "IZ1BBB", "1005"), merged("IZ1BBB", "IK2AAA", "1015")}, 1, {}},
        {"11 minutes is a row", {merged("IK2AAA", "IZ1BBB", "1005"), merged("IZ1BBB", "IK2AAA", "1016")}, 1, {11}},
        {"the partner earlier", {merged("IK2AAA", "IZ1BBB", "1030"), merged("IZ1BBB", "IK2AAA", "1012")}, 1, {18}},
        {"no wrap at midnight", {merged("IK2AAA", "IZ1BBB", "2355"), merged("IZ1BBB", "IK2AAA", "0005")}, 1, {1430}},
        {"equal times are compared", {merged("IK2AAA", "IZ1BBB", "1005"), merged("IZ1BBB", "IK2AAA", "1005")}, 1, {}},
        {"the partner logged it twice",
         {merged("IK2AAA", "IZ1BBB", "1005"), merged("IZ1BBB", "IK2AAA", "1020"), merged("IZ1BBB", "IK2AAA", "1040")},
         2, {15, 35}},
        {"no partner sent a log", {merged("IK2AAA", "IZ1BBB", "1005"), merged("IW3CCC", "IZ1BBB", "1040")}, 0, {}},
        {"the partner's record of another station does not count",
         {merged("IK2AAA", "IZ1BBB", "1005"), merged("IZ1BBB", "IW3CCC", "1040")}, 0, {}},
        {"a line too short to hold an owner is skipped", {"short", merged("IK2AAA", "IZ1BBB", "1005")}, 0, {}},
    };
    for (const Case& c : cases) {
        // The station checked is IK2AAA in each case, so a pair counts only when IZ1BBB's own log
        // holds a record of IK2AAA.
        const TimeCheckResult r = check(c.lines, "IK2AAA");
        EXPECT_EQ(r.compared, c.compared) << c.what;
        std::vector<long long> d;
        for (const TimeMismatch& m : r.mismatches) d.push_back(m.difference);
        EXPECT_EQ(d, c.differences) << c.what;
    }
}

TEST(TimeCheck, RowLayoutAndCaptions) {
    const TimeCheckResult r =
        check({merged("IK2AAA", "IZ1BBB", "1005", "57"), merged("IZ1BBB", "IK2AAA", "1016", "57", "12")}, "IK2AAA");
    ASSERT_EQ(r.mismatches.size(), 1u);
    const TimeMismatch& m = r.mismatches[0];
    // The partner's line carries "12" as its received number, padded here to three digits; the
    // station's own line has the default 004.
    EXPECT_EQ(m.qso_number, "012");  // the number the partner received from the station
    EXPECT_EQ(time_error_row("IK2AAA", m), "012 IK2AAA 1005 1016 IZ1BBB      *11   57   ");
    EXPECT_EQ(points_text(m), "57");

    EXPECT_EQ(qso_number_text(""), "000");
    // Blanks are dropped and only the last three digits stay.
    EXPECT_EQ(qso_number_text(" 1234"), "234");
    EXPECT_EQ(time_list_caption(6), "QSO      Log di           TIME    orario nel log di:                Time error     qrb");
    EXPECT_FALSE(time_list_caption(9));
    EXPECT_FALSE(time_list_caption(3));
}

TEST(TimeCheck, EveryCallLengthKeepsItsPointsAndItsRecord) {
    // The lengths run from 3 to 12 characters; the last one fills the owner field and leaves no
    // padding.
    for (std::string call : {"I1A", "IK2AA", "IK2AAAA/P", "IK2AAA/P12", "IQ1ABCDEF/P1"}) {
        const TimeCheckResult r = check({merged(call, "IZ1BBB", "1005", "1234"), merged("IZ1BBB", call, "1047")}, call);
        ASSERT_EQ(r.mismatches.size(), 1u) << call;
        const TimeMismatch& m = r.mismatches[0];
        // The 1234 stands in the station's own line, while the partner's line has the default 300,
        // so the points come from the log under check.
        EXPECT_EQ(m.points, 1234) << call;  // the penalty is the whole distance
        const std::string row = time_error_row(call, m);
        // a short call leaves blanks after the points: the part from column 5 on is at least 40 wide
        EXPECT_TRUE(row.substr(0, row.find_last_not_of(' ') + 1).ends_with("*42   1234")) << row;
        // 44 is the four columns of number and blank plus the minimum width of 40.
        EXPECT_GE(row.size(), 44u);
        const std::string record = time_error_record(2, m);
        EXPECT_EQ(record, "  2    IZ1BBB      004    errore time       1005        1047  *42  -1234") << call;
        EXPECT_EQ(record.size(), 72u);
    }
}

TEST(TimeCheck, ATimeThatIsNotANumberStopsTheCheck) {
    const TimeTable t = build_time_table({merged("IK2AAA", "IZ1BBB", "1005"), merged("IZ1BBB", "IK2AAA", "10o5")});
    ASSERT_TRUE(t.bad_time);
    // Counted from 1: the letter o is the third character of 10o5.
    EXPECT_EQ(t.bad_time->position, 3);
    const std::vector<std::string> m = bad_time_messages(*t.bad_time);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0], " il qso :  10o5;IK2AAA;1;59;001;59;004;;JN55AA;300;;;;2ITJN45AAIZ1BBB      " +
                        base::ansi(" contiene un carattere che NON è un numero nel campo dell' ora  ") + "'10o5'");
    EXPECT_EQ(m[1], " Soluzione : cancella il log, correggi il log , rileggi il log e prosegui con i controlli");
    EXPECT_EQ(m[2], base::ansi(" spiacente ma il programma NON può proseguire, il log da correggere è di ") + "IZ1BBB      ");
    // With the bad character at position 1 the advice is worded differently from the one for
    // position 3 above.
    EXPECT_EQ(bad_time_messages({"x", "a000", 1, "IZ1BBB"})[1],
              " Soluzione : cancella il log, correggilo, rileggi il log e prosegui con i controlli");
}
