// Network.h — connected state and the ping of one host.
//
// Connected means that a network interface other than loopback is up. The ping runs the
// system's `ping` program once, from an argument vector (never through a shell), after the host
// name has been checked to be a host name; its output is read by parse_ping_output.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

namespace fs = std::filesystem;

enum class PingOutcome {
    Answered,      // an echo reply came back; PingReply::ms holds its time
    NoAnswer,      // no reply within the time-out
    UnknownHost,   // the name could not be resolved
    Failed,        // the ping could not be run (no program, invalid host name)
};

struct PingReply {
    PingOutcome outcome = PingOutcome::NoAnswer;
    // The answer time in whole milliseconds, the way the original read it: an answer under 1 ms
    // (Windows wrote "<1ms") counts as 1, any other is cut to its whole milliseconds; -1 when
    // there was no answer.
    int ms = -1;
    double time_ms = 0;    // the time as the program printed it
    std::string detail;    // the error line, or why the ping did not run
    bool answered() const { return outcome == PingOutcome::Answered; }
};

// Reads the output of one ping: the first line that holds an answer time, i.e. "=" or "<", a
// number, an optional blank and "ms" (iputils "time=0.042 ms"; also the Windows forms
// "time=23ms", "durata=15ms", "durata<1ms"). Without one, a name-resolution error gives
// UnknownHost and anything else NoAnswer.
PingReply parse_ping_output(std::string_view output);

// True for a name that can be handed to ping as a host: a DNS name (labels of letters, digits
// and "-", 1 to 63 characters, not starting or ending with "-", at most 253 characters in all,
// one trailing "." allowed), an IPv4 address, or an IPv6 address (hex digits, ":" and ".").
bool is_valid_host_name(std::string_view host);

// One network interface as /sys/class/net tells it.
struct NetInterface {
    std::string name;        // "eth0"
    std::string operstate;   // "up", "down", "unknown", ...
    int type = 0;            // ARPHRD_* number; 772 is loopback
};

// True when an interface other than loopback is up.
bool any_interface_up(const std::vector<NetInterface>& interfaces);

// The interfaces listed under net_class (normally /sys/class/net); empty when it is missing.
std::vector<NetInterface> read_net_interfaces(const fs::path& net_class);

class Network {
public:
    virtual ~Network() = default;
    // True when the machine has a connection (an interface other than loopback is up).
    virtual bool connected() const = 0;
    // Pings host once and waits at most timeout for the answer.
    virtual PingReply ping(const std::string& host, std::chrono::milliseconds timeout) = 0;
};

class LinuxNetwork final : public Network {
public:
    explicit LinuxNetwork(fs::path net_class = "/sys/class/net", std::string ping_program = "ping");
    bool connected() const override;
    // Runs: ping -c 1 -W <seconds> <host>, with LC_ALL=C; the program is ended at the time-out.
    PingReply ping(const std::string& host, std::chrono::milliseconds timeout) override;

private:
    fs::path m_net_class;
    std::string m_ping_program;
};

}  // namespace sys
