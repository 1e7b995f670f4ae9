// Columns.h — fixed columns of the category records, counted from 1 as the layouts count them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace records {

// One fixed field of a record: its first column (1-based) and its width.
struct Columns {
    std::size_t first;
    std::size_t width;
    constexpr std::size_t last() const { return first + width - 1; }
};

// The characters of line in these columns; fewer (or none) when the line is shorter.
std::string field(std::string_view line, Columns c);

// A number in the signed number-text form (" 12", "-3", " .5"), blank-padded or cut to width.
std::string signed_field(double value, std::size_t width);

// Writes text over line from 1-based position at, never past the line's end (the line keeps
// its length; what does not fit is dropped).
void overwrite(std::string& line, std::size_t at, std::string_view text);

}  // namespace records
