// Border lines as shared edges, and rows and columns inserted, deleted, copied and pasted.
#include "xl/Application.h"
#include "xl/Errors.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

// Drives borders, row and column shifts, copying and chart placement through the object model,
// then reads the result from the sheet's stored edges, cells and anchors. Each test gets a new
// fixture, whose members are initialised in declaration order because the workbook comes from the
// application and the sheet from the workbook. A horizontal line is looked up as the edge over a
// cell and a vertical one as the edge left of it, so a line under row 6 is asked for at row 7.
// Tests build their layout first, since the later steps move or overwrite it.
class Sheet : public ::testing::Test {
protected:
    Application app;
    Workbook& book = app.workbooks().add();
    Worksheet& s = book.sheets().item(1);

    // An edge the sheet does not hold reads as a default Edge, so callers can ask present()
    // without testing a pointer.
    Edge top(int r, int c) const { return s.top_edge(r, c) ? *s.top_edge(r, c) : Edge{}; }
    Edge left(int r, int c) const { return s.left_edge(r, c) ? *s.left_edge(r, c) : Edge{}; }

    void box(const std::string& address, int weight) {
        // The four outer edges and the two inside directions together reach every horizontal and
        // vertical line of the range.
        for (int b : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal}) {
            s.range(address).borders(b).set_line_style(xlContinuous);
            s.range(address).borders(b).set_color_index(0);
            s.range(address).borders(b).set_weight(weight);
        }
    }
};

struct EdgeCase {
    const char* what;
    int row, col;
    bool horizontal;  // the edge over (row, col), else the edge left of it
    int style, weight;
    long color;       // -1: automatic
};

// The call-area table: thin box, then a hairline under A6:O6 that replaces the thin line over
// row 7; then the grid: hairlines inside A18:P37, and a medium red line under row 22 that
// beats the hairline over row 23.
TEST_F(Sheet, LaterSettingsOfASharedEdgeWin) {
    box("B5:O8", xlThin);
    // This range starts at column A, one column left of the box. The line under A6 is therefore
    // new, while under B6 to O6 it replaces the thin line already there.
    Range a6 = s.range("A6:O6");
    a6.borders(xlEdgeBottom).set_line_style(xlContinuous);
    a6.borders(xlEdgeBottom).set_weight(xlHairline);

    Range grid = s.range("A18:P37");
    for (int b : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight}) {
        grid.borders(b).set_line_style(xlContinuous);
        grid.borders(b).set_color_index(xlAutomatic);
    }
    for (int b : {xlInsideVertical, xlInsideHorizontal}) {
        grid.borders(b).set_line_style(xlContinuous);
        // The low 24 bits of a negative colour hold the RGB value: -1003520 + 16777216 = 15773696,
        // which is 240 * 65536 + 176 * 256 + 0.
        grid.borders(b).set_color(-1003520);  // RGB(0, 176, 240)
        grid.borders(b).set_tint_and_shade(0);
        grid.borders(b).set_weight(xlHairline);
    }
    // Must follow the grid loops: the edge under row 22 is also an inside horizontal of A18:P37,
    // and whichever setting comes last stays.
    Range r22 = s.range("A22:P22");
    r22.borders(xlEdgeBottom).set_line_style(xlContinuous);
    r22.borders(xlEdgeBottom).set_color(-16776961);  // RGB(255, 0, 0)
    r22.borders(xlEdgeBottom).set_weight(xlMedium);
    // The right edge of C is the left edge of D, so the table below looks for it in column 4, and
    // column 3 still shows the hairline.
    Range c = s.range("C18:C37");
    c.borders(xlEdgeRight).set_line_style(xlContinuous);
    c.borders(xlEdgeRight).set_color(-16776961);
    c.borders(xlEdgeRight).set_weight(xlMedium);

    const std::vector<EdgeCase> cases = {
        {"thin over B5", 5, 2, true, xlContinuous, xlThin, -1},
        {"hairline under B6 = over B7", 7, 2, true, xlContinuous, xlHairline, -1},
        {"hairline under A6 (new line)", 7, 1, true, xlContinuous, xlHairline, -1},
        {"thin under B7 stays", 8, 2, true, xlContinuous, xlThin, -1},
        {"light-blue hairline inside the grid", 20, 5, true, xlContinuous, xlHairline, rgb(0, 176, 240)},
        {"medium red under row 22 = over row 23", 23, 5, true, xlContinuous, xlMedium, rgb(255, 0, 0)},
        {"medium red right of C = left of D", 25, 4, false, xlContinuous, xlMedium, rgb(255, 0, 0)},
        {"hairline left of C", 25, 3, false, xlContinuous, xlHairline, rgb(0, 176, 240)},
        {"frame of the grid", 18, 7, true, xlContinuous, xlThin, -1},
        {"no line outside", 40, 7, true, xlLineStyleNone, xlThin, 0},
    };
    for (const auto& k : cases) {
        Edge e = k.horizontal ? top(k.row, k.col) : left(k.row, k.col);
        EXPECT_EQ(e.line_style, k.style) << k.what;
        // A missing line has no weight or colour to compare, so those two fields of the "no line
        // outside" row are placeholders.
        if (!e.present()) continue;
        EXPECT_EQ(e.weight, k.weight) << k.what;
        // A negative expectation asks just that the stored colour is not an RGB one. It covers
        // lines set with colour index 0, with xlAutomatic, and with no colour setting at all.
        if (k.color < 0)
            EXPECT_NE(e.color.kind, Color::Kind::Rgb) << k.what;
        else
            EXPECT_EQ(e.color.as_long(), k.color) << k.what;
    }
    // Both cells read the same line through the object model.
    EXPECT_EQ(s.range("B6").borders(xlEdgeBottom).weight(), xlHairline);
    EXPECT_EQ(s.range("B7").borders(xlEdgeTop).weight(), xlHairline);
    EXPECT_EQ(s.range("E22").borders(xlEdgeBottom).color(), rgb(255, 0, 0));
    EXPECT_EQ(s.range("E23").borders(xlEdgeTop).color(), rgb(255, 0, 0));
}

TEST_F(Sheet, LineStyleNoneRemovesALineAndAColourAloneMakesOne) {
    box("A5:M70", xlThin);
    // Inside verticals are the lines between columns of the range, so its outer left edge needs
    // the separate call that follows. Row 64 lies outside the range and keeps its lines.
    s.range("A65:M66").borders(xlInsideVertical).set_line_style(xlLineStyleNone);
    s.range("A65:M66").borders(xlEdgeLeft).set_line_style(xlLineStyleNone);
    EXPECT_FALSE(left(65, 2).present());
    EXPECT_FALSE(left(66, 1).present());
    EXPECT_TRUE(left(64, 2).present());
    // There is no line here beforehand. Setting the colour creates one with the default style and
    // weight, continuous and thin.
    s.range("B80").borders(xlEdgeTop).set_color_index(0);
    EXPECT_EQ(top(80, 2).line_style, xlContinuous);
    EXPECT_EQ(top(80, 2).weight, xlThin);
    s.range("B81").borders(xlDiagonalDown).set_line_style(xlLineStyleNone);
    EXPECT_FALSE(s.format_of(81, 2).diagonal_down.present());
    // An unknown border index and a weight that is not one of the defined ones both raise a run
    // error instead of being stored.
    EXPECT_THROW(s.range("A1").borders(13).set_line_style(xlContinuous), base::RunError);
    EXPECT_THROW(s.range("A1").borders(xlEdgeTop).set_weight(3), base::RunError);
}

// A ranking of 61 rows gets one page block: six rows inserted at 65 that take the format of
// row 64, the four title rows copied into 67 to 70, and a page break above 67.
TEST_F(Sheet, PaginationBlock) {
    s.range("A1:M1").merge();
    s.range("A1").set_value("Zenta       Contest");
    s.range("A1").characters(1, 1).font().set_size(28);
    s.rows(1).set_row_height(50);
    s.rows(4).set_row_height(21);
    s.range("A4:M4").interior().set_color(rgb(242, 242, 242));
    box("A1:M4", xlThin);
    // The 61 entries fill rows 5 to 65, below the four title rows, so entry k stands in row 4 + k.
    for (int k = 1; k <= 61; ++k) {
        s.cells(4 + k, 1).set_value(k);
        s.cells(4 + k, 2).set_value("CALL" + std::to_string(k));
    }
    box("A5:M65", xlThin);
    // The weight is changed after box() has drawn thin lines. The line between rows 64 and 65 thus
    // becomes a hairline, which the checks after the insertion rely on.
    s.range("A5:M65").borders(xlInsideHorizontal).set_weight(xlHairline);
    s.range("H5:M65").set_number_format("#,##0");
    // This break lies below the insertion point, so it has to travel with its row: 200 + 6 = 206.
    s.h_page_breaks().add(s.range("A200"));
    s.page_setup().set_print_area("$A$1:$M$65");

    // Entry 61 stood in row 65 and ends in row 71. The new rows 65 to 70 are blank but formatted,
    // and the print area grows from row 65 to row 71 because the insertion falls inside it.
    s.rows("65:70").insert(xlShiftDown, xlFormatFromLeftOrAbove);
    EXPECT_EQ(s.range("A71").value(), Value{61.0});  // the 61st row moved down by six
    EXPECT_TRUE(is_empty(s.range("A65").value()));
    EXPECT_EQ(s.range("H66").number_format(), "#,##0");  // format from the row above
    EXPECT_EQ(top(65, 3).weight, xlHairline);            // row 64 keeps its bottom line
    EXPECT_EQ(top(71, 3).weight, xlHairline);            // and row 71 its top line
    EXPECT_EQ(s.h_page_breaks().item(1), 206);
    EXPECT_EQ(s.page_setup().print_area(), "$A$1:$M$71");

    s.rows("1:4").copy();
    // paste() is called without a destination, so the selected rows decide where the four copied
    // rows land.
    s.rows("67:70").select();
    s.paste();
    app.set_cut_copy_mode(false);
    EXPECT_FALSE(app.cut_copy_mode());
    // The paste carries more than values: character fonts, the merge, fills and row heights arrive
    // too. Rows 1 and 4 map to 67 and 70, hence the heights 50 and 21.
    EXPECT_EQ(s.range("A67").value(), Value{std::string("Zenta       Contest")});
    EXPECT_EQ(s.range("A67").characters(1, 1).font().size(), 28);
    EXPECT_TRUE(s.range("M67").merge_cells());
    EXPECT_DOUBLE_EQ(s.range("A67").row_height(), 50);
    EXPECT_DOUBLE_EQ(s.range("A70").row_height(), 21);
    EXPECT_EQ(s.range("C70").interior().color(), rgb(242, 242, 242));
    EXPECT_EQ(top(71, 3).weight, xlThin);  // the copy's bottom line (row 4's) is thin
    // The break is added at the active cell, so A67 has to be activated first.
    s.range("A67").activate();
    s.h_page_breaks().add(app.active_cell());
    // Breaks are numbered by row and not by the order of adding: the new one at 67 comes before
    // the older one at 206.
    EXPECT_EQ(s.h_page_breaks().item(1), 67);
}

TEST_F(Sheet, DeletingRowsJoinsTheEdgesAndShrinksMerges) {
    for (int r = 1; r <= 10; ++r) s.cells(r, 1).set_value(r);
    // The two lines sit at the top and the bottom of the block that is about to go. Once rows 4
    // and 5 are deleted, both claim the edge over the new row 4.
    s.range("A3").borders(xlEdgeBottom).set_weight(xlThin);      // over row 4
    s.range("A6").borders(xlEdgeTop).set_weight(xlMedium);       // over row 6
    s.range("B2:B8").merge();
    s.rows("4:5").delete_();
    EXPECT_EQ(s.range("A4").value(), Value{6.0});
    EXPECT_EQ(top(4, 1).weight, xlMedium);  // the cells that moved up keep their line
    // The merge spanned rows 2 to 8 and loses the two deleted ones, leaving rows 2 to 6.
    EXPECT_EQ(s.range("B2").merge_area().address(), "$B$2:$B$6");
    s.range("C1:C2").merge();
    // Moving C2 down alone would tear C1:C2 apart, so the insertion is refused.
    EXPECT_THROW(s.range("C2:D2").insert(xlShiftDown), base::RunError);  // part of a merge
}

// The statistics layout moves 13 columns right: 16 columns inserted at A, then N:P deleted.
// Shapes and the chart's source move with their columns.
TEST_F(Sheet, ShiftingColumnsCarriesDrawingsAndChartSources) {
    s.set_name("2IT-STAT");
    // With equal widths of 35.25 points, x = 243 falls in the seventh column, as 6 * 35.25 = 211.5
    // and 7 * 35.25 = 246.75. The anchor check below depends on that.
    s.columns("A:AZ").set_column_width(7);
    for (int c = 2; c <= 15; ++c) {
        s.cells(5, c).set_value("H" + std::to_string(c));
        // The value encodes its origin: 95 found in AB8 later proves that it came from row 8,
        // column 15.
        for (int r = 6; r <= 8; ++r) s.cells(r, c).set_value(r * 10 + c);
    }
    s.range("B5:O8").borders(xlEdgeTop).set_weight(xlThin);
    s.range("A3:F3").merge();
    auto builder = s.shapes().build_freeform(msoEditingAuto, 243, 472.5);
    builder.add_nodes(msoSegmentCurve, msoEditingAuto, 241.3, 465.8, 243.4, 465.8, 238.5, 467.25);
    builder.add_nodes(msoSegmentLine, msoEditingAuto, 243, 472.5);
    Shape& outline = builder.convert_to_shape();
    // Stored before the shift, because outline refers to the live shape whose position changes.
    double left_before = outline.left(), width_before = outline.width();
    s.range("B5:O8").select();
    Shape& chart = s.shapes().add_chart();
    chart.chart().set_source_data(app.range("'2IT-STAT'!$B$5:$O$8"));
    ASSERT_EQ(chart.chart().series().size(), 3u);

    // Adding the chart selected it, so cells must be selected again before selection() can insert
    // columns.
    s.columns("A:P").select();
    app.selection().insert(xlShiftToRight, xlFormatFromLeftOrAbove);
    // N to P are three of the sixteen blank columns just inserted, so no content is lost. The net
    // shift is 16 - 3 = 13, which takes column B (2) to O (15) and column O (15) to AB (28).
    s.columns("N:P").delete_(xlShiftToLeft);
    EXPECT_EQ(s.range("O5").value(), Value{std::string("H2")});
    EXPECT_EQ(s.range("AB8").value(), Value{95.0});
    EXPECT_EQ(top(5, 15).weight, xlThin);
    EXPECT_EQ(s.range("N3").merge_area().address(), "$N$3:$S$3");
    // The shape moves by whole columns: its anchor column changes while its width stays the same.
    EXPECT_EQ(outline.from().col, 7 + 13);
    EXPECT_NEAR(outline.width(), width_before, 1e-9);
    EXPECT_GT(outline.left(), left_before);
    EXPECT_EQ(chart.chart().categories()->first_col, 15);
    // The third series is row 8 of the source. Its reference follows the cells, from B8:O8 to
    // O8:AB8.
    EXPECT_EQ(absolute_address(chart.chart().series()[2].values), "$O$8:$AB$8");
}

TEST_F(Sheet, WholeRowsCopiedToAnotherSheetKeepTheirRowNumbers) {
    Worksheet& all = book.sheets().item(2);
    s.range("A1:M1").merge();
    s.range("A1").set_value("title");
    s.range("A5:M9").borders(xlEdgeBottom).set_weight(xlThin);
    for (int r = 5; r <= 9; ++r) s.cells(r, 1).set_value(r - 4);
    s.cells(10, 7).set_value(" ( * = QSO Error )");
    // Column A ends at row 9, so last is 12. The three extra rows take in the remark in G10, which
    // a search of column A does not see.
    int last = s.cells(kMaxRows, 1).end(xlUp).row() + 3;
    s.rows("1:" + std::to_string(last)).copy();
    // The sheet must be active before its rows can be selected.
    all.select();
    all.rows("1:" + std::to_string(last)).select();
    all.paste();
    EXPECT_EQ(all.range("A1").value(), Value{std::string("title")});
    EXPECT_TRUE(all.range("H1").merge_cells());
    EXPECT_EQ(all.range("G10").value(), Value{std::string(" ( * = QSO Error )")});
    // The line drawn under row 9 is stored as the one over row 10.
    EXPECT_EQ(all.top_edge(10, 13)->weight, xlThin);
    // Copy with a destination, within one sheet.
    s.range("A5:B6").copy(s.range("D20"));
    EXPECT_EQ(s.range("D20").value(), Value{1.0});
    EXPECT_EQ(s.range("D21").value(), Value{2.0});
}

TEST_F(Sheet, ChartSourceLayout) {
    for (int c = 2; c <= 15; ++c) {
        s.cells(5, c).set_value("I " + std::to_string(c));
        for (int r = 6; r <= 8; ++r) s.cells(r, c).set_value(c + r);
    }
    Chart chart(s);
    // The source is wider than tall, 14 columns by 4 rows, so series run along the rows. The text
    // in row 5 becomes the categories, and the series have no name because B6 to B8 hold numbers.
    chart.set_source_data(s.range("B5:O8"));
    ASSERT_TRUE(chart.categories());
    EXPECT_EQ(absolute_address(*chart.categories()), "$B$5:$O$5");
    ASSERT_EQ(chart.series().size(), 3u);
    EXPECT_EQ(absolute_address(chart.series()[0].values), "$B$6:$O$6");
    EXPECT_FALSE(chart.series()[0].name);
    chart.set_element(msoElementChartTitleAboveChart);
    EXPECT_TRUE(chart.has_title());
    // Removal comes after the title was switched on, so the later check shows that the deletion
    // took effect.
    chart.delete_title();
    chart.delete_legend();
    chart.set_element(msoElementDataLabelOutSideEnd);
    EXPECT_FALSE(chart.has_title());
    EXPECT_FALSE(chart.has_legend());
    EXPECT_EQ(chart.data_labels(), msoElementDataLabelOutSideEnd);
    // A taller range with labels on both sides: series by columns, named by the first row.
    s.range("R1").set_value("x");
    s.range("S1").set_value("a");
    s.range("T1").set_value("b");
    for (int r = 2; r <= 9; ++r) {
        s.cells(r, 18).set_value("c" + std::to_string(r));
        s.cells(r, 19).set_value(r);
        s.cells(r, 20).set_value(2 * r);
    }
    // Nine rows by three columns turn the layout round: R2:R9 gives the categories, S and T are
    // the series, and row 1 names them.
    chart.set_source_data(s.range("R1:T9"));
    ASSERT_EQ(chart.series().size(), 2u);
    EXPECT_EQ(absolute_address(*chart.series()[1].name), "$T$1");
    EXPECT_EQ(absolute_address(*chart.categories()), "$R$2:$R$9");
}

TEST_F(Sheet, ChartObjectFitsARange) {
    s.columns("A:AZ").set_column_width(7);
    s.rows("39:50").set_row_height(13);
    s.range("B5").select();
    Shape& chart = s.shapes().add_chart();
    Range target = s.range("A39:P50");
    // Position and size are read from the target range in points, so the chart follows whatever
    // column widths and row heights are in force.
    chart.set_top(target.cells(1, 1).top());
    chart.set_left(target.cells(1, 1).left());
    chart.set_width(target.width());
    chart.set_height(target.height());
    EXPECT_EQ(chart.from(), (Anchor{39, 1, 0, 0}));
    // The end anchor is the cell just past the range with zero offsets: row 50 + 1 and column 16 +
    // 1.
    EXPECT_EQ(chart.to(), (Anchor{51, 17, 0, 0}));
    EXPECT_DOUBLE_EQ(chart.width(), 16 * 35.25);
    EXPECT_DOUBLE_EQ(chart.height(), 12 * 13);
}

}  // namespace
}  // namespace xl
