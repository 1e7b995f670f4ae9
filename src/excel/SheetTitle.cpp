// SheetTitle.cpp — the title block of a ranking sheet (rows 1 to 4) and the character runs of
// its title and subtitle.
#include "excel/ExcelWindow.h"

namespace excel {
namespace {

using namespace xl;

// One stretch of characters with its own font; start counts from 1, so {2, 4} covers characters 2
// to 5.
struct Run {
    int start, length;
    const char* name;
    const char* style;   // nullptr: not set
    double size;
    long color;          // -1: theme colour 1, white under the default theme
};

// The positions refer to text already in the cell, so the text must be written first. With title
// set, effects such as strikethrough and shadow are switched off; otherwise tint and theme font
// are reset instead.
void apply_runs(const Range& cell, std::initializer_list<Run> runs, bool title) {
    for (const Run& r : runs) {
        FontRef f = cell.characters(r.start, r.length).font();
        f.set_name(r.name);
        if (r.style) f.set_font_style(r.style);
        f.set_size(r.size);
        if (r.color < 0) f.set_theme_color(xlThemeColorDark1);
        else f.set_color(r.color);
        f.set_underline(xlUnderlineStyleNone);
        if (title) {
            f.set_strikethrough(false);
            f.set_superscript(false);
            f.set_subscript(false);
            f.set_outline_font(false);
            f.set_shadow(false);
        } else {
            f.set_tint_and_shade(0);
            f.set_theme_font(xlThemeFontNone);
        }
    }
}

void solid_fill(const Range& r, long color) {
    InteriorRef i = r.interior();
    i.set_pattern(xlSolid);
    i.set_pattern_color_index(xlAutomatic);
    i.set_color(color);
    i.set_tint_and_shade(0);
}

}  // namespace

// Formats rows 2 to 4 and writes no text. RankingSheet is addressed directly here, while
// FormatSubtitleRow and Macro2 go through the application's selection, so the ranking sheet has to
// be the active one.
void ExcelWindow::FormatTitleRows() {
    Range a2 = RankingSheet->range("A2:M2");
    a2.merge();
    a2.font().set_size(14);
    a2.font().set_bold(false);
    a2.set_horizontal_alignment(xlCenter);
    a2.set_vertical_alignment(xlCenter);
    a2.font().set_color(rgb(0, 0, 0));
    a2.font().set_tint_and_shade(0);
    FormatSubtitleRow();
    // Macro2 counts characters, so A2 must already hold its subtitle. It follows the cell-wide
    // size 14, which would level the 10-point first word if set later.
    if (ExportBandCode == m_app.profile.BandCode) Macro2();
    Range d3 = RankingSheet->range("D3:J3");
    d3.merge();
    d3.font().set_size(8);
    d3.set_horizontal_alignment(xlCenter);
    d3.set_vertical_alignment(xlCenter);
    Range a4 = RankingSheet->range("A4:M4");
    a4.set_horizontal_alignment(xlCenter);
    a4.set_vertical_alignment(xlCenter);
    a4.interior().set_color(rgb(242, 242, 242));
}

void ExcelWindow::FormatSubtitleRow() {
    Application& app = *ExcelApp;
    app.range("A3:C3").select();
    solid_fill(app.selection(), rgb(213, 255, 232));
    app.selection().merge();
    app.range("D3:J3").select();
    app.selection().set_horizontal_alignment(xlCenter);
    app.selection().set_vertical_alignment(xlCenter);
    app.selection().set_wrap_text(false);
    app.selection().merge();
    app.range("K3:M3").select();
    solid_fill(app.selection(), rgb(255, 167, 167));
    app.selection().merge();
    // FormatTitleBlock fills the same cells with another colour, so the one that stays is that of
    // whichever method ran last.
    RankingSheet->range("A1:M1").interior().set_color(rgb(221, 217, 196));
    app.rows(3).set_row_height(11);
}

void ExcelWindow::FormatTitleBlock() {
    Application& app = *ExcelApp;
    Range a1 = RankingSheet->range("A1:M1");
    a1.font().set_bold(true);
    a1.font().set_size(20);
    a1.font().set_name("Segoe Print");
    a1.merge();
    a1.set_horizontal_alignment(xlCenter);
    a1.set_vertical_alignment(xlCenter);
    a1.interior().set_color(rgb(184, 175, 130));
    // The cell-wide font comes before Macro1, whose runs then recolour and resize the title piece
    // by piece. Swapped, black would cover the green and red initials.
    app.range("A1:M1").font().set_color(rgb(0, 0, 0));
    Macro1();
    app.range("A1:M4").select();
    for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal}) {
        BorderRef b = app.selection().borders(edge);
        b.set_line_style(xlContinuous);
        b.set_color_index(0);
        b.set_tint_and_shade(0);
        b.set_weight(xlThin);
    }
    app.rows(4).set_row_height(21);
    app.range("A4:M4").select();
    app.selection().set_horizontal_alignment(xlCenter);
    app.selection().set_vertical_alignment(xlCenter);
    app.selection().set_wrap_text(true);
    // Row 4 stays unmerged, so each of the thirteen columns A to M keeps a cell of its own there.
    app.selection().unmerge();
}

// The title "Zenta       Contest" in A1 with its runs.
void ExcelWindow::Macro1() {
    Application& app = *ExcelApp;
    app.range("A1:M1").select();
    // Z is character 1, "enta" 2 to 5, the seven spaces 6 to 12, C 13 and "ontest" 14 to 19.
    // Changing the words or the number of spaces means changing the runs below too.
    app.active_cell().set_formula_r1c1("Zenta       Contest");
    apply_runs(app.active_cell(),
               {{1, 1, "segoe Print", "Grassetto", 28, rgb(0, 255, 0)},
                {2, 4, "segoe Print", "Grassetto", 14, -1},
                {6, 7, "segoe Print", nullptr, 10, -1},
                {13, 1, "segoe Print", "Grassetto", 28, rgb(255, 0, 0)},
                {14, 6, "segoe Print", "Grassetto", 14, -1}},
               true);
}

// The category sheet's subtitle: its first word small and italic.
void ExcelWindow::Macro2() {
    Application& app = *ExcelApp;
    app.range("A2:M2").select();
    // The runs cover characters 1 to 9 and 10 to 26 of A2, whatever the text there is.
    apply_runs(app.active_cell(),
               {{1, 9, "Arial", "Corsivo", 10, rgb(0, 0, 0)}, {10, 17, "Arial", "Normale", 14, rgb(0, 0, 0)}}, false);
}

// A call-area sheet's subtitle: band, area and month by fixed positions.
void ExcelWindow::Macro3() {
    Application& app = *ExcelApp;
    app.range("A2:P2").select();
    // Each run starts where the one before ends: 1 to 8, 9 to 24, then 25 to 36. A subtitle with a
    // part of another width would get its fonts in the wrong places.
    apply_runs(app.active_cell(),
               {{1, 8, "Arial", "Corsivo", 10, rgb(0, 0, 0)},
                {9, 16, "Times New Roman", "Normale", 14, rgb(0, 0, 0)},
                {25, 12, "Arial", "Normale", 10, rgb(0, 0, 0)}},
               false);
}

}  // namespace excel
