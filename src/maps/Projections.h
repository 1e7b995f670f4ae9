// Projections.h — where a Maidenhead square or locator lies on each of the seven map pictures.
//
// Every map places the squares of a locator field on a regular grid: an x origin per longitude
// field letter (the west edge of square column 0), a y origin per latitude field letter (the
// south edge of square row 0), a square width and height in pixels, and a pixel offset per
// sub-square letter. Map 1, Map 2 and Map 3 share one grid. The pictures in src/maps/pictures
// are drawn with these same constants (tools/mappics), so a dot lands in the square drawn there.
//
// The operations work on `PlotState`, the plotting values that the statistics window shares
// between its map drawings. A letter a table does not hold leaves its axis as the previous call
// left it: callers rely on these stale values.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maps {

// The seven maps of the option buttons "Map 1" ... "Map 7".
enum class Map { Map1 = 1, Map2, Map3, Map4, Map5, Map6, Map7 };

// One origin of a field letter, in pixels of the drawing surface.
struct FieldOrigin {
    char letter;
    double origin;
};

// The constants of one map's grid.
struct Grid {
    double square_width;   // W: pixels per square column (2 degrees of longitude)
    double square_height;  // H: pixels per square row (1 degree of latitude)
    std::vector<FieldOrigin> x_origins;  // by the first locator letter
    std::vector<FieldOrigin> y_origins;  // by the second locator letter
    std::array<int, 24> east;            // sub-square offsets by character 5, "A" to "X"
    std::array<int, 24> north;           // by character 6
};

// The grid of a map (Map 1, 2 and 3 give the same one).
const Grid& grid_of(Map map);
std::optional<double> x_origin(const Grid& grid, char letter);
std::optional<double> y_origin(const Grid& grid, char letter);

// The numeric value of a square character: its digit, 0 for any other character or none.
int square_digit(std::string_view text, std::size_t position);

// The plotting values of the statistics window, 0 and empty until set.
struct PlotState {
    static constexpr int kLastSlot = 50000;
    std::vector<std::string> PlotLocators = std::vector<std::string>(kLastSlot + 1);
    int PlotIndex = 0;
    std::string SubsquareLocator;
    double PlotFieldX = 0, PlotSquareX = 0, PlotX = 0;
    double PlotFieldY = 0, PlotSquareY = 0, PlotY = 0;
    int SubsquareOffsetX = 0, SubsquareOffsetY = 0;
};

// Full-locator projections: characters 1-6 of PlotLocators(PlotIndex) to the pixel of the
// sub-square. A PlotIndex outside 0..50000 raises run-time error 9 and changes nothing.
void LocatorToMap13(PlotState& s);
void LocatorToMap4(PlotState& s);
void LocatorToMap5(PlotState& s);
void LocatorToMap6(PlotState& s);
void LocatorToMap7(PlotState& s);
// The projection of the chosen map (Map 1 to 3 share LocatorToMap13).
void LocatorToMap(Map map, PlotState& s);

// Square-centre projections of Map 5 and Map 7: characters 1-4 to the centre of the square.
void SquareCentreMap5(PlotState& s);
void SquareCentreMap7(PlotState& s);
// The centre of a square on Maps 1 to 3, as the squares drawings place it: 19 pixels east of
// the west edge and 9 north of the south edge (the field rows tested M, N, O, P first; the
// result is the same).
void SquareCentreMap13(PlotState& s);

// Sub-square offset look-ups: characters 5 and 6 of SubsquareLocator to the two offsets.
void SubsquareOffsetMap13(PlotState& s);
void SubsquareOffsetMap4(PlotState& s);
void SubsquareOffsetMap5(PlotState& s);
void SubsquareOffsetMap6(PlotState& s);
void SubsquareOffsetMap7(PlotState& s);
void SubsquareOffset(Map map, PlotState& s);

// A point of the drawing surface.
struct Pixel {
    double x, y;
};

// A geographic position (degrees east, degrees north) on a map's grid: the field of the
// position picks the origins, and the square scale runs on continuously inside the field. Used
// to draw coastlines on the pictures; none when the map's tables lack the field's letters.
std::optional<Pixel> project(Map map, double lon, double lat);

// The longitude of the west edge of a longitude field letter, the latitude of the south edge
// of a latitude field letter.
double field_west(char letter);
double field_south(char letter);

}  // namespace maps
