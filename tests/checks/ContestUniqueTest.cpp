// ContestUniqueTest.cpp — the unique-call step and the NOT IN LOG search on a category inserted from a
// generated contest with calls nobody else worked and QSOs missing from the partner's log: each
// station with such a fault is checked through the window to its stored row, and its lists hold
// exactly what the generator injected.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/NotInLog.h"
#include "contestgen/ContestGenerator.h"
#include "geo/Call.h"
#include "records/CategoryFileNames.h"
#include "records/ErrorReport.h"
#include "records/RankingRecords.h"
#include "road/CheckedContest.h"
#include "shell/MainWindow.h"

namespace {

contestgen::ContestOptions faulty_options() {
    contestgen::ContestOptions options;
    options.Seed = 24;
    options.Stations = 30;
    options.QsosPerStation = 16;
    options.Year = 2024;
    options.Faults.MissingInPartnerLog = 0.04;
    options.Faults.UniqueCall = 0.015;
    return options;
}

// What a station's check must find: the calls it alone worked, the partners whose logs lack its QSO.
struct Expected {
    std::set<std::string> uniques, missing_in;
};

std::set<std::string> worked_calls(const std::vector<std::string>& rows) {
    std::set<std::string> calls;
    for (const std::string& r : rows) calls.insert(base::rtrim(r.substr(12, 12)));
    return calls;
}

TEST(ContestUnique, InjectedUniqueCallsAndMissingQsosAreListedForTheirStation) {
    intake_road::CheckedContest checked(faulty_options());
    const contestgen::Contest& contest = checked.contest();
    std::map<std::string, Expected> expected;
    for (const auto& f : contest.Faults) {
        const std::string owner = base::rtrim(geo::PaddedCall(f.Owner));
        if (f.Kind == contestgen::FaultKind::UniqueCall) expected[owner].uniques.insert(f.Injected);
        if (f.Kind == contestgen::FaultKind::MissingInPartnerLog) expected[owner].missing_in.insert(base::rtrim(geo::PaddedCall(f.Partner)));
    }
    int with_both = 0, uniques = 0, missing = 0;
    for (const auto& [owner, e] : expected) {
        with_both += !e.uniques.empty() && !e.missing_in.empty();
        uniques += static_cast<int>(e.uniques.size());
        missing += static_cast<int>(e.missing_in.size());
    }
    ASSERT_GE(uniques, 5) << "the seed should inject unique calls";
    ASSERT_GE(missing, 5) << "the seed should inject missing QSOs";
    ASSERT_GE(with_both, 1) << "the seed should give a station both faults";

    intake_road::ContestRoad& road = checked.road();
    shell::App& app = checked.app();
    shell::Shared& s = app.shared;
    checks::ChecksWindow& w = checked.window();
    s.TimeCheckEnabled = 0;
    s.NotInLogEnabled = 1;
    s.HideOthersNilErrorsEnabled = 0;
    s.HideOver2PresencesEnabled = 1;  // Opz3: no rows for calls with one or two presences

    for (const auto& [owner, e] : expected) {
        SCOPED_TRACE(owner);
        const int row = checked.row_of(owner);
        ASSERT_GT(row, 0);
        checked.check(row);
        ASSERT_TRUE(w.Lista_dubbi.empty()) << w.Lista_dubbi.item(0);

        // Every call the station alone worked, and nothing else, waits in Call_unici.
        EXPECT_EQ(worked_calls(w.Call_unici.items()), e.uniques);
        EXPECT_EQ(s.PendingUniqueCount, static_cast<long>(e.uniques.size()) + (e.uniques.empty() ? w.Lista_simili.count() : 0));
        // Each decided as a locator error; after the last, the NOT IN LOG search follows.
        while (!w.Call_unici.empty()) {
            ASSERT_EQ(w.Call_unici.list_index(), 0);
            road.dialogs().next_inputs = {"JN45AA"};
            w.Errore_locatore.click();
        }

        // Every partner whose log lacks the QSO is listed, as NOT in log or as the partner's miswrite.
        std::set<std::string> listed;
        for (const std::string& r : w.Lista_simili.items()) {
            listed.insert(base::rtrim(r.substr(0, 12)));
            const std::string kind = r.substr(16);
            EXPECT_TRUE(kind == checks::kNotInLogMark || kind == checks::kNotThisLogMark) << r;
        }
        EXPECT_EQ(listed, e.missing_in);
        EXPECT_EQ(w.lista_notlog.count(), w.Lista_simili.count());
        if (e.missing_in.empty()) {
            EXPECT_EQ(s.CheckInProgress, 0) << "nothing left: the row is stored";
            continue;
        }
        EXPECT_TRUE(w.Frame_unici.is_visible());
        EXPECT_EQ(s.CheckInProgress, 1) << "the store waits for the decisions";

        // Confirmed or dismissed, the last decision stores the row.
        std::size_t confirmed = 0;
        while (!w.Lista_simili.empty()) {
            w.Lista_simili.user_select(0);
            if (base::contains(w.Lista_simili.text(), "NOT in log")) {
                w.NO_in_log.click();
                ++confirmed;
            } else {
                w.no_errore.click();
            }
        }
        EXPECT_EQ(s.CheckInProgress, 0) << (road.dialogs().messages.empty() ? "" : road.dialogs().messages.back());
        const auto report = base::read_lines(app.category_folder() / records::error_report_file_name("2IT", owner, s.CategoryMonth));
        std::size_t nil_records = 0;
        for (const std::string& line : report)
            if (line.size() > 44 && line.substr(26, 18) == "NOT in LOG        ") ++nil_records;
        EXPECT_EQ(nil_records, confirmed);
    }
}

}  // namespace
