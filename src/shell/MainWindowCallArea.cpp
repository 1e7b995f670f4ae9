// MainWindowCallArea.cpp — menu step 6: the category ranking split into the fourteen rankings by
// call area, written in the category folder.
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "ranking/CallAreaSplit.h"
#include "records/CategoryFileNames.h"
#include "shell/MainWindow.h"

namespace shell {

void MainWindow::cla_x_callarea_Click() {
    const std::string& code = m_app.profile.BandCode;
    const auto ranking = base::resolve(m_app.category_folder(),
                                       records::ranking_file_name(code, records::ranking_file_stem(m_app.profile, m_shared.CategoryMonth)));
    if (CallAreaRankingSplit(code, ranking, m_app.category_folder()))
        m_app.message(" classifiche Zenta per call area eseguita");
}

// The fourteen files are written together or not at all: an area over its bound or a file that
// cannot be written leaves every area ranking as it was, and the manager is told.
bool MainWindow::CallAreaRankingSplit(const std::string& band_code, const std::filesystem::path& ranking_file,
                                      const std::filesystem::path& category_folder) {
    try {
        if (!base::file_exists(ranking_file)) {
            m_app.message(" Nessuna classifica  " + band_code + base::ansi(" è presente"));
            return false;
        }
        ranking::CallAreaSplitResult split = ranking::split_by_call_area(base::read_lines(ranking_file));
        if (split.over_bound) {
            m_app.message(" la call area " + std::string(geo::call_area_text(*split.over_bound)) + base::ansi(" ha più di ") +
                          std::to_string(ranking::kAreaRowBound) +
                          " stazioni: le classifiche per call area non sono state aggiornate");
            return false;
        }
        std::vector<base::FileContent> files;
        for (const auto& area : split.areas)
            files.push_back({category_folder / ranking::call_area_ranking_file_name(band_code, area.area, m_shared.CategoryMonth),
                             base::join_lines(area.lines)});
        base::rewrite_files(files);
        return true;
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, 0, "     Contatta l' autore del software_",
                                                     m_shared.VersionDisplay));
        return false;
    }
}

}  // namespace shell
