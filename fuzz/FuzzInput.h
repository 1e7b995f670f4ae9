// FuzzInput.h — what every fuzz target shares: the input as text and lines, and the check that
// stops a run when a property the code promises does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/LineIo.h"

namespace fuzzing {

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The lines of a received log (CR LF, CR or LF end a line).
inline std::vector<std::string> received_lines(const std::uint8_t* data, std::size_t size) {
    return base::split_received_lines(text_of(data, size));
}

// A broken promise is a finding: report it and abort, so that the fuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                      \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

}  // namespace fuzzing
