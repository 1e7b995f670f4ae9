// Errors.h — the run-time errors the workbook model raises, with the numbers the handlers test.
#pragma once

#include "base/RunError.h"

#include <string>

namespace xl {

inline constexpr int kSubscriptOutOfRange = base::kSubscriptOutOfRange;  // 9: no such sheet or item
inline constexpr int kObjectNotSet = 91;                                 // no active workbook or window
inline constexpr int kObjectUnsupported = 438;                           // the selection is not a shape
inline constexpr int kRefused = base::kApplicationDefined;               // 1004: an operation refused

[[noreturn]] void raise(int number, const std::string& what);

}  // namespace xl
