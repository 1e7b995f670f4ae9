// CrashPoints.h — the crash tests' kill: an action of the program run in a child process that is
// killed (SIGKILL) right before one of its changes of the disk, as a crash or a power cut could
// stop it there. The changes are the calls that base::before_change announces: a file created,
// written, renamed, cut back or deleted, a folder made. Killed before change k, the disk holds
// what the first k-1 changes left; the point after the last change is the action run whole.
//
// A crash table runs a path once for each k from 1 until the action runs whole, each time on a
// fresh copy of its program folder, then starts the program again on what the kill left and
// asserts what must hold.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct KilledRun {
    bool killed = false;     // false: the action ended before its kill_at-th change
    std::string before;      // the file or folder of the change it was killed before
    std::size_t changes = 0; // the changes made before the kill (or in all, when not killed)
};

// Runs action in a child process killed right before its kill_at-th change of the disk (1: before
// the first). An action that throws, fails an assertion or exits in the child fails the calling
// test. The names of the folders that the parent keeps are forgotten afterwards (the child changed
// them), so the program started again reads the disk as it is.
KilledRun run_killed_at(std::size_t kill_at, const std::function<void()>& action);

// The changes of the disk that action makes, in order (each the file or folder changed). The action
// runs in a child process, whose changes of the disk stay: give it a copy of the folders when they
// are needed again.
std::vector<std::string> changes_of(const std::function<void()>& action);

// Every file below folder that a kill may leave behind it: the temporary names of the program's
// writes ("….tmpN", "….oldN", a digit run after ".tmp" or ".old" at the end of the name).
std::vector<std::filesystem::path> temporary_files(const std::filesystem::path& folder);

}  // namespace testing_support
