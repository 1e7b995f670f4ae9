// ConfirmedCallDatabase.cpp — the built-in call table, its loaders and its scan.
#include "archive/ConfirmedCallDatabase.h"

#include <cstring>
#include <string>

namespace archive {

// Holds the call table as one flat byte array plus one bit per slot that tells written slots from
// unwritten ones. load_all runs the loaders, each of which uses load_slice to take rows from the
// row block and hand them to store; their ranges join without gap or overlap from slot 1 to
// kLastSlot. Readers use operator[] or scan, which applies row_matches to one slot after another.
// The views handed out point into the table's own bytes, so a later store to that slot changes
// what they show.
constinit ConfirmedCallTable ConfirmedCallDatabase;

namespace {

// Slot 0 passes here because it may be read; store refuses it separately. A negative index
// converted to std::size_t becomes a huge value and is refused as well.
void check_slot(std::size_t slot) {
    if (slot > kLastSlot)
        throw base::RunError(base::kSubscriptOutOfRange,
                             "subscript out of range: " + std::to_string(slot));
}

// One slice: each slot, in ascending order, receives a copy of its own constant row.
void load_slice(ConfirmedCallTable& table, RowBlock rows, std::size_t first, std::size_t last) {
    for (std::size_t slot = first; slot <= last; ++slot) table.store(slot, rows.row(slot));
}

}  // namespace

std::string_view ConfirmedCallTable::operator[](std::size_t slot) const {
    check_slot(slot);
    // The bit decides, not the bytes: a slot loaded with a blank record gives 18 blanks, an
    // unwritten one gives an empty view.
    if (!m_filled.test(slot)) return {};
    // Slot 0 has its own place in the array, so slot 2 starts at byte 36 here, but at byte 18 in a
    // RowBlock.
    return {m_bytes.data() + slot * kRecordLength, kRecordLength};
}

bool ConfirmedCallTable::has_value(std::size_t slot) const {
    check_slot(slot);
    return m_filled.test(slot);
}

void ConfirmedCallTable::store(std::size_t slot, std::string_view record) {
    check_slot(slot);
    if (slot == 0)
        throw base::RunError(base::kSubscriptOutOfRange, "slot 0 of the call table is never written");
    // The copy below takes a fixed 18 bytes, so a shorter record would be read past its end.
    if (record.size() != kRecordLength)
        throw base::RunError(base::kInvalidCall, "call table record of " +
                                                     std::to_string(record.size()) + " characters");
    std::memcpy(m_bytes.data() + slot * kRecordLength, record.data(), kRecordLength);
    m_filled.set(slot);
}

bool ConfirmedCallTable::row_matches(std::string_view text, std::string_view key) {
    // find() reports an empty key at position 0 of whatever text it is given, so without this test
    // an empty key would match.
    if (key.empty()) return false;
    const auto end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return false;   // empty, or blanks only
    // The key is sought in the whole record, so it may lie in the call, in the locator or across
    // both, including the padding blanks between them.
    return text.substr(0, end + 1).find(key) != std::string_view::npos;
}

std::vector<std::size_t> ConfirmedCallTable::scan(std::string_view key) const {
    std::vector<std::size_t> hits;
    if (key.empty()) return hits;
    for (std::size_t slot = 1; slot <= kLastSlot; ++slot)
        if (row_matches((*this)[slot], key)) hits.push_back(slot);
    return hits;
}

void archivio2(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 1, 2500); }
void Archivio3(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 2501, 5000); }
void archivio4(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 5001, 7500); }
void archivio5(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 7501, 10000); }
void archivio6(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 10001, 12500); }
void archivio7(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 12501, 15000); }
void archivio8(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 15001, 17500); }
void arcchivio9(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 17501, 20000); }
void archivio9(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 20001, 22500); }
void archivio10(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 22501, 25000); }
void archivio11(ConfirmedCallTable& table, RowBlock rows) { load_slice(table, rows, 25001, 27034); }

// These ranges repeat the numbers in the loader functions, and load_all does not read this table,
// so a changed slice must be changed in both places.
const std::array<LoaderSlice, 11> kLoaders{{
    {"archivio2", 1, 2500, &archivio2},
    {"Archivio3", 2501, 5000, &Archivio3},
    {"archivio4", 5001, 7500, &archivio4},
    {"archivio5", 7501, 10000, &archivio5},
    {"archivio6", 10001, 12500, &archivio6},
    {"archivio7", 12501, 15000, &archivio7},
    {"archivio8", 15001, 17500, &archivio8},
    {"arcchivio9", 17501, 20000, &arcchivio9},
    {"archivio9", 20001, 22500, &archivio9},
    {"archivio10", 22501, 25000, &archivio10},
    {"archivio11", 25001, 27034, &archivio11},
}};

void load_all(ConfirmedCallTable& table, RowBlock rows) {
    archivio2(table, rows);
    Archivio3(table, rows);
    archivio4(table, rows);
    archivio5(table, rows);
    archivio6(table, rows);
    archivio7(table, rows);
    archivio8(table, rows);
    arcchivio9(table, rows);
    archivio9(table, rows);
    archivio10(table, rows);
    archivio11(table, rows);
}

}  // namespace archive
