// ProcessScan.h — finding running programs by name.
//
// Only a look: nothing here ever ends, signals or otherwise touches another process.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

namespace fs = std::filesystem;

struct ProcessInfo {
    int pid = 0;
    std::string name;      // the kernel's name of the process (/proc/<pid>/comm, at most 15 characters)
    std::string command;   // its first argument as started (/proc/<pid>/cmdline), may be empty
};

// True when name, trimmed and ignoring case, equals the process's name or the last component
// of its command (after the last "/" or "\", so "C:\Office\EXCEL.EXE" under Wine counts).
bool process_matches(const ProcessInfo& process, std::string_view name);

class ProcessScan {
public:
    virtual ~ProcessScan() = default;
    // The running processes that match name (see process_matches), by increasing id.
    virtual std::vector<ProcessInfo> find(std::string_view name) const = 0;
};

// Reads the process table under proc (normally /proc).
class ProcProcessScan final : public ProcessScan {
public:
    explicit ProcProcessScan(fs::path proc = "/proc");
    std::vector<ProcessInfo> find(std::string_view name) const override;
    // Every process that could be read, by increasing id.
    std::vector<ProcessInfo> list() const;

private:
    fs::path m_proc;
};

}  // namespace sys
