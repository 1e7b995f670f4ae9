// ChecksWindowRankingView.cpp — the checks window's ranking-only view ("Solo Classifica"), its two
// exits, and the deletion of a station's log from the category (three confirmations, then the
// eight category files purged together, the log found by its call line and moved back to
// "03 Log da inserire", or kept in "Log cancellati" when a log of its name waits there, and the
// error report deleted).
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ArchiveWindow.h"
#include "checks/ChecksWindow.h"
#include "ranking/BandRanking.h"
#include "ranking/LogDeletion.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "shell/MainWindow.h"

namespace checks {
namespace {

namespace fs = std::filesystem;
std::string e(std::string_view utf8) { return base::ansi(utf8); }

}  // namespace

void ChecksWindow::build_ranking_view() {
    Visualizza_solo_classifica = &add_menu("Visualizza_solo_classifica(2)", "Solo Classifica");
    Cancella_log = &add_menu("Cancella_log", "&Cancella un Log");
    elimina_L = &add_menu("elimina_L", "&Elimina un log");
    uscita2 = &add_menu("uscita2(4)", "&Esci");
    Cancella_log->set_visible(false);
    elimina_L->set_visible(false);
    uscita2->set_visible(false);
    Visualizza_solo_classifica->on_click = [this] { Visualizza_solo_classifica_Click(); };
    Cancella_log->on_click = [this] { Cancella_log_Click(); };
    elimina_L->on_click = [this] { elimina_L_Click(); };
    uscita2->on_click = [this] { uscita2_Click(); };
    Frame_Class_banda_espansa.hide();
    visualizza_classifica.set_font({"Courier New", 9, false});
    visualizza_classifica.set_heading_pinned(true);  // item 0 is the file's header line
    Text1.set_locked(true);
    esci_da_cla.on_click = [this] { esci_da_cla_Click(); };
    visualizza_classifica.on_click = [this] { visualizza_classifica_Click(); };
}

void ChecksWindow::Visualizza_solo_classifica_Click() {
    if (listacall_banda.empty()) {
        m_app.message(e(" è necessario caricare una classifica"));
        return;
    }
    ShowRankingOnly();
}

void ChecksWindow::ShowRankingOnly() {
    // 1-2. Only the deletion menu and "&Esci" are offered.
    for (ui::MenuItem* m : {File, Visualizza, espandi_archivio, opzioni, Unique, Visualizza_solo_classifica}) m->set_visible(false);
    prossimo.hide();
    prossimo.set_back_color(ui::colors::kButtonFace);
    sigla_call.hide();
    vai_a_un_call.hide();
    LBL_doppioclick.hide();
    Cancella_log->set_visible(true);
    elimina_L->set_visible(false);
    uscita2->set_visible(true);
    File->set_enabled(false);
    Vis_archivio->set_enabled(false);
    hide_archive_window();
    // 3.
    if (listacall_banda.empty()) {
        m_app.message(e(" è necessario caricare una classifica"));
        return;
    }
    // 4. The view takes the window (the error list, over the ranking frame, goes with it).
    load_cla_banda->set_enabled(false);
    hide_error_list();
    Frame_Controllo_locatori.hide();
    Frame_unici.hide();
    Frame_Classifica_gene_banda.hide();
    Frame_Class_banda_espansa.show();
    elenco.hide();
    torna_menu.hide();
    m_view_update_visible = aggiorna_punt_class.is_visible();
    aggiorna_punt_class.hide();
    ordina.hide();
    unici.hide();
    prossimo.hide();
    prossimo.set_back_color(ui::colors::kButtonFace);
    m_view_unici_enabled = unici.own_enabled();
    settle();
    // 5-7. The file as stored.
    visualizza_classifica.clear();
    m_shared.BandCaption = bandaesame.text();
    // The file is read by its path as the file system names it; its name is shown as text.
    const std::string path = m_shared.ChecksRankingPath;
    const std::string& shown = m_shared.BandCaption;
    std::string name = shown.substr(shown.find_last_of("/\\") == std::string::npos ? 0 : shown.find_last_of("/\\") + 1);
    name = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
    try {
        // A ranking that is none the program wrote is told naming it, and no deletion starts from
        // it: the list stays empty.
        const std::vector<std::string> lines = records::read_listed_rows(path, records::CategoryFile::Ranking);
        if (!lines.empty() && ranking::is_corrupt_ranking(lines))
            m_app.message(ranking::corrupt_ranking_message(path) + base::CR + e(" Correggi il file: la classifica non è mostrata."));
        else
            visualizza_classifica.set_items(ranking::ranking_only_items(lines));
    } catch (const base::RunError& err) {
        // A ranking gone since its load: the view stays empty and says why.
        unexpected(err, 0, "     Contatta l' autore del software_");
    }
    Text1.set_text(name);
}

// The parts both exits share.
void ChecksWindow::leave_ranking_only() {
    Frame_Controllo_locatori.show();
    Frame_Classifica_gene_banda.show();
    Frame_Class_banda_espansa.hide();
    elenco.show();
    torna_menu.show();
    aggiorna_punt_class.set_visible(m_view_update_visible);
    unici.set_enabled(m_view_unici_enabled);
    unici.show();
    ordina.show();
    Vis_archivio->set_enabled(true);
    File->set_enabled(true);
    settle();
}

void ChecksWindow::esci_da_cla_Click() {
    shell::Shared& s = m_shared;
    // 1. Logs waiting to be read: the main window's intake is made ready.
    if (shell::App::holds_file(m_app.input_folder())) {
        auto& main = m_app.main_window();
        main.Inserire_log->set_enabled(true);
        main.Inserire_log->set_checked(false);
        main.File1.refresh_list();
        main.num_file2.set_text(base::digits(static_cast<double>(main.File1.count())));
        main.Ins_auto.set_value(0);
        main.Check_AUT_entry.set_value(0);
        main.turbo.set_value(0);
        main.info_turbo.hide();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&main.Ins_auto, &main.Check_AUT_entry, &main.turbo, &main.Text3,
                                                                  &main.num_file2, &main.File1})
            c->show();
        main.Inserimento_OK.hide();
        main.caricaedi.show();
    }
    // 2.
    Cancella_log->set_visible(false);
    elimina_L->set_visible(true);
    leave_ranking_only();
    sigla_call.show();
    vai_a_un_call.show();
    // 3. After a deletion the ranking must be loaded again.
    if (s.DeletionDoneFlag == 1) {
        listacall_banda.clear();
        m_app.message(e(" è necessario rileggere la classifica aggiornata dopo una cancellazione"));
        elenco_Click();
        s.DeletionDoneFlag = 0;
        s.DeletionEnabledFlag = 0;
    }
    // 4.
    uscita2->set_visible(false);
    LBL_doppioclick.show();
    for (ui::MenuItem* m : {File, Visualizza, espandi_archivio, opzioni, Unique, Visualizza_solo_classifica}) m->set_visible(true);
}

void ChecksWindow::uscita2_Click() {
    leave_ranking_only();
    uscita2->set_visible(false);
    for (ui::MenuItem* m : {File, Visualizza, espandi_archivio, opzioni, Unique, Visualizza_solo_classifica}) m->set_visible(true);
}

// ---- Deleting a station's log ---------------------------------------------------------------------

void ChecksWindow::elimina_L_Click() { m_app.message(" Clicca sul pulsante in basso a destra 'SOLO CLASSIFICA'"); }

void ChecksWindow::Cancella_log_Click() {
    // A view without a row (a ranking refused or unread, one with no station) has no log to
    // choose: the deletion is not enabled, and the manager is told why.
    if (visualizza_classifica.count() <= 1) {
        m_app.message(e(" Nessun log da cancellare: la classifica mostrata non ha righe.") + base::CR +
                      e(" Correggi la classifica (o inserisci i log) ed entra di nuovo in 'Solo Classifica'."));
        return;
    }
    m_app.message(" Cancellazione abilitata. Seleziona il log in classifica che vuoi cancellare");
    m_shared.DeletionEnabledFlag = 1;
}

void ChecksWindow::visualizza_classifica_Click() {
    if (m_shared.DeletionEnabledFlag != 1) return;
    if (visualizza_classifica.list_index() <= 0) return;
    // The question names the station whose log would go.
    const std::string call = base::trim(base::left(visualizza_classifica.text(), 12));
    if (m_app.message(" ATTENZIONE sei sicuro di questa operazione ? " + std::string(1, base::CR) + " Log da cancellare: " + call,
                      ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, " Cancellazione LOG selezionato") != ui::MsgResult::Yes)
        return;
    if (m_app.message(" PROCEDO ? ", ui::MsgButtons::YesNo, ui::MsgIcon::None, e(" Il LOG sarà cancellato dalla classifica")) !=
        ui::MsgResult::Yes)
        return;
    if (m_app.message(" Cancello il LOG ?", ui::MsgButtons::YesNo, ui::MsgIcon::None, " O R V I K  Zenta") != ui::MsgResult::Yes)
        return;
    DeleteLogFromCategory();
}

// Every category file is purged in memory first and all are replaced together, so a failure leaves
// each of them as it was; the log is moved back and the report deleted only after the purge.
void ChecksWindow::DeleteLogFromCategory() {
    shell::Shared& s = m_shared;
    s.DeletionDoneFlag = 0;
    const std::string call = base::trim(base::left(visualizza_classifica.text(), 12));
    const std::string path = m_shared.ChecksRankingPath;
    const std::string file_name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
    const std::string code = file_name.substr(0, 3);
    const fs::path folder = m_app.data_folder() / base::safe_component(code);
    try {
        // 2. The station's log in the category folder, found by its call line: its name is the
        // one the renaming gave it, which the call alone does not tell.
        const std::optional<fs::path> log = ranking::find_station_log(folder, code, call);
        if (!log) {
            const std::string cr(1, base::CR);
            m_app.message("              attenzione il file NON esiste." + cr + e("         NON è stato trovato il log del call in esame.") +
                          cr + "  Controlla che non sia stato cancellato o rinominato manualmente.");
        }
        // 3.
        if (code != m_app.profile.BandCode) {
            m_app.message(e(" la classifica non esiste oppure è corrotta"));
            return;
        }
        // A deletion's journal still there (one the start refused, or one the disk would not
        // remove) is settled as the start settles it before anything is read: never written over.
        // One the program did not write is told, naming it, and nothing is deleted.
        ranking::complete_deletion(folder, code, m_app.input_folder(), m_app.data_folder());
        // 4-6. Every file read and purged in memory, each missing one told in its turn.
        const fs::path report = base::resolve(folder, records::error_report_file_name(code, call, s.CategoryMonth));
        std::vector<base::FileContent> purged;
        for (ranking::PurgedFile f : ranking::kPurgedFiles) {
            if (f == ranking::PurgedFile::LibraryTotal && !base::file_exists(report)) m_app.message(" il file degli errori non esiste");
            const fs::path p = base::resolve(folder, ranking::purged_file_name(f, m_app.profile, code, s.CategoryMonth));
            if (!base::file_exists(p)) {
                m_app.message(ranking::missing_file_message(f, p.string()));
                continue;
            }
            // A file that is none the program wrote is never rewritten: nothing is deleted.
            const records::FileRows rows = ranking::purged_file_rows(f);
            const std::vector<std::string> lines = base::read_rows(p, rows.most_rows, 0, rows.rule);
            if (f == ranking::PurgedFile::Ranking && ranking::is_corrupt_ranking(lines)) {
                m_app.message(ranking::corrupt_ranking_message(p) + base::CR + e(" Correggi il file: nessun log è stato cancellato."));
                return;
            }
            purged.push_back({p, base::join_lines(ranking::purge_station(f, lines, call, code))});
        }
        // The files purged together, then the log back to the input folder under its name and
        // out of the category folder, then the report: whole or not at all across a crash (the
        // start finishes a deletion whose files are purged). A log of that name waiting there (a
        // corrected log sent again) is never replaced: the deleted one is kept in "Log
        // cancellati" and the manager told.
        std::string set_aside, journal_left;
        try {
            set_aside = ranking::delete_station(
                {folder, code, call, log, report, std::move(purged), m_app.input_folder(), m_app.data_folder()});
        } catch (const ranking::DeletionJournalLeft& left) {
            // The station is out: the deletion is told as done, and the journal left after it.
            set_aside = left.set_aside;
            journal_left = ranking::deletion_journal_left_message(left);
        }
        // The list no longer shows the ranking: a check waits for it to be loaded again.
        s.RankingReloadRequired = 1;
        // 7.
        ShowRankingOnly();
        s.DeletionDoneFlag = 1;
        const std::string cr(1, base::CR);
        if (log && set_aside.empty()) {
            // The log waits in the input folder: the manager is told where, and that step 3 reads
            // it back into the category (with step 2's advice too) unless it is moved away.
            m_app.message(e(" Il log di ") + call + e(" è stato cancellato dalla classifica.") + cr +
                          e(" Ora il log è nella cartella '03 Log da inserire':") + cr + " " +
                          base::name_text(log->filename().string()) + cr +
                          e(" L'opzione 3 del 'Menù di controllo' (Leggere e Inserire i log)") + cr +
                          e(" lo leggerà e lo inserirà di nuovo in classifica:") + cr +
                          e(" se non deve rientrare, spostalo da quella cartella."));
        }
        if (!set_aside.empty()) {
            const std::string kept = (fs::path("Trofeo_Zenta") / std::string(ranking::kDeletedLogsFolder)).string();
            m_app.message(e(" Nella cartella '03 Log da inserire' c'è già il log ") + base::name_text(log->filename().string()) +
                          e(", che non è stato sostituito.") + cr +
                          e(" Il log cancellato dalla classifica è stato messo nella cartella '") + kept + "' come:" + cr + " " +
                          base::name_text(set_aside));
        }
        if (!journal_left.empty()) m_app.message(journal_left);
        // What the checks hold from the category's files follows them, as after a restart: the
        // deleted station is no longer an entrant, and its QSOs are in no table. A table that
        // cannot be read is told; the deletion stands.
        try {
            m_app.read_category_tables();
        } catch (const base::RunError& err) {
            unexpected(err, 0, "   11 Contatta l' autore del software_");
        }
    } catch (const base::RunError& err) {
        // A journal left that the program did not write: the deletion is done again once it is moved away.
        if (err.is_foreign_journal()) m_app.message(base::refused_journal_message(err, ranking::deletion_way_on()));
        else unexpected(err, 0, "   11 Contatta l' autore del software_");
    }
}

}  // namespace checks
