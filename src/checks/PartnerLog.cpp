// PartnerLog.cpp — the partner-log search and its similarity classes.
#include "checks/PartnerLog.h"

#include "base/Text.h"
#include "records/QsoRecords.h"

namespace checks {

namespace {

// The n-th ";"-separated field of a line (1-based), or no value.
std::optional<std::string> field_of(std::string_view line, std::size_t n) {
    // Each pass moves start just behind the next ";", so after n - 1 passes it stands on the first
    // character of field n; a line that runs out of separators first has no such field.
    std::size_t start = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t at = line.find(';', start);
        if (at == std::string_view::npos) return std::nullopt;
        start = at + 1;
    }
    const std::size_t end = line.find(';', start);
    // A field counts only when a ";" closes it: for n = 3, "a;b;c;" gives "c" but "a;b;c" gives no
    // value.
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(start, end - start));
}

// The line from its third field on, without its last 18 characters (which leaves the category code).
std::string display_text(std::string_view line) {
    const std::size_t first = line.find(';');
    const std::size_t second = first == std::string_view::npos ? first : line.find(';', first + 1);
    std::string rest = second == std::string_view::npos ? std::string() : std::string(line.substr(second + 1));
    // The size is tested first because the subtraction is unsigned: a rest of 18 characters or
    // fewer gives an empty text, where a bare subtraction would wrap round and keep it whole.
    return rest.size() > 18 ? rest.substr(0, rest.size() - 18) : std::string();
}

// A pattern with one "*" that matches any run of characters, none included.
bool wildcard_matches(std::string_view text, std::string_view prefix, std::string_view suffix) {
    // The length test keeps prefix and suffix from sharing characters ("ABA" does not match "AB" +
    // "BA") and must come first, since substr throws when the suffix is longer than the text.
    return text.size() >= prefix.size() + suffix.size() && base::starts_with(text, prefix) &&
           text.substr(text.size() - suffix.size()) == suffix;
}

constexpr std::string_view kSimilar = "            Call pi";

}  // namespace

std::optional<std::string> worked_call_of_row(std::string_view row) { return field_of(row, 3); }

std::optional<std::string> partner_of_row(std::string_view row) {
    auto call = worked_call_of_row(row);
    if (!call) return std::nullopt;
    return base::replace_all(*call, "_", "/");
}

// The two counts run over C only, so Q never exceeds P, and extra characters of W cost nothing: C
// = IK2ABC against W = IK2ABC/P gives P = Q = 6. A character repeated in C counts each time even
// if W holds it once: I2AA against I2AB gives P = 4, Q = 3.
CallComparison compare_calls(std::string_view c, std::string_view w) {
    CallComparison r;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const bool present = w.find(c[i]) != std::string_view::npos;
        const bool placed = i < w.size() && w[i] == c[i];
        if (present) ++r.presence;
        if (placed) ++r.position;
        r.presence_pattern.push_back(present ? c[i] : '_');
        r.position_pattern.push_back(placed ? c[i] : '_');
    }
    return r;
}

PartnerSearch search_partner_log(const std::vector<std::string>& merged_lines, std::string_view partner_call,
                                 std::string_view call_under_check) {
    PartnerSearch out;
    const std::string similar = std::string(kSimilar) + base::ansi("ù simile ");
    const std::size_t l = call_under_check.size();
    auto add = [&](std::string_view line, std::string_view class_text, std::string_view tail) {
        const std::string time = base::trim(field_of(line, 2).value_or(""));
        // Seven blanks are added before the cut at 40, so a display text of 33 characters fills
        // its column exactly, a longer one loses blanks first and a shorter one leaves the class
        // text further left.
        out.rows.push_back(std::string(partner_call) + " " + time + ";" + base::left(display_text(line) + base::blanks(7), 40) +
                           std::string(class_text) + std::string(tail));
    };
    for (const std::string& line : merged_lines) {
        if (records::MergedQsoLine::owner(line) != partner_call) continue;
        const std::string w = base::trim(field_of(line, 3).value_or(""));
        const CallComparison cmp = compare_calls(call_under_check, w);
        const std::size_t p = cmp.presence, q = cmp.position;
        // An exact match ends the search of the partner's log. It replaces the caption, but rows
        // and flags gathered from earlier lines stay in the result. An empty call under check
        // makes P = Q = L = 0, so the partner's first line counts as exact.
        if (p == q && p == l) {
            add(line, " (0 err.) ", cmp.position_pattern);
            out.similar_caption = "  Errori       Call Corretto 0";
            break;
        }
        // One character of C is absent from W and all the others stand in place: IK2ABC against
        // IK2ABD gives P = Q = 5 with L = 6. The cases from here on are separate tests, so one
        // line can add more than one row, and the last caption set wins.
        if (p == q && p + 1 == l) {
            add(line, " (1 err.) ", cmp.position_pattern);
            out.similar_caption = similar + "2";
            out.single_error = true;
        }
        // Every character is present but one is out of place, which takes a repeated character:
        // I2AAB against I2ABB gives P = 5, Q = 4.
        if (p == l && q + 1 == p) {
            add(line, " (1 err.) ", cmp.position_pattern);
            out.similar_caption = similar + "3";
            out.single_error = true;
        }
        // Two errors are accepted only from five characters up, as a shorter call would have too
        // little left in common. IK2ABC against IK2XYC gives P = Q = 4 with L = 6.
        if (l >= 5 && p == q && p + 2 == l) {
            add(line, " (2 err.) ", cmp.position_pattern);
            out.similar_caption = similar + "4";
            out.two_absent = true;
        }
        // Two neighbouring letters swapped end here: IK2ABC against IK2BAC gives P = 6, Q = 4.
        if (l >= 5 && p == l && q + 2 == p) {
            add(line, " (2 err.) ", cmp.position_pattern);
            out.two_misplaced = true;
        }
        // The equal ending catches a character dropped near the start, which shifts the rest and
        // ruins Q: IK2ABC against I2ABC gives P = 5 but Q = 1. The presence pattern, here I_2ABC,
        // is shown because the position pattern would be nearly blank.
        if (base::right(call_under_check, 3) == base::right(w, 3) && p + 1 == l) {
            add(line, " (1 err.) ", cmp.presence_pattern);
            out.similar_caption = similar + "5";
            out.single_error = true;
        }
    }
    if (!out.rows.empty()) return out;

    // The wildcard pass: one character of the worked call, among its first nine, may stand for
    // any run of characters in the call under check.
    for (const std::string& line : merged_lines) {
        if (records::MergedQsoLine::owner(line) != partner_call) continue;
        const std::string w = base::trim(field_of(line, 3).value_or(""));
        // Position k is 1-based and never passes the end of W, so both substr calls stay in range
        // and an empty W is skipped. With C = IK2ABC/P and W = IK2ABX, k = 6 leaves the prefix
        // IK2AB, and the run stands for "C/P". The first k that fits ends the loop, so a line
        // gives at most one row.
        for (std::size_t k = 1; k <= std::min<std::size_t>(9, w.size()); ++k) {
            if (!wildcard_matches(call_under_check, w.substr(0, k - 1), w.substr(k))) continue;
            add(line, " (1 err.) ", w);
            out.similar_caption = similar + "6";
            out.single_error = true;
            break;
        }
    }
    return out;
}

std::string partner_log_row(std::string_view owner_call, std::string_view merged_line) {
    return std::string(owner_call) + " " + records::MergedQsoLine::record(merged_line);
}

StationLogExtract station_log_extract(const std::vector<std::string>& merged_lines, std::string_view call,
                                      std::string_view partner) {
    StationLogExtract out;
    for (const std::string& line : merged_lines) {
        if (records::MergedQsoLine::owner(line) != call) continue;
        // The index is taken before the row is appended, so it is that of the row about to be
        // added. An empty partner is found in any line and gives 0 as soon as the call owns a
        // line.
        if (out.first_with_partner < 0 && line.find(partner) != std::string::npos)
            out.first_with_partner = static_cast<int>(out.rows.size());
        out.rows.push_back(partner_log_row(call, line));
    }
    return out;
}

UniqueLogExtract unique_log_extract(const std::vector<std::string>& merged_lines, std::string_view call_under_check,
                                    std::string_view unique_call, std::string_view searched_call) {
    UniqueLogExtract out;
    const std::string c(call_under_check);
    auto mentions = [](std::string_view line, std::string_view call) {
        return base::contains(records::MergedQsoLine::record(line), call);
    };
    for (const std::string& line : merged_lines)
        if (records::MergedQsoLine::owner(line) == c && mentions(line, unique_call))
            out.left.push_back(c + "   " + records::MergedQsoLine::record(line));

    const std::string owner = base::replace_all(searched_call, "_", "/");
    // Both calls are brought to the "/" form before comparing, so IK2ABC_P and IK2ABC/P are the
    // same station. The left list is already filled at this point and is returned without a
    // diagnosis.
    if (owner == base::replace_all(c, "_", "/")) return out;
    // Tells apart the two reasons for an empty right list: no line of the owner at all, or lines
    // of which none mentions the station under check.
    bool sent_log = false;
    for (const std::string& line : merged_lines) {
        if (records::MergedQsoLine::owner(line) != owner) continue;
        sent_log = true;
        if (mentions(line, c)) out.right.push_back(partner_log_row(searched_call, line));
    }

    const std::string p = base::replace_all(searched_call, "/", "_");
    const std::string rule73 = " " + std::string(73, '-');
    // This test must precede the diagnosis lines, which are appended to the same list. Only a QSO
    // that was found adds a diagnosis to the left list too; the other two branches assign to a
    // right list that is still empty, so no row is lost.
    if (!out.right.empty()) {
        for (std::string row : {std::string(" "), rule73, " nel log di" + p + base::ansi(" c'è il qso dichiarato da ") + c,
                                std::string(" "), std::string(" ")})
            out.right.push_back(std::move(row));
        for (std::string row : {std::string(" "), " " + std::string(79, '-'), " il call dichiarato da " + c + " si trova nel log di " + p,
                                std::string(" "), base::ansi(" eventuale errore è da attribuire a : ") + c})
            out.left.push_back(std::move(row));
    } else if (!sent_log) {
        out.right = {" ", rule73, " il log di" + p + base::ansi(" NON è pervenuto"), " ", " "};
    } else {
        out.right = {" ", rule73, " il log di" + p + base::ansi(" è pervenuto, "),
                     " ma il qso dichiarato da " + c + base::ansi(" non è in questo log."), " "};
    }
    return out;
}

}  // namespace checks
