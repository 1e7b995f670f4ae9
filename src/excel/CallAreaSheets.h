// CallAreaSheets.h — the fourteen Italian call areas of the workbook, in the order of their sheets.
#pragma once

#include <array>

#include "geo/CallArea.h"

namespace excel {

struct CallAreaSheet {
    geo::CallArea area;         // its ranking file: "2IT - I 0 Classifica x call area ..."
    const char* sheet_suffix;   // after the category code: " i0", " it9", ...
    const char* progress;       // after the band text in LBL_stato
    const char* subtitle;       // between the band text and the month in the subtitle
    int line_base;              // the place numbers of the area's steps start here
};

extern const std::array<CallAreaSheet, 14> kCallAreas;

}  // namespace excel
