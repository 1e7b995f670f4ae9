// EdiFormatTest.cpp — the fixed lines, keys, marks and helpers of the EDI log format.
#include <gtest/gtest.h>

#include <set>

#include "geo/EdiFormat.h"
#include "geo/QsoRecord.h"

using namespace geo;
using namespace geo::edi;

// The keys must stand on consecutive lines: the counter starts at the first header line and goes
// up once per key, so a gap, a swap or a repeated line number fails at the key where it occurs.
TEST(EdiFormat, HeaderKeysStandAtTheirLines) {
    int line = kFirstHeaderLine;
    std::set<int> tested;
    for (const HeaderKey& k : kHeaderKeys) {
        EXPECT_EQ(k.Line, line++);
        // With five characters and the equals sign, a value begins at the seventh character, as
        // QQ1ABC does in "PCall=QQ1ABC".
        EXPECT_EQ(k.Key.size(), 5u) << k.Key;
        if (k.Tested) tested.insert(k.Line);
    }
    // The counter has already moved past the last key, hence the minus one. This catches a table
    // that ends too early or too late although its numbers are consecutive.
    EXPECT_EQ(line - 1, kLastHeaderLine);
    EXPECT_EQ(tested, (std::set<int>{2, 3, 4, 5, 6, 9, 10, 11, 13, 23, 24, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37}));
    EXPECT_EQ(HeaderKeyOf(kLinePCall), "PCall");
    EXPECT_EQ(HeaderKeyOf(kLinePWWLo), "PWWLo");
    EXPECT_EQ(HeaderKeyOf(kLineSAntH), "SAntH");
    EXPECT_EQ(HeaderKeyOf(kLineCODXC), "CODXC");
    // The first line and the remarks heading carry no key, and the lookup answers with empty text
    // for them.
    EXPECT_EQ(HeaderKeyOf(1), "");
    EXPECT_EQ(HeaderKeyOf(kRemarksLine), "");
}

TEST(EdiFormat, HeaderLineHelpers) {
    EXPECT_EQ(HeaderLineText("PCall", "QQ1ABC"), "PCall=QQ1ABC");
    EXPECT_EQ(HeaderValue("PCall=QQ1ABC"), "QQ1ABC");
    EXPECT_EQ(HeaderValue("PCall="), "");
    EXPECT_EQ(HeaderValue("PCal"), "");
    EXPECT_EQ(HeaderValue("TDate=20240121;20240121"), "20240121;20240121");
    EXPECT_TRUE(HeaderKeyMatches("pcall=QQ1ABC", "PCall"));
    EXPECT_TRUE(HeaderKeyMatches("PClub=", kClubKeyText));
    // For this key text the equals sign belongs to the match, so the bare word is refused.
    EXPECT_FALSE(HeaderKeyMatches("PClub", kClubKeyText));
    EXPECT_FALSE(HeaderKeyMatches(" PCall=QQ1ABC", "PCall"));
}

TEST(EdiFormat, QsoSectionLine) {
    EXPECT_EQ(QsoSectionLine(25), "[QSORecords;25]");
    EXPECT_EQ(QsoSectionCountText("[QSORecords;25]"), "25");
    EXPECT_EQ(QsoSectionCountText("[QSORecords;]"), "");
    // An empty count and a missing closing bracket both give empty text.
    EXPECT_EQ(QsoSectionCountText("[QSORecords;"), "");
    EXPECT_EQ(QsoSectionCountText("[QSORecords"), "");
    EXPECT_EQ(std::string_view(QsoSectionLine(3)).substr(0, kQsoSectionPrefix.size()), kQsoSectionPrefix);
}

// The duplicate mark counts as the very last character: a blank after the D hides it.
TEST(EdiFormat, MarksInRecords) {
    struct Case { std::string record; bool error, deleted, duplicate; };
    for (const Case& c : std::vector<Case>{
             {"240121;1005;QQ1ABC;1;59;001;59;012;;JN45AB;157;;;;", false, false, false},
             {"240121;1005;ERROR;1;59;001;59;012;;JN45AB;0;;;;", true, false, false},
             {"240121;1005;QQ1ABC;1;59;001;59;012;;JN45AB;157;;;;D", false, false, true},
             {"240121;1005;QQ1ABC;1;59;001;59;012;;JN45AB;157;;;;D ", false, false, false},
             {"240121;1005;QQ1ABC;1;59;001;59;012;DELETED;JN45AB;157;;;;", false, true, false},
             {"240121;1005;error;1;59;001;59;012;;JN45AB;0;;;;", false, false, false},  // exact case
         }) {
        EXPECT_EQ(HasErrorMark(c.record), c.error) << c.record;
        EXPECT_EQ(HasDeletedMark(c.record), c.deleted) << c.record;
        EXPECT_EQ(HasDuplicateMark(c.record), c.duplicate) << c.record;
    }
    // Eleven fields end in eleven separators, the empty exchange included, and three more close
    // the record: 14.
    EXPECT_EQ(CountSeparators("240121;1005;QQ1ABC;1;59;001;59;012;;JN45AB;157;;;;"),
              static_cast<std::size_t>(kQsoSeparatorCount));
}

TEST(EdiFormat, RecalculationMark) {
    EXPECT_EQ(RecalculatedEndLine(std::string_view("[END; QQLog]")), "[END; recalculated for KVX][END; QQLog]");
    EXPECT_EQ(RecalculatedEndLine(std::nullopt), "[END; recalculated for KVX]");
    EXPECT_TRUE(HasRecalculationMark("[END; recalculated for KVX]"));
    EXPECT_TRUE(HasRecalculationMark("[END; recalculated for KVX][END; QQLog]"));
    // The missing blank after the semicolon is enough to lose the mark.
    EXPECT_FALSE(HasRecalculationMark("[END;recalculated for KVX]"));
    EXPECT_FALSE(HasRecalculationMark(""));
    EXPECT_FALSE(HasRecalculationMark("[END; QQLog]"));
}

TEST(EdiFormat, RecordJoinsBackFromItsSplit) {
    const std::string record = "240121;1005;QQ1ABC;1;59;001;59;012;;JN45AB;157;;;;D";
    ParsedQso p = SplitQsoRecord(record, SplitForm::Trimmed);
    std::array<std::string, 11> fields = {p.Date, p.Time, p.Call, p.Mode, p.SentRst, p.SentNr,
                                          p.RcvdRst, p.RcvdNr, p.Exchange, p.Locator, p.Points};
    // Rest() begins with the separator that follows the points, here ";;;;D", so the join can
    // append it unchanged.
    EXPECT_EQ(JoinQsoRecord(fields, p.Rest()), record);
    fields[10] = "0";
    EXPECT_EQ(JoinQsoRecord(fields, p.Rest()), "240121;1005;QQ1ABC;1;59;001;59;012;;JN45AB;0;;;;D");
}

TEST(EdiFormat, WholeLogLayout) {
    EdiLogFile log;
    log.value(kLinePCall) = "QQ1ABC";
    log.value(kLinePWWLo) = "JN45AB";
    log.Remarks = {"grazie"};
    log.Records = {"240121;1005;QQ2XYZ;1;59;001;59;012;;JN55AA;157;;;;"};
    log.EndLine = "[END; QQLog]";
    std::vector<std::string> lines = log.Lines();
    // 37 lines up to the last key, the remarks heading, one remark, the section line, one record
    // and the end line make 42.
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[0], kFirstLine);
    EXPECT_EQ(lines[kLinePCall - 1], "PCall=QQ1ABC");
    EXPECT_EQ(lines[kLinePWWLo - 1], "PWWLo=JN45AB");
    EXPECT_EQ(lines[kLineCODXC - 1], "CODXC=");
    EXPECT_EQ(lines[kRemarksLine - 1], kRemarksHeading);
    EXPECT_EQ(lines[38], "grazie");
    // The count comes from the number of records, as the test never sets it.
    EXPECT_EQ(lines[39], "[QSORecords;1]");
    EXPECT_EQ(lines[40], log.Records[0]);
    EXPECT_EQ(lines[41], "[END; QQLog]");
}
