// OperatingTimeLine.cpp — the operating-time line and the span it records.
#include "records/OperatingTimeLine.h"

#include <cstdlib>

#include "base/Number.h"
#include "base/Text.h"

namespace records {

// Turns an operating-time record into a fixed-column line and back, and works out the time between
// a station's first and last QSO. qso_time_text produces the "HH:MM" form that operating_span
// takes apart again. Text and read share the column constants and keep no state.
std::string OperatingTimeLine::text() const {
    // The literals are part of the layout: 3 + 2 puts the call at column 6, 12 more the count at
    // 18, and the five characters of "Qso  " the hours at 29. A literal of another length would
    // shift what read takes from its fixed columns.
    return base::pad_or_cut(band_code, kBandCode.width) + "  " + base::pad_or_cut(call, kCall.width) +
           signed_field(static_cast<double>(qso_count), kQsoCount.width) + "Qso  " +
           signed_field(static_cast<double>(hours), kHours.width) + " ore  " +
           signed_field(static_cast<double>(minutes), kMinutes.width) + " minuti";
}

OperatingTimeLine OperatingTimeLine::read(std::string_view line) {
    OperatingTimeLine t;
    t.band_code = field(line, kBandCode);
    t.call = base::rtrim(field(line, kCall));
    t.qso_count = base::leading_integer(field(line, kQsoCount));
    t.hours = base::leading_integer(field(line, kHours));
    t.minutes = base::leading_integer(field(line, kMinutes));
    return t;
}

namespace {
long minutes_of_day(std::string_view hh_mm) {
    // Positions count from 1, so the minutes start at the fourth character: "09:35" gives 9 * 60 +
    // 35 = 575.
    return base::leading_integer(base::left(hh_mm, 2)) * 60 + base::leading_integer(base::mid(hh_mm, 4, 2));
}
}  // namespace

OperatingSpan operating_span(const std::vector<std::string>& times) {
    OperatingSpan span;
    if (times.empty()) return span;
    span.first = times.front();
    span.last = times.back();
    long difference = minutes_of_day(span.last) - minutes_of_day(span.first);
    // From 23:50 to 00:10 the difference is 10 - 1430 = -1420, which becomes 1440 - 1420 = 20
    // minutes.
    if (difference < 0) difference = 1440 - std::labs(difference);
    span.hours = difference / 60;
    span.minutes = difference - 60 * span.hours;
    // Compares just the first and last times, and needs at least 11 entries; ten with equal ends
    // stay at 0 hours.
    if (times.size() > 10 && span.hours == 0 && span.minutes == 0) span.hours = 24;
    return span;
}

std::string qso_time_text(std::string_view qso_record) {
    const std::size_t first = qso_record.find(';');
    if (first == std::string_view::npos) return ":";
    const std::size_t second = qso_record.find(';', first + 1);
    // Without a second ";" the field runs to the end of the record.
    const std::string time = std::string(qso_record.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
    return base::left(time, 2) + ":" + base::right(time, 2);
}

}  // namespace records
