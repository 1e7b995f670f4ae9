// WebAddress.h — the web look-up addresses, built from a base address and outside data.
//
// A call or a locator comes from a log: it is percent-encoded so that it stays one piece of
// the address whatever characters it holds.
#pragma once

#include <string>
#include <string_view>

namespace sys {

// Percent-encoding of RFC 3986: the text (Windows-1252) as UTF-8, every byte other than the
// unreserved A-Z a-z 0-9 "-" "." "_" "~" written as "%XX" (upper-case hex).
std::string percent_encode(std::string_view text);

// The callsign look-up page: base (without its trailing "/") + "/db/" + the encoded call.
std::string callsign_lookup_address(std::string_view base, std::string_view call);

// The locator map page: base (without its trailing "/") + "/grid/?qth=" + the encoded locator +
// "&t=n".
std::string locator_map_address(std::string_view base, std::string_view locator);

// base without trailing "/" + path (which starts with "/"): the version text's address.
std::string join_address(std::string_view base, std::string_view path);

}  // namespace sys
