// LocatorTest.cpp — locator syntax, points, QRB and the same-locator comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/RunError.h"
#include "geo/Locator.h"

using namespace geo;

namespace {

double degrees(double radians) { return radians / DegToRad; }

int qrb(const char* a, const char* b) { return QrbKm(LocatorToPoint(a), LocatorToPoint(b)); }

// Gives 0 when no RunError was thrown. Exceptions of other types pass through to the test
// framework.
int error_number_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const base::RunError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(Locator, Constants) {
    EXPECT_EQ(PiValue, 3.14159265358979);
    EXPECT_NE(PiValue, M_PI);  // the 15-digit value, not the library constant
    EXPECT_NEAR(EarthRadiusKm, 6367.630118163647, 1e-9);
    // The radius is derived from a circumference of 40009 km, so multiplying back must return that
    // number.
    EXPECT_DOUBLE_EQ(EarthRadiusKm * 2 * PiValue, 40009.0);
}

// A sub-square is 1/12 degree wide and 1/24 high, so its centre lies 1/24 and 1/48 from the
// south-west corner. For JN45AB the longitude is 0 + 8 + 0 + 1/24 and the latitude 40 + 5 + 1/24 +
// 1/48 = 45.0625.
TEST(Locator, PointIsTheCentreOfTheSubSquare) {
    struct Case { const char* loc; double lon, lat; };
    for (const Case& c : std::vector<Case>{{"JN45AB", 8.0 + 1.0 / 24, 45.0625},
                                           {"AA00AA", -180.0 + 1.0 / 24, -90.0 + 1.0 / 48},
                                           {"RR99XX", 180.0 - 1.0 / 24, 90.0 - 1.0 / 48},
                                           {"JN45MM", 9.0 + 1.0 / 24, 45.5 + 1.0 / 48}}) {
        LocatorPoint p = LocatorToPoint(c.loc);
        EXPECT_NEAR(degrees(p.Longitude), c.lon, 1e-12) << c.loc;
        EXPECT_NEAR(degrees(p.Latitude), c.lat, 1e-12) << c.loc;
    }
    // Only the first six characters count; a square's completion is its central sub-square.
    LocatorPoint a = LocatorToPoint("JN45AB12"), b = LocatorToPoint("JN45AB");
    EXPECT_EQ(a.Longitude, b.Longitude);
    EXPECT_EQ(a.Latitude, b.Latitude);
    // M has index 12, so MM starts at 9 degrees east and 45.5 north, the middle of JN45.
    LocatorPoint c = LocatorToPoint(CompleteSquareLocator("JN45")), d = LocatorToPoint("JN45MM");
    EXPECT_EQ(c.Longitude, d.Longitude);
    EXPECT_EQ(c.Latitude, d.Latitude);
    // A text too short to convert is the invalid-argument error.
    EXPECT_EQ(error_number_of([] { LocatorToPoint("JN45"); }), base::kInvalidCall);
}

TEST(Locator, DistanceRoundsWithTheAddend) {
    struct Case { const char* a; const char* b; int km; };
    // The distance is cut to whole km after adding 0.6: 311.44 becomes 312.04 and gives 312, where
    // 0.5 would give 311. The last pair is not quite antipodal: it misses by 1/24 degree, about
    // 4.63 km, so 20004.5 shrinks to 19999.87 and gives 20000.
    for (const Case& c : std::vector<Case>{{"JN45AB", "JN45AC", 5},     // 4.63 km
                                           {"JN45AB", "JN45BB", 7},     // 6.54 km
                                           {"JN45MM", "JN65MM", 312},   // 311.44 km: 0.6, not 0.5
                                           {"JN45AA", "JN55AA", 157},
                                           {"AA00AA", "RR99XX", 20000}}) {
        EXPECT_EQ(qrb(c.a, c.b), c.km) << c.a << "-" << c.b;
        EXPECT_EQ(qrb(c.b, c.a), c.km) << c.b << "-" << c.a;
    }
}

TEST(Locator, DistanceOfCoincidingAndAntipodalPointsIsAResult) {
    // Equal points (x = 1, or just above 1 through rounding) give 0 and never NaN.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> lon(-PiValue, PiValue), lat(-PiValue / 2, PiValue / 2);
    for (int i = 0; i < 20000; ++i) {
        LocatorPoint p{lon(rng), lat(rng)};
        EXPECT_EQ(QrbKm(p, p), 0);
    }
    // Different longitudes at a pole are still one point.
    EXPECT_EQ(QrbKm({0.3, PiValue / 2}, {2.0, PiValue / 2}), 0);  // both at the pole
    // Antipodal points (x = -1): half the great circle.
    EXPECT_EQ(QrbKm({0.0, 0.0}, {PiValue, 0.0}), 20005);
    // Half of 40009 is 20004.5, and with the addend 20005.1, cut to 20005.
    EXPECT_EQ(QrbKm({0.0, -PiValue / 2}, {0.0, PiValue / 2}), 20005);
}

TEST(Locator, SyntaxTest) {
    // R, 9 and X are the highest characters accepted in the three pairs. S and Y are the first
    // letters beyond, and lower case is refused.
    for (const char* good : {"JN45AB", "RR99XX", "AA00AA", "JM78XX"}) EXPECT_TRUE(IsValidLocator(good)) << good;
    for (const char* bad : {"jn45ab", "JS45AB", "JN4AAB", "JN45AY", "JN45", "JN45A", "JN45ABC", "",
                            " JN45AB", "JN45AB ", "JN45Ab", "SN45AB", "J@45AB", "JN45A\xC1"})
        EXPECT_FALSE(IsValidLocator(bad)) << '"' << bad << '"';
}

TEST(Locator, CharacterTestStopsAtTheFirstBadCharacter) {
    struct Case { const char* text; int position; };
    // Positions count from 1, and 0 means that the first six characters are good; anything after
    // them is ignored. "J1" is too short, yet gives 2, because its bad character comes before the
    // end of the text.
    for (const Case& c : std::vector<Case>{{"JN45AB", 0}, {"JN45ABXYZ", 0}, {"JS45AB", 2}, {"JN4AAB", 4},
                                           {"JN45AY", 6}, {"jn45ab", 1}, {"J1", 2}, {"Z", 1}})
        EXPECT_EQ(FirstInvalidLocatorCharacter(c.text), c.position) << c.text;
    // Running out of characters before a bad one is the invalid-argument error.
    for (const char* short_text : {"", "JN", "JN45", "JN45A"})
        EXPECT_EQ(error_number_of([&] { FirstInvalidLocatorCharacter(short_text); }), base::kInvalidCall)
            << short_text;
}

TEST(Locator, SquareCompletion) {
    EXPECT_EQ(CompleteSquareLocator("JN45"), "JN45MM");
    EXPECT_FALSE(IsValidLocator("JN45"));
    EXPECT_TRUE(IsValidLocator(CompleteSquareLocator("JN45")));
    // A text of any length other than four comes back as it was, with no attempt to repair it.
    for (const char* unchanged : {"JN45A", "JN45ABC", "JN45AB", "", "JN4"})
        EXPECT_EQ(CompleteSquareLocator(unchanged), unchanged);
    EXPECT_FALSE(IsValidLocator(CompleteSquareLocator("JN45A")));
}

TEST(Locator, SameLocatorIgnoresCaseAndBlanks) {
    EXPECT_TRUE(LocatorsEqual("JN45AB", "  jn45ab "));
    // Either side may carry the blanks and the lower case, so both texts are trimmed and folded
    // before the comparison.
    EXPECT_TRUE(LocatorsEqual(" jn45ab", "JN45AB"));
    EXPECT_FALSE(LocatorsEqual("JN45AB", "JN45AC"));
    EXPECT_FALSE(LocatorsEqual("JN45AB", "JN45"));
    EXPECT_FALSE(LocatorsEqual("JN45AB", "JN 45AB"));  // only leading and trailing blanks go
}
