// TextMetrics.h — how wide and high a text is in a font, the same on every machine: the model
// sizes its auto-sized labels with it, so that what depends on a label's size (the map's call
// label and its leader line, a list's horizontal extent) does not depend on the fonts installed.
// Widths come from a fixed table of character classes (one width in a fixed-pitch font), scaled by
// the font's size at 96 pixels per inch.
#pragma once

#include <string_view>

#include "ui/Types.h"

namespace ui {

// The width in pixels of text written in font on one line.
int text_width(const Font& font, std::string_view text);
// The height in pixels of one line of font.
int text_height(const Font& font);

}  // namespace ui
