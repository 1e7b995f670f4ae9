// Random.h — a small random generator whose sequence is fixed by its seed on every platform.
//
// The standard distributions are free to differ between library implementations; a
// generated contest must not, so the draws are made here from plain 64-bit arithmetic.
#pragma once

#include <cstdint>

namespace contestgen {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // splitmix64.
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n) for n >= 1 (rejection keeps it unbiased).
    std::uint64_t below(std::uint64_t n) {
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % n);
        std::uint64_t x;
        do x = next();
        while (x >= limit);
        return x % n;
    }
    int range(int low, int high) {  // uniform in [low, high]
        return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low) + 1));
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    bool chance(double p) { return unit() < p; }
    char letter(char first, char last) { return static_cast<char>(range(first, last)); }

private:
    std::uint64_t m_state;
};

}  // namespace contestgen
