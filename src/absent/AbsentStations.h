// AbsentStations.h — the absent-stations computations as pure functions over the category files'
// lines: the Italian calls on air and the ones that sent no log, their list lines and shares, and
// the theoretical log of one absent call with its position in the category ranking.
//
// The window (AbsentWindow) reads the files, calls these and moves the results into its controls.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace absent {

// The worked-call field every list line carries: 12 characters, blank-padded.
inline constexpr std::size_t kCallFieldWidth = 12;

// One Italian call on air: its 12-character field immediately followed by the number of library
// lines that carry it, in digits ("IZ1AAA      3").
struct OnAirCallLine {
    static std::string text(std::string_view field, long long count);
    static std::string field(std::string_view line);  // the first 12 characters
    static long long count(std::string_view line);    // the digits after them
};

// One absent call as the ordered lists show it: the count right-aligned in count_width characters
// (3 unless a count of the list needs more), four blanks and the 12-character field
// (" 12    IZ1AAA      "). Right-aligned counts of one width sort by value as text.
struct AbsentListLine {
    static constexpr std::size_t kCountWidth = 3;
    static std::string text(long long count, std::string_view field, std::size_t count_width = kCountWidth);
    // The call of a list line: what follows the count, without the surrounding blanks. The
    // window's placeholder entry "Lista" gives "ta", as the 4th character onwards did.
    static std::string call(std::string_view line);
};

// A share as a percentage with one decimal and the Italian decimal comma: 1 of 8 -> "12,5%".
// The whole must be above 0.
std::string share_text(long long part, long long whole);

// The entrants file read as the computation reads it: the call of each line (characters 1-12
// without blanks) up to the first line whose call is blank.
struct Entrants {
    std::vector<std::string> calls;  // one per line read: the logs sent
    long long distinct = 0;          // calls that no earlier line has (letter case counting)
};
Entrants read_entrants(const std::vector<std::string>& lines);

// The worked-call field of a library line: characters 13 to 24 as stored (shorter when the line
// is shorter). A field whose first character is "I" is Italian; any other, the empty one too, is
// foreign.
std::string worked_call_field(std::string_view library_line);
bool is_italian(std::string_view field);

// The computation over the entrants and the worked-call fields of the library.
struct AbsentCount {
    long long foreign_lines = 0;             // library lines with a foreign call
    std::vector<std::string> italian_lines;  // the Italian fields, in list order (one per line)
    std::vector<std::string> on_air;         // OnAirCallLine of each Italian call, in list order
    std::vector<std::string> absent;         // OnAirCallLine of each call that sent no log
    std::vector<std::string> ascending;      // AbsentListLine of each absent call, fewest first
    std::vector<std::string> descending() const;  // the same lines, most-worked first
};
AbsentCount count_absent(const std::vector<std::string>& entrant_calls, const std::vector<std::string>& fields);

// ---- The theoretical log of one absent call ------------------------------------------------

// One line of the rebuilt log: "001", a blank, the band text (" 144 ita  "), the owner's 12-character
// call, the worked call blank-padded to 12, the locator without trailing blanks, five blanks and the
// points without trailing blanks.
std::string rebuilt_log_line(std::string_view band_text, std::string_view owner12, std::string_view call,
                             std::string_view locator, std::string_view points);

// A line that could not be split stops the trace: the error number and the place it was raised.
struct TraceFailure {
    int number = 0;
    int place = 0;
};

struct TheoreticalLog {
    std::vector<std::string> lines;  // in the merged file's order
    long long qsos = 0;
    double km = 0;
    int highest_serial = 0;          // the received serial is taken as "001": 1 once a QSO is found
    std::optional<TraceFailure> failure;  // the lines and counts are those gathered before it
};

// Every line of the merged QSO file whose worked call (without trailing blanks) equals call
// exactly. Lines shorter than 12 characters are skipped.
TheoreticalLog trace_serial_numbers(const std::vector<std::string>& merged_lines, std::string_view call,
                                    std::string_view band_text);

// The place a score would take in the category ranking (lines: header, then the station rows in
// descending order of final score).
struct TheoreticalPosition {
    bool applicable = false;  // false when every station row is unchecked: "no applic."
    std::string caption;      // "4 su 5"
    long long place = 0;      // the rank the search stopped at (station rows + 1 when none is lower)
};
TheoreticalPosition theoretical_position(const std::vector<std::string>& ranking_lines, double score);

// The colour of a position: green in the first three places, yellow in the next two.
enum class PositionColour { None, Yellow, Green };
PositionColour position_colour(long long place);

}  // namespace absent
