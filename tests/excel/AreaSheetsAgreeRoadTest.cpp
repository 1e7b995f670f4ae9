// AreaSheetsAgreeRoadTest.cpp — a workbook never holds a call-area sheet that disagrees with the
// ranking it is published with. A generated contest is inserted and checked, step 6 splits the
// ranking; then the ranking changes through the program's windows: a station deleted in the
// ranking-only view ("Solo Classifica", "Cancella un Log", the row, Sì three times), or a late log
// read and checked. Step 7 with "SI classifica x call area" refuses, naming step 6 and the area
// rankings older than the ranking, and publishes nothing; after step 6 it publishes, and every
// area sheet lists the ranking's rows of its area, in the ranking's order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "WorkbookCheck.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "excel/CallAreaSheets.h"
#include "excel/ExcelWindow.h"
#include "ranking/CallAreaSplit.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

namespace fs = std::filesystem;
using records::RankingLine;
using testing_support::tsv;
using Lines = std::vector<std::string>;

contestgen::ContestOptions options() {
    contestgen::ContestOptions o;
    o.Seed = 29;
    o.Stations = 14;
    o.QsosPerStation = 8;
    o.Year = 2024;
    return o;
}

Lines ranking_rows(intake_road::ContestRoad& road) {
    Lines lines = base::read_lines(road.ranking_file());
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

// The area rankings that hold a row of the call.
Lines area_files_of(intake_road::ContestRoad& road, const std::string& row) {
    Lines out;
    for (geo::CallArea area : ranking::split_areas())
        if (ranking::belongs_to_area(row, area))
            out.push_back(ranking::call_area_ranking_file_name("2IT", area, road.app().shared.CategoryMonth));
    return out;
}

// Step 7 with the call-area sheets, as the manager takes it: every message it shows.
Lines step_seven(intake_road::ContestRoad& road) {
    road.dialogs().messages.clear();
    road.app().main_window().CLA_mese_excel_Click();
    excel::ExcelWindow& x = road.app().excel_window();
    x.SI_callarea.click();
    x.Conferma_stat.click();
    x.crea_cla_band_xls_01.click();
    return road.dialogs().messages;
}

// The station of the ranking's second row deleted in the ranking-only view; its row returned.
std::string delete_a_station(intake_road::ContestRoad& road) {
    checks::ChecksWindow& w = road.open_checks();
    const std::string row = w.listacall_banda.item(2);
    const std::string call = RankingLine::call(row);
    w.Visualizza_solo_classifica->click();
    w.Cancella_log->click();
    int item = -1;
    for (int i = 1; i < w.visualizza_classifica.count(); ++i)
        if (RankingLine::call(w.visualizza_classifica.item(i)) == call) item = i;
    EXPECT_GT(item, 0);
    road.dialogs().next_answers = {ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes};
    w.visualizza_classifica.user_select(item);
    w.esci_da_cla.click();
    w.exit_menu->click();
    for (const std::string& r : ranking_rows(road)) EXPECT_NE(RankingLine::call(r), call) << "the station deleted";
    return row.substr(0, RankingLine::kLength);
}

struct Change {
    const char* what;
    bool late_log;
    // Changes the ranking after step 6; returns the row that came or went.
    std::function<std::string(intake_road::ContestRoad&)> change;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class AreaSheetsAgree : public ::testing::TestWithParam<Change> {};

TEST_P(AreaSheetsAgree, StepSevenNamesStepSixUntilTheAreaSheetsAreTheRankings) {
    const Change& c = GetParam();
    const contestgen::Contest& whole = intake_road::generated_contest(options());
    contestgen::Contest early = whole;
    if (c.late_log) early.Logs.pop_back();
    const std::unique_ptr<intake_road::ContestRoad> inserted = intake_road::inserted_contest(early);
    intake_road::ContestRoad& road = *inserted;
    shell::App& app = road.app();
    road.close_every_row_and_sort();
    app.main_window().cla_x_callarea->click();
    ASSERT_EQ(road.dialogs().messages.back(), " classifiche Zenta per call area eseguita");

    const std::string changed = c.change(road);
    const Lines older = area_files_of(road, changed);
    ASSERT_FALSE(older.empty()) << "the station of the change belongs to an area: " << changed;

    // Step 7: refused, naming the ranking, the area rankings older than it and step 6.
    const fs::path workbook = app.program_folder() / "Zenta 144_Classifica Mese di gennaio 2024.xlsx";
    const Lines refused = step_seven(road);
    std::string expected = base::ansi(" La classifica excel non è stata creata: le classifiche per call area sono più vecchie della "
                                      "classifica 2IT Classifica Mensile 144 gennaio 2024.cla\r (un log cancellato, inserito o "
                                      "ricontrollato dopo il passo 6):");
    for (const std::string& name : older) expected += "\r   " + name;
    expected += "\r Esegui di nuovo il passo 6) Classifica x call area, poi ripeti la classifica excel.";
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(refused.back(), expected) << base::to_utf8(refused.back());
    EXPECT_FALSE(fs::exists(workbook)) << "nothing published";

    // Back to the main window, step 6 again, step 7: published.
    app.excel_window().torna_casa.click();
    app.main_window().cla_x_callarea->click();
    const Lines published = step_seven(road);
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back().substr(0, 35), " Procedura terminata correttamente.") << base::to_utf8(published.back());

    // Every area sheet: the ranking's rows of its area, in order, and nothing below them.
    const Lines rows = ranking_rows(road);
    EXPECT_EQ(rows.size(), whole.Logs.size() - (c.late_log ? 0 : 1));
    std::vector<std::string> expect;
    std::string sheets = "2IT-144|2IT-TUTTO";
    for (const excel::CallAreaSheet& area : excel::kCallAreas) {
        const std::string sheet = std::string("2IT") + area.sheet_suffix;
        sheets += "|" + sheet;
        std::size_t k = 0;
        for (const std::string& row : rows) {
            if (!ranking::belongs_to_area(row, area.area)) continue;
            const std::string r = std::to_string(4 + ++k);
            expect.push_back(tsv({"value", sheet, "A" + r, "number", std::to_string(k)}));
            expect.push_back(tsv({"value", sheet, "B" + r, "text", row.substr(0, 12)}));
            expect.push_back(tsv({"value", sheet, "M" + r, "number", base::trim(row.substr(105, 9))}));
        }
        expect.push_back(tsv({"value", sheet, "B" + std::to_string(5 + k), "empty"}));
    }
    expect.insert(expect.begin(), tsv({"sheets", sheets}));
    testing_support::TempDir scratch;
    EXPECT_TRUE(testing_support::read_back(workbook, expect, scratch));
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, AreaSheetsAgree,
    ::testing::Values(Change{"AStationDeleted", false, delete_a_station},
                      Change{"ALateLogReadAndChecked", true,
                             [](intake_road::ContestRoad& road) {
                                 const contestgen::Contest& whole = intake_road::generated_contest(options());
                                 road.receive_again(whole.Logs.back());
                                 road.read_all();
                                 road.close_every_row_and_sort();
                                 const std::string call = whole.Logs.back().Owner;
                                 for (const std::string& row : ranking_rows(road))
                                     if (RankingLine::call(row) == call) return row;
                                 ADD_FAILURE() << "the late log is not in the ranking: " << call;
                                 return std::string();
                             }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.what); });

}  // namespace
