// SettingsTest.cpp — orvik.settings over the built-in defaults.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "sys/Settings.h"

namespace {

// A default-constructed Settings has to be usable with no file at all. The two look-up addresses
// are checked just for being filled in, so their defaults can change without touching this test,
// while the hosts and the look-up name are pinned to exact text.
TEST(Settings, DefaultsKeepEverythingOnThisMachineButTheLookUps) {
    sys::Settings s;
    EXPECT_EQ(s.version_host, "http://localhost");
    EXPECT_EQ(s.ping_host, "localhost");
    EXPECT_FALSE(s.callsign_lookup.empty());
    EXPECT_FALSE(s.locator_map.empty());
    EXPECT_EQ(s.callsign_lookup_name, "QRZ");
    EXPECT_EQ(sys::parse_settings("callsign_lookup_name=HamCall\n").callsign_lookup_name, "HamCall");
}

// Each row gives a settings text and the two hosts expected from it. A line that sets nothing
// leaves the default in place, so a row that names one key also checks that the other host stays
// as it was.
TEST(Settings, ParsesKeyValueLines) {
    struct Case {
        const char* label;
        std::string text;
        std::string version_host, ping_host;
    } cases[] = {
        {"empty", "", "http://localhost", "localhost"},
        {"LF", "version_host=http://a.example\nping_host=b.example\n", "http://a.example", "b.example"},
        {"CR LF", "version_host=http://a.example\r\nping_host=b.example\r\n", "http://a.example", "b.example"},
        {"lone CR", "version_host=http://a.example\rping_host=b.example", "http://a.example", "b.example"},
        {"blanks and tabs", "  version_host \t=  http://a.example  \n", "http://a.example", "localhost"},
        {"comment", "# version_host=http://a.example\n", "http://localhost", "localhost"},
        {"no =", "version_host http://a.example\n", "http://localhost", "localhost"},
        {"empty value keeps default", "version_host=\nping_host=  \n", "http://localhost", "localhost"},
        {"unknown key", "colour=red\nVERSION_HOST=http://x\n", "http://localhost", "localhost"},
        {"= in value", "version_host=http://a.example/?k=v\n", "http://a.example/?k=v", "localhost"},
        {"last wins", "ping_host=a\nping_host=b\n", "http://localhost", "b"},
        {"UTF-8 mark", "\xEF\xBB\xBFping_host=b\n", "http://localhost", "b"},
    };
    // The rows share the same two checks, so the label in the failure message is what tells which
    // text went wrong.
    for (const auto& c : cases) {
        sys::Settings s = sys::parse_settings(c.text);
        EXPECT_EQ(s.version_host, c.version_host) << c.label;
        EXPECT_EQ(s.ping_host, c.ping_host) << c.label;
    }
    // These keys are outside the table because they are seen through the addresses built from
    // them. The path /g of locator_map has to survive in front of /grid/, and the blanks around
    // contact have to go.
    sys::Settings s = sys::parse_settings(
        "callsign_lookup=https://c.example\nlocator_map=https://m.example/g\ncontact = gara@arizenta.example \n");
    EXPECT_EQ(s.contact, "gara@arizenta.example");
    EXPECT_EQ(s.callsign_address("I2AB"), "https://c.example/db/I2AB");
    EXPECT_EQ(s.locator_address("JN45"), "https://m.example/g/grid/?qth=JN45&t=n");
}

TEST(Settings, VersionTextAddressIsTheHostWithTheBandPath) {
    // The host ends with a slash and the band path begins with one; the address must hold a single
    // slash at the joint. The default host below has no slash at its end and must give the same
    // form.
    sys::Settings s = sys::parse_settings("version_host=https://maker.example/\n");
    EXPECT_EQ(s.version_text_address("/orvik/versione_orvik_zenta144.txt"),
              "https://maker.example/orvik/versione_orvik_zenta144.txt");
    EXPECT_EQ(sys::Settings{}.version_text_address("/orvik/versione_orvik_zenta432.txt"),
              "http://localhost/orvik/versione_orvik_zenta432.txt");
}

// load_settings is given the folder, not the file. A missing file, or even a missing folder, must
// give the defaults and not an exception.
TEST(Settings, LoadsTheFileBesideTheProgram) {
    testing_support::TempDir dir;
    EXPECT_EQ(sys::load_settings(dir.path()).version_host, "http://localhost");   // missing file
    // The name is written here in mixed case, so the loader has to find the file under this
    // spelling too.
    testing_support::write_bytes(dir / "Orvik.Settings", "version_host=http://v.example\r\n");
    EXPECT_EQ(sys::load_settings(dir.path()).version_host, "http://v.example");
    EXPECT_EQ(sys::load_settings(dir / "missing").ping_host, "localhost");
}

}  // namespace
