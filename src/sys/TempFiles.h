// TempFiles.h — the temporary folder and new temporary files in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace sys {

namespace fs = std::filesystem;

// The error number the original raised when no temporary file could be made.
inline constexpr int kTempFileError = 51;

class TempFiles {
public:
    virtual ~TempFiles() = default;
    virtual fs::path folder() const = 0;
    // Creates a new, empty file in folder() whose name starts with prefix and ends in ".tmp",
    // and returns its path; RunError 51 when none can be made.
    virtual fs::path make_temp_file(std::string_view prefix) = 0;
};

// The system's temporary folder (TMPDIR, else /tmp) or the folder given; names made by mkstemps.
class LinuxTempFiles final : public TempFiles {
public:
    explicit LinuxTempFiles(std::optional<fs::path> folder = std::nullopt);
    fs::path folder() const override { return m_folder; }
    fs::path make_temp_file(std::string_view prefix) override;

private:
    fs::path m_folder;
};

}  // namespace sys
