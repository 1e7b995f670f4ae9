// Replacement.h — several files of a folder replaced together through a journal: all old or all
// new after a crash.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "base/DurableWrite.h"

namespace base {

namespace fs = std::filesystem;

// Replaces several files of one folder (or of the folders below it) so that a crash at any moment
// leaves them all old or all new, through a journal of that folder. A journal that an earlier replacement left is
// finished first (complete_replacement). Every new content is written and flushed under a
// temporary name beside its file ("….tmpN"), and every file that exists is kept aside under a
// second name ("….oldN": a hard link, a flushed copy where the file system has none), and every
// folder below the journal's that holds one of them is flushed (their names); then the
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

}  // namespace base
