// Where squares and locators land on the seven maps, and the stale values the projections leave.
#include "maps/Projections.h"

#include <gtest/gtest.h>

#include "base/RunError.h"

namespace maps {
namespace {

PlotState with(const std::string& text, int index = 1) {
    PlotState s;
    s.PlotIndex = index;
    s.PlotLocators[static_cast<std::size_t>(index)] = text;
    return s;
}

struct Case {
    const char* name;
    void (*op)(PlotState&);
    const char* text;
    double x, y;
};

TEST(MapProjections, LocatorsAndSquareCentresOnEachMap) {
    const Case cases[] = {
        {"Map 1-3", LocatorToMap13, "JN45KM", 369, 296},
        {"Map 4", LocatorToMap4, "JN45KM", 171, 208},
        {"Map 5", LocatorToMap5, "JN45KM", 305, 257.5},
        {"Map 6", LocatorToMap6, "JN45KM", 310, 191},
        {"Map 7", LocatorToMap7, "JN45KM", 349, 291},
        {"centre 5", SquareCentreMap5, "JN45", 305.5, 258.5},
        {"centre 7", SquareCentreMap7, "JN45", 350, 291.5},
        {"centre 1-3", SquareCentreMap13, "JN45", 370, 295},
        {"Map 1-3 row G", LocatorToMap13, "JG00AA", 196, 1689 - 1},
        {"Map 6 row M", LocatorToMap6, "JM00AA", 1, 733 - 1},
        {"Map 4 east X", LocatorToMap4, "JN00XA", -360 + 117, 540 - 2},
        {"Map 1-3 W and X", LocatorToMap13, "KN00WX", 585 + 38, 399 - 18},
        {"centre 7 row Q", SquareCentreMap7, "HQ71", -140 + 140 + 10, 22 - 11 - 5.5},
        {"not a digit", LocatorToMap7, "JNX5AA", 260 + 1, 352 - 55},
        {"digits missing", SquareCentreMap5, "KO", 422 + 10.5, 211 - 5},
    };
    for (const auto& c : cases) {
        PlotState s = with(c.text);
        c.op(s);
        EXPECT_DOUBLE_EQ(s.PlotX, c.x) << c.name;
        EXPECT_DOUBLE_EQ(s.PlotY, c.y) << c.name;
    }
}

TEST(MapProjections, FieldLettersAMapDoesNotHoldLeaveTheirAxis) {
    // H as first letter and Q as second are Map 7's only; L as first letter Maps 5 to 7.
    PlotState s = with("JN45KM");
    LocatorToMap13(s);
    s.PlotLocators[1] = "HQ11AB";
    LocatorToMap13(s);
    EXPECT_EQ(s.PlotFieldX, 195);
    EXPECT_EQ(s.PlotSquareX, 4);
    EXPECT_EQ(s.PlotX, 369);
    EXPECT_EQ(s.SubsquareOffsetX, 1);  // the offsets are taken all the same
    EXPECT_EQ(s.SubsquareOffsetY, 2);
    EXPECT_EQ(s.PlotY, 296);  // Q is no row of Maps 1-3 either

    s.PlotLocators[1] = "HQ11AB";
    LocatorToMap7(s);
    EXPECT_EQ(s.PlotX, -140 + 20 + 1);
    EXPECT_EQ(s.PlotY, 22 - 11 - 1);

    for (auto op : {LocatorToMap13, LocatorToMap4}) {
        PlotState t = with("LN00AA");
        op(t);
        EXPECT_EQ(t.PlotX, 0);
        EXPECT_NE(t.PlotY, 0);
    }
    for (auto op : {LocatorToMap5, LocatorToMap6, LocatorToMap7}) {
        PlotState t = with("LN00AA");
        op(t);
        EXPECT_NE(t.PlotX, 0);
    }
}

TEST(MapProjections, LowerCaseAndShortTextKeepTheOffsets) {
    PlotState s = with("jn45km");
    LocatorToMap5(s);
    EXPECT_EQ(s.PlotX, 0);
    EXPECT_EQ(s.PlotY, 0);
    EXPECT_EQ(s.PlotFieldX, 0);
    EXPECT_EQ(s.SubsquareOffsetX, 0);

    // A square alone uses the offsets as they stand: 0 at first, then the last locator's.
    s.PlotLocators[1] = "JN45";
    LocatorToMap5(s);
    EXPECT_EQ(s.PlotX, 211 + 84);
    s.PlotLocators[1] = "JN45KM";
    LocatorToMap5(s);
    s.PlotLocators[1] = "KO00";
    LocatorToMap5(s);
    EXPECT_EQ(s.PlotX, 422 + 10);
    EXPECT_EQ(s.PlotY, 211 - 6);
}

TEST(MapProjections, SlotOutsideTheTableFailsWithError9AndChangesNothing) {
    for (int index : {-1, 50001}) {
        PlotState s;
        s.PlotIndex = index;
        s.PlotX = 7;
        try {
            LocatorToMap7(s);
            ADD_FAILURE() << index;
        } catch (const base::RunError& e) {
            EXPECT_EQ(e.number(), 9);
        }
        EXPECT_THROW(SquareCentreMap5(s), base::RunError);
        EXPECT_EQ(s.PlotX, 7);
    }
    for (int index : {0, 50000}) {
        PlotState s = with("JN45KM", index);
        LocatorToMap13(s);
        EXPECT_EQ(s.PlotX, 369) << index;
    }
}

TEST(MapProjections, OffsetLookUpsReadOnlyCharacters5And6) {
    PlotState s;
    s.SubsquareLocator = "JN45";
    SubsquareOffsetMap4(s);
    EXPECT_EQ(s.SubsquareOffsetX, 0);
    s.SubsquareLocator = "ZZZZXA";
    SubsquareOffsetMap4(s);
    EXPECT_EQ(s.SubsquareOffsetX, 117);
    EXPECT_EQ(s.SubsquareOffsetY, 2);
    EXPECT_EQ(s.PlotX, 0);
    s.SubsquareLocator = "JN45k";  // lower case: unchanged
    SubsquareOffsetMap13(s);
    EXPECT_EQ(s.SubsquareOffsetX, 117);
}

TEST(MapProjections, GeographicPositionsFollowTheGrid) {
    // The south-west corner of a square lies on its west and south edges; a field a map does not
    // hold has no place.
    auto p = project(Map::Map1, 8.0, 45.0);  // JN45
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, 195 + 4 * 39);
    EXPECT_DOUBLE_EQ(p->y, 399 - 5 * 19);
    auto q = project(Map::Map5, 41.0, 25.5);  // LL, half a square in, half a row up
    ASSERT_TRUE(q);
    EXPECT_DOUBLE_EQ(q->x, 633 + 10.5);
    EXPECT_DOUBLE_EQ(q->y, 527 - 10.5 * 5.5);
    EXPECT_FALSE(project(Map::Map1, -30.0, 45.0));
    EXPECT_FALSE(project(Map::Map6, 10.0, 85.0));
}

}  // namespace
}  // namespace maps
