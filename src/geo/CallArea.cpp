// CallArea.cpp — the call-area rules of the statistics.
#include "geo/CallArea.h"

#include "base/Text.h"

namespace geo {
namespace {

using A = CallArea;

struct AreaText {
    std::string_view text;
    CallArea area;
};
// The area texts a call may carry at its end (after "/") or at its beginning, in test order.
constexpr std::array<AreaText, 6> kAreaTexts{{
    {"IN3", A::IN3}, {"IX1", A::IX1}, {"IS0", A::IS0}, {"IM0", A::IS0}, {"IV3", A::IV3}, {"IT9", A::I9}}};

constexpr std::string_view kDigitOrder = "1234567890";

std::optional<CallArea> area_text(std::string_view three) {
    for (const AreaText& t : kAreaTexts)
        if (three == t.text) return t.area;
    return std::nullopt;
}

// "IW3" + a letter from first to last: the four-character beginnings of one area.
bool in_block(std::string_view c, char digit, char first, char last) {
    return c.size() >= 4 && c[0] == 'I' && c[1] == 'W' && c[2] == digit && c[3] >= first && c[3] <= last;
}

bool special_of(std::string_view c, CallArea area, const SpecialCallTable& special) {
    if (c.size() < 5) return false;
    const std::string_view five = c.substr(0, 5);
    for (const SpecialCall& s : special)
        if (s.area == area && s.prefix == five) return true;
    return false;
}

// Tests for a call holding "/": its last three characters, its first three, then the first digit
// (1 to 9, then 0) among its last four characters.
std::optional<CallArea> portable_tests(std::string_view c) {
    const std::string t = base::trim(c);
    if (t.size() >= 3)
        if (auto a = area_text(std::string_view(t).substr(t.size() - 3))) return a;
    if (c.size() >= 3)
        if (auto a = area_text(c.substr(0, 3))) return a;
    const std::string last4 = base::right(t, 4);
    for (char d : kDigitOrder)
        if (last4.find(d) != std::string::npos) return digit_call_area(d);
    return std::nullopt;
}

// The beginnings: three-character area texts, the IW blocks and the special calls.
std::optional<CallArea> prefix_tests(std::string_view c, const SpecialCallTable& special) {
    const std::string_view three = c.substr(0, std::min<std::size_t>(3, c.size()));
    if (three == "IN3" || in_block(c, '3', 'A', 'D') || special_of(c, A::IN3, special)) return A::IN3;
    if (three == "IX1") return A::IX1;
    if (three == "IS0" || three == "IM0" || in_block(c, '0', 'U', 'Z') || special_of(c, A::IS0, special))
        return A::IS0;
    if (three == "IV3" || in_block(c, '3', 'Q', 'Z') || special_of(c, A::IV3, special)) return A::IV3;
    if (special_of(c, A::I3, special) || in_block(c, '3', 'E', 'P')) return A::I3;
    return std::nullopt;
}

}  // namespace

const std::array<CallArea, kCallAreaCount>& all_call_areas() {
    static const std::array<CallArea, kCallAreaCount> areas{A::I0, A::IX1, A::I1, A::I2, A::I3, A::IN3, A::IV3,
                                                            A::I4, A::I5, A::I6, A::I7, A::I8, A::I9, A::IS0};
    return areas;
}

std::string_view call_area_text(CallArea area) {
    static constexpr std::array<std::string_view, kCallAreaCount> texts{
        "I 0", "IX1", "I 1", "I 2", "I 3", "IN3", "IV3", "I 4", "I 5", "I 6", "I 7", "I 8", "I 9", "IS0"};
    return texts[index_of(area)];
}

std::optional<CallArea> digit_call_area(char digit) {
    static constexpr std::array<CallArea, 10> by_digit{A::I0, A::I1, A::I2, A::I3, A::I4,
                                                       A::I5, A::I6, A::I7, A::I8, A::I9};
    if (digit < '0' || digit > '9') return std::nullopt;
    return by_digit[static_cast<std::size_t>(digit - '0')];
}

std::optional<CallArea> ClassifyCallArea(std::string_view call, const SpecialCallTable& special) {
    const std::string_view c = call.substr(0, std::min<std::size_t>(12, call.size()));
    if (c.find('/') != std::string_view::npos)
        if (auto a = portable_tests(c)) return a;
    if (auto a = prefix_tests(c, special)) return a;
    // The first digit (1 to 9, then 0) whose first occurrence is not the call's first character.
    for (char d : kDigitOrder) {
        const std::size_t at = c.find(d);
        if (at != std::string_view::npos && at >= 1) return digit_call_area(d);
    }
    return std::nullopt;
}

std::optional<CallArea> OnAirCallArea(std::string_view call, const SpecialCallTable& special) {
    const std::string_view c = call.substr(0, std::min<std::size_t>(12, call.size()));
    if (c.find('/') != std::string_view::npos)
        if (auto a = portable_tests(c)) return a;
    if (auto a = prefix_tests(c, special)) return a;
    const std::string_view three = c.substr(0, std::min<std::size_t>(3, c.size()));
    if (three == "IK3" || three == "IZ3" || three == "IU3" || c.substr(0, std::min<std::size_t>(2, c.size())) == "I3")
        return A::I3;
    for (char d : std::string_view("124567890"))
        if (c.find(d) != std::string_view::npos) return digit_call_area(d);
    return std::nullopt;
}

}  // namespace geo
