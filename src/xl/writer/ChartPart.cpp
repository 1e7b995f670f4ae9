// ChartPart.cpp — the chart part.
#include "xl/writer/ChartPart.h"

#include "xl/Worksheet.h"

#include <functional>

namespace xl::writer {
namespace {

// Turns one chart of the model into a complete clustered column chart document. chart_xml opens
// the frame, has write_series add each series while the source sheet is present and not deleted,
// then writes the two axes and the optional legend. A series stores each cell area twice: as a
// formula reference, and as a cache of the values read from the sheet at that moment. All helpers
// append to the one XmlWriter they are given, so the order of calls is the order of elements,
// which the chart schema fixes.
constexpr const char* kCatAxis = "500000001";
constexpr const char* kValAxis = "500000002";

std::string reference(const Worksheet& sheet, const Area& a) {
    return sheet_text(quoted_sheet_name(sheet.name()) + "!" + absolute_address(a));
}

// Visits the area row by row with a running index from 0. For B2:C3 the calls are (0,2,2),
// (1,2,3), (2,3,2), (3,3,3). The index advances whatever the callback does, so a skipped cell
// leaves a gap and later points keep their positions.
void for_each_cell(const Area& a, const std::function<void(int idx, int r, int c)>& f) {
    int idx = 0;
    for (int r = a.first_row; r <= a.last_row; ++r)
        for (int c = a.first_col; c <= a.last_col; ++c) f(idx++, r, c);
}

// <c:strRef> with the texts of the cells.
void write_str_ref(XmlWriter& w, const Worksheet& sheet, const Area& a) {
    w.start("c:strRef");
    w.element("c:f", reference(sheet, a));
    w.start("c:strCache");
    // The count covers the whole area, blanks included: three rows by one column gives 3 even if
    // only two c:pt elements follow.
    w.empty("c:ptCount", {{"val", std::to_string(a.rows() * a.cols())}});
    for_each_cell(a, [&](int idx, int r, int c) {
        const Cell* cell = sheet.find_cell(r, c);
        // This return leaves only the lambda, so the walk goes on with the next cell.
        if (!cell || is_empty(cell->value)) return;
        w.start("c:pt", {{"idx", std::to_string(idx)}});
        w.element("c:v", sheet_text(value_text(cell->value)));
        w.end("c:pt");
    });
    w.end("c:strCache");
    w.end("c:strRef");
}

// <c:numRef> with the numbers of the cells; other cells are left out of the cache.
void write_num_ref(XmlWriter& w, const Worksheet& sheet, const Area& a) {
    w.start("c:numRef");
    w.element("c:f", reference(sheet, a));
    w.start("c:numCache");
    w.element("c:formatCode", "General");
    w.empty("c:ptCount", {{"val", std::to_string(a.rows() * a.cols())}});
    for_each_cell(a, [&](int idx, int r, int c) {
        const Cell* cell = sheet.find_cell(r, c);
        // The number test must come before std::get<double>, which throws on a variant holding
        // another type.
        if (!cell || !is_number(cell->value)) return;
        w.start("c:pt", {{"idx", std::to_string(idx)}});
        w.element("c:v", num(std::get<double>(cell->value)));
        w.end("c:pt");
    });
    w.end("c:numCache");
    w.end("c:numRef");
}

// Yields nullptr for any value outside the four positions, and the caller then leaves the position
// element out.
const char* label_position(int element) {
    switch (element) {
        case msoElementDataLabelCenter: return "ctr";
        case msoElementDataLabelInsideEnd: return "inEnd";
        case msoElementDataLabelInsideBase: return "inBase";
        case msoElementDataLabelOutSideEnd: return "outEnd";
        default: return nullptr;
    }
}

}  // namespace

// <c:dLbls>: values shown, at the position of the element that set them.
void write_data_labels(XmlWriter& w, int position) {
    w.start("c:dLbls");
    w.raw("<c:spPr><a:noFill/><a:ln><a:noFill/></a:ln></c:spPr>");
    if (const char* pos = label_position(position)) w.empty("c:dLblPos", {{"val", pos}});
    w.raw("<c:showLegendKey val=\"0\"/><c:showVal val=\"1\"/><c:showCatName val=\"0\"/>"
          "<c:showSerName val=\"0\"/><c:showPercent val=\"0\"/><c:showBubbleSize val=\"0\"/>");
    w.end("c:dLbls");
}

void write_series(XmlWriter& w, const Chart& chart, std::size_t i) {
    // The sheet pointer is dereferenced unchecked, so a caller must first make sure that the chart
    // has a source sheet; chart_xml does so. The index i must also be below the number of series.
    const Worksheet& sheet = *chart.source_sheet();
    const ChartSeries& s = chart.series()[i];
    w.start("c:ser");
    w.empty("c:idx", {{"val", std::to_string(i)}});
    w.empty("c:order", {{"val", std::to_string(i)}});
    if (s.name) {
        w.start("c:tx");
        write_str_ref(w, sheet, *s.name);
        w.end("c:tx");
    }
    w.empty("c:invertIfNegative", {{"val", "0"}});
    // Zero means no labels; any other value switches them on and is passed along as the position.
    if (chart.data_labels()) write_data_labels(w, chart.data_labels());
    // The categories belong to the chart, so every series repeats the same reference and cache.
    if (chart.categories()) {
        w.start("c:cat");
        write_str_ref(w, sheet, *chart.categories());
        w.end("c:cat");
    }
    w.start("c:val");
    write_num_ref(w, sheet, s.values);
    w.end("c:val");
    w.end("c:ser");
}

std::string chart_xml(const Chart& chart) {
    XmlWriter w;
    w.declaration();
    w.start("c:chartSpace", {{"xmlns:c", "http://schemas.openxmlformats.org/drawingml/2006/chart"},
                             {"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
                             {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}});
    w.empty("c:roundedCorners", {{"val", "0"}});
    w.start("c:chart");
    // The title element carries no text of its own. Without a title, autoTitleDeleted is 1, which
    // keeps the application from making one up, as it may for a single series.
    if (chart.has_title())
        w.raw("<c:title><c:overlay val=\"0\"/></c:title><c:autoTitleDeleted val=\"0\"/>");
    else
        w.empty("c:autoTitleDeleted", {{"val", "1"}});
    w.start("c:plotArea");
    w.empty("c:layout");
    w.start("c:barChart");
    w.raw("<c:barDir val=\"col\"/><c:grouping val=\"clustered\"/><c:varyColors val=\"0\"/>");
    // With no usable sheet the chart is still written, with its axes but no series.
    if (chart.source_sheet() && !chart.source_sheet()->deleted())
        for (std::size_t i = 0; i < chart.series().size(); ++i) write_series(w, chart, i);
    w.raw("<c:gapWidth val=\"219\"/><c:overlap val=\"-27\"/>");
    // These two ids must reappear as the axId of the axes below, and each axis names the other in
    // crossAx. Both constants feed all of these places, so the links stay matched.
    w.empty("c:axId", {{"val", kCatAxis}});
    w.empty("c:axId", {{"val", kValAxis}});
    w.end("c:barChart");
    // The leading std::string makes every + a string concatenation; a literal plus a const char*
    // would not compile.
    w.raw(std::string("<c:catAx><c:axId val=\"") + kCatAxis +
          "\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/>"
          "<c:axPos val=\"b\"/><c:numFmt formatCode=\"General\" sourceLinked=\"1\"/>"
          "<c:majorTickMark val=\"none\"/><c:minorTickMark val=\"none\"/><c:tickLblPos val=\"nextTo\"/>"
          "<c:crossAx val=\"" + kValAxis + "\"/><c:crosses val=\"autoZero\"/><c:auto val=\"1\"/>"
          "<c:lblAlgn val=\"ctr\"/><c:lblOffset val=\"100\"/><c:noMultiLvlLbl val=\"0\"/></c:catAx>");
    w.raw(std::string("<c:valAx><c:axId val=\"") + kValAxis +
          "\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/>"
          "<c:axPos val=\"l\"/><c:majorGridlines/><c:numFmt formatCode=\"General\" sourceLinked=\"1\"/>"
          "<c:majorTickMark val=\"none\"/><c:minorTickMark val=\"none\"/><c:tickLblPos val=\"nextTo\"/>"
          "<c:crossAx val=\"" + kCatAxis + "\"/><c:crosses val=\"autoZero\"/>"
          "<c:crossBetween val=\"between\"/></c:valAx>");
    w.end("c:plotArea");
    if (chart.has_legend()) w.raw("<c:legend><c:legendPos val=\"r\"/><c:overlay val=\"0\"/></c:legend>");
    w.raw("<c:plotVisOnly val=\"1\"/><c:dispBlanksAs val=\"gap\"/>");
    w.end("c:chart");
    w.end("c:chartSpace");
    return w.take();
}

}  // namespace xl::writer
