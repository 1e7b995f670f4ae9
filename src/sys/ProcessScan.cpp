// ProcessScan.cpp — /proc/<pid>/comm and cmdline.
#include "sys/ProcessScan.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/Text.h"

namespace sys {

namespace {

// Takes a snapshot of the process table from the numeric folders under m_proc and picks out the
// processes that match a name. list() does the reading and sorting, and find() filters its result
// through process_matches, so each search reads the table afresh and keeps the order by id. A file
// that cannot be opened reads as empty text, which list() relies on to drop processes that have
// gone.
std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string last_component(std::string_view command) {
    auto cut = command.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? command : command.substr(cut + 1));
}

}  // namespace

bool process_matches(const ProcessInfo& process, std::string_view name) {
    std::string wanted = base::trim(name);
    // A blank name would otherwise equal the empty command of a process without a command line.
    if (wanted.empty()) return false;
    return base::equals_ignore_case(base::trim(process.name), wanted) ||
           base::equals_ignore_case(base::trim(last_component(process.command)), wanted);
}

ProcProcessScan::ProcProcessScan(fs::path proc) : m_proc(std::move(proc)) {}

std::vector<ProcessInfo> ProcProcessScan::list() const {
    std::vector<ProcessInfo> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_proc, ec)) {
        std::string dir = entry.path().filename().string();
        int pid = 0;
        auto r = std::from_chars(dir.data(), dir.data() + dir.size(), pid);
        // The whole folder name must be a positive number: "123" passes, "self" has no digits and
        // "12ab" stops before its end.
        if (r.ec != std::errc() || r.ptr != dir.data() + dir.size() || pid <= 0) continue;
        ProcessInfo p;
        p.pid = pid;
        p.name = read_all(entry.path() / "comm");
        if (!p.name.empty() && p.name.back() == '\n') p.name.pop_back();
        std::string cmdline = read_all(entry.path() / "cmdline");
        // NUL bytes separate the arguments, so the text before the first one is the program as
        // started.
        p.command = cmdline.substr(0, cmdline.find('\0'));
        // A process that ended between the listing and the reads leaves nothing to show.
        if (p.name.empty() && p.command.empty()) continue;
        out.push_back(std::move(p));
    }
    std::sort(out.begin(), out.end(), [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; });
    return out;
}

std::vector<ProcessInfo> ProcProcessScan::find(std::string_view name) const {
    std::vector<ProcessInfo> out;
    for (auto& p : list())
        if (process_matches(p, name)) out.push_back(std::move(p));
    return out;
}

}  // namespace sys
