// Conformity.cpp — compares a row block with the known description of the real table.
#include "archive/Conformity.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

namespace archive {

namespace {

// Tests a row block against fixed slots and figures, adding a sentence for a broken rule and then
// going on, so one run can show many departures. Three passes over the slots look at blank
// records, at the order of neighbours and at the form of each record. The third pass also fills
// one HalfCounts for slots up to kFirstHalfEnd and one for the rest, and expect_count compares the
// totals afterwards. A SlotList gathers the slots that break one rule, so its report has to follow
// the pass that fills it.
constexpr std::size_t kFirstHalfEnd = 15000;
constexpr std::size_t kBlankSlots[] = {15194, 15380, 15381, 16754};
constexpr std::size_t kBraceSlot = 19066;   // its call holds "{", which sorts after "Z"

// Slots that break one rule, reported as one sentence with the first few slots.
class SlotList {
public:
    explicit SlotList(std::string what) : m_what(std::move(what)) {}
    void add(std::size_t slot) { m_slots.push_back(slot); }
    // Adds nothing when no slot was collected. With slots 1 to 7 collected the sentence ends in ":
    // slots 1, 2, 3, 4, 5 and 2 more", so a wholly different file still gives a short report.
    void report(std::vector<std::string>& findings) const {
        if (m_slots.empty()) return;
        std::string s = m_what + ": slot";
        if (m_slots.size() > 1) s += 's';
        constexpr std::size_t kShown = 5;
        for (std::size_t i = 0; i < m_slots.size() && i < kShown; ++i)
            s += (i == 0 ? " " : ", ") + std::to_string(m_slots[i]);
        if (m_slots.size() > kShown) s += " and " + std::to_string(m_slots.size() - kShown) + " more";
        findings.push_back(s);
    }

private:
    std::string m_what;
    std::vector<std::size_t> m_slots;
};

// Whole records compared by character code (bytes as unsigned values).
int compare_rows(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Plain char may be signed, and a byte of 0x80 or above would then sort below the letters
        // instead of above them.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // Reached when the common part is equal; the shorter text then sorts first. Rows taken from a
    // RowBlock all have 18 bytes, so for them this gives 0.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool is_blank_row(std::string_view row) { return row.find_first_not_of(' ') == std::string_view::npos; }

// Only trailing blanks are cut: a blank inside the call stays and is seen by the character checks.
// Twelve blanks give an empty view.
std::string_view call_of(std::string_view row) {
    std::string_view call = row.substr(0, kCallWidth);
    const auto end = call.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : call.substr(0, end + 1);
}

std::string_view locator_of(std::string_view row) { return row.substr(kCallWidth, kLocatorWidth); }

bool in(char c, char lo, char hi) { return c >= lo && c <= hi; }

bool is_maidenhead(std::string_view loc) {
    return loc.size() == 6 && in(loc[0], 'A', 'R') && in(loc[1], 'A', 'R') && in(loc[2], '0', '9') &&
           in(loc[3], '0', '9') && in(loc[4], 'A', 'X') && in(loc[5], 'A', 'X');
}

bool is_plain_call_char(char c) { return in(c, 'A', 'Z') || in(c, '0', '9') || c == '/'; }

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

void expect_count(std::vector<std::string>& findings, std::string_view what, std::size_t expected,
                  std::size_t found) {
    if (expected == found) return;
    findings.push_back(std::string(what) + ": " + std::to_string(expected) + " expected, " +
                       std::to_string(found) + " found");
}

// The figures of one half of the table that the description gives.
struct HalfCounts {
    std::size_t slash_rows = 0;
    std::size_t two_slash_rows = 0;
    std::size_t non_maidenhead = 0;
    // The keys are views into the row block's bytes, not copies, so those bytes must outlive this
    // map.
    std::map<std::string_view, std::size_t> rows_per_call;
    // Turns rows per call into calls per number of rows, leaving out calls with a single row. If
    // two calls have 3 rows each and a third has 1, the result is {3: 2}.
    std::map<std::size_t, std::size_t> calls_by_row_count() const {
        std::map<std::size_t, std::size_t> by;
        for (const auto& [call, n] : rows_per_call)
            if (n > 1) ++by[n];
        return by;
    }
    // Sums the grouped counts, so a call counts once however many rows it has.
    std::size_t calls_with_several_rows() const {
        std::size_t n = 0;
        for (const auto& [rows, calls] : calls_by_row_count()) n += calls;
        return n;
    }
};

void count_row(HalfCounts& h, std::string_view row) {
    const std::string_view call = call_of(row);
    const auto slashes = std::count(call.begin(), call.end(), '/');
    if (slashes > 0) ++h.slash_rows;
    // Exactly two: a call with three slashes would raise slash_rows but not this count.
    if (slashes == 2) ++h.two_slash_rows;
    if (!is_maidenhead(locator_of(row))) ++h.non_maidenhead;
    // Equal calls share a key even when their locators differ. The caller skips blank records
    // first, or they would count as one more call with an empty name.
    ++h.rows_per_call[call];
}

}  // namespace

std::vector<std::string> conformity_findings(const RowBlock& rows) {
    std::vector<std::string> findings;
    auto row = [&](std::size_t slot) { return rows.row(slot); };
    const std::set<std::size_t> blank_slots(std::begin(kBlankSlots), std::end(kBlankSlots));

    // Blank records: exactly the four known slots.
    SlotList missing_blank("a record of 18 blanks expected");
    SlotList extra_blank("a record of 18 blanks where a call is expected");
    for (std::size_t slot = 1; slot <= kLastSlot; ++slot) {
        // A blank slot is tested both ways, so a record that has moved from a known slot to
        // another one shows up in both lists.
        const bool blank = is_blank_row(row(slot));
        if (blank && !blank_slots.count(slot)) extra_blank.add(slot);
        if (!blank && blank_slots.count(slot)) missing_blank.add(slot);
    }
    missing_blank.report(findings);
    extra_blank.report(findings);

    // Order: strictly ascending, except the blank records (each below the record before it,
    // the two adjacent ones equal, the record after them above the record before them) and
    // the record with "{", which stands above the record after it.
    SlotList order("not above the record of the slot before, as the order requires");
    SlotList exception("does not break the order as the known exception there does");
    for (std::size_t slot = 2; slot <= kLastSlot; ++slot) {
        // The sign tells how this record stands to the one before it: positive is the normal
        // ascending case, 0 means that two neighbours are identical.
        const int c = compare_rows(row(slot), row(slot - 1));
        // Slot 15381 is also in blank_slots, so it must be tested first: it follows the blank
        // record 15380 and has to equal it, while the branch below demands a smaller record.
        if (slot == 15381) {
            if (c != 0) exception.add(slot);
        } else if (blank_slots.count(slot)) {
            // A blank sorts below letters and digits, so a blank record after a call has to
            // compare as smaller.
            if (c >= 0) exception.add(slot);
        } else if (slot == kBraceSlot + 1) {
            // The record after the one with "{" has to be smaller, because "{" is 0x7B and "Z" is
            // 0x5A.
            if (c >= 0) exception.add(slot);
        } else if (c <= 0) {
            order.add(slot);
        }
    }
    // In the pass above, the record after a blank one was compared only with blanks, which says
    // nothing about the calls on either side. These pairs step over the gap; 15382 is set against
    // 15379 because two blank records lie between them.
    const std::pair<std::size_t, std::size_t> around_blanks[] = {{15195, 15193}, {15382, 15379}, {16755, 16753}};
    for (const auto& [after, before] : around_blanks)
        if (compare_rows(row(after), row(before)) <= 0) order.add(after);
    order.report(findings);
    exception.report(findings);
    // The order test at the next slot shows only that this record is larger; this confirms that
    // the "{" is really in the call.
    if (call_of(row(kBraceSlot)).find('{') == std::string_view::npos)
        findings.push_back("slot 19066: its call does not hold \"{\"");

    // The form of every record with a call.
    SlotList column12("column 12 is not blank");
    SlotList lower("holds a lower-case letter");
    SlotList short_call("the call has fewer than 3 characters");
    SlotList first_half_chars("the call holds a character other than A-Z, 0-9 and \"/\"");
    SlotList second_half_chars("the call holds a character other than A-Z, 0-9, \"/\", \"-\", \"{\", \"*\" and an inner blank");
    SlotList long_call("a call of 10 or 11 characters without \"/\"");
    SlotList locator_blank("the locator holds a blank");
    SlotList brace("\"{\" outside slot 19066");
    SlotList italian("a call beginning with \"I\" outside slots 15001 to 17590");
    SlotList jklmn("a call beginning with J, K, L, M or N outside slots 17501 to 20000");
    // The halves are counted apart because the expected figures are given for each half, and a
    // call found in both counts once in each.
    HalfCounts first, second;
    std::size_t first_half_slash_end = 0, double_question = 0;
    std::size_t italian_rows = 0, ends_p = 0, ends_m = 0, ends_a = 0, ends_qrp = 0, ends_mm = 0;
    for (std::size_t slot = 1; slot <= kLastSlot; ++slot) {
        const std::string_view r = row(slot);
        // This looks at the whole record, locator included. It and the column 12 test may run
        // before blank records are skipped, since 18 blanks pass both.
        if (r.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos) lower.add(slot);
        // Index 11 is the last column of the call field, so a call that passes has at most 11
        // characters.
        if (r[kCallWidth - 1] != ' ') column12.add(slot);
        if (is_blank_row(r)) continue;
        const std::string_view call = call_of(r);
        if (call.size() < 3) short_call.add(slot);
        if (!call.empty() && in(call[0], 'J', 'N') && (slot < 17501 || slot > 20000)) jklmn.add(slot);
        if (call.find('{') != std::string_view::npos && slot != kBraceSlot) brace.add(slot);
        if (slot <= kFirstHalfEnd) {
            for (char c : call)
                if (!is_plain_call_char(c)) { first_half_chars.add(slot); break; }
            if (ends_with(call, "/")) ++first_half_slash_end;
            // Such a locator also fails is_maidenhead, so it is counted here and again in
            // non_maidenhead.
            if (ends_with(locator_of(r), "??")) ++double_question;
            count_row(first, r);
        } else {
            // The second half allows four more characters. A blank found here is never padding at
            // the end, because call_of has already cut that.
            for (char c : call)
                if (!is_plain_call_char(c) && c != '-' && c != '{' && c != '*' && c != ' ') {
                    second_half_chars.add(slot);
                    break;
                }
            if (call.size() >= 10 && call.find('/') == std::string_view::npos) long_call.add(slot);
            if (locator_of(r).find(' ') != std::string_view::npos) locator_blank.add(slot);
            if (call[0] == 'I') {
                ++italian_rows;
                if (slot > 17590) italian.add(slot);
            }
            // Each bool adds 0 or 1. The tails include the slash, so a call ending in "/MM" does
            // not count as "/M": its last two characters are "MM".
            ends_p += ends_with(call, "/P");
            ends_m += ends_with(call, "/M");
            ends_a += ends_with(call, "/A");
            ends_qrp += ends_with(call, "/QRP");
            ends_mm += ends_with(call, "/MM");
            count_row(second, r);
        }
    }
    // Reporting waits until the pass is over, so that each rule gives one sentence with its full
    // count of slots.
    for (const SlotList* list : {&column12, &lower, &short_call, &first_half_chars, &second_half_chars,
                                 &long_call, &locator_blank, &brace, &italian, &jklmn})
        list->report(findings);

    // The figures of the first half, slots 1 to 15000.
    expect_count(findings, "slots 1 to 15000, different calls", 13293, first.rows_per_call.size());
    // With 13293 different calls, 1427 of them on several rows, 11866 calls have one row and the
    // other 3134 of the 15000 rows belong to the 1427.
    expect_count(findings, "slots 1 to 15000, calls with several rows", 1427, first.calls_with_several_rows());
    const auto first_by = first.calls_by_row_count();
    // The map is sorted by number of rows, so its last key is the largest; an empty map has no
    // last element and must be ruled out first.
    if (!first_by.empty() && first_by.rbegin()->first > 8)
        findings.push_back("slots 1 to 15000: a call with more than 8 rows");
    expect_count(findings, "slots 1 to 15000, rows whose call holds \"/\"", 1716, first.slash_rows);
    expect_count(findings, "slots 1 to 15000, rows whose call holds \"/\" twice", 31, first.two_slash_rows);
    expect_count(findings, "slots 1 to 15000, locators not of the Maidenhead form", 2, first.non_maidenhead);
    expect_count(findings, "slots 1 to 15000, locators ending in \"??\"", 1, double_question);
    expect_count(findings, "slots 1 to 15000, calls ending in \"/\"", 1, first_half_slash_end);

    // The figures of the second half, slots 15001 to 27034 (blank records left out).
    expect_count(findings, "slots 15001 to 27034, different calls", 10643, second.rows_per_call.size());
    const auto second_by = second.calls_by_row_count();
    // The figures agree with each other: these 1112 calls take 2499 rows, the other 9531 of the
    // 10643 calls take one each, and the sum of 12030 is the 12034 slots of this half less the 4
    // blank records. A change to one figure has to keep that balance.
    const std::map<std::size_t, std::size_t> expected_by{{2, 926}, {3, 138}, {4, 23}, {5, 14},
                                                         {6, 8}, {7, 1}, {8, 2}};
    // The whole map is compared, so a call with 9 rows is a departure too, although no expected
    // entry names 9.
    if (second_by != expected_by) {
        std::string s = "slots 15001 to 27034, calls by number of rows (2 to 8: 926 138 23 14 8 1 2 expected):";
        for (const auto& [n, calls] : second_by) s += " " + std::to_string(calls) + " with " + std::to_string(n);
        findings.push_back(s);
    }
    expect_count(findings, "slots 15001 to 27034, rows whose call begins with \"I\"", 2586, italian_rows);
    expect_count(findings, "slots 15001 to 27034, rows whose call holds \"/\"", 1046, second.slash_rows);
    expect_count(findings, "slots 15001 to 27034, calls ending in \"/P\"", 635, ends_p);
    expect_count(findings, "slots 15001 to 27034, calls ending in \"/M\"", 32, ends_m);
    expect_count(findings, "slots 15001 to 27034, calls ending in \"/A\"", 20, ends_a);
    expect_count(findings, "slots 15001 to 27034, calls ending in \"/QRP\"", 15, ends_qrp);
    expect_count(findings, "slots 15001 to 27034, calls ending in \"/MM\"", 3, ends_mm);
    // Blank records never reach count_row, so their blank locators do not add to this figure.
    expect_count(findings, "slots 15001 to 27034, locators not of the Maidenhead form", 1, second.non_maidenhead);

    // The first and last calls of the slices of the second half.
    const std::pair<std::size_t, std::string_view> prefixes[] = {
        {15001, "I1"}, {17500, "IZ7"}, {17501, "IZ7"}, {20000, "OK1"}, {20001, "OK1"},
        {22500, "OP4"}, {22501, "OP4"}, {25000, "SP9"}, {25001, "SP9"}, {27034, "ZS6"}};
    // Only as many characters as the prefix has are compared, so "IZ7" accepts a longer call that
    // begins with it. Both sides of a slice border carry the same prefix, as at 17500 and 17501,
    // so rows shifted by a few slots may still pass here.
    for (const auto& [slot, prefix] : prefixes)
        if (row(slot).substr(0, prefix.size()) != prefix)
            findings.push_back("slot " + std::to_string(slot) + ": the call does not begin with \"" +
                               std::string(prefix) + "\"");
    return findings;
}

}  // namespace archive
