// CallArea.h — the 14 Italian call areas of the statistics and the rules that place a call in one.
//
// ClassifyCallArea is the statistics' rule (entrants per area). OnAirCallArea is the variant by
// which the calls on air are counted: it tries "I 3" by its prefixes before the digit search and
// never by the digit 3. The ranking split by call area has a rule of its own elsewhere.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace geo {

// In the order of the statistics file's area lines.
enum class CallArea { I0, IX1, I1, I2, I3, IN3, IV3, I4, I5, I6, I7, I8, I9, IS0 };
inline constexpr std::size_t kCallAreaCount = 14;

// Every area, in the order above.
const std::array<CallArea, kCallAreaCount>& all_call_areas();
// "I 0", "IX1", ... as the files write them.
std::string_view call_area_text(CallArea area);
// "I 1" for '1', ..., "I 0" for '0'; none for any other character.
std::optional<CallArea> digit_call_area(char digit);
inline std::size_t index_of(CallArea area) { return static_cast<std::size_t>(area); }

// The five-character beginnings of the calls of specific (club) stations, each bound to an area
// (IN3, IS0, IV3 or I 3). The program's own table is compiled in from src/geo/data/special_calls.txt.
struct SpecialCall {
    std::string prefix;  // 5 characters, "IQ" + the area's digit + two letters
    CallArea area;
};
using SpecialCallTable = std::vector<SpecialCall>;
const SpecialCallTable& builtin_special_calls();

// The statistics' call-area rule over the call's 12 stored characters (PaddedCall). Exact,
// case-sensitive comparisons; no area for a call that matches nothing.
std::optional<CallArea> ClassifyCallArea(std::string_view call,
                                         const SpecialCallTable& special = builtin_special_calls());

// The rule of the calls on air for a call beginning with "I": the same tests, then "IK3", "IZ3",
// "IU3" or "I3" give "I 3", then the digits 1, 2, 4, ..., 9, 0 anywhere in the call (never 3);
// none when nothing matched.
std::optional<CallArea> OnAirCallArea(std::string_view call,
                                      const SpecialCallTable& special = builtin_special_calls());

}  // namespace geo
