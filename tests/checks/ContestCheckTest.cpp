// ContestCheckTest.cpp — the start of a station's check on a category inserted from a generated
// contest with wrong locators: each wrong locator is a doubt, in the doubt row's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/DurableWrite.h"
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
#include "road/CheckedContest.h"
#include "shell/MainWindow.h"

namespace {

using intake_road::CheckedContest;

// 24 stations with wrong locators injected (QQ5OGU logged two of them).
contestgen::ContestOptions wrong_locator_options() {
    contestgen::ContestOptions options;
    options.Seed = 7;
    options.Stations = 24;
    options.QsosPerStation = 18;
    options.Year = 2024;
    options.Faults.WrongLocator = 0.03;
    return options;
}

TEST(ContestCheck, InjectedWrongLocatorsAreDoubts) {
    CheckedContest checked(wrong_locator_options());
    const contestgen::Contest& contest = checked.contest();
    std::map<std::string, std::vector<const contestgen::Fault*>> wrong;  // owner -> faults
    for (const auto& f : contest.Faults)
        if (f.Kind == contestgen::FaultKind::WrongLocator) wrong[base::rtrim(geo::PaddedCall(f.Owner))].push_back(&f);
    ASSERT_GE(wrong.size(), 3u) << "the seed should inject a few wrong locators";

    shell::App& app = checked.app();
    shell::Shared& s = app.shared;
    const auto folder = app.category_folder();
    const auto library = base::read_lines(folder / records::library_file_name("2IT"));
    const auto entrants = base::read_lines(folder / records::entrants_file_name("2IT"));
    checks::ChecksWindow& w = checked.window();

    bool report_cut_seen = false;
    for (const auto& [owner, faults] : wrong) {
        const int row = checked.row_of(owner);
        ASSERT_GT(row, 0) << owner << " was not inserted";

        // The first station's report carries three records of an abandoned check: cut to its header.
        const auto report = folder / records::error_report_file_name("2IT", owner, s.CategoryMonth);
        if (!report_cut_seen) {
            auto lines = base::read_lines(report);
            ASSERT_EQ(lines.size(), 6u);
            for (int i = 1; i <= 3; ++i) lines.push_back(records::ErrorRecord::not_in_log(i, "QQ0ZZZ", "100 "));
            base::rewrite_lines(report, lines);
        }

        checked.abandon_check();
        checked.check(row);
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

// Every time offset that the generator injected is listed for the station that logged it and for
// its partner; nothing within 10 minutes is; confirming one deducts exactly that QSO's km.
TEST(ContestCheck, InjectedTimeOffsetsAreListedAndConfirmedWithTheirKm) {
    contestgen::ContestOptions options;
    options.Seed = 11;
    options.Stations = 24;
    options.QsosPerStation = 18;
    options.Year = 2024;
    options.Faults.TimeOff = 0.04;
    CheckedContest checked(options);
    const contestgen::Contest& contest = checked.contest();
    struct Offset {
        std::string owner, partner, injected, original;
    };
    std::vector<Offset> offsets;
    auto call_of = [](const std::string& c) { return base::rtrim(geo::PaddedCall(c)); };
    for (const auto& f : contest.Faults)
        if (f.Kind == contestgen::FaultKind::TimeOff) offsets.push_back({call_of(f.Owner), call_of(f.Partner), f.Injected, f.Original});
    ASSERT_GE(offsets.size(), 4u) << "the seed should inject a few time offsets";

    shell::Shared& s = checked.app().shared;
    s.TimeCheckEnabled = 1;
    checks::ChecksWindow& w = checked.window();
    auto minutes = [](const std::string& t) { return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(2, 2)); };

    std::size_t listed = 0;
    for (const std::string& station : checked.calls()) {
        SCOPED_TRACE(station);
        checked.abandon_check();
        checked.check(checked.row_of(station));
        // A station with a time offset waits for its decisions; any other has nothing to decide
        // in this contest, and its check runs to the stored row.
        if (std::any_of(offsets.begin(), offsets.end(), [&](const Offset& o) { return o.owner == station || o.partner == station; })) {
            ASSERT_EQ(s.CheckInProgress, 1);
        } else {
            ASSERT_EQ(s.CheckInProgress, 0);
            EXPECT_FALSE(records::RankingLine::is_unchecked(w.listacall_banda.item(checked.row_of(station))));
        }
        const std::vector<std::string>& rows = w.Lista_err_orario.items();
        const std::size_t L = station.size();
        std::size_t involved = 0;
        for (const Offset& o : offsets) {
            if (o.owner != station && o.partner != station) continue;
            ++involved;
            // The station's time first, the partner's second.
            const bool own = o.owner == station;
            const std::string other = own ? o.partner : o.owner;
            const std::string expected = " " + station + " " + (own ? o.injected : o.original) + " " + (own ? o.original : o.injected) +
                                         " " + base::pad_or_cut(other, 12) +
                                         base::pad_or_cut("*" + std::to_string(std::abs(minutes(o.injected) - minutes(o.original))), 6);
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return base::contains(r, expected); }))
                << expected;
        }
        // Nothing else is listed, and nothing within the tolerance.
        EXPECT_EQ(rows.size(), involved);
        for (const std::string& r : rows) EXPECT_GT(std::abs(minutes(r.substr(5 + L, 4)) - minutes(r.substr(10 + L, 4))), 10) << r;
        listed += rows.size();
    }
    EXPECT_EQ(listed, 2 * offsets.size());  // each offset once for each of the two logs

    // Confirming one offset deducts that QSO's distance from the station's row.
    const Offset& o = offsets.front();
    const int row = checked.row_of(o.owner);
    ASSERT_GT(row, 0);
    checked.abandon_check();
    checked.check(row);
    const auto& rows = w.Lista_err_orario.items();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) {
        return base::contains(r, " " + o.injected + " " + o.original + " " + base::pad_or_cut(o.partner, 12));
    });
    ASSERT_NE(it, rows.end());
    std::string km;
    for (const std::string& line : base::read_lines(checked.app().category_folder() / records::merged_file_name("2IT"))) {
        if (records::MergedQsoLine::owner(line) != o.owner) continue;
        std::vector<std::string> fields(1);
        for (char c : line) {
            if (c == ';') fields.emplace_back();
            else fields.back().push_back(c);
        }
        if (fields.at(1) == o.injected && fields.at(2) == o.partner) km = fields.at(10);
    }
    ASSERT_FALSE(km.empty());
    const double recalculated = records::RankingLine::recalculated_score(w.listacall_banda.item(row));
    w.Lista_err_orario.user_select(static_cast<int>(it - rows.begin()));
    EXPECT_EQ(w.kmerr.caption(), km);
    w.conf_err_time.click();
    EXPECT_EQ(s.ErrorCount, 1);
    EXPECT_EQ(s.FinalScore, recalculated - std::stod(km));
    EXPECT_EQ(s.UpdatedRankingRow.substr(96, 8), base::pad_or_cut(" " + km, 8));
    EXPECT_EQ(s.UpdatedRankingRow.substr(104, 10), base::pad_or_cut(base::number_text(recalculated - std::stod(km)), 10));
    const auto report = base::read_lines(checked.app().category_folder() /
                                         records::error_report_file_name("2IT", o.owner, s.CategoryMonth));
    EXPECT_EQ(report.back().substr(26, 18), "errore time       ");
    EXPECT_EQ(report.back().substr(68), base::pad_or_cut(km, 4));
}

// The doubts decided through the window's buttons: each
// confirmation writes its record with the QSO's number and distance, and the row loses exactly those
// kilometres.
TEST(ContestCheck, WrongLocatorsConfirmedThroughTheButtonsDeductTheirKilometres) {
    CheckedContest checked(wrong_locator_options());
    const contestgen::Contest& contest = checked.contest();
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

    intake_road::ContestRoad& road = checked.road();
    shell::App& app = checked.app();
    shell::Shared& s = app.shared;
    checks::ChecksWindow& w = checked.window();
    const int row = checked.row_of(owner);
    ASSERT_GT(row, 0);
    const long recalculated = static_cast<long>(records::RankingLine::recalculated_score(w.listacall_banda.item(row)));
    checked.check(row);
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
    // The last doubt decided, the unique-call step finds nothing to decide (every worked call sent
    // a log), nor does the NOT IN LOG search: the ranking update closes the report with its summary.
    lines = base::read_lines(report);
    ASSERT_GT(lines.size(), header + 2);
    EXPECT_EQ(lines[header + 1].substr(56, 12), "QQ9ZZZ     -");
    EXPECT_EQ(lines[header + 1], records::ErrorRecord::call_error(2, second.substr(12, 12), base::trim(second.substr(35)), "QQ9ZZZ",
                                                                  second.substr(31, 4)));
    EXPECT_EQ(s.CheckInProgress, 0);
    EXPECT_EQ(s.FinalScore, recalculated - km1 - km2);
    EXPECT_EQ(s.ErrorCount, 2);
    // The stored row in the list (the boxes beside it show no station once the check is closed).
    const int stored = checked.row_of(owner);
    ASSERT_GT(stored, 0);
    EXPECT_EQ(records::RankingLine::final_score(w.listacall_banda.item(stored)), recalculated - km1 - km2);
    EXPECT_EQ(w.QRB_ufficiale_finale.caption(), "");
    EXPECT_TRUE(w.Lista_dubbi.empty());
}

}  // namespace
