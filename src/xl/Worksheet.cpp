// Worksheet.cpp — a sheet's storage: cells, rows, columns, shared border edges, merged
// areas, geometry, selection.
#include "xl/Worksheet.h"

#include "base/Text.h"
#include "xl/Application.h"
#include "xl/Errors.h"
#include "xl/Range.h"
#include "xl/Workbook.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace xl {

// ---- page breaks ------------------------------------------------------------------------

int HPageBreaks::item(int index) const {
    if (index < 1 || index > count()) raise(kSubscriptOutOfRange, "HPageBreaks: no such break");
    return m_rows[static_cast<std::size_t>(index - 1)];
}

void HPageBreaks::add(const Range& before) {
    if (&before.worksheet() != m_sheet) raise(kRefused, "HPageBreaks.Add: cell of another sheet");
    int row = before.row();
    // A break is kept as the row below it, so row 1 would have nothing above.
    if (row <= 1) raise(kRefused, "HPageBreaks.Add: no break above the first row");
    // Keeps m_rows ascending without duplicates: adding 5 to 3, 8 gives 3, 5, 8, and adding 8
    // again changes nothing.
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), row);
    if (it == m_rows.end() || *it != row) m_rows.insert(it, row);
}

// ---- the sheet --------------------------------------------------------------------------

Worksheet::Worksheet(Workbook& book, std::string name, int sheet_id)
    : m_book(&book), m_name(std::move(name)), m_sheet_id(sheet_id) {}

void Worksheet::set_name(std::string_view name) {
    if (name.empty() || name.size() > 31) raise(kRefused, "sheet name length");
    if (name.find_first_of(":\\/?*[]") != std::string_view::npos)
        raise(kRefused, "sheet name character");
    if (name.front() == '\'' || name.back() == '\'') raise(kRefused, "sheet name apostrophe");
    // The sheet itself is passed over, so a rename that changes only the case, "data" to "Data",
    // is allowed.
    for (const auto& other : m_book->sheet_list())
        if (other.get() != this && base::equals_ignore_case(other->name(), name))
            raise(kRefused, "sheet name taken: " + std::string(name));
    m_name = std::string(name);
}

int Worksheet::index() const { return m_book->index_of(*this); }

void Worksheet::select() {
    // The workbook keeps deleted sheets alive, so a call through an old reference can still arrive
    // here.
    if (m_deleted) raise(kRefused, "sheet deleted");
    m_book->set_active_sheet(*this);
}

void Worksheet::delete_() {
    if (m_deleted) raise(kRefused, "sheet deleted");
    m_book->delete_sheet(*this);
}

Range Worksheet::cells(int row, int col) {
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxColumns)
        raise(kRefused, "Cells: outside the sheet");
    return Range(*this, cell_area(row, col));
}

Range Worksheet::range(std::string_view address) {
    auto parsed = parse_address(address);
    if (!parsed) raise(kRefused, "Range: not an address: " + std::string(address));
    if (!parsed->sheet.empty() && !base::equals_ignore_case(parsed->sheet, m_name))
        raise(kRefused, "Range: address of another sheet");
    return Range(*this, parsed->areas);
}

Range Worksheet::range(const Range& first, const Range& last) {
    if (&first.worksheet() != this || &last.worksheet() != this)
        raise(kRefused, "Range: cells of another sheet");
    // The corners may come in either order: B5 and D2 give the box B2:D5.
    const Area& a = first.area();
    const Area& b = last.area();
    return Range(*this, Area{std::min(a.first_row, b.first_row), std::min(a.first_col, b.first_col),
                             std::max(a.last_row, b.last_row), std::max(a.last_col, b.last_col)});
}

Range Worksheet::rows(int row) {
    if (row < 1 || row > kMaxRows) raise(kRefused, "Rows: outside the sheet");
    return Range(*this, Area{row, 1, row, kMaxColumns});
}

Range Worksheet::rows(std::string_view address) {
    std::string a(address);
    // A single row is written as a span for the parser: "3" becomes "3:3".
    if (a.find(':') == std::string::npos) a += ":" + a;
    auto parsed = parse_address(a);
    if (!parsed || parsed->areas.size() != 1 || !parsed->areas[0].whole_rows())
        raise(kRefused, "Rows: not a row address: " + std::string(address));
    return Range(*this, parsed->areas);
}

Range Worksheet::columns(int col) {
    if (col < 1 || col > kMaxColumns) raise(kRefused, "Columns: outside the sheet");
    return Range(*this, Area{1, col, kMaxRows, col});
}

Range Worksheet::columns(std::string_view address) {
    std::string a(address);
    if (a.find(':') == std::string::npos) a += ":" + a;
    auto parsed = parse_address(a);
    if (!parsed || parsed->areas.size() != 1 || !parsed->areas[0].whole_columns())
        raise(kRefused, "Columns: not a column address: " + std::string(address));
    return Range(*this, parsed->areas);
}

Range Worksheet::used_range() {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    for (const auto& [r, info] : m_rows) {
        // Rows that hold only a height or a format do not count. A cell emptied by clear_values
        // does, because it is still stored.
        if (info.cells.empty()) continue;
        if (!r1) r1 = r;
        r2 = r;
        int lo = info.cells.begin()->first, hi = info.cells.rbegin()->first;
        c1 = c1 ? std::min(c1, lo) : lo;
        c2 = std::max(c2, hi);
    }
    if (!r1) return Range(*this, cell_area(1, 1));
    return Range(*this, Area{r1, c1, r2, c2});
}

void Worksheet::paste() {
    auto& app = m_book->application();
    auto clip = app.clipboard();
    if (!clip) raise(kRefused, "Paste: nothing copied");
    if (this != &m_book->active_sheet()) raise(kRefused, "Paste: sheet not active");
    const Area& src = clip->area();
    int row = m_selection.front().first_row;
    // Whole rows fit only from column 1, whatever column is selected.
    int col = src.whole_rows() ? 1 : m_selection.front().first_col;
    paste_block(clip->worksheet(), src, row, col);
    // Selects what was pasted: two rows by three columns at B4 give B4:D5. If the block would pass
    // the sheet's edge, only its starting cell is selected.
    Area dest{row, col, row + src.rows() - 1, col + src.cols() - 1};
    if (dest.last_row > kMaxRows || dest.last_col > kMaxColumns) dest = cell_area(row, col);
    set_selection({dest}, row, col);
}

Range Worksheet::selection() { return Range(*this, m_selection); }
Range Worksheet::active_cell() { return Range(*this, cell_area(m_active_row, m_active_col)); }

// The areas are taken unchecked; the list must not be empty, since paste reads its front.
void Worksheet::set_selection(std::vector<Area> areas, int active_row, int active_col) {
    m_selection = std::move(areas);
    m_active_row = active_row;
    m_active_col = active_col;
}

// ---- cells ------------------------------------------------------------------------------

const Cell* Worksheet::find_cell(int row, int col) const {
    auto r = m_rows.find(row);
    if (r == m_rows.end()) return nullptr;
    auto c = r->second.cells.find(col);
    return c == r->second.cells.end() ? nullptr : &c->second;
}

// The format that a place without a cell shows: the row's wins over the column's, and id 0 is the
// workbook's base format with the standard font.
std::uint32_t Worksheet::base_format(int row, int col) const {
    if (auto r = find_row(row); r && r->format) return *r->format;
    if (auto c = find_column(col); c && c->format) return *c->format;
    return 0;
}

Cell& Worksheet::cell_at(int row, int col) {
    auto& info = m_rows[row];
    auto it = info.cells.find(col);
    if (it != info.cells.end()) return it->second;
    Cell cell;
    // A new cell starts with the format its place already showed, since from now on format_of
    // reads the cell and no longer its row or column.
    cell.format = base_format(row, col);
    return info.cells.emplace(col, std::move(cell)).first->second;
}

void Worksheet::clear_values(const Area& a) {
    // Starting from lower_bound visits only stored rows and cells, so clearing a large area
    // creates nothing. The cells stay, with their formats.
    for (auto it = m_rows.lower_bound(a.first_row); it != m_rows.end() && it->first <= a.last_row; ++it) {
        auto c = it->second.cells.lower_bound(a.first_col);
        for (; c != it->second.cells.end() && c->first <= a.last_col; ++c) {
            c->second.value = Value{};
            c->second.char_fonts.clear();
        }
    }
}

const RowInfo* Worksheet::find_row(int row) const {
    auto it = m_rows.find(row);
    return it == m_rows.end() ? nullptr : &it->second;
}
RowInfo& Worksheet::row_info(int row) { return m_rows[row]; }

const ColumnInfo* Worksheet::find_column(int col) const {
    auto it = m_cols.find(col);
    return it == m_cols.end() ? nullptr : &it->second;
}
ColumnInfo& Worksheet::column_info(int col) { return m_cols[col]; }

const CellFormat& Worksheet::format_of(int row, int col) const {
    if (const Cell* c = find_cell(row, col)) return m_book->formats().get(c->format);
    return m_book->formats().get(base_format(row, col));
}

// ---- edges ------------------------------------------------------------------------------

const Edge* Worksheet::top_edge(int row, int col) const {
    auto it = m_top_edges.find({row, col});
    return it == m_top_edges.end() ? nullptr : &it->second;
}

const Edge* Worksheet::left_edge(int row, int col) const {
    auto it = m_left_edges.find({row, col});
    return it == m_left_edges.end() ? nullptr : &it->second;
}

// The lower edge of row r is stored as the top edge of row r + 1, so row may be kMaxRows + 1 for
// the bottom of the sheet; no cell is made there. Removing an edge leaves the cells in place.
void Worksheet::set_top_edge(int row, int col, const Edge& edge) {
    if (!edge.present()) {
        m_top_edges.erase({row, col});
        return;
    }
    m_top_edges[{row, col}] = edge;
    // Both cells that share the edge are written, so that each shows its side.
    if (row <= kMaxRows) cell_at(row, col);
    if (row > 1) cell_at(row - 1, col);
}

void Worksheet::set_left_edge(int row, int col, const Edge& edge) {
    if (!edge.present()) {
        m_left_edges.erase({row, col});
        return;
    }
    m_left_edges[{row, col}] = edge;
    // Column kMaxColumns + 1 stands for the right side of the last column, so only the cell to its
    // left is made.
    if (col <= kMaxColumns) cell_at(row, col);
    if (col > 1) cell_at(row, col - 1);
}

// ---- formats ----------------------------------------------------------------------------

void Worksheet::change_format(const Area& area, const std::function<void(CellFormat&)>& change) {
    FormatTable& table = m_book->formats();
    // Maps each old format id to its changed one, so change runs once per distinct format and
    // cells that shared an id still share one. change must therefore depend on nothing but the
    // format it is given.
    std::unordered_map<std::uint32_t, std::uint32_t> done;
    auto changed = [&](std::uint32_t id) {
        auto it = done.find(id);
        if (it != done.end()) return it->second;
        CellFormat f = table.get(id);
        change(f);
        std::uint32_t out = table.intern(f);
        done.emplace(id, out);
        return out;
    };
    bool rows_whole = area.whole_rows();
    bool cols_whole = area.whole_columns();
    if (rows_whole && cols_whole) {
        // The whole sheet: every row, column and cell that exists.
        for (auto& [c, info] : m_cols)
            if (info.format) info.format = changed(*info.format);
        for (auto& [r, info] : m_rows) {
            if (info.format) info.format = changed(*info.format);
            for (auto& [c, cell] : info.cells) cell.format = changed(cell.format);
        }
        return;
    }
    if (rows_whole) {
        for (int r = area.first_row; r <= area.last_row; ++r) {
            RowInfo& info = m_rows[r];
            // A row without a format starts from format 0; cells made later in this row take the
            // result through base_format.
            info.format = changed(info.format.value_or(0));
            for (auto& [c, cell] : info.cells) cell.format = changed(cell.format);
            // The row's format now beats the column's, so where a formatted column crosses the row
            // without a cell, a cell is made to keep the column's look. With column B bold and row
            // 5 turned italic, B5 becomes bold italic.
            for (auto& [c, col] : m_cols)
                if (col.format && !info.cells.count(c)) {
                    Cell cell;
                    cell.format = changed(*col.format);
                    info.cells.emplace(c, std::move(cell));
                }
        }
        return;
    }
    if (cols_whole) {
        for (int c = area.first_col; c <= area.last_col; ++c) {
            ColumnInfo& col = m_cols[c];
            col.format = changed(col.format.value_or(0));
        }
        for (auto& [r, info] : m_rows) {
            auto it = info.cells.lower_bound(area.first_col);
            for (; it != info.cells.end() && it->first <= area.last_col; ++it)
                it->second.format = changed(it->second.format);
            // The reverse case: a row's format beats the new column format, so the crossing would
            // not show the change. It gets a cell built from the row's format, which is what
            // showed there before.
            if (info.format)
                for (int c = area.first_col; c <= area.last_col; ++c)
                    if (!info.cells.count(c)) {
                        Cell cell;
                        cell.format = changed(*info.format);
                        info.cells.emplace(c, std::move(cell));
                    }
        }
        return;
    }
    for (int r = area.first_row; r <= area.last_row; ++r)
        for (int c = area.first_col; c <= area.last_col; ++c) {
            // Every cell of the area is created, blank ones too, each starting from the row,
            // column or base format under it.
            Cell& cell = cell_at(r, c);
            cell.format = changed(cell.format);
        }
}

void Worksheet::change_run_fonts(const Area& area, const std::function<void(Font&)>& change) {
    FormatTable& table = m_book->formats();
    std::unordered_map<std::uint32_t, std::uint32_t> done;
    for (auto r = m_rows.lower_bound(area.first_row); r != m_rows.end() && r->first <= area.last_row; ++r) {
        auto it = r->second.cells.lower_bound(area.first_col);
        for (; it != r->second.cells.end() && it->first <= area.last_col; ++it) {
            // id is a reference into the cell, so assigning to it replaces the font in place. done
            // remembers each changed font, as in change_format.
            for (auto& id : it->second.char_fonts) {
                auto d = done.find(id);
                if (d == done.end()) {
                    Font f = table.font(id);
                    change(f);
                    d = done.emplace(id, table.intern_font(f)).first;
                }
                id = d->second;
            }
        }
    }
}

// ---- merged areas -----------------------------------------------------------------------

std::optional<Area> Worksheet::merge_at(int row, int col) const {
    // add_merge removes what it would overlap, so at most one area can match.
    for (const Area& m : m_merges)
        if (m.contains(row, col)) return m;
    return std::nullopt;
}

Area Worksheet::expand_to_merges(Area area) const {
    bool grown = true;
    // Growing can reach further merges, so the list is gone through until a pass changes nothing.
    // Take A1:B2 with merges C1:D1 and B2:C2: the first pass skips C1:D1 and grows to A1:C2, the
    // second meets C1:D1 and grows to A1:D2. It ends because a merge already contained is passed
    // over.
    while (grown) {
        grown = false;
        for (const Area& m : m_merges) {
            if (!m.intersects(area) || area.contains(m)) continue;
            area.first_row = std::min(area.first_row, m.first_row);
            area.first_col = std::min(area.first_col, m.first_col);
            area.last_row = std::max(area.last_row, m.last_row);
            area.last_col = std::max(area.last_col, m.last_col);
            grown = true;
        }
    }
    return area;
}

void Worksheet::add_merge(const Area& area) {
    // Older merges that touch the new area go whole, even if they share just one cell with it;
    // this keeps merges from overlapping. A single cell therefore only unmerges and records
    // nothing.
    remove_merges(area);
    if (area.rows() == 1 && area.cols() == 1) return;
    m_merges.push_back(area);
}

void Worksheet::remove_merges(const Area& area) {
    std::erase_if(m_merges, [&](const Area& m) { return m.intersects(area); });
}

// ---- extent and geometry ----------------------------------------------------------------

int Worksheet::last_row() const {
    // Searches upward from the last stored row. Unlike in used_range, a row with only a format
    // counts; one with only a height does not.
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
        if (!it->second.cells.empty() || it->second.format) return it->first;
    return 0;
}

int Worksheet::last_column() const {
    int last = 0;
    for (const auto& [r, info] : m_rows)
        if (!info.cells.empty()) last = std::max(last, info.cells.rbegin()->first);
    return last;
}

double Worksheet::row_height_points(int row) const {
    if (const RowInfo* info = find_row(row)) {
        if (info->hidden) return 0;
        if (info->height) return *info->height;
    }
    return m_book->default_row_height();
}

double Worksheet::column_width_points(int col) const {
    const ColumnInfo* info = find_column(col);
    if (!info || !info->width) return info && info->hidden ? 0 : m_book->default_column_width_points();
    if (info->hidden || *info->width <= 0) return 0;
    // The application's pixel width of a column of w characters, at 96 dots per inch.
    int mdw = m_book->max_digit_width();
    double w = *info->width;
    // With w = 8.43 and mdw = 7: 2158.08 + 18 is 2176.08, over 256 and times 7 is 59.5, floored to
    // 59, plus 5 is 64 px or 48 points.
    double px = std::floor(((256.0 * w + std::floor(128.0 / mdw)) / 256.0) * mdw) + 5;
    return px * 0.75;
}

double Worksheet::row_top_points(int row) const {
    double def = m_book->default_row_height();
    // Takes all rows above at the default height, then corrects for the stored rows that differ,
    // which spares a walk over every row. With a default of 15 and row 2 at 30, row 4 starts at 45
    // + 15 = 60; with row 2 hidden, at 30.
    double y = def * (row - 1);
    for (auto it = m_rows.begin(); it != m_rows.end() && it->first < row; ++it)
        if (it->second.height || it->second.hidden) y += row_height_points(it->first) - def;
    return y;
}

double Worksheet::column_left_points(int col) const {
    double def = m_book->default_column_width_points();
    // The same correction across: at a default of 48 with column A hidden, column C starts at 96 -
    // 48 = 48.
    double x = def * (col - 1);
    for (auto it = m_cols.begin(); it != m_cols.end() && it->first < col; ++it)
        if (it->second.width || it->second.hidden) x += column_width_points(it->first) - def;
    return x;
}

std::pair<int, double> Worksheet::row_at_points(double y) const {
    double top = 0;
    for (int r = 1; r < kMaxRows; ++r) {
        double h = row_height_points(r);
        // The comparison is strict, so a point on a boundary belongs to the row below: at 15
        // points a row, y = 20 gives row 2 and offset 5, y = 15 gives row 2 and 0. A hidden row
        // has no height and is passed over unless y is negative, which gives row 1 and a negative
        // offset.
        if (y < top + h) return {r, y - top};
        top += h;
    }
    // Points below the sheet fall to the last row, whatever its height.
    return {kMaxRows, std::max(0.0, y - top)};
}

std::pair<int, double> Worksheet::column_at_points(double x) const {
    double left = 0;
    for (int c = 1; c < kMaxColumns; ++c) {
        double w = column_width_points(c);
        // With columns of 48 points, x = 100 gives column 3 and offset 4.
        if (x < left + w) return {c, x - left};
        left += w;
    }
    return {kMaxColumns, std::max(0.0, x - left)};
}

}  // namespace xl
