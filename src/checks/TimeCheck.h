// TimeCheck.h — the QSO time check between two logs, as pure functions over the lines of the
// category's merged QSO file: the line table, the pairs of QSOs compared with their partners' logs,
// the 10-minute rule, the rows of the time-error list and the "errore time" record.
//
// Each mismatch is kept as data (TimeMismatch) beside the row the list shows, so the penalty of a
// confirmed time error is the QSO's full points whatever the length of the call, never a number
// read back from a cut row.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace checks {

// One line of the merged QSO file as the time check keeps it.
struct TimeCheckEntry {
    bool used = false;       // false for a line shorter than 12 characters
    std::string call;        // the worked call, right-trimmed
    std::string time;        // the time field, right-trimmed ("1012")
    std::string owner;       // the line's last 12 characters, right-trimmed
    double points = 0;       // the number the points field begins with
    std::string qso_number;  // the received number: "0000" + its digits, the last three ("012")
};

// A time whose first four characters are not all digits: the check cannot go on.
struct BadTimeCharacter {
    std::string after_date;  // the line after its date field
    std::string time_field;  // the time field as logged
    int position = 1;        // the first character that is not a digit (1 to 4)
    std::string owner;       // the line's last 12 characters: the log to correct
};

struct TimeTable {
    std::vector<TimeCheckEntry> entries;      // one per line, skipped ones included
    std::optional<BadTimeCharacter> bad_time; // the table stops at such a line
};
TimeTable build_time_table(const std::vector<std::string>& merged_lines);

// The three messages shown for a bad time character, in order.
std::vector<std::string> bad_time_messages(const BadTimeCharacter& bad);

// The received number as the list shows it: "0000" put before its digits, the last three kept
// (12 -> "012", 1234 -> "234", empty -> "000").
std::string qso_number_text(std::string_view received_number);

// Whole minutes between two HHMM times of the same day, without wrapping at midnight
// (2355 and 0005 are 1430 minutes apart). Each time is read from its first two and last two
// characters; empty when one is not a time of day.
std::optional<long long> minutes_apart(std::string_view a, std::string_view b);

// The tolerance: a difference above 10 minutes is a time error.
inline constexpr long long kTimeToleranceMinutes = 10;

// One QSO of the station that differs by more than the tolerance from its partner's record.
struct TimeMismatch {
    std::string qso_number;     // the partner's line's received number (3 characters)
    std::string own_time;       // as the station logged it
    std::string partner_time;   // as the partner logged it
    std::string partner_call;   // the worked call, right-trimmed
    long long difference = 0;   // minutes
    double points = 0;          // the station's QSO's points: the penalty of a confirmed error
};

struct TimeCheckResult {
    std::vector<TimeMismatch> mismatches;
    long long compared = 0;     // pairs compared
    std::optional<std::string> bad_pair;  // a time that is not a time of day: the station's and the partner's
};

// Every QSO of call (owner of its line) against every partner line that names call: the
// partner's line is owned by the worked call and works call. A QSO logged twice by either side
// gives one pair per combination.
TimeCheckResult check_times(const TimeTable& table, std::string_view call);

// The row of the time-error list: QSO number (3), a blank, the call, a blank, the station's time,
// a blank, the partner's time, a blank, the partner's call padded to 12, "*" and the difference
// padded to 6, the points as a number. The part from the call on is padded to at least 40
// characters and never cut, so the points stay whole for every call length.
std::string time_error_row(std::string_view call, const TimeMismatch& m);

// The caption of the list's column titles for a call of this length (4 to 8); none otherwise.
std::optional<std::string> time_list_caption(std::size_t call_length);

// The points of a mismatch as the row and the penalty show them ("57").
std::string points_text(const TimeMismatch& m);

// The "errore time" record: the row's QSO number, the partner's call (12), the two times, the
// difference mark ("*" and the minutes, 5 characters) and the points (4 characters).
std::string time_error_record(long long number, const TimeMismatch& m);

}  // namespace checks
