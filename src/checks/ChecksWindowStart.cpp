// ChecksWindowStart.cpp — the checks window's controls of a station's check, and the start of
// the check of one station (double-click or Enter on the ranking list): the resets, the error
// report cut back to its header, the row rebuilt with zero errors, the library split into the
// station's QSOs and the others', the locator doubts, and the hand-over to the next step.
#include <filesystem>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "ranking/BandRanking.h"
#include "records/CategoryFileNames.h"
#include "records/ErrorReport.h"
#include "records/FileRows.h"
#include "records/RankingRecords.h"
#include "shell/NoticesWindow.h"

namespace checks {

namespace fs = std::filesystem;
namespace {

constexpr int kEnterKey = 13;
constexpr std::size_t kReportHeaderLines = records::ErrorReportHeader::kLineCount;
constexpr std::string_view kStartPlace = "  29 Contatta l' autore del software_";

std::string e(std::string_view utf8) { return base::ansi(utf8); }

std::string number_caption(double value) { return base::trim(base::number_text(value)); }

}  // namespace

void ChecksWindow::build_station_check() {
    // Tall enough for the unique frame down to its message line under the menu bar.
    set_geometry({0, 0, ui::px(1250), ui::px(930)});
    const ui::Font courier{"Courier New", 9};
    for (ui::ListBox* list : {&Lista_dubbi, &Lista_locatori, &Lista_err_orario, &Call_unici, &Lista_simili, &lista_call_unici})
        list->set_font(courier);
    List_errori.set_font({"Courier New", 8.25});
    evidenzia.set_font(courier);
    Label3.set_font(courier);
    messaggio.set_multi_line(true);
    Lista_locatori.set_fore_color(ui::colors::kBlue);
    err_loc_log.set_back_color(ui::colors::kRed);
    vis_err.set_tool_tip("Visualizza lista errori già in report");
    database.set_tool_tip(e("Cerca nel database dei qso esteri se esiste il call selezionato"));
    call_lookup = &Frame_Controllo_locatori.add<ui::Button>(m_app.profile.CallLookupButton, "cerca in QRZ",
                                                            {ui::px(620), ui::px(258), ui::px(200), ui::px(28)});
    call_lookup->set_tool_tip("Si collega ad internet per cercare il call nel database di QRZ");
    call_lookup->set_enabled(m_app.profile.CallLookupStaysEnabled);

    // As designed: hidden until a step shows them.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &List_errori, &Frame_unici, &Frame_Log_errori_tempo, &Attendi_calcolo, &ric_notinlog, &err_loc_log, &call_in_esame,
             &loca_in_esame, &not_inlog, &conf_err_RST, &lista_notlog, &NO_in_log, &no_errore, &vedi_log2, &prossimo, &Bar2})
        c->hide();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&unici, &aggiorna_punt_class, &ordina, &vis_log, &conf_err_time,
                                                              &convalida_qso_time, &CercaDtbIaru, &ric_in_quel_locatore})
        c->set_enabled(false);

    listacall_banda.on_dbl_click = [this] { listacall_banda_DblClick(); };
    listacall_banda.on_key_down = [this](int& key, int) {
        if (key == kEnterKey) listacall_banda_DblClick();
    };
    Lista_dubbi.on_click = [this] { Lista_dubbi_Click(); };
    QSO_ok.on_click = [this] { QSO_ok_Click(); };
    infoloc.on_click = [this] {
        m_app.dialogs.beep();
        m_app.dialogs.beep();
    };
    Lista_locatori.on_click = [this] {
        if (Lista_locatori.list_index() < 0) return;
        m_shared.MapLocator = base::mid(Lista_locatori.text(), 25, 6);
        vedi_locator.set_caption("Visualizza in mappa il locatore : " + m_shared.MapLocator);
    };
    Tutti_call.on_click = [this] { Tutti_call_Click(); };
    Tutti_loc.on_click = [this] { Tutti_loc_Click(); };
    database.on_click = [this] { database_Click(); };
    errore_call.on_click = [this] { errore_call_Click(); };
    conferma_errore.on_click = [this] { conferma_errore_Click(); };
    Errore_locatore.on_click = [this] { Errore_locatore_Click(); };
    NO_in_log.on_click = [this] { NO_in_log_Click(); };
    vedi_locator.on_click = [this] { open_locator_map(); };
    SEARC_loc.on_click = [this] { open_locator_map(); };
    call_lookup->on_click = [this] { call_lookup_Click(); };
    cerca_qso2.on_click = [this] { cerca_qso2_Click(); };
    vedi_log2.on_click = [this] { vedi_log2_Click(); };
    List_log_call_esame.on_click = [this] { List_log_call_esame_Click(); };
    chiudi.on_click = [this] { chiudi_Click(); };
    for (ui::ListBox* list : {&List_log_call_esame, &List_log_corrispondente}) list->set_font({"Courier New", 9});
    Label_simile.set_font({"Arial", 12, true});
    Label_info_errati.hide();
    no_errore.on_click = [this] { no_errore_Click(); };
    vis_err.on_click = [this] { vis_err_Click(); };
    List_errori.on_click = [this] { List_errori_Click(); };
    build_time_step();
}

fs::path ChecksWindow::library_work_copy_path() const {
    return base::resolve(m_app.data_folder(), records::library_work_copy_name(m_app.profile.BandCode));
}
fs::path ChecksWindow::other_logs_path() const {
    return base::resolve(m_app.program_folder(), records::other_logs_work_name(m_app.profile.BandCode));
}
fs::path ChecksWindow::examined_log_path() const {
    return base::resolve(m_app.program_folder(), records::examined_log_work_name(m_app.profile.BandCode));
}
fs::path ChecksWindow::error_report_path() const { return error_report_path(m_shared.CallUnderCheck); }
fs::path ChecksWindow::error_report_path(const std::string& call) const {
    return base::resolve(m_app.category_folder(), records::error_report_file_name(m_app.profile.BandCode, call, m_shared.CategoryMonth));
}
std::vector<std::string> ChecksWindow::read_report(const fs::path& path) {
    return records::read_rows(path, records::CategoryFile::ErrorReport, records::ErrorReportHeader::kLineCount);
}

void ChecksWindow::unexpected(const base::RunError& err, int place, std::string_view place_text) {
    m_app.message(base::unexpected_error_message(err, place, place_text, m_shared.VersionDisplay));
}

void ChecksWindow::record_failed(const base::RunError& err, std::string_view place_text) {
    if (err.number() == base::kPathFileAccess || err.number() == base::kPermissionDenied)
        m_app.message(base::ansi(" Il file è protetto da scrittura , accesso negato.") +
                      base::written_path_note(err.written_path()));
    else
        unexpected(err, 0, place_text);
}

// The start of a check belongs to the ranking shown with no check open (the table of modes says
// so, with what it says otherwise: a check open, a ranking to load or reload); a start on no
// station (the header row, no row selected, a header line among the rows) changes nothing.
void ChecksWindow::listacall_banda_DblClick() {
    shell::Shared& s = m_shared;
    if (!allowed(ChecksCommand::StartCheck)) return;
    {
        const int index = listacall_banda.list_index();
        if (index < 1 || index >= listacall_banda.count()) return;
        if (base::contains(base::mid(listacall_banda.item(index), 92, 13), "ErrQRB")) return;
    }
    // A ranking that is none the program wrote is never written: no check starts on it, since
    // its store would be refused.
    try {
        if (read_ranking_now(s.ChecksRankingPath).state == RankingNow::Invalid) {
            m_app.message(ranking::corrupt_ranking_message(s.ChecksRankingPath) + base::CR + " Correggi il file." + base::CR +
                          e(" Il controllo non è iniziato: il report degli errori è rimasto com'era."));
            return;
        }
    } catch (const base::RunError&) {
        // A ranking that cannot be read now is told by the steps that write it.
    }
    // From the confirmation on, the check being opened is the window's mode (its decisions on the
    // way run in it); a start that ends early leaves no check open.
    struct Starting {
        bool& flag;
        ~Starting() { flag = false; }
    } starting{m_starting};
    int place = 0;
    // A checked station whose check does not begin again: no decision of a check is offered.
    auto disable_decisions = [this] {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&QSO_ok, &Tutti_call, &Tutti_loc, &conferma_errore, &errore_call,
                                                                  &convalida_qso_time, &vis_err, &not_inlog})
            c->set_enabled(false);
    };
    try {
        // 1. Resets.
        Frame1.hide();
        no_errore.set_caption("NO error");
        s.UniqueStepSkipped = 0;
        m_self_qso = 0;  // a self-QSO mark of the last station never carries over
        Labelcall.set_caption("");
        Labellocator.set_caption("");
        hide_error_list();
        Locatore_in_log_arrivato.set_back_color(ui::colors::kButtonFace);
        err_loc_log.hide();
        vis_log.set_enabled(false);
        conf_err_time.set_enabled(false);
        convalida_qso_time.set_enabled(false);
        prossimo.hide();
        prossimo.set_back_color(ui::colors::kButtonFace);
        sigla_call.set_text("");

        // 2. (A ranking changed by an insertion or a deletion is loaded again first: the gate.)
        Label_simili.show();
        Label12.show();

        // 4. Confirmation.
        if (s.StartedByNext == 1) {
            s.StartedByNext = 0;
        } else if (s.ConfirmCheckStart != 0) {
            if (m_app.message(" Inizio il controllo ?", ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, " Controllo call") !=
                ui::MsgResult::Yes)
                return;
            s.ConfirmCheckStart = 0;
        }

        // 5. Second reset.
        m_starting = true;
        settle();
        ordina.set_back_color(ui::colors::kButtonFace);
        ordina.set_enabled(false);
        Lista_err_orario.set_back_color(ui::colors::kWindowBackground);
        if (s.CallArchiveLoaded == 0) LoadCallArchive();
        Frame_Controllo_locatori.show();
        Frame_unici.hide();
        s.ErrorRecordCount = 0;
        s.LastErrorNumber = 0;
        indice_loc.set_text("0");
        indice_cal.set_text("0");  // both record counts are this station's from here on
        s.UniqueStepFlag = 0;
        s.TimeErrorStateA = 0;
        s.TimeErrorStateB = 0;
        s.RankingUpdateAllowed = 0;
        // The time errors of an earlier check never count in this one (the time check, when on,
        // counts this station's own).
        s.PendingTimeErrorCount = 0;
        m_time_errors.clear();
        m_time_errors_found = 0;
        QSO_ok.set_enabled(true);
        aggiorna_punt_class.set_enabled(false);
        aggiorna_punt_class.set_back_color(ui::colors::kButtonFace);
        conf_err_RST.set_enabled(false);
        elenco.set_back_color(ui::colors::kButtonFace);
        unici.set_back_color(ui::colors::kButtonFace);
        unici.set_enabled(false);
        Label25.set_caption(" Errori di orario");
        Lista_dubbi.clear();
        Lista_err_orario.clear();
        // Nothing of a doubt of an earlier check stays in the locator frame (a check abandoned
        // on a doubt left it whole, shown again when this station has none).
        clear_doubt_frame();
        qrb_error.set_caption("");
        // The result line of the time step speaks of this station's check alone (with the time
        // check off nothing empties it before the step's end writes it).
        messaggio.set_text("");
        kmerr.set_caption("");
        kmerr.set_back_color(ui::colors::kButtonFace);
        evidenzia.set_fore_color(ui::colors::kBlack);

        m_unique_step_started = false;
        s.UniqueQsoNumbers.clear();  // the unique rows are counted from the start of each check

        // 6. The row.
        place = 6;
        const int index = listacall_banda.list_index();
        std::string row = listacall_banda.item(index);
        s.RankingRowUnderCheck = row;
        evidenzia.set_caption(row);
        s.RankingListIndex = index;
        using records::RankingLine;
        s.RankingRowTail = base::mid(row, RankingLine::kLength + 1, 10);
        s.YoungRookieMark = std::string(1, RankingLine::mark(row));
        s.StationOdxCall = RankingLine::odx_call(row);
        const bool checked = !RankingLine::is_unchecked(row);
        s.CallUnderCheck = RankingLine::call(row);

        // 7. The error report: cut back to its header.
        place = 7;
        const fs::path report = error_report_path();
        if (!base::file_exists(report)) {
            // A missing report is written again with the header that a confirmation writes.
            const auto header = records::ErrorReportHeader::recreated_from(row, s.ErrorReportBandText, s.CurrentBandCode,
                                                                           s.ContestNameText, s.CategoryMonth);
            base::rewrite_lines(report, header.lines(), base::Durability::WorkFile);
        }
        // The report reaches the disk with the check's stored row (the sort flushes it first).
        std::vector<std::string> lines = read_report(report);
        if (!checked && lines.size() > kReportHeaderLines) {
            lines.resize(kReportHeaderLines);
            base::rewrite_lines(report, lines, base::Durability::WorkFile);
        }
        if (checked) {
            const auto answer = m_app.message(
                e("Questo call è gia stato verificato, vuoi azzerare e ricalcolare ? ") + base::CR +
                    " ( se vuoi vuoi ri-verificare il log,  premi SI)           ",
                ui::MsgButtons::YesNo, ui::MsgIcon::None, "Verifica errori");
            if (answer != ui::MsgResult::Yes) {
                disable_decisions();
                return;
            }
            // The station goes on the disk as a station to check first, then its report is cut:
            // the row never deducts what its report no longer holds. The list shows the file's
            // row now (its old values are gone with the report's records).
            if (!uncheck_for_recheck(row)) {
                disable_decisions();
                return;
            }
            s.RankingListIndex = listacall_banda.list_index();
            row = listacall_banda.item(s.RankingListIndex);
            s.RankingRowUnderCheck = row;
            evidenzia.set_caption(row);
            s.RankingRowTail = base::mid(row, RankingLine::kLength + 1, 10);
            lines = read_report(report);
            if (lines.size() > kReportHeaderLines) lines.resize(kReportHeaderLines);
            base::rewrite_lines(report, lines, base::Durability::WorkFile);
            // What happened: the row is a station to check on the disk already (the data in the
            // ranking are not kept until the check ends), and an abandoned check leaves it so.
            m_app.message(std::string(" A T T E N Z I O N E  il report degli errori ") + e("è") + " stato cancellato e " + base::CR +
                          e(" non verrà registrato se non si porta a termine il controllo.") + base::CR + " In classifica " +
                          s.CallUnderCheck + e(" è già tornato da controllare: il controllo salvato vi scrive il suo risultato,") +
                          base::CR + " abbandonato lo lascia da controllare.");
        }

        // 8. The station's state.
        place = 8;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&QSO_ok, &Tutti_call, &Tutti_loc, &conferma_errore, &errore_call,
                                                                  &vis_err, &not_inlog})
            c->set_enabled(true);
        s.ErrorCount = 0;
        m_error_km = 0;
        s.StationLocator = RankingLine::locator(row);
        call_in_esame.set_text(s.CallUnderCheck);
        loca_in_esame.set_text(s.StationLocator);
        m_recalculated_score = RankingLine::recalculated_score(row);
        QRB_ufficiale_finale.set_caption(number_caption(m_recalculated_score));
        conf_err_time.set_caption(" conf. errore Time a : " + s.CallUnderCheck);
        conf_err_RST.set_caption(" Conf. errore RST a : " + s.CallUnderCheck);
        s.FinalScore = m_recalculated_score;
        s.StationQsoCount = RankingLine::qso_count(row);

        // 9. The row with zero errors. The ODX mark of an earlier check goes with its errors.
        s.RankingRowUnderCheck = RankingLine::with_odx_error_mark(row, false);
        s.UpdatedRankingRow = RankingLine::rebuild(s.RankingRowUnderCheck, 0, 0, s.FinalScore, s.StationQsoCount,
                                                   RankingLine::mark(row), s.RankingRowTail);
        evidenzia.set_caption(s.UpdatedRankingRow);
        Labelcall.set_caption(s.CallUnderCheck);
        Labellocator.set_caption(s.StationLocator);
        QRB_ufficioso.set_caption(number_caption(m_recalculated_score));

        // 10. The library's work copy.
        place = 10;
        if (s.CurrentBandCode == m_app.profile.BandCode) {
            const fs::path library = base::resolve(m_app.category_folder(), records::library_file_name(s.CurrentBandCode));
            base::rewrite_lines(library_work_copy_path(),
                                base::file_exists(library) ? records::read_rows(library, records::CategoryFile::Library) : std::vector<std::string>{},
                                base::Durability::WorkFile);
        }

        // 11. The split.
        place = 11;
        if (!base::file_exists(library_work_copy_path())) {
            m_app.message(" Il file libreria.tmp  non esiste");
            return;
        }
        const LibrarySplit split = split_library(records::read_rows(library_work_copy_path(), records::ProgramFile::CheckCopy), s.CallUnderCheck);
        s.OwnLibraryCountCopy = split.own.size();
        base::rewrite_lines(other_logs_path(), split.others, base::Durability::WorkFile);
        base::rewrite_lines(examined_log_path(), split.own, base::Durability::WorkFile);

        // 12. The locator doubts.
        place = 12;
        if (!FindLocatorDoubts()) return;

        // 13. The window for the doubts.
        place = 13;
        // The ranking-only view (and its deletion) waits for the end of the check (before the
        // first doubt is shown, whose decision may run the check to its end).
        Visualizza_solo_classifica->set_enabled(false);
        errore_call.set_enabled(true);
        errore_call.set_back_color(ui::colors::kButtonFace);
        conferma_errore.set_enabled(true);
        conferma_errore.set_back_color(ui::colors::kLightGrey);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Label3, &Lista_err_orario, &Label11, &Frame_Controllo_locatori,
                                                                  &Lista_dubbi})
            c->show();
        Bar2.hide();
        QRB_ufficioso.set_caption(number_caption(m_recalculated_score));
        if (s.ShowMessagesEnabled == 1 && s.UniqueCallCount == 0) m_app.message("   LOG SENZA LOCATORI ERRATI ");
        if (Lista_dubbi.count() > 0) Lista_dubbi.set_list_index(0);
        N_dubbi.set_text(std::to_string(Lista_dubbi.count()));
        s.PendingDoubtCount = Lista_dubbi.count();
        if (Lista_dubbi.empty())
            for (ui::Control* c : std::initializer_list<ui::Control*>{&conferma_errore, &QSO_ok, &errore_call, &Tutti_call, &Tutti_loc,
                                                                      call_lookup})
                c->set_enabled(false);

        // 14. The time check.
        place = 14;
        if (s.TimeCheckEnabled == 1) m_cross->control_time();

        // A check that a decision taken during the start has closed already (the self-QSO rule,
        // with nothing else to decide) is stored: nothing of it is left to lock.
        if (!m_starting) return;

        // 15. The gate of the unique-call step.
        if (s.PendingDoubtCount == 0 && s.PendingTimeErrorCount == 0) {
            unici.set_enabled(true);
            unici.set_back_color(ui::colors::kGreen);
            elenco.set_back_color(ui::colors::kButtonFace);
            elenco.set_enabled(false);
        }

        // 16. Focus and lock.
        Lista_dubbi.set_focus();
        if (Lista_dubbi.count() > 0 && infoloc.back_color() == ui::colors::kGreen) QSO_ok.set_focus();
        if (Lista_dubbi.count() > 0 && infoloc.back_color() == ui::colors::kRed) conferma_errore.set_focus();
        s.CheckInProgress = 1;
        listacall_banda.set_enabled(false);
        elenco.set_enabled(false);
        load_cla_banda->set_enabled(false);
        prossimo.hide();
        prossimo.set_back_color(ui::colors::kButtonFace);

        // 17. Nothing to decide here: the unique-call step at once.
        place = 17;
        // (Not a second time when a decision taken during the start, the self-QSO rule, has run it.)
        if (Lista_dubbi.empty() && s.PendingTimeErrorCount == 0 && !m_unique_step_started) {
            database.set_back_color(ui::colors::kButtonFace);
            unici.set_focus();
            Attendi_calcolo.show();
            Frame_unici.hide();
            Frame_Controllo_locatori.hide();
            refresh();
            m_cross->unici();
            Attendi_calcolo.hide();
        }
    } catch (const base::RunError& err) {
        unexpected(err, place, kStartPlace);
    }
}

// The library's work copy, the split of the check (and the unique step's, once it has run) and the
// tables read from them, made again from the library as it is now. The rows already listed stay
// to be decided; what is searched and analysed from now on sees the logs inserted meanwhile.
void ChecksWindow::renew_check_work() {
    shell::Shared& s = m_shared;
    if (s.CheckInProgress != 1 || s.CurrentBandCode != m_app.profile.BandCode) return;
    try {
        const fs::path library = base::resolve(m_app.category_folder(), records::library_file_name(s.CurrentBandCode));
        if (!base::file_exists(library)) return;  // the check's own steps tell a missing library
        const std::vector<std::string> lines = records::read_rows(library, records::CategoryFile::Library);
        base::rewrite_lines(library_work_copy_path(), lines, base::Durability::WorkFile);
        const LibrarySplit split = split_library(lines, s.CallUnderCheck);
        base::rewrite_lines(other_logs_path(), split.others, base::Durability::WorkFile);
        base::rewrite_lines(examined_log_path(), split.own, base::Durability::WorkFile);
        if (s.UniqueStepFlag == 1) {
            base::rewrite_lines(unique_other_logs_path(), split.others, base::Durability::WorkFile);
            base::rewrite_lines(unique_examined_log_path(), split.own, base::Durability::WorkFile);
        }
        m_examined = checks::examined_qsos(split.own);
        m_others = checks::other_qsos(split.others);
    } catch (const base::RunError& err) {
        unexpected(err, 11, kStartPlace);
    }
}

// Reads the two work files back, tells the invalid locators and the Italian portable calls, and
// lists the doubts. False when the check cannot go on.
bool ChecksWindow::FindLocatorDoubts() {
    shell::Shared& s = m_shared;
    if (!base::file_exists(other_logs_path())) {
        m_app.message(e(" il file 'Libreria.qso' è inesistente. Verifica !!!"));
        return false;
    }
    m_examined = checks::examined_qsos(records::read_rows(examined_log_path(), records::ProgramFile::CheckCopy));
    m_others = checks::other_qsos(records::read_rows(other_logs_path(), records::ProgramFile::CheckCopy));

    bool entrants_missing = false;
    const fs::path entrants = base::resolve(m_app.category_folder(), records::entrants_file_name(s.CurrentBandCode));
    auto read_entrants = [&]() -> std::vector<std::string> {
        if (!base::file_exists(entrants)) {
            entrants_missing = true;
            return {};
        }
        return records::read_rows(entrants, records::CategoryFile::Entrants);
    };
    DoubtSearch found =
        find_locator_doubts(m_examined, m_others, s.EntrantList.items(), s.CallUnderCheck, s.CurrentBandCode, read_entrants);
    for (const DoubtNotice& notice : found.notices) {
        if (notice.kind == DoubtNotice::Kind::InvalidLocator)
            m_app.message(notice.text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, " LOCATORE ERRATO");
        else
            m_app.message(notice.text);
    }
    if (entrants_missing) {
        // The check cannot go on without the entrants list; the program itself stays.
        m_app.message(std::string(" attenzione un file del programma ") + e("è") + " mancante." + base::CR +
                      " si tratta della lista dei partecipanti creata durante " + base::CR +
                      " l' introduzione dei log. impossibile proseguire." + base::CR + " Controllo interrotto.");
        return false;
    }
    for (std::size_t i = 0; i < found.rows.size(); ++i) note_listed_distance(found.rows[i], found.distances[i]);
    Lista_dubbi.set_items(found.rows);
    s.UniqueCallCount = static_cast<long>(found.counted_rows);
    s.EntrantLocatorDoubtFlag = found.entrant_doubts ? 1 : 0;
    err_loc_log.set_visible(found.entrant_doubts);
    return true;
}

}  // namespace checks
