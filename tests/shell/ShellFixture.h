// ShellFixture.h — a program folder of its own, fake platform services and scripted dialogs, for
// scenario tests that run the program headless.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "records/CallArchiveFile.h"
#include "TempDir.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "shell/App.h"
#include "sys/FakePlatform.h"
#include "ui/Dialogs.h"

namespace shell_testing {

// The eight lines of the options file as the program creates it.
inline const std::string kDefaultOptions = "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n";

// The folder tree of an installation that has run before: the work and contest folders, the options
// file, a call archive file of the right shape and, when given, the contest month in both month files.
inline void install_tree(const std::filesystem::path& folder, const char* month = nullptr,
                         const std::string& options = kDefaultOptions, const std::string& band_code = "2IT") {
    for (const char* f : {"Trofeo_Zenta/2IT", "Trofeo_Zenta/3IT", "Trofeo_Zenta/Log errati", "Trofeo_Zenta/Log doppi",
                          "Trofeo_Zenta/Log da ricontrollare", "01 Log da RICALCOLARE", "02 Log ricalcolati",
                          "03 Log da inserire"})
        std::filesystem::create_directories(folder / f);
    testing_support::write_bytes(folder / "OrvikKVX.ini", options);
    testing_support::write_bytes(folder / "Orvik_book.bin", records::encode_call_archive({"QQ0TST      JN45AA"}));
    if (month) {
        testing_support::write_bytes(folder / "Trofeo_Zenta/mese_verifica.dat", std::string(month) + "\r\n");
        testing_support::write_bytes(folder / "Trofeo_Zenta" / band_code / "mese.dat", std::string(month) + "\r\n");
    }
}

class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(const shell::BandProfile& profile = shell::profile_144()) : m_profile(profile) {
        platform.fake_program_folder.folder = dir.path();
        platform.fake_clock.time = {2026, 1, 15, 10, 30, 0};
    }

    // Makes the program (not started yet).
    shell::App& app() {
        if (!m_app) m_app = std::make_unique<shell::App>(m_profile, platform, dialogs);
        return *m_app;
    }

    // The program made anew at the next app(), as a restart makes it (a table's next case).
    void reset_app() { m_app.reset(); }

    // The folder tree of an installation that has run before (see install_tree).
    void make_installed_tree(const char* month = nullptr) { install_tree(dir.path(), month, kDefaultOptions, m_profile.BandCode); }

    void write(const std::string& relative, const std::string& bytes) { testing_support::write_bytes(dir / relative, bytes); }
    std::string read(const std::string& relative) { return testing_support::read_bytes(dir / relative); }
    bool exists(const std::string& relative) { return std::filesystem::exists(dir / relative); }

    // Runs the start-up; true when the program ended during it.
    bool start() {
        try {
            app().start();
            return false;
        } catch (const shell::ProgramEnded&) {
            return true;
        }
    }

    // Runs code that may end the program; true when it did.
    template <class F> bool ends_program(F&& f) {
        try {
            f();
            return false;
        } catch (const shell::ProgramEnded&) {
            return true;
        }
    }

    static std::string a(std::string_view utf8) { return base::ansi(utf8); }

    testing_support::TempDir dir;
    sys::FakePlatform platform;
    ui::ScriptedDialogs dialogs;

private:
    const shell::BandProfile& m_profile;
    std::unique_ptr<shell::App> m_app;
};

}  // namespace shell_testing
