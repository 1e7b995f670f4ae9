// MainWindowExit.cpp — the Excel export gate (menu step 7) and the two exits with their clean-up.
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "excel/ExcelWindow.h"
#include "records/FileRows.h"
#include "records/RankingRecords.h"
#include "shell/MainWindow.h"
#include "stats/StatisticsWindow.h"

namespace shell {
namespace {

using base::CR;

std::string e(std::string_view utf8) { return base::ansi(utf8); }

}  // namespace

// --- Excel export gate ---------------------------------------------------------------------------

void MainWindow::controlla_cla() {
    const fs::path file = m_app.month_ranking_file();
    if (!base::file_exists(file)) return;
    m_shared.ChecksNotFinished = 0;
    try {
        auto lines = records::read_listed_rows(file, records::CategoryFile::Ranking);
        m_shared.LogLineBuffer.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0 && records::RankingLine::is_unchecked(lines[i])) m_shared.ChecksNotFinished = 1;
            m_shared.LogLineBuffer.push(std::move(lines[i]));
        }
    } catch (const base::RunError&) {
        // Any failure ends the check silently; the flag keeps what it held.
    }
}

void MainWindow::CLA_mese_excel_Click() {
    if (!category_holds_the_contest()) return;
    try {
        controlla_cla();
        if (m_shared.ChecksNotFinished == 1) {
            m_app.message(" NON sono terminati i controlli. Opzione non eseguibile");
            return;
        }
        if (m_shared.CategoryMonth.empty()) {
            m_app.message(" Devi assegnare il mese prima della classifica");
            return;
        }
        if (m_shared.ExcelMajorVersion < 14) {
            m_app.message(e(" Spiacente ma è necessario una versione excel superiore,") + CR +
                              " alla attuale per poter esportare la classifica in excel. " + CR +
                              " Necessaria minimo ver. 14 o sucessive.(da excel 2010 in poi)" + CR + " Procedura negata ",
                          ui::MsgButtons::Ok, ui::MsgIcon::Critical);
            return;
        }
        // The export publishes the ranking in the order of the final scores.
        if (base::file_exists(m_app.month_ranking_file()) && !put_ranking_in_sort_order(m_app.month_ranking_file())) return;
        auto& excel = m_app.excel_window();
        if (m_shared.MsoDllPresent != 0) {
            excel.Frame_statistica.show();
            excel.NO_stat.set_value(true);
            excel.SI_stat.set_value(false);
            excel.SI_testo.set_value(true);
            excel.LBL_stato.hide();
            excel.Bar1.hide();
            // The statistics, computed silently so that the workbook finds a fresh statistics file.
            Frame_attesa.show();
            refresh();
            m_app.statistics_window().calcola_qso_Click();
            Frame_attesa.hide();
            // Statistics that failed (their message names the file) leave nothing to export.
            if (m_app.statistics_window().last_run().end == stats::StatisticsEnd::Failed) {
                m_app.statistics_window().hide();
                m_app.unload_statistics_window();
                m_app.message(base::ansi(" La classifica excel non è stata creata: correggi il file indicato e ripeti."));
                return;
            }
            m_shared.StatisticsDoneFlag = 1;
            base::delete_matching(m_app.data_folder(), "*.mes");
            m_app.statistics_window().hide();
            m_app.unload_statistics_window();
        }
        hide();
        excel.show();
        excel.set_enabled(true);
        excel.crea_cla_band_xls_01.show();
        excel.LBL_tempo.set_text("");
        CLA_mese_excel->set_checked(true);
    } catch (const base::RunError&) {
        // Any failure ends the command without a message.
    }
}

// --- exits -------------------------------------------------------------------------------------

void MainWindow::esci_Click() {
    if (m_app.message(" VUOI USCIRE DAL PROGRAMMA ? ", ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, " FINE PROGRAMMA") !=
        ui::MsgResult::Yes)
        return;
    abandon_open_check();
    const fs::path program = m_app.program_folder(), data = m_app.data_folder(), category = m_app.category_folder();
    const fs::path sections = data / "Sezioni_NRS";
    const std::string band = m_app.profile.BandMhz;
    struct Row {
        int number;
        fs::path folder;
        std::vector<std::string> names;  // patterns or names, in order
    };
    const std::vector<Row> rows = {
        {1, program, {"*.mnt"}},
        {2, program, {"*.tmp"}},
        {3, data, {"*.tmp"}},
        {4, data, {"*.cla_scorta"}},
        {5, category, {"*.cla_scorta"}},
        {6, m_app.input_folder(), {"*.ed3"}},
        {7, data, {band + "nodoppi.txt", band + "loc_nodoppi.txt", band + "sqr_" + band + ".txt", band + "fld_" + band + ".txt"}},
        {8, data, {"*.ese", "*.mnt", "*.est", "*.fld"}},
        {9, data, {"*.txt"}},
        {10,
         sections,
         {"TUTTI_sezioni_NO_valide.txt", "TUTTI_sezioni_SI_valide.txt",
          "SB-0004 Sezioni ordinato classifica mensile -bis.sez", "SB-0007 elenco call per sezione.sez",
          "SB-0008 elenco call per sezione in orizzontale.sez", "O-1-Sezioni con uno call.sez", "O-2-Classifica sezioni.sez",
          "O-A-Classifica area A sezioni.sez", "O-B-Classifica area B sezioni.sez",
          "O-C-Classifica area C marzo " + m_shared.ContestYear + " x annuale.txt", "O-C-Classifica area C sezioni.sez",
          "O-D-Classifica mensile sezioni.sez", "O-E-Dettaglio sezioni.sez", "O-F-Dettaglio classifica.sez"}},
    };
    for (const Row& row : rows) {
        for (const std::string& name : row.names) {
            try {
                delete_exit_files(row.folder, name);
            } catch (const base::RunError& err) {
                if (row.number >= 9 && (err.number() == base::kPermissionDenied || err.number() == base::kPathFileAccess)) {
                    m_app.message(" Il programma sta tentando di cancellare un file temporaneo .txt, " + std::string(1, CR) +
                                  e(" che si trova nella directory ma che non è stato creato dal programma.") + CR +
                                  " Probabile file di sola lettura." + CR +
                                  " Se hai messo tu il file protetto devi eliminarlo manualmente, " + CR +
                                  e(" Se non ne conosci la natura non è un file utilizzato dal programma."));
                } else {
                    m_app.message(base::unexpected_error_message(err, 0, "(end) 04 Contatta l' autore del software_",
                                                                 m_shared.VersionDisplay));
                }
                m_app.terminate();
            }
        }
    }
    m_app.terminate();
}

// A check left open in the checks window ("uscita ( senza salvare dati)") ends with the program:
// its station is left as never checked, so that its row and its report do not contradict each
// other at the next start (a report with records and no summary, or a re-check's report cut back
// to its header under the old row).
void MainWindow::abandon_open_check() {
    if (m_shared.CheckInProgress == 1 || m_shared.RankingSortPending == 1)
        m_app.checks_window().abandon_check(checks::ChecksWindow::Abandonment::ProgramEnd);
}

void MainWindow::Exit_Click() {
    abandon_open_check();
    const fs::path program = m_app.program_folder(), data = m_app.data_folder();
    try {
        delete_exit_files(program, "*.tmp");
        delete_exit_files(data, "*.tmp");
        delete_exit_files(program, "*.ed3");
        delete_exit_files(data, "*.ed3");
        delete_exit_files(m_app.input_folder(), "*.ED3");
    } catch (const base::RunError&) {
        // Any failure ends the program at once, without a message.
    }
    m_app.terminate();
}

void MainWindow::delete_exit_files(const fs::path& folder, const std::string& name) {
    // A pattern or name that matches nothing is passed over; a file that cannot be deleted
    // (read-only, as the original's file system refused it) raises 75.
    for (const std::string& file : base::list_files(folder, name)) {
        fs::path path = folder / file;
        std::error_code ec;
        auto perms = fs::status(path, ec).permissions();
        if (!ec && (perms & fs::perms::owner_write) == fs::perms::none)
            throw base::RunError(base::kPathFileAccess, "read-only: " + path.string());
        base::delete_file(path);
    }
}

}  // namespace shell
