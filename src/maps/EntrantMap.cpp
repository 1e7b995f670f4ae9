// EntrantMap.cpp — the entrant map's field tables and styles, and the call label's corner.
#include "maps/EntrantMap.h"

namespace maps {
namespace {

// Pixel origins of the locator fields on one map, x by the first letter and y by the second, with
// the width and height of one square. Origins are listed one by one because they are not exact
// multiples of the steps: in kTable5 the x origins lie 211 apart while ten steps make 210.
struct FieldTable {
    std::vector<FieldOrigin> x, y;
    // Floating point, since kTable5 has a north step of 10.5.
    double east_step, north_step;
};

const FieldTable kTable13{{{'I', -195}, {'J', 195}, {'K', 585}},
                          {{'P', 19}, {'O', 209}, {'N', 399}, {'M', 589}, {'L', 779}, {'K', 969}, {'J', 1159},
                           {'I', 1349}, {'H', 1539}, {'G', 1689}, {'F', 1879}},
                          39, 19};
const FieldTable kTable4{{{'I', -1560}, {'J', -360}, {'K', 840}},
                         {{'P', -661}, {'O', -61}, {'N', 539}, {'M', 1139}, {'L', 1740}, {'K', 2340}, {'J', 2940},
                          {'I', 3540}, {'H', 4140}, {'G', 4740}, {'F', 5340}},
                         120, 60};
const FieldTable kTable5{{{'I', 0}, {'J', 211}, {'K', 422}, {'L', 633}},
                         {{'P', 105}, {'O', 211}, {'N', 316}, {'M', 422}, {'L', 527}, {'K', 632}, {'J', 737},
                          {'I', 842}, {'H', 947}, {'G', 1052}, {'F', 1157}},
                         21, 10.5};
const FieldTable kTable6{{{'I', -700}, {'J', 0}, {'K', 700}, {'L', 1400}},
                         {{'P', -315}, {'O', 35}, {'N', 385}, {'M', 733}, {'L', 1085}, {'K', 1435}, {'J', 1785},
                          {'I', 2135}, {'H', 2485}, {'G', 2835}, {'F', 3185}},
                         70, 35};
const FieldTable kTable7{{{'F', -540}, {'G', -340}, {'H', -140}, {'I', 60}, {'J', 260}, {'K', 460}, {'L', 660}},
                         {{'P', 132}, {'O', 242}, {'N', 352}, {'M', 462}, {'L', 572}, {'K', 682}, {'J', 792},
                          {'I', 902}, {'H', 1012}, {'G', 1122}, {'F', 1232}},
                         20, 11};

// Any map without its own case falls back to kTable13; entrant_map_style falls back in the same
// way, so the two switches must stay in step.
const FieldTable& table_of(Map map) {
    switch (map) {
    case Map::Map4: return kTable4;
    case Map::Map5: return kTable5;
    case Map::Map6: return kTable6;
    case Map::Map7: return kTable7;
    default: return kTable13;
    }
}

// The match is case-sensitive, and a letter outside the table gives no value, which marks the
// locator as off this map.
std::optional<double> find(const std::vector<FieldOrigin>& t, char letter) {
    for (const auto& o : t)
        if (o.letter == letter) return o.origin;
    return std::nullopt;
}

}  // namespace

const EntrantMapStyle& entrant_map_style(Map map) {
    static const EntrantMapStyle k13{{kBlue, kRed, 2}, {kBlack, kRed, 2}, Dot{kGreen, kRed, 3}, kBlack, false};
    static const EntrantMapStyle k4{{kYellow, kRed, 2}, {kYellow, kRed, 2}, Dot{kYellow, kRed, 3}, kBlue, false};
    // The only style without a Dot, so its presence must be tested before use.
    static const EntrantMapStyle k5{{kYellow, kRed, 2}, {kYellow, kRed, 2}, std::nullopt, kBlue, true};
    static const EntrantMapStyle k6{{kBlue, kRed, 2}, {kBlue, kGreen, 4}, Dot{kYellow, kRed, 5}, kBlue, false};
    static const EntrantMapStyle k7{{kBlue, kRed, 2}, {kYellow, kRed, 2}, Dot{kYellow, kRed, 2}, kBlue, false};
    switch (map) {
    case Map::Map4: return k4;
    case Map::Map5: return k5;
    case Map::Map6: return k6;
    case Map::Map7: return k7;
    default: return k13;
    }
}

// Both letters must be in the map's table. On false, one coordinate of the result may already be
// written, and the plot state has changed as well.
bool EntrantMapPosition(Map map, const std::string& locator, PlotState& s, Pixel& at) {
    s.SubsquareLocator = locator;
    // Must run before the offsets are read below.
    SubsquareOffset(map, s);
    const FieldTable& t = table_of(map);
    auto x0 = find(t.x, locator.empty() ? '\0' : locator[0]);
    auto y0 = find(t.y, locator.size() < 2 ? '\0' : locator[1]);
    // On kTable13, JN with digits 4 and 5 gives x = 195 + 4 * 39 = 351 and y = 399 - 5 * 19 = 304,
    // before the subsquare offsets. North is subtracted because y grows southward.
    if (x0) at.x = *x0 + t.east_step * square_digit(locator, 2) + s.SubsquareOffsetX;
    if (y0) at.y = *y0 - t.north_step * square_digit(locator, 3) - s.SubsquareOffsetY;
    return x0 && y0;
}

Pixel label_corner(double x, double y, double left, double top, double width, double height) {
    double cx = left, cy = top;
    // The order of the four tests matters, as each compares with the corner left by the one
    // before. With a box at 100,50 sized 40 by 20, the point 120,30 first selects 140,50, then the
    // third test returns it to 100,50. A point level with the left or top edge can match no test
    // and keeps the top left corner.
    if (x > cx && cy > y) cx = left + width, cy = top;
    if (x > cx && cy < y) cx = left + width, cy = top + height;
    if (x < cx && cy > y) cx = left, cy = top;
    if (x < cx && cy < y) cx = left, cy = top + height;
    return {cx, cy};
}

}  // namespace maps
