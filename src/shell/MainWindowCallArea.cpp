// MainWindowCallArea.cpp — menu step 6: the category ranking split into the fourteen rankings by
// call area, written in the category folder.
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Replacement.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "ranking/BandRanking.h"
#include "ranking/CallAreaSplit.h"
#include "records/FileRows.h"
#include "shell/MainWindow.h"

namespace shell {

void MainWindow::cla_x_callarea_Click() {
    if (!category_holds_the_contest()) return;
    const std::string& code = m_app.profile.BandCode;
    if (CallAreaRankingSplit(code, m_app.month_ranking_file(), m_app.category_folder()))
        m_app.message(" classifiche Zenta per call area eseguita");
}

// The fourteen files are written all together (ranking::area_rankings_journal): a file that
// cannot be written leaves every area ranking as it was, and a crash leaves them all old or all
// new. Where even the way back was refused, the journal stays for the next step 6 or the next
// start to finish; until then step 7 does not publish the areas, and the manager is told so.
bool MainWindow::CallAreaRankingSplit(const std::string& band_code, const std::filesystem::path& ranking_file,
                                      const std::filesystem::path& category_folder) {
    const std::filesystem::path journal = ranking::area_rankings_journal(category_folder, band_code);
    try {
        if (!base::file_exists(ranking_file)) {
            m_app.message(" Nessuna classifica  " + band_code + base::ansi(" è presente"));
            return false;
        }
        if (!put_ranking_in_sort_order(ranking_file)) return false;
        ranking::CallAreaSplitResult split = ranking::split_by_call_area(records::read_listed_rows(ranking_file, records::CategoryFile::Ranking));
        std::vector<base::FileContent> files;
        for (const auto& area : split.areas)
            files.push_back({category_folder / ranking::call_area_ranking_file_name(band_code, area.area, m_shared.CategoryMonth),
                             base::join_lines(area.lines)});
        base::replace_files_by_journal(files, journal, [&](std::string_view name) { return ranking::is_area_ranking_name(band_code, name); });
        return true;
    } catch (const base::RunError& err) {
        // A journal left that the program did not write: step 6 is done again once it is moved away.
        if (err.is_foreign_journal()) {
            m_app.message(base::refused_journal_message(err, ranking::area_rankings_way_on()));
            return false;
        }
        std::string text = base::unexpected_error_message(err, 0, "     Contatta l' autore del software_", m_shared.VersionDisplay);
        if (base::file_exists(journal))
            text += base::CR + ranking::unfinished_area_rankings_note();
        m_app.message(text);
        return false;
    }
}

void MainWindow::complete_area_rankings() {
    try {
        ranking::complete_area_rankings(m_app.category_folder(), m_app.profile.BandCode);
    } catch (const base::RunError& err) {
        if (err.is_foreign_journal()) throw;  // the start tells it as the refusal it is
        m_app.message(base::ansi(" Le classifiche per call area non sono state completate:") + base::written_path_note(err.written_path()) +
                      base::CR + ranking::unfinished_area_rankings_note());
    }
}

// What steps 6 and 7 publish follows the final score, whatever wrote the ranking last: a ranking
// found out of the sort's order is sorted as "ordina/save" sorts it, and the manager is told; one
// already in order is not touched. A file that is not a ranking the program wrote (line ends of
// another system, a header not alone on its line, a row far longer than a row...) is told naming
// it, never rewritten, and nothing is published from it: the whole file of LF line ends is one
// line, the header's, which the split placed in no area (fourteen empty area rankings were
// written and the split told as done).
bool MainWindow::put_ranking_in_sort_order(const std::filesystem::path& ranking_file) {
    const std::string cr(1, base::CR);
    try {
        const std::vector<std::string> lines = records::read_listed_rows(ranking_file, records::CategoryFile::Ranking);
        const bool in_order = ranking::in_sort_order(lines);
        if (ranking::is_corrupt_ranking(lines)) {
            m_app.message(ranking::corrupt_ranking_message(ranking_file) + cr +
                          (in_order ? base::ansi(" il file non è una classifica scritta dal programma e non viene pubblicato:")
                                    : base::ansi(" la classifica non è in ordine di punteggio e non può essere ordinata:")) +
                          " correggi il file e ripeti");
            return false;
        }
        if (in_order) return true;
        base::rewrite_lines(ranking_file, ranking::sort_ranking(lines));
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, 0, "     Contatta l' autore del software_", m_shared.VersionDisplay));
        return false;
    }
    m_app.message(" La classifica " + m_app.profile.BandCode + " non era in ordine di punteggio:" + cr + base::ansi(" è") +
                  " stata ordinata ora, come fa ordina/save");
    return true;
}

}  // namespace shell
