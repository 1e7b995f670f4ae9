// RowsFile.h — the rows file of the built-in call table and the C++ source made from it.
//
// The rows file holds the 27034 records in slot order, one line each, every line ended by
// LF. A line holds exactly 18 bytes, kept as they are (whatever they are), or nothing at
// all, which stands for a record of 18 blanks, so that no editor can damage a blank row by
// trimming it. A CR is a byte like any other: CR LF line ends make lines of 19 bytes.
#pragma once

#include <string>
#include <string_view>

namespace archive {

struct RowsFileResult {
    std::string rows;    // kLastSlot * kRecordLength bytes when ok()
    std::string error;   // "rows file line N: ..." when the file is refused
    bool ok() const { return error.empty(); }
};

RowsFileResult parse_rows_file(std::string_view file_bytes);

// A C++ source that defines `archive::RowBlock <ns>::<function>()` returning rows (a
// complete row block). Every byte is written as a number, so no row can be misread by the
// compiler. origin names the rows file in the source's first comment.
std::string rows_source(std::string_view rows, std::string_view ns, std::string_view function,
                        std::string_view origin);

}  // namespace archive
