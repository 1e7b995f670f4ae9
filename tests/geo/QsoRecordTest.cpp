// QsoRecordTest.cpp — the split of a QSO record in its padded and trimmed forms.
#include <gtest/gtest.h>

#include "base/RunError.h"
#include "geo/QsoRecord.h"

using namespace geo;

namespace {
const std::string kSample = "240121;1005;QQ1ABC;1;59;001;59;012;;JN45AB;157;;;;";
}

TEST(QsoSplit, PaddedFormOfTheSampleRecord) {
    ParsedQso p = SplitQsoRecord(kSample, SplitForm::Padded);
    EXPECT_EQ(p.Date, "240121  ");
    EXPECT_EQ(p.Time, "1005    ");
    EXPECT_EQ(p.Call, "QQ1ABC      ");
    EXPECT_EQ(p.CallPadded, "QQ1ABC      ");
    EXPECT_EQ(p.CallTrimmed, "QQ1ABC");
    EXPECT_EQ(p.Mode, "1");
    EXPECT_EQ(p.SentRst, "59 ");
    EXPECT_EQ(p.SentNr, "001  ");
    EXPECT_EQ(p.RcvdRst, "59 ");
    EXPECT_EQ(p.RcvdNr, "012  ");
    EXPECT_EQ(p.Exchange, "");
    EXPECT_EQ(p.Locator, "JN45AB  ");
    EXPECT_EQ(p.LocatorTrimmed, "JN45AB");
    EXPECT_EQ(p.Points, "157");
    EXPECT_EQ(p.Rest(), ";;;;");
    EXPECT_EQ(p.LineCopy, kSample);
    EXPECT_EQ(p.LineOriginal, kSample);
    EXPECT_EQ(p.FieldsSplit, 11);
}

TEST(QsoSplit, TrimmedFormOfTheSampleRecord) {
    ParsedQso p = SplitQsoRecord(kSample, SplitForm::Trimmed);
    const std::vector<std::string> got = {p.Date, p.Time, p.Call, p.Mode, p.SentRst, p.SentNr,
                                          p.RcvdRst, p.RcvdNr, p.Exchange, p.Locator, p.Points};
    const std::vector<std::string> want = {"240121", "1005", "QQ1ABC", "1", "59", "001",
                                           "59", "012", "", "JN45AB", "157"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(p.Rest(), ";;;;");
}

TEST(QsoSplit, SeparatorPositionsAndQuotedPrefix) {
    ParsedQso p = SplitQsoRecord(kSample, SplitForm::Trimmed);
    EXPECT_EQ(p.SepPos[1], 7);   // "240121;"
    EXPECT_EQ(p.SepPos[2], 5);   // "1005;"
    EXPECT_EQ(p.SepPos[3], 7);   // "QQ1ABC;"
    EXPECT_EQ(p.SepPos[9], 1);   // the empty exchange
    EXPECT_EQ(p.SepPos[11], 4);  // "157;"
    EXPECT_EQ(p.UpToSeparator(3), "240121;1005;QQ1ABC;");
    EXPECT_EQ(p.RestLength, 7);  // "157;;;;" was left when field 11 was cut
}

TEST(QsoSplit, FieldWidthsOfThePaddedForm) {
    struct Case {
        std::string record, call_padded, call_as_logged, call_trimmed, locator_padded, exchange_padded;
    };
    for (const Case& c : std::vector<Case>{
             // A 13-character call is cut to 12 padded and kept whole trimmed; a 10-character
             // locator is cut to 8.
             {"240121;1005;QQ1ABCDEFGHIJ;1;59;001;59;012;;JN45AB1234;157;;;;", "QQ1ABCDEFGHI",
              "QQ1ABCDEFGHIJ", "QQ1ABCDEFGHIJ", "JN45AB12", ""},
             // A call of fewer than 3 characters stays shorter than 12 (value + 9 blanks).
             {"240121;1005;AB;1;59;001;59;012;X;JN45;157;;;;", "AB         ", "AB", "AB", "JN45    ", "X     "},
             // Six blanks in the exchange become the empty text; the call keeps a leading blank.
             {"240121;1005; QQ1ABC ;1;59;001;59;012;      ;JN45AB;157 ;;;;", " QQ1ABC     ", " QQ1ABC ",
              "QQ1ABC", "JN45AB  ", ""},
         }) {
        ParsedQso padded = SplitQsoRecord(c.record, SplitForm::Padded);
        ParsedQso trimmed = SplitQsoRecord(c.record, SplitForm::Trimmed);
        EXPECT_EQ(padded.Call, c.call_padded) << c.record;
        EXPECT_EQ(trimmed.Call, c.call_as_logged) << c.record;
        EXPECT_EQ(trimmed.CallTrimmed, c.call_trimmed) << c.record;
        EXPECT_EQ(padded.Locator, c.locator_padded) << c.record;
        EXPECT_EQ(padded.Exchange, c.exchange_padded) << c.record;
    }
    // Points are only right-trimmed in the padded form.
    EXPECT_EQ(SplitQsoRecord("a;b;c;d;e;f;g;h;i;j; 157 ;;;;", SplitForm::Padded).Points, " 157");
    EXPECT_EQ(SplitQsoRecord("a;b;c;d;e;f;g;h;i;j; 157 ;;;;", SplitForm::Trimmed).Points, "157");
}

TEST(QsoSplit, RestKeepsEveryFieldAfterTheEleventh) {
    // 16 fields (15 separators): the split takes 11 and keeps the rest whole.
    ParsedQso p = SplitQsoRecord("240121;1005;QQ1ABC;1;59;001;59;012;;JN45AB;157;N;N;;D;x", SplitForm::Trimmed);
    EXPECT_EQ(p.Rest(), ";N;N;;D;x");
    // Fewer fields than 11: the leading ones only; Line holds what follows the last cut.
    ParsedQso q = SplitQsoRecord(kSample, SplitForm::Trimmed, 3);
    EXPECT_EQ(q.CallTrimmed, "QQ1ABC");
    EXPECT_EQ(q.Line, "1;59;001;59;012;;JN45AB;157;;;;");
    EXPECT_EQ(q.Points, "");
}

TEST(QsoSplit, MissingSeparatorFailsAtItsField) {
    struct Case { std::string record; int last_field, failing_field; };
    for (const Case& c : std::vector<Case>{
             {"240121;1005;QQ1ABC;1;59;001;59;012;JN45AB", 11, 9},   // 8 separators
             {"240121;1005;QQ1ABC;1;59;001;59;012;;JN45AB;157", 11, 11},  // field 11 needs its ";"
             {"240121;1005", 3, 2},
             {"", 1, 1},
         }) {
        ParsedQso p;
        try {
            SplitQsoRecord(c.record, SplitForm::Trimmed, c.last_field, p);
            ADD_FAILURE() << "no failure for " << c.record;
        } catch (const QsoSplitError& e) {
            EXPECT_EQ(e.number(), base::kInvalidCall) << c.record;
            EXPECT_EQ(e.field(), c.failing_field) << c.record;
            EXPECT_EQ(p.FieldsSplit, c.failing_field - 1) << c.record;
        }
    }
    // The fields before the failure are there for the caller's message.
    ParsedQso p;
    EXPECT_THROW(SplitQsoRecord("240121;1005;QQ1ABC;1;59;001;59;012;JN45AB", SplitForm::Trimmed, 11, p),
                 base::RunError);
    EXPECT_EQ(p.CallTrimmed, "QQ1ABC");
    EXPECT_EQ(p.RcvdNr, "012");
    EXPECT_EQ(p.Exchange, "");
}

namespace {
// Every member of two splits, for the reuse test below.
void expect_same_split(const ParsedQso& a, const ParsedQso& b, const std::string& what) {
    EXPECT_EQ(a.Line, b.Line) << what;
    EXPECT_EQ(a.LineCopy, b.LineCopy) << what;
    EXPECT_EQ(a.LineOriginal, b.LineOriginal) << what;
    EXPECT_EQ(a.SepPos, b.SepPos) << what;
    EXPECT_EQ(a.RestLength, b.RestLength) << what;
    EXPECT_EQ(a.FieldsSplit, b.FieldsSplit) << what;
    EXPECT_EQ(a.Fields, b.Fields) << what;
    const std::vector<std::string> va{a.Date, a.Time, a.Call, a.CallPadded, a.Mode, a.SentRst, a.SentNr, a.RcvdRst,
                                      a.RcvdNr, a.Exchange, a.Locator, a.Points, a.CallTrimmed, a.LocatorTrimmed};
    const std::vector<std::string> vb{b.Date, b.Time, b.Call, b.CallPadded, b.Mode, b.SentRst, b.SentNr, b.RcvdRst,
                                      b.RcvdNr, b.Exchange, b.Locator, b.Points, b.CallTrimmed, b.LocatorTrimmed};
    EXPECT_EQ(va, vb) << what;
}
}  // namespace

TEST(QsoSplit, ARecordObjectReusedForEveryLineHoldsOnlyTheLastLine) {
    // A loop over a log splits every record into one object: nothing of a longer record before
    // may stay in it, whether the next split is shorter, fails half way or is in the other form.
    const std::string full = "240121;1005;QQ1ABC;2;59;001;59;012;QQ1X;JN45AB;157;N;N;;D;x";
    struct Case { std::string record; SplitForm form; int last_field; };
    for (const Case& c : std::vector<Case>{
             {kSample, SplitForm::Padded, 11},
             {"240121;0900;QQ2B;1;", SplitForm::Padded, 3},
             {"240121;1005;QQ1ABC;1;59;001;59;012;JN45AB", SplitForm::Padded, 11},  // fails at field 9
             {"240121;0900", SplitForm::Trimmed, 2},                                // fails at field 2
             {kSample, SplitForm::Trimmed, 11},
         }) {
        for (SplitForm first : {SplitForm::Padded, SplitForm::Trimmed}) {
            ParsedQso reused, fresh;
            SplitQsoRecord(full, first, kSplitFieldCount, reused);
            bool reused_failed = false, fresh_failed = false;
            try {
                SplitQsoRecord(c.record, c.form, c.last_field, reused);
            } catch (const QsoSplitError&) { reused_failed = true; }
            try {
                SplitQsoRecord(c.record, c.form, c.last_field, fresh);
            } catch (const QsoSplitError&) { fresh_failed = true; }
            EXPECT_EQ(reused_failed, fresh_failed) << c.record;
            expect_same_split(reused, fresh, c.record);
        }
    }
}
