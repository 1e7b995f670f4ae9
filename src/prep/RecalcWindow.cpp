// RecalcWindow.cpp — the recalculation window KVX2M_14_restore_1km: the received logs rewritten at one point per kilometre.
#include "prep/RecalcWindow.h"

namespace prep {

RecalcWindow::RecalcWindow(shell::App& app) : ui::Window(app.profile.window_name("14_restore_1km")), m_app(app) {
    set_caption("O R V I K  Zenta - Ripristina 1 punto a KM");
    set_geometry({0, 0, 900 * ui::kTwipsPerPixel, 600 * ui::kTwipsPerPixel});
    set_centred(true);
}

}  // namespace prep
