// App.cpp — the program object: folders, the end of the program, and the window slots.
#include "shell/App.h"

#include "absent/AbsentWindow.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "checks/ArchiveWindow.h"
#include "checks/ChecksWindow.h"
#include "excel/ExcelWindow.h"
#include "prep/RecalcWindow.h"
#include "prep/RenameWindow.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "shell/ConfigWindow.h"
#include "shell/InfoWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/NoticesWindow.h"
#include "stats/StatisticsWindow.h"

namespace shell {

// Gives the rest of the program one object through which it reaches folders, shared state, message
// boxes and windows. Each window sits in a slot holding a function that makes it, so the accessors
// below can return a reference and leave the building to the first request. Every window is handed
// the App itself and so can reach the other windows and the shared tables. All folder paths start
// from the platform's program folder, and the category tables are refilled from files found under
// it.
struct App::Windows {
    explicit Windows(App& app)
        : main([&app] { return std::make_unique<MainWindow>(app); }),
          month([&app] { return std::make_unique<MonthWindow>(app); }),
          config([&app] { return std::make_unique<ConfigWindow>(app); }),
          info([&app] { return std::make_unique<InfoWindow>(app); }),
          notices([&app] { return std::make_unique<NoticesWindow>(app); }),
          recalc([&app] { return std::make_unique<prep::RecalcWindow>(app); }),
          rename([&app] { return std::make_unique<prep::RenameWindow>(app); }),
          checks([&app] { return std::make_unique<checks::ChecksWindow>(app); }),
          archive([&app] { return std::make_unique<checks::ArchiveWindow>(app); }),
          statistics([&app] { return std::make_unique<stats::StatisticsWindow>(app); }),
          excel([&app] { return std::make_unique<excel::ExcelWindow>(app); }),
          absent([&app] { return std::make_unique<absent::AbsentWindow>(app); }) {}

    // Members are destroyed in the reverse of this order, so the main window's slot is the last to
    // go.
    ui::WindowSlot<MainWindow> main;
    ui::WindowSlot<MonthWindow> month;
    ui::WindowSlot<ConfigWindow> config;
    ui::WindowSlot<InfoWindow> info;
    ui::WindowSlot<NoticesWindow> notices;
    ui::WindowSlot<prep::RecalcWindow> recalc;
    ui::WindowSlot<prep::RenameWindow> rename;
    ui::WindowSlot<checks::ChecksWindow> checks;
    ui::WindowSlot<checks::ArchiveWindow> archive;
    ui::WindowSlot<stats::StatisticsWindow> statistics;
    ui::WindowSlot<excel::ExcelWindow> excel;
    ui::WindowSlot<absent::AbsentWindow> absent;
};

// The slots receive *this while the App is still being built, so their lambdas may only capture
// the reference here, not use it. m_windows is declared last in the class: shared and the
// callbacks exist before it and are destroyed after it. The profile, platform and dialogs are held
// by reference and must outlive the App.
App::App(const BandProfile& p, sys::Platform& pl, ui::Dialogs& d)
    : profile(p), platform(pl), dialogs(d), shared(p), m_windows(std::make_unique<Windows>(*this)) {
    on_terminate = [] { throw ProgramEnded(); };
}

// Defaulted here and not in the header, because unique_ptr can delete Windows only where that type
// is complete.
App::~App() = default;

// Each path is put together again at every call, and none of these functions creates a folder.
// platform.program_folder must be set before any of them is called.
fs::path App::program_folder() const { return platform.program_folder->path(); }
fs::path App::data_folder() const { return program_folder() / "Trofeo_Zenta"; }
fs::path App::category_folder() const { return data_folder() / profile.BandCode; }
fs::path App::review_folder() const { return data_folder() / "Log da ricontrollare"; }
fs::path App::recalc_folder() const { return program_folder() / "01 Log da RICALCOLARE"; }
fs::path App::recalculated_folder() const { return program_folder() / "02 Log ricalcolati"; }
fs::path App::input_folder() const { return program_folder() / "03 Log da inserire"; }
// The name follows shared.CategoryMonth at the moment of the call, so a path kept across a change
// of month still names the old month's ranking.
fs::path App::month_ranking_file() const {
    return base::resolve(category_folder(),
                         records::ranking_file_name(profile.BandCode, records::ranking_file_stem(profile, shared.CategoryMonth)));
}
fs::path App::options_file() const { return program_folder() / "OrvikKVX.ini"; }

bool App::holds_file(const fs::path& folder) { return base::holds_visible_file(folder); }

void App::read_category_tables() {
    auto rows_of = [&](const std::string& name, records::CategoryFile kind) {
        const fs::path file = base::resolve(category_folder(), name);
        const records::FileRows rows = records::rows_of(kind);
        return base::file_exists(file) ? base::read_rows(file, rows.most_rows, 0, rows.rule) : std::vector<std::string>{};
    };
    // Both tables are cleared first, and both files are read into local vectors before either
    // table is filled. If the entrants give 40 rows and the library file then raises, those 40 are
    // dropped with their vector and the count stays 0.
    shared.EntrantList.clear();
    shared.TotalLibraryLines.clear();
    shared.TotalLibraryCountCopy = 0;
    std::vector<std::string> entrants = rows_of(records::entrants_file_name(profile.BandCode), records::CategoryFile::Entrants);
    std::vector<std::string> total = rows_of(records::library_total_file_name(profile.BandCode), records::CategoryFile::LibraryTotal);
    for (std::string& line : entrants) shared.EntrantList.push(std::move(line));
    for (std::string& line : total) shared.TotalLibraryLines.push(std::move(line));
    // Taken after the last push, since an earlier copy would miss lines.
    shared.TotalLibraryCountCopy = shared.TotalLibraryCount();
}

void App::start() { main_window(); }

void App::terminate() {
    if (on_terminate) on_terminate();
    // Reached when on_terminate is empty or returns. The throw keeps the [[noreturn]] promise, as
    // returning from such a function is undefined behaviour.
    throw ProgramEnded();
}

ui::MsgResult App::message(std::string_view text, ui::MsgButtons buttons, ui::MsgIcon icon,
                           std::string_view title, ui::MsgDefault default_button) {
    return dialogs.message(text, buttons, icon, title, default_button);
}

MainWindow& App::main_window() { return m_windows->main.get(); }
MonthWindow& App::month_window() { return m_windows->month.get(); }
ConfigWindow& App::config_window() { return m_windows->config.get(); }
InfoWindow& App::info_window() { return m_windows->info.get(); }
NoticesWindow& App::notices_window() { return m_windows->notices.get(); }
prep::RecalcWindow& App::recalc_window() { return m_windows->recalc.get(); }
prep::RenameWindow& App::rename_window() { return m_windows->rename.get(); }
checks::ChecksWindow& App::checks_window() { return m_windows->checks.get(); }
checks::ArchiveWindow& App::archive_window() { return m_windows->archive.get(); }
stats::StatisticsWindow& App::statistics_window() { return m_windows->statistics.get(); }
excel::ExcelWindow& App::excel_window() { return m_windows->excel.get(); }
absent::AbsentWindow& App::absent_window() { return m_windows->absent.get(); }

// Enabling undoes what ReadOptionsFile does when it disables the main window behind the options
// summary; without it the window would be shown but take no input.
MainWindow& App::show_main_window() {
    MainWindow& main = main_window();
    main.set_enabled(true);
    main.show();
    main.follow_work_folders();
    return main;
}

void App::unload_info_window() { m_windows->info.unload(); }
void App::unload_statistics_window() { m_windows->statistics.unload(); }
// Asks the slot directly, because going through statistics_window() would load the window merely
// to answer.
bool App::statistics_window_loaded() const { return m_windows->statistics.is_loaded(); }

}  // namespace shell
