// StatisticsBenchmark.cpp — the statistics computation over a generated category of 400 stations
// (about 30 QSOs each): the category's ranking, QSO library and entrants lines are formed from the
// generated logs, then ComputeStatistics runs over them. Built, never run by the tests.
#include <benchmark/benchmark.h>

#include "base/Text.h"
#include "contestgen/ContestGenerator.h"
#include "geo/Call.h"
#include "records/QsoRecords.h"
#include "records/RankingRecords.h"
#include "stats/StatisticsComputation.h"

namespace {

// Generates a contest from a fixed seed and turns its logs into in-memory statistics inputs, with
// no category files involved. Each log gives one library line per accepted QSO, then one ranking
// row and one entrants line for its station. The benchmark below builds these inputs once and
// passes the same const object to every timed computation.
stats::StatisticsInputs category_of_400() {
    contestgen::ContestOptions o;
    o.Seed = 400;
    o.Stations = 400;
    o.QsosPerStation = 30;
    const contestgen::Contest contest = contestgen::GenerateContest(o);
    stats::StatisticsInputs in;
    // Makes a one-element vector holding the header, so station rows follow it; all three
    // optionals must be engaged before the push_back calls through ->.
    in.ranking.emplace(1, std::string(records::RankingHeader));
    in.library.emplace();
    in.entrants.emplace();
    for (std::size_t s = 0; s < contest.Logs.size(); ++s) {
        const auto& log = contest.Logs[s];
        const auto& station = contest.Stations[s];
        std::size_t qsos = 0;
        bool in_section = false;
        for (const std::string& line : log.Lines) {
            if (base::starts_with(line, "[QSORecords")) { in_section = true; continue; }
            if (!in_section || base::starts_with(line, "[")) continue;
            std::vector<std::string> f;
            std::size_t from = 0;
            // Keeps only text ended by a semicolon: "a;b;c" gives a and b, so a line needs eleven
            // semicolons to pass the size check.
            for (std::size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1) f.push_back(line.substr(from, at - from));
            if (f.size() < 11) continue;
            ++qsos;
            in.library->push_back(records::LibraryLine{station.Call, geo::PaddedCall(f[2]), f[9], f[10]}.text());
        }
        records::NewRankingRow row;
        row.call = station.Call;
        row.locator = station.Locator;
        // Counts the QSOs accepted above, so the row agrees with the station's library lines.
        row.qso_count = std::to_string(qsos);
        in.ranking->push_back(records::RankingLine::first_row(row));
        in.entrants->push_back(records::EntrantLine{station.Call, station.Locator, "2IT", "144M"}.text());
    }
    in.band_code = "2IT";
    in.band_mhz = "144";
    in.category_month = "GENNAIO 2024";
    return in;
}

void BM_Statistics400Stations(benchmark::State& state) {
    // Built outside the loop, which keeps contest generation out of the measured time.
    const stats::StatisticsInputs in = category_of_400();
    for (auto _ : state) benchmark::DoNotOptimize(stats::ComputeStatistics(in));
    state.counters["library_lines"] = static_cast<double>(in.library->size());
}
BENCHMARK(BM_Statistics400Stations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
