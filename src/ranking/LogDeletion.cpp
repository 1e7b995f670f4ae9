// LogDeletion.cpp — the log's name part, the purge rules and the missing-file messages.
#include "ranking/LogDeletion.h"

#include <algorithm>
#include <utility>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Replacement.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/Call.h"
#include "geo/EdiFormat.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "records/QsoRecords.h"

namespace ranking {
namespace {

std::string e(std::string_view utf8) { return base::ansi(utf8); }

bool field_is(std::string_view line, std::size_t first, std::size_t width, std::string_view text) {
    return base::mid(line, first, width) == text;
}

}  // namespace

std::string LogNamePart(std::string_view call) {
    std::string name(call);
    std::replace(name.begin(), name.end(), '/', '_');
    const auto n = std::count(name.begin(), name.end(), '_');
    if (n == 0) return name;
    const std::size_t first = name.find('_');
    if (n == 1) return first + 1 <= 4 ? name.substr(first + 1, 12) : name.substr(0, first);
    if (n == 2) {
        const std::size_t second = name.find('_', first + 1);
        return name.substr(first + 1, second - first - 1);
    }
    return {};
}

namespace {

// Whether the log's call line gives the call, as the reader formed the ranking's call from it.
bool is_log_of(const std::filesystem::path& log, std::string_view call) {
    if (base::received_log_too_large(log)) return false;  // no log the reader took
    std::vector<std::string> lines;
    try {
        lines = base::read_received_lines(log);
    } catch (const base::RunError&) {
        return false;  // gone or unreadable: not the station's to move
    }
    constexpr std::size_t kCallLine = geo::edi::kLinePCall;
    if (lines.size() < kCallLine) return false;
    const std::string_view line = std::string_view(lines[kCallLine - 1]).substr(0, lines[kCallLine - 1].find('\t'));
    if (!geo::edi::HeaderKeyMatches(line, "PCall")) return false;
    return base::trim(geo::PaddedCall(geo::edi::HeaderValue(line))) == call;
}

}  // namespace

std::optional<std::filesystem::path> find_station_log(const std::filesystem::path& folder, std::string_view code,
                                                      std::string_view call) {
    if (call.empty()) return std::nullopt;
    const std::filesystem::path named =
        base::resolve(folder, base::safe_component(std::string(code) + "_" + LogNamePart(call) + ".edi"));
    if (base::file_exists(named) && is_log_of(named, call)) return named;
    for (const std::string& name : base::list_files(folder, geo::edi::kFilePattern)) {
        const std::filesystem::path log = folder / name;
        if (log != named && is_log_of(log, call)) return log;
    }
    return std::nullopt;
}

std::string purged_file_name(PurgedFile file, const shell::BandProfile& profile, std::string_view code,
                             std::string_view category_month) {
    switch (file) {
        case PurgedFile::Ranking: return records::ranking_file_name(code, records::ranking_file_stem(profile, category_month));
        case PurgedFile::Entrants: return records::entrants_file_name(code);
        case PurgedFile::Library: return records::library_file_name(code);
        case PurgedFile::Merged: return records::merged_file_name(code);
        case PurgedFile::FullMerged: return records::full_merged_file_name(code);
        case PurgedFile::LibraryTotal: return records::library_total_file_name(code);
        case PurgedFile::OperatingTimes: return records::operating_time_file_name(code);
        case PurgedFile::ModeCounts: return records::mode_count_file_name(code);
    }
    return {};
}

records::FileRows purged_file_rows(PurgedFile file) {
    using records::CategoryFile;
    switch (file) {
        case PurgedFile::Ranking: return records::listed_rows_of(CategoryFile::Ranking);
        case PurgedFile::Entrants: return records::rows_of(CategoryFile::Entrants);
        case PurgedFile::Library: return records::rows_of(CategoryFile::Library);
        case PurgedFile::Merged: return records::rows_of(CategoryFile::Merged);
        case PurgedFile::FullMerged: return records::rows_of(CategoryFile::FullMerged);
        case PurgedFile::LibraryTotal: return records::rows_of(CategoryFile::LibraryTotal);
        case PurgedFile::OperatingTimes: return records::rows_of(CategoryFile::OperatingTimes);
        case PurgedFile::ModeCounts: return records::rows_of(CategoryFile::ModeCounts);
    }
    return records::rows_of(CategoryFile::Entrants);
}

bool owned_by_station(PurgedFile file, std::string_view line, std::string_view call, std::string_view code) {
    switch (file) {
        case PurgedFile::Merged: return records::MergedQsoLine::owner(line) == call;
        case PurgedFile::Entrants: return records::record_owner(line) == call && field_is(line, 20, 3, code);
        case PurgedFile::LibraryTotal: return records::record_owner(line) == call && field_is(line, 32, 3, code);
        case PurgedFile::OperatingTimes: return field_is(line, 1, 3, code) && base::rtrim(base::mid(line, 6, 12)) == call;
        default: return records::record_owner(line) == call;
    }
}

std::vector<std::string> purge_station(PurgedFile file, const std::vector<std::string>& lines, std::string_view call,
                                       std::string_view code) {
    std::vector<std::string> kept;
    kept.reserve(lines.size());
    for (const auto& line : lines)
        if (!owned_by_station(file, line, call, code)) kept.push_back(line);
    return kept;
}

std::string missing_file_message(PurgedFile file, const std::string& path) {
    const std::string cr(1, base::CR);
    const std::string s1 = e(" il file è stato spostato o rinominato, il proseguo del controllo può risultare falsato");
    const std::string s2 = e(" il file è stato spostato o rinominato, è opportuno controllare.");
    const std::string where = cr + " il file mancante era in :" + base::name_text(path);
    switch (file) {
        case PurgedFile::Ranking:
            return e(" Il file della classifica è assente. Attenzione ") + cr + s1 + cr +
                   e(" è opportuno controllare. il file è fondamentale per il programma") + where;
        case PurgedFile::Entrants:
            return e(" Il file dei partecipanti è assente. Attenzione ") + cr + s1 + cr +
                   e(" è opportuno controllare. il file è importante per il programma") + where;
        case PurgedFile::Library:
            return e(" Il file della libreria di categoria è assente. Attenzione ") + cr + s1 + cr +
                   e(" è opportuno controllare.  il file è importante per il programma") + where;
        case PurgedFile::Merged:
            return e(" Il file della somma qso di categoria è assente. Attenzione ") + cr + s1 + cr +
                   e(" è opportuno controllare. il file è importante per il programma") + where;
        case PurgedFile::FullMerged:
            return e(" Un file necessario al programma è assente. Attenzione ") + cr + s1 + cr + e(" è opportuno controllare. ") +
                   where;
        case PurgedFile::LibraryTotal:
            return e(" il file 'libreria_totale.tot' di categoria è assente. Attenzione ") + cr + s1 + cr +
                   e(" è opportuno controllare. il file è fondamentale per il programma") + where;
        case PurgedFile::OperatingTimes:
            return e(" il file dei tempi contest è assente. Attenzione ") + cr + s2 + cr +
                   e(" il file NON è fondamentale per il programma è viene creato durante i controlli.") + where;
        case PurgedFile::ModeCounts:
            return e(" il file del modo qso dei partecipanti è assente. Attenzione ") + cr + s2 + cr +
                   e(" il file NON è fondamentale per il programma ma serviva per la statistica.") + where;
    }
    return {};
}

namespace {

constexpr std::string_view kDeletionJournalKind = "log da cancellare";

// Whether a name is one of the eight files a deletion purges (ignoring case, of any month): the
// only files its journals may name besides the log and the report.
bool is_purged_file_name(std::string_view code, std::string_view name) {
    using records::CategoryFile;
    const std::optional<CategoryFile> kind = records::category_file_of(code, name);
    return kind && *kind != CategoryFile::DxSummary && *kind != CategoryFile::ErrorReport && *kind != CategoryFile::ContestTeam;
}

// The rest of a deletion once its files are purged: the log back, the report removed.
std::string finish_deletion(const std::optional<std::filesystem::path>& log, const std::filesystem::path& report,
                            const std::filesystem::path& input_folder, const std::filesystem::path& data_folder) {
    std::string set_aside;
    if (log && base::file_exists(*log)) set_aside = put_deleted_log_back(*log, input_folder, data_folder);
    if (base::file_exists(report)) base::delete_file(report);
    return set_aside;
}

}  // namespace

std::filesystem::path deletion_journal(const std::filesystem::path& category_folder, std::string_view code) {
    return category_folder / base::safe_component(std::string(code) + " cancellazione log.journal");
}

std::filesystem::path deletion_files_journal(const std::filesystem::path& category_folder, std::string_view code) {
    return category_folder / base::safe_component(std::string(code) + " cancellazione log file.journal");
}

std::string delete_station(const StationDeletion& d) {
    const std::filesystem::path journal = deletion_journal(d.category_folder, d.code);
    // The purged file that tells whether the purge is whole: one that the purge changes (all are
    // replaced together). None changes: the purge is whole whatever a crash stopped.
    base::JournalEntry decisive{"purged"};
    for (const base::FileContent& f : d.purged) {
        const std::optional<std::string> now = base::file_digest(f.path);
        const std::string after = base::content_digest(f.content);
        if (now && *now != after) {
            decisive = {"purged", base::journal_path_field(journal, f.path), after};
            break;
        }
    }
    base::write_journal(journal, {std::string(kDeletionJournalKind),
                                  {{"log", d.log ? base::journal_path_field(journal, *d.log) : std::string()},
                                   {"report", base::journal_path_field(journal, d.report)},
                                   decisive}});
    base::replace_files_by_journal(d.purged, deletion_files_journal(d.category_folder, d.code),
                                   [&](std::string_view name) { return is_purged_file_name(d.code, name); });
    const std::string set_aside = finish_deletion(d.log, d.report, d.input_folder, d.data_folder);
    try {
        base::remove_journal(journal);
    } catch (const base::RunError& e) {
        throw DeletionJournalLeft(e, set_aside);
    }
    return set_aside;
}

std::string deletion_journal_left_message(const DeletionJournalLeft& error) {
    const std::string cr(1, base::CR);
    return base::disk_failure_text(error) + cr + base::ansi(" Il log è stato cancellato dalla classifica; il file ") +
           base::name_text(error.written_path()) + cr + base::ansi(" resta e sarà rimosso al prossimo avvio del programma.");
}

std::string deletion_way_on() { return "ripeti la cancellazione del log (Cancella un Log)"; }

std::string put_deleted_log_back(const std::filesystem::path& log, const std::filesystem::path& input_folder,
                                 const std::filesystem::path& data_folder) {
    const std::string name = log.filename().string();
    const std::filesystem::path waiting = base::resolve(input_folder, name);
    if (!base::file_exists(waiting)) {
        base::copy_to_free_name(log, input_folder, name);
        base::delete_file(log);
        return {};
    }
    if (base::read_file(waiting) == base::read_file(log)) {
        base::delete_file(log);  // the waiting log is this one
        return {};
    }
    const std::filesystem::path kept = data_folder / std::string(kDeletedLogsFolder);
    base::make_folder(kept);
    std::string aside = base::copy_to_free_name(log, kept, name, kDeletedLogSuffix);
    base::delete_file(log);
    return aside;
}

namespace {

// What a deletion's journal names, read as delete_station writes it: the station's log (a log of
// the category folder, or none found), its error report, and one purged file with the digest of
// its purged bytes (none: the purge changed no file). Anything else (another kind or shape, a
// name outside the category folder or of another kind of file, a folder, a NUL) refuses the
// journal whole (base::refuse_journal), before anything it names is touched.
struct DeletionNames {
    std::optional<std::filesystem::path> log;
    std::filesystem::path report;
    std::optional<std::pair<std::filesystem::path, std::string>> purged;
};

DeletionNames read_deletion_journal(const std::filesystem::path& journal, const base::Journal& read,
                                    const std::filesystem::path& category_folder, std::string_view code) {
    auto refuse = [&] { base::refuse_journal(journal); };
    const std::vector<base::JournalEntry>& e = read.entries;
    if (read.kind != kDeletionJournalKind || e.size() != 3 || e[0].size() != 2 || e[0][0] != "log" || e[1].size() != 2 ||
        e[1][0] != "report" || (e[2].size() != 1 && e[2].size() != 3) || e[2][0] != "purged")
        refuse();
    auto file_of = [&](const std::string& field) { return base::journal_file_in(journal, field, {category_folder}); };
    auto kind_of = [&](const std::filesystem::path& file) { return records::category_file_of(code, file.filename().string()); };
    DeletionNames names;
    if (!e[0][1].empty()) {
        names.log = file_of(e[0][1]);
        if (!base::matches_pattern(names.log->filename().string(), geo::edi::kFilePattern)) refuse();
    }
    names.report = file_of(e[1][1]);
    if (kind_of(names.report) != records::CategoryFile::ErrorReport) refuse();
    if (e[2].size() == 3) {
        const std::filesystem::path purged = file_of(e[2][1]);
        if (!is_purged_file_name(code, purged.filename().string()) || !base::is_content_digest(e[2][2])) refuse();
        names.purged = {{purged, e[2][2]}};
    }
    return names;
}

}  // namespace

bool complete_deletion(const std::filesystem::path& category_folder, std::string_view code,
                       const std::filesystem::path& input_folder, const std::filesystem::path& data_folder) {
    const std::filesystem::path journal = deletion_journal(category_folder, code);
    // Read and checked first: the files' replacement is part of the deletion, and a journal the
    // program did not write leaves it too as it is. Written whole and flushed before the files'
    // replacement began, the journal is never cut short: one that does not read whole is refused.
    std::optional<DeletionNames> names;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(journal, ec))) {
        const std::optional<base::Journal> read = base::read_journal(journal);
        if (!read) base::refuse_journal(journal);
        names = read_deletion_journal(journal, *read, category_folder, code);
    }
    const bool files_left = base::complete_replacement(deletion_files_journal(category_folder, code),
                                                       [&](std::string_view name) { return is_purged_file_name(code, name); });
    if (!names) return files_left;
    // The purge is whole when the file it changed holds its purged bytes (the purge changed none:
    // whole whatever a crash stopped).
    const bool purged = !names->purged || base::file_digest(names->purged->first) == names->purged->second;
    // Into the folders as the program has them now.
    if (purged) finish_deletion(names->log, names->report, input_folder, data_folder);
    base::remove_journal(journal);
    return true;
}

}  // namespace ranking
