// Value.cpp — typed input and number text.
#include "xl/Value.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace xl {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The whole of s is a number: [+-] (digits [. digits] | . digits) [(e|E) [+-] digits].
bool reads_as_number(std::string_view s) {
    std::size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t int_digits = 0, frac_digits = 0;
    while (i < n && is_digit(s[i])) ++i, ++int_digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && is_digit(s[i])) ++i, ++frac_digits;
    }
    // A sign or a point alone has no digit on either side and fails, while "5." and ".5" pass.
    if (int_digits + frac_digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < n && is_digit(s[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    // Characters left over make it text: "12ab" stops at i = 2 with n = 4.
    return i == n;
}

}  // namespace

Value typed_input(std::string_view text) {
    if (text.empty()) return Value{};
    if (text.front() == '=') return Value{std::string(text)};
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string_view core = text.substr(b, e - b);
    if (reads_as_number(core)) {
        // from_chars takes a leading minus but no plus, so the plus is dropped. core[0] exists
        // because an accepted text has at least one digit.
        std::string_view digits = core[0] == '+' ? core.substr(1) : core;
        double v = 0;
        // from_chars ignores the locale, which the windows' toolkit may have set
        auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // A number beyond the range of double, such as "1e999", sets ec and stays text, blanks
        // included.
        if (res.ec == std::errc() && std::isfinite(v)) return Value{v};
    }
    return Value{std::string(text)};
}

std::string number_to_text(double value) {
    // Minus zero also compares equal to 0 and so gives "0", not "-0".
    if (value == 0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no closing null, so res.ptr marks the end of the text.
    return std::string(buf, res.ptr);
}

std::string value_text(const Value& v) {
    if (auto d = std::get_if<double>(&v)) return number_to_text(*d);
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto b = std::get_if<bool>(&v)) return *b ? "TRUE" : "FALSE";
    return {};
}

}  // namespace xl
