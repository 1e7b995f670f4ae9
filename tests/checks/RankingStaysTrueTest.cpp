// RankingStaysTrueTest.cpp — the ranking file stays true while a manager works as managers do: a
// generated category is checked station by station through the checks window's own controls, with
// the window left without saving, a late log read and inserted meanwhile, a station's log deleted
// from the ranking-only view between two checks, and the marks filled before the last checks. In
// the end every station inserted and not deleted has exactly one row, with the final score its
// check left, and nothing else of its row changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TempDir.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/ScriptedManager.h"
#include "contestgen/ContestGenerator.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

using checks_testing::StationCheck;
using records::RankingLine;
using Lines = std::vector<std::string>;

contestgen::ContestOptions small_category() {
    contestgen::ContestOptions options;
    options.Seed = 11;
    options.Stations = 12;
    options.QsosPerStation = 10;
    options.Year = 2024;
    options.AbsentStations = 3;
    options.Faults.WrongLocator = 0.03;
    options.Faults.TimeOff = 0.03;
    options.Faults.MissingInPartnerLog = 0.03;
    options.Faults.BustedCall = 0.03;
    return options;
}

Lines ranking_rows(const intake_road::ContestRoad& road) {
    Lines lines = base::read_lines(road.ranking_file());
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

double field_number(const std::string& row, records::Columns c) { return base::leading_number(base::mid(row, c.first, c.width)); }

// What a check leaves in the row besides its own columns: the columns before the check's, the
// ODX error mark (65) apart.
std::string untouched_by_a_check(const std::string& row) {
    return RankingLine::with_odx_error_mark(base::left(row, RankingLine::kKeptByRebuild), false);
}

TEST(RankingStaysTrue, EveryStationInsertedAndNotDeletedKeepsOneRowWithItsFinalScore) {
    const contestgen::Contest& contest = intake_road::generated_contest(small_category());
    testing_support::TempDir written;
    contestgen::WriteContest(contest, written.path());
    const auto faults = checks_testing::ReadManifestFaults(written.path() / std::string(contestgen::kManifestFileName));

    // The last station's log comes late: the intake first takes the others.
    contestgen::Contest early = contest;
    const contestgen::GeneratedLog late = early.Logs.back();
    early.Logs.pop_back();
    const auto early_road = intake_road::inserted_contest(early);
    intake_road::ContestRoad& road = *early_road;
    shell::App& app = road.app();
    intake_road::AnsweringDialogs& dialogs = road.dialogs();
    std::map<std::string, std::string> inserted;  // call -> its row as the insertion wrote it
    for (const std::string& row : ranking_rows(road)) inserted[RankingLine::call(row)] = row;
    ASSERT_EQ(inserted.size(), contest.Logs.size() - 1);

    checks::ChecksWindow& w = road.open_checks();
    checks_testing::ScriptedManager manager(road, w, faults);
    std::map<std::string, StationCheck> checked;
    auto check = [&](const std::string& call) {
        SCOPED_TRACE("check of " + call);
        // A row the marks command closed asks first whether to check it again.
        for (int i = 1; i < w.listacall_banda.count(); ++i)
            if (RankingLine::call(w.listacall_banda.item(i)) == call && !RankingLine::is_unchecked(w.listacall_banda.item(i)))
                dialogs.next_answers = {ui::MsgResult::Yes};
        StationCheck c = manager.check(call);
        std::string blocked;
        for (const std::string& b : c.blocked) blocked += "\n  " + b;
        EXPECT_TRUE(c.blocked.empty() && c.stored) << blocked;
        checked[call] = c;
    };
    auto unchecked_calls = [&] {
        Lines calls;
        for (int i = 1; i < w.listacall_banda.count(); ++i)
            if (!checked.count(RankingLine::call(w.listacall_banda.item(i)))) calls.push_back(RankingLine::call(w.listacall_banda.item(i)));
        return calls;
    };

    // Some stations checked, then the window left without saving (its list kept).
    const Lines first = unchecked_calls();
    for (std::size_t i = 0; i < 3; ++i) check(first[i]);
    w.exit_menu->click();

    // The late log received, read and inserted.
    road.receive_again(late);
    road.read_all();
    for (const std::string& row : ranking_rows(road))
        if (RankingLine::call(row) == late.Owner) inserted[late.Owner] = row;
    ASSERT_EQ(inserted.size(), contest.Logs.size()) << "the late log inserted";

    // Back to step 4: the list no longer shows the file, and no check starts from it.
    app.main_window().controlla_locatori->click();
    EXPECT_NE(std::find(dialogs.messages.begin(), dialogs.messages.end(),
                        base::ansi(" è stato inserito un log, è necessario ricaricare la classifica")),
              dialogs.messages.end());
    const StationCheck refused = manager.check(unchecked_calls().front());
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(dialogs.messages.back(), " E' obbligatorio ricaricare la classifica ");
    w.elenco.click();
    w.Option3.click();
    check(unchecked_calls().front());

    // A station's log deleted from the ranking-only view, left with "&Esci".
    const std::string deleted = unchecked_calls().back();
    ASSERT_NE(deleted, late.Owner);
    w.Visualizza_solo_classifica->click();
    w.Cancella_log->click();
    int deleted_item = -1;
    for (int i = 1; i < w.visualizza_classifica.count(); ++i)
        if (RankingLine::call(w.visualizza_classifica.item(i)) == deleted) deleted_item = i;
    ASSERT_GT(deleted_item, 0);
    dialogs.next_answers = {ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes};
    w.visualizza_classifica.user_select(deleted_item);
    ASSERT_EQ(app.shared.DeletionDoneFlag, 1);
    w.uscita2->click();

    // The next check asks for the ranking to be loaded again first.
    EXPECT_FALSE(manager.check(unchecked_calls().front()).stored);
    EXPECT_EQ(dialogs.messages.back(), " E' obbligatorio ricaricare la classifica ");
    w.elenco.click();
    w.Option3.click();
    check(unchecked_calls().front());

    // The marks filled, then every other station checked; the last store sorts.
    w.Reset_cla->click();
    for (const std::string& call : unchecked_calls()) check(call);

    // Every station inserted and not deleted: one row, its final score, the rest as inserted.
    const Lines after = ranking_rows(road);
    std::map<std::string, int> rows_of;
    for (const std::string& row : after) ++rows_of[RankingLine::call(row)];
    EXPECT_EQ(rows_of.count(deleted), 0u);
    EXPECT_EQ(after.size(), inserted.size() - 1);
    for (const auto& [call, first_row] : inserted) {
        if (call == deleted) continue;
        SCOPED_TRACE(call);
        ASSERT_EQ(rows_of[call], 1);
        const std::string row =
            *std::find_if(after.begin(), after.end(), [&](const std::string& r) { return RankingLine::call(r) == call; });
        EXPECT_EQ(untouched_by_a_check(row), untouched_by_a_check(first_row));
        ASSERT_EQ(checked.count(call), 1u);
        double penalties = 0;
        int penalty_records = 0;
        for (const auto& d : checked[call].confirmed)
            if (d.record_type != "call   unico      ") {
                penalties += d.km;
                ++penalty_records;
            }
        EXPECT_FALSE(RankingLine::is_unchecked(row)) << row;
        EXPECT_EQ(field_number(row, RankingLine::kErrorCount), penalty_records) << row;
        EXPECT_EQ(field_number(row, RankingLine::kErrorKm), penalties) << row;
        EXPECT_EQ(field_number(row, RankingLine::kFinalScore), RankingLine::recalculated_score(first_row) - penalties) << row;
    }
    for (std::size_t i = 1; i < after.size(); ++i) EXPECT_GE(RankingLine::sort_key(after[i - 1]), RankingLine::sort_key(after[i]));
    ASSERT_EQ(w.listacall_banda.count(), static_cast<int>(after.size()) + 1);
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(base::left(w.listacall_banda.item(static_cast<int>(i) + 1), 122), after[i]);
    EXPECT_TRUE(base::file_exists(app.input_folder(), road.input_name(deleted)));
}

}  // namespace

namespace {

// A late log inserted while a check was left open: the store of that check reads the file, late
// row included, and the list shows it. Menu step 4 then asks for no reload (it said " è stato
// inserito un log, è necessario ricaricare la classifica" of a list that showed the file, and the
// next check was refused until the manager loaded it again).
TEST(RankingStaysTrue, ALateLogThatTheStoreHasListedAsksForNoReload) {
    const contestgen::Contest& contest = intake_road::generated_contest(small_category());
    testing_support::TempDir written;
    contestgen::WriteContest(contest, written.path());
    const auto faults = checks_testing::ReadManifestFaults(written.path() / std::string(contestgen::kManifestFileName));
    contestgen::Contest early = contest;
    const contestgen::GeneratedLog late = early.Logs.back();
    early.Logs.pop_back();
    const auto road = intake_road::inserted_contest(early);
    intake_road::AnsweringDialogs& dialogs = road->dialogs();
    checks::ChecksWindow& w = road->open_checks();
    checks_testing::ScriptedManager manager(*road, w, faults);

    // A check left open at its first step, the window left without saving.
    manager.stop_before = [](const std::string&) { return true; };
    StationCheck open = manager.check(RankingLine::call(ranking_rows(*road).front()));
    ASSERT_FALSE(open.stopped_at.empty());
    manager.stop_before = nullptr;
    w.exit_menu->click();

    // The late log read and inserted; step 4 again, the check stored.
    road->receive_again(late);
    road->read_all();
    const std::string reload = base::ansi(" è stato inserito un log, è necessario ricaricare la classifica");
    road->app().main_window().controlla_locatori->click();
    manager.resume(open);
    ASSERT_TRUE(open.stored);
    bool listed = false;
    for (int i = 1; i < w.listacall_banda.count(); ++i) listed = listed || RankingLine::call(w.listacall_banda.item(i)) == late.Owner;
    ASSERT_TRUE(listed) << "the store's sort lists the late row";

    // Left and entered again: nothing to reload, and the next check starts from the list.
    const std::size_t before = dialogs.messages.size();
    w.exit_menu->click();
    road->app().main_window().controlla_locatori->click();
    for (std::size_t i = before; i < dialogs.messages.size(); ++i) EXPECT_NE(dialogs.messages[i], reload);
    const StationCheck next = manager.check(late.Owner);
    EXPECT_TRUE(next.stored) << (next.blocked.empty() ? "" : next.blocked.front());
}

}  // namespace
