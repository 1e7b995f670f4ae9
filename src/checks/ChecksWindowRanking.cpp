// ChecksWindowRanking.cpp — the checks window's category ranking: the category chooser and the
// load, the first unchecked row, "1°Vuoto" and "prossimo", the go-to-call box, the marks
// commands of the "&File" menu, "Aggiorna classifica" and "ordina/save", and the exit without
// saving. The ranking's own rules are pure functions in ranking/BandRanking.h.
#include <cctype>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ArchiveWindow.h"
#include "checks/ChecksWindow.h"
#include "checks/LocatorDoubts.h"
#include "ranking/BandRanking.h"
#include "records/CategoryFileNames.h"
#include "records/ErrorReport.h"
#include "records/FileRows.h"
#include "records/RankingRecords.h"
#include "shell/MainWindow.h"

namespace checks {
namespace {

namespace fs = std::filesystem;
std::string e(std::string_view utf8) { return base::ansi(utf8); }

constexpr int kEnterKey = 13;
constexpr std::string_view kLoadRankingFirst = " è necessario caricare una classifica";

// The close of the messages of a check left open at the program's end: the station is checked
// again from its start at the next start of the program.
std::string at_next_start(const std::string& call) {
    return e(" Al prossimo avvio sarà necessario ripetere il controllo di ") + call;
}

}  // namespace

void ChecksWindow::build_ranking() {
    File = &add_menu("File", "&File");
    load_cla_banda = &File->add("load_cla_banda", "Carica classifica di banda");
    Reset_cla = &File->add(m_app.profile.is_432() ? "Reset_cla_3IT" : "Reset_cla_2IT",
                           "Riempi classifica " + m_app.profile.BandCode);
    Svuota = &File->add("Svuota", "Svuota Cla");
    exit_menu = &File->add("exit", "uscita ( senza salvare dati)");
    load_cla_banda->on_click = [this] { load_cla_banda_Click(); };
    Reset_cla->on_click = [this] { Reset_cla_Click(); };
    Svuota->on_click = [this] { Svuota_Click(); };
    exit_menu->on_click = [this] { exit_Click(); };

    for (ui::Control* c : std::initializer_list<ui::Control*>{&elenco, &sigla_call, &vai_a_un_call, &prossimo, &bandaesame,
                                                              &aggiorna_punt_class, &ordina})
        c->hide();
    aggiorna_punt_class.set_enabled(false);
    ordina.set_enabled(false);
    prossimo.set_tool_tip(" Se clicchi sul pulsante, attivi il controllo sul prossimo call  in lista da controllare.");
    Option3.on_click = [this] { Option3_Click(); };
    elenco.on_click = [this] { elenco_Click(); };
    primo_dacontrollare.on_click = [this] { primo_dacontrollare_Click(); };
    prossimo.on_click = [this] { prossimo_Click(); };
    sigla_call.on_key_press = [this](int& key) { sigla_call_KeyPress(key); };
    vai_a_un_call.on_click = [this] { vai_a_un_call_Click(); };
    aggiorna_punt_class.on_click = [this] { aggiorna_punt_class_Click(); };
    ordina.on_click = [this] { ordina_Click(); };
}

fs::path ChecksWindow::month_ranking_path() const { return m_app.month_ranking_file(); }

// ---- Choosing and loading the category ranking ------------------------------------------------

void ChecksWindow::elenco_Click() {
    hide_error_list();  // it would lie over the chooser
    Frame1.show();
    La_info.hide();
    Option3.set_value(false, ui::AllowCallback::No);
    LeggiclassificA();
}

void ChecksWindow::load_cla_banda_Click() {
    prossimo.hide();
    prossimo.set_back_color(ui::colors::kButtonFace);
    primo_carico.hide();
    elenco_Click();
}

void ChecksWindow::Option3_Click() {
    m_chosen_ranking_name = records::ranking_file_name(m_app.profile.BandCode,
                                                       records::ranking_file_stem(m_app.profile, m_shared.CategoryMonth));
    LoadBandRanking();
    Frame_Classifica_gene_banda.set_caption("Classifica generale di banda  " + m_app.profile.BandCode + " - " +
                                            m_app.profile.BandMhz + " MHz");
}

void ChecksWindow::LoadBandRanking() {
    shell::Shared& s = m_shared;
    // 1. The check controls are reset.
    prossimo.hide();
    prossimo.set_back_color(ui::colors::kButtonFace);
    s.TimeErrorStateA = 0;
    s.TimeErrorStateB = 0;
    Frame_unici.hide();
    Frame_Controllo_locatori.hide();
    hide_archive_window();
    for (ui::ListBox* l : {&listacall_banda, &Lista_locatori, &Lista_err_orario}) l->clear();
    call_in_esame.set_text("");
    loca_in_esame.set_text("");
    for (ui::Label* l : {&Labelcall, &Labellocator, &QRB_ufficioso, &QRB_ufficiale_finale, &qrb_error}) l->set_caption("");
    conf_err_time.set_caption("conf. errore Time a :");
    unici.set_back_color(ui::colors::kButtonFace);

    // 2. The file and the window's caption.
    s.CurrentBandCode = m_chosen_ranking_name.substr(0, 3);
    const fs::path path = base::resolve(m_app.data_folder() / base::safe_component(s.CurrentBandCode), m_chosen_ranking_name);
    set_caption("O R V I K  KVX - by Qq0wqj  " + s.VersionCaption + base::blanks(61) + base::name_text(path.string()));
    s.ChecksRankingPath = path.string();

    // 3-4. The list.
    try {
        if (!base::file_exists(path)) {
            m_app.message(" La Classifica " + s.CurrentBandCode + " del mese di " + s.CategoryMonth + e(" non è presente"));
            return;
        }
        // Empty lines are no rows and cost nothing: a file of more rows than the list holds is
        // refused before they are made, and named.
        // A file that is not a ranking the program wrote is told naming it; what the list
        // shows of it are the lines a ranking can hold (a line of megabytes never reaches it).
        std::vector<std::string> lines = records::read_listed_rows(path, records::CategoryFile::Ranking);
        ranking::LoadedRanking loaded = ranking::LoadBandRanking(lines);
        if (!lines.empty() && ranking::is_corrupt_ranking(lines)) m_app.message(ranking::corrupt_ranking_message(path));
        s.LogLineBuffer.clear();
        for (auto& l : lines) s.LogLineBuffer.push(std::move(l));
        lines.clear();
        show_ranking_rows(loaded);
        FitListBoxWidth(listacall_banda);

        // 5. The controls of a loaded ranking.
        LBL_doppioclick.show();
        bandaesame.set_caption(base::name_text(path.string()));
        Lista_locatori.clear();
        Lista_dubbi.clear();
        qrb_error.set_caption("");
        evidenzia.set_caption("");
        for (ui::Control* c : std::initializer_list<ui::Control*>{&elenco, &unici, &aggiorna_punt_class, &ordina}) c->show();
        s.RankingReloadRequired = 0;
        s.LogInsertedFlag = 0;  // the list holds every log inserted so far
        sigla_call.show();
        vai_a_un_call.show();
        Frame1.hide();
        settle();
        // 6.
        SelectFirstUncheckedRow();
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, 0, "  567 new carico.  Contatta il fornitore del software", ""));
    }
}

// The list filled with a ranking's rows, and their count shown beside it: a store or a sort after
// a log inserted during the check shows one row more than the load did.
void ChecksWindow::show_ranking_rows(const ranking::LoadedRanking& loaded) {
    listacall_banda.set_items(loaded.items);
    show_row_count();
}

// The count beside the list is the count of the rows on view, after every action: the ranking-only
// view's rows while it is open (a deletion leaves one less), the list's otherwise (none once the
// list is emptied by an exit or a deletion).
void ChecksWindow::show_row_count() {
    const ui::ListBox& on_view = Frame_Class_banda_espansa.is_visible() ? visualizza_classifica : listacall_banda;
    n_cla.set_caption(std::to_string(on_view.empty() ? 0 : on_view.count() - 1));
}

bool ChecksWindow::list_shows_file() const {
    try {
        const fs::path path = m_shared.ChecksRankingPath;
        if (!base::file_exists(path)) return false;
        return ranking::LoadBandRanking(records::read_listed_rows(path, records::CategoryFile::Ranking)).items == listacall_banda.items();
    } catch (const base::RunError&) {
        return false;  // the load that follows tells what is wrong with the file
    }
}

void ChecksWindow::SelectFirstUncheckedRow() {
    ranking::RowSelection sel = ranking::SelectFirstUncheckedRow(listacall_banda.items());
    if (sel.selected < 0) return;
    // Selecting the row three below scrolls just enough to show it; the header stays in view
    // while the rows fit.
    if (sel.scrolled_to >= 0) listacall_banda.set_list_index(sel.scrolled_to);
    listacall_banda.set_list_index(sel.selected);
}

// ---- Reaching a station -------------------------------------------------------------------------

void ChecksWindow::primo_dacontrollare_Click() {
    if (listacall_banda.empty()) {
        m_app.message(e(kLoadRankingFirst));
        return;
    }
    m_shared.ConfirmCheckStart = 1;
    std::optional<std::size_t> row = ranking::first_unchecked(listacall_banda.items());
    if (!row) {
        const std::string cr(1, base::CR);
        m_app.message(" Il controllo di questa categoria " + e("è") + " completato. " + cr + " " + cr +
                      " Se vuoi comunque effettuare il controllo di un call," + cr + " fai doppio click sul call desiderato");
        LBL_doppioclick.show();
        return;
    }
    listacall_banda.set_list_index(static_cast<int>(*row));
    m_app.main_window().controlla_locatori->set_checked(true);
    listacall_banda_DblClick();
}

void ChecksWindow::prossimo_Click() {
    prossimo.hide();
    prossimo.set_back_color(ui::colors::kButtonFace);
    sigla_call.set_text("");
    m_shared.StartedByNext = 1;
    primo_dacontrollare_Click();
}

void ChecksWindow::sigla_call_KeyPress(int& key_ascii) {
    sigla_call.set_focus();
    if (key_ascii > 0 && key_ascii < 256) key_ascii = std::toupper(key_ascii);
    m_shared.TypedCall = sigla_call.text();
    if (key_ascii != kEnterKey) return;
    key_ascii = 0;
    if (!allowed(ChecksCommand::FindCall)) return;
    vai_a_un_call.set_focus();
    search_call(true);
}

void ChecksWindow::vai_a_un_call_Click() {
    if (sigla_call.text().empty()) return;
    search_call(false);
}

void ChecksWindow::search_call(bool from_enter) {
    const std::string typed = sigla_call.text();
    if (std::optional<std::size_t> found = ranking::find_call(listacall_banda.items(), typed)) {
        listacall_banda.set_list_index(static_cast<int>(*found));
        LBL_doppioclick.set_caption(" DOPPIO CLICK PER INIZIARE IL CONTROLLO");
        LBL_doppioclick.show();
        LBL_doppioclick.set_back_color(ui::colors::kYellow);
        return;
    }
    m_app.message(" il call  <" + typed + "> non " + e("è") + " in classifica ");
    if (from_enter) sigla_call.set_focus();
}

// ---- The marks commands -------------------------------------------------------------------------

void ChecksWindow::Reset_cla_Click() { rewrite_marks(true); }
void ChecksWindow::Svuota_Click() { rewrite_marks(false); }

// A missing ranking ends the command without a word; a ranking that is not one the program wrote
// is told and left as it is; a failed rewrite leaves the file whole and is told. The marks written,
// the ranking is put in the sort's order (a ranking already in it keeps every row in its place),
// and a list that shows the file shows it again, as after a store.
void ChecksWindow::rewrite_marks(bool fill) {
    const fs::path path = month_ranking_path();
    try {
        if (!base::file_exists(path)) return;
        const std::vector<std::string> lines = records::read_listed_rows(path, records::CategoryFile::Ranking);
        if (ranking::is_corrupt_ranking(lines)) {
            m_app.message(ranking::corrupt_ranking_message(path));
            return;
        }
        std::vector<std::string> marked = fill ? ranking::fill_check_marks(lines) : ranking::empty_check_marks(lines);
        if (!ranking::in_sort_order(marked)) marked = ranking::sort_ranking(marked);
        if (marked != lines) base::rewrite_lines(path, marked);
        if (!listacall_banda.empty() && fs::path(m_shared.ChecksRankingPath) == path) {
            show_ranking_rows(ranking::LoadBandRanking(marked));
            m_shared.RankingReloadRequired = 0;  // the list has just been read from the file
            SelectFirstUncheckedRow();
        }
    } catch (const base::RunError& err) {
        unexpected(err, 0, "     Contatta l' autore del software_");
    }
}

// ---- Storing the checked station and sorting ----------------------------------------------------

void ChecksWindow::show_score_difference() {
    const double final_score = base::leading_number(QRB_ufficiale_finale.text());
    qrb_error.set_caption(base::number_text(m_recalculated_score - final_score));
}

// The ranking file on disk is the truth: the store and the sort read it as it is at that moment
// and change only the row of the station under check, found by its call; rows added, removed or
// marked since the load stay as the file has them, and the list is filled from the file after.
// With the file unchanged since the load the result is the one the list alone would give.
ChecksWindow::RankingNow ChecksWindow::read_ranking_now(const fs::path& path) {
    RankingNow now;
    if (!base::file_exists(path)) {
        now.state = RankingNow::Gone;
        return now;
    }
    now.lines = records::read_listed_rows(path, records::CategoryFile::Ranking);
    if (ranking::is_corrupt_ranking(now.lines)) now.state = RankingNow::Invalid;
    return now;
}

// The way on after a store or a sort that did not end: the same button again, or the check left.
std::string ChecksWindow::way_on(std::string_view button) const {
    if (m_abandoning) return {};  // the abandonment goes on by itself
    return std::string(1, base::CR) + " Premi di nuovo '" + std::string(button) + "', oppure abbandona il controllo" + base::CR +
           " con 'Exit - torna menu ' (il call resta da controllare).";
}

std::string ChecksWindow::refused_write_message(const base::RunError& err, std::string_view place_text) const {
    const std::string protection = write_protection_message(err);
    if (!protection.empty()) return protection + base::CR + e(" I dati non sono stati salvati.");
    return base::unexpected_error_message(err, 0, place_text, m_shared.VersionDisplay);
}

// A ranking that the store or the sort cannot write into: what is wrong, and the way on.
void ChecksWindow::tell_ranking_refused(const RankingNow& now, const fs::path& path, std::string_view button) {
    if (now.state == RankingNow::Gone)
        m_app.message(" La Classifica " + base::name_text(path.string()) + e(" non è più presente: i dati non sono stati salvati.") +
                      " Rimettila al suo posto." + way_on(button));
    else
        m_app.message(ranking::corrupt_ranking_message(path) + base::CR + " Correggi il file: i dati non sono stati salvati." + way_on(button));
}

void ChecksWindow::aggiorna_punt_class_Click() {
    shell::Shared& s = m_shared;
    // 1. A similar-call list still waiting for its NOT IN LOG choice.
    if (Lista_simili.count() >= 1 && NO_in_log.is_visible()) return;
    // 2. The unique-call frame back to its normal layout.
    messaggio_locatore.set_back_color(ui::colors::kLightRed);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &messaggio_locatore, &List2_unici, &Call_unici, &cerca_probabile, &Prob_call_corretto, &num_unici, &Avviso, &indice_cal,
             &Label1, &Label14, &lista_call_unici, &pre_senze, &nome_call, &Label4, &call_scorretto})
        c->show();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lista_notlog, &Label_info_not, &troppi_numeri}) c->hide();
    messaggio_unici.set_back_color(ui::colors::kButtonFace);
    s.TimeErrorStateB = 0;
    // 3-4. The guards.
    if (listacall_banda.empty()) {
        m_app.message(e(kLoadRankingFirst));
        return;
    }
    if (s.RankingUpdateAllowed == 0) {
        m_app.message(" devi controllare i qso UNICI prima di aggiornare i dati");
        return;
    }
    // 5. A station is stored as checked only when its check ended: unique calls still awaiting
    // their decision hold the store back (as the NOT IN LOG suggestions do), named with the way on.
    // "SALTA" leaves them undecided, and the station to check.
    if (s.UniqueStepSkipped != 1 && !Call_unici.empty()) {
        std::string calls;
        for (const std::string& row : Call_unici.items()) calls += (calls.empty() ? "" : ", ") + base::rtrim(DoubtRow::worked_call(row));
        m_app.message(" Il controllo di " + s.CallUnderCheck + e(" non è concluso: attendono la decisione i call unici ") + calls +
                      "." + base::CR + e(" Decidili ('Error Call', 'NON è errore', 'Call unico'), oppure premi 'SALTA'") + base::CR +
                      " (il call resta da controllare).");
        return;
    }
    store_checked_row();
}

// Steps 5 to 12 of the store. A skipped check ("SALTA", or a check abandoned) stores its row as a
// station still to check has it, and its report keeps only its header: no summary is written. A
// store that cannot write leaves the check open with "Aggiorna classifica" offered again.
void ChecksWindow::store_checked_row() {
    shell::Shared& s = m_shared;
    const bool skipped = s.UniqueStepSkipped == 1;
    const fs::path path = s.ChecksRankingPath;
    try {
        const RankingNow now = read_ranking_now(path);
        if (now.state != RankingNow::Fine) {
            offer_store_again();  // green while the message says to press it
            tell_ranking_refused(now, path, "Aggiorna classifica");
            return;
        }
        const std::optional<std::vector<std::string>> items = ranking::with_stored_row(now.lines, evidenzia.text());
        // 5. The check's lists and frames; the ranking frame back in place of the two-log frame
        // (a check stored or abandoned while it was open left the list hidden).
        if (Frame_Log_errori_tempo.is_visible()) Frame_Log_errori_tempo.hide();
        Frame_Classifica_gene_banda.show();
        infoloc.set_back_color(ui::colors::kButtonFace);
        infoloc.set_caption("");
        for (ui::ListBox* l : {&Lista_dubbi, &Lista_err_orario, &Lista_locatori}) l->clear();
        s.PendingUniqueCount = 0;
        s.UniqueCallCount = 0;
        kmerr.set_back_color(ui::colors::kButtonFace);
        unici.set_enabled(false);
        Frame_unici.hide();
        if (!items) {
            // The station's log was taken out of the category since its check began: nothing of
            // the check is written, and the check is closed on the ranking as the file holds it.
            station_gone(now.lines);
            return;
        }
        // 6. The list keeps the file's row until the sort has written the stored one: a store or
        // a sort refused leaves nothing on the screen that was never saved.
        // 7. The backup beside the ranking: the file as it is now with the stored row. Nothing
        // reads it back, so it is not waited for on the disk.
        fs::path backup = path;
        backup += "_scorta";
        base::rewrite_lines(backup, ranking::backup_lines(*items), base::Durability::WorkFile);
        // 8.
        aggiorna_punt_class.set_enabled(false);
        aggiorna_punt_class.set_back_color(ui::colors::kButtonFace);
        show_score_difference();
        // 9. The summary that closes the station's error report (on the disk with the sort); a
        // skipped check has none, its report back to its header.
        if (skipped) {
            cut_report_to_header();
        } else {
            const double final_score = base::leading_number(QRB_ufficiale_finale.text());
            records::ErrorSummary summary{m_recalculated_score - final_score, m_recalculated_score, final_score};
            base::append_lines(error_report_path(), summary.lines());
        }
        // 10.
        hide_error_list();
        s.RankingSortPending = 1;
        settle();
        ordina.set_enabled(true);
        ordina.set_back_color(ui::colors::kGreen);
        ordina.show();
        ordina.set_focus();
    } catch (const base::RunError& err) {
        // Nothing of the summary stays (an append goes in whole or not at all).
        offer_store_again();
        m_app.message(refused_write_message(err, "  23 Contatta l' autore del software_") + way_on("Aggiorna classifica"));
        return;
    }
    // 11-12.
    ordina_Click();
    hide_archive_window();
}

void ChecksWindow::offer_store_again() {
    aggiorna_punt_class.show();
    aggiorna_punt_class.set_enabled(true);
    aggiorna_punt_class.set_back_color(ui::colors::kGreen);
    aggiorna_punt_class.set_focus();
}

void ChecksWindow::cut_report_to_header() {
    const fs::path report = error_report_path();
    if (!base::file_exists(report)) return;
    std::vector<std::string> lines = read_report(report);
    if (lines.size() <= records::ErrorReportHeader::kLineCount) return;
    lines.resize(records::ErrorReportHeader::kLineCount);
    base::rewrite_lines(report, lines, base::Durability::WorkFile);
}

// The row goes unchecked on the disk before the report is cut: a crash at any moment between
// leaves a station to check (whose next check cuts its report), never a checked row whose report
// has lost the records of its deduction. The row is the one an abandonment would write, so the
// check begun again and then abandoned leaves the ranking as this leaves it.
bool ChecksWindow::uncheck_for_recheck(const std::string& row) {
    shell::Shared& s = m_shared;
    const fs::path path = s.ChecksRankingPath;
    const std::string not_started = e(" Il controllo non è iniziato: il report degli errori è rimasto com'era.");
    try {
        const RankingNow now = read_ranking_now(path);
        if (now.state == RankingNow::Gone) {
            m_app.message(" La Classifica " + base::name_text(path.string()) + e(" non è più presente. Rimettila al suo posto.") + base::CR +
                          not_started);
            return false;
        }
        if (now.state == RankingNow::Invalid) {
            m_app.message(ranking::corrupt_ranking_message(path) + base::CR + " Correggi il file." + base::CR + not_started);
            return false;
        }
        const std::optional<std::vector<std::string>> items = ranking::with_stored_row(now.lines, ranking::skipped_check_row(row));
        if (!items) {
            m_app.message(" Il call " + records::RankingLine::call(row) + e(" non è più in classifica: ricarica la classifica."));
            show_ranking_rows(ranking::LoadBandRanking(now.lines));
            return false;
        }
        const std::vector<std::string> sorted = ranking::sort_ranking(*items);
        base::rewrite_lines(path, sorted);
        show_ranking_rows(ranking::LoadBandRanking(sorted));
    } catch (const base::RunError& err) {
        m_app.message(refused_write_message(err, "  29 Contatta l' autore del software_") + base::CR + not_started);
        return false;
    }
    const std::string call = records::RankingLine::call(row);
    for (int i = 1; i < listacall_banda.count(); ++i)
        if (records::RankingLine::call(listacall_banda.item(i)) == call) {
            listacall_banda.set_list_index(i);
            break;
        }
    return true;
}

// The station under check has no row in the ranking any more: told, and the check closed with
// the list read from the file.
void ChecksWindow::station_gone(const std::vector<std::string>& file_lines) {
    m_app.message(" Il call " + m_shared.CallUnderCheck + e(" non è più in classifica (il suo log è stato cancellato):") +
                  base::CR + " i dati del controllo non sono stati salvati.");
    show_ranking_rows(ranking::LoadBandRanking(file_lines));
    close_stored_check();
}

// The sorted ranking replaces the file in one step: until it is in place the ranking and the list
// stay as they were, so a failed sort can be run again from "ordina/save".
void ChecksWindow::ordina_Click() {
    shell::Shared& s = m_shared;
    // 1.
    infoloc.set_back_color(ui::colors::kButtonFace);
    infoloc.set_caption("");
    s.PendingUniqueCount = 0;
    s.UniqueCallCount = 0;
    kmerr.set_back_color(ui::colors::kButtonFace);
    unici.set_enabled(false);
    Frame_unici.hide();
    elenco.show();
    const fs::path path = s.ChecksRankingPath;
    try {
        const RankingNow now = read_ranking_now(path);
        if (now.state != RankingNow::Fine) {
            tell_ranking_refused(now, path, "ordina/save");
            return;
        }
        // 2-3. The stored row, its check undone when the unique-call step was skipped, in the
        // place of the station's row in the file.
        std::string stored = evidenzia.text();
        // (A row that "SALTA" has shown as it stores it is a station to check already.)
        if (s.UniqueStepSkipped == 1 && !records::RankingLine::is_unchecked(stored)) stored = ranking::skipped_check_row(stored);
        std::optional<std::vector<std::string>> items = ranking::with_stored_row(now.lines, stored);
        if (!items) {
            station_gone(now.lines);
            return;
        }
        // 4-9. The ranking, sorted, replaces the file; the check's records and summary are on the
        // disk before it. (The list's trailing empty line takes no part in the sort: with it, two
        // rows of the same negative score changed places at every sort.)
        std::vector<std::string> sorted = ranking::sort_ranking(*items);
        // The station's report (its records and summary) and the operating-time list first, each
        // on its own (the ranking's folder flush carries their names): a flush of the whole disk
        // would wait for what every other program wrote.
        base::flush_files({error_report_path(), base::resolve(m_app.category_folder(),
                                                              records::operating_time_file_name(s.CurrentBandCode))});
        base::rewrite_lines(path, sorted);
        show_ranking_rows(ranking::LoadBandRanking(sorted));
    } catch (const base::RunError& err) {
        m_app.message(refused_write_message(err, "  14 Contatta l' autore del software_") + way_on("ordina/save"));
        return;
    }
    close_stored_check();
    // 14. An abandonment says what it wrote: the station to check, at its recalculated score with
    // no error (nothing was zeroed: a first check had stored nothing, a check begun again had
    // written that row at its start). At the program's end nothing is said to be done before the
    // next activity: there is none.
    if (s.UniqueStepSkipped == 1) {
        const std::string cr(1, base::CR);
        const std::string to_check = " il call resta da controllare, in classifica con il punteggio ricalcolato e nessun errore.";
        if (m_abandoning == Abandonment::ProgramEnd)
            m_app.message(" Il controllo di " + s.CallUnderCheck + e(" non è completato e il programma viene chiuso:") + cr + to_check +
                          cr + at_next_start(s.CallUnderCheck));
        else if (m_abandoning == Abandonment::ByManager)
            m_app.message(" Il controllo di " + s.CallUnderCheck + e(" è stato abbandonato:") + cr + to_check);
        else
            m_app.message(" IL punteggio " + e("è") + " stato azzerato perch" + e("è") + " non " + e("è") + " stato effettuato " + cr +
                          " il controllo dei call unici / errori e il controllo dei not in log" + cr + " Prima di eseguire altre attivit" +
                          e("à") + " sar" + e("à") + " necessario completare il controllo");
    }
}

// Steps 10 to 13 of the sort: the list shows the file, the check is closed and the controls that
// a check holds back are offered again.
void ChecksWindow::close_stored_check() {
    shell::Shared& s = m_shared;
    // 10.
    aggiorna_punt_class.set_enabled(false);
    aggiorna_punt_class.set_back_color(ui::colors::kButtonFace);
    elenco.set_back_color(ui::colors::kButtonFace);
    show_no_station();
    s.RankingReloadRequired = 0;  // the list has just been read from the file
    // 11.
    SelectFirstUncheckedRow();
    // 12. The check is closed.
    hide_error_list();
    ordina.set_back_color(ui::colors::kButtonFace);
    ordina.set_enabled(false);
    s.RankingSortPending = 0;
    s.CheckInProgress = 0;
    m_starting = false;  // a check that closed during its own start (nothing was left to decide)
    settle();
    primo_dacontrollare.set_focus();
    prossimo.show();
    prossimo.set_back_color(ui::colors::kLightGreen);
    Unici_in_attesa_conf.hide();
    // 13.
    m_app.main_window().CLA_mese_excel->set_checked(false);
}

// The end of a check, whatever it was (stored, skipped, abandoned, its station deleted meanwhile):
// with no check open the boxes beside the ranking show no station (they kept the last one's row,
// labels and time-error count until the next check); the list shows what the file holds.
void ChecksWindow::show_no_station() {
    evidenzia.set_caption("");
    evidenzia.set_fore_color(ui::colors::kBlack);
    evidenzia.set_back_color(ui::colors::kButtonFace);
    clear_doubt_frame();  // the check's doubts went with it
    kmerr.set_caption("");
    unici.set_back_color(ui::colors::kButtonFace);  // the unique step was a step of the check that ended
    for (ui::Label* l : {&Labelcall, &Labellocator, &QRB_ufficioso, &QRB_ufficiale_finale, &qrb_error, &n_errori_time})
        l->set_caption("");
    call_in_esame.set_text("");
    loca_in_esame.set_text("");
    messaggio.set_text("");
    // The record counts as before any check (the form's "0").
    indice_loc.set_text("0");
    indice_cal.set_text("0");
    conf_err_time.set_caption("conf. errore Time a :");
    conf_err_RST.set_caption("conf. error RST a:");
}

// ---- Abandoning a check ---------------------------------------------------------------------------

// The check left without its result, as "SALTA" leaves it: the station as if never checked, its
// row as inserted and its report back to its header. When the ranking cannot take the row (gone,
// not valid, not writable) nothing is written to it: the check is closed and the list must be
// read again.
void ChecksWindow::abandon_check(Abandonment by) {
    shell::Shared& s = m_shared;
    if (mode() != ChecksMode::CheckOpen && mode() != ChecksMode::SortPending) return;
    const bool ending = by == Abandonment::ProgramEnd;
    hide_notices(true);  // the look-ups of the check go with it
    try {
        cut_report_to_header();
    } catch (const base::RunError& err) {
        // A report that cannot be cut back would contradict the row of a station to check: the
        // check stays open, to be stored or abandoned once the disk is mended (at the program's
        // end, checked again at the next start, whose start of a check cuts the report back).
        if (ending)
            m_app.message(e(" Il report degli errori non è stato scritto: il controllo di ") + s.CallUnderCheck + base::CR +
                          e(" non è concluso e il programma viene chiuso.") + base::written_path_note(err.written_path()) + base::CR +
                          at_next_start(s.CallUnderCheck));
        else
            m_app.message(e(" Il report degli errori non è stato scritto: il controllo resta aperto.") +
                          base::written_path_note(err.written_path()) + base::CR + " Rimedia al problema e riprova.");
        return;
    }
    s.UniqueStepSkipped = 1;
    Lista_simili.clear();
    lista_notlog.clear();
    const fs::path path = s.ChecksRankingPath;
    bool writable = false;
    try {
        writable = read_ranking_now(path).state == RankingNow::Fine;
    } catch (const base::RunError&) {
    }
    if (writable) {
        m_abandoning = by;
        struct Reset {
            std::optional<Abandonment>& by;
            ~Reset() { by.reset(); }
        } reset{m_abandoning};
        if (s.RankingSortPending == 1) ordina_Click();
        else store_checked_row();
    }
    if (s.CheckInProgress == 0 && s.RankingSortPending == 0) return;
    // Closed without its row.
    s.RankingSortPending = 0;
    s.CheckInProgress = 0;
    s.RankingReloadRequired = 1;
    Frame_Log_errori_tempo.hide();
    Frame_Classifica_gene_banda.show();
    ordina.set_back_color(ui::colors::kButtonFace);
    aggiorna_punt_class.set_back_color(ui::colors::kButtonFace);
    Frame_unici.hide();
    hide_error_list();
    Unici_in_attesa_conf.hide();
    show_no_station();
    settle();
    if (ending)
        m_app.message(" Il controllo di " + s.CallUnderCheck + e(" è stato chiuso senza scrivere la classifica:") + base::CR +
                      " il programma viene chiuso." + base::CR + at_next_start(s.CallUnderCheck));
    else
        // The window goes back to the main menu (the exit that asked for the abandonment): the
        // way on is there.
        m_app.message(" Il controllo di " + s.CallUnderCheck + e(" è stato chiuso senza scrivere la classifica.") + base::CR +
                      " Rimedia al problema della classifica, poi apri di nuovo il punto 4) del menu e scegli la categoria:" +
                      base::CR + " la classifica viene ricaricata.");
}

// ---- Leaving without saving ---------------------------------------------------------------------

void ChecksWindow::exit_Click() {
    hide_notices(false);  // owned by this window: it goes with it
    hide();
    set_enabled(false);
    m_app.show_main_window();
}

}  // namespace checks
