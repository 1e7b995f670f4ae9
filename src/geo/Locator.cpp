// Locator.cpp — locator syntax, point and QRB.
#include "geo/Locator.h"

#include <cmath>

#include "base/RunError.h"
#include "base/Text.h"

namespace geo {
namespace {

// Allowed character codes of positions 1 to 6.
bool in_range(std::size_t position, unsigned char code) {
    if (position <= 2) return code >= 'A' && code <= 'R';
    if (position <= 4) return code >= '0' && code <= '9';
    return code >= 'A' && code <= 'X';
}

[[noreturn]] void missing_character(std::size_t position) {
    throw base::RunError(base::kInvalidCall,
                         "locator ends before character " + std::to_string(position));
}

}  // namespace

bool IsValidLocator(std::string_view text) {
    if (text.size() != kLocatorLength) return false;
    for (std::size_t k = 1; k <= kLocatorLength; ++k)
        if (!in_range(k, static_cast<unsigned char>(text[k - 1]))) return false;
    return true;
}

int FirstInvalidLocatorCharacter(std::string_view text) {
    for (std::size_t k = 1; k <= kLocatorLength; ++k) {
        if (k > text.size()) missing_character(k);
        if (!in_range(k, static_cast<unsigned char>(text[k - 1]))) return static_cast<int>(k);
    }
    return 0;
}

std::string CompleteSquareLocator(std::string_view text) {
    std::string out(text);
    if (text.size() == kSquareLocatorLength) out += kSquareCentre;
    return out;
}

LocatorPoint LocatorToPoint(std::string_view locator) {
    if (locator.size() < kLocatorLength) missing_character(locator.size() + 1);
    auto code = [&](std::size_t k) { return static_cast<int>(static_cast<unsigned char>(locator[k - 1])); };
    // The bracketed parts are exact integers; the rest is added in the written order.
    const double longitude = static_cast<double>((code(1) - 65) * 20 - 180) + 2.0 * (code(3) - 48) +
                             (code(5) - 65) / 12.0 + 1.0 / 24.0;
    const double latitude = static_cast<double>((code(2) - 65) * 10 - 90) + static_cast<double>(code(4) - 48) +
                            (code(6) - 65) / 24.0 + 1.0 / 48.0;
    return {longitude * DegToRad, latitude * DegToRad};
}

int QrbKm(const LocatorPoint& own, const LocatorPoint& worked) {
    const double x = std::sin(own.Latitude) * std::sin(worked.Latitude) +
                     std::cos(own.Latitude) * std::cos(worked.Latitude) *
                         std::cos(worked.Longitude - own.Longitude);
    // The arc-tangent form divides by zero at x = +-1, and rounding can carry x just past
    // 1 for points that coincide; the angle is then 0 (or pi) outright.
    double angle;
    if (x >= 1.0)
        angle = 0.0;
    else if (x <= -1.0)
        angle = PiValue;
    else
        angle = PiValue / 2.0 - std::atan(x / std::sqrt(1.0 - x * x));
    // The operands are never negative but for the last bits of the constants: clamp at 0.
    const double km = std::floor(angle * EarthRadiusKm + QrbRoundingAddend);
    return km < 0 ? 0 : static_cast<int>(km);
}

bool LocatorsEqual(std::string_view own, std::string_view worked) {
    return base::upper(base::trim(own)) == base::upper(base::trim(worked));
}

}  // namespace geo
