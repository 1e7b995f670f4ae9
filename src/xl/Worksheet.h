// Worksheet.h — one sheet of a workbook: its cells, rows, columns, border lines, merged
// areas, page breaks, page setup, drawings, selection and active cell.
//
// The Excel members keep their published names in snake_case (Cells -> cells, HPageBreaks ->
// h_page_breaks). Border lines are shared edges: the line under a cell is the line over the
// cell below it, so the last setting of an edge is what both cells show.
#pragma once

#include "xl/Address.h"
#include "xl/Drawing.h"
#include "xl/Format.h"
#include "xl/PageSetup.h"
#include "xl/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xl {

class Workbook;
class Range;

struct Cell {
    Value value;
    std::uint32_t format = 0;
    // Character runs: one font id (of the workbook's FormatTable) per character of a text;
    // empty when the whole text has the cell's font.
    std::vector<std::uint32_t> char_fonts;
};

struct RowInfo {
    std::optional<double> height;   // points; not set: the sheet's default height
    bool hidden = false;
    std::optional<std::uint32_t> format;
    std::map<int, Cell> cells;      // by column
};

struct ColumnInfo {
    std::optional<double> width;    // characters of the standard font
    bool hidden = false;
    std::optional<std::uint32_t> format;
};

// Manual page breaks above rows (HPageBreaks).
class HPageBreaks {
public:
    explicit HPageBreaks(Worksheet& sheet) : m_sheet(&sheet) {}
    int count() const { return static_cast<int>(m_rows.size()); }
    // The row above which page index (1-based) breaks; 9 when out of range.
    int item(int index) const;
    // Add Before:=cell — a break above the first row of the range (refused on row 1).
    void add(const Range& before);
    const std::vector<int>& rows() const { return m_rows; }
    std::vector<int>& rows_for_update() { return m_rows; }

private:
    Worksheet* m_sheet;
    std::vector<int> m_rows;  // sorted, unique
};

using EdgeKey = std::pair<int, int>;  // (row, col)

class Worksheet {
public:
    Worksheet(Workbook& book, std::string name, int sheet_id);
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    Workbook& parent() const { return *m_book; }
    int sheet_id() const { return m_sheet_id; }
    const std::string& name() const { return m_name; }
    // Refused (1004) when empty, longer than 31 characters, holding one of : \ / ? * [ ],
    // beginning or ending with ', or equal (case aside) to another sheet's name.
    void set_name(std::string_view name);
    int index() const;  // 1-based place in the workbook
    bool deleted() const { return m_deleted; }

    void select();      // makes it the active sheet
    void activate() { select(); }
    void delete_();     // refused (1004) for the workbook's only sheet

    Range cells(int row, int col);
    Range range(std::string_view address);   // an address of this sheet; 1004 otherwise
    Range range(const Range& first, const Range& last);
    Range rows(int row);
    Range rows(std::string_view address);    // "5:750" or "5"
    Range columns(int col);
    Range columns(std::string_view address); // "A:Z" or "A"
    Range used_range();

    Shapes& shapes() { return m_shapes; }
    const Shapes& shapes() const { return m_shapes; }
    Shape& chart_objects(int index) { return m_shapes.chart_object(index); }
    HPageBreaks& h_page_breaks() { return m_breaks; }
    const HPageBreaks& h_page_breaks() const { return m_breaks; }
    PageSetup& page_setup() { return m_page_setup; }
    const PageSetup& page_setup() const { return m_page_setup; }

    // The window's gridlines while this sheet is shown.
    bool display_gridlines() const { return m_gridlines; }
    void set_display_gridlines(bool on) { m_gridlines = on; }

    // Paste: the application's copied range at this sheet's selection.
    void paste();

    // Selection and active cell of this sheet.
    Range selection();
    Range active_cell();
    const std::vector<Area>& selection_areas() const { return m_selection; }
    int active_row() const { return m_active_row; }
    int active_col() const { return m_active_col; }
    void set_selection(std::vector<Area> areas, int active_row, int active_col);

    // ---- storage, for ranges and the writer -------------------------------------------
    const std::map<int, RowInfo>& row_map() const { return m_rows; }
    const std::map<int, ColumnInfo>& column_map() const { return m_cols; }
    const Cell* find_cell(int row, int col) const;
    Cell& cell_at(int row, int col);  // made when missing, with the row's or column's format
    void clear_values(const Area& area);  // values and character runs; formats stay
    const RowInfo* find_row(int row) const;
    RowInfo& row_info(int row);
    const ColumnInfo* find_column(int col) const;
    ColumnInfo& column_info(int col);

    // The edge over cell (row, col) (top) and the edge left of it.
    const Edge* top_edge(int row, int col) const;
    const Edge* left_edge(int row, int col) const;
    void set_top_edge(int row, int col, const Edge& edge);
    void set_left_edge(int row, int col, const Edge& edge);
    const std::map<EdgeKey, Edge>& top_edges() const { return m_top_edges; }
    const std::map<EdgeKey, Edge>& left_edges() const { return m_left_edges; }

    // Applies a change to the format of every cell of an area; whole rows and whole columns
    // change the row or column format as well.
    void change_format(const Area& area, const std::function<void(CellFormat&)>& change);
    // The same for the fonts of character runs of cells that have them.
    void change_run_fonts(const Area& area, const std::function<void(Font&)>& change);
    const CellFormat& format_of(int row, int col) const;

    const std::vector<Area>& merges() const { return m_merges; }
    // The merged area that holds the cell, if any.
    std::optional<Area> merge_at(int row, int col) const;
    // An area grown until no merged area crosses its border.
    Area expand_to_merges(Area area) const;
    void add_merge(const Area& area);
    void remove_merges(const Area& area);  // every merged area that intersects

    // Last row and column that hold anything (values or formats); 0 on an empty sheet.
    int last_row() const;
    int last_column() const;

    // Row height and column width as shown, in points, and their sums.
    double row_height_points(int row) const;
    double column_width_points(int col) const;
    double row_top_points(int row) const;     // distance from the sheet's top to the row
    double column_left_points(int col) const;
    // The cell and offset at a distance in points from the sheet's top or left.
    std::pair<int, double> row_at_points(double y) const;
    std::pair<int, double> column_at_points(double x) const;

    // ---- rows and columns moved by insertion and deletion ------------------------------
    // count > 0 inserts count rows (or columns) at `at` within the span of columns (rows)
    // first..last; count < 0 deletes -count of them. Whole rows (columns) carry row heights
    // (widths), page breaks and drawings along, and references of charts and print areas of
    // the workbook that point into this sheet.
    void shift_rows(int at, int count, int first_col, int last_col, int copy_origin);
    void shift_columns(int at, int count, int first_row, int last_row, int copy_origin);

    // Copy of a block of cells (values, formats, runs, border lines inside and around it,
    // merged areas inside it; for whole rows also heights, row formats and drawings) from
    // another sheet or this one to the block whose top-left cell is (row, col).
    void paste_block(const Worksheet& source, const Area& area, int row, int col);

private:
    friend class Workbook;
    void mark_deleted() { m_deleted = true; }
    std::uint32_t base_format(int row, int col) const;

    Workbook* m_book;
    std::string m_name;
    int m_sheet_id;
    bool m_deleted = false;
    std::map<int, RowInfo> m_rows;
    std::map<int, ColumnInfo> m_cols;
    std::map<EdgeKey, Edge> m_top_edges;
    std::map<EdgeKey, Edge> m_left_edges;
    std::vector<Area> m_merges;
    HPageBreaks m_breaks{*this};
    PageSetup m_page_setup{*this};
    Shapes m_shapes{*this};
    bool m_gridlines = true;
    std::vector<Area> m_selection{cell_area(1, 1)};
    int m_active_row = 1, m_active_col = 1;
};

}  // namespace xl
