// QsoRecordsTest.cpp — the records that the insertion appends to the category files.
#include <gtest/gtest.h>

#include "records/QsoRecords.h"

using namespace records;

namespace {
// Pins, character by character, the lines built from an owner's call and a QSO, and the readers
// that take some of them apart again by column. Most tests build a line from literal fields,
// compare the whole text and then read it back or ask whether it is to be written. The owner's
// call is already padded to 12 columns here, and the expected texts and column numbers rely on
// that width.
const std::string kOwn = "I1ABC/P     ";
// The date, time and worked call are the first three fields, the locator is the tenth and the 230
// points the eleventh; the record is 48 characters long.
const std::string kRecord = "240121;1005;I2XYZ;1;59;001;59;007;;JN45AB;230;;;";
}  // namespace

TEST(FullMergedQsoLine, OwnerSemicolonAndTheRecord) {
    const std::string line = FullMergedQsoLine{kOwn, kRecord}.text();
    EXPECT_EQ(line, "I1ABC/P     ;" + kRecord);
    EXPECT_EQ(line.substr(13, 6), "240121");  // columns 14-19: the QSO date
    EXPECT_EQ(line.substr(25, 5), "I2XYZ");   // a 4-character time puts the worked call at 26
    // The owner comes back without the blanks that pad it.
    EXPECT_EQ(record_owner(line), "I1ABC/P");
}

TEST(MergedQsoLine, RecordThenCodeLocatorAndOwner) {
    const std::string line = MergedQsoLine{kRecord, "2IT", "JN45AB", kOwn}.text();
    // The tail behind the record is 3 + 6 + 12 = 21 characters, so this line has 48 + 21 = 69.
    EXPECT_EQ(line, kRecord + "2ITJN45ABI1ABC/P     ");
    EXPECT_EQ(MergedQsoLine::owner(line), "I1ABC/P");
    EXPECT_EQ(MergedQsoLine::record(line), kRecord);
    // A line with no room for that tail gives an empty record, not an exception.
    EXPECT_EQ(MergedQsoLine::record("short"), "");
}

TEST(MergedQsoLine, WhichRecordsOfTheLogGoWhere) {
    struct Case { std::string record; bool full; bool merged; };
    // Both selections need the record to carry the requested day. The merged one also drops
    // records marked ERROR, error or DELETED, which the full one keeps.
    for (const Case& c : std::vector<Case>{
             {kRecord, true, true},
             {"240120;1005;I2XYZ;1;59;001;59;007;;JN45AB;230;;;", false, false},  // another day
             {"", false, false},
             {"240121;1010;ERROR;1;59;002;59;008;;JN45AB;0;;;", true, false},
             {"240121;1010;I2XYZ;1;59;002;59;008;;JN45AB;0;;;error", true, false},
             {"240121;1010;I2XYZ;1;59;002;59;008;;JN45AB;0;;;DELETED", true, false},
             {"240121;1010;I2XYZ;1;59;002;59;008;;JN45AB;0;;;Error", true, true},  // case-sensitive
             {"240121;1010;I2XYZ;1;59;002;59;008;;JN45AB;0;;;D", true, true},      // duplicates stay
         }) {
        EXPECT_EQ(FullMergedQsoLine::selects(c.record, "240121"), c.full) << c.record;
        EXPECT_EQ(MergedQsoLine::selects(c.record, "240121"), c.merged) << c.record;
    }
}

TEST(LibraryLine, LocatorInSixColumnsAndTheThirtyCharacterRule) {
    struct Case { const char* locator; const char* points; bool written; const char* line; };
    // The written flag agrees with a length of at least 30 counted before the locator is padded:
    // 24 for the two calls, the locator, a blank and the points. JN4 with 12 gives 24 + 3 + 1 + 2
    // = 30 and is written; no locator with 37 gives 27 and is not. Empty points become 0.
    for (const Case& c : std::vector<Case>{
             {"JN45AB", "230", true, "I1ABC/P     I2XYZ       JN45AB 230"},
             {"JN45", "120", true, "I1ABC/P     I2XYZ       JN45   120"},
             {"JN45AB", "", true, "I1ABC/P     I2XYZ       JN45AB 0"},
             {"", "37", false, "I1ABC/P     I2XYZ              37"},
             {"", "", false, "I1ABC/P     I2XYZ              0"},
             {"", "12345", true, "I1ABC/P     I2XYZ              12345"},
             {"JN4", "12", true, "I1ABC/P     I2XYZ       JN4    12"},
             {"JN45AB12", "9", true, "I1ABC/P     I2XYZ       JN45AB 9"},
         }) {
        const LibraryLine l{kOwn, "I2XYZ", c.locator, c.points};
        EXPECT_EQ(l.is_written(), c.written) << c.locator << "/" << c.points;
        EXPECT_EQ(l.text(), c.line);
    }
}

TEST(LibraryLine, ReadersFindTheFixedColumns) {
    const std::string line = LibraryLine{kOwn, "I2XYZ/M", "JN45", "120"}.text();
    const LibraryLine r = LibraryLine::read(line);
    EXPECT_EQ(r.owner_call, "I1ABC/P");
    // The worked call and locator keep their padding when read, unlike the owner's call, so a
    // comparison has to allow for the blanks.
    EXPECT_EQ(r.worked_call, "I2XYZ/M     ");
    EXPECT_EQ(r.worked_locator, "JN45  ");
    EXPECT_EQ(r.points, "120");
    EXPECT_EQ(line.substr(31), "120");  // points from column 32
}

TEST(LibraryTotalLine, WrittenForSixCharacterLocatorsOnly) {
    struct Case { const char* locator; const char* points; bool written; const char* line; };
    // Here the locator is neither padded nor cut, so its length moves the band code: column 32
    // after JN45AB, column 30 after JN45. Six characters are the minimum for writing, and seven
    // still pass.
    for (const Case& c : std::vector<Case>{
             {"JN45AB", "230", true, "I1ABC/P     I2XYZ       JN45AB 2IT 230"},
             {"JN45AB", "", true, "I1ABC/P     I2XYZ       JN45AB 2IT 0"},
             {"JN45", "120", false, "I1ABC/P     I2XYZ       JN45 2IT 120"},
             {"", "37", false, "I1ABC/P     I2XYZ        2IT 37"},
             {"JN45AB1", "5", true, "I1ABC/P     I2XYZ       JN45AB1 2IT 5"},  // the code moves right
         }) {
        const LibraryTotalLine l{kOwn, "I2XYZ", c.locator, "2IT", c.points};
        EXPECT_EQ(l.is_written(), c.written) << c.locator;
        EXPECT_EQ(l.text(), c.line);
    }
    const LibraryTotalLine r = LibraryTotalLine::read("I1ABC/P     I2XYZ       JN45AB 2IT 230");
    EXPECT_EQ(r.owner_call, "I1ABC/P");
    EXPECT_EQ(r.worked_locator, "JN45AB");
    EXPECT_EQ(r.band_code, "2IT");
    EXPECT_EQ(r.points, "230");
}

TEST(EntrantLine, TwentySevenColumns) {
    // The widths are 12 for the call, 6 for the locator, a blank, 3 for the code, a blank and 4
    // for the label: 27.
    const std::string line = EntrantLine{kOwn, "JN45AB", "2IT", "144M"}.text();
    EXPECT_EQ(line, "I1ABC/P     JN45AB 2IT 144M");
    const EntrantLine r = EntrantLine::read(line);
    EXPECT_EQ(r.call, "I1ABC/P");
    EXPECT_EQ(r.locator, "JN45AB");
    EXPECT_EQ(r.band_code, "2IT");
    EXPECT_EQ(r.band_label, "144M");
}

TEST(DxSummaryLine, LongestQsoOfTheLog) {
    // The outer parentheses are needed because the preprocessor would take the commas inside the
    // braces as separators of macro arguments.
    EXPECT_EQ((DxSummaryLine{"2IT", kOwn, "JN45AB", "JN61FW", "I0XYZ", "523"}.text()),
              "2IT - I1ABC/P     JN45AB - JN61FW  I0XYZ       -  523  ");
    // A 4-character ODX locator moves the rest left.
    EXPECT_EQ((DxSummaryLine{"2IT", kOwn, "JN45AB", "JN61", "I0XYZ", "523"}.text()),
              "2IT - I1ABC/P     JN45AB - JN61  I0XYZ       -  523  ");
}

TEST(ModeCountLine, CountsInEightColumns) {
    struct Case { long long ssb, cw; const char* tail; };
    for (const Case& c : std::vector<Case>{
             {57, 3, "SSB= 57   CW = 3  "},
             {0, 0, "SSB= 0    CW = 0  "},
             {1234, 12345, "SSB= 123  CW = 123"},  // 1000 or more keeps three digits
         }) {
        // The 25 columns before the counts and the 18 of the counts make 43, whatever the size of
        // the numbers; a longer count loses its last digits.
        const std::string line = ModeCountLine{kOwn, "JN45AB", "144M", c.ssb, c.cw}.text();
        EXPECT_EQ(line.size(), 43u);
        EXPECT_EQ(line, std::string("I1ABC/P     JN45AB 144M  ") + c.tail);
    }
}

TEST(PrefixedLogCopy, EveryLineBehindTheOwnersCall) {
    // A line that is no QSO record gets the prefix too. It may hold semicolons of its own, so the
    // first one, in column 13, is the separator.
    EXPECT_EQ(prefixed_log_copy_line(kOwn, "[END; Zenta]"), "I1ABC/P     ;[END; Zenta]");
}
