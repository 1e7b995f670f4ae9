// HttpTest.cpp — the GET against a tiny server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "sys/Http.h"

using namespace std::chrono_literals;
using sys::HttpOutcome;

namespace {

// A one-thread server on an ephemeral loopback port. It answers each connection with the
// canned response (or holds it open without a word when the response is empty), serves at most
// a few connections and stops by itself after a few seconds.
class TinyServer {
public:
    explicit TinyServer(std::string response) : m_response(std::move(response)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 4) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            std::abort();
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~TinyServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    void serve() {
        const auto end = std::chrono::steady_clock::now() + 5s;
        std::vector<int> held;
        for (int served = 0; served < 4 && !m_stop && std::chrono::steady_clock::now() < end;) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            ++served;
            if (m_response.empty()) {
                held.push_back(c);   // accepted, never answered
                continue;
            }
            read_request(c);
            ::send(c, m_response.data(), m_response.size(), MSG_NOSIGNAL);
            ::close(c);
        }
        while (!m_stop && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
        for (int c : held) ::close(c);
    }
    static void read_request(int c) {
        std::string got;
        char buf[1024];
        while (got.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) return;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            got.append(buf, static_cast<std::size_t>(n));
        }
    }

    std::string m_response;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

std::string http_response(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A loopback port where nothing listens: bound, then closed.
int closed_port() {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

// Loopback requests never go through a proxy named in the environment.
class HttpGet : public testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
    }
    sys::CurlHttpClient client;
};

TEST_F(HttpGet, ReturnsTheBodyAsBytes) {
    TinyServer server(http_response("200 OK", "24-009"));
    sys::HttpReply r = client.get(server.url("/orvik/versione_orvik_zenta144.txt"), 2000ms);
    EXPECT_EQ(r.outcome, HttpOutcome::Ok) << r.detail;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "24-009");
}

TEST_F(HttpGet, KeepsATrailingLineBreakAndHighBytes) {
    TinyServer server(http_response("200 OK", "24-009\r\n\xE8"));
    sys::HttpReply r = client.get(server.url("/v.txt"), 2000ms);
    EXPECT_EQ(r.body, "24-009\r\n\xE8");
}

TEST_F(HttpGet, NotFoundIsAnHttpError) {
    TinyServer server(http_response("404 Not Found", "missing"));
    sys::HttpReply r = client.get(server.url("/none.txt"), 2000ms);
    EXPECT_EQ(r.outcome, HttpOutcome::HttpError);
    EXPECT_EQ(r.status, 404);
    EXPECT_FALSE(r.ok());
}

TEST_F(HttpGet, AClosedPortIsRefused) {
    sys::HttpReply r = client.get("http://127.0.0.1:" + std::to_string(closed_port()) + "/v.txt", 2000ms);
    EXPECT_EQ(r.outcome, HttpOutcome::Refused) << r.detail;
    EXPECT_EQ(r.status, 0);
}

TEST_F(HttpGet, ASilentServerTimesOut) {
    TinyServer server("");
    auto start = std::chrono::steady_clock::now();
    sys::HttpReply r = client.get(server.url("/v.txt"), 300ms);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.outcome, HttpOutcome::TimedOut) << r.detail;
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 2s);
}

TEST_F(HttpGet, ABodyPastTheLimitFails) {
    TinyServer server(http_response("200 OK", std::string(5000, 'x')));
    sys::CurlHttpClient small(100);
    sys::HttpReply r = small.get(server.url("/big.txt"), 2000ms);
    EXPECT_EQ(r.outcome, HttpOutcome::Failed);
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpGet, OnlyHttpAddresses) {
    sys::HttpReply r = client.get("file:///etc/os-release", 1000ms);
    EXPECT_EQ(r.outcome, HttpOutcome::Failed);
    EXPECT_TRUE(r.body.empty());
}

}  // namespace
