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
// (it and its folder) unless durability says otherwise (base::Durability of LineIo.h). RunError 75
// naming the journal when the disk refuses.
enum class Durability;
void write_journal(const fs::path& path, const Journal& journal);
void write_journal(const fs::path& path, const Journal& journal, Durability durability);

// The journal at path: nothing when there is none, or when it was cut short (no change began).
// RunError as read_file does for a journal that cannot be read.
std::optional<Journal> read_journal(const fs::path& path);

// Removes a journal once its change is whole (or undone); nothing when there is none.
void remove_journal(const fs::path& path);

// A path as a journal at journal_path writes it (relative to the journal's folder), and back.
std::string journal_path_field(const fs::path& journal_path, const fs::path& path);
fs::path path_of_journal_field(const fs::path& journal_path, std::string_view field);

// The digest of a file's bytes that a journal keeps to know the file again: its size and a 64-bit
// hash of its bytes (FNV-1a), as text. Equal bytes give equal digests; a file cut short or
// changed gives another one.
std::string content_digest(std::string_view bytes);
// The digest of the file at path; nothing when it cannot be read.
std::optional<std::string> file_digest(const fs::path& path);

}  // namespace base
