// App.h — the program: its band profile, shared state, platform services, dialogs, and every
// window, each made and loaded at its first reference and kept (hidden) until the program ends
// or the window unloads itself.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "shell/BandProfile.h"
#include "shell/Shared.h"
#include "sys/Platform.h"
#include "ui/Dialogs.h"
#include "ui/WindowSlot.h"

namespace shell {
class MainWindow;
class MonthWindow;
class ConfigWindow;
class InfoWindow;
class NoticesWindow;
}  // namespace shell
namespace prep {
class RecalcWindow;
class RenameWindow;
}  // namespace prep
namespace checks {
class ChecksWindow;
class ArchiveWindow;
}  // namespace checks
namespace stats {
class StatisticsWindow;
}
namespace excel {
class ExcelWindow;
}
namespace absent {
class AbsentWindow;
}

namespace shell {

namespace fs = std::filesystem;

// Raised by App::terminate in tests (the default), so that a test sees the program end where a
// handler ended it. The programs replace it by an immediate exit of the process.
class ProgramEnded : public std::runtime_error {
public:
    ProgramEnded() : std::runtime_error("the program ended") {}
};

class App {
public:
    App(const BandProfile& profile, sys::Platform& platform, ui::Dialogs& dialogs);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const BandProfile& profile;
    sys::Platform& platform;
    ui::Dialogs& dialogs;
    Shared shared;

    // Folders of the program's tree.
    fs::path program_folder() const;
    fs::path data_folder() const;       // "Trofeo_Zenta"
    fs::path category_folder() const;   // "Trofeo_Zenta" / BandCode
    fs::path review_folder() const;     // "Trofeo_Zenta" / "Log da ricontrollare"
    fs::path recalc_folder() const;     // "01 Log da RICALCOLARE"
    fs::path recalculated_folder() const;  // "02 Log ricalcolati"
    fs::path input_folder() const;      // "03 Log da inserire"
    fs::path options_file() const;      // "OrvikKVX.ini"
    // The category ranking of the month (shared.CategoryMonth) in the category folder, found
    // whatever the case of its name on the disk.
    fs::path month_ranking_file() const;

    // The category's tables that the checks read (shared.EntrantList, shared.TotalLibraryLines),
    // read again from the files as they are now, so that after a deletion, a late log or a log
    // read again they follow the files as after a restart. A missing file leaves its table
    // empty; a file that cannot be read raises RunError and leaves both tables empty (never
    // what the files held before).
    void read_category_tables();

    // True when a folder holds a file as the original's "*.*" listing saw it: any ordinary file,
    // with or without an extension; sub-folders and hidden files (a leading ".") do not count.
    static bool holds_file(const fs::path& folder);

    // Starts the program: the main window's load runs the start-up sequence.
    void start();

    // "The program ends": at once, after the message already shown; no clean-up and no window
    // unload handling. Runs on_terminate, which must not return (tests throw ProgramEnded, the
    // programs exit the process).
    [[noreturn]] void terminate();
    std::function<void()> on_terminate;

    // From inside a long handler (the batch intake): lets the key presses that arrived meanwhile
    // reach the ESC key service before it is polled. Does nothing headless.
    void collect_user_input() {
        if (on_collect_input) on_collect_input();
    }
    std::function<void()> on_collect_input;

    // A message box (texts are Windows-1252; CR breaks a line).
    ui::MsgResult message(std::string_view text, ui::MsgButtons buttons = ui::MsgButtons::Ok,
                          ui::MsgIcon icon = ui::MsgIcon::None, std::string_view title = {},
                          ui::MsgDefault default_button = ui::MsgDefault::First);

    // Back from a work window: enables and shows the main window (in front), and returns it.
    MainWindow& show_main_window();

    // The windows, loaded at their first reference.
    MainWindow& main_window();
    MonthWindow& month_window();
    ConfigWindow& config_window();
    InfoWindow& info_window();
    NoticesWindow& notices_window();
    prep::RecalcWindow& recalc_window();
    prep::RenameWindow& rename_window();
    checks::ChecksWindow& checks_window();
    checks::ArchiveWindow& archive_window();
    stats::StatisticsWindow& statistics_window();
    excel::ExcelWindow& excel_window();
    absent::AbsentWindow& absent_window();

    // Unloads a window that unloads itself in the original (information, statistics).
    void unload_info_window();
    void unload_statistics_window();
    bool statistics_window_loaded() const;

private:
    struct Windows;
    std::unique_ptr<Windows> m_windows;
};

}  // namespace shell
