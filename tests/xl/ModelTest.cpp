// The object model as the export drives it: application, workbooks, sheets, cells and ranges,
// merged cells, selection, character runs, fills, and the errors the handlers test.
#include "xl/Application.h"
#include "xl/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace xl {
namespace {

// Exercises the object model from the application down to single characters and compares run
// errors by number. The helper runs a callable and returns the number of the base::RunError it
// throws, or 0 if it returns normally; other exceptions pass through and fail the test. Calls on
// the application act on the active sheet, so selecting, adding or deleting sheets changes what
// later lines reach. Ranges and fonts are handles onto the sheet: a value set through one is read
// back through another made later.
int error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const base::RunError& e) {
        return e.number();
    }
    return 0;
}

// The application has to be declared before the workbook reference, because members are
// initialised in that order and the workbook is owned by the application.
class Model : public ::testing::Test {
protected:
    Application app;
    Workbook& book = app.workbooks().add();
};

TEST_F(Model, ApplicationAndNewWorkbook) {
    EXPECT_EQ(app.version(), "16.0");
    EXPECT_EQ(book.sheets().count(), 3);
    EXPECT_EQ(book.sheets().item(1).name(), "Sheet1");
    EXPECT_EQ(book.sheets().item(3).name(), "Sheet3");
    // Addresses are compared, which shows that both calls return the same object and not an equal
    // copy.
    EXPECT_EQ(&app.active_sheet(), &book.sheets().item(1));
    // Settings changed after the workbook was added do not change it.
    app.set_standard_font("Calibri");
    app.set_standard_font_size(11);
    app.set_sheets_in_new_workbook(1);
    // Font and sheet count are taken when a workbook is added, so the existing one keeps Arial 8
    // while the next starts with the new settings.
    EXPECT_EQ(book.standard_font().name, "Arial");
    EXPECT_EQ(book.standard_font().size, 8);
    Workbook& next = app.workbooks().add();
    EXPECT_EQ(next.sheets().count(), 1);
    EXPECT_EQ(next.standard_font().name, "Calibri");
    EXPECT_EQ(&app.active_workbook(), &next);
    EXPECT_EQ(error_of([&] { app.set_sheets_in_new_workbook(0); }), 1004);
}

TEST_F(Model, ItalianSheetNames) {
    // The last setting is the stem of sheet names, used for the initial sheets and for those added
    // later.
    Application it(ApplicationSettings{"Arial", 8, 3, "Foglio"});
    Workbook& b = it.workbooks().add();
    EXPECT_EQ(b.sheets().item(2).name(), "Foglio2");
    EXPECT_EQ(b.sheets().add_after(b.sheets().item(3)).name(), "Foglio4");
}

TEST_F(Model, SheetsAddRenameSelectDelete) {
    Sheets& sheets = book.sheets();
    sheets.item("Sheet1").set_name("1EC-50M");
    // Lookup by name ignores case: "sheet2" finds Sheet2.
    sheets.item("sheet2").set_name("1IT-50M");
    sheets.item(3).set_name("2EC-144");
    Worksheet& added = sheets.add_after(sheets.item(sheets.count()));
    EXPECT_EQ(added.name(), "Sheet4");  // the counter goes on whatever the other names
    EXPECT_EQ(added.index(), 4);
    EXPECT_EQ(&app.active_sheet(), &added);
    added.set_name("2IT-144");
    // The sheet before it has been renamed, yet the next default name is Sheet5 and not a second
    // Sheet4.
    Worksheet& fifth = sheets.add_after(added);
    EXPECT_EQ(fifth.name(), "Sheet5");
    // Adding a sheet made it active, so the first one is selected again to test what happens when
    // the active sheet is deleted.
    sheets.item(1).select();
    EXPECT_EQ(app.active_sheet().name(), "1EC-50M");
    sheets.item("1EC-50M").delete_();
    EXPECT_EQ(sheets.count(), 4);
    EXPECT_EQ(app.active_sheet().name(), "1IT-50M");  // the next sheet becomes active
    EXPECT_TRUE(sheets.item(1).name() == "1IT-50M");
}

TEST_F(Model, SheetErrors) {
    Sheets& sheets = book.sheets();
    // A failed lookup gives error 9, for a position on either side of the range 1 to 3 as well as
    // for an unknown name.
    EXPECT_EQ(error_of([&] { sheets.item(4); }), 9);
    EXPECT_EQ(error_of([&] { sheets.item(0); }), 9);
    EXPECT_EQ(error_of([&] { sheets.item("Foglio1"); }), 9);
    // Refused are the empty name, forbidden characters, outer apostrophes, a name in use in any
    // case, and one of 34 characters where 31 are allowed. "Sheet2" and "SHEET3" fail because
    // those sheets still exist here.
    for (std::string bad : {"", "a:b", "a/b", "[x]", "'quoted'", "Sheet2", "SHEET3",
                            "0123456789012345678901234567890123"})
        EXPECT_EQ(error_of([&] { sheets.item(1).set_name(bad); }), 1004) << bad;
    // Deleting from the back keeps the remaining positions valid, since a deletion renumbers the
    // sheets after it.
    sheets.item(3).delete_();
    sheets.item(2).delete_();
    EXPECT_EQ(error_of([&] { sheets.item(1).delete_(); }), 1004);  // the last sheet stays
    Application empty;
    // Without a workbook there is no object to return, which is error 91 and not a failed lookup.
    EXPECT_EQ(error_of([&] { empty.active_sheet(); }), 91);
    EXPECT_EQ(error_of([&] { empty.active_window(); }), 91);
}

TEST_F(Model, CellsTakeTypedInput) {
    app.cells(5, 1).set_value("1");
    // Arguments are row, then column, so (5, 4) is D5. The leading blank does not stop the text
    // from becoming the number 120.
    app.cells(5, 4).set_value(" 120");
    app.cells(5, 2).set_value("IK2ABC      ");
    // Text with an equals sign is kept as a string even through the formula setter; nothing is
    // evaluated.
    app.range("G3").set_formula_r1c1("=not a formula");
    EXPECT_EQ(app.range("A5").value(), Value{1.0});
    EXPECT_EQ(app.range("D5").value(), Value{120.0});
    EXPECT_EQ(app.range("B5").value(), Value{std::string("IK2ABC      ")});
    EXPECT_EQ(app.range("G3").value(), Value{std::string("=not a formula")});
    // Empty text clears the cell and does not store a string of length zero.
    app.range("B5").set_value("");
    EXPECT_TRUE(is_empty(app.range("B5").value()));
    EXPECT_EQ(error_of([&] { app.cells(0, 1); }), 1004);
    EXPECT_EQ(error_of([&] { app.range("not an address"); }), 1004);
    EXPECT_EQ(error_of([&] { app.range("'Missing'!A1"); }), 1004);
    // What no cell can hold is refused.
    EXPECT_EQ(error_of([&] { app.range("A1").set_value(std::string(32768, 'x')); }), 1004);
    // The division gives infinity, which is refused.
    EXPECT_EQ(error_of([&] { app.range("A1").set_value(1.0 / 0.0); }), 1004);
    // The longest text allowed, one character less than the refused one above; an error here would
    // end the test.
    app.range("A1").set_value(std::string(32767, 'x'));
}

TEST_F(Model, EndUpFindsTheLastFilledCell) {
    Worksheet& s = app.active_sheet();
    // With nothing filled above, the search stops at row 1, so a result of 1 can also mean an
    // empty column.
    EXPECT_EQ(s.cells(kMaxRows, 1).end(xlUp).row(), 1);  // empty column
    for (int r = 5; r <= 64; ++r) s.cells(r, 1).set_value(r - 4);
    s.cells(70, 2).set_value("other column");
    s.range("A65:M66").font().set_bold(true);             // formats do not count
    EXPECT_EQ(s.cells(kMaxRows, 1).end(xlUp).row(), 64);
    // Starting in a filled cell with a filled neighbour, the search runs to the far end of that
    // block. Starting from an empty cell, as in the line above, it stops at the first filled one.
    EXPECT_EQ(s.cells(64, 1).end(xlUp).row(), 5);         // from inside a block to its top
    EXPECT_EQ(s.cells(5, 1).end(xlDown).row(), 64);
    // Nothing stands to the right of A5, so the search runs to the edge of the sheet.
    EXPECT_EQ(s.cells(5, 1).end(xlToRight).column(), kMaxColumns);
}

TEST_F(Model, MergeKeepsTheFirstValueAndSelectionGrows) {
    Worksheet& s = app.active_sheet();
    // The value sits in the middle of the range to be merged, and merging moves it to the first
    // cell, D3.
    s.range("G3").set_value("Per informazioni: x");
    s.range("D3:J3").merge();
    EXPECT_EQ(s.range("D3").value(), Value{std::string("Per informazioni: x")});
    EXPECT_TRUE(is_empty(s.range("G3").value()));
    EXPECT_TRUE(s.range("F3").merge_cells());
    EXPECT_EQ(s.range("F3").merge_area().address(), "$D$3:$J$3");

    s.range("A1:P1").merge();
    s.range("A1:M1").select();  // inside a merged area: the whole merged cell, A1 active
    EXPECT_EQ(app.selection().address(), "$A$1:$P$1");
    EXPECT_EQ(app.active_cell().address(), "$A$1");

    s.range("K15").activate();  // outside the selection: it becomes the selection
    EXPECT_EQ(app.selection().address(), "$K$15");
    // Growth has to be repeated: A1:C3 does not touch D3:J3, but taking in A1:P1 widens it to
    // A1:P3, which then covers D3:J3.
    s.range("A1:C3").select();  // crosses two merged areas: grows over both
    EXPECT_EQ(app.selection().address(), "$A$1:$P$3");
    s.range("A5:C7").select();
    s.range("B6").activate();  // inside: only the active cell moves
    EXPECT_EQ(app.selection().address(), "$A$5:$C$7");
    EXPECT_EQ(app.active_cell().address(), "$B$6");

    // No merge exists in row 4, and clearing one there is no error.
    s.range("A4:M4").set_merge_cells(false);
    s.range("D3:F3").set_merge_cells(false);  // unmerges the whole area it touches
    EXPECT_FALSE(s.range("E3").merge_cells());
    // Selecting a sheet that is not active is refused.
    Worksheet& other = book.sheets().item(2);
    EXPECT_EQ(error_of([&] { other.range("A1").select(); }), 1004);
}

TEST_F(Model, CharacterRunsAndFonts) {
    Worksheet& s = app.active_sheet();
    s.range("A1:M1").font().set_name("Segoe Print");
    s.range("A1:M1").font().set_size(20);
    // Positions count from 1: "Zenta" is 1 to 5, the blanks 6 to 12, and "Contest" 13 to 19. The
    // runs set below follow these bounds.
    s.range("A1").set_formula_r1c1("Zenta       Contest");
    Range a1 = s.range("A1");
    // A new handle is made on each call, so the reads further down see what the cell holds and not
    // a kept copy.
    auto run = [&](int start, int len) { return a1.characters(start, len).font(); };
    run(1, 1).set_size(28);
    run(1, 1).set_color(-16711936);  // RGB(0, 255, 0) as a negative long
    // The Italian style names for bold and italic are accepted, while the German "Fett" below
    // raises an error.
    run(1, 1).set_font_style("Grassetto");
    run(2, 4).set_theme_color(xlThemeColorDark1);
    run(6, 7).set_size(10);
    run(13, 1).set_color(rgb(255, 0, 0));
    run(14, 6).set_font_style("Corsivo");
    EXPECT_EQ(run(1, 1).size(), 28);
    EXPECT_TRUE(run(1, 1).bold());
    EXPECT_EQ(run(1, 1).color(), rgb(0, 255, 0));
    EXPECT_EQ(run(3, 1).theme_color(), xlThemeColorDark1);
    EXPECT_EQ(run(7, 1).size(), 10);
    EXPECT_EQ(run(13, 1).color(), rgb(255, 0, 0));
    EXPECT_TRUE(run(14, 1).italic());
    EXPECT_FALSE(run(14, 1).bold());
    EXPECT_EQ(run(14, 1).name(), "Segoe Print");
    EXPECT_EQ(error_of([&] { run(1, 1).set_font_style("Fett"); }), 1004);
    // A font set on the cell reaches every run; a new value drops the runs.
    a1.font().set_name("Arial");
    EXPECT_EQ(run(1, 1).name(), "Arial");
    EXPECT_EQ(run(1, 1).size(), 28);
    // The runs belong to the old text, so char_fonts must be empty once it is replaced.
    a1.set_value("plain");
    EXPECT_TRUE(s.find_cell(1, 1)->char_fonts.empty());
    // Runs past the end are cut; a number has no runs of its own.
    s.range("B2").set_value("abc");
    s.range("B2").characters(2, 99).font().set_bold(true);
    // char_fonts has one entry per character, including the "a" outside the run. The requested
    // length of 99 is cut to the text's end.
    EXPECT_THAT(s.find_cell(2, 2)->char_fonts, ::testing::SizeIs(3));
    s.range("C2").set_value(42);
    // For a number the character font falls through to the cell's own font.
    s.range("C2").characters(1, 1).font().set_bold(true);
    EXPECT_TRUE(s.range("C2").font().bold());
}

TEST_F(Model, FillsAndNumberFormats) {
    Worksheet& s = app.active_sheet();
    s.range("A3:C3").interior().set_pattern(xlSolid);
    s.range("A3:C3").interior().set_color(rgb(213, 255, 232));
    // No pattern is set first here, yet the colour can be read back, as with the indexed and plain
    // colours below.
    s.range("B5:O5").interior().set_theme_color(xlThemeColorAccent4);
    s.range("B5:O5").interior().set_tint_and_shade(0.599993896298105);
    s.cells(27, 8).interior().set_color_index(6);
    s.cells(27, 9).interior().set_color(255);
    EXPECT_EQ(s.range("B3").interior().color(), rgb(213, 255, 232));
    EXPECT_EQ(s.range("C5").interior().theme_color(), xlThemeColorAccent4);
    EXPECT_DOUBLE_EQ(s.range("C5").interior().tint_and_shade(), 0.599993896298105);
    EXPECT_EQ(s.cells(27, 8).interior().color(), rgb(255, 255, 0));
    EXPECT_EQ(s.cells(27, 8).interior().color_index(), 6);
    EXPECT_EQ(s.cells(27, 9).interior().color(), rgb(255, 0, 0));
    // Removing the pattern removes the colour with it, so the index reads xlNone and not the
    // earlier green.
    s.range("A3:C3").interior().set_pattern(xlNone);
    EXPECT_EQ(s.range("A3").interior().color_index(), xlNone);
    // The palette ends at 56, so 57 is the first index refused.
    EXPECT_EQ(error_of([&] { s.cells(1, 1).interior().set_color_index(57); }), 1004);
    s.range("H5:M10").set_number_format("#,##0");
    EXPECT_EQ(s.range("M10").number_format(), "#,##0");
    EXPECT_EQ(s.range("N10").number_format(), "General");
}

TEST_F(Model, WholeColumnsAndRowsFormatLaterCells) {
    Worksheet& s = app.active_sheet();
    s.range("A1:P200").font().set_size(8);
    s.columns("A:AZ").set_column_width(7);
    s.columns("A:AZ").set_horizontal_alignment(xlCenter);
    // Row 300 lies below the cells formatted above, so its alignment can come only from the
    // column.
    s.cells(300, 3).set_value("later");  // a new cell takes its column's format
    EXPECT_EQ(s.cells(300, 3).horizontal_alignment(), xlCenter);
    EXPECT_EQ(s.range("B100").horizontal_alignment(), xlCenter);
    EXPECT_DOUBLE_EQ(s.range("C1").column_width(), 7);
    // Rows 5 to 750 are set in one call, and row 1 is then set on its own without changing them.
    s.rows("5:750").set_row_height(11.25);
    s.rows(1).set_row_height(50);
    EXPECT_DOUBLE_EQ(s.range("A1").row_height(), 50);
    EXPECT_DOUBLE_EQ(s.range("Z700").row_height(), 11.25);
    // A width of 0 hides the column, and its width in points becomes 0 too.
    s.columns("I").set_column_width(0);
    EXPECT_TRUE(s.columns("I").hidden());
    EXPECT_DOUBLE_EQ(s.range("I1").width(), 0);
    // Geometry at 96 dpi with Arial 8: a column of width 7 is 47 pixels, 35.25 points.
    EXPECT_DOUBLE_EQ(s.range("A1").width(), 35.25);
    EXPECT_DOUBLE_EQ(s.range("A1:P1").width(), 35.25 * 15);  // I is hidden
    // The tops add up the heights above: row 1 has 50, and rows 2 and 3 have the default 11.25
    // each.
    EXPECT_DOUBLE_EQ(s.range("A4").top(), 50 + 11.25 * 2);
    EXPECT_EQ(error_of([&] { s.range("A1").set_row_height(410); }), 1004);
    // Hiding works on whole rows or columns, and A1:B2 is neither.
    EXPECT_EQ(error_of([&] { s.range("A1:B2").set_hidden(true); }), 1004);
}

TEST_F(Model, PageSetupAndBreaks) {
    Worksheet& s = app.active_sheet();
    PageSetup& p = s.page_setup();
    p.set_print_area("$A$1:$M$120,$N$121:$AC$172");
    EXPECT_EQ(p.print_area(), "$A$1:$M$120,$N$121:$AC$172");
    EXPECT_EQ(error_of([&] { p.set_print_area("nonsense"); }), 1004);
    // The address itself is valid but names another sheet, and a print area must lie on its own
    // sheet.
    EXPECT_EQ(error_of([&] { p.set_print_area("'Sheet2'!A1:B2"); }), 1004);
    p.set_left_footer(std::string(100, 'a'));
    p.set_center_footer(std::string(100, 'b'));
    // The 206 is made of the two texts of 100 and the three section marks of two characters each.
    EXPECT_EQ(error_of([&] { p.set_right_footer(std::string(50, 'c')); }), 1004);  // 206 + 50 > 255
    p.set_right_footer("pag. &P di &N");
    EXPECT_EQ(p.right_footer(), "pag. &P di &N");
    p.set_top_margin(inches_to_points(0.590551181102362));
    EXPECT_NEAR(p.top_margin(), 42.52, 0.01);
    // A new sheet prints on A4 at 100 %; the scale keeps the application's limits.
    EXPECT_EQ(p.paper_size(), xlPaperA4);
    EXPECT_EQ(p.zoom(), 100);
    EXPECT_EQ(error_of([&] { p.set_zoom(9); }), 1004);
    EXPECT_EQ(error_of([&] { p.set_zoom(401); }), 1004);
    EXPECT_EQ(error_of([&] { p.set_paper_size(0); }), 1004);
    // The refused values left the old scale in place.
    EXPECT_EQ(p.zoom(), 100);
    s.h_page_breaks().add(s.range("A67"));
    // The window hands out the active sheet's own breaks, and a second break at the same row is
    // not added. Three calls therefore leave two breaks.
    app.active_window().h_page_breaks().add(app.range("A67"));
    s.h_page_breaks().add(s.range("A133"));
    EXPECT_EQ(s.h_page_breaks().count(), 2);
    EXPECT_EQ(s.h_page_breaks().item(2), 133);
    // Row 1 has no row above it, so no break can go there.
    EXPECT_EQ(error_of([&] { s.h_page_breaks().add(s.range("A1")); }), 1004);
}

TEST_F(Model, ClipboardAndSelectedShape) {
    EXPECT_EQ(error_of([&] { app.active_sheet().paste(); }), 1004);
    EXPECT_EQ(error_of([&] { app.active_chart(); }), 91);
    // Cells are selected at this point, so asking for a shape gives 438, whereas a missing chart
    // gives 91.
    EXPECT_EQ(error_of([&] { app.selected_shape(); }), 438);
    Worksheet& s = app.active_sheet();
    s.range("B5:O8").select();
    Shape& chart = s.shapes().add_chart();
    EXPECT_EQ(&app.active_chart(), &chart.chart());
    EXPECT_EQ(error_of([&] { app.selection(); }), 438);  // a chart is selected, not cells
    // Selecting cells takes the selection away from the chart, so there is no active chart any
    // more, though the chart stays on the sheet.
    s.range("P50").select();
    EXPECT_EQ(error_of([&] { app.active_chart(); }), 91);
    EXPECT_EQ(s.chart_objects(1).id(), chart.id());
    EXPECT_EQ(error_of([&] { s.chart_objects(2); }), 9);
}

TEST_F(Model, QuitClosesWorkbooksAndOldReferencesStayUsable) {
    // The reference is kept across the deletion. The sheet object stays alive, so deleted() can be
    // asked, but using it for a range raises 1004.
    Worksheet& s = book.sheets().item(2);
    book.sheets().item(2).delete_();
    EXPECT_TRUE(s.deleted());
    EXPECT_EQ(error_of([&] { s.range("A1"); }), 1004);
    // Quitting closes the workbooks but leaves the application object usable: it can still be
    // asked for its count, and it has no active workbook.
    app.quit();
    EXPECT_EQ(app.workbooks().count(), 0);
    EXPECT_EQ(error_of([&] { app.active_workbook(); }), 91);
}

}  // namespace
}  // namespace xl
