// ShellFixture.h — a program folder of its own, fake platform services and scripted dialogs, for
// scenario tests that run the program headless.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "shell/App.h"
#include "sys/FakePlatform.h"
#include "ui/Dialogs.h"

namespace shell_testing {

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

    // The folder tree of an installation that has run before, with its options file.
    void make_installed_tree(const char* month = nullptr) {
        for (const char* f : {"Trofeo_Zenta/2IT", "Trofeo_Zenta/3IT", "Trofeo_Zenta/Log errati", "Trofeo_Zenta/Log doppi",
                              "Trofeo_Zenta/Log da ricontrollare", "01 Log da RICALCOLARE", "02 Log ricalcolati",
                              "03 Log da inserire"})
            std::filesystem::create_directories(dir / f);
        write("OrvikKVX.ini", "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
        write("Orvik_book.bin", std::string(40, 'x'));
        if (month) {
            write("Trofeo_Zenta/mese_verifica.dat", std::string(month) + "\r\n");
            write("Trofeo_Zenta/" + m_profile.BandCode + "/mese.dat", std::string(month) + "\r\n");
        }
    }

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
