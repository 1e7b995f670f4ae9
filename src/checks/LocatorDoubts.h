// LocatorDoubts.h — the pure logic of a station's check: the split of the category's QSO library
// into the station's QSOs and the others', the search for the locator doubts, and the analysis of
// one doubt against the other logs and the entrants.
//
// Everything here works on the lines of the category files (LibraryLine and EntrantLine records);
// the checks window reads and writes the files and moves the results into its lists.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace checks {

// One QSO of the library as the check keeps it (the work arrays of the station's QSOs and of the
// other stations' QSOs).
struct CheckQso {
    std::string full_line;  // the whole LibraryLine
    std::string line;       // from column 13 (the line without its owner)
    std::string call;       // columns 13-24, 12 characters as stored
    std::string locator;    // columns 25-30, 6 characters as stored
    std::string rest;       // from column 32 (the points)

    static CheckQso from(std::string_view library_line);
};

// The library split for one station: lines shorter than 30 characters and lines holding "ERROR"
// or "DELETED" are dropped; a line whose owner (columns 1-12, trailing blanks removed) is the call
// under check is the station's own, any other line another station's. Both keep library order.
struct LibrarySplit {
    std::vector<std::string> own;
    std::vector<std::string> others;
};
LibrarySplit split_library(const std::vector<std::string>& library_lines, std::string_view call_under_check);

// The work arrays read back from the two work files. The others' lines shorter than 30
// characters are skipped (they never match).
std::vector<CheckQso> examined_qsos(const std::vector<std::string>& lines);
std::vector<CheckQso> other_qsos(const std::vector<std::string>& lines);

// The syntax test of a worked locator as the check applies it: upper-cased, exactly 6
// characters, "A"-"R", "A"-"R", digit, digit, "A"-"X", "A"-"X".
bool locator_is_valid(std::string_view locator);

// A row of Lista_dubbi: the first 35 characters of the QSO's library line with five blanks
// appended (owner 12, worked call 12, locator 6, blank, 4 characters of points), then the QSO's
// number as number text (" 7").
std::string locator_doubt_row(std::string_view full_line, std::size_t qso_number);

// The columns of a doubt row (and of a unique-call row) that the decisions read. The distance
// the row shows in 32-35 is cut to 4 characters and is never read back: a decision deducts and
// records the listed QSO's QsoDistance, kept beside the row.
struct DoubtRow {
    static std::string worked_call(std::string_view row);  // 13-24, 12 characters
    static std::string locator(std::string_view row);      // 25-30 as they stand
    // The QSO number: the digits from column 37, without the note that may follow them.
    static std::string qso_number(std::string_view row);
};

// The whole distance of one of the station's QSOs: its points as the library holds them. A row
// shows four characters of it; a QSO of 10 000 km or more has five digits, every one deducted
// and written in the error record.
struct QsoDistance {
    std::string text;  // the points, trailing blanks removed, padded with blanks to 4 (85 -> "85  ")
    double km = 0;     // their value
    static QsoDistance of(const CheckQso& qso);
};

// A message the search shows on its way (the window shows them in this order).
struct DoubtNotice {
    enum class Kind { InvalidLocator, ItalianPortable };
    Kind kind;
    std::string text;  // the lines joined with CR
};

// What the search of a station's doubts gives.
struct DoubtSearch {
    std::vector<DoubtNotice> notices;
    std::vector<std::string> rows;       // portable rows, locator pass, own-call pass, entrants pass
    std::vector<QsoDistance> distances;  // the whole distance of each row's QSO, in the rows' order
    std::size_t counted_rows = 0;        // UniqueCallCount: every row but the portable ones
    bool entrant_doubts = false;         // EntrantLocatorDoubtFlag: the entrants pass listed rows

    void add(const CheckQso& qso, std::size_t qso_number);  // a row of the station's QSO number qso_number
};

// Limits at which the search fails as the checks always did (RunError 9, subscript out of
// range): the entrants file of the entrants pass and the counted rows.
inline constexpr std::size_t kEntrantsPassTableSize = 700;
inline constexpr std::size_t kCountedDoubtRowsLimit = 10000;

// The search. own and others are the work arrays; entrant_list the category's entrants table
// (EntrantLine records, all categories); read_entrants_file reads the category's entrants file
// again for the entrants pass (it is called only when the other passes listed nothing, and its
// errors pass through).
DoubtSearch find_locator_doubts(const std::vector<CheckQso>& own, const std::vector<CheckQso>& others,
                                const std::vector<std::string>& entrant_list, std::string_view call_under_check,
                                std::string_view band_code,
                                const std::function<std::vector<std::string>()>& read_entrants_file);

// The analysis of one doubt against the other stations' QSOs.
struct DoubtAnalysis {
    std::vector<std::string> locator_rows;  // Lista_locatori: 30 characters of the other line + " <---" or " *"
    int same = 0;   // S, after the adjustment
    int other = 0;  // O, after the adjustment
};
DoubtAnalysis analyse_doubt(std::string_view row, const std::vector<CheckQso>& others, bool entrant_doubts);

// The verdict shown on infoloc.
enum class DoubtVerdict {
    None,          // S = 0 (cannot happen after the adjustment)
    LocatorOk,     // "Locator OK", green
    MajorityWrong, // ten blanks, red: more logs give another locator
    Doubt,         // " DUBBIO ": O = 1 and S = 0
    StrongDoubt,   // " ho un DUBBIO !! ": S = O
};
DoubtVerdict doubt_verdict(int same, int other);
std::string_view verdict_caption(DoubtVerdict verdict);

// The caption of Locatore_in_log_arrivato for a selected call: "Locator in log arrivato : " and
// the entrant's call and locator when an entrant of the category has the call, else "Locator
// dichiarato da : " for the last entrant of the category whose line holds the call and a "/";
// empty when neither.
std::string declared_locator_caption(const std::vector<std::string>& entrant_list, std::string_view selected_call,
                                     std::string_view band_code);

// What "Error Locator" proposes for the corrected locator, from the rows of Lista_locatori (their
// columns 25-30): the pairs of neighbouring rows (a row past the end reads as empty, so the pair
// of the two rows past the end always counts) are counted equal or not. When every pair is equal
// as often as there are rows, the first row's locator is taken without a question; otherwise
// suggested is the locator of the second row of the first pair that brings the count to 2.
struct LocatorProposal {
    bool take_first_row = false;
    std::string first_row_locator;
    std::string suggested;
};
LocatorProposal propose_corrected_locator(const std::vector<std::string>& locator_rows);

}  // namespace checks
