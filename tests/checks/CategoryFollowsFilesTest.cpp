// CategoryFollowsFilesTest.cpp — what the checks hold from the category's files follows the files
// in the same run, as after a restart: a station's log deleted from the ranking-only view, a late
// log inserted while a check was left open, a checked station's log read again. No suggestion names
// a station whose log is not in the category, or one whose log explains the QSO; and a log read
// again and refused changes nothing of the station's report or team line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/ScriptedManager.h"
#include "geo/Call.h"
#include "records/CategoryFileNames.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

using checks_testing::StationCheck;
using records::RankingLine;
using Lines = std::vector<std::string>;

std::string trimmed(std::string_view s) { return base::rtrim(std::string(s)); }
// A call as the category files store it.
std::string stored(std::string_view call) { return trimmed(geo::PaddedCall(call)); }

// The tables the checks read, against the category's files as they are now.
void expect_tables_follow_the_files(intake_road::ContestRoad& road) {
    shell::App& app = road.app();
    const auto rows = [&](const std::string& name) {
        const auto path = app.category_folder() / name;
        return base::file_exists(path) ? base::read_rows(path) : Lines{};
    };
    const Lines entrants = rows(records::entrants_file_name("2IT")), total = rows(records::library_total_file_name("2IT"));
    EXPECT_TRUE(app.shared.EntrantList.items() == entrants)
        << "the entrants: " << app.shared.EntrantList.count() << " held, " << entrants.size() << " in the file";
    EXPECT_TRUE(app.shared.TotalLibraryLines.items() == total)
        << "the total library: " << app.shared.TotalLibraryLines.count() << " lines held, " << total.size() << " in the file";
    EXPECT_EQ(app.shared.TotalLibraryCountCopy, app.shared.TotalLibraryLines.count());
}

// The NOT IN LOG rows that the window listed while the scripted manager checked stations: each
// partner call with the station under check.
struct NilRows {
    std::vector<std::pair<std::string, std::string>> rows;  // station under check, the row
    void watch(checks_testing::ScriptedManager& manager, const std::string& station) {
        manager.before_step = [this, station](const std::string& step) {
            const std::string prefix = "NOT IN LOG suggestion ";
            if (base::starts_with(step, prefix)) rows.emplace_back(station, step.substr(prefix.size()));
        };
    }
    std::set<std::string> partners_of(const std::string& station) const {
        std::set<std::string> out;
        for (const auto& [s, row] : rows)
            if (s == station) out.insert(trimmed(base::left(row, 12)));
        return out;
    }
};

// Every "NOT in log" row names an entrant of the category (the entrants file) whose log (the
// total library) holds no QSO with the station under check.
void expect_true_not_in_log_rows(intake_road::ContestRoad& road, const NilRows& nil) {
    const auto folder = road.app().category_folder();
    std::set<std::string> entrants;
    for (const std::string& l : base::read_rows(folder / records::entrants_file_name("2IT"))) entrants.insert(trimmed(base::left(l, 12)));
    std::set<std::pair<std::string, std::string>> logged;  // owner, worked call
    for (const std::string& l : base::read_rows(folder / records::library_total_file_name("2IT")))
        logged.emplace(trimmed(base::left(l, 12)), trimmed(base::mid(l, 13, 12)));
    for (const auto& [station, row] : nil.rows) {
        if (!base::contains(row, "NOT in log")) continue;
        const std::string partner = trimmed(base::left(row, 12));
        EXPECT_TRUE(entrants.count(partner)) << station << ": " << row << " names a station whose log is not in the category";
        EXPECT_FALSE(logged.count({partner, station})) << station << ": " << row << " names a station whose log holds the QSO";
    }
}

contestgen::ContestOptions deletion_category() {
    contestgen::ContestOptions options;
    options.Seed = 31;
    options.Stations = 10;
    options.QsosPerStation = 8;
    options.Year = 2024;
    options.Faults.MissingInPartnerLog = 0.04;
    options.Faults.BustedCall = 0.03;
    return options;
}

TEST(CategoryFollowsFiles, AfterADeletionNoSuggestionNamesTheDeletedStation) {
    const auto road_ptr = intake_road::inserted_contest(deletion_category());
    intake_road::ContestRoad& road = *road_ptr;
    shell::App& app = road.app();
    ASSERT_EQ(app.shared.NotInLogEnabled, 1);
    checks::ChecksWindow& w = road.open_checks();
    checks_testing::ScriptedManager manager(road, w, checks_testing::ManifestFaultsOf(road.contest()));

    // The station worked by the most others goes, deleted in the ranking-only view.
    std::map<std::string, std::set<std::string>> worked_by;  // station -> the stations whose logs hold it
    for (const std::string& l : base::read_rows(app.category_folder() / records::library_file_name("2IT")))
        worked_by[trimmed(base::mid(l, 13, 12))].insert(trimmed(base::left(l, 12)));
    std::string deleted;
    for (int i = 1; i < w.listacall_banda.count(); ++i) {
        const std::string call = RankingLine::call(w.listacall_banda.item(i));
        if (deleted.empty() || worked_by[call].size() > worked_by[deleted].size()) deleted = call;
    }
    ASSERT_GE(worked_by[deleted].size(), 3u);
    w.Visualizza_solo_classifica->click();
    w.Cancella_log->click();
    int item = -1;
    for (int i = 1; i < w.visualizza_classifica.count(); ++i)
        if (RankingLine::call(w.visualizza_classifica.item(i)) == deleted) item = i;
    ASSERT_GT(item, 0);
    road.dialogs().next_answers = {ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes};
    w.visualizza_classifica.user_select(item);
    ASSERT_EQ(app.shared.DeletionDoneFlag, 1);
    expect_tables_follow_the_files(road);

    // The view left by its exit, the ranking loaded again, and every station that worked the
    // deleted one checked in the same run.
    w.esci_da_cla.click();
    w.Option3.click();
    NilRows nil;
    for (const std::string& call : worked_by[deleted]) {
        SCOPED_TRACE("check of " + call);
        nil.watch(manager, call);
        const StationCheck c = manager.check(call);
        EXPECT_TRUE(c.blocked.empty() && c.stored) << (c.blocked.empty() ? "" : c.blocked.front());
        EXPECT_FALSE(nil.partners_of(call).count(deleted)) << "a NOT IN LOG suggestion names the deleted station";
    }
    expect_true_not_in_log_rows(road, nil);
}

// A station whose log comes late (L) miswrote, in its own log, the call of a station (A) that has a
// call to decide in the unique step; A's check is left open there.
struct LatePair {
    std::string late, open;
};
LatePair late_pair(const contestgen::Contest& contest) {
    std::set<std::string> with_unique;  // stations whose logs hold a call no other log holds
    for (const contestgen::Fault& f : contest.Faults)
        if (f.Kind == contestgen::FaultKind::UniqueCall || f.Kind == contestgen::FaultKind::BustedCall) with_unique.insert(f.Owner);
    for (const contestgen::Fault& f : contest.Faults)
        if (f.Kind == contestgen::FaultKind::BustedCall && f.Owner != f.Partner && with_unique.count(f.Partner))
            return {f.Owner, f.Partner};
    return {};
}

TEST(CategoryFollowsFiles, ALateLogInsertedWhileACheckIsLeftOpenCountsInItsNotInLogSearch) {
    contestgen::ContestOptions options;
    options.Seed = 501;
    options.Stations = 10;
    options.QsosPerStation = 8;
    options.Year = 2024;
    options.Faults.BustedCall = 0.04;
    options.Faults.UniqueCall = 0.03;
    const contestgen::Contest& contest = intake_road::generated_contest(options);
    const LatePair pair = late_pair(contest);
    ASSERT_FALSE(pair.late.empty()) << "no station of the contest miswrote the call of one with a unique call";
    const std::string late_call = stored(pair.late), open_call = stored(pair.open);

    contestgen::Contest early = contest;
    const auto late_log = std::find_if(early.Logs.begin(), early.Logs.end(), [&](const auto& l) { return l.Owner == pair.late; });
    ASSERT_NE(late_log, early.Logs.end());
    const contestgen::GeneratedLog late = *late_log;
    early.Logs.erase(late_log);
    const auto road_ptr = intake_road::inserted_contest(early);
    intake_road::ContestRoad& road = *road_ptr;
    shell::App& app = road.app();
    checks::ChecksWindow& w = road.open_checks();
    checks_testing::ScriptedManager manager(road, w, checks_testing::ManifestFaultsOf(contest));

    // A's check stopped at its first unique call, the window left without saving.
    manager.stop_before = [](const std::string& step) { return base::starts_with(step, "unique call"); };
    StationCheck c = manager.check(open_call);
    ASSERT_FALSE(c.stopped_at.empty()) << "the check of " << open_call << " reached no unique call";
    ASSERT_EQ(app.shared.CheckInProgress, 1);
    w.exit_menu->click();

    // L's log read and inserted; back to step 4, the check goes on to its end.
    road.receive_again(late);
    road.read_all();
    ASSERT_TRUE(base::file_exists(app.category_folder(), road.input_name(late.Owner))) << "the late log inserted";
    app.main_window().controlla_locatori->click();
    ASSERT_EQ(app.shared.CheckInProgress, 1);
    expect_tables_follow_the_files(road);
    manager.stop_before = nullptr;
    NilRows nil;
    nil.watch(manager, open_call);
    manager.resume(c);
    EXPECT_TRUE(c.blocked.empty() && c.stored) << (c.blocked.empty() ? "" : c.blocked.front());
    // L's log holds the QSO under a miswritten call in A's locator: no error of A's log, and the
    // option that hides such rows is on.
    ASSERT_EQ(app.shared.HideOthersNilErrorsEnabled, 1);
    EXPECT_FALSE(nil.partners_of(open_call).count(late_call)) << "the late log's QSO with " << open_call << " was not searched";
    expect_true_not_in_log_rows(road, nil);
}

TEST(CategoryFollowsFiles, ACheckedStationsLogReadAgainChangesNeitherItsReportNorItsTeamLine) {
    const auto road_ptr = intake_road::inserted_contest(deletion_category());
    intake_road::ContestRoad& road = *road_ptr;
    shell::App& app = road.app();
    checks::ChecksWindow& w = road.open_checks();
    checks_testing::ScriptedManager manager(road, w, checks_testing::ManifestFaultsOf(road.contest()));
    const contestgen::GeneratedLog& log = road.contest().Logs.front();
    const std::string call = stored(log.Owner);
    const StationCheck c = manager.check(call);
    ASSERT_TRUE(c.stored);
    const auto report = app.category_folder() / records::error_report_file_name("2IT", call, app.shared.CategoryMonth);
    const auto team = app.category_folder() / "2IT-Contest Team.txt";
    const std::string report_before = base::read_file(report), team_before = base::read_file(team);
    ASSERT_TRUE(base::contains(report_before, "FINAL SCORE"));
    w.exit_menu->click();

    road.receive_again(log);
    road.read_all();
    EXPECT_EQ(road.dialogs().messages.back(), base::ansi(" log già inserito in questa categoria"));
    EXPECT_EQ(base::read_file(report), report_before);
    EXPECT_EQ(base::read_file(team), team_before);
    app.main_window().controlla_locatori->click();
    expect_tables_follow_the_files(road);
}

}  // namespace
