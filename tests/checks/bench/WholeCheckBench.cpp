// WholeCheckBench.cpp — how long a manager's whole check of a category takes, and how much of it
// the program spends waiting for the disk: a generated category taken headless through steps 1-3
// once (not timed), then checked station by station by the scripted manager through the checks
// window's own controls (every suspicion decided from the contest's manifest, every row stored and
// the ranking sorted), timed.
//
//   orvik_bench_checks [--runs N] [--qsos Q] [stations]     default: 3 runs, 30 QSOs, 120 stations
//
// Each run takes a fresh copy of the inserted category's program folder. "wall s" is the clock of the scripted check, "cpu s" the
// process's user and system time over it, "wait s" the difference: the disk, and the other programs
// that share the processors. "flushes/st" counts what a stored station waits for: each file flushed
// on its own ("alone"), once more for the folder of a file put in place by a rename, and each
// barrier of the written files (one flush of the file system, which also waits for what other
// programs wrote: "barrier s"). The figures move with the disk and with the neighbours sharing it;
// with TMPDIR=/dev/shm the disk is out of the figures.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "checks/ChecksWindow.h"
#include "checks/ScriptedManager.h"
#include "contestgen/ContestGenerator.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "TempDir.h"

namespace {

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

struct Run {
    std::size_t stations = 0, stored = 0, decisions = 0, alone = 0, barriers = 0, replaced = 0;
    double wall = 0, cpu = 0, barrier_wait = 0;
};

using Roads = std::vector<std::unique_ptr<intake_road::ContestRoad>>;

Run run_once(const contestgen::Contest& contest, const std::vector<checks_testing::ManifestFault>& faults, Roads& roads) {
    intake_road::ContestRoad& road = *roads.emplace_back(intake_road::inserted_contest(contest));
    std::vector<std::string> rows = base::read_lines(road.ranking_file());
    std::vector<std::string> calls;  // in the order of the ranking, its header left out
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (!rows[i].empty()) calls.push_back(records::RankingLine::call(rows[i]));
    checks::ChecksWindow& w = road.open_checks();
    w.no_control_time->click();  // the time check on, as a manager checks
    w.Check9->click();
    checks_testing::ScriptedManager manager(road, w, faults);

    Run r;
    std::size_t asked = 0;
    const base::SyncTotals before = base::sync_totals();
    const double cpu0 = cpu_seconds();
    const auto t0 = std::chrono::steady_clock::now();
    {
        base::RewriteFaultScope count([&](base::RewriteStep step, const std::filesystem::path& target) {
            if (step == base::RewriteStep::Flush) ++asked;
            if (step == base::RewriteStep::Flush && target.extension() == ".cla") ++r.replaced;  // with its folder
            return false;
        });
        for (const std::string& call : calls) {
            const checks_testing::StationCheck c = manager.check(call);
            ++r.stations;
            r.decisions += c.confirmed.size() + c.dismissed.size();
            if (!c.stored) break;
            ++r.stored;
        }
    }
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.cpu = cpu_seconds() - cpu0;
    const base::SyncTotals after = base::sync_totals();
    r.barriers = after.barriers - before.barriers;
    r.barrier_wait = after.seconds - before.seconds;
    r.alone = asked - (after.files - before.files);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3, qsos = 30, stations = 120;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--qsos") == 0 && i + 1 < argc) qsos = std::atoi(argv[++i]);
        else stations = std::atoi(argv[i]);
    }
    contestgen::ContestOptions options;
    options.Seed = 3;
    options.Stations = stations;
    options.QsosPerStation = qsos;
    options.Year = 2024;
    options.AbsentStations = stations / 5;
    options.Faults.WrongLocator = 0.02;
    options.Faults.TimeOff = 0.02;
    options.Faults.MissingInPartnerLog = 0.02;
    options.Faults.BustedCall = 0.02;
    options.Faults.UniqueCall = 0.01;
    const contestgen::Contest contest = contestgen::GenerateContest(options);
    testing_support::TempDir written;
    contestgen::WriteContest(contest, written.path());
    const auto faults = checks_testing::ReadManifestFaults(written.path() / std::string(contestgen::kManifestFileName));

    Roads roads;
    std::printf("%8s %7s %9s %8s %8s %8s %6s %9s %9s %8s %10s\n", "stations", "stored", "decisions", "wall s", "cpu s", "wait s",
                "cpu %", "barriers", "barrier s", "alone", "flushes/st");
    for (int i = 0; i < runs; ++i) {
        const Run r = run_once(contest, faults, roads);
        const double per_station =
            r.stored ? static_cast<double>(r.barriers + r.alone + r.replaced) / static_cast<double>(r.stored) : 0;
        std::printf("%8zu %7zu %9zu %8.2f %8.2f %8.2f %6.0f %9zu %9.2f %8zu %10.1f\n", r.stations, r.stored, r.decisions, r.wall,
                    r.cpu, r.wall - r.cpu, r.wall > 0 ? 100 * r.cpu / r.wall : 0.0, r.barriers, r.barrier_wait, r.alone, per_station);
        std::fflush(stdout);
    }
    return 0;
}
