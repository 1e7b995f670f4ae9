// OutlineMapNodes.h — the outline map of Italy that the statistics sheet draws over its grid of
// squares: two closed freeforms, the peninsula with Sicily and Sardinia, in points from the
// sheet's top-left corner (the frame of the freeform builder). The data are authored by
// tools/outlinemap/author_outline.py.
#pragma once

#include <vector>

#include "xl/Constants.h"

namespace excel {

struct OutlinePoint {
    double x = 0;
    double y = 0;
};

// A node: msoSegmentCurve with two control points and its end, or msoSegmentLine with its end
// in points[0].
struct OutlineNode {
    int segment = xl::msoSegmentCurve;
    OutlinePoint points[3];
};

struct Outline {
    OutlinePoint start;
    std::vector<OutlineNode> nodes;  // the last one is a straight line back to the start
    double line_weight = 0;          // points
};

// Outline 1, the peninsula with Sicily, then outline 2, Sardinia.
const std::vector<Outline>& OutlineMapNodes();

}  // namespace excel
