// FlushRefusedTest.cpp — step 3's batch whose last flush the disk refuses (the barrier: the
// category files the insertions appended to), then a step that writes into the category (step 6,
// a deletion), then the start. The reading's message says what is so (the logs are in the
// category, their files not yet safe on the disk); the later step settles the insertion's journal
// first (the flush made again, the journal removed) or is refused and told; and the start finds
// every inserted station whole: no log is undone behind the manager's back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "intake/Insertion.h"
#include "ranking/CallAreaSplit.h"
#include "records/RankingRecords.h"
#include "road/ContestRoad.h"
#include "shell/MainWindow.h"

namespace {

namespace fs = std::filesystem;
using records::RankingLine;

contestgen::ContestOptions flush_contest() {
    contestgen::ContestOptions o;
    o.Seed = 72;
    o.Stations = 5;
    o.QsosPerStation = 3;
    o.Year = 2024;
    o.ForeignShare = 0;
    return o;
}

// The disk refuses the flush of the stations' error reports, files that neither step 6 nor a
// deletion writes over: the later step would run whole were it not held back.
bool refused_flush(base::RewriteStep step, const fs::path& target) {
    return step == base::RewriteStep::Flush && target.extension() == ".err";
}

bool area_rankings_written(const fs::path& category) {
    const std::vector<std::string> names = base::list_files(category);
    return std::any_of(names.begin(), names.end(), [](const std::string& n) { return ranking::is_area_ranking_name("2IT", n); });
}

bool contains(const std::vector<std::string>& messages, const std::string& piece) {
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.find(piece) != std::string::npos; });
}

// The calls of the ranking's rows.
std::set<std::string> ranked_calls(intake_road::ContestRoad& road) {
    std::set<std::string> calls;
    if (!fs::exists(road.ranking_file())) return calls;
    const std::vector<std::string> lines = base::read_rows(road.ranking_file());
    for (std::size_t i = 1; i < lines.size(); ++i) calls.insert(base::trim(RankingLine::call(lines[i])));
    return calls;
}

struct Row {
    const char* name;
    bool disk_mended;  // the disk takes the flush again before the later step
    bool deletion;     // the later step: a deletion (else step 6)
};

TEST(FlushRefused, ABatchWhoseLastFlushIsRefusedIsNeverUndoneBehindTheManagersBack) {
    const contestgen::Contest contest = contestgen::GenerateContest(flush_contest());
    for (const Row& row : {Row{"step 6, the disk still refusing", false, false}, Row{"step 6, the disk mended", true, false},
                           Row{"a deletion, the disk still refusing", false, true}, Row{"a deletion, the disk mended", true, true}}) {
        SCOPED_TRACE(row.name);
        intake_road::ContestRoad road(contest);
        road.start();
        road.recalculate();
        road.rename();
        const fs::path journal = intake::insertion_journal_path(road.app().data_folder());
        const fs::path category = road.app().category_folder();
        {
            base::RewriteFaultScope disk(refused_flush);
            road.dialogs().messages.clear();
            road.read_all();
        }
        // Every log is in the category; the message says so, and never that the log stays.
        ASSERT_TRUE(base::list_files(road.app().input_folder()).empty());
        ASSERT_EQ(ranked_calls(road).size(), contest.Logs.size());
        const std::vector<std::string> told = road.dialogs().messages;
        ASSERT_TRUE(contains(told, " Errore del disco numero: 75")) << (told.empty() ? "no message" : base::to_utf8(told.back()));
        EXPECT_TRUE(contains(told, base::ansi(" I log inseriti sono nella categoria, ma i file della categoria non sono ancora salvati sul disco.")));
        EXPECT_FALSE(contains(told, base::ansi(" Il log non è stato modificato e resta dove si trova")));
        ASSERT_TRUE(fs::exists(journal));

        // The later step.
        std::string deleted;
        {
            std::optional<base::RewriteFaultScope> disk;
            if (!row.disk_mended) disk.emplace(refused_flush);
            road.dialogs().messages.clear();
            shell::MainWindow& main = road.app().main_window();
            if (!row.deletion) {
                main.cla_x_callarea_Click();
            } else {
                main.controlla_locatori_Click();
                checks::ChecksWindow& w = road.app().checks_window();
                if (w.is_visible()) {
                    w.Option3.click();
                    deleted = base::trim(RankingLine::call(w.listacall_banda.item(1)));
                    w.Visualizza_solo_classifica->click();
                    w.Cancella_log->click();
                    int item = -1;
                    for (int i = 1; i < w.visualizza_classifica.count(); ++i)
                        if (base::trim(RankingLine::call(w.visualizza_classifica.item(i))) == deleted) item = i;
                    ASSERT_GT(item, 0);
                    road.dialogs().next_answers = {ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes};
                    w.visualizza_classifica.user_select(item);
                }
            }
        }
        const std::vector<std::string> later = road.dialogs().messages;
        if (row.disk_mended) {
            // The flush made again, the journal gone, the step done.
            EXPECT_FALSE(fs::exists(journal));
            EXPECT_FALSE(contains(later, " Errore del disco numero: 75"));
            if (row.deletion) EXPECT_FALSE(deleted.empty()) << "step 4 did not open";
            else EXPECT_TRUE(area_rankings_written(category));
        } else {
            // Refused and told, naming the file; nothing of the category written.
            EXPECT_TRUE(fs::exists(journal));
            EXPECT_TRUE(contains(later, base::ansi(" l'opzione non è stata eseguita e nessun file della categoria è stato modificato.")))
                << (later.empty() ? "no message" : base::to_utf8(later.back()));
            EXPECT_TRUE(contains(later, " impossibile scrivere : " + category.string()));
            EXPECT_TRUE(deleted.empty()) << "step 4 opened";
            EXPECT_FALSE(area_rankings_written(category));
        }

        // The start, on a sound disk: every station inserted is whole (its log in the category
        // with its row), but for the one the manager deleted (its log back in "03").
        road.restart();
        EXPECT_FALSE(fs::exists(journal));
        const std::set<std::string> ranked = ranked_calls(road);
        for (const intake_road::ContestRoad::Renamed& r : road.renamed_logs()) {
            SCOPED_TRACE(r.call);
            const bool out = r.call == deleted;
            EXPECT_EQ(ranked.count(r.call), out ? 0u : 1u);
            EXPECT_EQ(base::file_exists(category, r.name), !out);
            EXPECT_EQ(base::file_exists(road.app().input_folder(), r.name), out);
        }
    }
}

// An insertion's journal that the program did not write, found by a later step (step 6): told as
// such, naming it, with the way on; nothing of the category written and the journal left as it is.
TEST(FlushRefused, AnInsertionJournalNotOursHoldsTheLaterStepBackAndIsToldAsSuch) {
    const contestgen::Contest contest = contestgen::GenerateContest(flush_contest());
    intake_road::ContestRoad road(contest);
    road.start();
    road.recalculate();
    road.rename();
    road.read_all();
    const fs::path journal = intake::insertion_journal_path(road.app().data_folder());
    const fs::path category = road.app().category_folder();
    ASSERT_FALSE(fs::exists(journal));
    const std::string forged = "not a journal of ours\r\n";
    base::rewrite_file(journal, forged);
    const std::vector<std::string> ranking_before = base::read_lines(road.ranking_file());

    road.dialogs().messages.clear();
    road.app().main_window().cla_x_callarea_Click();
    const std::vector<std::string> told = road.dialogs().messages;
    EXPECT_TRUE(contains(told, base::ansi(" Il file ") + journal.string() + base::ansi("\r non è un file di ripristino scritto dal programma")))
        << (told.empty() ? "no message" : base::to_utf8(told.back()));
    EXPECT_TRUE(contains(told, base::ansi("; poi ripeti l'opzione.")));
    EXPECT_FALSE(contains(told, " Errore del disco numero"));
    EXPECT_FALSE(area_rankings_written(category));
    EXPECT_EQ(base::read_lines(road.ranking_file()), ranking_before);
    EXPECT_EQ(base::read_file(journal), forged);
}

}  // namespace
