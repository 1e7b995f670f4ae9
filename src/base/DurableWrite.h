// DurableWrite.h — the program's writes to the disk, made so that a crash or a power cut leaves
// each file whole.
//
// A file written over is written beside it under a temporary name and renamed into place
// (rewrite_file); an append goes in whole or is cut back (append_lines); a file given a new name
// takes the first free numbered name, never one a file holds (write_to_free_name,
// move_to_free_name). When a write reaches the disk is its Durability, and the writes of a batch
// are flushed together at its barrier (sync_written_files). Every change of the disk passes the
// change seam (before_change) and every step of a write the fault seam, for the tests.
// Several files replaced all or nothing through a journal: Replacement.h.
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

// A file and the whole content it is to hold (several files replaced together: Replacement.h).
struct FileContent {
    fs::path path;
    std::string content;
};

// The steps of a write that the disk can refuse: the open of the file (a write-protected file:
// rewrite_file raises 70, append_lines 75), the write (a full disk: stopped half way), the
// flush and the rename; and the flush of a folder's names (FolderFlush: the renames, creations
// and deletions made in it, asked with the folder) and the removal of a file an undo takes back
// (Remove, remove_present).
enum class RewriteStep { Open, Write, Flush, Rename, FolderFlush, Remove };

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

// Removes the file at path when there is one (a file that an undo takes back), through the change
// seam: RunError 75 naming it when the disk refuses (the fault seam's Remove step), so that the
// undo is never counted done. Nothing when there is no file of that name.
void remove_present(const fs::path& path);

// Cuts a file back to size bytes (the end it had before an append that must be undone), through
// the change seam. Nothing when the file is missing or already no longer than size. RunError 75
// naming the file when the disk refuses (the fault seam's Write step).
void cut_file(const fs::path& path, std::uintmax_t size);

}  // namespace base
