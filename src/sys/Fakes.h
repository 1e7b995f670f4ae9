// Fakes.h — stand-ins for every platform service, for tests.
//
// Each fake returns what the test put into its public fields and records what it was asked,
// so that a test can both steer and observe the program's use of the platform.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "sys/Browser.h"
#include "sys/Clock.h"
#include "sys/EscapeKey.h"
#include "sys/Http.h"
#include "sys/Network.h"
#include "sys/OsInfo.h"
#include "sys/Printers.h"
#include "sys/ProcessScan.h"
#include "sys/ProgramFolder.h"
#include "sys/TempFiles.h"

namespace sys {

class FakeProgramFolder final : public ProgramFolder {
public:
    fs::path folder = "/orvik";
    fs::path path() const override { return folder; }
};

class FakeOsInfo final : public OsInfo {
public:
    std::string name = "Debian GNU/Linux 12 (bookworm)";
    std::string product_name() const override { return name; }
};

// A fixed date and time; the monotonic clock moves only by advance().
class FakeClock final : public Clock {
public:
    LocalTime time{2026, 1, 15, 10, 30, 0};
    std::chrono::steady_clock::time_point steady{};
    LocalTime now() const override { return time; }
    std::chrono::steady_clock::time_point monotonic() const override { return steady; }
    void advance(std::chrono::milliseconds d) { steady += d; }
};

class FakeNetwork final : public Network {
public:
    bool is_connected = true;
    PingReply reply = answered_in(20);                  // the answer to every ping
    std::vector<std::string> pinged;                    // hosts asked, in order
    bool connected() const override { return is_connected; }
    PingReply ping(const std::string& host, std::chrono::milliseconds timeout) override;
    static PingReply answered_in(int ms);
    static PingReply no_answer();
};

// Replies by address; an address not in the table is refused.
class FakeHttpClient final : public HttpClient {
public:
    std::map<std::string, HttpReply> replies;
    std::vector<std::string> requested;
    HttpReply get(const std::string& url, std::chrono::milliseconds timeout) override;
    void serve(const std::string& url, std::string body);   // a 200 reply with body
};

class FakeBrowser final : public Browser {
public:
    bool starts = true;                  // what open() returns
    std::vector<std::string> opened;     // addresses asked, in order
    bool open(const std::string& address) override {
        opened.push_back(address);
        return starts;
    }
};

class FakePrinters final : public Printers {
public:
    std::optional<std::string> name;    // no default printer unless set
    std::vector<std::string> names;     // no installed printer unless set
    bool fails = false;                 // the print system cannot be asked: RunError 482
    std::optional<std::string> default_printer() override;
    std::vector<std::string> installed() override;
};

class FakeProcessScan final : public ProcessScan {
public:
    std::vector<ProcessInfo> processes;
    std::vector<ProcessInfo> find(std::string_view name) const override;
};

// Real files in a folder the test owns, named prefix + a counter + ".tmp".
class FakeTempFiles final : public TempFiles {
public:
    explicit FakeTempFiles(fs::path folder = {}) : m_folder(std::move(folder)) {}
    void set_folder(fs::path folder) { m_folder = std::move(folder); }
    fs::path folder() const override { return m_folder; }
    fs::path make_temp_file(std::string_view prefix) override;
    std::vector<fs::path> made;

private:
    fs::path m_folder;
    int m_counter = 0;
};

// Presses come from a script: each poll takes the next entry (false once it runs out), and a
// press noted by the window system comes on top.
class FakeEscapeKey final : public EscapeKey {
public:
    std::deque<bool> script;
    bool down = false;
    int polls = 0;
    void note_escape_pressed() override {
        m_noted = true;
        down = true;
    }
    void note_escape_released() override { down = false; }
    bool pressed_since_last_poll() override;
    bool down_now() const override { return down; }
    // Forgets the noted press and the held state; the script stays, as it stands for the future.
    void forget() override {
        m_noted = false;
        down = false;
        ++forgets;
    }
    int forgets = 0;
    // The next `polls_before` polls answer false, the one after them true.
    void press_after(int polls_before);

private:
    bool m_noted = false;
};

}  // namespace sys
