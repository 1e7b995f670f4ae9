// FuzzApp.h — a program on a folder of its own for the targets that run a whole step: a temp
// program folder made once per process, and dialogs that answer every box at once.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "FuzzInput.h"
#include "base/DurableWrite.h"
#include "ui/Controls.h"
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

// The input cut into count parts at lines "=====" (a part past the last separator is empty);
// each part keeps its lines as the input had them.
inline std::vector<std::string> parts_of(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string> parts(1);
    for (const std::string& l : received_lines(data, size)) {
        if (l == "=====" && parts.size() < count) parts.emplace_back();
        else parts.back() += l + "\r\n";
    }
    parts.resize(count);
    return parts;
}

// Writes a file of the program folder, making its folder.
inline void put(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    base::rewrite_file(file, bytes, base::Durability::WorkFile);
}

// An installed program folder of band 144 as the steps find it after the start-up of an earlier
// run: the work folders emptied, the options file, a call archive and the contest month (January
// 2024) in both month files. Returns the category folder.
inline fs::path installed_folder() {
    const fs::path& root = program_folder();
    for (const char* f : {"Trofeo_Zenta", "03 Log da inserire", "01 Log da RICALCOLARE", "02 Log ricalcolati"})
        empty_folder(root / f);
    for (const char* f : {"2IT", "3IT", "Log errati", "Log doppi", "Log da ricontrollare"})
        fs::create_directories(root / "Trofeo_Zenta" / f);
    put(root / "OrvikKVX.ini", "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
    put(root / "Orvik_book.bin", std::string(40, 'x'));
    put(root / "Trofeo_Zenta" / "mese_verifica.dat", "GENNAIO 2024\r\n");
    put(root / "Trofeo_Zenta" / "2IT" / "mese.dat", "GENNAIO 2024\r\n");
    put(root / "Trofeo_Zenta" / "2IT" / "2IT data contest.dat", "2IT 240121\r\n");
    return root / "Trofeo_Zenta" / "2IT";
}

// Clicks a button only where the manager could reach it.
inline void press(ui::Button& b) {
    if (b.is_visible() && b.is_enabled()) {
        try {
            b.click();
        } catch (const ui::NotReachable&) {
        }
    }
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
