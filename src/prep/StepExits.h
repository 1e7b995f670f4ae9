// StepExits.h — the exits of steps 1 and 2, which delete the logs their run copied into the next
// folder, made safe against a crash; and which of two work folders holds only copies.
//
// A run of step 1 rewrites each received log of "01 Log da RICALCOLARE" into "02 Log
// ricalcolati"; a run of step 2 copies each log of "02 Log ricalcolati" into "03 Log da inserire"
// (or the review folder). The window's exit then deletes the logs that got a whole copy. Before the
// first deletion a journal names each log with its copy and the copy's digest; a crash while the
// exit deletes leaves that journal, and the next start completes the exit: a log whose copy is
// still whole (same name and bytes as the step wrote them) is deleted, any other stays. So no log
// ever has its only copy in a folder that a message advises to empty.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/RunError.h"

namespace shell {
class App;
}

namespace prep {

namespace fs = std::filesystem;

// A log a step copied, and its copy.
struct CopiedLog {
    fs::path log;
    fs::path copy;
};

// The journals of the two exits, in the contest data folder.
fs::path recalc_exit_journal_path(const shell::App& app);
fs::path rename_exit_journal_path(const shell::App& app);

// The exit's deletions: the journal written (with each copy's digest), every log whose copy is
// there deleted (a log that cannot be deleted is passed over), the journal removed. A log whose
// copy is gone stays. RunError naming the journal when it cannot be written (nothing deleted);
// ExitJournalLeft when the disk refuses its removal once the logs went.
void delete_copied_logs(const fs::path& journal_path, const std::vector<CopiedLog>& logs);

// The removal of an exit's journal refused after its deletions (RunError 75 naming the journal):
// the logs whose copy is whole are deleted, and the journal stays for the next start, which
// finds them gone and removes it.
struct ExitJournalLeft : base::RunError {
    explicit ExitJournalLeft(const base::RunError& error) : base::RunError(error) {}
};
// How it is told: the disk's failure, that the logs copied are deleted, and that the next start
// removes the journal.
std::string exit_journal_left_message(const ExitJournalLeft& error);

// Whether copy is the log's own copy, as its step writes it from the log as it is now.
using OwnCopy = std::function<bool(const fs::path& log, const fs::path& copy)>;
// Step 1's: the log's rewrite (RecalculateLog, under the log's name).
bool is_recalculated_copy(const fs::path& log, const fs::path& copy);
// Step 2's: the log's bytes (a copy into the review folder), or its copy with the section of the
// copy's name (CopyWithSection, a copy into "03 Log da inserire").
bool is_renamed_copy(const fs::path& log, const fs::path& copy);

// Completes the exit a journal at journal_path names (the start runs it): each log whose copy
// still has the digest the journal kept is deleted, the others stay; then the journal is removed.
// Nothing when there is no journal. True when a journal was found. The journal is read as outside
// input: each entry names a log of log_folder (the folder the step read) and its copy in one of
// copy_folders (where the step writes), never the log itself, and a digest, and a copy that still
// has its digest is the log's own (own_copy: the same station's log as its step writes it); a
// journal that is anything else (another kind or shape, cut short, a name outside those folders or
// through a link, a folder, a NUL, a copy that is its log or another log's) is refused whole,
// before any log is deleted: RunError 75 naming it (base::refuse_journal), the journal left as it is.
bool complete_exit(const fs::path& journal_path, const fs::path& log_folder, const std::vector<fs::path>& copy_folders,
                   const OwnCopy& own_copy);

// Whether every file of "02 Log ricalcolati" is the rewrite (as step 1 writes it) of a received
// log still in "01 Log da RICALCOLARE": emptying "02" then loses nothing. False when "02" holds a
// file that is its log's only copy (a run's exit completed, logs received since).
bool recalculated_logs_are_copies(const shell::App& app);

// Whether every file of "03 Log da inserire" is a copy (as step 2 writes it) of a log still in
// "02 Log ricalcolati": emptying "03" then loses nothing.
bool input_logs_are_copies(const shell::App& app);

}  // namespace prep
