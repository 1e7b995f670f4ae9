// ReportFailure.cpp — the messages of a failed error-report write in the confirmations.
#include "checks/ReportFailure.h"

#include <system_error>

#include <unistd.h>

#include "base/Text.h"

namespace checks {

namespace fs = std::filesystem;

std::string report_failure_message(const base::RunError& err, bool write_protected, const fs::path& report, int step,
                                   const ReportFailureTexts& texts, std::string_view version_display) {
    const bool access = err.number() == base::kPathFileAccess || err.number() == base::kPermissionDenied;
    // The file the manager must look at: the one the failure names, else the report, whose open
    // or write it was.
    const std::string file = !err.written_path().empty() ? err.written_path() : access ? report.string() : std::string();
    // Protection is tested before the in-use case because kPermissionDenied belongs to both; only
    // write_protected tells them apart. An empty text in texts switches its case off and lets the
    // error fall through to the general message.
    if (access && write_protected && !texts.protected_text.empty())
        return std::string(texts.protected_text) + base::written_path_note(file);
    if (err.number() == base::kPermissionDenied && !texts.in_use_tail.empty())
        return base::ansi(" si è verificato l'errore numero 33 alla riga ") + std::to_string(step) + std::string(texts.in_use_tail) +
               base::written_path_note(file);
    return base::unexpected_error_message(err.number(), step, texts.place_text, version_display) + base::written_path_note(file);
}

bool refuses_writing(const fs::path& path) {
    std::error_code ec;
    const fs::path target = fs::exists(path, ec) ? path : path.parent_path();
    const fs::file_status status = fs::status(target, ec);
    // A status that cannot be read answers false, so an unknown state is not reported as a
    // protection.
    if (ec) return false;
    // The owner's bit is tested separately because access() grants a privileged user writing
    // whatever the mode says; access() then covers what the mode bits don't show.
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return true;
    return ::access(target.c_str(), W_OK) != 0;
}

std::string write_protection_message(const base::RunError& err) {
    if (err.written_path().empty()) return {};
    if (err.number() != base::kPathFileAccess && err.number() != base::kPermissionDenied) return {};
    const fs::path file = err.written_path();
    std::error_code ec;
    // The existence test must come first: for a missing file refuses_writing judges the folder,
    // and the folder's protection would be reported as the file's.
    const bool file_protected = fs::exists(file, ec) && refuses_writing(file);
    const bool folder_protected = refuses_writing(file.parent_path());
    const std::string cr(1, base::CR);
    std::string m;
    if (file_protected)
        m += base::ansi(" Accesso negato: il file è protetto da scrittura.") + cr + " Togli la protezione da scrittura del file : " +
             file.string();
    // Both protections can hold at once; the folder's text then follows the file's after a CR, and
    // alone it starts the message.
    if (folder_protected)
        m += (m.empty() ? "" : cr) + base::ansi(" Accesso negato: la cartella è protetta da scrittura.") + cr +
             " Togli la protezione da scrittura della cartella : " + file.parent_path().string();
    return m;
}

}  // namespace checks
