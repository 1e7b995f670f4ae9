// ConfirmedCallDatabase.h — the built-in table of confirmed call and locator pairs.
//
// The table has slots 0 to 27034. Every slot starts without a value (it reads as the empty
// text); at start-up the eleven loaders below copy the compiled-in rows into slots 1 to
// 27034, one slice each, and nothing writes the table afterwards. Slot 0 is never written.
// The look-ups of the checks window read it through scan().
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string_view>
#include <vector>

#include "archive/RowBlock.h"

namespace archive {

class ConfirmedCallTable {
public:
    constexpr ConfirmedCallTable() = default;

    // The text of a slot, 0 to kLastSlot: its 18-character record, or the empty text while
    // the slot has no value. RunError 9 outside 0 to kLastSlot.
    std::string_view operator[](std::size_t slot) const;
    bool has_value(std::size_t slot) const;

    // Stores a copy of an 18-character record in slot 1 to kLastSlot, replacing what the slot
    // held. RunError 9 for slot 0 or past kLastSlot, RunError 5 for a record of another length.
    void store(std::size_t slot, std::string_view record);

    // The slots, ascending, whose text without trailing blanks contains key (exact,
    // case-sensitive). A slot without a value or of blanks only, and an empty key, never match.
    std::vector<std::size_t> scan(std::string_view key) const;

    // The matching rule of scan() for one text.
    static bool row_matches(std::string_view text, std::string_view key);

private:
    std::array<char, (kLastSlot + 1) * kRecordLength> m_bytes{};
    std::bitset<kLastSlot + 1> m_filled{};
};

// The program's one table, alive from process start to exit (constant-initialised, empty).
extern constinit ConfirmedCallTable ConfirmedCallDatabase;

// The loaders: each copies the rows of its own slice into the table and touches nothing else.
// The start-up calls them once each, in this order (load_all does exactly that).
//   archivio2 1-2500, Archivio3 2501-5000, archivio4 5001-7500, archivio5 7501-10000,
//   archivio6 10001-12500, archivio7 12501-15000, archivio8 15001-17500,
//   arcchivio9 17501-20000, archivio9 20001-22500, archivio10 22501-25000,
//   archivio11 25001-27034.
// The defaults are the program's table and the compiled-in rows; tests pass their own.
void archivio2(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());
void Archivio3(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());
void archivio4(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());
void archivio5(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());
void archivio6(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());
void archivio7(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());
void archivio8(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());
void arcchivio9(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());
void archivio9(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());
void archivio10(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());
void archivio11(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());

// The eleven loaders in start-up order.
void load_all(ConfirmedCallTable& table = ConfirmedCallDatabase, RowBlock rows = builtin_rows());

// A loader and its slice, in start-up order.
struct LoaderSlice {
    std::string_view name;
    std::size_t first_slot;
    std::size_t last_slot;
    void (*load)(ConfirmedCallTable&, RowBlock);
};
extern const std::array<LoaderSlice, 11> kLoaders;

}  // namespace archive
