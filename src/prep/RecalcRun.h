// RecalcRun.h — one run of the recalculation step over the input folder: the screening of every
// received log, then the rewrite of each log that passed, with the step's failure handling. The
// recalculation window calls it and moves the outcome into its controls.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "prep/LogPreCheck.h"

namespace shell {
class App;
}

namespace prep {

namespace fs = std::filesystem;

enum class RecalcRunOutcome {
    Completed,  // every log that passed the screening was rewritten
    Aborted,    // a log could not be processed (invalid argument): the output folder was emptied
    Stopped,    // an unexpected error stopped the run after its message
};

struct RecalcRunResult {
    RecalcRunOutcome Outcome = RecalcRunOutcome::Completed;
    std::string FileName;  // the log being worked on when the run was aborted
    std::vector<std::string> Refused;    // exact names of the logs the screening took out
    std::vector<std::string> Rewritten;  // exact names of the received logs rewritten into output
    std::vector<std::string> Written;    // the names their rewrites took in output, in that order
};

// Hooks of the input list the run walks (the window's file list).
struct RecalcRunHooks {
    PreCheckHooks PreCheck;
    std::function<int()> count;        // entries of the input list after the screening
    std::function<std::string(int)> select;  // highlight entry i and give its file name
};

// Deletes the refusal list, screens the logs of input (LogPreCheck) and, only when the screening
// examined every log, rewrites each listed log into output under its own name (numbered when a
// file there holds it). Shows the step's messages through the App; an invalid own locator ends
// the program after deleting the logs this run wrote into output. An aborted run has shown its
// message and deleted what it wrote; files of earlier runs (a log set aside by the renaming, a
// log not yet renamed) stay.
RecalcRunResult RecalculateLogs(shell::App& app, const fs::path& input, const fs::path& output,
                                const RecalcRunHooks& hooks);

// After a completed run: tells the manager when the screening took any log out of the input
// folder. The run writes nothing for a refused log, so nothing of output is deleted.
void ReportRefusedLogs(shell::App& app, const RecalcRunResult& run);

}  // namespace prep
