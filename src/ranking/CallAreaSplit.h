// CallAreaSplit.h — the category ranking split into one ranking per Italian call area.
//
// The split has an area rule of its own (not the statistics' rule of geo/CallArea.h): digit
// tests on the first four characters of a row, fixed prefixes of three and four characters,
// and a table of club calls. A row may enter several areas or none.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "geo/CallArea.h"

namespace ranking {

// The club-station and special-event calls the split places by their call, in five groups. A
// row matches a group when its first 12 characters contain one of the group's calls.
struct AreaClubCalls {
    std::vector<std::string> is0, ix1, i3, in3, iv3;
};
// The program's own table, compiled in from src/ranking/data/area_club_calls.txt.
const AreaClubCalls& builtin_area_club_calls();

// The fourteen areas in the order the split writes them: I 0, I 1, IX1, I 2, I 3, IN3, IV3,
// I 4 ... I 9, IS0.
const std::array<geo::CallArea, geo::kCallAreaCount>& split_areas();

// Whether a ranking line belongs to an area by the split's rule (exact, case-sensitive).
bool belongs_to_area(std::string_view line, geo::CallArea area, const AreaClubCalls& clubs = builtin_area_club_calls());

// "2IT - I 0 Classifica x call area gennaio 2024.cla".
std::string call_area_ranking_file_name(std::string_view band_code, geo::CallArea area, std::string_view category_month);
// Whether a file name is an area ranking of the category, of any area and month (ignoring case):
// the only files that the area rankings' journal may name.
bool is_area_ranking_name(std::string_view band_code, std::string_view file_name);

// The area rankings are replaced all together through a journal (base::replace_files_by_journal):
// "2IT classifiche x call area.journal" in the category folder while step 6 renames its new files
// into place. A crash leaves the area rankings all old (no journal yet: the new files wait under
// temporary names that no journal names, which the start clears) or the journal, which
// complete_area_rankings finishes.
std::filesystem::path area_rankings_journal(const std::filesystem::path& category_folder, std::string_view band_code);
// Finishes the area rankings that a journal names, all new: the start of the program runs it
// before anything reads the area rankings, and before it clears the temporary names of the
// program's writes (the journal's new files wait under such names). False when there is none.
// RunError as base::complete_replacement (the journal then stays, and so do its files).
bool complete_area_rankings(const std::filesystem::path& category_folder, std::string_view band_code);
// What keeps the area rankings of a month from being published (step 7): the file names of the
// missing areas and of those older than the ranking, in the split's order; empty when all
// fourteen are there, each holding what the split of the ranking gives it now, and no journal
// waits. Older is told by what the files hold, not by their times: an area ranking is older than
// the ranking when its bytes are not those that step 6 would write from the ranking as it is (a
// log deleted, a late log inserted, a row checked again since step 6).
struct AreaRankingsState {
    std::vector<std::string> missing;
    std::vector<std::string> older;
    std::string ranking_name;  // the ranking they were compared with
    bool unfinished = false;   // a journal waits: step 6 did not end
    bool whole() const { return missing.empty() && older.empty() && !unfinished; }
};
// What the manager does when step 6 did not end: the areas stay unpublished until it has run again.
std::string unfinished_area_rankings_note();
// The way on once a journal of step 6 that the program did not write is moved away: step 6 again.
std::string area_rankings_way_on();
// Step 7's refusal of area rankings that are not whole: what is missing or older, and what to do.
std::string area_rankings_refusal(const AreaRankingsState& state);
// The ranking_file is the category ranking that step 7 publishes beside the areas; a missing one
// holds no row. RunError as base::read_rows for a ranking or an area ranking that cannot be read.
AreaRankingsState area_rankings_state(const std::filesystem::path& category_folder, std::string_view band_code,
                                      std::string_view category_month, const std::filesystem::path& ranking_file);

struct AreaRanking {
    geo::CallArea area;
    std::vector<std::string> lines;  // the ranking header, then the area's rows as read, in order
};
struct CallAreaSplitResult {
    std::vector<AreaRanking> areas;  // all fourteen, in the split's order
};
// Every line of the ranking (header included) is tested against each area; an area holds as
// many rows as the ranking gives it.
CallAreaSplitResult split_by_call_area(const std::vector<std::string>& ranking_lines,
                                       const AreaClubCalls& clubs = builtin_area_club_calls());

}  // namespace ranking
