// MonthWindow.h — the month window KVX2M_00_Mese: the contest month (January only) and its year,
// written to the two month files, then the hand-over to the options.
#pragma once

#include "shell/App.h"
#include "ui/Window.h"

namespace shell {

class MonthWindow final : public ui::Window {
public:
    explicit MonthWindow(App& app);

    void OK_mese_Click();
    void Combo_mese_Change();

    ui::Frame& Mese_jqv;
    ui::Label& Label1;
    ui::ComboBox& Combo_anno;
    ui::ComboBox& Combo_mese;
    ui::Button& OK_mese;
    ui::Label& Label2;

private:
    void Load() override;
    App& m_app;
    Shared& m_shared;
    int m_stored_month = 0;  // the month found when the window was loaded, 0 = January
};

// The options reading at the end of the month window's OK: the options file into the eight
// texts, the summary window and the checks window's menu marks; shows the summary window.
void ReadOptionsFile(App& app);

}  // namespace shell
