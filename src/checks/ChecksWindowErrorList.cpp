// ChecksWindowErrorList.cpp — the dismissal of a NOT IN LOG suggestion ("NO error"), the return
// to the band ranking when the unique step has nothing left, and the station's error list.
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "records/RankingRecords.h"

namespace checks {

void ChecksWindow::no_errore_Click() {
    shell::Shared& s = m_shared;
    Timer1.set_enabled(false);
    vis_err2.show();
    no_errore.set_caption("NO error");
    const int index = Lista_simili.list_index();
    if (index >= 0) {
        messaggio_unici.set_back_color(ui::colors::kButtonFace);
        aggiorna_punt_class.show();
        Lista_simili.remove_item(index);
        --s.PendingUniqueCount;
        if (s.PendingUniqueCount > 0 && Lista_simili.count() > 0) Lista_simili.set_list_index(0);
        const std::string row = Lista_simili.text();
        if (base::contains(row, "NOT in log")) {
            no_errore.set_back_color(ui::colors::kButtonFace);
            NO_in_log.set_back_color(ui::colors::kLightRed);
        }
        if (base::contains(row, "NO errore")) {
            no_errore.set_back_color(ui::colors::kLightGreen);
            NO_in_log.set_back_color(ui::colors::kButtonFace);
        }
        lista_call_unici.clear();
    }
    if (s.PendingUniqueCount == 0) {
        lista_notlog.clear();
        Lista_simili.clear();
    }
    num_unici.set_text(std::to_string(s.PendingUniqueCount));
    Frame_Log_errori_tempo.hide();
    cerca_qso2.set_caption("Clicca per vedere eventuale errore nel call");
    Frame_Classifica_gene_banda.show();
    elenco.show();
    if (Lista_simili.empty())
        for (ui::Control* c : std::initializer_list<ui::Control*>{&lista_notlog, &NO_in_log, &no_errore, &vedi_log2}) c->hide();
    CloseDecisionSteps();
}

// The end of a decision in the unique frame or the error list: with nothing left to decide the
// frames close and the ranking frame returns; the record counters show the report's count.
void ChecksWindow::CloseDecisionSteps() {
    const shell::Shared& s = m_shared;
    if (s.PendingUniqueCount <= 0 && lista_call_unici.empty() && Lista_simili.empty()) {
        Locatore_in_log_arrivato.set_caption("");
        Frame_Controllo_locatori.hide();
        Frame_unici.hide();
        refresh();
        ReturnToRankingFrame();
    }
    indice_loc.set_text(std::to_string(s.ErrorRecordCount));
    indice_cal.set_text(std::to_string(s.ErrorRecordCount));
    m_qso_missing = 0;
}

void ChecksWindow::ReturnToRankingFrame() {
    Frame_Classifica_gene_banda.show();
    m_cross->finish_time_step();
}

// The report of the station under check; with no check open, of the station selected in the
// ranking (the list's own station, not the last one checked), or a word that none is selected.
void ChecksWindow::ShowErrorReport() {
    shell::Shared& s = m_shared;
    std::string call = s.CallUnderCheck;
    if (mode() != ChecksMode::CheckOpen && mode() != ChecksMode::SortPending) {
        const int index = listacall_banda.list_index();
        call = index >= 1 ? records::RankingLine::call(listacall_banda.item(index)) : std::string();
        if (call.empty()) {
            List_errori.hide();
            m_app.message(base::ansi(" Nessun call è in controllo: seleziona in classifica il call di cui vedere gli errori"));
            return;
        }
    }
    List_errori.show();
    List_errori.clear();
    try {
        const auto path = error_report_path(call);
        if (!base::file_exists(path)) throw base::RunError(base::kFileNotFound, "no error report");
        const std::vector<std::string> lines = read_report(path);
        s.LogLineBuffer.clear();
        s.ErrorReportLineCount = 0;
        for (const std::string& line : lines) {
            ++s.ErrorReportLineCount;
            s.LogLineBuffer.push(line);
        }
        List_errori.set_items(lines);
    } catch (const base::RunError& err) {
        if (err.number() == base::kFileNotFound) {
            List_errori.hide();
            m_app.message(" NON ci sono errori da visualizzare");
            return;
        }
        unexpected(err, 0, "    30 Contatta l' autore del software_");
    }
}

// The list hidden by the window itself (a check's end, the exit, the chooser): both buttons that
// show it read as showing it again.
void ChecksWindow::hide_error_list() {
    List_errori.hide();
    vis_err.set_caption("Visualizza errori");
    vis_err.set_back_color(ui::colors::kButtonFace);
    vis_err2.set_caption("Vis. errori");
    vis_err2.set_back_color(ui::colors::kButtonFace);
}

void ChecksWindow::vis_err_Click() {
    if (List_errori.is_visible()) {
        hide_error_list();
    } else {
        ShowErrorReport();
        if (!List_errori.is_visible()) return;  // no report to show: told, the button as it was
        vis_err.set_caption("Nascondi lista errori");
        vis_err.set_back_color(ui::colors::kYellow);
    }
}

void ChecksWindow::List_errori_Click() {
    List_errori.hide();
    vis_err2.set_caption("Vis. errori");
    vis_err2.set_back_color(ui::colors::kButtonFace);
}

}  // namespace checks
