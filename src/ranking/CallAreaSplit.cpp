// CallAreaSplit.cpp — the split's own area rule and the fourteen area rankings.
#include "ranking/CallAreaSplit.h"

#include <algorithm>

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Replacement.h"
#include "base/Text.h"
#include "records/FileRows.h"
#include "records/RankingRecords.h"

namespace ranking {
namespace {

using geo::CallArea;

std::string_view first(std::string_view line, std::size_t n) { return line.substr(0, std::min(n, line.size())); }

// Compares whole heads of n characters, so each prefix in the list must be exactly n long: one of
// another length never matches. A line shorter than n matches nothing.
bool starts_with_any(std::string_view line, std::size_t n, std::initializer_list<std::string_view> prefixes) {
    std::string_view head = first(line, n);
    if (head.size() < n) return false;
    return std::find(prefixes.begin(), prefixes.end(), head) != prefixes.end();
}

// The call may stand anywhere in the first 12 characters, so a portable suffix after it does not
// hide it. Empty entries are skipped because an empty text is found in every line and would put
// all rows in the group.
bool matches_group(std::string_view line, const std::vector<std::string>& group) {
    std::string_view head = first(line, 12);
    return std::any_of(group.begin(), group.end(),
                       [&](const std::string& call) { return !call.empty() && head.find(call) != std::string_view::npos; });
}

// The digit counts at any of the four places, so a head with two different digits can enter two
// areas: IO97 passes the test for 9 and the one for 7.
bool digit_in_first_four(std::string_view line, char digit) { return first(line, 4).find(digit) != std::string_view::npos; }

// Used twice, to admit a row to IS0 and to keep it out of I 0, so a row never stands in both.
// IW0UAB goes to IS0 by its first four characters; adding a call to the is0 group also takes it
// out of I 0.
bool is0_row(std::string_view line, const AreaClubCalls& clubs) {
    return starts_with_any(line, 3, {"IS0", "IM0"}) ||
           starts_with_any(line, 4, {"IW0U", "IW0V", "IW0W", "IW0X", "IW0Y", "IW0Z"}) || matches_group(line, clubs.is0);
}

// The same pairing for IX1 and I 1: what is admitted here is refused there.
bool ix1_row(std::string_view line, const AreaClubCalls& clubs) {
    return starts_with_any(line, 3, {"IX1"}) || matches_group(line, clubs.ix1);
}

}  // namespace

const std::array<CallArea, geo::kCallAreaCount>& split_areas() {
    // This order also decides the order of the file names in the state and in the refusal message,
    // since both follow the split's areas.
    static const std::array<CallArea, geo::kCallAreaCount> order{
        CallArea::I0, CallArea::I1, CallArea::IX1, CallArea::I2, CallArea::I3, CallArea::IN3, CallArea::IV3,
        CallArea::I4, CallArea::I5, CallArea::I6,  CallArea::I7, CallArea::I8, CallArea::I9,  CallArea::IS0};
    return order;
}

bool belongs_to_area(std::string_view line, CallArea area, const AreaClubCalls& clubs) {
    switch (area) {
        case CallArea::I0: return digit_in_first_four(line, '0') && !is0_row(line, clubs);
        case CallArea::I1: return digit_in_first_four(line, '1') && !ix1_row(line, clubs);
        case CallArea::IX1: return ix1_row(line, clubs);
        case CallArea::I2: return digit_in_first_four(line, '2');
        case CallArea::I3:
            // The three areas of digit 3 have no digit test: a row enters by a listed prefix or a
            // club call, and otherwise none of them takes it. IW3 calls are shared out by their
            // fourth character: A to D to IN3, E to P to I3, Q to Z to IV3.
            return starts_with_any(line, 2, {"I3"}) || starts_with_any(line, 3, {"IK3", "IZ3", "IU3"}) ||
                   starts_with_any(line, 4, {"IW3E", "IW3F", "IW3G", "IW3H", "IW3I", "IW3J", "IW3K", "IW3L", "IW3M",
                                             "IW3N", "IW3O", "IW3P"}) ||
                   matches_group(line, clubs.i3);
        case CallArea::IN3:
            return starts_with_any(line, 3, {"IN3"}) || starts_with_any(line, 4, {"IW3A", "IW3B", "IW3C", "IW3D"}) ||
                   matches_group(line, clubs.in3);
        case CallArea::IV3:
            return starts_with_any(line, 3, {"IV3"}) ||
                   starts_with_any(line, 4, {"IW3Q", "IW3R", "IW3S", "IW3T", "IW3U", "IW3V", "IW3W", "IW3X", "IW3Y",
                                             "IW3Z"}) ||
                   matches_group(line, clubs.iv3);
        case CallArea::I4: return digit_in_first_four(line, '4');
        case CallArea::I5: return digit_in_first_four(line, '5');
        case CallArea::I6: return digit_in_first_four(line, '6');
        case CallArea::I7: return digit_in_first_four(line, '7');
        case CallArea::I8: return digit_in_first_four(line, '8');
        case CallArea::I9: return digit_in_first_four(line, '9');
        case CallArea::IS0: return is0_row(line, clubs);
    }
    return false;
}

// The one place where the name is formed: the state check and the journal's name test both build
// on it. A change of wording here makes area rankings already on disk count as missing.
std::string call_area_ranking_file_name(std::string_view band_code, CallArea area, std::string_view category_month) {
    return base::safe_component(std::string(band_code) + " - " + std::string(geo::call_area_text(area)) +
                                " Classifica x call area " + base::lower(category_month) + ".cla");
}

bool is_area_ranking_name(std::string_view band_code, std::string_view file_name) {
    if (!base::matches_pattern(file_name, "*.cla")) return false;
    // The area's text stands in the middle of the name, so each area needs its own beginning to
    // compare with.
    for (const CallArea area : split_areas()) {
        // The name of the area with no month, but for its ".cla": what every month's name begins with.
        std::string head = call_area_ranking_file_name(band_code, area, "");
        // Takes off the four characters of ".cla". What is left ends with the blank before the
        // month, and any text may follow it in the name tested.
        head.resize(head.size() - 4);
        if (file_name.size() >= head.size() && base::equals_ignore_case(file_name.substr(0, head.size()), head)) return true;
    }
    return false;
}

// The band code in the name gives each category its own journal. The ending is not ".cla", so
// is_area_ranking_name never takes the journal itself for an area ranking.
std::filesystem::path area_rankings_journal(const std::filesystem::path& category_folder, std::string_view band_code) {
    return category_folder / base::safe_component(std::string(band_code) + " classifiche x call area.journal");
}

bool complete_area_rankings(const std::filesystem::path& category_folder, std::string_view band_code) {
    // The month is not known here, so the name test accepts an area ranking of any month, but only
    // of this band code.
    return base::complete_replacement(area_rankings_journal(category_folder, band_code),
                                      [&](std::string_view name) { return is_area_ranking_name(band_code, name); });
}

std::string area_rankings_way_on() { return "ripeti il passo 6) Classifica x call area"; }

std::string unfinished_area_rankings_note() {
    return base::ansi(" Il passo 6) Classifica x call area non è terminato: ripetilo prima della classifica excel.");
}

// Always returns a refusal, even for a state with nothing wrong, so the caller has to ask whole()
// first. The three causes can appear together.
std::string area_rankings_refusal(const AreaRankingsState& state) {
    const std::string cr(1, base::CR);
    std::string text = base::ansi(" La classifica excel non è stata creata:");
    // Texts with accented letters pass through base::ansi; the plain ASCII ones are appended as
    // they are.
    if (state.unfinished) text += base::ansi(" il passo 6) Classifica x call area non è terminato.");
    if (!state.missing.empty()) {
        text += " mancano le classifiche per call area";
        for (const std::string& name : state.missing) text += cr + "   " + name;
    }
    if (!state.older.empty()) {
        // The list of missing names ends without a line end, so one is needed before the next
        // sentence. With no missing names the sentence simply goes on from the text before it.
        if (!state.missing.empty()) text += cr;
        // The ranking's name is joined outside base::ansi, because it comes from a path and not
        // from a literal of this source.
        text += base::ansi(" le classifiche per call area sono più vecchie della classifica ") + state.ranking_name + cr +
                " (un log cancellato, inserito o ricontrollato dopo il passo 6):";
        for (const std::string& name : state.older) text += cr + "   " + name;
    }
    return text + cr + " Esegui di nuovo il passo 6) Classifica x call area, poi ripeti la classifica excel.";
}

// Splits the ranking again in memory and compares the result with the files; it writes nothing and
// does not complete a waiting journal. The comparison holds only while step 6 writes the same
// split, with the same club table, joined in the same way.
AreaRankingsState area_rankings_state(const std::filesystem::path& category_folder, std::string_view band_code,
                                      std::string_view category_month, const std::filesystem::path& ranking_file) {
    AreaRankingsState state;
    state.ranking_name = ranking_file.filename().string();
    // Only the journal's presence counts, not its content, and the files are still compared when
    // it is there.
    state.unfinished = base::file_exists(area_rankings_journal(category_folder, band_code));
    // What step 6 would write now, read as step 6 reads the ranking.
    const CallAreaSplitResult split = split_by_call_area(
        base::file_exists(ranking_file) ? records::read_listed_rows(ranking_file, records::CategoryFile::Ranking)
                                        : std::vector<std::string>{});
    // With no ranking file each area is expected to hold the header alone, so an area ranking that
    // still has rows is reported as older.
    for (const AreaRanking& area : split.areas) {
        const std::string name = call_area_ranking_file_name(band_code, area.area, category_month);
        const std::filesystem::path file = base::resolve(category_folder, name);
        if (!base::file_exists(file)) {
            state.missing.push_back(name);
            // Each name ends up in one list at most: a missing file is not compared as well.
            continue;
        }
        // The sizes first: a file of another size (one padded from outside included) is not read.
        const std::string fresh = base::join_lines(area.lines);
        // With an error code file_size does not throw: a size that cannot be read makes the file
        // count as older.
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        // The tests run from left to right, so a file is read only when its size is right. The
        // bytes still matter then: a score changed from 1200 to 1300 leaves the size as it was.
        if (ec || size != fresh.size() || base::read_file(file) != fresh) state.older.push_back(name);
    }
    return state;
}

CallAreaSplitResult split_by_call_area(const std::vector<std::string>& ranking_lines, const AreaClubCalls& clubs) {
    CallAreaSplitResult out;
    for (CallArea area : split_areas()) {
        // The header comes from the constant and not from the ranking's first line, so an area
        // without rows, or an empty ranking, still gives a list of one line.
        AreaRanking r{area, {std::string(records::RankingHeader)}};
        for (const auto& line : ranking_lines) {
            // Rows are copied in the order of the ranking, so a sorted ranking gives sorted areas.
            // Each area goes through all the lines again, which lets one row enter several areas.
            if (belongs_to_area(line, area, clubs)) r.lines.push_back(line);
        }
        out.areas.push_back(std::move(r));
    }
    return out;
}

}  // namespace ranking
