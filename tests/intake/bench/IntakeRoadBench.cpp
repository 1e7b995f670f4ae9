// IntakeRoadBench.cpp — how the road of the logs grows with the contest: generated contests of
// 100, 200 and 400 stations (150 QSOs each, or as many as the other stations allow) taken
// headless through steps 1, 2 and 3, timed, with the growth factor per doubling.
//
//   orvik_bench_intake [--runs N] [stations...]     default: 3 runs of 100 200 400
//
// Each size runs N times on a fresh program folder; the fastest run counts (the others carry
// the noise of the machine). The folders are removed only when the benchmark ends: on a disk
// whose new files pass over the inodes freed in the last minutes (ext4 without a journal), the
// thousands of files of an earlier run deleted right before a run made its file creations pay
// for them, and the larger sizes, which always follow the smaller ones, paid the most. Beside the steps, each run times the least any intake must do in
// the same process: reading every received log once and copying the category folder the steps
// filled (the "io" column); "x io" is the steps' time over it. The steps flush their files to the
// disk at the end of each batch (base::sync_written_files), which the copy does not: "sync s" is
// the time those barriers waited for the disk, and "x io w/o sync" the steps' time less that wait
// over io (on a quiet disk the two ratios are close; on a disk shared with busy neighbours the
// wait is theirs as much as ours).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <memory>
#include <vector>

#include "base/LineIo.h"
#include "road/ContestRoad.h"

namespace {

struct Timing {
    double step1 = 0, step2 = 0, step3 = 0, io = 0, sync = 0;
    std::size_t ranked = 0;
    double total() const { return step1 + step2 + step3; }
};

// The program folders of the runs, removed when the benchmark ends (before the program's own
// statics go, which the windows of a road still use).
using Roads = std::vector<std::unique_ptr<intake_road::ContestRoad>>;

Timing run_once(const contestgen::Contest& contest, Roads& roads) {
    intake_road::ContestRoad& road = *roads.emplace_back(std::make_unique<intake_road::ContestRoad>(contest));
    road.start();
    using clock = std::chrono::steady_clock;
    auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    Timing t;
    auto r0 = clock::now();
    std::size_t bytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(road.app().recalc_folder()))
        bytes += base::read_file(e.path()).size();
    auto r1 = clock::now();
    const double sync_before = base::sync_totals().seconds;
    auto t0 = clock::now();
    road.recalculate();
    auto t1 = clock::now();
    road.run_rename_window();  // the road's own notes of step 2's output are not timed
    auto t2 = clock::now();
    road.read_all();
    auto t3 = clock::now();
    t.sync = base::sync_totals().seconds - sync_before;
    t.step1 = seconds(t0, t1);
    t.step2 = seconds(t1, t2);
    t.step3 = seconds(t2, t3);
    const std::filesystem::path copy = road.folder() / "copy of the category folder";
    auto c0 = clock::now();
    std::filesystem::copy(road.app().category_folder(), copy, std::filesystem::copy_options::recursive);
    auto c1 = clock::now();
    t.io = seconds(r0, r1) + seconds(c0, c1);
    if (bytes == 0) t.io = 0;
    t.ranked = base::read_lines(road.ranking_file()).size() - 1;
    return t;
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

    std::printf("%9s %8s %7s %8s %8s %8s %8s %9s %7s %7s %8s %6s %7s %13s\n", "stations", "records", "ranked", "step1 s",
                "step2 s", "step3 s", "total s", "us/rec", "growth", "g/rec", "io s", "x io", "sync s", "x io w/o sync");
    double previous = 0, previous_per_record = 0;
    for (int stations : sizes) {
        contestgen::ContestOptions options;
        options.Seed = 1000 + static_cast<std::uint64_t>(stations);
        options.Stations = stations;
        options.QsosPerStation = 150;
        options.Year = 2024;
        const contestgen::Contest& contest = contests.emplace_back(contestgen::GenerateContest(options));
        std::size_t records = 0;
        for (const auto& log : contest.Logs) records += log.RecordCount;

        Timing best;
        for (int r = 0; r < runs; ++r) {
            Timing t = run_once(contest, roads);
            if (r == 0 || t.total() < best.total()) best = t;
        }
        const double per_record = best.total() / static_cast<double>(records) * 1e6;
        char growth[16] = "-", growth_per_record[16] = "-";
        if (previous > 0) {
            std::snprintf(growth, sizeof growth, "%.2f", best.total() / previous);
            std::snprintf(growth_per_record, sizeof growth_per_record, "%.2f", per_record / previous_per_record);
        }
        std::printf("%9d %8zu %7zu %8.3f %8.3f %8.3f %8.3f %9.1f %7s %7s %8.4f %6.1f %7.3f %13.1f\n", stations, records,
                    best.ranked, best.step1, best.step2, best.step3, best.total(), per_record, growth, growth_per_record,
                    best.io, best.io > 0 ? best.total() / best.io : 0.0, best.sync,
                    best.io > 0 ? (best.total() - best.sync) / best.io : 0.0);
        std::fflush(stdout);
        previous = best.total();
        previous_per_record = per_record;
    }
    return 0;
}
