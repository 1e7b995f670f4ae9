// SimilarCalls.cpp — the analysis of a unique call: cascade, probable call, warnings, hints and
// look-ups, over the lines and records the checks window hands in.
#include "checks/SimilarCalls.h"

#include <algorithm>

#include "archive/ConfirmedCallDatabase.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/Lookups.h"
#include "records/ErrorReport.h"

namespace checks {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Columns are 1-based here, so the category of an entrants line sits in columns 20-22.
std::string category_of_entrant(std::string_view entrant_line) { return base::mid(entrant_line, 20, 3); }

// Whether an other-log QSO is a hit of a stage of the cascade.
bool cascade_hit(int stage, const CheckQso& other, std::string_view call, std::string_view locator) {
    // The padding is cut off first, otherwise the comparison of the last two characters could look
    // at blanks instead of the end of the call.
    const std::string other_call = base::rtrim(other.call);
    const bool same_locator = other.locator == locator;
    // For the call IK2ABC, stage 1 looks for the whole call inside a longer one, stage 2 for
    // IK...BC, stages 3 and 4 for ABC, stage 5 for K2A and stage 6 for IK2A. Stages 1 and 4 ignore
    // the locator; the others require it to be equal.
    switch (stage) {
    case 1:
        return base::contains(other_call, call);
    case 2:
        return same_locator && base::left(other_call, 2) == base::left(call, 2) &&
               base::right(other_call, 2) == base::right(call, 2);
    case 3:
        return same_locator && base::contains(base::trim(other.call), base::right(call, 3));
    case 4:
        return base::contains(base::trim(other.call), base::right(call, 3));
    case 5:
        return same_locator && base::contains(other_call, base::mid(call, 2, 3));
    case 6:
        return same_locator && base::contains(other_call, base::left(call, 4));
    default:
        return false;
    }
}

constexpr int kCascadeStages = 6;
constexpr std::size_t kSameLocatorLinesLimit = 10000;

}  // namespace

bool locator_syntax_ok(std::string_view locator) { return locator_is_valid(locator); }

std::optional<std::string> base_call_of(std::string_view call) {
    const std::size_t slashes = static_cast<std::size_t>(std::count(call.begin(), call.end(), '/'));
    const std::size_t p = base::instr(call, "/");
    // With one slash its position decides which side is the call: among the first four characters
    // it ends a prefix, later it starts a suffix. IA5/IK2ABC has p = 4 and gives the text from
    // column 5; IK2ABC/P has p = 7 and gives the first six characters.
    if (slashes == 1) return p < 5 ? base::mid(call, p + 1, 12) : base::left(call, p - 1);
    if (slashes == 2) {
        const std::size_t q = base::instr(call, "/", p + 1);
        // With two slashes the middle part is the call: IA5/IK2ABC/P has p = 4 and q = 11, so six
        // characters from column 5. Two adjacent slashes give an empty string, which callers must
        // handle apart from no value.
        return base::mid(call, p + 1, q - p - 1);
    }
    return std::nullopt;
}

std::optional<DigitWarning> digit_warning(std::string_view call) {
    // The digit rules apply only to calls that begin with "I"; any other call gets no warning.
    if (!base::starts_with(call, "I")) return std::nullopt;
    std::string digits;
    for (char c : call)
        if (is_digit(c)) digits += c;
    const std::size_t d = digits.size();
    // Without a slash exactly one digit passes. With a slash two digits pass, and the warning
    // starts at three.
    if (!base::contains(call, "/")) {
        if (d > 1)
            return DigitWarning{" Troppi numeri controlla lo ZERO (0) con lettera O", 12, 550, 3840, 7935,
                                " Troppi numeri, controlla lo ZERO(0) con lettera 'O'"};
        if (d == 0)
            return DigitWarning{"! ATTENZIONE ! MANCA IL NUMERO NEL CALL", 14, 550, 3840, 7935,
                                "  controlla lo ZERO(0) con lettera 'O'"};
        return std::nullopt;
    }
    if (d == 1) return DigitWarning{" ! ATTENZIONE !  CALL senza numero", 14, 550, 4340, 6935, std::nullopt};
    if (d > 2) {
        DigitWarning warning{" ! ATTENZIONE !  troppi numeri ", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             std::nullopt};
        // The digits found are appended in their order, each followed by a blank: IA5/IK2ABC/3
        // ends its text with "5 2 3 ". The optional values stay empty in this warning, which
        // carries only a text.
        for (char digit : digits) {
            warning.text += digit;
            warning.text += ' ';
        }
        return warning;
    }
    return std::nullopt;
}

CascadeResult similar_call_cascade(const std::vector<CheckQso>& others, std::string_view selected_call,
                                   std::string_view selected_locator) {
    CascadeResult result;
    // The stages are tried in order and the first that yields a row ends the search, so rows of
    // different stages are never mixed. When no stage hits, result.stage keeps its initial value.
    for (int stage = 1; stage <= kCascadeStages && result.rows.empty(); ++stage) {
        for (const CheckQso& other : others)
            if (cascade_hit(stage, other, selected_call, selected_locator)) result.rows.push_back(base::left(other.full_line, 36));
        if (result.rows.empty()) continue;
        result.stage = stage;
        // The arrow row is added after the hits and only in stage 1, so there the number of rows
        // is one more than the number of hits.
        if (stage == 1) result.rows.emplace_back(kCascadeArrowRow);
    }
    return result;
}

std::string same_locator_row(std::string_view library_line, bool marked) {
    // Padding to fixed widths keeps the list aligned: locator in columns 1-6, four blanks, worked
    // call in 11-22, then the first ten characters of the owner.
    return base::pad_or_cut(base::mid(library_line, 25, 6), 6) + base::blanks(4) +
           base::pad_or_cut(base::mid(library_line, 13, 12), 12) + base::left(library_line, 10) + (marked ? " *" : "");
}

std::vector<std::string> same_locator_rows(const std::vector<CheckQso>& others, std::string_view selected_locator) {
    std::vector<std::string> rows;
    // Only the record's locator is trimmed, so selected_locator must arrive without trailing
    // blanks or nothing matches.
    for (const CheckQso& other : others)
        if (base::rtrim(other.locator) == selected_locator) rows.push_back(same_locator_row(other.full_line));
    return rows;
}

long count_presences(const std::vector<CheckQso>& others, std::string_view call) {
    // Both calls are trimmed and must then be equal; a longer call that contains the wanted one is
    // not counted, unlike in stage 1 of the cascade.
    const std::string wanted = base::trim(call);
    return static_cast<long>(
        std::count_if(others.begin(), others.end(), [&](const CheckQso& other) { return base::trim(other.call) == wanted; }));
}

OtherCategoryHits other_category_rows(const std::vector<std::string>& total_library, std::string_view selected_call,
                                      std::string_view band_code) {
    OtherCategoryHits hits;
    long occurrence = 0;
    for (const std::string& line : total_library) {
        if (base::rtrim(base::mid(line, 13, 12)) != selected_call) continue;
        // Every line with the call is counted, whatever its category, before any filter is
        // applied.
        ++occurrence;
        if (occurrence == 2) hits.present_in_other_bands = true;
        const std::string category = base::mid(line, 32, 3);
        // The first occurrence is counted but never listed. Occurrences 2 to 9 give a row when
        // their category differs from band_code, so the list holds at most eight rows.
        if (occurrence > 1 && occurrence < 10 && category != band_code)
            hits.rows.push_back(base::pad_or_cut(base::mid(line, 25, 6), 6) + base::blanks(4) +
                                base::pad_or_cut(base::mid(line, 13, 12), 12) + category);
    }
    return hits;
}

EntrantHint entrant_hint(const std::vector<std::string>& entrant_list, std::string_view selected_call,
                         std::string_view band_code) {
    EntrantHint hint;
    // The loop has no early exit, so among several matching entrants the last one supplies the
    // caption. The call is looked for anywhere in the line, not just in its call column.
    for (const std::string& line : entrant_list)
        if (base::contains(line, selected_call) && category_of_entrant(line) == band_code)
            hint.caption = " CALL PARTECIPANTE:   " + base::left(line, 18);
    if (!base::contains(selected_call, "/")) return hint;

    // For a call with a slash the base call alone decides: a caption found with the whole call is
    // dropped, and stays empty if the base call names no entrant of the category.
    hint.caption.clear();
    const std::optional<std::string> base_call = base_call_of(selected_call);
    // An empty base part (a "/" with nothing on its side) names no entrant.
    if (!base_call || base_call->empty()) return hint;
    for (const std::string& line : entrant_list) {
        if (!base::contains(line, *base_call) || category_of_entrant(line) != band_code) continue;
        hint.caption = "Partecipante:   " + base::left(line, 18) + base::blanks(7) + category_of_entrant(line);
        // Only a match through the base call sets tall, together with its longer caption; again
        // the last match wins.
        hint.tall = true;
    }
    return hint;
}

std::vector<std::string> category_entrants_with_call(const std::vector<std::string>& entrant_list,
                                                     std::string_view selected_call, std::string_view band_code) {
    std::vector<std::string> found;
    // The call column must equal the selected call in full, where entrant_hint accepts a partial
    // match; all matching lines are returned, in list order.
    for (const std::string& line : entrant_list)
        if (base::rtrim(base::left(line, 12)) == selected_call && category_of_entrant(line) == band_code) found.push_back(line);
    return found;
}

ArchiveHints archive_hints(const std::vector<std::string>& call_archive, std::string_view selected_call) {
    ArchiveHints hints;
    for (const std::string& record : archive_look_alikes(call_archive, selected_call)) hints.rows.push_back(record + " <-- Book");
    // This test is independent of the rows above: the selected call need only occur within the
    // archive's call column, so IK2AB counts as present when the archive holds IK2ABC.
    hints.in_archive = std::any_of(call_archive.begin(), call_archive.end(), [&](const std::string& record) {
        return base::contains(base::trim(base::left(record, 12)), selected_call);
    });
    return hints;
}

std::string archive_entrant_caption(const std::vector<std::string>& entrant_list, std::string_view selected_call) {
    // The first matching line wins here, in contrast to entrant_hint, and the category plays no
    // part. No match gives an empty caption.
    for (const std::string& line : entrant_list)
        if (base::contains(line, selected_call))
            return "Nel proprio log : " + base::left(line, 12) + "ha dichiarato  " + base::mid(line, 13, 6);
    return {};
}

std::vector<std::string> same_square_rows(const std::vector<std::string>& total_library, std::string_view first_two,
                                          std::string_view square) {
    std::vector<std::string> rows;
    // Both texts may stand anywhere in the line, in either order, since no column is checked.
    for (const std::string& line : total_library)
        if (base::contains(line, first_two) && base::contains(line, square)) rows.push_back(same_locator_row(line, false));
    return rows;
}

std::vector<std::string> iaru_lookup_rows(const archive::ConfirmedCallTable& table,
                                          const std::vector<std::string>& call_archive, std::string_view selected_call,
                                          std::string_view selected_locator, std::string_view call_under_check) {
    std::vector<std::string> rows = {"  DATI NON CONFERMATI DAL DATABASE IARU ", " "};
    // A flag is needed because rows already holds the heading lines and so is never empty.
    bool listed = false;
    for (std::size_t slot : table.scan(selected_locator)) {
        const std::string_view record = table[slot];
        // The station's own records are left out, as they would only repeat the QSO in question.
        // call_under_check must come trimmed for the comparison to work.
        if (base::trim(base::left(record, 10)) == call_under_check) continue;
        rows.push_back(std::string(record) + "    <-- QSO Unico");
        listed = true;
    }
    if (!listed) rows.emplace_back("         Nessun riscontro");

    // The look-alikes are collected before anything is written, because the heading depends on
    // whether there are any. Without one the function returns early and the section for the
    // locator is omitted.
    std::vector<std::string> look_alikes;
    for (const std::string& record : call_archive)
        if (base::rtrim(base::left(record, 12)) == selected_call || archive_record_resembles(record, selected_call))
            look_alikes.push_back(record);
    if (look_alikes.empty()) {
        rows.insert(rows.end(), {std::string(46, '='), "         Archivio con dati confermati ", " ",
                                 "  NESSUN RISCONTRO con il call -> " + std::string(selected_call), " "});
        return rows;
    }
    rows.insert(rows.end(), {std::string(44, '='),
                             " Ricerca call con '" + base::right(selected_call, 3) + "' con dati confermati", " "});
    rows.insert(rows.end(), look_alikes.begin(), look_alikes.end());
    rows.insert(rows.end(), {std::string(44, '='), " Ricerca call in " + std::string(selected_locator) + " con dati confermati", " "});
    // This section goes through the whole archive again, so a look-alike in the selected locator
    // appears in both sections.
    for (const std::string& record : call_archive)
        if (base::mid(record, 13, 6) == selected_locator) rows.push_back(record);
    return rows;
}

std::vector<std::string> same_locator_lines(const std::vector<std::string>& split_lines, std::string_view locator) {
    std::vector<std::string> lines;
    for (const std::string& line : split_lines) {
        if (base::mid(line, 25, 6) != locator) continue;
        // The test comes before the append: 10000 lines are accepted and the next one throws, so
        // the caller gets no partial list.
        if (lines.size() == kSameLocatorLinesLimit)
            throw base::RunError(base::kSubscriptOutOfRange, "more than 10000 lines in the same locator");
        lines.push_back(line);
    }
    return lines;
}

bool matches_with_wildcard(std::string_view call, std::string_view unique_call, std::size_t k) {
    // k is 1-based and must be at least 1, since k - 1 is unsigned. For IK2ABC with k = 4 the
    // parts are IK2 and BC, which match IK2XBC, IK2ZZBC and also IK2BC, where the run is empty.
    const std::string before = base::left(unique_call, k - 1);
    const std::string after = base::mid(unique_call, k + 1);
    // The length test stops the two parts from overlapping in a short call and keeps the
    // subtraction below from wrapping.
    return call.size() >= before.size() + after.size() && base::starts_with(call, before) &&
           call.substr(call.size() - after.size()) == after;
}

std::optional<std::string> probable_call(const std::vector<std::string>& same_locator, std::string_view unique_call,
                                         const std::function<bool(const std::string&)>& decided_error) {
    // At most the first twelve characters take a turn as the wildcard; an empty unique call has no
    // pattern and gives no value.
    const std::size_t patterns = std::min<std::size_t>(unique_call.size(), 12);
    // Lines are the outer loop, so the order of the lines decides, not the position of the
    // wildcard. A line holding the unique call itself would match at k = 1, so such lines must not
    // be passed in.
    for (const std::string& line : same_locator) {
        const std::string call = base::trim(base::mid(line, 13, 12));
        for (std::size_t k = 1; k <= patterns; ++k) {
            if (!matches_with_wildcard(call, unique_call, k)) continue;
            // The verdict depends on the call alone, so further positions for the same line are
            // pointless. Without a decided_error function the first match is returned.
            if (decided_error && decided_error(call)) break;  // another log's miscopy: the next line
            return call;
        }
    }
    return std::nullopt;
}

bool records_call_error(const std::vector<std::string>& report_lines, std::string_view call) {
    using records::ErrorRecord;
    // Trailing blanks are ignored on both sides. The error type and the call must match in the
    // same line, so the call recorded with another kind of error does not count.
    const std::string wanted = base::rtrim(call);
    for (const std::string& line : report_lines)
        if (base::mid(line, ErrorRecord::kType.first, ErrorRecord::kType.width) == records::error_type_text(records::ErrorKind::Call) &&
            base::rtrim(ErrorRecord::call_of(line)) == wanted)
            return true;
    return false;
}

}  // namespace checks
