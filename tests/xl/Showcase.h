// Showcase.h — workbooks built the way the export builds its sheets, for the file tests and
// the rendering check.
#pragma once

#include "xl/Application.h"

#include <string>

namespace xl::showcase {

// A ranking sheet: title block with character runs, headings, `rows` ranking rows typed as
// the export types them, borders, a page block every 60 rows (at most four), page setup.
void ranking_sheet(Application& app, Worksheet& sheet, int rows);

// A statistics sheet "2IT-STAT": title band, call-area table with its chart, square grid with
// coloured squares, two freeform outlines; then moved 13 columns right and appended to
// `all_in_one` after a page break, with a print area of two areas.
void statistics_sheet(Application& app, Workbook& book, Worksheet& all_in_one);

}  // namespace xl::showcase
