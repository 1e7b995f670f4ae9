// SyntheticRows.h — the rows of the tests' own rows file, compiled in at build time.
//
// Every slot holds a row of its own (its call carries the slot number), except a few slots
// that hold the characters a compiler, an editor or a careless reader could misread, a call
// with rows on both sides of a slice boundary, and the blank rows. synth/SynthRows.cpp writes
// these rows to a rows file; the build turns that file into archive_test::synthetic_rows().
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "archive/RowBlock.h"

namespace archive_test {

struct SpecialRow {
    std::size_t slot;
    std::string_view row;
};

using namespace std::string_view_literals;

inline constexpr std::array<SpecialRow, 14> kSpecialRows{{
    {1, "A\"B         JN45AA"sv},                  // a double quote
    {2500, "IK2\\X       JN45A\\"sv},              // backslashes, one ending the row
    {2501, "I?\?=X       JN45?\?"sv},              // a trigraph and question marks
    {5000, "DL1 ABC     JO31AA"sv},                // a blank inside the call
    {12499, "IZ5MUL      JN45AA"sv},               // one call, four locators,
    {12500, "IZ5MUL      JN45AB"sv},               // across the boundary
    {12501, "IZ5MUL      JN45AC"sv},               // of archivio6 and archivio7
    {12502, "IZ5MUL      JN45AD"sv},
    {15000, "OK1{A       JO70AB"sv},               // a brace
    {15001, "SP*9        KO02AA"sv},               // an asterisk
    {17500, "S5-1        JN76AA"sv},               // a hyphen
    {17501, "//C/*X*/    JN45AA"sv},               // comment openers
    {20000, "NUL\0IN\r\t    JN45\xE8\xFF"sv},      // NUL, CR, TAB and bytes above 127
    {27034, "ZS6ZZZ      KG43AY"sv},               // the last slot, a locator past "X"
}};

// Slots written as empty lines, and one written as 18 blanks.
inline constexpr std::array<std::size_t, 4> kEmptyLineSlots{15194, 15380, 15381, 16754};
inline constexpr std::size_t kBlankTextSlot = 3;

inline bool is_blank_slot(std::size_t slot) {
    if (slot == kBlankTextSlot) return true;
    for (std::size_t s : kEmptyLineSlots)
        if (s == slot) return true;
    return false;
}

// The record the table must hold in a slot after loading the synthetic rows.
inline std::string expected_row(std::size_t slot) {
    for (const auto& special : kSpecialRows)
        if (special.slot == slot) return std::string(special.row);
    if (is_blank_slot(slot)) return std::string(archive::kRecordLength, ' ');
    char call[16];
    std::snprintf(call, sizeof call, "T%05zu", slot);
    std::string row = call;
    row.resize(archive::kCallWidth, ' ');
    row += "JN45";
    row += static_cast<char>('A' + slot % 24);
    row += static_cast<char>('A' + slot / 24 % 24);
    return row;
}

// The line of the rows file for a slot (without its LF).
inline std::string file_line(std::size_t slot) {
    for (std::size_t s : kEmptyLineSlots)
        if (s == slot) return {};
    return expected_row(slot);
}

}  // namespace archive_test

namespace archive_test {
// Generated at build time from the synthetic rows file.
archive::RowBlock synthetic_rows();
}  // namespace archive_test
