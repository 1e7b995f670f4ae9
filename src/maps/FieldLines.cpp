// FieldLines.cpp — the field-border lines of Maps 1 to 3 and Map 5.
#include "maps/FieldLines.h"

namespace maps {

std::vector<Line> field_borders_map13() {
    std::vector<Line> lines;
    for (int x : {194, 195, 584, 585}) lines.push_back({x, 0, x, 513});
    for (int y : {19, 20, 209, 210, 399, 400}) lines.push_back({0, y, 820, y});
    return lines;
}

std::vector<Line> field_borders_map5() {
    std::vector<Line> lines;
    for (int x : {211, 422, 633}) lines.push_back({x, 0, x, 513});
    // The rows run past the surface's right edge, which clips them.
    for (int y : {106, 211, 316, 421}) lines.push_back({0, y, 840, y});
    return lines;
}

std::vector<Line> square_columns_map5() {
    std::vector<Line> lines;
    auto run = [&](int from, int last) {
        for (int x = from; x <= last; x += 21) lines.push_back({x, 0, x, 513});
    };
    run(0, 191);
    run(233, 423);
    run(443, 612);
    return lines;
}

std::vector<Line> field_overlay(Map map) {
    switch (map) {
    case Map::Map1:
    case Map::Map2:
    case Map::Map3: return field_borders_map13();
    case Map::Map5: return field_borders_map5();
    default: return {};
    }
}

}  // namespace maps
