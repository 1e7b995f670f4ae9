// LineIo.h — text files read by lines and rows, with the original's line ends.
//
// A reader ends a line at CR LF, at a lone CR or at the end of the file; a lone LF does not
// end a line and stays in its text. Every line written ends with CR LF.
// Missing files raise RunError 53, missing folders 76, refused access 75.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

namespace fs = std::filesystem;

// Splits text into lines by the reading rule above.
std::vector<std::string> split_lines(std::string_view text);

// A log received from an entrant: many logging programs end their lines with a lone LF, so
// there CR LF, a lone CR and a lone LF each end a line. Files the program writes keep CR LF.
std::vector<std::string> split_received_lines(std::string_view text);

// The largest received log the program reads: far above any contest log (a few hundred kB), and
// small enough that its lines stay within a bounded memory (the lines of a file take about 32
// bytes each beside the file's own bytes, even when empty). The steps that read received logs
// refuse a larger one with their message before reading it.
inline constexpr std::uintmax_t kLargestReceivedLog = 10u * 1024u * 1024u;
// True when the file at path is a regular file larger than kLargestReceivedLog.
bool received_log_too_large(const fs::path& path);
// Reads a received log; a log larger than kLargestReceivedLog raises RunError 75 unread.
std::vector<std::string> read_received_lines(const fs::path& path);
// The rows of a log the program has written already (step 2's input and its copies): its lines by
// the program's rule (a lone LF stays in its line), empty ones passed over unmade, so that a log
// padded with line ends costs its bytes; a log larger than kLargestReceivedLog raises
// RunError::too_large naming it, unread.
std::vector<std::string> read_received_rows(const fs::path& path);

// The largest file of the program's own the program reads (the category files, the call archive):
// far above the largest a contest makes (the original's table held 370000 lines of some hundred
// bytes). A larger file is no file of the program's: read_file refuses it unread with
// RunError::too_large, so that its lines never take the memory of the machine.
inline constexpr std::uintmax_t kLargestReadFile = 64u * 1024u * 1024u;

// The rows that a file of the program's can hold, the program having written it: each ended by
// CR LF, so that no row holds a lone LF (a file saved with another system's line ends is one row
// full of them: the program ends every line of its files with CR LF, and a received log's lone LF
// ends its line); no row longer than `longest`; and, where every field of the file is the
// program's own text (not a field of a received QSO record, which keeps its bytes as logged), no
// control byte (below 32, or 127). A row of another kind is none the program wrote: the file is
// told naming it and nothing is made or written from it (RunError::foreign_rows).
struct RowRule {
    enum Bytes { AnyByte, NoLoneLf, NoControlByte };
    std::size_t longest;
    Bytes bytes;
};
// Far longer than any row the program writes from its own fields (the longest, a ranking row
// with its list columns, holds 139 characters).
inline constexpr std::size_t kLongestRow = 1000;
// A file of the program's own fields: the entrants, the mode ranking, the DX summary, the
// operating times, the squares lists, the statistics files, the month and contest-date
// files, the options.
inline constexpr RowRule kProgramRows{kLongestRow, RowRule::NoControlByte};
// A file whose rows end with a header's free text as the entrant wrote it (the Contest Team list:
// the other operators): control bytes are refused at the reading, the length is the entrant's.
inline constexpr RowRule kFreeTextRows{static_cast<std::size_t>(-1), RowRule::NoControlByte};
// A file that carries fields of the received QSO records, cut to their columns (the libraries,
// the error reports, the checks' work copies of the library): a control byte there is the
// entrant's, as logged.
inline constexpr RowRule kQsoFieldRows{kLongestRow, RowRule::NoLoneLf};
// A file of whole received QSO records (the merged QSO files and their work copies): as long as
// the entrant wrote them.
inline constexpr RowRule kQsoRecordRows{static_cast<std::size_t>(-1), RowRule::NoLoneLf};
// No rule: a reader that tests the rows itself (the ranking's load lists what of it a ranking
// holds) or reads a file that the program did not write.
inline constexpr RowRule kAnyRows{static_cast<std::size_t>(-1), RowRule::AnyByte};
// Why a row breaks the rule: the empty text when it does not. row is its number among the rows.
std::string row_fault(std::string_view row, const RowRule& rule, std::size_t row_number);

std::string read_file(const fs::path& path);
// Opens the file for reading and closes it at once: the original's existence test, with the
// same errors as read_file.
void open_for_reading(const fs::path& path);
std::vector<std::string> read_lines(const fs::path& path);
// Gives each line of a file, in order, to line while it answers true: the lines are not kept,
// so a file of line ends alone costs its bytes. A file whose rows break the rule raises
// RunError::foreign_rows before any line is given (kAnyRows: a file the program did not write).
void for_each_line(const fs::path& path, const std::function<bool(std::string_view)>& line,
                   const RowRule& rule = kAnyRows);
// The rows the original's tables held: a file of more is none the program wrote.
inline constexpr std::size_t kMostTableRows = 370000;  // libraries, rankings, merged logs, reports
inline constexpr std::size_t kMostEntrants = 10000;    // the entrants file

// The rows of a file of the program's, the one reader of its own files: empty lines are no rows,
// passed over without a string made and not counted, so that a file padded with line ends costs
// its bytes and its rows; more than most_rows rows raise RunError::too_many_lines (9, naming the
// file) before any row is made, and a row that breaks the rule raises RunError::foreign_rows (9,
// naming the file and the row) before any row is made. The first kept_head lines are kept as they
// stand, empty ones included, for a file whose leading lines have fixed places (a report's header,
// the options); a head of kEveryLine keeps every line, as the original's tables did.
inline constexpr std::size_t kEveryLine = static_cast<std::size_t>(-1);
std::vector<std::string> read_rows(const fs::path& path, std::size_t most_rows = kMostTableRows,
                                   std::size_t kept_head = 0, const RowRule& rule = kProgramRows);
// Whether a file the program is about to write into is one it wrote: its rows are tested by the
// rule, none made, and a row that breaks it raises RunError::foreign_rows naming the file, so that
// nothing is written into it. Nothing for a missing file. Raises as read_file does.
void check_rows(const fs::path& path, const RowRule& rule);
// Gives the bytes of a file to block, a block at a time and in order, while it answers true: a file
// of any size costs one block of memory. Raises as read_file does for a missing file.
void for_each_block(const fs::path& path, const std::function<bool(std::string_view)>& block);
// The lines of the file (by the reading rule above) longer than longer_than characters, counted
// up to stop_at: the file is read a block at a time and no further than that count, so a file of
// any size costs one block of memory. Raises as read_file does for a missing file.
std::size_t count_long_lines(const fs::path& path, std::size_t longer_than, std::size_t stop_at);

// Joins lines, each followed by CR LF.
std::string join_lines(const std::vector<std::string>& lines);

}  // namespace base
