// AreaAndSquareCounts.h — the entrants per call area and the entrants and QSOs per square of the
// fields JN and JM, counted for the statistics file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "stats/CallsOnAir.h"

namespace stats {

// Counts per square 01 to 99 of the fields JN and JM (index 0: square 01).
struct SquareCounts {
    std::array<long long, 99> SquareCountsJN{};
    std::array<long long, 99> SquareCountsJM{};
};

// The entrants of each area: the first 12 characters of every ranking line (the header line
// included, which gets no area) placed by ClassifyCallArea.
AreaCounts CountEntrantsByArea(const std::vector<std::string>& ranking_lines,
                               const geo::SpecialCallTable& special = geo::builtin_special_calls());
// "Part.Attivi I 0 =" to "Part.Attivi IS0 =": 14 lines, zero counts included.
std::vector<std::string> WriteEntrantsByArea(const AreaCounts& counts);

// The entrants per square of their own locator (entrants file, columns 13-16) and the QSOs per
// square of the worked locator (QSO library, columns 25-28). A line counts when its field is
// exactly "JN" or "JM" and its square is two digits from 01 to 99; any other line is passed over.
SquareCounts CountLogsBySquare(const std::vector<std::string>& entrant_lines);
SquareCounts CountQsosBySquare(const std::vector<std::string>& library_lines);
// "Log da sqr JNnn =" lines, then "Log da sqr JMnn =" lines, for the counts above 0.
std::vector<std::string> WriteLogsBySquare(const SquareCounts& counts);
// "Attivi da  JNnn =" lines, then "Attivi da  JMnn =" lines, for the counts above 0.
std::vector<std::string> WriteQsosBySquare(const SquareCounts& counts);

}  // namespace stats
