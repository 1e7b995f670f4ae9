// PublishedOrderRoadTest.cpp — what the manager publishes follows the final scores, whatever path
// led the ranking to steps 6 and 7. A generated contest goes through steps 1 to 3; its ranking is
// closed by one path (the checks, the marks command, a late log after the last sort and then the
// marks, or a file marked without the sort as the marks command once left it); then menu step 6
// and menu step 7 with the call-area sheets. The ranking file, the workbook's category sheet and
// "TUTTO", and every call-area file and sheet list the stations by falling final score, each
// station once; the manager is told where a step had to sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "WorkbookCheck.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "excel/CallAreaSheets.h"
#include "excel/ExcelWindow.h"
#include "ranking/BandRanking.h"
#include "ranking/CallAreaSplit.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

using records::RankingLine;
using testing_support::tsv;
using Lines = std::vector<std::string>;

contestgen::ContestOptions options(int band) {
    contestgen::ContestOptions o;
    o.Seed = 23;
    o.Stations = 22;
    o.QsosPerStation = 12;
    o.Band = band;
    o.Year = 2024;
    return o;
}

Lines ranking_rows(intake_road::ContestRoad& road) {
    Lines lines = base::read_lines(road.ranking_file());
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

// Falling final scores, checked here without the sort's own code.
bool falling(const Lines& rows) {
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (RankingLine::sort_key(rows[i]) > RankingLine::sort_key(rows[i - 1])) return false;
    return true;
}

// Every station checked from its row by the checks window (a clean contest: each check runs from
// the double-click to the stored and sorted row by itself), and the window left.
void check_every_station(intake_road::ContestRoad& road) {
    checks::ChecksWindow& w = road.open_checks();
    for (int guard = 0; guard < 100; ++guard) {
        int row = -1;
        for (int i = 1; i < w.listacall_banda.count() && row < 0; ++i)
            if (RankingLine::is_unchecked(w.listacall_banda.item(i))) row = i;
        if (row < 0) break;
        w.listacall_banda.set_list_index(row);
        w.listacall_banda.dbl_click();
        ASSERT_EQ(road.app().shared.CheckInProgress, 0)
            << (road.dialogs().messages.empty() ? "" : road.dialogs().messages.back());
    }
    w.exit_menu->click();
}

void marks_command(intake_road::ContestRoad& road) {
    ASSERT_FALSE(falling(ranking_rows(road))) << "the path must bring a ranking out of order to the marks";
    // Menu step 4, the ranking (re)loaded, then "Riempi classifica".
    road.app().main_window().controlla_locatori_Click();
    checks::ChecksWindow& w = road.app().checks_window();
    w.load_cla_banda->click();
    w.Option3.click();
    w.Reset_cla->click();
    w.exit_menu->click();
}

struct PathCase {
    const char* what;
    int band;
    bool late_log;
    std::function<void(intake_road::ContestRoad&)> close;
    bool split_first;       // step 6 before step 7 (else step 7 alone: no call-area sheet)
    const char* told_at;    // the step that had to sort and told it: "6", "7" or ""
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.what; }

class PublishedOrderRoad : public ::testing::TestWithParam<PathCase> {};

TEST_P(PublishedOrderRoad, RankingSheetsAndCallAreaFilesFollowTheFinalScores) {
    const PathCase& c = GetParam();
    // Steps 1 to 3; the late path holds the last log back until every other station is checked.
    const contestgen::Contest& whole = intake_road::generated_contest(options(c.band));
    contestgen::Contest early = whole;
    if (c.late_log) early.Logs.pop_back();
    const std::unique_ptr<intake_road::ContestRoad> inserted = intake_road::inserted_contest(early);
    intake_road::ContestRoad& road = *inserted;
    shell::App& app = road.app();
    if (c.late_log) {
        check_every_station(road);
        road.receive_again(whole.Logs.back());
        road.read_all();
        ASSERT_EQ(ranking_rows(road).size(), whole.Logs.size()) << "the late log inserted";
    }
    c.close(road);
    const std::string sorted_told = base::ansi(" La classifica " + app.profile.BandCode +
                                               " non era in ordine di punteggio:\r è stata ordinata ora, come fa ordina/save");
    auto told = [&](const std::vector<std::string>& messages) {
        return std::find(messages.begin(), messages.end(), sorted_told) != messages.end();
    };

    if (c.split_first) {
        road.dialogs().messages.clear();
        app.main_window().cla_x_callarea->click();
        EXPECT_EQ(told(road.dialogs().messages), std::string(c.told_at) == "6");
        EXPECT_EQ(road.dialogs().messages.back(), " classifiche Zenta per call area eseguita");
    }
    road.dialogs().messages.clear();
    app.main_window().CLA_mese_excel_Click();
    EXPECT_EQ(told(road.dialogs().messages), std::string(c.told_at) == "7");
    excel::ExcelWindow& x = app.excel_window();
    ASSERT_TRUE(x.is_visible());
    x.SI_callarea.click();
    x.Conferma_stat.click();
    road.dialogs().messages.clear();
    x.crea_cla_band_xls_01.click();
    ASSERT_FALSE(road.dialogs().messages.empty());
    EXPECT_EQ(road.dialogs().messages.back().substr(0, 35), " Procedura terminata correttamente.");

    // The ranking file: every station once, checked, by falling final score.
    const Lines rows = ranking_rows(road);
    const std::size_t stations = whole.Logs.size();
    std::set<std::string> calls;
    for (const std::string& r : rows) {
        calls.insert(RankingLine::call(r));
        EXPECT_FALSE(RankingLine::is_unchecked(r)) << r;
    }
    EXPECT_EQ(calls.size(), stations);
    ASSERT_EQ(rows.size(), stations);
    EXPECT_TRUE(falling(rows));

    // A sheet lists the rows in order: position, call and final score (fewer than 60 rows: one page).
    const std::string code = app.profile.BandCode, mhz = app.profile.BandMhz;
    std::vector<std::string> expect;
    auto sheet_rows = [&](const std::string& sheet, const Lines& listed) {
        for (std::size_t k = 1; k <= listed.size(); ++k) {
            const std::string r = std::to_string(4 + k);
            expect.push_back(tsv({"value", sheet, "A" + r, "number", std::to_string(k)}));
            expect.push_back(tsv({"value", sheet, "B" + r, "text", listed[k - 1].substr(0, 12)}));
            expect.push_back(tsv({"value", sheet, "M" + r, "number", base::trim(listed[k - 1].substr(105, 9))}));
        }
        expect.push_back(tsv({"value", sheet, "B" + std::to_string(5 + listed.size()), "empty"}));
    };
    sheet_rows(code + "-" + mhz, rows);
    sheet_rows(code + "-TUTTO", rows);
    std::string sheets = code + "-" + mhz + "|" + code + "-TUTTO";
    if (c.split_first) {
        // Each call-area file: the ranking's rows of its area, in the ranking's order; its sheet lists them.
        for (const excel::CallAreaSheet& area : excel::kCallAreas) {
            SCOPED_TRACE(geo::call_area_text(area.area));
            Lines of_area;
            for (const std::string& r : rows)
                if (ranking::belongs_to_area(r, area.area)) of_area.push_back(r);
            Lines file = base::read_lines(app.category_folder() /
                                          ranking::call_area_ranking_file_name(code, area.area, app.shared.CategoryMonth));
            ASSERT_FALSE(file.empty());
            file.erase(file.begin());
            EXPECT_EQ(file, of_area);
            EXPECT_TRUE(falling(file));
            sheet_rows(code + area.sheet_suffix, file);
            sheets += "|" + code + area.sheet_suffix;
        }
    }
    expect.insert(expect.begin(), tsv({"sheets", sheets}));
    testing_support::TempDir scratch;
    EXPECT_TRUE(testing_support::read_back(
        app.program_folder() / ("Zenta " + mhz + "_Classifica Mese di gennaio 2024.xlsx"), expect, scratch));
}

// The ranking as the marks command of an earlier build left it: every row marked, nothing sorted.
void marked_without_the_sort(intake_road::ContestRoad& road) {
    const auto file = road.ranking_file();
    const Lines inserted = base::read_lines(file);
    ASSERT_FALSE(falling(Lines(inserted.begin() + 1, inserted.end())));
    base::rewrite_lines(file, ranking::fill_check_marks(inserted));
}

INSTANTIATE_TEST_SUITE_P(
    EachPath, PublishedOrderRoad,
    ::testing::Values(PathCase{"SortedByTheChecks", 144, false, check_every_station, true, ""},
                      PathCase{"MarkedByTheMarksCommand", 432, false, marks_command, true, ""},
                      PathCase{"LateRowAfterTheLastSortThenMarked", 144, true, marks_command, true, ""},
                      PathCase{"MarkedWithoutTheSortThenStepSix", 432, false, marked_without_the_sort, true, "6"},
                      PathCase{"MarkedWithoutTheSortStraightToStepSeven", 144, false, marked_without_the_sort, false, "7"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.what); });

}  // namespace
