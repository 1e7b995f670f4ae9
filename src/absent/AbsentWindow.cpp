// AbsentWindow.cpp — the absent-stations window's frame and its way back to the main window.
#include "absent/AbsentWindow.h"

namespace absent {
using ui::px;

AbsentWindow::AbsentWindow(shell::App& app)
    : ui::Window(app.profile.window_name("10_assenti")),
      Esci(add<ui::Button>("Esci", "&Esci", {px(760), px(540), px(120), px(30)})),
      m_app(app) {
    set_caption("O R V I K  Zenta - Assenti");
    set_geometry({0, 0, px(900), px(600)});
    set_centred(true);
    set_control_box(false);  // no close box: left through its own buttons
    Esci.on_click = [this] { Esci_Click(); };
}

void AbsentWindow::Esci_Click() {
    hide();
    m_app.show_main_window();
    m_app.shared.ChecksLeftFlag = 1;
}

}  // namespace absent
