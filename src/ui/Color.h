// Color.h — colours of the windows: an RGB value, built from the &H00BBGGRR& numbers of the
// original forms or from red-green-blue, plus the handful of system colours the windows name.
#pragma once

#include <cstdint>

namespace ui {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;

    static constexpr Color rgb(int red, int green, int blue) {
        return Color{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                     static_cast<std::uint8_t>(blue)};
    }
    // A colour number as the forms write it, 0x00BBGGRR (so &H0080C0FF& is orange: red FF,
    // green C0, blue 80). Numbers with the high bit set (&H8000000F&) name system colours.
    static constexpr Color from_bgr(std::uint32_t v);
    // The same number back: 0x00BBGGRR.
    constexpr std::uint32_t bgr() const { return (std::uint32_t(b) << 16) | (std::uint32_t(g) << 8) | r; }

    friend constexpr bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color kBlack = Color::rgb(0, 0, 0);
inline constexpr Color kWhite = Color::rgb(255, 255, 255);
inline constexpr Color kRed = Color::rgb(255, 0, 0);
inline constexpr Color kGreen = Color::rgb(0, 255, 0);
inline constexpr Color kBlue = Color::rgb(0, 0, 255);
inline constexpr Color kYellow = Color::rgb(255, 255, 0);
inline constexpr Color kCyan = Color::rgb(0, 255, 255);
inline constexpr Color kMagenta = Color::rgb(255, 0, 255);
inline constexpr Color kLightGrey = Color::rgb(0xE0, 0xE0, 0xE0);   // &H00E0E0E0&
inline constexpr Color kLightGreen = Color::rgb(0x80, 0xFF, 0x80);  // &H0080FF80&
inline constexpr Color kLightRed = Color::rgb(0xFF, 0x80, 0x80);    // &H008080FF&
inline constexpr Color kLightYellow = Color::rgb(255, 255, 192);
inline constexpr Color kLightCyan = Color::rgb(192, 255, 255);
inline constexpr Color kPink = Color::rgb(255, 192, 192);
inline constexpr Color kOrange = Color::rgb(0xFF, 0xC0, 0x80);      // &H0080C0FF&

// System colours (fixed values of the classic desktop theme).
inline constexpr Color kButtonFace = Color::rgb(0xF0, 0xF0, 0xF0);      // &H8000000F&
inline constexpr Color kButtonText = kBlack;                            // &H80000012&
inline constexpr Color kWindowBackground = kWhite;                      // &H80000005&
inline constexpr Color kWindowText = kBlack;                            // &H80000008&
inline constexpr Color kActiveTitleBar = Color::rgb(0x99, 0xB4, 0xD1);  // &H80000002&
inline constexpr Color kActiveBorder = Color::rgb(0xB4, 0xB4, 0xB4);    // &H8000000A&
inline constexpr Color kHighlight = Color::rgb(0x33, 0x99, 0xFF);       // &H8000000D&
inline constexpr Color kHighlightText = kWhite;                         // &H8000000E&
inline constexpr Color kGrayText = Color::rgb(0x6D, 0x6D, 0x6D);        // &H80000011&
}  // namespace colors

constexpr Color Color::from_bgr(std::uint32_t v) {
    if (v & 0x80000000u) {
        switch (v & 0xFFu) {
            case 0x02: return colors::kActiveTitleBar;
            case 0x05: return colors::kWindowBackground;
            case 0x08: return colors::kWindowText;
            case 0x0A: return colors::kActiveBorder;
            case 0x0D: return colors::kHighlight;
            case 0x0E: return colors::kHighlightText;
            case 0x11: return colors::kGrayText;
            case 0x12: return colors::kButtonText;
            default: return colors::kButtonFace;
        }
    }
    return Color::rgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

}  // namespace ui
