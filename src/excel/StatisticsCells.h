// StatisticsCells.h — small pieces shared by the procedures of the statistics sheet: border
// groups, the cell of a square on the grid, and the values cut from the statistics file.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "xl/Range.h"

namespace excel::statistics {

// One line group of a border group: the index and its settings. A colour of -1 is not set;
// color_index of kNoIndex is not set; weight 0 is not set (nor is the tint then).
struct EdgeSetting {
    int index;
    int line_style;
    long color;
    int color_index;
    int weight;
};
inline constexpr int kNoIndex = -99999;

// The settings in order, each edge LineStyle, then ColorIndex or Color, TintAndShade 0 (with a
// weight) and Weight.
void set_edges(const xl::Range& range, std::initializer_list<EdgeSetting> edges);
// The four edges and the inside lines, continuous, ColorIndex 0, TintAndShade 0, thin.
void thin_grid(const xl::Range& range, std::initializer_list<int> indexes);
// A solid fill: Pattern xlSolid, PatternColorIndex xlAutomatic, the colour, TintAndShade and
// PatternTintAndShade 0. A theme colour when theme is not 0.
void solid_fill(const xl::Range& range, long color, int theme = 0, double tint = 0);
// HorizontalAlignment xlCenter, VerticalAlignment as given, WrapText, Orientation, AddIndent,
// IndentLevel, ShrinkToFit and ReadingOrder as a recorded merge sets them.
void merge_group_alignment(const xl::Range& range, int vertical);

// The grid cell (row, column) of a square of four characters L1 L2 D1 D2 with L1 in I..K and
// L2 in M..O, when it lies on the grid A18:P37; none otherwise.
std::optional<std::pair<int, int>> square_cell(std::string_view square);
// The square name written in grid cell (row 18 to 37, column 1 to 16).
std::string square_name(int row, int col);

}  // namespace excel::statistics
