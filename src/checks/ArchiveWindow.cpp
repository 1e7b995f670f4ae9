// ArchiveWindow.cpp — the call-archive window (KVX2M_19_Archivio, KVX70_18_Archivio): the records of the call archive file.
#include "checks/ArchiveWindow.h"

namespace checks {

ArchiveWindow::ArchiveWindow(shell::App& app) : ui::Window(app.profile.ArchiveWindowName), m_app(app) {
    set_caption("Archivio");
    set_geometry({0, 0, 900 * ui::kTwipsPerPixel, 600 * ui::kTwipsPerPixel});
    set_centred(true);
    set_control_box(false);  // no close box: left through its own buttons
}

}  // namespace checks
