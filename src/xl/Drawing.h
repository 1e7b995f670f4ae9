// Drawing.h — what floats over a sheet: freeform shapes and charts, anchored to cells.
//
// A drawing keeps the cell and the offset in points of its top-left and bottom-right corners,
// so that rows and columns inserted or deleted before it carry it along, as the application
// does with objects that move and size with cells.
#pragma once

#include "xl/Address.h"
#include "xl/Constants.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xl {

class Worksheet;
class Range;

// A corner of a drawing: a cell and the offset into it, in points.
struct Anchor {
    int row = 1;
    int col = 1;
    double row_offset = 0;
    double col_offset = 0;
    bool operator==(const Anchor&) const = default;
};

// One step of a freeform outline, in points relative to the shape's top-left corner.
struct PathStep {
    enum class Kind { MoveTo, LineTo, CubicTo };
    Kind kind = Kind::MoveTo;
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
};

// The series of a chart as the application laid them out when the source was set.
struct ChartSeries {
    std::optional<Area> name;  // the cell that names the series, if any
    Area values;
};

class Chart {
public:
    explicit Chart(Worksheet& host) : m_host(&host) {}

    // SetSourceData: the series orientation is chosen as the application does without PlotBy
    // (series in rows unless the range has more rows than columns); a first row or column
    // that holds text gives the categories or the series names.
    void set_source_data(const Range& source);
    int chart_type() const { return m_type; }
    void set_chart_type(int type);  // xlColumnClustered; others are refused (1004)

    bool has_legend() const { return m_legend; }
    void set_has_legend(bool on) { m_legend = on; }
    bool has_title() const { return m_title; }
    void set_has_title(bool on) { m_title = on; }
    // SetElement with the elements of MsoChartElementType that the workbook uses (title above
    // the chart or none, legend right or none, data labels none, shown or at a position).
    void set_element(int element);
    // Data label position: 0 none, otherwise the MsoChartElementType that set it.
    int data_labels() const { return m_labels; }

    // Legend.Delete and ChartTitle.Delete.
    void delete_legend() { m_legend = false; }
    void delete_title() { m_title = false; }

    Worksheet* source_sheet() const { return m_source_sheet; }
    const std::optional<Area>& categories() const { return m_categories; }
    const std::vector<ChartSeries>& series() const { return m_series; }
    // For rows and columns inserted or deleted on the source sheet.
    std::optional<Area>& categories_for_update() { return m_categories; }
    std::vector<ChartSeries>& series_for_update() { return m_series; }
    void clear_source() { m_source_sheet = nullptr; m_series.clear(); m_categories.reset(); }

private:
    Worksheet* m_host;
    Worksheet* m_source_sheet = nullptr;
    std::optional<Area> m_categories;
    std::vector<ChartSeries> m_series;
    int m_type = xlColumnClustered;
    bool m_legend = true;
    bool m_title = false;
    int m_labels = 0;
};

struct ShapeFill {
    bool visible = true;
};
struct ShapeLine {
    bool visible = true;
    double weight = 0.75;  // points
};

class Shape {
public:
    enum class Kind { Freeform, Chart };

    Shape(Worksheet& sheet, Kind kind, int id, std::string name);

    Kind kind() const { return m_kind; }
    int id() const { return m_id; }
    const std::string& name() const { return m_name; }
    Worksheet& worksheet() const { return *m_sheet; }

    // Position and size in points from the sheet's top-left corner.
    double top() const;
    double left() const;
    double width() const;
    double height() const;
    void set_top(double points);
    void set_left(double points);
    void set_width(double points);
    void set_height(double points);
    // Places the shape at a rectangle in points.
    void place(double left, double top, double width, double height);

    const Anchor& from() const { return m_from; }
    const Anchor& to() const { return m_to; }
    Anchor& from_for_update() { return m_from; }
    Anchor& to_for_update() { return m_to; }

    // Makes this shape the application's selected shape.
    void select();

    ShapeFill& fill() { return m_fill; }
    ShapeLine& line() { return m_line; }
    const ShapeFill& fill() const { return m_fill; }
    const ShapeLine& line() const { return m_line; }

    // Freeforms: the outline in points relative to the top-left corner, and the size of the
    // box it was drawn in (the writer scales it to the shape's current size).
    const std::vector<PathStep>& path() const { return m_path; }
    double path_width() const { return m_path_w; }
    double path_height() const { return m_path_h; }
    bool closed() const { return m_closed; }
    void set_path(std::vector<PathStep> path, double width, double height, bool closed);

    // Charts.
    Chart& chart();
    const Chart* chart_if() const { return m_chart.get(); }

    // A copy of this shape on another sheet (or the same), moved by whole rows.
    std::unique_ptr<Shape> clone_to(Worksheet& sheet, int id, int row_shift) const;

private:
    Worksheet* m_sheet;
    Kind m_kind;
    int m_id;
    std::string m_name;
    Anchor m_from, m_to;
    ShapeFill m_fill;
    ShapeLine m_line;
    std::vector<PathStep> m_path;
    double m_path_w = 0, m_path_h = 0;
    bool m_closed = false;
    std::unique_ptr<Chart> m_chart;
};

// BuildFreeform: collects nodes, then ConvertToShape makes the shape.
class FreeformBuilder {
public:
    FreeformBuilder(Worksheet& sheet, int editing_type, double x, double y);
    // AddNodes with one point (a line, or a curve given by its end alone) or three points
    // (a cubic curve: two control points and the end).
    void add_nodes(int segment_type, int editing_type, double x1, double y1);
    void add_nodes(int segment_type, int editing_type, double x1, double y1, double x2, double y2,
                   double x3, double y3);
    Shape& convert_to_shape();

private:
    struct Node {
        int segment;
        double x[3], y[3];
        int points;
    };
    Worksheet* m_sheet;
    double m_x0, m_y0;
    std::vector<Node> m_nodes;
    bool m_converted = false;
};

class Shapes {
public:
    explicit Shapes(Worksheet& sheet) : m_sheet(&sheet) {}

    int count() const { return static_cast<int>(m_items.size()); }
    Shape& item(int index);  // 1-based; 9 when out of range

    FreeformBuilder build_freeform(int editing_type, double x, double y);
    // AddChart without arguments: a chart of the application's default size (360 x 216
    // points) at the top-left corner of the sheet's selection; it becomes the active chart.
    Shape& add_chart();

    // The chart objects alone, 1-based (ChartObjects(i)).
    int chart_count() const;
    Shape& chart_object(int index);

    Shape& adopt(std::unique_ptr<Shape> shape);
    int next_id() { return ++m_last_id; }
    const std::vector<std::unique_ptr<Shape>>& items() const { return m_items; }

private:
    Worksheet* m_sheet;
    std::vector<std::unique_ptr<Shape>> m_items;
    int m_last_id = 1;
};

}  // namespace xl
