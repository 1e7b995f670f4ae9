// WorksheetShift.cpp — rows and columns inserted and deleted, and blocks of cells pasted.
//
// Border lines are shared edges. On insertion the edge at the insertion line stays where it
// is and is repeated at the far side of the new block, so that the cells on both sides keep
// the side they showed; on deletion the two edges that meet keep the one of the cells that
// move up (or left) when they have one.
#include "xl/Application.h"
#include "xl/Errors.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace xl {
namespace {

// One dimension of an area moved by an insertion (count > 0) or deletion (count < 0) at
// `at`. False when the deletion takes the whole extent.
bool adjust_extent(int& first, int& last, int at, int count) {
    // An insertion at the first line moves the whole extent, while one further inside it only
    // stretches it. With two lines inserted at 5, 5..8 becomes 7..10 and 3..6 becomes 3..8; an
    // extent ending at 4 is left alone.
    if (count > 0) {
        if (first >= at) {
            first += count;
            last += count;
        } else if (last >= at) {
            last += count;
        }
        return true;
    }
    int n = -count;
    // Last line that is deleted. An extent that ends before `at` stays as it is, and one that
    // starts after this line slides back by n without changing size.
    int del_last = at + n - 1;
    if (last < at) return true;
    if (first > del_last) {
        first -= n;
        last -= n;
        return true;
    }
    int nf = first < at ? first : at;
    int nl = last > del_last ? last - n : at - 1;
    // Nothing survives when the deletion covers the extent: deleting 5..6 from 5..6 gives nf = 5
    // and nl = 4. Both bounds are still unwritten at this point, so a caller that ignores the
    // result keeps the old extent.
    if (nl < nf) return false;
    first = nf;
    last = nl;
    return true;
}

// Returns false when the area is deleted entirely, so callers can drop it. An area that already
// spans the full sheet in the shifted direction is left alone, because growing it would run past
// the last row or column and shrinking it would make it stop short.
bool adjust_area(Area& a, bool rows, int at, int count) {
    if (rows) {
        if (a.whole_columns()) return true;
        return adjust_extent(a.first_row, a.last_row, at, count);
    }
    if (a.whole_rows()) return true;
    return adjust_extent(a.first_col, a.last_col, at, count);
}

// An anchor coordinate moved along with its cell; inside a deleted block it comes to the
// first row (column) after it.
void adjust_anchor(int& cell, double& offset, int at, int count) {
    // On insertion the anchor moves with its cell and keeps its offset inside it, also when it
    // lies exactly on the insertion line.
    if (count > 0) {
        if (cell >= at) cell += count;
        return;
    }
    int n = -count;
    // After a deletion of rows 5..7 an anchor in row 9 moves to row 6. One in row 6 lands on row
    // 5, which now shows the former row 8; its offset was measured inside a row that is gone, so
    // it restarts at 0.
    if (cell >= at + n) {
        cell -= n;
    } else if (cell >= at) {
        cell = at;
        offset = 0;
    }
}

// References into `sheet` held by the workbook: chart sources on every sheet, and the
// sheet's own print area.
void adjust_references(Worksheet& sheet, bool rows, int at, int count) {
    for (const auto& s : sheet.parent().sheet_list()) {
        for (const auto& shape : s->shapes().items()) {
            if (shape->kind() != Shape::Kind::Chart) continue;
            Chart& chart = shape->chart();
            // Only charts that draw their data from the shifted sheet are touched, whichever sheet
            // they are placed on.
            if (chart.source_sheet() != &sheet) continue;
            bool lost = false;
            if (auto& cat = chart.categories_for_update(); cat && !adjust_area(*cat, rows, at, count))
                lost = true;
            // Losing the categories or the values of a single series clears the source of the
            // whole chart, but only after the loop has gone through the other series. A deleted
            // series name is milder: just the name is dropped and the chart keeps its source.
            for (auto& series : chart.series_for_update()) {
                if (!adjust_area(series.values, rows, at, count)) lost = true;
                if (series.name && !adjust_area(*series.name, rows, at, count)) series.name.reset();
            }
            if (lost) chart.clear_source();
        }
    }
    auto& areas = sheet.page_setup().print_areas_for_update();
    std::erase_if(areas, [&](Area& a) { return !adjust_area(a, rows, at, count); });
}

// A partial insertion or deletion may not cut through a merged area: neither across the
// span's side nor along the line where the cells part.
void check_merges_not_split(const std::vector<Area>& merges, bool rows, int at, int count, int first, int last) {
    // Must run before the caller changes anything, so that a refused shift is noticed while the
    // sheet is still intact. Full rows or columns pass, since adjust_extent can stretch or shrink
    // a merged area as a unit when its whole width moves.
    bool whole = first == 1 && last == (rows ? kMaxColumns : kMaxRows);
    for (const Area& m : merges) {
        // m_first..m_last is the merged area's extent across the shift and is compared with the
        // span; m_start..m_end runs along the shift and is compared with `at`. Swapping the two by
        // `rows` lets one set of tests serve both directions.
        int m_first = rows ? m.first_col : m.first_row;
        int m_last = rows ? m.last_col : m.last_row;
        int m_start = rows ? m.first_row : m.first_col;
        int m_end = rows ? m.last_row : m.last_col;
        bool touches = !(m_last < first || m_first > last);
        bool inside = m_first >= first && m_last <= last;
        // A merged area that sticks out of the span at the side would have only some of its cells
        // moved. It does no harm when it ends before `at`, because none of its cells move then.
        if (touches && !inside && m_end >= at) raise(kRefused, "cannot shift part of a merged cell");
        if (whole || !inside) continue;
        // For a deletion of rows 5..6 count is -2, so line_end is 7. A merged area over rows 6..8
        // is refused because it starts before 7 and reaches it; one over rows 5..6 crosses neither
        // line and is simply deleted with its cells.
        int line_end = count > 0 ? at : at - count;  // a deletion parts the cells at both ends
        bool straddles = (m_start < at && m_end >= at) || (m_start < line_end && m_end >= line_end);
        if (straddles) raise(kRefused, "cannot shift part of a merged cell");
    }
}

}  // namespace

// Rebuilds the row map and both edge maps under their new row numbers, then dresses inserted rows
// in the format of a neighbour, and last moves merged areas. The order matters: the format step
// reads maps that have already been shifted. A span of fewer than all columns moves only cells,
// edges and merged areas, so row settings, page breaks, drawings and references stay put.
void Worksheet::shift_rows(int at, int count, int c1, int c2, int origin) {
    if (count == 0) return;
    const bool whole = c1 == 1 && c2 == kMaxColumns;
    const int n = std::abs(count);
    auto in_span = [&](int c) { return c >= c1 && c <= c2; };
    check_merges_not_split(m_merges, true, at, count, c1, c2);
    if (count > 0)
        for (auto it = m_rows.lower_bound(kMaxRows - n + 1); it != m_rows.end(); ++it)
            for (const auto& entry : it->second.cells)
                if (in_span(entry.first)) raise(kRefused, "insert would push cells off the sheet");

    // Cells and row settings.
    auto target = [&](int r) -> int {  // 0: deleted
        // Rows count from 1, so 0 is free to mean deleted. With rows 5..6 deleted, row 4 stays 4,
        // rows 5 and 6 give 0 and row 7 becomes 5.
        if (r < at) return r;
        if (count > 0) return r + n;
        return r < at + n ? 0 : r - n;
    };
    std::map<int, RowInfo> out;
    for (auto& [r, info] : m_rows) {
        int t = target(r);
        if (whole) {
            if (t) out[t] = std::move(info);
            continue;
        }
        // In a partial shift the row keeps its height, hidden flag and format, and only cells
        // inside the span change rows. The entry may already exist, because an earlier row can
        // have moved cells into it, so the settings are assigned one by one instead of replacing
        // the entry. References into a std::map stay valid while out[t] adds others.
        RowInfo& stay = out[r];
        stay.height = info.height;
        stay.hidden = info.hidden;
        stay.format = info.format;
        for (auto& [c, cell] : info.cells) {
            if (!in_span(c)) {
                stay.cells[c] = std::move(cell);
            } else if (t) {
                out[t].cells[c] = std::move(cell);
            }
        }
    }
    // The partial branch makes an entry for every old row, even one whose cells have all moved
    // away; entries left with neither cells nor settings are dropped here.
    std::erase_if(out, [](const auto& e) {
        const RowInfo& i = e.second;
        return i.cells.empty() && !i.height && !i.hidden && !i.format;
    });
    m_rows = std::move(out);

    // Top edges of the cells in the span, then left edges.
    std::map<EdgeKey, Edge> top;
    std::map<int, Edge> boundary;  // by column: the edge at the insertion line
    std::map<int, Edge> lower;     // deletion: the edge over the first row that moves up
    for (auto& [key, edge] : m_top_edges) {
        auto [r, c] = key;
        if (!in_span(c) || r < at) {
            top[key] = edge;
            continue;
        }
        // With two rows inserted at 5, the edge over row 5 is stored both at 5 and at 7: the first
        // closes off row 4, the second belongs to the row that moved down. It is also kept in
        // boundary for the lines between the new rows.
        if (count > 0) {
            if (r == at) {
                top[{at, c}] = edge;
                boundary[c] = edge;
            }
            top[{r + n, c}] = edge;
        } else {
            // With rows 5..6 deleted, the edges over rows 5 and 7 both end up over row 5. They are
            // set aside and settled after the loop; the edge over row 6 lay between deleted rows
            // and vanishes.
            if (r == at) boundary[c] = edge;
            else if (r == at + n) lower[c] = edge;
            else if (r > at + n) top[{r - n, c}] = edge;
        }
    }
    if (count < 0) {
        // The order of these two loops decides which edge wins: lower is written last and replaces
        // boundary, which remains only in columns where the row moving up had no edge of its own.
        for (auto& [c, e] : boundary) top[{at, c}] = e;
        for (auto& [c, e] : lower) top[{at, c}] = e;  // the cells that move up keep their line
    }
    std::map<EdgeKey, Edge> left;
    for (auto& [key, edge] : m_left_edges) {
        auto [r, c] = key;
        bool span_edge = whole || (c >= c1 && c <= c2);
        if (!span_edge || r < at) {
            left[key] = edge;
        } else if (count > 0) {
            left[{r + n, c}] = edge;
        } else if (r >= at + n) {
            left[{r - n, c}] = edge;
        }
    }
    m_top_edges = std::move(top);
    m_left_edges = std::move(left);

    // New rows take the format of the row above (or below).
    if (count > 0) {
        // The maps are already shifted, so the row that used to be at `at` is now found at at + n.
        // For two rows inserted at 5 the source is row 7 or row 4. Inserting at row 1 with the
        // format from above gives 0, and the new rows then stay plain.
        int src = origin == xlFormatFromRightOrBelow ? at + n : at - 1;
        if (const RowInfo* s = src >= 1 ? find_row(src) : nullptr) {
            RowInfo source = *s;
            for (int r = at; r < at + n; ++r) {
                RowInfo& dst = m_rows[r];
                // Height and row format belong to the full row, so a partial insertion leaves them
                // alone. The hidden flag is not taken over, so rows inserted beside a hidden one
                // are visible.
                if (whole) {
                    dst.height = source.height;
                    dst.format = source.format;
                }
                for (const auto& [c, cell] : source.cells) {
                    if (!in_span(c)) continue;
                    // A new cell receives just the format id; the neighbour's value and character
                    // runs are not repeated.
                    Cell fresh;
                    fresh.format = cell.format;
                    dst.cells[c] = std::move(fresh);
                }
            }
            std::vector<std::pair<int, Edge>> verticals;
            for (auto it = m_left_edges.lower_bound({src, 0});
                 it != m_left_edges.end() && it->first.first == src; ++it)
                if (whole || (it->first.second >= c1 && it->first.second <= c2))
                    verticals.emplace_back(it->first.second, it->second);
            for (int r = at; r < at + n; ++r) {
                for (auto& [c, e] : verticals) m_left_edges[{r, c}] = e;
                // The edges over the first new row and over the row after the block were stored
                // during the shift, so only the lines between new rows are added. Three rows
                // inserted at 5 get edges over rows 6 and 7 here.
                if (r > at)
                    for (auto& [c, e] : boundary) m_top_edges[{r, c}] = e;
            }
        }
    }

    // Merged areas.
    std::vector<Area> merges;
    // Works on a copy, which is left out of the new list when all its rows are deleted. Merged
    // areas that are not affected keep their place; the check at the start has made sure that none
    // of their cells moved.
    for (Area m : m_merges) {
        bool affected = whole || (m.first_col >= c1 && m.last_col <= c2);
        if (affected && !adjust_extent(m.first_row, m.last_row, at, count)) continue;
        // A deletion can shrink a merged area to one cell, as when row 6 goes from an area over
        // A5:A6. A single cell is not a merge, so the entry is dropped.
        if (m.rows() == 1 && m.cols() == 1) continue;
        merges.push_back(m);
    }
    m_merges = std::move(merges);

    if (!whole) return;
    // Page breaks, drawings and references move with whole rows.
    std::vector<int> breaks;
    for (int b : m_breaks.rows()) {
        if (b < at) breaks.push_back(b);
        else if (count > 0) breaks.push_back(b + n);
        else if (b == at || b >= at + n) breaks.push_back(b == at ? at : b - n);
    }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    m_breaks.rows_for_update() = std::move(breaks);
    for (const auto& shape : m_shapes.items()) {
        adjust_anchor(shape->from_for_update().row, shape->from_for_update().row_offset, at, count);
        adjust_anchor(shape->to_for_update().row, shape->to_for_update().row_offset, at, count);
    }
    adjust_references(*this, true, at, count);
    // The result is ignored: a selected area whose rows are all deleted keeps its old address, as
    // adjust_extent writes nothing when it returns false.
    for (Area& a : m_selection) adjust_area(a, true, at, count);
}

// The counterpart of shift_rows with the axes exchanged. Cells are moved inside each row's own
// map, so row entries are neither moved nor rebuilt, and a partial span r1..r2 leaves column
// widths, drawings and references where they are.
void Worksheet::shift_columns(int at, int count, int r1, int r2, int origin) {
    if (count == 0) return;
    const bool whole = r1 == 1 && r2 == kMaxRows;
    const int n = std::abs(count);
    auto in_span = [&](int r) { return r >= r1 && r <= r2; };
    check_merges_not_split(m_merges, false, at, count, r1, r2);
    if (count > 0)
        for (const auto& [r, info] : m_rows)
            if (in_span(r) && !info.cells.empty() && info.cells.rbegin()->first > kMaxColumns - n)
                raise(kRefused, "insert would push cells off the sheet");

    auto target = [&](int c) -> int {
        if (c < at) return c;
        if (count > 0) return c + n;
        return c < at + n ? 0 : c - n;
    };
    for (auto& [r, info] : m_rows) {
        if (!in_span(r)) continue;
        std::map<int, Cell> cells;
        for (auto& [c, cell] : info.cells)
            if (int t = target(c)) cells[t] = std::move(cell);
        info.cells = std::move(cells);
    }
    // Width, hidden flag and format apply to a column over its full height, so they move only when
    // all rows do.
    if (whole) {
        std::map<int, ColumnInfo> cols;
        for (auto& [c, col] : m_cols)
            if (int t = target(c)) cols[t] = col;
        m_cols = std::move(cols);
    }

    // Left edges play the part that top edges play for rows.
    std::map<EdgeKey, Edge> left;
    std::map<int, Edge> boundary, right_of;  // by row
    for (auto& [key, edge] : m_left_edges) {
        auto [r, c] = key;
        if (!in_span(r) || c < at) {
            left[key] = edge;
            continue;
        }
        if (count > 0) {
            if (c == at) {
                left[{r, at}] = edge;
                boundary[r] = edge;
            }
            left[{r, c + n}] = edge;
        } else {
            if (c == at) boundary[r] = edge;
            else if (c == at + n) right_of[r] = edge;
            else if (c > at + n) left[{r, c - n}] = edge;
        }
    }
    // With columns 3..4 deleted, the edges left of 3 and left of 5 meet at 3. The one from column
    // 5 is written last and wins, the other fills the rows where there was none.
    if (count < 0) {
        for (auto& [r, e] : boundary) left[{r, at}] = e;
        for (auto& [r, e] : right_of) left[{r, at}] = e;
    }
    std::map<EdgeKey, Edge> top;
    for (auto& [key, edge] : m_top_edges) {
        auto [r, c] = key;
        // The line under the span's last row is stored as the top edge of row r2 + 1, so that row
        // is included; otherwise the bottom lines of the moved cells would stay behind.
        bool span_edge = whole || (r >= r1 && r <= r2 + 1);
        if (!span_edge || c < at) {
            top[key] = edge;
        } else if (count > 0) {
            top[{r, c + n}] = edge;
        } else if (c >= at + n) {
            top[{r, c - n}] = edge;
        }
    }
    m_left_edges = std::move(left);
    m_top_edges = std::move(top);

    if (count > 0) {
        // Read after the shift, as in shift_rows: the former column `at` is now at + n. At column
        // 1 with the format from the left there is no source and nothing is copied.
        int src = origin == xlFormatFromRightOrBelow ? at + n : at - 1;
        if (src >= 1) {
            if (whole)
                if (const ColumnInfo* s = find_column(src)) {
                    ColumnInfo copy = *s;
                    // Columns inserted next to a hidden one take its width and format but are
                    // shown.
                    copy.hidden = false;
                    for (int c = at; c < at + n; ++c) m_cols[c] = copy;
                }
            for (auto& [r, info] : m_rows) {
                if (!in_span(r)) continue;
                auto it = info.cells.find(src);
                if (it == info.cells.end()) continue;
                std::uint32_t fmt = it->second.format;
                for (int c = at; c < at + n; ++c) {
                    Cell fresh;
                    fresh.format = fmt;
                    info.cells[c] = std::move(fresh);
                }
            }
            std::vector<std::pair<int, Edge>> horizontals;
            // Edge keys are sorted by row first, so the edges of one column are scattered over the
            // map and the whole map has to be scanned; a single row could be found with
            // lower_bound.
            for (auto& [key, edge] : m_top_edges)
                if (key.second == src && (whole || (key.first >= r1 && key.first <= r2 + 1)))
                    horizontals.emplace_back(key.first, edge);
            for (int c = at; c < at + n; ++c) {
                for (auto& [r, e] : horizontals) m_top_edges[{r, c}] = e;
                // The edge left of the first new column was kept during the shift; this adds the
                // ones between the new columns.
                if (c > at)
                    for (auto& [r, e] : boundary) m_left_edges[{r, c}] = e;
            }
        }
    }

    std::vector<Area> merges;
    for (Area m : m_merges) {
        bool affected = whole || (m.first_row >= r1 && m.last_row <= r2);
        if (affected && !adjust_extent(m.first_col, m.last_col, at, count)) continue;
        if (m.rows() == 1 && m.cols() == 1) continue;
        merges.push_back(m);
    }
    m_merges = std::move(merges);

    // Page breaks need no step here, since h_page_breaks holds rows only.
    if (!whole) return;
    for (const auto& shape : m_shapes.items()) {
        adjust_anchor(shape->from_for_update().col, shape->from_for_update().col_offset, at, count);
        adjust_anchor(shape->to_for_update().col, shape->to_for_update().col_offset, at, count);
    }
    adjust_references(*this, false, at, count);
    for (Area& a : m_selection) adjust_area(a, false, at, count);
}

// Works in three stages whose order must be kept: read everything needed from the source, clear
// the destination, then write. Source and destination may be the same sheet and may overlap, so
// nothing may be read from the source cells, edges or merged areas once clearing has begun.
void Worksheet::paste_block(const Worksheet& source, const Area& area, int row, int col) {
    const bool whole_rows = area.whole_rows();
    // Offsets from a source cell to its copy. Copying B2:C4 to row 10, column 5 gives dr = 8, dc =
    // 3 and a destination of rows 10..12, columns 5..6. Full rows fit only from column 1, so `col`
    // is ignored for them.
    const int dr = row - area.first_row;
    const int dc = whole_rows ? 0 : col - area.first_col;
    Area dest{row, whole_rows ? 1 : col, row + area.rows() - 1,
              whole_rows ? kMaxColumns : col + area.cols() - 1};
    if (dest.last_row > kMaxRows || dest.last_col > kMaxColumns)
        raise(kRefused, "Paste: the copied area does not fit");

    // Formats of another workbook are taken over by value.
    FormatTable& table = m_book->formats();
    const FormatTable& src_table = source.parent().formats();
    const bool same_book = &source.parent() == m_book;
    std::unordered_map<std::uint32_t, std::uint32_t> fmt_map, font_map;
    // Format ids are indexes into one workbook's table, so an id from another workbook must be
    // interned here before it is stored. The map remembers the result, so each source id is looked
    // up in the tables once however many cells use it.
    auto fmt = [&](std::uint32_t id) -> std::uint32_t {
        if (same_book) return id;
        auto it = fmt_map.find(id);
        if (it == fmt_map.end()) it = fmt_map.emplace(id, table.intern(src_table.get(id))).first;
        return it->second;
    };
    auto font = [&](std::uint32_t id) -> std::uint32_t {
        if (same_book) return id;
        auto it = font_map.find(id);
        if (it == font_map.end()) it = font_map.emplace(id, table.intern_font(src_table.font(id))).first;
        return it->second;
    };

    // A snapshot first, so that a block pasted over itself reads the old cells.
    struct Snap {
        int r, c;
        Cell cell;
    };
    std::vector<Snap> cells;
    std::vector<std::pair<int, RowInfo>> row_settings;
    for (auto it = source.m_rows.lower_bound(area.first_row);
         it != source.m_rows.end() && it->first <= area.last_row; ++it) {
        if (whole_rows) {
            RowInfo settings;
            settings.height = it->second.height;
            settings.hidden = it->second.hidden;
            if (it->second.format) settings.format = fmt(*it->second.format);
            row_settings.emplace_back(it->first, std::move(settings));
        }
        auto c = it->second.cells.lower_bound(area.first_col);
        for (; c != it->second.cells.end() && c->first <= area.last_col; ++c) {
            Cell copy = c->second;
            copy.format = fmt(copy.format);
            // Character runs hold font ids, not format ids, and so go through the font mapping.
            for (auto& f : copy.char_fonts) f = font(f);
            cells.push_back({it->first, c->first, std::move(copy)});
        }
    }
    // The size test gives the same answer on each pass, so a block of more than 100000 cells skips
    // this step altogether: 26 columns by 4000 rows is 104000. Format 0 is what a cell has by
    // default and needs no blank cell. Full rows carry their row format in row_settings instead.
    if (!whole_rows) {
        // Cells that exist only through a row or column format are pasted with that format.
        for (int r = area.first_row; r <= area.last_row && area.cols() * area.rows() <= 100000; ++r)
            for (int c = area.first_col; c <= area.last_col; ++c)
                if (!source.find_cell(r, c))
                    if (std::uint32_t b = source.base_format(r, c)) {
                        Cell blank;
                        blank.format = fmt(b);
                        cells.push_back({r, c, std::move(blank)});
                    }
    }
    auto edge_range = [&](const std::map<EdgeKey, Edge>& edges, int r_first, int r_last, int c_first,
                          int c_last) {
        std::vector<std::pair<EdgeKey, Edge>> out;
        for (auto it = edges.lower_bound({r_first, 0}); it != edges.end() && it->first.first <= r_last; ++it)
            if (it->first.second >= c_first && it->first.second <= c_last) out.push_back(*it);
        return out;
    };
    // One row more than the block, because the line under its last row is the top edge of the next
    // one. The left edges likewise reach one column further for the line at the right side.
    auto tops = edge_range(source.m_top_edges, area.first_row, area.last_row + 1, area.first_col, area.last_col);
    auto lefts = edge_range(source.m_left_edges, area.first_row, area.last_row, area.first_col,
                            whole_rows ? kMaxColumns + 1 : area.last_col + 1);
    std::vector<Area> merges;
    for (const Area& m : source.m_merges)
        if (area.contains(m)) merges.push_back(m);
    // Drawings are copied only with full rows and only if both anchors lie within them. They are
    // collected before any is adopted, so the final loop does not walk a list it may be adding to
    // when a sheet is pasted onto itself.
    std::vector<const Shape*> shapes;
    if (whole_rows)
        for (const auto& s : source.m_shapes.items())
            if (s->from().row >= area.first_row && s->to().row <= area.last_row) shapes.push_back(s.get());

    // The destination loses what it held.
    remove_merges(dest);
    for (int r = dest.first_row; r <= dest.last_row; ++r) {
        auto it = m_rows.find(r);
        if (it == m_rows.end()) continue;
        if (whole_rows) {
            // Erasing the entry also clears height, hidden flag and row format, so a source row
            // without an entry leaves a plain row here.
            m_rows.erase(it);
            continue;
        }
        auto& row_cells = it->second.cells;
        row_cells.erase(row_cells.lower_bound(dest.first_col), row_cells.upper_bound(dest.last_col));
    }
    // Inner edges are replaced; edges on the block's border only where the copy has a line.
    for (int r = dest.first_row + 1; r <= dest.last_row; ++r)
        for (auto it = m_top_edges.lower_bound({r, dest.first_col});
             it != m_top_edges.end() && it->first.first == r && it->first.second <= dest.last_col;)
            it = m_top_edges.erase(it);
    for (int r = dest.first_row; r <= dest.last_row; ++r) {
        // Full rows have no neighbours at the sides, so all their left edges are cleared.
        // Otherwise the edge at first_col is shared with the cells beside the block and is spared:
        // for columns 5..6 only the edges at column 6 go.
        int c_from = whole_rows ? 0 : dest.first_col + 1;
        int c_to = whole_rows ? kMaxColumns + 1 : dest.last_col;
        for (auto it = m_left_edges.lower_bound({r, c_from});
             it != m_left_edges.end() && it->first.first == r && it->first.second <= c_to;)
            it = m_left_edges.erase(it);
    }

    for (auto& [r, settings] : row_settings) {
        RowInfo& dst = m_rows[r + dr];
        dst.height = settings.height;
        dst.hidden = settings.hidden;
        dst.format = settings.format;
    }
    // The snapshot holds source coordinates, so the offsets are added only here. Row settings come
    // first but assign single fields, and cells are added to the same entries.
    for (auto& s : cells) m_rows[s.r + dr].cells[s.c + dc] = std::move(s.cell);
    for (auto& [key, edge] : tops) set_top_edge(key.first + dr, key.second + dc, edge);
    for (auto& [key, edge] : lefts) set_left_edge(key.first + dr, key.second + dc, edge);
    // These areas lie wholly inside the copied block, so their copies lie inside the destination,
    // which remove_merges has already emptied of merged areas.
    for (Area m : merges) {
        m.first_row += dr;
        m.last_row += dr;
        m.first_col += dc;
        m.last_col += dc;
        m_merges.push_back(m);
    }
    for (const Shape* s : shapes) m_shapes.adopt(s->clone_to(*this, m_shapes.next_id(), dr));
}

}  // namespace xl
