// Clock.cpp — local time through localtime_r.
#include "sys/Clock.h"

#include <ctime>
#include <cstdio>

namespace sys {

std::string short_date_text(const LocalTime& t) {
    char buf[32];
    // The zero padding fixes the positions that readers of the date rely on: 5 March 2026 gives
    // "05/03/2026".
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.day, t.month, t.year);
    return buf;
}

std::string time_text(const LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

// Runs from 0 to 86399 for 23:59:59.
int seconds_since_midnight(const LocalTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

LocalTime LinuxClock::now() const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 become 2026 and 12.
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::chrono::steady_clock::time_point LinuxClock::monotonic() const { return std::chrono::steady_clock::now(); }

}  // namespace sys
