// Count.h — a whole number read from text that came from outside (a count, a distance): the
// leading-number rule, cut toward zero and held within ±kLargestCount, so that a number no
// record reaches ("1E61" in a damaged line) stays a number far out of range and never
// overflows the conversion to an integer.
#pragma once

#include <string_view>

namespace base {

inline constexpr long long kLargestCount = 1'000'000'000'000'000LL;

long long leading_count(std::string_view text);

}  // namespace base
