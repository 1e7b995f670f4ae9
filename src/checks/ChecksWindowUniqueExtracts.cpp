// ChecksWindowUniqueExtracts.cpp — the two log extracts of the unique frame: "cerca su log di"
// (the station's QSOs with the selected unique call beside the searched station's QSOs with the
// station, and whether that station's log holds the QSO) and "Vis. Log" (the station's whole log
// with its first QSO with the unique call selected). Both read the merged QSO file only.
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/LocatorDoubts.h"
#include "checks/PartnerLog.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"

namespace checks {

namespace {
// "cerca  sul log di " (two blanks after "cerca"): the call follows it.
constexpr std::size_t kSearchCaptionPrefix = 18;
}  // namespace

void ChecksWindow::build_unique_extracts() {
    log_callda_cercare.on_click = [this] { log_callda_cercare_Click(); };
    log_call.on_click = [this] { log_call_Click(); };
    log_callda_cercare.set_enabled(true);
    log_call.set_enabled(true);
}

std::string ChecksWindow::selected_unique_call() const {
    const int index = Call_unici.list_index();
    return index < 0 ? std::string() : base::rtrim(DoubtRow::worked_call(Call_unici.item(index)));
}

void ChecksWindow::log_callda_cercare_Click() {
    shell::Shared& s = m_shared;
    // Until a selection or a click on a similar call names one, the caption names no call.
    const std::string caption = log_callda_cercare.caption();
    if (caption.size() <= kSearchCaptionPrefix) {
        m_app.dialogs.beep();
        return;
    }
    int step = 0;
    try {
        s.LogSearchCall = caption.substr(kSearchCaptionPrefix);
        Frame_Log_errori_tempo.show();
        Frame_Classifica_gene_banda.hide();
        List_log_corrispondente.clear();
        List_log_call_esame.clear();
        const std::string unique_call = selected_unique_call();
        Label16.set_caption(" Log del call in esame : " + s.CallUnderCheck);
        Label17.set_caption("");
        step = 100;
        const auto lines = records::read_rows(base::resolve(m_app.category_folder(), records::merged_file_name(s.CurrentBandCode)),
                                             records::CategoryFile::Merged);
        step = 900;
        UniqueLogExtract extract = unique_log_extract(lines, s.CallUnderCheck, unique_call, s.LogSearchCall);
        List_log_call_esame.set_items(std::move(extract.left));
        List_log_corrispondente.set_items(std::move(extract.right));
    } catch (const base::RunError& err) {
        m_app.message(" errore numero: " + base::digits(err.number()) + " in  : " + base::digits(step) + " calldacer  25 _" +
                      s.VersionDisplay);
    }
}

void ChecksWindow::log_call_Click() {
    shell::Shared& s = m_shared;
    int step = 700;
    try {
        hide_error_list();
        List_log_corrispondente.clear();
        List_log_call_esame.clear();
        if (Call_unici.empty()) {
            Frame_unici.hide();
            return;
        }
        if (Call_unici.list_index() < 0) {
            m_app.message(" Seleziona un qso ", ui::MsgButtons::Ok, ui::MsgIcon::None, "Visualizza LOG");
        } else {
            step = 860;
            const std::string unique_call = selected_unique_call();
            Label16.set_caption(" Log del call in esame : " + s.CallUnderCheck);
            Label17.set_caption("");
            const auto merged = base::resolve(m_app.category_folder(), records::merged_file_name(s.CurrentBandCode));
            if (!base::file_exists(merged)) {
                m_app.message(" manca il file" + records::merged_file_name(s.CurrentBandCode));
                return;
            }
            StationLogExtract own = station_log_extract(records::read_rows(merged, records::CategoryFile::Merged), s.CallUnderCheck, unique_call);
            if (!own.rows.empty()) {
                List_log_call_esame.set_items(std::move(own.rows));
                // The partner's log follows on the right only while the extract frame is shown.
                if (own.first_with_partner >= 0) List_log_call_esame.set_list_index(own.first_with_partner);
            }
        }
        step = 9000;
        Frame_Log_errori_tempo.show();
        Frame_Classifica_gene_banda.hide();
    } catch (const base::RunError& err) {
        unexpected(err, step, "   41 Contatta l' autore del software_");
    }
}

}  // namespace checks
