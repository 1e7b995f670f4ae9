// ErrorReport.cpp — header, records and summary of a station's error report.
#include "records/ErrorReport.h"


#include "base/Number.h"
#include "base/Text.h"
#include "records/RankingRecords.h"
#include "shell/BandProfile.h"

namespace records {

using base::pad_or_cut;

namespace {

// Builds the text lines of a station's error report and reads its records back. The header is
// filled by one of two factories and then turned into lines; the record builders hand fixed-width
// pieces to one joining function; the summary prints totals it is given. Columns 27 to 44 hold the
// error type, and the readers know a record by that text alone. penalty_refused uses those readers
// on the existing lines to decide whether another record may be written, so a change of width or
// wording affects both writing and reading.
constexpr std::size_t kRuleWidth = 77;

// Both header factories go through here, so the call has the same 12-column form whether it comes
// from the log or from a ranking row.
std::string header_call(std::string_view call) {
    return pad_or_cut(base::replace_all(call, "/", "_"), ErrorReportHeader::kCall.width);
}

}  // namespace

// --- ErrorReportHeader ---

std::vector<std::string> ErrorReportHeader::lines() const {
    std::vector<std::string> out;
    out.push_back(std::string(kRuleWidth, '='));
    out.push_back("         Lista errori  " + contest_name + "   " + category_month);
    // The ordinary form writes an empty line here, which keeps the header at kLineCount lines in
    // both forms.
    out.push_back(recreated
                      ? base::ansi("  ---->   il report degli errori originale è stato cancellato   <----- ")
                      : std::string());
    // " Call: " takes 7 columns, which puts the call at column 8, where ErrorReportHeader::kCall
    // expects it.
    out.push_back(" Call: " + pad_or_cut(call, kCall.width) + "Loc. " + pad_or_cut(locator, 6) +
                  "     Declared:" + pad_or_cut(declared, 7) + "  Banda" + band_text + "  Cat." + band_code);
    out.push_back(std::string(kRuleWidth, '-'));
    out.push_back(base::ansi("  n     Call     n° qso   Tipo errore       errore     corretto   err qrb"));
    return out;
}

ErrorReportHeader ErrorReportHeader::at_intake(std::string_view own_call, std::string_view own_locator,
                                               std::string_view declared_score_text,
                                               std::string_view band_text, std::string_view band_code,
                                               std::string_view contest_name,
                                               std::string_view category_month) {
    ErrorReportHeader h;
    h.contest_name = contest_name;
    h.category_month = category_month;
    h.call = header_call(own_call);
    h.locator = own_locator;
    h.declared = declared_score_text;
    h.band_text = band_text;
    h.band_code = band_code;
    return h;
}

ErrorReportHeader ErrorReportHeader::recreated_from(std::string_view ranking_row, std::string_view band_text,
                                                    std::string_view band_code, std::string_view contest_name,
                                                    std::string_view category_month) {
    ErrorReportHeader h;
    h.contest_name = contest_name;
    h.category_month = category_month;
    // A ranking row that is too short yields short or empty fields; they are padded here for the
    // call and in lines() for the locator and declared score.
    h.call = header_call(field(ranking_row, RankingLine::kCall));
    h.locator = field(ranking_row, RankingLine::kLocator);
    h.declared = base::left(field(ranking_row, RankingLine::kDeclared), 7);
    h.band_text = band_text;
    h.band_code = band_code;
    h.recreated = true;
    return h;
}

std::string intake_report_band_text(const shell::BandProfile& profile, std::string_view band_code) {
    return band_code == profile.BandCode || band_code == "UNI" ? profile.ErrorReportBandText : std::string();
}

// --- ErrorRecord ---

std::string_view error_type_text(ErrorKind kind) {
    // Each text must stay exactly 18 characters, blanks included: is_record compares all of them,
    // and a shorter one would also shift the columns behind it. The first 12 of the last text are
    // what is_unique_marking looks for.
    switch (kind) {
        case ErrorKind::Call: return "errore call       ";
        case ErrorKind::Locator: return "errore locator    ";
        case ErrorKind::NotInLog: return "NOT in LOG        ";
        case ErrorKind::Time: return "errore time       ";
        case ErrorKind::UniqueCall: return "call   unico      ";
    }
    return {};
}

std::string ErrorRecord::number_field(long long number, std::size_t max_chars) {
    std::string f = base::blanks(kNumber.width);
    // The number text brings its own sign column, so 12 is written as " 12" from column 2 and the
    // field reads "  12   ".
    overwrite(f, 2, base::left(base::number_text(static_cast<double>(number)), max_chars));
    return f;
}

std::string ErrorRecord::qso_number_field(std::string_view qso_number) {
    std::string n = base::trim(qso_number);
    // An empty number gets no zeros, so its field stays blank instead of reading "000".
    if (!n.empty() && n.size() < 3) n.insert(0, 3 - n.size(), '0');
    std::string f = base::blanks(kQsoNumber.width);
    overwrite(f, 1, n);
    return f;
}

namespace {

std::string record(const std::string& number, std::string_view call, const std::string& qso_number,
                   ErrorKind kind, const std::string& wrong, const std::string& correct,
                   const std::string& km) {
    // The widths add up to 7 + 12 + 7 + 18 + 12 + 12 = 68, which puts the distance at column 69.
    // The wrong and correct values are joined as they come, so each caller must bring them to 12
    // characters.
    return number + pad_or_cut(call, ErrorRecord::kCall.width) + qso_number +
           std::string(error_type_text(kind)) + wrong + correct + km;
}

// The distance at the end of the record: at least its 4 columns, and every digit of a distance of
// 10 000 km or more.
std::string km_field(std::string_view km) {
    return km.size() >= ErrorRecord::kKm.width ? std::string(km) : pad_or_cut(km, ErrorRecord::kKm.width);
}

}  // namespace

std::string ErrorRecord::call_error(long long number, std::string_view call, std::string_view qso_number,
                                    std::string_view corrected_call, std::string_view km) {
    std::string corrected = pad_or_cut(corrected_call, kCorrectValue.width);
    // The dash sits in column 68, just before the distance. km_of starts one column later and so
    // reads "-85" as 85, not as a negative number.
    corrected.back() = '-';
    return record(number_field(number), call, qso_number_field(qso_number), ErrorKind::Call,
                  pad_or_cut(call, kWrongValue.width), corrected, km_field(km));
}

std::string ErrorRecord::locator_error(long long number, std::string_view call, std::string_view qso_number,
                                       std::string_view logged_locator, std::string_view corrected_locator,
                                       std::string_view km) {
    // Both values come to 12 columns: 6 + 6 blanks for the logged locator, and 6 + 5 blanks + the
    // dash for a corrected locator of 6.
    return record(number_field(number), call, qso_number_field(qso_number), ErrorKind::Locator,
                  pad_or_cut(logged_locator, 6) + base::blanks(6), std::string(corrected_locator) + "     -",
                  km_field(km));
}

std::string ErrorRecord::not_in_log(long long number, std::string_view call, std::string_view km) {
    // There is no partner entry to compare with, so the QSO number and the wrong value stay blank;
    // 11 blanks and the dash still fill the correct value's 12 columns.
    return record(number_field(number), call, base::blanks(kQsoNumber.width), ErrorKind::NotInLog,
                  base::blanks(kWrongValue.width), base::blanks(11) + "-", km_field(km));
}

std::string ErrorRecord::time_error(long long number, std::string_view call, std::string_view row_prefix,
                                    std::string_view own_time, std::string_view partner_time,
                                    std::string_view difference_minutes, std::string_view km) {
    // Here the row prefix stands in the QSO number's 7 columns (3 + 4). The times fill 4 + 8 and 4
    // + 2 + 5 + 1, so both value fields keep their 12 columns.
    return record(number_field(number, 4), call, pad_or_cut(row_prefix, 3) + base::blanks(4), ErrorKind::Time,
                  pad_or_cut(own_time, 4) + base::blanks(8),
                  pad_or_cut(partner_time, 4) + "  " + pad_or_cut(difference_minutes, 5) + "-",
                  km_field(km));
}

std::string ErrorRecord::unique_call(long long number, std::string_view call, std::string_view qso_number) {
    // A marking carries the single digit "0" as its distance, unpadded, so the record ends at
    // column 69 and km_of reads 0 from it.
    return record(number_field(number), call, qso_number_field(qso_number), ErrorKind::UniqueCall,
                  pad_or_cut(call, kWrongValue.width), base::blanks(kCorrectValue.width), "0");
}

bool ErrorRecord::is_record(std::string_view line) {
    // A line that ends before column 44 gives a shorter field, which equals none of the
    // 18-character types.
    const std::string type = field(line, kType);
    for (ErrorKind k : {ErrorKind::Call, ErrorKind::Locator, ErrorKind::NotInLog, ErrorKind::Time,
                        ErrorKind::UniqueCall}) {
        if (type == error_type_text(k)) return true;
    }
    return false;
}

std::string ErrorRecord::call_of(std::string_view line) { return field(line, kCall); }

// Reading to the line's end matters for long distances: four columns alone would turn 10250 into
// 1025.
double ErrorRecord::km_of(std::string_view line) { return base::leading_number(base::mid(line, kKm.first)); }

bool ErrorRecord::is_unique_marking(std::string_view line) { return field(line, kUniqueTest) == "call   unico"; }

bool penalty_refused(const std::vector<std::string>& report_lines, std::string_view call,
                     PenaltyAction action) {
    // Recorded calls are 12 columns wide, so the call is padded the same way for the exact
    // comparison; the time error compares both sides without trailing blanks instead.
    const std::string call12 = pad_or_cut(call, ErrorRecord::kCall.width);
    const std::string call_trimmed = base::rtrim(call);
    for (const std::string& line : report_lines) {
        if (!ErrorRecord::is_record(line)) continue;
        const std::string recorded = ErrorRecord::call_of(line);
        switch (action) {
            case PenaltyAction::ErrorConfirmation:
                // A unique marking does not block a later error record for the same call. The
                // reverse does not hold: under UniqueMarking below, an existing record of either
                // sort refuses the marking.
                if (recorded == call12 && !ErrorRecord::is_unique_marking(line)) return true;
                break;
            case PenaltyAction::TimeError:
                if (base::rtrim(recorded) == call_trimmed && !ErrorRecord::is_unique_marking(line)) return true;
                break;
            case PenaltyAction::UniqueMarking:
                if (recorded == call12) return true;
                break;
        }
    }
    return false;
}

// --- ErrorSummary ---

std::vector<std::string> ErrorSummary::lines() const {
    // 44 blanks and a 33-character rule end at column 77, level with the header's rules. The
    // blanks also cover the type columns 27 to 44, so is_record does not take a summary line for
    // an error.
    const std::string indent = base::blanks(44);
    const std::string rule = indent + std::string(33, '-');
    // The three numbers start in the same column, 68: after 66 blanks and the dash, after 44 + 16
    // + 7, and after 44 + 11 + 12. A changed label needs its blanks changed with it.
    return {
        rule,
        base::blanks(66) + "-" + base::printed_number(km_deducted),
        indent + "Punti qrb validi" + base::blanks(7) + base::printed_number(recalculated_score),
        rule,
        indent + "FINAL SCORE" + base::blanks(12) + base::printed_number(final_score),
    };
}

}  // namespace records
