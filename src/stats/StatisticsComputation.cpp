// StatisticsComputation.cpp — the statistics run, block by block.
//
// The blocks keep the original's numbers (100, 112, 115, 2000, 2010, 2035, 2040, 204, 206, 2061,
// 2063, 207, 43320): a failure names its block, and a missing input leaves out what depends on it.
#include "stats/StatisticsComputation.h"

#include <algorithm>
#include <map>

#include "base/Count.h"
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "ranking/BandRanking.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "records/BandStatisticsFile.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "records/QsoRecords.h"
#include "records/RankingRecords.h"
#include "shell/BandProfile.h"

namespace stats {
namespace {

namespace bs = records::band_statistics;
namespace fs = std::filesystem;

// The hidden sorted lists of the original: ascending, letter case ignored (ties by bytes).
void sort_list(std::vector<std::string>& items) {
    // Both texts are upper-cased for the comparison, and the tie on bytes makes the order total.
    // Identical strings therefore end up side by side, which the loops that drop repeats by
    // looking at one neighbour rely on.
    std::sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = base::upper(a), ub = base::upper(b);
        return ua != ub ? ua < ub : a < b;
    });
}

long long line_km(const std::string& line) { return records::LibraryLine::km(line); }

// These values go into error_block. RunStatistics also reads kBlockOwnerLookUp back, to tell an
// entrants file that is too long from a library that is too long.
constexpr int kBlockOwnerLookUp = 411;
constexpr int kBlockSquares = 2063;
constexpr int kBlockWorkedCalls = 2000;
constexpr int kBlockOwners = 2010;

// Marks r and hands it back, so a caller can write return failed(...). Everything computed so far
// stays in it, and RunStatistics still writes those partial lines.
StatisticsResult& failed(StatisticsResult& r, int number, int block) {
    r.end = StatisticsEnd::Failed;
    r.error_number = number;
    r.error_block = block;
    return r;
}

}  // namespace

// The bounds are tested from the top, so the first match decides: 300 km falls through to 1, 301
// gives 2, 999 gives 5 and 1000 gives 6. Anything below 101, zero and negatives included, gives 0,
// so the result always fits an array of kQrbClassCount.
std::size_t QrbClass(long long km) {
    if (km >= 1000) return 6;
    if (km >= 901) return 5;
    if (km >= 701) return 4;
    if (km >= 501) return 3;
    if (km >= 301) return 2;
    if (km >= 101) return 1;
    return 0;
}

// The blocks run in file order, because each appends its lines to statistics_lines as it goes. An
// early return keeps the lines gathered so far and leaves the optional files of later blocks
// unset. in.special is dereferenced without a check and must not be null.
StatisticsResult ComputeStatistics(const StatisticsInputs& in) {
    StatisticsResult r;
    auto& stat = r.statistics_lines;
    const std::string band_code = in.band_code;

    // Block 100: the ranking's logs and QSOs.
    if (in.ranking) {
        const auto& lines = *in.ranking;
        // Row 0 is the header, so both the sum and the count skip it. A ranking of 41 rows gives
        // 40 logs.
        for (std::size_t i = 1; i < lines.size(); ++i)
            r.QsoTotal += base::leading_count(records::field(lines[i], records::RankingLine::kQsoCount));
        // An empty file has no header to subtract, and without this case the count would be -1.
        r.LogCount = lines.empty() ? 0 : static_cast<long long>(lines.size()) - 1;
        stat.push_back(bs::heading(in.band_code, in.band_mhz, in.category_month));
        stat.push_back(" ");
        stat.push_back(bs::number_line(bs::kLogTotal, r.LogCount));
        stat.push_back(bs::number_line(bs::kQsoTotal, r.QsoTotal));
    } else {
        // The heading and both totals are then absent from the statistics lines, while LogCount
        // and QsoTotal stay 0.
        r.missing_inputs.push_back("ranking");
    }
    // Blocks 112 and 115: the base folder's twin.
    r.base_lines.push_back(bs::number_line(bs::kForeignQsos, 0));
    // Filled before any early return, so these two lines are there however the computation ends.
    // Without a ranking the total is 0.
    r.base_lines.push_back(bs::number_line(bs::kQsoTotal, r.QsoTotal));

    // Blocks 2000 and 2010: worked calls and distances, then owners.
    std::vector<std::string> calls;
    if (in.library) {
        const auto& lib = *in.library;
        // Each library line gives two entries, the worked call in this loop and the owner in the
        // one after it.
        calls.reserve(2 * lib.size());
        // The entrants' locators by call, for the owner of the longest QSO (the last matching line wins).
        std::optional<std::map<std::string, std::string>> owners;
        for (const std::string& line : lib) {
            // Tested before the push, so only a library of more than 50000 lines stops here. One
            // of 25001 to 50000 lines gets through this loop and stops at the doubled test below.
            if (calls.size() == kCallTableSize) return failed(r, base::kSubscriptOutOfRange, kBlockWorkedCalls);
            // Library lines have fixed columns: 1-12 the owner's call, 13-24 the worked call,
            // 25-30 the worked station's locator.
            calls.push_back(base::mid(line, 13, 12));
            const long long km = line_km(line);
            r.TotalQrb += km;
            // The comparison is strict, so the first of equal distances is kept: 410, 655, 655
            // leaves the second line as the longest. LongestKm starts at 0, so a library with no
            // distance above 0 leaves DxLibraryLine empty and never needs the entrants.
            if (km > r.LongestKm) {
                r.LongestKm = km;
                r.DxLibraryLine = line;
                // The look-up is built once, at the first distance above 0, and reused for later
                // records. A missing or oversized entrants file therefore matters only from that
                // point.
                if (!owners) {
                    if (!in.entrants) return failed(r, base::kFileNotFound, kBlockOwnerLookUp);
                    if (in.entrants->size() > kOwnerLookUpEntrants)
                        return failed(r, base::kSubscriptOutOfRange, kBlockOwnerLookUp);
                    owners.emplace();
                    // Only rows of this run's band are taken. Calls are trimmed here and at the
                    // look-up, so that column padding cannot prevent a match.
                    for (const std::string& e : *in.entrants)
                        if (records::field(e, records::EntrantLine::kBandCode) == band_code)
                            (*owners)[base::trim(base::left(e, 12))] = records::field(e, records::EntrantLine::kLocator);
                }
                const auto it = owners->find(base::trim(base::left(line, 12)));
                // Assigned whether or not the owner is found, so the locator of an earlier,
                // shorter record never stays beside the new line.
                r.DxOwnerLocator = it == owners->end() ? std::string() : it->second;
            }
        }
        // Checked before the owners are added, since they double the entries: 25000 lines make
        // exactly 50000 and pass.
        if (2 * lib.size() > kCallTableSize) return failed(r, base::kSubscriptOutOfRange, kBlockOwners);
        for (const std::string& line : lib) calls.push_back(base::left(line, 12));
        // Libraries of 16001 to 25000 lines end here: 16000 lines make 32000 entries, which is
        // still allowed. CallEntries is set now because the usual assignment comes after this
        // return, and the window shows the figure.
        if (calls.size() > kCallEntryLimit) {
            r.CallEntries = static_cast<long long>(calls.size());
            r.end = StatisticsEnd::TooManyCalls;
            return r;
        }
        // Block 2035.
        stat.push_back(bs::number_line(bs::kQrbDx, r.LongestKm));
        stat.push_back(bs::qso_dx(r.DxOwnerLocator, r.DxLibraryLine));
        stat.push_back(bs::number_line(bs::kQrbTotal, r.TotalQrb));
    } else {
        r.missing_inputs.push_back("library");
    }

    // Block 2040: the calls on air, counted once by their first five characters.
    r.CallEntries = static_cast<long long>(calls.size());
    sort_list(calls);
    std::vector<std::string> on_air;
    // After the sort, calls sharing five characters are neighbours and the first one stands for
    // the group: AB1CDE and AB1CDF both begin with AB1CD, so only AB1CDE is kept.
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (i == 0 || base::left(calls[i], 5) != base::left(calls[i - 1], 5)) on_air.push_back(calls[i]);
    // Set even when no call follows. RunStatistics then writes an empty file, whereas an unset one
    // would leave the file on disk as it was.
    r.calls_on_air_file.emplace();
    r.monthly_calls_file.emplace();
    for (const std::string& c : on_air) {
        // The call takes exactly 12 columns here, because CallsOnAirList is cut back out of these
        // lines by that width. The monthly file gets the call as it stands.
        r.calls_on_air_file->push_back(base::pad_or_cut(c, 12) + "  " + records::print_number(1));
        r.monthly_calls_file->push_back(c);
    }
    r.CallsOnAirCount = static_cast<long long>(on_air.size());
    stat.push_back(bs::number_line(bs::kCallsOnAir, r.CallsOnAirCount));
    for (const std::string& line : *r.calls_on_air_file) r.CallsOnAirList.push_back(base::left(line, 12));
    // OnAir must be ready before the tables, which are built from it. Its area counts are used
    // again further down, and RunStatistics writes its unplaced calls.
    r.OnAir = ClassifyCallsOnAir(r.CallsOnAirList, *in.special);
    r.Tables = WriteCallsOnAirTables(r.OnAir, in.band_mhz);
    // From here on the tables are valid, so show_run fills the grids even when a later step fails.
    r.tables_written = true;
    stat.insert(stat.end(), r.Tables.statistics_lines.begin(), r.Tables.statistics_lines.end());
    stat.push_back(bs::number_line(bs::kForeignCountries, r.Tables.CountryCount - 1));
    stat.push_back(bs::number_line(bs::kCountries, r.Tables.CountryCount));

    // Blocks 204 and 206: locators, squares and fields.
    std::vector<std::string> locators;
    if (in.library)
        for (const std::string& line : *in.library) locators.push_back(base::mid(line, 25, 6));
    sort_list(locators);
    r.locators_file.emplace();
    r.squares_file.emplace();
    r.fields_file.emplace();
    // Compares all six characters, so this counts full locators. Squares and fields are counted
    // separately below from the same sorted list, repeats included.
    for (std::size_t i = 0; i < locators.size(); ++i)
        if (i == 0 || locators[i] != locators[i - 1]) r.locators_file->push_back(locators[i]);
    r.LocatorCount = static_cast<long long>(r.locators_file->size());
    for (std::size_t i = 0; i < locators.size(); ++i) {
        const std::string& here = locators[i];
        // Each entry is compared with the one after it, so a group is counted at its last member,
        // and the empty text past the end closes the final group. JN45AA, JN45AB, JN55CC, JO60AA
        // give three squares (JN45, JN55, JO60) and two fields (JN, JO). A field's line thus
        // follows the lines of its squares.
        const std::string next = i + 1 < locators.size() ? locators[i + 1] : std::string();
        if (base::left(next, 4) != base::left(here, 4)) {
            ++r.SquareCount;
            r.squares_file->push_back(base::left(here, 4));
            stat.push_back(bs::square(base::left(here, 4)));
        }
        if (base::left(next, 2) != base::left(here, 2)) {
            ++r.FieldCount;
            r.fields_file->push_back(base::left(here, 2));
            stat.push_back(bs::field(base::left(here, 2)));
        }
    }
    stat.push_back("  ");
    stat.push_back(bs::number_line(bs::kLocatorCount, r.LocatorCount));
    stat.push_back(bs::number_line(bs::kSquareCount, r.SquareCount));
    stat.push_back(bs::number_line(bs::kFieldCount, r.FieldCount));
    stat.push_back(std::string(bs::kRule));

    // A count above 0 also proves that the library was read, which is why it is dereferenced below
    // without a test. With no locators the area and square lines are left out, and a missing
    // ranking does not end the run.
    if (r.LocatorCount > 0) {
        // WriteCallsOnAirByArea, then blocks 2061 and 2063: entrants per area and per square, QSOs per square.
        for (geo::CallArea a : geo::all_call_areas())
            stat.push_back(bs::area_line(bs::kCallsOnAirArea, geo::call_area_text(a), r.OnAir.AreaOnAirCounts[geo::index_of(a)]));
        // The calls per area are already in the lines. Returning here leaves the distance classes
        // at 0 and the foreign calls file unset.
        if (!in.ranking) {
            r.end = StatisticsEnd::RankingMissingForAreas;
            return r;
        }
        const auto by_area = WriteEntrantsByArea(CountEntrantsByArea(*in.ranking, *in.special));
        stat.insert(stat.end(), by_area.begin(), by_area.end());
        // Reached only when no distance was above 0, since otherwise the owner look-up has already
        // failed on the missing entrants.
        if (!in.entrants) {
            r.end = StatisticsEnd::Failed;
            r.error_number = base::kFileNotFound;
            r.error_block = kBlockSquares;
            return r;
        }
        const auto logs = WriteLogsBySquare(CountLogsBySquare(*in.entrants));
        stat.insert(stat.end(), logs.begin(), logs.end());
        const auto qsos = WriteQsosBySquare(CountQsosBySquare(*in.library));
        stat.insert(stat.end(), qsos.begin(), qsos.end());
    }

    // Block 207: distance classes.
    if (in.library)
        for (const std::string& line : *in.library) ++r.QrbClassCounts[QrbClass(line_km(line))];

    // Block 43320: the foreign worked calls with their locators, each pair once.
    if (in.library) {
        std::vector<std::string> pairs;
        for (const std::string& line : *in.library)
            if (base::mid(line, 13, 1) != "I") pairs.push_back(base::mid(line, 13, 18));
        sort_list(pairs);
        r.foreign_calls_file.emplace();
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (i == 0 || pairs[i] != pairs[i - 1]) r.foreign_calls_file->push_back(pairs[i]);
    }
    // Missing inputs do not change the end, so a Completed result can still list some in
    // missing_inputs.
    return r;
}

// Only the ranking and the monthly calls are named with the month; the other outputs keep one name
// per band, as 144nodoppi.txt or 144sqr_144.txt for band 144. The initialisers must stay in the
// order of the struct's fields.
StatisticsFileNames statistics_file_names(const shell::BandProfile& p, std::string_view category_month) {
    const std::string month = base::lower(category_month);
    const std::string& band = p.BandMhz;
    return {
        .ranking = records::ranking_file_name(p.BandCode, records::ranking_file_stem(p, category_month)),
        .library = records::library_file_name(p.BandCode),
        .entrants = records::entrants_file_name(p.BandCode),
        .statistics = bs::file_name(p.BandFilePrefix),
        .calls_on_air = band + "nodoppi.txt",
        .monthly_calls = base::safe_component(p.BandCode + " nodoppi " + month + ".mnt"),
        .locators = band + "loc_nodoppi.txt",
        .squares = band + "sqr_" + band + ".txt",
        .fields = band + "fld_" + band + ".txt",
        .foreign_calls = p.BandCode + " Solo i call esteri.est",
    };
}

// Keeps a missing file (no value) apart from one without rows (an empty list). Callers leave out
// what depends on the former but compute with the latter.
std::optional<std::vector<std::string>> read_lines_if_present(const fs::path& folder, std::string_view name,
                                                              records::CategoryFile file) {
    try {
        return records::read_rows(base::resolve(folder, name), file);
    } catch (const base::RunError& e) {
        if (e.number() == base::kFileNotFound || e.number() == base::kPathNotFound) return std::nullopt;
        throw;
    }
}

StatisticsResult RunStatistics(const fs::path& data_folder, const shell::BandProfile& profile,
                               std::string_view category_month) {
    const StatisticsFileNames names = statistics_file_names(profile, category_month);
    const fs::path category = data_folder / profile.BandCode;
    // Moved on before each read, so that the handler below can name the step that failed.
    int block = 100;
    StatisticsResult r;
    try {
        StatisticsInputs in;
        in.ranking = read_lines_if_present(category, names.ranking, records::CategoryFile::Ranking);
        block = 2000;
        in.library = read_lines_if_present(category, names.library, records::CategoryFile::Library);
        block = kBlockOwnerLookUp;
        in.entrants = read_lines_if_present(category, names.entrants, records::CategoryFile::Entrants);
        in.band_code = profile.BandCode;
        in.band_mhz = profile.BandMhz;
        in.category_month = std::string(category_month);
        r = ComputeStatistics(in);
        // A table of the computation that the file's rows overflow: the file is named, with the
        // rows the table takes.
        if (r.end == StatisticsEnd::Failed && r.error_number == base::kSubscriptOutOfRange) {
            // Error 9 comes from either table, and the block tells which. The library's limit is
            // halved to 25000 because each of its rows takes two entries; the entrants' limit is
            // 500 rows.
            const bool entrants = r.error_block == kBlockOwnerLookUp;
            const std::size_t most = entrants ? kOwnerLookUpEntrants : kCallTableSize / 2;
            r.error_note = base::ansi("\r file con più di ") + base::digits(static_cast<double>(most)) + " righe: " +
                           base::resolve(category, entrants ? names.entrants : names.library).string();
        }
    } catch (const base::RunError& e) {
        // Returns before the first write, so a failed read leaves the output files untouched.
        r.end = StatisticsEnd::Failed;
        r.error_number = e.number();
        r.error_block = block;
        r.error_note = base::file_note(e);
        return r;
    }

    // Writes one output; a missing folder skips it, as the original skipped the block.
    auto write = [&](int at, auto&& action) {
        try {
            action();
        } catch (const base::RunError& e) {
            if (e.number() == base::kFileNotFound || e.number() == base::kPathNotFound) return;
            // Only the first failure is recorded, and one from the computation is not overwritten.
            // The remaining outputs are still attempted after it.
            if (r.end != StatisticsEnd::Failed) {
                r.end = StatisticsEnd::Failed;
                r.error_number = e.number();
                r.error_block = at;
                r.error_note = base::file_note(e);
            }
        }
    };
    auto rewrite = [&](int at, const fs::path& folder, const std::string& name,
                       const std::optional<std::vector<std::string>>& lines) {
        // An unset list means that its block was not reached, and the file on disk is left alone.
        if (lines) write(at, [&] { base::rewrite_lines(base::resolve(folder, name), *lines); });
    };
    // Written after every ending of the computation, so a run that stopped early leaves a shorter
    // statistics file.
    write(100, [&] { base::rewrite_lines(base::resolve(category, names.statistics), r.statistics_lines); });
    // Appended, so each run adds its two lines to those already there.
    write(112, [&] { base::append_lines(base::resolve(data_folder, names.statistics), r.base_lines); });
    rewrite(2040, data_folder, names.calls_on_air, r.calls_on_air_file);
    rewrite(2040, data_folder, names.monthly_calls, r.monthly_calls_file);
    if (r.tables_written) {
        write(2040, [&] {
            // Unplaced calls accumulate from run to run, and the file is not touched when there
            // are none. The country summary is replaced each time.
            if (!r.OnAir.unplaced.empty())
                base::append_lines(base::resolve(category, std::string(kUnplacedCallsFileName)), r.OnAir.unplaced);
        });
        write(2040, [&] {
            base::rewrite_lines(base::resolve(category, std::string(kCountrySummaryFileName)), r.Tables.summary_lines);
        });
    }
    rewrite(206, data_folder, names.locators, r.locators_file);
    rewrite(206, data_folder, names.squares, r.squares_file);
    rewrite(206, data_folder, names.fields, r.fields_file);
    rewrite(43320, data_folder, names.foreign_calls, r.foreign_calls_file);
    return r;
}

}  // namespace stats
