// NotInLog.cpp — the NOT IN LOG search.
//
// The total library is read once for the search: the owners that logged the call under check in
// the category are collected first, so each QSO is one look-up. The partner's QSOs in the station's
// locator are grouped by owner the same way.
#include "checks/NotInLog.h"

#include <unordered_map>
#include <unordered_set>

#include "base/Text.h"

namespace checks {
namespace {

std::string without_blanks(std::string_view s) { return base::replace_all(s, " ", ""); }

// True when call matches pattern, where "*" stands for any run of characters (none included) and
// every other character must be equal.
bool matches_with_gap(std::string_view call, std::string_view prefix, std::string_view suffix) {
    return call.size() >= prefix.size() + suffix.size() && call.substr(0, prefix.size()) == prefix &&
           call.substr(call.size() - suffix.size()) == suffix;
}

constexpr std::size_t kCharacterTestLength = 10;

}  // namespace

Miswrite miswrite_of(std::string_view call, std::string_view x) {
    for (std::size_t k = 0; k < x.size(); ++k)
        if (matches_with_gap(call, x.substr(0, k), x.substr(k + 1))) return Miswrite::Wildcard;
    if (call.size() > kCharacterTestLength) return Miswrite::None;
    for (char c : call)
        if (x.find(c) == std::string_view::npos) return Miswrite::None;
    return Miswrite::Characters;
}

std::vector<NilSuggestion> find_not_in_log(const std::vector<CheckQso>& examined, const std::vector<CheckQso>& others,
                                           const std::vector<std::string>& entrant_list,
                                           const std::vector<std::string>& total_library, const NotInLogInput& in) {
    const std::string call(in.call_under_check);
    // The entrants of the category, whole lines (the test looks for the padded call in the line).
    std::vector<const std::string*> entrants;
    for (const std::string& line : entrant_list)
        if (base::mid(line, 20, 3) == in.band_code) entrants.push_back(&line);
    std::unordered_map<std::string, bool> entrant_memo;
    auto is_entrant = [&](const std::string& partner12) {
        auto [it, fresh] = entrant_memo.emplace(partner12, false);
        if (fresh)
            for (const std::string* line : entrants)
                if (base::contains(*line, partner12)) {
                    it->second = true;
                    break;
                }
        return it->second;
    };
    // The owners (12 characters) whose log holds a QSO with the call under check in the category.
    std::unordered_set<std::string> logged_by;
    for (const std::string& line : total_library)
        if (base::mid(line, 32, 3) == in.band_code && without_blanks(base::mid(line, 13, 12)) == call)
            logged_by.insert(base::left(line, 12));
    // The other logs' QSOs in the station's locator, by owner, in file order.
    const std::string locator = base::pad_or_cut(in.station_locator, 6);
    std::unordered_map<std::string, std::vector<const CheckQso*>> in_locator;
    for (const CheckQso& q : others)
        if (q.locator == locator) in_locator[base::left(q.full_line, 12)].push_back(&q);

    std::vector<NilSuggestion> found;
    for (const CheckQso& q : examined) {
        const std::string partner = q.call;  // 12 characters as in the file
        if (!is_entrant(partner)) continue;
        if (logged_by.count(partner)) continue;
        const std::string km = base::pad_or_cut(base::mid(q.full_line, 32, 4), 4);
        NilSuggestion s;
        s.distance = QsoDistance::of(q);
        if (auto it = in_locator.find(partner); it != in_locator.end()) {
            for (const CheckQso* other : it->second) {
                const std::string x = without_blanks(other->call);
                const Miswrite how = miswrite_of(call, x);
                if (how == Miswrite::None) continue;
                s.explained = true;
                s.explanation = base::left(partner, 10) + (how == Miswrite::Wildcard ? "Ha scritto  " : "ha scritto  ") + x +
                                "  al posto di  " + call + base::ansi("   L' errore è di ") + without_blanks(partner);
                break;
            }
        }
        if (!s.explained) {
            s.row = partner + km + std::string(kNotInLogMark);
            s.explanation = "Nel log di " + base::left(partner, 8) + "non risulta il qso con " + call +
                            ".  Visualizza il log e confronta con l' orario.";
        } else {
            s.row = partner + km + std::string(kNotThisLogMark);
            s.hidden = in.hide_explained;
        }
        found.push_back(std::move(s));
    }
    return found;
}

}  // namespace checks
