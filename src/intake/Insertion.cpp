// Insertion.cpp — staging and committing the appends of one inserted log.
#include "intake/Insertion.h"

#include <cstdlib>
#include <system_error>

#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "records/CategoryFileNames.h"
#include "records/QsoRecords.h"

namespace intake {

namespace fs = std::filesystem;
using namespace records;

std::vector<FileAppend> stage_insertion(const InsertionInput& in) {
    const std::string& code = in.band_code;
    FileAppend full{full_merged_file_name(code), {}};
    FileAppend merged{merged_file_name(code), {}};
    for (long i = std::max(1L, in.first_record_line); i <= in.last_record_line; ++i) {
        if (static_cast<std::size_t>(i) > in.log_lines.size()) break;
        const std::string& record = in.log_lines[static_cast<std::size_t>(i) - 1];
        if (FullMergedQsoLine::selects(record, in.contest_date))
            full.lines.push_back(FullMergedQsoLine{in.own_call, record}.text());
        if (MergedQsoLine::selects(record, in.contest_date))
            merged.lines.push_back(MergedQsoLine{record, code, in.own_locator6, in.own_call}.text());
    }

    FileAppend library{library_file_name(code), {}};
    FileAppend total{library_total_file_name(code), {}};
    for (const QsoEntry& e : in.entries) {
        const std::string call = base::pad_or_cut(e.call, 12);
        const std::string points = e.points.empty() ? std::string("0") : e.points;
        LibraryLine lib{in.own_call, call, e.locator, points};
        if (lib.is_written()) library.lines.push_back(lib.text());
        LibraryTotalLine tot{in.own_call, call, e.locator, code, points};
        if (tot.is_written()) total.lines.push_back(tot.text());
    }

    FileAppend ranking{ranking_file_name(code, in.ranking_file_stem), {}};
    if (!in.ranking_file_exists) ranking.lines.emplace_back(RankingHeader);
    ranking.lines.push_back(RankingLine::first_row(in.ranking));

    FileAppend modes{mode_count_file_name(code),
                     {ModeCountLine{in.own_call, in.own_locator6, in.band_label, in.ssb_count, in.cw_count}.text()}};
    FileAppend dx{dx_summary_file_name(code),
                  {DxSummaryLine{code, in.dx_own_call, in.own_locator6, in.dx_locator, in.dx_call, in.dx_km}.text()}};
    FileAppend entrants{entrants_file_name(code), {EntrantLine{in.own_call, in.own_locator6, code, in.band_label}.text()}};

    std::vector<FileAppend> out;
    for (FileAppend* a : {&full, &merged, &library, &total, &ranking, &modes, &dx, &entrants}) out.push_back(std::move(*a));
    return out;
}

const FileAppend* find_append(const std::vector<FileAppend>& appends, const std::string& file_name) {
    for (const FileAppend& a : appends)
        if (a.file_name == file_name) return &a;
    return nullptr;
}

namespace {

constexpr std::string_view kJournalKind = "insertion";
constexpr std::string_view kLogEntry = "log";
constexpr std::string_view kFileEntry = "file";
constexpr std::string_view kAbsent = "absent";

// A category file as it was before the log.
struct Before {
    fs::path path;
    bool existed = false;
    std::uintmax_t size = 0;
};

// Cuts each file back to what it held before (removes one that was absent).
void cut_back(const std::vector<Before>& files) {
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        if (it->existed) base::cut_file(it->path, it->size);
        else base::remove_if_present(it->path);
    }
}

bool is_size(const std::string& text) {
    return !text.empty() && text.size() < 20 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The insertion's journal as the program writes it, or refused whole before anything it names
// is touched (base::refuse_journal: the journal stays, the start tells it naming it). Its kind; one
// "log" entry, the log being inserted: a file or gone, never a folder and never one of the files
// the journal cuts back; it may lie wherever the manager opened it, and the undo only looks
// whether it is still there. Then "file" entries, each a file of a category folder of the contest
// data folder (the journal's folder) that an insertion appends to (records::category_file_of for
// the folder's code: the category files, a station's error report, the Contest Team list; never a
// log, a folder or a file of another folder), with the size it had or "absent".
void check_insertion_journal(const fs::path& journal_path, const base::Journal& journal) {
    if (journal.kind != kJournalKind) base::refuse_journal(journal_path);
    const fs::path data_folder = journal_path.parent_path().lexically_normal();
    std::optional<fs::path> log;
    std::vector<fs::path> files;
    for (const base::JournalEntry& e : journal.entries) {
        if (e.size() == 2 && e[0] == kLogEntry && !log) {
            // Anywhere, but a file.
            const fs::path named = base::path_of_journal_field(journal_path, e[1]);
            log = base::journal_file_in(journal_path, e[1], {named.parent_path()});
        } else if (e.size() == 3 && e[0] == kFileEntry && (e[2] == kAbsent || is_size(e[2]))) {
            const fs::path named = base::path_of_journal_field(journal_path, e[1]);
            const fs::path category = named.parent_path();
            const fs::path file = base::journal_file_in(journal_path, e[1], {category});
            if (category.parent_path() != data_folder ||
                !records::category_file_of(category.filename().string(), file.filename().string()))
                base::refuse_journal(journal_path);
            files.push_back(file);
        } else {
            base::refuse_journal(journal_path);
        }
    }
    if (!log) base::refuse_journal(journal_path);
    for (const fs::path& f : files)
        if (base::same_journal_file(*log, f)) base::refuse_journal(journal_path);
}

}  // namespace

fs::path insertion_journal_path(const fs::path& data_folder) { return data_folder / ".insertion.journal"; }

void commit_appends(const fs::path& folder, const std::vector<FileAppend>& appends, const fs::path& journal_path,
                    const fs::path& log, const std::function<void()>& last_step) {
    // What every file holds now, in the journal before a byte is appended: a crash from here on
    // is undone by the next start (or reading) to this.
    std::vector<Before> before;
    before.reserve(appends.size());
    base::Journal journal{std::string(kJournalKind), {{std::string(kLogEntry), base::journal_path_field(journal_path, log)}}};
    for (const FileAppend& a : appends) {
        Before& b = before.emplace_back(Before{base::resolve(folder, a.file_name)});
        // Anything of that name counts as there (a folder in the way is never removed by an undo).
        std::error_code ec;
        b.existed = fs::exists(fs::symlink_status(b.path, ec));
        b.size = fs::is_regular_file(fs::status(b.path, ec)) ? fs::file_size(b.path, ec) : 0;
        if (ec) b.size = 0;
        journal.entries.push_back({std::string(kFileEntry), base::journal_path_field(journal_path, b.path),
                                   b.existed ? std::to_string(b.size) : std::string(kAbsent)});
    }
    // Not flushed on its own: a flush for each log would cost the intake more than all its other
    // work (3-4 ms each on a busy disk), and would not make a power cut all or nothing by itself,
    // since the appends reach the disk at the batch's barrier too. A kill finds the journal whole.
    base::write_journal(journal_path, journal, base::Durability::WorkFile);
    try {
        // A file that the log gives no lines is created all the same (empty).
        for (std::size_t i = 0; i < appends.size(); ++i) {
            base::append_lines(before[i].path, appends[i].lines);
            base::note_for_sync(before[i].path);  // flushed at the end of the reader's batch
        }
        if (last_step) last_step();
    } catch (...) {
        // Every file as before the log; when one cannot be cut back, the journal stays for the
        // next start or reading to finish the undo.
        try {
            cut_back(before);
            base::remove_journal(journal_path);
        } catch (const base::RunError&) {
        }
        throw;
    }
    base::remove_journal(journal_path);
}

InsertionRecovery recover_insertion(const fs::path& journal_path) {
    if (!base::file_exists(journal_path)) return InsertionRecovery::None;
    const std::optional<base::Journal> journal = base::read_journal(journal_path);
    InsertionRecovery done = InsertionRecovery::None;  // a journal cut short: nothing had begun
    if (journal) {
        check_insertion_journal(journal_path, *journal);  // refused whole: the journal stays, nothing touched
        std::optional<fs::path> log;
        std::vector<Before> before;
        for (const base::JournalEntry& e : journal->entries) {
            if (e.size() == 2 && e[0] == kLogEntry) log = base::path_of_journal_field(journal_path, e[1]);
            if (e.size() == 3 && e[0] == kFileEntry && (e[2] == kAbsent || is_size(e[2])))
                before.push_back({base::path_of_journal_field(journal_path, e[1]), e[2] != kAbsent,
                                  e[2] == kAbsent ? 0 : std::strtoull(e[2].c_str(), nullptr, 10)});
        }
        std::error_code ec;
        if (log && fs::exists(*log, ec)) {
            cut_back(before);  // raises naming the file, the journal kept
            done = InsertionRecovery::Undone;
        } else {
            done = InsertionRecovery::Whole;
        }
    }
    base::remove_journal(journal_path);
    return done;
}

}  // namespace intake
