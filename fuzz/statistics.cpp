// statistics.cpp — the statistics from the category files: the ranking, the QSO library and the
// entrants file, each taken from one part of the input (parts split at a line "=====").
#include "FuzzInput.h"

#include "base/RunError.h"
#include "stats/AreaAndSquareCounts.h"
#include "stats/QsoBreakdown.h"
#include "stats/StatisticsComputation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::vector<std::string>> parts(1);
    for (std::string& l : fuzzing::received_lines(data, size)) {
        if (l == "=====" && parts.size() < 3) parts.emplace_back();
        else parts.back().push_back(std::move(l));
    }
    parts.resize(3);
    stats::StatisticsInputs in;
    in.ranking = parts[0];
    in.library = parts[1];
    in.entrants = parts[2];
    in.band_code = "2IT";
    in.band_mhz = "144";
    in.category_month = "GENNAIO 2024";
    try {
        (void)stats::ComputeStatistics(in);
    } catch (const base::RunError&) {
    }
    try {
        stats::QsoBreakdownCounts counts;
        stats::CountQsoTotals(parts[1], "144", counts);
        stats::CountDuplicates(parts[1], counts);
        (void)stats::CountQsosPerCountry(parts[1], "144");
        (void)stats::FieldsOnAir(parts[1]);
        (void)stats::MonthlyEntrantsLines(parts[2], "144");
        (void)stats::WriteLogsBySquare(stats::CountLogsBySquare(parts[2]));
        (void)stats::WriteQsosBySquare(stats::CountQsosBySquare(parts[1]));
    } catch (const base::RunError&) {
    }
    return 0;
}
