// Conformity.h — does a supplied row block look like the real table of confirmed calls?
//
// The real table is known by its description, not by its rows: 27034 records in slot order,
// ascending by character code with known exceptions, four blank records at known slots,
// known counts of calls and of calls with several locators in each half, and known first
// and last calls of the second half's slices. This check compares a row block with that
// description; it is run when a real rows file is configured (and by the generator's
// --check mode), never on the shipped blank file.
#pragma once

#include <string>
#include <vector>

#include "archive/RowBlock.h"

namespace archive {

// One sentence per departure from the description; empty when the rows conform.
std::vector<std::string> conformity_findings(const RowBlock& rows);

}  // namespace archive
