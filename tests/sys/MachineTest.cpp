// MachineTest.cpp — program folder, system name and clock.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "TempDir.h"
#include "base/RunError.h"
#include "sys/Clock.h"
#include "sys/OsInfo.h"
#include "sys/ProgramFolder.h"

namespace {

// Checks what the program learns from the machine it runs on: its own folder, the system's name,
// and the date and time. Parsing and formatting are tested with fixed texts and times, while the
// classes that ask the system are given test folders or checked for the form of their answer.
TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    sys::LinuxProgramFolder folder;
    // Depends on the test executable being named sys_tests.
    EXPECT_TRUE(sys::fs::is_regular_file(folder.path() / "sys_tests"));
    EXPECT_TRUE(folder.path().is_absolute());
}

TEST(ProgramFolder, CanBeSetForTests) {
    testing_support::TempDir dir;
    EXPECT_EQ(sys::LinuxProgramFolder(dir.path()).path(), dir.path());
    EXPECT_EQ(sys::LinuxProgramFolder(dir.path() / "").path(), dir.path());   // trailing separator dropped
    // For the root the separator is the whole path; dropping it would leave an empty one.
    EXPECT_EQ(sys::LinuxProgramFolder(sys::fs::path("/")).path(), sys::fs::path("/"));
}

// PRETTY_NAME wins wherever it stands, and NAME serves when it is missing or empty. Quotes,
// escapes, outer blanks and a CR are taken off, and without either key there is no name, not an
// empty one.
TEST(OsRelease, TakesThePrettyName) {
    struct Case {
        const char* label;
        std::string text;
        std::optional<std::string> name;
    } cases[] = {
        {"Debian", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"name first", "NAME=Fedora\nPRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
        {"unquoted", "PRETTY_NAME=Alpine\n", "Alpine"},
        {"escapes", "PRETTY_NAME=\"A \\\"B\\\" \\\\ C\"\n", "A \"B\" \\ C"},
        {"comment and blanks", "# PRETTY_NAME=\"No\"\n\n  PRETTY_NAME=\"Yes\"  \n", "Yes"},
        {"CR LF", "PRETTY_NAME=\"Win Like\"\r\n", "Win Like"},
        {"only NAME", "NAME=\"Arch Linux\"\nID=arch\n", "Arch Linux"},
        {"empty PRETTY_NAME", "PRETTY_NAME=\"\"\nNAME=Gentoo\n", "Gentoo"},
        {"no name", "ID=debian\n", std::nullopt},
        {"empty file", "", std::nullopt},
        {"prefix is not the key", "XPRETTY_NAME=\"Nope\"\n", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::parse_os_release_name(c.text), c.name) << c.label;
}

// The files are tried in the order given; a missing file and one without a name are both passed
// over. When none is left, the kernel's name is the answer.
TEST(OsRelease, ReadsTheFirstFileWithANameElseUname) {
    testing_support::TempDir dir;
    testing_support::write_bytes(dir / "second", "PRETTY_NAME=\"Windows XP Professional\"\n");
    testing_support::write_bytes(dir / "empty", "ID=none\n");
    EXPECT_EQ(sys::LinuxOsInfo({dir / "missing", dir / "empty", dir / "second"}).product_name(),
              "Windows XP Professional");
    EXPECT_EQ(sys::LinuxOsInfo({dir / "missing"}).product_name(), sys::kernel_name());
    EXPECT_FALSE(sys::kernel_name().empty());
}

// The two UTF-8 bytes C3 A8 become the single byte E8.
TEST(OsRelease, NameComesAsWindows1252) {
    testing_support::TempDir dir;
    testing_support::write_bytes(dir / "os-release", "PRETTY_NAME=\"Syst\xC3\xA8me 1\"\n");
    EXPECT_EQ(sys::LinuxOsInfo({dir / "os-release"}).product_name(), "Syst\xE8me 1");
}

// Day, month, hour, minute and second are padded to two digits whatever the machine's regional
// settings.
TEST(ShortDate, DayMonthFourDigitYear) {
    struct Case {
        sys::LocalTime t;
        const char* date;
        const char* time;
    } cases[] = {
        {{2026, 1, 15, 9, 5, 7}, "15/01/2026", "09:05:07"},
        {{2026, 12, 16, 23, 59, 59}, "16/12/2026", "23:59:59"},
        {{2033, 2, 1, 0, 0, 0}, "01/02/2033", "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sys::short_date_text(c.t), c.date);
        EXPECT_EQ(sys::time_text(c.t), c.time);
    }
    // 1 * 3600 + 2 * 60 + 3 = 3723.
    EXPECT_EQ(sys::seconds_since_midnight({2026, 1, 1, 1, 2, 3}), 3723);
}

TEST(LinuxClock, TodayInTheShortForm) {
    sys::LinuxClock clock;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::string date = clock.short_date();
    EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d\d/\d\d/\d{4})"))) << date;
    // The year starts at position 6 of dd/mm/yyyy, and tm_year counts from 1900.
    EXPECT_EQ(date.substr(6), std::to_string(tm.tm_year + 1900));
    EXPECT_TRUE(std::regex_match(clock.time_of_day(), std::regex(R"(\d\d:\d\d:\d\d)")));
    auto a = clock.monotonic();
    // Two readings may fall on the same tick, so equality is allowed.
    EXPECT_LE(a, clock.monotonic());
}

}  // namespace
