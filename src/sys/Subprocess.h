// Subprocess.h — starting other programs without a shell.
//
// Every program this layer runs (ping, lpstat, the browser opener) is started from an argument
// vector with posix_spawnp: no command line is ever built and no shell ever reads one, so outside
// text in an argument stays one argument whatever characters it holds.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace sys {

// What a program run with run_program did.
struct ProgramRun {
    bool started = false;     // false: the program could not be started (error tells why)
    bool timed_out = false;   // true: it was still running at the time limit and was ended
    int exit_code = -1;       // its exit status; -1 when it did not exit normally
    std::string output;       // what it wrote on standard output and standard error, interleaved
    std::string error;        // why it could not be started
};

// Runs argv[0] (searched on PATH) with the arguments argv[1..], standard input empty, and
// collects its output (at most max_output bytes are kept; the rest is read and dropped). A program
// still running after timeout is killed and reaped. extra_env entries ("NAME=value") are added to
// the environment, replacing variables of the same name.
ProgramRun run_program(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                       const std::vector<std::string>& extra_env = {},
                       std::size_t max_output = 1 << 20);

// Starts argv[0] (searched on PATH) in a session of its own, with standard input and output on
// /dev/null, and does not wait for it (a background thread reaps it when it ends). Returns false
// and sets *error when it could not be started.
bool start_program(const std::vector<std::string>& argv, std::string* error = nullptr);

}  // namespace sys
