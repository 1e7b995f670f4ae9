// CrashRecovery.cpp — what a crash left half done, finished at the start.
#include "shell/CrashRecovery.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/Text.h"
#include "base/Replacement.h"
#include "base/RunError.h"
#include "intake/Insertion.h"
#include "intake/LogReader.h"
#include "prep/StepExits.h"
#include "ranking/CallAreaSplit.h"
#include "ranking/LogDeletion.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/App.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// A journal's recovery that the disk refused (a removal, a move, a flush): the journal stays as it
// is and nothing of it counts as done; every start tries it again (an insertion's, every reading
// too). Never the text of a step that ended, which would tell of a log untouched.
std::string unfinished_recovery_message(const base::RunError& err, const fs::path& journal) {
    const std::string cr(1, base::CR);
    return base::disk_failure_text(err) + cr + base::ansi(" Il ripristino del file ") + base::name_text(journal.string()) + cr +
           base::ansi(" non è stato completato: il file resta dove si trova e nulla di ciò che nomina è dato per fatto.") + cr +
           base::ansi(" Controlla il disco: il ripristino viene ripetuto al prossimo avvio del programma.");
}

// The temporary names that the journals left on the disk still need: those each names, and, for
// a journal that names none the start can read (another kind, or one it cannot read), every one
// below its folder, until the journal is finished.
struct KeptTemporaries {
    std::set<fs::path> files, folders;
    void add(const fs::path& journal) {
        try {
            for (const fs::path& p : base::journal_temporaries(journal)) files.insert(p.lexically_normal());
        } catch (const base::RunError&) {
            folders.insert(journal.parent_path().lexically_normal());
        }
    }
    bool keeps(const fs::path& temporary) const {
        const fs::path p = temporary.lexically_normal();
        if (files.count(p)) return true;
        return std::any_of(folders.begin(), folders.end(), [&](const fs::path& folder) {
            const fs::path rel = p.lexically_relative(folder);
            return !rel.empty() && *rel.begin() != "..";
        });
    }
};

// The program's folders where its writes leave temporary names: the program folder, the folders
// of the recalculated logs and of the logs to insert, and everything below the contest data
// folder. The folder of the received logs is not one: the program never writes there, and a
// received file is never taken for one of its temporaries.
std::vector<fs::path> temporaries_of(const App& app) {
    std::vector<fs::path> found;
    auto take = [&](const fs::path& file) {
        if (is_temporary_name(file.filename().string())) found.push_back(file);
    };
    std::error_code ec;
    for (const fs::path& folder : {app.program_folder(), app.recalculated_folder(), app.input_folder()})
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.is_regular_file(ec)) take(e.path());
    for (auto it = fs::recursive_directory_iterator(app.data_folder(), fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) take(it->path());
    return found;
}

}  // namespace

bool is_temporary_name(const std::string& name, std::string* stands_for, bool* set_aside) {
    std::size_t digits = 0;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[name.size() - 1 - digits]))) ++digits;
    if (digits == 0 || name.size() < digits + 5) return false;
    const std::string tag = name.substr(name.size() - digits - 4, 4);
    if (tag != ".tmp" && tag != ".old") return false;
    if (stands_for) *stands_for = name.substr(0, name.size() - digits - 4);
    if (set_aside) *set_aside = tag == ".old";
    return true;
}

const std::vector<CrashJournal>& crash_journals() {
    // In this order; each kind's journals are finished before any temporary name is cleared.
    static const std::vector<CrashJournal> journals = {
        {"the insertion of a log (step 3)",
         [](const App& app) { return std::vector<fs::path>{intake::insertion_journal_path(app.data_folder())}; },
         [](App& app, const fs::path& journal) { intake::recover_insertion(journal, app.input_folder()); },
         intake::insertion_way_on()},
        {"the exit of step 1",
         [](const App& app) { return std::vector<fs::path>{prep::recalc_exit_journal_path(app)}; },
         [](App& app, const fs::path& journal) {
             prep::complete_exit(journal, app.recalc_folder(), {app.recalculated_folder()}, prep::is_recalculated_copy);
         },
         "ripeti il passo 1) Ricalcola log a 1 punto a KM"},
        {"the exit of step 2",
         [](const App& app) { return std::vector<fs::path>{prep::rename_exit_journal_path(app)}; },
         [](App& app, const fs::path& journal) {
             prep::complete_exit(journal, app.recalculated_folder(), {app.input_folder(), app.review_folder()},
                                 prep::is_renamed_copy);
         },
         "ripeti il passo 2) Rinomina i file dei log"},
        // Step 6's new area rankings wait under temporary names that its journal names: they are
        // renamed into place (all new) before the temporaries are cleared. A failure is told with
        // what to do (run step 6 again) and the journal stays, its temporaries kept.
        {"the area rankings of step 6",
         [](const App& app) {
             return std::vector<fs::path>{ranking::area_rankings_journal(app.category_folder(), app.profile.BandCode)};
         },
         [](App& app, const fs::path&) { app.main_window().complete_area_rankings(); },
         ranking::area_rankings_way_on()},
        // A station deleted from its category (the ranking-only view): its files replaced
        // together, then, when they are purged, its log put back and its report removed.
        {"the deletion of a log from its category",
         [](const App& app) {
             return std::vector<fs::path>{ranking::deletion_files_journal(app.category_folder(), app.profile.BandCode),
                                          ranking::deletion_journal(app.category_folder(), app.profile.BandCode)};
         },
         [](App& app, const fs::path&) {
             ranking::complete_deletion(app.category_folder(), app.profile.BandCode, app.input_folder(), app.data_folder());
         },
         ranking::deletion_way_on()},
        // The two month files of the month window (and of the month asked after a mismatch): both
        // renamed into place (all new) before the start reads them.
        {"the month files",
         [](const App& app) { return std::vector<fs::path>{month_files_journal(app)}; },
         [](App& app, const fs::path& journal) { base::complete_replacement(journal, month_file_names(app)); },
         month_files_way_on()},
        // Journals of other multi-file changes go here: finished before the temporaries are cleared.
    };
    return journals;
}

void recover_after_crash(App& app) {
    // 1. The journals.
    KeptTemporaries left;  // what the journals that could not be finished still need
    for (const CrashJournal& kind : crash_journals()) {
        bool failed = false;  // told once: the kind's other journals are not tried again
        for (const fs::path& journal : kind.paths(app)) {
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(journal, ec))) continue;
            if (!failed) {
                try {
                    kind.finish(app, journal);
                } catch (const base::RunError& err) {
                    failed = true;
                    if (err.is_foreign_journal()) {
                        // Told with the journals of the same change that stay with it.
                        std::vector<std::string> with_it;
                        for (const fs::path& other : kind.paths(app))
                            if (other.string() != err.written_path() && fs::exists(fs::symlink_status(other, ec)))
                                with_it.push_back(other.string());
                        app.message(base::refused_journal_message(err, kind.way_on, with_it));
                    } else
                        app.message(err.is_write_failure() ? unfinished_recovery_message(err, journal)
                                                       : base::unexpected_error_message(err, 0, " menu form principale Contatta l' autore del software_",
                                                                                        app.shared.VersionDisplay));
                }
            }
            if (fs::exists(fs::symlink_status(journal, ec))) left.add(journal);
        }
    }

    // 2. The temporary names: an old file set aside whose file is missing goes back first, then
    // the rest are removed.
    std::vector<fs::path> temporaries = temporaries_of(app);
    std::stable_partition(temporaries.begin(), temporaries.end(), [](const fs::path& p) {
        bool set_aside = false;
        is_temporary_name(p.filename().string(), nullptr, &set_aside);
        return set_aside;
    });
    for (const fs::path& temporary : temporaries) {
        if (left.keeps(temporary)) continue;
        std::string stands_for;
        bool set_aside = false;
        is_temporary_name(temporary.filename().string(), &stands_for, &set_aside);
        const fs::path file = temporary.parent_path() / stands_for;
        std::error_code ec;
        if (set_aside && !fs::exists(fs::symlink_status(file, ec)) && base::move_file(temporary, file)) continue;
        base::remove_if_present(temporary);
    }

    // 3. The reader's work copies.
    intake::clear_work_copies_and_test(app.input_folder());
}

}  // namespace shell
