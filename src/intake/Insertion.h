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

// The journal of an insertion, in the contest data folder: written before the first append, it
// names the log in the input folder and what each category file held before (its size, or absent). Removed once the log has left the input folder (moved into the category folder):
// from then on the insertion is whole.
std::filesystem::path insertion_journal_path(const std::filesystem::path& data_folder);

// Appends each batch to its file in folder (created when missing, also for an empty batch), then
// runs last_step (the move of the log into the category folder). The journal at journal_path,
// naming log (the log being inserted, where it waits), is written before the first append and
// removed after last_step. On a failure of either, every file already extended is cut back (a
// created one removed), the journal removed, and the error is raised again; when a file cannot
// be cut back the journal stays, for the next start or reading to finish the undo.
void commit_appends(const std::filesystem::path& folder, const std::vector<FileAppend>& appends,
                    const std::filesystem::path& journal_path, const std::filesystem::path& log,
                    const std::function<void()>& last_step = {});

// What an insertion's journal left by a crash (or by a failed undo) says, and what was done.
enum class InsertionRecovery {
    None,    // no journal
    Whole,   // the log had left the input folder: the insertion was whole, the journal removed
    Undone,  // the log still waits: every category file cut back to what it held before
};
// Completes or undoes the insertion of a journal left at journal_path: the start of the program
// and the start of a reading run it. RunError naming the file when a file cannot be cut back (the
// journal then stays).
InsertionRecovery recover_insertion(const std::filesystem::path& journal_path);

}  // namespace intake
