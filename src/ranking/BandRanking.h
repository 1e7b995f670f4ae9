// BandRanking.h — the category ranking as the checks window works on it: the list it shows,
// the row it selects, the marks commands, the backup and the sort by final score.
//
// Pure functions over the ranking file's lines (no line ends) and the list's items; the
// checks window's handlers read and write the files around them. A list item is a
// records::RankingLine followed, after column 122, by its position in the list, whatever formed
// the list (a load, a store or a sort: the sorted file is listed as a load lists it).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/LineIo.h"
#include "records/FileRows.h"

namespace ranking {

// Told when a ranking file is not one the program wrote (its rows are never rewritten).
inline constexpr std::string_view kCorruptRankingMessage = " file clssifica corrotto o non valido ";
// The message with the file it concerns: kCorruptRankingMessage, CR, " file: " and the path.
std::string corrupt_ranking_message(const std::filesystem::path& file);

// The longest line of a ranking and the rows it holds (records/FileRows.h).
using records::kLongestRankingRow;
using records::kRankingRows;

// What the list shows after a load: item 0 the file's first non-empty line unchanged, then
// every later non-empty line followed by " " and its position 1..n. A line that cannot be a
// ranking's (listable_ranking_line) never reaches the list: a row of that kind is left out and
// takes no position, and a first line of that kind (the file's line ends are another system's, or
// the header shares its line with a row) leaves the list empty, since no row of the file can be
// told apart.
struct LoadedRanking {
    std::vector<std::string> items;
    bool header_found = false;  // the first line holds " Pwr  Qso Declared" at column 47
    std::size_t rows() const { return items.empty() ? 0 : items.size() - 1; }
};
LoadedRanking LoadBandRanking(const std::vector<std::string>& file_lines);

// Whether a line may stand in a list of the ranking: no control byte (below 32, or 127: a line
// end of another system is one) and no longer than kLongestRankingRow. A list lays out every item
// it holds: a line of some megabytes took it minutes and gigabytes.
bool listable_ranking_line(std::string_view line);

// True when the ranking file cannot be a ranking the intake wrote: its first non-empty line is
// not the header (" Pwr  Qso Declared" at column 47) alone (a longer line, or one holding a
// control character: the whole file of LF line ends is one line, which begins with the header),
// or a later non-empty line is shorter than the 122-column row, longer than kLongestRankingRow or
// holds a control character (below 32, or 127). Every other byte is text,
// those that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) included: an entrant's
// free text in UTF-8 brings them into the row. Empty lines are not a fault (the list skips them).
// The marks commands, the store and the sort rewrite nothing from such a file.
bool is_corrupt_ranking(const std::vector<std::string>& file_lines);

// The row the list selects after a load or a sort, and the item scrolled into view with it.
struct RowSelection {
    int selected = -1;     // -1: nothing (an empty list, or no row left to check)
    int scrolled_to = -1;  // the item selected first so that three rows below stay in view
};
// The first unchecked row with three rows below it in view; when that row is among the last
// three items, the last item instead; when no row is unchecked, nothing (the header, item 0, is
// never a row to select).
RowSelection SelectFirstUncheckedRow(const std::vector<std::string>& items);

// "1°Vuoto": the index of the first unchecked item, none when every row is checked.
std::optional<std::size_t> first_unchecked(const std::vector<std::string>& items);

// Go-to-call: the first item (header included) whose first 12 characters, trimmed, contain
// the typed text in capitals anywhere. An empty text finds item 0.
std::optional<std::size_t> find_call(const std::vector<std::string>& items, std::string_view typed);

// "Riempi classifica": every unchecked row after line 1 gets " 0    0   " in columns 92-101.
// "Svuota Cla": every row after line 1 whose columns 92-101 read exactly " 0    0   " gets ten
// blanks there. Every other line, empty ones included, is returned unchanged and in its place.
std::vector<std::string> fill_check_marks(std::vector<std::string> lines);
std::vector<std::string> empty_check_marks(std::vector<std::string> lines);

// The backup ".cla_scorta" written at every store: items 0..n each cut to 122 characters,
// then one empty line.
std::vector<std::string> backup_lines(const std::vector<std::string>& items);

// A check skipped with "SALTA": the row as a station still to check has it, its score put back
// to the recalculated score (columns 82-91 again as final score, the percentage field of no
// error, no ODX error mark), then 15 blanks over columns 90-104 (the last two columns of the
// recalculated score and the check columns). The list's tail after column 122 stays. A row
// shorter than 122 columns only gets the blanks, and keeps its length.
std::string skipped_check_row(std::string row);

// The ranking as the file holds it now (its list items, as a load gives them) with the row of
// the station under check replaced by the stored row: the station is found by the call field of
// the stored row (columns 1-12), the first row with that call. None when the file holds no row of
// that call (the station was deleted since its check began), or the stored row names no call.
std::optional<std::vector<std::string>> with_stored_row(const std::vector<std::string>& file_lines,
                                                        const std::string& stored_row);

// The sort of "ordina/save", the one order of the ranking: whatever writes or publishes the
// ranking (the store, the marks commands, the split by call area, the export) puts it in this
// order. Empty lines are dropped; the first line left (the header, as a load takes it) is never
// moved; the later lines follow by descending final score in the order of the exchange sort
// (equal keys may change their order, as the ranking always did: 5,5,7 gives the 7 first and the
// two 5 exchanged), each cut to 122 characters. A ranking already in order (in_sort_order) keeps
// every row in its place. The key is records::RankingLine::sort_key.
std::vector<std::string> sort_ranking(const std::vector<std::string>& lines);

// True when the rows after the header already stand in the sort's order: their final scores
// never rise from one non-empty line to the next. The sort moves no row of such a ranking, and
// moves some row of every other.
bool in_sort_order(const std::vector<std::string>& lines);

// The ranking-only view: line 1 unchanged, every later non-empty line as the line, " (" and
// its position 1..n; the lines that are not listable are left out as the load leaves them.
std::vector<std::string> ranking_only_items(const std::vector<std::string>& file_lines);

}  // namespace ranking
