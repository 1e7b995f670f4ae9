// RankingRoadTest.cpp — the checks window's category ranking on a category built by the intake from
// a generated contest: menu step 4 lists every row and selects the first unchecked one, go-to-call
// finds a station, each station checked and stored, then the sort gives the order of the final
// scores; and a station's log deleted from every file of the category and inserted again.
#include <gtest/gtest.h>

#include <map>

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "records/CategoryFileNames.h"
#include "records/RankingRecords.h"
#include "ranking/BandRanking.h"
#include "ranking/LogDeletion.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

using Lines = std::vector<std::string>;

contestgen::ContestOptions clean_contest() {
    contestgen::ContestOptions options;
    options.Seed = 11;
    options.Stations = 24;
    options.QsosPerStation = 16;
    options.Year = 2024;
    return options;
}

class RankingRoad : public ::testing::Test {
protected:
    shell::App& app() { return road.app(); }
    std::filesystem::path ranking_file() { return road.ranking_file(); }
    // Menu step 4 and the category's option: the window with the ranking loaded.
    checks::ChecksWindow& loaded() { return road.open_checks(); }
    const std::unique_ptr<intake_road::ContestRoad> inserted = intake_road::inserted_contest(clean_contest());
    intake_road::ContestRoad& road = *inserted;
};

TEST_F(RankingRoad, StepFourListsEveryRowFindsACallAndSortsByFinalScore) {
    const Lines file = base::read_lines(ranking_file());
    ASSERT_EQ(file.size(), road.contest().Logs.size() + 1);
    checks::ChecksWindow& w = loaded();
    ASSERT_EQ(w.listacall_banda.count(), static_cast<int>(file.size()));
    EXPECT_EQ(w.listacall_banda.item(0), file[0]);
    for (std::size_t i = 1; i < file.size(); ++i) EXPECT_EQ(w.listacall_banda.item(static_cast<int>(i)), file[i] + " " + std::to_string(i));
    EXPECT_EQ(w.listacall_banda.list_index(), 1);  // the intake leaves every row unchecked

    const std::string wanted = records::RankingLine::call(file[7]);
    w.sigla_call.set_text(base::lower(wanted));
    w.vai_a_un_call.click();
    EXPECT_EQ(w.listacall_banda.list_index(), 7) << wanted;

    // Every station checked from its row and stored, the manager taking the first unchecked row
    // (among the last three rows the window selects the last row instead).
    for (std::size_t k = 1; k < file.size(); ++k) {
        int row = -1;
        for (int i = 1; i < w.listacall_banda.count() && row < 0; ++i)
            if (records::RankingLine::is_unchecked(w.listacall_banda.item(i))) row = i;
        ASSERT_GT(row, 0) << "station " << k << " should still be unchecked";
        if (k > 1 && row + 4 <= w.listacall_banda.count()) {
            EXPECT_EQ(w.listacall_banda.list_index(), row) << "station " << k;
        }
        w.listacall_banda.set_list_index(row);
        // A clean contest: no doubt, no time error, no unique call, nothing missing from a partner's
        // log. The check runs from the double-click to the stored and sorted row by itself.
        w.listacall_banda.dbl_click();
        ASSERT_EQ(app().shared.CheckInProgress, 0) << "station " << k << ", row " << row << ": "
                                                   << (road.dialogs().messages.empty() ? "" : road.dialogs().messages.back());
        EXPECT_EQ(app().shared.RankingUpdateAllowed, 1) << "the unique-call step ran";
        EXPECT_TRUE(w.Call_unici.empty());
        EXPECT_TRUE(w.Lista_simili.empty());
    }
    EXPECT_EQ(w.listacall_banda.list_index(), -1);  // nothing left unchecked: nothing selected
    const Lines stored = base::read_lines(ranking_file());
    ASSERT_EQ(stored.size(), file.size());
    // The list after the sorts shows the file as a load shows it: each row, then its position.
    ASSERT_EQ(w.listacall_banda.count(), static_cast<int>(stored.size()));
    for (std::size_t i = 1; i < stored.size(); ++i)
        EXPECT_EQ(w.listacall_banda.item(static_cast<int>(i)), stored[i] + " " + std::to_string(i));
    std::map<std::string, double> final_score;
    for (std::size_t i = 1; i < stored.size(); ++i) {
        EXPECT_FALSE(records::RankingLine::is_unchecked(stored[i])) << stored[i];
        final_score[records::RankingLine::call(stored[i])] = records::RankingLine::sort_key(stored[i]);
    }
    EXPECT_TRUE(ranking::in_sort_order(stored)) << "the store sorts the ranking by final score";
    EXPECT_EQ(ranking::sort_ranking(stored), stored) << "as the sort writes it";
    EXPECT_EQ(final_score.size(), road.contest().Logs.size());
}

TEST_F(RankingRoad, ADeletedLogLeavesEveryOtherLineAndIsInsertedAgainWithTheSameLines) {
    checks::ChecksWindow& w = loaded();
    const shell::Shared& s = app().shared;
    const auto folder = app().category_folder();
    std::map<ranking::PurgedFile, Lines> before;
    for (ranking::PurgedFile f : ranking::kPurgedFiles) {
        const auto path = folder / ranking::purged_file_name(f, app().profile, "2IT", s.CategoryMonth);
        if (std::filesystem::exists(path)) before[f] = base::read_lines(path);
    }
    ASSERT_GE(before.size(), 6u);
    const Lines& ranking_rows = before.at(ranking::PurgedFile::Ranking);
    const std::string call = records::RankingLine::call(ranking_rows.at(5));
    const auto report = folder / records::error_report_file_name("2IT", call, s.CategoryMonth);
    ASSERT_TRUE(std::filesystem::exists(report)) << report;

    w.Visualizza_solo_classifica->click();
    w.Cancella_log->click();
    road.dialogs().next_answers = {ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes};
    w.visualizza_classifica.user_select(5);
    ASSERT_TRUE(road.dialogs().next_answers.empty());
    ASSERT_EQ(s.DeletionDoneFlag, 1) << road.dialogs().messages.back();

    // Each file lost exactly the station's own lines; every other line is as it was, in its order.
    std::map<ranking::PurgedFile, Lines> removed, after;
    for (const auto& [f, lines] : before) {
        SCOPED_TRACE(ranking::purged_file_name(f, app().profile, "2IT", s.CategoryMonth));
        after[f] = base::read_lines(folder / ranking::purged_file_name(f, app().profile, "2IT", s.CategoryMonth));
        std::size_t j = 0;
        for (const std::string& line : lines) {
            if (j < after[f].size() && after[f][j] == line) ++j;
            else removed[f].push_back(line);
        }
        EXPECT_EQ(j, after[f].size()) << "the lines left are the old lines in their order";
        for (const std::string& line : removed[f]) EXPECT_TRUE(ranking::owned_by_station(f, line, call, "2IT")) << line;
        for (const std::string& line : after[f]) EXPECT_FALSE(ranking::owned_by_station(f, line, call, "2IT")) << line;
    }
    EXPECT_EQ(removed[ranking::PurgedFile::Ranking].size(), 1u);
    EXPECT_EQ(removed[ranking::PurgedFile::Entrants].size(), 1u);
    EXPECT_FALSE(removed[ranking::PurgedFile::Library].empty());
    EXPECT_FALSE(std::filesystem::exists(report));
    const auto moved_back = app().input_folder() / ("2IT_" + ranking::LogNamePart(call) + ".edi");
    ASSERT_TRUE(std::filesystem::exists(moved_back)) << moved_back;

    // Step 3 again: the log goes in once more and puts back the same lines, at the end.
    w.esci_da_cla.click();
    road.read_all();
    EXPECT_FALSE(std::filesystem::exists(moved_back));
    for (const auto& [f, lines] : after) {
        SCOPED_TRACE(ranking::purged_file_name(f, app().profile, "2IT", s.CategoryMonth));
        Lines expected = lines;
        expected.insert(expected.end(), removed[f].begin(), removed[f].end());
        EXPECT_EQ(base::read_lines(folder / ranking::purged_file_name(f, app().profile, "2IT", s.CategoryMonth)), expected);
    }
    EXPECT_TRUE(std::filesystem::exists(report));
}

}  // namespace
