// QsoBreakdown.h — the "QSO" breakdown of one band (QSOs by Italian and foreign stations, per call
// area of the station that made them, the duplicates, the monthly files), the QSOs per country,
// the longest-QSO message and the fields on air, as pure functions over the category files' lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/CallsOnAir.h"

namespace stats {

// The call area(s) of the station that made the QSO of one total-library line: none, one, or two
// when its first three characters hold two different digits.
std::vector<geo::CallArea> QsoAreaRule(std::string_view total_library_line);

struct QsoBreakdownCounts {
    long long italian = 0, foreign = 0;  // "qsoitalia", "qsoestero"
    AreaCounts area_italian{}, area_foreign{};
    long long duplicates = 0, italian_duplicates = 0, foreign_duplicates = 0;
};

// Totals (every line with "tutti") and per-area counts of the total library's lines of a band.
void CountQsoTotals(const std::vector<std::string>& total_library, std::string_view band_text, QsoBreakdownCounts& c);
// The duplicates of the full merged QSO file: lines ending ";;D".
void CountDuplicates(const std::vector<std::string>& full_merged, QsoBreakdownCounts& c);

// "<band> Statistica_<month>.txt": 19 lines.
std::vector<std::string> MonthlyStatisticsLines(std::string_view band_text, std::string_view category_month,
                                                const QsoBreakdownCounts& c);
// "<band> Partecipanti_<month>.ese": the band's entrant lines, sorted.
std::vector<std::string> MonthlyEntrantsLines(const std::vector<std::string>& entrants, std::string_view band_text);

// The QSOs of a band per country row (6 to 53) of the total library's worked calls.
CountryCounts CountQsosPerCountry(const std::vector<std::string>& total_library, std::string_view band_text);

// The text of the longest-QSO message; a missing file gives empty texts (and a distance of 0).
std::string LongestQsoMessage(const std::optional<std::vector<std::string>>& library,
                              const std::optional<std::vector<std::string>>& ranking, std::string_view band_mhz);

// The fields on air: one entry per run of the sorted worked locators that share their first two
// characters (exact comparison, so a lower-case field sorted among upper-case ones splits a run).
std::vector<std::string> FieldsOnAir(const std::vector<std::string>& library);

// The band texts that name a category folder: the breakdown reads files only for these.
bool is_known_band_text(std::string_view band_text);

}  // namespace stats
