// QsoCheck.h — the check and scoring of a read log's QSO records, as a pure function over the
// lines of its QSO section.
//
// The window side (LogReader::LogCheckAndScore) writes the section copy, shows the messages,
// moves a refused log and fills the boxes; this part decides, record by record, what the
// records hold: the time window, the own call, the mode codes, the distance of each QSO from
// the station's own locator, the longest QSO, the total and the duplicates.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "intake/ReaderState.h"

namespace intake {

struct QsoCheckParams {
    std::string own_call;      // OwnCall, 12 characters
    std::string own_locator;   // OwnLocator in capitals; its first 6 characters form a valid locator
    long declared_records = 0; // QsoRecordsDeclared: records after it are not split
    std::string window_first;  // "1000": the first QSO time inside the contest
    std::string window_last;   // "1101": the last
};

// Why the loop stopped before the last record.
enum class QsoCheckStop {
    None,
    TimeBefore,  // a time before the window
    TimeAfter,   // a time after it
    TimeBad,     // a time of another length than 4
    OwnCall,     // a QSO with the log's own call
    NoMode,      // a record without mode code (its call is not "ERROR")
};

// A worked locator that scores 0 km and is reported (not on a record ending ";D").
struct LocatorWarning {
    long line = 0;         // QSO number n
    std::string locator;   // WorkedLocatorText (empty when the field was empty)
    std::string call;      // worked call cut to 12, trailing blanks removed
};

struct QsoCheckResult {
    QsoCheckStop stop = QsoCheckStop::None;
    long stop_line = 0;          // n of the record that stopped the loop
    std::string stop_record;     // that record as read
    std::string stop_time;       // its time field as written
    std::string stop_call;       // its worked call, trimmed
    std::string stop_prefix;     // the record up to and including the ";" after the call

    long lines = 0;              // n after the loop: the last line number read
    long error_count = 0;        // lines holding "ERROR"
    long ssb_count = 0, cw_count = 0;
    double total_km = 0;         // the computed score: records marked ";D" or repeating an earlier call add nothing
    double dx_km = 0;
    std::optional<std::string> dx_locator;  // the locator of the longest QSO, as written
    std::vector<LocatorWarning> warnings;   // in record order
    // One slot per line number (index n - 1): the entry of a record that was split.
    std::vector<std::optional<QsoEntry>> slots;
    long detected_duplicates = 0;
    // The check failed: a record lacked a separator its step needs, or a record to keep lay
    // beyond kMaxQsoLines. What was found before stays (warnings included).
    bool failed = false;
    // The loop ended, but the section had more than kMaxQsoLines lines (the ones past the table
    // were not kept): the duplicate count fails, after the score and the report's header.
    bool duplicates_failed = false;
};

// Lines of a section copy above this number do not fit the record table: the check fails.
inline constexpr long kMaxQsoLines = 1499;

// The distance of one QSO from the station's own locator: 1 km when the worked locator equals
// the own one (or, once a square is completed with "MM", names the same point); the QRB for a
// valid 6-character locator (4 characters completed); no value for any other locator.
std::optional<int> qso_km(std::string_view own_locator, std::string_view worked_locator);

// Checks the lines of the section copy (upper-cased, empty lines left out).
QsoCheckResult check_qso_section(const std::vector<std::string>& section, const QsoCheckParams& params);

// The duplicate count over the checked lines: a line counts when its call is empty (also a line
// the check did not split), when it ends ";D", or when a later unmarked line not holding
// "ERROR" has the same call.
long count_detected_duplicates(const std::vector<std::string>& lines,
                               const std::vector<std::optional<QsoEntry>>& slots);

// The comparison of the declared score with the computed one.
struct ScoreComparison {
    double declared = 0;        // DeclaredScore
    std::string declared_text;  // DeclaredScoreText: signed, 7
    std::string computed_text;  // ComputedScoreText: signed, 10
    std::string ratio_text;     // ScoreRatioText: first 6 characters of declared / computed
    double ratio_value = 0;     // ScoreRatioValue
    float percent = 0;          // ScorePercent: ratio_value * 100 - 100
    std::string percent_text;   // first 5 characters of the percentage and " %"
    double difference = 0;      // |computed - declared|
    int sign = 0;               // +1 declared above computed, -1 below, 0 equal
};
// computed must not be 0 (the caller refuses such a log first).
ScoreComparison compare_scores(std::string_view claimed_points, double computed);

// The colours of the two score boxes by the percentage P: the percentage box green below 3,
// red above 5; the difference box green from 0 to 3, yellow above 3; otherwise unchanged.
enum class Tint { Unchanged, Green, Red, Yellow };
Tint percent_tint(float percent);
Tint difference_tint(float percent);

}  // namespace intake
