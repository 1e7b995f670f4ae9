// Format.h — what a cell looks like: font, fill, alignment, number format, border lines.
//
// Formats are values; a workbook interns them (FormatTable) so that a cell holds a small id
// and the writer finds the distinct styles by id.
#pragma once

#include "xl/Color.h"
#include "xl/Constants.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace xl {

struct Font {
    std::string name = "Arial";
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool superscript = false;
    bool subscript = false;
    bool outline = false;
    bool shadow = false;
    int underline = xlUnderlineStyleNone;
    Color color;  // not set: the automatic (black) text colour
    int theme_font = xlThemeFontNone;

    bool operator==(const Font&) const = default;
};

struct Fill {
    int pattern = xlNone;   // xlNone or xlSolid
    Color color;            // the cell colour (Interior.Color / ColorIndex / ThemeColor)
    Color pattern_color;    // PatternColorIndex; automatic when not set
    double pattern_tint = 0;

    bool operator==(const Fill&) const = default;
};

struct Alignment {
    int horizontal = xlGeneral;
    int vertical = xlBottom;
    bool wrap = false;
    int orientation = 0;
    bool add_indent = false;
    int indent = 0;
    bool shrink = false;
    int reading_order = xlContext;

    bool operator==(const Alignment&) const = default;
};

// One border line. A line with the style xlLineStyleNone is no line.
struct Edge {
    int line_style = xlLineStyleNone;
    int weight = xlThin;
    Color color;  // not set or automatic: the automatic colour

    bool present() const { return line_style != xlLineStyleNone; }
    bool operator==(const Edge&) const = default;
};

// Everything of a cell's look but its four sides, which the sheet keeps as shared edges.
struct CellFormat {
    Font font;
    Fill fill;
    Alignment alignment;
    std::string number_format = "General";
    Edge diagonal_down;
    Edge diagonal_up;

    bool operator==(const CellFormat&) const = default;
};

std::size_t hash_value(const Font& f);
std::size_t hash_value(const CellFormat& f);

// Interned formats of one workbook. Id 0 is the workbook's default format.
class FormatTable {
public:
    explicit FormatTable(CellFormat base);

    std::uint32_t intern(const CellFormat& format);
    const CellFormat& get(std::uint32_t id) const { return m_formats.at(id); }
    std::size_t size() const { return m_formats.size(); }

    std::uint32_t intern_font(const Font& font);
    const Font& font(std::uint32_t id) const { return m_fonts.at(id); }

private:
    struct FormatHash {
        std::size_t operator()(const CellFormat& f) const { return hash_value(f); }
    };
    struct FontHash {
        std::size_t operator()(const Font& f) const { return hash_value(f); }
    };
    std::vector<CellFormat> m_formats;
    std::unordered_map<CellFormat, std::uint32_t, FormatHash> m_format_ids;
    std::vector<Font> m_fonts;
    std::unordered_map<Font, std::uint32_t, FontHash> m_font_ids;
};

}  // namespace xl
