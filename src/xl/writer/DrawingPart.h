// DrawingPart.h — xl/drawings/drawingN.xml: the shapes and chart frames of one sheet, each in
// a two-cell anchor.
#pragma once

#include "xl/Drawing.h"
#include "xl/writer/Xml.h"

#include <string>
#include <vector>

namespace xl::writer {

inline constexpr double kEmuPerPoint = 12700;

// Element writers.
void write_anchor_point(XmlWriter& w, std::string_view element, const Anchor& a);  // <xdr:from>/<xdr:to>
void write_freeform(XmlWriter& w, const Shape& shape);                           // <xdr:sp>
void write_chart_frame(XmlWriter& w, const Shape& shape, const std::string& rid);  // <xdr:graphicFrame>

// The part; chart_rids holds the relationship id of each chart shape, in the order of the
// sheet's shapes.
std::string drawing_xml(const std::vector<const Shape*>& shapes, const std::vector<std::string>& chart_rids);

}  // namespace xl::writer
