// ReportFailure.h — what an error confirmation tells the manager when the station's error report
// could not be read or written: the protection message of its handler for a write-protected
// report, the in-use message where its handler has one, and otherwise the unexpected-error message
// with the handler's step. Each names the report, so the manager knows which file to mend; a full
// disk is never called a protection. The store and the sort of the ranking name the same way the
// file or the folder whose protection refused them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/RunError.h"

namespace checks {

// The texts of one confirmation's error handler.
struct ReportFailureTexts {
    std::string_view protected_text;  // a write-protected report (empty: the unexpected-error message)
    std::string_view in_use_tail;     // after " si è verificato l'errore numero 33 alla riga " and the step (empty: none)
    std::string_view place_text;      // the unexpected-error message's place
};

// The message for err, raised while the confirmation worked on report. write_protected: the report
// (or its folder, when the report is missing) refuses writing; an access error (75, 70) is then a
// protection, while 70 on a writable report is the report held by another program.
std::string report_failure_message(const base::RunError& err, bool write_protected, const std::filesystem::path& report,
                                   int step, const ReportFailureTexts& texts, std::string_view version_display);

// Whether path refuses writing: the file, or its folder when the file is missing, has no write
// permission for its owner or refuses this process (a read-only mount).
bool refuses_writing(const std::filesystem::path& path);

// A write the disk refused (err names the file) told as a protection, with what refuses: the file,
// when it is there and write-protected; its folder, when the folder is (a file is written beside
// its old self and put in its place, so a protected folder refuses every write into it). Empty
// when neither is protected: the failure is something else (a full disk, a file in use).
std::string write_protection_message(const base::RunError& err);

}  // namespace checks
