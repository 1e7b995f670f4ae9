// TextMetrics.cpp — fixed character widths by class, as fractions of the font's pixel size.
#include "ui/TextMetrics.h"

#include <cctype>
#include <cmath>

namespace ui {
namespace {

double pixel_size(const Font& font) { return font.size * 96.0 / 72.0; }

// Fonts whose every character has one width, 0.6 em.
bool fixed_pitch(const Font& font) {
    for (const char* name : {"Courier New", "Courier", "Lucida Console", "Consolas", "Fixedsys", "Terminal"})
        if (font.name == name) return true;
    return false;
}

// Average advance of a character class in a sans-serif font, in ems; bold text is wider.
double advance(unsigned char c, bool bold) {
    double em;
    if (c == ' ') em = 0.33;
    else if (std::isupper(c)) em = c == 'I' ? 0.42 : (c == 'M' || c == 'W') ? 0.92 : 0.72;
    else if (std::islower(c)) em = (c == 'i' || c == 'l' || c == 'j') ? 0.28 : (c == 'm' || c == 'w') ? 0.9 : 0.58;
    else if (std::isdigit(c)) em = 0.64;
    else if (c == '.' || c == ',' || c == ':' || c == ';' || c == '\'' || c == '!') em = 0.3;
    else if (c >= 0x80) em = 0.62;  // accented letters of Windows-1252
    else em = 0.5;
    return bold ? em * 1.12 : em;
}

}  // namespace

int text_width(const Font& font, std::string_view text) {
    if (fixed_pitch(font)) return static_cast<int>(std::lround(0.6 * pixel_size(font) * static_cast<double>(text.size())));
    double w = 0;
    for (char c : text) w += advance(static_cast<unsigned char>(c), font.bold);
    return static_cast<int>(std::lround(w * pixel_size(font)));
}

int text_height(const Font& font) { return static_cast<int>(std::lround(pixel_size(font) * 1.32)); }

}  // namespace ui
