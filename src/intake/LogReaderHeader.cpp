// LogReaderHeader.cpp — the reader's header steps: the key test of the fixed REG1TEST lines,
// the header values into the window and the shared state, the own call and locator, power,
// antenna and heights, and the declared score fields of lines 28 to 36.
#include "base/Files.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "geo/Locator.h"
#include "intake/LogReader.h"
#include "intake/ReaderMessages.h"
#include "intake/ReaderRules.h"
#include "shell/MainWindow.h"

namespace intake {

using base::RunError;

namespace {
constexpr ui::Color kLightRed = ui::Color::rgb(255, 128, 128);
}  // namespace

// ---- Key test and lines 2 to 27 -----------------------------------------------------------

bool LogReader::check_header() {
    shell::MainWindow& w = m_w;
    for (const HeaderKeyRule& rule : header_key_rules()) {
        const std::string l = line(rule.line);
        if (header_key_matches(rule, l)) continue;
        message(rule.line == 1 ? std::string(rule.message) : msg::header_key_missing(rule.message, l));
        m_s.HeaderErrorFlag = 1;
        if (rule.stop) break;
    }
    if (m_s.HeaderErrorFlag == 1) {
        m_app.message(msg::header_refused(), ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        w.Marcafile.hide();
        w.Marcatura->set_enabled(false);
        refuse_a(suffix::kBadTitle);
        return false;
    }

    w.Nomedelfile.set_text(base::name_text(m_s.CurrentFilePath));
    m_s.LogHeader.clear();
    // Line 2: the contest name.
    m_s.LogHeader.set(2, line(2));
    w.NomeContest.set_text(value(2));
    // Line 3: the contest dates, divided by their ";" (or after 8 characters).
    std::string l3 = line(3);
    m_s.LogHeader.set(3, l3);
    if (l3.size() < 17) l3 = base::pad_or_cut(l3, 17);
    const ContestDates dates = split_contest_dates(l3.substr(6));
    w.datainizio.set_text(dates.start);
    w.Datafine.set_text(dates.end);

    // Line 4: the own call.
    m_s.LogHeader.set(4, line(4));
    const std::string pcall = value(4);
    // A control byte would go on into every file of the category, whose rows then no longer
    // read as rows.
    if (base::has_control_byte(pcall)) {
        message(msg::call_with_control_bytes(m_r.LogFileName));
        refuse_a(suffix::kControlInCall);
        w.ClearHeaderBoxes();
        return false;
    }
    // So would one in any other header line whose value goes into a file of the category (the
    // ranking row, the error report, the DX summary, the Contest Team list): refused before
    // anything of the log is written.
    if (const geo::edi::CopiedHeaderLine* copied = geo::edi::FirstControlByteLine([this](int n) { return line(n); })) {
        message(msg::header_line_with_control_bytes(m_r.LogFileName, copied->Line, copied->Key, copied->What));
        refuse_a(suffix::control_in_header(copied->Key));
        w.ClearHeaderBoxes();
        return false;
    }
    w.Callusato.set_text(pcall);
    std::optional<std::string> own = own_call_of(pcall);
    if (!own) {
        w.Callusato.set_back_color(kLightRed);
        message(msg::call_without_digit());
        refuse_a(suffix::kCallWithoutDigit);
        w.ClearHeaderBoxes();
        return false;
    }
    m_s.OwnCall = *own;

    return check_own_locator() && read_header_values();
}

bool LogReader::check_own_locator() {
    shell::MainWindow& w = m_w;
    m_s.LogHeader.set(5, line(5));
    const std::string v = value(5);
    if (v.empty()) {
        w.locusato.set_back_color(ui::colors::kRed);
        message(msg::locator_missing());
    }
    w.locusato.set_text(v);
    m_s.OwnLocator = m_s.OwnLocatorWork = base::upper(v);
    m_s.OwnLocator6 = m_s.SummaryLocator = base::pad_or_cut(base::upper(base::left(v, 6)), 6);
    // A locator shorter than 6 characters raises RunError 5 here: the general failure.
    if (geo::FirstInvalidLocatorCharacter(m_s.OwnLocator) != 0) {
        // Nothing has been written for this log but complete files: the program may end.
        w.locusato.set_back_color(ui::colors::kRed);
        message(msg::locator_wrong());
        m_app.terminate();
    }
    if (base::starts_with(m_s.OwnCall, "I") && !base::starts_with(m_s.OwnLocator, "JN") &&
        !base::starts_with(m_s.OwnLocator, "JM")) {
        const ui::MsgResult answer = m_app.message(msg::locator_not_italian(m_s.OwnLocator), ui::MsgButtons::YesNoCancel,
                                                   ui::MsgIcon::Critical, msg::kLocatorQuestionTitle,
                                                   ui::MsgDefault::Second);  // No, the safe answer, on Enter
        if (answer == ui::MsgResult::No) {
            refuse_a(suffix::kLocatorNotItalian);
            w.ClearHeaderBoxes();
            return false;
        }
        if (answer != ui::MsgResult::Yes) return false;  // cancelled: the log stays, the boxes keep their values
    }
    return true;
}

bool LogReader::read_header_values() {
    shell::MainWindow& w = m_w;
    // The box of each line 6 to 27 (none for lines 8, 11 and 15; 24, 26, 27 have rules of their own).
    auto box_of = [&w](int n) -> ui::TextBox* {
        switch (n) {
            case 6: return &w.codscambiato;
            case 7: return &w.qthcontest;
            case 9: return &w.categoria;
            case 10: return &w.frequenza;
            case 12: return &w.nomecognome;
            case 13: return &w.callmio;
            case 14: return &w.indirizzo;
            case 16: return &w.codicepostale;
            case 17: return &w.citta;
            case 18: return &w.nazione;
            case 19: return &w.telefono;
            case 20: return &w.BBS;
            case 21: return &w.altriop;
            case 22: return &w.altriop2;
            case 23: return &w.trasmettitore;
            case 24: return &w.potenza;
            case 25: return &w.ricevitore;
            case 26: return &w.antenna;
            default: return nullptr;
        }
    };
    for (int n = 6; n <= 27; ++n) {
        const std::string l = line(n);
        m_s.LogHeader.set(static_cast<std::size_t>(n), n == 11 ? base::upper(l) : l);
        const std::string v = value(n);
        if (ui::TextBox* box = box_of(n)) box->set_text(v);
        if (n == 24) m_s.SummaryPower = power_of(v).summary;
        if (n == 26) m_s.SummaryAntenna = base::pad_or_cut(v, 20);
        if (n == 27) {
            const HeightRule h = heights_of(v);
            w.altezzadaterra.set_text(h.above_ground);
            w.asl.set_text(h.asl_shown);
            if (h.asl_red) w.asl.set_back_color(ui::colors::kRed);
            m_s.SummaryAsl = h.summary;
        }
    }
    m_s.ClubText = w.club.text();
    return true;
}

// ---- Declared score fields, lines 28 to 36 ------------------------------------------------

bool LogReader::read_score_fields() {
    shell::MainWindow& w = m_w;

    // Line 28: valid QSOs and band multiplier.
    const std::string l28 = line(28);
    m_s.LogHeader.set(28, l28);
    const ValidQsoRule q = valid_qsos_of(value(28));
    m_s.LogLineBuffer[28] = base::left(l28, 6) + q.value;
    w.qsovalidi.set_text(q.count);
    m_s.SummaryQsoCount = q.summary;
    if (q.zero) {
        message(msg::zero_valid_qsos());
        w.caricaedi.show();
        w.Marcafile.hide();
        refuse_a(suffix::kNoQsoCount);
        show_count();
        return false;
    }
    w.moltdiband.set_text(q.multiplier);

    // Line 29: claimed points, digits only.
    const std::string l29 = line(29);
    m_s.LogHeader.set(29, l29);
    const std::string claimed = value(29);
    w.puntiqrb.set_text(claimed);
    m_s.ClaimedPointsValue = claimed;
    const ClaimedPointsVerdict verdict = claimed_points_verdict(claimed);
    if (verdict != ClaimedPointsVerdict::Ok) {
        message(verdict == ClaimedPointsVerdict::Empty ? msg::claimed_points_missing()
                                                       : msg::claimed_points_not_digits(l29));
        w.caricaedi.show();
        w.Marcafile.hide();
        refuse_a(suffix::kNoClaimedPoints);
        show_count();
        return false;
    }
    m_s.SummaryClaimedPoints = claimed_points_summary(claimed);

    // Lines 30 to 35: squares, exchanges, countries with their bonus lines; shown only.
    for (int n = 30; n <= 35; ++n) {
        const std::string l = line(n);
        if (n != 35) m_s.LogHeader.set(static_cast<std::size_t>(n), l);
        if (l.size() < 6) {
            // A line holding only its key has no value: the general failure, after the line's
            // own message (line 34 shares the message of line 33).
            if (n <= 34) message(msg::header_line_altered(n == 34 ? 33 : n));
            throw RunError(base::kInvalidCall, "header line " + std::to_string(n) + " holds only its key");
        }
        const std::string v = l.substr(6);
        ui::TextBox* three[3] = {nullptr, nullptr, nullptr};
        switch (n) {
            case 30: three[0] = &w.squares, three[1] = &w.bonuswwl, three[2] = &w.moltwwl; break;
            case 32: three[0] = &w.numscambi, three[1] = &w.bonuscambi, three[2] = &w.moltscambi; break;
            case 34: three[0] = &w.paesiDXCC, three[1] = &w.BonusDXCC, three[2] = &w.moltDXCC; break;
            case 31: w.Puntibonus.set_text(v); break;
            case 33: w.pbscambi.set_text(v); break;
            default: w.PuntiDXCC.set_text(v); break;
        }
        if (three[0]) {
            if (auto parts = three_sub_fields(v))
                for (int k = 0; k < 3; ++k) three[k]->set_text((*parts)[static_cast<std::size_t>(k)]);
        }
    }

    // Line 36: the total; "CToSc=" alone stands for the claimed points.
    const std::string l36 = line(36);
    m_s.LogHeader.set(36, l36);
    w.QRB.set_text(l36 == "CToSc=" ? claimed : value(36));
    if (w.QRB.text().empty()) {
        message(msg::total_missing());
        w.caricaedi.show();
        w.Marcafile.hide();
        refuse_a(suffix::kNoTotal);
        show_count();
        w.ClearHeaderBoxes();
        return false;
    }
    return true;
}

}  // namespace intake
