// CheckWaysOut.h — what the tests of the checks window's ways out share: a generated category with
// stations that reach every step of a check, the station's ranking row and error report read from
// the files, and the check that they agree.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/ScriptedManager.h"
#include "records/CategoryFileNames.h"
#include "records/ErrorReport.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"

namespace checks_testing {

using Lines = std::vector<std::string>;

// Twelve stations whose checks reach the locator doubts, the unique calls and the NOT IN LOG
// suggestions (the time check is off in the road's options).
inline contestgen::ContestOptions ways_out_category() {
    contestgen::ContestOptions options;
    options.Seed = 21;
    options.Stations = 12;
    options.QsosPerStation = 14;
    options.Year = 2024;
    options.Faults.WrongLocator = 0.03;
    options.Faults.MissingInPartnerLog = 0.06;
    options.Faults.BustedCall = 0.05;
    options.Faults.UniqueCall = 0.03;
    return options;
}

// The station's row in the ranking file ("" when the file has none, or no file).
inline std::string ranking_row(const intake_road::ContestRoad& road, const std::string& call) {
    if (!base::file_exists(road.ranking_file())) return {};
    const Lines lines = base::read_lines(road.ranking_file());
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (records::RankingLine::call(lines[i]) == call) return lines[i];
    return {};
}

inline std::filesystem::path report_path(intake_road::ContestRoad& road, const std::string& call) {
    return road.app().category_folder() /
           records::error_report_file_name(road.app().profile.BandCode, call, road.app().shared.CategoryMonth);
}

inline Lines report_of(intake_road::ContestRoad& road, const std::string& call) {
    const auto path = report_path(road, call);
    return base::file_exists(path) ? base::read_lines(path) : Lines{};
}

// The row and the report say the same: a station still to check has a report of its header
// alone; a checked one's report ends with its one summary, whose final score is the row's.
inline void expect_row_and_report_agree(intake_road::ContestRoad& road, const std::string& call) {
    SCOPED_TRACE("row and report of " + call);
    const std::string row = ranking_row(road, call);
    ASSERT_FALSE(row.empty()) << "no row";
    const Lines report = report_of(road, call);
    std::vector<std::string> summaries;
    for (const std::string& line : report)
        if (base::contains(line, "FINAL SCORE")) summaries.push_back(line);
    if (records::RankingLine::is_unchecked(row)) {
        EXPECT_EQ(report.size(), records::ErrorReportHeader::kLineCount) << "a station still to check: its report is its header";
        return;
    }
    ASSERT_EQ(summaries.size(), 1u) << "a checked station's report closes with one summary";
    EXPECT_TRUE(base::contains(report.back(), "FINAL SCORE")) << report.back();
    const std::string after = summaries[0].substr(summaries[0].find("FINAL SCORE") + 11);
    EXPECT_EQ(base::leading_number(after), records::RankingLine::final_score(row));
}

// The list's item of the station (its row and position), "" when the list holds none.
inline std::string listed_row(const checks::ChecksWindow& w, const std::string& call) {
    for (int i = 1; i < w.listacall_banda.count(); ++i)
        if (records::RankingLine::call(w.listacall_banda.item(i)) == call) return w.listacall_banda.item(i);
    return {};
}

// The list shows the station's row as the file holds it: never a row that was not saved.
inline void expect_list_shows_filed_row(const intake_road::ContestRoad& road, const checks::ChecksWindow& w, const std::string& call) {
    EXPECT_EQ(base::left(listed_row(w, call), records::RankingLine::kLength), ranking_row(road, call)) << "the list's row of " << call;
}

// With no check open the boxes beside the ranking show no station: not the row, the labels, the
// scores or the time-error count of the station whose check ended (stored, skipped or abandoned),
// the record counts as before any check.
inline void expect_window_shows_no_station(const checks::ChecksWindow& w) {
    SCOPED_TRACE("the window shows no station");
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{&w.evidenzia, &w.Labelcall, &w.Labellocator, &w.QRB_ufficioso,
                                                                          &w.QRB_ufficiale_finale, &w.qrb_error, &w.n_errori_time,
                                                                          &w.kmerr, &w.call_in_esame, &w.loca_in_esame, &w.messaggio})
        EXPECT_EQ(c->text(), "") << c->name();
    EXPECT_EQ(w.indice_loc.text(), "0");
    EXPECT_EQ(w.indice_cal.text(), "0");
    // No step of a check is suggested once the check has ended.
    EXPECT_NE(w.unici.back_color(), ui::colors::kGreen) << "verifica UNICI still suggested";
}

// The rows of the ranking as the intake wrote them, before any check: a station's row as inserted.
struct InsertedRows {
    explicit InsertedRows(const intake_road::ContestRoad& road) : lines(base::read_lines(road.ranking_file())) {}
    std::string row(const std::string& call) const {
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (records::RankingLine::call(lines[i]) == call) return lines[i];
        return {};
    }
    Lines lines;
};

// The calls of the ranking file, in its order.
inline Lines ranking_calls(const intake_road::ContestRoad& road) {
    Lines calls;
    const Lines lines = base::read_lines(road.ranking_file());
    for (std::size_t i = 1; i < lines.size(); ++i) calls.push_back(records::RankingLine::call(lines[i]));
    return calls;
}

// The first station (in ranking order) whose check reaches a step that begins with `step`: its
// check is left open there. Stations checked on the way are stored as the manager decides them.
inline std::string open_check_at(intake_road::ContestRoad& road, ScriptedManager& manager, const std::string& step) {
    manager.stop_before = [&](const std::string& s) { return s.rfind(step, 0) == 0; };
    for (const std::string& call : ranking_calls(road)) {
        StationCheck out = manager.check(call);
        if (!out.stopped_at.empty()) {
            manager.stop_before = nullptr;
            return call;
        }
    }
    manager.stop_before = nullptr;
    return {};
}

}  // namespace checks_testing
