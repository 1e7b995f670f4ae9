// Lookups.h — the rows that the look-ups of a station's check write into the notices window: "ric
// Call" and "ric Loc" in the call archive, and "Cerca nel DB" in the built-in table and the call
// archive. Pure functions over the archive's records; the window shows the rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace archive {
class ConfirmedCallTable;
}

namespace checks {

// Whether an archive record resembles a call: its call part (1-12) contains the last 4 characters
// of the call and the record holds a "/", or its call part contains the last 3 characters and the
// record holds no "/".
bool archive_record_resembles(std::string_view record, std::string_view call);

// The archive records that resemble the call, those holding a "/" first, each group in archive
// order (every record at most once).
std::vector<std::string> archive_look_alikes(const std::vector<std::string>& archive, std::string_view call);

// "ric Call": the heading, then the archive's look-alikes of the call.
std::vector<std::string> call_search_rows(const std::vector<std::string>& archive, std::string_view selected_call);

// "ric Loc": the records whose locator part (13-18) contains the first 5 characters of the
// locator, between the headings of the search.
std::vector<std::string> locator_search_rows(const std::vector<std::string>& archive, std::string_view selected_locator);

// "Cerca nel DB".
struct DatabaseLookup {
    std::vector<std::string> rows;
    bool shown = false;          // the notices window is shown
    bool archive_found = false;  // a call-archive record has the call exactly
};
// archive_missing: the call archive file is missing (the look-up stops after the built-in table).
DatabaseLookup database_lookup(const archive::ConfirmedCallTable& table, const std::vector<std::string>& archive,
                               bool archive_missing, std::string_view selected_call);

// The caption that "Cerca nel DB" gives Locatore_in_log_arrivato from the entrants of the
// category: "Locator in log arrivato : " and the last such entrant's call and locator, or empty.
std::string entrant_locator_caption(const std::vector<std::string>& entrant_list, std::string_view selected_call,
                                    std::string_view band_code);

// The caption that "ric Call" gives it: "nel log si è dichiarato: " and the first 18 characters of
// the last entrant line (any category) that holds the call anywhere, or empty.
std::string declared_in_log_caption(const std::vector<std::string>& entrant_list, std::string_view selected_call);

}  // namespace checks
