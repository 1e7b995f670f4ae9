// EntrantMap.h — the placing and the styles of one entrant's QSO map, and the corner of the call
// label that its leader line reaches.
#pragma once

#include <optional>

#include "maps/Projections.h"

namespace maps {

// RGB colours of the map drawings.
struct Rgb {
    unsigned char r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kBlack{0, 0, 0};

// A filled dot: its fill, its one-pixel outline and its radius.
struct Dot {
    Rgb fill, outline;
    int radius;
};

// How an entrant map draws on a map: the own station's first and last dot, each worked
// station's dot, the QSO line's colour, and whether the leader line follows each worked dot
// (Map 5) or comes once after the QSOs.
struct EntrantMapStyle {
    Dot first, worked;
    std::optional<Dot> last;
    Rgb line;
    bool leader_after_each_qso;
};
const EntrantMapStyle& entrant_map_style(Map map);

// The entrant map's own field table of a map (it differs from the full-locator grid on Map 4
// and Map 7). Places a 6-character locator: the sub-square offsets by the map's offset look-up
// (into s.SubsquareOffsetX/Y, from s.SubsquareLocator = locator), then X from the first letter
// and character 3, Y from the second letter and character 4. A letter the table lacks leaves
// that coordinate as it was in `at`; returns whether both letters were found.
bool EntrantMapPosition(Map map, const std::string& locator, PlotState& s, Pixel& at);

// The corner of the label box (left, top, width, height) that the leader line from the
// station (x, y) reaches: four ordered tests, each on the corner as the earlier ones left it.
Pixel label_corner(double x, double y, double left, double top, double width, double height);

}  // namespace maps
