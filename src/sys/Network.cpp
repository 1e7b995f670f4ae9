// Network.cpp — interface state from /sys/class/net, ping through the ping program.
#include "sys/Network.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "base/Text.h"
#include "sys/Subprocess.h"

namespace sys {

namespace {

// Connection state comes from small text files, one directory per interface, and reachability from
// the printed output of a child process. The reading and parsing functions take their path or text
// as arguments and keep no state, while LinuxNetwork supplies the configured path and program
// name. For a ping, the host name is checked first, then the program runs, and its text is turned
// into a PingReply.
constexpr int kArphrdLoopback = 772;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Splits at each CR or LF, so "a\r\nb" gives "a", "" and "b"; the callers pass over empty lines.
// The views point into text, which must outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The answer time in line: "=" or "<", digits with an optional fraction, an optional blank,
// then "ms". Returns false when the line holds none.
bool answer_time(std::string_view line, double& value, bool& below) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Every "=" or "<" is only a candidate. In "icmp_seq=1 ttl=64 time=0.042 ms" the first two
        // numbers are not followed by "ms", so the scan goes on and finds 0.042.
        if (line[i] != '=' && line[i] != '<') continue;
        std::size_t j = i + 1;
        std::size_t digits_start = j;
        while (j < line.size() && is_digit(line[j])) ++j;
        if (j == digits_start) continue;
        if (j < line.size() && line[j] == '.') {
            ++j;
            while (j < line.size() && is_digit(line[j])) ++j;
        }
        std::size_t k = j;
        if (k < line.size() && line[k] == ' ') ++k;
        if (line.substr(k, 2) != "ms") continue;
        // Only "ms" as a word: not the start of a longer one.
        if (k + 2 < line.size() && is_alnum(line[k + 2])) continue;
        double v = 0;
        // from_chars ignores the locale, so the "." is read as the decimal point whatever the
        // program's language setting.
        auto r = std::from_chars(line.data() + digits_start, line.data() + j, v);
        if (r.ec != std::errc()) continue;
        value = v;
        below = line[i] == '<';
        return true;
    }
    return false;
}

std::string read_first_line(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return base::trim(line);
}

}  // namespace

// Goes through the output twice, so that an answer time on any line wins over an error message
// printed before it.
PingReply parse_ping_output(std::string_view output) {
    PingReply reply;
    std::string_view error_line;
    for (std::string_view line : lines_of(output)) {
        double value = 0;
        bool below = false;
        if (answer_time(line, value, below)) {
            reply.outcome = PingOutcome::Answered;
            reply.time_ms = value;
            // "<1ms" reads as 1, as in the original; so does any answer under a millisecond.
            reply.ms = std::max(1, static_cast<int>(std::floor(value)));
            return reply;
        }
        // Only the first "ping: " line is kept; it becomes the detail if neither an answer nor a
        // name error turns up.
        if (error_line.empty() && line.substr(0, 6) == "ping: ") error_line = line;
    }
    for (std::string_view line : lines_of(output)) {
        if (base::contains(line, "Name or service not known") ||
            base::contains(line, "Temporary failure in name resolution") ||
            base::contains(line, "No address associated with hostname") ||
            base::contains(line, "unknown host")) {
            reply.outcome = PingOutcome::UnknownHost;
            reply.detail = std::string(line);
            return reply;
        }
    }
    reply.outcome = PingOutcome::NoAnswer;
    reply.detail = std::string(error_line);
    return reply;
}

bool is_valid_host_name(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    // IPv6: hex digits, ":" and "." (for an embedded IPv4), at least two ":".
    if (host.find(':') != std::string_view::npos) {
        // A single colon, as in "host:80", is a name with a port and is refused.
        if (std::count(host.begin(), host.end(), ':') < 2) return false;
        return std::all_of(host.begin(), host.end(), [](char c) { return is_hex(c) || c == ':' || c == '.'; });
    }
    std::string_view name = host;
    // "example.org." is checked as "example.org", while "." becomes empty and is refused on the
    // next line.
    if (name.back() == '.') name.remove_suffix(1);
    if (name.empty()) return false;
    std::size_t start = 0;
    // The "<=" lets an empty last label be seen: "a.." is cut to "a.", its second label starts at
    // 2, the end of the name, and is refused as empty.
    while (start <= name.size()) {
        std::size_t end = name.find('.', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view label = name.substr(start, end - start);
        if (label.empty() || label.size() > 63) return false;
        // This also keeps a host from starting with "-", which ping would read as an option, since
        // the name is passed as a plain argument.
        if (label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!is_alnum(c) && c != '-') return false;
        start = end + 1;
        if (end == name.size()) break;
    }
    return true;
}

bool any_interface_up(const std::vector<NetInterface>& interfaces) {
    return std::any_of(interfaces.begin(), interfaces.end(), [](const NetInterface& i) {
        // Loopback is recognised by type or by name, so "lo" is still left out when its type could
        // not be read and stayed 0. A state of "unknown" does not count as up.
        return i.type != kArphrdLoopback && i.name != "lo" && i.operstate == "up";
    });
}

std::vector<NetInterface> read_net_interfaces(const fs::path& net_class) {
    std::vector<NetInterface> out;
    std::error_code ec;
    // With ec given, a directory that cannot be opened yields no entries instead of an exception.
    for (const auto& entry : fs::directory_iterator(net_class, ec)) {
        NetInterface i;
        i.name = entry.path().filename().string();
        i.operstate = read_first_line(entry.path() / "operstate");
        std::string type = read_first_line(entry.path() / "type");
        std::from_chars(type.data(), type.data() + type.size(), i.type);
        out.push_back(std::move(i));
    }
    // Directory order is unspecified; sorting by name makes the result repeatable.
    std::sort(out.begin(), out.end(), [](const NetInterface& a, const NetInterface& b) { return a.name < b.name; });
    return out;
}

LinuxNetwork::LinuxNetwork(fs::path net_class, std::string ping_program)
    : m_net_class(std::move(net_class)), m_ping_program(std::move(ping_program)) {}

bool LinuxNetwork::connected() const { return any_interface_up(read_net_interfaces(m_net_class)); }

PingReply LinuxNetwork::ping(const std::string& host, std::chrono::milliseconds timeout) {
    PingReply reply;
    if (!is_valid_host_name(host)) {
        reply.outcome = PingOutcome::Failed;
        reply.detail = "invalid host name";
        return reply;
    }
    // ping's own wait for the reply, in whole seconds (at least 1); the program itself is
    // ended at the time-out in any case.
    long long seconds = std::max<long long>(1, timeout.count() / 1000);
    // LC_ALL=C keeps the messages in English, which the name-resolution tests in parse_ping_output
    // depend on.
    ProgramRun run = run_program({m_ping_program, "-c", "1", "-W", std::to_string(seconds), host}, timeout,
                                 {"LC_ALL=C"});
    if (!run.started) {
        reply.outcome = PingOutcome::Failed;
        reply.detail = run.error;
        return reply;
    }
    reply = parse_ping_output(run.output);
    // An answer printed before the time-out is kept; any other result becomes NoAnswer, even one
    // parsed as UnknownHost.
    if (run.timed_out && !reply.answered()) {
        reply.outcome = PingOutcome::NoAnswer;
        reply.detail = "timed out";
    }
    return reply;
}

}  // namespace sys
