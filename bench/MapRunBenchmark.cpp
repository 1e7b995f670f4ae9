// MapRunBenchmark.cpp — the map run of the statistics window over a generated category of 400
// stations (about 30 QSOs each): locators on air, entrants and squares on Map 7 with the squares
// lists, and one entrant's QSO map. The category files are written once into a temporary program
// folder. Built, never run by the tests; with an argument it only writes the folder there (a
// prepared folder for the screenshot tool) and ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "base/DurableWrite.h"
#include "base/Text.h"
#include "contestgen/ContestGenerator.h"
#include "geo/Call.h"
#include "records/QsoRecords.h"
#include "records/RankingRecords.h"
#include "shell/App.h"
#include "stats/MapFrame.h"
#include "stats/MapHostWindow.h"
#include "sys/FakePlatform.h"
#include "ui/Dialogs.h"

namespace {

namespace fs = std::filesystem;

// Writes the category files that the map run reads, as the intake and "Calcola" leave them.
void write_category(const fs::path& program) {
    contestgen::ContestOptions o;
    o.Seed = 400;
    o.Stations = 400;
    o.QsosPerStation = 30;
    const contestgen::Contest contest = contestgen::GenerateContest(o);
    const fs::path data = program / "Trofeo_Zenta", cat = data / "2IT";
    fs::create_directories(cat);
    std::vector<std::string> entrants, total, library, ranking{std::string(records::RankingHeader)};
    std::set<std::string> locators, squares;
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
            library.push_back(records::LibraryLine{station.Call, geo::PaddedCall(f[2]), f[9], f[10]}.text());
            if (f[9].size() < 6) continue;
            total.push_back(records::LibraryTotalLine{station.Call, geo::PaddedCall(f[2]), f[9], "2IT", f[10]}.text());
            locators.insert(f[9]);
            squares.insert(f[9].substr(0, 4));
        }
        entrants.push_back(records::EntrantLine{station.Call, station.Locator, "2IT", "144M"}.text());
        records::NewRankingRow row;
        row.call = station.Call;
        row.locator = station.Locator;
        row.qso_count = "30";
        ranking.push_back(records::RankingLine::first_row(row));
    }
    base::rewrite_lines(cat / "2IT partecipanti.par", entrants);
    base::rewrite_lines(cat / "2ITlibreria_totale.tot", total);
    base::rewrite_lines(cat / "2ITlibreria.qso", library);
    base::rewrite_lines(cat / "2IT Classifica Mensile 144 gennaio 2026.cla", ranking);
    base::rewrite_lines(data / "144loc_nodoppi.txt", {locators.begin(), locators.end()});
    base::rewrite_lines(data / "144sqr_144.txt", {squares.begin(), squares.end()});
}

using map_testing::Host;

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

struct Setup {
    fs::path folder = fs::temp_directory_path() / "orvik_bench_maprun";
    sys::FakePlatform platform;
    QuietDialogs dialogs;
    std::unique_ptr<shell::App> app;
    std::unique_ptr<Host> host;
    Setup() {
        fs::remove_all(folder);
        write_category(folder);
        platform.fake_program_folder.folder = folder;
        app = std::make_unique<shell::App>(shell::profile_144(), platform, dialogs);
        app->shared.ContestDataFolder = (folder / "Trofeo_Zenta").string();
        app->shared.CategoryMonth = "GENNAIO 2024";
        host = std::make_unique<Host>(*app);
        host->Grid_field.set_rows(13);
        host->Grid_field.set_cols(2);
        host->List1.set_sorted(true);
        host->List2.set_sorted(true);
        host->maps.Load();
        host->show();
    }
    ~Setup() { fs::remove_all(folder); }
};

void BM_MapRun400Stations(benchmark::State& state) {
    Setup s;
    auto& m = s.host->maps;
    m.Check_tutti.set_value(1);
    m.Check_part.set_value(1);
    for (auto _ : state) {
        m.Picture1.draw([](ui::Image& im) { im.clear(); });
        m.esegui_Click();
    }
    state.counters["entrants"] = m.Lista_partecipanti.count();
}
BENCHMARK(BM_MapRun400Stations)->Unit(benchmark::kMillisecond);

void BM_EntrantMap400Stations(benchmark::State& state) {
    Setup s;
    auto& m = s.host->maps;
    m.Check_part.set_value(1);
    m.esegui_Click();
    for (auto _ : state) {
        m.Lista_partecipanti.set_list_index(-1, ui::AllowCallback::No);
        m.Lista_partecipanti.set_list_index(0);
    }
}
BENCHMARK(BM_EntrantMap400Stations)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && argv[1][0] != '-') {
        write_category(argv[1]);
        return 0;
    }
    if (argc == 3 && argv[1][0] != '-') {
        // The first entrant's QSO map on a map ("1" to "7"), saved as a bitmap.
        Setup s;
        auto& m = s.host->maps;
        const auto map = static_cast<maps::Map>(std::atoi(argv[1]));
        m.Option[static_cast<std::size_t>(std::atoi(argv[1]) - 1)]->set_value(true, ui::AllowCallback::No);
        m.Option_Click(map);  // the map's picture, also for Map 7, chosen already
        m.Check_part.set_value(1);
        m.check_squares.set_value(0);
        m.esegui_Click();
        m.Lista_partecipanti.set_list_index(0);
        m.Picture1.image().save_bmp(argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
