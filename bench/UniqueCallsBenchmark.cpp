// UniqueCallsBenchmark.cpp — the unique-call step and the NOT IN LOG search of one station with
// 1500 QSOs in a generated category of 400 stations (about 30 QSOs each). The station worked the
// category's stations again and again (so every partner is an entrant and every QSO goes through
// the whole NOT IN LOG search: none of the partners logged it) and 30 calls nobody else worked.
//
//   Searches/...  the two searches alone, over the lines in memory;
//   Window/...    "verifica UNICI" and the NOT IN LOG search of the checks window: the library's
//                 work copy, the split files, the lists, and the total library read from disk.
//
// Built, never run by the tests:  build-dir/bench/orvik_bench_unique
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "TempDir.h"
#include "base/DurableWrite.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/NotInLog.h"
#include "checks/UniqueCalls.h"
#include "contestgen/ContestGenerator.h"
#include "geo/Call.h"
#include "records/QsoRecords.h"
#include "shell/App.h"
#include "sys/FakePlatform.h"
#include "ui/Dialogs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStationQsos = 1500;
constexpr int kUniqueCalls = 30;
const std::string kStation = "QQ1BIG";
const std::string kStationLocator = "JN45AA";

struct Category {
    std::vector<std::string> library, total, entrants;
};

const Category& category() {
    static const Category c = [] {
        contestgen::ContestOptions o;
        o.Seed = 2424;
        o.Stations = 400;
        o.QsosPerStation = 30;
        const contestgen::Contest contest = contestgen::GenerateContest(o);
        Category c;
        for (std::size_t s = 0; s < contest.Logs.size(); ++s) {
            const auto& station = contest.Stations[s];
            bool in_section = false;
            for (const std::string& line : contest.Logs[s].Lines) {
                if (base::starts_with(line, "[QSORecords")) { in_section = true; continue; }
                if (!in_section || base::starts_with(line, "[")) continue;
                std::vector<std::string> f;
                std::size_t from = 0;
                for (std::size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1) f.push_back(line.substr(from, at - from));
                if (f.size() < 11) continue;
                c.library.push_back(records::LibraryLine{station.Call, geo::PaddedCall(f[2]), f[9], f[10]}.text());
                c.total.push_back(records::LibraryTotalLine{station.Call, geo::PaddedCall(f[2]), f[9], "2IT", f[10]}.text());
            }
            c.entrants.push_back(records::EntrantLine{station.Call, station.Locator, "2IT", "144M"}.text());
        }
        // The big station: the category's stations in turn, then calls of its own.
        for (int i = 0; i < kStationQsos; ++i) {
            std::string call, locator;
            if (i % (kStationQsos / kUniqueCalls) == 0) {
                call = "QQ8U" + std::to_string(i);
                locator = "JN61AA";
            } else {
                const auto& st = contest.Stations[static_cast<std::size_t>(i) % contest.Stations.size()];
                call = st.Call;
                locator = st.Locator;
            }
            c.library.push_back(records::LibraryLine{kStation, geo::PaddedCall(call), locator, "321"}.text());
            c.total.push_back(records::LibraryTotalLine{kStation, geo::PaddedCall(call), locator, "2IT", "321"}.text());
        }
        c.entrants.push_back(records::EntrantLine{kStation, kStationLocator, "2IT", "144M"}.text());
        return c;
    }();
    return c;
}

void Searches(benchmark::State& state) {
    const Category& c = category();
    const checks::LibrarySplit split = checks::split_library(c.library, kStation);
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto own = checks::examined_qsos(split.own);
        const auto others = checks::other_qsos(split.others);
        const auto unique = checks::find_unique_calls(own, others, c.entrants, {}, {}, std::nullopt);
        const auto nil = checks::find_not_in_log(own, others, c.entrants, c.total, {kStation, kStationLocator, "2IT", false});
        rows = unique.rows.size() + nil.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["library_lines"] = static_cast<double>(c.library.size());
}
BENCHMARK(Searches)->Unit(benchmark::kMillisecond);

// Answers every message box with OK.
class QuietDialogs final : public ui::Dialogs {
public:
    ui::MsgResult message(std::string_view, ui::MsgButtons, ui::MsgIcon, std::string_view, ui::MsgDefault) override {
        return ui::MsgResult::Ok;
    }
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override { return {}; }
    std::optional<std::string> open_file(const ui::FileDialogOptions&) override { return {}; }
    std::optional<std::string> save_file(const ui::FileDialogOptions&) override { return {}; }
    void beep() override {}
};

void Window(benchmark::State& state) {
    const Category& c = category();
    testing_support::TempDir dir;
    const fs::path cat = dir.path() / "Trofeo_Zenta" / "2IT";
    fs::create_directories(cat);
    base::rewrite_lines(cat / "2ITlibreria.qso", c.library);
    base::rewrite_lines(cat / "2ITlibreria_totale.tot", c.total);
    sys::FakePlatform platform;
    platform.fake_program_folder.folder = dir.path();
    QuietDialogs dialogs;
    shell::App app(shell::profile_144(), platform, dialogs);
    shell::Shared& s = app.shared;
    s.CurrentBandCode = "2IT";
    s.CategoryMonth = "GENNAIO 2026";
    s.CallUnderCheck = kStation;
    s.StationLocator = kStationLocator;
    s.NotInLogEnabled = 1;
    for (const std::string& e : c.entrants) s.EntrantList.push(e);
    checks::ChecksWindow& w = app.checks_window();
    std::size_t unique = 0, nil = 0;
    for (auto _ : state) {
        w.unici_Click();
        unique = static_cast<std::size_t>(w.Call_unici.count());
        w.not_Click();
        nil = static_cast<std::size_t>(w.Lista_simili.count());
        w.Lista_simili.clear();
    }
    state.counters["unique_rows"] = static_cast<double>(unique);
    state.counters["nil_rows"] = static_cast<double>(nil);
}
BENCHMARK(Window)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
