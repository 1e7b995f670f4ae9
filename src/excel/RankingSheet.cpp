// RankingSheet.cpp — the body of a ranking sheet (cell grid, headings, columns, borders,
// footnote), its pagination into pages of 60 rows, and the all-in-one sheet.
//
// Every block works on the application's active sheet and on RankingSheet, which the callers
// keep equal; none traps errors: a failure reaches the caller's handler.
#include "base/RunError.h"
#include "base/Text.h"
#include "excel/ExcelWindow.h"

namespace excel {
namespace {

using namespace xl;

constexpr const char* kQsoErrorNote = " ( * = QSO Error )";

std::string rows_address(int first, int last) { return std::to_string(first) + ":" + std::to_string(last); }
std::string row_range(const char* first_col, int row, const char* last_col, int last_row) {
    return first_col + std::to_string(row) + ":" + last_col + std::to_string(last_row);
}

// Characters [start, start + count) of a line, counted from 1; shorter or empty past its end.
std::string slice(const std::string& line, int start, int count) {
    const std::size_t from = static_cast<std::size_t>(start - 1);
    if (from >= line.size()) return {};
    return line.substr(from, static_cast<std::size_t>(count));
}

void thin_edge(const Range& r, int edge) {
    BorderRef b = r.borders(edge);
    b.set_line_style(xlContinuous);
    b.set_color_index(0);
    b.set_tint_and_shade(0);
    b.set_weight(xlThin);
}

}  // namespace

xl::Value& CellGridTable::operator()(int row, int col) {
    if (row < 0 || row > kLastRow || col < 0 || col > kLastColumn)
        throw base::RunError(base::kSubscriptOutOfRange, "cell grid (" + std::to_string(row) + ", " + std::to_string(col) + ")");
    return m_slots[static_cast<std::size_t>(row * (kLastColumn + 1) + col)];
}

const xl::Value& CellGridTable::operator()(int row, int col) const {
    return const_cast<CellGridTable&>(*this)(row, col);
}

void ExcelWindow::ClearCellGrid() {
    for (int r = 1; r <= CellGridTable::kLastRow; ++r)
        for (int c = 1; c <= CellGridTable::kLastColumn; ++c) CellGrid(r, c) = std::string();
}

void ExcelWindow::ParseRankingLine() {
    if (SheetRow > 4) CellGrid(SheetRow, 1) = static_cast<double>(SheetRow - 4);
    const std::string& line = m_shared.LogLineBuffer[static_cast<std::size_t>(SheetRow)];
    struct Slice {
        int start, count;
    };
    static constexpr Slice kSlices[] = {{1, 12}, {14, 6}, {53, 4}, {58, 7}, {48, 4},  {65, 12},
                                        {77, 5}, {121, 4}, {83, 9}, {93, 4}, {98, 7}, {106, 9}};
    const int g = GridColumn;
    for (int i = 0; i < 12; ++i) CellGrid(SheetRow, g + i) = slice(line, kSlices[i].start, kSlices[i].count);
}

void ExcelWindow::WriteRankingHeadings() {
    static const char* const kHeadings[] = {"n\xB0", "Call",   "LOC",         "QSO",   "Scores",  "Pwr",      "DX",
                                            "Qrb DX", "",      "Ricalcolato", "error", "QRB err", "Punti QRB"};
    for (int c = 1; c <= 13; ++c) RankingSheet->cells(4, c).set_value(kHeadings[c - 1]);
}

void ExcelWindow::LayoutRankingColumns() {
    Application& app = *ExcelApp;
    app.columns("A:Z").set_column_width(6);
    RankingSheet->range("A1:P200").font().set_size(8);
    RankingSheet->range("A1:P200").font().set_name("Arial");
    static constexpr double kWidths[] = {5, 14, 10, 7, 10, 8, 13, 8, 0, 12, 5, 8, 12};
    for (int c = 1; c <= 13; ++c) RankingSheet->columns(c).set_column_width(kWidths[c - 1]);
    for (const char* col : {"A", "D", "I", "N"}) {
        app.columns(col).select();
        app.selection().set_horizontal_alignment(xlCenter);
    }
    app.rows(1).set_row_height(50);
    app.rows(2).set_row_height(25);
    app.rows(3).set_row_height(18);
    app.rows("5:750").select();
    app.selection().set_row_height(11.25);
}

// LastSheetRow: the last non-empty cell of column A, looked up from the sheet's last row.
void ExcelWindow::last_row_of_column_a() {
    LastSheetRow = ExcelApp->cells(xl::kMaxRows, 1).end(xlUp).row();
}

void ExcelWindow::BorderRankingTable() {
    last_row_of_column_a();
    // A ranking without a row (an area without stations) has no table to border: its headings
    // stand alone.
    if (LastSheetRow < 5) return;
    Application& app = *ExcelApp;
    app.range("A5:M" + std::to_string(LastSheetRow)).select();
    Range table = app.selection();
    for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical}) thin_edge(table, edge);
    BorderRef inside = table.borders(xlInsideHorizontal);
    inside.set_line_style(xlContinuous);
    inside.set_color_index(0);
    inside.set_tint_and_shade(0);
    inside.set_weight(xlHairline);
    app.range("H5:M" + std::to_string(LastSheetRow)).set_number_format("#,##0");
}

void ExcelWindow::WriteQsoErrorNote() {
    last_row_of_column_a();
    SheetRow = LastSheetRow + 1;
    RankingSheet->cells(SheetRow, 7).set_value(kQsoErrorNote);
}

// After every 60 ranking rows: two separator rows with the footnote, a page break and a copy of
// the title and heading rows; at most four such blocks.
void ExcelWindow::PaginateRankingSheet() {
    Application& app = *ExcelApp;
    for (int k = 1; k <= 4; ++k) {
        const int b = 65 + 66 * (k - 1);
        const bool make = k == 1 ? SheetRow > 64 : SheetRow > b - 1 && RankingRowCount > 60 * k;
        if (make) {
            app.rows(rows_address(b, b + 5)).insert(xlShiftDown, xlFormatFromLeftOrAbove);
            app.rows("1:4").copy();
            app.rows(rows_address(b + 2, b + 5)).select();
            app.active_sheet().paste();
            app.set_cut_copy_mode(false);
            app.active_window().h_page_breaks().add(app.active_cell());
            Range separators = app.range(row_range("A", b, "M", b + 1));
            for (int edge : {xlDiagonalDown, xlDiagonalUp, xlEdgeLeft, xlEdgeRight, xlInsideVertical, xlInsideHorizontal})
                separators.borders(edge).set_line_style(xlLineStyleNone);
            thin_edge(separators, xlEdgeTop);
            thin_edge(separators, xlEdgeBottom);
            separators.interior().set_pattern(xlNone);
            separators.interior().set_tint_and_shade(0);
            separators.interior().set_pattern_tint_and_shade(0);
            thin_edge(app.range(row_range("A", b - 1, "M", b - 1)), xlEdgeBottom);
            thin_edge(app.range(row_range("A", b + 2, "M", b + 2)), xlEdgeTop);
            thin_edge(app.range(row_range("A", b + 5, "M", b + 5)), xlEdgeBottom);
            RankingSheet->cells(b, 7).set_value(kQsoErrorNote);
        }
        if (k < 4) SheetRow += 6;
    }
}

// Grid rows 5 to SheetRow, columns 1 to 17, one cell at a time; then "1" into A5, the position of
// the first row. A ranking without a row gets no position: a lone "1" numbered a station that is
// not there (an area without stations printed position 1 beside an empty row).
void ExcelWindow::copy_grid_to_sheet() {
    for (int r = 5; r <= SheetRow; ++r)
        for (int c = 1; c <= 17; ++c) {
            const xl::Value& v = CellGrid(r, c);
            if (is_text(v)) RankingSheet->cells(r, c).set_value(std::get<std::string>(v));
            else if (!is_empty(v)) RankingSheet->cells(r, c).set_value(v);
        }
    if (SheetRow >= 5) RankingSheet->range("A5").set_value("1");
}

// ---- the all-in-one sheet -----------------------------------------------------------------------

void ExcelWindow::BuildAllSheet() {
    Application& app = *ExcelApp;
    const std::string code = m_app.profile.BandCode;
    LBL_stato.set_caption(" " + code + " Tutti in corso.....");
    LBL_stato.refresh();
    AddWorksheet();
    sheet(NewSheetName).set_name(all_sheet_name());
    RankingSheet = &sheet(all_sheet_name());
    RankingSheet->select();
    app.active_window().set_display_gridlines(false);
    LayoutAllSheetColumns();
    if (CategoryFileMissing == 1) {
        SetupRankingPage();
    } else {
        xl::Worksheet& category = sheet(category_sheet_name());
        RankingSheet = &category;
        category.select();
        const int last_row = app.cells(xl::kMaxRows, 1).end(xlUp).row() + 3;
        app.rows(rows_address(1, last_row)).select();
        app.selection().copy();
        xl::Worksheet& all = sheet(all_sheet_name());
        all.select();
        app.rows(rows_address(1, last_row)).select();
        all.paste();
        // A paste brings no page breaks: the ranking's pages are broken where the category
        // sheet's are, and this sheet gets the ranking's page setup (the original set the
        // category sheet up a second time, and this one printed spilled and without footers).
        for (int row : category.h_page_breaks().rows()) all.h_page_breaks().add(all.range("A" + std::to_string(row)));
        SetupRankingPage();
        category.select();
        app.range("A1").select();
        app.range("A" + std::to_string(last_row)).select();
    }
    Bar1.set_value(28);
    LBL_stato.set_caption(" " + code + " TUTTO Fatto");
    LBL_stato.refresh();
}

void ExcelWindow::LayoutAllSheetColumns() {
    Application& app = *ExcelApp;
    app.columns("A:M").select();
    app.selection().set_column_width(6);
    app.columns("N:AZ").select();
    app.selection().set_column_width(7);
    RankingSheet->range("A1:P200").font().set_size(8);
    RankingSheet->range("A1:P200").font().set_name("Arial");
    static constexpr double kWidths[] = {5, 14, 10, 7, 10, 8, 13, 8, 0, 12, 5, 8, 12};
    for (int c = 1; c <= 13; ++c) RankingSheet->columns(c).set_column_width(kWidths[c - 1]);
}

}  // namespace excel
