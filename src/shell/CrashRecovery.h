// CrashRecovery.h — what a crash (a kill, a power cut) left half done, finished at the start.
//
// A crash can fall between any two changes of the disk. The paths that change several files
// write a journal first (base/Journal.h) and remove it once the change is whole; every file the
// program writes over goes through a temporary name beside it ("….tmpN", and "….oldN" for the
// old file while several files are replaced together). The start-up runs recover_after_crash once,
// early (after the folder tree is made, before any file of the category is read and before the
// work folders decide the menus):
//   1. every journal left is finished, in the order of crash_journals(): a log's insertion undone
//      (the log waits in "03 Log da inserire") or found whole; the exits of steps 1 and 2
//      completed (a log whose copy is whole is deleted, no other); step 6's area rankings and the
//      two month files renamed into place from the temporary names their journals name (all new);
//      a deletion of a log from its category completed (the purged files renamed into place; when
//      they hold the purge, the log put back in "03 Log da inserire", or kept in "Log cancellati"
//      when a log of its name waits there, and the station's report removed);
//   2. then the temporary names of the program's folders are cleared: an "….oldN" whose file is
//      missing is put back in its place, every other one is removed, except those that a journal
//      still on the disk names (one the start could not finish);
//   3. the log reader's work copies in "03 Log da inserire" ("*.ED2", "*.ED3") are removed, as the
//      next reading would remove them: alone there, they kept step 2 from running.
// A failure of the disk while it works is told naming the file, and the start goes on; a journal
// not finished stays for the next start. A journal is outside input: one that names what the
// program could not have written there (a file outside the folders its kind may name or of
// another kind, a folder, a NUL, a copy that is the log it copies) is refused whole before
// anything it names is touched, told naming the journal, and kept (base::refuse_journal).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace shell {

class App;

// One kind of journal the start finishes. A new multi-file change adds its kind to
// crash_journals() (CrashRecovery.cpp): its journals are finished before any temporary name is
// cleared, so a journal may name temporaries (new files written under temporary names, to be
// renamed into place): the start completes its renames, or removes them, before it clears the rest.
struct CrashJournal {
    const char* what;                                               // what the journal is of
    std::function<std::vector<std::filesystem::path>(const App&)> paths;  // where its journals lie
    // Completes or undoes the change and removes the journal; RunError (naming the file) when the
    // disk refuses, the journal then left for the next start.
    std::function<void(App&, const std::filesystem::path&)> finish;
    // The way on once a journal refused as none the program wrote is moved away: the command that
    // makes its change again, as the refusal tells it (base::refused_journal_message).
    std::string way_on;
};
const std::vector<CrashJournal>& crash_journals();

void recover_after_crash(App& app);

// Whether a file name is a temporary name of the program's writes: "….tmpN" or "….oldN" (N a run
// of digits); the name it stands for in stands_for.
bool is_temporary_name(const std::string& name, std::string* stands_for = nullptr, bool* set_aside = nullptr);

}  // namespace shell
