// CategoryFileNames.h — the names of the files a category keeps in its folder.
//
// Every name starts with the category code (BandCode, "2IT" or "3IT"). The code, the call and
// the month come from outside (a log's header, the month file), so each name is returned as one
// safe path component: characters that no file system takes become "_".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace shell { struct BandProfile; }

namespace records {

// The files that the insertion of a log appends to.
std::string full_merged_file_name(std::string_view band_code);    // "2ITsomma_qso.slx"
std::string merged_file_name(std::string_view band_code);         // "2ITsomma_qso.qso"
std::string library_file_name(std::string_view band_code);        // "2ITlibreria.qso"
std::string library_total_file_name(std::string_view band_code);  // "2ITlibreria_totale.tot"
std::string entrants_file_name(std::string_view band_code);       // "2IT partecipanti.par"
std::string dx_summary_file_name(std::string_view band_code);     // "2IT Statistica DX.cdx"
std::string mode_count_file_name(std::string_view band_code);     // "2ITClassifica_modo.par"

// The ranking's stem (also its title): " Classifica Mensile 144 " + the month in lower case.
std::string ranking_file_stem(const shell::BandProfile& profile, std::string_view category_month);
// The ranking file: code + stem + ".cla", e.g. "2IT Classifica Mensile 144 gennaio 2024.cla".
std::string ranking_file_name(std::string_view band_code, std::string_view ranking_file_stem);

// The work files of a station's check: the library copy (in the contest data folder), the
// other stations' QSOs and the station's own QSOs (in the program folder).
std::string library_work_copy_name(std::string_view band_code);  // "2ITlibreria.tmp"
std::string other_logs_work_name(std::string_view band_code);    // "2ITLibreria_temp.tmp"
std::string examined_log_work_name(std::string_view band_code);  // "2ITlog_da_verificare.tmp"
// The unique-call step's own split of the library (program folder); every reader and writer of
// these two files takes their names from here.
std::string unique_other_logs_work_name(std::string_view band_code);    // "2ITLibreria_temp_doppi.tmp"
std::string unique_examined_log_work_name(std::string_view band_code);  // "2ITlog_da_verificare_doppi.tmp"
std::string same_locator_work_name(std::string_view band_code);         // "2ITcall_in_stesso_locatore.tmp"
// The operating-time list of the category: "2ITtempi.txt".
std::string operating_time_file_name(std::string_view band_code);
// The foreign QSO file, supplied from outside in the contest data folder: "est-144-.qso".
std::string foreign_qso_file_name(std::string_view band_mhz);

// A station's call as its error report is named: trailing blanks removed, "/" written as "_".
std::string report_call_text(std::string_view call);
// The error report: code + "-" + call + " Lista errori " + month (as held, capitals) + ".err".
std::string error_report_file_name(std::string_view band_code, std::string_view call,
                                   std::string_view category_month);

// The category's Contest Team list, one line a station: code + "-Contest Team.txt".
std::string contest_team_file_name(std::string_view band_code);

// Which file of a category's folder a name is, for the category of that code, ignoring case as
// the program finds its files: the files above, the ranking of a month (code + " Classifica
// Mensile ", the band and the month, ".cla"), a station's error report (code + "-", the call,
// " Lista errori ", the month, ".err") and the Contest Team list. Nothing for any other name (a
// log, an area ranking, a work file, a journal).
enum class CategoryFile {
    FullMerged, Merged, Library, LibraryTotal, Entrants, DxSummary, ModeCounts, OperatingTimes,
    Ranking, ErrorReport, ContestTeam
};
std::optional<CategoryFile> category_file_of(std::string_view band_code, std::string_view file_name);

// The insertion's work copy of a log: the log's path with its last three characters
// replaced by "ED2" (2IT_X.edi -> 2IT_X.ED2, in the same folder).
std::filesystem::path prefixed_log_copy_path(const std::filesystem::path& log_path);

}  // namespace records
