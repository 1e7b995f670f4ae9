// WholeDistanceRoadTest.cpp — a wrong locator of more than 10 000 km (11 494 with this seed), end
// to end: a generated contest in which one station logged its partner's locator with a busted
// field letter ("JC" for "JN") is taken through the intake, a scripted manager checks every
// station and confirms that locator, and the workbook is exported. The whole distance is
// deducted: the error record holds its five digits, the stored ranking row and the workbook's
// ranking sheet show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TempDir.h"
#include "WorkbookCheck.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/ScriptedManager.h"
#include "contestgen/ContestGenerator.h"
#include "excel/ExcelWindow.h"
#include "records/CategoryFileNames.h"
#include "records/ErrorReport.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

using checks_testing::ManifestFault;
using testing_support::tsv;

// The fields of a QSO record ("date;time;call;mode;...;locator;points;...").
std::vector<std::string> fields(const std::string& record) {
    std::vector<std::string> out;
    std::string field;
    for (char c : record) {
        if (c == ';') {
            out.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    out.push_back(field);
    return out;
}

std::string joined(const std::vector<std::string>& f) {
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) out += (i ? ";" : "") + f[i];
    return out;
}

constexpr std::size_t kCallField = 2, kLocatorField = 9;

TEST(WholeDistanceRoad, AWrongLocatorOfMoreThanTenThousandKmIsDeductedWholeFromReportToWorkbook) {
    contestgen::ContestOptions options;
    options.Seed = 5;
    options.Stations = 8;
    options.QsosPerStation = 6;
    options.ForeignShare = 0;
    contestgen::Contest contest = intake_road::generated_contest(options);

    // The first QSO record of the first log: its partner's locator loses its field letter N for C.
    contestgen::GeneratedLog& log = contest.Logs.front();
    auto record = std::find_if(log.Lines.begin(), log.Lines.end(), [](const std::string& l) {
        return std::count(l.begin(), l.end(), ';') > 10 && l.size() > 6 && std::isdigit(static_cast<unsigned char>(l[0]));
    });
    ASSERT_NE(record, log.Lines.end());
    std::vector<std::string> f = fields(*record);
    const std::string partner = f[kCallField], original = f[kLocatorField];
    ASSERT_EQ(original.substr(0, 2), "JN") << *record;
    const std::string injected = "JC" + original.substr(2);
    f[kLocatorField] = injected;
    *record = joined(f);
    const std::vector<ManifestFault> faults = {{contestgen::FaultKind::WrongLocator, log.Owner, partner, original, injected}};

    const auto inserted = intake_road::inserted_contest(contest);
    intake_road::ContestRoad& road = *inserted;
    shell::App& app = road.app();
    checks::ChecksWindow& w = road.open_checks();
    const auto ranking_file = road.ranking_file();
    std::map<std::string, double> recalculated;
    for (const std::string& row : base::read_lines(ranking_file))
        recalculated[records::RankingLine::call(row)] = records::RankingLine::recalculated_score(row);
    ASSERT_EQ(recalculated.count(log.Owner), 1u) << "the log with the wrong locator was inserted";

    // Every station checked; the wrong locator confirmed.
    checks_testing::ScriptedManager manager(road, w, faults);
    std::vector<checks_testing::StationCheck> checked;
    for (const contestgen::Station& station : contest.Stations) checked.push_back(manager.check(station.Call));
    double deducted = 0;
    for (const auto& c : checked) {
        SCOPED_TRACE(c.call);
        EXPECT_TRUE(c.stored && c.blocked.empty());
        for (const auto& d : c.confirmed) {
            EXPECT_EQ(c.call, log.Owner);
            deducted += d.km;
        }
    }
    ASSERT_GE(deducted, 10000) << "the QSO to the busted locator is more than 10 000 km long";

    // The report: one record, every digit of the distance at its end.
    const auto report = base::read_lines(app.category_folder() /
                                         records::error_report_file_name("2IT", log.Owner, app.shared.CategoryMonth));
    std::vector<std::string> records_of_report;
    for (const std::string& line : report)
        if (records::ErrorRecord::is_record(line)) records_of_report.push_back(line);
    ASSERT_EQ(records_of_report.size(), 1u);
    EXPECT_EQ(records_of_report[0].size(), 73u) << records_of_report[0];
    EXPECT_EQ(records_of_report[0].substr(67), "-" + base::digits(deducted)) << records_of_report[0];

    // The stored row: one error, the whole distance, the final score what is left.
    std::vector<std::string> rows = base::read_lines(ranking_file);
    rows.erase(rows.begin());
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return records::RankingLine::call(r) == log.Owner; });
    ASSERT_NE(row, rows.end());
    const double final_score = recalculated[log.Owner] - deducted;
    EXPECT_EQ(base::leading_number(base::mid(*row, 92, 5)), 1) << *row;
    EXPECT_EQ(base::leading_number(base::mid(*row, 97, 8)), deducted) << *row;
    EXPECT_EQ(base::leading_number(base::mid(*row, 105, 10)), final_score) << *row;

    // The workbook's ranking sheet: the station's row holds the error, the km and the final score.
    app.main_window().CLA_mese_excel_Click();
    auto& excel = app.excel_window();
    ASSERT_TRUE(excel.is_visible());
    excel.Conferma_stat.click();
    road.dialogs().messages.clear();
    excel.crea_cla_band_xls_01.click();
    ASSERT_EQ(road.dialogs().messages.size(), 1u) << road.dialogs().messages.front();
    EXPECT_EQ(road.dialogs().messages[0].substr(0, 35), " Procedura terminata correttamente.");
    const std::string r = std::to_string(5 + (row - rows.begin()));
    const std::vector<std::string> expect = {
        tsv({"value", "2IT-144", "B" + r, "text", row->substr(0, 12)}),
        tsv({"value", "2IT-144", "K" + r, "number", "1"}),
        tsv({"value", "2IT-144", "L" + r, "number", base::digits(deducted)}),
        tsv({"value", "2IT-144", "M" + r, "number", base::digits(final_score)}),
    };
    testing_support::TempDir scratch;
    EXPECT_TRUE(testing_support::read_back(app.program_folder() / "Zenta 144_Classifica Mese di gennaio 2024.xlsx", expect, scratch));
}

}  // namespace
