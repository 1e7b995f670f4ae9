// CheckCrashTest.cpp — a station's check killed at every change of the disk it makes: a store and
// its sort (from the last decision of a first check), a check begun again ("azzerare e
// ricalcolare") from its double-click to its store, and one abandoned by the checks window's close
// box once it has recorded an error. After each kill the program is started again on
// what the kill left: every checked row agrees with its report (the records its deduction counts
// and one summary with its final score), and the station is as before the path, a station to
// check, or as the whole path leaves it. Then the manager goes on as the menus lead (menu step 4,
// the station checked again when it is to check), and every row agrees with its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "CheckWaysOut.h"
#include "road/CrashRoad.h"

namespace {

using namespace checks_testing;
using records::RankingLine;

// The category of the ways-out tests: its stations' checks confirm errors of several kinds.
contestgen::ContestOptions crash_category() { return ways_out_category(); }

// The faults of the category's manifest, read once (written out to be read: never inside a path).
const std::vector<ManifestFault>& faults() {
    static const std::vector<ManifestFault> all = ManifestFaultsOf(intake_road::generated_contest(crash_category()));
    return all;
}

// The first station of the ranking whose check confirms at least two errors that deduct, found
// once by checking the stations of a scratch road in order; and the decisions its check takes.
struct Target {
    std::string call;
    std::size_t decisions = 0;
};
const Target& target() {
    static const Target found = [] {
        auto road = intake_road::inserted_contest(crash_category());
        ScriptedManager manager(*road, road->open_checks(), faults());
        for (const std::string& call : ranking_calls(*road)) {
            const StationCheck out = manager.check(call);
            if (out.stored && out.confirmed.size() >= 2 && records::RankingLine::final_score(ranking_row(*road, call)) <
                                                               RankingLine::recalculated_score(ranking_row(*road, call)))
                return Target{call, out.confirmed.size() + out.dismissed.size()};
        }
        return Target{};
    }();
    return found;
}

// A checked row agrees with its report: its error records (the unique-call markings deduct
// nothing) are as many as its error count and deduct its error km, and the report ends with one
// summary whose final score is the row's.
void expect_report_counts_deduction(intake_road::ContestRoad& road, const std::string& call) {
    SCOPED_TRACE("the deduction of " + call);
    const std::string row = ranking_row(road, call);
    ASSERT_FALSE(RankingLine::is_unchecked(row));
    double records = 0, km = 0;
    for (const std::string& line : report_of(road, call))
        if (records::ErrorRecord::is_record(line) && !records::ErrorRecord::is_unique_marking(line)) {
            ++records;
            km += records::ErrorRecord::km_of(line);
        }
    EXPECT_EQ(records, base::leading_number(base::mid(row, RankingLine::kErrorCount.first, RankingLine::kErrorCount.width)));
    EXPECT_EQ(km, base::leading_number(base::mid(row, RankingLine::kErrorKm.first, RankingLine::kErrorKm.width)));
    EXPECT_EQ(RankingLine::recalculated_score(row) - km, RankingLine::final_score(row));
}

// Right after the start: no checked row says what its report does not hold.
void expect_checked_rows_agree(intake_road::ContestRoad& road) {
    for (const std::string& call : ranking_calls(road)) {
        if (RankingLine::is_unchecked(ranking_row(road, call))) continue;
        expect_row_and_report_agree(road, call);
        expect_report_counts_deduction(road, call);
    }
}

// Going on as the menus lead: menu step 4, the station checked again when it is a station to
// check (its start cuts what an unfinished check left in its report); then every row agrees
// with its report, a station to check having its header alone.
void go_on_and_expect_every_row_agrees(intake_road::ContestRoad& road, const std::string& call) {
    checks::ChecksWindow& w = road.open_checks();
    if (RankingLine::is_unchecked(ranking_row(road, call))) {
        ScriptedManager manager(road, w, faults());
        const StationCheck out = manager.check(call);
        EXPECT_TRUE(out.blocked.empty()) << out.blocked.front();
        EXPECT_TRUE(out.stored);
    }
    for (const std::string& c : ranking_calls(road)) {
        expect_row_and_report_agree(road, c);
        if (!RankingLine::is_unchecked(ranking_row(road, c))) expect_report_counts_deduction(road, c);
    }
}

// The road of a table: the checks window open on the ranking, the manager who checks.
struct Desk {
    intake_road::ContestRoad& road;
    checks::ChecksWindow& w;
    std::string call;
    std::optional<ScriptedManager> manager{std::in_place, road, w, faults()};
    StationCheck out{call};
};

struct Path {
    const char* name;
    bool checked_before;  // the station was checked (with errors) before the path
    // In the table's own program, once: the check brought to where the path begins.
    std::function<void(Desk&)> prepare;
    // The path, run in each killed child.
    std::function<void(Desk&)> run;
};

// Double-click on a checked station, Sì to "Questo call è gia stato verificato, vuoi azzerare e
// ricalcolare ?".
void begin_again(Desk& d) {
    d.road.dialogs().next_answers.push_back(ui::MsgResult::Yes);
    d.out = d.manager->check(d.call);
}

const Path kPaths[] = {
    // The check open at its last decision; the path takes it, stores the row and sorts.
    {"a store and its sort", false,
     [](Desk& d) {
         std::size_t steps = 0;
         d.manager->stop_before = [&](const std::string&) { return ++steps == target().decisions; };
         d.out = d.manager->check(d.call);
         d.manager->stop_before = nullptr;
         ASSERT_FALSE(d.out.stopped_at.empty());
     },
     [](Desk& d) {
         d.manager->resume(d.out);
         ASSERT_TRUE(d.out.stored);
     }},
    // From the double-click to the stored row.
    {"a check begun again and stored", true, [](Desk&) {},
     [](Desk& d) {
         begin_again(d);
         ASSERT_TRUE(d.out.stored);
     }},
    // From the double-click, once the new check has recorded an error, to the end of the
    // abandonment that the close box offers.
    {"a check begun again and abandoned by the close box", true, [](Desk&) {},
     [](Desk& d) {
         d.manager->stop_before = [&](const std::string&) {
             for (const std::string& line : report_of(d.road, d.call))
                 if (records::ErrorRecord::is_record(line)) return true;
             return false;
         };
         begin_again(d);
         ASSERT_FALSE(d.out.stopped_at.empty());
         d.road.dialogs().next_answers.push_back(ui::MsgResult::Yes);  // "Vuoi abbandonare il controllo di ... ?"
         d.w.user_close();
         ASSERT_EQ(d.road.app().shared.CheckInProgress, 0);
     }},
};

void PrintTo(const Path& p, std::ostream* os) { *os << p.name; }

class CheckCrash : public ::testing::TestWithParam<Path> {};

TEST_P(CheckCrash, EveryRowAgreesWithItsReportAfterAKillAtAnyPoint) {
    const Path& path = GetParam();
    const std::string call = target().call;
    ASSERT_FALSE(call.empty()) << "no station of the category is checked with errors";
    auto road = intake_road::inserted_contest(crash_category());
    const InsertedRows inserted(*road);
    Desk desk{*road, road->open_checks(), call};
    if (path.checked_before) {
        desk.out = desk.manager->check(call);
        ASSERT_TRUE(desk.out.stored);
        desk.manager.emplace(*road, desk.w, faults());  // the faults confirmed again
    }
    const std::string before = ranking_row(*road, call);
    ASSERT_EQ(RankingLine::is_unchecked(before), !path.checked_before);
    path.prepare(desk);

    std::vector<std::string> rows;  // the station's row after each kill, and after the whole path
    intake_road::CrashTable table(*road);
    const std::size_t points = table.run([&] { path.run(desk); },
                                         [&](const testing_support::KilledRun&, intake_road::ContestRoad& again) {
                                             rows.push_back(ranking_row(again, call));
                                             expect_checked_rows_agree(again);
                                             go_on_and_expect_every_row_agrees(again, call);
                                         });
    EXPECT_GT(points, 5u);
    // As before the path, as inserted (a station to check), or as the whole path leaves it.
    const std::set<std::string> allowed = {before, inserted.row(call), rows.back()};
    for (std::size_t k = 0; k + 1 < rows.size(); ++k)
        EXPECT_EQ(allowed.count(rows[k]), 1u) << "killed before change " << k + 1 << ": " << rows[k];
    ::testing::Test::RecordProperty("kill_points", static_cast<int>(points));
}

INSTANTIATE_TEST_SUITE_P(EachPath, CheckCrash, ::testing::ValuesIn(kPaths), [](const ::testing::TestParamInfo<Path>& info) {
    std::string name;
    for (char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

}  // namespace
