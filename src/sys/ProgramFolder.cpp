// ProgramFolder.cpp — the executable's folder from /proc/self/exe.
#include "sys/ProgramFolder.h"

#include <system_error>

#include "base/RunError.h"

namespace sys {

fs::path executable_folder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        throw base::RunError(base::kPathNotFound, "the program's own path is unknown: " + ec.message());
    // A program replaced on disk while running reads "<path> (deleted)": its folder is the same.
    return exe.parent_path();
}

LinuxProgramFolder::LinuxProgramFolder(std::optional<fs::path> override_folder)
    : m_folder(override_folder ? fs::absolute(*override_folder).lexically_normal() : executable_folder()) {
    // "/a/b/" and "/a/b" are one folder; keep the form without the trailing separator.
    if (m_folder.has_relative_path() && !m_folder.has_filename()) m_folder = m_folder.parent_path();
}

}  // namespace sys
