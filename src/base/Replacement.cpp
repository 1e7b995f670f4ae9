// Replacement.cpp — several files of a folder replaced together through a journal: all old or all
// new after a crash.
#include "base/Replacement.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "base/FileSteps.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/RunError.h"

namespace base {

namespace {

// One file of a replacement journal: the temporary that becomes the file, and the file's old
// self kept aside (none when the file did not exist).
struct ReplacedFile {
    fs::path temporary, file, aside;
};
struct Replacement {
    bool back = false;  // the replacement is undone: every file put back as it was
    std::vector<ReplacedFile> entries;
};

// A name of a journal is the file's name, the suffix and digits.
bool named_after(std::string_view name, std::string_view file, std::string_view suffix) {
    const std::string stem = std::string(file) + std::string(suffix);
    if (name.size() <= stem.size() || name.substr(0, stem.size()) != stem) return false;
    for (char c : name.substr(stem.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

bool plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// A name of a journal's entry: a file of the journal's folder, or of a folder below it ("2IT/mese.dat"),
// each part of its path a plain name.
bool inside_name(std::string_view name) {
    for (std::size_t from = 0;;) {
        const std::size_t slash = name.find('/', from);
        if (!plain_name(name.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from))) return false;
        if (slash == std::string_view::npos) return true;
        from = slash + 1;
    }
}

// The name a journal gives a file of its folder or of a folder below it.
std::string name_in_journal(const fs::path& folder, const fs::path& file) {
    const std::string name = file.lexically_relative(folder).generic_string();
    if (!inside_name(name)) throw std::invalid_argument("a journal names files of its own folder or below it: " + file.string());
    return name;
}

// The replacement a journal holds; none when there is no journal, or when it was cut short
// (nothing of its renames had begun). A journal that the program did not write (another kind, an
// entry of another shape, a name outside the folder, a file that may_name refuses, a temporary or
// an aside not named after its file, a folder or a link where a file is named) is refused naming
// it, and nothing it names is touched. No may_name: any file of the folder (the names of the
// temporaries alone are wanted).
std::optional<Replacement> read_replacement(const fs::path& journal, const ReplacedName& may_name = {}) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(journal, ec))) return std::nullopt;
    auto refuse = [&]() -> Replacement { refuse_journal(journal); };
    const std::optional<Journal> read = base::read_journal(journal);
    if (!read) {
        // Written whole by a rename, a journal of the program is never cut short: this one is not
        // the program's unless it is a journal at all.
        return refuse();
    }
    Replacement r;
    if (read->kind != kReplacementJournalKind && read->kind != kRestoreJournalKind) return refuse();
    r.back = read->kind == kRestoreJournalKind;
    const fs::path folder = journal.parent_path();
    for (const JournalEntry& f : read->entries) {
        if (f.size() != 3 || !inside_name(f[0]) || !inside_name(f[1]) || !named_after(f[0], f[1], ".tmp") ||
            (!f[2].empty() && (!inside_name(f[2]) || !named_after(f[2], f[1], ".old"))) || (may_name && !may_name(f[1])))
            return refuse();
        // The temporary and the old self lie beside their file, in the journal's folder or below it.
        const std::vector<fs::path> beside{(folder / f[1]).parent_path().lexically_normal()};
        r.entries.push_back({journal_file_in(journal, f[0], beside), journal_file_in(journal, f[1], beside),
                             f[2].empty() ? fs::path() : journal_file_in(journal, f[2], beside)});
    }
    return r;
}

void write_replacement(const fs::path& journal, const Replacement& r) {
    Journal j{std::string(r.back ? kRestoreJournalKind : kReplacementJournalKind), {}};
    const fs::path folder = journal.parent_path();
    for (const ReplacedFile& e : r.entries)
        j.entries.push_back({name_in_journal(folder, e.temporary), name_in_journal(folder, e.file),
                             e.aside.empty() ? std::string() : name_in_journal(folder, e.aside)});
    base::write_journal(journal, j, Durability::Synced);
}

void remove_step(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return;
    const FolderStamp before = folder_stamp(path.parent_path());
    before_change(path);
    if (!fs::remove(path, ec) || ec) throw RunError(kPathFileAccess, "cannot delete: " + path.string(), path.string());
    note_folder_change(path, before, false);
}

void rename_into_place(const fs::path& from, const fs::path& to) {
    const FolderStamp before = folder_stamp(to.parent_path());
    if (!rename_step(from, to, to)) throw RunError(kPathFileAccess, "cannot replace: " + to.string(), to.string());
    note_folder_change(to, before, true);
}

// Finishes what the journal says, each step made at most once whatever was done before a crash:
// forward, every temporary still there renamed over its file, then the old selves removed;
// back, every temporary removed and every file put back as it was (its old self renamed back, a
// file that did not exist removed). Then the journal goes.
void finish_journal(const fs::path& journal, const Replacement& j) {
    std::error_code ec;
    // The folders whose names the renames change: the journal's, and those below it that hold a file.
    std::set<fs::path> folders;
    for (const ReplacedFile& e : j.entries) folders.insert(e.file.parent_path());
    const auto sync_folders = [&] {
        for (const fs::path& folder : folders)
            if (!sync_folder(folder)) throw RunError(kPathFileAccess, "cannot flush: " + folder.string(), folder.string());
    };
    if (!j.back) {
        for (const ReplacedFile& e : j.entries)
            if (fs::exists(e.temporary, ec)) rename_into_place(e.temporary, e.file);
        sync_folders();
        for (const ReplacedFile& e : j.entries)
            if (!e.aside.empty()) remove_step(e.aside);
    } else {
        for (const ReplacedFile& e : j.entries) remove_step(e.temporary);
        for (const ReplacedFile& e : j.entries) {
            if (e.aside.empty()) remove_step(e.file);
            else if (!fs::exists(e.aside, ec)) continue;  // put back already
            else if (fs::equivalent(e.aside, e.file, ec)) remove_step(e.aside);  // never replaced
            else rename_into_place(e.aside, e.file);
        }
        sync_folders();
    }
    delete_file(journal);
    // The change is whole on the disk: a power cut that keeps the journal's name only makes the
    // next start finish it again, each step at most once. So a refused flush here is no failure.
    [[maybe_unused]] const bool journal_gone = sync_folder(journal.parent_path());
}

// The file's old self kept under another name beside it: a second name of the same file where the
// file system has them (nothing is copied), else a flushed copy. False when neither can be made.
bool keep_aside(const fs::path& file, const fs::path& aside) {
    before_change(aside);
    if (::link(file.c_str(), aside.c_str()) == 0) return true;
    std::string bytes;
    try {
        bytes = read_file(file);
    } catch (const RunError&) {
        return false;
    }
    return write_and_sync(aside, bytes, file);
}

}  // namespace

void replace_files_by_journal(const std::vector<FileContent>& files, const fs::path& journal, const ReplacedName& may_name) {
    const fs::path folder = journal.parent_path();
    // A replacement that an earlier run left half way is finished first: its journal is the only
    // record of what is still owed.
    complete_replacement(journal, may_name);
    for (const auto& f : files) {
        const std::string name = name_in_journal(folder, f.path);
        if (!may_name(name)) throw std::invalid_argument("not a file this journal may name: " + f.path.string());
        check_replaceable(f.path);
    }
    Replacement j;
    auto discard = [&]() {
        std::error_code ec;
        for (const ReplacedFile& e : j.entries) {
            fs::remove(e.temporary, ec);
            if (!e.aside.empty()) fs::remove(e.aside, ec);
        }
    };
    std::error_code ec;
    for (const auto& f : files) {
        ReplacedFile& e = j.entries.emplace_back(ReplacedFile{name_beside(f.path, ".tmp"), f.path, {}});
        if (!write_and_sync(e.temporary, f.content, f.path)) {
            discard();
            throw RunError(kPathFileAccess, "write error: " + f.path.string(), f.path.string());
        }
    }
    for (ReplacedFile& e : j.entries) {
        if (!fs::exists(e.file, ec)) continue;
        e.aside = name_beside(e.file, ".old");
        if (!keep_aside(e.file, e.aside)) {
            discard();
            throw RunError(kPathFileAccess, "write error: " + e.aside.string(), e.file.string());
        }
    }
    // The names of the temporaries and old selves on the disk before the journal counts: a folder
    // below the journal's holds its files' (the journal's own folder is flushed with the journal).
    // A power cut would otherwise keep the journal and lose a temporary it renames, and finish the
    // replacement with that file old. A flush the disk refuses leaves every file as it was: the
    // journal is not written, nothing renamed, and the file of that folder named.
    std::set<fs::path> folders;
    for (const ReplacedFile& e : j.entries) folders.insert(e.temporary.parent_path().lexically_normal());
    folders.erase(folder.lexically_normal());
    for (const fs::path& f : folders) {
        if (sync_folder(f)) continue;
        discard();
        for (const ReplacedFile& e : j.entries)
            if (e.temporary.parent_path().lexically_normal() == f)
                throw RunError(kPathFileAccess, "cannot flush the folder of: " + e.file.string(), e.file.string());
    }
    try {
        // Flushed with the folder, which carries the names of the temporaries and old selves too.
        write_replacement(journal, j);
    } catch (const RunError&) {
        discard();
        throw;
    }
    for (const ReplacedFile& e : j.entries) {
        try {
            rename_into_place(e.temporary, e.file);
        } catch (const RunError&) {
            // Every file put back as it was: the journal turned back first, so that a crash on the
            // way back finishes the way back. Where even that fails, the journal stays for the
            // next run or the start to finish.
            try {
                j.back = true;
                write_replacement(journal, j);
                finish_journal(journal, j);
            } catch (const RunError&) {
            }
            throw;
        }
    }
    finish_journal(journal, j);
}

bool complete_replacement(const fs::path& journal, const ReplacedName& may_name) {
    const std::optional<Replacement> j = read_replacement(journal, may_name);
    if (!j) return false;
    finish_journal(journal, *j);
    return true;
}

std::vector<fs::path> journal_temporaries(const fs::path& journal) {
    std::vector<fs::path> out;
    if (const std::optional<Replacement> j = read_replacement(journal))
        for (const ReplacedFile& e : j->entries) {
            out.push_back(e.temporary);
            if (!e.aside.empty()) out.push_back(e.aside);
        }
    return out;
}

}  // namespace base
