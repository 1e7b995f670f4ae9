// startup.cpp — the start-up on an installed program folder whose month files, settings and
// category files come from the input: the month to check ("mese_verifica.dat"), the category's
// month ("mese.dat"), "orvik.settings", the entrants file and the ranking (parts split at lines
// "====="), then the month window's OK and the options summary, as the manager goes on.
#include "FuzzApp.h"

#include "base/RunError.h"
#include "records/CategoryFileNames.h"
#include "records/RankingRecords.h"
#include "shell/App.h"
#include "shell/BandProfile.h"
#include "shell/ConfigWindow.h"
#include "shell/MonthWindow.h"
#include "sys/FakePlatform.h"
#include "sys/Settings.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzzing::parts_of(data, size, 5);
    const fs::path category = fuzzing::installed_folder();
    const fs::path& root = fuzzing::program_folder();
    fuzzing::put(root / "Trofeo_Zenta" / "mese_verifica.dat", parts[0]);
    fuzzing::put(category / "mese.dat", parts[1]);
    fuzzing::put(root / sys::kSettingsFileName, parts[2]);
    fuzzing::put(category / records::entrants_file_name("2IT"), parts[3]);
    fuzzing::put(category / records::ranking_file_name("2IT", "Classifica Mensile 144 gennaio 2024"), parts[4]);

    sys::FakePlatform platform;
    platform.fake_program_folder.folder = root;
    platform.fake_clock.time = {2026, 1, 15, 10, 30, 0};
    platform.settings = sys::load_settings(root);
    (void)platform.settings.version_text_address("/2IT");
    (void)platform.settings.callsign_address("QQ1ABC");
    (void)platform.settings.locator_address("JN45AB");
    fuzzing::AnsweringDialogs dialogs;
    shell::App app(shell::profile_144(), platform, dialogs);
    try {
        app.start();
        if (app.month_window().is_visible()) {
            app.month_window().Combo_anno.set_text("2024");
            fuzzing::press(app.month_window().OK_mese);
        }
        if (app.config_window().is_visible()) fuzzing::press(app.config_window().Command2);
    } catch (const shell::ProgramEnded&) {
    }
    return 0;
}
