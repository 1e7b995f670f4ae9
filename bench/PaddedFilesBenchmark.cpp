// PaddedFilesBenchmark.cpp — what the manager's paths cost on a file of the program's padded or
// damaged from outside: for each path of intake_road::padded_paths() (the next start, the checks
// window's load after menu step 4, a store, the marks, steps 6 and 7, the statistics, the export,
// step 2), the sound file, then the file followed by 63 MB of CR, by 63 MB of CR LF, and the file
// damaged as intake_road::Damage says (its line ends LF, its first line holding the next, a row
// of 63 MB, 63 MB of LF after it). Each run is a process of its own (the program run again with
// --one PATH FILE): a generated 10-station contest taken through steps 1 to 3, brought to where
// the path starts, the file padded, then the path timed; "peak MB" is the process's peak
// resident memory over the path alone (the peak is reset, /proc/self/clear_refs, right before
// it). With --qt the windows are shown by the Qt presenter (offscreen unless QT_QPA_PLATFORM
// says otherwise) and drawn after the path, inside the time: what the real program costs, where
// a list lays out every row it holds. A path that stopped short of its end (the file refused, a
// failure told) is marked "did not end".
// Built with the project, never run by the tests (which assert the memory of each path:
// tests/intake/PaddedFilesTest.cpp, tests/onscreen/PaddedOnScreenTest.cpp).
//
//   orvik_bench_padded [--qt] [--runs N] [path...]      default: 1 run of every path
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "road/PaddedPaths.h"
#include "ui/qt/Presenter.h"

namespace {

using intake_road::Damage;
using intake_road::Padding;

// The files of a path: sound, padded, damaged.
const std::vector<std::string>& file_kinds() {
    static const std::vector<std::string> kinds = {"sound", "CR", "CRLF", "LfLineEnds", "FirstLineAndMore", "LongRow", "LfAfter"};
    return kinds;
}

void spoil(const std::filesystem::path& file, const std::string& kind) {
    if (kind == "CR" || kind == "CRLF") intake_road::pad_with_line_ends(file, kind == "CR" ? Padding::CR : Padding::CRLF);
    for (Damage d : {Damage::LfLineEnds, Damage::FirstLineAndMore, Damage::LongRow, Damage::LfAfter})
        if (kind == intake_road::damage_name(d)) intake_road::damage_file(file, d);
}

// The process's peak resident memory since the last reset, in MB.
double peak_mb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// One run in this process: prints "seconds peak ended" on one line.
int run_once(const std::string& name, const std::string& kind, bool qt) {
    std::unique_ptr<QApplication> application;
    std::unique_ptr<ui::qt::Presenter> presenter;
    static int argc = 1;
    static char program[] = "orvik_bench_padded";
    static char* argv[] = {program, nullptr};
    if (qt) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        application = std::make_unique<QApplication>(argc, argv);
        presenter = std::make_unique<ui::qt::Presenter>();
    }
    const intake_road::PaddedPath& path = intake_road::padded_path(name);
    auto road = intake_road::padded_paths_contest();
    path.prepare(*road);
    spoil(path.file(*road), kind);
    reset_peak();
    const auto from = std::chrono::steady_clock::now();
    path.run(*road);
    if (qt) {
        presenter->flush();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) top->grab();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    // A path that stopped before its end (a refusal, a failure message) is marked as such.
    std::printf("%.3f %.0f %d\n", seconds, peak_mb(), path.ended(*road) ? 1 : 0);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 1;
    bool qt = false;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--qt") == 0) qt = true;
        else if (std::strcmp(argv[i], "--one") == 0 && i + 2 < argc) return run_once(argv[i + 1], argv[i + 2], qt);
        else names.push_back(argv[i]);
    }
    if (names.empty())
        for (const intake_road::PaddedPath& p : intake_road::padded_paths())
            if (p.padded) names.push_back(p.name);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::printf("%-12s %-16s %10s %10s\n", "path", "file", "seconds", "peak MB");
    for (const std::string& name : names)
        for (const std::string& kind : file_kinds())
            for (int r = 0; r < runs; ++r) {
                const char* padding = kind.c_str();
                std::fflush(stdout);
                const std::string command = self + (qt ? " --qt" : "") + " --one " + name + " " + padding;
                FILE* child = ::popen(command.c_str(), "r");
                if (!child) return 1;
                char out[128] = {};
                const bool read = std::fgets(out, sizeof out, child) != nullptr;
                const int status = ::pclose(child);
                double seconds = 0, peak = 0;
                int ended = 0;
                if (!read || status != 0 || std::sscanf(out, "%lf %lf %d", &seconds, &peak, &ended) != 3)
                    std::printf("%-12s %-16s %21s\n", name.c_str(), padding, "failed");
                else
                    std::printf("%-12s %-16s %10.2f %10.0f%s\n", name.c_str(), padding, seconds, peak,
                                ended ? "" : "   did not end");
            }
    return 0;
}
