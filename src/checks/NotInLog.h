// NotInLog.h — the NOT IN LOG search of a station's check as pure functions: for each QSO of the
// station with an entrant of the category, whether the partner's log holds the QSO, and when it
// does not, whether the partner miswrote the call (a QSO in the station's locator with a call like
// the station's). The checks window reads the files and fills Lista_simili and lista_notlog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checks/LocatorDoubts.h"

namespace checks {

// What the search knows of the station under check and of the category.
struct NotInLogInput {
    std::string_view call_under_check;  // trimmed, "/" in place of "_"
    std::string_view station_locator;
    std::string_view band_code;         // the category code, e.g. "2IT"
    bool hide_explained = false;        // Opz5: no row for a suspicion the partner's log explains
};

// How a logged call x of the partner explains the missing QSO.
enum class Miswrite {
    None,
    Wildcard,    // the call under check matches x with one of its characters standing for any run
    Characters,  // every character of the call under check (at most 10) occurs in x
};
Miswrite miswrite_of(std::string_view call_under_check, std::string_view logged_call);

// One suspicion (a QSO with an entrant whose log lacks it): its row of Lista_simili (partner call
// 1-12, the distance's first 4 characters 13-16, the kind from 17), the QSO's whole distance, and
// its line of lista_notlog.
struct NilSuggestion {
    std::string row;
    QsoDistance distance;
    std::string explanation;
    bool explained = false;
    bool hidden = false;  // explained while Opz5 is on: no row in either list
};

// The search. examined: the station's QSOs (its split file, in order); others: the other logs' QSOs
// (the other split file, in order); entrant_list: the entrants table; total_library: the lines of
// the category's total library (LibraryTotalLine: owner 1-12, worked call 13-24, category 32-34),
// read once for the whole search.
std::vector<NilSuggestion> find_not_in_log(const std::vector<CheckQso>& examined, const std::vector<CheckQso>& others,
                                           const std::vector<std::string>& entrant_list,
                                           const std::vector<std::string>& total_library, const NotInLogInput& input);

// The texts of a row of Lista_simili.
inline constexpr std::string_view kNotInLogMark = "  NOT in log";
inline constexpr std::string_view kNotThisLogMark = "  NO errore di questo log.";

}  // namespace checks
