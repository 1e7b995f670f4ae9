// FieldLines.h — the field borders that the map controls and drawings lay over the pictures.
#pragma once

#include <vector>

#include "maps/Projections.h"

namespace maps {

// A line from (x1, y1) to (x2, y2) in pixels of the drawing surface, drawn in that order.
struct Line {
    int x1, y1, x2, y2;
    friend bool operator==(const Line&, const Line&) = default;
};

// The field borders of the Map 1-3 grid, each twice, one pixel apart: the I/J and J/K columns
// (x 194/195, 584/585, top to bottom) and the P/O, O/N and N/M rows (y 19/20, 209/210, 399/400,
// left to right).
std::vector<Line> field_borders_map13();

// The field borders of Map 5 (x 211, 422, 633; y 106, 211, 316, 421), single lines.
std::vector<Line> field_borders_map5();

// The square columns of Map 5 that the map run draws under its field borders: every 21 pixels
// from x 0 to 189, 233 to 422 and 443 to 611.
std::vector<Line> square_columns_map5();

// What the "Field" button lays over a map: the Map 1-3 borders on Maps 1 to 3, the Map 5
// borders on Map 5, nothing on the others.
std::vector<Line> field_overlay(Map map);

}  // namespace maps
