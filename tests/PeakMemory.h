// PeakMemory.h — the bound on a test process's peak resident memory, for the paths that must read
// a padded or damaged file within a bound of memory (a string for each line end, or a list laying
// out a row of 63 MB, took 2 to 5.4 GB). The program's bound is 400 MB. A build with
// AddressSanitizer (scripts/sanitize.sh) adds memory of the sanitizer's own: up to 256 MB of freed
// blocks held in quarantine, a shadow byte for every 8 and red zones around every block (the same
// paths peak at 460-550 MB there); such a build asserts 1 GB, which the faults above still pass.
// The build is told at compile time, never by the environment. bench/PaddedFilesBenchmark.cpp
// measures the paths' peaks in a build without sanitizer.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace testing_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

inline constexpr long kPeakMemoryBoundMb = kAddressSanitizer ? 1024 : 400;

// The process's peak resident memory so far, in kB.
inline long peak_memory_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Asserts that the process has stayed below the bound (each such test runs in a process of its
// own, so the peak is its path's).
inline void expect_peak_memory_within_bound() {
    EXPECT_LT(peak_memory_kb(), kPeakMemoryBoundMb * 1024) << "peak kB (bound " << kPeakMemoryBoundMb << " MB)";
}

}  // namespace testing_support
