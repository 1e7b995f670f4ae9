// Grid.h — the flex grid of the statistics tables: rows and columns (the first fixed ones drawn
// as headings), the text, alignment and colours of each cell, and column widths in twips.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class Grid final : public Control {
public:
    ControlKind kind() const override { return ControlKind::Grid; }

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Changing the size keeps the cells that still fit.
    void set_rows(int n);
    void set_cols(int n);
    int fixed_rows() const { return m_fixed_rows; }
    int fixed_cols() const { return m_fixed_cols; }
    void set_fixed_rows(int n);
    void set_fixed_cols(int n);

    // Cells; a row or column outside the grid is run-time error 381.
    const std::string& cell_text(int row, int col) const;
    void set_cell_text(int row, int col, std::string_view text);
    Alignment cell_alignment(int row, int col) const;
    void set_cell_alignment(int row, int col, Alignment a);
    std::optional<Color> cell_back_color(int row, int col) const;
    void set_cell_back_color(int row, int col, Color c);
    std::optional<Color> cell_fore_color(int row, int col) const;
    void set_cell_fore_color(int row, int col, Color c);

    // Column widths in twips (-1: the default width).
    int col_width(int col) const;
    void set_col_width(int col, int twips);

    // The current cell (Row and Col of the original) for code written that way.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void set_row(int r);
    void set_col(int c);

private:
    struct Cell {
        std::string text;
        Alignment alignment = Alignment::Left;
        std::optional<Color> back, fore;
    };
    Color default_back_color() const override { return colors::kWindowBackground; }
    void check(int row, int col) const;
    Cell& at(int row, int col) { return m_cells[static_cast<std::size_t>(row * m_cols + col)]; }
    const Cell& at(int row, int col) const { return m_cells[static_cast<std::size_t>(row * m_cols + col)]; }
    void reshape(int rows, int cols);

    int m_rows = 2, m_cols = 2, m_fixed_rows = 1, m_fixed_cols = 1;
    int m_row = 1, m_col = 1;
    std::vector<Cell> m_cells = std::vector<Cell>(4);
    std::vector<int> m_col_widths = std::vector<int>(2, -1);
};

}  // namespace ui
