// ChartPart.h — xl/charts/chartN.xml: a clustered column chart whose series refer to cells,
// with the cells' values cached as the application caches them.
#pragma once

#include "xl/Drawing.h"
#include "xl/writer/Xml.h"

#include <string>

namespace xl::writer {

// Element writers.
// <c:ser> of series index i, with its name, categories and values read from the source sheet.
void write_series(XmlWriter& w, const Chart& chart, std::size_t i);
void write_data_labels(XmlWriter& w, int position);  // <c:dLbls>

std::string chart_xml(const Chart& chart);

}  // namespace xl::writer
