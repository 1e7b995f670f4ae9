// The entrant map's placing of locators and the corner its call label's leader line reaches.
#include "maps/EntrantMap.h"

#include <gtest/gtest.h>

namespace maps {
namespace {

TEST(EntrantMap, PositionsByTheEntrantMapsOwnTables) {
    struct Case {
        Map map;
        const char* locator;
        double x, y;
    };
    const Case cases[] = {
        {Map::Map1, "JN45KM", 369, 296},
        {Map::Map3, "JN45KM", 369, 296},
        {Map::Map4, "JN45KM", 171, 207},   // row N one pixel higher than the full-locator grid
        {Map::Map5, "JN45KM", 305, 257.5},
        {Map::Map6, "JM45KM", 310, 733 - 175 - 19},
        {Map::Map7, "JN45KM", 349, 291},
        {Map::Map7, "FN00AA", -539, 352},  // F and G are longitude letters of this table only
        {Map::Map1, "JG00AA", 196, 1688},
    };
    for (const auto& c : cases) {
        PlotState s;
        Pixel at{-1, -1};
        EXPECT_TRUE(EntrantMapPosition(c.map, c.locator, s, at)) << c.locator;
        EXPECT_DOUBLE_EQ(at.x, c.x) << c.locator << " map " << int(c.map);
        EXPECT_DOUBLE_EQ(at.y, c.y) << c.locator << " map " << int(c.map);
        EXPECT_EQ(s.SubsquareLocator, c.locator);
    }
}

TEST(EntrantMap, AnUnknownLetterKeepsTheCoordinate) {
    PlotState s;
    Pixel at{11, 22};
    EXPECT_FALSE(EntrantMapPosition(Map::Map7, "JQ00AA", s, at));  // Q: the full-locator grid only
    EXPECT_EQ(at.x, 261);
    EXPECT_EQ(at.y, 22);
    EXPECT_FALSE(EntrantMapPosition(Map::Map1, "jn45km", s, at));
    EXPECT_EQ(at.x, 261);
}

TEST(EntrantMap, StylesPerMap) {
    EXPECT_EQ(entrant_map_style(Map::Map2).worked.fill, kBlack);
    EXPECT_EQ(entrant_map_style(Map::Map1).last->radius, 3);
    EXPECT_FALSE(entrant_map_style(Map::Map5).last);
    EXPECT_TRUE(entrant_map_style(Map::Map5).leader_after_each_qso);
    EXPECT_EQ(entrant_map_style(Map::Map6).worked.outline, kGreen);
    EXPECT_EQ(entrant_map_style(Map::Map6).last->radius, 5);
    EXPECT_EQ(entrant_map_style(Map::Map7).line, kBlue);
}

TEST(EntrantMap, LeaderLineCornerTruthTable) {
    // A label at left 100, top 200, 50 wide and 20 high.
    const double L = 100, T = 200, W = 50, H = 20;
    const Pixel TL{L, T}, TR{L + W, T}, BL{L, T + H}, BR{L + W, T + H};
    const double xs[] = {50, 100, 120, 150, 400};  // X < L, X = L, inside, X = L + W, X > L + W
    struct Row {
        double y;
        Pixel corners[5];
    };
    const Row rows[] = {
        {150, {TL, TL, TL, TR, TR}},  // above the top
        {200, {TL, TL, TL, TL, TL}},  // level with the top
        {210, {BL, TL, TL, BR, BR}},  // beside the box
        {220, {BL, TL, BR, BR, BR}},  // level with the bottom
        {300, {BL, TL, BL, BR, BR}},  // below
    };
    for (const auto& row : rows)
        for (int i = 0; i < 5; ++i) {
            Pixel c = label_corner(xs[i], row.y, L, T, W, H);
            EXPECT_EQ(c.x, row.corners[i].x) << xs[i] << "," << row.y;
            EXPECT_EQ(c.y, row.corners[i].y) << xs[i] << "," << row.y;
        }
}

}  // namespace
}  // namespace maps
