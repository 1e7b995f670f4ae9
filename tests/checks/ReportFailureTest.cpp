// ReportFailureTest.cpp — what a confirmation tells when the station's error report could not be
// written: the protection message only for a report that refuses writing, the in-use message for
// a report held by another program where the handler has one, the unexpected-error message with
// the step otherwise; the report named in each.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "base/Text.h"
#include "checks/ReportFailure.h"

namespace {

namespace fs = std::filesystem;

TEST(ReportFailure, MessageByCause) {
    const fs::path report = "/c/2IT/2IT-QQ1AAA Lista errori GENNAIO 2026.err";
    const std::string note = "\r file non scritto: " + report.string();
    const checks::ReportFailureTexts with_in_use{"PROTETTO", "  <in uso>", "  27 Contatta"};
    const checks::ReportFailureTexts without_in_use{"PROTETTO", {}, "  21 Contatta"};
    struct Case {
        base::RunError err;
        bool write_protected;
        checks::ReportFailureTexts texts;
        std::string message;
    };
    const std::string reported = report.string();
    for (const Case& c : std::vector<Case>{
             // An open refused (no file in the error) or a write refused, on a protected report.
             {base::RunError(75, "path/file access error"), true, with_in_use, "PROTETTO" + note},
             {base::RunError(75, "write error", reported), true, without_in_use, "PROTETTO" + note},
             {base::RunError(70, "write-protected", reported), true, with_in_use, "PROTETTO" + note},
             // A full disk is no protection.
             {base::RunError(75, "write error", reported), false, with_in_use, " errore imprevisto numero: 75 nella linea : 150  27 Contatta0.0.8" + note},
             // Permission denied on a writable report: another program holds it.
             {base::RunError(70, "permission denied", reported), false, with_in_use,
              base::ansi(" si è verificato l'errore numero 33 alla riga 150  <in uso>") + note},
             {base::RunError(70, "permission denied", reported), false, without_in_use,
              " errore imprevisto numero: 70 nella linea : 150  21 Contatta0.0.8" + note},
             // Not a failure of the file: no file named.
             {base::RunError(13, "type mismatch"), true, with_in_use, " errore imprevisto numero: 13 nella linea : 150  27 Contatta0.0.8"},
         })
        EXPECT_EQ(checks::report_failure_message(c.err, c.write_protected, report, 150, c.texts, "0.0.8"), c.message) << c.err.what();
}

TEST(ReportFailure, AReportRefusesWritingByItsOwnPermissionOrItsFolders) {
    testing_support::TempDir dir;
    const fs::path file = dir / "report.err", missing = dir / "sub" / "missing.err";
    testing_support::write_bytes(file, "x");
    fs::create_directory(dir / "sub");
    EXPECT_FALSE(checks::refuses_writing(file));
    EXPECT_FALSE(checks::refuses_writing(missing));
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    fs::permissions(dir / "sub", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(checks::refuses_writing(file));
    EXPECT_TRUE(checks::refuses_writing(missing));
    fs::permissions(dir / "sub", fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
