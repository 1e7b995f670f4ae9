// WorkbookCheck.h — reads a saved workbook back with python3-openpyxl (tests/check_workbook.py)
// (scripts/deps.sh installs it) and checks it against tab-separated expectations, one per line:
//   tsv({"value", "2IT-144", "A5", "number", "1"}), tsv({"breaks", "2IT-144", "66,132"}), ...
// (the kinds are listed in check_workbook.py). Texts are given in Windows-1252.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "TempDir.h"

namespace testing_support {

// One expectation line from its fields.
std::string tsv(std::initializer_list<std::string> fields);

// Runs the checker; the failure message lists every expectation that did not hold.
::testing::AssertionResult read_back(const std::filesystem::path& workbook, const std::vector<std::string>& expectations,
                                     const TempDir& scratch);

}  // namespace testing_support
