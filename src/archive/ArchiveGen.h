// ArchiveGen.h — the build-time generator of the call table's row block.
//
//   orvik_archive_gen <rows file> <output .cpp> <namespace> <function>
//       checks the rows file (count and length of every line) and writes the C++ source that
//       defines `archive::RowBlock <namespace>::<function>()`; on a bad file it writes
//       nothing, reports "rows file line N: ..." and fails, so the build stops there.
//   orvik_archive_gen --check <rows file>
//       also compares the rows with the description of the real table and lists every
//       departure; fails when there is one.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace archive {

// Runs the generator on its arguments (without the program name); returns the exit code.
int run_archive_gen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace archive
