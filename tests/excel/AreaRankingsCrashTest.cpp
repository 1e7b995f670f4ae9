// AreaRankingsCrashTest.cpp — menu step 6 killed at every change of the disk it makes, and step 7
// after it. The program started again on what each kill left finds the fourteen area rankings all
// old or all new, no journal left; going on as the menus lead, step 7 publishes the call-area
// sheets. Step 7 refuses, naming what is missing and what to
// do, area rankings that are not whole: one missing, or a step 6 that did not end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "ExcelFixture.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Replacement.h"
#include "excel/ExcelWindow.h"
#include "ranking/CallAreaSplit.h"
#include "road/CrashRoad.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

contestgen::ContestOptions options() {
    contestgen::ContestOptions o;
    o.Seed = 23;
    o.Stations = 10;
    o.QsosPerStation = 8;
    o.Year = 2024;
    return o;
}

// The area rankings of the category folder, by name.
Files area_files(intake_road::ContestRoad& road) {
    Files out;
    for (const auto& e : fs::directory_iterator(road.app().category_folder())) {
        const std::string name = e.path().filename().string();
        if (name.find("Classifica x call area") != std::string::npos && name.size() > 4 && name.substr(name.size() - 4) == ".cla")
            out[name] = testing_support::read_bytes(e.path());
    }
    return out;
}

// Step 7 with the call-area sheets, as the manager takes it: the last message it shows.
std::string step_seven(intake_road::ContestRoad& road) {
    road.app().main_window().CLA_mese_excel_Click();
    excel::ExcelWindow& x = road.app().excel_window();
    x.SI_callarea.click();
    x.Conferma_stat.click();
    x.crea_cla_band_xls_01.click();
    return road.dialogs().messages.empty() ? std::string() : road.dialogs().messages.back();
}

constexpr std::string_view kPublished = " Procedura terminata correttamente.";

TEST(AreaRankingsCrash, AKilledStepSixLeavesTheAreaRankingsAllOldOrAllNewAndStepSevenPublishesThemWhole) {
    auto road = intake_road::inserted_contest(options());
    shell::MainWindow& main = road->app().main_window();
    // The earlier area rankings split the ranking as inserted; the checks change it since.
    main.cla_x_callarea->click();
    road->close_every_row_and_sort();
    const Files old = area_files(*road);
    ASSERT_EQ(old.size(), 14u);
    Files fresh;
    const ranking::CallAreaSplitResult split = ranking::split_by_call_area(base::read_rows(road->ranking_file()));
    for (const auto& area : split.areas)
        fresh[ranking::call_area_ranking_file_name("2IT", area.area, road->app().shared.CategoryMonth)] = base::join_lines(area.lines);
    ASSERT_NE(old, fresh);

    intake_road::CrashTable table(*road);
    std::set<Files> gone_on;
    const std::size_t points = table.run([&] { main.cla_x_callarea->click(); },
                                         [&](const testing_support::KilledRun& run, intake_road::ContestRoad& again) {
                                             const Files left = area_files(again);
                                             EXPECT_TRUE(left == old || left == fresh) << left.size() << " area rankings";
                                             EXPECT_FALSE(fs::exists(ranking::area_rankings_journal(again.app().category_folder(), "2IT")));
                                             if (!run.killed) {
                                                 EXPECT_EQ(left, fresh);
                                             }
                                             // Going on: step 7 (once for each state a kill leaves: the same
                                             // files publish the same). The old area rankings are older than
                                             // the ranking, checked since: step 7 names step 6, which the
                                             // manager runs again.
                                             if (!gone_on.insert(left).second) return;
                                             if (left == old) {
                                                 EXPECT_NE(step_seven(again).find("Esegui di nuovo il passo 6"), std::string::npos);
                                                 again.app().excel_window().torna_casa.click();
                                                 again.app().main_window().cla_x_callarea->click();
                                             }
                                             EXPECT_EQ(step_seven(again).substr(0, kPublished.size()), kPublished);
                                             EXPECT_EQ(area_files(again).size(), 14u);
                                         });
    EXPECT_GT(points, 28u);
    ::testing::Test::RecordProperty("kill_points", static_cast<int>(points));
}

class StepSevenAreas : public excel_testing::ExcelTest {
protected:
    const std::vector<std::string> names() {
        std::vector<std::string> out;
        for (geo::CallArea area : ranking::split_areas()) out.push_back(ranking::call_area_ranking_file_name("2IT", area, "GENNAIO 2024"));
        return out;
    }
    void write_areas() { split_ranking(); }
    fs::path category() { return dir.path() / folder(); }
    // The ranking without the row of a call, or with a row added at its end.
    void drop_row(const std::string& call) {
        std::string kept;
        for (const std::string& line : base::read_lines(category() / ranking_name()))
            if (line.substr(0, call.size()) != call) kept += line + "\r\n";
        write(folder() + ranking_name(), kept);
    }
    void add_row(const std::string& row) { write(folder() + ranking_name(), read(folder() + ranking_name()) + row + "\r\n"); }
};

// An area ranking missing, older than the ranking (what it holds is not what the split of the
// ranking gives it now: a station deleted from the ranking, a late log inserted since step 6), or a
// step 6 that did not end (its journal waits): the export stops before anything is made, naming
// what is missing or older and step 6; once step 6 has run, it publishes. The area rankings'
// times play no part: what they hold is compared.
TEST_F(StepSevenAreas, RefusesAreaRankingsThatAreNotWholeNamingWhatIsMissingAndStepSix) {
    struct Case {
        const char* what;
        std::function<void()> break_it;
        std::string told;
    };
    const std::string step_six = "\r Esegui di nuovo il passo 6) Classifica x call area, poi ripeti la classifica excel.";
    const Case cases[] = {
        {"one area ranking missing", [this] { fs::remove(category() / names()[4]); },
         base::ansi(" La classifica excel non è stata creata: mancano le classifiche per call area\r   2IT - I 3 Classifica x call "
                    "area gennaio 2024.cla") + step_six},
        {"a station deleted from the ranking since step 6", [this] { drop_row("IQ5S5 "); },
         base::ansi(" La classifica excel non è stata creata: le classifiche per call area sono più vecchie della classifica "
                    "2IT Classifica Mensile 144 gennaio 2024.cla\r (un log cancellato, inserito o ricontrollato dopo il passo 6):\r"
                    "   2IT - I 5 Classifica x call area gennaio 2024.cla") + step_six},
        {"a late log inserted since step 6", [this] { add_row(excel_testing::station_row(13, 7)); },
         base::ansi(" La classifica excel non è stata creata: le classifiche per call area sono più vecchie della classifica "
                    "2IT Classifica Mensile 144 gennaio 2024.cla\r (un log cancellato, inserito o ricontrollato dopo il passo 6):\r"
                    "   2IT - I 7 Classifica x call area gennaio 2024.cla") + step_six},
        {"a step 6 that did not end",
         [this] {
             base::write_journal(category() / "2IT classifiche x call area.journal",
                                 {std::string(base::kReplacementJournalKind), {{names()[0] + ".tmp7", names()[0], ""}}});
         },
         base::ansi(" La classifica excel non è stata creata: il passo 6) Classifica x call area non è terminato.") + step_six},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_ranking(12);
        write_areas();
        app().excel_window().Frame_statistica.show();  // as menu step 7 shows the window
        c.break_it();
        auto& w = open_window(false, true);
        dialogs.expect_message(c.told);
        w.crea_cla_band_xls_01.click();
        ASSERT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
        EXPECT_FALSE(fs::exists(dir.path() / workbook_name())) << "nothing published";
        EXPECT_TRUE(w.crea_cla_band_xls_01.is_visible()) << "the export can be run again";
        fs::remove(category() / "2IT classifiche x call area.journal");
    }
    // The area rankings whole again: published, every area with its sheet.
    write_areas();
    app().excel_window().Frame_statistica.show();
    auto& w = open_window(false, true);
    export_workbook(w, workbook_name());
    EXPECT_TRUE(read_back(dir.path() / workbook_name(),
                          {testing_support::tsv({"sheets", "2IT-144|2IT-TUTTO|2IT i0|2IT i1|2IT i2|2IT i3|2IT iv3|2IT in3|2IT i4|2IT i5|"
                                                           "2IT i6|2IT i7|2IT i8|2IT it9|2IT is0|2IT ix1"})},
                          dir));
}

}  // namespace
