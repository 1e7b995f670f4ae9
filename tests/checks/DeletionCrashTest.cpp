// DeletionCrashTest.cpp — a station's log deleted from its category in the ranking-only view,
// killed at every change of the disk the deletion makes. The program started again on what each
// kill left finds the station whole in its category (its row, its lines in the eight files, its
// log and its report) or wholly out of it (none of these, its log back in "03 Log da inserire"),
// never a part of each; no journal and no temporary name is left.
#include <gtest/gtest.h>

#include "CrashPoints.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "checks/ChecksWindow.h"
#include "records/CategoryFileNames.h"
#include "records/RankingRecords.h"
#include "ranking/LogDeletion.h"
#include "road/CrashRoad.h"
#include "road/InsertedContest.h"

namespace {

namespace fs = std::filesystem;
using records::RankingLine;

contestgen::ContestOptions deletion_contest() {
    contestgen::ContestOptions o;
    o.Seed = 61;
    o.Stations = 6;
    o.QsosPerStation = 4;
    o.Year = 2024;
    return o;
}

// How much of the station the category holds: its lines in the eight files, its log, its report.
struct Held {
    int files_with_lines = 0, files = 0;
    bool row = false, log = false, report = false;
};

Held held(intake_road::ContestRoad& road, const std::string& call) {
    shell::App& app = road.app();
    const fs::path folder = app.category_folder();
    Held h;
    for (ranking::PurgedFile f : ranking::kPurgedFiles) {
        const fs::path p = base::resolve(folder, ranking::purged_file_name(f, app.profile, "2IT", app.shared.CategoryMonth));
        if (!base::file_exists(p)) continue;
        ++h.files;
        const std::vector<std::string> lines = base::read_rows(p);
        if (std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return ranking::owned_by_station(f, l, call, "2IT"); }))
            ++h.files_with_lines;
        if (f == ranking::PurgedFile::Ranking)
            h.row = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return RankingLine::call(l) == call; });
    }
    h.log = ranking::find_station_log(folder, "2IT", call).has_value();
    h.report = base::file_exists(base::resolve(folder, records::error_report_file_name("2IT", call, app.shared.CategoryMonth)));
    return h;
}

TEST(DeletionCrash, AKilledDeletionLeavesTheStationWholeInItsCategoryOrWhollyOut) {
    auto road = intake_road::inserted_contest(deletion_contest());
    checks::ChecksWindow& w = road->open_checks();
    const std::string call = RankingLine::call(w.listacall_banda.item(2));
    const Held before = held(*road, call);
    ASSERT_TRUE(before.row && before.log && before.report);
    ASSERT_GE(before.files_with_lines, 5);
    const fs::path log = *ranking::find_station_log(road->app().category_folder(), "2IT", call);
    const std::string log_bytes = testing_support::read_bytes(log);
    const fs::path back = log.filename();  // in the input folder of the program started again

    // The view open at the deletion, the questions answered Sì: the path is the row's choice.
    w.Visualizza_solo_classifica->click();
    w.Cancella_log->click();
    int item = -1;
    for (int i = 1; i < w.visualizza_classifica.count(); ++i)
        if (RankingLine::call(w.visualizza_classifica.item(i)) == call) item = i;
    ASSERT_GT(item, 0);
    road->dialogs().next_answers = {ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes};

    intake_road::CrashTable table(*road);
    int whole = 0, out = 0;
    const std::size_t points = table.run(
        [&] { w.visualizza_classifica.user_select(item); },
        [&](const testing_support::KilledRun& run, intake_road::ContestRoad& again) {
            const Held now = held(again, call);
            const fs::path back_in = again.app().input_folder() / back;
            const bool in_the_category = now.row;
            if (in_the_category) {
                ++whole;
                EXPECT_TRUE(now.log && now.report) << "row without its log or report";
                EXPECT_EQ(now.files_with_lines, before.files_with_lines) << "the station's lines partly purged";
                EXPECT_FALSE(fs::exists(back_in)) << "the log both in its category and in '03'";
            } else {
                ++out;
                EXPECT_FALSE(now.log || now.report) << "no row, but its log or report stays";
                EXPECT_EQ(now.files_with_lines, 0) << "no row, but lines of the station stay";
                EXPECT_EQ(testing_support::read_bytes(back_in), log_bytes) << "the deleted log not back whole";
            }
            if (!run.killed) {
                EXPECT_FALSE(in_the_category) << "the whole deletion left the station in";
            }
            const fs::path folder = again.app().category_folder();
            EXPECT_FALSE(fs::exists(ranking::deletion_journal(folder, "2IT")));
            EXPECT_FALSE(fs::exists(ranking::deletion_files_journal(folder, "2IT")));
            EXPECT_EQ(testing_support::temporary_files(again.app().program_folder()), std::vector<fs::path>{});
        });
    EXPECT_GT(whole, 0);
    EXPECT_GT(out, 1);
    ::testing::Test::RecordProperty("kill_points", static_cast<int>(points));
}

}  // namespace
