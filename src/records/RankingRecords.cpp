// RankingRecords.cpp — the ranking row, its error-percentage field and the readers of the checks.
#include "records/RankingRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"

namespace records {

using base::pad_or_cut;

namespace {

// A single-precision value as text, the way the original's implicit conversion writes it:
// up to 7 significant digits, "0." kept before a fraction, no leading blank ("33.33333").
std::string single_text(float value) {
    // Also catches negative zero, which the format below would print as "-0".
    if (value == 0.0f) return "0";
    char buf[32];
    // G drops trailing zeros and changes to an exponent for very large or very small values. The
    // decimal mark follows the C locale, and the code that uses this text looks for a point.
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    return buf;
}

// The same value in the signed number-text form: a blank (or "-") first and no zero before
// the point of a fraction (" .33333", " 14.285").
std::string single_number_text(float value) {
    std::string s = single_text(value);
    // The prefix test leaves "10.5" alone and turns "0.5" into ".5" and "-0.5" into "-.5".
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s[0] == '-' ? s : " " + s;
}

}  // namespace

std::string power_field(double watts) { return signed_field(std::min(watts, 500.0), RankingLine::kPower.width); }

ErrorPercent compute_error_percent(long long errors, double qso_count, char mark) {
    // Must come before the division: floating-point division by zero would normally give infinity
    // or NaN and raise nothing.
    if (qso_count == 0) {
        // The original divides by the count and stops on the run-time error of the division.
        if (errors == 0) throw base::RunError(base::kOverflow, "error percentage of 0 QSOs");
        throw base::RunError(base::kDivisionByZero, "error percentage of 0 QSOs");
    }
    ErrorPercent e;
    e.r = static_cast<float>(100.0 * (100.0 * static_cast<double>(errors) / qso_count));
    // Cutting the text is what truncates the percentage. With 2 errors in 3 QSOs, r is 6666.667,
    // its text "6666.6", p 66.666 and the field starts "66.6%"; rounding would have shown 66.7.
    e.r_text = base::left(single_text(e.r), 6);
    e.v = base::leading_number(e.r_text);
    e.p = static_cast<float>(std::fabs(e.v / 100.0));
    std::string t = single_number_text(e.p);
    // A whole percentage needs the point to fill its places: 0 becomes "0.0" and 5 becomes "5.0".
    if (!base::contains(t, ".")) t += ".0";
    e.t = base::trim(t);

    // Placed by overwriting eight blanks, never by inserting.
    std::string f = base::blanks(8);
    const double p = e.p;
    // From 100 on, three digits go to positions 2-4; from 10 on, four characters go to 1-4. A
    // smaller value starts at 2 and may reach 5, as ".333" does.
    if (p >= 99.999999) overwrite(f, 2, base::left(e.t, 3));
    else if (p > 9.999999) overwrite(f, 1, base::left(e.t, 4));
    else overwrite(f, 2, base::left(e.t, 4));
    // Written after the digits on purpose, as it covers a fourth character in position 5: ".333"
    // ends as " .33%". Overwrite counts from 1, while the index for the mark below counts from 0
    // and so means position 8.
    overwrite(f, 5, "% ");
    f[7] = mark;
    e.field = f;
    return e;
}

std::string error_percent_field(long long errors, double qso_count, char mark) {
    return compute_error_percent(errors, qso_count, mark).field;
}

// --- RankingLine ---

std::string RankingLine::first_row(const NewRankingRow& r) {
    // Nothing is deducted yet, so the same text serves as recalculated and as final score.
    const std::string score = pad_or_cut(r.recalculated_score, kRecalculatedScore.width);
    // The single and double blanks fill columns 13, 20-21, 52 and 76, which belong to no field.
    // The blank error columns are what is_unchecked later recognises. A QSO count that reads as 0
    // makes the percentage field throw, and no row is returned.
    return pad_or_cut(r.call, kCall.width) + " " + pad_or_cut(r.locator, kLocator.width) + "  " +
           pad_or_cut(r.asl, kAsl.width) + pad_or_cut(r.antenna, kAntenna.width) +
           pad_or_cut(r.power, kPower.width) + " " + pad_or_cut(r.qso_count, kQsoCount.width) +
           pad_or_cut(r.declared, kDeclared.width) + pad_or_cut(r.odx_call, kOdxCall.width) + " " +
           pad_or_cut(r.odx_km, kOdxKm.width) + score + base::blanks(kErrorCount.width) +
           base::blanks(kErrorKm.width) + score +
           error_percent_field(0, base::leading_number(r.qso_count), r.mark);
}

std::string RankingLine::rebuild(std::string_view current_row, long long error_count, double error_km,
                                 double final_score, double qso_count, char mark, std::string_view tail) {
    // The kept part ends with the recalculated score, so a rebuilt row can be rebuilt again
    // without adding up deductions. The mark in column 122 and any text after it lie outside that
    // part; the caller has to read them from the old row and pass them in.
    return base::left(current_row, kKeptByRebuild) +
           signed_field(static_cast<double>(error_count), kErrorCount.width) +
           signed_field(error_km, kErrorKm.width) + signed_field(final_score, kFinalScore.width) +
           error_percent_field(error_count, qso_count, mark) + std::string(tail);
}

std::string RankingLine::with_odx_error_mark(std::string_view row, bool marked) {
    std::string out(row);
    overwrite(out, kOdxErrorMark.first, marked ? "*" : " ");
    return out;
}

std::string RankingLine::call(std::string_view row) { return base::rtrim(field(row, kCall)); }
std::string RankingLine::locator(std::string_view row) { return base::rtrim(field(row, kLocator)); }
double RankingLine::qso_count(std::string_view row) { return base::leading_number(field(row, kQsoCountRead)); }
double RankingLine::recalculated_score(std::string_view row) {
    return base::leading_number(base::rtrim(field(row, kRecalculatedScoreRead)));
}
std::string RankingLine::odx_call(std::string_view row) { return base::trim(field(row, kOdxCallRead)); }
char RankingLine::mark(std::string_view row) {
    std::string m = field(row, kYoungRookieMark);
    // Reading the first character of an empty std::string would give a NUL, which would then pass
    // into a rebuilt row.
    return m.empty() ? ' ' : m[0];
}
double RankingLine::final_score(std::string_view row) { return base::leading_number(field(row, kFinalScore)); }

// Nine columns hold the sign and eight characters of the score; final_score takes one column more.
double RankingLine::sort_key(std::string_view row) { return base::leading_number(field(row, kSortKey)); }

bool RankingLine::is_unchecked(std::string_view row) {
    // A rebuild puts at least one digit into the error count, so a row that has been through it no
    // longer matches, even with no errors.
    return field(row, kCheckColumns) == base::blanks(kCheckColumns.width);
}

bool RankingLine::is_checked_no_error(std::string_view row) {
    // The ten columns cover the error count and the first five of the kilometres, so both have to
    // be 0: " 0   " followed by " 0   ".
    return field(row, kCheckColumns) == CheckedNoErrorMark;
}

}  // namespace records
