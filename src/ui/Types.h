// Types.h — the small value types every control uses: place and size in twips, font,
// alignment, and the switch that lets code change a value without running its handler.
#pragma once

#include <string>

namespace ui {

// 15 twips make one pixel on the screen the windows were laid out for.
inline constexpr int kTwipsPerPixel = 15;
// Pixels of that screen in twips, for laying out a window: px(8) == 120.
constexpr int px(int pixels) { return pixels * kTwipsPerPixel; }

// Place and size in twips, relative to the container (the window's client area or a frame).
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class Alignment { Left, Right, Center };

// Whether a setter runs the control's handler (Click, Change) as the original did when code
// changed the value. AllowCallback::No changes the value silently.
enum class AllowCallback { No, Yes };

enum class ShowMode { Modeless, Modal };

// The Shift argument of key events.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// Key codes of KeyDown/KeyUp (the virtual-key numbers of the original).
namespace keys {
inline constexpr int kBack = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kMenu = 18;  // Alt
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kF1 = 112;
inline constexpr int kF5 = 116;
inline constexpr int kF12 = 123;
// Letters are their capital's character code ('A' = 65), digits theirs ('0' = 48).
}  // namespace keys

}  // namespace ui
