// StatisticsWindow.cpp — the statistics window's frame: its buttons and the way back to the main
// window. The computation is built on calcola_qso_Click by the statistics subsystem.
#include "stats/StatisticsWindow.h"

namespace stats {
using ui::px;

StatisticsWindow::StatisticsWindow(shell::App& app)
    : ui::Window(app.profile.window_name("09_statistica")),
      calcola_qso(add<ui::Button>("calcola_qso", "Calcola", {px(20), px(20), px(120), px(30)})),
      esci(add<ui::Button>("esci", "&Esci", {px(760), px(540), px(120), px(30)})),
      m_app(app) {
    set_caption("O R V I K  Zenta - Statistiche");
    set_geometry({0, 0, px(900), px(600)});
    set_centred(true);
    set_control_box(false);  // no close box: left through its own buttons
    calcola_qso.on_click = [this] { calcola_qso_Click(); };
    esci.on_click = [this] { esci_Click(); };
}

void StatisticsWindow::calcola_qso_Click() {}

void StatisticsWindow::esci_Click() {
    hide();
    m_app.show_main_window();
}

}  // namespace stats
