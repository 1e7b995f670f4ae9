// NewVersionTest.cpp — the new-version notice against a real HTTP server on 127.0.0.1.
#include "ShellFixture.h"
#include "TinyHttpServer.h"
#include "shell/InfoWindow.h"
#include "sys/Http.h"

using shell_testing::ShellTest;
using testing_support::http_response;
using testing_support::TinyServer;

namespace {

// Swaps the fake platform's HTTP client for the real one, so each test must have its server
// listening before start_with and keep it alive until that returns.
class NewVersionTest : public ShellTest {
protected:
    // Starts the program with the version text served from base (a real GET).
    void start_with(const std::string& base) {
        // With a month in both month files the start has one to read; with neither, the month
        // window opens, as the month box tests rely on.
        make_installed_tree("GENNAIO 2025");
        platform.http = std::make_unique<sys::CurlHttpClient>();
        platform.settings.version_host = base;
        platform.settings.version_timeout_ms = 300;
        EXPECT_FALSE(start());
    }
};

}  // namespace

TEST_F(NewVersionTest, ANewerPublishedVersionShowsTheNotice) {
    TinyServer server(http_response("200 OK", "24-009"));
    // Queued before the start, since the notice comes up during it. Only the pieces with accented
    // text strictly need a(); the version line is plain ASCII.
    dialogs.expect_message(a(" ATTENZIONE , una nuova versione è disponibile. ") + '\r' +
                           " versione in uso  0.0.8     Nuova versione  0.0.9" + '\r' +
                           a(" LA nuova versione è on line perchè sono stati riscontrati e corretti degli errori ") + '\r' +
                           a(" E' consigliato utilizzare sempre l' ultima versione disponibile."));
    start_with(server.url(""));
    EXPECT_EQ(app().info_window().lblTitle.text(), " NUOVA VERSIONE DISPONIBILE");
    EXPECT_TRUE(dialogs.all_answered());
}

TEST_F(NewVersionTest, ANewerVersionEndedByALineBreakShowsItsNumber) {
    TinyServer server(http_response("200 OK", "24-009\r\n"));
    // Accepts a message whatever its text, so the wording is checked afterwards; the size
    // assertion keeps messages()[0] from reading an empty list.
    dialogs.answer_message();
    start_with(server.url(""));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("Nuova versione  0.0.9"), std::string::npos);
    // Exact equality catches a CR or LF left after 0.0.9, which the find above would let through.
    EXPECT_EQ(app().info_window().lblVersion.text(), "Vers. in uso 0.0.8 New version 0.0.9");
}

TEST_F(NewVersionTest, EverythingElseIsSilent) {
    struct Case { const char* name; std::string response; bool serve; const char* title; };
    // The 404 carries the newer 24-009 as its body, so a client that ignored the status would show
    // the notice and fail here.
    for (const Case& c : std::vector<Case>{{"equal", http_response("200 OK", "24-008"), true, ""},
                                           {"equal, CR LF", http_response("200 OK", "24-008\r\n"), true, ""},
                                           {"equal, LF", http_response("200 OK", "24-008\n"), true, ""},
                                           {"404", http_response("404 Not Found", "24-009"), true, "orvik144"},
                                           {"time-out", "", true, "orvik144"},
                                           {"refused", "", false, "orvik144"}}) {
        SCOPED_TRACE(c.name);
        // Locals are destroyed in reverse order, so the program goes before the dialogs, server,
        // platform and folder it was built on.
        testing_support::TempDir fresh;
        sys::FakePlatform p;
        p.fake_program_folder.folder = fresh.path();
        shell_testing::install_tree(fresh.path(), nullptr, "NO\r\n");
        p.http = std::make_unique<sys::CurlHttpClient>();
        p.settings.version_timeout_ms = 300;
        std::unique_ptr<TinyServer> server;
        if (c.serve) {
            server = std::make_unique<TinyServer>(c.response);
            p.settings.version_host = server->url("");
        } else {
            p.settings.version_host = "http://127.0.0.1:" + std::to_string(testing_support::closed_port());
        }
        ui::ScriptedDialogs d;
        shell::App program(shell::profile_144(), p, d);
        // Called directly, not through the fixture's start(), so a ProgramEnded would escape and
        // fail the test.
        program.start();
        EXPECT_TRUE(d.messages().empty());
        // An answer without a newer version empties the labels; a failure leaves the load's title.
        EXPECT_EQ(program.info_window().lblTitle.text(), c.title);
        // Empty in both outcomes, so only the title tells an equal version from a failed request.
        EXPECT_EQ(program.info_window().lblVersion.text(), "");
    }
}
