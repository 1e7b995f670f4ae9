// Grid.cpp — the flex grid's cells.
#include "ui/Grid.h"

#include "base/RunError.h"
#include "ui/Lists.h"

namespace ui {

// Keeps the grid's cells in one row-by-row vector and the column widths in another, and changes
// size by moving the surviving cells into a fresh vector. The cell readers and writers pass
// through check() first, because at() computes an index without testing it. Setters that alter
// content, size or widths then report the touched aspect through changed(). The current row and
// column are plain state: set_row() and set_col() check the range and report nothing.
void Grid::check(int row, int col) const {
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        throw base::RunError(kInvalidArrayIndex,
                             "grid cell " + std::to_string(row) + "," + std::to_string(col) + " out of range");
}

void Grid::reshape(int rows, int cols) {
    if (rows < 0 || cols < 0) throw base::RunError(kInvalidPropertyValue, "grid size");
    std::vector<Cell> cells(static_cast<std::size_t>(rows * cols));
    // at() computes its index from m_cols, so the old cells must be moved before m_rows and m_cols
    // change. Going from 2 to 3 columns, cell (1,0) moves from index 2 to index 3.
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(cols, m_cols); ++c)
            cells[static_cast<std::size_t>(r * cols + c)] = std::move(at(r, c));
    m_cells = std::move(cells);
    // Surviving columns keep their width; added ones start at -1, the default.
    m_col_widths.resize(static_cast<std::size_t>(cols), -1);
    m_rows = rows;
    m_cols = cols;
    // Fixed counts and the current cell are pulled back inside the new size. With no rows left,
    // the current row becomes 0, an index that set_row() itself would refuse.
    m_fixed_rows = std::min(m_fixed_rows, rows);
    m_fixed_cols = std::min(m_fixed_cols, cols);
    m_row = std::min(m_row, std::max(rows - 1, 0));
    m_col = std::min(m_col, std::max(cols - 1, 0));
    changed(aspect::kItems | aspect::kCells);
}

void Grid::set_rows(int n) { if (n != m_rows) reshape(n, m_cols); }
void Grid::set_cols(int n) { if (n != m_cols) reshape(m_rows, n); }

void Grid::set_fixed_rows(int n) {
    // n may equal the row count, which makes every row a heading.
    if (n < 0 || n > m_rows) throw base::RunError(kInvalidPropertyValue, "grid fixed rows");
    m_fixed_rows = n;
    changed(aspect::kItems);
}

void Grid::set_fixed_cols(int n) {
    if (n < 0 || n > m_cols) throw base::RunError(kInvalidPropertyValue, "grid fixed columns");
    m_fixed_cols = n;
    changed(aspect::kItems);
}

const std::string& Grid::cell_text(int row, int col) const {
    check(row, col);
    return at(row, col).text;
}

void Grid::set_cell_text(int row, int col, std::string_view text) {
    check(row, col);
    at(row, col).text = std::string(text);
    changed(aspect::kCells);
}

Alignment Grid::cell_alignment(int row, int col) const {
    check(row, col);
    return at(row, col).alignment;
}

void Grid::set_cell_alignment(int row, int col, Alignment a) {
    check(row, col);
    at(row, col).alignment = a;
    changed(aspect::kCells);
}

std::optional<Color> Grid::cell_back_color(int row, int col) const {
    check(row, col);
    return at(row, col).back;
}

void Grid::set_cell_back_color(int row, int col, Color c) {
    check(row, col);
    at(row, col).back = c;
    changed(aspect::kCells);
}

std::optional<Color> Grid::cell_fore_color(int row, int col) const {
    check(row, col);
    return at(row, col).fore;
}

void Grid::set_cell_fore_color(int row, int col, Color c) {
    check(row, col);
    at(row, col).fore = c;
    changed(aspect::kCells);
}

int Grid::col_width(int col) const {
    check(0 < m_rows ? 0 : -1, col);
    return m_col_widths[static_cast<std::size_t>(col)];
}

void Grid::set_col_width(int col, int twips) {
    if (col < 0 || col >= m_cols) throw base::RunError(kInvalidArrayIndex, "grid column " + std::to_string(col));
    m_col_widths[static_cast<std::size_t>(col)] = twips;
    changed(aspect::kLook);
}

void Grid::set_row(int r) {
    if (r < 0 || r >= m_rows) throw base::RunError(kInvalidArrayIndex, "grid row " + std::to_string(r));
    m_row = r;
}

void Grid::set_col(int c) {
    if (c < 0 || c >= m_cols) throw base::RunError(kInvalidArrayIndex, "grid column " + std::to_string(c));
    m_col = c;
}

}  // namespace ui
