// ErrorReport.h — a station's error report: its six-line header, its error records, the summary
// block of a stored check, and the one-penalty rule that the records carry.
//
// The report "<code>-<call> Lista errori <MONTH>.err" is written one whole line at a time; the
// lines here carry no line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/Columns.h"

namespace shell { struct BandProfile; }

namespace records {

// The six header lines. The intake writes the created form; a confirmation that finds the
// report missing writes the re-created form, whose line 3 says that the original was deleted.
struct ErrorReportHeader {
    std::string contest_name;   // ContestNameText
    std::string category_month; // "GENNAIO 2024"
    std::string call;           // 12, "/" written as "_"
    std::string locator;        // 6
    std::string declared;       // 7
    std::string band_text;      // " 144 Mhz", " 144M" or empty
    std::string band_code;      // CurrentBandCode
    bool recreated = false;

    static constexpr Columns kCall{8, 12};  // in line 4
    // The header's lines at the top of every report; the records and the summary follow.
    static constexpr std::size_t kLineCount = 6;

    std::vector<std::string> lines() const;

    // The form written at intake: the owner's call and locator, the declared score text
    // (DeclaredScoreText: signed_field(score, 7)).
    static ErrorReportHeader at_intake(std::string_view own_call, std::string_view own_locator,
                                       std::string_view declared_score_text, std::string_view band_text,
                                       std::string_view band_code, std::string_view contest_name,
                                       std::string_view category_month);
    // The re-created form, from the ranking row of the station under check: call (1-12),
    // locator (14-19) and the first 7 characters of the declared score (58-64).
    static ErrorReportHeader recreated_from(std::string_view ranking_row, std::string_view band_text,
                                            std::string_view band_code, std::string_view contest_name,
                                            std::string_view category_month);
};

// The band text of a header written at intake: the profile's " 144 Mhz" (" 432 Mhz") for the
// profile's own category code or "UNI", else empty.
std::string intake_report_band_text(const shell::BandProfile& profile, std::string_view band_code);

// The error types, each 18 characters, written exactly so ("NOT in LOG" with a lower-case "in").
enum class ErrorKind { Call, Locator, NotInLog, Time, UniqueCall };
std::string_view error_type_text(ErrorKind kind);

// One error line of the report: 72 characters (the "call   unico" record 69).
struct ErrorRecord {
    static constexpr Columns kNumber{1, 7};
    static constexpr Columns kCall{8, 12};
    static constexpr Columns kQsoNumber{20, 7};
    static constexpr Columns kType{27, 18};
    static constexpr Columns kWrongValue{45, 12};
    static constexpr Columns kCorrectValue{57, 12};
    static constexpr Columns kKm{69, 4};
    static constexpr Columns kUniqueTest{27, 12};  // "call   unico"
    static constexpr std::size_t kLength = 72;

    // The number field: seven blanks with the record number written from column 2 as a signed
    // number, at most max_chars characters (3: 1 to 99 fit, 100 keeps " 10"; the time-error
    // record writes 4).
    static std::string number_field(long long number, std::size_t max_chars = 3);
    // The QSO number field: the number as the list row shows it, blanks removed, with leading
    // zeros up to 3 digits, then blanks to 7 (7 -> "007    "; 4 digits take 4 columns).
    static std::string qso_number_field(std::string_view qso_number);

    // The records, by type. call is the worked call as the list row holds it (12, "/" kept);
    // qso_number as the row shows it; km the QSO's distance: 4 columns from 69 ("85  "), and
    // every digit of a longer one, so a distance of 10 000 km or more ends the record at 73.
    static std::string call_error(long long number, std::string_view call, std::string_view qso_number,
                                  std::string_view corrected_call, std::string_view km);
    // The logged locator fills 6 columns; the corrected locator is written as given, followed
    // by "     -" (a corrected locator of another length than 6 shifts the rest of the line).
    static std::string locator_error(long long number, std::string_view call, std::string_view qso_number,
                                     std::string_view logged_locator, std::string_view corrected_locator,
                                     std::string_view km);
    static std::string not_in_log(long long number, std::string_view call, std::string_view km);
    // row_prefix: the first 3 characters of the time-error row; own and partner times 4
    // characters (HHMM); the difference in minutes 5 characters.
    static std::string time_error(long long number, std::string_view call, std::string_view row_prefix,
                                  std::string_view own_time, std::string_view partner_time,
                                  std::string_view difference_minutes, std::string_view km);
    static std::string unique_call(long long number, std::string_view call, std::string_view qso_number);

    // Whether a report line is an error record: its columns 27-44 hold one of the types.
    // Header and summary lines are not.
    static bool is_record(std::string_view line);
    static std::string call_of(std::string_view line);   // columns 8-19
    // The distance of a record: the number from column 69, its digits read to the end of the line.
    static double km_of(std::string_view line);
    static bool is_unique_marking(std::string_view line); // columns 27-38 read "call   unico"
};

// The one-penalty rule: a worked call has at most one error record that is not a
// "call   unico" marking.
enum class PenaltyAction {
    ErrorConfirmation,  // compares the 12 characters of the call; "call   unico" records do not count
    TimeError,          // the same, comparing the calls without trailing blanks
    UniqueMarking,      // any record of the call refuses, "call   unico" included
};
// True when the report's lines forbid writing the action's record for call.
bool penalty_refused(const std::vector<std::string>& report_lines, std::string_view call,
                     PenaltyAction action);

// The five lines that close a stored check: km deducted, valid QRB points and final score,
// each as a printed number.
struct ErrorSummary {
    double km_deducted = 0;
    double recalculated_score = 0;
    double final_score = 0;

    std::vector<std::string> lines() const;
};

}  // namespace records
