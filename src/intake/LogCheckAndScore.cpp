// LogCheckAndScore.cpp — the per-QSO check of a read log on the main window: the QSO section,
// the record loop (QsoCheck.h), the messages and refusals it leads to, the
// declared against computed score with its colours, the error report's header and the
// record-count test.
//
// Its one handler: any run-time failure of the log's own ends it on the problem message and marks
// the log as refused (LogRejected); the log then stays where it is. A disk that refuses a write
// (the control list) is no fault of the log: that failure goes on to the run's
// handler, which names the file.
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "geo/Locator.h"
#include "intake/LogReader.h"
#include "intake/QsoCheck.h"
#include "intake/ReaderMessages.h"
#include "intake/ReaderRules.h"
#include "records/CategoryFileNames.h"
#include "records/ErrorReport.h"
#include "shell/MainWindow.h"

namespace intake {

using base::RunError;

void LogReader::LogCheckAndScore() {
    shell::MainWindow& w = m_w;
    // Nothing of the previous log is carried into this one.
    m_s.QsoCheckStopped = 0;
    m_s.DxKm = 0;
    m_s.TotalKm = 0;
    m_s.DuplicatesFound = 0;
    m_s.ErrorQsoCount = 0;
    m_s.PerQsoCall.clear();
    m_s.PerQsoLocator.clear();
    m_s.PerQsoPoints.clear();
    m_r.Entries.clear();
    m_r.LogLinesToEnd = 0;
    w.doppi_rilevati.set_back_color(ui::colors::kWhite);
    w.qsoerr.set_back_color(ui::colors::kWhite);

    auto problem = [&] {
        message(msg::check_problem());
        m_s.LogRejected = 1;
        w.Marcafile.hide();
    };

    try {
        // The own station, tested before anything is written for this check.
        if (geo::FirstInvalidLocatorCharacter(base::upper(m_s.OwnLocator)) != 0) {
            message(msg::own_locator_wrong_in_check());
            m_app.terminate();
        }

        // The QSO section: the lines after the "QSORecords" line up to the first "[END;" line,
        // upper-cased, empty lines left out. Its ".ED3" copy beside the log is not written: no
        // step read it (the acceptance counts its lines from here), and a new file made and
        // deleted for every log made every later new file of the batch pass over its freed inode
        // (ext4 without a journal), a cost that grew with the square of the batch.
        std::vector<std::string> section;
        bool in_section = false;
        for (const std::string& l : received_lines()) {
            ++m_r.LogLinesToEnd;
            if (base::contains(l, geo::edi::kEndLinePrefix)) break;
            if (in_section) {
                if (!l.empty()) section.push_back(base::upper(l));
            } else {
                if (base::contains(l, "TName")) w.NomeContest.set_text(base::mid(l, 7));
                if (base::contains(l, geo::edi::kQsoSectionKeyword)) in_section = true;
            }
        }
        m_r.SectionCopyLines = section.size();
        if (section.empty()) {
            message(msg::no_qso_records());
            m_s.QsoCheckStopped = 1;
            return;
        }

        const long declared = count_value(m_r.QsoCountText);
        QsoCheckParams params;
        params.own_call = m_s.OwnCall;
        params.own_locator = base::upper(m_s.OwnLocator);
        params.declared_records = declared;
        params.window_first = m_app.profile.QsoTimeFirst;
        params.window_last = m_app.profile.QsoTimeLast;
        const QsoCheckResult r = check_qso_section(section, params);

        for (const LocatorWarning& lw : r.warnings)
            m_app.message(msg::worked_locator_wrong(lw.locator, lw.line, lw.call), ui::MsgButtons::Ok,
                          ui::MsgIcon::Critical, msg::kWorkedLocatorTitle);
        m_s.ErrorQsoCount = r.error_count;
        m_r.SsbQsoCount = r.ssb_count;
        m_r.CwQsoCount = r.cw_count;
        for (std::size_t k = 0; k < r.slots.size(); ++k) {
            if (!r.slots[k]) continue;
            m_s.PerQsoCall.set(k + 1, r.slots[k]->call);
            m_s.PerQsoLocator.set(k + 1, r.slots[k]->locator);
            m_s.PerQsoPoints.set(k + 1, r.slots[k]->points);
            m_r.Entries.push_back(*r.slots[k]);
        }

        switch (r.stop) {
            case QsoCheckStop::TimeBefore:
            case QsoCheckStop::TimeAfter:
            case QsoCheckStop::TimeBad: {
                const int kind = r.stop == QsoCheckStop::TimeBefore ? 0 : (r.stop == QsoCheckStop::TimeAfter ? 1 : 2);
                static constexpr std::string_view kSuffix[] = {suffix::kBeforeWindow, suffix::kAfterWindow, suffix::kBadTime};
                message(msg::time_outside(m_app.profile, kind, m_s.OwnCall, r.stop_time, r.stop_record));
                m_s.TimeWindowRefusal = 1;
                refuse_a(kSuffix[kind]);
                w.File1.refresh_list();
                w.ClearHeaderBoxes();
                return;
            }
            case QsoCheckStop::OwnCall:
                message(msg::own_call_worked(r.stop_call, m_s.OwnCall, r.stop_record, r.stop_line));
                m_s.QsoCheckStopped = 1;
                problem();
                return;
            case QsoCheckStop::NoMode: {
                message(msg::no_mode(r.stop_line, r.stop_record, r.stop_prefix));
                const std::string code = m_s.CurrentBandCode;
                base::append_line(base::resolve(category_folder(code), base::safe_component(code + " control_log.txt")),
                                  base::pad_or_cut(m_s.OwnCall, 12) + " log privo del modo di emissione");
                m_r.EmptyModeFlag = 1;
                m_s.QsoCheckStopped = 1;
                return;
            }
            case QsoCheckStop::None: break;
        }
        if (r.failed) {
            problem();
            return;
        }

        m_s.TotalKm = r.total_km;
        m_s.DxKm = r.dx_km;
        if (r.dx_locator) m_s.DxLocator = *r.dx_locator;
        w.sommaqrb.set_text(base::digits(m_s.TotalKm));

        // A log whose every QSO scores nothing cannot be compared with its claim: it is refused
        // with its own reason.
        if (m_s.TotalKm == 0) {
            message(msg::zero_score());
            w.caricaedi.show();
            w.Marcafile.hide();
            w.Marcatura->set_enabled(false);
            refuse_a(suffix::kZeroScore);
            w.ClearHeaderBoxes();
            m_s.LogRejected = 1;
            return;
        }

        // Declared against computed score.
        const ScoreComparison c = compare_scores(m_s.ClaimedPointsValue, m_s.TotalKm);
        m_s.DeclaredScore = c.declared;
        m_s.DeclaredScoreText = c.declared_text;
        m_s.ComputedScoreText = c.computed_text;
        m_s.ScoreRatio = c.declared / m_s.TotalKm;
        m_s.ScoreRatioText = c.ratio_text;
        m_s.ScoreRatioValue = c.ratio_value;
        m_s.ScorePercent = c.percent;
        m_s.ScorePercentText = c.percent_text;
        w.percentuale.set_text(c.percent_text);
        auto paint = [](ui::TextBox& box, Tint tint) {
            if (tint == Tint::Green) box.set_back_color(ui::colors::kGreen);
            else if (tint == Tint::Red) box.set_back_color(ui::colors::kRed);
            else if (tint == Tint::Yellow) box.set_back_color(ui::colors::kYellow);
        };
        paint(w.percentuale, percent_tint(c.percent));
        paint(w.differenza, difference_tint(c.percent));
        m_s.ScoreDifference = c.difference;
        if (c.sign > 0) m_r.ScoreSign = "+";
        else if (c.sign < 0) m_r.ScoreSign = "-";
        w.differenza.set_text(m_r.ScoreSign + base::digits(c.difference));
        if (!m_r.ScoreSign.empty()) w.get<ui::Label>("Label64").set_caption("Diff " + m_r.ScoreSign);
        w.sommaqrb.set_text(base::digits(m_s.TotalKm));
        m_s.ComputedScore = m_s.TotalKm;

        // The station's error report gets its header (one: what an earlier reading wrote goes).
        const std::string band_text = records::intake_report_band_text(m_app.profile, m_s.CurrentBandCode);
        if (m_s.CurrentBandCode == "UNI") m_s.CurrentBandCode = m_app.profile.BandCode;
        const std::string code = m_s.CurrentBandCode;
        const auto header = records::ErrorReportHeader::at_intake(m_s.OwnCall, m_s.OwnLocator, m_s.DeclaredScoreText,
                                                                  band_text, code, m_s.ContestNameText, m_s.CategoryMonth);
        add_side_lines(SideLines::Kind::ReportHeader, code, records::error_report_file_name(code, m_s.OwnCall, m_s.CategoryMonth),
                       header.lines());
        if (r.duplicates_failed) {
            problem();
            return;
        }

        m_s.DuplicatesFound = r.detected_duplicates;
        w.doppi_rilevati.set_text(base::digits(static_cast<double>(m_s.DuplicatesFound)));
        w.finale.set_text(base::digits(m_s.ComputedScore));
        w.qsoerr.set_text(base::digits(static_cast<double>(m_s.ErrorQsoCount)));

        // The records read against the records declared.
        if (m_r.QsoRecordSpan + 1 != declared) {
            message(msg::record_count_differs(declared, m_r.QsoRecordSpan + 1));
            w.caricaedi.show();
            w.apri->set_enabled(true);
            w.Marcafile.hide();
            w.Marcatura->set_enabled(false);
            w.turbo.set_value(0);
            refuse_a(suffix::kRecordCount);
            w.File1.refresh_list();
            w.ClearHeaderBoxes();
            m_s.LogRejected = 1;
            return;
        }
        w.Marcafile.show();
        w.Marcatura->set_enabled(true);
        w.apri->set_enabled(false);
        w.Aggiorna.set_enabled(false);
        w.Info->set_enabled(false);
    } catch (const RunError& e) {
        if (e.is_write_failure()) throw;
        problem();
    }
}

}  // namespace intake
