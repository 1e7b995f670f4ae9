// Text.cpp — Windows-1252 text helpers.
#include "base/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace base {
namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F (0 where the code page has none).
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Only 0x80 to 0x9F needs the table; every other byte has a code point equal to its value, so 0xE8
// is U+00E8.
char32_t code_point(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        char32_t cp = kHigh[b - 0x80];
        return cp ? cp : b;  // undefined bytes map to the C1 control of the same value
    }
    return b;
}

// The lead byte carries the top bits and each byte after it six more: U+20AC goes out as E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The inverse of code_point: the ranges where byte and code point agree go first, then the table,
// then the C1 controls, and "?" stands for whatever is left.
char byte_for(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    // cp is at least 0x80 here, so the table's 0 entries cannot match.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    // Gives the undefined bytes back what code_point made of them: 0x81 becomes U+0081 and returns
    // as 0x81.
    if (cp >= 0x80 && cp <= 0x9F) return static_cast<char>(cp);
    return '?';
}

// Most pairs lie 32 apart; the four in the switch do not (0x9A to 0x8A is 16). 0xF7 is the
// division sign, inside the letter range but without a case, and 0xDF (ß) stays as it is.
constexpr unsigned char upper_rule(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    switch (c) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // œ
        case 0x9E: return 0x8E;  // ž
        case 0xFF: return 0x9F;  // ÿ
        default: return c;
    }
}

// The upper case of every byte, looked up: names and lines are compared without regard to case
// by the million.
constexpr std::array<unsigned char, 256> kUpperBytes = [] {
    std::array<unsigned char, 256> table{};
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = upper_rule(static_cast<unsigned char>(c));
    return table;
}();

inline unsigned char upper_byte(unsigned char c) { return kUpperBytes[c]; }

// The mirror of upper_rule, with 0xD7, the multiplication sign, as the exception in the range. A
// pair added to one function must be added to the other, or the two mappings disagree.
unsigned char lower_byte(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

}  // namespace

std::string to_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Reading each byte as unsigned char matters: where char is signed, bytes from 0x80 up would
    // turn negative and miss the ranges in code_point.
    for (unsigned char b : s) append_utf8(out, code_point(b));
    return out;
}

// Bad input never stops the conversion with an error, it leaves a "?". The lead byte gives the
// length and the first bits, and each continuation byte adds six: C3 A8 gives 3, then 0xE8.
// Overlong forms and surrogates are not rejected here as they are in is_utf8.
std::string from_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = s[i];
        char32_t cp;
        std::size_t len;
        if (b < 0x80) { cp = b; len = 1; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; len = 2; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; len = 3; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }
        // A sequence cut short by the end of the text gives one "?" for all its remaining bytes;
        // the test also keeps s[i + k] below inside the text.
        if (i + len > s.size()) { out += '?'; break; }
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char c = s[i + k];
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
        // new start: C3 41 gives "?A".
        if (!ok) { out += '?'; ++i; continue; }
        out += byte_for(cp);
        i += len;
    }
    return out;
}

std::string ansi(std::string_view utf8) { return from_utf8(utf8); }

bool is_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len;
        char32_t cp;
        if (b < 0x80) { ++i; continue; }
        // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so
        // these leads fail at once, as does a stray continuation byte.
        if (b >= 0xC2 && b <= 0xDF) { len = 2; cp = b & 0x1F; }
        else if (b >= 0xE0 && b <= 0xEF) { len = 3; cp = b & 0x0F; }
        else if (b >= 0xF0 && b <= 0xF4) { len = 4; cp = b & 0x07; }
        else return false;
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The length alone does not prove the form: E0 80 80 decodes to 0, below 0x800, and F4 90
        // 80 80 to 0x110000. Two-byte forms need no test, since the lowest lead, C2, already gives
        // 0x80.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// The choice is made for the whole name: one malformed sequence anywhere keeps all its bytes
// unchanged.
std::string name_text(std::string_view name) { return is_utf8(name) ? from_utf8(name) : std::string(name); }

char upper_char(char c) { return static_cast<char>(upper_byte(static_cast<unsigned char>(c))); }

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(upper_byte(static_cast<unsigned char>(c)));
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(lower_byte(static_cast<unsigned char>(c)));
    return out;
}

// Comparing lengths first is valid because the case mapping is byte for byte and never changes a
// length.
bool equals_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_byte(static_cast<unsigned char>(a[i])) != upper_byte(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Folding to lower case fixes where the signs between "Z" and "a" fall: "_" (0x5F) sorts before
// the letters, while upper case would put it after them. Accented letters follow "z" by byte
// value.
bool sorts_before_ignore_case(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = lower_byte(static_cast<unsigned char>(a[i]));
        const unsigned char y = lower_byte(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    // With equal beginnings the shorter text comes first, and equal texts give false, as a sort's
    // comparison must.
    return a.size() < b.size();
}

std::string ltrim(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    // For a text of blanks only, i equals s.size(), which substr accepts and answers with the
    // empty text.
    return std::string(s.substr(i));
}

std::string rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string trim(std::string_view s) { return ltrim(rtrim(s)); }

std::string left(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

std::string right(std::string_view s, std::size_t n) {
    // The test also keeps the unsigned subtraction from wrapping when n exceeds the length.
    return n >= s.size() ? std::string(s) : std::string(s.substr(s.size() - n));
}

std::string mid(std::string_view s, std::size_t start, std::size_t n) {
    if (start == 0) start = 1;
    // substr throws when its start lies past the end, so this returns first. mid("ABCDE", 2, 3)
    // goes on to give "BCD".
    if (start > s.size()) return {};
    return std::string(s.substr(start - 1, n));
}

std::size_t instr(std::string_view s, std::string_view what, std::size_t start) {
    if (start == 0) start = 1;
    // One past the last character is still a valid start: instr("ABC", "", 4) gives 4, while 5
    // gives 0.
    if (start > s.size() + 1) return 0;
    std::size_t pos = s.find(what, start - 1);
    return pos == std::string_view::npos ? 0 : pos + 1;
}

bool contains(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

bool contains_ignore_case(std::string_view s, std::string_view what) {
    if (what.empty()) return true;
    if (what.size() > s.size()) return false;
    // The first byte is folded once and used as a quick filter, so the full comparison runs only
    // where it matches. Reading what[0] relies on the empty case having returned above.
    const unsigned char first = upper_byte(static_cast<unsigned char>(what[0]));
    for (std::size_t i = 0; i + what.size() <= s.size(); ++i)
        if (upper_byte(static_cast<unsigned char>(s[i])) == first && equals_ignore_case(s.substr(i + 1, what.size() - 1), what.substr(1)))
            return true;
    return false;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string pad_or_cut(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string pad_left(std::string_view s, std::size_t width) {
    // Besides cutting, this keeps width - s.size() below from wrapping.
    if (s.size() >= width) return std::string(s.substr(0, width));
    return std::string(width - s.size(), ' ') + std::string(s);
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string replace_all(std::string_view s, std::string_view from, std::string_view to) {
    // An empty from would be found at every position without moving i, and the loop would not end.
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t i = 0;
    // The search resumes after the match in s, so inserted text is not searched again: "a" to "aa"
    // ends, and "aaa" with "aa" to "b" gives "ba".
    for (std::size_t pos; (pos = s.find(from, i)) != std::string_view::npos; i = pos + from.size()) {
        out.append(s.substr(i, pos - i));
        out.append(to);
    }
    out.append(s.substr(i));
    return out;
}

bool has_control_byte(std::string_view s) {
    for (char c : s) {
        // Without the conversion, accented letters would be negative where char is signed and pass
        // for bytes below 0x20.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return true;
    }
    return false;
}

}  // namespace base
