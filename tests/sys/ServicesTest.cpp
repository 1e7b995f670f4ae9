// ServicesTest.cpp — printer, process scan, temp files, ESC key and the platform bundle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <set>
#include <vector>

#include "ScriptHelpers.h"
#include "TempDir.h"
#include "base/RunError.h"
#include "sys/FakePlatform.h"
#include "sys/Platform.h"

using namespace std::chrono_literals;

namespace {

// Checks the remaining system services: printers, the process list, temporary files, the Escape
// key, and the bundle that hands them out. Output parsers are tested with fixed texts, and the
// classes around them with small scripts or folders in place of the real programs and tables. The
// last two tests go through sys::Platform, first with the Linux services and then with the fakes,
// which a test sets up beforehand and questions afterwards.
TEST(DefaultPrinter, ParsesLpstat) {
    struct Case {
        const char* output;
        std::optional<std::string> name;
    } cases[] = {
        {"system default destination: HP_LaserJet_4\n", "HP_LaserJet_4"},
        {"system default destination: Ufficio\r\n", "Ufficio"},
        {"lpstat: some warning\nsystem default destination: A4\n", "A4"},
        {"no system default destination\n", std::nullopt},
        {"lpstat: Error - scheduler not responding.\n", std::nullopt},
        {"system default destination: \n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::parse_lpstat_default(c.output), c.name) << c.output;
}

// The script exits with 9 unless its first argument is -d, and puts LC_ALL into the printer's
// name. "Stampante_C" therefore proves both the option and the C locale, which the parser needs
// because it looks for the English sentence.
TEST(DefaultPrinter, AsksLpstatOrHasNone) {
    testing_support::TempDir dir;
    auto lpstat = sys_test::write_script(dir / "lpstat",
                                         "[ \"$1\" = -d ] || exit 9\n"
                                         "echo \"system default destination: Stampante_$LC_ALL\"\n");
    EXPECT_EQ(sys::LpstatPrinters(lpstat.string()).default_printer(), "Stampante_C");
    EXPECT_EQ(sys::LpstatPrinters("orvik-no-such-lpstat").default_printer(), std::nullopt);
}

// Each line is one name, with blanks and CR taken off and empty lines skipped. The message that
// there are no destinations must not turn into a printer.
TEST(InstalledPrinters, ParsesLpstatDestinations) {
    struct Case {
        const char* output;
        std::vector<std::string> names;
    } cases[] = {
        {"Ufficio\nHP_LaserJet_4\n", {"Ufficio", "HP_LaserJet_4"}},
        {"  PDF \r\n\nA4\r\n", {"PDF", "A4"}},
        {"lpstat: No destinations added.\n", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::parse_lpstat_destinations(c.output), c.names) << c.output;
}

// Works like the script for the default printer, but with the option -e and two names.
TEST(InstalledPrinters, AsksLpstatOrHasNone) {
    testing_support::TempDir dir;
    auto lpstat = sys_test::write_script(dir / "lpstat",
                                         "[ \"$1\" = -e ] || exit 9\n"
                                         "printf 'Ufficio\\nStampante_%s\\n' \"$LC_ALL\"\n");
    EXPECT_EQ(sys::LpstatPrinters(lpstat.string()).installed(), (std::vector<std::string>{"Ufficio", "Stampante_C"}));
    // This one prints its message and exits with 1; the result is an empty list, the same as when
    // the program is missing.
    auto refusing = sys_test::write_script(dir / "lpstat2", "echo 'lpstat: No destinations added.'; exit 1\n");
    EXPECT_TRUE(sys::LpstatPrinters(refusing.string()).installed().empty());
    EXPECT_TRUE(sys::LpstatPrinters("orvik-no-such-lpstat").installed().empty());
}

// The wanted name must equal the process name or the last part of the command's path, split at
// either kind of slash. That finds a Windows program run by wine-preloader. The extension counts,
// so "excel" is not EXCEL.EXE, and an empty name matches nothing.
TEST(ProcessScan, MatchesNameOrCommandIgnoringCaseAndBlanks) {
    struct Case {
        sys::ProcessInfo p;
        const char* name;
        bool match;
    } cases[] = {
        {{1, "EXCEL.EXE", "C:\\Program Files\\Office\\EXCEL.EXE"}, "excel.exe", true},
        {{1, "wine-preloader", "C:\\Office\\Excel.exe"}, "EXCEL.EXE", true},
        {{1, "excel.exe", ""}, " EXCEL.EXE ", true},
        {{1, "soffice.bin", "/usr/lib/libreoffice/program/soffice.bin"}, "SOFFICE.BIN", true},
        {{1, "excel", "/usr/bin/excel"}, "EXCEL.EXE", false},
        {{1, "EXCEL.EXE.bak", ""}, "EXCEL.EXE", false},
        {{1, "EXCEL.EXE", ""}, "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::process_matches(c.p, c.name), c.match) << c.p.name << " " << c.name;
}

// Builds a table laid out like /proc, with comm and cmdline files in a folder for each process id.
TEST(ProcessScan, ReadsAProcessTable) {
    testing_support::TempDir proc;
    auto add = [&](const std::string& pid, const std::string& comm, const std::string& cmdline) {
        testing_support::write_bytes(proc / pid / "comm", comm + "\n");
        testing_support::write_bytes(proc / pid / "cmdline", cmdline);
    };
    // cmdline separates its arguments with NUL bytes. The explicit length of 23 keeps them; a
    // plain literal would end at the first NUL and lose "/e".
    add("42", "EXCEL.EXE", std::string("C:\\Office\\EXCEL.EXE\0/e\0", 23));
    add("7", "bash", std::string("/bin/bash\0", 10));
    add("300", "wine64-preload", std::string("C:\\x\\excel.exe\0", 15));
    testing_support::write_bytes(proc / "self" / "comm", "EXCEL.EXE\n");   // not a process id
    testing_support::write_bytes(proc / "12x" / "comm", "EXCEL.EXE\n");
    sys::ProcProcessScan scan(proc.path());
    auto all = scan.list();
    // Three of the five folders have purely numeric names. They come sorted by number, 7, 42, 300;
    // sorted as text, 300 would be first.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].pid, 7);
    // The command is the first argument alone, without "/e".
    EXPECT_EQ(all[1].command, "C:\\Office\\EXCEL.EXE");
    auto found = scan.find("EXCEL.EXE");
    // 42 is found by its process name and 300 by its command.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].pid, 42);
    EXPECT_EQ(found[1].pid, 300);
    EXPECT_TRUE(scan.find("excel").empty());
}

// Other processes with this name may be running, so the test looks for its own id and does not
// check the count.
TEST(ProcessScan, FindsThisTestOnTheRealTable) {
    auto found = sys::ProcProcessScan().find("sys_tests");
    bool self = false;
    for (const auto& p : found) self = self || p.pid == ::getpid();
    EXPECT_TRUE(self);
}

// Each file exists as soon as its name is returned, so a later call cannot be given the same name;
// the set would refuse a repeat among the twenty.
TEST(TempFiles, MakesNewEmptyFilesWithThePrefix) {
    testing_support::TempDir dir;
    sys::LinuxTempFiles temp(dir.path());
    EXPECT_EQ(temp.folder(), dir.path());
    std::set<sys::fs::path> seen;
    for (int i = 0; i < 20; ++i) {
        sys::fs::path p = temp.make_temp_file("pin");
        EXPECT_EQ(p.parent_path(), dir.path());
        EXPECT_EQ(p.filename().string().substr(0, 3), "pin");
        EXPECT_EQ(p.extension(), ".tmp");
        EXPECT_TRUE(sys::fs::is_regular_file(p));
        EXPECT_EQ(sys::fs::file_size(p), 0u);
        EXPECT_TRUE(seen.insert(p).second);
    }
    EXPECT_EQ(temp.make_temp_file("../x").parent_path(), dir.path());   // the prefix stays in the folder
    EXPECT_FALSE(sys::LinuxTempFiles().folder().empty());
}

// The real class and the fake must fail alike, or code tested with the fake would meet a different
// error in use.
TEST(TempFiles, NoFolderRaisesError51) {
    testing_support::TempDir dir;
    std::vector<std::unique_ptr<sys::TempFiles>> temps;
    temps.push_back(std::make_unique<sys::LinuxTempFiles>(dir / "missing"));
    temps.push_back(std::make_unique<sys::FakeTempFiles>(dir / "missing"));
    for (auto& temp : temps) {
        try {
            temp->make_temp_file("pin");
            // Reached when nothing was thrown; without it a silent success would pass.
            ADD_FAILURE() << "no error";
        } catch (const base::RunError& e) {
            EXPECT_EQ(e.number(), 51);
        }
    }
}

// Two states are kept apart. A press is remembered until a poll collects it, even if the key is
// already up again, while down_now follows press and release. A poll therefore leaves down_now
// unchanged, and forget clears both.
TEST(EscapeKey, APressIsReportedOnceAndDownUntilReleased) {
    sys::WindowEscapeKey key;
    EXPECT_FALSE(key.pressed_since_last_poll());
    EXPECT_FALSE(key.down_now());
    key.note_escape_pressed();
    EXPECT_TRUE(key.down_now());
    EXPECT_TRUE(key.pressed_since_last_poll());
    EXPECT_FALSE(key.pressed_since_last_poll());
    EXPECT_TRUE(key.down_now());
    key.note_escape_released();
    EXPECT_FALSE(key.down_now());
    key.note_escape_pressed();
    key.note_escape_released();
    EXPECT_TRUE(key.pressed_since_last_poll());   // a short press between two polls is not lost
    key.note_escape_pressed();                     // its release is never reported
    key.forget();                                  // a batch starts
    EXPECT_FALSE(key.down_now());
    EXPECT_FALSE(key.pressed_since_last_poll());
}

// press_after(2) lets two polls pass and reports the press once, on the third. A press noted
// directly is reported as well.
TEST(EscapeKey, FakeFollowsItsScript) {
    sys::FakeEscapeKey key;
    key.press_after(2);
    EXPECT_FALSE(key.pressed_since_last_poll());
    EXPECT_FALSE(key.pressed_since_last_poll());
    EXPECT_TRUE(key.pressed_since_last_poll());
    EXPECT_FALSE(key.pressed_since_last_poll());
    key.note_escape_pressed();
    EXPECT_TRUE(key.pressed_since_last_poll());
    // Five calls to pressed_since_last_poll were made above, and those that returned false count
    // too.
    EXPECT_EQ(key.polls, 5);
}

// ping_host comes from the file, while version_host, which the file does not mention, keeps its
// default.
TEST(Platform, LinuxBundleReadsTheSettingsBesideTheProgram) {
    testing_support::TempDir dir;
    testing_support::write_bytes(dir / "orvik.settings", "ping_host=127.0.0.1\n");
    sys::Platform p = sys::make_linux_platform(dir.path());
    EXPECT_EQ(p.program_folder->path(), dir.path());
    EXPECT_EQ(p.settings.ping_host, "127.0.0.1");
    EXPECT_EQ(p.settings.version_host, "http://localhost");
    for (bool present : {p.os != nullptr, p.clock != nullptr, p.network != nullptr, p.http != nullptr,
                         p.browser != nullptr, p.printers != nullptr, p.processes != nullptr, p.temp != nullptr,
                         p.escape != nullptr})
        EXPECT_TRUE(present);
    EXPECT_FALSE(p.os->product_name().empty());
}

TEST(Platform, FakeBundleIsSteeredAndRecords) {
    testing_support::TempDir dir;
    sys::FakePlatform fake;
    // The calls below go through the plain Platform, as a caller's would; the fake_ members are
    // used to set answers and to read what was recorded.
    sys::Platform& p = fake;
    fake.fake_clock.time = {2026, 1, 15, 10, 0, 0};
    fake.fake_network.reply = sys::FakeNetwork::no_answer();
    fake.fake_http.serve("http://localhost/v.txt", "24-009");
    fake.fake_temp.set_folder(dir.path());
    fake.fake_processes.processes = {{5, "EXCEL.EXE", ""}, {6, "bash", "/bin/bash"}};

    EXPECT_EQ(p.clock->short_date(), "15/01/2026");
    auto t0 = p.clock->monotonic();
    fake.fake_clock.advance(1500ms);
    EXPECT_EQ(p.clock->monotonic() - t0, 1500ms);
    EXPECT_EQ(p.network->ping("localhost", 1000ms).ms, -1);
    EXPECT_EQ(fake.fake_network.pinged, std::vector<std::string>{"localhost"});
    EXPECT_EQ(p.http->get("http://localhost/v.txt", 1000ms).body, "24-009");
    // An address that was not served behaves like a refused connection.
    EXPECT_EQ(p.http->get("http://localhost/other", 1000ms).outcome, sys::HttpOutcome::Refused);
    EXPECT_TRUE(p.browser->open("https://x.example/"));
    EXPECT_EQ(fake.fake_browser.opened.size(), 1u);
    EXPECT_EQ(p.printers->default_printer(), std::nullopt);
    EXPECT_EQ(p.processes->find("excel.exe").size(), 1u);
    // The fake numbers its files from 1, so a test can name them in advance, and it really creates
    // them in the folder set above.
    EXPECT_EQ(p.temp->make_temp_file("pin"), dir / "pin1.tmp");
    EXPECT_TRUE(sys::fs::exists(dir / "pin1.tmp"));
    EXPECT_EQ(p.temp->make_temp_file("pin"), dir / "pin2.tmp");
    EXPECT_EQ(p.settings.version_host, "http://localhost");
}

}  // namespace
