// ExcelRoadTest.cpp — the whole road: a synthetic contest received, recalculated, renamed and
// inserted (steps 1 to 3), every station checked without errors and the ranking sorted, then menu
// step 7 and the export button. The saved workbook must hold one row per station in ranking
// order with the ranking file's scores.
#include <gtest/gtest.h>

#include <algorithm>

#include "WorkbookCheck.h"
#include "base/LineIo.h"
#include "excel/ExcelWindow.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

using testing_support::read_back;
using testing_support::tsv;

TEST(ExcelRoad, GeneratedContestToWorkbook) {
    contestgen::ContestOptions options;
    options.Seed = 7;
    options.Stations = 40;
    options.QsosPerStation = 20;
    const auto inserted = intake_road::inserted_contest(options);
    intake_road::ContestRoad& road = *inserted;
    shell::App& app = road.app();

    // The checks close every station with no error; the ranking is sorted by final score.
    road.close_every_row_and_sort();
    const auto lines = base::read_lines(road.ranking_file());
    ASSERT_GT(lines.size(), 20u);
    const std::vector<std::string> rows(lines.begin() + 1, lines.end());

    // Menu step 7, "Continua" with the window's choices, the export.
    app.main_window().CLA_mese_excel_Click();
    auto& w = app.excel_window();
    ASSERT_TRUE(w.is_visible());
    w.Conferma_stat.click();
    road.dialogs().messages.clear();
    w.crea_cla_band_xls_01.click();
    ASSERT_EQ(road.dialogs().messages.size(), 1u) << road.dialogs().messages.front();
    EXPECT_EQ(road.dialogs().messages[0].substr(0, 35), " Procedura terminata correttamente.");

    std::vector<std::string> expect = {tsv({"sheets", "2IT-144|2IT-TUTTO"})};
    for (std::size_t k = 1; k <= rows.size(); ++k) {
        const std::string r = std::to_string(4 + k);
        const std::string& row = rows[k - 1];
        expect.push_back(tsv({"value", "2IT-144", "A" + r, "number", std::to_string(k)}));
        expect.push_back(tsv({"value", "2IT-144", "B" + r, "text", row.substr(0, 12)}));
        expect.push_back(tsv({"value", "2IT-144", "J" + r, "number",
                              base::trim(row.substr(82, 9))}));
        expect.push_back(tsv({"value", "2IT-144", "M" + r, "number", base::trim(row.substr(105, 9))}));
        expect.push_back(tsv({"value", "2IT-144", "K" + r, "number", "0"}));
    }
    expect.push_back(tsv({"value", "2IT-144", "A" + std::to_string(5 + rows.size()), "empty"}));
    testing_support::TempDir scratch;
    EXPECT_TRUE(read_back(app.program_folder() / "Zenta 144_Classifica Mese di gennaio 2024.xlsx", expect, scratch));
    EXPECT_TRUE(std::filesystem::exists(app.category_folder() / "Zenta 144_Classifica Mese di gennaio 2024.xlsx"));
}

}  // namespace
