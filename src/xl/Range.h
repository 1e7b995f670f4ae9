// Range.h — a range of cells of one sheet, and the font, interior, borders and characters
// seen through it.
//
// A Range is a small value (sheet and areas) in the manner of the object model: the builders
// write app.range("A6:O6").borders(xlEdgeBottom).set_line_style(xlContinuous) where the
// object model has Range("A6:O6").Borders(xlEdgeBottom).LineStyle = xlContinuous. Getters
// read the first cell of the range.
#pragma once

#include "xl/Address.h"
#include "xl/Format.h"
#include "xl/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace xl {

class Worksheet;

class FontRef;
class InteriorRef;
class BorderRef;
class BordersRef;
class CharactersRef;

class Range {
public:
    Range(Worksheet& sheet, std::vector<Area> areas);
    Range(Worksheet& sheet, const Area& area) : Range(sheet, std::vector<Area>{area}) {}

    Worksheet& worksheet() const { return *m_sheet; }
    const std::vector<Area>& areas() const { return m_areas; }
    const Area& area() const { return m_areas.front(); }

    std::string address() const;   // "$A$1:$B$2" (areas joined by ",")
    int row() const { return area().first_row; }
    int column() const { return area().first_col; }
    int count() const;             // cells in all areas
    int rows_count() const { return area().rows(); }
    int columns_count() const { return area().cols(); }

    // Cells(row, col) counted from the range's first cell; 1004 when outside the sheet.
    Range cells(int row, int col) const;
    Range entire_row() const;
    Range entire_column() const;
    Range merge_area() const;
    // End(direction) from the first cell, as Ctrl+arrow moves.
    Range end(int direction) const;

    // ---- values -------------------------------------------------------------------------
    Value value() const;
    // Every cell of the range receives the value; a text goes through typed input.
    void set_value(const Value& v) const;
    void set_value(std::string_view text) const { set_value(typed_input(text)); }
    void set_value(const char* text) const { set_value(typed_input(text)); }
    void set_value(const std::string& text) const { set_value(typed_input(text)); }
    void set_value(double number) const { set_value(Value{number}); }
    void set_value(int number) const { set_value(Value{static_cast<double>(number)}); }
    // FormulaR1C1 with a constant: the same typed input ("=..." stays text).
    void set_formula_r1c1(std::string_view text) const { set_value(typed_input(text)); }
    void clear_contents() const;

    // ---- format -------------------------------------------------------------------------
    FontRef font() const;
    InteriorRef interior() const;
    BorderRef borders(int index) const;
    BordersRef borders() const;
    CharactersRef characters(int start, int length) const;

    std::string number_format() const;
    void set_number_format(std::string_view format) const;

    int horizontal_alignment() const;
    int vertical_alignment() const;
    bool wrap_text() const;
    int orientation() const;
    bool add_indent() const;
    int indent_level() const;
    bool shrink_to_fit() const;
    int reading_order() const;
    void set_horizontal_alignment(int a) const;
    void set_vertical_alignment(int a) const;
    void set_wrap_text(bool on) const;
    void set_orientation(int degrees) const;   // -90 to 90; refused (1004) otherwise
    void set_add_indent(bool on) const;
    void set_indent_level(int level) const;    // 0 to 250
    void set_shrink_to_fit(bool on) const;
    void set_reading_order(int order) const;

    // Merge: one merged cell per area; the first value in reading order is kept in the
    // top-left cell, the other values are cleared. Merged areas that cross the range join it.
    void merge() const;
    void unmerge() const;
    bool merge_cells() const;                  // the first cell is part of a merged area
    void set_merge_cells(bool on) const { on ? merge() : unmerge(); }

    // Heights in points and widths in characters of the standard font, of the rows and
    // columns of the range; 0 hides them.
    double row_height() const;
    void set_row_height(double points) const;  // 0 to 409; refused (1004) otherwise
    double column_width() const;
    void set_column_width(double chars) const; // 0 to 255; refused (1004) otherwise
    bool hidden() const;                       // whole rows or whole columns
    void set_hidden(bool on) const;

    // Position and size in points.
    double top() const;
    double left() const;
    double width() const;
    double height() const;

    // ---- actions ------------------------------------------------------------------------
    // Select: the range, grown over merged areas that cross it, becomes the sheet's
    // selection with its first cell active. Refused (1004) when the sheet is not the active
    // sheet.
    void select() const;
    // Activate: inside the selection the active cell moves; outside it the cell is selected.
    void activate() const;
    // Copy to the application's clipboard, or straight to a destination (its first cell).
    void copy() const;
    void copy(const Range& destination) const;
    // Insert cells of the range's size: whole rows move down, whole columns right; other
    // ranges move by the shift given (xlShiftDown or xlShiftToRight, or 0 to choose by the
    // range's shape). New cells take their format from the row above or the column at the
    // left with xlFormatFromLeftOrAbove, from below or right with xlFormatFromRightOrBelow.
    void insert(int shift = 0, int copy_origin = xlFormatFromLeftOrAbove) const;
    // Delete the range's cells: whole rows move up, whole columns left, others by the shift
    // given (xlShiftUp or xlShiftToLeft, or 0 to choose).
    void delete_(int shift = 0) const;

private:
    Worksheet* m_sheet;
    std::vector<Area> m_areas;
};

// Font of a range, or of a run of characters of its first cell (Characters(start, length)).
class FontRef {
public:
    FontRef(const Range& range);
    FontRef(const Range& range, int start, int length);

    std::string name() const;
    double size() const;
    bool bold() const;
    bool italic() const;
    bool strikethrough() const;
    bool superscript() const;
    bool subscript() const;
    bool outline_font() const;
    bool shadow() const;
    int underline() const;
    long color() const;
    int theme_color() const;      // 0 when the colour is not a theme colour
    double tint_and_shade() const;
    int theme_font() const;
    std::string font_style() const;  // "Regular", "Bold", "Italic" or "Bold Italic"

    void set_name(std::string_view name);
    void set_size(double points);
    void set_bold(bool on);
    void set_italic(bool on);
    // The style word, in English or Italian: "Regular"/"Normale", "Bold"/"Grassetto",
    // "Italic"/"Corsivo", "Bold Italic"/"Grassetto Corsivo"; any other word is refused (1004).
    void set_font_style(std::string_view style);
    void set_strikethrough(bool on);
    void set_superscript(bool on);
    void set_subscript(bool on);
    void set_outline_font(bool on);
    void set_shadow(bool on);
    void set_underline(int style);
    void set_color(long color);
    void set_color_index(int index);
    void set_theme_color(int theme_color);
    // TintAndShade of the current colour (a theme colour keeps its theme).
    void set_tint_and_shade(double tint);
    void set_theme_font(int theme_font);

private:
    Font current() const;
    void change(const std::function<void(Font&)>& f) const;
    Range m_range;
    int m_start = 0;   // 0: the whole range
    int m_length = 0;
};

class InteriorRef {
public:
    explicit InteriorRef(const Range& range) : m_range(range) {}

    int pattern() const;
    long color() const;
    int color_index() const;   // xlNone when there is no fill
    int theme_color() const;
    double tint_and_shade() const;
    double pattern_tint_and_shade() const;

    void set_pattern(int pattern);          // xlSolid, xlNone or xlAutomatic (solid)
    void set_pattern_color_index(int index);
    void set_color(long color);             // a solid fill of that colour
    void set_color_index(int index);        // a palette colour; xlNone removes the fill
    void set_theme_color(int theme_color);
    void set_tint_and_shade(double tint);
    void set_pattern_tint_and_shade(double tint);

private:
    Range m_range;
};

// One border line group of a range: an outer edge, the inside lines, or a diagonal.
class BorderRef {
public:
    BorderRef(const Range& range, int index) : m_range(range), m_index(index) {}

    int line_style() const;   // of the first cell's line on that side
    int weight() const;
    long color() const;
    int color_index() const;

    void set_line_style(int style);   // xlLineStyleNone removes the lines
    void set_weight(int weight);      // a line appears (continuous) when there was none
    void set_color(long color);
    void set_color_index(int index);
    void set_tint_and_shade(double tint);

private:
    void change(const std::function<void(Edge&)>& f) const;
    Edge first() const;
    Range m_range;
    int m_index;
};

// Every line group of a range at once (Borders without an index): the four edges and the
// inside lines.
class BordersRef {
public:
    explicit BordersRef(const Range& range) : m_range(range) {}
    void set_line_style(int style);
    void set_weight(int weight);
    void set_color(long color);
    void set_color_index(int index);

private:
    Range m_range;
};

class CharactersRef {
public:
    CharactersRef(const Range& range, int start, int length)
        : m_range(range), m_start(start), m_length(length) {}
    FontRef font() const { return FontRef(m_range, m_start, m_length); }
    std::string text() const;

private:
    Range m_range;
    int m_start, m_length;
};


}  // namespace xl
