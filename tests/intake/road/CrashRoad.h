// CrashRoad.h — a crash table over a road: a path of the program (a store, a re-check, step 6...)
// killed before each of its changes of the disk, and the program started again on what each kill
// left.
//
// The road is brought once to the state before the path, and its program folder kept. For each
// kill point k = 1, 2, ... the folder is put back as it was, the path runs in a child process
// killed (SIGKILL) right before its k-th change (tests/CrashPoints.h), and a second road starts
// the program again on a copy of what the kill left; the table's check looks at it and goes on
// as the menus lead. The last point is the path run whole. The road's own program is never
// changed: each child starts from its state in memory and the folder as kept.
//
//     intake_road::CrashTable table(*road);
//     const std::size_t points = table.run([&] { ...the path... },
//                                          [&](const testing_support::KilledRun& run, intake_road::ContestRoad& again) {
//                                              ...what must hold after the start...
//                                          });
#pragma once

#include <cstddef>
#include <functional>

#include "CrashPoints.h"
#include "TempDir.h"
#include "road/ContestRoad.h"

namespace intake_road {

class CrashTable {
public:
    // Keeps the road's program folder as it is now: the state before the path.
    explicit CrashTable(ContestRoad& road);

    using Check = std::function<void(const testing_support::KilledRun& run, ContestRoad& again)>;
    // Runs the path killed before each of its changes, then whole; check is given each end and the
    // program started again on it. Returns the kill points (the changes of the whole path). The
    // points whose check failed are named at the end, with their count.
    std::size_t run(const std::function<void()>& path, const Check& check);

private:
    void put_back();
    ContestRoad& m_road;
    testing_support::TempDir m_kept;
};

}  // namespace intake_road
