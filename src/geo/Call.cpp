// Call.cpp — the padded call.
#include "geo/Call.h"

#include "base/Text.h"

namespace geo {

std::string PaddedCall(std::string_view call) {
    std::string out = base::upper(call);
    // Both separators become one before padding, so "i1ab-p" and "I1AB_P" give the same "I1AB/P"
    // with six blanks.
    for (char& c : out)
        if (c == '-' || c == '_') c = '/';
    return base::pad_or_cut(out, kCallWidth);
}

std::string CallInFileName(std::string_view call) { return base::replace_all(call, "/", "_"); }

}  // namespace geo
