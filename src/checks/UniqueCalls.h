// UniqueCalls.h — the unique-call step of a station's check as pure functions: which QSOs of the
// station go into Call_unici (uniques, low-presence calls, a forced error) under the options Opz1
// to Opz3, and the presence counts that turn the similar-call list into List2_unici.
//
// Everything works on the work arrays that the checks window reads back from the two split files
// (CheckQso, LocatorDoubts.h), on the entrants table (EntrantLine records) and on the call archive
// (CallArchiveRecord: call 1-12, locator 13-18).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/LocatorDoubts.h"

namespace checks {

// The notes that follow the QSO number in a row of Call_unici.
inline constexpr std::string_view kPortableNote = "  / forse portatile ? ";
inline constexpr std::string_view kLowPresenceNote = "  < 3 questo call ha meno di 3 presenze";

// The options that hide rows.
struct UniqueOptions {
    bool hide_archived = false;   // Opz1: call and locator in the call archive
    bool hide_entrants = false;   // Opz2: the worked call sent a log
    bool hide_over2 = false;      // Opz3 (off means Opz4): no low-presence rows
};

// One listed QSO: its row of Call_unici, its QSO number (its position from 1 among the
// station's lines) and its whole distance.
struct UniqueRow {
    std::string row;
    std::size_t qso_number = 0;
    QsoDistance distance;
};

struct UniqueSearch {
    std::vector<UniqueRow> rows;  // first pass, then second pass, then the forced row
    bool forced_listed = false;   // the forced call was found among the station's QSOs
};

// The step's two passes and the forced error. examined and others are the work arrays;
// entrant_list the entrants table; call_archive the loaded call archive records; forced_call the
// call typed at the forced-error prompt (upper case, trimmed), when the option is still on.
//
// First pass: a QSO whose worked call no other QSO holds is listed, unless Opz2 or Opz1 hides it;
// the first other QSO that holds the call, or a longer form of it with "/", decides (the latter
// keeps the QSO unique with the portable note). Second pass: a QSO whose exact call and locator
// occur exactly once among the other QSOs is listed with the low-presence note, unless Opz1, Opz2
// (entrant call equal on its 12 characters) or Opz3 hides it. Forced error: the first QSO whose
// trimmed call is the forced call, without a note, even when a pass listed it already.
UniqueSearch find_unique_calls(const std::vector<CheckQso>& examined, const std::vector<CheckQso>& others,
                               const std::vector<std::string>& entrant_list, const std::vector<std::string>& call_archive,
                               const UniqueOptions& options, const std::optional<std::string>& forced_call);

// The row of Call_unici for a QSO: the first 35 characters of its library line, its number as
// number text (" 7"), then the note.
std::string unique_row(std::string_view full_line, std::size_t qso_number, std::string_view note = {});

// CountPresences: rows of lista_call_unici (locator 1-6, blanks, call 11-22, ...) in list order
// become one PresenceListRow per run of adjacent rows with the same columns 11-22: columns 1-22 of
// the run's last row, "presenze ", the run's size. Returned in the order of List2_unici_ordinati.
std::vector<std::string> presence_groups(const std::vector<std::string>& similar_rows);
// The rows of List2_unici: the groups by size, largest first; groups of equal size keep their
// order.
std::vector<std::string> presence_list(const std::vector<std::string>& groups);
// The size a PresenceListRow carries (the number from its column 32).
long presence_size(std::string_view presence_row);

// The call a row of lista_call_unici or List2_unici names: columns 11-22 without trailing blanks.
std::string similar_row_call(std::string_view row);

}  // namespace checks
