// Printers.cpp — lpstat -d and lpstat -e, run from an argument vector with LC_ALL=C.
#include "sys/Printers.h"

#include <chrono>

#include "base/Text.h"
#include "sys/Subprocess.h"

namespace sys {

// Printer names are taken from the text that lpstat prints, one query for the default and one for
// the full list. Each query runs the program with a limit of five seconds and hands its output to
// a parser that goes line by line and converts the names from UTF-8. A failed run looks the same
// to the caller as a system without printers.
std::optional<std::string> parse_lpstat_default(std::string_view output) {
    static constexpr std::string_view kHead = "system default destination:";
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        std::string_view line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.substr(0, kHead.size()) == kHead) {
            std::string name = base::trim(line.substr(kHead.size()));
            // A heading with nothing after it is passed over and the search goes on.
            if (!name.empty()) return base::from_utf8(name);
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::vector<std::string> parse_lpstat_destinations(std::string_view output) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        std::string_view line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string name = base::trim(line);
        // Lines starting with "lpstat:" are messages, not names.
        if (!name.empty() && name.rfind("lpstat:", 0) != 0) names.push_back(base::from_utf8(name));
        start = end + 1;
    }
    return names;
}

LpstatPrinters::LpstatPrinters(std::string program) : m_program(std::move(program)) {}

std::optional<std::string> LpstatPrinters::default_printer() {
    // The parser matches the English heading, hence LC_ALL=C.
    ProgramRun run = run_program({m_program, "-d"}, std::chrono::seconds(5), {"LC_ALL=C"});
    if (!run.started || run.timed_out) return std::nullopt;
    return parse_lpstat_default(run.output);
}

std::vector<std::string> LpstatPrinters::installed() {
    ProgramRun run = run_program({m_program, "-e"}, std::chrono::seconds(5), {"LC_ALL=C"});
    // The exit code matters here because nearly any line would pass as a printer name; the default
    // query has its heading to go by.
    if (!run.started || run.timed_out || run.exit_code != 0) return {};
    return parse_lpstat_destinations(run.output);
}

}  // namespace sys
