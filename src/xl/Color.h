// Color.h — colours as the object model states them: RGB longs, palette indexes, theme colours.
#pragma once

#include <cstdint>
#include <string>

namespace xl {

// Excel's RGB(): red + 256 * green + 65536 * blue.
constexpr long rgb(int red, int green, int blue) { return red + 256L * green + 65536L * blue; }

struct Color {
    enum class Kind : std::uint8_t { None, Automatic, Rgb, Theme };

    Kind kind = Kind::None;
    std::uint32_t rgb = 0;   // 0xRRGGBB, for Rgb
    int index = 0;           // the ColorIndex it was set from (0 when set otherwise)
    int theme = 0;           // the object model's XlThemeColor number, for Theme
    double tint = 0.0;       // TintAndShade, -1 to 1

    // A Color value as a long: the low 24 bits hold red + 256 green + 65536 blue; negative
    // longs (as the builders pass -16776961 for red) are taken the same way.
    static Color from_long(long long value);
    // A palette index 1 to 56 of the standard palette; 0 and xlAutomatic give the automatic
    // colour, xlNone no colour. Other values are refused (false).
    static bool from_index(int index, Color& out);
    static Color from_theme(int theme_color, double tint = 0.0);
    static Color automatic() { Color c; c.kind = Kind::Automatic; return c; }

    bool is_set() const { return kind != Kind::None; }
    // The colour as the object model reads it back (red + 256 green + 65536 blue); black for
    // automatic and theme colours.
    long as_long() const;
    // "FFRRGGBB", the ARGB text of the file.
    std::string argb() const;

    bool operator==(const Color&) const = default;
};

// The 56 colours of the standard palette, by ColorIndex 1 to 56, as 0xRRGGBB.
std::uint32_t palette_color(int index);

}  // namespace xl
