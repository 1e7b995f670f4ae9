// SimilarCalls.h — the analysis of a unique call as pure functions: the similar-call cascade over
// the other logs, the proposal of a probable correct call, the digit warnings of an Italian call,
// the hints of the entrants and of the call archive, the same-square search, and the rows of the
// built-in archive look-up. The checks window calls them from the selection of a unique call and
// shows what they return.
//
// Row layouts (columns from 1):
//   OtherQso / LibraryLine: owner 1-12, worked call 13-24, worked locator 25-30, blank, points 32-
//   EntrantLine: call 1-12, locator 13-18, category code 20-22
//   LibraryTotalLine: owner 1-12, worked call 13-24, worked locator 25-30, category code 32-34
//   CallArchive record: call 1-12, locator 13-18, 16 further characters (34)
//   ConfirmedCallDatabase record: call 1-12, locator 13-18 (18)
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/LocatorDoubts.h"

namespace archive {
class ConfirmedCallTable;
}

namespace checks {

// ---- Locator and call shape ----

// A worked locator, upper-cased, of exactly six characters: 1-2 in "A".."R", 3-4 digits, 5-6 in
// "A".."X".
bool locator_syntax_ok(std::string_view locator);

// The base part of a call with "/": one "/" at position p (from 1) gives characters 1 to p-1, or,
// when p < 5, up to 12 characters from p+1; two "/" give the part between them; three or more,
// or none, give no value.
std::optional<std::string> base_call_of(std::string_view call);

// The warning about the digits of an Italian call (a call beginning with "I"): d digits, s a "/".
// No "/" and d > 1, no "/" and d = 0, "/" and d = 1, "/" and d > 2 warn; every other case, and a
// call not beginning with "I", gives no value. Sizes in twips; a field without value keeps the
// size that the analysis's reset gave (height 285, font 10, left 5280, width 4815).
struct DigitWarning {
    std::string text;                    // the caption of troppi_numeri
    std::optional<int> font_size;
    std::optional<int> height;
    std::optional<int> left;
    std::optional<int> width;
    std::optional<std::string> message;  // the new caption of messaggio_unici (yellow), when any
};
std::optional<DigitWarning> digit_warning(std::string_view call);

// ---- The cascade ----

// The row that closes the hits of stage 1.
inline constexpr std::string_view kCascadeArrowRow = "------------------------------------------>";

// The six stages over the other-log QSOs in library order; the first stage with a hit ends the
// cascade. selected_call is the call without trailing blanks, selected_locator the 6 characters.
// A hit row is the first 36 characters of the QSO's full line; stage 1's hits are followed by the
// arrow row. stage is 0 when nothing was found.
struct CascadeResult {
    int stage = 0;
    std::vector<std::string> rows;
};
CascadeResult similar_call_cascade(const std::vector<CheckQso>& others, std::string_view selected_call,
                                   std::string_view selected_locator);

// ---- What the other logs hold ----

// A same-locator row of lista_call_unici: locator (6), four blanks, worked call (12), the first 10
// characters of the owner call, and " *" (marked) or nothing (the same-square rows).
std::string same_locator_row(std::string_view library_line, bool marked = true);

// The other-log QSOs whose locator, trailing blanks removed, equals the selected locator, as
// marked same-locator rows in library order.
std::vector<std::string> same_locator_rows(const std::vector<CheckQso>& others, std::string_view selected_locator);

// The number of other-log QSOs whose trimmed worked call equals the trimmed call.
long count_presences(const std::vector<CheckQso>& others, std::string_view call);

// When nobody else worked the locator: the call's occurrences in the total library. present_in_
// other_bands is true from the second occurrence; rows are the other-category rows of the second
// to the ninth occurrence whose category differs from band_code (locator 6, four blanks, worked
// call 12, category 3).
struct OtherCategoryHits {
    bool present_in_other_bands = false;
    std::vector<std::string> rows;
};
OtherCategoryHits other_category_rows(const std::vector<std::string>& total_library, std::string_view selected_call,
                                      std::string_view band_code);

// ---- Entrant hints ----

// The caption of messaggio_unici from the entrants of the category: " CALL PARTECIPANTE:   " and
// the first 18 characters of the last entrant line that contains the call anywhere; with a "/"
// in the call, "Partecipante:   " + 18 characters + 7 blanks + the category for the last entrant
// whose line contains the base part (empty when none or no base part). tall is true for the "/"
// form (height 600, top 4600).
struct EntrantHint {
    std::string caption;
    bool tall = false;
};
EntrantHint entrant_hint(const std::vector<std::string>& entrant_list, std::string_view selected_call,
                         std::string_view band_code);

// The entrants of the category whose call (1-12, trailing blanks removed) equals the call, in
// order (the analysis names the last one).
std::vector<std::string> category_entrants_with_call(const std::vector<std::string>& entrant_list,
                                                     std::string_view selected_call, std::string_view band_code);

// ---- Archive hints and same-square search ----

// AddArchiveHints over the call archive: records whose call field contains the last four
// characters of the call and that hold a "/", then those whose call field contains the last three
// and hold no "/", each as the record followed by " <-- Book"; in_archive is true when a record's
// trimmed call field contains the call.
struct ArchiveHints {
    std::vector<std::string> rows;
    bool in_archive = false;
};
ArchiveHints archive_hints(const std::vector<std::string>& call_archive, std::string_view selected_call);

// The caption of messaggio_unici that AddArchiveHints gives while it is empty: "Nel proprio log : "
// + the first 12 characters of the first entrant line (any category) that contains the call +
// "ha dichiarato  " + its locator (13-18); empty when no line contains it.
std::string archive_entrant_caption(const std::vector<std::string>& entrant_list, std::string_view selected_call);

// "Cerca in": the total-library lines, in order, that contain both the two characters and the
// square anywhere, as unmarked same-locator rows.
std::vector<std::string> same_square_rows(const std::vector<std::string>& total_library, std::string_view first_two,
                                          std::string_view square);

// ---- The built-in archive look-up ("Data base Iaru") ----

// The rows of List_avvisi, from its title rows to the archive sections.
std::vector<std::string> iaru_lookup_rows(const archive::ConfirmedCallTable& table,
                                          const std::vector<std::string>& call_archive, std::string_view selected_call,
                                          std::string_view selected_locator, std::string_view call_under_check);

// ---- The probable correct call ----

// The lines of the split file of the other logs whose columns 25-30 equal the locator, in order.
// More than 10000 such lines is a run-time error (RunError 9), as the list has no more room.
std::vector<std::string> same_locator_lines(const std::vector<std::string>& split_lines, std::string_view locator);

// Whether call matches the unique call with its k-th character (from 1) replaced by a run of any
// characters, the empty run included.
bool matches_with_wildcard(std::string_view call, std::string_view unique_call, std::size_t k);

// The first same-locator line whose worked call (13-24, trimmed) matches one of the patterns 1 to
// the length of the unique call (at most 12) and is not a call already decided as an error
// (decided_error, when given, tells it for a trimmed call): that call. No value when none does.
std::optional<std::string> probable_call(const std::vector<std::string>& same_locator, std::string_view unique_call,
                                         const std::function<bool(const std::string&)>& decided_error = {});

// Whether the lines of an error report record the worked call (trailing blanks removed) as a call
// error: a miscopy the manager decided, a call that exists for no one.
bool records_call_error(const std::vector<std::string>& report_lines, std::string_view call);

}  // namespace checks
