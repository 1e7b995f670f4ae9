// StatisticsBreakdown.cpp — the text frame's other handlers: the "QSO" breakdown by call area and
// country, the longest-QSO message of the "DX" box, the fields on air of the "Field" box.
#include "stats/StatisticsWindow.h"

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "ranking/BandRanking.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "stats/QsoBreakdown.h"

namespace stats {

namespace fs = std::filesystem;

// --- "QSO": the breakdown of one band --------------------------------------------------------------

void StatisticsWindow::trova_Click() {
    const std::string band = banda_qso.text();
    auto empty_boxes = [&] {
        for (ui::TextBox* b : {&qso_italia, &qso_estero, &totale_qso, &dopi}) b->set_text("");
    };
    try {
        // 2. The band's entrants file must be there. A text that names no category is no folder.
        const fs::path data = m_app.data_folder(), category = data / band;
        const auto entrants = is_known_band_text(band) ? read_lines_if_present(category, records::entrants_file_name(band), records::CategoryFile::Entrants)
                                                       : std::nullopt;
        if (!entrants) {
            m_app.message(band == "47G" ? " Banda non Visualizzata" : " nessun log in questa frequenza");
            empty_boxes();
            return;
        }
        QsoBreakdownCounts c;
        const auto library = read_lines_if_present(category, records::library_total_file_name(band), records::CategoryFile::LibraryTotal);
        if (library) {
            // 3-6. Totals, areas, and the two monthly files in the contest data folder.
            CountQsoTotals(*library, band, c);
            m_shared.StatisticsBandPrefix = band;
            const std::string month = base::lower(m_shared.CategoryMonth);
            base::rewrite_lines(data / base::safe_component(band + " Statistica_" + month + ".txt"),
                                MonthlyStatisticsLines(band, m_shared.CategoryMonth, c));
            const auto sorted = MonthlyEntrantsLines(*entrants, band);
            List1.clear();
            for (const std::string& line : sorted) List1.add_item(line);
            base::rewrite_lines(data / base::safe_component(band + " Partecipanti_" + month + ".ese"), sorted);
        }
        // 7. Duplicates (none counted for "tutti", unless the library was missing).
        if (band != "tutti" || !library) {
            const auto merged = read_lines_if_present(category, records::full_merged_file_name(band), records::CategoryFile::FullMerged);
            if (!merged) return;  // the boxes keep their texts; no country count
            CountDuplicates(*merged, c);
        }
        // 8. The four boxes; with the library missing they are emptied, never negative.
        if (library) {
            qso_italia.set_text(std::to_string(c.italian - c.italian_duplicates));
            qso_estero.set_text(std::to_string(c.foreign - c.foreign_duplicates));
            totale_qso.set_text(std::to_string(c.italian + c.foreign - c.duplicates));
            dopi.set_text(std::to_string(c.duplicates));
        } else {
            empty_boxes();
        }
        // 9. Countries.
        CountQsosByCountry(band);
    } catch (const base::RunError& err) {
        // A file that could not be written (a monthly file) is told, and the boxes no longer
        // show the numbers of an earlier click as if they were these; any other failure ends the
        // click quietly, what was written or shown staying.
        if (err.is_write_failure()) {
            empty_boxes();
            m_app.message(base::disk_failure_text(err) + base::CR + base::ansi(" Il conteggio dei QSO non è stato completato."));
        }
    }
}

void StatisticsWindow::CountQsosByCountry(const std::string& band) {
    using ui::colors::kButtonFace;
    using ui::colors::kRed;
    using ui::colors::kWhite;
    using ui::colors::kYellow;
    Grid_estero.set_cell_back_color(0, 1, kButtonFace);
    for (int col = 1; col <= 3; ++col)
        for (int row = 6; row <= 55; ++row) Grid_estero.set_cell_back_color(row, col, kWhite);
    Grid_estero.set_cell_back_color(0, 2, kButtonFace);
    Grid_estero.set_cell_back_color(0, 3, kButtonFace);
    if (band != "tutti") {
        Grid_estero.set_cell_text(0, 3, "QSO");
        Grid_estero.set_cell_back_color(0, 3, kRed);
        if (band == m_app.profile.BandCode) {
            Grid_estero.set_cell_back_color(0, 1, kRed);
            for (int row = 6; row <= 55; ++row) Grid_estero.set_cell_back_color(row, 1, kYellow);
        }
    }
    if (!is_known_band_text(band)) return;
    // A missing library ends here, the grid keeping its set-up (RunError to the caller).
    const auto library = records::read_rows(base::resolve(m_app.data_folder() / band, records::library_total_file_name(band)),
                                            records::CategoryFile::LibraryTotal);
    const CountryCounts counts = CountQsosPerCountry(library, band);
    long long total = 0;
    for (int row = geo::kFirstCountryRow; row <= geo::kLastCountryRow; ++row) {
        const long long n = counts[static_cast<std::size_t>(row - geo::kFirstCountryRow)];
        total += n;
        set_grid_cell(Grid_estero, row, 3, std::to_string(n));
    }
    set_grid_cell(Grid_estero, 55, 3, std::to_string(total));
}

// --- "DX": who made the longest QSO ---------------------------------------------------------------

void StatisticsWindow::dx_144_tot_Click() {
    if (dx_144_tot.text().empty()) return;
    dx_144_tot.set_back_color(ui::colors::kYellow);
    const fs::path category = m_app.category_folder();
    const shell::BandProfile& p = m_app.profile;
    int line = 200;
    try {
        const auto library = read_lines_if_present(category, records::library_file_name(p.BandCode), records::CategoryFile::Library);
        line = 206;
        const auto ranking = read_lines_if_present(
            category, records::ranking_file_name(p.BandCode, records::ranking_file_stem(p, m_shared.CategoryMonth)),
            records::CategoryFile::Ranking);
        line = 240;
        m_app.message(LongestQsoMessage(library, ranking, p.BandMhz));
    } catch (const base::RunError& e) {
        m_app.message(" errore imprevisto numero: " + std::to_string(e.number()) + " nella linea : " +
                      std::to_string(line) + "     nella routine " + p.BandMhz + " Mhz" + base::file_note(e));
        return;  // the box stays yellow
    }
    dx_144_tot.set_back_color(ui::colors::kWhite);
}

// --- "Field": the fields on air -------------------------------------------------------------------

void StatisticsWindow::field_onair_144_tot_Click() {
    auto unhighlight = [&] {
        Lista_sqr_fld_loc.hide();
        for (ui::Label* l : {&sqr_onair_144_tot, &field_onair_144_tot, &loc_onair_144_tot, &Label1})
            l->set_back_color(ui::colors::kWhite);
    };
    try {
        List1.clear();
        List2.clear();
        const auto library = read_lines_if_present(m_app.category_folder(), records::library_file_name(m_app.profile.BandCode),
                                                   records::CategoryFile::Library);
        if (!library) {
            unhighlight();
            return;
        }
        field_onair_144_tot.set_back_color(ui::colors::kYellow);
        sqr_onair_144_tot.set_back_color(ui::colors::kWhite);
        loc_onair_144_tot.set_back_color(ui::colors::kWhite);
        Label1.set_back_color(ui::colors::kRed);
        Lista_sqr_fld_loc.show();
        Lista_sqr_fld_loc.clear();
        const std::vector<std::string> fields = FieldsOnAir(*library);
        base::rewrite_lines(m_app.data_folder() / (m_app.profile.BandMhz + "_fld.fld"), fields);
        for (const std::string& f : fields) Lista_sqr_fld_loc.add_item(f);
    } catch (const base::RunError&) {
        // Ends where it arose, without a message.
    }
}

void StatisticsWindow::Label1_Click() {
    Lista_sqr_fld_loc.hide();
    for (ui::Label* l : {&sqr_onair_144_tot, &field_onair_144_tot, &loc_onair_144_tot, &Label1})
        l->set_back_color(ui::colors::kWhite);
}

void StatisticsWindow::banda_qso_Change() { trova.set_enabled(true); }

}  // namespace stats
