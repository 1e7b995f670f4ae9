// TempFiles.cpp — mkstemps in the temporary folder.
#include "sys/TempFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "base/Files.h"
#include "base/RunError.h"

namespace sys {

// Settles the folder once in the constructor, then creates empty files in it under unique names
// that mkstemps fills in.
LinuxTempFiles::LinuxTempFiles(std::optional<fs::path> folder) {
    if (folder) {
        m_folder = *folder;
    } else {
        std::error_code ec;
        m_folder = fs::temp_directory_path(ec);
        if (ec) m_folder = "/tmp";
    }
}

fs::path LinuxTempFiles::make_temp_file(std::string_view prefix) {
    std::string name = (m_folder / (base::safe_component(prefix) + "XXXXXX.tmp")).string();
    // mkstemps writes the chosen characters over XXXXXX in place, so it needs a writable copy
    // ending in NUL.
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    // The 4 is the length of ".tmp", the suffix that follows the placeholder.
    int fd = mkstemps(buf.data(), 4);
    if (fd < 0)
        throw base::RunError(kTempFileError, "no temporary file in " + m_folder.string() + ": " + std::strerror(errno));
    close(fd);
    return fs::path(buf.data());
}

}  // namespace sys
