// AreaAndSquareCounts.cpp — entrants per area, entrants and QSOs per square.
#include "stats/AreaAndSquareCounts.h"

#include "base/Text.h"
#include "records/BandStatisticsFile.h"

namespace stats {
namespace {

namespace bs = records::band_statistics;

// Counts text lines by call area and by locator square, then turns the counts into lines for the
// statistics file. One shared counter serves both square counts, told only the column where the
// locator starts, and one shared writer serves both outputs, told the line stem and the field.
// Nothing is kept between calls, so the caller carries each count result to its matching writer.
SquareCounts count_squares(const std::vector<std::string>& lines, std::size_t field_column) {
    SquareCounts out;
    for (const std::string& line : lines) {
        const std::string f = base::mid(line, field_column, 2);
        const std::string s = base::mid(line, field_column + 2, 2);
        // The size test comes first, so s[0] and s[1] are read only when both characters exist.
        if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') continue;
        // "JN45" gives n = 45, which is stored at index 44.
        const int n = (s[0] - '0') * 10 + (s[1] - '0');
        // Square 00 has no slot: n - 1 would be -1, which becomes a huge index when cast to
        // std::size_t.
        if (n == 0) continue;
        if (f == "JN") ++out.SquareCountsJN[static_cast<std::size_t>(n - 1)];
        else if (f == "JM") ++out.SquareCountsJM[static_cast<std::size_t>(n - 1)];
    }
    return out;
}

void write_squares(std::vector<std::string>& out, std::string_view stem, std::string_view field,
                   const std::array<long long, 99>& counts) {
    for (int n = 1; n <= 99; ++n)
        if (const long long c = counts[static_cast<std::size_t>(n - 1)]; c > 0)
            out.push_back(bs::square_line(stem, field, n, c));
}

}  // namespace

AreaCounts CountEntrantsByArea(const std::vector<std::string>& ranking_lines, const geo::SpecialCallTable& special) {
    AreaCounts counts{};
    for (const std::string& line : ranking_lines)
        if (const auto area = geo::ClassifyCallArea(base::left(line, 12), special)) ++counts[geo::index_of(*area)];
    return counts;
}

std::vector<std::string> WriteEntrantsByArea(const AreaCounts& counts) {
    std::vector<std::string> out;
    // Walking the areas instead of the nonzero counts fixes the line order and keeps areas without
    // entrants.
    for (geo::CallArea a : geo::all_call_areas())
        out.push_back(bs::area_line(bs::kEntrantsArea, geo::call_area_text(a), counts[geo::index_of(a)]));
    return out;
}

SquareCounts CountLogsBySquare(const std::vector<std::string>& entrant_lines) { return count_squares(entrant_lines, 13); }
SquareCounts CountQsosBySquare(const std::vector<std::string>& library_lines) { return count_squares(library_lines, 25); }

std::vector<std::string> WriteLogsBySquare(const SquareCounts& counts) {
    std::vector<std::string> out;
    // The writer appends to the same list, so the order of these two calls is the order of the
    // fields.
    write_squares(out, bs::kLogsBySquare, "JN", counts.SquareCountsJN);
    write_squares(out, bs::kLogsBySquare, "JM", counts.SquareCountsJM);
    return out;
}

std::vector<std::string> WriteQsosBySquare(const SquareCounts& counts) {
    std::vector<std::string> out;
    write_squares(out, bs::kQsosBySquare, "JN", counts.SquareCountsJN);
    write_squares(out, bs::kQsosBySquare, "JM", counts.SquareCountsJM);
    return out;
}

}  // namespace stats
