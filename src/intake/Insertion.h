// Insertion.h — the insertion of a read log into its category's files, staged and committed.
//
// stage_insertion() forms every line the log adds to every category file, in memory, from the
// values the reader and the per-QSO check left. commit_appends() then appends them file by
// file; when one append fails, the files already extended are cut back to their old length
// (and the ones it created are removed), so that a failure part-way leaves every category file
// as it was before the log, and a retry never inserts the log twice. A crash part-way is undone
// the same way at the next start (or reading), from the insertion's journal.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "intake/ReaderState.h"
#include "records/RankingRecords.h"

namespace intake {

struct InsertionInput {
    std::string own_call;       // OwnCall, 12
    std::string own_locator6;   // OwnLocator6
    std::string band_code;      // CurrentBandCode
    std::string band_label;     // BandLabel
    std::string contest_date;   // ContestDate, YYMMDD
    std::string ranking_file_stem;
    std::vector<std::string> log_lines;  // the log's lines as the reader keeps them
    long first_record_line = 0;          // the first QSO record line (1-based)
    long last_record_line = 0;           // the last one
    std::vector<QsoEntry> entries;       // the records the per-QSO check split, in order
    records::NewRankingRow ranking;      // the header fields of the ranking row
    bool ranking_file_exists = false;    // an existing ranking gets no header
    long ssb_count = 0, cw_count = 0;
    std::string dx_own_call, dx_locator, dx_call, dx_km;
};

// Lines to append to one file of the category folder.
struct FileAppend {
    std::string file_name;
    std::vector<std::string> lines;
};

// The appends of one log, in the order the files are written: full merged and merged QSO
// files, QSO library, total library, ranking, mode counts, DX summary, entrants.
std::vector<FileAppend> stage_insertion(const InsertionInput& in);

// The library lines of the staged appends (for the library index of the reader).
const FileAppend* find_append(const std::vector<FileAppend>& appends, const std::string& file_name);

// The journal of the insertions of a batch, in the contest data folder: a record for each log,
// written and flushed before the first append of that log, names the log where it waits and where
// it goes, and what each category file held before (its size, or absent) with the digest of the
// bytes appended. The journal stays until the batch's end has flushed every file it names
// (end_insertion_batch): a power cut before then may have kept the move of a log and lost its
// appended bytes, and the journal undoes that log.
std::filesystem::path insertion_journal_path(const std::filesystem::path& data_folder);

// Appends each batch to its file in folder (created when missing, also for an empty batch), then
// runs last_step (the move of the log into the category folder, to destination; none: the log
// stays where it is). The record naming log is written to the journal at journal_path, flushed,
// before the first append. On a failure of either, every file already extended is cut back (a
// created one removed), the record noted undone, and the error is raised again; when a file
// cannot be cut back the record stays, for the next reading or start to finish the undo.
void commit_appends(const std::filesystem::path& folder, const std::vector<FileAppend>& appends,
                    const std::filesystem::path& journal_path, const std::filesystem::path& log,
                    const std::optional<std::filesystem::path>& destination,
                    const std::function<void()>& last_step = {});

// The side lines of a log not inserted (a refused log's report header and Contest Team line),
// appended to the files of folder under a record of the same journal, as an insertion's are.
void append_side_lines(const std::filesystem::path& folder, const std::vector<FileAppend>& appends,
                       const std::filesystem::path& journal_path);

// The end of a batch of insertions, and what goes before a change of a category file that is not
// an append (the Contest Team list rewritten, a report deleted): every file written since the last
// barrier flushed (base::sync_written_files), then the journal removed. RunError 75 naming the
// file when the disk reports a failed write: the journal then stays.
void end_insertion_batch(const std::filesystem::path& journal_path);

// Before a step other than the reading writes into a category (steps 4 to 7, the statistics and
// maps, the absent stations): an insertion's journal still there is settled first, its records
// whole flushed again and the journal removed, or undone as the start undoes them
// (recover_insertion). RunError naming the file when the disk refuses: the journal stays, and the
// step must not write (a later rewrite of a file the journal names would make its next reading
// undo logs that are whole).
void settle_insertion_journal(const std::filesystem::path& journal_path, const std::filesystem::path& input_folder);

// What an insertion's journal left by a crash (or by a failed undo) says, and what was done.
enum class InsertionRecovery {
    None,    // no journal, or one cut short (its first record was never on the disk: nothing began)
    Whole,   // every record whole: each log in its category folder with every byte appended
    Undone,  // from the first record that is not whole on, every record undone: the files cut back
             // to what they held before it, its logs back where they waited
};
// The way on once an insertion's journal that the program did not write is moved away: step 3 again.
std::string insertion_way_on();

// Completes or undoes the insertions of a journal left at journal_path, flushes what it names, and
// removes it: the start of the program runs it, and so does the start of a reading (at_reading),
// which leaves alone the journal of the batch this process is running when none of its undos
// failed. Nothing outside the program folder (the folder of the contest data folder that holds the
// journal) is made, moved, cut or removed, links resolved: a file named there refuses the journal,
// and a log undone whose place was outside (opened from another folder) or is gone goes into
// input_folder (the logs to insert) under its name, a free one. RunError naming the file when a
// file cannot be cut back or a log put back (the journal then stays).
InsertionRecovery recover_insertion(const std::filesystem::path& journal_path, const std::filesystem::path& input_folder,
                                    bool at_reading = false);

}  // namespace intake
