// StatisticsComputation.h — one statistics run of the category: totals, the longest QSO,
// distances and their classes, the calls on air by area and country, locators, squares and
// fields, entrants and QSOs per area and square, and the files that carry them.
//
// ComputeStatistics is pure: it takes the category files' lines and gives every value and every
// output file's lines. RunStatistics reads the files, computes and writes; the statistics
// window's "Calcola" and menu step 7's silent run both go through it.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/LineIo.h"
#include "records/FileRows.h"
#include "stats/AreaAndSquareCounts.h"
#include "stats/CallsOnAir.h"

namespace shell { struct BandProfile; }

namespace stats {

struct StatisticsInputs {
    // Each input's lines; none when the file is missing.
    std::optional<std::vector<std::string>> ranking;   // the category ranking (header first)
    std::optional<std::vector<std::string>> library;   // the QSO library
    std::optional<std::vector<std::string>> entrants;  // the entrants file
    std::string band_code;       // "2IT"
    std::string band_mhz;        // "144"
    std::string category_month;  // "GENNAIO 2024"
    const geo::SpecialCallTable* special = &geo::builtin_special_calls();
};

// The seven distance classes: below 101 km, 101-300, 301-500, 501-700, 701-900, 901-999, 1000 and more.
inline constexpr std::size_t kQrbClassCount = 7;
std::size_t QrbClass(long long km);

// How a run ended.
enum class StatisticsEnd {
    Completed,
    RankingMissingForAreas,  // the entrants per area found no ranking: the program ends
    TooManyCalls,            // more than kCallEntryLimit worked calls and owners: the run ends
    Failed,                  // an unexpected error: number and block below
};

// The limits the original told the manager of, kept with their messages: more than 32000 worked
// calls and owners (a library of more than 16000 lines) end the run with " il qso totali superano
// i 32000"; the calls table holds 50000 of them (a longer library fails in block 2000 or 2010 with
// error 9), the owner look-up 500 entrants lines (a longer entrants file fails in block 411 at the
// first longest QSO).
inline constexpr std::size_t kCallEntryLimit = 32000;
inline constexpr std::size_t kCallTableSize = 50000;
inline constexpr std::size_t kOwnerLookUpEntrants = 500;

struct StatisticsResult {
    // Values shown by the window.
    long long QsoTotal = 0;
    long long LogCount = 0;
    long long LongestKm = 0;
    long long TotalQrb = 0;
    long long CallEntries = 0;  // worked calls and owners: twice the library's lines
    long long CallsOnAirCount = 0;
    long long LocatorCount = 0, SquareCount = 0, FieldCount = 0;
    std::array<long long, kQrbClassCount> QrbClassCounts{};
    std::string DxLibraryLine;
    std::string DxOwnerLocator;
    std::vector<std::string> CallsOnAirList;
    CallsOnAirCounts OnAir;
    CallsOnAirTables Tables;
    bool tables_written = false;  // the calls-on-air block ran: grids, summary file, "altri.est"

    // Output files; a file left out is one the run did not reach.
    std::vector<std::string> statistics_lines;  // BandStatisticsFile, written afresh
    std::vector<std::string> base_lines;        // appended to the base folder's twin
    std::optional<std::vector<std::string>> calls_on_air_file, monthly_calls_file;
    std::optional<std::vector<std::string>> locators_file, squares_file, fields_file, foreign_calls_file;

    StatisticsEnd end = StatisticsEnd::Completed;
    int error_number = 0, error_block = 0;
    std::string error_note;  // the file the failure concerns (base::file_note), named in the message
    std::vector<std::string> missing_inputs;  // "ranking", "library": reported to the manager
};

StatisticsResult ComputeStatistics(const StatisticsInputs& in);

// The output files' names.
struct StatisticsFileNames {
    std::string ranking, library, entrants;             // category folder
    std::string statistics;                             // category folder and base folder
    std::string calls_on_air, monthly_calls, locators, squares, fields, foreign_calls;  // base folder
};
StatisticsFileNames statistics_file_names(const shell::BandProfile& profile, std::string_view category_month);

// A category file's rows (records::read_rows: empty lines passed over, more rows than its kind holds
// or a row that breaks its rule refused naming the file); none when the file or its folder is
// missing (other failures are raised).
std::optional<std::vector<std::string>> read_lines_if_present(const std::filesystem::path& folder, std::string_view name,
                                                              records::CategoryFile file);

// Reads the category files of data_folder (ContestDataFolder), computes and writes every output.
// A missing input is left out (and listed in missing_inputs); a write that fails for a missing
// folder is skipped, as the original skipped that block; any other failure ends the run with
// end = Failed, the error's number and the block that wrote the file.
StatisticsResult RunStatistics(const std::filesystem::path& data_folder, const shell::BandProfile& profile,
                               std::string_view category_month);

}  // namespace stats
