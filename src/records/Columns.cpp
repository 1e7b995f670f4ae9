// Columns.cpp — fixed-column helpers shared by the record layouts.
#include "records/Columns.h"

#include "base/Number.h"
#include "base/Text.h"

namespace records {

// Reads and writes fixed columns counted from 1, cutting text that does not fit its columns or
// line.
std::string field(std::string_view line, Columns c) { return base::mid(line, c.first, c.width); }

std::string signed_field(double value, std::size_t width) {
    return base::pad_or_cut(base::number_text(value), width);
}

void overwrite(std::string& line, std::size_t at, std::string_view text) {
    // Position 0 names no column, and at - 1 below would wrap to a huge index.
    if (at == 0) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t pos = at - 1 + i;
        if (pos >= line.size()) break;
        line[pos] = text[i];
    }
}

}  // namespace records
