// ContestConfirmTest.cpp — a station's locator doubts decided through the checks window's buttons on
// a category inserted from a generated contest with wrong locators: each confirmation writes its
// record with the QSO's number and distance, and the ranking row loses exactly those kilometres.
#include <gtest/gtest.h>

#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "contestgen/ContestGenerator.h"
#include "geo/Call.h"
#include "records/CategoryFileNames.h"
#include "records/ErrorReport.h"
#include "records/RankingRecords.h"
#include "road/ContestRoad.h"
#include "shell/MainWindow.h"

namespace {

TEST(ContestConfirm, WrongLocatorsConfirmedThroughTheButtonsDeductTheirKilometres) {
    contestgen::ContestOptions options;
    options.Seed = 7;
    options.Stations = 24;
    options.QsosPerStation = 18;
    options.Year = 2024;
    options.Faults.WrongLocator = 0.03;
    const contestgen::Contest contest = contestgen::GenerateContest(options);
    // A station that logged two wrong locators.
    std::string owner;
    std::vector<const contestgen::Fault*> faults;
    for (const auto& f : contest.Faults) {
        if (f.Kind != contestgen::FaultKind::WrongLocator) continue;
        const std::string o = base::rtrim(geo::PaddedCall(f.Owner));
        if (o == owner) faults.push_back(&f);
        else if (faults.size() < 2) owner = o, faults = {&f};
    }
    ASSERT_EQ(faults.size(), 2u) << "the seed should give a station two wrong locators";

    intake_road::ContestRoad road(contest);
    road.start();
    road.recalculate();
    road.rename();
    road.read_all();
    shell::App& app = road.app();
    shell::Shared& s = app.shared;
    app.main_window().controlla_locatori_Click();
    checks::ChecksWindow& w = app.checks_window();
    w.Option3.click();
    int row = -1;
    for (int i = 1; i < w.listacall_banda.count(); ++i)
        if (records::RankingLine::call(w.listacall_banda.item(i)) == owner) row = i;
    ASSERT_GT(row, 0);
    const long recalculated = static_cast<long>(records::RankingLine::recalculated_score(w.listacall_banda.item(row)));
    w.listacall_banda.set_list_index(row);
    w.listacall_banda.dbl_click();
    ASSERT_EQ(w.Lista_dubbi.count(), 2);
    const auto report = app.category_folder() / records::error_report_file_name("2IT", owner, s.CategoryMonth);
    const std::size_t header = base::read_lines(report).size();

    // The first doubt: "Error Locator", the other logs agreeing on the right locator.
    const std::string first = w.Lista_dubbi.item(0);
    w.Lista_dubbi.user_select(0);
    const std::string worked = first.substr(12, 12), logged = first.substr(24, 6);
    const contestgen::Fault* fault = faults[0]->Partner == base::rtrim(worked) ? faults[0] : faults[1];
    ASSERT_EQ(logged, fault->Injected);
    const long km1 = std::stol(base::trim(first.substr(31, 4)));
    const std::string qso1 = base::trim(first.substr(35));
    road.dialogs().next_inputs = {base::lower(fault->Original)};
    w.conferma_errore.click();
    auto lines = base::read_lines(report);
    ASSERT_EQ(lines.size(), header + 1);
    EXPECT_EQ(lines.back(), records::ErrorRecord::locator_error(1, worked, qso1, logged, fault->Original, first.substr(31, 4)));
    EXPECT_EQ(s.FinalScore, recalculated - km1);

    // The second: "Errore Call" with the corrected call typed in lower case.
    ASSERT_EQ(w.Lista_dubbi.count(), 1);
    const std::string second = w.Lista_dubbi.item(0);
    w.Lista_dubbi.user_select(0);
    const long km2 = std::stol(base::trim(second.substr(31, 4)));
    road.dialogs().next_inputs = {"qq9zzz"};
    w.errore_call.click();
    lines = base::read_lines(report);
    ASSERT_EQ(lines.size(), header + 2);
    EXPECT_EQ(lines.back().substr(56, 12), "QQ9ZZZ     -");
    EXPECT_EQ(lines.back(), records::ErrorRecord::call_error(2, second.substr(12, 12), base::trim(second.substr(35)), "QQ9ZZZ",
                                                             second.substr(31, 4)));
    EXPECT_EQ(s.FinalScore, recalculated - km1 - km2);
    EXPECT_EQ(s.ErrorCount, 2);
    EXPECT_EQ(w.QRB_ufficiale_finale.caption(), std::to_string(recalculated - km1 - km2));
    EXPECT_TRUE(w.Lista_dubbi.empty());
}

}  // namespace
