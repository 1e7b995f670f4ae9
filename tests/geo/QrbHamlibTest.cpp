// QrbHamlibTest.cpp — our QRB against Hamlib's locator and distance functions over many
// random locator pairs. Hamlib's Earth radius (111.2 km per degree, about 6371.3 km) is
// about 0.06 % larger than ours (40009 km / 2 pi), and our distance is rounded to whole km.
#include <gtest/gtest.h>

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "geo/Locator.h"

using namespace geo;

namespace {

// A small deterministic generator (splitmix64), so the pairs are the same on every run.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

std::string random_locator(SplitMix& rng) {
    std::string s(6, ' ');
    s[0] = static_cast<char>('A' + rng.below(18));
    s[1] = static_cast<char>('A' + rng.below(18));
    s[2] = static_cast<char>('0' + rng.below(10));
    s[3] = static_cast<char>('0' + rng.below(10));
    s[4] = static_cast<char>('A' + rng.below(24));
    s[5] = static_cast<char>('A' + rng.below(24));
    return s;
}

constexpr double kRadiusDifference = 0.0006;  // Hamlib's radius over ours, less 1, rounded up

// Hamlib traces every call unless told not to.
const bool kQuietHamlib = [] {
    rig_set_debug(RIG_DEBUG_NONE);
    return true;
}();

}  // namespace

TEST(QrbAgainstHamlib, SameSubSquareCentres) {
    SplitMix rng{11};
    for (int i = 0; i < 20000; ++i) {
        const std::string loc = random_locator(rng);
        double lon = 0, lat = 0;
        ASSERT_EQ(locator2longlat(&lon, &lat, loc.c_str()), RIG_OK) << loc;
        LocatorPoint p = LocatorToPoint(loc);
        EXPECT_NEAR(p.Longitude / DegToRad, lon, 1e-9) << loc;
        EXPECT_NEAR(p.Latitude / DegToRad, lat, 1e-9) << loc;
    }
}

TEST(QrbAgainstHamlib, RandomPairsAgreeAndAreSymmetric) {
    SplitMix rng{2024};
    int worst_pair = 0;
    double worst_excess = -1e9;
    for (int i = 0; i < 200000; ++i) {
        const std::string a = random_locator(rng), b = random_locator(rng);
        const LocatorPoint pa = LocatorToPoint(a), pb = LocatorToPoint(b);
        const int ours = QrbKm(pa, pb);
        ASSERT_EQ(ours, QrbKm(pb, pa)) << a << " " << b;
        ASSERT_GE(ours, 0);
        ASSERT_LE(ours, 20005);

        double lon1, lat1, lon2, lat2, km, az;
        ASSERT_EQ(locator2longlat(&lon1, &lat1, a.c_str()), RIG_OK);
        ASSERT_EQ(locator2longlat(&lon2, &lat2, b.c_str()), RIG_OK);
        ASSERT_EQ(qrb(lon1, lat1, lon2, lat2, &km, &az), RIG_OK);
        const double allowed = 1.0 + kRadiusDifference * km;
        const double excess = std::fabs(ours - km) - allowed;
        if (excess > worst_excess) {
            worst_excess = excess;
            worst_pair = i;
        }
        ASSERT_LE(std::fabs(ours - km), allowed) << a << " " << b << ": ours " << ours << ", Hamlib " << km;
    }
    EXPECT_LE(worst_excess, 0.0) << "pair " << worst_pair;
}
