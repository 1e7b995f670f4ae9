// RunProgram.cpp — the program's start: platform, presenter, App, and the end of the process.
#include "app/RunProgram.h"

#include <memory>

#include "shell/App.h"
#include "shell/ProgramIcon.h"
#include "sys/Platform.h"
#include "ui/qt/Run.h"

namespace app {

// Builds the App inside the callback given to the Qt presenter, since the dialogs it needs arrive
// only there, and returns the presenter's result.
int run_program(const shell::BandProfile& profile, int argc, char** argv) {
    sys::Platform platform = sys::make_linux_platform();
    // Declared outside the callback so the App outlives it, and after platform so it is destroyed
    // first.
    std::unique_ptr<shell::App> program;
    return ui::qt::run(argc, argv, "orvik" + profile.BandMhz, [&](ui::Dialogs& dialogs) {
        ui::qt::set_program_icon(shell::program_icon());
        program = std::make_unique<shell::App>(profile, platform, dialogs);
        // Hooks are assigned before start(), so they are already in place for whatever start()
        // triggers.
        program->on_terminate = [] { ui::qt::end_process(0); };
        program->on_collect_input = [] { ui::qt::collect_pending_input(); };
        ui::qt::set_escape_hook([&platform] { platform.escape->note_escape_pressed(); },
                                [&platform] { platform.escape->note_escape_released(); });
        program->start();
    });
}

}  // namespace app
