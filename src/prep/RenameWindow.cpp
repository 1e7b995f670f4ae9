// RenameWindow.cpp — the rename window KVX2M_05_rin_ITA: the recalculated logs renamed into the category's scheme.
#include "prep/RenameWindow.h"

namespace prep {

RenameWindow::RenameWindow(shell::App& app) : ui::Window(app.profile.window_name("05_rin_ITA")), m_app(app) {
    set_caption("O R V I K  Zenta - Rinomina");
    set_geometry({0, 0, 900 * ui::kTwipsPerPixel, 600 * ui::kTwipsPerPixel});
    set_centred(true);
}

}  // namespace prep
