// map_run.cpp — the map run of the statistics window on squares lists that come from the input:
// the band's squares file, its locators file, the yearly squares list, the snapshot of the year
// before the month and the month's list (parts split at lines "====="), run on every map with
// the squares and the locators, then "squares old".
#include "FuzzApp.h"

#include "maps/Projections.h"
#include "shell/App.h"
#include "shell/BandProfile.h"
#include "stats/MapFrame.h"
#include "stats/StatisticsWindow.h"
#include "sys/FakePlatform.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzzing::parts_of(data, size, 5);
    fuzzing::installed_folder();
    const fs::path contest = fuzzing::program_folder() / "Trofeo_Zenta";
    const char* const names[] = {"144sqr_144.txt", "144loc_nodoppi.txt", "XA  144  Squares_anno.ann",
                                 "XA  144  Squares_anno_prima_di_gennaio 2024.ann", "XA  144  Squares_gennaio 2024.sqr"};
    for (std::size_t i = 0; i < parts.size(); ++i) fuzzing::put(contest / names[i], parts[i]);

    sys::FakePlatform platform;
    platform.fake_program_folder.folder = fuzzing::program_folder();
    fuzzing::AnsweringDialogs dialogs;
    shell::App app(shell::profile_144(), platform, dialogs);
    app.shared.ContestDataFolder = contest.string();
    app.shared.CategoryMonth = "GENNAIO 2024";
    stats::MapFrame& m = app.statistics_window().map_frame;
    m.frequenza.set_text("144");
    m.check_squares.set_value(1);
    m.Check_tutti.set_value(1);
    m.check_Field.set_value(1);
    for (maps::Map map : {maps::Map::Map7, maps::Map::Map1, maps::Map::Map5, maps::Map::Map4}) {
        m.Option[static_cast<std::size_t>(static_cast<int>(map) - 1)]->set_value(true);
        m.esegui_Click();
        m.squares_old_Click();
    }
    return 0;
}
