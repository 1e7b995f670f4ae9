// FuzzApp.h — a program on a folder of its own for the targets that run a whole step: a temp
// program folder made once per process, and dialogs that answer every box at once.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "FuzzInput.h"
#include "ui/Dialogs.h"

namespace fuzzing {

namespace fs = std::filesystem;

// The program folder of this process, removed when the process ends.
// The path lives until the very end (never destroyed), so that the removal at exit can use it.
inline const fs::path& program_folder() {
    static const fs::path* const folder = [] {
        std::string pattern = (fs::temp_directory_path() / "orvik-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const fs::path* made = new fs::path(pattern);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*folder, ec);
        });
        return made;
    }();
    return *folder;
}

// Empties a folder of the program folder (made when missing).
inline void empty_folder(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
}

// Answers a message box with its first button (OK, or Yes), cancels input boxes and the save
// dialog, and answers the open dialog with open_path. A step that shows thousands of boxes for
// one log is caught in a loop: that is a finding.
class AnsweringDialogs final : public ui::Dialogs {
public:
    std::optional<std::string> open_path;

    ui::MsgResult message(std::string_view, ui::MsgButtons buttons, ui::MsgIcon, std::string_view,
                          ui::MsgDefault) override {
        count();
        return buttons == ui::MsgButtons::Ok || buttons == ui::MsgButtons::OkCancel ? ui::MsgResult::Ok
                                                                                   : ui::MsgResult::Yes;
    }
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override {
        count();
        return std::nullopt;
    }
    std::optional<std::string> open_file(const ui::FileDialogOptions&) override {
        count();
        return open_path;
    }
    std::optional<std::string> save_file(const ui::FileDialogOptions&) override {
        count();
        return std::nullopt;
    }
    void beep() override {}

private:
    void count() { FUZZ_CHECK(++m_shown < 10000); }
    int m_shown = 0;
};

}  // namespace fuzzing
