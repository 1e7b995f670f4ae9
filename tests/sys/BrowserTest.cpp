// BrowserTest.cpp — the look-up addresses and opening them without a shell.
#include <gtest/gtest.h>

#include "ScriptHelpers.h"
#include "TempDir.h"
#include "base/Text.h"
#include "sys/Browser.h"
#include "sys/WebAddress.h"

namespace {

// Checks how look-up addresses are built and how they reach the browser opener. The first tests
// compare encoded text and whole addresses with fixed tables; the OpenInBrowser tests then put a
// recording script named xdg-open first on PATH, open an address and read back which arguments the
// script received. The script runs on its own, so a test waits for the record file before reading
// it.
TEST(PercentEncode, KeepsUnreservedAndEncodesTheRest) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"IK2ABC", "IK2ABC"},
        {"jn45ab", "jn45ab"},
        {"a-b.c_d~e", "a-b.c_d~e"},
        {"IK2ABC/P", "IK2ABC%2FP"},
        {"I2 XY", "I2%20XY"},
        {"; touch /tmp/x", "%3B%20touch%20%2Ftmp%2Fx"},
        {"$(id)`id`", "%24%28id%29%60id%60"},
        {"a&t=y?q#f%", "a%26t%3Dy%3Fq%23f%25"},
        {base::ansi("è"), "%C3%A8"},   // a Windows-1252 letter goes out as UTF-8
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::percent_encode(c.in), c.out) << c.in;
}

// A slash at the end of the base must not double the one before "db". The call is encoded as a
// single path part: the slash in IK2ABC/P becomes %2F and adds no further level.
TEST(LookUpAddress, BuildsTheCallsignPage) {
    struct Case {
        const char* base;
        const char* call;
        const char* address;
    } cases[] = {
        {"https://lookup.example", "IK2ABC", "https://lookup.example/db/IK2ABC"},
        {"https://lookup.example/", "IK2ABC/P", "https://lookup.example/db/IK2ABC%2FP"},
        {"http://localhost:8080/x", "I2AB;ls", "http://localhost:8080/x/db/I2AB%3Bls"},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::callsign_lookup_address(c.base, c.call), c.address) << c.call;
}

// The locator keeps its letter case. An ampersand inside it becomes %26, so "JN45&t=x" stays one
// qth value and cannot bring in a second t parameter.
TEST(LookUpAddress, BuildsTheLocatorMapPage) {
    struct Case {
        const char* base;
        const char* locator;
        const char* address;
    } cases[] = {
        // The service's base address: the page of a locator is under "/grid/" (the setting held
        // it before, or the page opened was the service's home).
        {"https://map.example", "JN45AB", "https://map.example/grid/?qth=JN45AB&t=n"},
        {"https://map.example/", "jn45ab", "https://map.example/grid/?qth=jn45ab&t=n"},
        {"http://localhost:8080/maps", "JN45", "http://localhost:8080/maps/grid/?qth=JN45&t=n"},
        {"https://map.example", "JN45&t=x", "https://map.example/grid/?qth=JN45%26t%3Dx&t=n"},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::locator_map_address(c.base, c.locator), c.address) << c.locator;
}

// However the slashes fall at the joint, one is left: two after the host and one before the path
// still give a single slash.
TEST(LookUpAddress, JoinsAHostAndAPath) {
    EXPECT_EQ(sys::join_address("http://localhost", "/orvik/v.txt"), "http://localhost/orvik/v.txt");
    EXPECT_EQ(sys::join_address("http://localhost//", "/orvik/v.txt"), "http://localhost/orvik/v.txt");
}

// A stand-in browser opener on PATH that writes its argument count and arguments to a file.
class OpenInBrowser : public testing::Test {
protected:
    // The script writes to a ".part" file and renames it when complete, because wait_for_file
    // returns as soon as the name exists; writing in place could let a test read half a record.
    void SetUp() override {
        sys_test::write_script(bin / "xdg-open",
                               "out=\"" + record.string() + "\"\n"
                               "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$out.part\"\n"
                               "mv \"$out.part\" \"$out\"\n");
    }
    // Keep dir declared before bin and record: members are initialised in this order, and both
    // paths are built from it.
    testing_support::TempDir dir;
    std::filesystem::path bin = dir / "bin";
    std::filesystem::path record = dir / "argv";
};

// The address holds five shell constructs (;, $( ), backquotes, | and &&), each of which would
// create its own numbered side file if a shell read the text. The record must show a count of 1
// and the address unchanged.
TEST_F(OpenInBrowser, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    sys_test::PathPrefix path(bin);
    const std::string side = (dir / "side").string();
    const std::string address = "http://lookup.example/db/I2AB; touch " + side + "1 $(touch " + side +
                                "2) `touch " + side + "3` | touch " + side + "4 && touch " + side + "5";
    sys::XdgBrowser browser;
    ASSERT_TRUE(browser.open(address)) << browser.last_error();
    ASSERT_TRUE(sys_test::wait_for_file(record));
    EXPECT_EQ(testing_support::read_bytes(record), "1\n[" + address + "]\n");
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(std::filesystem::exists(side + std::to_string(i))) << i;
}

TEST_F(OpenInBrowser, OpensAnEncodedLookUpAddress) {
    sys_test::PathPrefix path(bin);
    sys::XdgBrowser browser;
    ASSERT_TRUE(browser.open(sys::callsign_lookup_address("https://lookup.example", "I2AB/P; rm -rf x")));
    ASSERT_TRUE(sys_test::wait_for_file(record));
    EXPECT_EQ(testing_support::read_bytes(record), "1\n[https://lookup.example/db/I2AB%2FP%3B%20rm%20-rf%20x]\n");
}

// Here success means that no record appears, so a passing run waits the full 200 ms.
TEST_F(OpenInBrowser, RefusesAnAddressTheOpenerWouldTakeForAnOption) {
    sys_test::PathPrefix path(bin);
    sys::XdgBrowser browser;
    EXPECT_FALSE(browser.open("--help"));
    EXPECT_FALSE(browser.open(""));
    EXPECT_FALSE(sys_test::wait_for_file(record, std::chrono::milliseconds(200)));
}

// The opener's name is given to the constructor, so this needs neither the script nor a changed
// PATH.
TEST(Browser, MissingOpenerReportsFailure) {
    sys::XdgBrowser browser("orvik-no-such-opener");
    EXPECT_FALSE(browser.open("https://lookup.example/"));
    EXPECT_FALSE(browser.last_error().empty());
}

}  // namespace
