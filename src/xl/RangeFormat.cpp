// RangeFormat.cpp — fonts, character runs, fills, border lines, alignment and number
// formats of a range.
#include "xl/Application.h"
#include "xl/Errors.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include "base/Text.h"

#include <algorithm>

namespace xl {
namespace {

// Turns a failed palette lookup into a refusal. The setters call it before they change a cell, so
// a bad index leaves the formats untouched.
Color color_from_index(int index) {
    Color c;
    if (!Color::from_index(index, c)) raise(kRefused, "ColorIndex out of range");
    return c;
}

// This is a plain range test, so it relies on the theme constants being numbered without gaps
// between these two.
void check_theme(int theme_color) {
    if (theme_color < xlThemeColorDark1 || theme_color > xlThemeColorFollowedHyperlink)
        raise(kRefused, "ThemeColor out of range");
}

// Whole rows and columns are bounded to what the sheet holds for border lines.
Area bounded(const Worksheet& sheet, const Area& a) {
    // The tests read the area given while the copy is cut, so an area of whole rows and whole
    // columns is cut both ways. For row 3 of a sheet whose last column is 8 the result is columns
    // 1 to 8. The minimum of 1 keeps the area valid on an empty sheet.
    Area b = a;
    if (a.whole_rows()) b.last_col = std::max(1, sheet.last_column());
    if (a.whole_columns()) b.last_row = std::max(1, sheet.last_row());
    return b;
}

bool valid_line_style(int s) {
    switch (s) {
        case xlContinuous: case xlDash: case xlDashDot: case xlDashDotDot: case xlDot:
        case xlDouble: case xlSlantDashDot: case xlLineStyleNone:
            return true;
        default:
            return false;
    }
}

bool valid_weight(int w) { return w == xlHairline || w == xlThin || w == xlMedium || w == xlThick; }

// A line that appears through a setting other than its style is a continuous thin line.
void make_present(Edge& e) {
    // A line already there is left as it is, so a new weight or colour keeps its style. An absent
    // one is reset first, so that nothing left in it shows up with the new line.
    if (!e.present()) {
        e = Edge{};
        e.line_style = xlContinuous;
        e.weight = xlThin;
    }
}

}  // namespace

// ---- font -------------------------------------------------------------------------------

FontRef Range::font() const { return FontRef(*this); }
InteriorRef Range::interior() const { return InteriorRef(*this); }
BorderRef Range::borders(int index) const { return BorderRef(*this, index); }
BordersRef Range::borders() const { return BordersRef(*this); }
CharactersRef Range::characters(int start, int length) const { return CharactersRef(*this, start, length); }

FontRef::FontRef(const Range& range) : m_range(range) {}
// Zero in m_start means the whole range, so a run has to start at 1 or later. Without the clamp, a
// start of 0 would format the range instead of a run of characters.
FontRef::FontRef(const Range& range, int start, int length)
    : m_range(range), m_start(std::max(1, start)), m_length(length) {}

Font FontRef::current() const {
    Worksheet& s = m_range.worksheet();
    int r = m_range.row(), c = m_range.column();
    // A run reads the font of its first character. When the cell has no character fonts, or the
    // run starts past them, the font of the cell's format answers instead.
    if (m_start) {
        const Cell* cell = s.find_cell(r, c);
        if (cell && !cell->char_fonts.empty() &&
            static_cast<std::size_t>(m_start) <= cell->char_fonts.size())
            return s.parent().formats().font(cell->char_fonts[static_cast<std::size_t>(m_start - 1)]);
    }
    return s.format_of(r, c).font;
}

// The font setters come through here. f may run many times, on fonts that differ from one another,
// so it should set its own property and leave the rest; the setters check their input before the
// call.
void FontRef::change(const std::function<void(Font&)>& f) const {
    Worksheet& s = m_range.worksheet();
    if (!m_start) {
        for (const Area& a : m_range.areas()) {
            // Both steps are needed: the first changes the cell format, the second the characters
            // that carry fonts of their own. With the first alone, those characters would keep the
            // old setting.
            s.change_format(a, [&](CellFormat& fmt) { f(fmt.font); });
            s.change_run_fonts(a, f);
        }
        return;
    }
    // Characters(start, length) of the first cell.
    Cell& cell = s.cell_at(m_range.row(), m_range.column());
    FormatTable& table = s.parent().formats();
    const std::string* text = std::get_if<std::string>(&cell.value);
    if (!text) {
        // A cell without text has no characters of its own: the run is the whole cell.
        s.change_format(cell_area(m_range.row(), m_range.column()),
                        [&](CellFormat& fmt) { f(fmt.font); });
        return;
    }
    // Positions count from 1 outside and from 0 here. Start 3 and length 4 on a text of 5 give
    // first = 2 and last = min(5, 6) = 5, so the characters at 2, 3 and 4 change.
    const std::size_t len = text->size();
    std::size_t first = static_cast<std::size_t>(m_start - 1);
    // A run past the end, or without length, changes nothing. The test also keeps a negative
    // length from turning into a huge unsigned number in the next step.
    if (first >= len || m_length <= 0) return;
    std::size_t last = std::min(len, first + static_cast<std::size_t>(m_length));
    // The list holds one font id for each character. If its size does not match the text, it is
    // filled with the cell's own font, so characters outside the run keep their look.
    if (cell.char_fonts.size() != len)
        cell.char_fonts.assign(len, table.intern_font(table.get(cell.format).font));
    for (std::size_t i = first; i < last; ++i) {
        // The font is changed as a copy and interned again. Ids are shared, so changing the
        // table's entry itself would alter other characters with the same id.
        Font font = table.font(cell.char_fonts[i]);
        f(font);
        cell.char_fonts[i] = table.intern_font(font);
    }
}

std::string FontRef::name() const { return current().name; }
double FontRef::size() const { return current().size; }
bool FontRef::bold() const { return current().bold; }
bool FontRef::italic() const { return current().italic; }
bool FontRef::strikethrough() const { return current().strikethrough; }
bool FontRef::superscript() const { return current().superscript; }
bool FontRef::subscript() const { return current().subscript; }
bool FontRef::outline_font() const { return current().outline; }
bool FontRef::shadow() const { return current().shadow; }
int FontRef::underline() const { return current().underline; }
long FontRef::color() const { return current().color.as_long(); }
int FontRef::theme_color() const {
    Font f = current();
    return f.color.kind == Color::Kind::Theme ? f.color.theme : 0;
}
double FontRef::tint_and_shade() const { return current().color.tint; }
int FontRef::theme_font() const { return current().theme_font; }
// Built from the two flags and given in English, even when the style was set with an Italian word.
// set_font_style() accepts each of these four answers.
std::string FontRef::font_style() const {
    Font f = current();
    if (f.bold && f.italic) return "Bold Italic";
    if (f.bold) return "Bold";
    if (f.italic) return "Italic";
    return "Regular";
}

void FontRef::set_name(std::string_view name) {
    if (name.empty()) raise(kRefused, "Font.Name empty");
    std::string n(name);
    change([&](Font& f) { f.name = n; });
}
void FontRef::set_size(double points) {
    if (points < 1 || points > 409) raise(kRefused, "Font.Size out of range");
    change([&](Font& f) { f.size = points; });
}
void FontRef::set_bold(bool on) { change([&](Font& f) { f.bold = on; }); }
void FontRef::set_italic(bool on) { change([&](Font& f) { f.italic = on; }); }
// Case and outer blanks do not matter. One word sets both flags, so "bold" also turns italic off.
// An unknown word is refused before a font is changed.
void FontRef::set_font_style(std::string_view style) {
    std::string s = base::lower(base::trim(style));
    bool bold, italic;
    if (s == "regular" || s == "normal" || s == "normale") bold = false, italic = false;
    else if (s == "bold" || s == "grassetto") bold = true, italic = false;
    else if (s == "italic" || s == "corsivo") bold = false, italic = true;
    else if (s == "bold italic" || s == "grassetto corsivo") bold = true, italic = true;
    else raise(kRefused, "FontStyle: no such style " + std::string(style));
    change([&](Font& f) {
        f.bold = bold;
        f.italic = italic;
    });
}
void FontRef::set_strikethrough(bool on) { change([&](Font& f) { f.strikethrough = on; }); }
void FontRef::set_superscript(bool on) {
    // A font is not left both raised and lowered: turning one on turns the other off. Turning one
    // off does not touch the other.
    change([&](Font& f) {
        f.superscript = on;
        if (on) f.subscript = false;
    });
}
void FontRef::set_subscript(bool on) {
    change([&](Font& f) {
        f.subscript = on;
        if (on) f.superscript = false;
    });
}
void FontRef::set_outline_font(bool on) { change([&](Font& f) { f.outline = on; }); }
void FontRef::set_shadow(bool on) { change([&](Font& f) { f.shadow = on; }); }
void FontRef::set_underline(int style) {
    switch (style) {
        case xlUnderlineStyleNone: case xlUnderlineStyleSingle: case xlUnderlineStyleDouble:
        case xlUnderlineStyleSingleAccounting: case xlUnderlineStyleDoubleAccounting:
            break;
        default:
            raise(kRefused, "Font.Underline: no such style");
    }
    change([&](Font& f) { f.underline = style; });
}
void FontRef::set_color(long color) {
    Color c = Color::from_long(color);
    change([&](Font& f) { f.color = c; });
}
void FontRef::set_color_index(int index) {
    Color c = color_from_index(index);
    change([&](Font& f) { f.color = c; });
}
void FontRef::set_theme_color(int theme_color) {
    check_theme(theme_color);
    // The whole colour is replaced, its tint included, so a tint has to be set after the colour
    // and not before.
    change([&](Font& f) { f.color = Color::from_theme(theme_color); });
}
void FontRef::set_tint_and_shade(double tint) {
    if (tint < -1 || tint > 1) raise(kRefused, "TintAndShade out of range");
    change([&](Font& f) {
        // A tint needs a colour to act on. With none set, or an automatic one, a tint of 0 changes
        // nothing and another tint starts from black.
        if (f.color.kind == Color::Kind::None || f.color.kind == Color::Kind::Automatic) {
            if (tint == 0) return;
            f.color = Color::from_long(0);
        }
        f.color.tint = tint;
    });
}
void FontRef::set_theme_font(int theme_font) {
    if (theme_font < xlThemeFontNone || theme_font > xlThemeFontMinor) raise(kRefused, "ThemeFont");
    change([&](Font& f) { f.theme_font = theme_font; });
}

std::string CharactersRef::text() const {
    Value v = m_range.value();
    std::string s = value_text(v);
    // A start outside the text or a length below 1 gives the empty text, which also keeps substr
    // from being called past the end. A length that runs over is cut by substr: start 4 and length
    // 10 on "abcde" give "de".
    if (m_start < 1 || static_cast<std::size_t>(m_start) > s.size() || m_length <= 0) return {};
    return s.substr(static_cast<std::size_t>(m_start - 1), static_cast<std::size_t>(m_length));
}

// ---- interior ---------------------------------------------------------------------------

namespace {
// The fill setters pass through here. f gets the current fill of the formats in an area, so what
// it does not set stays as it was.
void change_fill(const Range& range, const std::function<void(Fill&)>& f) {
    for (const Area& a : range.areas())
        range.worksheet().change_format(a, [&](CellFormat& fmt) { f(fmt.fill); });
}
Fill first_fill(const Range& range) { return range.worksheet().format_of(range.row(), range.column()).fill; }
}  // namespace

int InteriorRef::pattern() const { return first_fill(m_range).pattern; }
long InteriorRef::color() const {
    Fill f = first_fill(m_range);
    // Without a fill the colour reads as white, 16777215 being 255 in all three channels, whatever
    // the colour field holds.
    return f.pattern == xlNone ? 16777215 : f.color.as_long();
}
int InteriorRef::color_index() const {
    Fill f = first_fill(m_range);
    if (f.pattern == xlNone) return xlNone;
    // A fill whose colour has no palette index, such as one without a number stored there, reads
    // as xlAutomatic; xlNone is kept for no fill.
    return f.color.index ? f.color.index : xlAutomatic;
}
int InteriorRef::theme_color() const {
    Fill f = first_fill(m_range);
    return f.color.kind == Color::Kind::Theme ? f.color.theme : 0;
}
double InteriorRef::tint_and_shade() const { return first_fill(m_range).color.tint; }
double InteriorRef::pattern_tint_and_shade() const { return first_fill(m_range).pattern_tint; }

void InteriorRef::set_pattern(int pattern) {
    if (pattern == xlNone) {
        // Removing the fill resets the whole record, so its colours and tints do not come back
        // with a later pattern.
        change_fill(m_range, [](Fill& f) { f = Fill{}; });
    } else if (pattern == xlSolid || pattern == xlAutomatic) {
        change_fill(m_range, [](Fill& f) {
            f.pattern = xlSolid;
            // A colour set earlier is kept; white is put in just when there is none, so that a
            // solid fill has a colour to show.
            if (!f.color.is_set()) f.color = Color::from_long(16777215);
        });
    } else {
        raise(kRefused, "Interior.Pattern: only solid fills");
    }
}
void InteriorRef::set_pattern_color_index(int index) {
    Color c = color_from_index(index);
    // Only the pattern's colour is stored. Unlike the colour setters below, this does not make a
    // fill appear.
    change_fill(m_range, [&](Fill& f) { f.pattern_color = c; });
}
void InteriorRef::set_color(long color) {
    Color c = Color::from_long(color);
    change_fill(m_range, [&](Fill& f) {
        // The pattern must be set along with the colour: while it is xlNone, color() answers white
        // and set_tint_and_shade() does nothing.
        f.pattern = xlSolid;
        f.color = c;
    });
}
void InteriorRef::set_color_index(int index) {
    if (index == xlNone) {
        set_pattern(xlNone);
        return;
    }
    Color c = color_from_index(index);
    change_fill(m_range, [&](Fill& f) {
        f.pattern = xlSolid;
        f.color = c;
    });
}
void InteriorRef::set_theme_color(int theme_color) {
    check_theme(theme_color);
    change_fill(m_range, [&](Fill& f) {
        f.pattern = xlSolid;
        f.color = Color::from_theme(theme_color);
    });
}
void InteriorRef::set_tint_and_shade(double tint) {
    if (tint < -1 || tint > 1) raise(kRefused, "TintAndShade out of range");
    change_fill(m_range, [&](Fill& f) {
        // A cell without a fill stays without one and the tint is dropped, so the colour has to be
        // set first.
        if (f.pattern != xlNone) f.color.tint = tint;
    });
}
void InteriorRef::set_pattern_tint_and_shade(double tint) {
    if (tint < -1 || tint > 1) raise(kRefused, "PatternTintAndShade out of range");
    change_fill(m_range, [&](Fill& f) { f.pattern_tint = tint; });
}

// ---- borders ----------------------------------------------------------------------------

void BorderRef::change(const std::function<void(Edge&)>& f) const {
    // Lines are stored as the top and left edges of cells. A bottom line is thus the top edge of
    // the row below, and a right line the left edge of the next column, so neighbouring cells
    // share one line and a change made from one side is seen from the other.
    Worksheet& s = m_range.worksheet();
    auto edit_top = [&](int r, int c) {
        // An edge that is not stored starts as an absent line. f works on a copy, which has to be
        // handed back to the sheet to take effect.
        Edge e = s.top_edge(r, c) ? *s.top_edge(r, c) : Edge{};
        f(e);
        s.set_top_edge(r, c, e);
    };
    auto edit_left = [&](int r, int c) {
        Edge e = s.left_edge(r, c) ? *s.left_edge(r, c) : Edge{};
        f(e);
        s.set_left_edge(r, c, e);
    };
    for (const Area& given : m_range.areas()) {
        Area a = bounded(s, given);
        switch (m_index) {
            case xlEdgeTop:
                for (int c = a.first_col; c <= a.last_col; ++c) edit_top(a.first_row, c);
                break;
            case xlEdgeBottom:
                // For A1:C4 this edits the top edges of row 5 in columns 1 to 3, the same lines
                // that are the top border of A5:C5.
                for (int c = a.first_col; c <= a.last_col; ++c) edit_top(a.last_row + 1, c);
                break;
            case xlEdgeLeft:
                for (int r = a.first_row; r <= a.last_row; ++r) edit_left(r, a.first_col);
                break;
            case xlEdgeRight:
                for (int r = a.first_row; r <= a.last_row; ++r) edit_left(r, a.last_col + 1);
                break;
            case xlInsideHorizontal:
                // Starts at the second row because the top of the first one is the outer edge.
                // Rows 2 to 4 give the tops of rows 3 and 4; a single row has no inside line and
                // the loop does not run.
                for (int r = a.first_row + 1; r <= a.last_row; ++r)
                    for (int c = a.first_col; c <= a.last_col; ++c) edit_top(r, c);
                break;
            case xlInsideVertical:
                // The same for columns: B to D give the left edges of C and D, and a single column
                // gives none.
                for (int r = a.first_row; r <= a.last_row; ++r)
                    for (int c = a.first_col + 1; c <= a.last_col; ++c) edit_left(r, c);
                break;
            case xlDiagonalDown:
            case xlDiagonalUp:
                // Diagonals belong to one cell and are not shared with a neighbour, so they are
                // kept in the cell format and not among the edges.
                s.change_format(a, [&](CellFormat& fmt) {
                    f(m_index == xlDiagonalDown ? fmt.diagonal_down : fmt.diagonal_up);
                });
                break;
            default:
                raise(kRefused, "Borders: no such border");
        }
    }
}

// Reads one line, that of the first cell, with the same mapping as change(): the bottom is looked
// up as the top of the row below, the right as the left of the next column. The two switches must
// stay in step.
Edge BorderRef::first() const {
    const Worksheet& s = m_range.worksheet();
    const Area& a = m_range.area();
    const Edge* e = nullptr;
    switch (m_index) {
        case xlEdgeTop: e = s.top_edge(a.first_row, a.first_col); break;
        case xlEdgeBottom: e = s.top_edge(a.last_row + 1, a.first_col); break;
        case xlEdgeLeft: e = s.left_edge(a.first_row, a.first_col); break;
        case xlEdgeRight: e = s.left_edge(a.first_row, a.last_col + 1); break;
        case xlInsideHorizontal:
            // In a range of one row the next row lies outside it, so its line must not be read as
            // an inside one; the result is then an absent line.
            if (a.rows() > 1) e = s.top_edge(a.first_row + 1, a.first_col);
            break;
        case xlInsideVertical:
            if (a.cols() > 1) e = s.left_edge(a.first_row, a.first_col + 1);
            break;
        case xlDiagonalDown: return s.format_of(a.first_row, a.first_col).diagonal_down;
        case xlDiagonalUp: return s.format_of(a.first_row, a.first_col).diagonal_up;
        default: raise(kRefused, "Borders: no such border");
    }
    // An edge that is not stored comes back as a default one, so the getters need no test for
    // null.
    return e ? *e : Edge{};
}

int BorderRef::line_style() const { return first().line_style; }
int BorderRef::weight() const { return first().weight; }
long BorderRef::color() const { return first().color.as_long(); }
int BorderRef::color_index() const {
    Edge e = first();
    // Three answers: xlNone without a line, the palette index when the colour has one, and
    // xlAutomatic for other colours.
    if (!e.present()) return xlNone;
    return e.color.index ? e.color.index : xlAutomatic;
}

void BorderRef::set_line_style(int style) {
    if (!valid_line_style(style)) raise(kRefused, "LineStyle: no such style");
    change([&](Edge& e) {
        if (style == xlLineStyleNone) {
            // The reset also drops weight and colour, so a line set later starts afresh as thin.
            e = Edge{};
            return;
        }
        // This has to come before the style is stored, because it sets xlContinuous on an absent
        // line. A line already there keeps its weight and colour and changes just its style.
        make_present(e);
        e.line_style = style;
    });
}
void BorderRef::set_weight(int weight) {
    if (!valid_weight(weight)) raise(kRefused, "Weight: no such weight");
    change([&](Edge& e) {
        make_present(e);
        e.weight = weight;
    });
}
void BorderRef::set_color(long color) {
    Color c = Color::from_long(color);
    change([&](Edge& e) {
        make_present(e);
        e.color = c;
    });
}
void BorderRef::set_color_index(int index) {
    // xlNone is handled first because it means removing the line and is not looked up in the
    // palette.
    if (index == xlNone) {
        set_line_style(xlLineStyleNone);
        return;
    }
    Color c = color_from_index(index);
    change([&](Edge& e) {
        make_present(e);
        e.color = c;
    });
}
void BorderRef::set_tint_and_shade(double tint) {
    if (tint < -1 || tint > 1) raise(kRefused, "TintAndShade out of range");
    change([&](Edge& e) {
        // A tint does not make a line appear, unlike a weight or a colour. On a line that is
        // present, 0 takes the tint away and leaves the colour.
        if (!e.present() || tint == 0) {
            if (e.present()) e.color.tint = 0;
            return;
        }
        // An unset or automatic colour is replaced with black, so that the tint has a fixed colour
        // to work on, as in FontRef::set_tint_and_shade().
        if (!e.color.is_set() || e.color.kind == Color::Kind::Automatic) e.color = Color::from_long(0);
        e.color.tint = tint;
    });
}

namespace {
// The diagonals are left out, so settings made through BordersRef do not touch them. On a single
// cell the two inside entries find no lines to change.
constexpr int kAllBorders[] = {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical,
                               xlInsideHorizontal};
}
void BordersRef::set_line_style(int style) {
    // The style is checked inside the first call before a line is changed, so a bad style is
    // refused with the borders intact.
    for (int i : kAllBorders) BorderRef(m_range, i).set_line_style(style);
}
void BordersRef::set_weight(int weight) {
    for (int i : kAllBorders) BorderRef(m_range, i).set_weight(weight);
}
void BordersRef::set_color(long color) {
    for (int i : kAllBorders) BorderRef(m_range, i).set_color(color);
}
void BordersRef::set_color_index(int index) {
    for (int i : kAllBorders) BorderRef(m_range, i).set_color_index(index);
}

// ---- alignment and number format --------------------------------------------------------

namespace {
// The alignment and number format setters come through here. f receives the format to edit and
// sets one field, so cells with different formats keep their other differences.
void change_cells(const Range& range, const std::function<void(CellFormat&)>& f) {
    for (const Area& a : range.areas()) range.worksheet().change_format(a, f);
}
// Returns a reference and not a copy; the getters take one field from it at once and do not hold
// on to it.
const CellFormat& first_format(const Range& range) {
    return range.worksheet().format_of(range.row(), range.column());
}
// The values allowed differ by direction: xlGeneral, xlFill and xlCenterAcrossSelection are
// accepted here but not by valid_vertical().
bool valid_horizontal(int a) {
    switch (a) {
        case xlGeneral: case xlLeft: case xlCenter: case xlRight: case xlFill: case xlJustify:
        case xlCenterAcrossSelection: case xlDistributed:
            return true;
        default:
            return false;
    }
}
bool valid_vertical(int a) {
    return a == xlTop || a == xlCenter || a == xlBottom || a == xlJustify || a == xlDistributed;
}
}  // namespace

std::string Range::number_format() const { return first_format(*this).number_format; }
void Range::set_number_format(std::string_view format) const {
    // An empty format means the default one, so number_format() reads "General" afterwards.
    std::string f = format.empty() ? "General" : std::string(format);
    change_cells(*this, [&](CellFormat& c) { c.number_format = f; });
}

int Range::horizontal_alignment() const { return first_format(*this).alignment.horizontal; }
int Range::vertical_alignment() const { return first_format(*this).alignment.vertical; }
bool Range::wrap_text() const { return first_format(*this).alignment.wrap; }
int Range::orientation() const { return first_format(*this).alignment.orientation; }
bool Range::add_indent() const { return first_format(*this).alignment.add_indent; }
int Range::indent_level() const { return first_format(*this).alignment.indent; }
bool Range::shrink_to_fit() const { return first_format(*this).alignment.shrink; }
int Range::reading_order() const { return first_format(*this).alignment.reading_order; }

void Range::set_horizontal_alignment(int a) const {
    if (!valid_horizontal(a)) raise(kRefused, "HorizontalAlignment: no such alignment");
    change_cells(*this, [&](CellFormat& c) { c.alignment.horizontal = a; });
}
void Range::set_vertical_alignment(int a) const {
    if (!valid_vertical(a)) raise(kRefused, "VerticalAlignment: no such alignment");
    change_cells(*this, [&](CellFormat& c) { c.alignment.vertical = a; });
}
void Range::set_wrap_text(bool on) const {
    change_cells(*this, [&](CellFormat& c) { c.alignment.wrap = on; });
}
void Range::set_orientation(int degrees) const {
    // Both ends are allowed: -90 and 90 pass, 91 is refused before a cell is changed.
    if (degrees < -90 || degrees > 90) raise(kRefused, "Orientation out of range");
    change_cells(*this, [&](CellFormat& c) { c.alignment.orientation = degrees; });
}
void Range::set_add_indent(bool on) const {
    change_cells(*this, [&](CellFormat& c) { c.alignment.add_indent = on; });
}
void Range::set_indent_level(int level) const {
    // A level of 0 is valid and takes the indent away.
    if (level < 0 || level > 250) raise(kRefused, "IndentLevel out of range");
    change_cells(*this, [&](CellFormat& c) { c.alignment.indent = level; });
}
void Range::set_shrink_to_fit(bool on) const {
    change_cells(*this, [&](CellFormat& c) { c.alignment.shrink = on; });
}
void Range::set_reading_order(int order) const {
    if (order != xlContext && order != xlLTR && order != xlRTL) raise(kRefused, "ReadingOrder");
    change_cells(*this, [&](CellFormat& c) { c.alignment.reading_order = order; });
}

}  // namespace xl
