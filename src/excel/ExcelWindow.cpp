// ExcelWindow.cpp — the Excel window's options. The workbook export is built on
// crea_cla_band_xls_01 by the workbook subsystem.
#include "excel/ExcelWindow.h"

namespace excel {
namespace {
using ui::px;
constexpr std::uint32_t kOptionYellow = 0x00C0FFFFu;
}  // namespace

ExcelWindow::ExcelWindow(shell::App& app)
    : ui::Window(app.profile.window_name("15_Excel_Cla")),
      Frame_statistica(add<ui::Frame>("Frame_statistica", "Statistica", {px(20), px(20), px(420), px(200)})),
      SI_stat(Frame_statistica.add<ui::OptionButton>("SI_stat", "SI statistica", {px(15), px(25), px(130), px(24)})),
      NO_stat(Frame_statistica.add<ui::OptionButton>("NO_stat", "NO statistica", {px(160), px(25), px(130), px(24)})),
      Check6(Frame_statistica.add<ui::CheckBox>("Check6", "Statistica", {px(15), px(60), px(130), px(20)})),
      Frame_graf_txt(Frame_statistica.add<ui::Frame>("Frame_graf_txt", "", {px(15), px(90), px(390), px(95)})),
      SI_graf(Frame_graf_txt.add<ui::OptionButton>("SI_graf", "GRAFICO", {px(10), px(20), px(120), px(22)})),
      SI_testo(Frame_graf_txt.add<ui::OptionButton>("SI_testo", "TESTO", {px(150), px(20), px(120), px(22)})),
      Check7(Frame_graf_txt.add<ui::CheckBox>("Check7", "Grafico", {px(10), px(55), px(120), px(20)})),
      Check8(Frame_graf_txt.add<ui::CheckBox>("Check8", "Testo", {px(150), px(55), px(120), px(20)})),
      LBL_stato(add<ui::Label>("LBL_stato", "Avanzamento stato", {px(20), px(240), px(420), px(18)})),
      Bar1(add<ui::ProgressBar>("Bar1", {px(20), px(262), px(420), px(20)})),
      crea_cla_band_xls_01(add<ui::Button>("crea_cla_band_xls_01", "Crea classifica Excel", {px(460), px(30), px(200), px(40)})),
      LBL_tempo(add<ui::Label>("LBL_tempo", "", {px(460), px(80), px(200), px(18)})),
      torna_casa(add<ui::Button>("torna_casa", "esci", {px(580), px(270), px(81), px(25)})),
      m_app(app) {
    set_caption("O R V I K  Zenta - Classifica Excel");
    set_geometry({0, 0, px(700), px(340)});
    set_centred(true);
    set_control_box(false);  // left only through "esci"
    torna_casa.set_graphical(true);
    torna_casa.set_back_color(ui::Color::rgb(255, 192, 192));
    torna_casa.set_font({"MS Sans Serif", 9.75, false});
    torna_casa.on_click = [this] { torna_casa_Click(); };
    SI_stat.set_graphical(true);
    NO_stat.set_graphical(true);
    NO_stat.on_click = [this] { NO_stat_Click(); };
    SI_testo.on_click = [this] { SI_testo_Click(); };
}

void ExcelWindow::NO_stat_Click() {
    SI_stat.set_back_color(kOptionYellow);
    NO_stat.set_back_color(ui::colors::kGreen);
    Check6.set_value(0);
    if (SI_graf.value()) Check7.set_value(0);
    if (SI_testo.value()) Check8.set_value(0);
    Frame_graf_txt.hide();
}

void ExcelWindow::SI_testo_Click() {
    Check7.set_value(0);
    Check8.set_value(1);
}

// "esci": back to the main window; the Excel window stays loaded, hidden, as it was left.
void ExcelWindow::torna_casa_Click() {
    hide();
    m_app.show_main_window();
}

}  // namespace excel
