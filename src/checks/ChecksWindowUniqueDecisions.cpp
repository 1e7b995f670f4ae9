// ChecksWindowUniqueDecisions.cpp — the manager's decisions on the selected unique call: "Error
// Call" (a call error with the correct call, its distance deducted once per worked call), "NON è
// errore", "Call unico" (marked, no deduction) and "SALTA"; then the hand-over to the NOT IN LOG
// search when no unique call is left, and to the ranking update when the list is empty.
#include <functional>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/LocatorDoubts.h"
#include "ranking/BandRanking.h"
#include "records/ErrorReport.h"
#include "shell/NoticesWindow.h"

namespace checks {

namespace {

// Which decision closes: the closing steps differ a little between them.
enum Decision { kErrorCall = 0, kNotAnError = 1, kUniqueMark = 2 };

// A call worked by another log, as a row of lista_call_unici or List2_unici holds it (11-22).
std::string listed_call(const ui::ListBox& list) {
    return list.list_index() >= 0 ? base::mid(list.text(), 11, 12) : std::string();
}

// The failures of "Error Call" and "Call unico", with the step where they stopped.
ReportFailureTexts error_call_failure() {
    static const std::string kProtected = base::ansi(" Il file è protetto da scritura , accesso negato.");
    return {kProtected, "  <il file è in uso da altro programma>", "  27 Contatta l' autore del software_"};
}
constexpr ReportFailureTexts kUniqueMarkFailure{{}, {}, "   26 Contatta l' autore del software_"};

// The steps of the two decisions, as their failure messages name them.
constexpr int kPenaltyTestStep = 100;
constexpr int kAppendStep = 110;
constexpr int kCorrectCallStep = 120;
constexpr int kWriteStep = 150;

}  // namespace

// The four rules for the notices window at the close of a decision.
void ChecksWindow::apply_notice_rules(bool n1, bool n2, bool n3, bool n4) {
    if (n1 && !Frame_unici.is_visible() && Call_unici.empty()) hide_notices(false);
    if (!Frame_unici.is_visible()) return;
    if ((n2 && lista_call_unici.count() > 1) || (n3 && lista_call_unici.empty() && Call_unici.empty()) || n4) hide_notices(true);
}

// The decided row leaves the list; the next one is analysed, or, with none left to decide, the
// analysis lists are emptied.
void ChecksWindow::remove_decided_unique(int index) {
    shell::Shared& s = m_shared;
    Call_unici.remove_item(index);
    --s.PendingUniqueCount;
    if (s.PendingUniqueCount > 0 && Call_unici.count() > 0) {
        Call_unici.set_list_index(0);
    } else if (s.PendingUniqueCount == 0) {
        lista_call_unici.clear();
        Lista_simili.clear();
    }
}

// A decision on the selected row of Call_unici: two beeps without one; otherwise record() writes
// what the decision writes (false: refused or abandoned, nothing more happens) and the row leaves
// the list. False when the handler ends here; a failure is told by failed().
bool ChecksWindow::decide_selected_unique(const std::function<void(const base::RunError&)>& failed,
                                          const std::function<bool(const std::string& row, const std::string& call12)>& record) {
    const int index = Call_unici.list_index();
    if (index < 0) {
        m_app.dialogs.beep();
        m_app.dialogs.beep();
        return true;
    }
    const std::string row = Call_unici.item(index);
    try {
        if (!record(row, DoubtRow::worked_call(row))) return false;
    } catch (const base::RunError& err) {
        failed(err);
        return false;
    }
    aggiorna_punt_class.show();
    remove_decided_unique(index);
    return true;
}

// With no unique call left to decide and nothing listed, the NOT IN LOG search: its suspicions
// become the decisions still pending. False when the search failed (told already).
bool ChecksWindow::hand_over_to_not_in_log(bool n4, int place, std::string_view place_text) {
    shell::Shared& s = m_shared;
    if (s.PendingUniqueCount != 0 || !lista_call_unici.empty() || !Lista_simili.empty()) return true;
    apply_notice_rules(true, true, false, n4);
    Frame_unici.hide();
    ric_notinlog.show();
    Locatore_in_log_arrivato.set_caption("");
    refresh();
    try {
        m_cross->not_in_log();
    } catch (const base::RunError& err) {
        ric_notinlog.hide();
        unexpected(err, place, place_text);
        return false;
    }
    s.PendingUniqueCount += Lista_simili.count();
    num_unici.set_text(std::to_string(s.PendingUniqueCount));
    ric_notinlog.hide();
    return true;
}

void ChecksWindow::run_ranking_update() {
    aggiorna_punt_class.set_enabled(true);
    aggiorna_punt_class.set_focus();
    if (aggiorna_punt_class.on_click) aggiorna_punt_class.on_click();
}

void ChecksWindow::close_unique_decision(int decision) {
    shell::Shared& s = m_shared;
    static constexpr std::string_view kPlaces[] = {"  27 Contatta l' autore del software_", "  31 Contatta l' autore del software_",
                                                   "   26 Contatta l' autore del software_"};
    // 1-2.
    if (decision == kNotAnError) {
        if (s.PendingUniqueCount == 0) {
            lista_call_unici.clear();
            Lista_simili.clear();
        }
        num_unici.set_text(std::to_string(Call_unici.count()));
    } else {
        num_unici.set_text(std::to_string(s.PendingUniqueCount));
    }
    Frame_Log_errori_tempo.hide();
    Frame_Classifica_gene_banda.show();
    elenco.show();

    // 3-4. The hand-over, and the frame closed when nothing came of it.
    if (!hand_over_to_not_in_log(decision != kNotAnError, 300, kPlaces[decision])) return;
    if (decision == kErrorCall) {
        if (s.PendingUniqueCount == 0 && lista_call_unici.empty() && Lista_simili.empty()) {
            apply_notice_rules(true, true, false, true);
            Locatore_in_log_arrivato.set_caption("");
            Frame_unici.hide();
        }
    } else {
        apply_notice_rules(true, true, false, decision == kNotAnError);
    }

    // 5.
    indice_loc.set_text(std::to_string(s.ErrorRecordCount));
    indice_cal.set_text(std::to_string(s.ErrorRecordCount));
    if (decision == kErrorCall) apply_notice_rules(true, true, true, false);
    else if (Call_unici.empty()) Unici_in_attesa_conf.hide();

    // 6-7. The focus, and the ranking update once the list is empty.
    // The next row's analysis has coloured the decision it suggests: the focus goes there, so that
    // Enter takes the suggested decision for every row, not only the first.
    if (Call_unici.list_index() >= 0) focus_suggested_decision();
    if (decision == kNotAnError) {
        aggiorna_punt_class.set_enabled(true);
        if (Call_unici.empty()) aggiorna_punt_class.set_focus();
        if (s.ForcedErrorPending == 1) s.ForcedErrorPending = 0;
        if (Lista_simili.empty() && Call_unici.empty()) run_ranking_update();
    } else if (Call_unici.empty()) {
        run_ranking_update();
    }
}

void ChecksWindow::error_call_unici_Click() {
    shell::Shared& s = m_shared;
    troppi_numeri.hide();
    Timer1.set_enabled(false);
    indice_loc.set_text(std::to_string(s.ErrorRecordCount));
    indice_cal.set_text(std::to_string(s.ErrorRecordCount));
    int step = 0;
    const auto failed = [&](const base::RunError& err) { report_failed(err, step, error_call_failure()); };
    const bool decided = decide_selected_unique(failed, [&](const std::string& row, const std::string& call12) {
        // One penalty per worked call. (The ODX mark goes with the record: record_error marks the
        // row only when the recorded call is the station's ODX call, so a refusal or a cancelled
        // answer leaves no mark waiting for another QSO.)
        step = kPenaltyTestStep;
        if (!penalty_allowed(call12, false)) return false;
        // The report is opened for appending before anything is asked: a report that refuses it
        // is told at this step, and the manager is not asked for a call that cannot be written.
        step = kAppendStep;
        base::append_lines(error_report_path(), {});

        // The correct call: the row the manager picked among the others' calls (the similar calls,
        // then the presences), else the call the window proposes. A row the window selected by
        // itself (the first similar call, which may be another log's own error or, from the
        // same-square search, the station's QSO itself) is no answer, and neither is the call
        // under decision.
        step = kCorrectCallStep;
        std::string correct = m_similar_picked ? listed_call(lista_call_unici) : std::string();
        if (base::trim(correct).empty() && m_presence_picked) correct = listed_call(List2_unici);
        if (base::trim(correct).empty()) correct = base::pad_or_cut(m_probable_call, 12);
        if (base::trim(correct) == base::trim(call12)) correct.clear();
        bool ask = false;
        if (s.ForcedErrorPending == 1 && base::replace_all(correct, " ", "") == s.ForcedErrorCall) {
            s.ForcedErrorPending = 0;
            ask = true;
        } else if (m_presence_count != 0 && listed_call(List2_unici) != listed_call(lista_call_unici)) {
            ask = true;
        } else {
            ask = base::trim(correct).empty();
        }
        step = kWriteStep;
        if (ask) {
            const std::optional<std::string> typed = ask_corrected_call(" Scrivi il CALL esatto    (*) per uscire", "", call12);
            if (!typed) return false;
            correct = base::pad_or_cut(*typed, 12);
        }

        const QsoDistance& distance = whole_distance(row);
        const std::string record =
            records::ErrorRecord::call_error(s.ErrorRecordCount + 1, call12, DoubtRow::qso_number(row), correct, distance.text);
        s.ErrorPenaltyKm = distance.km;
        record_error(record, s.ErrorPenaltyKm, call12);
        return true;
    });
    if (decided) close_unique_decision(kErrorCall);
}

void ChecksWindow::ok_call_unici_Click() {
    shell::Shared& s = m_shared;
    troppi_numeri.hide();
    Timer1.set_enabled(false);
    messaggio_unici.set_back_color(ui::colors::kButtonFace);
    const int index = Call_unici.list_index();
    if (index >= 0) {
        s.LocatorMajorityWrongFlag = 0;
        evidenzia.set_back_color(ui::colors::kLightGrey);
        evidenzia.set_fore_color(ui::colors::kRed);
        aggiorna_punt_class.show();
        Call_unici.remove_item(index);
        --s.PendingUniqueCount;
        if (s.PendingUniqueCount > 0 && Call_unici.count() > 0) Call_unici.set_list_index(0);
    }
    close_unique_decision(kNotAnError);
}

void ChecksWindow::marca_unico_Click() {
    shell::Shared& s = m_shared;
    troppi_numeri.hide();
    Timer1.set_enabled(false);
    int step = 0;
    const auto failed = [&](const base::RunError& err) { report_failed(err, step, kUniqueMarkFailure); };
    const bool decided = decide_selected_unique(failed, [&](const std::string& row, const std::string& call12) {
        // Any record of the call, also an earlier marking, refuses the marking.
        step = kPenaltyTestStep;
        if (!penalty_allowed(call12, false, records::PenaltyAction::UniqueMarking)) return false;
        step = kAppendStep;
        base::append_line(error_report_path(), records::ErrorRecord::unique_call(s.ErrorRecordCount + 1, call12, DoubtRow::qso_number(row)));
        messaggio_locatore.hide();
        messaggio_locatore.set_text("");
        ++s.ErrorRecordCount;
        if (List_errori.is_visible()) vis_err_Click();
        return true;
    });
    if (decided) close_unique_decision(kUniqueMark);
}

// "SALTA", in the unique-call step and in the NOT IN LOG step alike: the rest of the check is
// skipped, and the green "Aggiorna classifica" stores the station as one still to check (its row
// as inserted, its report back to its header). The NOT IN LOG suggestions still listed go with
// the step, so that the store is not held back by them.
void ChecksWindow::nasondi_Click() {
    shell::Shared& s = m_shared;
    const bool not_in_log_step = NO_in_log.is_visible() && !Lista_simili.empty();
    Timer1.set_enabled(false);
    Frame_unici.hide();
    Lista_simili.clear();
    lista_notlog.clear();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&NO_in_log, &no_errore, &vedi_log2, &lista_notlog, &Label_info_not})
        c->hide();
    Frame_Controllo_locatori.show();
    Lista_err_orario.clear();
    Lista_dubbi.clear();
    clear_doubt_frame();  // shown again, with no doubt of the skipped check
    kmerr.set_caption("");
    kmerr.set_back_color(ui::colors::kButtonFace);
    elenco.show();
    unici.set_back_color(ui::colors::kButtonFace);
    unici.set_enabled(false);
    if (Frame_Log_errori_tempo.is_visible()) Frame_Log_errori_tempo.hide();
    Frame_Classifica_gene_banda.show();
    aggiorna_punt_class.set_back_color(ui::colors::kGreen);
    aggiorna_punt_class.set_enabled(true);
    aggiorna_punt_class.show();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&unici, &ordina, &torna_menu, &sigla_call, &vai_a_un_call}) c->show();
    Unici_in_attesa_conf.hide();
    s.UniqueStepSkipped = 1;
    s.RankingUpdateAllowed = 1;
    // The errors confirmed so far are discarded: the row and the side boxes show what the store
    // writes, the station to check again at its recalculated score.
    evidenzia.set_caption(ranking::skipped_check_row(evidenzia.text()));
    evidenzia.set_fore_color(ui::colors::kBlack);
    evidenzia.set_back_color(ui::colors::kButtonFace);
    QRB_ufficiale_finale.set_caption(base::trim(base::number_text(m_recalculated_score)));
    qrb_error.set_caption("");
    indice_loc.set_text("0");
    indice_cal.set_text("0");
    settle();  // the suggestions gone, the store is offered
    aggiorna_punt_class.set_focus();
    m_app.message((not_in_log_step ? std::string(" Hai saltato il controllo dei not in log") : std::string(" Hai saltato il controllo dei call unici/errati")) +
                  base::CR + " per proseguire clicca sul pulsante VERDE");
}

}  // namespace checks
