// Clock.h — today's date in the PC's short form, the time of day and a clock for timings.
//
// The short date is day/month/year with a four-digit year at the end ("16/12/2026"): the
// date-format check takes its last four characters as the contest year and characters 4-5 as
// the month.
#pragma once

#include <chrono>
#include <string>

namespace sys {

// A local date and time of day.
struct LocalTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const LocalTime&) const = default;
};

// "dd/mm/yyyy".
std::string short_date_text(const LocalTime& t);
// "hh:mm:ss", 24-hour.
std::string time_text(const LocalTime& t);
// Seconds since midnight.
int seconds_since_midnight(const LocalTime& t);

class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time now.
    virtual LocalTime now() const = 0;
    // A clock that never goes back, for measuring how long something took.
    virtual std::chrono::steady_clock::time_point monotonic() const = 0;

    std::string short_date() const { return short_date_text(now()); }
    std::string time_of_day() const { return time_text(now()); }
};

// The system's local time (time zone from the environment) and steady_clock.
class LinuxClock final : public Clock {
public:
    LocalTime now() const override;
    std::chrono::steady_clock::time_point monotonic() const override;
};

}  // namespace sys
