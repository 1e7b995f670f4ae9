// ProgramFolder.h — the folder that holds the running program.
//
// Every file of the program (options, call archive, work folders) lives in or below it.
#pragma once

#include <filesystem>
#include <optional>

namespace sys {

namespace fs = std::filesystem;

class ProgramFolder {
public:
    virtual ~ProgramFolder() = default;
    // The folder's full path, without a trailing separator (unless it is the root).
    virtual fs::path path() const = 0;
};

// The folder of the executable (/proc/self/exe), or the folder given to the constructor.
class LinuxProgramFolder final : public ProgramFolder {
public:
    explicit LinuxProgramFolder(std::optional<fs::path> override_folder = std::nullopt);
    fs::path path() const override { return m_folder; }

private:
    fs::path m_folder;
};

// The folder of the running executable; RunError 76 when the system does not tell it.
fs::path executable_folder();

}  // namespace sys
