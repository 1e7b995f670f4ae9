// The field-border lines laid over the maps.
#include "maps/FieldLines.h"

#include <gtest/gtest.h>

namespace maps {
namespace {

TEST(FieldLines, OverlayPerMap) {
    // The borders come as pairs of neighbouring pixels, ten squares apart: 195 to 585 is ten
    // columns of 39, and 20 to 210 is ten rows of 19. Vector equality also fixes the order,
    // verticals first.
    const std::vector<Line> map13 = {
        {194, 0, 194, 513}, {195, 0, 195, 513}, {584, 0, 584, 513}, {585, 0, 585, 513},
        {0, 19, 820, 19},   {0, 20, 820, 20},   {0, 209, 820, 209}, {0, 210, 820, 210},
        {0, 399, 820, 399}, {0, 400, 820, 400}};
    const std::vector<Line> map5 = {{211, 0, 211, 513}, {422, 0, 422, 513}, {633, 0, 633, 513},
                                    {0, 106, 840, 106}, {0, 211, 840, 211}, {0, 316, 840, 316},
                                    {0, 421, 840, 421}};
    EXPECT_EQ(field_overlay(Map::Map1), map13);
    EXPECT_EQ(field_overlay(Map::Map2), map13);
    EXPECT_EQ(field_overlay(Map::Map3), map13);
    EXPECT_EQ(field_overlay(Map::Map5), map5);
    for (Map m : {Map::Map4, Map::Map6, Map::Map7}) EXPECT_TRUE(field_overlay(m).empty());
}

TEST(FieldLines, Map5SquareColumnsStopShortOfTheFieldBorders) {
    std::vector<int> xs;
    for (const Line& l : square_columns_map5()) {
        EXPECT_EQ(l.x1, l.x2);
        EXPECT_EQ(l.y1, 0);
        EXPECT_EQ(l.y2, 513);
        xs.push_back(l.x1);
    }
    // Columns run 21 apart except for the step from 189 to 233, which passes over the border at
    // 211. The list ends at 611, short of the border at 633, while 422 is both a column here and a
    // border in the overlay.
    const std::vector<int> expected = {0,   21,  42,  63,  84,  105, 126, 147, 168, 189,
                                       233, 254, 275, 296, 317, 338, 359, 380, 401, 422,
                                       443, 464, 485, 506, 527, 548, 569, 590, 611};
    EXPECT_EQ(xs, expected);
}

}  // namespace
}  // namespace maps
