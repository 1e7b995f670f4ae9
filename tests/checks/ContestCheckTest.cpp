// ContestCheckTest.cpp — the start of a station's check on a category inserted from a generated
// contest with wrong locators: each wrong locator is a doubt, in the doubt row's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "contestgen/ContestGenerator.h"
#include "geo/Call.h"
#include "records/CategoryFileNames.h"
#include "records/ErrorReport.h"
#include "records/QsoRecords.h"
#include "records/RankingRecords.h"
#include "road/ContestRoad.h"

namespace {

TEST(ContestCheck, InjectedWrongLocatorsAreDoubts) {
    contestgen::ContestOptions options;
    options.Seed = 7;
    options.Stations = 24;
    options.QsosPerStation = 18;
    options.Year = 2024;
    options.Faults.WrongLocator = 0.03;
    const contestgen::Contest contest = contestgen::GenerateContest(options);
    std::map<std::string, std::vector<const contestgen::Fault*>> wrong;  // owner -> faults
    for (const auto& f : contest.Faults)
        if (f.Kind == contestgen::FaultKind::WrongLocator) wrong[base::rtrim(geo::PaddedCall(f.Owner))].push_back(&f);
    ASSERT_GE(wrong.size(), 3u) << "the seed should inject a few wrong locators";

    intake_road::ContestRoad road(contest);
    road.start();
    road.recalculate();
    road.rename();
    road.read_all();

    shell::App& app = road.app();
    shell::Shared& s = app.shared;
    const auto folder = app.category_folder();
    const auto library = base::read_lines(folder / records::library_file_name("2IT"));
    const auto entrants = base::read_lines(folder / records::entrants_file_name("2IT"));
    // What menu step 4 and the ranking loader leave: the entrants table, the ranking in the list.
    s.EntrantList.clear();
    for (const auto& e : entrants) s.EntrantList.push(e);
    s.CurrentBandCode = "2IT";
    checks::ChecksWindow& w = app.checks_window();
    const auto ranking = base::read_lines(folder / "2IT Classifica Mensile 144 gennaio 2024.cla");
    std::vector<std::string> items = {ranking.at(0)};
    for (std::size_t i = 1; i < ranking.size(); ++i) items.push_back(ranking[i] + " " + std::to_string(i));
    w.listacall_banda.set_items(items);
    w.show();

    bool report_cut_seen = false;
    for (const auto& [owner, faults] : wrong) {
        int row = -1;
        for (std::size_t i = 1; i < items.size(); ++i)
            if (records::RankingLine::call(items[i]) == owner) row = static_cast<int>(i);
        ASSERT_GT(row, 0) << owner << " was not inserted";

        // The first station's report carries three records of an abandoned check: cut to its header.
        const auto report = folder / records::error_report_file_name("2IT", owner, s.CategoryMonth);
        if (!report_cut_seen) {
            auto lines = base::read_lines(report);
            ASSERT_EQ(lines.size(), 6u);
            for (int i = 1; i <= 3; ++i) lines.push_back(records::ErrorRecord::not_in_log(i, "QQ0ZZZ", "100 "));
            base::rewrite_lines(report, lines);
        }

        s.CheckInProgress = 0;
        w.listacall_banda.set_enabled(true);
        w.listacall_banda.set_list_index(row);
        w.listacall_banda.dbl_click();
        ASSERT_EQ(s.CheckInProgress, 1) << owner;
        EXPECT_EQ(base::read_lines(report).size(), 6u) << owner;
        report_cut_seen = true;

        // The station's QSOs in library order, numbered from 1.
        std::vector<std::string> own;
        for (const auto& l : library)
            if (base::rtrim(l.substr(0, 12)) == owner) own.push_back(l);
        const auto& doubts = w.Lista_dubbi.items();
        for (const contestgen::Fault* f : faults) {
            const std::string partner = geo::PaddedCall(f->Partner);
            std::size_t n = 0;
            for (std::size_t i = 0; i < own.size(); ++i)
                if (own[i].substr(12, 12) == partner && own[i].substr(24, 6) == f->Injected) n = i + 1;
            ASSERT_GT(n, 0u) << owner << " " << f->Partner;
            const std::string expected = base::left(own[n - 1] + "     ", 35) + base::number_text(static_cast<double>(n));
            EXPECT_NE(std::find(doubts.begin(), doubts.end(), expected), doubts.end()) << expected;
        }
        // No doubt on a locator that four other logs confirm or that the worked entrant declared.
        for (const std::string& d : doubts) {
            const std::string call = d.substr(12, 12), locator = d.substr(24, 6);
            std::size_t confirming = 0;
            for (const auto& l : library)
                if (base::rtrim(l.substr(0, 12)) != owner && l.substr(12, 12) == call && l.substr(24, 6) == locator) ++confirming;
            EXPECT_LT(confirming, 4u) << d;
            for (const auto& e : entrants)
                if (base::trim(e.substr(0, 12)) == base::trim(call)) {
                    EXPECT_NE(e.substr(12, 6), locator) << d;
                }
        }
    }
}

}  // namespace
