// WorksheetPart.h — xl/worksheets/sheetN.xml: view, columns, cells, merged cells, print
// settings, page breaks and the link to the sheet's drawing.
#pragma once

#include "xl/Worksheet.h"
#include "xl/writer/SharedStrings.h"
#include "xl/writer/StylesPart.h"
#include "xl/writer/Xml.h"

#include <string>

namespace xl::writer {

// The column width the file stores for a width in characters of a standard font whose
// digit is `digit_px` pixels wide.
double file_column_width(double chars, int digit_px);

// Element writers.
void write_sheet_view(XmlWriter& w, const Worksheet& sheet, bool tab_selected);
void write_cols(XmlWriter& w, const Worksheet& sheet, StylesPart& styles);
void write_merge_cells(XmlWriter& w, const Worksheet& sheet);
void write_print_settings(XmlWriter& w, const PageSetup& setup);  // printOptions to headerFooter
void write_row_breaks(XmlWriter& w, const HPageBreaks& breaks);
// The &L&C&R text of a header or footer; empty when the three sections are empty.
std::string header_footer_text(const std::string& left, const std::string& center, const std::string& right);

// The whole part. `drawing_rid` is the relationship id of the sheet's drawing, or empty.
std::string worksheet_xml(const Worksheet& sheet, StylesPart& styles, SharedStrings& strings,
                          bool tab_selected, const std::string& drawing_rid);

}  // namespace xl::writer
