// Color.cpp — colour conversions and the standard palette.
#include "xl/Color.h"

#include "xl/Constants.h"

#include <array>
#include <cstdio>

namespace xl {
namespace {

// Turns the object model's colour numbers into Color values and back. The palette and Color::rgb
// keep red in the high byte, while the model's longs keep it in the low byte, so converting to or
// from a long swaps the outer two bytes. Automatic, theme and unset colours made here leave rgb at
// 0.
constexpr std::array<std::uint32_t, 56> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

}  // namespace

std::uint32_t palette_color(int index) {
    if (index < 1 || index > 56) return 0;
    return kPalette[index - 1];
}

Color Color::from_long(long long value) {
    // The cast keeps the low 32 bits of a negative long: -16776961 becomes 0xFF0000FF, the mask
    // leaves 0x0000FF, and the swap below gives 0xFF0000, red.
    std::uint32_t v = static_cast<std::uint32_t>(value) & 0xFFFFFFu;
    Color c;
    c.kind = Kind::Rgb;
    c.rgb = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    return c;
}

bool Color::from_index(int index, Color& out) {
    if (index == 0 || index == xlAutomatic) {
        out = automatic();
        return true;
    }
    if (index == xlNone) {
        out = Color{};
        return true;
    }
    // A refused index leaves out as it was.
    if (index < 1 || index > 56) return false;
    out = Color{};
    out.kind = Kind::Rgb;
    out.rgb = palette_color(index);
    // Equality compares this field too, so index 3 and the long 255 both give 0xFF0000 but are not
    // equal Colors.
    out.index = index;
    return true;
}

Color Color::from_theme(int theme_color, double tint) {
    Color c;
    c.kind = Kind::Theme;
    c.theme = theme_color;
    c.tint = tint;
    return c;
}

long Color::as_long() const {
    if (kind != Kind::Rgb) return 0;
    long r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r + 256 * g + 65536 * b;
}

std::string Color::argb() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "FF%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return buf;
}

}  // namespace xl
