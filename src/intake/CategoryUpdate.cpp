// CategoryUpdate.cpp — the Click of Aggiorna ("Aggio&rna Categoria"): the category chosen in
// newcate becomes the log's, its "PSect=" and "PBand=" lines are rewritten, and the manager
// reads the log again.
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "intake/LogReader.h"
#include "intake/ReaderMessages.h"
#include "intake/ReaderRules.h"
#include "records/CategoryFileNames.h"
#include "shell/MainWindow.h"

namespace intake {

namespace {
constexpr int kPlaceRewrite = 50;
constexpr std::string_view kPlaceText = " Aggiorna categoria  Contatta l' autore del software_";
}  // namespace

void LogReader::update_category() {
    shell::MainWindow& w = m_w;
    const std::string code = w.newcate.text();
    // The category names the folders of the log's later steps: only a known code is taken.
    if (!is_known_category(m_app.profile, code)) {
        m_app.dialogs.beep();
        return;
    }
    m_s.CurrentBandCode = code;
    if (code == m_app.profile.BandCode || code == "UNICA" || code.empty()) {
        m_s.RankingFileStem = records::ranking_file_stem(m_app.profile, m_s.CategoryMonth);
        m_s.BandLabel = m_app.profile.ProfileBandLabel;
        w.Banda.set_text(m_s.BandLabel);
    }
    w.codicecategoria.set_text(m_s.CurrentBandCode);
    w.descrizione.set_text(m_s.RankingFileStem);
    w.Banda.set_text(m_s.BandLabel);
    for (ui::TextBox* b : {&w.codicecategoria, &w.descrizione, &w.Banda}) b->set_back_color(ui::colors::kWhite);
    w.Label60.set_back_color(ui::colors::kGreen);
    m_s.CategoryPending = 0;
    w.Aggiorna.set_back_color(ui::colors::kWhite);

    // The log rewritten whole through a temp file: its category and band lines replaced, its
    // empty lines dropped (read as no rows: a log padded with line ends since its reading costs
    // its rows; one grown past the bound of a received log is refused naming it). A failure
    // leaves the log as it was and is reported.
    try {
        const std::vector<std::string> lines = base::read_received_rows(m_s.CurrentFilePath);
        m_s.LogLineBuffer.clear();
        std::vector<std::string> out;
        for (const std::string& read : lines) {
            m_s.LogLineBuffer.push(read);
            std::string l = read;
            if (base::contains(base::upper(l), "PSECT=")) l = "PSect=" + m_s.CurrentBandCode;
            if (base::contains(base::upper(l), "PBAND=")) l = "PBand=" + m_s.BandLabel;
            if (!l.empty()) out.push_back(l);
        }
        base::rewrite_lines(m_s.CurrentFilePath, out);
    } catch (const base::RunError& e) {
        message(base::unexpected_error_message(e, kPlaceRewrite, kPlaceText, m_s.VersionDisplay));
        return;
    }

    w.categoria.set_text(m_s.CurrentBandCode);
    w.frequenza.set_text(m_s.BandLabel);
    w.categoria.set_back_color(ui::colors::kGreen);
    w.frequenza.set_back_color(ui::colors::kGreen);
    w.nome_sez.set_text("");
    w.cod_sez.set_text("");
    w.club.set_back_color(ui::colors::kGreen);
    m_s.CategoryUpdateAwaited = 0;
    w.caricaedi.show();
    w.Marcafile.hide();
    w.Marcatura->set_enabled(false);
    w.caricaedi.set_focus();
}

}  // namespace intake
