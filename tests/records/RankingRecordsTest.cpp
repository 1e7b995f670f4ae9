// RankingRecordsTest.cpp — the ranking header, the ranking row and its error-percentage field.
#include <gtest/gtest.h>

#include "base/Number.h"
#include "base/RunError.h"
#include "records/RankingRecords.h"

using namespace records;

namespace {

// Follows one station's ranking row through its life: built from separate fields, rebuilt with the
// errors found, marked, and read back by column. The tests start from the same sample station and
// change the field under test, so the expected scores and percentages all go back to its 57 QSOs
// and 12345 points. The row's state lives in its text: what stands in columns 92 to 101 tells an
// unchecked row from a checked one. The percentage that closes the row is also tested alone.
NewRankingRow station(char mark = 'Y') {
    NewRankingRow r;
    r.call = "I1ABC/P";
    r.locator = "JN45AB";
    r.asl = "250";
    r.antenna = "2X 9 EL YAGI";
    r.power = power_field(750);
    r.qso_count = "57";
    r.declared = "12400";
    r.odx_call = "I0XYZ";
    r.odx_km = "523";
    // The score is passed already formatted, with a sign column, the digits and blanks up to 10
    // characters, while the count and the declared score are passed as bare digits.
    r.recalculated_score = signed_field(12345, 10);
    r.mark = mark;
    return r;
}

// Takes columns counted from 1 with both ends included, so 47 to 51 becomes substr(46, 5).
std::string columns(const std::string& row, std::size_t first, std::size_t last) {
    return row.substr(first - 1, last - first + 1);
}

}  // namespace

TEST(RankingHeader, LiteralAndTheLoadersProbe) {
    EXPECT_EQ(RankingHeader.size(), 126u);
    EXPECT_EQ(RankingHeader.substr(kRankingHeaderProbeColumn - 1, kRankingHeaderProbe.size()), kRankingHeaderProbe);
    EXPECT_EQ(RankingHeader.substr(0, 2), "  ");
    EXPECT_EQ(RankingHeader.substr(123), "   ");
    // The header must not pass for a station still to be checked, although it stands in the same
    // file as the rows.
    EXPECT_FALSE(RankingLine::is_unchecked(RankingHeader));
}

TEST(RankingLine, PowerFieldCapsAt500) {
    struct Case { double watts; const char* field; };
    // The field is five wide with a leading blank, and a fraction loses its zero: 0.5 becomes .5.
    for (const Case& c : std::vector<Case>{
             {750, " 500 "}, {500, " 500 "}, {100, " 100 "}, {5, " 5   "}, {0.5, " .5  "}, {0, " 0   "},
             {1500, " 500 "}})
        EXPECT_EQ(power_field(c.watts), c.field) << c.watts;
}

TEST(RankingLine, FirstRowOfAStationByColumns) {
    const std::string row = RankingLine::first_row(station());
    EXPECT_EQ(row,
              "I1ABC/P      JN45AB  250  2X 9 EL YAGI         500  57   12400   I0XYZ      523   12345    "
              "              12345     0.0%  Y");
    ASSERT_EQ(row.size(), RankingLine::kLength);
    EXPECT_EQ(columns(row, 47, 51), " 500 ");
    EXPECT_EQ(columns(row, 53, 57), "57   ");
    EXPECT_EQ(columns(row, 82, 91), " 12345    ");
    // These 13 columns take the error count and the lost kilometres once the row is checked; the
    // first ten being blank is what marks it as unchecked.
    EXPECT_EQ(columns(row, 92, 104), std::string(13, ' '));
    // Until errors are taken off, the final score equals the recalculated one in columns 82 to 91.
    EXPECT_EQ(columns(row, 105, 114), " 12345    ");
    EXPECT_EQ(columns(row, 115, 122), " 0.0%  Y");
    EXPECT_TRUE(RankingLine::is_unchecked(row));
}

TEST(RankingLine, FieldsArePaddedOrCutToTheirWidths) {
    NewRankingRow r = station(' ');
    r.antenna = "A VERY LONG ANTENNA DESCRIPTION";
    r.odx_call = "IK0ABCDEFGH/P";
    r.qso_count = "12345";
    const std::string row = RankingLine::first_row(r);
    ASSERT_EQ(row.size(), RankingLine::kLength);
    EXPECT_EQ(columns(row, 27, 46), "A VERY LONG ANTENNA ");
    EXPECT_EQ(columns(row, 66, 75), "IK0ABCDEFG");
    EXPECT_EQ(row.back(), ' ');
    // The checks read the QSO count from four columns.
    EXPECT_EQ(RankingLine::qso_count(row), 1234);
}

TEST(RankingLine, RebuiltAfterOneErrorOf230Km) {
    const std::string row = RankingLine::first_row(station());
    const std::string tail = " 3";
    // The arguments after the row are the error count, the kilometres lost, the new final score,
    // the QSO count for the percentage, the mark and the text kept behind column 122. The caller
    // does the subtraction: 12345 - 230 = 12115.
    const std::string rebuilt =
        RankingLine::rebuild(row + tail, 1, 230, 12345 - 230, RankingLine::qso_count(row), RankingLine::mark(row), tail);
    EXPECT_EQ(rebuilt.substr(0, 91), row.substr(0, 91));
    EXPECT_EQ(columns(rebuilt, 92, 96), " 1   ");
    EXPECT_EQ(columns(rebuilt, 97, 104), " 230    ");
    EXPECT_EQ(columns(rebuilt, 105, 114), " 12115    ");
    EXPECT_EQ(columns(rebuilt, 115, 122), " 1.7%  Y");  // 1 of 57: 1.754 truncated
    EXPECT_EQ(rebuilt.substr(122), tail);
    EXPECT_FALSE(RankingLine::is_unchecked(rebuilt));
    EXPECT_EQ(RankingLine::sort_key(rebuilt), 12115);
    EXPECT_EQ(RankingLine::final_score(rebuilt), 12115);
}

TEST(RankingLine, CheckedWithNoErrorWritesTheMark) {
    const std::string row = RankingLine::first_row(station(' '));
    const std::string checked = RankingLine::rebuild(row, 0, 0, 12345, 57, ' ');
    // With no errors the columns would have nothing to show, so a mark fills them; without it the
    // row would look unchecked and be checked again.
    EXPECT_EQ(columns(checked, 92, 101), RankingLine::CheckedNoErrorMark);
    EXPECT_TRUE(RankingLine::is_checked_no_error(checked));
    EXPECT_FALSE(RankingLine::is_unchecked(checked));
    EXPECT_FALSE(RankingLine::is_checked_no_error(row));
}

TEST(RankingLine, UncheckedIsTenBlanksAt92) {
    const std::string row = RankingLine::first_row(station());
    struct Case { std::string row; bool unchecked; };
    std::string star = row;
    star[100] = '*';  // column 101
    std::string after = row;
    after[101] = '9';  // column 102 is outside the test
    // All ten columns must exist and be blank: a row cut after column 101 still counts as
    // unchecked, one cut after column 100 does not.
    for (const Case& c : std::vector<Case>{
             {row, true}, {star, false}, {after, true}, {row.substr(0, 101), true},
             {row.substr(0, 100), false}, {std::string(RankingHeader), false}, {"", false}})
        EXPECT_EQ(RankingLine::is_unchecked(c.row), c.unchecked) << '"' << c.row << '"';
}

TEST(RankingLine, WhatTheChecksReadBack) {
    const std::string row = RankingLine::first_row(station('R'));
    EXPECT_EQ(RankingLine::call(row), "I1ABC/P");
    EXPECT_EQ(RankingLine::locator(row), "JN45AB");
    EXPECT_EQ(RankingLine::qso_count(row), 57);
    EXPECT_EQ(RankingLine::recalculated_score(row), 12345);
    EXPECT_EQ(RankingLine::odx_call(row), "I0XYZ");
    EXPECT_EQ(RankingLine::mark(row), 'R');
    EXPECT_EQ(RankingLine::mark("short"), ' ');
    EXPECT_EQ(RankingLine::sort_key(row), 12345);
    // The sign of a final score stands in column 105: a negative score sorts below a blank one.
    std::string negative = row;
    negative.replace(104, 10, signed_field(-40, 10));
    EXPECT_EQ(RankingLine::sort_key(negative), -40);
    EXPECT_EQ(RankingLine::final_score(negative), -40);
    std::string blank = row;
    blank.replace(104, 10, std::string(10, ' '));
    EXPECT_EQ(RankingLine::sort_key(blank), 0);
    std::string wide = row;
    // Nine digits and the sign column fill the field completely.
    wide.replace(104, 10, signed_field(123456789, 10));
    EXPECT_EQ(RankingLine::sort_key(wide), 12345678);  // the key holds 8 digits
    EXPECT_EQ(RankingLine::final_score(wide), 123456789);  // the score, every digit of its field
}

TEST(RankingLine, OdxErrorMarkInColumn65) {
    const std::string row = RankingLine::first_row(station());
    // Column 65 lies just before the ODX call, which starts at 66, so setting or clearing the mark
    // leaves the other columns alone.
    const std::string marked = RankingLine::with_odx_error_mark(row, true);
    EXPECT_EQ(marked[64], '*');
    EXPECT_EQ(marked.substr(0, 64), row.substr(0, 64));
    EXPECT_EQ(marked.substr(65), row.substr(65));
    EXPECT_EQ(RankingLine::with_odx_error_mark(marked, false), row);
    // The mark survives a rebuild, which keeps the first 91 columns.
    EXPECT_EQ(RankingLine::rebuild(marked, 1, 10, 12335, 57, 'Y')[64], '*');
    // A row too short to have the column comes back as it was.
    EXPECT_EQ(RankingLine::with_odx_error_mark("short", true), "short");
}

TEST(ErrorPercentField, TruncatedPercentAndTheMark) {
    struct Case { long long errors; double qsos; char mark; const char* field; };
    // The field has eight columns: four for the percentage, the % sign, two blanks and the mark.
    // Digits that do not fit are dropped, so 1 of 7 shows 14.2, and a whole percentage below 100
    // keeps its .0.
    for (const Case& c : std::vector<Case>{
             {0, 57, ' ', " 0.0%   "},
             {0, 1, 'Y', " 0.0%  Y"},
             {1, 100, 'R', " 1.0%  R"},
             {1, 8, ' ', "12.5%   "},
             {1, 7, 'Y', "14.2%  Y"},   // 14.285, truncated not rounded
             {1, 300, ' ', " .33%   "},  // the fourth character is overwritten by %
             {3, 3, 'R', " 100%  R"},
             {2, 7, ' ', "28.5%   "},
             {1, 10, ' ', "10.0%   "},
             {7, 1000, ' ', " .7 %   "},  // single precision: .7, not .6999
             {6, 5, ' ', " 120%   "},
             {1, 3, ' ', "33.3%   "},
         })
        EXPECT_EQ(error_percent_field(c.errors, c.qsos, c.mark), c.field) << c.errors << "/" << c.qsos;
}

TEST(ErrorPercentField, StepsKeptForTheChecks) {
    // 1 of 300 is 0.33333 percent. r_text holds a hundred times that, cut to six characters
    // (33.333); p is the percentage again in single precision, and t is its text without the
    // leading zero.
    const ErrorPercent e = compute_error_percent(1, 300, ' ');
    EXPECT_EQ(e.r_text, "33.333");
    EXPECT_DOUBLE_EQ(e.v, 33.333);
    EXPECT_FLOAT_EQ(e.p, 0.33333f);
    EXPECT_EQ(e.t, ".33333");
    EXPECT_EQ(compute_error_percent(0, 12, ' ').t, "0.0");
    EXPECT_EQ(compute_error_percent(3, 3, ' ').t, "100.0");
}

TEST(ErrorPercentField, NoQsosIsARunTimeError) {
    // Zero QSOs raise a different error depending on the error count: 1 over 0 is a division by
    // zero, 0 over 0 an overflow. The throw ends its block, so the two cases need separate ones.
    try {
        error_percent_field(1, 0, ' ');
        FAIL() << "no error raised";
    } catch (const base::RunError& e) {
        EXPECT_EQ(e.number(), base::kDivisionByZero);
    }
    try {
        error_percent_field(0, 0, ' ');
        FAIL() << "no error raised";
    } catch (const base::RunError& e) {
        EXPECT_EQ(e.number(), base::kOverflow);
    }
}
