// StatisticsFrame.cpp — the statistics sheet's frame (sizes, title block), its table of taking
// part per call area and the lines of its number boxes; and the small pieces the statistics
// procedures share.
#include "excel/ExcelWindow.h"
#include "excel/StatisticsCells.h"

namespace excel {

namespace statistics {

using namespace xl;

void set_edges(const Range& range, std::initializer_list<EdgeSetting> edges) {
    for (const EdgeSetting& e : edges) {
        BorderRef b = range.borders(e.index);
        b.set_line_style(e.line_style);
        if (e.color_index != kNoIndex) b.set_color_index(e.color_index);
        // Only -1 means "not set": the grid's light blue and red are negative numbers too, so a
        // test for a colour below 0 would drop them.
        if (e.color != -1) b.set_color(e.color);
        // Weight 0 suits a line that is being removed, such as the diagonals in DrawStatBoxes,
        // where only the line style counts.
        if (e.weight != 0) {
            b.set_tint_and_shade(0);
            b.set_weight(e.weight);
        }
    }
}

// Only the lines named in indexes are touched: the call for A6:A7 leaves out the inside ones, so
// it does not set the line between the two rows.
void thin_grid(const Range& range, std::initializer_list<int> indexes) {
    for (int index : indexes) set_edges(range, {{index, xlContinuous, -1, 0, xlThin}});
}

void solid_fill(const Range& range, long color, int theme, double tint) {
    InteriorRef i = range.interior();
    i.set_pattern(xlSolid);
    i.set_pattern_color_index(xlAutomatic);
    // A theme other than 0 wins and color is then ignored, which is why WriteCallAreaTable can
    // pass 0 for it.
    if (theme != 0)
        i.set_theme_color(theme);
    else
        i.set_color(color);
    i.set_tint_and_shade(tint);
    i.set_pattern_tint_and_shade(0);
}

// Sets the alignment only and does not merge: DrawSquareGrid merges its caption itself, and
// DrawStatBoxes keeps its cells apart.
void merge_group_alignment(const Range& range, int vertical) {
    range.set_horizontal_alignment(xlCenter);
    range.set_vertical_alignment(vertical);
    range.set_wrap_text(false);
    range.set_orientation(0);
    range.set_add_indent(false);
    range.set_indent_level(0);
    range.set_shrink_to_fit(false);
    range.set_reading_order(xlContext);
}

namespace {
// Distance of a field letter from the middle field's letter (J or N): -1, 0 or 1.
std::optional<int> field_step(char letter, char middle) {
    // 'I' against 'J' gives -1 and 'K' gives 1; a lower-case letter is far outside the range and
    // is refused.
    const int d = letter - middle;
    if (d < -1 || d > 1) return std::nullopt;
    return d;
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<std::pair<int, int>> square_cell(std::string_view square) {
    // The length is tested first, so the digit tests never index past the end of a short or empty
    // square.
    if (square.size() != 4 || !is_digit(square[2]) || !is_digit(square[3])) return std::nullopt;
    const auto f1 = field_step(square[0], 'J');
    const auto f2 = field_step(square[1], 'N');
    if (!f1 || !f2) return std::nullopt;
    // JN45 gives column 0 + 4 + 4 = 8 and row 32 - 0 - 5 = 27; IN97 gives column -10 + 9 + 4 = 3
    // and row 25. Columns grow with the first digit, rows shrink as the second grows.
    const int col = 10 * *f1 + (square[2] - '0') + 4;
    const int row = 32 - 10 * *f2 - (square[3] - '0');
    // The grid holds only part of the outer fields: IN70 falls in column 1, but IN60 would be
    // column 0 and KN30 column 17, so both give none.
    if (col < 1 || col > 16 || row < 18 || row > 37) return std::nullopt;
    return std::make_pair(row, col);
}

// The inverse of square_cell on the grid: row 27, column 8 gives JN45 again. ColourDxSquare
// compares these names with the cells and has the same field limits in its block table, so the
// three must change together.
std::string square_name(int row, int col) {
    std::string name(4, ' ');
    name[0] = col <= 3 ? 'I' : col <= 13 ? 'J' : 'K';
    name[1] = row <= 22 ? 'O' : row <= 32 ? 'N' : 'M';
    name[2] = static_cast<char>('0' + (col + 6) % 10);
    // The remainder of a negative number is negative in C++, hence the added 10: row 37 gives -15
    // % 10 = -5, then 5, the digit of the M squares in the last row.
    name[3] = static_cast<char>('0' + ((22 - row) % 10 + 10) % 10);
    return name;
}

}  // namespace statistics

using namespace xl;
using statistics::thin_grid;

void ExcelWindow::LayoutStatColumns() {
    Application& app = *ExcelApp;
    app.columns("A:AZ").select();
    app.selection().set_column_width(7);
    RankingSheet->range("A1:AZ200").font().set_size(8);
    RankingSheet->range("A1:AZ200").font().set_name("Arial");
    // Must follow the Arial set on the whole block, which would otherwise overwrite it.
    RankingSheet->range("K10:K10").font().set_name("Arial Narrow");
    app.columns("A:AZ").select();
    app.selection().set_horizontal_alignment(xlCenter);
    app.rows("1:1").select();
    app.selection().set_row_height(50);
    app.rows("2:2").select();
    app.selection().set_row_height(25);
    app.rows("3:3").select();
    app.selection().set_row_height(18);
    // A base height for the rows below the title. WriteCallAreaTable and DrawSquareGrid set other
    // heights on some of these rows, so this has to run before them.
    app.rows("5:750").select();
    app.selection().set_row_height(11.25);
}

void ExcelWindow::FormatStatTitle() {
    Application& app = *ExcelApp;
    Range title = RankingSheet->range("A1:P1");
    title.font().set_bold(true);
    title.font().set_size(20);
    title.font().set_name("Arial");
    title.set_merge_cells(true);
    title.set_horizontal_alignment(xlCenter);
    title.set_vertical_alignment(xlCenter);
    title.interior().set_color(rgb(180, 212, 217));
    app.range("A1:P1").font().set_theme_color(xlThemeColorDark1);
    // Macro1 writes the title into A1, and its runs cover all 19 characters, so their fonts, sizes
    // and colours replace the ones set above.
    Macro1();
    app.range("A1:P3").select();
    thin_grid(app.selection(), {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal});
}

void ExcelWindow::FormatStatSubtitle() {
    Range a2 = RankingSheet->range("A2:P2");
    a2.set_merge_cells(true);
    a2.font().set_size(14);
    a2.font().set_bold(false);
    a2.set_horizontal_alignment(xlCenter);
    a2.set_vertical_alignment(xlCenter);
    a2.font().set_color(rgb(0, 0, 0));
    a2.font().set_tint_and_shade(0);
    // Row 3 is split into three merged groups, A to F, G to K and L to P, which together span the
    // title's width.
    Range g3 = RankingSheet->range("G3:K3");
    g3.set_merge_cells(true);
    g3.font().set_size(12);
    g3.set_horizontal_alignment(xlCenter);
    g3.set_vertical_alignment(xlCenter);
    Range a3 = RankingSheet->range("A3:F3");
    a3.set_merge_cells(true);
    a3.interior().set_color(rgb(0, 176, 80));
    Range l3 = RankingSheet->range("L3:P3");
    l3.set_merge_cells(true);
    l3.interior().set_color(rgb(255, 0, 0));
}

void ExcelWindow::WriteCallAreaTable() {
    static const char* const kHeadings[] = {"I 0", "IX1", "I 1", "I 2", "I 3", "IN3", "IV3",
                                            "I 4", "I 5", "I 6", "I 7", "I 8", "IT9", "IS0"};
    Application& app = *ExcelApp;
    RankingSheet->range("B4:O4").font().set_name("Arial");
    RankingSheet->range("B4:O4").set_merge_cells(true);
    RankingSheet->range("B4:O4").set_horizontal_alignment(xlCenter);
    RankingSheet->range("B4:AE8").set_vertical_alignment(xlCenter);
    RankingSheet->range("B5:O5").font().set_name("Bookman Old Style");
    RankingSheet->range("B5:O5").font().set_bold(true);
    for (const char* row : {"5:5", "6:6", "7:7", "8:8"}) {
        app.rows(row).select();
        app.selection().set_row_height(17);
    }
    app.rows("9:150").select();
    app.selection().set_row_height(13);
    app.range("B5:O8").select();
    thin_grid(app.selection(), {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal});
    app.range("B5:O5").select();
    statistics::solid_fill(app.selection(), 0, xlThemeColorAccent4, 0.599993896298105);
    app.range("A6:A7").select();
    thin_grid(app.selection(), {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight});
    app.range("A6:O6").select();
    // Comes after the thin grid over B5:O8 and the box round A6:A7, because it turns the line
    // between rows 6 and 7 into a hairline from A to O.
    statistics::set_edges(app.selection(), {{xlEdgeLeft, xlContinuous, -1, 0, xlThin},
                                            {xlEdgeTop, xlContinuous, -1, 0, xlThin},
                                            {xlEdgeBottom, xlContinuous, -1, 0, xlHairline},
                                            {xlEdgeRight, xlContinuous, -1, 0, xlThin},
                                            {xlInsideVertical, xlContinuous, -1, 0, xlThin}});
    app.range("A6").select();
    app.active_cell().set_formula_r1c1("NO Log");
    app.range("A7").select();
    app.active_cell().set_formula_r1c1("LOG");
    app.range("A8").select();
    app.active_cell().set_formula_r1c1("Totali");
    // Column 2 (B) takes heading 0, "I 0", and column 15 (O) takes heading 13, "IS0"; the loop
    // limits must follow the length of the list.
    for (int c = 2; c <= 15; ++c) RankingSheet->cells(5, c).set_value(kHeadings[c - 2]);
}

void ExcelWindow::DrawStatBoxes() {
    Application& app = *ExcelApp;
    // Draws on whatever is selected at the moment of the call, so each use needs its own select
    // just before it.
    auto box_lines = [&] {
        Range s = app.selection();
        statistics::set_edges(s, {{xlDiagonalDown, xlLineStyleNone, -1, statistics::kNoIndex, 0},
                                  {xlDiagonalUp, xlLineStyleNone, -1, statistics::kNoIndex, 0}});
        thin_grid(s, {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal});
    };
    for (const char* box : {"B10:D12", "I10:K13", "M10:O13"}) {
        app.range(box).select();
        box_lines();
    }
    app.range("D13:G13").select();
    statistics::merge_group_alignment(app.selection(), xlCenter);
    // The cells stay separate, so the inside vertical lines drawn next over B13:G13 have cells to
    // divide.
    app.selection().set_merge_cells(false);
    app.range("B13:G13").select();
    box_lines();
}

}  // namespace excel
