// Run.h — the entry point of the programs: creates the Qt application and the presenter,
// lets the program create and show its first window, and runs the event loop.
#pragma once

#include <functional>
#include <string_view>

#include "ui/Dialogs.h"
#include "ui/Image.h"

namespace ui::qt {

// Runs the program: start() receives the Qt dialogs and shows the first window. Returns the
// exit code of the event loop. title is the program's title (Windows-1252), shown on message
// boxes that name none.
int run(int argc, char** argv, std::string_view title, const std::function<void(Dialogs&)>& start);

// Qt's own texts (the file dialogs' buttons, labels and columns) in Italian, as every other box
// of the program speaks, and Italian the locale of Qt's dates, sizes and file types; false when
// the translations are not installed (the texts then stay English).
bool load_italian_translations();

// The icon of every window of the program (title bars, task bar).
void set_program_icon(const Raster& icon);

// Ends the process at once with code (no window unload handling, no clean-up).
[[noreturn]] void end_process(int code);

// Application-wide hooks told of every ESC key press and release in any window of the program
// (key repeats while it is held are not presses). The program feeds them into its key-state
// service.
void set_escape_hook(std::function<void()> pressed, std::function<void()> released = {});

// From inside a long handler: lets the key presses queued so far reach the ESC hook. Other
// user input that arrived meanwhile (clicks, keys) is dropped, and no timer runs, so that no
// handler starts inside another; windows repaint.
void collect_pending_input();

}  // namespace ui::qt
