// Showcase.cpp — the workbooks of the file tests.
#include "Showcase.h"

#include "base/Text.h"

namespace xl::showcase {
namespace {

// Draws the outer edges and the inside lines of r as continuous lines and lets the caller choose
// the weight of the inside horizontal ones alone. With xlHairline the ranking rows get hairlines
// between them, while the frame and the column lines stay thin. A caller that wants another line
// inside the block must draw it after this call.
void box(Range r, int inside_h = xlThin) {
    for (int b : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal}) {
        r.borders(b).set_line_style(xlContinuous);
        r.borders(b).set_color_index(0);
        r.borders(b).set_tint_and_shade(0);
        r.borders(b).set_weight(b == xlInsideHorizontal ? inside_h : xlThin);
    }
}

// Writes the title and gives it five character runs that join without a gap: Z at 1, enta at 2 to
// 5, seven spaces at 6 to 12, C at 13, ontest at 14 to 19. A change of the text means recounting
// every start and length. Both sheets set the font of the whole title before calling this, so the
// cell keeps its own size of 20 beneath the runs.
void title_runs(Range a1) {
    a1.set_formula_r1c1("Zenta       Contest");
    struct Run {
        int start, len;
        double size;
        long color;  // -1: theme colour 1
        bool bold;
    };
    // The low three bytes of a colour are blue, green and red. -16711936 is FF00FF00 in hex, so
    // green, and -16776961 is FF0000FF, so red. The -1 is only a marker of this table and never
    // reaches set_color.
    for (Run r : {Run{1, 1, 28, -16711936, true}, Run{2, 4, 14, -1, true}, Run{6, 7, 10, -1, false},
                  Run{13, 1, 28, -16776961, true}, Run{14, 6, 14, -1, true}}) {
        FontRef f = a1.characters(r.start, r.len).font();
        f.set_name("segoe Print");
        // Grassetto is the Italian style name for bold. The run of spaces keeps the style the cell
        // already has.
        if (r.bold) f.set_font_style("Grassetto");
        f.set_size(r.size);
        if (r.color == -1) f.set_theme_color(xlThemeColorLight1);
        else f.set_color(r.color);
        f.set_underline(xlUnderlineStyleNone);
    }
}

}  // namespace

void ranking_sheet(Application& app, Worksheet& s, int rows) {
    // The window calls, and the select and paste of the page blocks, act on the active sheet, so s
    // has to be selected first.
    s.select();
    app.active_window().set_display_gridlines(false);
    s.columns("A:Z").set_column_width(6);
    s.range("A1:P200").font().set_size(8);
    s.range("A1:P200").font().set_name("Arial");
    // Entry c - 1 belongs to column c. The 0 hides column I, which still receives its values
    // below; columns N to Z keep the width of 6.
    const double widths[] = {5, 14, 10, 7, 10, 8, 13, 8, 0, 12, 5, 8, 12};
    for (int c = 1; c <= 13; ++c) s.columns(c).set_column_width(widths[c - 1]);
    for (const char* col : {"A", "D", "I", "N"}) s.columns(col).set_horizontal_alignment(xlCenter);
    s.rows(1).set_row_height(50);
    s.rows(2).set_row_height(25);
    s.rows("5:750").set_row_height(11.25);
    // The text goes to G3, but the merge of D3:J3 below makes it the value of D3, the top left
    // cell of the merged block.
    s.cells(3, 7).set_value("Per informazioni: organiser@example.org");
    s.cells(2, 1).set_value("Categoria UNICA   - 144 MHz - 2024");
    Range a2 = s.range("A2:M2");
    a2.merge();
    a2.font().set_size(14);
    a2.set_horizontal_alignment(xlCenter);
    a2.set_vertical_alignment(xlCenter);
    // The first nine characters are the word Categoria, set in italics (Corsivo) at 10 points.
    // This follows the size of 14 for the whole range, which would otherwise cover the run.
    s.range("A2").characters(1, 9).font().set_font_style("Corsivo");
    s.range("A2").characters(1, 9).font().set_size(10);
    s.range("A3:C3").interior().set_color(rgb(213, 255, 232));
    s.range("A3:C3").merge();
    s.range("D3:J3").merge();
    s.range("D3:J3").set_horizontal_alignment(xlCenter);
    s.range("K3:M3").interior().set_color(rgb(255, 167, 167));
    s.range("K3:M3").merge();
    s.rows(3).set_row_height(11);
    const char* headings[] = {"n\xB0", "Call", "LOC", "QSO", "Scores", "Pwr", "DX", "Qrb DX", "", "Ricalcolato",
                              "error", "QRB err", "Punti QRB"};
    for (int c = 1; c <= 13; ++c) s.cells(4, c).set_value(headings[c - 1]);
    Range a1 = s.range("A1:M1");
    a1.font().set_bold(true);
    a1.font().set_size(20);
    a1.font().set_name("Segoe Print");
    a1.merge();
    a1.set_horizontal_alignment(xlCenter);
    a1.set_vertical_alignment(xlCenter);
    a1.interior().set_color(rgb(184, 175, 130));
    title_runs(s.range("A1"));
    box(s.range("A1:M4"));
    s.rows(4).set_row_height(21);
    s.range("A4:M4").set_horizontal_alignment(xlCenter);
    s.range("A4:M4").set_wrap_text(true);
    s.range("A4:M4").interior().set_color(rgb(242, 242, 242));
    // Many numbers are passed as strings, some padded with blanks, so that the cell typing has to
    // recognise them. For k = 1, " 101" in D5 and "  19993" in E5 are saved as numbers, while " Y"
    // stays text with its blank.
    for (int k = 1; k <= rows; ++k) {
        int r = 4 + k;
        s.cells(r, 1).set_value(k);
        s.cells(r, 2).set_value("I" + std::to_string(k % 10) + "CALL" + std::to_string(k));
        s.cells(r, 3).set_value("JN45AB");
        s.cells(r, 4).set_value(" " + std::to_string(100 + k));
        s.cells(r, 5).set_value("  " + std::to_string(20000 - k * 7));
        s.cells(r, 6).set_value(" 100");
        // Every seventh row carries the star that the note under the table explains; k = 7 puts it
        // in G11.
        s.cells(r, 7).set_value(k % 7 ? " IK2XYZ     " : "*IK2XYZ     ");
        s.cells(r, 8).set_value(std::to_string(500 + k));
        s.cells(r, 9).set_value(" Y");
        s.cells(r, 10).set_value(std::to_string(19000 - k * 7));
        s.cells(r, 11).set_value(std::to_string(k % 3));
        s.cells(r, 12).set_value(std::to_string(k * 3));
        s.cells(r, 13).set_value(std::to_string(18000 - k * 7));
    }
    // Searches upward from the bottom of column A, which each ranking row fills. With 130 rows the
    // result is 134.
    int last = s.cells(kMaxRows, 1).end(xlUp).row();
    Range table = s.range("A5:M" + std::to_string(last));
    box(table, xlHairline);
    s.range("H5:M" + std::to_string(last)).set_number_format("#,##0");
    // Page blocks, as the pagination makes them.
    for (int k = 1; k <= 4; ++k) {
        int b = 65 + 66 * (k - 1);
        // Exactly 60 rows make no block, so no page is started that has headings but no ranking
        // rows.
        if (rows <= 60 * k) break;
        // The inserted rows take over the format of the row above, grid lines included, which is
        // why the separator's lines are removed further down.
        s.rows(std::to_string(b) + ":" + std::to_string(b + 5)).insert(xlShiftDown, xlFormatFromLeftOrAbove);
        // Whole rows are copied so that their heights come along: row 70 gets the 21 of row 4. The
        // paste goes to the selection, hence the select between copy and paste.
        s.rows("1:4").copy();
        s.rows(std::to_string(b + 2) + ":" + std::to_string(b + 5)).select();
        s.paste();
        app.set_cut_copy_mode(false);
        // The break is added before the active cell. A67 therefore leaves rows 1 to 66 on the
        // first page and starts the next one with the repeated title.
        s.range("A" + std::to_string(b + 2)).activate();
        app.active_window().h_page_breaks().add(app.active_cell());
        Range sep = s.range("A" + std::to_string(b) + ":M" + std::to_string(b + 1));
        for (int i : {xlDiagonalDown, xlDiagonalUp, xlEdgeLeft, xlEdgeRight, xlInsideVertical, xlInsideHorizontal})
            sep.borders(i).set_line_style(xlLineStyleNone);
        // The separator's top edge is also the bottom edge of the last ranking row, so the
        // hairline under row 64 becomes thin and closes the table there.
        for (int i : {xlEdgeTop, xlEdgeBottom}) {
            sep.borders(i).set_line_style(xlContinuous);
            sep.borders(i).set_weight(xlThin);
        }
        sep.interior().set_pattern(xlNone);
        s.cells(b, 7).set_value(" ( * = QSO Error )");
    }
    // Searched again because the page blocks have moved the table down: 134 becomes 146 for 130
    // rows, and the note lands in row 147. The separators write only to column G and do not affect
    // this search.
    int footnote = s.cells(kMaxRows, 1).end(xlUp).row() + 1;
    s.cells(footnote, 7).set_value(" ( * = QSO Error )");
    PageSetup& p = s.page_setup();
    p.set_left_footer("Zenta 2024 - v1.0");
    p.set_center_footer(" Data contest = 2024.01.21");
    p.set_right_footer("pag. &P di &N");
    p.set_left_margin(inches_to_points(0));
    p.set_right_margin(inches_to_points(0));
    // The margins from here on are 15, 10, 8 and 8 mm expressed in inches; the page setup takes
    // points.
    p.set_top_margin(inches_to_points(0.590551181102362));
    p.set_bottom_margin(inches_to_points(0.393700787401575));
    p.set_header_margin(inches_to_points(0.31496062992126));
    p.set_footer_margin(inches_to_points(0.31496062992126));
    p.set_center_horizontally(true);
    p.set_orientation(xlPortrait);
    s.range("A1").select();
}

// Calls through app reach the active sheet, calls through s or all reach that sheet, so each group
// of app calls depends on the select before it. The sheet all must already hold its ranking,
// because the place to append is found from its column A. It is the active sheet on return.
void statistics_sheet(Application& app, Workbook& book, Worksheet& all) {
    Worksheet& s = book.sheets().add_after(book.sheets().item(book.sheets().count()));
    s.set_name("2IT-STAT");
    s.select();
    app.active_window().set_display_gridlines(false);
    app.columns("A:AZ").set_column_width(7);
    s.range("A1:AZ200").font().set_size(8);
    s.range("A1:AZ200").font().set_name("Arial");
    app.columns("A:AZ").set_horizontal_alignment(xlCenter);
    app.rows("1:1").set_row_height(50);
    app.rows("2:2").set_row_height(25);
    app.rows("3:3").set_row_height(18);
    app.rows("5:750").set_row_height(11.25);
    Range title = s.range("A1:P1");
    title.font().set_bold(true);
    title.font().set_size(20);
    title.merge();
    title.set_vertical_alignment(xlCenter);
    title.interior().set_color(rgb(180, 212, 217));
    app.range("A1:M1").select();
    title_runs(app.active_cell());
    box(app.range("A1:P3"));
    s.range("A2").set_value("Categoria  144  MHz - Gennaio  2024");
    s.range("G3").set_value("Statistica");
    s.range("B4").set_value("Partecipazione per call area");
    s.range("A2:P2").merge();
    s.range("A2:P2").font().set_size(14);
    s.range("G3:K3").merge();
    s.range("A3:F3").merge();
    s.range("A3:F3").interior().set_color(rgb(0, 176, 80));
    s.range("L3:P3").merge();
    s.range("L3:P3").interior().set_color(rgb(255, 0, 0));
    // Call-area table.
    s.range("B4:O4").merge();
    s.range("B5:O5").font().set_name("Bookman Old Style");
    s.range("B5:O5").font().set_bold(true);
    // Later heights replace earlier ones: these rows had 11.25 until now, and rows 18 to 37 change
    // once more for the grid.
    app.rows("5:8").set_row_height(17);
    app.rows("9:150").set_row_height(13);
    box(app.range("B5:O8"));
    app.range("B5:O5").select();
    app.selection().interior().set_pattern(xlSolid);
    app.selection().interior().set_theme_color(xlThemeColorAccent4);
    app.selection().interior().set_tint_and_shade(0.599993896298105);
    // Drawn after the box, which made this edge thin.
    Range a6 = app.range("A6:O6");
    a6.borders(xlEdgeBottom).set_line_style(xlContinuous);
    a6.borders(xlEdgeBottom).set_weight(xlHairline);
    const char* areas[] = {"I 0", "IX1", "I 1", "I 2", "I 3", "IN3", "IV3", "I 4", "I 5", "I 6", "I 7", "I 8", "IT9", "IS0"};
    s.range("A6").set_value("NO Log");
    s.range("A7").set_value("LOG");
    s.range("A8").set_value("Totali");
    for (int c = 2; c <= 15; ++c) {
        s.cells(5, c).set_value(areas[c - 2]);
        // The first row of the table is the difference of the other two: c = 2 gives 16 on air, 6
        // logs and 10 without a log. The difference is 2c + 6, so it stays positive in every
        // column.
        int on_air = 10 + 3 * c, logs = 4 + c;
        s.cells(8, c).set_value(std::to_string(on_air));
        s.cells(7, c).set_value(std::to_string(logs));
        s.cells(6, c).set_value(on_air - logs);
    }
    // Square grid.
    Range grid = s.range("A18:P37");
    for (int b : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight}) {
        grid.borders(b).set_line_style(xlContinuous);
        grid.borders(b).set_color_index(xlAutomatic);
    }
    for (int b : {xlInsideVertical, xlInsideHorizontal}) {
        grid.borders(b).set_line_style(xlContinuous);
        // In hex this is FFF0B000: blue F0, green B0, red 00, a light blue.
        grid.borders(b).set_color(-1003520);
        grid.borders(b).set_weight(xlHairline);
    }
    // These red lines lie where the letters of the square names change: below rows 22 and 32,
    // right of column C and left of column N. They replace inner lines of the grid, so they have
    // to follow the loop above.
    for (const char* r : {"A22:P22", "A32:P32"}) {
        s.range(r).borders(xlEdgeBottom).set_color(-16776961);
        s.range(r).borders(xlEdgeBottom).set_weight(xlMedium);
    }
    s.range("C18:C37").borders(xlEdgeRight).set_color(-16776961);
    s.range("C18:C37").borders(xlEdgeRight).set_weight(xlMedium);
    s.range("N18:N37").borders(xlEdgeLeft).set_color(-16776961);
    s.range("N18:N37").borders(xlEdgeLeft).set_weight(xlMedium);
    app.rows("18:37").set_row_height(17);
    // The letters come from the position against the red lines, the digits from column and row.
    // A18 becomes IO74 and P37 becomes KM25.
    for (int r = 18; r <= 37; ++r)
        for (int c = 1; c <= 16; ++c) {
            std::string name;
            name += c <= 3 ? 'I' : c <= 13 ? 'J' : 'K';
            name += r <= 22 ? 'O' : r <= 32 ? 'N' : 'M';
            name += static_cast<char>('0' + (c + 6) % 10);
            // The 100 keeps the left operand positive. Row 37 gives 85 and the digit 5; without it
            // -15 % 10 would be -5 and the character would fall below '0'.
            name += static_cast<char>('0' + (22 - r + 100) % 10);
            s.cells(r, c).set_value(name);
        }
    grid.font().set_size(7);
    grid.set_vertical_alignment(xlCenter);
    for (auto [r, c] : {std::pair{27, 8}, std::pair{28, 8}, std::pair{31, 9}, std::pair{26, 10}})
        s.cells(r, c).interior().set_color_index(6);
    s.cells(27, 9).interior().set_color(255);
    s.range("A17:P17").merge();
    s.range("A17").set_value("Mappa degli squares collegati, in rosso gli squares del qso DX (se il DX \xE8 fuori mappa, non \xE8 visibile)");
    // Outline shapes over the grid.
    auto one = s.shapes().build_freeform(msoEditingAuto, 243, 472.5);
    one.add_nodes(msoSegmentCurve, msoEditingAuto, 260, 430, 300, 420.75, 312.75, 420.75);
    one.add_nodes(msoSegmentCurve, msoEditingAuto, 340, 440, 420, 520, 432, 531.75);
    one.add_nodes(msoSegmentCurve, msoEditingAuto, 400, 560, 380, 594, 365.25, 594);
    one.add_nodes(msoSegmentLine, msoEditingAuto, 299.25, 490.5);
    one.add_nodes(msoSegmentCurve, msoEditingAuto, 280, 480, 250, 470, 243, 472.5);
    one.convert_to_shape().select();
    // Without a fill the squares under the outline stay readable.
    app.selected_shape().fill().visible = false;
    app.selected_shape().line().visible = true;
    app.selected_shape().line().weight = 1.25;
    auto two = s.shapes().build_freeform(msoEditingAuto, 255, 548.25);
    two.add_nodes(msoSegmentCurve, msoEditingAuto, 254.5, 544.9, 258.4, 533.4, 252, 528);
    two.add_nodes(msoSegmentCurve, msoEditingAuto, 278.2, 527.9, 276.9, 547.4, 276, 547.5);
    two.add_nodes(msoSegmentLine, msoEditingAuto, 268.5, 548.25);
    two.add_nodes(msoSegmentCurve, msoEditingAuto, 252, 553.3, 254, 556.7, 255, 548.25);
    two.add_nodes(msoSegmentLine, msoEditingAuto, 255, 548.25);
    two.convert_to_shape().select();
    app.selected_shape().fill().visible = false;
    app.selected_shape().line().weight = 1.5;
    // Column chart of the call-area table.
    app.range("B5:O8").select();
    // The new chart has to be selected, as active_chart is asked for it next.
    s.shapes().add_chart().select();
    Chart& chart = app.active_chart();
    // The sheet name starts with a digit and contains a hyphen, so the reference needs it in
    // quotes.
    chart.set_source_data(app.range("'2IT-STAT'!$B$5:$O$8"));
    chart.set_chart_type(xlColumnClustered);
    chart.delete_legend();
    chart.set_element(msoElementChartTitleAboveChart);
    chart.delete_title();
    // The frame is measured from cells, so it follows changes of row height or column width above
    // it.
    Range target = app.range("A39:P50");
    Shape& frame = s.chart_objects(1);
    frame.set_top(target.cells(1, 1).top());
    frame.set_left(target.cells(1, 1).left());
    frame.set_width(target.width());
    frame.set_height(target.height());
    chart.set_element(msoElementDataLabelOutSideEnd);
    app.range("P50").select();
    app.range("K51:P51").select();
    app.selection().merge();
    app.selection().interior().set_color(12611584);
    app.active_cell().set_formula_r1c1("LOG non pervenuti");
    app.selection().font().set_theme_color(xlThemeColorDark1);
    app.range("A51:E51").merge();
    app.range("A51:E51").interior().set_color(12566463);
    app.range("A51").set_value("Log totali");
    s.range("I52").set_value(0.4567);
    s.range("I52").set_number_format("0.0%");
    // Move 13 columns right, then append rows 1 to 52 to the all-in-one sheet.
    app.columns("A:P").select();
    app.selection().insert(xlShiftToRight, xlFormatFromLeftOrAbove);
    app.columns("N:P").select();
    app.selection().delete_(xlShiftToLeft);
    app.range("N1:AC1").select();
    all.select();
    // Taken before the paste, since it fixes the break, the target rows and the end of the first
    // print area. A ranking of 30 rows gives 34.
    int last = all.cells(kMaxRows, 1).end(xlUp).row();
    app.rows(last + 1).select();
    app.active_window().h_page_breaks().add(app.active_cell());
    s.select();
    app.rows("1:52").select();
    app.selection().copy();
    app.range("N52").select();
    all.select();
    // The target has as many rows as were copied, 52. Pasting whole rows brings their heights with
    // them.
    app.rows(std::to_string(last + 1) + ":" + std::to_string(last + 52)).select();
    all.paste();
    app.range("N" + std::to_string(last + 52)).select();
    // Column N now ends with the "Log totali" label of row 51, so with last = 34 this is 85.
    int end_n = all.cells(kMaxRows, 14).end(xlUp).row();
    // Two areas joined by a comma: the ranking in A:M, then the statistics in N:AC below and to
    // the right of it.
    all.page_setup().set_print_area("$A$1:$M$" + std::to_string(last) + ",$N$" + std::to_string(last + 1) + ":$AC$" +
                                    std::to_string(end_n));
}

}  // namespace xl::showcase
