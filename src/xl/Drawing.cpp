// Drawing.cpp — freeform shapes, charts and their anchoring to cells.
#include "xl/Drawing.h"

#include "xl/Application.h"
#include "xl/Errors.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <algorithm>
#include <cmath>

namespace xl {

// ---- chart ------------------------------------------------------------------------------

namespace {

// Lays chart series over cell ranges and turns outlines given in points into shapes anchored to
// cells. A chart looks at its source cells once, to find labels, and then keeps areas rather than
// values. A shape stores two corner anchors; its position and size in points are worked out from
// the sheet's current columns and rows, and the setters go back through place. New freeforms and
// charts take an id from Shapes, are placed, and are then handed to it to own. A freeform builder
// gathers nodes first and converts once.
enum class CellKind { Empty, Number, Text };

CellKind kind_of(const Worksheet& s, int r, int c) {
    const Cell* cell = s.find_cell(r, c);
    if (!cell || is_empty(cell->value)) return CellKind::Empty;
    return is_number(cell->value) ? CellKind::Number : CellKind::Text;
}

// A first row (or column) of labels: no number in it past the corner, and some text.
bool labels_along(const Worksheet& s, const Area& a, bool row) {
    // At least two rows (or columns) are needed, so that data is left once the labels are taken
    // off.
    if ((row ? a.rows() : a.cols()) < 2) return false;
    bool text = false;
    int n = row ? a.cols() : a.rows();
    for (int i = 0; i < n; ++i) {
        int r = row ? a.first_row : a.first_row + i;
        int c = row ? a.first_col + i : a.first_col;
        CellKind k = kind_of(s, r, c);
        // A number in the corner (i == 0) is let through, because the corner may belong to the
        // other label line. One number further along makes the whole line data.
        if (k == CellKind::Number && i > 0) return false;
        if (k == CellKind::Text) text = true;
    }
    return text;
}

}  // namespace

void Chart::set_source_data(const Range& source) {
    if (source.areas().size() != 1) raise(kRefused, "SetSourceData: one area only");
    const Area a = source.area();
    if (a.whole_rows() || a.whole_columns()) raise(kRefused, "SetSourceData: whole rows or columns");
    Worksheet& s = source.worksheet();
    bool label_row = labels_along(s, a, true);
    bool label_col = labels_along(s, a, false);
    // With labels on both sides the corner is neither a category nor a series name.
    int data_r = a.first_row + (label_row ? 1 : 0);
    int data_c = a.first_col + (label_col ? 1 : 0);
    // A square range counts as series in rows. For A1:C4 with labels on both sides there are 4
    // rows and 3 columns, so series run down the columns: categories A2:A4, then B2:B4 named by B1
    // and C2:C4 named by C1.
    bool by_rows = !(a.rows() > a.cols());
    m_source_sheet = &s;
    // The old layout is dropped only after the checks above, so a refused source leaves the chart
    // unchanged. Without this step new series would be added to the old ones.
    m_series.clear();
    m_categories.reset();
    if (by_rows) {
        if (label_row) m_categories = Area{a.first_row, data_c, a.first_row, a.last_col};
        for (int r = data_r; r <= a.last_row; ++r) {
            ChartSeries series;
            series.values = Area{r, data_c, r, a.last_col};
            if (label_col) series.name = cell_area(r, a.first_col);
            m_series.push_back(series);
        }
    } else {
        if (label_col) m_categories = Area{data_r, a.first_col, a.last_row, a.first_col};
        for (int c = data_c; c <= a.last_col; ++c) {
            ChartSeries series;
            series.values = Area{data_r, c, a.last_row, c};
            if (label_row) series.name = cell_area(a.first_row, c);
            m_series.push_back(series);
        }
    }
}

void Chart::set_chart_type(int type) {
    if (type != xlColumnClustered) raise(kRefused, "ChartType: only clustered columns are drawn");
    m_type = type;
}

void Chart::set_element(int element) {
    switch (element) {
        case msoElementChartTitleNone: m_title = false; break;
        case msoElementChartTitleAboveChart: m_title = true; break;
        case msoElementLegendNone: m_legend = false; break;
        case msoElementLegendRight: m_legend = true; break;
        case msoElementDataLabelNone: m_labels = 0; break;
        case msoElementDataLabelShow: case msoElementDataLabelCenter: case msoElementDataLabelInsideEnd:
        case msoElementDataLabelInsideBase: case msoElementDataLabelOutSideEnd:
            // The element number itself is stored, so one field says both that labels are shown
            // and where. None is stored as 0, not as its own number 200.
            m_labels = element;
            break;
        default:
            raise(kRefused, "SetElement: element not drawn here");
    }
}

// ---- shape ------------------------------------------------------------------------------

Shape::Shape(Worksheet& sheet, Kind kind, int id, std::string name)
    : m_sheet(&sheet), m_kind(kind), m_id(id), m_name(std::move(name)) {
    // Only chart shapes own a Chart. clone_to relies on this constructor having made one before it
    // copies the chart's contents.
    if (kind == Kind::Chart) m_chart = std::make_unique<Chart>(sheet);
}

double Shape::left() const { return m_sheet->column_left_points(m_from.col) + m_from.col_offset; }
double Shape::top() const { return m_sheet->row_top_points(m_from.row) + m_from.row_offset; }
// The far corner's position less the near one, so the result follows any change to the columns in
// between. With the right corner at 100 + 4 points and left() at 20, the width is 84.
double Shape::width() const {
    return m_sheet->column_left_points(m_to.col) + m_to.col_offset - left();
}
double Shape::height() const { return m_sheet->row_top_points(m_to.row) + m_to.row_offset - top(); }

// Negative values are raised to 0 one by one: a left of -10 with a width of 50 gives a shape from
// 0 to 50, not from 0 to 40. The outline of a freeform is not touched, so its path keeps the box
// it was drawn in.
void Shape::place(double left, double top, double width, double height) {
    left = std::max(0.0, left);
    top = std::max(0.0, top);
    width = std::max(0.0, width);
    height = std::max(0.0, height);
    auto [r1, ro1] = m_sheet->row_at_points(top);
    auto [c1, co1] = m_sheet->column_at_points(left);
    auto [r2, ro2] = m_sheet->row_at_points(top + height);
    auto [c2, co2] = m_sheet->column_at_points(left + width);
    m_from = Anchor{r1, c1, ro1, co1};
    m_to = Anchor{r2, c2, ro2, co2};
}

void Shape::set_top(double points) { place(left(), points, width(), height()); }
void Shape::set_left(double points) { place(points, top(), width(), height()); }
void Shape::set_width(double points) { place(left(), top(), points, height()); }
void Shape::set_height(double points) { place(left(), top(), width(), points); }

void Shape::select() {
    Application& app = m_sheet->parent().application();
    // Checked before anything is recorded, so a refusal leaves the application's selection alone.
    if (&m_sheet->parent().active_sheet() != m_sheet) raise(kRefused, "Select: the sheet is not active");
    app.set_selected_shape(this);
    if (m_chart) app.set_active_chart(m_chart.get());
}

void Shape::set_path(std::vector<PathStep> path, double width, double height, bool closed) {
    m_path = std::move(path);
    m_path_w = width;
    m_path_h = height;
    m_closed = closed;
}

Chart& Shape::chart() {
    if (!m_chart) raise(kObjectUnsupported, "the shape is not a chart");
    return *m_chart;
}

// Anchors are copied, not points, so the copy covers the same cells, row_shift rows further down,
// and its size in points depends on the target sheet's rows and columns. The name is kept and the
// id comes from the caller. The copy is in no Shapes collection until the caller passes it to
// adopt.
std::unique_ptr<Shape> Shape::clone_to(Worksheet& sheet, int id, int row_shift) const {
    auto copy = std::make_unique<Shape>(sheet, m_kind, id, m_name);
    copy->m_from = m_from;
    copy->m_to = m_to;
    copy->m_from.row += row_shift;
    copy->m_to.row += row_shift;
    copy->m_fill = m_fill;
    copy->m_line = m_line;
    copy->m_path = m_path;
    copy->m_path_w = m_path_w;
    copy->m_path_h = m_path_h;
    copy->m_closed = m_closed;
    if (m_chart) *copy->m_chart = *m_chart;
    return copy;
}

// ---- freeform builder -------------------------------------------------------------------

FreeformBuilder::FreeformBuilder(Worksheet& sheet, int editing_type, double x, double y)
    : m_sheet(&sheet), m_x0(x), m_y0(y) {
    if (editing_type != msoEditingAuto && editing_type != msoEditingCorner)
        raise(kRefused, "BuildFreeform: no such editing type");
}

void FreeformBuilder::add_nodes(int segment_type, int editing_type, double x1, double y1) {
    if (m_converted) raise(kRefused, "AddNodes: the freeform is already a shape");
    if (segment_type != msoSegmentLine && segment_type != msoSegmentCurve)
        raise(kRefused, "AddNodes: no such segment type");
    if (editing_type != msoEditingAuto && editing_type != msoEditingCorner)
        raise(kRefused, "AddNodes: no such editing type");
    // The count of 1 matters later: convert_to_shape goes by it and not by the segment type, so a
    // curve given by its end alone is drawn as a straight line.
    m_nodes.push_back(Node{segment_type, {x1, 0, 0}, {y1, 0, 0}, 1});
}

void FreeformBuilder::add_nodes(int segment_type, int editing_type, double x1, double y1, double x2,
                                double y2, double x3, double y3) {
    if (m_converted) raise(kRefused, "AddNodes: the freeform is already a shape");
    if (segment_type == msoSegmentLine) {
        // A straight segment goes to its first point.
        add_nodes(segment_type, editing_type, x1, y1);
        return;
    }
    if (segment_type != msoSegmentCurve) raise(kRefused, "AddNodes: no such segment type");
    if (editing_type != msoEditingAuto && editing_type != msoEditingCorner)
        raise(kRefused, "AddNodes: no such editing type");
    m_nodes.push_back(Node{segment_type, {x1, x2, x3}, {y1, y2, y3}, 3});
}

// Finds the box around the start and all nodes, then restates each point relative to its corner. A
// start at (10, 20) with lines to (110, 20), (110, 70) and back gives a box of 100 x 50 and the
// path (0, 0), (100, 0), (100, 50), (0, 0), which is closed. Control points count towards the box,
// so it can be larger than the visible curve.
Shape& FreeformBuilder::convert_to_shape() {
    if (m_converted) raise(kRefused, "ConvertToShape: already converted");
    if (m_nodes.empty()) raise(kRefused, "ConvertToShape: a freeform needs nodes");
    double min_x = m_x0, max_x = m_x0, min_y = m_y0, max_y = m_y0;
    for (const Node& n : m_nodes)
        for (int i = 0; i < n.points; ++i) {
            min_x = std::min(min_x, n.x[i]);
            max_x = std::max(max_x, n.x[i]);
            min_y = std::min(min_y, n.y[i]);
            max_y = std::max(max_y, n.y[i]);
        }
    // The same limit that place applies, so the path offsets and the placed corner share one
    // origin.
    min_x = std::max(0.0, min_x);
    min_y = std::max(0.0, min_y);
    // A flat outline still gets a side of 1 point: a horizontal line has h = 1, so the path box
    // never has a zero side to scale by.
    double w = std::max(1.0, max_x - min_x);
    double h = std::max(1.0, max_y - min_y);
    std::vector<PathStep> path;
    PathStep start;
    start.kind = PathStep::Kind::MoveTo;
    start.x[0] = m_x0 - min_x;
    start.y[0] = m_y0 - min_y;
    path.push_back(start);
    double last_x = m_x0, last_y = m_y0;
    for (const Node& n : m_nodes) {
        PathStep step;
        step.kind = n.points == 3 ? PathStep::Kind::CubicTo : PathStep::Kind::LineTo;
        for (int i = 0; i < n.points; ++i) {
            step.x[i] = n.x[i] - min_x;
            step.y[i] = n.y[i] - min_y;
        }
        path.push_back(step);
        last_x = n.x[n.points - 1];
        last_y = n.y[n.points - 1];
    }
    // Compared with a small tolerance, because end points that were computed may miss the start by
    // a rounding error.
    bool closed = std::abs(last_x - m_x0) < 1e-9 && std::abs(last_y - m_y0) < 1e-9;
    Shapes& shapes = m_sheet->shapes();
    int id = shapes.next_id();
    // Ids start at 2, so the first shape on a sheet is number 1. Charts and freeforms share the
    // count: a chart added after "Freeform 1" is "Chart 2".
    auto shape = std::make_unique<Shape>(*m_sheet, Shape::Kind::Freeform, id, "Freeform " + std::to_string(id - 1));
    shape->set_path(std::move(path), w, h, closed);
    shape->place(min_x, min_y, w, h);
    m_converted = true;
    return shapes.adopt(std::move(shape));
}

// ---- shapes -----------------------------------------------------------------------------

Shape& Shapes::item(int index) {
    if (index < 1 || index > count()) raise(kSubscriptOutOfRange, "Shapes: no such item");
    return *m_items[static_cast<std::size_t>(index - 1)];
}

FreeformBuilder Shapes::build_freeform(int editing_type, double x, double y) {
    return FreeformBuilder(*m_sheet, editing_type, x, y);
}

Shape& Shapes::add_chart() {
    int id = next_id();
    auto shape = std::make_unique<Shape>(*m_sheet, Shape::Kind::Chart, id, "Chart " + std::to_string(id - 1));
    // Only the first area of a multiple selection sets the position.
    const Area& sel = m_sheet->selection_areas().front();
    shape->place(m_sheet->column_left_points(sel.first_col), m_sheet->row_top_points(sel.first_row), 360, 216);
    Shape& added = adopt(std::move(shape));
    Application& app = m_sheet->parent().application();
    app.set_active_chart(&added.chart());
    app.set_selected_shape(&added);
    return added;
}

int Shapes::chart_count() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const auto& s) { return s->kind() == Shape::Kind::Chart; }));
}

Shape& Shapes::chart_object(int index) {
    int seen = 0;
    for (auto& s : m_items)
        if (s->kind() == Shape::Kind::Chart && ++seen == index) return *s;
    raise(kSubscriptOutOfRange, "ChartObjects: no such item");
}

// The vector holds pointers, so references to shapes stay valid when it grows.
Shape& Shapes::adopt(std::unique_ptr<Shape> shape) {
    m_items.push_back(std::move(shape));
    return *m_items.back();
}

}  // namespace xl
