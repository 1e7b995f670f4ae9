// Pictures.h — the eight stored map pictures, compiled into the programs from the GIF files of
// src/maps/pictures (drawn by tools/mappics with the grids of Projections.h).
#pragma once

#include <string_view>

#include "maps/Projections.h"

namespace maps {

// The picture holders of the statistics window's graphic frame.
enum class Picture { Map1, Map2, Map3, Map4, Map5, Map6, Map7, Default };

// The GIF89a bytes of a picture, as stored.
std::string_view picture_bytes(Picture picture);

// The picture that a map's option button sets as background.
Picture picture_of(Map map);

}  // namespace maps
