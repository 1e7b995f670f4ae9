// QsoCheckTest.cpp — the per-QSO check as a pure function: time window of both deliverables,
// own call, mode codes, distances with completed squares, longest QSO, duplicates, totals, and
// the declared against computed score with its colour thresholds.
#include <gtest/gtest.h>

#include "geo/Locator.h"
#include "intake/QsoCheck.h"
#include "shell/BandProfile.h"

using namespace intake;

namespace {

// A QSO record of the section copy (upper case); mark "D" ends it ";D".
std::string rec(const std::string& time, const std::string& call, const std::string& loc, const std::string& mode = "1",
                const std::string& mark = "") {
    return "240121;" + time + ";" + call + ";" + mode + ";59;001;59;001;;" + loc + ";0;;;;" + mark;
}

QsoCheckParams params(const shell::BandProfile& p = shell::profile_144(), long declared = 100) {
    return {"QQ1ABC      ", "JN45AB", declared, p.QsoTimeFirst, p.QsoTimeLast};
}

int km(const char* a, const char* b) { return geo::QrbKm(geo::LocatorToPoint(a), geo::LocatorToPoint(b)); }

}  // namespace

TEST(QsoCheck, TimeWindowOfBothDeliverables) {
    struct Case {
        const shell::BandProfile* profile;
        const char* time;
        QsoCheckStop stop;
    };
    const auto* p144 = &shell::profile_144();
    const auto* p432 = &shell::profile_432();
    for (const Case& c : std::vector<Case>{
             {p144, "1000", QsoCheckStop::None},       {p144, "1101", QsoCheckStop::None},
             {p144, "0959", QsoCheckStop::TimeBefore}, {p144, "1102", QsoCheckStop::TimeAfter},
             {p144, "", QsoCheckStop::TimeBefore},     {p144, "959", QsoCheckStop::TimeAfter},
             {p144, "10:05", QsoCheckStop::TimeBad},   {p432, "1100", QsoCheckStop::None},
             {p432, "1210", QsoCheckStop::None},       {p432, "1059", QsoCheckStop::TimeBefore},
             {p432, "1211", QsoCheckStop::TimeAfter},  {p432, "1000", QsoCheckStop::TimeBefore},
         }) {
        SCOPED_TRACE(std::string(c.profile->BandCode) + " " + c.time);
        const char* inside = c.profile == p432 ? "1130" : "1030";
        QsoCheckResult r = check_qso_section({rec(inside, "QQ2ABC", "JN55CD"), rec(c.time, "QQ3ABC", "JN55CD")},
                                             params(*c.profile));
        EXPECT_EQ(r.stop, c.stop);
        if (c.stop != QsoCheckStop::None) {
            EXPECT_EQ(r.stop_line, 2);
            EXPECT_EQ(r.stop_time, c.time);
        }
    }
    // An erased record is tested like any other.
    EXPECT_EQ(check_qso_section({rec("1200", "ERROR", "JN55CD")}, params()).stop, QsoCheckStop::TimeAfter);
}

TEST(QsoCheck, TheFirstRecordThatFailsStopsTheLoop) {
    QsoCheckResult own_first =
        check_qso_section({rec("1000", "QQ1ABC", "JN55CD"), rec("1200", "QQ2ABC", "JN55CD")}, params());
    EXPECT_EQ(own_first.stop, QsoCheckStop::OwnCall);
    EXPECT_EQ(own_first.stop_call, "QQ1ABC");
    QsoCheckResult time_first =
        check_qso_section({rec("1200", "QQ2ABC", "JN55CD"), rec("1000", "QQ1ABC", "JN55CD")}, params());
    EXPECT_EQ(time_first.stop, QsoCheckStop::TimeAfter);
    // A portable call written with "-" is not the same text as the own call with "/".
    QsoCheckParams portable = params();
    portable.own_call = "QQ1ABC/P    ";
    EXPECT_EQ(check_qso_section({rec("1000", "QQ1ABC-P", "JN55CD")}, portable).stop, QsoCheckStop::None);
}

TEST(QsoCheck, ModeCodes) {
    QsoCheckResult r = check_qso_section({rec("1000", "QQ2ABC", "JN55CD", "1"), rec("1001", "QQ3ABC", "JN55CD", "2"),
                                          rec("1002", "QQ4ABC", "JN55CD", "4"), rec("1003", "ERROR", "JN55CD", ""),
                                          rec("1004", "QQ5ABC", "JN55CD", "6")},
                                         params());
    EXPECT_EQ(r.stop, QsoCheckStop::None);
    EXPECT_EQ(r.ssb_count, 1);
    EXPECT_EQ(r.cw_count, 2);
    EXPECT_EQ(r.error_count, 1);
    ASSERT_TRUE(r.slots[3].has_value());  // the erased record without mode fills its slot
    EXPECT_EQ(r.slots[3]->call, "ERROR");

    QsoCheckResult stop = check_qso_section({rec("1000", "QQ2ABC", "JN55CD"), rec("1001", "QQ3ABC", "JN55CD", "")}, params());
    EXPECT_EQ(stop.stop, QsoCheckStop::NoMode);
    EXPECT_EQ(stop.stop_line, 2);
    EXPECT_EQ(stop.stop_prefix, "240121;1001;QQ3ABC;");
}

TEST(QsoCheck, DistancesLongestQsoAndTotal) {
    EXPECT_EQ(qso_km("JN45AB", "JN45AB"), 1);
    EXPECT_EQ(qso_km("JN45AB", "JN55CD"), km("JN45AB", "JN55CD"));
    EXPECT_EQ(qso_km("JN45AB", "JN54"), km("JN45AB", "JN54MM"));
    // A completed square that names the own sub-square counts 1 km, not 0.
    EXPECT_EQ(qso_km("JN45MM", "JN45"), 1);
    EXPECT_EQ(qso_km("JN45AB12", "JN45AB"), 1);
    for (const char* bad : {"", "JN45A", "JN45ABC", "JN4AAB", "JZ45AB"}) EXPECT_FALSE(qso_km("JN45AB", bad).has_value()) << bad;

    QsoCheckResult r = check_qso_section(
        {rec("1000", "QQ2ABC", "JN55CD"), rec("1001", "QQ3ABC", "JN61FW", "1", "D"), rec("1002", "QQ4ABC", "JN54"),
         rec("1003", "QQ5ABC", "JN45AB"), rec("1004", "QQ6ABC", ""), rec("1005", "QQ7ABC", "JN4", "1", "D"),
         rec("1006", "QQ8ABC", "JN45A"), rec("1007", "QQ9ABC", "JN61FW")},
        params());
    EXPECT_EQ(r.stop, QsoCheckStop::None);
    // The duplicate adds nothing, but its distance is the longest and found first.
    EXPECT_EQ(r.total_km, km("JN45AB", "JN55CD") + km("JN45AB", "JN54MM") + 1 + km("JN45AB", "JN61FW"));
    EXPECT_EQ(r.dx_km, km("JN45AB", "JN61FW"));
    EXPECT_EQ(r.dx_locator, "JN61FW");
    // Wrong locators are reported, but silently on a record that ends ";D".
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(r.warnings[0].line, 5);
    EXPECT_EQ(r.warnings[0].locator, "");
    EXPECT_EQ(r.warnings[1].line, 7);
    EXPECT_EQ(r.warnings[1].locator, "JN45A");

    QsoCheckResult square = check_qso_section({rec("1000", "QQ2ABC", "JN55")}, params());
    EXPECT_EQ(square.dx_locator, "JN55");  // as the record wrote it
    QsoCheckResult none = check_qso_section({rec("1000", "QQ2ABC", "XX99XX")}, params());
    EXPECT_FALSE(none.dx_locator.has_value());
    EXPECT_EQ(none.total_km, 0);
}

TEST(QsoCheck, CallAndLocatorAreTakenAtTheirFieldWidths) {
    // The worked call counts by its first 12 characters, the worked locator by its first 8.
    struct Case {
        const char* what;
        std::string call, locator;
        double total;               // TotalKm of the one record
        std::string warned_call;    // empty: no wrong-locator warning
        std::string warned_locator;
    };
    const double jn55cd = km("JN45AB", "JN55CD");
    for (const Case& c : std::vector<Case>{
             {"locator with text past its 8 characters", "QQ2ABC", "JN55CD  X", jn55cd, "", ""},
             {"erased call with text past its 12 characters", "ERROR       Z", "JN55CD", 0, "", ""},
             {"long call on a wrong locator", "QQ2ABCDEFGHIJK", "JN5", 0, "QQ2ABCDEFGHI", "JN5"},
             {"long wrong locator", "QQ2ABC", "JN55CDXYZ", 0, "QQ2ABC", "JN55CDXY"},
         }) {
        SCOPED_TRACE(c.what);
        const QsoCheckResult r = check_qso_section({rec("1000", c.call, c.locator)}, params());
        EXPECT_EQ(r.stop, QsoCheckStop::None);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.total_km, c.total);
        if (c.warned_call.empty()) {
            EXPECT_TRUE(r.warnings.empty());
        } else {
            ASSERT_EQ(r.warnings.size(), 1u);
            EXPECT_EQ(r.warnings[0].call, c.warned_call);
            EXPECT_EQ(r.warnings[0].locator, c.warned_locator);
        }
    }
}

TEST(QsoCheck, ACallWorkedAgainAddsNothingMarkedOrNot) {
    // The recalculation gave the repeat 0 points: the total must equal the library's sum.
    const double a = km("JN45AB", "JN55CD"), b = km("JN45AB", "JN61FW");
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        double total;
    };
    for (const Case& c : std::vector<Case>{
             {"unmarked repeat", {rec("1000", "QQ2AB", "JN55CD"), rec("1001", "QQ2AB", "JN61FW")}, a},
             {"marked repeat", {rec("1000", "QQ2AB", "JN55CD"), rec("1001", "QQ2AB", "JN61FW", "1", ";D")}, a},
             {"repeat of a marked QSO", {rec("1000", "QQ2AB", "JN55CD", "1", ";D"), rec("1001", "QQ2AB", "JN61FW")}, 0},
             {"other calls", {rec("1000", "QQ2AB", "JN55CD"), rec("1001", "QQ3AB", "JN61FW")}, a + b},
             {"erased records", {rec("1000", "ERROR", "JN55CD"), rec("1001", "ERROR", "JN61FW")}, 0},
         }) {
        SCOPED_TRACE(c.what);
        const QsoCheckResult r = check_qso_section(c.lines, params());
        EXPECT_EQ(r.stop, QsoCheckStop::None);
        EXPECT_EQ(r.total_km, c.total);
    }
}

TEST(QsoCheck, DetectedDuplicates) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        long count;
    };
    for (const Case& c : std::vector<Case>{
             {"three unmarked of one call", {rec("1000", "QQ2ABC", "JN55CD"), rec("1001", "QQ2ABC", "JN55CD"), rec("1002", "QQ2ABC", "JN55CD")}, 2},
             {"the middle one marked", {rec("1000", "QQ2ABC", "JN55CD"), rec("1001", "QQ2ABC", "JN55CD", "1", "D"), rec("1002", "QQ2ABC", "JN55CD")}, 2},
             {"two erased records", {rec("1000", "ERROR", "JN55CD"), rec("1001", "ERROR", "JN55CD")}, 0},
             {"an empty call", {rec("1000", "", "JN55CD"), rec("1001", "QQ2ABC", "JN55CD")}, 1},
             {"all different", {rec("1000", "QQ2ABC", "JN55CD"), rec("1001", "QQ3ABC", "JN55CD")}, 0},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(check_qso_section(c.lines, params()).detected_duplicates, c.count);
    }
    // A line the check did not split counts like an empty call, whatever an earlier log held.
    EXPECT_EQ(count_detected_duplicates({"abc", rec("1000", "QQ2ABC", "JN55CD")}, {std::nullopt, QsoEntry{"QQ2ABC", "", ""}}), 1);
}

TEST(QsoCheck, LinesBeyondTheDeclaredCountOrTheTableAndBrokenRecords) {
    QsoCheckResult beyond = check_qso_section({rec("1000", "QQ2ABC", "JN55CD"), rec("1200", "QQ3ABC", "JN55CD"), "abc"},
                                              params(shell::profile_144(), 1));
    EXPECT_EQ(beyond.stop, QsoCheckStop::None);  // the late record is not even time-tested
    EXPECT_EQ(beyond.lines, 3);
    EXPECT_FALSE(beyond.slots[1].has_value());
    EXPECT_EQ(beyond.detected_duplicates, 2);  // the two lines not split count as empty calls

    // A section longer than the record table: the check fails where a record past the table is
    // kept; when every line past it is left out, the loop ends and the duplicate count fails.
    struct Long {
        const char* what;
        long lines, declared;
        const char* last;  // the last line, nullptr: a record like the others
        bool failed, duplicates_failed;
    };
    for (const Long& c : std::vector<Long>{
             {"a record past the table", kMaxQsoLines + 1, 5000, nullptr, true, false},
             {"the table full", kMaxQsoLines, 5000, nullptr, false, false},
             {"a line past the declared count", kMaxQsoLines + 1, kMaxQsoLines, nullptr, false, true},
             {"a short line past the table", kMaxQsoLines + 1, 5000, "abc", false, true},
         }) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> many;
        for (long i = 0; i < c.lines; ++i) many.push_back(rec("1000", "QQ" + std::to_string(i), "JN55CD"));
        if (c.last) many.back() = c.last;
        const QsoCheckResult r = check_qso_section(many, params(shell::profile_144(), c.declared));
        EXPECT_EQ(r.failed, c.failed);
        EXPECT_EQ(r.duplicates_failed, c.duplicates_failed);
        if (!c.failed) {
            EXPECT_EQ(r.total_km, kMaxQsoLines * km("JN45AB", "JN55CD"));
        }
    }

    QsoCheckResult broken = check_qso_section({rec("1000", "QQ2ABC", "JN55"), "240121;1000;QQ3ABC;1;59;001"}, params());
    EXPECT_TRUE(broken.failed);
}

TEST(QsoCheck, DeclaredAgainstComputedScore) {
    ScoreComparison c = compare_scores("1029", 1000);
    EXPECT_EQ(c.ratio_text, "1.029");
    EXPECT_FLOAT_EQ(c.percent, 2.9f);
    EXPECT_EQ(c.declared_text, " 1029  ");
    EXPECT_EQ(c.computed_text, " 1000     ");
    EXPECT_EQ(c.sign, 1);
    EXPECT_EQ(c.difference, 29);

    ScoreComparison cut = compare_scores("10299999", 10000000);  // 1.0299999 read back as 1.0299
    EXPECT_EQ(cut.ratio_text, "1.0299");
    EXPECT_NEAR(cut.percent, 2.99f, 1e-4);
    EXPECT_EQ(cut.percent_text, "2.99 %");

    ScoreComparison empty = compare_scores("", 1396);
    EXPECT_EQ(empty.declared, 0);
    EXPECT_FLOAT_EQ(empty.percent, -100.0f);
    EXPECT_EQ(empty.sign, -1);
    EXPECT_EQ(empty.percent_text, "-100 %");

    EXPECT_EQ(compare_scores("1396", 1396).sign, 0);

    struct Tints {
        float p;
        Tint percent, difference;
    };
    for (const Tints& t : std::vector<Tints>{{-100, Tint::Green, Tint::Unchanged},
                                             {0, Tint::Green, Tint::Green},
                                             {2.99f, Tint::Green, Tint::Green},
                                             {3, Tint::Unchanged, Tint::Green},
                                             {5, Tint::Unchanged, Tint::Yellow},
                                             {5.01f, Tint::Red, Tint::Yellow}}) {
        EXPECT_EQ(percent_tint(t.p), t.percent) << t.p;
        EXPECT_EQ(difference_tint(t.p), t.difference) << t.p;
    }
}

TEST(QsoCheck, ARecordCutShortFailsOnlyAtTheStepThatNeedsTheMissingField) {
    // Each step reads its own fields: a record lacking a later separator still stops the check for
    // what the earlier fields show, and fails only where a missing field is needed.
    struct Case {
        const char* what;
        std::string record;
        QsoCheckStop stop;
        bool failed;
    };
    for (const Case& c : std::vector<Case>{
             {"time before the window, no call field", "240121;0100;", QsoCheckStop::TimeBefore, false},
             {"own call, no mode field", "240121;1000;QQ1ABC;", QsoCheckStop::OwnCall, false},
             {"no mode, no report field", "240121;1000;QQ2ABC;;", QsoCheckStop::NoMode, false},
             {"no call field", "240121;1000;", QsoCheckStop::None, true},
             {"no locator field", "240121;1000;QQ2ABC;1;59;001;59;001;", QsoCheckStop::None, true},
             {"no time field", "240121;1000", QsoCheckStop::None, true},
         }) {
        SCOPED_TRACE(c.what);
        const QsoCheckResult r = check_qso_section({rec("1000", "QQ3ABC", "JN55CD"), c.record}, params());
        EXPECT_EQ(r.stop, c.stop);
        EXPECT_EQ(r.failed, c.failed);
        if (c.stop != QsoCheckStop::None) EXPECT_EQ(r.stop_line, 2);
    }
}
