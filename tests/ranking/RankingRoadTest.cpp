// RankingRoadTest.cpp — the checks window's category ranking on a category built by the intake from
// a generated contest: menu step 4 lists every row and selects the first unchecked one, go-to-call
// finds a station, each station checked and stored, then the sort gives the order of the final
// scores; and a station's log deleted from every file of the category and inserted again.
#include <gtest/gtest.h>

#include <map>

#include "base/DurableWrite.h"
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

// Logs of calls with and without their affixes, inserted by steps 1 to 3 under the names step 2
// gave them ("/IX1" leaves "IX1" after the "I_" it cuts, "/IV3" the "V3" after "IK_", "IV3/" goes,
// "/P" goes and the name it leaves is taken, so the insertion numbers it). A prefix without a digit
// ("IK/QQ1ABC") never reaches the ranking: the reader refuses a call with no digit before its "/".
const contestgen::Contest& affixed_contest() {
    static const contestgen::Contest contest = [] {
        contestgen::ContestOptions options;
        options.Seed = 5;
        options.Stations = 6;
        options.QsosPerStation = 4;
        options.Year = 2024;
        contestgen::Contest c = contestgen::GenerateContest(options);
        // Copies of the logs of Italian stations (an Italian call's log declares an Italian locator).
        std::vector<contestgen::GeneratedLog> italian;
        for (std::size_t i = 0; i < c.Logs.size(); ++i)
            if (c.Stations[i].Country == "I") italian.push_back(c.Logs[i]);
        for (const char* call : {"QQ1LOI", "QQ1LOI/IX1", "QQ3LIK/IV3", "IV3/QQ1ABC"}) {
            contestgen::GeneratedLog log = italian.at(c.Logs.size() % italian.size());
            for (std::string& line : log.Lines)
                if (base::starts_with(line, "PCall=")) line = std::string("PCall=") + call;
            log.FileName = base::replace_all(call, "/", "-") + ".edi";
            log.Owner = call;
            c.Logs.push_back(std::move(log));
        }
        return c;
    }();
    return contest;
}

// The deletion finds each station's log where the insertion put it, by its call line, moves it
// back under that name, says so, and leaves every other station's log; with a corrected log of the same name
// waiting, the deleted log is kept in "Log cancellati", the message says so, and the program starts
// again on the folder, reading nothing of it.
TEST(DeletionRoad, EachLogGoesWhereTheDeletionSaysAndTheProgramStartsAgain) {
    const auto inserted = intake_road::inserted_contest(affixed_contest());
    intake_road::ContestRoad& road = *inserted;
    shell::App& app = road.app();
    const auto category = app.category_folder();
    // A log sent later whose name, once step 2 cut its "/P", is taken in the category folder.
    contestgen::GeneratedLog portable = affixed_contest().Logs.back();
    for (std::string& line : portable.Lines)
        if (base::starts_with(line, "PCall=")) line = "PCall=QQ1ABC/P";
    portable.FileName = "QQ1ABC-P.edi";
    portable.Owner = "QQ1ABC/P";
    road.receive_again(portable);
    road.read_all();
    ASSERT_TRUE(base::list_files(app.input_folder()).empty());
    const std::string other_station = base::read_file(category / "2IT_QQ1LOI.edi");

    checks::ChecksWindow& w = road.open_checks();
    w.Visualizza_solo_classifica->click();
    w.Cancella_log->click();
    auto delete_station = [&](const std::string& call) {
        int row = -1;
        for (int i = 1; i < w.visualizza_classifica.count(); ++i)
            if (base::trim(base::left(w.visualizza_classifica.item(i), 12)) == call) row = i;
        ASSERT_GT(row, 0) << call;
        road.dialogs().messages.clear();
        road.dialogs().next_answers = {ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes};
        w.visualizza_classifica.user_select(row);
        ASSERT_EQ(app.shared.DeletionDoneFlag, 1) << call;
    };
    const struct {
        const char* call;
        const char* name;  // in the category folder, then back in "03 Log da inserire"
    } cases[] = {
        {"QQ1LOI/IX1", "2IT_QQ1LOIX1.edi"},
        {"QQ3LIK/IV3", "2IT_QQ3LIV3.edi"},
        {"IV3/QQ1ABC", "2IT_QQ1ABC.edi"},
        {"QQ1ABC/P", "2IT_QQ1ABC 2.edi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const std::string bytes = base::read_file(category / c.name);
        delete_station(c.call);
        // The three questions, then where the log is, under its name there.
        ASSERT_EQ(road.dialogs().messages.size(), 4u) << road.dialogs().messages.back();
        EXPECT_NE(road.dialogs().messages.back().find(base::ansi(" Ora il log è nella cartella '03 Log da inserire':\r ") + c.name + "\r"),
                  std::string::npos)
            << road.dialogs().messages.back();
        EXPECT_FALSE(std::filesystem::exists(category / c.name));
        EXPECT_EQ(base::read_file(app.input_folder() / c.name), bytes);
    }
    EXPECT_EQ(base::read_file(category / "2IT_QQ1LOI.edi"), other_station);

    // A corrected log of the next station waits under its name: the deleted one goes to "Log
    // cancellati", and the message says where.
    const std::string call = "QQ1LOI";
    const std::string deleted = base::read_file(category / "2IT_QQ1LOI.edi");
    const std::string corrected = base::replace_all(deleted, "TName=", "TName=corrected ");
    base::rewrite_file(app.input_folder() / "2IT_QQ1LOI.edi", corrected);
    delete_station(call);
    const std::string kept = "2IT_QQ1LOI.edi - cancellato dalla classifica.edi";
    EXPECT_EQ(road.dialogs().messages.back(),
              base::ansi(" Nella cartella '03 Log da inserire' c'è già il log 2IT_QQ1LOI.edi, che non è stato sostituito.\r") +
                  base::ansi(" Il log cancellato dalla classifica è stato messo nella cartella 'Trofeo_Zenta/Log cancellati' come:\r ") +
                  kept);
    EXPECT_EQ(base::read_file(app.data_folder() / "Log cancellati" / kept), deleted);
    EXPECT_EQ(base::read_file(app.input_folder() / "2IT_QQ1LOI.edi"), corrected);
    w.esci_da_cla.click();

    // The program started again on the folder goes on to the month window; the reader takes the
    // logs waiting and nothing of "Log cancellati".
    road.dialogs().messages.clear();
    road.restart();  // a new App: the one above is gone
    for (const std::string& m : road.dialogs().messages) EXPECT_EQ(m.find("ricontrol"), std::string::npos) << m;
    road.read_all();
    EXPECT_TRUE(base::list_files(road.app().input_folder()).empty());
    EXPECT_EQ(base::list_files(road.app().data_folder() / "Log cancellati"), std::vector<std::string>{kept});
    EXPECT_EQ(base::read_file(road.app().data_folder() / "Log cancellati" / kept), deleted);
    int rows_of_call = 0;
    for (const std::string& row : base::read_lines(road.ranking_file())) rows_of_call += records::RankingLine::call(row) == call;
    EXPECT_EQ(rows_of_call, 1);
    EXPECT_NE(base::read_file(category / "2IT_QQ1LOI.edi").find("TName=corrected"), std::string::npos);
}

}  // namespace
