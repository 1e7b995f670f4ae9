// CheckedContest.cpp — an inserted contest, the checks window open on its ranking.
#include "road/CheckedContest.h"

#include "checks/ChecksWindow.h"
#include "records/RankingRecords.h"

namespace intake_road {

CheckedContest::CheckedContest(const contestgen::ContestOptions& options)
    : CheckedContest(generated_contest(options)) {}

// The road is built and filled first, as the header declares m_road before m_window; swapping
// those two members would open the checks through a null pointer.
CheckedContest::CheckedContest(const contestgen::Contest& contest)
    : m_road(inserted_contest(contest)), m_window(&m_road->open_checks()) {}

int CheckedContest::row_of(const std::string& call) {
    for (int i = 1; i < m_window->listacall_banda.count(); ++i)
        if (records::RankingLine::call(m_window->listacall_banda.item(i)) == call) return i;
    return -1;
}

// Row 0 of the list is skipped as in row_of(), so the call at index 0 here stands at row 1 there.
std::vector<std::string> CheckedContest::calls() {
    std::vector<std::string> calls;
    for (int i = 1; i < m_window->listacall_banda.count(); ++i) calls.push_back(records::RankingLine::call(m_window->listacall_banda.item(i)));
    return calls;
}

// The row is selected first because the double-click carries no row of its own.
void CheckedContest::check(int row) {
    m_window->listacall_banda.set_list_index(row);
    m_window->listacall_banda.dbl_click();
}

// The flag is cleared before settle(), so that the window settles with no check in progress.
void CheckedContest::abandon_check() {
    app().shared.CheckInProgress = 0;
    m_window->settle();
}

}  // namespace intake_road
