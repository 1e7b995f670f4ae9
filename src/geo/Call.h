// Call.h — a callsign in the form the program stores and compares it (PaddedCall).
#pragma once

#include <string>
#include <string_view>

namespace geo {

inline constexpr std::size_t kCallWidth = 12;

// Upper case, every "-" and "_" turned into "/", blank-padded or cut to 12 characters.
// Leading blanks are kept: they are part of the call as written.
std::string PaddedCall(std::string_view call);

// A call as part of a file name: every "/" written as "_".
std::string CallInFileName(std::string_view call);

}  // namespace geo
