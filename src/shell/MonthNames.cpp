// MonthNames.cpp — month names and the check of a typed contest month.
#include "shell/MonthNames.h"

#include "base/Number.h"
#include "base/Text.h"

namespace shell {

// Both functions report failure by value, -1 for a date and the empty text for a typed month, so
// callers test the result before they index kMonthNames or build a file name.
int month_index_of_date(std::string_view date) {
    int m = static_cast<int>(base::leading_number(base::mid(date, 4, 2)));
    return (m >= 1 && m <= 12) ? m - 1 : -1;
}

std::string normalized_contest_month(std::string_view typed) {
    std::string t = base::upper(base::trim(typed));
    for (std::string_view name : kMonthNames) {
        if (!base::starts_with(t, name)) continue;
        // The name's own blank is already matched, so this drops only extra ones: "marzo   2025"
        // gives "2025" and returns "MARZO 2025".
        std::string year = base::trim(t.substr(name.size()));
        if (year.size() != 4) return {};
        for (char c : year)
            if (c < '0' || c > '9') return {};
        return std::string(name) + year;
    }
    return {};
}

}  // namespace shell
