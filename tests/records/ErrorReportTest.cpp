// ErrorReportTest.cpp — the error report's header, records, summary and the one-penalty rule.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "records/ErrorReport.h"
#include "records/RankingRecords.h"
#include "shell/BandProfile.h"

using namespace records;

namespace {
const std::string kRule = std::string(77, '=');
const std::string kThinRule = std::string(77, '-');
// base::ansi turns the text into one byte per character. The degree sign takes two bytes in UTF-8,
// so without the conversion the line would have 74 bytes and not the 73 expected below.
const std::string kColumnTitles =
    base::ansi("  n     Call     n° qso   Tipo errore       errore     corretto   err qrb");
}  // namespace

TEST(ErrorReportHeader, CreatedAtIntakeForAPortableCall) {
    // The call is given with its slash and filling blanks and appears as I1ABC_P, in the form used
    // for the report's file name.
    const auto lines = ErrorReportHeader::at_intake("I1ABC/P     ", "JN45AB", " 12400 ", " 144 Mhz", "2IT",
                                                    "Trofeo Zenta", "GENNAIO 2024")
                           .lines();
    const std::vector<std::string> want{
        kRule,
        "         Lista errori  Trofeo Zenta   GENNAIO 2024",
        "",
        " Call: I1ABC_P     Loc. JN45AB     Declared: 12400   Banda 144 Mhz  Cat.2IT",
        kThinRule,
        kColumnTitles,
    };
    EXPECT_EQ(lines, want);
    EXPECT_EQ(kColumnTitles.size(), 73u);
    EXPECT_EQ(lines[3].substr(19, 5), "Loc. ");      // column 20 whatever the call's length
    EXPECT_EQ(lines[3].substr(44, 7), " 12400 ");     // declared score in 45-51
    EXPECT_EQ(lines[3].substr(51, 7), "  Banda");
}

TEST(ErrorReportHeader, RecreatedFromTheRankingRow) {
    NewRankingRow r;
    r.call = "IK2XYZ/M";
    r.locator = "JN55CD";
    r.power = power_field(100);
    r.qso_count = "40";
    // Eight digits are given for a place of seven columns: the header below shows 9876543,
    // directly followed by the two blanks before "Banda".
    r.declared = "98765432";
    r.recalculated_score = signed_field(9000, 10);
    const std::string row = RankingLine::first_row(r);
    // Call, locator and declared score come back out of the text of the ranking row. The band text
    // is passed empty, which leaves "Banda" followed at once by the two blanks before "Cat.".
    const auto lines = ErrorReportHeader::recreated_from(row, "", "2IT", "Trofeo Zenta", "GENNAIO 2024").lines();
    ASSERT_EQ(lines.size(), 6u);
    // The third line, empty in a report created at intake, holds the notice here, so both headers
    // have six lines and the records start at the same place. Its accented letter counts as one
    // byte in the 71.
    EXPECT_EQ(lines[2], base::ansi("  ---->   il report degli errori originale è stato cancellato   <----- "));
    EXPECT_EQ(lines[2].size(), 71u);
    EXPECT_EQ(lines[3], " Call: IK2XYZ_M    Loc. JN55CD     Declared:9876543  Banda  Cat.2IT");
}

TEST(ErrorReportHeader, BandTextAtIntake) {
    struct Case { const shell::BandProfile& profile; const char* code; const char* text; };
    // The text depends on the profile and the code together: a code that belongs to the other band
    // gives an empty text. "UNI" is accepted for 144 but "UNICA" is not, so a common beginning is
    // not enough.
    for (const Case& c : std::vector<Case>{
             {shell::profile_144(), "2IT", " 144 Mhz"}, {shell::profile_144(), "UNI", " 144 Mhz"},
             {shell::profile_144(), "3IT", ""}, {shell::profile_144(), "UNICA", ""},
             {shell::profile_432(), "3IT", " 432 Mhz"}, {shell::profile_432(), "2IT", ""}})
        EXPECT_EQ(intake_report_band_text(c.profile, c.code), c.text) << c.code;
}

TEST(ErrorRecord, NumberAndQsoNumberFields) {
    struct NumberCase { long long n; std::size_t max; const char* field; };
    // The field is always 7 characters here: two blanks, the digits, then blanks. At most max - 1
    // digits are kept, from the left: with 3, both 100 and 123 lose their last digit, and with 4,
    // 100 stays whole.
    for (const NumberCase& c : std::vector<NumberCase>{
             {7, 3, "  7    "}, {12, 3, "  12   "}, {99, 3, "  99   "}, {100, 3, "  10   "},
             {123, 3, "  12   "}, {100, 4, "  100  "}, {999, 4, "  999  "}})
        EXPECT_EQ(ErrorRecord::number_field(c.n, c.max), c.field) << c.n;
    struct QsoCase { const char* shown; const char* field; };
    // Blanks around the number are dropped before zeros fill it to three digits, so " 12" gives
    // 012. Four digits stay as they are, and an empty number gives seven blanks, not 000.
    for (const QsoCase& c : std::vector<QsoCase>{
             {"7", "007    "}, {" 12", "012    "}, {"123", "123    "}, {"1234", "1234   "}, {"", "       "}})
        EXPECT_EQ(ErrorRecord::qso_number_field(c.shown), c.field) << c.shown;
}

TEST(ErrorRecord, LinesOfEveryType) {
    struct Case { std::string line; const char* want; };
    for (const Case& c : std::vector<Case>{
             {ErrorRecord::call_error(1, "I2XYZ       ", "7", "I2XYW", "230 "),
              "  1    I2XYZ       007    errore call       I2XYZ       I2XYW      -230 "},
             {ErrorRecord::call_error(2, "I2XYZ       ", "7", "IK2ABCDEFGHI", "85"),
              "  2    I2XYZ       007    errore call       I2XYZ       IK2ABCDEFGH-85  "},
             {ErrorRecord::locator_error(12, "IW3AAA/P    ", "123", "JN55CD", "JN55CE", "1234"),
              "  12   IW3AAA/P    123    errore locator    JN55CD      JN55CE     -1234"},
             {ErrorRecord::not_in_log(3, "I5ZZZ       ", "412 "),
              "  3    I5ZZZ              NOT in LOG                               -412 "},
             {ErrorRecord::time_error(100, "I6QQQ       ", "004", "1015", "1030", "  15", "77  "),
              "  100  I6QQQ       004    errore time       1015        1030    15 -77  "},
             {ErrorRecord::unique_call(4, "I7UUU       ", "45"),
              "  4    I7UUU       045    call   unico      I7UUU                   0"},
         })
        EXPECT_EQ(c.line, c.want);
    // Calls and distances are passed without filling blanks here, so the full length shows that
    // the functions fill the fields themselves.
    EXPECT_EQ(ErrorRecord::call_error(1, "I2XYZ", "7", "I2XYW", "230").size(), ErrorRecord::kLength);
    EXPECT_EQ(ErrorRecord::not_in_log(1, "I2XYZ", "230").size(), ErrorRecord::kLength);
    EXPECT_EQ(ErrorRecord::time_error(1, "I2XYZ", "001", "1015", "1030", "15", "85").size(), ErrorRecord::kLength);
    // A unique marking takes no points: it ends with a single 0 in column 69, with no minus before
    // it, and is therefore shorter than the other records.
    EXPECT_EQ(ErrorRecord::unique_call(1, "I2XYZ", "1").size(), 69u);
}

// A distance of 10 000 km or more keeps every digit at the end of the record, and the reader takes
// them all; a shorter one keeps its 4 columns.
TEST(ErrorRecord, TheDistanceFieldHoldsEveryDigit) {
    struct Case { std::string line; const char* tail; double km; };
    for (const Case& c : std::vector<Case>{
             {ErrorRecord::call_error(1, "I2XYZ", "7", "I2XYW", "12345"), "-12345", 12345},
             {ErrorRecord::locator_error(1, "I2XYZ", "7", "JN55CD", "RE55CD", "12030"), "-12030", 12030},
             {ErrorRecord::not_in_log(1, "I2XYZ", "10000"), "-10000", 10000},
             {ErrorRecord::time_error(1, "I2XYZ", "001", "1015", "1030", "15", "11002"), "-11002", 11002},
             {ErrorRecord::call_error(1, "I2XYZ", "7", "I2XYW", "85  "), "-85  ", 85},
         }) {
        // Position 67 is the minus, the same for short and long distances. The four columns are a
        // minimum: "12345" makes the record one character longer and is not cut.
        EXPECT_EQ(c.line.substr(67), c.tail) << c.line;
        // Filling blanks after the digits do not disturb the reading: "-85  " gives 85.
        EXPECT_EQ(ErrorRecord::km_of(c.line), c.km) << c.line;
    }
}

TEST(ErrorRecord, CorrectedLocatorOfAnotherLengthShiftsTheLine) {
    // The corrected locator is followed by five blanks whatever its length, while a corrected call
    // is filled to a fixed width. With JN55 in place of a six-character locator, the minus moves
    // from column 68 to 66.
    const std::string line = ErrorRecord::locator_error(1, "I2XYZ", "7", "JN55CD", "JN55", "230");
    EXPECT_EQ(line.substr(56), "JN55     -230 ");
}

TEST(ErrorRecord, RecordsAreToldFromHeaderAndSummary) {
    const auto header = ErrorReportHeader::at_intake("I2XYZ", "JN45AB", " 1", " 144 Mhz", "2IT", "T", "M").lines();
    for (const std::string& line : header) EXPECT_FALSE(ErrorRecord::is_record(line)) << line;
    for (const std::string& line : ErrorSummary{230, 12345, 12115}.lines()) EXPECT_FALSE(ErrorRecord::is_record(line));
    const std::string unique = ErrorRecord::unique_call(1, "I2XYZ", "1");
    EXPECT_TRUE(ErrorRecord::is_record(unique));
    EXPECT_TRUE(ErrorRecord::is_unique_marking(unique));
    // The call comes back with its blanks, 12 characters wide, even though it was passed bare.
    EXPECT_EQ(ErrorRecord::call_of(unique), "I2XYZ       ");
    EXPECT_TRUE(ErrorRecord::is_record(ErrorRecord::not_in_log(2, "I2XYZ", "5")));
    // A unique marking is also a record, but not the reverse. The one-penalty rule needs both
    // questions, since some actions pass over the markings and another counts them.
    EXPECT_FALSE(ErrorRecord::is_unique_marking(ErrorRecord::not_in_log(2, "I2XYZ", "5")));
}

TEST(OnePenaltyRule, RefusalsByAction) {
    // The station's own header names I2XYZ in columns 8-19 of its line 4: it never counts.
    std::vector<std::string> report =
        ErrorReportHeader::at_intake("I2XYZ", "JN45AB", " 1", " 144 Mhz", "2IT", "T", "GENNAIO 2024").lines();
    // One record of each kind the rule tells apart: a locator error, a unique marking and a time
    // error. The summary is added after them, so the search also meets lines at the end that are
    // not records.
    report.push_back(ErrorRecord::locator_error(1, "I3LOC       ", "1", "JN55CD", "JN55CE", "100"));
    report.push_back(ErrorRecord::unique_call(2, "I4UNI       ", "2"));
    report.push_back(ErrorRecord::time_error(3, "I5TIM/P     ", "003", "1015", "1030", "15", "20"));
    for (const std::string& line : ErrorSummary{100, 500, 400}.lines()) report.push_back(line);

    struct Case { const char* call; PenaltyAction action; bool refused; };
    // Confirming an error and a time error are refused only when the call already has a record
    // other than a unique marking; marking a call as unique is refused by any record. So I4UNI
    // passes the first two and is refused the third. Calls are compared whole and without regard
    // to filling blanks: "I3LOC" matches with or without them, but "I5TIM" does not match I5TIM/P.
    for (const Case& c : std::vector<Case>{
             {"I3LOC", PenaltyAction::ErrorConfirmation, true},
             {"I3LOC       ", PenaltyAction::ErrorConfirmation, true},
             {"I4UNI", PenaltyAction::ErrorConfirmation, false},  // a unique marking never blocks a penalty
             {"I5TIM/P", PenaltyAction::ErrorConfirmation, true},
             {"I5TIM", PenaltyAction::ErrorConfirmation, false},
             {"I2XYZ", PenaltyAction::ErrorConfirmation, false},  // header lines do not count
             {"I9NEW", PenaltyAction::ErrorConfirmation, false},
             {"I3LOC", PenaltyAction::TimeError, true},
             {"I5TIM/P", PenaltyAction::TimeError, true},
             {"I4UNI", PenaltyAction::TimeError, false},
             {"I4UNI", PenaltyAction::UniqueMarking, true},   // any record of the call refuses
             {"I3LOC", PenaltyAction::UniqueMarking, true},
             {"I9NEW", PenaltyAction::UniqueMarking, false},
             {"I2XYZ", PenaltyAction::UniqueMarking, false},
         })
        EXPECT_EQ(penalty_refused(report, c.call, c.action), c.refused) << c.call << " " << static_cast<int>(c.action);
}

TEST(ErrorSummary, FiveLinesWithPrintedNumbers) {
    // The summary starts at column 45, under the wrong values of the records. Its rules of 33
    // characters end at column 77, as the header's do, and the first digit of each number falls in
    // column 69, under the distances.
    const std::string indent(44, ' ');
    const std::vector<std::string> want{
        indent + std::string(33, '-'),
        std::string(66, ' ') + "- 230 ",
        indent + "Punti qrb validi       " + " 12345 ",
        indent + std::string(33, '-'),
        indent + "FINAL SCORE            " + " 12115 ",
    };
    // The final score is the valid points less the penalty, 12345 - 230 = 12115.
    EXPECT_EQ((ErrorSummary{230, 12345, 12115}.lines()), want);
    // With no penalty the line is still written, as "- 0 ", so the summary keeps its five lines.
    EXPECT_EQ((ErrorSummary{0, 500, 500}.lines())[1], std::string(66, ' ') + "- 0 ");
}
