// Insertion.cpp — staging and committing the appends of one inserted log.
#include "intake/Insertion.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "base/DurableWrite.h"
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
constexpr std::string_view kUndoneEntry = "undone";
constexpr std::string_view kAbsent = "absent";

// A category file as it was before the appends of a record, and what they add.
struct Before {
    fs::path path;
    bool existed = false;
    std::uintmax_t size = 0;
    std::string added;  // the digest of the bytes appended (empty: not known, a journal of an earlier version)
};

// One record of the journal: the log it inserts (none for the side lines of a log not inserted),
// where it waited and where it goes (empty: it stays where it is), and its files.
struct Record {
    std::optional<fs::path> log, destination;
    std::vector<Before> files;
    bool undone = false;  // undone at once in the run that wrote it
};

// The batch whose journal this process writes: its records so far are whole (each log inserted,
// or undone at once), so that a reading started within the batch leaves the journal to the batch's
// end; an undo the disk refused makes the next reading finish it.
struct OpenBatch {
    fs::path journal;
    bool undo_failed = false;
};
std::optional<OpenBatch>& open_batch() {
    static std::optional<OpenBatch> batch;
    return batch;
}

// Cuts each file back to what it held before (removes one that was absent). RunError naming the
// file when the disk refuses a cut or a removal: the undo is then not done.
void cut_back(const std::vector<Before>& files) {
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        if (it->existed) base::cut_file(it->path, it->size);
        else base::remove_present(it->path);
    }
}

bool is_size(const std::string& text) {
    return !text.empty() && text.size() < 20 && text.find_first_not_of("0123456789") == std::string::npos;
}

bool is_there(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// What every file of appends holds now, and the digest of what the appends add.
std::vector<Before> files_before(const fs::path& folder, const std::vector<FileAppend>& appends) {
    std::vector<Before> before;
    before.reserve(appends.size());
    for (const FileAppend& a : appends) {
        Before& b = before.emplace_back(Before{base::resolve(folder, a.file_name), false, 0, {}});
        // Anything of that name counts as there (a folder in the way is never removed by an undo).
        std::error_code ec;
        b.existed = fs::exists(fs::symlink_status(b.path, ec));
        b.size = fs::is_regular_file(fs::status(b.path, ec)) ? fs::file_size(b.path, ec) : 0;
        if (ec) b.size = 0;
        b.added = base::content_digest(base::join_lines(a.lines));
    }
    return before;
}

std::vector<base::JournalEntry> record_entries(const fs::path& journal_path, const Record& r) {
    std::vector<base::JournalEntry> entries;
    if (r.log)
        entries.push_back({std::string(kLogEntry), base::journal_path_field(journal_path, *r.log),
                           r.destination ? base::journal_path_field(journal_path, *r.destination) : std::string()});
    for (const Before& b : r.files)
        entries.push_back({std::string(kFileEntry), base::journal_path_field(journal_path, b.path),
                           b.existed ? std::to_string(b.size) : std::string(kAbsent), b.added});
    return entries;
}

// Writes the record (flushed before anything it names changes), makes the changes, and keeps the
// journal for the batch's end; a failure cuts every file back and notes the record undone, or,
// when a file cannot be cut back, leaves the record for the next reading or start to undo.
void guarded_appends(const fs::path& journal_path, const Record& record, const std::vector<FileAppend>& appends,
                     const std::function<void()>& last_step) {
    if (!open_batch() || open_batch()->journal != journal_path) open_batch() = OpenBatch{journal_path};
    base::append_journal_record(journal_path, kJournalKind, record_entries(journal_path, record));
    try {
        // A file that the log gives no lines is created all the same (empty).
        for (std::size_t i = 0; i < appends.size(); ++i) {
            base::append_lines(record.files[i].path, appends[i].lines);
            base::note_for_sync(record.files[i].path);  // flushed at the end of the batch
        }
        if (last_step) last_step();
    } catch (...) {
        try {
            cut_back(record.files);
            base::append_journal_note(journal_path, {{std::string(kUndoneEntry)}});
        } catch (const base::RunError&) {
            // The undo's own failure is what the manager must know: the file it names still holds
            // the log's lines, which the next reading or start takes back.
            open_batch()->undo_failed = true;
            throw;
        }
        throw;
    }
}

// Whether a record's entries are what the program writes, or the journal is refused whole before
// anything it names is touched (base::refuse_journal: the journal stays, the start tells it naming
// it). At most one "log" entry, the log being inserted: a file or gone, never a folder; it may lie
// wherever the manager opened it (the undo puts it back there only inside the program folder:
// undo_record). Its destination, when it has one, is a log of the category folder
// (of the contest data folder, the journal's folder) whose files the record names: never a file an
// insertion appends to. Then
// "file" entries, each a file of a category folder that an insertion appends to
// (records::category_file_of for the folder's code: the category files, a station's error report,
// the Contest Team list; never a log, a folder or a file of another folder), with the size it had
// or "absent" and, from this version on, the digest of what was appended. A record of an earlier
// version names its log and no destination. Neither the log nor its destination is one of the files
// the record cuts back.
void check_record(const fs::path& journal_path, const std::vector<base::JournalEntry>& entries) {
    const fs::path data_folder = journal_path.parent_path().lexically_normal();
    auto in_category_folder = [&](std::string_view field) {
        const fs::path category = base::path_of_journal_field(journal_path, field).parent_path();
        const fs::path file = base::journal_file_in(journal_path, field, {category});
        if (category.parent_path() != data_folder) base::refuse_journal(journal_path);
        return std::pair{category.filename().string(), file};
    };
    std::optional<fs::path> log, destination;
    std::vector<fs::path> files;
    for (const base::JournalEntry& e : entries) {
        if ((e.size() == 2 || e.size() == 3) && e[0] == kLogEntry && !log && files.empty()) {
            // Anywhere, but a file: the undo never puts it back outside the program folder.
            log = base::journal_file(journal_path, e[1]);
            if (e.size() == 3 && !e[2].empty()) {
                const auto [code, file] = in_category_folder(e[2]);
                if (records::category_file_of(code, file.filename().string())) base::refuse_journal(journal_path);
                destination = file;
            }
        } else if ((e.size() == 3 || e.size() == 4) && e[0] == kFileEntry && (e[2] == kAbsent || is_size(e[2])) &&
                   (e.size() == 3 || base::is_content_digest(e[3]))) {
            const auto [code, file] = in_category_folder(e[1]);
            if (!records::category_file_of(code, file.filename().string())) base::refuse_journal(journal_path);
            files.push_back(file);
        } else {
            base::refuse_journal(journal_path);
        }
    }
    for (const fs::path& f : files) {
        for (const std::optional<fs::path>& p : {log, destination})
            if (p && base::same_journal_file(*p, f)) base::refuse_journal(journal_path);
        // The log goes into the category folder whose files its insertion appends to.
        if (destination && f.parent_path() != destination->parent_path()) base::refuse_journal(journal_path);
    }
}

// The records of the journal at journal_path; nothing when it holds none whole (a journal cut
// short: nothing it guards had begun). A journal of an earlier version (one record, file entries of
// three fields) is read as one record. A journal of another kind, or with an entry the program
// does not write, is refused whole (check_record).
std::optional<std::vector<Record>> records_of(const fs::path& journal_path) {
    std::vector<std::vector<base::JournalEntry>> raw;
    if (const std::optional<base::JournalRecords> read = base::read_journal_records(journal_path)) {
        if (read->kind != kJournalKind) base::refuse_journal(journal_path);
        raw = read->records;
    } else if (const std::optional<base::Journal> old = base::read_journal(journal_path)) {
        if (old->kind != kJournalKind) base::refuse_journal(journal_path);
        raw.push_back(old->entries);
    } else {
        // No record whole: the first line alone says whether it is an insertion's journal cut short.
        if (!base::journal_cut_short(journal_path, kJournalKind)) base::refuse_journal(journal_path);
        return std::nullopt;
    }
    for (const std::vector<base::JournalEntry>& entries : raw)
        if (!(entries.size() == 1 && entries[0].size() == 1 && entries[0][0] == kUndoneEntry)) check_record(journal_path, entries);
    std::vector<Record> records;
    for (const std::vector<base::JournalEntry>& entries : raw) {
        if (entries.size() == 1 && entries[0].size() == 1 && entries[0][0] == kUndoneEntry) {
            if (!records.empty()) records.back().undone = true;
            continue;
        }
        Record& r = records.emplace_back();
        for (const base::JournalEntry& e : entries) {
            if ((e.size() == 2 || e.size() == 3) && e[0] == kLogEntry) {
                r.log = base::path_of_journal_field(journal_path, e[1]);
                if (e.size() == 3 && !e[2].empty()) r.destination = base::path_of_journal_field(journal_path, e[2]);
            }
            if ((e.size() == 3 || e.size() == 4) && e[0] == kFileEntry && (e[2] == kAbsent || is_size(e[2])))
                r.files.push_back({base::path_of_journal_field(journal_path, e[1]), e[2] != kAbsent,
                                   e[2] == kAbsent ? 0 : std::strtoull(e[2].c_str(), nullptr, 10), e.size() == 4 ? e[3] : std::string()});
        }
    }
    return records;
}

// Whether the bytes a record appended to a file are on it: at the place the file ended before,
// the bytes of the digest. A record of an earlier version, which kept no digest, counts them there.
bool appended_bytes_there(const Before& b) {
    if (b.added.empty()) return true;
    std::error_code ec;
    const std::uintmax_t size = fs::is_regular_file(b.path, ec) ? fs::file_size(b.path, ec) : 0;
    const std::size_t colon = b.added.find(':');
    const std::uintmax_t length = std::strtoull(b.added.substr(0, colon).c_str(), nullptr, 10);
    if (ec || length > base::kLargestReadFile || size < b.size + length) return false;
    if (length == 0) return is_there(b.path);
    std::ifstream in(b.path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    in.seekg(static_cast<std::streamoff>(b.size));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(length))) return false;
    return base::content_digest(bytes) == b.added;
}

// Whether a record's change is whole on the disk: its log left the folder where it waited for
// where it goes (a log that stays where it is, and the side lines of a log not inserted, have no
// move), and every file holds the bytes appended.
bool record_whole(const Record& r) {
    if (r.undone) return true;
    if (r.log && r.destination && *r.destination != *r.log && (is_there(*r.log) || !is_there(*r.destination))) return false;
    if (r.log && !r.destination && is_there(*r.log)) return false;  // a journal of an earlier version: the log still waits
    for (const Before& b : r.files)
        if (!appended_bytes_there(b)) return false;
    return true;
}

// The folders of a journal's undo: the program folder (nothing outside it is made, moved, cut or
// removed) and the folder of the logs to insert.
struct UndoFolders {
    fs::path program, input;
};

// Whether a log can go back where it waited: a folder that is there, inside the program folder
// once every link is resolved. A log opened outside it, or from a folder gone since, cannot.
bool goes_back_in_place(const fs::path& log, const UndoFolders& folders) {
    std::error_code ec;
    return fs::is_directory(log.parent_path(), ec) && base::really_inside(log.parent_path(), folders.program);
}

// Undoes one record: its files cut back, its log put back where it waited (a copy made across
// file systems removed, the log being still there). A log that cannot go back where it waited goes
// into the folder of the logs to insert under its name (a free one), where the next reading finds it.
void undo_record(const Record& r, const UndoFolders& folders) {
    if (r.undone) return;
    cut_back(r.files);
    if (!r.log || !r.destination || *r.destination == *r.log || !is_there(*r.destination)) return;
    if (!is_there(*r.log)) {
        if (!goes_back_in_place(*r.log, folders)) {
            const std::string name = r.log->filename().string();
            const std::optional<std::string> given = base::move_to_free_name(*r.destination, folders.input, name);
            const std::string placed =
                given ? *given : base::write_to_free_name(folders.input, name, {}, base::read_file(*r.destination));
            if (!given) base::delete_file(*r.destination);
            base::note_for_sync(folders.input / placed);
        } else if (!base::move_file(*r.destination, *r.log)) {
            base::rewrite_file(*r.log, base::read_file(*r.destination));
            base::delete_file(*r.destination);
        }
    } else if (base::file_digest(*r.destination) == base::file_digest(*r.log)) {
        base::remove_present(*r.destination);
    }
}

// Every file a journal's records name, and the folders of the logs they move, flushed to the disk:
// then nothing the journal guards can be lost, and it can go.
void flush_what_records_name(const std::vector<Record>& records) {
    for (const Record& r : records) {
        for (const Before& b : r.files)
            if (is_there(b.path)) base::note_for_sync(b.path);
        for (const std::optional<fs::path>& p : {r.log, r.destination})
            if (p && is_there(*p)) base::note_for_sync(*p);
    }
    base::sync_written_files();
}

}  // namespace

fs::path insertion_journal_path(const fs::path& data_folder) { return data_folder / ".insertion.journal"; }

std::string insertion_way_on() { return "ripeti il passo 3) Leggere e Inserire i log"; }

void commit_appends(const fs::path& folder, const std::vector<FileAppend>& appends, const fs::path& journal_path,
                    const fs::path& log, const std::optional<fs::path>& destination, const std::function<void()>& last_step) {
    // A log that stays where it is goes to its own place.
    Record record{log, destination ? *destination : log, files_before(folder, appends)};
    guarded_appends(journal_path, record, appends, last_step);
}

void append_side_lines(const fs::path& folder, const std::vector<FileAppend>& appends, const fs::path& journal_path) {
    if (appends.empty()) return;
    Record record{std::nullopt, std::nullopt, files_before(folder, appends)};
    guarded_appends(journal_path, record, appends, {});
}

void end_insertion_batch(const fs::path& journal_path) {
    base::sync_written_files();
    if (open_batch() && open_batch()->undo_failed) return;  // the next reading or start undoes it
    if (!is_there(journal_path)) return;
    base::remove_journal(journal_path);
    open_batch().reset();
}

void settle_insertion_journal(const fs::path& journal_path, const fs::path& input_folder) {
    // Whole records (this process's batch, whose barrier was refused, or a crash's) are flushed
    // again and the journal goes; a record that is not whole is undone, as at the start.
    recover_insertion(journal_path, input_folder);
}

InsertionRecovery recover_insertion(const fs::path& journal_path, const fs::path& input_folder, bool at_reading) {
    if (!base::file_exists(journal_path)) {
        open_batch().reset();
        return InsertionRecovery::None;
    }
    // The journal of this process's batch, every record of it whole: the batch's end removes it.
    if (at_reading && open_batch() && open_batch()->journal == journal_path && !open_batch()->undo_failed)
        return InsertionRecovery::None;
    // A journal this process cannot finish now is no batch whose records are whole: the next
    // reading tries it again before it reads.
    struct LeftUnfinished {
        const fs::path& journal;
        bool finished = false;
        ~LeftUnfinished() {
            if (!finished && open_batch() && open_batch()->journal == journal) open_batch()->undo_failed = true;
        }
    } left{journal_path};
    const std::optional<std::vector<Record>> records = records_of(journal_path);
    InsertionRecovery done = InsertionRecovery::None;  // a journal cut short: nothing had begun
    if (records) {
        // From the first record that is not whole on, every record is undone, the last first: a
        // later record appended behind it, and the bytes of both go back.
        std::size_t first_undone = records->size();
        for (std::size_t i = 0; i < records->size(); ++i)
            if (!record_whole((*records)[i])) {
                first_undone = i;
                break;
            }
        // The journal lies in the contest data folder, in the program folder.
        const UndoFolders folders{journal_path.parent_path().parent_path(), input_folder};
        for (std::size_t i = records->size(); i > first_undone; --i)
            undo_record((*records)[i - 1], folders);  // raises naming the file, the journal kept
        done = first_undone < records->size() ? InsertionRecovery::Undone : InsertionRecovery::Whole;
        flush_what_records_name(*records);
    }
    base::remove_journal(journal_path);
    left.finished = true;
    open_batch().reset();
    return done;
}

}  // namespace intake
