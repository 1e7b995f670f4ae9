// NetworkTest.cpp — the ping output parser, host-name check, connected state and the ping run.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>

#include "ScriptHelpers.h"
#include "TempDir.h"
#include "sys/Network.h"
#include "sys/Subprocess.h"

using namespace std::chrono_literals;
using sys::PingOutcome;

namespace {

// Recorded on Debian 12 (iputils 20221126) with `ping -c 1 -W 1 127.0.0.1`.
constexpr const char* kLoopbackAnswer =
    "PING 127.0.0.1 (127.0.0.1) 56(84) bytes of data.\n"
    "64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.042 ms\n"
    "\n"
    "--- 127.0.0.1 ping statistics ---\n"
    "1 packets transmitted, 1 received, 0% packet loss, time 0ms\n"
    "rtt min/avg/max/mdev = 0.042/0.042/0.042/0.000 ms\n";

// Recorded with `ping -c 1 -W 1 xyzbogus.invalid`.
constexpr const char* kBogusName = "ping: xyzbogus.invalid: Name or service not known\n";

// Written by hand in the same format: no reply within the wait.
constexpr const char* kAllLost =
    "PING 192.0.2.1 (192.0.2.1) 56(84) bytes of data.\n"
    "\n"
    "--- 192.0.2.1 ping statistics ---\n"
    "1 packets transmitted, 0 received, 100% packet loss, time 0ms\n"
    "\n";

// The "From" line has an icmp_seq like a real answer but no time, and the summary ends in "time
// 0ms". Neither may be taken for a reply.
constexpr const char* kUnreachable =
    "PING 192.0.2.1 (192.0.2.1) 56(84) bytes of data.\n"
    "From 192.0.2.254 icmp_seq=1 Destination Host Unreachable\n"
    "\n"
    "--- 192.0.2.1 ping statistics ---\n"
    "1 packets transmitted, 0 received, +1 errors, 100% packet loss, time 0ms\n";

// The time is passed with its unit and anything after it, as in "23.1 ms (DUP!)", so that a case
// can vary the end of the line.
std::string answer_line(const std::string& time) {
    return "PING host.example (192.0.2.7) 56(84) bytes of data.\n"
           "64 bytes from host.example (192.0.2.7): icmp_seq=1 ttl=55 time=" + time + "\n\n"
           "--- host.example ping statistics ---\n"
           "1 packets transmitted, 1 received, 0% packet loss, time 0ms\n";
}

// One output text and what the parser must make of it; ms is -1 in the cases without an answer.
struct PingCase {
    const char* label;
    std::string output;
    PingOutcome outcome;
    int ms;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PingCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const PingCase& c, std::ostream* os) { *os << c.label; }

class PingParse : public testing::TestWithParam<PingCase> {};

TEST_P(PingParse, ReadsOutcomeAndWholeMilliseconds) {
    const PingCase& c = GetParam();
    sys::PingReply r = sys::parse_ping_output(c.output);
    EXPECT_EQ(r.outcome, c.outcome) << c.label;
    EXPECT_EQ(r.ms, c.ms) << c.label;
}

// Fractions are cut, not rounded: 14.7 gives 14. A time below one millisecond gives 1 instead of
// 0, so 0.042 and the Windows form "<1ms" both count as 1. Name resolution errors are kept apart
// from a missing reply, while a refused socket or empty output counts as no answer.
INSTANTIATE_TEST_SUITE_P(
    Outputs, PingParse,
    testing::Values(
        PingCase{"loopback, under 1 ms counts 1", kLoopbackAnswer, PingOutcome::Answered, 1},
        PingCase{"fraction cut", answer_line("14.7 ms"), PingOutcome::Answered, 14},
        PingCase{"999 ms", answer_line("999 ms"), PingOutcome::Answered, 999},
        PingCase{"1000 ms", answer_line("1000 ms"), PingOutcome::Answered, 1000},
        PingCase{"duplicate mark after ms", answer_line("23.1 ms (DUP!)"), PingOutcome::Answered, 23},
        PingCase{"Windows, Italian", "Risposta da 1.2.3.4: byte=32 durata=15ms TTL=117\r\n",
                 PingOutcome::Answered, 15},
        PingCase{"Windows, below 1 ms", "Risposta da 1.2.3.4: byte=32 durata<1ms TTL=128\r\n",
                 PingOutcome::Answered, 1},
        PingCase{"Windows, English", "Reply from 1.2.3.4: bytes=32 time=23ms TTL=55\r\n", PingOutcome::Answered,
                 23},
        PingCase{"all lost", kAllLost, PingOutcome::NoAnswer, -1},
        PingCase{"unreachable", kUnreachable, PingOutcome::NoAnswer, -1},
        PingCase{"no raw socket", "ping: socket: Operation not permitted\n", PingOutcome::NoAnswer, -1},
        PingCase{"empty", "", PingOutcome::NoAnswer, -1},
        PingCase{"name not known", kBogusName, PingOutcome::UnknownHost, -1},
        PingCase{"no resolver", "ping: zenta.example: Temporary failure in name resolution\n",
                 PingOutcome::UnknownHost, -1},
        PingCase{"older iputils", "ping: unknown host zenta.example\n", PingOutcome::UnknownHost, -1}),
    [](const testing::TestParamInfo<PingCase>& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so the label "999 ms"
        // becomes "999_ms". The names must also differ: two labels that are alike except for
        // punctuation would clash.
        std::string name;
        // The cast is needed because isalnum is undefined for negative char values.
        for (const char* c = info.param.label; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// ms is raised to 1 for the loopback answer, but time_ms keeps the printed 0.042. The error line
// is kept without its line break.
TEST(PingParse, KeepsThePrintedTimeAndTheErrorLine) {
    EXPECT_DOUBLE_EQ(sys::parse_ping_output(kLoopbackAnswer).time_ms, 0.042);
    EXPECT_EQ(sys::parse_ping_output("ping: socket: Operation not permitted\n").detail,
              "ping: socket: Operation not permitted");
    EXPECT_EQ(sys::parse_ping_output(kBogusName).detail, "ping: xyzbogus.invalid: Name or service not known");
}

// A name is made of labels that are not empty and neither begin nor end with a hyphen; one dot at
// the very end is allowed. IPv6 addresses pass as well, but a malformed one such as ":1" or "::g"
// does not. Blanks, line breaks and shell characters are refused.
TEST(HostName, AcceptsNamesAndAddressesOnly) {
    struct Case {
        const char* host;
        bool valid;
    } cases[] = {
        {"localhost", true},
        {"www.example.org", true},
        {"www.example.org.", true},
        {"a-b.example", true},
        {"127.0.0.1", true},
        {"::1", true},
        {"fe80::1:2", true},
        {"", false},
        {"-c", false},                      // would be read as an option
        {"-W9", false},
        {"host -c 5", false},
        {"a..b", false},
        {"a.-b.c", false},
        {"b-.c", false},
        {".", false},
        {"host;touch x", false},
        {"$(reboot)", false},
        {"`id`", false},
        {"host\nother", false},
        {":1", false},
        {"::g", false},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::is_valid_host_name(c.host), c.valid) << c.host;
    // A label may have 63 characters but not 64.
    EXPECT_TRUE(sys::is_valid_host_name(std::string(63, 'a') + ".b"));
    EXPECT_FALSE(sys::is_valid_host_name(std::string(64, 'a') + ".b"));
    // Each label here is fine by itself, so the total length is the one reason to refuse the name.
    std::string long_name;
    for (int i = 0; i < 64; ++i) long_name += "abc.";   // 256 characters
    EXPECT_FALSE(sys::is_valid_host_name(long_name));
}

// Being up is not enough: loop9 is refused although it is not called "lo", as it shares type 772
// with it. The states "down", "dormant" and "unknown" do not count as up.
TEST(Connected, OnlyAnInterfaceOtherThanLoopbackThatIsUp) {
    using I = sys::NetInterface;
    EXPECT_FALSE(sys::any_interface_up({}));
    EXPECT_FALSE(sys::any_interface_up({I{"lo", "unknown", 772}}));
    EXPECT_FALSE(sys::any_interface_up({I{"lo", "up", 772}}));
    EXPECT_FALSE(sys::any_interface_up({I{"loop9", "up", 772}}));
    EXPECT_FALSE(sys::any_interface_up({I{"lo", "unknown", 772}, I{"eth0", "down", 1}, I{"wlan0", "dormant", 1}}));
    EXPECT_TRUE(sys::any_interface_up({I{"lo", "unknown", 772}, I{"eth0", "down", 1}, I{"wlan0", "up", 1}}));
}

// Copies the layout of /sys/class/net, with a folder for each interface holding the files
// operstate and type.
TEST(Connected, ReadsTheInterfaceFolder) {
    testing_support::TempDir dir;
    auto add = [&](const std::string& name, const std::string& state, const std::string& type) {
        testing_support::write_bytes(dir / name / "operstate", state + "\n");
        testing_support::write_bytes(dir / name / "type", type + "\n");
    };
    add("lo", "unknown", "772");
    add("eth0", "down", "1");
    sys::LinuxNetwork net(dir.path());
    EXPECT_FALSE(net.connected());
    auto list = sys::read_net_interfaces(dir.path());
    // The list is sorted by name: lo was added first, yet eth0 comes first. The line break after
    // each value is gone.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "eth0");
    EXPECT_EQ(list[0].operstate, "down");
    EXPECT_EQ(list[1].type, 772);

    // The same net object must now answer differently, so the state has to be read again at each
    // call and not kept from the constructor. A missing folder means not connected, without an
    // error.
    add("eth0", "up", "1");
    EXPECT_TRUE(net.connected());
    EXPECT_FALSE(sys::LinuxNetwork(dir / "missing").connected());
}

// A stand-in ping program: records its arguments, one per line, then acts as told.
class FakePing : public testing::Test {
protected:
    // The arguments are written before the action runs, so they are on record even when the action
    // never ends.
    sys::fs::path script(const std::string& action) {
        return sys_test::write_script(dir / "fakeping",
                                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                          (dir / "args").string() + "\"\n" + action);
    }
    // Can be read once the script has run. A test that expects no run has to check that the file
    // is absent.
    std::string args() const { return testing_support::read_bytes(dir / "args"); }
    testing_support::TempDir dir;
};

// The limit of 2500 ms becomes "-W 2", because whole seconds are passed on. The host comes last,
// on a line of its own, and the reply of 37.5 ms is cut to 37.
TEST_F(FakePing, RunsPingOnceWithTheHostAsOneArgument) {
    sys::LinuxNetwork net("/sys/class/net", script("printf '64 bytes from h: icmp_seq=1 ttl=64 time=37.5 ms\\n'\n").string());
    sys::PingReply r = net.ping("host.example", 2500ms);
    EXPECT_EQ(r.outcome, PingOutcome::Answered);
    EXPECT_EQ(r.ms, 37);
    EXPECT_EQ(args(), "-c\n1\n-W\n2\nhost.example\n");
}

// The first host would be read as options and the second holds a shell command. They are turned
// down before a process starts, which the absent args file proves.
TEST_F(FakePing, RefusesAnInvalidHostWithoutRunningAnything) {
    sys::LinuxNetwork net("/sys/class/net", script("echo ran\n").string());
    for (const char* host : {"-c 9", "x; touch y", ""}) {
        sys::PingReply r = net.ping(host, 1000ms);
        EXPECT_EQ(r.outcome, PingOutcome::Failed) << host;
        EXPECT_EQ(r.detail, "invalid host name");
    }
    EXPECT_FALSE(sys::fs::exists(dir / "args"));
}

// exec replaces the shell with sleep, so the process that gets ended is the sleeping one. Without
// it the shell would have a child, which could go on running after the shell is gone. The bound of
// 3 s lies far below the 30 s sleep.
TEST_F(FakePing, EndsAPingThatOutlivesTheTimeOut) {
    sys::LinuxNetwork net("/sys/class/net", script("exec sleep 30\n").string());
    auto start = std::chrono::steady_clock::now();
    sys::PingReply r = net.ping("localhost", 300ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(r.outcome, PingOutcome::NoAnswer);
    EXPECT_EQ(r.detail, "timed out");
}

// A program that cannot be started is Failed, not NoAnswer, so that a caller can tell a broken
// set-up from a silent host.
TEST(Ping, MissingProgramFails) {
    sys::LinuxNetwork net("/sys/class/net", "orvik-no-such-ping-program");
    sys::PingReply r = net.ping("localhost", 1000ms);
    EXPECT_EQ(r.outcome, PingOutcome::Failed);
    EXPECT_FALSE(r.detail.empty());
}

// Sends a real ping, which not every machine allows, so the same command is tried directly first
// and the test is skipped if that fails.
TEST(Ping, LoopbackAnswersWithTheRealPing) {
    sys::ProgramRun probe = sys::run_program({"ping", "-c", "1", "-W", "1", "127.0.0.1"}, 3s);
    if (!probe.started) GTEST_SKIP() << "no ping program: " << probe.error;
    if (probe.exit_code != 0) GTEST_SKIP() << "ping cannot run here (raw sockets refused?): " << probe.output;
    sys::LinuxNetwork net;
    sys::PingReply r = net.ping("127.0.0.1", 2000ms);
    EXPECT_EQ(r.outcome, PingOutcome::Answered) << r.detail;
    // Loopback usually answers in a fraction of a millisecond; the lower bound holds because such
    // times count as 1.
    EXPECT_GE(r.ms, 1);
    EXPECT_LT(r.ms, 1000);
}

}  // namespace
