// OperatingTimeLine.h — one line of a category's operating-time list "<code>tempi.txt": how long
// a checked station was on the air, from its first QSO to its last (47 characters).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/Columns.h"

namespace records {

struct OperatingTimeLine {
    static constexpr Columns kBandCode{1, 3};
    static constexpr Columns kCall{6, 12};
    static constexpr Columns kQsoCount{18, 6};
    static constexpr Columns kHours{29, 3};
    static constexpr Columns kMinutes{38, 3};
    static constexpr std::size_t kLength = 47;

    std::string band_code;  // "2IT"
    std::string call;       // the call under check, blank-padded or cut to 12
    long qso_count = 0;
    long hours = 0;
    long minutes = 0;

    // code, "  ", call, count (6), "Qso  ", hours (3), " ore  ", minutes (3), " minuti".
    std::string text() const;
    // The fields at their columns (the call without trailing blanks, the numbers by their value).
    static OperatingTimeLine read(std::string_view line);
};

// The span of a station's QSOs, first to last in file order, from their times "HH:MM".
struct OperatingSpan {
    std::string first;  // TimeA: the first QSO's time ("" when there is none)
    std::string last;   // TimeB
    long hours = 0;
    long minutes = 0;
};
// A last time earlier than the first runs past midnight (1440 minutes less the difference); more
// than 10 QSOs all in one minute count as 24 hours.
OperatingSpan operating_span(const std::vector<std::string>& times);

// The QSO time of a record as "HH:MM": the first two and the last two characters of its second
// ";"-separated field (0935 -> 09:35).
std::string qso_time_text(std::string_view qso_record);

}  // namespace records
