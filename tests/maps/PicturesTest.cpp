// The compiled-in map pictures: their format and size, and their grids against the projections.
#include "maps/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ui/Image.h"

namespace maps {
namespace {

ui::Raster decode(Picture p) { return ui::Raster::decode_gif(std::string(picture_bytes(p))); }

TEST(MapPictures, EachIsAGif89aOfItsSizeWithAGlobalColourTable) {
    struct Case {
        Picture picture;
        int width, height, colours;
    };
    const Case cases[] = {{Picture::Map1, 820, 514, 256}, {Picture::Map2, 820, 514, 256},
                          {Picture::Map3, 820, 514, 256}, {Picture::Map4, 819, 660, 256},
                          {Picture::Map5, 820, 513, 256}, {Picture::Map6, 820, 524, 256},
                          {Picture::Map7, 762, 495, 256}, {Picture::Default, 820, 514, 16}};
    for (const auto& c : cases) {
        std::string_view bytes = picture_bytes(c.picture);
        // The signature and the screen descriptor take 13 bytes. Stopping here on shorter data
        // keeps the reads at fixed offsets below within bounds.
        ASSERT_GT(bytes.size(), 13u);
        EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
        auto flags = static_cast<unsigned char>(bytes[10]);
        EXPECT_TRUE(flags & 0x80) << "global colour table";
        // The low three bits n of the flags stand for 2 to the power n + 1 entries: 7 gives 256
        // colours, 3 gives 16. At three bytes an entry, a table of 256 ends at byte 781.
        EXPECT_EQ(2 << (flags & 7), c.colours);
        // No extension block: the image descriptor follows the colour table at once.
        EXPECT_EQ(bytes[13 + 3 * c.colours], ',');
        ui::Raster r = decode(c.picture);
        EXPECT_EQ(r.width(), c.width);
        EXPECT_EQ(r.height(), c.height);
    }
}

TEST(MapPictures, MapChoicesTakeTheirHolders) {
    EXPECT_EQ(picture_of(Map::Map1), Picture::Map1);
    EXPECT_EQ(picture_of(Map::Map3), Picture::Map3);
    EXPECT_EQ(picture_of(Map::Map7), Picture::Map7);
    // Both pictures are 820 by 514, so the size check alone would not notice one being held in
    // place of the other.
    EXPECT_NE(picture_bytes(Picture::Map1), picture_bytes(Picture::Map2));
}

// The square (or, on Map 5, the field) that holds a square's projected centre, as the picture
// draws it: from the centre, the first grid pixel met in each direction lies on the edge the
// grid constants give. The grid's colours are those of the box's corners.
struct Box {
    // Pixel coordinates of the grid lines themselves, not of the first pixels inside them. Since y
    // grows downwards, north is the smaller of its pair.
    int west, east, north, south;
};

// Reads the grid's colours at the four corners, then walks from the centre to the west, east,
// north and south until it meets one of them. A projection off by a square, or a picture with its
// grid shifted, makes a walk end on another coordinate than the box's.
void expect_centre_in_box(const ui::Raster& r, double cx, double cy, Box b, const std::string& what) {
    std::set<std::uint32_t> grid;
    // Packs a colour into one integer, which gives the set an ordering to work with.
    auto key = [](ui::Color c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; };
    for (int x : {b.west, b.east})
        for (int y : {b.north, b.south}) grid.insert(key(r.pixel(x, y)));
    int x0 = static_cast<int>(std::floor(cx)), y0 = static_cast<int>(std::floor(cy));
    // A centre on a grid colour would end all four walks where they start. The assertion leaves
    // this helper only, so the calling test goes on to its next square.
    ASSERT_EQ(grid.count(key(r.pixel(x0, y0))), 0u) << what << ": the centre lies on a grid line";
    auto walk = [&](int dx, int dy) {
        int x = x0, y = y0;
        // The picture's outermost pixels end a walk too, so it finishes even where no grid colour
        // is met, and the coordinate reached is still compared with the box.
        while (x > 0 && y > 0 && x < r.width() - 1 && y < r.height() - 1 && !grid.count(key(r.pixel(x, y)))) {
            x += dx;
            y += dy;
        }
        // Just one of dx and dy is nonzero, so this returns the coordinate that moved.
        return dx ? x : y;
    };
    EXPECT_EQ(walk(-1, 0), b.west) << what;
    EXPECT_EQ(walk(1, 0), b.east) << what;
    EXPECT_EQ(walk(0, -1), b.north) << what;
    EXPECT_EQ(walk(0, 1), b.south) << what;
}

TEST(MapPictures, ProjectedSquareCentresFallInTheSquaresAsDrawn) {
    struct Case {
        Picture picture;
        Map map;
        std::vector<std::string> squares;
    };
    const Case cases[] = {
        {Picture::Map1, Map::Map1, {"JN45", "JN61", "IN80", "KN04", "JO30", "JM56"}},
        {Picture::Map2, Map::Map2, {"JN45", "JN61", "IN80", "KN04", "JM56"}},
        {Picture::Map3, Map::Map3, {"JN45", "JN61", "IN80", "KN04", "JM56"}},
        {Picture::Default, Map::Map1, {"JN45", "JN61", "IN80", "KN04"}},
        {Picture::Map4, Map::Map4, {"JN45", "JN61", "JM89", "JN83"}},
        {Picture::Map6, Map::Map6, {"JN45", "JN61", "JM78", "KN04"}},
        {Picture::Map7, Map::Map7, {"JN45", "JN61", "JM78", "IN80", "KN04"}},
    };
    for (const auto& c : cases) {
        ui::Raster r = decode(c.picture);
        const Grid& g = grid_of(c.map);
        for (const std::string& sq : c.squares) {
            // A fresh state for each square: the projections keep old values for letters they do
            // not know, and a square without subsquare letters uses the offsets left by the
            // locator before it.
            PlotState s;
            s.PlotIndex = 1;
            if (c.map == Map::Map7) {
                s.PlotLocators[1] = sq;
                SquareCentreMap7(s);
            } else if (c.map == Map::Map4 || c.map == Map::Map6) {
                // These two maps are tested through a full locator. L is the twelfth of the 24
                // subsquare letters, so LL lands close to the middle of the square.
                s.PlotLocators[1] = sq + "LL";
                LocatorToMap(c.map, s);
            } else {
                s.PlotLocators[1] = sq;
                SquareCentreMap13(s);
            }
            // The origins are dereferenced unchecked, so the squares listed must have field
            // letters that their map holds. JN45 on Map 1 gives west 195 + 4 * 39 = 351 and south
            // 399 - 5 * 19 = 304, hence east 390 and north 285, around the centre 370, 295.
            int west = static_cast<int>(*x_origin(g, sq[0]) + g.square_width * (sq[2] - '0'));
            int south = static_cast<int>(*y_origin(g, sq[1]) - g.square_height * (sq[3] - '0'));
            Box box{west, west + static_cast<int>(g.square_width), south - static_cast<int>(g.square_height), south};
            expect_centre_in_box(r, s.PlotX, s.PlotY, box, sq + " on picture " + std::to_string(int(c.picture) + 1));
        }
    }
}

TEST(MapPictures, Map5SquareCentresFallInTheirFieldsAsDrawn) {
    ui::Raster r = decode(Picture::Map5);
    const Grid& g = grid_of(Map::Map5);
    for (std::string sq : {"JN45", "JN61", "JM78", "IN80", "KN04", "KO59"}) {
        PlotState s;
        s.PlotIndex = 1;
        s.PlotLocators[1] = sq;
        SquareCentreMap5(s);
        // The east and north edges are the origins of the next letters, so those must be in the
        // map's tables as well. JN45 gives 211 to 422 across and 211 to 316 down, and from its
        // centre at 305.5, 258.5 the walks must run out to these field borders.
        Box box{static_cast<int>(*x_origin(g, sq[0])), static_cast<int>(*x_origin(g, char(sq[0] + 1))),
                static_cast<int>(*y_origin(g, char(sq[1] + 1))), static_cast<int>(*y_origin(g, sq[1]))};
        expect_centre_in_box(r, s.PlotX, s.PlotY, box, sq + " on Map 5");
    }
}

}  // namespace
}  // namespace maps
