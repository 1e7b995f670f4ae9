// MapPainter.cpp — the drawing of one map picture.
#include "MapPainter.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QTextStream>
#include <cmath>
#include <deque>

namespace mappics {
namespace {

const QColor kSea(198, 224, 244);
// Also a working value: flood and the tint of Italy recognise land by this exact colour, so kSea
// and kBarrier must differ from it.
const QColor kLand(248, 244, 228);
const QColor kCoast(36, 86, 150);
const QColor kBorder(150, 90, 120);
const QColor kGrid(140, 140, 140);
const QColor kSquareLabel(96, 96, 96);
const QColor kFieldLabel(0, 0, 128);
const QColor kPrefix(160, 0, 0);
const QColor kBarrier(1, 2, 3);  // coast while the seas are filled

// Points known to lie at sea; each fills the sea around it when it is on the picture.
const QPointF kSeaPoints[] = {
    {-20, 45},  {-15, 55},  {-25, 62},  {-5, 45},   {3, 55},    {19, 56},   {20, 62},   {26, 59.8},
    {5, 39},    {12, 40},   {18, 37},   {15, 43},   {13, 45.2}, {25, 39},   {34, 43},   {33, 34},
    {51, 42},   {38, 20},   {51, 27},   {5, 67},    {40, 73},   {38, 65.5}, {0, 78},    {15, 33},
    {28, 40.7}, {36.5, 46}, {9, 43.8},  {17.2, 39.8}, {12, 37}, {17, 38.5}, {-5, 36},   {-12, 35},
    {0, 50},    {-5, 54},   {10, 58},   {11.5, 56.5},   {21, 58},   {17, 42},   {19, 40},   {8, 40},
    {4, 42},    {-3, 50},   {-5, 48},   {22, 70},   {30, 72},   {55, 74},   {-8, 70},   {-30, 50}, {31, 43.5}, {50, 38}, {-18, 31},
};

// Takes longitude as x and latitude as y, and gives picture coordinates with their fraction.
// Callers that touch pixels round down and check the bounds themselves.
std::optional<QPointF> at(maps::Map grid, const QPointF& p) {
    auto px = maps::project(grid, p.x(), p.y());
    if (!px) return std::nullopt;
    return QPointF(px->x, px->y);
}

// Draws every segment as a connected polyline; a point the grid cannot place breaks it.
void draw_segments(QPainter& painter, maps::Map grid, const std::vector<Segment>& segments) {
    // Points gather in run until a gap or the segment's end. With A, B, gap, C, D, E the lines A-B
    // and C-D-E are drawn; a lone point between two gaps draws nothing.
    for (const Segment& seg : segments) {
        QPolygonF run;
        auto flush = [&] {
            if (run.size() >= 2) painter.drawPolyline(run);
            run.clear();
        };
        for (const QPointF& p : seg) {
            if (auto q = at(grid, p)) run << *q;
            else flush();
        }
        flush();
    }
}

// Both ends included and every step to a neighbour of the eight: no sea leaks through.
void barrier_line(QImage& im, QPoint a, QPoint b) {
    // Bresenham's line with dy held negative, so one error term serves every direction. From (0,0)
    // to (3,1): dx is 3, dy is -1, err starts at 2, and the pixels are (0,0), (1,0), (2,1), (3,1).
    int dx = std::abs(b.x() - a.x()), sx = a.x() < b.x() ? 1 : -1;
    int dy = -std::abs(b.y() - a.y()), sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    for (int x = a.x(), y = a.y();;) {
        // Pixels off the picture are skipped but the walk goes on, so a coast that leaves the
        // picture and returns still closes its barrier.
        if (x >= 0 && y >= 0 && x < im.width() && y < im.height()) im.setPixel(x, y, kBarrier.rgb());
        // Tested after the pixel is set, so equal ends mark one pixel; paint_map relies on this
        // for the first point of a run.
        if (x == b.x() && y == b.y()) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void flood(QImage& im, int x0, int y0, QRgb from, QRgb to) {
    // A start on the barrier, or in a sea that an earlier point has filled, ends here, so several
    // points may share one sea.
    if (x0 < 0 || y0 < 0 || x0 >= im.width() || y0 >= im.height() || im.pixel(x0, y0) != from) return;
    std::deque<QPoint> todo{{x0, y0}};
    // Pixels are recoloured when queued, not when taken out, so each enters the queue once. This
    // needs from and to to differ; with equal colours the loop would not end.
    im.setPixel(x0, y0, to);
    while (!todo.empty()) {
        QPoint p = todo.front();
        todo.pop_front();
        // Only the four side neighbours: the barrier may step diagonally, and a fill that also
        // moved diagonally would slip between two of its pixels.
        const QPoint next[] = {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}};
        for (const QPoint& n : next) {
            if (n.x() < 0 || n.y() < 0 || n.x() >= im.width() || n.y() >= im.height()) continue;
            if (im.pixel(n) != from) continue;
            im.setPixel(n, to);
            todo.push_back(n);
        }
    }
}

// Sizes are in pixels, so the text does not grow with the screen's resolution. Without
// antialiasing the letters add no blended shades, each of which would take an entry in the colour
// table of write_gif.
QFont font(int pixels, bool bold = false) {
    QFont f("DejaVu Sans Condensed");
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// The grid's letters in table order, with their origins.
std::vector<maps::FieldOrigin> columns(const maps::Grid& g) { return g.x_origins; }
std::vector<maps::FieldOrigin> rows(const maps::Grid& g) { return g.y_origins; }

// Call prefixes printed on Map 6, at the places they name.
struct Prefix {
    const char* text;
    double lon, lat;
};
const Prefix kPrefixes[] = {
    {"F", 4.5, 46.5},    {"HB", 7.8, 46.9},  {"DL", 10.5, 50.2},  {"OE", 14.5, 47.6}, {"OK", 15.3, 49.7},
    {"OM", 19.3, 48.7},  {"HA", 19.2, 47.0}, {"S5", 14.8, 46.1},  {"9A", 16.2, 45.3}, {"E7", 17.8, 44.2},
    {"YU", 20.6, 44.0},  {"4O", 19.3, 42.8}, {"Z3", 21.7, 41.6},  {"ZA", 20.1, 41.0}, {"SV", 22.0, 39.5},
    {"LZ", 23.5, 42.6},  {"YO", 23.0, 46.5}, {"9H", 14.4, 36.2},  {"HV", 12.45, 41.9}, {"T7", 12.45, 43.94},
    {"3A", 7.42, 43.74}, {"HB0", 9.53, 47.14}, {"EA", 1.5, 41.5}, {"TK", 9.1, 42.1},   
    {"IX1", 7.4, 45.75}, {"I1", 8.1, 44.9},  {"I2", 9.8, 45.6},   {"IN3", 11.2, 46.3}, {"I3", 11.9, 45.5},
    {"IV3", 13.1, 46.1}, {"I4", 11.0, 44.5}, {"I5", 11.2, 43.4},  {"I0", 12.6, 42.5}, {"I6", 13.8, 42.8},
    {"I7", 16.6, 40.9},  {"I8", 15.5, 40.0}, {"IS0", 9.0, 40.1},  {"IT9", 14.2, 37.5},
};

}  // namespace

// The text has three kinds of line: "#" opens a named section, ">" starts a segment in it, and
// others hold a longitude and a latitude. An unreadable file gives an empty dump, with the reason
// in error if the caller passed one.
Dump load_dump(const QString& path, QString* error) {
    Dump dump;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error) *error = "cannot read " + path;
        return dump;
    }
    QTextStream in(&file);
    std::vector<Segment>* section = nullptr;
    while (!in.atEnd()) {
        QString line = in.readLine().trimmed();
        if (line.startsWith('#')) {
            // A name that occurs again reopens its section, and new segments are added behind the
            // earlier ones.
            section = &dump[line.mid(1).trimmed()];
        } else if (line.startsWith('>')) {
            // A ">" before the first "#" is ignored, and so are coordinates before a section's
            // first ">", since there is no segment to hold them.
            if (section) section->emplace_back();
        } else if (section && !section->empty() && !line.isEmpty()) {
            const auto parts = line.split(' ', Qt::SkipEmptyParts);
            if (parts.size() >= 2) section->back().push_back({parts[0].toDouble(), parts[1].toDouble()});
        }
    }
    return dump;
}

// The order of the steps matters. Seas and tint come first because they test exact pixel colours,
// which lines or text drawn earlier would disturb; after that, each later layer covers the ones
// before it.
QImage paint_map(const Dump& dump, const PictureSpec& pic) {
    const maps::Grid& g = maps::grid_of(pic.grid);
    const QString detail = pic.detail;
    auto section = [&](const QString& name) -> const std::vector<Segment>& {
        // A section absent from the dump gives this shared empty list, so the reference stays
        // valid and the step that asked draws nothing.
        static const std::vector<Segment> none;
        auto it = dump.find(name);
        return it == dump.end() ? none : it->second;
    };

    // Seas: the coastlines as a barrier, then every sea point floods its sea; the rest is land.
    QImage im(pic.width, pic.height, QImage::Format_RGB32);
    // Everything starts as land, so water that no sea point reaches, such as a lake, keeps the
    // land colour.
    im.fill(kLand);
    for (const Segment& seg : section("coast " + detail)) {
        // The previous pixel of the coast. A point that cannot be placed clears it, so no barrier
        // is drawn across the gap.
        std::optional<QPoint> last;
        for (const QPointF& pt : seg) {
            auto q = at(pic.grid, pt);
            if (!q) {
                last.reset();
                continue;
            }
            // Rounded down, not cut: a cast would turn -0.5 into 0 and pull a point from outside
            // onto the first column.
            QPoint here(static_cast<int>(std::floor(q->x())), static_cast<int>(std::floor(q->y())));
            barrier_line(im, last.value_or(here), here);
            last = here;
        }
    }
    // Runs after all coasts are in place; with one still undrawn, a sea would spill over the land
    // behind it.
    for (const QPointF& sea : kSeaPoints)
        if (auto q = at(pic.grid, sea))
            flood(im, static_cast<int>(std::floor(q->x())), static_cast<int>(std::floor(q->y())), kLand.rgb(),
                  kSea.rgb());

    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);

    // Italy: its land tinted, inside its outline.
    if (pic.italy_tint) {
        // The outline is filled on a separate mask, then only pixels that are white there and
        // still land here are tinted. Sea and coast pixels within the outline keep their colour.
        QImage mask(pic.width, pic.height, QImage::Format_RGB32);
        mask.fill(Qt::black);
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing, false);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::white);
        for (const Segment& seg : section("italy")) {
            QPolygonF poly;
            for (const QPointF& pt : seg)
                if (auto q = at(pic.grid, pt)) poly << *q;
            // Points that could not be placed are left out and their neighbours joined, unlike in
            // draw_segments, because a fill needs a closed shape. Fewer than three points enclose
            // no area.
            if (poly.size() >= 3) m.drawPolygon(poly, Qt::OddEvenFill);
        }
        m.end();
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                if (mask.pixel(x, y) == QColor(Qt::white).rgb() && im.pixel(x, y) == kLand.rgb())
                    im.setPixel(x, y, pic.italy_tint->rgb());
    }
    if (pic.italy_outline_strong) {
        // Width 0 is Qt's cosmetic pen, one pixel wide at any scale. The coast follows, so it
        // covers this outline where the two coincide.
        p.setPen(QPen(QColor(170, 60, 30), 0));
        draw_segments(p, pic.grid, section("italy"));
    }
    p.setPen(QPen(kCoast, 0));
    draw_segments(p, pic.grid, section("coast " + detail));
    p.setPen(QPen(kBorder, 0, Qt::DotLine));
    draw_segments(p, pic.grid, section("border " + detail));

    // Labels first: the grid lines are drawn over them, so no label hides a square's edge.
    if (!pic.plain) {
        if (pic.labels == Labels::Squares) {
            p.setFont(font(pic.grid == maps::Map::Map4 ? 14 : 8, pic.grid == maps::Map::Map4));
            p.setPen(kSquareLabel);
            for (const auto& c : columns(g))
                for (const auto& r : rows(g))
                    for (int d3 = 0; d3 <= 9; ++d3)
                        for (int d4 = 0; d4 <= 9; ++d4) {
                            // A row's origin is the south edge of its field and y grows downwards,
                            // so the top of a square lies d4 + 1 heights above it. With origin 200
                            // and height 10, d4 = 3 spans 160 to 170.
                            double x = c.origin + g.square_width * d3, y = r.origin - g.square_height * (d4 + 1);
                            // Squares wholly off the picture are skipped; those cut by its edge
                            // are still labelled.
                            if (x + g.square_width <= 0 || x >= pic.width || y + g.square_height <= 0 || y >= pic.height)
                                continue;
                            // The first digit counts squares eastwards and the second northwards:
                            // column J, row N, 4 and 5 give "JN45".
                            QString name = QString("%1%2%3%4").arg(c.letter).arg(r.letter).arg(d3).arg(d4);
                            p.drawText(QRectF(x + 1, y + 1, g.square_width - 1, g.square_height - 1), Qt::AlignCenter, name);
                        }
        } else if (pic.labels == Labels::Fields || pic.labels == Labels::FieldsInCorner) {
            bool corner = pic.labels == Labels::FieldsInCorner;
            p.setFont(font(corner ? 9 : 16, true));
            p.setPen(kFieldLabel);
            for (const auto& c : columns(g))
                for (const auto& r : rows(g)) {
                    QString name = QString("%1%2").arg(c.letter).arg(r.letter);
                    // In the corner style the box is the field's north-west square, digits 0 and
                    // 9, whose top is ten heights above the origin. Otherwise it is the whole
                    // field of ten by ten squares.
                    QRectF box = corner ? QRectF(c.origin + 1, r.origin - 10 * g.square_height + 1, g.square_width - 1,
                                                 g.square_height - 1)
                                        : QRectF(c.origin, r.origin - 10 * g.square_height, 10 * g.square_width,
                                                 10 * g.square_height);
                    p.drawText(box, Qt::AlignCenter, name);
                }
        } else if (pic.labels == Labels::Prefixes) {
            // Each prefix is centred on its place by a box of 40 by 16 pixels that starts 20 left
            // of it and 8 above.
            p.setFont(font(13, true));
            p.setPen(kPrefix);
            for (const Prefix& pre : kPrefixes)
                if (auto q = at(pic.grid, {pre.lon, pre.lat}))
                    p.drawText(QRectF(q->x() - 20, q->y() - 8, 40, 16), Qt::AlignCenter, pre.text);
        }
    }

    // The grid: a square's west edge is its first pixel column, its south edge its last pixel
    // row plus one (the row its south neighbour's north edge shares).
    auto vline = [&](double x, const QColor& colour) {
        // A filled rectangle one pixel wide colours exactly the rounded column, with no dependence
        // on the pen.
        int xi = static_cast<int>(std::lround(x));
        if (xi >= 0 && xi < pic.width) p.fillRect(xi, 0, 1, pic.height, colour);
    };
    auto hline = [&](double y, const QColor& colour) {
        int yi = static_cast<int>(std::lround(y));
        if (yi >= 0 && yi < pic.height) p.fillRect(0, yi, pic.width, 1, colour);
    };
    // Ten lines per field, from its west edge on; the east edge is drawn only as the west edge of
    // a next column.
    if (pic.square_grid)
        for (const auto& c : columns(g))
            for (int d = 0; d <= 9; ++d) vline(c.origin + g.square_width * d, kGrid);
    if (pic.square_grid)
        for (const auto& r : rows(g))
            for (int d = 0; d <= 9; ++d) hline(r.origin - g.square_height * d, kGrid);
    // Drawn after the square grid, whose line at d = 0 falls on the same pixels; in the other
    // order the grid colour would hide the field borders.
    for (const auto& c : columns(g)) {
        vline(c.origin, pic.field_border);
        if (pic.double_field_borders) vline(c.origin - 1, pic.field_border);
    }
    for (const auto& r : rows(g)) {
        hline(r.origin, pic.field_border);
        // The second line lies one pixel south, as the one for columns lies one pixel west, so
        // both thicken the border away from the field that owns the origin.
        if (pic.double_field_borders) hline(r.origin + 1, pic.field_border);
    }
    return im;
}

}  // namespace mappics
