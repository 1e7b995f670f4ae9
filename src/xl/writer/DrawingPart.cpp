// DrawingPart.cpp — the drawing part of a sheet.
#include "xl/writer/DrawingPart.h"

#include "base/Text.h"

#include <cmath>

namespace xl::writer {
namespace {
// Writes the drawing of one sheet: each shape becomes a two-cell anchor that holds either a
// freeform or a frame pointing to a chart. drawing_xml walks the shapes, writes both anchor
// corners, then picks the writer by kind and hands out chart relationship ids in sequence. Lengths
// in the model are in points and pass through emu, which multiplies by 12700 and rounds to the
// nearest integer, so 0.75 points becomes 9525.
std::string emu(double points) { return std::to_string(std::llround(points * kEmuPerPoint)); }
}  // namespace

// <xdr:from> or <xdr:to>: zero-based column and row, offsets in EMU.
void write_anchor_point(XmlWriter& w, std::string_view element, const Anchor& a) {
    w.start(element);
    // The model counts columns and rows from 1 and the file from 0, so column 3 is written as 2.
    w.element("xdr:col", std::to_string(a.col - 1));
    w.element("xdr:colOff", emu(a.col_offset));
    w.element("xdr:row", std::to_string(a.row - 1));
    w.element("xdr:rowOff", emu(a.row_offset));
    w.end(element);
}

namespace {
void write_xfrm(XmlWriter& w, std::string_view element, const Shape& s) {
    w.start(element);
    w.empty("a:off", {{"x", emu(s.left())}, {"y", emu(s.top())}});
    w.empty("a:ext", {{"cx", emu(s.width())}, {"cy", emu(s.height())}});
    w.end(element);
}
void write_pt(XmlWriter& w, double x, double y) { w.empty("a:pt", {{"x", emu(x)}, {"y", emu(y)}}); }
}  // namespace

// <xdr:sp> with a custom geometry of lines and cubic curves, the path in the EMU of the box
// it was drawn in.
void write_freeform(XmlWriter& w, const Shape& s) {
    w.start("xdr:sp", {{"macro", ""}, {"textlink", ""}});
    w.start("xdr:nvSpPr");
    w.empty("xdr:cNvPr", {{"id", std::to_string(s.id())}, {"name", base::to_utf8(s.name())}});
    w.empty("xdr:cNvSpPr");
    w.end("xdr:nvSpPr");
    w.start("xdr:spPr");
    write_xfrm(w, "a:xfrm", s);
    w.start("a:custGeom");
    w.raw("<a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l=\"l\" t=\"t\" r=\"r\" b=\"b\"/>");
    w.start("a:pathLst");
    // The width and height set the coordinate space of the path, which is stretched to the extent
    // in a:xfrm. A path 100 points wide in a shape now 200 wide puts x = 50 at 100 points from the
    // left edge, so resizing needs no change to the steps.
    w.start("a:path", {{"w", emu(s.path_width())}, {"h", emu(s.path_height())}});
    for (const PathStep& step : s.path()) {
        switch (step.kind) {
            case PathStep::Kind::MoveTo:
                w.start("a:moveTo");
                // Moves and lines use only the first coordinate pair of the step.
                write_pt(w, step.x[0], step.y[0]);
                w.end("a:moveTo");
                break;
            case PathStep::Kind::LineTo:
                w.start("a:lnTo");
                write_pt(w, step.x[0], step.y[0]);
                w.end("a:lnTo");
                break;
            case PathStep::Kind::CubicTo:
                w.start("a:cubicBezTo");
                // A cubic curve needs exactly three points in this order: two control points, then
                // the end point.
                for (int i = 0; i < 3; ++i) write_pt(w, step.x[i], step.y[i]);
                w.end("a:cubicBezTo");
                break;
        }
    }
    // The close comes after all steps, so it joins the end of the last subpath to that subpath's
    // start.
    if (s.closed()) w.empty("a:close");
    w.end("a:path");
    w.end("a:pathLst");
    w.end("a:custGeom");
    if (s.fill().visible)
        w.raw("<a:solidFill><a:schemeClr val=\"accent1\"/></a:solidFill>");
    else
        w.empty("a:noFill");
    if (s.line().visible)
        w.raw("<a:ln w=\"" + emu(s.line().weight) +
              "\"><a:solidFill><a:schemeClr val=\"accent1\"><a:shade val=\"50000\"/></a:schemeClr></a:solidFill></a:ln>");
    else
        w.raw("<a:ln><a:noFill/></a:ln>");
    w.end("xdr:spPr");
    w.end("xdr:sp");
}

// <xdr:graphicFrame> holding a chart by its relationship.
void write_chart_frame(XmlWriter& w, const Shape& s, const std::string& rid) {
    w.start("xdr:graphicFrame", {{"macro", ""}});
    w.start("xdr:nvGraphicFramePr");
    w.empty("xdr:cNvPr", {{"id", std::to_string(s.id())}, {"name", base::to_utf8(s.name())}});
    w.empty("xdr:cNvGraphicFramePr");
    w.end("xdr:nvGraphicFramePr");
    // The element is required but its zeros place nothing; position and size come from the anchor
    // around the frame.
    w.raw("<xdr:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm>");
    w.start("a:graphic");
    w.start("a:graphicData", {{"uri", "http://schemas.openxmlformats.org/drawingml/2006/chart"}});
    // The c prefix is declared here because the root element declares only xdr, a and r. The r:id
    // attribute relies on that root declaration.
    w.empty("c:chart", {{"xmlns:c", "http://schemas.openxmlformats.org/drawingml/2006/chart"}, {"r:id", rid}});
    w.end("a:graphicData");
    w.end("a:graphic");
    w.end("xdr:graphicFrame");
}

std::string drawing_xml(const std::vector<const Shape*>& shapes, const std::vector<std::string>& chart_rids) {
    XmlWriter w;
    w.declaration();
    w.start("xdr:wsDr", {{"xmlns:xdr", "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"},
                         {"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
                         {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}});
    // Advances on charts only. For freeform, chart, freeform, chart the two charts take ids 0 and
    // 1. With too few ids, at() throws std::out_of_range.
    std::size_t chart = 0;
    for (const Shape* s : shapes) {
        // The schema wants from, to, the object and clientData in this order.
        w.start("xdr:twoCellAnchor");
        write_anchor_point(w, "xdr:from", s->from());
        write_anchor_point(w, "xdr:to", s->to());
        if (s->kind() == Shape::Kind::Chart)
            write_chart_frame(w, *s, chart_rids.at(chart++));
        else
            write_freeform(w, *s);
        w.empty("xdr:clientData");
        w.end("xdr:twoCellAnchor");
    }
    w.end("xdr:wsDr");
    return w.take();
}

}  // namespace xl::writer
