// WorksheetPart.cpp — the worksheet part.
#include "xl/writer/WorksheetPart.h"

#include "base/Text.h"
#include "xl/Workbook.h"

#include <cmath>

namespace xl::writer {

// Converts a width in characters to the file's width, which includes 5 pixels of padding. It
// rounds to whole pixels, then cuts down to 1/256 of a character: 8.43 characters at 7 pixels give
// 64 pixels, then 64 / 7 = 9.1428..., stored as 9.140625. digit_px must be positive.
double file_column_width(double chars, int digit_px) {
    if (chars <= 0) return 0;
    double px = std::floor(chars * digit_px + 5 + 0.5);
    return std::floor(px / digit_px * 256.0) / 256.0;
}

// <sheetViews><sheetView ...><selection .../></sheetView></sheetViews>
void write_sheet_view(XmlWriter& w, const Worksheet& sheet, bool tab_selected) {
    std::string& out = w.buffer();
    out += "<sheetViews><sheetView";
    if (!sheet.display_gridlines()) out += " showGridLines=\"0\"";
    if (tab_selected) out += " tabSelected=\"1\"";
    out += " workbookViewId=\"0\">";
    std::string sqref;
    // Several selected areas become one list separated by blanks; the test avoids a blank at the
    // front.
    for (const Area& a : sheet.selection_areas()) {
        if (!sqref.empty()) sqref += ' ';
        sqref += relative_address(a);
    }
    w.empty("selection", {{"activeCell", cell_name(sheet.active_row(), sheet.active_col())}, {"sqref", sqref}});
    out += "</sheetView></sheetViews>";
}

// <cols><col min max width [customWidth] [hidden] [style]/></cols>, equal neighbours joined.
void write_cols(XmlWriter& w, const Worksheet& sheet, StylesPart& styles) {
    const auto& cols = sheet.column_map();
    if (cols.empty()) return;
    const Workbook& book = sheet.parent();
    int digit = book.max_digit_width();
    // The reverse of file_column_width: points to pixels at 96 dpi, less the padding, divided by
    // the digit width. With 7-pixel digits, 48 points are 64 pixels, or 59 / 7 = 8.43 characters.
    double default_chars = (book.default_column_width_points() / 0.75 - 5) / digit;
    struct Run {
        int first, last;
        double width;
        bool custom, hidden;
        int style;
    };
    std::vector<Run> runs;
    for (const auto& [c, info] : cols) {
        // A column without its own width, such as one that is only hidden, takes the default width
        // but is not marked custom. Calling styles.xf here registers the format, and -1 stands for
        // no style.
        Run r{c, c, file_column_width(info.width.value_or(default_chars), digit), info.width.has_value(),
              info.hidden, info.format ? static_cast<int>(styles.xf(*info.format)) : -1};
        // A column with nothing to say is left out, and the gap it leaves also ends the current
        // run.
        if (!info.width && !info.hidden && !info.format) continue;
        if (!runs.empty()) {
            Run& last = runs.back();
            // Joining needs the columns in ascending order and every property equal. Columns 2, 3
            // and 4 with the same settings become one entry with min 2 and max 4.
            if (last.last + 1 == c && last.width == r.width && last.custom == r.custom &&
                last.hidden == r.hidden && last.style == r.style) {
                last.last = c;
                continue;
            }
        }
        runs.push_back(r);
    }
    // The map can hold entries and still yield no run; the schema does not allow an empty <cols>.
    if (runs.empty()) return;
    std::string& out = w.buffer();
    out += "<cols>";
    for (const Run& r : runs) {
        out += "<col min=\"" + std::to_string(r.first) + "\" max=\"" + std::to_string(r.last) + "\" width=\"" +
               num(r.width) + "\"";
        if (r.style >= 0) out += " style=\"" + std::to_string(r.style) + "\"";
        if (r.hidden) out += " hidden=\"1\"";
        if (r.custom) out += " customWidth=\"1\"";
        out += "/>";
    }
    out += "</cols>";
}

// <mergeCells count><mergeCell ref/></mergeCells>
void write_merge_cells(XmlWriter& w, const Worksheet& sheet) {
    if (sheet.merges().empty()) return;
    w.start("mergeCells", {{"count", std::to_string(sheet.merges().size())}});
    for (const Area& a : sheet.merges()) w.empty("mergeCell", {{"ref", relative_address(a)}});
    w.end("mergeCells");
}

// Puts the three sections into one string, each behind its position code. Left "A" and right "B"
// give "&LA&RB", and an empty section leaves no code. If all are empty the result is empty, which
// the caller uses to leave the element out.
std::string header_footer_text(const std::string& left, const std::string& center, const std::string& right) {
    std::string s;
    if (!left.empty()) s += "&L" + left;
    if (!center.empty()) s += "&C" + center;
    if (!right.empty()) s += "&R" + right;
    return s;
}

// <printOptions/> <pageMargins/> <pageSetup/> <headerFooter/>, margins in inches; the paper
// always, the scale when it is not 100 %.
void write_print_settings(XmlWriter& w, const PageSetup& p) {
    if (p.center_horizontally() || p.center_vertically()) {
        std::string& out = w.buffer();
        out += "<printOptions";
        if (p.center_horizontally()) out += " horizontalCentered=\"1\"";
        if (p.center_vertically()) out += " verticalCentered=\"1\"";
        out += "/>";
    }
    // Margins are held in points, 72 to the inch, so 72 is written as 1.
    w.empty("pageMargins", {{"left", num(p.left_margin() / 72)}, {"right", num(p.right_margin() / 72)},
                            {"top", num(p.top_margin() / 72)}, {"bottom", num(p.bottom_margin() / 72)},
                            {"header", num(p.header_margin() / 72)}, {"footer", num(p.footer_margin() / 72)}});
    std::string& out = w.buffer();
    out += "<pageSetup paperSize=\"" + std::to_string(p.paper_size()) + "\"";
    if (p.zoom() != 100) out += " scale=\"" + std::to_string(p.zoom()) + "\"";
    // The number counts only together with useFirstPageNumber below, so both attributes hang on
    // the same test.
    if (p.first_page_number() != xlAutomatic) out += " firstPageNumber=\"" + std::to_string(p.first_page_number()) + "\"";
    out += p.orientation() == xlLandscape ? " orientation=\"landscape\"" : " orientation=\"portrait\"";
    if (p.first_page_number() != xlAutomatic) out += " useFirstPageNumber=\"1\"";
    out += p.draft() ? " draft=\"1\"/>" : " draft=\"0\"/>";
    std::string header = header_footer_text(p.left_header(), p.center_header(), p.right_header());
    std::string footer = header_footer_text(p.left_footer(), p.center_footer(), p.right_footer());
    if (header.empty() && footer.empty()) return;
    w.start("headerFooter");
    if (!header.empty()) w.element("oddHeader", sheet_text(header));
    if (!footer.empty()) w.element("oddFooter", sheet_text(footer));
    w.end("headerFooter");
}

// <rowBreaks count manualBreakCount><brk id max man/></rowBreaks>; a break above row r has
// the id r - 1 (the last row of the page before it).
void write_row_breaks(XmlWriter& w, const HPageBreaks& breaks) {
    if (breaks.rows().empty()) return;
    // Every break listed here is manual, so the total and the manual count are the same number.
    std::string n = std::to_string(breaks.rows().size());
    w.start("rowBreaks", {{"count", n}, {"manualBreakCount", n}});
    // A break above row 21 gets the id 20. The max of 16383 is the last column counted from zero,
    // so the break spans the full width of the sheet.
    for (int r : breaks.rows())
        w.empty("brk", {{"id", std::to_string(r - 1)}, {"max", "16383"}, {"man", "1"}});
    w.end("rowBreaks");
}

namespace {

// The sheet is asked only for top and left edges: the bottom of a cell is the top edge of the row
// below, and its right side the left edge of the next column. For row 2, column 2 these are
// top_edge(3, 2) and left_edge(2, 3), so neighbours agree on their common line. A null edge leaves
// the side unset; diagonals are filled in by StylesPart::xf.
BorderSet border_of(const Worksheet& s, int r, int c) {
    BorderSet b;
    if (const Edge* e = s.top_edge(r, c)) b.top = *e;
    if (const Edge* e = s.top_edge(r + 1, c)) b.bottom = *e;
    if (const Edge* e = s.left_edge(r, c)) b.left = *e;
    if (const Edge* e = s.left_edge(r, c + 1)) b.right = *e;
    return b;
}

void write_cell(std::string& out, const Worksheet& sheet, int r, int c, const Cell& cell, StylesPart& styles,
                SharedStrings& strings) {
    std::uint32_t xf = styles.xf(cell.format, border_of(sheet, r, c));
    bool empty = is_empty(cell.value);
    // A cell with no value and the default format carries no information. An empty cell with a
    // format or border must still be written, or its look would be lost.
    if (empty && xf == 0) return;
    out += "<c r=\"";
    out += cell_name(r, c);
    out += '"';
    if (xf) {
        out += " s=\"";
        out += std::to_string(xf);
        out += '"';
    }
    if (empty) {
        out += "/>";
        return;
    }
    if (const double* d = std::get_if<double>(&cell.value)) {
        out += "><v>";
        out += num(*d);
        out += "</v></c>";
    } else if (const bool* b = std::get_if<bool>(&cell.value)) {
        out += " t=\"b\"><v>";
        out += *b ? '1' : '0';
        out += "</v></c>";
    } else {
        // Whatever is neither number nor boolean must be a string by now; std::get throws if it is
        // not. The cell stores only the index of its text in the shared strings.
        const std::string& text = std::get<std::string>(cell.value);
        std::uint32_t id = cell.char_fonts.empty()
                               ? strings.add(text)
                               : strings.add_rich(text, cell.char_fonts, sheet.parent().formats());
        out += " t=\"s\"><v>";
        out += std::to_string(id);
        out += "</v></c>";
    }
}

}  // namespace

// Writes one sheet and, on the way, adds its formats to styles and its texts to strings. The xml()
// of both must therefore be taken after the last sheet. The calls follow the element order the
// schema prescribes, so a new element has to go in its proper place.
std::string worksheet_xml(const Worksheet& sheet, StylesPart& styles, SharedStrings& strings, bool tab_selected,
                          const std::string& drawing_rid) {
    XmlWriter w;
    w.declaration();
    w.start("worksheet", {{"xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main"},
                          {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}});
    int last_row = sheet.last_row(), last_col = sheet.last_column();
    // An empty sheet still gets a valid area of one cell, because both ends are held at 1 or more.
    Area used{1, 1, std::max(1, last_row), std::max(1, last_col)};
    // The min keeps the area from turning upside down when the first stored row lies below the
    // last used one.
    if (!sheet.row_map().empty()) used.first_row = std::min(used.last_row, sheet.row_map().begin()->first);
    w.empty("dimension", {{"ref", relative_address(used)}});
    write_sheet_view(w, sheet, tab_selected);
    w.empty("sheetFormatPr", {{"defaultRowHeight", num(sheet.parent().default_row_height())}});
    write_cols(w, sheet, styles);

    std::string& out = w.buffer();
    out += "<sheetData>";
    for (const auto& [r, info] : sheet.row_map()) {
        bool has_cells = !info.cells.empty();
        // A row is written if it has cells, a height, a format or is hidden; the rest are skipped.
        if (!has_cells && !info.height && !info.hidden && !info.format) continue;
        out += "<row r=\"" + std::to_string(r) + "\"";
        // customFormat tells the reader to apply the row's style, which covers the cells of the
        // row that are not written.
        if (info.format) out += " s=\"" + std::to_string(styles.xf(*info.format)) + "\" customFormat=\"1\"";
        if (info.height) out += " ht=\"" + num(*info.height) + "\" customHeight=\"1\"";
        if (info.hidden) out += " hidden=\"1\"";
        if (!has_cells) {
            out += "/>";
            continue;
        }
        out += '>';
        for (const auto& [c, cell] : info.cells) write_cell(out, sheet, r, c, cell, styles, strings);
        out += "</row>";
    }
    out += "</sheetData>";
    write_merge_cells(w, sheet);
    write_print_settings(w, sheet.page_setup());
    write_row_breaks(w, sheet.h_page_breaks());
    // An empty id means that the sheet has no drawing. The r: prefix depends on the namespace
    // declared on the root element.
    if (!drawing_rid.empty()) w.empty("drawing", {{"r:id", drawing_rid}});
    w.end("worksheet");
    return w.take();
}

}  // namespace xl::writer
