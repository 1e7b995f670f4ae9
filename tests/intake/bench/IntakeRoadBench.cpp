// IntakeRoadBench.cpp — how the road of the logs grows with the contest, and what the order on the
// disk costs: generated contests of 100, 200 and 400 stations (150 QSOs each, or as many as the
// other stations allow) taken headless through steps 1, 2 and 3, timed, with the growth factor per
// doubling; once with the flushes the program makes, once without them (base::SkipFlushesScope, as
// the crash tables run: a kill loses nothing by it, a power cut would).
//
//   orvik_bench_intake [--runs N] [stations...]     default: 3 runs of 100 200 400
//
// Each size runs N times on a fresh program folder, each way; the fastest run counts (the others
// carry the noise of the machine). The folders are removed only when the benchmark ends: on a disk
// whose new files pass over the inodes freed in the last minutes (ext4 without a journal), the
// thousands of files of an earlier run deleted right before a run made its file creations pay
// for them, and the larger sizes, which always follow the smaller ones, paid the most.
//
// The I/O floor ("floor s") is the least any intake must do in the same process with the flushes
// its order on the disk needs: reading every received log once, copying the category folder the
// steps filled, and as many flushes as the run made (each flush of a file or folder replayed as a
// small append and fsync of a scratch file, each flush of the file system as a syncfs after the
// copy). "x floor" is the steps' time (with their flushes) over it, held within 20; "flushes" counts
// the run's flushes of a file or folder and of the file system; "wait s" is the time the barriers of
// the batches waited for the disk; "cpu s" the processor time of the process over the steps (its
// own and the kernel's for it), steadier than the clock when other work loads the machine.
//
// "growth" is the steps' time (with their flushes) over the one of the size before, per doubling of
// the stations (sizes that are not doublings are brought to one), held within 2.1: the steps do the
// same work for each log, so a batch of twice the logs takes twice the time and a little more (the
// files grow). The benchmark exits non-zero when a size breaks either bound.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "road/ContestRoad.h"

namespace {

namespace fs = std::filesystem;

struct Timing {
    double step1 = 0, step2 = 0, step3 = 0, floor = 0, wait = 0, cpu = 0;
    std::size_t ranked = 0, file_flushes = 0, fs_flushes = 0;
    double total() const { return step1 + step2 + step3; }
};

// The program folders of the runs, removed when the benchmark ends (before the program's own
// statics go, which the windows of a road still use).
using Roads = std::vector<std::unique_ptr<intake_road::ContestRoad>>;

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The processor time of the process so far, its own and the kernel's for it (the file system's
// searches included): far steadier than the clock on a machine that others load.
double cpu_seconds() {
    struct rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// The flushes of the floor: file_flushes appends of a line to a scratch file, each flushed, and
// fs_flushes flushes of the file system.
double flush_floor(const fs::path& folder, std::size_t file_flushes, std::size_t fs_flushes) {
    const fs::path scratch = folder / "floor scratch";
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    const auto t0 = Clock::now();
    const char line[] = "log\t03 Log da inserire/2IT_QQ1ABC.edi\t2IT/2IT_QQ1ABC.edi\r\n";
    for (std::size_t i = 0; i < file_flushes; ++i) {
        if (::write(fd, line, sizeof line - 1) < 0) break;
        ::fsync(fd);
    }
    for (std::size_t i = 0; i < fs_flushes; ++i) ::syncfs(fd);
    const auto t1 = Clock::now();
    ::close(fd);
    return seconds(t0, t1);
}

Timing run_once(const contestgen::Contest& contest, Roads& roads, bool flushes) {
    intake_road::ContestRoad& road = *roads.emplace_back(std::make_unique<intake_road::ContestRoad>(contest));
    road.start();
    std::optional<base::SkipFlushesScope> skip;
    if (!flushes) skip.emplace();
    Timing t;
    base::FlushHookScope count([&](base::FlushKind kind, const fs::path&) {
        if (kind == base::FlushKind::FileSystem) ++t.fs_flushes;
        else ++t.file_flushes;
    });
    const auto r0 = Clock::now();
    std::size_t bytes = 0;
    for (const auto& e : fs::directory_iterator(road.app().recalc_folder())) bytes += base::read_file(e.path()).size();
    const auto r1 = Clock::now();
    const double wait_before = base::sync_totals().seconds;
    const double cpu0 = cpu_seconds();
    const auto t0 = Clock::now();
    road.recalculate();
    const auto t1 = Clock::now();
    road.run_rename_window();  // the road's own notes of step 2's output are not timed
    const auto t2 = Clock::now();
    road.read_all();
    const auto t3 = Clock::now();
    t.cpu = cpu_seconds() - cpu0;
    t.wait = base::sync_totals().seconds - wait_before;
    t.step1 = seconds(t0, t1);
    t.step2 = seconds(t1, t2);
    t.step3 = seconds(t2, t3);
    if (flushes) {
        const fs::path copy = road.folder() / "copy of the category folder";
        const auto c0 = Clock::now();
        fs::copy(road.app().category_folder(), copy, fs::copy_options::recursive);
        const auto c1 = Clock::now();
        t.floor = bytes == 0 ? 0 : seconds(r0, r1) + seconds(c0, c1) + flush_floor(road.folder(), t.file_flushes, t.fs_flushes);
    }
    t.ranked = base::read_lines(road.ranking_file()).size() - 1;
    return t;
}

// The bounds the benchmark holds the steps to: their time (with the flushes) over the I/O floor,
// and their growth per doubling of the stations.
constexpr double kMostOverFloor = 20.0;
constexpr double kMostGrowth = 2.1;

Timing fastest(const contestgen::Contest& contest, Roads& roads, int runs, bool flushes) {
    Timing best;
    for (int r = 0; r < runs; ++r) {
        Timing t = run_once(contest, roads, flushes);
        if (r == 0 || t.total() < best.total()) best = t;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::atoi(argv[++i]);
        else sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {100, 200, 400};
    std::list<contestgen::Contest> contests;  // each road refers to its contest to the end
    Roads roads;

    std::printf("%9s %8s %7s | %8s %8s %8s %8s %7s %11s %7s %7s | %8s %8s %8s %8s %7s | %8s %7s %6s\n", "stations",
                "records", "ranked", "step1 s", "step2 s", "step3 s", "total s", "growth", "flushes", "wait s", "cpu s",
                "step1 s", "step2 s", "step3 s", "total s", "cpu s", "floor s", "x floor", "held");
    std::printf("%26s | %-80s | %-43s |\n", "", "with the flushes", "without them");
    double previous = 0, most_growth = 0;
    int previous_stations = 0;
    bool held = true;
    for (int stations : sizes) {
        contestgen::ContestOptions options;
        options.Seed = 1000 + static_cast<std::uint64_t>(stations);
        options.Stations = stations;
        options.QsosPerStation = 150;
        options.Year = 2024;
        const contestgen::Contest& contest = contests.emplace_back(contestgen::GenerateContest(options));
        std::size_t records = 0;
        for (const auto& log : contest.Logs) records += log.RecordCount;

        const Timing with = fastest(contest, roads, runs, true);
        const Timing without = fastest(contest, roads, runs, false);
        char growth[16] = "-", flushes[24];
        // The growth per doubling of the stations.
        const double per_doubling = previous > 0 && stations > previous_stations
                                        ? std::pow(with.total() / previous, 1.0 / std::log2(double(stations) / previous_stations))
                                        : 0.0;
        if (per_doubling > 0) std::snprintf(growth, sizeof growth, "%.2f", per_doubling);
        most_growth = std::max(most_growth, per_doubling);
        std::snprintf(flushes, sizeof flushes, "%zu+%zu", with.file_flushes, with.fs_flushes);
        const double over_floor = with.floor > 0 ? with.total() / with.floor : 0.0;
        const bool size_held = over_floor <= kMostOverFloor && per_doubling <= kMostGrowth;
        held = held && size_held;
        std::printf("%9d %8zu %7zu | %8.3f %8.3f %8.3f %8.3f %7s %11s %7.3f %7.3f | %8.3f %8.3f %8.3f %8.3f %7.3f | %8.3f %7.1f %6s\n",
                    stations, records, with.ranked, with.step1, with.step2, with.step3, with.total(), growth, flushes, with.wait,
                    with.cpu, without.step1, without.step2, without.step3, without.total(), without.cpu, with.floor, over_floor,
                    size_held ? "yes" : "NO");
        std::fflush(stdout);
        previous = with.total();
        previous_stations = stations;
    }
    if (most_growth > 0)
        std::printf("steps 1-3 with the flushes grow %.2f per doubling at most (held within %.1f), %s\n", most_growth, kMostGrowth,
                    most_growth <= kMostGrowth ? "held" : "NOT HELD");
    return held ? 0 : 1;
}
