// Number.cpp — the leading-number rule and the number-text form.
#include "base/Number.h"

#include "base/Count.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace base {

double leading_number(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    std::string buf;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) buf += t[i++];
    bool any_digit = false, point = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') { buf += c; any_digit = true; }
        else if (c == '.' && !point) { buf += c; point = true; }
        else break;
    }
    if (!any_digit) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp += t[j++];
        std::size_t start = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') exp += t[j++];
        if (j > start) buf += exp;
    }
    double v = std::strtod(buf.c_str(), nullptr);
    if (std::isinf(v)) return 0.0;
    return v;
}

long long round_half_even(double v) {
    double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
    return static_cast<long long>(r);
}

long long leading_integer(std::string_view text) { return round_half_even(leading_number(text)); }

std::string digits(double v) {
    if (v == 0.0 || std::isnan(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string s(buf);
    // "1.5E+020" style padding differs between C libraries: keep at least two exponent digits.
    if (auto e = s.find('E'); e != std::string::npos) {
        std::string mant = s.substr(0, e), exp = s.substr(e + 1);
        char sign = exp[0];
        std::string ed = exp.substr(1);
        while (ed.size() > 2 && ed[0] == '0') ed.erase(0, 1);
        while (ed.size() < 2) ed.insert(0, "0");
        s = mant + "E" + sign + ed;
    }
    // No zero before the point of a fraction: 0.5 -> .5, -0.5 -> -.5
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

std::string number_text(double v) {
    std::string d = digits(v);
    return d[0] == '-' ? d : " " + d;
}

std::string printed_number(double v) { return number_text(v) + " "; }

}  // namespace base

namespace base {

long long leading_count(std::string_view text) {
    const double v = leading_number(text);
    if (!(v > -static_cast<double>(kLargestCount))) return -kLargestCount;  // NaN too
    if (!(v < static_cast<double>(kLargestCount))) return kLargestCount;
    return static_cast<long long>(v);
}

}  // namespace base
