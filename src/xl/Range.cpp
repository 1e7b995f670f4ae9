// Range.cpp — addressing, values, selection, structure of a range.
#include "xl/Range.h"

#include "xl/Application.h"
#include "xl/Errors.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace xl {
namespace {

// Whole rows and whole columns hold more cells than a value can be written to one by one.
constexpr long long kMaxCellsWritten = 2'000'000;
// The most characters a cell holds.
constexpr std::size_t kMaxCellText = 32767;

// One factor is widened before the multiplication, because the cells of a very large area do not
// fit in an int: 1,048,576 rows by 16,384 columns would be 17,179,869,184.
long long cell_count(const Area& a) { return static_cast<long long>(a.rows()) * a.cols(); }

// A stored cell can be without a value, so finding the cell is not enough to call it filled.
bool has_value(const Worksheet& s, int r, int c) {
    const Cell* cell = s.find_cell(r, c);
    return cell && !is_empty(cell->value);
}

}  // namespace

// The tests read the members, since the parameter has been moved from. A list with at least one
// area is what lets area(), row() and column() take the front without a test of their own.
Range::Range(Worksheet& sheet, std::vector<Area> areas) : m_sheet(&sheet), m_areas(std::move(areas)) {
    if (m_sheet->deleted()) raise(kRefused, "the sheet was deleted");
    if (m_areas.empty()) raise(kRefused, "a range without cells");
}

std::string Range::address() const {
    std::string out;
    for (const Area& a : m_areas) {
        if (!out.empty()) out += ',';
        out += absolute_address(a);
    }
    return out;
}

// Areas that overlap are counted once for each area. The sum is kept in 64 bits and cut to the
// largest int, so a huge range gives 2147483647 and not a negative number.
int Range::count() const {
    long long n = 0;
    for (const Area& a : m_areas) n += cell_count(a);
    return static_cast<int>(std::min<long long>(n, 0x7FFFFFFF));
}

// Positions count from 1 and may lie outside the range: from C5, cells(2, 3) is row 5 + 2 - 1 = 6
// and column 3 + 3 - 1 = 5, which is E6. Zero and negative positions reach cells above or to the
// left, as long as the sheet has them.
Range Range::cells(int row, int col) const {
    int r = area().first_row + row - 1;
    int c = area().first_col + col - 1;
    if (r < 1 || r > kMaxRows || c < 1 || c > kMaxColumns) raise(kRefused, "Cells: outside the sheet");
    return Range(*m_sheet, cell_area(r, c));
}

// The areas stay separate, so two areas on the same rows give those rows twice.
Range Range::entire_row() const {
    std::vector<Area> out;
    for (const Area& a : m_areas) out.push_back(Area{a.first_row, 1, a.last_row, kMaxColumns});
    return Range(*m_sheet, out);
}

Range Range::entire_column() const {
    std::vector<Area> out;
    for (const Area& a : m_areas) out.push_back(Area{1, a.first_col, kMaxRows, a.last_col});
    return Range(*m_sheet, out);
}

Range Range::merge_area() const {
    if (auto m = m_sheet->merge_at(row(), column())) return Range(*m_sheet, *m);
    return Range(*m_sheet, cell_area(row(), column()));
}

// Works in two stages: a walk to the end of a filled block, or else a search for the next filled
// cell. With A1:A4 and A7 filled, xlDown goes from A1 to A4, from A4 to A7, and from A7 to the
// last row.
Range Range::end(int direction) const {
    int dr = 0, dc = 0;
    switch (direction) {
        case xlUp: dr = -1; break;
        case xlDown: dr = 1; break;
        case xlToLeft: dc = -1; break;
        case xlToRight: dc = 1; break;
        default: raise(kRefused, "End: no such direction");
    }
    int r = row(), c = column();
    auto inside = [&](int rr, int cc) { return rr >= 1 && rr <= kMaxRows && cc >= 1 && cc <= kMaxColumns; };
    const Worksheet& s = *m_sheet;
    // The bounds are tested before the neighbour is looked up, so a start at the sheet's edge
    // falls through to the searches below.
    if (has_value(s, r, c) && inside(r + dr, c + dc) && has_value(s, r + dr, c + dc)) {
        // Inside a block: to its last filled cell.
        while (inside(r + dr, c + dc) && has_value(s, r + dr, c + dc)) r += dr, c += dc;
        return Range(*m_sheet, cell_area(r, c));
    }
    // Otherwise to the next filled cell, or to the sheet's edge.
    if (dr < 0) {
        // Rows are kept in order: look up the last filled cell above.
        const auto& rows = s.row_map();
        // lower_bound gives the first stored row at or after r, and reversing it starts at the
        // stored row before that. With rows 2, 5 and 9 stored and r = 5, the search begins at row
        // 2, so the start cell does not find itself.
        for (auto it = std::make_reverse_iterator(rows.lower_bound(r)); it != rows.rend(); ++it) {
            // A stored row may lack this column or hold a cell without a value there; both are
            // passed over.
            auto cell = it->second.cells.find(c);
            if (cell != it->second.cells.end() && !is_empty(cell->second.value))
                return Range(*m_sheet, cell_area(it->first, c));
        }
        return Range(*m_sheet, cell_area(1, c));
    }
    if (dr > 0) {
        const auto& rows = s.row_map();
        // upper_bound skips the start row itself. The search steps through stored rows, so a long
        // empty stretch costs nothing.
        for (auto it = rows.upper_bound(r); it != rows.end(); ++it) {
            auto cell = it->second.cells.find(c);
            if (cell != it->second.cells.end() && !is_empty(cell->second.value))
                return Range(*m_sheet, cell_area(it->first, c));
        }
        return Range(*m_sheet, cell_area(kMaxRows, c));
    }
    // Sideways moves need a single row. A row that is not stored has no filled cells, and the move
    // ends at the sheet's edge.
    const RowInfo* info = s.find_row(r);
    if (dc < 0) {
        if (info)
            for (auto it = std::make_reverse_iterator(info->cells.lower_bound(c)); it != info->cells.rend(); ++it)
                if (!is_empty(it->second.value)) return Range(*m_sheet, cell_area(r, it->first));
        return Range(*m_sheet, cell_area(r, 1));
    }
    if (info)
        for (auto it = info->cells.upper_bound(c); it != info->cells.end(); ++it)
            if (!is_empty(it->second.value)) return Range(*m_sheet, cell_area(r, it->first));
    return Range(*m_sheet, cell_area(r, kMaxColumns));
}

// ---- values -----------------------------------------------------------------------------

Value Range::value() const {
    const Cell* c = m_sheet->find_cell(row(), column());
    return c ? c->value : Value{};
}

void Range::set_value(const Value& v) const {
    // An empty value takes the clearing path, which creates no cells and has no size limit.
    if (is_empty(v)) {
        clear_contents();
        return;
    }
    // The limit holds for one area at a time. The areas and the value are checked before the first
    // write, so a refusal leaves the cells as they were.
    for (const Area& a : m_areas)
        if (cell_count(a) > kMaxCellsWritten) raise(kRefused, "Value: too many cells");
    // What a cell cannot hold is refused rather than written into a file that would need repair.
    if (auto d = std::get_if<double>(&v); d && !std::isfinite(*d)) raise(kRefused, "Value: not a number");
    if (auto t = std::get_if<std::string>(&v); t && t->size() > kMaxCellText)
        raise(kRefused, "Value: more than 32767 characters");
    for (const Area& a : m_areas)
        for (int r = a.first_row; r <= a.last_row; ++r)
            for (int c = a.first_col; c <= a.last_col; ++c) {
                Cell& cell = m_sheet->cell_at(r, c);
                cell.value = v;
                // The character fonts belong to the old text by position, so they must go when the
                // value is replaced.
                cell.char_fonts.clear();
            }
}

void Range::clear_contents() const {
    for (const Area& a : m_areas) m_sheet->clear_values(a);
}

// ---- merged cells -----------------------------------------------------------------------

void Range::merge() const {
    // The areas are merged in turn, and each is first grown over the merges it crosses. A1:B2
    // followed by B2:C3 therefore ends as one merged A1:C3.
    for (const Area& given : m_areas) {
        Area a = m_sheet->expand_to_merges(given);
        Cell* keep = nullptr;
        // The search goes row by row and both loops stop at the first filled cell. With "x" in C1
        // and 5 in A2, "x" is the value kept for A1:C2.
        for (int r = a.first_row; r <= a.last_row && !keep; ++r)
            for (int c = a.first_col; c <= a.last_col && !keep; ++c)
                if (has_value(*m_sheet, r, c)) keep = &m_sheet->cell_at(r, c);
        if (keep) {
            // Value and character fonts are copied out before the clearing below, which covers the
            // very cell that keep points to. The copies are also what makes it work when that cell
            // is already the top-left one.
            Value v = keep->value;
            auto runs = keep->char_fonts;
            Range(*m_sheet, a).clear_contents();
            Cell& top_left = m_sheet->cell_at(a.first_row, a.first_col);
            top_left.value = std::move(v);
            top_left.char_fonts = std::move(runs);
        }
        m_sheet->add_merge(a);
    }
}

void Range::unmerge() const {
    // Growing the area first means that naming one cell of a merged area is enough to undo the
    // whole merge.
    for (const Area& a : m_areas) m_sheet->remove_merges(m_sheet->expand_to_merges(a));
}

bool Range::merge_cells() const { return m_sheet->merge_at(row(), column()).has_value(); }

// ---- rows and columns -------------------------------------------------------------------

double Range::row_height() const { return m_sheet->row_height_points(row()); }

void Range::set_row_height(double points) const {
    if (points < 0 || points > 409) raise(kRefused, "RowHeight out of range");
    for (const Area& a : m_areas) {
        // A record is fetched for each row of the area, hence the cap on how many rows one area
        // may have.
        if (a.rows() > 100000) raise(kRefused, "RowHeight: too many rows");
        for (int r = a.first_row; r <= a.last_row; ++r) {
            RowInfo& info = m_sheet->row_info(r);
            if (points == 0) {
                // The stored height is left alone, so rows that are shown again through
                // set_hidden(false) return at the height they had.
                info.hidden = true;
            } else {
                info.height = points;
                info.hidden = false;
            }
        }
    }
}

// Hidden comes before the stored width, so a hidden column reads 0 whatever width it has. Without
// a width of its own, a column takes the book's default turned from points into characters: 48
// points are 64 pixels, and with digits 7 pixels wide (64 - 5) / 7 is about 8.43.
double Range::column_width() const {
    const ColumnInfo* info = m_sheet->find_column(column());
    if (info && info->hidden) return 0;
    if (info && info->width) return *info->width;
    const Workbook& book = m_sheet->parent();
    double px = book.default_column_width_points() / 0.75;
    return (px - 5) / book.max_digit_width();
}

void Range::set_column_width(double chars) const {
    if (chars < 0 || chars > 255) raise(kRefused, "ColumnWidth out of range");
    for (const Area& a : m_areas) {
        if (a.cols() > 100000) raise(kRefused, "ColumnWidth: too many columns");
        for (int c = a.first_col; c <= a.last_col; ++c) {
            ColumnInfo& info = m_sheet->column_info(c);
            info.width = chars;
            // A width above 0 also shows the columns again.
            info.hidden = chars == 0;
        }
    }
}

// The first row or column of the first area answers for the range. One that has no record counts
// as visible.
bool Range::hidden() const {
    if (area().whole_rows()) {
        const RowInfo* info = m_sheet->find_row(row());
        return info && info->hidden;
    }
    if (area().whole_columns()) {
        const ColumnInfo* info = m_sheet->find_column(column());
        return info && info->hidden;
    }
    raise(kRefused, "Hidden: not whole rows or columns");
}

void Range::set_hidden(bool on) const {
    for (const Area& a : m_areas) {
        // Rows are tested first, so an area that covers the whole sheet is hidden through its
        // rows.
        if (a.whole_rows()) {
            for (int r = a.first_row; r <= a.last_row; ++r) m_sheet->row_info(r).hidden = on;
        } else if (a.whole_columns()) {
            for (int c = a.first_col; c <= a.last_col; ++c) m_sheet->column_info(c).hidden = on;
        } else {
            raise(kRefused, "Hidden: not whole rows or columns");
        }
    }
}

double Range::top() const { return m_sheet->row_top_points(row()); }
double Range::left() const { return m_sheet->column_left_points(column()); }
double Range::width() const {
    const Area& a = area();
    // The width is the distance between two left edges, the second being that of the column after
    // the last. For B:D that is the left of column 5 less the left of column 2.
    return m_sheet->column_left_points(a.last_col + 1) - m_sheet->column_left_points(a.first_col);
}
double Range::height() const {
    const Area& a = area();
    return m_sheet->row_top_points(a.last_row + 1) - m_sheet->row_top_points(a.first_row);
}

// ---- actions ----------------------------------------------------------------------------

void Range::select() const {
    Workbook& book = m_sheet->parent();
    if (&book.active_sheet() != m_sheet) raise(kRefused, "Select: the sheet is not active");
    std::vector<Area> areas;
    for (const Area& a : m_areas) areas.push_back(m_sheet->expand_to_merges(a));
    // The active cell is taken from the grown area, not from the one given: selecting B2 inside a
    // merged A1:C3 makes A1 active.
    m_sheet->set_selection(areas, areas.front().first_row, areas.front().first_col);
    book.application().clear_shape_selection();
}

void Range::activate() const {
    Workbook& book = m_sheet->parent();
    if (&book.active_sheet() != m_sheet) raise(kRefused, "Activate: the sheet is not active");
    // Just a single cell can move within the selection; a larger range goes to select(), which
    // replaces the selection.
    if (m_areas.size() == 1 && area().rows() == 1 && area().cols() == 1) {
        for (const Area& s : m_sheet->selection_areas())
            if (s.contains(row(), column())) {
                m_sheet->set_selection(m_sheet->selection_areas(), row(), column());
                book.application().clear_shape_selection();
                // Leaving at once matters, because the loop must not go on over selection areas
                // that have just been set anew.
                return;
            }
    }
    select();
}

void Range::copy() const {
    if (m_areas.size() != 1) raise(kRefused, "Copy: more than one area");
    m_sheet->parent().application().set_clipboard(*this);
}

void Range::copy(const Range& destination) const {
    if (m_areas.size() != 1) raise(kRefused, "Copy: more than one area");
    // Whole rows span the full width of the sheet, so they fit only from column 1; the destination
    // then gives just the row.
    int col = area().whole_rows() ? 1 : destination.column();
    destination.worksheet().paste_block(*m_sheet, area(), destination.row(), col);
}

// Works on the first area. The last arguments before copy_origin limit the shift to a band: the
// full width or height for whole rows and columns, otherwise the columns or rows the range covers,
// so cells beside the band stay put.
void Range::insert(int shift, int copy_origin) const {
    const Area& a = area();
    if (a.whole_rows()) {
        m_sheet->shift_rows(a.first_row, a.rows(), 1, kMaxColumns, copy_origin);
    } else if (a.whole_columns()) {
        m_sheet->shift_columns(a.first_col, a.cols(), 1, kMaxRows, copy_origin);
    } else {
        // A range taller than it is wide pushes cells right, and others, square ones included,
        // push them down: 5 rows by 2 columns goes right, 2 by 5 goes down.
        if (shift == 0) shift = a.rows() > a.cols() ? xlShiftToRight : xlShiftDown;
        if (shift == xlShiftDown)
            m_sheet->shift_rows(a.first_row, a.rows(), a.first_col, a.last_col, copy_origin);
        else if (shift == xlShiftToRight)
            m_sheet->shift_columns(a.first_col, a.cols(), a.first_row, a.last_row, copy_origin);
        else
            raise(kRefused, "Insert: no such shift");
    }
}

void Range::delete_(int shift) const {
    const Area& a = area();
    if (a.whole_rows()) {
        // A negative count tells the shift to remove: deleting rows 3 to 5 passes first row 3 and
        // count -3.
        m_sheet->shift_rows(a.first_row, -a.rows(), 1, kMaxColumns, xlFormatFromLeftOrAbove);
    } else if (a.whole_columns()) {
        m_sheet->shift_columns(a.first_col, -a.cols(), 1, kMaxRows, xlFormatFromLeftOrAbove);
    } else {
        // The same rule of shape as in insert(), with the directions reversed: tall ranges close
        // from the right, others from below.
        if (shift == 0) shift = a.rows() > a.cols() ? xlShiftToLeft : xlShiftUp;
        if (shift == xlShiftUp)
            m_sheet->shift_rows(a.first_row, -a.rows(), a.first_col, a.last_col, xlFormatFromLeftOrAbove);
        else if (shift == xlShiftToLeft)
            m_sheet->shift_columns(a.first_col, -a.cols(), a.first_row, a.last_row, xlFormatFromLeftOrAbove);
        else
            raise(kRefused, "Delete: no such shift");
    }
}

}  // namespace xl
