// RankingRecords.h — the category ranking file: its header, its 122-column row and the
// error-percentage field.
//
// The ranking "<code> Classifica Mensile 144 <month>.cla" holds the RankingHeader as line 1 and
// one RankingLine per station. The insertion writes a station's first row with blank check
// columns; the checks rebuild the row from its first 91 columns and the current error counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "records/Columns.h"

namespace records {

// Line 1 of every category ranking and of every ranking by call area (126 characters).
inline constexpr std::string_view RankingHeader =
    "  Call       Locator Aslm  Antenna             Pwr  Qso Declared ODX        DX    Ricalc.  Err  "
    "ErrQRB  P.QRB       %   Y/R   ";
// The text the loader looks for in the header, and where it stands.
inline constexpr std::string_view kRankingHeaderProbe = " Pwr  Qso Declared";
inline constexpr std::size_t kRankingHeaderProbeColumn = 47;

// The declared power field of a row: the power in watts, above 500 taken as 500, as a signed
// number blank-padded or cut to 5 (750 -> " 500 ").
std::string power_field(double watts);

// How the error percentage was reached; the checks keep these steps in their shared values.
struct ErrorPercent {
    float r = 0;             // 100 * (100 * errors / QSOs), single precision
    std::string r_text;      // r as text, its first 6 characters
    double v = 0;            // r_text read back
    float p = 0;             // |v / 100|, single precision: the percentage
    std::string t;           // p as text, with ".0" when it has no point, trimmed
    std::string field;       // the 8-character ErrorPercentField
};

// The error-percentage field (8 characters): the percentage, truncated and never rounded, in
// positions 1-4, "%" in 5, blanks in 6-7, the Young/Rookie mark in 8 (" 0.0%  Y", "12.5%   ",
// " .33%  R", " 100%   "). A QSO count of 0 raises RunError 11 (6 with no errors), as the
// division does.
ErrorPercent compute_error_percent(long long errors, double qso_count, char mark);
std::string error_percent_field(long long errors, double qso_count, char mark);

// The values of a station's first row, as the reader took them from the log's header.
// Each text is blank-padded or cut to its column width when the row is formed.
struct NewRankingRow {
    std::string call;                 // OwnCall
    std::string locator;              // PWWLo in capitals
    std::string asl;                  // height above sea level
    std::string antenna;
    std::string power;                // power_field(watts)
    std::string qso_count;            // declared valid QSOs (the number before ";")
    std::string declared;             // declared score
    std::string odx_call;
    std::string odx_km;
    std::string recalculated_score;   // ComputedScoreText: signed_field(total km, 10)
    char mark = ' ';                  // YoungRookieMark: ' ', 'Y' or 'R'
};

// The 122-column ranking row.
struct RankingLine {
    static constexpr Columns kCall{1, 12};
    static constexpr Columns kLocator{14, 6};
    static constexpr Columns kAsl{22, 5};
    static constexpr Columns kAntenna{27, 20};
    static constexpr Columns kPower{47, 5};
    static constexpr Columns kQsoCount{53, 5};
    static constexpr Columns kDeclared{58, 8};
    static constexpr Columns kOdxErrorMark{65, 1};   // last column of kDeclared
    static constexpr Columns kOdxCall{66, 10};
    static constexpr Columns kOdxKm{77, 5};
    static constexpr Columns kRecalculatedScore{82, 10};
    static constexpr Columns kErrorCount{92, 5};
    static constexpr Columns kErrorKm{97, 8};
    static constexpr Columns kFinalScore{105, 10};
    static constexpr Columns kErrorPercent{115, 8};
    static constexpr Columns kYoungRookieMark{122, 1};
    static constexpr std::size_t kLength = 122;
    // The first columns that a rebuild keeps.
    static constexpr std::size_t kKeptByRebuild = 91;

    // Columns as the checks read them back (narrower than the fields they lie in).
    static constexpr Columns kQsoCountRead{53, 4};            // counts up to 9999
    static constexpr Columns kRecalculatedScoreRead{82, 8};
    static constexpr Columns kOdxCallRead{66, 11};
    static constexpr Columns kCheckColumns{92, 10};           // the unchecked test
    // The sort key: the number in columns 106-113, read together with the sign column 105
    // (blank for a score not below zero) so that a negative final score sorts below zero.
    static constexpr Columns kSortKey{105, 9};

    // " 0    0   ": the check columns of a station checked with no error.
    static constexpr std::string_view CheckedNoErrorMark = " 0    0   ";

    // The first row of a station: header fields, the recalculated score, blank check columns,
    // the recalculated score again as final score, and the percentage field for 0 errors.
    static std::string first_row(const NewRankingRow& row);

    // The row rebuilt by the checks: the first 91 columns of the current row, then the error
    // count (5), the km deducted (8), the final score (10), the percentage field, and the
    // list item's own columns after 122 (tail) unchanged.
    static std::string rebuild(std::string_view current_row, long long error_count, double error_km,
                               double final_score, double qso_count, char mark,
                               std::string_view tail = {});

    // The row with its column 65 set to "*" (an error on the QSO with the station's ODX call)
    // or to a blank (the start of a check). A row shorter than 65 is returned unchanged.
    static std::string with_odx_error_mark(std::string_view row, bool marked);

    // What the checks read back.
    static std::string call(std::string_view row);               // 1-12, trailing blanks removed
    static std::string locator(std::string_view row);            // 14-19, trailing blanks removed
    static double qso_count(std::string_view row);               // number in 53-56
    static double recalculated_score(std::string_view row);      // number in 82-89
    static double final_score(std::string_view row);             // number in 105-114, its sign included
    static std::string odx_call(std::string_view row);           // 66-76, blanks removed both sides
    static char mark(std::string_view row);                      // 122; blank when the row is shorter
    static double sort_key(std::string_view row);                // number in (105)106-113

    // The one test of an unchecked station: columns 92 to 101 are ten blanks. The header line
    // never counts (its columns there are not blank), nor does a row too short to hold them.
    static bool is_unchecked(std::string_view row);
    static bool is_checked_no_error(std::string_view row);
};

}  // namespace records
