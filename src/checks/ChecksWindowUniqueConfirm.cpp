// ChecksWindowUniqueConfirm.cpp — the confirmations of the unique-call frame: "Error locator" on
// a unique call and "NOT in log" on a suggestion of the NOT IN LOG search, with the steps that
// follow when the frame has nothing left.
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "records/ErrorReport.h"
#include "shell/NoticesWindow.h"

namespace checks {

namespace {

// A protected report is told; any other failure is the unexpected-error message.
ReportFailureTexts unique_frame_failure(std::string_view place_text) {
    // Static, so the text is converted once and outlives the call that returns it. The place text
    // is only a view: the callers in these handlers pass literals, which live as long as the
    // program.
    static const std::string kProtected = base::ansi(" Il file è protetto da scrittura , accesso negato.");
    return {kProtected, {}, place_text};
}

}  // namespace

// The corrected locator typed by the manager: asked again until 6 characters; "*" or Cancel get
// out with no value.
std::optional<std::string> ChecksWindow::ask_unique_locator() {
    // An empty or short answer simply brings the question back, so the caller gets either six
    // characters or nullopt. "jn45ab" returns as "JN45AB", while "JN45" is asked again.
    for (;;) {
        auto answer = m_app.dialogs.input(" Scrivi il LOCATORE esatto  (*) per uscire e non proseguire", "Error Locator", "");
        if (!answer) return std::nullopt;
        const std::string typed = base::upper(*answer);
        if (typed == "*") return std::nullopt;
        if (typed.size() != 6) continue;
        // The length test above makes typed[0] valid. A leading blank is dropped and the length
        // made up again at the end: " JN45A" becomes "JN45A" and then six characters with a
        // closing blank, as the fixed columns need.
        return base::pad_or_cut(typed[0] == ' ' ? typed.substr(1) : typed, 6);
    }
}

// Records a locator error for the selected unique call. The lambda given to decide_selected_unique
// answers whether a penalty was recorded; a refusal, a Cancel or a failure skips the closing
// steps.
void ChecksWindow::Errore_locatore_Click() {
    shell::Shared& s = m_shared;
    troppi_numeri.hide();
    Timer1.set_enabled(false);
    const auto failed = [this](const base::RunError& err) {
        report_failed(err, 0, unique_frame_failure("  21 Contatta l' autore del software_"));
    };
    const bool decided = decide_selected_unique(failed, [&](const std::string& row, const std::string& call12) {
        // Asked first, so that a refused penalty neither opens the question nor uses up the forced
        // error.
        if (!penalty_allowed(call12, false)) return false;
        std::optional<std::string> corrected;
        const bool forced = s.ForcedErrorPending == 1 && s.ForcedErrorCall == base::trim(call12);
        // Cleared before the question, so the forced call is treated as such once, even if the
        // manager then cancels.
        if (forced) s.ForcedErrorPending = 0;
        // Without a similar call selected there is no locator to take, so it is typed. Otherwise
        // the first six characters of the selected row are the corrected locator.
        if (forced || lista_call_unici.list_index() < 0) corrected = ask_unique_locator();
        else corrected = base::left(lista_call_unici.text(), 6);
        if (!corrected) return false;
        const QsoDistance& distance = whole_distance(row);
        // The count is of records already made, so with 4 of them the new one is number 5. The
        // distance serves twice: its text goes into the record, its km into record_error.
        const std::string record = records::ErrorRecord::locator_error(s.ErrorRecordCount + 1, call12, DoubtRow::qso_number(row),
                                                                       DoubtRow::locator(row), *corrected, distance.text);
        record_error(record, distance.km, call12);
        return true;
    });
    if (!decided) return;

    // Closing steps.
    num_unici.set_text(std::to_string(s.PendingUniqueCount));
    Frame_Log_errori_tempo.hide();
    Frame_Classifica_gene_banda.show();
    elenco.show();
    // On false the handler stops before the counters, the notices and the ranking below are
    // touched.
    if (!hand_over_to_not_in_log(true, 0, "  21 Contatta l' autore del software_")) return;
    indice_loc.set_text(std::to_string(s.ErrorRecordCount));
    indice_cal.set_text(std::to_string(s.ErrorRecordCount));
    // These tests need the frame as the hand-over has left it, so they cannot move above it.
    if (!Frame_unici.is_visible() && Call_unici.empty()) hide_notices(false);
    if (Frame_unici.is_visible() && lista_call_unici.count() >= 2) hide_notices(true);
    if (Call_unici.empty()) Unici_in_attesa_conf.hide();
    else if (Call_unici.list_index() >= 0) focus_suggested_decision();
    if (Call_unici.empty()) {
        aggiorna_punt_class.set_enabled(true);
        aggiorna_punt_class.set_focus();
        // Runs the button's own handler, as a press would; the check avoids calling an empty
        // function, which would throw.
        if (aggiorna_punt_class.on_click) aggiorna_punt_class.on_click();
    }
}

void ChecksWindow::NO_in_log_Click() {
    shell::Shared& s = m_shared;
    no_errore.set_caption("NO error");
    Timer1.set_enabled(false);
    vis_err2.show();
    indice_loc.set_text(std::to_string(s.ErrorRecordCount));
    indice_cal.set_text(std::to_string(s.ErrorRecordCount));
    // A negative index means that no suggestion is selected: two beeps, nothing recorded, but the
    // closing steps still run.
    const int index = Lista_simili.list_index();
    if (index < 0) {
        m_app.dialogs.beep();
        m_app.dialogs.beep();
    } else {
        const std::string row = Lista_simili.item(index);
        const std::string call12 = base::pad_or_cut(base::left(row, 12), 12);
        try {
            if (!penalty_allowed(call12, false)) return;
            const QsoDistance& distance = whole_distance(row);
            // Recorded before the row is removed: if the report cannot be written, the suggestion
            // stays listed and the pending count unchanged, ready for another try.
            record_error(records::ErrorRecord::not_in_log(s.ErrorRecordCount + 1, call12, distance.text), distance.km, call12);
        } catch (const base::RunError& err) {
            report_failed(err, 0, unique_frame_failure("  12 Contatta l' autore del software_"));
            return;
        }
        aggiorna_punt_class.show();
        Lista_simili.remove_item(index);
        // The explanation has the same index as the suggestion and must go with it, or the rows
        // after it would show the wrong explanation.
        if (index < lista_notlog.count()) lista_notlog.remove_item(index);
        --s.PendingUniqueCount;
        if (Lista_simili.count() > 0) {
            // The next suggestion moves to the top, and its text lights the button it proposes; a
            // text with neither phrase keeps the present colours.
            Lista_simili.set_list_index(0);
            const std::string next = Lista_simili.text();
            if (base::contains(next, "NOT in log")) {
                no_errore.set_back_color(ui::colors::kButtonFace);
                NO_in_log.set_back_color(ui::colors::kLightRed);
            }
            if (base::contains(next, "NO errore")) {
                no_errore.set_back_color(ui::colors::kLightGreen);
                NO_in_log.set_back_color(ui::colors::kButtonFace);
            }
        }
    }

    // Closing steps.
    num_unici.set_text(std::to_string(s.PendingUniqueCount));
    Frame_Log_errori_tempo.hide();
    Frame_Classifica_gene_banda.show();
    cerca_qso2.set_caption("Clicca per vedere eventuale errore nel call");
    elenco.show();
    if (lista_call_unici.count() > 0) {
        lista_call_unici.show();
        Call_unici.show();
    }
    CloseDecisionSteps();
}

}  // namespace checks
