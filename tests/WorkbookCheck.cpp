// WorkbookCheck.cpp — the openpyxl read-back shared by every test folder.
#include "WorkbookCheck.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/Text.h"

namespace testing_support {

std::string tsv(std::initializer_list<std::string> fields) {
    std::string line;
    for (const auto& f : fields) {
        if (!line.empty()) line += '\t';
        line += f;
    }
    return line;
}

::testing::AssertionResult read_back(const std::filesystem::path& workbook, const std::vector<std::string>& expectations,
                                     const TempDir& scratch) {
    const auto list = scratch / "expectations.tsv";
    {
        // The inner scope closes the list, and so flushes it, before the checker starts.
        std::ofstream out(list);
        for (const auto& e : expectations) out << base::to_utf8(e) << '\n';
    }
    const auto report = scratch / "report.txt";
    // The quotes keep a path with spaces in one argument. Standard error joins the report, so a
    // Python traceback reaches the failure message too.
    const std::string cmd = "/usr/bin/python3 '" + std::string(ORVIK_XL_CHECKER) + "' '" + workbook.string() + "' '" +
                            list.string() + "' > '" + report.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    // Only exit status 0 counts as a match; a checker that cannot start also gives a nonzero
    // result, and whatever the report holds becomes the message.
    if (rc == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text.str();
}

}  // namespace testing_support
