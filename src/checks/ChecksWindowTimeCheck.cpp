// ChecksWindowTimeCheck.cpp — the time step of a station's check: every QSO of the station
// compared with the time its partner logged ("Cnt time"), the mismatches listed in
// Lista_err_orario, the selection of one, its acceptance ("convalida il qso") or confirmation as a
// time error with the penalty and the rebuilt ranking row, the two-log extract ("visualizza log"),
// and the closing of the step.
//
// Each listed row keeps its mismatch beside it (m_time_errors), so the partner and the penalty
// are the QSO's own values whatever the length of the calls.
#include <algorithm>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/PartnerLog.h"
#include "checks/TimeCheck.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"

namespace checks {

namespace fs = std::filesystem;

namespace {

std::string e(std::string_view utf8) { return base::ansi(utf8); }

constexpr std::string_view kWorkingCopyName = "somma_qso.tmp";
constexpr std::string_view kTimeCheckPlace = "   32 Contatta l' autore del software_";

}  // namespace

void ChecksWindow::build_time_step() {
    // The column titles are spaced for a narrow proportional font over the list's fixed pitch.
    Label11.set_font({"Arial", 7.5});
    kmerr.set_alignment(ui::Alignment::Center);  // the penalty of the selected row
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Bar1, &Text3}) c->hide();
    Lista_err_orario.on_click = [this] { Lista_err_orario_Click(); };
    convalida_qso_time.on_click = [this] { convalida_qso_time_Click(); };
    conf_err_time.on_click = [this] { conf_err_time_Click(); };
    vis_log.on_click = [this] { vis_log_Click(); };
    Text3.on_click = [this] { m_app.dialogs.beep(); };
}

const TimeMismatch* ChecksWindow::time_error_of(std::string_view row) const {
    for (const auto& [text, mismatch] : m_time_errors)
        if (text == row) return &mismatch;
    return nullptr;
}

// Removes a decided row from the list and its mismatch from the rows' data.
void ChecksWindow::remove_time_error(int index) {
    const std::string row = Lista_err_orario.item(index);
    Lista_err_orario.remove_item(index);
    const auto it = std::find_if(m_time_errors.begin(), m_time_errors.end(), [&](const auto& p) { return p.first == row; });
    if (it != m_time_errors.end()) m_time_errors.erase(it);
}

void ChecksWindow::control_time_Click() {
    shell::Shared& s = m_shared;
    try {
        // 1. Reset.
        Lista_err_orario.clear();
        m_time_errors.clear();
        Lista_err_orario.set_fore_color(ui::colors::kBlack);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&convalida_qso_time, &vis_log, &conf_err_time}) c->set_enabled(true);
        conf_err_RST.set_enabled(false);
        messaggio.set_text("");
        Frame_Controllo_locatori.show();
        Frame_unici.hide();
        Bar1.show();
        kmerr.set_back_color(ui::colors::kButtonFace);
        m_time_errors_found = 0;

        // 2. The working copy of the merged QSO file (empty when the file is missing).
        const fs::path merged = base::resolve(m_app.category_folder(), records::merged_file_name(s.CurrentBandCode));
        const fs::path copy = base::resolve(m_app.data_folder(), kWorkingCopyName);
        if (s.CurrentBandCode == m_app.profile.BandCode)
            base::rewrite_lines(copy, base::file_exists(merged) ? records::read_rows(merged, records::CategoryFile::Merged) : std::vector<std::string>{},
                                base::Durability::WorkFile);

        // 3. The line table; a time that is not a number stops the program.
        if (!base::file_exists(copy)) {
            m_app.message(" Il file somma_qso.tmp  non esiste");
            return;
        }
        const TimeTable table = build_time_table(records::read_rows(copy, records::ProgramFile::MergedCopy));
        if (table.bad_time) {
            for (const std::string& text : bad_time_messages(*table.bad_time)) m_app.message(text);
            m_app.terminate();
        }

        // 4. The station's QSOs against the partners' records.
        s.CallUnderCheck = base::replace_all(s.CallUnderCheck, "_", "/");
        s.TimeCheckCall = s.CallUnderCheck;
        const std::string& call = s.CallUnderCheck;
        Bar1.set_max(static_cast<double>(std::max<std::size_t>(table.entries.size(), 1)));
        const bool has_qsos = std::any_of(table.entries.begin(), table.entries.end(),
                                          [&](const TimeCheckEntry& q) { return q.used && q.owner == call; });
        if (has_qsos)
            if (const auto caption = time_list_caption(call.size())) Label11.set_caption(*caption);
        const TimeCheckResult found = check_times(table, call);
        for (const TimeMismatch& m : found.mismatches) {
            const std::string row = time_error_row(call, m);
            Lista_err_orario.add_item(row);
            m_time_errors.emplace_back(row, m);
            ++m_time_errors_found;
        }
        if (!table.entries.empty()) Bar1.set_value(static_cast<double>(table.entries.size() - 1));
        if (found.bad_pair) throw base::RunError(base::kTypeMismatch, "not a time of day: " + *found.bad_pair);

        // 5. The result.
        const int rows = Lista_err_orario.count();
        n_errori_time.set_caption(std::to_string(rows));
        s.PendingTimeErrorCount = rows;
        Bar1.hide();
        kmerr.set_back_color(rows == 0 ? ui::colors::kGreen : ui::colors::kRed);
        if (found.compared == 0) messaggio.set_text("nessun qso trovato in altri log");
        else if (rows == 0) messaggio.set_text(" gli orari rientrano nella regola 10 m.");
        Text3.set_caption(std::to_string(found.compared));
        for (ui::Control* c : std::initializer_list<ui::Control*>{&vis_log, &conf_err_time, &convalida_qso_time, &conf_err_RST})
            c->set_enabled(false);
        s.TimeCheckMessageShown = 0;

        // 6. With nothing listed the operating time is recorded now; otherwise when the list runs empty.
        if (!Lista_err_orario.empty()) return;
        if (append_operating_time() == 0)
            m_app.message(std::string("                    OPSSSS   c'") + e("è") + " un problema . " + base::CR +
                          "         NON sono stati trovati i qso del call in esame." + base::CR +
                          e("  controlla nel file somma_qso.qso o se il nome del file è: categoria-call.EDI e nulla altro"));
        s.TimeCheckMessageShown = 1;
    } catch (const base::RunError& err) {
        if (err.number() == base::kFileNotFound || err.number() == base::kPathNotFound) {
            m_app.message(" ERRORE non previsto in 'control time'  ");
            return;
        }
        unexpected(err, 0, kTimeCheckPlace);
    }
}

void ChecksWindow::Lista_err_orario_Click() {
    shell::Shared& s = m_shared;
    try {
        // 1. Frames and buttons.
        Frame_Classifica_gene_banda.show();
        Frame_Log_errori_tempo.hide();
        cerca_qso2.show();
        vis_log.set_enabled(true);
        convalida_qso_time.set_enabled(true);
        conf_err_time.set_enabled(s.TimeErrorStateB == 0);
        conf_err_RST.set_enabled(s.TimeErrorStateB != 0);
        // 2. The penalty: the points of the QSO.
        const int index = Lista_err_orario.list_index();
        const TimeMismatch* m = index >= 0 ? time_error_of(Lista_err_orario.item(index)) : nullptr;
        m_time_error_penalty = m ? points_text(*m) : std::string();
        kmerr.set_caption(m_time_error_penalty);
        // 3. No row.
        if (!m) {
            m_app.message("Devi selezionare il qso da visualizzare", ui::MsgButtons::Ok, ui::MsgIcon::None, "Visualizza LOG");
            return;
        }
        // 4. The partner.
        messaggio.set_text(" corrispondente=" + m->partner_call);
    } catch (const base::RunError& err) {
        unexpected(err, 0, "   34 Contatta l' autore del software_");
    }
}

void ChecksWindow::convalida_qso_time_Click() {
    shell::Shared& s = m_shared;
    try {
        // 1-2. The selected row leaves the list: the mismatch is no error.
        Frame_Log_errori_tempo.hide();
        const int index = Lista_err_orario.list_index();
        if (index >= 0) {
            remove_time_error(index);
            s.PendingTimeErrorCount = Lista_err_orario.count();
            n_errori_time.set_caption(std::to_string(s.PendingTimeErrorCount));
            kmerr.set_back_color(ui::colors::kButtonFace);
            if (s.UniqueStepFlag == 1 && Lista_err_orario.empty() && s.PendingTimeErrorCount == 0 && s.PendingDoubtCount == 0) {
                aggiorna_punt_class.set_back_color(ui::colors::kGreen);
                aggiorna_punt_class.set_enabled(true);
            }
        }
        // 3-4. The next row, or the end of the time step.
        if (!Lista_err_orario.empty()) {
            Lista_err_orario.set_list_index(0);
        } else {
            for (ui::Control* c : std::initializer_list<ui::Control*>{&conf_err_time, &vis_log, &convalida_qso_time, &conf_err_RST})
                c->set_enabled(false);
            RecordOperatingTime();
        }
        // 5-6.
        Frame_Classifica_gene_banda.show();
        if (s.RankingUpdateAllowed == 1) return;  // the unique-call step has run for the station
        // 7-8. The unique-call step follows the last mismatch.
        if ((Lista_err_orario.empty() && Lista_dubbi.empty()) || (s.PendingTimeErrorCount == 0 && s.PendingDoubtCount == 0) ||
            (s.PendingTimeErrorCount == 0 && Lista_dubbi.empty())) {
            unici.set_enabled(true);
            unici.set_back_color(ui::colors::kGreen);
            elenco.set_enabled(false);
        }
        if (s.PendingTimeErrorCount == 0 && Lista_dubbi.empty()) m_cross->unici();
    } catch (const base::RunError& err) {
        if (err.number() == base::kPathFileAccess) {
            m_app.message(e(" Il file è protetto da scrittura , accesso negato."));
            return;
        }
        unexpected(err, 0, "  37 Contatta l' autore del software_");
    }
}

void ChecksWindow::conf_err_time_Click() {
    shell::Shared& s = m_shared;
    int step = 0;
    try {
        // 1.
        kmerr.set_back_color(ui::colors::kButtonFace);
        Frame_Log_errori_tempo.hide();
        Frame_Classifica_gene_banda.show();
        elenco.show();
        // 2-15. The confirmation of the selected row.
        const int index = Lista_err_orario.list_index();
        const TimeMismatch* selected = index >= 0 ? time_error_of(Lista_err_orario.item(index)) : nullptr;
        if (selected) {
            const TimeMismatch error = *selected;
            s.ErrorPenaltyKm = error.points;
            step = 100;
            if (!penalty_allowed(error.partner_call, false, records::PenaltyAction::TimeError)) return;
            step = 110;
            record_error(time_error_record(s.ErrorRecordCount + 1, error), error.points, error.partner_call);
            aggiorna_punt_class.show();
            remove_time_error(index);
            qrb_error.set_caption(points_text(error));
            s.PendingTimeErrorCount = Lista_err_orario.count();
            n_errori_time.set_caption(std::to_string(s.PendingTimeErrorCount));
            if (s.PendingDoubtCount == 0 && s.PendingTimeErrorCount == 0) {
                unici.set_enabled(true);
                unici.set_back_color(ui::colors::kGreen);
                elenco.set_enabled(false);
                if (s.UniqueStepFlag == 1) {
                    aggiorna_punt_class.set_enabled(true);
                    aggiorna_punt_class.set_back_color(ui::colors::kGreen);
                }
            }
        }
        // 16-21. The next row, or the end of the time step and the unique-call step.
        step = 400;
        if (!Lista_err_orario.empty()) {
            Lista_err_orario.set_list_index(0);
        } else {
            kmerr.set_back_color(ui::colors::kButtonFace);
            for (ui::Control* c : std::initializer_list<ui::Control*>{&conf_err_time, &vis_log, &convalida_qso_time, &conf_err_RST})
                c->set_enabled(false);
            RecordOperatingTime();
        }
        indice_loc.set_text(std::to_string(s.ErrorRecordCount));
        indice_cal.set_text(std::to_string(s.ErrorRecordCount));
        if ((s.UniqueStepFlag == 1 && s.PendingDoubtCount == 0 && s.PendingTimeErrorCount == 0) ||
            (Lista_err_orario.empty() && Lista_dubbi.empty())) {
            unici.set_enabled(true);
            unici.set_back_color(ui::colors::kGreen);
            elenco.set_enabled(false);
        }
        if (Lista_dubbi.empty() && s.PendingTimeErrorCount == 0) m_cross->unici();
    } catch (const base::RunError& err) {
        // A protected report, the report in use, anything else; each names the file.
        static const std::string kProtected = e(" Il file è protetto da scrittura , accesso negato.");
        static const std::string kInUse = e("  dovuto al fatto che il file è in uso da altro programma");
        report_failed(err, step, {kProtected, kInUse, "   35 Contatta l' autore del software_"});
    }
}

void ChecksWindow::vis_log_Click() {
    shell::Shared& s = m_shared;
    int step = 700;
    try {
        // 1. The extract frame in place of the ranking.
        List_log_corrispondente.clear();
        List_log_call_esame.clear();
        hide_error_list();
        Frame_Classifica_gene_banda.hide();
        Frame_Log_errori_tempo.show();
        cerca_qso2.hide();
        // 2-3. The partner of the selected row.
        const int index = Lista_err_orario.list_index();
        const TimeMismatch* m = index >= 0 ? time_error_of(Lista_err_orario.item(index)) : nullptr;
        const std::string partner = m ? m->partner_call : std::string();
        Label16.set_caption(" Log del call in esame : " + s.CallUnderCheck);
        Label17.set_caption("");
        // 4-5. The station's log, its first QSO naming the partner selected.
        step = 860;
        const fs::path merged = base::resolve(m_app.category_folder(), records::merged_file_name(s.CurrentBandCode));
        if (!base::file_exists(merged)) {
            m_app.message(" manca il file" + records::merged_file_name(s.CurrentBandCode));
            return;
        }
        StationLogExtract own = station_log_extract(records::read_rows(merged, records::CategoryFile::Merged), s.CallUnderCheck, partner);
        const int remembered = own.first_with_partner;
        List_log_call_esame.set_items(std::move(own.rows));
        if (remembered >= 0) List_log_call_esame.set_list_index(remembered);
    } catch (const base::RunError& err) {
        unexpected(err, step, "   41 Contatta l' autore del software_");
    }
}

void ChecksWindow::FinishTimeStep() {
    shell::Shared& s = m_shared;
    // 1-3. The time-error part in its closing state.
    Lista_err_orario.set_fore_color(ui::colors::kBlack);
    kmerr.set_back_color(ui::colors::kButtonFace);
    vis_log.set_enabled(true);
    convalida_qso_time.set_enabled(true);
    for (ui::Button* b : {&conferma_errore, &errore_call}) {
        b->set_enabled(false);
        b->set_back_color(ui::colors::kButtonFace);
    }
    QSO_ok.set_enabled(false);
    Label25.set_caption(" Errori di RAPPORTO");
    messaggio.set_text(m_time_errors_found == 0 ? " Non si trasmettono i progressivi nello KVX. Procedura saltata"
                                                  : " i rapporti risultano corretti");
    Text3.set_caption("");
    // 4-7. The buttons of what is left to do.
    if (Lista_err_orario.list_index() < 0)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&vis_log, &conf_err_time, &convalida_qso_time, &conf_err_RST})
            c->set_enabled(false);
    const bool nothing_pending = s.PendingTimeErrorCount == 0 && s.PendingDoubtCount == 0;
    if (!Call_unici.empty() && nothing_pending) {
        unici.set_back_color(ui::colors::kGreen);
        unici.set_enabled(true);
        elenco.set_enabled(false);
    }
    if (Lista_err_orario.empty() && nothing_pending) {
        aggiorna_punt_class.set_back_color(ui::colors::kGreen);
        aggiorna_punt_class.set_enabled(true);
        Tutti_call.set_enabled(false);
        Tutti_loc.set_enabled(false);
    }
    if (!Lista_err_orario.empty()) kmerr.set_back_color(ui::colors::kRed);
    ShowBottomButtons();
    // 9. After the unique-call step, the ranking update follows the last decision.
    if (s.RankingUpdateAllowed == 1 && Lista_err_orario.empty() && nothing_pending) {
        aggiorna_punt_class.set_back_color(ui::colors::kGreen);
        aggiorna_punt_class.set_enabled(true);
        aggiorna_punt_class_Click();
    }
    s.TimeErrorStateB = 1;
}

void ChecksWindow::ShowBottomButtons() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&elenco, &unici, &aggiorna_punt_class, &torna_menu}) c->show();
}

}  // namespace checks
