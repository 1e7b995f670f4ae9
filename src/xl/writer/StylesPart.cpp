// StylesPart.cpp — the styles part.
#include "xl/writer/StylesPart.h"

#include "base/Text.h"
#include "xl/Value.h"

namespace xl::writer {

// The weight chooses the name for continuous lines and, for the dashed kinds, separates medium and
// thick from the rest: xlDash with xlThick gives "mediumDashed". Dotted, slanted and double lines
// ignore the weight, and an unknown line style falls back to "thin".
std::string line_style_name(const Edge& e) {
    bool heavy = e.weight == xlMedium || e.weight == xlThick;
    switch (e.line_style) {
        case xlContinuous:
            switch (e.weight) {
                case xlHairline: return "hair";
                case xlMedium: return "medium";
                case xlThick: return "thick";
                default: return "thin";
            }
        case xlDash: return heavy ? "mediumDashed" : "dashed";
        case xlDot: return "dotted";
        case xlDashDot: return heavy ? "mediumDashDot" : "dashDot";
        case xlDashDotDot: return heavy ? "mediumDashDotDot" : "dashDotDot";
        case xlSlantDashDot: return "slantDashDot";
        case xlDouble: return "double";
        default: return "thin";
    }
}

// The match is on the exact text, so a format that differs by one blank or letter case is not
// found. The -1 tells num_fmt_id to hand out a custom id.
int builtin_number_format(const std::string& f) {
    static const std::map<std::string, int> builtins = {
        {"General", 0}, {"0", 1}, {"0.00", 2}, {"#,##0", 3}, {"#,##0.00", 4}, {"0%", 9},
        {"0.00%", 10}, {"0.00E+00", 11}, {"@", 49}};
    auto it = builtins.find(f);
    return it == builtins.end() ? -1 : it->second;
}

// <color rgb|theme [tint]/>; automatic: <color auto="1"/>; not set: nothing.
void write_color(XmlWriter& w, std::string_view element, const Color& c) {
    switch (c.kind) {
        case Color::Kind::None:
            return;
        case Color::Kind::Automatic:
            w.empty(element, {{"auto", "1"}});
            return;
        case Color::Kind::Rgb:
            if (c.tint != 0)
                w.empty(element, {{"rgb", c.argb()}, {"tint", num(c.tint)}});
            else
                w.empty(element, {{"rgb", c.argb()}});
            return;
        // The model counts theme colours from 1 and the file from 0, so theme 5 is written as "4".
        // As with rgb, the tint is left out when it is zero.
        case Color::Kind::Theme:
            if (c.tint != 0)
                w.empty(element, {{"theme", std::to_string(c.theme - 1)}, {"tint", num(c.tint)}});
            else
                w.empty(element, {{"theme", std::to_string(c.theme - 1)}});
            return;
    }
}

// <font> in the fonts list, <rPr> in a rich text run.
void write_font(XmlWriter& w, const Font& f, bool run) {
    w.start(run ? "rPr" : "font");
    if (f.bold) w.empty("b");
    if (f.italic) w.empty("i");
    if (f.strikethrough) w.empty("strike");
    if (f.outline) w.empty("outline");
    if (f.shadow) w.empty("shadow");
    switch (f.underline) {
        // A bare <u/> means a single underline, as that is the attribute's default; no underline
        // writes no element at all.
        case xlUnderlineStyleSingle: w.empty("u"); break;
        case xlUnderlineStyleDouble: w.empty("u", {{"val", "double"}}); break;
        case xlUnderlineStyleSingleAccounting: w.empty("u", {{"val", "singleAccounting"}}); break;
        case xlUnderlineStyleDoubleAccounting: w.empty("u", {{"val", "doubleAccounting"}}); break;
        default: break;
    }
    // There is one vertAlign element, so superscript wins if both flags are set.
    if (f.superscript) w.empty("vertAlign", {{"val", "superscript"}});
    else if (f.subscript) w.empty("vertAlign", {{"val", "subscript"}});
    w.empty("sz", {{"val", num(f.size)}});
    write_color(w, "color", f.color);
    w.empty(run ? "rFont" : "name", {{"val", base::to_utf8(f.name)}});
    if (f.theme_font == xlThemeFontMajor) w.empty("scheme", {{"val", "major"}});
    if (f.theme_font == xlThemeFontMinor) w.empty("scheme", {{"val", "minor"}});
    w.end(run ? "rPr" : "font");
}

// <fill><patternFill .../></fill>
void write_fill(XmlWriter& w, const Fill& f) {
    w.start("fill");
    // Any pattern other than xlNone is written as a solid fill. A solid fill is painted with the
    // foreground colour, which is why the cell's colour goes into fgColor and not bgColor.
    if (f.pattern == xlNone) {
        w.empty("patternFill", {{"patternType", "none"}});
    } else {
        w.start("patternFill", {{"patternType", "solid"}});
        // write_color would write nothing for an unset colour and an auto attribute for an
        // automatic one, so both of these take the indexed colour instead. write_side makes the
        // same choice.
        if (f.color.kind == Color::Kind::Rgb || f.color.kind == Color::Kind::Theme)
            write_color(w, "fgColor", f.color);
        else
            w.empty("fgColor", {{"indexed", "64"}});
        w.empty("bgColor", {{"indexed", "64"}});
        w.end("patternFill");
    }
    w.end("fill");
}

namespace {
void write_side(XmlWriter& w, std::string_view name, const Edge& e) {
    // A missing side still gets its empty element, so a border has the same five children in the
    // same order whichever sides are set.
    if (!e.present()) {
        w.empty(name);
        return;
    }
    w.start(name, {{"style", line_style_name(e)}});
    if (e.color.kind == Color::Kind::Rgb || e.color.kind == Color::Kind::Theme)
        write_color(w, "color", e.color);
    else
        w.empty("color", {{"indexed", "64"}});
    w.end(name);
}
}  // namespace

// <border> with left, right, top, bottom, diagonal.
void write_border(XmlWriter& w, const BorderSet& b) {
    // The direction of a diagonal is an attribute of <border>, while its line is a single child
    // element shared by both directions.
    bool up = b.diagonal_up.present(), down = b.diagonal_down.present();
    if (up && down) w.start("border", {{"diagonalUp", "1"}, {"diagonalDown", "1"}});
    else if (up) w.start("border", {{"diagonalUp", "1"}});
    else if (down) w.start("border", {{"diagonalDown", "1"}});
    else w.start("border");
    write_side(w, "left", b.left);
    write_side(w, "right", b.right);
    write_side(w, "top", b.top);
    write_side(w, "bottom", b.bottom);
    // With both diagonals present, the style and colour of the downward one are used for both.
    // With neither, diagonal_up is not present and write_side writes the empty element.
    write_side(w, "diagonal", down ? b.diagonal_down : b.diagonal_up);
    w.end("border");
}

// <alignment .../>
void write_alignment(XmlWriter& w, const Alignment& a) {
    std::string& out = w.buffer();
    out += "<alignment";
    // Appends one attribute to the tag that is still open in the writer's buffer, so nothing else
    // may be written through w until the closing "/>" below.
    auto attr = [&](std::string_view k, const std::string& v) {
        out += ' ';
        out += k;
        out += "=\"" + v + "\"";
    };
    switch (a.horizontal) {
        case xlLeft: attr("horizontal", "left"); break;
        case xlCenter: attr("horizontal", "center"); break;
        case xlRight: attr("horizontal", "right"); break;
        case xlFill: attr("horizontal", "fill"); break;
        case xlJustify: attr("horizontal", "justify"); break;
        case xlCenterAcrossSelection: attr("horizontal", "centerContinuous"); break;
        case xlDistributed: attr("horizontal", "distributed"); break;
        // Other values write no attribute and leave the reader's default in force. The vertical
        // switch does the same, and there xlBottom needs no case because bottom is the file
        // format's default.
        default: break;
    }
    switch (a.vertical) {
        case xlTop: attr("vertical", "top"); break;
        case xlCenter: attr("vertical", "center"); break;
        case xlJustify: attr("vertical", "justify"); break;
        case xlDistributed: attr("vertical", "distributed"); break;
        default: break;
    }
    if (a.orientation > 0) attr("textRotation", std::to_string(a.orientation));
    // The file stores upward angles as 1 to 90 and downward ones as 91 to 180. An orientation of
    // -45 becomes 90 - (-45) = 135, and zero writes nothing.
    if (a.orientation < 0) attr("textRotation", std::to_string(90 - a.orientation));
    if (a.wrap) attr("wrapText", "1");
    if (a.indent) attr("indent", std::to_string(a.indent));
    if (a.shrink) attr("shrinkToFit", "1");
    if (a.reading_order == xlLTR) attr("readingOrder", "1");
    if (a.reading_order == xlRTL) attr("readingOrder", "2");
    out += "/>";
}

// Every id handed out by this class is an index into one of these lists, apart from number format
// ids, so entries are only ever appended. The final xf call relies on the font, fills and border
// being in place already; it creates cell format 0, which write_cell treats as the one that need
// not be mentioned.
StylesPart::StylesPart(const FormatTable& formats) : m_formats(&formats) {
    // The lists open with what every reader expects: the standard font, the two reserved
    // fills, the empty border, and the default cell format.
    m_fonts.push_back(formats.get(0).font);
    m_fills.push_back(Fill{});
    Fill gray;
    gray.pattern = -1;  // gray125, never matched by a cell's fill
    m_fills.push_back(gray);
    m_borders.push_back(BorderSet{});
    xf(0, BorderSet{});
}

// A linear search by value: equal fonts from different cell formats share one entry, and a new one
// goes to the end so that earlier ids stay valid.
int StylesPart::font_id(const Font& f) {
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == f) return static_cast<int>(i);
    m_fonts.push_back(f);
    return static_cast<int>(m_fonts.size() - 1);
}

int StylesPart::fill_id(const Fill& f) {
    // No fill maps straight to reserved slot 0. The search starts at 2 to pass over both reserved
    // slots, so the first real fill gets id 2.
    if (f.pattern == xlNone) return 0;
    for (std::size_t i = 2; i < m_fills.size(); ++i)
        if (m_fills[i] == f) return static_cast<int>(i);
    m_fills.push_back(f);
    return static_cast<int>(m_fills.size() - 1);
}

// Compares all six edges, diagonals included, so cells share an entry only if their whole border
// is equal. The empty border is found at 0.
int StylesPart::border_id(const BorderSet& b) {
    for (std::size_t i = 0; i < m_borders.size(); ++i)
        if (m_borders[i] == b) return static_cast<int>(i);
    m_borders.push_back(b);
    return static_cast<int>(m_borders.size() - 1);
}

int StylesPart::num_fmt_id(const std::string& f) {
    int builtin = builtin_number_format(f);
    if (builtin >= 0) return builtin;
    auto it = m_num_fmt_ids.find(f);
    if (it != m_num_fmt_ids.end()) return it->second;
    // Custom number formats are numbered from 164, above the range kept for built-in ones.
    // Built-in formats never enter m_num_fmts, so its size counts custom ones only: the first gets
    // 164, the second 165.
    int id = 164 + static_cast<int>(m_num_fmts.size());
    m_num_fmts.emplace_back(id, f);
    m_num_fmt_ids.emplace(f, id);
    return id;
}

// Turns a format id and the sides of a cell into an index in cellXfs, adding the font, fill,
// border and number format entries on first use. The result is remembered per pair, so asking for
// format 7 with the same border twice gives the same index. The key is the format id, not its
// content.
std::uint32_t StylesPart::xf(std::uint32_t format_id, const BorderSet& border) {
    BorderSet b = border;
    const CellFormat& fmt = m_formats->get(format_id);
    // Diagonals belong to the cell format, so they replace whatever the caller passed. This must
    // precede border_id, or the border would be looked up without them.
    b.diagonal_down = fmt.diagonal_down;
    b.diagonal_up = fmt.diagonal_up;
    int bid = border_id(b);
    auto key = std::make_pair(format_id, bid);
    auto it = m_xf_ids.find(key);
    if (it != m_xf_ids.end()) return it->second;
    // The entry keeps a pointer to the format, because xml() reads the alignment from it later.
    // The format table must outlive this object and leave its entries in place until then.
    Xf x{num_fmt_id(fmt.number_format), font_id(fmt.font), fill_id(fmt.fill), bid, &fmt};
    m_xfs.push_back(x);
    auto id = static_cast<std::uint32_t>(m_xfs.size() - 1);
    m_xf_ids.emplace(key, id);
    return id;
}

// Writes what the xf calls have collected, so it must run after the last sheet has asked for its
// formats. The order of the sections is fixed by the schema, and the order inside each list gives
// the ids their meaning.
std::string StylesPart::xml() const {
    XmlWriter w;
    w.declaration();
    w.start("styleSheet", {{"xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}});
    if (!m_num_fmts.empty()) {
        w.start("numFmts", {{"count", std::to_string(m_num_fmts.size())}});
        for (const auto& [id, code] : m_num_fmts)
            w.empty("numFmt", {{"numFmtId", std::to_string(id)}, {"formatCode", base::to_utf8(code)}});
        w.end("numFmts");
    }
    w.start("fonts", {{"count", std::to_string(m_fonts.size())}});
    for (const Font& f : m_fonts) write_font(w, f, false);
    w.end("fonts");
    w.start("fills", {{"count", std::to_string(m_fills.size())}});
    for (std::size_t i = 0; i < m_fills.size(); ++i) {
        // Slot 1 is written by hand, because write_fill would turn its marker pattern of -1 into a
        // solid fill.
        if (i == 1) {
            w.raw("<fill><patternFill patternType=\"gray125\"/></fill>");
            continue;
        }
        write_fill(w, m_fills[i]);
    }
    w.end("fills");
    w.start("borders", {{"count", std::to_string(m_borders.size())}});
    for (const BorderSet& b : m_borders) write_border(w, b);
    w.end("borders");
    // The single base format that every cell format below names with xfId="0"; the "Normal" style
    // further down points to it as well.
    w.start("cellStyleXfs", {{"count", "1"}});
    w.empty("xf", {{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}});
    w.end("cellStyleXfs");
    w.start("cellXfs", {{"count", std::to_string(m_xfs.size())}});
    const Alignment plain;
    for (const Xf& x : m_xfs) {
        // This is the writer's own buffer, so text added here and text added by write_alignment
        // land in the right order.
        std::string& out = w.buffer();
        out += "<xf numFmtId=\"" + std::to_string(x.num_fmt) + "\" fontId=\"" + std::to_string(x.font) +
               "\" fillId=\"" + std::to_string(x.fill) + "\" borderId=\"" + std::to_string(x.border) +
               "\" xfId=\"0\"";
        // Id 0 is the default in each list, so the apply flags are set only for parts that differ
        // from it.
        if (x.num_fmt) out += " applyNumberFormat=\"1\"";
        if (x.font) out += " applyFont=\"1\"";
        if (x.fill) out += " applyFill=\"1\"";
        if (x.border) out += " applyBorder=\"1\"";
        // Only an alignment that differs from a default-constructed one is written. It is a child
        // element, so the <xf> tag then stays open and needs its own end tag.
        bool aligned = !(x.format->alignment == plain);
        if (aligned) {
            out += " applyAlignment=\"1\">";
            write_alignment(w, x.format->alignment);
            out += "</xf>";
        } else {
            out += "/>";
        }
    }
    w.end("cellXfs");
    w.start("cellStyles", {{"count", "1"}});
    w.empty("cellStyle", {{"name", "Normal"}, {"xfId", "0"}, {"builtinId", "0"}});
    w.end("cellStyles");
    w.empty("dxfs", {{"count", "0"}});
    w.empty("tableStyles", {{"count", "0"}, {"defaultTableStyle", "TableStyleMedium2"},
                            {"defaultPivotStyle", "PivotStyleLight16"}});
    w.end("styleSheet");
    return w.take();
}

}  // namespace xl::writer
