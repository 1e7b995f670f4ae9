// BandRanking.cpp — the category ranking's list, selection, marks and sort.
#include "ranking/BandRanking.h"

#include "base/Text.h"
#include "records/RankingRecords.h"

namespace ranking {
namespace {

using records::RankingLine;

// A line shorter than width comes back whole and is not padded, so a caller may not count on the
// result having that length.
std::string cut(std::string_view line, std::size_t width) { return std::string(line.substr(0, width)); }

// The column constant counts from 1, hence the minus 1. The length is tested first because substr
// throws when its start lies past the end of the line: with an 18-character probe at column 47, a
// line needs at least 64 characters.
bool header_at_its_place(std::string_view line) {
    return line.size() >= records::kRankingHeaderProbeColumn - 1 + records::kRankingHeaderProbe.size() &&
           line.substr(records::kRankingHeaderProbeColumn - 1, records::kRankingHeaderProbe.size()) ==
               records::kRankingHeaderProbe;
}


}  // namespace

std::string corrupt_ranking_message(const std::filesystem::path& file) {
    return std::string(kCorruptRankingMessage) + base::CR + " file: " + base::name_text(file.string());
}

bool listable_ranking_line(std::string_view line) { return base::row_fault(line, kRankingRows, 0).empty(); }

namespace {

// The items of a list of the ranking: the first non-empty line, then every later listable line
// followed by `before_position` and its position; nothing when the first line is not listable.
std::vector<std::string> listed(const std::vector<std::string>& file_lines, std::string_view before_position) {
    std::vector<std::string> items;
    bool first = true;
    for (const auto& line : file_lines) {
        if (line.empty()) continue;
        if (first) {
            first = false;
            // The items are still empty here, so an unlistable first line gives an empty list even
            // when good rows follow it.
            if (!listable_ranking_line(line)) return items;
            items.push_back(line);
        } else if (listable_ranking_line(line)) {
            // The size is read before the push, so the number written is the index the item is
            // about to take. With a header, row A, an unlistable line and row B, A gets 1 and B
            // gets 2: index and printed position stay equal.
            items.push_back(line + std::string(before_position) + std::to_string(items.size()));
        }
    }
    return items;
}

}  // namespace

LoadedRanking LoadBandRanking(const std::vector<std::string>& file_lines) {
    LoadedRanking out;
    out.items = listed(file_lines, " ");
    // Only a flag: a first line without the probe still stays in the list as item 0, and the
    // caller decides what to do with it.
    out.header_found = !out.items.empty() && header_at_its_place(out.items[0]);
    return out;
}

bool is_corrupt_ranking(const std::vector<std::string>& file_lines) {
    bool header_seen = false;
    for (const auto& line : file_lines) {
        if (line.empty()) continue;
        if (!header_seen) {
            // The header alone: the whole file of LF line ends is one line, which begins with it.
            if (!header_at_its_place(line) || line.size() > records::RankingHeader.size() || base::has_control_byte(line))
                return true;
            header_seen = true;
            continue;
        }
        // The two tests together bound a row on both sides: at least the 122 columns, and at most
        // the longest row allowed, with no control byte.
        if (line.size() < RankingLine::kLength || !listable_ranking_line(line)) return true;
    }
    // A file that is empty, or holds empty lines alone, never showed a header and so counts as
    // corrupt too.
    return !header_seen;
}

RowSelection SelectFirstUncheckedRow(const std::vector<std::string>& items) {
    const int count = static_cast<int>(items.size());
    RowSelection sel;
    if (count == 0) return sel;
    for (int i = 0; i < count; ++i) {
        if (!RankingLine::is_unchecked(items[static_cast<std::size_t>(i)])) continue;
        // With 10 items, an unchecked row at 6 is selected with item 9 scrolled to, the third row
        // below it. At 7 the test is 11 > 10, so the last item, 9, is selected instead, whether or
        // not that row is itself unchecked, and scrolled_to stays -1.
        if (i + 4 > count) {
            sel.selected = count - 1;
        } else {
            sel.scrolled_to = i + 3;
            sel.selected = i;
        }
        return sel;
    }
    return sel;
}

std::optional<std::size_t> first_unchecked(const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (RankingLine::is_unchecked(items[i])) return i;
    return std::nullopt;
}

// Only the typed text is put in capitals; the item is compared as it stands. The match may begin
// anywhere in the call, so a suffix alone finds the first call that contains it.
std::optional<std::size_t> find_call(const std::vector<std::string>& items, std::string_view typed) {
    const std::string wanted = base::upper(typed);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (base::trim(cut(items[i], 12)).find(wanted) != std::string::npos) return i;
    return std::nullopt;
}

// The loop starts at 1, so the first line is never marked, whatever its check columns hold. Lines
// are changed in place and none is added or dropped, so indexes stay valid for the caller.
std::vector<std::string> fill_check_marks(std::vector<std::string> lines) {
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (RankingLine::is_unchecked(lines[i]))
            records::overwrite(lines[i], RankingLine::kCheckColumns.first, RankingLine::CheckedNoErrorMark);
    return lines;
}

// Undoes fill_check_marks, but it can't tell a mark made by that command from the same mark left
// by a real check: both are blanked. A row with any other content in the check columns keeps it.
std::vector<std::string> empty_check_marks(std::vector<std::string> lines) {
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (RankingLine::is_checked_no_error(lines[i]))
            records::overwrite(lines[i], RankingLine::kCheckColumns.first, base::blanks(RankingLine::kCheckColumns.width));
    return lines;
}

std::vector<std::string> backup_lines(const std::vector<std::string>& items) {
    std::vector<std::string> out;
    out.reserve(items.size() + 1);
    // The cut takes off the position that the list added after column 122, so it does not reach
    // the backup.
    for (const auto& item : items) out.push_back(cut(item, RankingLine::kLength));
    out.emplace_back();
    return out;
}

std::string skipped_check_row(std::string row) {
    if (row.size() >= RankingLine::kLength) {
        // Columns 82-91 are copied before anything else is written, because the blanks put down at
        // the end cover columns 90-104 and so wipe the last two columns of this field.
        const std::string recalculated = base::mid(row, RankingLine::kRecalculatedScore.first, RankingLine::kRecalculatedScore.width);
        // The ODX mark goes first: the percentage field below is built from the mark as the row
        // holds it after this step.
        row = RankingLine::with_odx_error_mark(row, false);
        records::overwrite(row, RankingLine::kFinalScore.first, recalculated);
        // (A station without QSOs has no percentage to give: its check could not start.)
        if (RankingLine::qso_count(row) > 0)
            records::overwrite(row, RankingLine::kErrorPercent.first,
                               records::error_percent_field(0, RankingLine::qso_count(row), RankingLine::mark(row)));
    }
    records::overwrite(row, 90, base::blanks(15));
    return row;
}

std::optional<std::vector<std::string>> with_stored_row(const std::vector<std::string>& file_lines,
                                                        const std::string& stored_row) {
    const std::string call = RankingLine::call(stored_row);
    // A blank call would equal the call of any row whose call field is blank, and replace the
    // wrong station.
    if (call.empty()) return std::nullopt;
    std::vector<std::string> items = LoadBandRanking(file_lines).items;
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (RankingLine::call(items[i]) != call) continue;
        // The stored row goes in exactly as given, with whatever tail it carries after column 122;
        // no position is worked out for it here.
        items[i] = stored_row;
        return items;
    }
    return std::nullopt;
}

std::vector<std::string> sort_ranking(const std::vector<std::string>& lines) {
    std::vector<const std::string*> kept;
    for (const auto& line : lines)
        if (!line.empty()) kept.push_back(&line);
    // The code below takes the first kept line as the header without a further test, so an empty
    // list has to leave here.
    if (kept.empty()) return {};
    // Each key is read once; only the order table moves. Position 0 (the header) never moves.
    std::vector<double> key(kept.size());
    for (std::size_t k = 1; k < kept.size(); ++k) key[k] = RankingLine::sort_key(*kept[k]);
    std::vector<std::size_t> order(kept.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // An exchange sort, kept for its order of ties; a library sort would place equal scores
    // differently. Scores 5a, 5b, 7 go so: 5a against 5b stays, 5a against 7 swaps, giving 7, 5b,
    // 5a. The strict comparison is what leaves rows already in order unmoved.
    for (std::size_t i = 1; i + 1 < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (key[order[i]] < key[order[j]]) std::swap(order[i], order[j]);
    // The header is copied at its full length; only the rows are cut, which removes a list
    // position if the lines came from the list.
    std::vector<std::string> out{*kept[0]};
    for (std::size_t p = 1; p < order.size(); ++p) out.push_back(cut(*kept[order[p]], RankingLine::kLength));
    return out;
}

bool in_sort_order(const std::vector<std::string>& lines) {
    bool header_seen = false, row_seen = false;
    double previous = 0;
    for (const auto& line : lines) {
        if (line.empty()) continue;
        if (!header_seen) {
            header_seen = true;
            continue;
        }
        const double key = RankingLine::sort_key(line);
        // The first row has nothing before it to compare with: without row_seen, any positive
        // score would exceed the initial 0 and fail. Equal scores pass, since the sort does not
        // exchange them.
        if (row_seen && key > previous) return false;
        previous = key;
        row_seen = true;
    }
    return true;
}

// Shares the load's listing, so both views give a row the same number; the bracket is left open,
// as in " (3" after the third row.
std::vector<std::string> ranking_only_items(const std::vector<std::string>& file_lines) {
    return listed(file_lines, " (");
}

}  // namespace ranking
