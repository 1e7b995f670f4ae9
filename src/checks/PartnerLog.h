// PartnerLog.h — the search of a partner's log for the QSO with the station under check: the
// partner's QSOs whose worked call resembles the call under check, each with its similarity class,
// and the rows of a partner's whole log. Pure functions over the merged QSO file's lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace checks {

// The worked call of a row of List_log_call_esame (the text between its second and third ";"),
// with every "_" turned into "/"; no value for a row with fewer than three ";".
std::optional<std::string> partner_of_row(std::string_view row);
// The same text as it stands (the captions show it with its "_").
std::optional<std::string> worked_call_of_row(std::string_view row);

// How a worked call W compares with the call under check C, position by position over the whole
// length of C: P counts the characters of C found anywhere in W, Q those found at their own place.
struct CallComparison {
    std::size_t presence = 0;        // P
    std::size_t position = 0;        // Q
    std::string presence_pattern;    // C(i) when it occurs in W, else "_"
    std::string position_pattern;    // C(i) when W has it at the same place, else "_"
};
CallComparison compare_calls(std::string_view call_under_check, std::string_view worked_call);

struct PartnerSearch {
    std::vector<std::string> rows;    // PartnerExtractRow
    std::optional<std::string> similar_caption;  // the new caption of Label_simile
    bool single_error = false;        // SingleErrorMatchFlag
    bool two_absent = false;          // TwoAbsentMatchFlag
    bool two_misplaced = false;       // TwoMisplacedMatchFlag
};
// The search of partner_call's QSOs in the merged file for call_under_check: the case table,
// then, when it listed nothing, the wildcard pass.
PartnerSearch search_partner_log(const std::vector<std::string>& merged_lines, std::string_view partner_call,
                                 std::string_view call_under_check);

// A row of a whole log: the owner's call, one blank and the QSO record (the merged line without
// its last 21 characters).
std::string partner_log_row(std::string_view owner_call, std::string_view merged_line);

// The station's own log as the left list of the two-log frame shows it: one partner_log_row per
// merged line that call owns, and the first of those lines that holds partner anywhere in it
// (exact, case-sensitive), or -1.
struct StationLogExtract {
    std::vector<std::string> rows;
    int first_with_partner = -1;
};
StationLogExtract station_log_extract(const std::vector<std::string>& merged_lines, std::string_view call,
                                      std::string_view partner);

// "cerca su log di" for a unique call: on the left the QSOs of the station under check that
// mention the unique call (the call, three blanks, the QSO record), on the right the QSOs of the
// searched station that mention the station under check (the searched call, one blank, the QSO
// record), each list followed by its lines of the diagnosis: the QSO found, the log not received,
// or the log received without the QSO. A "_" in the searched call stands for "/" when its lines
// are looked for; the diagnosis writes each "/" as "_". A call mentions a line when it occurs in
// the line's QSO record (the owner's own call at the end of the line is no mention); the empty
// unique call mentions every line. When the searched call is the station under check itself,
// the right list stays empty and no diagnosis is written.
struct UniqueLogExtract {
    std::vector<std::string> left;
    std::vector<std::string> right;
};
UniqueLogExtract unique_log_extract(const std::vector<std::string>& merged_lines, std::string_view call_under_check,
                                    std::string_view unique_call, std::string_view searched_call);

}  // namespace checks
