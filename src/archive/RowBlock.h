// RowBlock.h — the constant rows of the built-in call table, as compiled into the program.
//
// The rows are one block of 27034 records of 18 characters each, record n (1-based) at byte
// (n - 1) * 18. The block is data generated at build time from the rows file (see
// docs/archive.md); the loaders copy from it into the table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/RunError.h"

namespace archive {

// Slots 1 to kLastSlot hold a record; slot 0 exists and is never written.
inline constexpr std::size_t kLastSlot = 27034;
// A record: the call blank-padded to 12 characters, then the 6-character locator.
inline constexpr std::size_t kRecordLength = 18;
inline constexpr std::size_t kCallWidth = 12;
inline constexpr std::size_t kLocatorWidth = 6;
inline constexpr std::size_t kRowBlockSize = kLastSlot * kRecordLength;

class RowBlock {
public:
    // bytes must hold exactly kRowBlockSize bytes; RunError 5 otherwise.
    explicit RowBlock(std::string_view bytes) : m_bytes(bytes) {
        if (bytes.size() != kRowBlockSize)
            throw base::RunError(base::kInvalidCall, "row block of wrong size");
    }
    // The record of slot 1 to kLastSlot; RunError 9 outside.
    std::string_view row(std::size_t slot) const {
        if (slot == 0 || slot > kLastSlot)
            throw base::RunError(base::kSubscriptOutOfRange,
                                 "subscript out of range: " + std::to_string(slot));
        return m_bytes.substr((slot - 1) * kRecordLength, kRecordLength);
    }
    std::string_view bytes() const { return m_bytes; }

private:
    std::string_view m_bytes;
};

// The rows compiled into this program (generated source; the shipped file has every row blank).
RowBlock builtin_rows();

}  // namespace archive
