// WebAddress.cpp — percent-encoding and the look-up addresses.
#include "sys/WebAddress.h"

#include "base/Text.h"

namespace sys {

namespace {

// Builds look-up addresses by encoding the outside text first and then joining it to a base
// address. Only the call or locator goes through percent_encode; the base and the fixed parts of
// the path are used as they are, so their "/", "?" and "&" keep their meaning.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string_view without_trailing_slashes(std::string_view s) {
    while (!s.empty() && s.back() == '/') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string percent_encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the shift below within 0 to 15 for values from 0x80 up.
    for (unsigned char c : base::to_utf8(text)) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: a blank, 0x20, becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string join_address(std::string_view base, std::string_view path) {
    return std::string(without_trailing_slashes(base)) + std::string(path);
}

std::string callsign_lookup_address(std::string_view base, std::string_view call) {
    return join_address(base, "/db/" + percent_encode(call));
}

std::string locator_map_address(std::string_view base, std::string_view locator) {
    return join_address(base, "/grid/?qth=" + percent_encode(locator) + "&t=n");
}

}  // namespace sys
