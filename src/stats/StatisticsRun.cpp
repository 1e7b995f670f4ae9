// StatisticsRun.cpp — "Calcola": the statistics run and its values in the text frame. Menu step 7
// runs the same Click on the hidden window before the workbook reads the statistics file.
#include "stats/StatisticsWindow.h"

#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "records/CategoryFileNames.h"

namespace stats {
namespace {

// "#,###": thousands grouped with the Italian separator; 0 gives the empty text.
std::string grouped(long long n) {
    // A zero total leaves the caption blank.
    if (n == 0) return "";
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 has six left at index 1 and three at index 4, giving 1.234.567. The test
        // on i keeps 123456 from starting with a dot.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

}  // namespace

// Runs the statistics, shows whatever was computed, and only then looks at how the run ended, so
// values are on screen before any message.
void StatisticsWindow::calcola_qso_Click() {
    const shell::BandProfile& p = m_app.profile;
    m_shared.StatisticsBandPrefix = p.BandFilePrefix;
    const StatisticsResult r = RunStatistics(m_app.data_folder(), p, m_shared.CategoryMonth);
    m_last_run = r;
    // The current band moves only when a distance above 0 was found, even if the run failed
    // afterwards.
    if (r.LongestKm > 0) m_shared.CurrentBandCode = p.BandCode;
    show_run(r);

    if (r.end == StatisticsEnd::RankingMissingForAreas) {
        m_app.message(base::ansi(" Attenzione non è stata trovata la classifica ") + p.BandCode + " del mese attuale " +
                      m_shared.CategoryMonth + base::CR +
                      " ma nella sua directory sono presenti file che potrebbero non essere del mese " + base::CR +
                      " di cui stai facendo i controli. Verifica. ");
        m_app.message(" Procedura interrotta, programma terminato", ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        m_app.terminate();
    }
    // This ending and the failed one return before the done flag is set and before the map and
    // search controls are shown.
    if (r.end == StatisticsEnd::TooManyCalls) {
        m_app.message(" il qso totali superano i 32000");
        return;
    }
    if (r.end == StatisticsEnd::Failed) {
        m_app.message(base::unexpected_error_message(r.error_number, r.error_block,
                                                     "     Contatta l' autore del software_", m_shared.VersionDisplay) +
                      r.error_note);
        return;
    }
    // A missing library gives no locators, so the run completes and is reported here. A missing
    // ranking gets this far only if there were no locators; otherwise it ended the run above.
    if (!r.missing_inputs.empty()) {
        // A missing input is reported: its values were left out, not counted as zero.
        const StatisticsFileNames names = statistics_file_names(p, m_shared.CategoryMonth);
        std::string text = base::ansi(" Attenzione: la statistica è stata calcolata senza i file mancanti:");
        for (const std::string& which : r.missing_inputs)
            text += std::string(1, base::CR) + "   " + p.BandCode + "\\" + (which == "ranking" ? names.ranking : names.library);
        m_app.message(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    }
    mappa.show();
    mappa.set_enabled(true);
    trova.show();
    trova.set_enabled(true);
    banda_qso.show();
    m_shared.StatisticsDoneFlag = 1;
}

// Shows as much as the run reached: the QSO total always, the counts and grids once the tables
// exist, the distance classes only after a completed run. Labels not reached keep their earlier
// texts.
void StatisticsWindow::show_run(const StatisticsResult& r) {
    qso_144_tot.set_caption(std::to_string(r.QsoTotal));
    if (r.end == StatisticsEnd::TooManyCalls) {
        max.set_text(std::to_string(r.CallEntries));
        return;
    }
    // A failure after the tables, such as a file that could not be written, passes this test and
    // its values are shown.
    if (r.end == StatisticsEnd::Failed && !r.tables_written) return;
    Text1.set_text(std::to_string(r.CallEntries));
    max.set_text(std::to_string(r.CallEntries));
    m_shared.LastLineCount = static_cast<std::size_t>(r.CallEntries);
    dx_144_tot.set_caption(std::to_string(r.LongestKm));
    qrb_144_tot.set_caption(grouped(r.TotalQrb));
    onair_144_tot.set_caption(std::to_string(r.CallsOnAirCount));
    // Each cell carries its own row, so rows without a cell keep their text.
    for (const auto& cell : r.Tables.italia_cells) set_grid_cell(Grid_italia, cell.row, 1, cell.text);
    for (const auto& cell : r.Tables.estero_cells) set_grid_cell(Grid_estero, cell.row, 1, cell.text);
    paesi_144_tot.set_caption(std::to_string(r.Tables.CountryCount));
    loc_onair_144_tot.set_caption(std::to_string(r.LocatorCount));
    sqr_onair_144_tot.set_caption(std::to_string(r.SquareCount));
    field_onair_144_tot.set_caption(std::to_string(r.FieldCount));
    // Runs that ended early may have stopped before the classes were counted, and their zeros
    // would look like results.
    if (r.end != StatisticsEnd::Completed) return;
    // The order must follow QrbClass: menocento takes class 0, below 101 km, and piu1200 class 6,
    // from 1000 km up.
    ui::Label* classes[] = {&menocento, &centre, &trecin, &cinset, &setnov, &piunov, &piu1200};
    for (std::size_t i = 0; i < kQrbClassCount; ++i) classes[i]->set_caption(std::to_string(r.QrbClassCounts[i]));
}

}  // namespace stats
