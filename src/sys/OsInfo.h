// OsInfo.h — the operating system's product name, as the start-up check reads it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

namespace fs = std::filesystem;

class OsInfo {
public:
    virtual ~OsInfo() = default;
    // The system's product name in Windows-1252, e.g. "Debian GNU/Linux 12 (bookworm)".
    virtual std::string product_name() const = 0;
};

// PRETTY_NAME of the first os-release file that has one (NAME when it has no PRETTY_NAME);
// without any, the kernel's name and release from uname ("Linux 6.1.0-18-amd64").
class LinuxOsInfo final : public OsInfo {
public:
    explicit LinuxOsInfo(std::vector<fs::path> release_files = {"/etc/os-release", "/usr/lib/os-release"});
    std::string product_name() const override;

private:
    std::vector<fs::path> m_release_files;
};

// The name in the text of an os-release file (UTF-8, as the file is): PRETTY_NAME, else NAME;
// nothing when neither is there or both are empty. Values may be quoted ("..." or '...');
// inside double quotes a backslash escapes the next character.
std::optional<std::string> parse_os_release_name(std::string_view text);

// "sysname release" from uname.
std::string kernel_name();

}  // namespace sys
