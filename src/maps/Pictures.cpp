// Pictures.cpp — the compiled-in map pictures.
#include "maps/Pictures.h"

#include <cstddef>

namespace maps::embedded {
// An array declared without a bound has no known size here, so each stem needs a second symbol
// that carries its byte count.
#define ORVIK_PICTURE(stem)                            \
    extern const unsigned char kPicture_##stem[];      \
    extern const std::size_t kPictureSize_##stem;
ORVIK_PICTURE(map1)
ORVIK_PICTURE(map2)
ORVIK_PICTURE(map3)
ORVIK_PICTURE(map4)
ORVIK_PICTURE(map5)
ORVIK_PICTURE(map6)
ORVIK_PICTURE(map7)
ORVIK_PICTURE(default)
#undef ORVIK_PICTURE
}  // namespace maps::embedded

namespace maps {
namespace {

// Only wraps the bytes without copying them; the length is passed along because GIF data can hold
// zero bytes that would end a C string early.
std::string_view view(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace

std::string_view picture_bytes(Picture picture) {
    using namespace embedded;
    switch (picture) {
    case Picture::Map1: return view(kPicture_map1, kPictureSize_map1);
    case Picture::Map2: return view(kPicture_map2, kPictureSize_map2);
    case Picture::Map3: return view(kPicture_map3, kPictureSize_map3);
    case Picture::Map4: return view(kPicture_map4, kPictureSize_map4);
    case Picture::Map5: return view(kPicture_map5, kPictureSize_map5);
    case Picture::Map6: return view(kPicture_map6, kPictureSize_map6);
    case Picture::Map7: return view(kPicture_map7, kPictureSize_map7);
    // Leaves the switch for the return below, which also catches a value outside the enumerators.
    case Picture::Default: break;
    }
    return view(kPicture_default, kPictureSize_default);
}

// Map counts from 1 and Picture from 0, so Map7 (7) becomes index 6; both enums must keep the same
// order.
Picture picture_of(Map map) { return static_cast<Picture>(static_cast<int>(map) - 1); }

}  // namespace maps
