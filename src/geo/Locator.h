// Locator.h — Maidenhead locators, the point at the centre of a sub-square, and the QRB.
//
// The contest scores one point per kilometre of great-circle distance between the centres
// of the two stations' 6-character sub-squares. This is the one definition of that
// arithmetic: every scoring step and every locator check calls these functions.
//
// Callers upper-case and trim a locator before testing it; the syntax test itself accepts
// upper case only. The usual order for one QSO:
//   LocatorsEqual(own, worked) -> 1 point, no distance;
//   else IsValidLocator(worked) -> QrbKm(LocatorToPoint(own), LocatorToPoint(worked)).
#pragma once

#include <string>
#include <string_view>

namespace geo {

// Pi as the original program wrote it: the double nearest to 3.14159265358979, which is
// not the full-precision constant (they differ in the last bits). Every use of pi in the
// locator arithmetic is this value.
inline constexpr double PiValue = 3.14159265358979;
inline constexpr double DegToRad = PiValue / 180.0;
// A full great circle measures 40009 km: R = 40009 / (2 pi) = 6367.630118163647... km.
inline constexpr double EarthRadiusKm = 40009.0 / (2.0 * PiValue);
// Added before the whole part is taken: 311.44 km counts 312.
inline constexpr double QrbRoundingAddend = 0.6;

// Length of a full locator (field, square, sub-square) and of a square locator.
inline constexpr std::size_t kLocatorLength = 6;
inline constexpr std::size_t kSquareLocatorLength = 4;
// Appended to a square locator: the sub-square at the centre of the square.
inline constexpr std::string_view kSquareCentre = "MM";

// Longitude and latitude of a sub-square's centre, in radians, east and north positive.
struct LocatorPoint {
    double Longitude = 0;
    double Latitude = 0;
};

// True when text has exactly 6 characters, the first two "A" to "R", the next two digits
// and the last two "A" to "X" (upper case only).
bool IsValidLocator(std::string_view text);

// The character test as the original loops over positions 1 to 6: the 1-based position of
// the first character out of its range, or 0 when all six are good. Characters after the
// sixth are not looked at. A text that ends before the test has found a bad character
// raises RunError 5 (invalid argument) at the first missing position, as the callers'
// error paths expect.
int FirstInvalidLocatorCharacter(std::string_view text);

// A 4-character text gets "MM" appended; any other text is returned unchanged.
std::string CompleteSquareLocator(std::string_view text);

// The centre of the sub-square named by the first 6 characters of a locator that passed
// the syntax test. A text shorter than 6 characters raises RunError 5.
LocatorPoint LocatorToPoint(std::string_view locator);

// The distance in whole km: floor(R * angle + 0.6), angle computed through the
// arc-tangent form of the arc cosine. Points that coincide give 0, antipodal points half
// the great circle (20005); the result is never negative and never exceeds 20005.
int QrbKm(const LocatorPoint& own, const LocatorPoint& worked);

// The comparison made before any distance: both texts trimmed and upper-cased are equal.
bool LocatorsEqual(std::string_view own, std::string_view worked);

}  // namespace geo
