// Fakes.cpp — the fakes' few behaviours.
#include "sys/Fakes.h"

#include <fstream>

#include "base/RunError.h"

namespace sys {

// Scripted answers stand in for real services: the calls below read fields the test has filled,
// and the network, HTTP, temp-file and Escape-key fakes also record each use. Requests are noted
// before the answer is chosen, so a refused address still shows up in the record. A printer
// failure is thrown as RunError 482 instead of being returned.
PingReply FakeNetwork::ping(const std::string& host, std::chrono::milliseconds) {
    pinged.push_back(host);
    return reply;
}

PingReply FakeNetwork::answered_in(int ms) {
    PingReply r;
    r.outcome = PingOutcome::Answered;
    r.ms = ms;
    r.time_ms = ms;
    return r;
}

PingReply FakeNetwork::no_answer() { return PingReply{}; }

HttpReply FakeHttpClient::get(const std::string& url, std::chrono::milliseconds) {
    requested.push_back(url);
    auto it = replies.find(url);
    if (it != replies.end()) return it->second;
    HttpReply r;
    r.outcome = HttpOutcome::Refused;
    r.detail = "connection refused";
    return r;
}

void FakeHttpClient::serve(const std::string& url, std::string body) {
    HttpReply r;
    r.outcome = HttpOutcome::Ok;
    r.status = 200;
    r.body = std::move(body);
    // Serving the same address again replaces its earlier reply.
    replies[url] = std::move(r);
}

std::optional<std::string> FakePrinters::default_printer() {
    if (fails) throw base::RunError(482, "printer error");
    return name;
}

std::vector<std::string> FakePrinters::installed() {
    if (fails) throw base::RunError(482, "printer error");
    return names;
}

std::vector<ProcessInfo> FakeProcessScan::find(std::string_view name) const {
    std::vector<ProcessInfo> out;
    for (const auto& p : processes)
        if (process_matches(p, name)) out.push_back(p);
    return out;
}

fs::path FakeTempFiles::make_temp_file(std::string_view prefix) {
    std::error_code ec;
    // A default-constructed fake has an empty folder, so this throws until set_folder() names an
    // existing directory.
    if (!fs::is_directory(m_folder, ec))
        throw base::RunError(kTempFileError, "no temporary folder " + m_folder.string());
    fs::path path;
    do {
        path = m_folder / (std::string(prefix) + std::to_string(++m_counter) + ".tmp");
    } while (fs::exists(path, ec));
    // The unnamed stream creates the empty file at once, so a later exists() check sees the name
    // as taken.
    std::ofstream(path, std::ios::binary);
    made.push_back(path);
    return path;
}

bool FakeEscapeKey::pressed_since_last_poll() {
    ++polls;
    bool pressed = false;
    if (!script.empty()) {
        pressed = script.front();
        script.pop_front();
    }
    // A noted press merges with the script entry just taken: script {true} plus a noted press
    // gives one true, not two.
    if (m_noted) {
        m_noted = false;
        pressed = true;
    }
    return pressed;
}

void FakeEscapeKey::press_after(int polls_before) {
    script.clear();
    for (int i = 0; i < polls_before; ++i) script.push_back(false);
    script.push_back(true);
}

}  // namespace sys
