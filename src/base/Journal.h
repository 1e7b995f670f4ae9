// Journal.h — the journals of the program's changes of several files, which a crash (a kill, a
// power cut) may stop half way.
//
// A change that must be whole or undone (the appends of a log's insertion, the deletions of a
// step's exit) first writes a journal: a small file, written whole before the change begins, that
// names what the next start needs to complete or undo the change. The journal is removed once the
// change is whole. The start of the program (shell/CrashRecovery.h) finds the
// journals left and completes or undoes each.
//
// A journal is a kind and a list of entries, each a list of fields; a field that is a path is
// written relative to the journal's own folder, so that a program folder moved between the crash
// and the start still finds its files. The last line marks the journal whole: a journal cut short
// (a power cut while it was written) is read as none, as nothing of its change had begun.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

namespace fs = std::filesystem;

using JournalEntry = std::vector<std::string>;

struct Journal {
    std::string kind;
    std::vector<JournalEntry> entries;
};

// Writes the journal whole (a temporary name, then a rename), flushed to the disk before it returns
// (it and its folder) unless durability says otherwise (base::Durability of DurableWrite.h). RunError 75
// naming the journal when the disk refuses.
enum class Durability;
void write_journal(const fs::path& path, const Journal& journal);
void write_journal(const fs::path& path, const Journal& journal, Durability durability);

// The journal at path: nothing when there is none, or when it was cut short (no change began).
// RunError as read_file does for a journal that cannot be read.
std::optional<Journal> read_journal(const fs::path& path);

// A journal that grows by records, one for each change of a batch (the insertions of a batch of
// logs): the first record writes the journal whole and flushed (a temporary, then a rename, the
// folder flushed); each later one is appended and flushed before it returns. Each record ends with
// a check of its own lines and the last line, so that a record cut short by a power cut (its flush
// had not returned: nothing it guards had begun) is told from a whole one. RunError 75 naming the
// journal when the disk refuses. A journal of another kind at path is replaced.
void append_journal_record(const fs::path& path, std::string_view kind, const std::vector<JournalEntry>& record);
// The same, not flushed: a record that only tells what an earlier record guarded is over (it
// reaches the disk with the next record, or never, which only means more is undone).
void append_journal_note(const fs::path& path, const std::vector<JournalEntry>& record);

// The records of a journal written by append_journal_record, in order, as far as they are whole: a
// record cut short, and any after it, are none. Nothing when there is no journal or its first
// record is not whole. RunError as read_file does for a journal that cannot be read.
struct JournalRecords {
    std::string kind;
    std::vector<std::vector<JournalEntry>> records;
};
std::optional<JournalRecords> read_journal_records(const fs::path& path);

// Whether a journal at path that holds no whole record is one of kind cut short by a power cut
// (nothing it guards had begun): an empty file, or its first line that of a journal of kind. Any
// other file there is none the program wrote.
bool journal_cut_short(const fs::path& path, std::string_view kind);

// Removes a journal once its change is whole (or undone); nothing when there is none. RunError 75
// naming it when the disk refuses: the change is then not counted done.
void remove_journal(const fs::path& path);

// A path as a journal at journal_path writes it (relative to the journal's folder), and back.
std::string journal_path_field(const fs::path& journal_path, const fs::path& path);
fs::path path_of_journal_field(const fs::path& journal_path, std::string_view field);

// ---- A journal found on the disk -------------------------------------------------------------
// A journal the start finds is outside input: the program may not have written it (edited by
// hand, left by another program, damaged). Each kind of journal checks every entry through these
// before anything the journal names is touched, and refuses the whole journal when one fails.

// The refusal of a journal the program did not write: RunError 75 naming the journal (its
// written_path), which the start tells naming it; the journal stays on the disk as it is.
[[noreturn]] void refuse_journal(const fs::path& journal_path);
// How such a refusal is told (the error of refuse_journal): the journal, that it was not run and that
// nothing it names was touched, each journal that stays with it (with_it: the other journals of the
// same change), and the way on: moved away (with those), then way_on (the command that makes the
// change again, e.g. "ripeti il passo 6) Classifica x call area"). No way_on: the journal moved away
// is the way on.
class RunError;
std::string refused_journal_message(const RunError& error, std::string_view way_on = {},
                                    const std::vector<std::string>& with_it = {});

// The file that a path field of the journal at journal_path names, when the program could have
// written it there: the field relative to the journal's folder (the program writes no other), no
// NUL in it (a raw one, or "%00" in the journal), and after normalisation a file directly inside
// one of folders (each compared after normalisation), which, when it exists, is a regular file (not
// a folder, not a link). The folder, its links resolved, is the folder that its name gives from the
// journal's own folder: no link on the way (a category folder that is a link to a folder outside
// would name files outside the program folder). Anything else refuses the journal (refuse_journal).
fs::path journal_file_in(const fs::path& journal_path, std::string_view field, const std::vector<fs::path>& folders);
// The same for a file that may lie in any folder (the log an insertion read, wherever the manager
// opened it): the field's shape alone, and a regular file when it exists. Nothing is ever made,
// cut or removed at such a name without a check of its own of where it really lies.
fs::path journal_file(const fs::path& journal_path, std::string_view field);

// Whether path, its folder's links resolved, lies in folder (itself resolved) or below it.
bool really_inside(const fs::path& path, const fs::path& folder);

// Whether two paths a journal names are one file: the same path after normalisation, or two
// names of one file on the disk (a link). A journal that names a copy refuses one that is the
// file it copies.
bool same_journal_file(const fs::path& a, const fs::path& b);

// Whether a field is a digest as content_digest writes it.
bool is_content_digest(std::string_view field);

// The digest of a file's bytes that a journal keeps to know the file again: its size and a 64-bit
// hash of its bytes (FNV-1a), as text. Equal bytes give equal digests; a file cut short or
// changed gives another one.
std::string content_digest(std::string_view bytes);
// The digest of the file at path; nothing when it cannot be read.
std::optional<std::string> file_digest(const fs::path& path);

}  // namespace base
