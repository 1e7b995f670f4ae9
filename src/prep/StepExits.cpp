// StepExits.cpp — the exits of steps 1 and 2 made safe against a crash.
#include "prep/StepExits.h"

#include <map>
#include <optional>
#include <set>

#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "prep/Recalculation.h"
#include "prep/Renaming.h"
#include "shell/App.h"

namespace prep {
namespace {

constexpr std::string_view kJournalKind = "exit";

// The files of a work folder as a file list shows them (hidden names do not count).
std::vector<std::string> visible_files(const fs::path& folder) {
    std::vector<std::string> names;
    for (std::string& name : base::list_files(folder, "*"))
        if (!name.empty() && name.front() != '.') names.push_back(std::move(name));
    return names;
}

// The digest of what step 1 writes for a received log (RecalculateLog, under the log's name);
// nothing for a log step 1 refuses, which has no rewrite.
std::optional<std::string> rewrite_digest(const fs::path& log) {
    try {
        const std::vector<std::string> lines = base::read_received_lines(log);
        return base::content_digest(base::join_lines(RecalculateLog(lines, log.filename().string(), [](const std::string&) {})));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

fs::path recalc_exit_journal_path(const shell::App& app) { return app.data_folder() / ".recalc-exit.journal"; }
fs::path rename_exit_journal_path(const shell::App& app) { return app.data_folder() / ".rename-exit.journal"; }

void delete_copied_logs(const fs::path& journal_path, const std::vector<CopiedLog>& logs) {
    base::Journal journal{std::string(kJournalKind), {}};
    std::vector<const CopiedLog*> whole;  // the logs whose copy is there
    for (const CopiedLog& c : logs) {
        const std::optional<std::string> digest = base::file_digest(c.copy);
        if (!digest) continue;
        whole.push_back(&c);
        journal.entries.push_back({base::journal_path_field(journal_path, c.log), base::journal_path_field(journal_path, c.copy), *digest});
    }
    if (whole.empty()) return;
    base::write_journal(journal_path, journal);
    for (const CopiedLog* c : whole) base::remove_if_present(c->log);
    try {
        base::remove_journal(journal_path);
    } catch (const base::RunError& e) {
        throw ExitJournalLeft(e);
    }
}

std::string exit_journal_left_message(const ExitJournalLeft& error) {
    const std::string cr(1, base::CR);
    return base::disk_failure_text(error) + cr + base::ansi(" I log copiati sono stati cancellati; il file ") +
           base::name_text(error.written_path()) + cr + base::ansi(" resta e sarà rimosso al prossimo avvio del programma.");
}

bool complete_exit(const fs::path& journal_path, const fs::path& log_folder, const std::vector<fs::path>& copy_folders,
                   const OwnCopy& own_copy) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(journal_path, ec))) return false;
    // Written whole and flushed before the first deletion, an exit's journal is never cut short:
    // one that does not read whole is none the program wrote.
    const std::optional<base::Journal> journal = base::read_journal(journal_path);
    if (!journal || journal->kind != kJournalKind) base::refuse_journal(journal_path);
    std::vector<CopiedLog> logs;
    for (const base::JournalEntry& e : journal->entries) {
        if (e.size() != 3 || !base::is_content_digest(e[2])) base::refuse_journal(journal_path);
        const CopiedLog& c = logs.emplace_back(CopiedLog{base::journal_file_in(journal_path, e[0], {log_folder}),
                                                         base::journal_file_in(journal_path, e[1], copy_folders)});
        if (base::same_journal_file(c.log, c.copy)) base::refuse_journal(journal_path);
    }
    // The logs whose copy is whole; each copy is the log's own, as the step writes it, or the
    // journal pairs a log with another file (another station's log) and is refused, nothing deleted.
    std::vector<const CopiedLog*> whole;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        if (!fs::exists(fs::symlink_status(logs[i].log, ec)) || base::file_digest(logs[i].copy) != journal->entries[i][2]) continue;
        if (!own_copy(logs[i].log, logs[i].copy)) base::refuse_journal(journal_path);
        whole.push_back(&logs[i]);
    }
    for (const CopiedLog* c : whole) base::remove_if_present(c->log);
    base::remove_journal(journal_path);
    return true;
}

bool is_recalculated_copy(const fs::path& log, const fs::path& copy) {
    const std::optional<std::string> rewrite = rewrite_digest(log);
    return rewrite && base::file_digest(copy) == *rewrite;
}

bool is_renamed_copy(const fs::path& log, const fs::path& copy) {
    try {
        if (base::received_log_too_large(log)) return false;
        const std::optional<std::string> digest = base::file_digest(copy);
        return digest && (digest == base::file_digest(log) ||
                          *digest == base::content_digest(CopyWithSection(log, base::left(copy.filename().string(), 3))));
    } catch (const base::RunError&) {
        return false;
    }
}

bool recalculated_logs_are_copies(const shell::App& app) {
    const std::vector<std::string> recalculated = visible_files(app.recalculated_folder());
    if (recalculated.empty()) return true;
    // What step 1 writes for each received log still waiting.
    std::set<std::string> rewrites;
    for (const std::string& name : visible_files(app.recalc_folder()))
        if (const std::optional<std::string> rewrite = rewrite_digest(app.recalc_folder() / name)) rewrites.insert(*rewrite);
    for (const std::string& name : recalculated) {
        const std::optional<std::string> digest = base::file_digest(app.recalculated_folder() / name);
        if (!digest || rewrites.count(*digest) == 0) return false;
    }
    return true;
}

bool input_logs_are_copies(const shell::App& app) {
    const std::vector<std::string> inputs = visible_files(app.input_folder());
    if (inputs.empty()) return true;
    // What step 2 writes for each log still in "02", by the section code of the copy's name: one
    // log at a time, by its rows, as step 2 makes the copy (a log step 2 refuses for its size
    // has none).
    std::set<std::string> codes;
    for (const std::string& name : inputs) codes.insert(base::left(name, 3));
    std::map<std::string, std::set<std::string>> copies;
    for (const std::string& name : visible_files(app.recalculated_folder())) {
        const fs::path log = app.recalculated_folder() / name;
        try {
            if (base::received_log_too_large(log)) continue;
            for (const std::string& code : codes) copies[code].insert(base::content_digest(CopyWithSection(log, code)));
        } catch (const base::RunError&) {
            // A log that cannot be read has no copy.
        }
    }
    for (const std::string& name : inputs) {
        const std::optional<std::string> digest = base::file_digest(app.input_folder() / name);
        if (!digest || copies[base::left(name, 3)].count(*digest) == 0) return false;
    }
    return true;
}

}  // namespace prep
