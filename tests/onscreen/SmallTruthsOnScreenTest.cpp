// SmallTruthsOnScreenTest.cpp — smaller things the windows showed that were not so, or controls
// that led nowhere, each a line of one table: on an inserted contest shown through the Qt
// presenter, the line drives the program as the manager does and gives what the manager is shown
// beside what is so.
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

#include "OnScreen.h"
#include "WorkbookCheck.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "excel/CallAreaSheets.h"
#include "excel/ExcelWindow.h"
#include "intake/ReaderMessages.h"
#include "ranking/CallAreaSplit.h"
#include "records/CategoryFileNames.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"
#include "stats/StatisticsWindow.h"

namespace {

namespace fs = std::filesystem;

contestgen::ContestOptions options(int band = 144) {
    contestgen::ContestOptions o;
    o.Seed = 41;
    o.Stations = 8;
    o.QsosPerStation = 10;
    o.Year = 2024;
    o.Band = band;
    return o;
}

// What the manager is shown, and what is so.
struct Seen {
    std::string shown, truth;
};

struct Line {
    const char* what;
    bool last_log_held_back;  // the contest inserted without its last log
    std::function<Seen(intake_road::ContestRoad&, onscreen::Screen&)> run;
};

void PrintTo(const Line& l, std::ostream* os) { *os << l.what; }

std::string last_message(intake_road::ContestRoad& road) {
    return road.dialogs().messages.empty() ? std::string("(no message)") : base::to_utf8(road.dialogs().messages.back());
}

// The statistics computed and the map frame shown, as the manager reaches it.
stats::StatisticsWindow& map_frame(intake_road::ContestRoad& road) {
    road.app().main_window().statistiche_Click();
    stats::StatisticsWindow& w = road.app().statistics_window();
    w.calcola_qso.click();
    w.mappa.click();
    onscreen::settle();
    return w;
}

// "Qso in cat." after the last log of a batch: the QSOs of the category's library, this log's
// included (it showed the count before it).
Seen qso_in_category(intake_road::ContestRoad& road, onscreen::Screen& screen) {
    const contestgen::Contest& whole = intake_road::generated_contest(options());
    road.receive_again(whole.Logs.back());
    road.read_all();
    onscreen::settle();
    auto* box = qobject_cast<QLineEdit*>(screen.widget(road.app().main_window().perc_mem));
    const fs::path library = road.app().category_folder() / records::library_file_name("2IT");
    return {"Qso in cat. " + (box ? box->text().toStdString() : std::string("(not shown)")),
            "Qso in cat. " + std::to_string(base::read_rows(library, base::kMostTableRows, 0, base::kQsoFieldRows).size())};
}

// Map 7's option button, chosen at load, clicked again: still the chosen map on the screen.
Seen map_seven_clicked_again(intake_road::ContestRoad& road, onscreen::Screen& screen) {
    stats::MapFrame& frame = map_frame(road).map_frame;
    auto* seven = qobject_cast<QRadioButton*>(screen.widget(*frame.Option[6]));
    if (!seven) return {"Map 7 not shown", "Map 7 chosen"};
    QTest::mouseClick(seven, Qt::LeftButton, {}, QPoint(6, seven->height() / 2));
    onscreen::settle();
    std::string chosen;
    for (int n = 1; n <= 7; ++n)
        if (auto* b = qobject_cast<QRadioButton*>(screen.widget(*frame.Option[static_cast<std::size_t>(n - 1)])); b && b->isChecked())
            chosen += "Map " + std::to_string(n) + " chosen";
    return {chosen.empty() ? "no map chosen" : chosen, "Map 7 chosen"};
}

// A log of the 432 MHz contest given to orvik144: moved for review on the manager's "No", and the
// manager told where it went.
Seen log_of_another_band(intake_road::ContestRoad& road, onscreen::Screen&) {
    const std::vector<std::string> before = base::list_files(road.app().review_folder());
    road.receive_again(intake_road::generated_contest(options(432)).Logs.front());
    road.dialogs().messages.clear();
    road.read_all();
    std::vector<std::string> moved;
    for (const std::string& name : base::list_files(road.app().review_folder()))
        if (std::find(before.begin(), before.end(), name) == before.end()) moved.push_back(name);
    if (moved.size() != 1) return {std::to_string(moved.size()) + " logs moved for review", "1 log moved for review"};
    const std::string told = intake::msg::moved_for_review((road.app().review_folder() / moved.front()).string());
    const auto& m = road.dialogs().messages;
    return {std::find(m.begin(), m.end(), told) != m.end() ? base::to_utf8(told) : last_message(road), base::to_utf8(told)};
}

// The ranking-only view over a ranking that is none the program wrote (saved with LF line ends
// since its load: the view tells it and lists nothing): "Cancella un Log" enables no deletion and
// says why.
Seen deletion_over_a_refused_ranking(intake_road::ContestRoad& road, onscreen::Screen&) {
    checks::ChecksWindow& w = road.open_checks();
    const std::string bytes = testing_support::read_bytes(road.ranking_file());
    testing_support::write_bytes(road.ranking_file(), base::replace_all(bytes, "\r\n", "\n"));
    w.Visualizza_solo_classifica->click();
    road.dialogs().messages.clear();
    w.Cancella_log->click();
    return {last_message(road) + " | deletion enabled: " + std::to_string(road.app().shared.DeletionEnabledFlag),
            base::to_utf8(base::ansi(" Nessun log da cancellare: la classifica mostrata non ha righe.\r Correggi la classifica (o "
                                     "inserisci i log) ed entra di nuovo in 'Solo Classifica'.")) +
                " | deletion enabled: 0"};
}

// A log put into "01 Log da RICALCOLARE" while the program runs: step 1 offered when the main
// window shows again (here back from the statistics).
Seen log_put_into_01(intake_road::ContestRoad& road, onscreen::Screen& screen) {
    shell::MainWindow& main = road.app().main_window();
    const contestgen::GeneratedLog& log = intake_road::generated_contest(options()).Logs.front();
    testing_support::write_bytes(road.app().recalc_folder() / log.FileName, base::join_lines(log.Lines));
    map_frame(road).esci.click();
    onscreen::settle();
    QAction* step_one = screen.presenter.action(*main.restore_1KM);
    return {std::string("step 1 ") + (step_one && step_one->isEnabled() ? "offered" : "not offered"), "step 1 offered"};
}

// The yearly squares list with a control byte in a square: told naming it, and not merged.
Seen control_byte_in_the_yearly_list(intake_road::ContestRoad& road, onscreen::Screen&) {
    const fs::path data = road.app().data_folder();
    const fs::path list = data / "XA  144  Squares_anno.ann";
    const std::string bytes = "JM\x01" "78\r\nJN45\r\n";
    testing_support::write_bytes(list, bytes);
    testing_support::write_bytes(data / "XA  144  Squares_anno_prima_di_gennaio 2024.ann", "JN45\r\n");
    stats::StatisticsWindow& w = map_frame(road);
    road.dialogs().messages.clear();
    w.map_frame.esegui.click();
    const bool named = !road.dialogs().messages.empty() && base::contains(road.dialogs().messages.back(), list.string());
    return {std::string(testing_support::read_bytes(list) == bytes ? "kept" : "merged") + (named ? ", told naming it" : ", not told"),
            "kept, told naming it"};
}

// A call-area sheet of an area without stations: its headings, no position and no empty row.
Seen empty_area_sheet(intake_road::ContestRoad& road, onscreen::Screen&) {
    shell::App& app = road.app();
    road.close_every_row_and_sort();
    app.main_window().cla_x_callarea->click();
    const std::string* sheet = nullptr;
    std::string name;
    for (const excel::CallAreaSheet& area : excel::kCallAreas) {
        const fs::path file = app.category_folder() / ranking::call_area_ranking_file_name("2IT", area.area, app.shared.CategoryMonth);
        if (base::read_lines(file).size() == 1) {
            name = std::string("2IT") + area.sheet_suffix;
            sheet = &name;
            break;
        }
    }
    if (!sheet) return {"every area has a station", "an area without stations"};
    app.main_window().CLA_mese_excel_Click();
    excel::ExcelWindow& x = app.excel_window();
    x.SI_callarea.click();
    x.Conferma_stat.click();
    x.crea_cla_band_xls_01.click();
    testing_support::TempDir scratch;
    const bool bare = testing_support::read_back(app.program_folder() / "Zenta 144_Classifica Mese di gennaio 2024.xlsx",
                                                 {testing_support::tsv({"value", *sheet, "A5", "empty"}),
                                                  testing_support::tsv({"border", *sheet, "B5", "bottom", "none"})},
                                                 scratch);
    return {*sheet + (bare ? ": headings alone" : ": a position beside an empty row"), *sheet + ": headings alone"};
}

class SmallTruths : public ::testing::TestWithParam<Line> {};

TEST_P(SmallTruths, WhatTheManagerIsShownIsSo) {
    const Line& line = GetParam();
    onscreen::Screen screen;  // before the road, so that its windows are shown on it
    contestgen::Contest contest = intake_road::generated_contest(options());
    if (line.last_log_held_back) contest.Logs.pop_back();
    const std::unique_ptr<intake_road::ContestRoad> road = intake_road::inserted_contest(contest);
    onscreen::settle();
    const Seen seen = line.run(*road, screen);
    EXPECT_EQ(seen.shown, seen.truth);
}

INSTANTIATE_TEST_SUITE_P(
    EachLine, SmallTruths,
    ::testing::Values(Line{"QsoInCategoryAfterTheLastLog", true, qso_in_category},
                      Line{"MapSevenClickedWhileChosen", false, map_seven_clicked_again},
                      Line{"LogOfAnotherBandMovedForReview", false, log_of_another_band},
                      Line{"DeletionOverARefusedRanking", false, deletion_over_a_refused_ranking},
                      Line{"LogPutIntoTheFirstFolderWhileRunning", false, log_put_into_01},
                      Line{"ControlByteInTheYearlySquaresList", false, control_byte_in_the_yearly_list},
                      Line{"CallAreaSheetWithoutStations", false, empty_area_sheet}),
    [](const ::testing::TestParamInfo<Line>& info) { return std::string(info.param.what); });

}  // namespace
