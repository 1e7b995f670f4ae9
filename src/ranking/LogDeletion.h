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

// Whether a line of that file was produced by the station's log (exact, case-sensitive).
bool owned_by_station(PurgedFile file, std::string_view line, std::string_view call, std::string_view code);

// The file's lines without the station's, the others unchanged and in their order.
std::vector<std::string> purge_station(PurgedFile file, const std::vector<std::string>& lines, std::string_view call,
                                       std::string_view code);

// The message for a missing file (its path follows where the message names it).
std::string missing_file_message(PurgedFile file, const std::string& path);

}  // namespace ranking
