// QtDialogs.h — ui::Dialogs shown with Qt's message box, input dialog and file dialogs.
#pragma once

#include <string>

#include <QString>

#include "ui/Dialogs.h"

namespace ui::qt {

class QtDialogs final : public Dialogs {
public:
    // title: the program's title (Windows-1252), used by dialogs that name none.
    explicit QtDialogs(std::string title) : m_title(std::move(title)) {}

    MsgResult message(std::string_view text, MsgButtons buttons, MsgIcon icon, std::string_view title,
                      MsgDefault default_button = MsgDefault::First) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view default_text) override;
    std::optional<std::string> open_file(const FileDialogOptions& options) override;
    std::optional<std::string> save_file(const FileDialogOptions& options) override;
    void beep() override;

private:
    std::string m_title;
};

// "desc|pattern|desc|pattern" as a Qt name filter list: "desc (pattern);;...".
std::string qt_name_filters(std::string_view filter);
// A text of the program (Windows-1252, CR or CR LF line breaks) as shown by Qt (UTF-8, LF).
std::string display_text(std::string_view text);
// A path chosen in a file dialog as the file system names it (the program opens and writes it
// as given; base::name_text shows it).
std::string file_system_path(const QString& path);

}  // namespace ui::qt
