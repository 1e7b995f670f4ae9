// ChecksFixture.h — an installed program with one category on disk (ranking rows, QSO library,
// entrants, error reports) and its checks window, for the tests of a station's check.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/CrossChecks.h"
#include "records/CategoryFileNames.h"
#include "records/ErrorReport.h"
#include "records/RankingRecords.h"
#include "shell/ShellFixture.h"

namespace checks_testing {

// Records which cross-check steps a check handed over to; control_time can leave time errors.
// With time_step set, the time check and the end of the time step are the window's own.
struct RecordingCrossChecks final : checks::CrossChecks {
    std::vector<std::string> calls;
    long time_errors = 0;
    shell::Shared* shared = nullptr;
    checks::ChecksWindow* time_step = nullptr;
    void control_time() override {
        calls.push_back("control_time");
        if (time_step) time_step->control_time_Click();
        else shared->PendingTimeErrorCount = time_errors;
    }
    void unici() override { calls.push_back("unici"); }
    void not_in_log() override { calls.push_back("not"); }
    void add_archive_hints() override { calls.push_back("hints"); }
    void finish_time_step() override {
        calls.push_back("finish_time_step");
        if (time_step) time_step->FinishTimeStep();
    }
};

// A library line: owner 12, worked call 12, locator 6, a blank, the points.
inline std::string lib(std::string_view owner, std::string_view call, std::string_view locator, std::string_view points = "230") {
    return base::pad_or_cut(owner, 12) + base::pad_or_cut(call, 12) + base::pad_or_cut(locator, 6) + " " + std::string(points);
}
inline std::string entrant(std::string_view call, std::string_view locator, std::string_view code = "2IT") {
    return base::pad_or_cut(call, 12) + base::pad_or_cut(locator, 6) + " " + std::string(code) + " 144M";
}
// A ranking row of a station as the insertion writes it (10 QSOs unless told, recalculated score 1000
// unless told).
inline std::string ranking_row(std::string_view call, std::string_view locator = "JN45AA", std::string_view odx = "QQ9ODX",
                               std::string_view qso_count = "10", double recalculated = 1000) {
    records::NewRankingRow r;
    r.call = std::string(call);
    r.locator = std::string(locator);
    r.asl = "100";
    r.antenna = "yagi";
    r.power = records::power_field(100);
    r.qso_count = std::string(qso_count);
    r.declared = "1000";
    r.odx_call = std::string(odx);
    r.odx_km = "500";
    r.recalculated_score = records::signed_field(recalculated, 10);
    return records::RankingLine::first_row(r);
}

class ChecksTest : public shell_testing::ShellTest {
protected:
    explicit ChecksTest(const shell::BandProfile& profile = shell::profile_144()) : ShellTest(profile), m_code(profile.BandCode) {
        make_installed_tree("GENNAIO 2026");
    }

    // The checks window with the category's state as the ranking loader leaves it.
    checks::ChecksWindow& window() {
        shell::Shared& s = app().shared;
        s.CategoryMonth = "GENNAIO 2026";
        s.CurrentBandCode = m_code;
        s.ContestNameText = " Zenta  ";
        s.VersionDisplay = "0.0.8";
        checks::ChecksWindow& w = app().checks_window();
        if (!m_cross) {
            auto cross = std::make_unique<RecordingCrossChecks>();
            cross->shared = &s;
            m_cross = cross.get();
            w.set_cross_checks(std::move(cross));
            w.show();
        }
        return w;
    }
    // The window with a check open, for a test that sets up one step of a check by hand.
    checks::ChecksWindow& in_a_check() {
        auto& w = window();
        app().shared.CheckInProgress = 1;
        w.settle();
        return w;
    }
    RecordingCrossChecks& cross() {
        window();
        return *m_cross;
    }

    std::string category(const std::string& name) const { return "Trofeo_Zenta/" + m_code + "/" + name; }
    void write_lines(const std::string& relative, const std::vector<std::string>& lines) {
        base::rewrite_lines(dir / relative, lines);
    }
    std::vector<std::string> read_lines(const std::string& relative) { return base::read_lines(dir / relative); }

    void write_library(const std::vector<std::string>& lines) { write_lines(category(records::library_file_name(m_code)), lines); }
    void write_entrants(const std::vector<std::string>& lines) {
        write_lines(category(records::entrants_file_name(m_code)), lines);
        app().shared.EntrantList.clear();
        for (const auto& l : lines) app().shared.EntrantList.push(l);
    }
    std::string report_name(const std::string& call) const {
        return category(records::error_report_file_name(m_code, call, "GENNAIO 2026"));
    }
    std::vector<std::string> report_header(const std::string& call) const {
        return records::ErrorReportHeader::at_intake(call, "JN45AA", " 1000  ", " 144 Mhz", m_code, " Zenta  ", "GENNAIO 2026").lines();
    }
    // The ranking in the list as the loader leaves it: the header, then each row and its position.
    void load_ranking(const std::vector<std::string>& rows) {
        std::vector<std::string> items = {std::string(records::RankingHeader)};
        for (std::size_t i = 0; i < rows.size(); ++i) items.push_back(rows[i] + " " + std::to_string(i + 1));
        window().listacall_banda.set_items(items);
        window().settle();
    }
    // Selects a row of the ranking and starts its check by a double-click.
    void start_check(int row) {
        auto& w = window();
        w.listacall_banda.set_list_index(row);
        w.listacall_banda.dbl_click();
    }

    std::string m_code;
    RecordingCrossChecks* m_cross = nullptr;
};

}  // namespace checks_testing
