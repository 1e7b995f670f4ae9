// Projections.cpp — the grids of the seven maps and the operations that place squares and
// locators on them.
#include "maps/Projections.h"

#include <cmath>

#include "base/RunError.h"

namespace maps {
namespace {

const Grid kMap13{
    39, 19,
    {{'I', -195}, {'J', 195}, {'K', 585}},
    {{'P', 19}, {'O', 209}, {'N', 399}, {'M', 589}, {'L', 779}, {'K', 969}, {'J', 1159}, {'I', 1349},
     {'H', 1539}, {'G', 1689}, {'F', 1879}},
    {1, 2, 4, 6, 8, 9, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 35, 36, 37, 38, 38},
    {1, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}};

const Grid kMap4{
    120, 60,
    {{'I', -1560}, {'J', -360}, {'K', 840}},
    {{'P', -660}, {'O', -60}, {'N', 540}, {'M', 1140}, {'L', 1740}, {'K', 2340}, {'J', 2940}, {'I', 3540},
     {'H', 4140}, {'G', 4740}, {'F', 5340}},
    {1, 6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61, 66, 71, 76, 81, 86, 91, 96, 101, 106, 111, 117},
    {2, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 30, 32, 34, 37, 39, 42, 44, 47, 49, 52, 54, 57, 59}};

// Fields lie 211 pixels apart but ten columns fill 210: column 9 of J runs from 400 to 421, and K
// starts at 422.
const Grid kMap5{
    21, 10.5,
    {{'I', 0}, {'J', 211}, {'K', 422}, {'L', 633}},
    {{'P', 105}, {'O', 211}, {'N', 316}, {'M', 422}, {'L', 527}, {'K', 632}, {'J', 737}, {'I', 842},
     {'H', 947}, {'G', 1052}, {'F', 1157}},
    {1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 13, 14, 15, 16, 17, 18, 18, 19, 20, 21},
    {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 7, 7, 8, 8, 9, 9, 10, 10, 11}};

const Grid kMap6{
    70, 35,
    {{'I', -700}, {'J', 0}, {'K', 700}, {'L', 1400}},
    {{'P', -315}, {'O', 35}, {'N', 385}, {'M', 733}, {'L', 1085}, {'K', 1435}, {'J', 1785}, {'I', 2135},
     {'H', 2485}, {'G', 2835}, {'F', 3185}},
    {1, 4, 7, 10, 13, 16, 19, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 56, 59, 62, 66, 69},
    {1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 21, 23, 24, 26, 27, 29, 30, 32, 33, 35}};

// The one grid with an H column and a Q row, so locators in those fields get a position only here.
const Grid kMap7{
    20, 11,
    {{'H', -140}, {'I', 60}, {'J', 260}, {'K', 460}, {'L', 660}},
    {{'Q', 22}, {'P', 132}, {'O', 242}, {'N', 352}, {'M', 462}, {'L', 572}, {'K', 682}, {'J', 792},
     {'I', 902}, {'H', 1012}, {'G', 1122}, {'F', 1232}},
    {1, 2, 3, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 13, 14, 15, 16, 17, 18, 18, 19, 20},
    {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11}};

// A position past the end gives '\0', which matches no table letter, so short locators need no
// length check in the callers.
char at(std::string_view s, std::size_t position) { return position < s.size() ? s[position] : '\0'; }

// A sub-square letter "A" to "X" (upper case only) as 0..23.
std::optional<int> subsquare_letter(char c) {
    // The result indexes the 24-entry offset arrays directly, so Y and Z must be refused here.
    if (c >= 'A' && c <= 'X') return c - 'A';
    return std::nullopt;
}

const std::string& slot(const PlotState& s) {
    // Must come before the cast below, which would turn a negative index into a huge one.
    if (s.PlotIndex < 0 || s.PlotIndex > PlotState::kLastSlot)
        throw base::RunError(base::kSubscriptOutOfRange, "subscript out of range");
    return s.PlotLocators[static_cast<std::size_t>(s.PlotIndex)];
}

// Each axis is looked up on its own: a missing, lower-case or out-of-range letter keeps the offset
// already in s.
void offsets(const Grid& g, std::string_view text, PlotState& s) {
    if (auto e = subsquare_letter(at(text, 4))) s.SubsquareOffsetX = g.east[*e];
    if (auto n = subsquare_letter(at(text, 5))) s.SubsquareOffsetY = g.north[*n];
}

// Steps 4 and 5 of a projection with the given addends east of the west edge and north of the
// south edge.
void place(const Grid& g, std::string_view text, double east, double north, PlotState& s) {
    // The origin, digit and result of an axis are written together or not at all. With JN45 on the
    // Map 1 grid and addends 19 and 9, x is 195 + 39 * 4 + 19 = 370.
    if (auto x0 = x_origin(g, at(text, 0))) {
        s.PlotFieldX = *x0;
        s.PlotSquareX = square_digit(text, 2);
        s.PlotX = s.PlotFieldX + g.square_width * s.PlotSquareX + east;
    }
    if (auto y0 = y_origin(g, at(text, 1))) {
        s.PlotFieldY = *y0;
        s.PlotSquareY = square_digit(text, 3);
        // Pixel y grows downwards, so going north subtracts: for the same JN45, 399 - 19 * 5 - 9 =
        // 295.
        s.PlotY = s.PlotFieldY - g.square_height * s.PlotSquareY - north;
    }
}

void full_locator(const Grid& g, PlotState& s) {
    // The index check in slot runs before anything is written, so a failure leaves s unchanged.
    // The offsets must be looked up before place, which receives them as its addends.
    const std::string& text = slot(s);
    offsets(g, text, s);
    place(g, text, s.SubsquareOffsetX, s.SubsquareOffsetY, s);
}

}  // namespace

const Grid& grid_of(Map map) {
    switch (map) {
    case Map::Map4: return kMap4;
    case Map::Map5: return kMap5;
    case Map::Map6: return kMap6;
    case Map::Map7: return kMap7;
    default: return kMap13;
    }
}

std::optional<double> x_origin(const Grid& grid, char letter) {
    for (const auto& o : grid.x_origins)
        if (o.letter == letter) return o.origin;
    return std::nullopt;
}

std::optional<double> y_origin(const Grid& grid, char letter) {
    for (const auto& o : grid.y_origins)
        if (o.letter == letter) return o.origin;
    return std::nullopt;
}

int square_digit(std::string_view text, std::size_t position) {
    char c = at(text, position);
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

void LocatorToMap13(PlotState& s) { full_locator(kMap13, s); }
void LocatorToMap4(PlotState& s) { full_locator(kMap4, s); }
void LocatorToMap5(PlotState& s) { full_locator(kMap5, s); }
void LocatorToMap6(PlotState& s) { full_locator(kMap6, s); }
void LocatorToMap7(PlotState& s) { full_locator(kMap7, s); }
void LocatorToMap(Map map, PlotState& s) { full_locator(grid_of(map), s); }

// The addends are half a square, with 5 standing for 5.25. The sub-square offsets in s are neither
// read nor changed.
void SquareCentreMap5(PlotState& s) { place(kMap5, slot(s), 10.5, 5, s); }
void SquareCentreMap7(PlotState& s) { place(kMap7, slot(s), 10, 5.5, s); }
void SquareCentreMap13(PlotState& s) { place(kMap13, slot(s), 19, 9, s); }

// These read SubsquareLocator, not the slot at PlotIndex, so the index check does not apply and
// PlotX and PlotY stay as they were.
void SubsquareOffsetMap13(PlotState& s) { offsets(kMap13, s.SubsquareLocator, s); }
void SubsquareOffsetMap4(PlotState& s) { offsets(kMap4, s.SubsquareLocator, s); }
void SubsquareOffsetMap5(PlotState& s) { offsets(kMap5, s.SubsquareLocator, s); }
void SubsquareOffsetMap6(PlotState& s) { offsets(kMap6, s.SubsquareLocator, s); }
void SubsquareOffsetMap7(PlotState& s) { offsets(kMap7, s.SubsquareLocator, s); }
void SubsquareOffset(Map map, PlotState& s) { offsets(grid_of(map), s.SubsquareLocator, s); }

// Fields count from A at 180 degrees west: J is index 9 and starts at longitude 0, and N is index
// 13 and starts at latitude 40.
double field_west(char letter) { return -180.0 + 20.0 * (letter - 'A'); }
double field_south(char letter) { return -90.0 + 10.0 * (letter - 'A'); }

std::optional<Pixel> project(Map map, double lon, double lat) {
    const Grid& g = grid_of(map);
    // Rounding down rather than towards zero matters below the range: longitude -181 gives -1 and
    // is refused, where a plain cast would give field 0.
    int fx = static_cast<int>(std::floor((lon + 180.0) / 20.0));
    int fy = static_cast<int>(std::floor((lat + 90.0) / 10.0));
    if (fx < 0 || fx > 17 || fy < 0 || fy > 17) return std::nullopt;
    char lx = static_cast<char>('A' + fx), ly = static_cast<char>('A' + fy);
    auto x0 = x_origin(g, lx);
    auto y0 = y_origin(g, ly);
    if (!x0 || !y0) return std::nullopt;
    // Longitude is halved because a square spans 2 degrees. On Map 1, 9 east and 45.5 north fall
    // in field JN: x = 195 + 39 * 9 / 2 = 370.5 and y = 399 - 19 * 5.5 = 294.5.
    return Pixel{*x0 + g.square_width * (lon - field_west(lx)) / 2.0,
                 *y0 - g.square_height * (lat - field_south(ly))};
}

}  // namespace maps
