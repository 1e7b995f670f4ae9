// ConformingRows.cpp — builds a row block with the counts, blanks and order of the real table.
#include "ConformingRows.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "archive/RowBlock.h"

namespace archive_test {

namespace {

using archive::kCallWidth;
using archive::kRecordLength;

struct Family {
    std::size_t from_slot;
    std::string prefix;
    std::size_t next = 0;
};

struct Suffix {
    std::string text;
    std::size_t count;
};

// What one half of the table holds.
struct HalfPlan {
    std::size_t first, last;
    std::vector<Family> families;
    std::vector<std::size_t> multi_sizes;     // rows of each call with several rows
    std::vector<Suffix> suffixes;             // endings given to single-row calls
    std::vector<std::string> odd_locators;    // locators not of the Maidenhead form
    std::size_t suffix_every;                 // one single-row call in this many gets an ending
    std::vector<std::size_t> blanks;
    std::vector<std::size_t> group_starts;    // slots where a call must begin
    std::size_t brace_slot = 0;               // slot of the call with "{", or 0
};

std::string letters(std::size_t i) {
    return {static_cast<char>('A' + i / 676 % 26), static_cast<char>('A' + i / 26 % 26),
            static_cast<char>('A' + i % 26)};
}

class Builder {
public:
    Builder() : m_rows(archive::kRowBlockSize, ' ') {}

    void build(HalfPlan plan) {
        const auto is_in = [](const std::vector<std::size_t>& v, std::size_t s) {
            return std::find(v.begin(), v.end(), s) != v.end();
        };
        std::size_t total_rows = plan.last - plan.first + 1 - plan.blanks.size();
        std::size_t multi_rows = 0;
        for (std::size_t k : plan.multi_sizes) multi_rows += k;
        std::size_t multi_next = 0, rows_done = 0, multi_rows_done = 0, single_count = 0;
        std::size_t suffix_index = 0, suffix_used = 0, odd_used = 0;

        std::size_t slot = plan.first;
        while (slot <= plan.last) {
            if (is_in(plan.blanks, slot)) {
                ++slot;
                continue;
            }
            Family* family = nullptr;
            for (auto& f : plan.families)
                if (f.from_slot <= slot) family = &f;
            if (slot == plan.brace_slot) {
                const std::string next = family->prefix + letters(family->next);
                put(slot, next.substr(0, next.size() - 1) + "{", "JN45AA");
                ++slot;
                ++rows_done;
                continue;
            }
            // A call with several rows when the proportion asks for one and its rows fit.
            std::size_t k = 1;
            if (multi_next < plan.multi_sizes.size() && multi_rows_done * total_rows <= rows_done * multi_rows) {
                const std::size_t want = plan.multi_sizes[multi_next];
                bool fits = slot + want - 1 <= plan.last;
                for (std::size_t t = slot; fits && t < slot + want; ++t)
                    if (is_in(plan.blanks, t) || (t != slot && (is_in(plan.group_starts, t) || t == plan.brace_slot)))
                        fits = false;
                if (fits) {
                    k = want;
                    ++multi_next;
                    multi_rows_done += k;
                }
            }
            std::string call = family->prefix + letters(family->next++);
            std::string locator = "JN45AA";
            if (k == 1 && ++single_count % plan.suffix_every == 0) {
                if (suffix_index < plan.suffixes.size()) {
                    call += plan.suffixes[suffix_index].text;
                    if (++suffix_used == plan.suffixes[suffix_index].count) {
                        ++suffix_index;
                        suffix_used = 0;
                    }
                } else if (odd_used < plan.odd_locators.size()) {
                    locator = plan.odd_locators[odd_used++];
                }
            }
            // The rows of one call: one locator each, ascending.
            for (std::size_t j = 0; j < k; ++j)
                put(slot + j, call, k == 1 ? locator : "JN45A" + std::string(1, static_cast<char>('A' + j)));
            slot += k;
            rows_done += k;
        }
        if (multi_next != plan.multi_sizes.size() || suffix_index != plan.suffixes.size() ||
            odd_used != plan.odd_locators.size())
            throw std::logic_error("conforming rows: the plan did not fit");
    }

    const std::string& rows() const { return m_rows; }

private:
    void put(std::size_t slot, const std::string& call, const std::string& locator) {
        std::string row = call;
        row.resize(kCallWidth, ' ');
        row += locator;
        m_rows.replace((slot - 1) * kRecordLength, kRecordLength, row);
    }
    std::string m_rows;
};

std::vector<std::size_t> sizes(std::initializer_list<std::pair<std::size_t, std::size_t>> counts) {
    std::vector<std::size_t> v;
    for (const auto& [rows, calls] : counts) v.insert(v.end(), calls, rows);
    return v;
}

}  // namespace

std::string conforming_rows() {
    Builder b;
    // Slots 1 to 15000: 13293 calls, 1427 of them with 2 or 3 rows; 1716 rows with "/"
    // (31 with two, one call ending in "/"); two locators of another form.
    b.build({.first = 1,
             .last = 15000,
             .families = {{1, "A0"}},
             .multi_sizes = sizes({{3, 280}, {2, 1147}}),
             .suffixes = {{"/P", 1684}, {"/1/P", 31}, {"/", 1}},
             .odd_locators = {"JN45??", "JNA51A"},
             .suffix_every = 6,
             .blanks = {},
             .group_starts = {}});
    // Slots 15001 to 27034: the blank rows, the "{" call, the Italian calls up to 17590, and
    // the calls at the slice boundaries with the known beginnings.
    b.build({.first = 15001,
             .last = 27034,
             .families = {{15001, "I1"}, {17450, "IZ7"}, {17591, "K1"}, {19990, "OK1"},
                          {22450, "OP4"}, {24950, "SP9"}, {27000, "ZS6"}},
             .multi_sizes = sizes({{8, 2}, {7, 1}, {6, 8}, {5, 14}, {4, 23}, {3, 138}, {2, 926}}),
             .suffixes = {{"/P", 635}, {"/M", 32}, {"/A", 20}, {"/QRP", 15}, {"/MM", 3}, {"/1", 341},
                          {"-1", 1}, {"*", 2}, {" 1", 1}},
             .odd_locators = {"JN45AY"},
             .suffix_every = 8,
             .blanks = {15194, 15380, 15381, 16754},
             .group_starts = {17591, 19067},
             .brace_slot = 19066});
    return b.rows();
}

}  // namespace archive_test
