// WholeCategoryCheckTest.cpp — a whole category checked end to end: a generated contest of 40
// stations with injected faults goes through the intake, then a scripted manager checks every
// station in the checks window through its own controls, confirming what the contest's manifest
// marks as a fault of the station and dismissing every other suspicion. Every row must end
// checked, every error report must hold exactly the confirmed errors, which are exactly the
// manifest's, and every final score must be the recalculated score less the confirmed penalties.
//
// The contest holds wrong locators, time offsets, QSOs missing from the partner's log, busted calls
// and calls nobody else worked, and a few absent stations (on the air, no log) whose calls are
// unique without being a fault. Duplicate QSOs and broken headers are left out: the intake refuses
// such logs (ContestRoadTest), and the category is to keep its 40 stations.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>

#include "TempDir.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/ScriptedManager.h"
#include "contestgen/ContestGenerator.h"
#include "records/CategoryFileNames.h"
#include "records/ErrorReport.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"

namespace {

using checks_testing::Decision;
using checks_testing::ManifestFault;
using checks_testing::StationCheck;

constexpr int kStations = 40;

contestgen::ContestOptions whole_category_options() {
    contestgen::ContestOptions options;
    options.Seed = 3;
    options.Stations = kStations;
    options.QsosPerStation = 15;
    options.Year = 2024;
    options.AbsentStations = 8;  // some worked once or twice: unique calls that are no fault
    options.Faults.WrongLocator = 0.02;
    options.Faults.TimeOff = 0.02;
    options.Faults.MissingInPartnerLog = 0.02;
    options.Faults.BustedCall = 0.02;
    options.Faults.UniqueCall = 0.01;
    return options;
}

// The ranking file's rows, without its header.
std::vector<std::string> ranking_rows(const intake_road::ContestRoad& road) {
    auto lines = base::read_lines(road.ranking_file());
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

double field_number(const std::string& row, records::Columns c) { return base::leading_number(base::mid(row, c.first, c.width)); }

// A record as the comparison sees it: call, type and penalty.
struct Written {
    std::string call, type, correct;
    double km = 0;
};

std::string describe(const std::vector<Written>& v) {
    std::string text;
    for (const Written& w : v) text += "\n  " + w.call + " / " + w.type + " / " + base::number_text(w.km) + " / " + w.correct;
    return text;
}

TEST(WholeCategoryCheck, AScriptedManagerChecksEveryStationAndEachReportHoldsExactlyTheManifestFaults) {
    const auto inserted = intake_road::inserted_contest(whole_category_options());
    intake_road::ContestRoad& road = *inserted;
    const contestgen::Contest& contest = road.contest();
    testing_support::TempDir written;
    contestgen::WriteContest(contest, written.path());
    const std::vector<ManifestFault> faults =
        checks_testing::ReadManifestFaults(written.path() / std::string(contestgen::kManifestFileName));
    std::map<contestgen::FaultKind, int> per_kind;
    for (const ManifestFault& f : faults) ++per_kind[f.kind];
    for (contestgen::FaultKind kind : {contestgen::FaultKind::WrongLocator, contestgen::FaultKind::TimeOff,
                                       contestgen::FaultKind::MissingInPartnerLog, contestgen::FaultKind::BustedCall,
                                       contestgen::FaultKind::UniqueCall})
        ASSERT_GE(per_kind[kind], 3) << "the seed should inject a few faults of kind " << contestgen::FaultName(kind);

    ASSERT_TRUE(std::any_of(contest.Absent.begin(), contest.Absent.end(), [](const auto& a) { return a.Qsos <= 2; }))
        << "the seed should give an absent station worked at most twice";

    shell::App& app = road.app();
    const std::vector<std::string> before = ranking_rows(road);
    ASSERT_EQ(before.size(), static_cast<std::size_t>(kStations)) << "every log inserted";
    std::map<std::string, double> recalculated;
    for (const std::string& row : before) recalculated[records::RankingLine::call(row)] = records::RankingLine::recalculated_score(row);

    checks::ChecksWindow& w = road.open_checks();
    w.no_control_time->click();  // the time check, off in the program's options file
    ASSERT_EQ(app.shared.TimeCheckEnabled, 1);
    ASSERT_EQ(app.shared.NotInLogEnabled, 1);
    w.Check9->click();  // Opz5 off: the NOT IN LOG search lists the partners' miswrites too
    ASSERT_EQ(app.shared.HideOthersNilErrorsEnabled, 0);

    // Station by station, in the order of the loaded ranking.
    checks_testing::ScriptedManager manager(road, w, faults);
    std::vector<StationCheck> checked;
    // What the check waits for on the disk: each file flushed on its own (with its folder, for the
    // rename that puts it in place) and each barrier of the written files.
    std::map<std::filesystem::path, std::size_t> flushed;  // each file flushed on its own
    const base::SyncTotals totals_before = base::sync_totals();
    const auto started = std::chrono::steady_clock::now();
    {
        base::RewriteFaultScope count([&](base::RewriteStep step, const std::filesystem::path& target) {
            if (step == base::RewriteStep::Flush) ++flushed[target];
            return false;
        });
        for (const std::string& row : before) {
            checked.push_back(manager.check(records::RankingLine::call(row)));
            if (!checked.back().stored) break;  // the window keeps the check open: no other station can start
        }
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    const std::size_t barriers = base::sync_totals().barriers - totals_before.barriers;
    std::size_t decisions = 0;
    std::map<std::string, int> dismissed;  // by step
    for (const StationCheck& c : checked) {
        decisions += c.confirmed.size() + c.dismissed.size();
        for (const Decision& d : c.dismissed) ++dismissed[d.step];
    }
    std::cout << "[ whole category ] " << checked.size() << " stations, " << decisions << " decisions checked by the script in "
              << took.count() << " ms\n";

    EXPECT_EQ(checked.size(), static_cast<std::size_t>(kStations)) << "the check of " << checked.back().call << " stayed open";
    // Each stored station waits for the disk at most four times, and its decisions are on the disk
    // before the next station starts: its report (records and summary) and the operating-time list
    // flushed each on its own, then the sorted ranking with its folder (for the rename that puts it
    // in place). The work files of a check are made again from the category files and are never
    // waited for, and no flush of the whole disk waits for what other programs wrote.
    const auto ranking_file = road.ranking_file();
    const auto operating_times = app.category_folder() / records::operating_time_file_name("2IT");
    std::size_t flushes = barriers;
    for (const auto& [file, n] : flushed) {
        flushes += n;
        if (file == ranking_file) flushes += n;  // its folder
        else if (file != operating_times && !base::contains(file.filename().string(), " Lista errori "))
            ADD_FAILURE() << file << " flushed " << n << " times";
    }
    EXPECT_EQ(barriers, 0u);
    EXPECT_EQ(flushed[ranking_file], static_cast<std::size_t>(kStations));
    for (const StationCheck& c : checked)
        EXPECT_EQ(flushed[app.category_folder() / records::error_report_file_name("2IT", c.call, app.shared.CategoryMonth)], 1u)
            << c.call;
    EXPECT_LE(flushes, 4u * kStations);
    const std::vector<std::string> after = ranking_rows(road);
    ASSERT_EQ(after.size(), static_cast<std::size_t>(kStations));
    std::map<std::string, std::string> row_of;
    for (const std::string& row : after) row_of[records::RankingLine::call(row)] = row;

    std::size_t confirmed_total = 0;
    for (const StationCheck& c : checked) {
        SCOPED_TRACE(c.call);
        std::string blocked;
        for (const std::string& b : c.blocked) blocked += "\n  " + b;
        EXPECT_TRUE(c.blocked.empty()) << "the window blocked the script:" << blocked;
        EXPECT_TRUE(c.stored) << "the check did not store the row";
        for (const std::string& m : c.messages) EXPECT_FALSE(base::contains(m, "Contatta")) << m;

        // The manifest's faults of the station, what the manager confirmed, what the report holds.
        std::vector<Written> expected, confirmed, reported;
        for (const ManifestFault& f : faults) {
            if (f.owner != c.call) continue;
            const bool call_of_log = f.kind == contestgen::FaultKind::BustedCall || f.kind == contestgen::FaultKind::UniqueCall;
            expected.push_back({call_of_log ? f.injected : f.partner, checks_testing::RecordTypeOf(f.kind), "", 0});
        }
        double penalties = 0;
        std::size_t penalty_records = 0;
        for (const Decision& d : c.confirmed) {
            confirmed.push_back({d.call, d.record_type, d.correct, d.km});
            if (d.record_type != "call   unico      ") {
                penalties += d.km;
                ++penalty_records;
            }
        }
        const auto report =
            base::read_lines(app.category_folder() / records::error_report_file_name("2IT", c.call, app.shared.CategoryMonth));
        std::string final_score_line;
        for (const std::string& line : report) {
            if (base::contains(line, "FINAL SCORE")) final_score_line = line;
            if (!records::ErrorRecord::is_record(line)) continue;
            const std::string type = base::mid(line, records::ErrorRecord::kType.first, records::ErrorRecord::kType.width);
            // The true value the record gives: the call, the locator, the partner's time.
            const std::size_t correct_width = type == "errore call       "      ? 11
                                              : type == "errore locator    " ? 6
                                              : type == "errore time       " ? 4
                                                                               : 0;
            const std::string correct = base::rtrim(base::mid(line, records::ErrorRecord::kCorrectValue.first, correct_width));
            reported.push_back({base::rtrim(records::ErrorRecord::call_of(line)), type, correct, records::ErrorRecord::km_of(line)});
        }
        // The records in the order of the decisions, with the true values the manager gave (or the
        // window proposed) and the penalties the rows carried.
        EXPECT_EQ(reported.size(), confirmed.size()) << "reported:" << describe(reported) << "\nconfirmed:" << describe(confirmed);
        for (std::size_t i = 0; i < reported.size() && i < confirmed.size(); ++i) {
            EXPECT_EQ(reported[i].call, confirmed[i].call);
            EXPECT_EQ(reported[i].type, confirmed[i].type);
            EXPECT_EQ(reported[i].correct, confirmed[i].correct);
            EXPECT_EQ(reported[i].km, confirmed[i].km) << reported[i].call;
        }
        // Every fault the manifest gives the station was listed and confirmed, and nothing else.
        auto calls_and_types = [](const std::vector<Written>& v) {
            std::vector<std::string> keys;
            for (const Written& x : v) keys.push_back(x.call + " / " + x.type);
            std::sort(keys.begin(), keys.end());
            return keys;
        };
        EXPECT_EQ(calls_and_types(confirmed), calls_and_types(expected));
        confirmed_total += c.confirmed.size();

        // The stored row: checked, its errors and km those confirmed, its final score what is left.
        EXPECT_EQ(row_of.count(c.call), 1u) << "no ranking row";
        const std::string& row = row_of[c.call];
        EXPECT_FALSE(records::RankingLine::is_unchecked(row)) << row;
        EXPECT_EQ(field_number(row, records::RankingLine::kErrorCount), static_cast<double>(penalty_records)) << row;
        EXPECT_EQ(field_number(row, records::RankingLine::kErrorKm), penalties) << row;
        EXPECT_EQ(field_number(row, records::RankingLine::kFinalScore), recalculated[c.call] - penalties) << row;
        EXPECT_EQ(base::leading_number(base::mid(final_score_line, 56)), recalculated[c.call] - penalties) << final_score_line;
    }
    EXPECT_EQ(confirmed_total, faults.size()) << "every injected fault confirmed once";
    // What is no fault was listed too, and dismissed: a time the partner got wrong, a call of an
    // absent station worked once or twice, a partner's miswrite of the call.
    for (const char* step : {"time", "unique", "not in log"}) EXPECT_GT(dismissed[step], 0) << step;

    // The category as the window's own sort left it (every store ends with "ordina/save", which
    // then stays disabled until the next store): sorted by final score, the list showing the file.
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_GE(records::RankingLine::sort_key(after[i - 1]), records::RankingLine::sort_key(after[i])) << after[i];
    ASSERT_EQ(w.listacall_banda.count(), kStations + 1);
    for (int i = 1; i <= kStations; ++i) EXPECT_EQ(base::left(w.listacall_banda.item(i), 122), after[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(app.shared.CheckInProgress, 0);
    EXPECT_EQ(app.shared.RankingSortPending, 0);

    // A checked station checked again (Yes to "already checked, reset and recalculate?") with the
    // same decisions: its report is cut and written again as it was, and its row stays the same.
    const StationCheck* busiest = &checked.front();
    for (const StationCheck& c : checked)
        if (c.confirmed.size() > busiest->confirmed.size()) busiest = &c;
    const auto report_path = app.category_folder() / records::error_report_file_name("2IT", busiest->call, app.shared.CategoryMonth);
    const std::vector<std::string> report_before = base::read_lines(report_path);
    checks_testing::ScriptedManager again(road, w, faults);
    road.dialogs().next_answers = {ui::MsgResult::Yes};
    const StationCheck rechecked = again.check(busiest->call);
    EXPECT_TRUE(rechecked.blocked.empty() && rechecked.stored) << busiest->call;
    EXPECT_EQ(rechecked.confirmed.size(), busiest->confirmed.size());
    EXPECT_EQ(base::read_lines(report_path), report_before);
    std::map<std::string, std::string> row_again;
    for (const std::string& row : ranking_rows(road)) row_again[records::RankingLine::call(row)] = row;
    EXPECT_EQ(row_again[busiest->call], row_of[busiest->call]);
}

}  // namespace
