// Lookups.cpp — the rows of the archive look-ups.
#include "checks/Lookups.h"

#include <utility>

#include "archive/ConfirmedCallDatabase.h"
#include "base/Text.h"

namespace checks {

// Builds the text rows and captions that answer look-ups of a call or a locator, by scanning
// archive records and entrant lines from start to end. Records are cut by fixed columns, call in
// 1-12 and locator in 13-18, and the input lists are never changed. The resemblance test here
// feeds archive_look_alikes, which in turn feeds call_search_rows. It compares the end of the
// call, so the call must come without trailing blanks.
bool archive_record_resembles(std::string_view record, std::string_view call) {
    if (base::contains(record, "/")) return base::contains(base::left(record, 12), base::right(call, 4));
    return base::contains(base::left(record, 12), base::right(call, 3));
}

// Two passes over the archive put the records with a "/" first without sorting. For a call ending
// in 2ABC, the first pass looks for "2ABC" in the call part, the second only for "ABC".
std::vector<std::string> archive_look_alikes(const std::vector<std::string>& archive, std::string_view call) {
    std::vector<std::string> found;
    for (const bool with_slash : {true, false})
        for (const std::string& record : archive)
            if (base::contains(record, "/") == with_slash && archive_record_resembles(record, call)) found.push_back(record);
    return found;
}

std::vector<std::string> call_search_rows(const std::vector<std::string>& archive, std::string_view selected_call) {
    std::vector<std::string> rows = {" Ricerca di call che contengono '" + base::right(selected_call, 3) + "'",
                                     " --------------------------------------"};
    // The look-alikes are a fresh copy made for this loop, so moving them out leaves the archive
    // intact.
    for (std::string& record : archive_look_alikes(archive, selected_call)) rows.push_back(std::move(record));
    return rows;
}

std::vector<std::string> locator_search_rows(const std::vector<std::string>& archive, std::string_view selected_locator) {
    // Dropping the sixth character widens the search: JN45AB looks for "JN45A" and also finds
    // JN45AX.
    const std::string p = base::left(selected_locator, 5);
    std::vector<std::string> rows = {"       Ricerca in  archivio di " + p + "*"};
    for (const std::string& record : archive)
        if (base::contains(base::mid(record, 13, 6), p)) rows.push_back(record);
    rows.push_back("-----------------------------------------");
    rows.push_back(" Ricerca in book e log esteri di " + p + "*");
    rows.push_back(" ");
    rows.push_back("           Ricerca terminata");
    return rows;
}

// Works in two stages, built-in table first and call archive second. The second stage decides
// whether the rows of the first are kept.
DatabaseLookup database_lookup(const archive::ConfirmedCallTable& table, const std::vector<std::string>& archive,
                               bool archive_missing, std::string_view selected_call) {
    DatabaseLookup out;
    out.rows = {"      Dati non ufficiali da DB Iaru  ", base::blanks(32)};
    const auto hits = table.scan(selected_call);
    for (std::size_t slot : hits) {
        out.shown = true;
        out.rows.push_back(std::string(table[slot]) + "  <-- QSO Unico ");
    }
    out.rows.push_back(base::blanks(30));
    out.rows.push_back(base::blanks(30));
    // Leaves before shown is set below, so without the archive file the window appears only if the
    // built-in table had a hit.
    if (archive_missing) return out;
    out.shown = true;
    // Without a hit the table's heading and blank rows would stand over nothing, so they go and
    // the list starts at the archive's separator.
    if (hits.empty()) out.rows.clear();
    out.rows.push_back("===================================");
    out.rows.push_back(" Libreria con dati verificati ");
    out.rows.push_back(" ");
    for (const std::string& record : archive) {
        // An exact comparison, unlike the look-alike search. Each record with the call is listed,
        // not just the first.
        if (base::rtrim(base::left(record, 12)) != selected_call) continue;
        out.rows.push_back(record);
        out.archive_found = true;
    }
    return out;
}

std::string entrant_locator_caption(const std::vector<std::string>& entrant_list, std::string_view selected_call,
                                    std::string_view band_code) {
    std::string caption;
    for (const std::string& line : entrant_list)
        if (base::mid(line, 20, 3) == band_code && base::rtrim(base::left(line, 12)) == selected_call)
            caption = "Locator in log arrivato : " + base::left(line, 18);
    return caption;
}

// The call may be part of a longer one here, so a line with "/P" after it matches too;
// entrant_locator_caption needs the exact call and the band.
std::string declared_in_log_caption(const std::vector<std::string>& entrant_list, std::string_view selected_call) {
    std::string caption;
    for (const std::string& line : entrant_list)
        if (base::contains(line, selected_call)) caption = base::ansi("nel log si è dichiarato: ") + base::left(line, 18);
    return caption;
}

}  // namespace checks
