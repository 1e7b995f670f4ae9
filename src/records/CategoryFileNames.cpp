// CategoryFileNames.cpp — names of the category files.
#include "records/CategoryFileNames.h"

#include "base/Files.h"
#include "base/Text.h"
#include "shell/BandProfile.h"

namespace records {

namespace {
// Builds the file names of a category from its code and a fixed tail, and maps a name back to the
// kind of file it is. Code and tail are joined first and then cleaned together by
// base::safe_component. The reverse lookup calls the same builders for the names it compares with,
// so a changed tail is followed there by itself. Ranking and error report names vary with month
// and call; they are matched by patterns, which must be kept in step with their builders by hand.
std::string named(std::string_view band_code, std::string_view tail) {
    return base::safe_component(std::string(band_code) + std::string(tail));
}
}  // namespace

std::string full_merged_file_name(std::string_view c) { return named(c, "somma_qso.slx"); }
std::string merged_file_name(std::string_view c) { return named(c, "somma_qso.qso"); }
std::string library_file_name(std::string_view c) { return named(c, "libreria.qso"); }
std::string library_total_file_name(std::string_view c) { return named(c, "libreria_totale.tot"); }
std::string entrants_file_name(std::string_view c) { return named(c, " partecipanti.par"); }
std::string dx_summary_file_name(std::string_view c) { return named(c, " Statistica DX.cdx"); }
std::string mode_count_file_name(std::string_view c) { return named(c, "Classifica_modo.par"); }

// The .tmp names have no entry in category_file_of, so a work file is not taken for one of the
// category's lasting files.
std::string library_work_copy_name(std::string_view c) { return named(c, "libreria.tmp"); }
std::string other_logs_work_name(std::string_view c) { return named(c, "Libreria_temp.tmp"); }
std::string examined_log_work_name(std::string_view c) { return named(c, "log_da_verificare.tmp"); }
std::string unique_other_logs_work_name(std::string_view c) { return named(c, "Libreria_temp_doppi.tmp"); }
std::string unique_examined_log_work_name(std::string_view c) { return named(c, "log_da_verificare_doppi.tmp"); }
std::string same_locator_work_name(std::string_view c) { return named(c, "call_in_stesso_locatore.tmp"); }
std::string operating_time_file_name(std::string_view c) { return named(c, "tempi.txt"); }
std::string contest_team_file_name(std::string_view c) { return named(c, "-Contest Team.txt"); }

std::optional<CategoryFile> category_file_of(std::string_view c, std::string_view file_name) {
    struct Named {
        CategoryFile file;
        std::string name;
    };
    // Fixed names are compared whole: "2itLIBRERIA.QSO" is the library of "2IT", while
    // "2ITlibreria.qso.bak" matches nothing here and falls through to the patterns.
    for (const Named& n : {Named{CategoryFile::FullMerged, full_merged_file_name(c)}, Named{CategoryFile::Merged, merged_file_name(c)},
                           Named{CategoryFile::Library, library_file_name(c)},
                           Named{CategoryFile::LibraryTotal, library_total_file_name(c)},
                           Named{CategoryFile::Entrants, entrants_file_name(c)}, Named{CategoryFile::DxSummary, dx_summary_file_name(c)},
                           Named{CategoryFile::ModeCounts, mode_count_file_name(c)},
                           Named{CategoryFile::OperatingTimes, operating_time_file_name(c)},
                           Named{CategoryFile::ContestTeam, contest_team_file_name(c)}})
        if (base::equals_ignore_case(file_name, n.name)) return n.file;
    // The code comes first, whatever the rest: a "*" or "?" of the name never reaches the pattern.
    const std::string code = named(c, "");
    // The code is compared in its cleaned form, as the builders write it. A name no longer than
    // the code has no rest to match and gives nothing.
    if (file_name.size() <= code.size() || !base::equals_ignore_case(file_name.substr(0, code.size()), code)) return std::nullopt;
    const std::string_view rest = file_name.substr(code.size());
    if (base::matches_pattern(rest, " Classifica Mensile *.cla")) return CategoryFile::Ranking;
    if (base::matches_pattern(rest, "-* Lista errori *.err")) return CategoryFile::ErrorReport;
    return std::nullopt;
}

std::string foreign_qso_file_name(std::string_view band_mhz) { return base::safe_component("est-" + std::string(band_mhz) + "-.qso"); }

// The month is lowered here and not in ranking_file_name, which takes the stem as given; the error
// report name keeps the month's own case.
std::string ranking_file_stem(const shell::BandProfile& profile, std::string_view category_month) {
    return profile.RankingStem() + base::lower(category_month);
}

std::string ranking_file_name(std::string_view band_code, std::string_view stem) {
    return base::safe_component(std::string(band_code) + std::string(stem) + ".cla");
}

// A slash would split the file name into two path components, so "X1ABC/P  " becomes "X1ABC_P".
std::string report_call_text(std::string_view call) {
    return base::replace_all(base::rtrim(call), "/", "_");
}

std::string error_report_file_name(std::string_view band_code, std::string_view call,
                                   std::string_view category_month) {
    return base::safe_component(std::string(band_code) + "-" + report_call_text(call) +
                                " Lista errori " + std::string(category_month) + ".err");
}

std::filesystem::path prefixed_log_copy_path(const std::filesystem::path& log_path) {
    std::string name = log_path.filename().string();
    // Three characters are dropped, whatever the extension's length, and the dot stays: "a.edi"
    // gives "a.ED2", but "a.text" gives "a.tED2". A name of three characters or fewer becomes just
    // "ED2".
    std::string stem = name.size() > 3 ? name.substr(0, name.size() - 3) : std::string();
    return log_path.parent_path() / (stem + "ED2");
}

}  // namespace records
