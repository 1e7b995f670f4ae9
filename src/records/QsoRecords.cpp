// QsoRecords.cpp — builders and readers of the category files' QSO records.
#include "records/QsoRecords.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "base/Count.h"
#include "base/Number.h"
#include "base/Text.h"

namespace records {

using base::pad_or_cut;

namespace {
// Builds the lines of the category files from their fields and takes such lines apart again by
// column. A log record is first tested with selects, or a library line with is_written; text does
// not repeat these tests, so the caller makes them before writing. Fields are padded or cut to
// fixed widths because the readers find them by position, and a few parts keep their own length.
// Nothing is stored between calls.
constexpr std::size_t kCallWidth = 12;
constexpr std::size_t kLocatorWidth = 6;
constexpr std::size_t kCodeWidth = 3;
constexpr std::size_t kLabelWidth = 4;
constexpr std::size_t kDateWidth = 6;

// The result is a view into points or of a literal, so it must not outlive the string passed in.
std::string_view points_or_zero(const std::string& points) { return points.empty() ? std::string_view("0") : points; }

// A line built from its parts in one string, each part padded with blanks or cut to its width
// (width 0: the part as it is). The category files get several such lines for every QSO.
std::string joined(std::initializer_list<std::pair<std::string_view, std::size_t>> parts) {
    std::size_t n = 0;
    // Adds up the final length first, so that the string is allocated once and the appends below
    // never make it grow.
    for (const auto& [text, width] : parts) n += width ? width : text.size();
    std::string out;
    out.reserve(n);
    for (const auto& [text, width] : parts) {
        if (!width) {
            out += text;
            continue;
        }
        out += text.substr(0, width);
        // The min keeps the unsigned subtraction from wrapping when the text is longer than its
        // field: 14 characters in a width of 12 add no blanks, 6 characters add 6.
        out.append(width - std::min(width, text.size()), ' ');
    }
    return out;
}
}  // namespace

std::string record_owner(std::string_view line) { return base::rtrim(base::left(line, kCallWidth)); }

// --- FullMergedQsoLine ---

std::string FullMergedQsoLine::text() const {
    // The padded call and the ";" fill 13 columns, which puts the record at kRecordFrom, 14.
    return joined({{owner_call, kCallWidth}, {";", 0}, {qso_record, 0}});
}

bool FullMergedQsoLine::selects(std::string_view qso_record, std::string_view contest_date) {
    // Nothing past the sixth character is compared, so a contest date longer than six characters
    // matches no record.
    return base::left(qso_record, kDateWidth) == contest_date;
}

// --- MergedQsoLine ---

std::string MergedQsoLine::text() const {
    // The record comes first at its own length and the tail has a fixed 3 + 6 + 12 = 21
    // characters. The owner and the record are therefore found by counting from the end of the
    // line.
    return joined({{qso_record, 0}, {band_code, kCodeWidth}, {owner_locator, kLocatorWidth}, {owner_call, kCallWidth}});
}

bool MergedQsoLine::selects(std::string_view qso_record, std::string_view contest_date) {
    if (!FullMergedQsoLine::selects(qso_record, contest_date)) return false;
    // The words are searched for in the whole record, not in one field, so they also count inside
    // a longer word.
    return !base::contains(qso_record, "ERROR") && !base::contains(qso_record, "error") &&
           !base::contains(qso_record, "DELETED");
}

std::string MergedQsoLine::owner(std::string_view line) {
    return base::rtrim(base::right(line, kOwnerWidth));
}

std::string MergedQsoLine::record(std::string_view line) {
    // A line with nothing before the tail gives an empty record. Without this test a shorter line
    // would make the unsigned subtraction below wrap.
    if (line.size() <= kTailWidth) return {};
    return std::string(line.substr(0, line.size() - kTailWidth));
}

// --- LibraryLine ---

bool LibraryLine::is_written() const {
    // Owner (12) + worked call (12) + the locator as logged + one blank + the points.
    return 2 * kCallWidth + worked_locator.size() + 1 + points_or_zero(points).size() >= 30;
}

// is_written measures the locator as logged, while this pads it to 6. A 4-character locator with
// points "5" reaches 24 + 4 + 1 + 1 = 30 and is written; an empty one with "123" reaches 28 and is
// not.
std::string LibraryLine::text() const {
    return joined({{owner_call, kCallWidth}, {worked_call, kCallWidth}, {worked_locator, kLocatorWidth}, {" ", 0},
                   {points_or_zero(points), 0}});
}

LibraryLine LibraryLine::read(std::string_view line) {
    return {record_owner(line), field(line, kWorkedCall), field(line, kWorkedLocator),
            base::mid(line, kPointsFrom)};
}

long long LibraryLine::km(std::string_view line) { return base::leading_count(base::mid(line, kPointsFrom)); }

// --- LibraryTotalLine ---

bool LibraryTotalLine::is_written() const { return 2 * kCallWidth + worked_locator.size() >= 30; }

std::string LibraryTotalLine::text() const {
    // With a 6-character locator the code stands in 32-34 and the points start at 36, where read
    // expects them. The locator is neither padded nor cut, so 8 characters put the code at 34.
    return joined({{owner_call, kCallWidth}, {worked_call, kCallWidth}, {worked_locator, 0}, {" ", 0},
                   {band_code, kCodeWidth}, {" ", 0}, {points_or_zero(points), 0}});
}

LibraryTotalLine LibraryTotalLine::read(std::string_view line) {
    return {record_owner(line), field(line, kWorkedCall), field(line, kWorkedLocator),
            field(line, kBandCode), base::mid(line, kPointsFrom)};
}

// --- EntrantLine ---

std::string EntrantLine::text() const {
    // Every part has a fixed width, 12 + 6 + 1 + 3 + 1 + 4 = 27, so no long value can move the
    // field after it.
    return pad_or_cut(call, kCallWidth) + pad_or_cut(locator, kLocatorWidth) + " " +
           pad_or_cut(band_code, kCodeWidth) + " " + pad_or_cut(band_label, kLabelWidth);
}

EntrantLine EntrantLine::read(std::string_view line) {
    return {record_owner(line), field(line, kLocator), field(line, kBandCode), field(line, kBandLabel)};
}

// --- DxSummaryLine ---

std::string DxSummaryLine::text() const {
    return pad_or_cut(band_code, kCodeWidth) + " - " + pad_or_cut(owner_call, kCallWidth) +
           pad_or_cut(owner_locator, kLocatorWidth) + " - " + odx_locator + "  " +
           pad_or_cut(odx_call, kCallWidth) + "-  " + pad_or_cut(odx_km, 5);
}

// --- ModeCountLine ---

std::string ModeCountLine::text() const {
    // The parts before the first count fill 25 columns. Each label takes four of its field's
    // eight, so 1234 comes out as "SSB= 123".
    return pad_or_cut(call, kCallWidth) + pad_or_cut(locator, kLocatorWidth) + " " +
           pad_or_cut(band_label, kLabelWidth) + "  " +
           pad_or_cut("SSB=" + base::number_text(static_cast<double>(ssb_count)), kSsbCount.width) + "  " +
           pad_or_cut("CW =" + base::number_text(static_cast<double>(cw_count)), kCwCount.width);
}

// The call is not padded here, unlike in FullMergedQsoLine, so the log line starts at no fixed
// column.
std::string prefixed_log_copy_line(std::string_view own_call, std::string_view log_line) {
    return std::string(own_call) + ";" + std::string(log_line);
}

}  // namespace records
