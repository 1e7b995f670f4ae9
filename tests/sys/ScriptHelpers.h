// ScriptHelpers.h — small programs written by a test into its own folder, and PATH changes
// that last for one test.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "TempDir.h"

namespace sys_test {

// Writes an executable /bin/sh script.
inline std::filesystem::path write_script(const std::filesystem::path& path, const std::string& body) {
    testing_support::write_bytes(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
    return path;
}

// Puts folder first on PATH until the end of the scope.
class PathPrefix {
public:
    explicit PathPrefix(const std::filesystem::path& folder) {
        const char* old = std::getenv("PATH");
        if (old) m_old = old;
        std::string value = folder.string() + (m_old ? ":" + *m_old : std::string());
        ::setenv("PATH", value.c_str(), 1);
    }
    ~PathPrefix() {
        if (m_old) ::setenv("PATH", m_old->c_str(), 1);
        else ::unsetenv("PATH");
    }
    PathPrefix(const PathPrefix&) = delete;
    PathPrefix& operator=(const PathPrefix&) = delete;

private:
    std::optional<std::string> m_old;
};

// Waits (at most limit) until path exists.
inline bool wait_for_file(const std::filesystem::path& path,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::filesystem::exists(path);
}

}  // namespace sys_test
