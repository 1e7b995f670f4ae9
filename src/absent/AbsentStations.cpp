// AbsentStations.cpp — the absent-stations computations: lists, counts, shares, theoretical log.
#include "absent/AbsentStations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/QsoRecord.h"
#include "records/Columns.h"
#include "records/QsoRecords.h"
#include "records/RankingRecords.h"

namespace absent {

namespace {

// Places of the trace's failures: reading, splitting (one per field), storing and comparing.
constexpr int kPlaceSplit = 310;

// Columns 105 to 112 of a ranking row: the start of the final score, read as a number.
constexpr records::Columns kFinalScoreRead{105, 8};

}  // namespace

std::string OnAirCallLine::text(std::string_view field, long long count) {
    return std::string(field) + std::to_string(count);
}

std::string OnAirCallLine::field(std::string_view line) { return base::left(line, kCallFieldWidth); }

long long OnAirCallLine::count(std::string_view line) {
    // Positions count from 1, so the digits begin at character 13: "IZ1AAA      3" gives 3.
    return base::leading_integer(base::mid(line, kCallFieldWidth + 1));
}

std::string AbsentListLine::text(long long count, std::string_view field, std::size_t count_width) {
    // count_width is a minimum. A count with more digits widens its own field instead of losing
    // digits: 1234 with width 3 takes 4 characters.
    return base::pad_left(std::to_string(count), std::max(count_width, std::to_string(count).size())) +
           base::blanks(4) + base::pad_or_cut(field, kCallFieldWidth);
}

std::string AbsentListLine::call(std::string_view line) {
    // The count field is the run of blanks and digits at the start, at least 3 characters.
    std::size_t run = 0;
    while (run < line.size() && (line[run] == ' ' || (line[run] >= '0' && line[run] <= '9'))) ++run;
    // For " 12    IZ1AAA      " the run is 7 characters long, so the call is read from character
    // 8. The run also swallows digits, which is harmless only while the listed calls start with a
    // letter; those from count_absent start with "I".
    return base::trim(base::mid(line, std::max(run, kCountWidth) + 1));
}

std::string share_text(long long part, long long whole) {
    const double percent = static_cast<double>(part) * 100.0 / static_cast<double>(whole);
    char buf[64];
    // Rounding to tenths before printing sends halves away from zero. 1 of 16 is 6.25 %, which
    // becomes 63 tenths and prints as "6,3%"; formatting 6.25 directly could give 6.2.
    std::snprintf(buf, sizeof buf, "%.1f%%", std::round(percent * 10.0) / 10.0);
    return base::replace_all(buf, ".", ",");
}

Entrants read_entrants(const std::vector<std::string>& lines) {
    Entrants e;
    for (const std::string& line : lines) {
        std::string call = base::trim(base::left(line, kCallFieldWidth));
        if (call.empty()) continue;  // a line without a call is no entrant; the ones after it are
        // The search must come before the push, or each call would find itself. Repeated calls
        // stay in the list: lines for A, A and B give three calls and two distinct ones.
        if (std::find(e.calls.begin(), e.calls.end(), call) == e.calls.end()) ++e.distinct;
        e.calls.push_back(std::move(call));
    }
    return e;
}

std::string worked_call_field(std::string_view library_line) {
    return records::field(library_line, records::LibraryLine::kWorkedCall);
}

// The empty test has to come first, because field[0] of an empty view may not be read.
bool is_italian(std::string_view field) { return !field.empty() && field[0] == 'I'; }

AbsentCount count_absent(const std::vector<std::string>& entrant_calls, const std::vector<std::string>& fields) {
    AbsentCount r;
    for (const std::string& f : fields) {
        if (is_italian(f)) r.italian_lines.push_back(f);
        else ++r.foreign_lines;
    }
    // The grouping below compares neighbouring lines only, so it depends on this order.
    std::stable_sort(r.italian_lines.begin(), r.italian_lines.end(), base::sorts_before_ignore_case);

    // Runs of equal fields are one call.
    const auto& lines = r.italian_lines;
    for (std::size_t i = 0; i < lines.size();) {
        const std::string key = base::left(lines[i], kCallFieldWidth);
        std::size_t j = i + 1;
        while (j < lines.size() && base::left(lines[j], kCallFieldWidth) == key) ++j;
        r.on_air.push_back(OnAirCallLine::text(lines[i], static_cast<long long>(j - i)));
        // j is at least i + 1, so the loop always advances. Three lines of one call followed by
        // one of another give j - i = 3, then 1.
        i = j;
    }

    long long widest = 0;
    for (const std::string& line : r.on_air) {
        // The entrant calls are stored without blanks, so the padded field is trimmed before the
        // exact comparison.
        const std::string call = base::trim(OnAirCallLine::field(line));
        if (std::find(entrant_calls.begin(), entrant_calls.end(), call) != entrant_calls.end()) continue;
        r.absent.push_back(line);
        // Only absent calls reach this line; the count of a call that sent its log does not widen
        // the list.
        widest = std::max(widest, OnAirCallLine::count(line));
    }
    // One count width for the whole list keeps the text order the order of the counts.
    const std::size_t width = std::max(AbsentListLine::kCountWidth, std::to_string(widest).size());
    for (const std::string& line : r.absent)
        r.ascending.push_back(AbsentListLine::text(OnAirCallLine::count(line), OnAirCallLine::field(line), width));
    // With one width the blanks in front of short counts sort before digits: "   7" comes before
    // "1200" at width 4. Equal counts fall into the order of their calls.
    std::stable_sort(r.ascending.begin(), r.ascending.end(), base::sorts_before_ignore_case);
    return r;
}

// This is a plain reversal, so calls with equal counts come out in reverse call order too.
std::vector<std::string> AbsentCount::descending() const { return {ascending.rbegin(), ascending.rend()}; }

std::string rebuilt_log_line(std::string_view band_text, std::string_view owner12, std::string_view call,
                             std::string_view locator, std::string_view points) {
    return "001 " + std::string(band_text) + std::string(owner12) + base::pad_or_cut(call, kCallFieldWidth) +
           base::rtrim(locator) + base::blanks(5) + base::rtrim(points);
}

TheoreticalLog trace_serial_numbers(const std::vector<std::string>& merged_lines, std::string_view call,
                                    std::string_view band_text) {
    TheoreticalLog log;
    for (const std::string& line : merged_lines) {
        // The owner's call is taken from the last 12 characters, which a shorter line does not
        // have.
        if (line.size() < records::MergedQsoLine::kOwnerWidth) continue;
        geo::ParsedQso q;
        try {
            geo::SplitQsoRecord(line, geo::SplitForm::Padded, geo::kSplitFieldCount, q);
        } catch (const geo::QsoSplitError& e) {
            // Each field has its own place, two apart: field 1 gives 310 and field 3 gives 314.
            // The failure is returned, not thrown, so the caller keeps what was gathered before
            // it.
            log.failure = TraceFailure{e.number(), kPlaceSplit + 2 * (e.field() - 1)};
            return log;
        }
        // This stands before the call is compared, so one line that splits is enough to give 1,
        // even if no line carries the call.
        log.highest_serial = std::max(log.highest_serial, 1);
        if (base::rtrim(q.Call) != call) continue;
        const std::string owner = base::right(line, records::MergedQsoLine::kOwnerWidth);
        log.lines.push_back(rebuilt_log_line(band_text, owner, q.Call, q.LocatorTrimmed, q.Points));
        ++log.qsos;
        log.km += base::leading_number(q.Points);
    }
    return log;
}

TheoreticalPosition theoretical_position(const std::vector<std::string>& ranking_lines, double score) {
    TheoreticalPosition p;
    const long long stations = ranking_lines.empty() ? 0 : static_cast<long long>(ranking_lines.size()) - 1;
    long long unchecked = 0;
    for (std::size_t i = 1; i < ranking_lines.size(); ++i)
        if (records::RankingLine::is_unchecked(ranking_lines[i])) ++unchecked;
    // A ranking that is empty or has only its header gives 0 = 0 here and is not applicable
    // either.
    if (unchecked == stations) return p;  // not applicable
    p.applicable = true;
    p.place = stations + 1;
    for (std::size_t i = 1; i < ranking_lines.size(); ++i)
        if (base::leading_number(records::field(ranking_lines[i], kFinalScoreRead)) < score) {
            // Row 0 is the header, so the row index is the rank. Equal scores stay ahead: against
            // 500, 300 and 100, a score of 300 stops at row 3. The first lower row is the right
            // one only because the rows descend by score.
            p.place = static_cast<long long>(i);
            break;
        }
    // Only the caption is capped. Below all of 5 stations the place is 6 and the caption reads "5
    // su 5"; position_colour gets the 6 and gives no colour.
    p.caption = std::to_string(std::min(p.place, stations)) + " su " + std::to_string(stations);
    return p;
}

PositionColour position_colour(long long place) {
    if (place < 4) return PositionColour::Green;
    if (place < 6) return PositionColour::Yellow;
    return PositionColour::None;
}

}  // namespace absent
