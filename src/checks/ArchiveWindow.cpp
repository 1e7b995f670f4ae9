// ArchiveWindow.cpp — the call-archive window (KVX2M_19_Archivio, KVX70_18_Archivio): the records of the call archive file.
#include "checks/ArchiveWindow.h"

#include "base/Text.h"
#include "checks/ChecksWindow.h"

namespace checks {

using ui::px;

// The members are references to controls that add creates, and they are initialised in the order
// the class declares them. Frame_archivio must stay declared before the controls added to it.
// lista_archivio starts without rows and tot_in_archivio at "0"; this class does not fill them.
ArchiveWindow::ArchiveWindow(shell::App& app)
    : ui::Window(app.profile.ArchiveWindowName),
      Frame_archivio(add<ui::Frame>("Frame_archivio", "", {px(5), px(5), px(590), px(560)})),
      Command1(Frame_archivio.add<ui::Button>("Command1", "X", {px(550), px(10), px(30), px(24)})),
      Label_intestazione(Frame_archivio.add<ui::Label>(
          "Label_intestazione", "Call                         Locator    Last Date   Log     Band", {px(10), px(40), px(570), px(16)})),
      lista_archivio(Frame_archivio.add<ui::ListBox>("lista_archivio", {px(10), px(58), px(570), px(250)})),
      Label_totale(Frame_archivio.add<ui::Label>("Label_totale", "Call in archivio", {px(10), px(316), px(120), px(18)})),
      tot_in_archivio(Frame_archivio.add<ui::TextBox>("tot_in_archivio", "0", {px(135), px(314), px(80), px(22)})),
      Label_p(Frame_archivio.add<ui::Label>("Label_p", base::ansi("P = significa che il locatore è dichiarato nel log inviato"),
                                            {px(10), px(342), px(570), px(16)})),
      Label_l(Frame_archivio.add<ui::Label>("Label_l", base::ansi("L = significa che il locatore è stato desunto da almeno 10 log"),
                                            {px(10), px(360), px(570), px(16)})),
      cerca(Frame_archivio.add<ui::Button>("cerca", "cerca", {px(10), px(384), px(100), px(28)})),
      Lista_trovati(Frame_archivio.add<ui::ListBox>("Lista_trovati", {px(120), px(384), px(460), px(166)})),
      m_app(app) {
    set_caption("Archivio");
    set_geometry({0, 0, px(600), px(575)});
    set_centred(true);
    set_control_box(false);  // no close box: left through its own buttons
    lista_archivio.set_font({"Courier New", 9.75});
    Lista_trovati.set_font({"Courier New", 9.75});
    // The heading's blanks were laid out in the form's proportional face: in it, and only in it,
    // each word stands over its column of the fixed-pitch rows.
    Lista_trovati.set_sorted(true);
    cerca.on_click = [this] { cerca_Click(); };
    Command1.on_click = [this] { Command1_Click(); };
}

// Searches the shared CallArchive records, not the rows of lista_archivio, and lists each hit as
// the whole record.
void ArchiveWindow::cerca_Click() {
    Lista_trovati.clear();
    auto answer = m_app.dialogs.input(" Scrivi il CALL da cercare o LOCATOR ", "Ricerca call", m_app.shared.SelectedCall);
    // The old results are already cleared, so a cancelled or empty answer leaves the list empty.
    // An empty key would otherwise match every record.
    if (!answer || answer->empty()) return;
    // Only the key is put in upper case; records are compared as they stand, so a lower-case
    // letter in one is not matched.
    const std::string key = base::upper(*answer);
    bool found = false;
    for (const std::string& record : m_app.shared.CallArchive) {
        // The key may lie anywhere in the record, so a call, a locator or part of either is found
        // by the same test.
        if (!base::contains(record, key)) continue;
        Lista_trovati.add_item(record);
        found = true;
    }
    // Added only when nothing matched, so the notice stands alone in the sorted list.
    if (!found) Lista_trovati.add_item(" Call no found");
}

// Tells the checks window of the closing before hiding this one.
void ArchiveWindow::Command1_Click() {
    m_app.checks_window().archive_window_closed("visualizza Archivio");
    hide();
}

}  // namespace checks
