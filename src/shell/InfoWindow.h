// InfoWindow.h — the information window KVX2M_17_info: title, version, new-version notice and the
// terms of use. Its OK unloads it, so the next opening shows its load's texts again.
#pragma once

#include "shell/App.h"
#include "ui/Window.h"

namespace shell {

class InfoWindow final : public ui::Window {
public:
    explicit InfoWindow(App& app);

    void cmdOK_Click();

    ui::PictureBox& picIcon;
    ui::Label& lblTitle;
    ui::Label& lblVersion;
    ui::Label& lblDescription;
    ui::Label& Label_info;
    ui::Shape& Line1;
    ui::Button& cmdOK;
    ui::PictureBox& Picture1;
    ui::Label& Label2;
    ui::Frame& Frame_terms;
    ui::TextBox& Text4;

private:
    void Load() override;
    App& m_app;
};

// The terms of use shown in the information window (UTF-8 source text; shown through base::ansi).
extern const char* const kTermsOfUse;

}  // namespace shell
