// ExcelWindow.h — the Excel window KVX2M_15_Excel_Cla: the options of the ranking workbook and its
// export button.
#pragma once

#include "shell/App.h"
#include "ui/Window.h"

namespace excel {

class ExcelWindow final : public ui::Window {
public:
    explicit ExcelWindow(shell::App& app);

    void NO_stat_Click();
    void torna_casa_Click();
    void SI_testo_Click();

    ui::Frame& Frame_statistica;
    ui::OptionButton& SI_stat;
    ui::OptionButton& NO_stat;
    ui::CheckBox& Check6;
    ui::Frame& Frame_graf_txt;
    ui::OptionButton& SI_graf;
    ui::OptionButton& SI_testo;
    ui::CheckBox& Check7;
    ui::CheckBox& Check8;
    ui::Label& LBL_stato;
    ui::ProgressBar& Bar1;
    ui::Button& crea_cla_band_xls_01;
    ui::Label& LBL_tempo;
    ui::Button& torna_casa;

private:
    shell::App& m_app;
};

}  // namespace excel
