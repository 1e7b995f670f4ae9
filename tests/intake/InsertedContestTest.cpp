// InsertedContestTest.cpp — the inserted contest the contest-level tests start from: each road
// on its own copy of one intake, the program started again on it, the notes of step 2 kept; and
// the ranking of either category, closed and sorted as the exports expect.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Files.h"
#include "base/LineIo.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

contestgen::ContestOptions small_contest(int band) {
    contestgen::ContestOptions options;
    options.Seed = 19;
    options.Stations = 8;
    options.QsosPerStation = 6;
    options.Band = band;
    options.Faults.WrongLocator = 0.05;
    return options;
}

TEST(InsertedContest, EachRoadHasItsOwnCopyOfOneIntakeWithItsNotes) {
    const auto first = intake_road::inserted_contest(small_contest(144));
    const auto second = intake_road::inserted_contest(small_contest(144));
    const contestgen::Contest& contest = first->contest();
    EXPECT_EQ(&second->contest(), &contest) << "one contest for equal options";
    EXPECT_EQ(&intake_road::generated_contest(small_contest(144)), &intake_road::generated_contest(small_contest(144)));

    // Each road on its own folder, the program started on it for January of the contest's year.
    ASSERT_NE(first->folder(), second->folder());
    for (intake_road::ContestRoad* road : {first.get(), second.get()}) {
        EXPECT_EQ(road->app().shared.CategoryMonth, "GENNAIO 2024");
        EXPECT_EQ(road->app().program_folder(), road->folder());
        EXPECT_EQ(road->ranking_file(), road->folder() / "Trofeo_Zenta" / "2IT" / "2IT Classifica Mensile 144 gennaio 2024.cla");
        EXPECT_EQ(base::read_lines(road->ranking_file()).size(), contest.Logs.size() + 1) << "every log inserted";
        EXPECT_TRUE(road->dialogs().messages.empty()) << road->dialogs().messages.front();
        EXPECT_TRUE(road->dialogs().inputs.empty());
        // The notes of step 2: each log's name in the input folder, and its bytes, now in the category.
        for (const contestgen::GeneratedLog& log : contest.Logs) {
            const std::string name = road->input_name(log.Owner);
            EXPECT_EQ(base::read_file(road->app().category_folder() / name), road->renamed_bytes(name)) << name;
        }
    }
    // What one road does stays in its folder.
    first->close_every_row_and_sort();
    base::delete_file(first->app().category_folder() / first->input_name(contest.Logs.front().Owner));
    EXPECT_NE(base::read_lines(first->ranking_file()), base::read_lines(second->ranking_file()));
    EXPECT_TRUE(base::file_exists(second->app().category_folder(), second->input_name(contest.Logs.front().Owner)));
    const auto third = intake_road::inserted_contest(small_contest(144));
    EXPECT_EQ(base::read_lines(third->ranking_file()), base::read_lines(second->ranking_file()));

    // Other options (a fault rate alone), another contest.
    contestgen::ContestOptions other = small_contest(144);
    other.Faults.WrongLocator = 0;
    const auto clean = intake_road::inserted_contest(other);
    EXPECT_NE(&clean->contest(), &contest);
    EXPECT_TRUE(clean->contest().Faults.empty());
    EXPECT_FALSE(contest.Faults.empty());
}

// A contest the test changed itself is inserted as changed: here with its last log held back.
TEST(InsertedContest, AContestChangedByTheTestIsInsertedAsChanged) {
    contestgen::Contest early = intake_road::generated_contest(small_contest(144));
    early.Logs.pop_back();
    const auto road = intake_road::inserted_contest(early);
    EXPECT_EQ(road->contest().Logs.size(), early.Logs.size());
    EXPECT_EQ(base::read_lines(road->ranking_file()).size(), early.Logs.size() + 1);
    const auto whole = intake_road::inserted_contest(small_contest(144));
    EXPECT_EQ(base::read_lines(whole->ranking_file()).size(), early.Logs.size() + 2);
}

// The 432 program's category: its own ranking file, every row closed and sorted by final score.
TEST(InsertedContest, TheRankingOfThe432CategoryIsClosedAndSorted) {
    const auto road = intake_road::inserted_contest(small_contest(432));
    const auto ranking = road->ranking_file();
    EXPECT_EQ(ranking, road->app().category_folder() / "3IT Classifica Mensile 432 gennaio 2024.cla");
    EXPECT_EQ(road->app().category_folder().filename(), "3IT");
    const auto inserted = base::read_lines(ranking);
    ASSERT_EQ(inserted.size(), road->contest().Logs.size() + 1);

    road->close_every_row_and_sort();
    const auto closed = base::read_lines(ranking);
    ASSERT_EQ(closed.size(), inserted.size());
    EXPECT_EQ(closed[0], inserted[0]);
    for (std::size_t i = 1; i < closed.size(); ++i) {
        EXPECT_FALSE(records::RankingLine::is_unchecked(closed[i])) << closed[i];
        if (i > 1) {
            EXPECT_GE(records::RankingLine::sort_key(closed[i - 1]), records::RankingLine::sort_key(closed[i]));
        }
        EXPECT_NE(std::find_if(inserted.begin() + 1, inserted.end(),
                               [&](const std::string& r) { return records::RankingLine::call(r) == records::RankingLine::call(closed[i]); }),
                  inserted.end());
    }
}

}  // namespace
