// LogReaderAcceptance.cpp — the last stretches of a reader's run: the longest QSO, the remarks,
// the category and band with the category dialog and the waiting state, then the acceptance
// checks (declared against read records, the per-QSO check, the recalculation mark, "Log doppi",
// count consistency, the Contest Team line, the category against the file name).
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "intake/LogReader.h"
#include "intake/ReaderMessages.h"
#include "intake/ReaderRules.h"
#include "records/CategoryFileNames.h"
#include "shell/MainWindow.h"

namespace intake {

namespace fs = std::filesystem;
using base::RunError;

namespace {
// Limits of the run: going past one ends the run with the general failure.
constexpr std::size_t kMaxLibrarySearchLines = 248000;
constexpr std::size_t kMaxSectionCopyLines = 1500;

std::string count_text(double n) { return base::digits(n); }
}  // namespace

// ---- Category and band --------------------------------------------------------------------

bool LogReader::check_category() {
    shell::MainWindow& w = m_w;

    // The longest QSO declared on line 37.
    m_s.LogHeader.set(37, line(37));
    std::optional<OdxRule> odx = odx_of(value(37));
    if (!odx) {
        message(msg::odx_wrong());
        // The copy is named with the category the previous steps left (this log's is read below).
        refuse_b(suffix::kBadOdx);
        show_count();
        w.caricaedi.show();
        w.ClearHeaderBoxes();
        return false;
    }
    w.calldx.set_text(odx->call10);
    w.locdx.set_text(odx->locator6);
    w.qrbdx.set_text(odx->km5);
    m_s.SummaryDxCall = odx->call10;
    m_s.SummaryDxKm = odx->km5;
    m_s.DxCall = base::pad_or_cut(w.calldx.text(), 12);
    m_s.DxLocator = w.locdx.text();
    m_s.DxOwnCall = base::pad_or_cut(m_s.OwnCall, 12);

    // Young and Rookie are chosen again for every log.
    w.Young.set_value(false, ui::AllowCallback::No);
    w.Rookie.set_value(false, ui::AllowCallback::No);
    m_s.YoungRookieMark = " ";

    m_r.RemarksText = remarks_of({line(38), line(39), line(40), line(41)});
    w.Rem1.set_text(m_r.RemarksText);

    // Category (line 9) and band (the band box, "." read as ",").
    w.caricaedi.set_back_color(0x80FF80u);
    m_s.CurrentBandCode = base::rtrim(value(9));
    const long band = band_number_of(w.frequenza.text());
    const CategoryVerdict verdict = category_verdict(m_app.profile, m_s.CurrentBandCode, band);
    m_r.CategoryBandAccepted = verdict == CategoryVerdict::Dialog ? 0 : 1;
    switch (verdict) {
        case CategoryVerdict::Accepted: accept_category(m_s.CurrentBandCode); return true;
        case CategoryVerdict::AcceptedUnica:
            // No category folder holds UNICA: the log is refused for the name it carries, as the
            // end of the acceptance would, before anything of it is written.
            accept_category(m_app.profile.BandCode);
            message(msg::name_and_category_differ(m_s.CurrentBandCode, m_r.LogFileName));
            w.Marcafile.hide();
            w.caricaedi.show();
            w.caricaedi.set_focus();
            w.turbo.set_value(0);
            refuse_a(suffix::kNameAndCategory);
            show_count();
            return false;
        case CategoryVerdict::WaitingUni: return category_dialog(true);
        case CategoryVerdict::Dialog: return category_dialog(false);
    }
    return false;
}

bool LogReader::category_dialog(bool uni) {
    shell::MainWindow& w = m_w;
    w.mnuUtility->set_enabled(false);
    if (w.frequenza.text().empty()) w.frequenza.set_back_color(0x0000FFu);
    if (w.categoria.text().empty()) w.categoria.set_back_color(0x0000FFu);
    for (ui::TextBox* b : {&w.sommaqrb, &w.differenza, &w.finale, &w.percentuale}) b->set_text("");
    m_app.message(msg::category_wrong(), ui::MsgButtons::Ok, ui::MsgIcon::Critical);
    if (!uni) {
        message(msg::correct_category());
        const ui::MsgResult answer =
            m_app.message(msg::category_question(), ui::MsgButtons::YesNo, ui::MsgIcon::None, msg::kCategoryQuestionTitle);
        if (answer == ui::MsgResult::No) {
            const std::string given = refuse_b(suffix::kBadCategory);
            message(msg::moved_for_review((m_app.review_folder() / given).string()));
            w.caricaedi.show();
            w.mnuUtility->set_enabled(true);
            w.ClearHeaderBoxes();
            return false;
        }
    }
    category_waiting();
    return false;
}

void LogReader::category_waiting() {
    shell::MainWindow& w = m_w;
    m_s.CategoryPending = 1;
    m_s.CategoryUpdateAwaited = 1;
    for (ui::TextBox* b : {&w.codicecategoria, &w.descrizione, &w.Banda}) b->set_back_color(ui::colors::kRed);
    for (ui::TextBox* b : {&w.sommaqrb, &w.differenza, &w.finale, &w.percentuale}) b->set_text("");
    message(msg::update_category_and_reload());
    w.caricaedi.hide();
    w.Aggiorna.set_enabled(true);
    w.Marcafile.hide();
    w.Marcatura->set_enabled(false);
}

void LogReader::accept_category(const std::string& shown_code) {
    shell::MainWindow& w = m_w;
    m_s.RankingFileStem = records::ranking_file_stem(m_app.profile, m_s.CategoryMonth);
    m_s.BandLabel = m_app.profile.ProfileBandLabel;
    w.Banda.set_text(m_s.BandLabel);
    w.newcate.set_text(shown_code);
    w.codicecategoria.set_text(m_s.CurrentBandCode);
    w.descrizione.set_text(m_s.RankingFileStem);
    w.Banda.set_text(m_s.BandLabel);
}

// ---- Acceptance checks --------------------------------------------------------------------

bool LogReader::check_acceptance() {
    shell::MainWindow& w = m_w;
    const std::string& name = m_r.LogFileName;

    // 1. The claimed valid QSOs cannot exceed the declared records.
    const long records_declared = count_value(m_r.QsoCountText);
    const long valid_declared = count_value(w.qsovalidi.text());
    const long records_minus_valid = records_declared - valid_declared;
    if (records_minus_valid < 0) {
        message(m_r.QsoRecordsKeywordSeen == 0 ? msg::records_keyword_missing() : msg::valid_above_total());
        refuse_a(suffix::kValidAboveTotal);
        show_count();
        return false;
    }
    w.doppi.set_text(count_text(records_minus_valid));

    // 2. The per-QSO check.
    w.caricaedi.hide();
    w.Aggiorna.set_enabled(true);
    LogCheckAndScore();
    w.doppi.set_text(count_text(static_cast<double>(m_s.DuplicatesFound)));
    if (m_s.LogRejected == 1) {
        m_s.LogRejected = 0;
        w.caricaedi.show();
        return false;
    }
    if (m_s.TimeWindowRefusal == 1) {
        m_s.TimeWindowRefusal = 0;
        w.caricaedi.show();
        return false;
    }

    // 3. The recalculation mark on the last line of the log as this reading read it.
    const std::vector<std::string>& again = received_lines();
    if (!geo::edi::HasRecalculationMark(again.empty() ? std::string() : again.back())) {
        message(msg::not_recalculated());
        w.caricaedi.show();
        w.Marcafile.hide();
        refuse_a(suffix::kNotRecalculated);
        show_count();
        w.ClearHeaderBoxes();
        return false;
    }

    // 4. A fault that the per-QSO check reported.
    if (m_s.QsoCheckStopped == 1) {
        w.Marcafile.hide();
        w.caricaedi.show();
        w.caricaedi.set_focus();
        w.Aggiorna.set_enabled(false);
        try {
            base::delete_matching(m_s.InputFolderWork, "*.ED3");
        } catch (const RunError&) {
        }
        refuse_b(suffix::kLogFault);
        return false;
    }

    // 5. A station already inserted in the category goes to "Log doppi".
    const fs::path library = library_path();
    if (base::file_exists(library)) {
        const LibraryIndex& ix = library_index(library);
        if (ix.owners.count(m_s.OwnCall)) return already_inserted_move();
        if (ix.lines > kMaxLibrarySearchLines) throw RunError(base::kSubscriptOutOfRange, "library too long");
    }

    // 6. The records add up to the claimed valid QSOs plus the erased and duplicate ones.
    // The lines of the ".ED3" copy, counted as the check wrote them.
    if (m_r.SectionCopyLines > kMaxSectionCopyLines) throw RunError(base::kSubscriptOutOfRange, "section copy too long");
    const long records = static_cast<long>(m_r.SectionCopyLines);
    const long errors = m_s.ErrorQsoCount;
    const long duplicates = m_s.DuplicatesFound;
    const double summary_count = base::leading_number(m_s.SummaryQsoCount);
    if (static_cast<double>(records) != summary_count + static_cast<double>(errors + duplicates)) {
        if (duplicates == 0)
            message(msg::counts_differ(name, m_s.SummaryQsoCount, records, valid_declared, records_declared, errors,
                                       duplicates));
        else
            message(msg::counts_differ_with_duplicates(m_s.SummaryQsoCount, records, w.doppi_rilevati.text(),
                                                       m_s.OwnCall, line(28), duplicates));
        w.Marcafile.hide();
        w.caricaedi.show();
        w.qsovalidi.set_back_color(0x0000FFu);
        refuse_a(suffix::kCountsDiffer);
        show_count();
        // The run goes on: nothing is inserted, and a batch reads the next log.
    }

    // 7. Menus, the Contest Team line, the QSOs of the category. The menus are held while the log
    // waits for its insertion; a log refused above is no longer waiting, and the end of the
    // reading gives them back.
    hold_menus();
    if (w.Marcafile.is_visible()) w.Marcafile.set_focus();
    const std::string& code = m_s.CurrentBandCode;
    if (code == m_app.profile.BandCode) {
        add_side_lines(SideLines::Kind::TeamLine, code, records::contest_team_file_name(code),
                       {base::pad_or_cut(m_s.OwnCall, 12) + " altri OP. :" + w.altriop.text() + " " + w.altriop2.text()});
    }
    if (base::file_exists(library)) {
        w.perc_mem.set_text(count_text(static_cast<double>(library_index(library).lines)));
        w.Lbl_cat.set_text(code);
    }

    // 8. The category of the log is the one of its file name.
    if (code != base::upper(base::left(name, 3))) {
        message(msg::name_and_category_differ(code, name));
        w.Marcafile.hide();
        w.caricaedi.show();
        w.caricaedi.set_focus();
        w.turbo.set_value(0);
        refresh_list();
        show_count();
        if (!base::file_exists(fs::path(m_s.CurrentFilePath))) return false;  // already refused above
        refuse_a(suffix::kNameAndCategory);
        refresh_list();
        show_count();
        return false;
    }
    return true;
}

void LogReader::hold_menus() {
    shell::MainWindow& w = m_w;
    if (!m_r.MenusHeld) {
        m_r.MenusHeld = true;
        m_r.StepFourBeforeHold = w.controlla_locatori->is_enabled();
    }
    w.controlla_locatori->set_enabled(false);
    w.statistiche->set_enabled(false);
    w.mnuControl->set_enabled(false);
    w.ass_mese->set_enabled(false);
    w.mnuUtility->set_enabled(false);
}

void LogReader::release_menus() {
    shell::MainWindow& w = m_w;
    if (m_r.MenusHeld) {
        m_r.MenusHeld = false;
        w.controlla_locatori->set_enabled(m_r.StepFourBeforeHold);
    }
    for (ui::MenuItem* m : {w.statistiche, w.mnuControl, w.ass_mese, w.mnuUtility, w.Info, w.apri}) m->set_enabled(true);
}

bool LogReader::already_inserted_move() {
    shell::MainWindow& w = m_w;
    message(msg::already_inserted());
    w.Marcafile.hide();
    w.Marcatura->set_enabled(false);
    w.caricaedi.show();
    w.Aggiorna.set_enabled(false);
    try {
        base::delete_matching(m_s.InputFolderWork, "*.ED3");
    } catch (const RunError&) {
    }
    // A log of that name there (the station's log sent a third time) stays: this one takes a number.
    base::copy_to_free_name(m_s.CurrentFilePath, m_app.data_folder() / "Log doppi", m_r.LogFileName);
    base::delete_file(m_s.CurrentFilePath);
    show_count();  // File1 refreshed, and its new count shown
    return false;
}

}  // namespace intake
