// Screenshot.h — pictures of the program's windows for developers: starts the program (App) on a
// prepared program folder with fixed platform services (date 15 January 2026, no network, no
// printer), runs a few user steps, shows the named windows under the Qt presenter and saves each
// as a PNG. Dialogs are answered from queues and listed, never shown.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/App.h"
#include "shell/BandProfile.h"

namespace screenshot {

namespace fs = std::filesystem;

// A user step before the pictures, on a window named as in Options::windows and a control or menu
// item named as in the window ("restore_1KM", "Label4(0)").
struct Step {
    enum class Kind { Click, Type, Set, DblClick, Select };
    Kind kind = Kind::Click;
    std::string window;
    std::string control;
    std::string text;  // the characters typed, the text set from code (UTF-8), or the row selected
};

struct Options {
    std::string band = "144";        // "144" or "432"
    fs::path folder;                 // a prepared program folder; empty: a fresh installed tree
    bool in_place = false;           // work in `folder` itself instead of a copy
    bool keep = false;               // keep the copy (its path is reported)
    std::string month = "GENNAIO 2026";  // the contest month of a fresh installed tree
    std::vector<Step> steps;
    std::deque<std::string> answers;  // message boxes, in order: ok, cancel, yes, no; then Enter's
    std::deque<std::string> inputs;   // input boxes, in order (UTF-8); then cancelled
    // Windows to save: a short name (main, month, config, info, notices, recalc, rename, checks,
    // archive, statistics, excel, absent), a form name of a loaded window ("KVX2M_14_restore_1km"),
    // "visible" (every window on the screen) or "all" (every window of the program).
    std::vector<std::string> windows;
    fs::path out;                    // the PNG (one window) or a folder for "<form name>.png" files
    // Code run after the steps, before the pictures (for drivers that set up what no step can).
    std::function<void(shell::App&)> prepare;
};

struct Result {
    std::vector<fs::path> pictures;
    std::vector<std::string> dialogs;  // one line per dialog shown (UTF-8)
    fs::path program_folder;           // where the program ran
    bool program_ended = false;        // a handler ended the program (pictures are still taken)
};

// The short names Options::windows accepts.
const std::vector<std::string>& window_names();

// The folder tree of an installation that has run before: work and contest folders, the options
// file, a call archive file, and `month` in both month files.
void install_tree(const fs::path& folder, const shell::BandProfile& profile, const std::string& month);

// Runs the program and takes the pictures. Needs a QApplication; throws std::runtime_error on a
// bad option (unknown window or control, unwritable output).
Result take(const Options& options);

// The command line of the tool; throws std::invalid_argument with the reason.
Options parse_arguments(const std::vector<std::string>& args);
extern const char* const kUsage;

}  // namespace screenshot
