// RecalculationTest.cpp — the rewrite of one log at one point per kilometre, on lines in memory.
#include <gtest/gtest.h>

#include "PrepFixture.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/Locator.h"
#include "prep/Recalculation.h"

using prep::BaseCall;
using prep::IsOwnStationCall;
using prep::RecalculateLog;
using prep_testing::edi_log;
using prep_testing::qso;

namespace {

const std::string kMark = "[END; recalculated for KVX]";

int km(const char* a, const char* b) { return geo::QrbKm(geo::LocatorToPoint(a), geo::LocatorToPoint(b)); }

// The rewritten log's records: the lines after the section line, without the end line.
std::vector<std::string> records_of(const std::vector<std::string>& out) {
    std::vector<std::string> r;
    bool in = false;
    for (const auto& l : out) {
        if (base::starts_with(l, "[END")) break;
        if (in) r.push_back(l);
        if (base::contains(l, "QSORecords")) in = true;
    }
    return r;
}

// The points field (11) of a record.
std::string points_of(const std::string& record) {
    std::size_t pos = 0;
    for (int i = 0; i < 10; ++i) pos = record.find(';', pos) + 1;
    return record.substr(pos, record.find(';', pos) - pos);
}

std::vector<std::string> rewrite(const std::vector<std::string>& lines, std::vector<std::string>* notices = nullptr) {
    return RecalculateLog(lines, "log.edi", [&](const std::string& t) {
        if (notices) notices->push_back(t);
        else ADD_FAILURE() << "unexpected notice: " << t;
    });
}

}  // namespace

TEST(BaseCallTest, DropsAPrefixOrASuffix) {
    struct Case {
        const char* call;
        const char* base;
    };
    for (const Case& c : std::vector<Case>{{"QQ1ABC", "QQ1ABC"},
                                           {"QQ1ABC/P", "QQ1ABC"},
                                           {"HB9/QQ1ABC", "QQ1ABC"},
                                           {"I/QQ1ABC", "QQ1ABC"},
                                           {"QQ1/QQ1ABC", "QQ1ABC"},
                                           {"QQ12/ABC", "QQ12"},
                                           {"/QQ1ABC", ""},
                                           {"", ""}})
        EXPECT_EQ(BaseCall(c.call), c.base) << c.call;
}

TEST(OwnStationTest, ComparesWholeCallsNeverParts) {
    struct Case {
        const char* worked;
        const char* own;
        bool same;
    };
    for (const Case& c : std::vector<Case>{
             {"QQ1ABC", "QQ1AB", false},     // a longer call that holds the own one is another station
             {"QQ1AB", "QQ1ABC", false},
             {"QQ1AB", "QQ1AB", true},
             {" QQ1AB ", "QQ1AB ", true},    // blanks around either side do not count
             {"QQ1AB/P", "QQ1AB", true},     // the worked call's base form
             {"QQ1AB", "QQ1AB/P", true},     // the own call's base form
             {"QQ1AB/M", "QQ1AB/P", true},
             {"QQ1ABC", "HB9/QQ1ABC", true},
             {"QQ1ABC", "I/QQ1ABC", true},
             {"QQ1ABC", " qq1abc", false},   // letter case counts
             {"QQ1ABC", "", false},          // no call line: no record is the own station's
             {"", "", false},
             {"QQ1ABC", "/QQ1ABC", false},   // an empty base call matches nothing
         })
        EXPECT_EQ(IsOwnStationCall(c.worked, c.own), c.same) << "worked '" << c.worked << "' own '" << c.own << "'";
}

TEST(RecalculateLogTest, PointsFollowTheScoringRules) {
    const std::vector<std::string> out = rewrite(edi_log("PCall=QQ1AB", "PWWLo=JN45AB",
                                                         {
                                                             qso("QQ1ABC", "JN55AA"),           // kept: not the own call
                                                             qso("QQ1AB/P", "JN55AA"),          // own station
                                                             qso("QQ1ABC", "JN55AA"),           // worked again
                                                             qso("ERROR", "JN65MM"),            // erased
                                                             qso("QQ2AAA", "JN65MM", ";;;ERROR;"),  // "ERROR" anywhere
                                                             qso("QQ2AAA", "JN65MM"),           // its call counts as worked
                                                             qso("QQ3BBB", "JN65MM", ";;;;D"),  // duplicate mark, new call
                                                             qso("QQ4CCC", " jn45ab "),         // the own locator in any case
                                                             qso("QQ5DDD", "JN45"),             // a square
                                                             qso("QQ6EEE", "JN45ABC"),          // 7 characters
                                                             qso("QQ7FFF", "jn4yab"),           // invalid after upper-casing
                                                             qso("QQ8GGG", "jn65mm"),           // valid after upper-casing
                                                         }));
    const std::vector<std::string> r = records_of(out);
    ASSERT_EQ(r.size(), 12u);
    const std::vector<std::string> expected = {std::to_string(km("JN45AB", "JN55AA")), "0", "0", "0", "0", "0",
                                               std::to_string(km("JN45AB", "JN65MM")), "1", "0", "0", "0",
                                               std::to_string(km("JN45AB", "JN65MM"))};
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(points_of(r[i]), expected[i]) << r[i];
    EXPECT_EQ(r[1], "250119;1000;ERROR;1;59;001;59;010;;JN55AA;0;;;;");  // the own station's call is erased
    EXPECT_EQ(r[0], "250119;1000;QQ1ABC;1;59;001;59;010;;JN55AA;157;;;;");
}

TEST(RecalculateLogTest, RecordsAreRebuiltFromTrimmedFieldsWithTheCallAsLogged) {
    const auto out = rewrite(edi_log("PCall=QQ1AB", "PWWLo=JN45AB",
                                     {"250119 ; 1000 ; QQ2AB ;1; 59 ; 001 ;59;010; X ; JN55AA ; 12 ;A;B;C;D;E"}));
    EXPECT_EQ(records_of(out), std::vector<std::string>{"250119;1000; QQ2AB ;1;59;001;59;010;X;JN55AA;157;A;B;C;D;E"});
}

TEST(RecalculateLogTest, EndLineCarriesTheMarkAndNothingFollowsIt) {
    auto out = rewrite(edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}, "[END; any text]"));
    EXPECT_EQ(out.back(), kMark + "[END; any text]");
    auto lines = edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}, "[END;]");
    lines.push_back("after the end");
    EXPECT_EQ(rewrite(lines).back(), kMark + "[END;]");
    EXPECT_EQ(rewrite(edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}, "")).back(), kMark);
    // An end line in the header ends the log there.
    EXPECT_EQ(rewrite({"[REG1TEST;1]", "[END; early]", "PCall=QQ1AB"}),
              (std::vector<std::string>{"[REG1TEST;1]", kMark + "[END; early]"}));
}

TEST(RecalculateLogTest, EmptyAndShortLinesDisappear) {
    auto lines = edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {"", qso("QQ2AB", "JN55AA"), "abc", "", qso("QQ3AB", "JN55AA")});
    lines.insert(lines.begin() + 20, "");
    const auto out = rewrite(lines);
    EXPECT_EQ(out.size(), lines.size() - 4);
    for (const auto& l : out) EXPECT_FALSE(l.empty());
    EXPECT_EQ(records_of(out).size(), 2u);
}

TEST(RecalculateLogTest, CallLineWithABlankIsWrittenInCapitalsWithoutBlanks) {
    const auto out = rewrite(edi_log("PCall= qq1ab", "PWWLo=JN45AB", {qso("QQ1AB", "JN55AA")}));
    EXPECT_EQ(out[3], "PCALL=QQ1AB");
    // The own call kept for the tests is " qq1ab", which the record does not hold: it scores.
    EXPECT_EQ(points_of(records_of(out)[0]), "157");
}

TEST(RecalculateLogTest, SectionLineSeparatorsAreCorrectedWithAMessage) {
    const char CR = '\r';
    auto lines = edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA", ";;;;", "10:05")});
    lines[lines.size() - 3] = "[QSORecords:1]";
    std::vector<std::string> notices;
    auto out = rewrite(lines, &notices);
    EXPECT_EQ(out[out.size() - 3], "[QSORecords;1]");
    EXPECT_EQ(records_of(out)[0], "250119;10:05;QQ2AB;1;59;001;59;010;;JN55AA;157;;;;");  // the record keeps its colon
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], " attenzione carattere non valido del qso alla riga 0" + std::string(1, CR) +
                              " del log di   log.edi" + CR + "   " + CR +
                              base::ansi(" C'è un due punti (:)  al posto del (;) punto e virgola") + CR +
                              " nella posizione del carattere numero 12" + CR +
                              " il programma corregge automaticamente l' errore." + CR + "  " + CR +
                              " qso originale = [QSORecords:1]" + CR + "  " + CR + " qso corretto  = [QSORecords;1]");

    lines[lines.size() - 3] = "[QSORecords.1]";
    notices.clear();
    out = rewrite(lines, &notices);
    EXPECT_EQ(out[out.size() - 3], "[QSORecords;1]");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], " attenzione carattere non valido del qso alla riga 0" + std::string(1, CR) +
                              " del log di   log.edi" + CR + " " + CR +
                              base::ansi(" C'è un punto (.)  al posto del (;) punto e virgola ") + CR +
                              " nella posizione del carattere numero 12" + CR +
                              " il programma corregge automaticamente l' errore." + CR + "  " + CR +
                              " qso  originale  = [QSORecords.1]" + CR + "  " + CR + " qso  corretto   = [QSORecords;1]");
}

TEST(RecalculateLogTest, FailuresCarryWhatTheStepNeeds) {
    try {
        rewrite(edi_log("PCall=QQ1AB", "PWWLo=jn45az", {qso("QQ2AB", "JN55AA")}));
        FAIL() << "an invalid own locator must stop the rewrite";
    } catch (const prep::InvalidOwnLocator& bad) {
        EXPECT_EQ(bad.call(), "QQ1AB");
        EXPECT_EQ(bad.locator(), "JN45AZ");
    }
    // Too short an own locator, or a record without its first 11 fields: invalid argument.
    for (const auto& lines : {edi_log("PCall=QQ1AB", "PWWLo=JN45", {qso("QQ2AB", "JN55AA")}),
                              edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {"250119;1000;QQ2AB;1;59;001;59;010;;JN55AA"})}) {
        try {
            rewrite(lines);
            FAIL() << "expected the invalid-argument error";
        } catch (const base::RunError& err) {
            EXPECT_EQ(err.number(), base::kInvalidCall);
        }
    }
    // A locator line among the records sets the own locator for the records after it: an empty
    // one stops the rewrite at the next record, as too short a one does.
    try {
        rewrite(edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA"), "pwwlo", qso("QQ3AB", "JN55AA")}));
        FAIL() << "a late empty own locator must stop the rewrite";
    } catch (const base::RunError& err) {
        EXPECT_EQ(err.number(), base::kInvalidCall);
    }
    // A log without records never tests its own locator.
    EXPECT_NO_THROW(rewrite(edi_log("PCall=QQ1AB", "PWWLo=XX", {})));
}

TEST(RecalculateLogTest, NoLimitOnTheNumberOfRecords) {
    std::vector<std::string> records;
    for (int i = 0; i < 1500; ++i) records.push_back(qso("QQ" + std::to_string(i), "JN55AA"));
    records.push_back(qso("QQ0", "JN55AA"));  // worked again after 1500 records
    const auto r = records_of(rewrite(edi_log("PCall=QQ1AB", "PWWLo=JN45AB", records)));
    ASSERT_EQ(r.size(), 1501u);
    EXPECT_EQ(points_of(r[1499]), "157");
    EXPECT_EQ(points_of(r[1500]), "0");
}

TEST(RecalculateLogTest, LogWithLineFeedsOnlyIsOneLine) {
    const std::string text = "[REG1TEST;1]\nPCall=QQ1AB\nPWWLo=JN45AB\n[QSORecords;0]\n[END;]\n";
    std::vector<std::string> notices;
    const auto out = rewrite({text}, &notices);
    EXPECT_EQ(out, std::vector<std::string>{kMark + text});
}
