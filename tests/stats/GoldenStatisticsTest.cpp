// GoldenStatisticsTest.cpp — a generated contest of 16 stations taken through steps 1 to 3, then
// the statistics: the band statistics file must equal, byte for byte, the one kept in
// tests/fixtures/stats, and menu step 7's silent run must write the same file.
//
// The kept file was made by this test (ORVIK_UPDATE_GOLDEN=1 rewrites it) and read line by line
// against the generated contest: 16 logs, the QSO total of the ranking, the longest QSO, the calls
// on air (the generator's "QQ" calls fall in no area or country: they are unplaced), the squares
// and fields of the stations' locators, the entrants and QSOs per square.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "excel/ExcelWindow.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"
#include "stats/StatisticsComputation.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(ORVIK_FIXTURES) / "stats" / "XA  144 statistica.txt";

contestgen::ContestOptions golden_contest() {
    contestgen::ContestOptions o;
    o.Seed = 7;
    o.Stations = 16;
    o.QsosPerStation = 12;
    o.Year = 2024;
    return o;
}

}  // namespace

TEST(GoldenStatistics, GeneratedCategoryAndStepSeven) {
    const auto road = intake_road::inserted_contest(golden_contest());
    shell::App& app = road->app();
    const fs::path file = app.category_folder() / "XA  144 statistica.txt";

    const stats::StatisticsResult r = stats::RunStatistics(app.data_folder(), app.profile, "GENNAIO 2024");
    ASSERT_EQ(r.end, stats::StatisticsEnd::Completed);
    ASSERT_TRUE(r.missing_inputs.empty());
    const std::string produced = base::read_file(file);
    if (std::getenv("ORVIK_UPDATE_GOLDEN")) base::rewrite_file(kGolden, produced);
    EXPECT_EQ(produced, base::read_file(kGolden));

    // Menu step 7: the gate needs every station checked; the statistics do not read those columns.
    const fs::path ranking = road->ranking_file();
    auto lines = base::read_lines(ranking);
    for (std::size_t i = 1; i < lines.size(); ++i)
        lines[i] = records::RankingLine::rebuild(lines[i], 0, 0, records::RankingLine::recalculated_score(lines[i]),
                                                 records::RankingLine::qso_count(lines[i]), ' ');
    base::rewrite_lines(ranking, lines);
    fs::remove(file);
    app.main_window().CLA_mese_excel_Click();
    EXPECT_TRUE(app.excel_window().is_visible());
    EXPECT_EQ(base::read_file(file), base::read_file(kGolden));
}
