// LogDeletion.h — a station's log taken out of its category: the name its log file has in the
// category folder, and the eight category files purged of the lines its log produced.
//
// Each file's lines are recognised by the field that holds the log's owner, so the lines of other
// stations' logs in which the station is the worked call stay.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "records/FileRows.h"

namespace shell { struct BandProfile; }

namespace ranking {

// The name part of the station's log in the category folder ("<code>_<part>.edi"): "/" written as
// "_"; no "_": the whole; one "_" at position 4 or less: the (up to 12) characters after it, a
// portable prefix dropped; one "_" further on: the characters before it; two: the characters
// between them; three or more: nothing.
std::string LogNamePart(std::string_view call);

// The station's log in the category folder: the log whose call line (the reader's line 4,
// "PCall=") gives the call as the ranking holds it. Looked for first under the name LogNamePart
// gives, then among every "*.edi" of the folder, in name order: the renaming names a log from its
// call with the call-area and portable affixes removed ("QQ1LOI/IX1" gives "2IT_QQ1LOIX1.edi"),
// and a name taken in the folder gets a number. Nothing when no log of the folder is the
// station's.
std::optional<std::filesystem::path> find_station_log(const std::filesystem::path& folder, std::string_view code,
                                                      std::string_view call);

// Where a deleted station's log is kept when it cannot go back to the input folder (a log of
// that name waits there): a folder of the contest data folder that nothing reads as input and
// that the start-up does not stop for; and the suffix of the name it gets there.
inline constexpr std::string_view kDeletedLogsFolder = "Log cancellati";
inline constexpr std::string_view kDeletedLogSuffix = " - cancellato dalla classifica.edi";

// The eight files in the order of the purge.
enum class PurgedFile { Ranking, Entrants, Library, Merged, FullMerged, LibraryTotal, OperatingTimes, ModeCounts };
inline constexpr std::array<PurgedFile, 8> kPurgedFiles{PurgedFile::Ranking,      PurgedFile::Entrants,   PurgedFile::Library,
                                                        PurgedFile::Merged,       PurgedFile::FullMerged, PurgedFile::LibraryTotal,
                                                        PurgedFile::OperatingTimes, PurgedFile::ModeCounts};

// The file's name in the category folder.
std::string purged_file_name(PurgedFile file, const shell::BandProfile& profile, std::string_view code,
                             std::string_view category_month);

// The rows the file holds and the most its reader takes (base::read_rows), as records::rows_of
// gives them for its category file; the ranking's rows are tested as a ranking by its reader
// (is_corrupt_ranking), as the ranking's load tests them.
records::FileRows purged_file_rows(PurgedFile file);

// Whether a line of that file was produced by the station's log (exact, case-sensitive).
bool owned_by_station(PurgedFile file, std::string_view line, std::string_view call, std::string_view code);

// The file's lines without the station's, the others unchanged and in their order.
std::vector<std::string> purge_station(PurgedFile file, const std::vector<std::string>& lines, std::string_view call,
                                       std::string_view code);

// The message for a missing file (its path follows where the message names it).
std::string missing_file_message(PurgedFile file, const std::string& path);

// ---- The deletion, whole or not at all across a crash -----------------------------------------
//
// The eight files are replaced together through a journal of the category folder
// (base::replace_files_by_journal); the log goes back and the report goes after them. A journal of
// the deletion, written before any change, names what follows the files and one purged file
// with the digest it takes: the start of the program (complete_deletion) finishes the log and
// the report when that file holds its purged bytes (the purge is whole), and otherwise leaves the
// station in its category as it was.
struct StationDeletion {
    std::filesystem::path category_folder;
    std::string code, call;
    std::optional<std::filesystem::path> log;  // the station's log in the category folder, when found
    std::filesystem::path report;              // its error report (removed when there)
    std::vector<base::FileContent> purged;     // the files that exist, purged
    std::filesystem::path input_folder;        // "03 Log da inserire", where the log goes back
    std::filesystem::path data_folder;         // the contest data folder ("Log cancellati")
};
// The journals of a deletion, in the category folder.
std::filesystem::path deletion_journal(const std::filesystem::path& category_folder, std::string_view code);
std::filesystem::path deletion_files_journal(const std::filesystem::path& category_folder, std::string_view code);
// The way on once a deletion's journal that the program did not write is moved away: the deletion again.
std::string deletion_way_on();

// Takes the station out; the name its log was given in "Log cancellati", or empty when it went
// back to the input folder (or a byte-identical copy waited there). RunError as the writes give;
// DeletionJournalLeft when only the journal's removal is refused, the station being out.
std::string delete_station(const StationDeletion& deletion);
// The removal of a deletion's journal refused once the station is out (RunError 75 naming the
// journal): the deletion stands (set_aside as delete_station returns it), the journal stays for
// the next start, which finds the deletion whole and removes it.
struct DeletionJournalLeft : base::RunError {
    DeletionJournalLeft(const base::RunError& error, std::string aside) : base::RunError(error), set_aside(std::move(aside)) {}
    std::string set_aside;
};
// How it is told: the disk's failure, that the log is deleted, and that the next start removes the journal.
std::string deletion_journal_left_message(const DeletionJournalLeft& error);
// The deleted log into the input folder under its name; when a different log of that name waits
// there, into "Log cancellati" of the data folder (made when missing) under its name and a
// reason, numbered when taken. The name given there, or empty.
std::string put_deleted_log_back(const std::filesystem::path& log, const std::filesystem::path& input_folder,
                                 const std::filesystem::path& data_folder);
// What a crash left of a deletion, at the start: the replacement of the files completed, then the
// deletion finished when its files are purged, and its journals removed. False when there was
// none. RunError as the writes give (the journal then stays for the next start). The deletion's
// journal is read first as outside input: a log of the category folder ("*.edi", or none), the
// station's error report there, a purged file there with its digest; one that names anything else
// (another kind or shape, a name outside the category folder or of another kind, a folder, a
// NUL) is refused whole before any file is touched, the files' replacement included: RunError 75
// naming it (base::refuse_journal), both journals left as they are.
bool complete_deletion(const std::filesystem::path& category_folder, std::string_view code,
                       const std::filesystem::path& input_folder, const std::filesystem::path& data_folder);

}  // namespace ranking
