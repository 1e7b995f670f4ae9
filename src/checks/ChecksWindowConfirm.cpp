// ChecksWindowConfirm.cpp — the confirmation of an error on a locator doubt ("Errore Call",
// "Error Locator"): the one-penalty rule, the corrected value, the record appended to the
// station's error report, the ranking row recomputed, and the check moved on.
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "records/ErrorReport.h"
#include "records/RankingRecords.h"

namespace checks {

namespace {

// Literals with accented letters pass through base::ansi; plain ASCII texts are used as they are.
std::string e(std::string_view utf8) { return base::ansi(utf8); }

// The failures of the two confirmations: a protected report, the report in use, anything else.
ReportFailureTexts locator_frame_failure(std::string_view place_text) {
    // Both texts are converted at the first call and last until the program ends, so the result
    // can refer to them. The place text belongs to the caller, and both handlers pass a string
    // literal.
    static const std::string kProtected = base::ansi(" Il file è protetto da scrittura , accesso negato.");
    static const std::string kInUse = base::ansi("  dovuto al fatto che il file è in uso da altro programma");
    return {kProtected, kInUse, place_text};
}

// A correction that names the logged call (blanks and case apart) corrects nothing.
bool names_same_call(std::string_view corrected, std::string_view logged) {
    // Blanks inside the call still count: "ab1cd " equals "AB1CD", while "AB 1CD" does not. Two
    // blank texts are equal too.
    return base::upper(base::trim(corrected)) == base::upper(base::trim(logged));
}

// Starts with its own line break, so that either wording of the refusal can end directly in front
// of it.
std::string refusal_tail() {
    return std::string(1, base::CR) + "    " + base::CR +
           e(" SE per lo stesso call sono stati commessi più errori, non è possibile penalizzarlo più di una volta. ") +
           base::CR + " Per proseguire considera valido il qso.";
}

}  // namespace

// The two wordings differ in more than spacing: for a call error the call loses its trailing
// blanks, otherwise it goes into the sentence at its full padded width.
std::string ChecksWindow::penalty_refusal(std::string_view call12, bool call_error_wording) {
    if (call_error_wording)
        return " Il call   " + base::rtrim(call12) + e("  è già presente  sulla lista degli errori ") + refusal_tail();
    return " Il call " + std::string(call12) + e(" è già presente  sulla lista degli errori ") + refusal_tail();
}

// Steps 2 and 3 of a confirmation: the report (re-created with its header when missing) and the
// one-penalty rule. False when the call has a penalty already (the refusal has been shown).
bool ChecksWindow::penalty_allowed(std::string_view call12, bool call_error_wording, records::PenaltyAction action) {
    shell::Shared& s = m_shared;
    // Both handlers call this before they ask for a correction, so a refused call costs the
    // operator no typing and leaves counters and list as they were.
    const auto report = error_report_path();
    // The header has to be in place before read_report opens the file below, and before
    // record_error appends to it.
    if (!base::file_exists(report)) {
        const auto header = records::ErrorReportHeader::recreated_from(s.RankingRowUnderCheck, s.ErrorReportBandText,
                                                                       s.CurrentBandCode, s.ContestNameText, s.CategoryMonth);
        base::rewrite_lines(report, header.lines());
    }
    // The rule is judged on the report as read back from the file, not on the counters in memory,
    // so a record written in an earlier run counts as well.
    if (records::penalty_refused(read_report(report), call12, action)) {
        m_app.message(penalty_refusal(call12, call_error_wording));
        return false;
    }
    return true;
}

// The key is the complete text of the row. Noting the same text again replaces its distance, and
// two rows with identical text share one entry.
void ChecksWindow::note_listed_distance(const std::string& row, const QsoDistance& distance) {
    m_listed_distances.insert_or_assign(row, distance);
}

// Gives null for a row that was never noted. The pointer leads into m_listed_distances, so a later
// note for the same row changes what it shows.
const QsoDistance* ChecksWindow::listed_distance(std::string_view row) const {
    const auto it = m_listed_distances.find(row);
    return it == m_listed_distances.end() ? nullptr : &it->second;
}

// For callers that cannot go on without a distance: a missing one becomes a RunError, which the
// confirmations catch before anything is appended to the report.
const QsoDistance& ChecksWindow::whole_distance(std::string_view row) const {
    const QsoDistance* d = listed_distance(row);
    if (!d) throw base::RunError(base::kSubscriptOutOfRange, "no distance kept for the row " + std::string(row));
    return *d;
}

void ChecksWindow::report_failed(const base::RunError& err, int step, const ReportFailureTexts& texts) {
    const std::filesystem::path report = error_report_path();
    m_app.message(report_failure_message(err, refuses_writing(report), report, step, texts, m_shared.VersionDisplay));
}

// Steps 7 to 11: the record appended, the penalty counted and the row rebuilt.
void ChecksWindow::record_error(const std::string& record, double penalty, std::string_view worked_call) {
    shell::Shared& s = m_shared;
    // The append comes first: if it throws, the counters, the penalty total and the ranking row
    // still match the report.
    base::append_line(error_report_path(), record);
    ++s.ErrorRecordCount;
    if (List_errori.is_visible()) vis_err_Click();
    m_error_km += penalty;
    ++s.ErrorCount;
    // Computed from the running total rather than from the previous score: with 12000
    // recalculated, 300 already lost and a penalty of 450, the total becomes 750 and the score
    // 11250.
    s.FinalScore = m_recalculated_score - m_error_km;
    QRB_ufficiale_finale.set_caption(base::trim(base::number_text(s.FinalScore)));
    using records::RankingLine;
    // The mark must be set before the rebuild below, which takes RankingRowUnderCheck as its base.
    if (base::trim(worked_call) == s.StationOdxCall)
        s.RankingRowUnderCheck = RankingLine::with_odx_error_mark(s.RankingRowUnderCheck, true);
    // An empty text has no first character to take, so a blank stands in for the mark.
    const char mark = s.YoungRookieMark.empty() ? ' ' : s.YoungRookieMark[0];
    // Each rebuild starts from RankingRowUnderCheck and the current totals, not from the last
    // UpdatedRankingRow, so repeated confirmations replace the figures instead of piling up.
    s.UpdatedRankingRow = RankingLine::rebuild(s.RankingRowUnderCheck, s.ErrorCount, m_error_km, s.FinalScore,
                                               s.StationQsoCount, mark, s.RankingRowTail);
    evidenzia.set_caption(s.UpdatedRankingRow);
    evidenzia.set_back_color(ui::colors::kLightGrey);
    evidenzia.set_fore_color(ui::colors::kRed);
}

// The doubt just confirmed leaves the list; the next one is analysed.
void ChecksWindow::remove_confirmed_doubt() {
    shell::Shared& s = m_shared;
    // The row goes by SelectedDoubtIndex, while the handlers read it through list_index(); the two
    // have to point to the same row.
    Lista_dubbi.remove_item(static_cast<int>(s.SelectedDoubtIndex));
    --s.UniqueCallCount;
    Lista_locatori.clear();
    qrb_error.set_caption("");
    infoloc.set_back_color(ui::colors::kButtonFace);
    infoloc.set_caption("");
    // Selected last, so that the clearing above cannot wipe what the analysis of the new row
    // displays. close_locator_confirmation then reads the colour of infoloc.
    if (Lista_dubbi.count() > 0) Lista_dubbi.set_list_index(0);
}

// The closing steps of the locator frame's confirmations.
void ChecksWindow::close_locator_confirmation() {
    // Also reached when no doubt was selected; a refusal, a cancelled question or a failure
    // returns from the handler earlier and skips it.
    shell::Shared& s = m_shared;
    if (Lista_dubbi.empty()) {
        conferma_errore.set_back_color(ui::colors::kButtonFace);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&conferma_errore, &errore_call, &QSO_ok, &Tutti_call, &Tutti_loc,
                                                                  &not_inlog, call_lookup})
            c->set_enabled(false);
        Locatore_in_log_arrivato.set_caption("");
    }
    N_dubbi.set_text(std::to_string(Lista_dubbi.count()));
    s.PendingDoubtCount = Lista_dubbi.count();
    // Time errors do not hold back this button if either their list is empty or their pending
    // count is 0.
    if (Lista_dubbi.empty() && (Lista_err_orario.empty() || s.PendingTimeErrorCount == 0)) {
        unici.set_enabled(true);
        unici.set_back_color(ui::colors::kGreen);
        unici.set_focus();
        elenco.set_enabled(false);
    }
    indice_loc.set_text(std::to_string(s.ErrorRecordCount));
    indice_cal.set_text(std::to_string(s.ErrorRecordCount));
    s.LastErrorNumber = s.ErrorRecordCount;
    // The focus follows the colour of infoloc: green leads to accepting the QSO, red to confirming
    // the error, and another colour leaves the focus alone.
    if (Lista_dubbi.count() > 0 && infoloc.back_color() == ui::colors::kGreen) QSO_ok.set_focus();
    if (Lista_dubbi.count() > 0 && infoloc.back_color() == ui::colors::kRed) conferma_errore.set_focus();
    // Stricter than the test that enables the button: here the pending count itself must be 0, an
    // empty Lista_err_orario is not enough.
    if (Lista_dubbi.empty() && s.PendingTimeErrorCount == 0) {
        database.set_back_color(ui::colors::kButtonFace);
        start_unique_step(true);
    }
    if (Lista_dubbi.empty()) hide_notices(false);
    if (Lista_locatori.count() > 1) hide_notices(true);
}

// A correction equal to the logged call is no call error: the box asks again, with nothing
// proposed, as the locator box asks again for an answer that is no locator.
std::optional<std::string> ChecksWindow::ask_corrected_call(std::string_view prompt, std::string_view proposed,
                                                            std::string_view call12) {
    std::string proposal(proposed);
    for (;;) {
        const std::optional<std::string> answer = m_app.dialogs.input(prompt, "Error call", proposal);
        if (!answer) return std::nullopt;
        const std::string typed = base::upper(*answer);
        // After a repeated call the box comes back empty, so confirming it untouched lands here
        // and ends the loop like a cancel.
        if (typed == "*" || typed.empty()) return std::nullopt;
        if (!names_same_call(typed, call12)) return typed;
        proposal.clear();
    }
}

void ChecksWindow::errore_call_Click() {
    shell::Shared& s = m_shared;
    const int index = Lista_dubbi.list_index();
    if (index >= 0) {
        conferma_errore.set_enabled(true);
        QSO_ok.set_enabled(true);
        errore_call.set_enabled(true);
        const std::string row = Lista_dubbi.item(index);
        const std::string call12 = DoubtRow::worked_call(row);
        try {
            if (!penalty_allowed(call12, true)) return;
            std::string corrected;
            // A selected row of Lista_locatori takes precedence over the self-QSO case; with
            // neither, the correction stays empty and is asked for below.
            if (Lista_locatori.list_index() >= 0) corrected = base::mid(Lista_locatori.text(), 13, 12);
            else if (m_self_qso == 1) corrected = base::trim(call12);
            // A correction naming the logged call corrects nothing (the rows of the other logs are
            // QSOs of that very call): it is asked for. Working oneself is the error itself.
            if (m_self_qso != 1 && names_same_call(corrected, call12)) corrected.clear();
            if (corrected.empty()) {
                const std::optional<std::string> answer =
                    ask_corrected_call(" Scrivi il CALL esatto / Corretto ", base::trim(call12), call12);
                if (!answer) return;
                corrected = *answer;
            }
            // Looked up before record_error, so a row without a distance fails while the report is
            // still unchanged.
            const QsoDistance& distance = whole_distance(row);
            // The new record takes the next number: with 4 records counted it is 5, and
            // record_error raises the count to 5 after the append.
            const std::string record = records::ErrorRecord::call_error(s.ErrorRecordCount + 1, call12, DoubtRow::qso_number(row),
                                                                        corrected, distance.text);
            record_error(record, distance.km, call12);
        } catch (const base::RunError& err) {
            // The return keeps the doubt in the list, so it can be confirmed again.
            report_failed(err, 0, locator_frame_failure("  22 Contatta l' autore del software_"));
            return;
        }
        remove_confirmed_doubt();
    }
    close_locator_confirmation();
}

void ChecksWindow::conferma_errore_Click() {
    shell::Shared& s = m_shared;
    s.LocatorMajorityWrongFlag = 0;
    const int index = Lista_dubbi.list_index();
    if (index >= 0) {
        conferma_errore.set_enabled(true);
        QSO_ok.set_enabled(true);
        errore_call.set_enabled(true);
        const std::string row = Lista_dubbi.item(index);
        const std::string call12 = DoubtRow::worked_call(row);
        try {
            if (!penalty_allowed(call12, false)) return;
            // The locator that the worked station declared, when it sent a log in the category.
            bool entrant = false;
            std::string declared;
            // The search does not stop at a match: if several lines fit the call and the band, the
            // last one supplies the locator.
            for (const std::string& line : s.EntrantList) {
                if (base::rtrim(base::left(line, 12)) == s.SelectedCall && base::mid(line, 20, 3) == s.CurrentBandCode) {
                    entrant = true;
                    declared = base::mid(line, 13, 6);
                }
            }
            const LocatorProposal proposal = propose_corrected_locator(Lista_locatori.items());
            std::string corrected;
            // When the proposal settles on the first row, the operator is not asked.
            if (proposal.take_first_row) {
                corrected = proposal.first_row_locator;
            } else {
                auto answer = m_app.dialogs.input(" Scrivi il locatore esatto o conferma locatore",
                                                  entrant ? "Errore locatore" : "Error locator",
                                                  entrant ? declared : proposal.suggested);
                if (!answer) return;
                const std::string typed = base::upper(*answer);
                if (typed == "*" || typed.empty()) return;
                // Length is the test here: a six-character answer is taken as typed, while "JN45"
                // with its four falls back to the first row's locator.
                corrected = typed.size() == 6 ? typed : proposal.first_row_locator;
            }
            // Reached with nothing when the first row offered no locator to fall back on, hence
            // the second question.
            if (corrected.empty())
                corrected = base::upper(m_app.dialogs.input(" Scrivi il LOCATORE esatto 2", "Error locator", "").value_or(""));
            const QsoDistance& distance = whole_distance(row);
            // Unlike a call error, this record carries the logged locator from the row beside the
            // corrected one.
            const std::string record = records::ErrorRecord::locator_error(
                s.ErrorRecordCount + 1, call12, DoubtRow::qso_number(row), DoubtRow::locator(row), corrected, distance.text);
            record_error(record, distance.km, call12);
        } catch (const base::RunError& err) {
            report_failed(err, 0, locator_frame_failure("  24 Contatta l' autore del software_"));
            return;
        }
        remove_confirmed_doubt();
    }
    close_locator_confirmation();
}

}  // namespace checks
