// NextYearTest.cpp — the next year's contest over last year's category folder: the folder that
// holds another contest month's files is never relabelled, read against or written to; the
// manager is told, naming the folder and the contest it holds, to move its files away before the
// new contest's logs are read; nothing is refused or moved for it. Once the files are moved away,
// the new contest's logs go in as into a new category.
#include <gtest/gtest.h>

#include <map>

#include "TempDir.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"
#include "stats/StatisticsWindow.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

contestgen::ContestOptions contest_of(int year) {
    contestgen::ContestOptions options;
    options.Seed = year == 2024 ? 31 : 32;
    options.Stations = 6;
    options.QsosPerStation = 6;
    options.Year = year;
    return options;
}

// Every file below a folder, by its path from there, with its bytes.
Files files_below(const fs::path& folder) {
    Files out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[fs::relative(e.path(), folder).generic_string()] = testing_support::read_bytes(e.path());
    return out;
}

std::string told(intake_road::ContestRoad& road, const std::string& held, const std::string& month) {
    return " Attenzione: la cartella " + road.app().category_folder().string() + "\r contiene i file del contest " + held +
           ".\r Prima di leggere i log del contest " + month +
           " sposta tutti i suoi file in un'altra cartella:\r il programma non li legge e non li modifica per il nuovo contest.";
}

std::size_t count_of(const std::vector<std::string>& messages, const std::string& text) {
    return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), text));
}

TEST(NextYear, LastYearsCategoryIsNeverRelabelledOrReadAgainstAndTheManagerIsToldToMoveItsFiles) {
    auto road = intake_road::inserted_contest(contest_of(2024));
    const contestgen::Contest& next = intake_road::generated_contest(contest_of(2025));
    const fs::path category = road->app().category_folder();
    const fs::path data = road->app().data_folder();
    const Files last_year = files_below(category);
    const std::string month_to_check = testing_support::read_bytes(data / "mese_verifica.dat");
    ASSERT_EQ(month_to_check, "GENNAIO 2024\r\n");
    ASSERT_TRUE(last_year.count("2IT data contest.dat"));

    // The manager picks 2025 in the month window: told, nothing relabelled, the program goes on.
    road->dialogs().messages.clear();
    road->restart(2025);
    EXPECT_EQ(count_of(road->dialogs().messages, told(*road, "GENNAIO 2024", "GENNAIO 2025")), 1u)
        << (road->dialogs().messages.empty() ? "no message" : base::to_utf8(road->dialogs().messages.front()));
    EXPECT_EQ(road->app().shared.CategoryMonth, "GENNAIO 2025");
    EXPECT_EQ(files_below(category), last_year);
    EXPECT_EQ(testing_support::read_bytes(data / "mese_verifica.dat"), month_to_check);

    // Every other step that reads or writes the category (4 to 7, the statistics and maps, the
    // absent stations) is told as well and does not start: the main window stays, no file changes.
    {
        shell::MainWindow& main = road->app().main_window();
        const std::vector<std::pair<const char*, void (shell::MainWindow::*)()>> steps{
            {"step 4", &shell::MainWindow::controlla_locatori_Click},
            {"step 6", &shell::MainWindow::cla_x_callarea_Click},
            {"step 7", &shell::MainWindow::CLA_mese_excel_Click},
            {"statistics", &shell::MainWindow::statistiche_Click},
            {"absent stations", &shell::MainWindow::assenti_Click}};
        for (const auto& [step, click] : steps) {
            SCOPED_TRACE(step);
            road->dialogs().messages.clear();
            (main.*click)();
            ASSERT_FALSE(road->dialogs().messages.empty());
            EXPECT_EQ(road->dialogs().messages, std::vector<std::string>{told(*road, "GENNAIO 2024", "GENNAIO 2025")})
                << base::to_utf8(road->dialogs().messages.front());
            EXPECT_TRUE(main.is_visible());
            EXPECT_EQ(files_below(category), last_year);
        }
    }

    // The new contest's logs through steps 1 and 2, then step 3: none is read, refused or moved.
    for (std::size_t i = 0; i < 3; ++i) road->receive_again(next.Logs[i]);
    const std::vector<std::string> waiting = base::list_files(road->app().input_folder());
    ASSERT_EQ(waiting.size(), 3u);
    road->dialogs().messages.clear();
    road->read_all();
    EXPECT_GE(count_of(road->dialogs().messages, told(*road, "GENNAIO 2024", "GENNAIO 2025")), 1u);
    EXPECT_EQ(road->dialogs().messages.size(), count_of(road->dialogs().messages, told(*road, "GENNAIO 2024", "GENNAIO 2025")))
        << base::to_utf8(road->dialogs().messages.front());
    EXPECT_TRUE(road->dialogs().inputs.empty()) << "no contest date asked against last year's folder";
    EXPECT_EQ(base::list_files(road->app().input_folder()), waiting);
    EXPECT_TRUE(base::list_files(data / "Log doppi").empty());
    EXPECT_TRUE(base::list_files(road->app().review_folder()).empty());
    EXPECT_EQ(files_below(category), last_year);
    EXPECT_EQ(testing_support::read_bytes(data / "mese_verifica.dat"), month_to_check);

    // A folder holding only a piece of last year's contest is told as well: its ranking, or its
    // contest-date file (moved back one at a time into the emptied folder).
    const fs::path kept = road->folder() / "Zenta 2024";
    fs::create_directories(kept);
    for (const auto& e : fs::directory_iterator(category)) fs::rename(e.path(), kept / e.path().filename());
    base::forget_kept_names();
    for (const std::string name : {std::string("2IT Classifica Mensile 144 gennaio 2024.cla"), std::string("2IT data contest.dat"),
                                   std::string("mese.dat")}) {
        SCOPED_TRACE(name);
        fs::copy_file(kept / name, category / name);
        base::forget_kept_names();
        road->dialogs().messages.clear();
        road->read_all();
        EXPECT_GE(count_of(road->dialogs().messages, told(*road, "GENNAIO 2024", "GENNAIO 2025")), 1u);
        EXPECT_EQ(base::list_files(road->app().input_folder()), waiting);
        EXPECT_EQ(base::list_files(category), std::vector<std::string>{name});
        fs::remove(category / name);
        base::forget_kept_names();
    }

    // Last year's files moved away (as the message says): the new contest goes in as into a new
    // category, its month files written, its date asked and proposed for January 2025.
    road->dialogs().messages.clear();
    road->read_all();
    EXPECT_TRUE(base::list_files(road->app().input_folder()).empty());
    EXPECT_EQ(testing_support::read_bytes(data / "mese_verifica.dat"), "GENNAIO 2025\r\n");
    EXPECT_EQ(testing_support::read_bytes(category / "mese.dat"), "GENNAIO 2025\r\n");
    EXPECT_EQ(testing_support::read_bytes(category / "2IT data contest.dat"), "2IT 250119\r\n");
    EXPECT_EQ(base::read_lines(category / "2IT Classifica Mensile 144 gennaio 2025.cla").size(), 4u);
    EXPECT_EQ(files_below(kept), last_year) << "last year's files stay as they were";
    // And the next start finds the two month files in agreement.
    road->restart(2025);
    EXPECT_EQ(count_of(road->dialogs().messages, told(*road, "GENNAIO 2024", "GENNAIO 2025")), 0u);
    EXPECT_TRUE(road->app().main_window().controlla_locatori->is_enabled());
}

// The month given by hand ("Assegna il nome del mese") follows the month window's rule: over a
// folder of last year's contest the manager is told first, nothing is relabelled, the month files
// are owed (written once the folder is free), and the program goes on with the month given.
TEST(NextYear, TheMonthGivenByHandIsToldAndOwedAsTheMonthWindowsIs) {
    auto road = intake_road::inserted_contest(contest_of(2024));
    const fs::path category = road->app().category_folder();
    const Files last_year = files_below(category);
    road->restart(2025);
    // As before any month was given: the category's month unknown, nothing owed.
    shell::Shared& s = road->app().shared;
    s.MonthAssignedFlag = 0;
    s.MonthFilesOwed = 0;
    s.CategoryMonth.clear();
    road->dialogs().messages.clear();
    road->dialogs().next_inputs = {std::string("gennaio 2025")};
    road->app().main_window().ass_mese->click();
    EXPECT_EQ(road->dialogs().messages, std::vector<std::string>{told(*road, "GENNAIO 2024", "GENNAIO 2025")});
    EXPECT_EQ(s.CategoryMonth, "GENNAIO 2025");
    EXPECT_EQ(s.MonthAssignedFlag, 1);
    EXPECT_EQ(s.MonthFilesOwed, 1);
    EXPECT_EQ(files_below(category), last_year);
}

// Map 7 on the program's windows: the statistics computed, the map frame, Map 7 (chosen at load),
// "Esegui". The messages it shows.
std::vector<std::string> map_seven(intake_road::ContestRoad& road) {
    road.dialogs().messages.clear();
    road.app().main_window().statistiche_Click();
    stats::StatisticsWindow& w = road.app().statistics_window();
    w.calcola_qso.click();
    w.mappa.click();
    w.map_frame.Option[6]->click();
    w.map_frame.esegui.click();
    w.esci.click();
    return road.dialogs().messages;
}

// The yearly squares list of the contest data folder across a year's turn: last year's list (which
// Map 7 made in January 2024) is another contest's file. The year-change message names it beside
// the category folder; Map 7 of January 2025 tells it, naming it and the contest it holds, leaves it
// byte for byte, and makes no snapshot of it for January 2025 and no month's list. Moved away, as
// the message says, the next Map 7 starts the year's list as January 2024 did.
TEST(NextYear, LastYearsSquaresListIsToldAndLeftAsItIs) {
    auto road = intake_road::inserted_contest(contest_of(2024));
    const contestgen::Contest& next = intake_road::generated_contest(contest_of(2025));
    const fs::path data = road->app().data_folder();
    const fs::path list = data / "XA  144  Squares_anno.ann";
    const std::string missing = " la lista degli squares dei mesi precedenti non esiste. verr" + base::ansi("à") +
                                " creata una lista a partire dal mese in corso \r oppure trasporta la lista annuale del mese "
                                "scorso nella directory di questo mese.   XA-B-C....   Squares_anno.ann)";

    // January 2024: the year's list is made.
    EXPECT_EQ(count_of(map_seven(*road), missing), 1u);
    ASSERT_TRUE(fs::exists(list));
    const std::string last_year = testing_support::read_bytes(list);
    ASSERT_FALSE(last_year.empty());

    // The year's turn: the message names the list too.
    road->dialogs().messages.clear();
    road->restart(2025);
    const std::string note = "\r Sposta anche la lista annuale degli squares del contest GENNAIO 2024:\r " + list.string();
    EXPECT_EQ(count_of(road->dialogs().messages, told(*road, "GENNAIO 2024", "GENNAIO 2025") + note), 1u)
        << (road->dialogs().messages.empty() ? "no message" : base::to_utf8(road->dialogs().messages.front()));

    // The category's files moved away as the message asks (the list left where it is), the new
    // contest's logs read; Map 7.
    const fs::path kept = road->folder() / "Zenta 2024";
    fs::create_directories(kept);
    for (const auto& e : fs::directory_iterator(road->app().category_folder())) fs::rename(e.path(), kept / e.path().filename());
    base::forget_kept_names();
    for (std::size_t i = 0; i < 3; ++i) road->receive_again(next.Logs[i]);
    road->read_all();
    ASSERT_EQ(base::read_lines(road->app().category_folder() / "2IT Classifica Mensile 144 gennaio 2025.cla").size(), 4u);
    const std::vector<std::string> told_2025 = map_seven(*road);
    const std::string other_year = " Attenzione: la lista annuale degli squares\r " + list.string() + base::ansi("\r è del contest ") +
                                   "GENNAIO 2024, non del contest GENNAIO 2025:" +
                                   base::ansi("\r non viene copiata né aggiornata, e la mappa mostra solo gli squares di questo "
                                              "mese.\r Spostala in un'altra cartella: la prossima Map 7 crea la lista del 2025.");
    EXPECT_EQ(count_of(told_2025, other_year), 1u) << (told_2025.empty() ? "no message" : base::to_utf8(told_2025.back()));
    EXPECT_EQ(testing_support::read_bytes(list), last_year) << "last year's list byte for byte";
    EXPECT_FALSE(fs::exists(data / "XA  144  Squares_anno_prima_di_gennaio 2025.ann"));
    EXPECT_FALSE(fs::exists(data / "XA  144  Squares_gennaio 2025.sqr"));

    // Moved away: the year's list starts anew.
    fs::rename(list, kept / list.filename());
    base::forget_kept_names();
    EXPECT_EQ(count_of(map_seven(*road), missing), 1u);
    EXPECT_TRUE(fs::exists(list));
    EXPECT_EQ(testing_support::read_bytes(kept / list.filename()), last_year);
}

}  // namespace
