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

#include "TinyHttpServer.h"
#include "sys/Http.h"

using namespace std::chrono_literals;
using sys::HttpOutcome;

namespace {

using testing_support::TinyServer;
using testing_support::closed_port;
using testing_support::http_response;

// Loopback requests never go through a proxy named in the environment.
class HttpGet : public testing::Test {
protected:
    // libcurl takes proxies from these variables, in either letter case. They are removed for the
    // whole process and not put back afterwards.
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

// Nine bytes go out and the same nine must come back: no trimming of the CR LF and no character
// conversion of the lone E8.
TEST_F(HttpGet, KeepsATrailingLineBreakAndHighBytes) {
    TinyServer server(http_response("200 OK", "24-009\r\n\xE8"));
    sys::HttpReply r = client.get(server.url("/v.txt"), 2000ms);
    EXPECT_EQ(r.body, "24-009\r\n\xE8");
}

// The exchange itself worked, so the reply carries the server's status, unlike a refused
// connection, where it stays 0.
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

// An empty response text makes the server keep silent. The lower bound of 250 ms leaves a little
// room below the 300 ms limit, and the upper one allows for a slow machine.
TEST_F(HttpGet, ASilentServerTimesOut) {
    TinyServer server("");
    auto start = std::chrono::steady_clock::now();
    sys::HttpReply r = client.get(server.url("/v.txt"), 300ms);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.outcome, HttpOutcome::TimedOut) << r.detail;
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 2s);
}

// 5000 bytes meet a limit of 100. The body must come back empty, not cut to its first 100 bytes,
// so a caller cannot take a part for the whole.
TEST_F(HttpGet, ABodyPastTheLimitFails) {
    TinyServer server(http_response("200 OK", std::string(5000, 'x')));
    sys::CurlHttpClient small(100);
    sys::HttpReply r = small.get(server.url("/big.txt"), 2000ms);
    EXPECT_EQ(r.outcome, HttpOutcome::Failed);
    EXPECT_TRUE(r.body.empty());
}

// libcurl can read file addresses too, so the client has to refuse them itself; the empty body
// shows that nothing of the local file came through.
TEST_F(HttpGet, OnlyHttpAddresses) {
    sys::HttpReply r = client.get("file:///etc/os-release", 1000ms);
    EXPECT_EQ(r.outcome, HttpOutcome::Failed);
    EXPECT_TRUE(r.body.empty());
}

}  // namespace
