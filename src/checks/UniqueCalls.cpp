// UniqueCalls.cpp — the passes of the unique-call step and the presence counts.
//
// The other logs' QSOs are indexed once per run (first position of each call, counts of each call
// and locator pair, the distinct calls that hold "/"), so a station is checked in time linear in
// its QSOs and the other QSOs, while every answer stays the one of a scan in file order.
#include "checks/UniqueCalls.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/Number.h"
#include "base/Text.h"

namespace checks {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Where the worked calls of the other logs first occur, and how often each call and locator pair
// occurs.
struct OthersIndex {
    std::unordered_map<std::string, std::size_t> first_of_call;  // trailing blanks removed
    std::vector<std::pair<std::string, std::size_t>> slash_calls;  // distinct calls holding "/", first position
    std::unordered_map<std::string, std::size_t> pair_count;     // 12-character call + 6-character locator

    explicit OthersIndex(const std::vector<CheckQso>& others) {
        std::unordered_set<std::string> slash_seen;
        for (std::size_t i = 0; i < others.size(); ++i) {
            std::string call = base::rtrim(others[i].call);
            if (base::contains(call, "/") && slash_seen.insert(call).second) slash_calls.emplace_back(call, i);
            first_of_call.emplace(std::move(call), i);
            ++pair_count[others[i].call + others[i].locator];
        }
    }

    // The first other QSO that decides an examined call: the same call (seen), or a longer call
    // that contains it and holds "/" (portable form). nullopt: none decides, the call is unique.
    std::optional<bool> first_decides_seen(const std::string& call) const {
        std::size_t seen = kNone, portable = kNone;
        if (auto it = first_of_call.find(call); it != first_of_call.end()) seen = it->second;
        for (const auto& [other, position] : slash_calls)
            if (position < portable && other.size() > call.size() && base::contains(other, call)) portable = position;
        if (seen == kNone && portable == kNone) return std::nullopt;
        return seen < portable;
    }
};

}  // namespace

std::string unique_row(std::string_view full_line, std::size_t qso_number, std::string_view note) {
    return base::pad_or_cut(full_line, 35) + base::number_text(static_cast<double>(qso_number)) + std::string(note);
}

UniqueSearch find_unique_calls(const std::vector<CheckQso>& examined, const std::vector<CheckQso>& others,
                               const std::vector<std::string>& entrant_list, const std::vector<std::string>& call_archive,
                               const UniqueOptions& options, const std::optional<std::string>& forced_call) {
    const OthersIndex index(others);
    std::unordered_set<std::string> entrant_calls, entrant_calls12;
    for (const std::string& line : entrant_list) {
        entrant_calls.insert(base::trim(base::left(line, 12)));
        entrant_calls12.insert(base::left(line, 12));
    }
    std::set<std::pair<std::string, std::string>> archived;  // trimmed call, locator of 6
    for (const std::string& record : call_archive) archived.emplace(base::trim(base::left(record, 12)), base::mid(record, 13, 6));
    auto in_archive = [&](const CheckQso& q) {
        return options.hide_archived && archived.count({base::trim(q.call), q.locator}) > 0;
    };

    UniqueSearch result;
    // First pass: uniques.
    for (std::size_t n = 1; n <= examined.size(); ++n) {
        const CheckQso& q = examined[n - 1];
        const std::optional<bool> seen = index.first_decides_seen(base::rtrim(q.call));
        if (seen.value_or(false)) continue;
        if (options.hide_entrants && entrant_calls.count(base::trim(q.call))) continue;
        if (in_archive(q)) continue;
        result.rows.push_back({unique_row(q.full_line, n, seen.has_value() ? kPortableNote : std::string_view{}), n, QsoDistance::of(q)});
    }
    // Second pass: calls with fewer than three presences.
    const std::size_t limit = options.hide_over2 ? 1 : 2;
    for (std::size_t n = 1; n <= examined.size(); ++n) {
        const CheckQso& q = examined[n - 1];
        const auto it = index.pair_count.find(q.call + q.locator);
        if (it == index.pair_count.end()) continue;
        if (in_archive(q)) continue;
        if (options.hide_entrants && entrant_calls12.count(q.call)) continue;
        if (it->second >= limit) continue;
        result.rows.push_back({unique_row(q.full_line, n, kLowPresenceNote), n, QsoDistance::of(q)});
    }
    // The forced error.
    if (forced_call) {
        for (std::size_t n = 1; n <= examined.size(); ++n) {
            if (base::trim(examined[n - 1].call) != *forced_call) continue;
            result.rows.push_back({unique_row(examined[n - 1].full_line, n), n, QsoDistance::of(examined[n - 1])});
            result.forced_listed = true;
            break;
        }
    }
    return result;
}

std::string similar_row_call(std::string_view row) { return base::rtrim(base::mid(row, 11, 12)); }

std::vector<std::string> presence_groups(const std::vector<std::string>& similar_rows) {
    std::vector<std::string> groups;
    long size = 1;
    for (std::size_t i = 0; i < similar_rows.size(); ++i) {
        const bool last = i + 1 == similar_rows.size();
        if (!last && base::mid(similar_rows[i + 1], 11, 12) == base::mid(similar_rows[i], 11, 12)) {
            ++size;
            continue;
        }
        groups.push_back(base::pad_or_cut(similar_rows[i], 22) + "presenze " + base::digits(static_cast<double>(size)));
        size = 1;
    }
    return groups;
}

long presence_size(std::string_view presence_row) { return static_cast<long>(base::leading_number(base::mid(presence_row, 32))); }

std::vector<std::string> presence_list(const std::vector<std::string>& groups) {
    std::vector<std::string> sorted = groups;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return presence_size(a) > presence_size(b); });
    return sorted;
}

}  // namespace checks
