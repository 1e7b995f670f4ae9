// ChecksWindowArchive.cpp — the call archive in the checks window: its load at the first use,
// its menus and window, and the look-ups of a doubt in it ("ric Call", "ric Loc", "Cerca nel DB").
#include <algorithm>

#include "archive/ConfirmedCallDatabase.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ArchiveWindow.h"
#include "checks/ChecksWindow.h"
#include "checks/Lookups.h"
#include "records/CallArchiveFile.h"
#include "shell/NoticesWindow.h"

namespace checks {

namespace {
namespace fs = std::filesystem;
std::string e(std::string_view utf8) { return base::ansi(utf8); }
}  // namespace

void ChecksWindow::build_archive_menus() {
    m_confirmed = &archive::ConfirmedCallDatabase;
    Visualizza = &add_menu("Visualizza", "Visualizza");
    Vis_archivio = &Visualizza->add("Vis_archivio(2)", "Visualizza Archivio Call");
    chiudi_archivio = &Visualizza->add("chiudi_archivio", "Chiudi archivio Call");
    chiudi_archivio->set_visible(false);
    espandi_archivio = &add_menu("espandi_archivio", "Visualizza &Archivio");
    Vis_archivio->on_click = [this] { Vis_archivio_Click(); };
    espandi_archivio->on_click = [this] { espandi_archivio_Click(); };
    chiudi_archivio->on_click = [this] { chiudi_archivio_Click(); };
}

// Reads the archive file into CallArchive and the archive window's list. complete is false when
// a record stopped the load (its length is wrong, or runs past the end of the file): the records
// before it are listed but not kept. A file of more than 30000 records fails (RunError 9).
std::size_t ChecksWindow::read_archive_file(bool check_length, bool& complete) {
    shell::Shared& s = m_shared;
    const auto path = base::resolve(m_app.program_folder(), records::kCallArchiveFileName);
    if (!base::file_exists(path)) throw base::RunError(base::kFileNotFound, "call archive missing");
    const records::CallArchiveLoad load = records::decode_call_archive(base::read_file(path), check_length);
    if (load.records.size() > records::kCallArchiveMaxRecords)
        throw base::RunError(base::kSubscriptOutOfRange, "more than 30000 archive records");
    ArchiveWindow& window = m_app.archive_window();
    Bar2.show();
    Bar2.set_max(static_cast<double>(std::max<std::size_t>(load.records.size(), 1)));
    window.lista_archivio.clear();
    s.CallArchive.clear();
    for (std::size_t i = 0; i < load.records.size(); ++i) {
        s.CallArchive.push(load.records[i]);
        Bar2.set_value(static_cast<double>(i + 1));
        window.lista_archivio.add_item(load.records[i]);
    }
    complete = load.status == records::CallArchiveLoad::Status::Complete;
    if (!complete) {
        s.CallArchive.clear();
        return 0;
    }
    window.tot_in_archivio.set_text(std::to_string(load.records.size()));
    if (!load.records.empty()) {
        Check5->set_checked(true);
        s.HideDatabaseUniquesEnabled = 1;
    }
    return load.records.size();
}

bool ChecksWindow::archive_file_unread() const {
    std::error_code ec;
    const auto path = base::resolve(m_app.program_folder(), records::kCallArchiveFileName);
    if (!base::file_exists(path)) return false;
    const auto size = fs::file_size(path, ec);
    const auto time = fs::last_write_time(path, ec);
    return !m_refused_archive || *m_refused_archive != std::make_pair(size, time);
}

void ChecksWindow::LoadCallArchive() {
    shell::Shared& s = m_shared;
    if (s.CallArchiveLoaded == 0 && s.CallArchiveMissing == 1) {
        // The checks go on without the archive, unless its file was put in the program folder
        // since (missing at the start, it was found only once the archive window was opened, and
        // every look-up before found nothing without a word): a look-up reads it first.
        if (!archive_file_unread()) return;
        s.CallArchiveMissing = 0;
    }
    if (s.CallArchiveMissing == 1) m_app.message(" Archivio interno assente");
    if (s.CallArchiveLoaded == 1) {
        Vis_archivio->set_enabled(false);
    } else {
        try {
            bool complete = true;
            read_archive_file(true, complete);
            if (!complete) {
                std::error_code ec;
                const auto path = base::resolve(m_app.program_folder(), records::kCallArchiveFileName);
                m_refused_archive = std::make_pair(fs::file_size(path, ec), fs::last_write_time(path, ec));
                m_app.message(std::string(e(" Il file letto dal programma NON è l' archivio call di Orvik.")) + base::CR +
                              " Il file ha lo stesso nome ma non contiene le informazioni necessarie" + base::CR +
                              e(" i controlli risulteranno più lunghi e non avranno l'aiuto in caso di dubbi."));
                s.CallArchiveLoaded = 0;
                s.CallArchiveMissing = 1;
                Bar2.hide();
                return;
            }
        } catch (const base::RunError& err) {
            if (err.number() != base::kFileNotFound) {
                Bar2.hide();
                m_app.message(base::unexpected_error_message(err, 0, "  Arc 36   _", s.VersionDisplay));
                return;
            }
            // The file vanished after the start-up: the archive counts as loaded, with no record.
            m_app.message(" ARCHIVIO ASSENTE ");
            s.CallArchive.clear();
        }
        s.CallArchiveMissing = 0;
        s.CallArchiveLoaded = 1;
        Vis_archivio->set_enabled(false);
        Bar2.hide();
    }
    if (Frame_Controllo_locatori.is_visible()) Lista_dubbi.set_focus();
    if (Frame_unici.is_visible()) Call_unici.set_focus();
    CercaDtbIaru.set_enabled(true);
    ric_in_quel_locatore.set_enabled(true);
}

void ChecksWindow::Vis_archivio_Click() {
    shell::Shared& s = m_shared;
    ArchiveWindow& window = m_app.archive_window();
    if (s.CallArchiveLoaded != 1) {
        try {
            bool complete = true;
            read_archive_file(false, complete);
            // An archive read whole is the one every look-up uses from now on, also when the
            // file was missing at the start (put in the program folder while the program ran).
            s.CallArchiveMissing = complete ? 0 : 1;
        } catch (const base::RunError& err) {
            Bar2.hide();
            if (err.number() == base::kFileNotFound) {
                m_app.message(" ARCHIVIO ASSENTE ");
                s.CallArchiveLoaded = 0;
                s.CallArchiveMissing = 1;
            } else {
                // The window's own wording: " in linea : " where the other messages say " nella linea : ".
                m_app.message(" errore numero: " + std::to_string(err.number()) + " in linea : 0   vis 39  _" + s.VersionDisplay);
            }
            return;
        }
    }
    Bar2.hide();
    s.CallArchiveLoaded = 1;
    // The archive is loaded, so the checks will not load it again: its two searches are offered
    // now, as the checks' own load offers them.
    CercaDtbIaru.set_enabled(true);
    ric_in_quel_locatore.set_enabled(true);
    window.show(ui::ShowMode::Modeless, this);
    chiudi_archivio->set_visible(true);
    Vis_archivio->set_visible(false);
    espandi_archivio->set_caption(" chiudi");
}

// The window is shown only over an archive that was read: a file that is not there is told
// (" ARCHIVIO ASSENTE ") and no empty window follows; the archive stays unloaded, so that a file
// put in the program folder afterwards is read at the next opening.
void ChecksWindow::espandi_archivio_Click() {
    ArchiveWindow& window = m_app.archive_window();
    if (window.is_visible()) {
        hide_archive_window();
        return;
    }
    Vis_archivio_Click();
    if (!window.is_visible()) return;
    espandi_archivio->set_caption("Chiudi Archivio");
    chiudi_archivio->set_visible(true);
    Vis_archivio->set_visible(false);
}

void ChecksWindow::chiudi_archivio_Click() {
    m_app.archive_window().hide();
    archive_window_closed(" espandi");
}

void ChecksWindow::archive_window_closed(std::string_view espandi_caption) {
    espandi_archivio->set_caption(espandi_caption);
    Vis_archivio->set_visible(true);
    chiudi_archivio->set_visible(false);  // nothing left to close
}

// The archive window hidden by the checks window itself (its exit, a load, the store, the view):
// the menus read as after its "X", so that they open it again (a window not shown leaves them as
// they are).
void ChecksWindow::hide_archive_window() {
    ArchiveWindow& window = m_app.archive_window();
    if (!window.is_visible()) return;
    window.hide();
    archive_window_closed("visualizza Archivio");
}

void ChecksWindow::Tutti_call_Click() {
    shell::Shared& s = m_shared;
    if (s.CallArchiveLoaded == 0) LoadCallArchive();
    const int index = Lista_dubbi.list_index();
    s.SelectedCall = base::rtrim(DoubtRow::worked_call(index >= 0 ? Lista_dubbi.item(index) : std::string()));
    s.SelectedCallTail = base::right(s.SelectedCall, 3);
    shell::NoticesWindow& notices = m_app.notices_window();
    notices.show(ui::ShowMode::Modeless, this);
    notices.List_avvisi.set_items(call_search_rows(s.CallArchive.items(), s.SelectedCall));
    Locatore_in_log_arrivato.set_caption(declared_in_log_caption(s.EntrantList.items(), s.SelectedCall));
    m_cross->add_archive_hints();
}

void ChecksWindow::Tutti_loc_Click() {
    shell::Shared& s = m_shared;
    if (!m_app.profile.is_432() || s.CallArchiveLoaded == 0) LoadCallArchive();
    const int index = Lista_dubbi.list_index();
    s.SelectedLocator = base::rtrim(DoubtRow::locator(index >= 0 ? Lista_dubbi.item(index) : std::string()));
    shell::NoticesWindow& notices = m_app.notices_window();
    notices.show(ui::ShowMode::Modeless, this);
    notices.List_avvisi.set_items(locator_search_rows(s.CallArchive.items(), s.SelectedLocator));
}

void ChecksWindow::database_Click() {
    shell::Shared& s = m_shared;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (s.CallArchiveLoaded != 0) break;
        Bar2.show();
        LoadCallArchive();
        Bar2.hide();
    }
    shell::NoticesWindow& notices = m_app.notices_window();
    const DatabaseLookup found = database_lookup(*m_confirmed, s.CallArchive.items(), s.CallArchiveMissing == 1, s.SelectedCall);
    notices.hide();
    notices.List_avvisi.set_items(found.rows);
    if (found.shown) notices.show(ui::ShowMode::Modeless, this);
    if (s.CallArchiveMissing == 1) return;
    const std::string caption = entrant_locator_caption(s.EntrantList.items(), s.SelectedCall, s.CurrentBandCode);
    if (!caption.empty()) Locatore_in_log_arrivato.set_caption(caption);
    if (caption.empty() && !found.archive_found) Locatore_in_log_arrivato.set_caption("");
}

}  // namespace checks
