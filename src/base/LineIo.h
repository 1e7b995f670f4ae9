// LineIo.h — whole text files in and out, with the original's line ends.
//
// A reader ends a line at CR LF, at a lone CR or at the end of the file; a lone LF does not
// end a line and stays in its text. Every line written ends with CR LF.
// Missing files raise RunError 53, missing folders 76, refused access 75.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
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

// When a rewritten file reaches the disk.
//   Synced:   before rewrite_file returns (fsync of the file, then of its folder for the rename).
//   Batched:  at the next sync_written_files(): the files of a batch, each written from a file
//             that is deleted only after the batch's barrier (a log of a step), flushed together.
//   WorkFile: never forced: a work file the program rewrites or deletes moments later; a power
//             cut loses nothing that is not made again from its source.
enum class Durability { Synced, Batched, WorkFile };

// Replaces the whole file: writes a temp file beside it and renames it over the original, so that
// a failure at any step leaves the old file whole, removes the temp file and raises RunError 75.
// Every file the program writes over goes through here (copy_file_bytes too).
void rewrite_file(const fs::path& path, std::string_view content, Durability durability = Durability::Synced);
// The checks rewrite_file makes before it writes anything: RunError 76 when the folder is missing,
// 70 when the file is write-protected (the seam's Open step), each naming the file.
void check_replaceable(const fs::path& path);
void rewrite_lines(const fs::path& path, const std::vector<std::string>& lines,
                   Durability durability = Durability::Synced);

// Writes content as a new file of folder under the first numbered name of name and suffix that no
// file there holds (base::numbered_name, ignoring case), never over a file: temp file beside it, then
// a rename that is refused when the name was taken meanwhile. Returns the name given. The errors and
// the fault seam of rewrite_file; when the content reaches the disk as durability says.
// The first numbered name of name and suffix that no file of folder holds (ignoring case): the
// name write_to_free_name and move_to_free_name give, unless a file takes it meanwhile.
std::string first_free_numbered_name(const fs::path& folder, std::string_view name, std::string_view suffix = {});
std::string write_to_free_name(const fs::path& folder, std::string_view name, std::string_view suffix,
                               std::string_view content, Durability durability = Durability::Synced);

// Moves a file to another name of the same file system in one rename, replacing a file of that
// name: its bytes stay where the disk has them, so a move needs no flush to survive a power cut
// (one or the other name holds the file). False, with nothing changed, when the rename is refused
// (another file system, access); the caller then copies. Through the rewrite fault seam (Rename).
bool move_file(const fs::path& from, const fs::path& to);
// Moves a file in one rename into folder under the first numbered name of name and suffix that no
// file there holds (as write_to_free_name), never over a file; the name given. Nothing, with
// nothing changed, when the rename is refused (another file system, access): the caller then
// copies (write_to_free_name).
std::optional<std::string> move_to_free_name(const fs::path& from, const fs::path& folder, std::string_view name,
                                             std::string_view suffix = {});

// The barrier of a batch: every file written Batched (or noted by note_for_sync) since the last
// barrier is flushed to the disk with its folder: one flush of each file system they lie on
// (syncfs), each file and folder on its own where that is refused. Nothing to flush costs
// nothing. RunError 75 when the disk reports a failed write; the files stay noted.
void note_for_sync(const fs::path& path);
void sync_written_files();

// Flushes a few files already written (appended to, or rewritten without waiting) to the disk, each
// on its own; a file that is not there has nothing to flush. No folder is flushed: a file that was
// new needs the flush of its folder, which the next Synced rewrite of a file beside it gives. For
// the files of one decision when a flush of the whole file system (the barrier) would also wait for
// whatever other programs have written. RunError 75 naming the file when the disk reports a failed
// write. Through the fault seam (Flush).
void flush_files(const std::vector<fs::path>& paths);

// The barriers' count and the time they waited for the disk in this process, so far: the intake
// benchmark sets that wait apart from the steps' own work.
struct SyncTotals {
    std::size_t barriers = 0, files = 0;
    double seconds = 0;
};
SyncTotals sync_totals();

// Replaces several files together, all or nothing: every new content is first written and
// flushed beside its file; then each file is set aside and the new one renamed into its place.
// A failure at any step puts back every file already replaced (a file that did not exist is
// removed again), removes the temp files and raises RunError 75 (76 for a missing folder, 70
// for a write-protected file, checked before anything is written).
struct FileContent {
    fs::path path;
    std::string content;
};
void rewrite_files(const std::vector<FileContent>& files);

// Replaces several files of one folder (or of the folders below it) so that a crash at any moment
// leaves them all old or all new, through a journal of that folder. A journal that an earlier replacement left is
// finished first (complete_replacement). Every new content is written and flushed under a
// temporary name beside its file ("….tmpN"), and every file that exists is kept aside under a
// second name ("….oldN": a hard link, a flushed copy where the file system has none); then the
// journal, naming each file with its temporary and its old self, is written whole (rewrite_file)
// and flushed with the folder; then each temporary is renamed over its file; then the old selves
// and the journal are removed. Killed before the journal is in place, the old files stand, beside
// temporary names that no journal names (the start of the program clears them); from then on,
// complete_replacement finishes the renames. A failure before the journal removes what it made
// and raises RunError 75 (76 for a missing folder, 70 for a write-protected file, checked before
// anything is written). A rename that fails turns the journal back (kRestoreJournalKind) and puts
// every file back as it was, then raises 75 naming that file; where even that fails, the journal
// stays for complete_replacement.
//
// The journal is one of base/Journal.h: its kind says which way it goes (kReplacementJournalKind,
// every temporary renamed over its file; kRestoreJournalKind, every file put back as it was), and
// each entry names one file by three fields: the temporary's name, the file's name, the name of its
// old self (empty when the file did not exist), all within the journal's folder: a name, or a path
// below the folder ("2IT/mese.dat"), each of its parts a plain name; the temporary and the old self
// lie beside their file.
inline constexpr std::string_view kReplacementJournalKind = "file da rinominare";
inline constexpr std::string_view kRestoreJournalKind = "file da rimettere";
//
// may_name tells the names of the files that the journal is of (step 6: the area rankings; the
// deletion: the files it purges): a journal found naming any other file of the folder (a log, the
// ranking) is refused as one the program did not write, and every file given is one of them. It is
// given the name as the journal holds it: relative to the journal's folder ("2IT/mese.dat").
using ReplacedName = std::function<bool(std::string_view file_name)>;
void replace_files_by_journal(const std::vector<FileContent>& files, const fs::path& journal, const ReplacedName& may_name);
// Finishes what a journal says, each step made once whatever a crash stopped: forward, every
// temporary still there renamed over its file, then the old selves removed; back, every temporary
// removed and every file put back as it was. Then the journal is removed. False when there is no
// journal. RunError 75 naming the file when a rename or a removal is refused, or naming the
// journal when it is none the program wrote (no journal, another kind, an entry of another shape, a
// name outside its folder or that may_name refuses, a temporary or old self not named after its
// file, a folder or a link where a file is named); the journal then stays as it is, and so does
// everything it names.
bool complete_replacement(const fs::path& journal, const ReplacedName& may_name);
// The temporary names that a journal names (none without the journal): the start's clear-up of
// temporary names keeps them, complete_replacement finishes them. RunError as complete_replacement
// for a journal the program did not write.
std::vector<fs::path> journal_temporaries(const fs::path& journal);

// The steps of a write that the disk can refuse: the open of the file (a write-protected file:
// rewrite_file raises 70, append_lines 75), the write (a full disk: stopped half way), the
// flush and the rename.
enum class RewriteStep { Open, Write, Flush, Rename };

// The fault seam of the writes, for tests: while a hook is set, it is asked before each step of
// every rewrite and append; when it answers true, that step fails as a write-protected file, a
// full disk or a refused rename would. RewriteFaultScope sets a hook for its lifetime and
// restores the previous one.
using RewriteFaultHook = std::function<bool(RewriteStep step, const fs::path& target)>;
void set_rewrite_fault_hook(RewriteFaultHook hook);

class RewriteFaultScope {
public:
    explicit RewriteFaultScope(RewriteFaultHook hook);
    ~RewriteFaultScope();
    RewriteFaultScope(const RewriteFaultScope&) = delete;
    RewriteFaultScope& operator=(const RewriteFaultScope&) = delete;

private:
    RewriteFaultHook m_previous;
};

// The change seam, for the crash tests: while a hook is set, it is called right before each call
// that changes the disk (a file created, written, renamed, cut back or deleted; a folder made),
// with the file or folder it changes. A crash test kills its process there, so that every state
// a crash can leave between two changes is seen. Reads, flushes and the clean-up of a write that
// already failed are not changes of their own. ChangeHookScope sets a hook for its lifetime.
using ChangeHook = std::function<void(const fs::path& changed)>;
void set_change_hook(ChangeHook hook);
void before_change(const fs::path& changed);

class ChangeHookScope {
public:
    explicit ChangeHookScope(ChangeHook hook);
    ~ChangeHookScope();
    ChangeHookScope(const ChangeHookScope&) = delete;
    ChangeHookScope& operator=(const ChangeHookScope&) = delete;

private:
    ChangeHook m_previous;
};

// The flush seam, for the tests of the order in which changes reach the disk (what a power cut
// keeps): while a hook is set, it is told of each flush once it has returned: the data of a file
// (File: a temporary of a rewrite before its rename, a file appended to, a journal), the names of a
// folder (Folder: the renames and deletions made in it), or a whole file system (FileSystem, with
// a folder of it: everything written before). A flush that SkipFlushesScope skips is told as made.
enum class FlushKind { File, Folder, FileSystem };
using FlushHook = std::function<void(FlushKind kind, const fs::path& flushed)>;
void set_flush_hook(FlushHook hook);

class FlushHookScope {
public:
    explicit FlushHookScope(FlushHook hook);
    ~FlushHookScope();
    FlushHookScope(const FlushHookScope&) = delete;
    FlushHookScope& operator=(const FlushHookScope&) = delete;

private:
    FlushHook m_previous;
};

// For the crash tests, which kill a process and never cut the power: the disk's cache outlives a
// killed process, so a flush changes nothing that the program started again sees, and costs a
// wait for the disk at every kill point. While a SkipFlushesScope lives, the writes ask the fault
// seam before a flush as always, but do not wait for the disk.
class SkipFlushesScope {
public:
    SkipFlushesScope();
    ~SkipFlushesScope();
    SkipFlushesScope(const SkipFlushesScope&) = delete;
    SkipFlushesScope& operator=(const SkipFlushesScope&) = delete;

private:
    bool m_previous;
};

// Appends lines (each ended by CR LF) to a file, creating it when missing. The lines go in whole
// or not at all: a failed write cuts the file back to its old end (removes a file it created).
// Every failure names the file (RunError::written_path): 76 when its folder is missing, 75 for
// an open refused or a failed write. The fault seam is asked before the open and the write.
void append_lines(const fs::path& path, const std::vector<std::string>& lines);
// The same, telling what the file held before: filled as soon as the file is open, ahead of any
// byte written, so that a caller undoing several appends cuts this one back too. known stays
// false when the append failed before the file was opened (nothing was written).
struct AppendedFile {
    bool known = false;
    bool existed = false;
    std::uintmax_t size = 0;
};
void append_lines(const fs::path& path, const std::vector<std::string>& lines, AppendedFile& before);
void append_line(const fs::path& path, std::string_view line);

// Cuts a file back to size bytes (the end it had before an append that must be undone), through
// the change seam. Nothing when the file is missing or already no longer than size. RunError 75
// naming the file when the disk refuses (the fault seam's Write step).
void cut_file(const fs::path& path, std::uintmax_t size);

}  // namespace base
