// CheckedContest.h — an inserted contest with its ranking loaded into the checks window (menu
// step 4 and the category's option), and a station's check started as the manager starts it: a
// double-click on its ranking row. For the tests that drive one step of a check by hand; a test
// that checks whole stations to their stored rows takes checks_testing::ScriptedManager.
#pragma once

#include <memory>
#include <string>

#include "road/InsertedContest.h"

namespace checks { class ChecksWindow; }

namespace intake_road {

class CheckedContest {
public:
    explicit CheckedContest(const contestgen::ContestOptions& options);
    explicit CheckedContest(const contestgen::Contest& contest);

    ContestRoad& road() { return *m_road; }
    shell::App& app() { return m_road->app(); }
    const contestgen::Contest& contest() const { return m_road->contest(); }
    checks::ChecksWindow& window() { return *m_window; }

    // The row of a station in the ranking list as it shows now (1 the first station), or -1.
    int row_of(const std::string& call);
    // The calls of the ranking list, in its order.
    std::vector<std::string> calls();
    // Starts the check of the station of a row by a double-click on it.
    void check(int row);
    // The check in progress abandoned, neither stored nor reset, the list enabled again: a test
    // that looked at one step of a station's check moves on to another station.
    void abandon_check();

private:
    std::unique_ptr<ContestRoad> m_road;
    checks::ChecksWindow* m_window;
};

}  // namespace intake_road
