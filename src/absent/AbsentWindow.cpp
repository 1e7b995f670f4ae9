// AbsentWindow.cpp — the absent-stations window's frame and its way back to the main window.
#include "absent/AbsentWindow.h"

#include "shell/MainWindow.h"

namespace absent {
namespace {
constexpr int px(int pixels) { return pixels * ui::kTwipsPerPixel; }
}  // namespace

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
    auto& main = m_app.main_window();
    main.set_enabled(true);
    main.show();
    m_app.shared.ChecksLeftFlag = 1;
}

}  // namespace absent
