// checks_window.cpp — the checks window on a category whose files come from the input: the
// ranking, the error report of each of its first stations, the QSO library, the merged logs
// and the entrants file (parts split at lines "====="). The ranking is loaded into the list, the
// first unchecked station's check is started, then the store, the sort, the ranking-only view
// and the exit, each where the manager could press it.
#include "FuzzApp.h"

#include "base/Files.h"

#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "records/CategoryFileNames.h"
#include "records/RankingRecords.h"
#include "shell/App.h"
#include "shell/BandProfile.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "sys/FakePlatform.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzzing::parts_of(data, size, 5);
    const fs::path category = fuzzing::installed_folder();
    const std::string code = "2IT", month = "GENNAIO 2024";
    fuzzing::put(category / records::ranking_file_name(code, "Classifica Mensile 144 gennaio 2024"), parts[0]);
    // The error report of each of the ranking's first stations.
    const std::vector<std::string> rows = base::split_lines(parts[0]);
    for (std::size_t i = 1; i < rows.size() && i <= 4; ++i) {
        const std::string call = base::safe_component(base::trim(base::left(rows[i], 12)));
        fuzzing::put(category / records::error_report_file_name(code, call, month), parts[1]);
    }
    fuzzing::put(category / records::library_file_name(code), parts[2]);
    fuzzing::put(category / records::merged_file_name(code), parts[3]);
    fuzzing::put(category / records::entrants_file_name(code), parts[4]);

    sys::FakePlatform platform;
    platform.fake_program_folder.folder = fuzzing::program_folder();
    platform.fake_clock.time = {2026, 1, 15, 10, 30, 0};
    fuzzing::AnsweringDialogs dialogs;
    shell::App app(shell::profile_144(), platform, dialogs);
    try {
        app.start();
        app.month_window().Combo_anno.set_text("2024");
        fuzzing::press(app.month_window().OK_mese);
        fuzzing::press(app.config_window().Command2);
        app.main_window().controlla_locatori_Click();
        checks::ChecksWindow& w = app.checks_window();
        w.Option3.set_value(true);
        if (w.listacall_banda.list_index() >= 0) {
            try {
                w.listacall_banda.dbl_click();
            } catch (const ui::NotReachable&) {
            }
        }
        fuzzing::press(w.aggiorna_punt_class);
        fuzzing::press(w.ordina);
        w.Visualizza_solo_classifica_Click();
        w.exit_Click();
    } catch (const shell::ProgramEnded&) {
    }
    return 0;
}
