// ChecksWindowPartnerLog.cpp — the two-log frame: the station's log beside a partner's, the
// search of the partner's log for the QSO with the station, the advice on a NOT IN LOG
// suggestion, and the whole log of a partner (from the merged QSO file or the foreign QSO file).
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/PartnerLog.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "records/QsoRecords.h"

namespace checks {

namespace {
// The accented literals are UTF-8 and pass through this conversion before they reach a control.
std::string e(std::string_view utf8) { return base::ansi(utf8); }
}  // namespace

// Searches the partner's log for QSOs with the station under check. The partner comes from the row
// selected in List_log_call_esame, and m_qso_missing decides beforehand whether there is anything
// to search. The three match flags are its result for vedi_log2_Click, which calls it directly and
// turns them into advice.
void ChecksWindow::cerca_qso2_Click() {
    shell::Shared& s = m_shared;
    const std::string& c = s.CallUnderCheck;
    // Cleared before the first return, so a search that ends early cannot leave the findings of
    // the previous one.
    m_single_error_match = m_two_absent_match = m_two_misplaced_match = false;
    // Set by vedi_log2_Click when the station's log has no row with the chosen partner. The list
    // is not cleared on this path; vedi_log2_Click has emptied it before calling.
    if (m_qso_missing == 1) {
        for (const std::string& row : {"  Il qso NON esiste sul log di " + c, std::string(), e("      questo è un problema del programma."),
                                       std::string()})
            List_log_corrispondente.add_item(row);
        return;
    }
    List_log_corrispondente.clear();
    if (List_log_call_esame.empty()) return;
    // With no row selected the first one stands in, so index is valid for the non-empty list.
    const int index = List_log_call_esame.list_index() >= 0 ? List_log_call_esame.list_index() : 0;
    const auto cut = worked_call_of_row(List_log_call_esame.item(index));
    if (!cut) return;  // a separator or blank row names no partner
    Label16.set_caption(" Log del call in esame : " + c);
    Label17.set_caption(" log di:" + *cut + "   non c'" + e("è") + " " + c);
    // The row's form of the call has "_" where the merged file is searched with "/": "XX1X_P"
    // becomes "XX1X/P". The captions keep the row's form.
    const std::string partner = base::replace_all(*cut, "_", "/");
    const auto merged = base::resolve(m_app.category_folder(), records::merged_file_name(s.CurrentBandCode));
    if (!base::file_exists(merged)) {
        m_app.message("manca il file" + records::merged_file_name(s.CurrentBandCode) + " (codice 08)");
        return;
    }
    try {
        // The flags are copied after the rows are shown; if the read or the search throws, they
        // keep the false set at the top.
        const PartnerSearch found = search_partner_log(records::read_rows(merged, records::CategoryFile::Merged), partner, c);
        for (const std::string& row : found.rows) List_log_corrispondente.add_item(row);
        if (!found.rows.empty()) Label_info_errati.show();
        if (found.similar_caption) Label_simile.set_caption(*found.similar_caption);
        m_single_error_match = found.single_error;
        m_two_absent_match = found.two_absent;
        m_two_misplaced_match = found.two_misplaced;
    } catch (const base::RunError& err) {
        unexpected(err, 0, "  08 Contatta l' autore del software_");
    }
}

// Opens the two-log frame for the call selected in Lista_simili: it fills the station's log,
// selects the row with that partner, runs the search through cerca_qso2_Click and adds advice
// below the result. The order matters, since the search takes its partner from the selected row.
void ChecksWindow::vedi_log2_Click() {
    shell::Shared& s = m_shared;
    vis_err2.hide();
    List_log_corrispondente.clear();
    List_log_call_esame.clear();
    // With no similar calls there is nothing to compare, so the frame that offers them is closed
    // instead.
    if (Lista_simili.empty()) {
        Frame_unici.hide();
        return;
    }
    std::string partner;
    // Stays -1 until a row with the partner is found; row 0 is a valid hit, so tests use >= 0.
    int remembered = -1;
    if (Lista_simili.list_index() < 0) {
        m_app.message(" Seleziona un qso ", ui::MsgButtons::Ok, ui::MsgIcon::None, "Visualizza LOG");
    } else {
        // The call is taken from the first 12 characters of the row, without the blanks that pad
        // it.
        partner = base::rtrim(base::left(Lista_simili.text(), 12));
        Label16.set_caption(" Log del call in esame : " + s.CallUnderCheck);
        Label17.set_caption("");
        // This changes the shared call itself, not a copy: the search, the captions and later
        // users of CallUnderCheck see the "/" form.
        s.CallUnderCheck = base::replace_all(s.CallUnderCheck, "_", "/");
        const auto merged = base::resolve(m_app.category_folder(), records::merged_file_name(s.CurrentBandCode));
        if (!base::file_exists(merged)) {
            m_app.message("manca il file" + records::merged_file_name(s.CurrentBandCode) + " (codice 08)");
            return;
        }
        StationLogExtract own = station_log_extract(records::read_rows(merged, records::CategoryFile::Merged), s.CallUnderCheck, partner);
        remembered = own.first_with_partner;
        List_log_call_esame.set_items(std::move(own.rows));
        // The index counts within the rows just set, so the selection must follow set_items.
        if (remembered >= 0) List_log_call_esame.set_list_index(remembered);
    }
    Frame_Log_errori_tempo.show();
    Frame_Classifica_gene_banda.hide();
    cerca_qso2.set_caption("Cerca il qso di " + s.CallUnderCheck + " nel log di " + partner);
    // Must be set before the call below, which reads it: remembered 4 gives 0 and a search, -1
    // gives 1 and the text that the QSO does not exist.
    m_qso_missing = remembered < 0 ? 1 : 0;
    cerca_qso2_Click();

    // Advice on what the search found.
    if (m_single_error_match && List_log_corrispondente.count() > 0) {
        // The advice goes below the rows found, and only when there are some. It points to
        // no_errore, which is coloured while NO_in_log goes back to the plain face.
        for (const std::string& row : {std::string(" "), "Probabile errore di  " + partner + "  premi  NO ERROR DI " + s.CallUnderCheck})
            List_log_corrispondente.add_item(row);
        no_errore.set_back_color(ui::colors::kLightGreen);
        NO_in_log.set_back_color(ui::colors::kButtonFace);
        no_errore.set_caption("NO ERROR di " + s.CallUnderCheck);
    }
    // Here the advice is text alone; neither button changes.
    if (m_two_absent_match && List_log_corrispondente.count() > 0) {
        for (const std::string& row : {std::string(" "), std::string("Attenzione, il call qui elencato questo potrebbe essere un call valido."),
                                       std::string(" "), "Il call " + partner + e(" sopra evidenziato è un probabile NOT IN LOG.")})
            List_log_corrispondente.add_item(row);
    }
    if (m_two_misplaced_match && List_log_corrispondente.count() > 0) {
        for (const char* row : {" ", "Attenzione, il call qui elencato potrebbe essere un call valido,",
                                "se non sono state invertire le lettere del call. ",
                                "Verifica con l' orario se potrebbe essere lo stesso qso."})
            List_log_corrispondente.add_item(row);
        // The button is named after the station but not coloured, since the text asks the operator
        // to compare the times first.
        no_errore.set_caption("NO ERROR di " + s.CallUnderCheck);
    }
    // The findings have been used; clearing them keeps them from outliving this advice.
    m_single_error_match = m_two_absent_match = m_two_misplaced_match = false;
}

// Shows the whole log of the partner in the clicked row, with a QSO with the station selected if
// one is found. The merged file is tried first and the foreign QSO file only when it gives no row;
// if both fail, explanatory rows take the log's place.
void ChecksWindow::List_log_call_esame_Click() {
    shell::Shared& s = m_shared;
    Label_info_errati.hide();
    Label_simile.set_caption("");
    // A row is now chosen by hand, so the next press of cerca_qso2 must search for its partner and
    // not repeat the missing-QSO text.
    m_qso_missing = 0;
    if (!Frame_Log_errori_tempo.is_visible()) return;
    List_log_corrispondente.clear();
    const auto cut = worked_call_of_row(List_log_call_esame.text());
    if (!cut) return;  // a separator or blank row names no partner
    const std::string& c = s.CallUnderCheck;
    Label16.set_caption(" Log del call in esame : " + c);
    Label17.set_caption(" log di:" + *cut);
    cerca_qso2.set_caption("Visualizza solo i qso di " + c + " nel log di " + *cut);
    const std::string partner = base::replace_all(*cut, "_", "/");
    try {
        const auto merged = base::resolve(m_app.category_folder(), records::merged_file_name(s.CurrentBandCode));
        // Sent to the catch below, so a missing file is reported in the same way as a failed read.
        if (!base::file_exists(merged)) throw base::RunError(base::kFileNotFound, "merged QSO file missing");
        std::vector<std::string> rows;
        int remembered = -1;
        for (const std::string& line : records::read_rows(merged, records::CategoryFile::Merged)) {
            if (records::MergedQsoLine::owner(line) != partner) continue;
            const std::size_t at = line.find(c);
            // The call must end at a field separator: for "XX1A", "XX1A;" counts and "XX1AB;" does
            // not. The size test keeps the look at the next character inside the line. A later
            // match overwrites an earlier one, so the last is selected.
            if (!c.empty() && at != std::string::npos && at + c.size() < line.size() && line[at + c.size()] == ';')
                remembered = static_cast<int>(rows.size());
            rows.push_back(partner_log_row(partner, line));
        }
        // One row is enough to settle it here; the foreign file is then not read.
        if (!rows.empty()) {
            List_log_corrispondente.set_items(rows);
            if (remembered >= 0) List_log_corrispondente.set_list_index(remembered);
            return;
        }
        // The partner sent no log in the category: its QSOs from the foreign QSO file.
        const auto foreign = base::resolve(m_app.data_folder(), records::foreign_qso_file_name(m_app.profile.BandMhz));
        if (!base::file_exists(foreign)) {
            for (const std::string& row : {std::string("  LOG non VISUALIZZABILE in questa finestra"), std::string(),
                                           " il log di " + partner + e("  non è arrivato"), std::string()})
                List_log_corrispondente.add_item(row);
            return;
        }
        for (const std::string& line : records::read_rows(foreign, records::ProgramFile::ForeignQso)) {
            if (records::MergedQsoLine::owner(line) != partner) continue;
            // A looser test than for the merged file: the call may stand anywhere in the line,
            // with no ";" required after it. The last match is again the one selected.
            if (base::contains(line, c)) remembered = static_cast<int>(rows.size());
            rows.push_back(partner_log_row(partner, line));
        }
        if (!rows.empty()) {
            List_log_corrispondente.set_items(rows);
            if (remembered >= 0) List_log_corrispondente.set_list_index(remembered);
            return;
        }
        // The foreign file exists but holds no row of the partner, hence a different explanation
        // from the one for an absent file.
        for (const std::string& row : {std::string("  LOG non VISUALIZZABILE in questa finestra"), std::string(),
                                       " il log di " + partner + "  partecipa in altra categoria",
                                       e("                 (oppure non è pervenuto)")})
            List_log_corrispondente.add_item(row);
    } catch (const base::RunError& err) {
        unexpected(err, 0, "  18 Contatta l' autore del software_");
    }
}

// Closes the two-log frame and brings back the ranking frame that vedi_log2_Click hid.
void ChecksWindow::chiudi_Click() {
    vis_err2.show();
    // The other handlers write calls into this caption, so the general wording is put back.
    cerca_qso2.set_caption("Clicca per vedere eventuale errore nel call");
    Frame_Log_errori_tempo.hide();
    Frame_Classifica_gene_banda.show();
    elenco.show();
    Label_info_errati.hide();
    // Without this, a search after reopening could still answer for the previous partner.
    m_qso_missing = 0;
    Label_simile.set_caption("");
}

}  // namespace checks
