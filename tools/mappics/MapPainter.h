// MapPainter.h — draws one map picture: sea and land from the coastlines, Italy's tint,
// national borders, the locator grid of the map and its labels.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "maps/Projections.h"

namespace mappics {

// The lon/lat dump of data/coastlines.txt: segments by section name ("coast wide", "italy", ...).
using Segment = std::vector<QPointF>;  // x = degrees east, y = degrees north
using Dump = std::map<QString, std::vector<Segment>>;
Dump load_dump(const QString& path, QString* error);

enum class Labels { None, Squares, Fields, FieldsInCorner, Prefixes };

struct PictureSpec {
    maps::Map grid;
    int width, height;
    const char* detail;        // "wide" or "near": which coastlines and borders
    std::optional<QColor> italy_tint;
    bool italy_outline_strong = false;
    bool square_grid = true;   // the square lines (else only the field borders)
    bool double_field_borders = false;  // two pixels wide, on the west and south edges
    QColor field_border;
    Labels labels;
    bool plain = false;        // few colours: no labels other than the grid
};

QImage paint_map(const Dump& dump, const PictureSpec& pic);

}  // namespace mappics
