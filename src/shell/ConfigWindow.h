// ConfigWindow.h — the options-summary window KVX2M_00_Config: the eight options as the options
// file set them, shown once per run after the month window; its OK opens the main window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/App.h"
#include "ui/Window.h"

namespace shell {

class ConfigWindow final : public ui::Window {
public:
    explicit ConfigWindow(App& app);

    void Command2_Click();

    ui::Frame& configurazione;
    ui::Label& Label5;
    ui::Frame& Frame1;
    ui::Label& Label6;
    ui::Button& Command2;
    // Options 1 to 8: box, shape and label (index 0 is option 1).
    std::array<ui::CheckBox*, 8> Check{};
    std::array<ui::Shape*, 8> Shape{};
    std::array<ui::Label*, 8> OptionLabel{};

    // Shows option n (1..8) as on or off.
    void show_option(int n, bool on, std::string_view label_text);

private:
    App& m_app;
};

// The eight lines of the options file as it is created: "NO", "SI", "NO", "NO", "SI", "SI", "NO", "SI".
extern const std::array<const char*, 8> kDefaultOptionTexts;

// Writes the options in use into the options file, as the checks window does when it is left.
// A file that is none the program wrote (more than ten lines, too large: the start refused it
// and took the built-in options) is kept as it is: the message that tells the manager so is
// returned, naming the file, and nothing is written. Raises as base::rewrite_lines does.
std::optional<std::string> WriteOptionsFile(App& app, const std::vector<std::string>& lines);

// Options 7 (hide calls with more than 2 presences) and 8 (more than 3) exclude each other: whether
// option 7 is the one on, as the two lines of the options file say it (line 8 decides whenever it
// reads "SI" or "NO", line 7 only when line 8 reads neither); none when neither line decides.
std::optional<bool> over2_presences_on(std::string_view line7, std::string_view line8);

}  // namespace shell
