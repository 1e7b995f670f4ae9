// IntakeFixture.h — an installed program with its contest month set, ready to read logs, and a
// base log (tests/fixtures/intake/2IT_QQ1ABC.edi) that each test changes line by line.
//
// A Site is one program on a folder of its own, so that a table test can make one per row.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "records/CallArchiveFile.h"
#include "TempDir.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "shell/App.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "sys/FakePlatform.h"
#include "ui/Dialogs.h"

namespace intake_testing {

using Lines = std::vector<std::string>;

inline std::string join_crlf(const Lines& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// The lines of the base log: 5 QSOs of QQ1ABC (JN45AB) on 240121, recalculated, 1396 points.
inline Lines base_log() {
    return base::split_lines(testing_support::read_bytes(std::string(ORVIK_FIXTURES) + "/intake/2IT_QQ1ABC.edi"));
}

// 1-based line numbers of the base log.
inline constexpr std::size_t kSectionLine = 40;  // "[QSORecords;5]"
inline constexpr std::size_t kFirstRecord = 41;
inline constexpr std::size_t kEndLine = 46;

inline Lines with_line(Lines l, std::size_t n, const std::string& text) {
    l.at(n - 1) = text;
    return l;
}

inline std::string a(std::string_view utf8) { return base::ansi(utf8); }
inline const std::string CR(1, '\r');

struct Site {
    explicit Site(const shell::BandProfile& p = shell::profile_144()) : profile(p) {
        platform.fake_program_folder.folder = dir.path();
        platform.fake_clock.time = {2026, 1, 15, 10, 30, 0};
    }

    shell::App& app() {
        if (!m_app) m_app = std::make_unique<shell::App>(profile, platform, shown_dialogs ? *shown_dialogs : dialogs);
        return *m_app;
    }
    shell::MainWindow& main() { return app().main_window(); }
    shell::Shared& shared() { return app().shared; }
    const std::string& code() const { return profile.BandCode; }

    // An installed program whose month window was answered for month, with the category's
    // contest-date file unless date_line is null. Logs put before ready() show the reader.
    void ready(const std::string& month = "GENNAIO 2024", const char* date_line = "2IT 240121") {
        for (const char* f : {"Trofeo_Zenta/2IT", "Trofeo_Zenta/3IT", "Trofeo_Zenta/Log errati", "Trofeo_Zenta/Log doppi",
                              "Trofeo_Zenta/Log da ricontrollare", "01 Log da RICALCOLARE", "02 Log ricalcolati",
                              "03 Log da inserire"})
            std::filesystem::create_directories(dir / f);
        write("OrvikKVX.ini", "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
        write("Orvik_book.bin", records::encode_call_archive({"QQ0TST      JN45AA"}));
        write("Trofeo_Zenta/mese_verifica.dat", month + "\r\n");
        write("Trofeo_Zenta/" + code() + "/mese.dat", month + "\r\n");
        if (date_line) write("Trofeo_Zenta/" + code() + "/" + code() + " data contest.dat", std::string(date_line) + "\r\n");
        app().start();
        app().month_window().Combo_anno.set_text(base::right(month, 4));
        app().month_window().OK_mese.click();
        app().config_window().Command2.click();
    }

    void write(const std::string& relative, const std::string& bytes) { testing_support::write_bytes(dir / relative, bytes); }
    std::string read(const std::string& relative) { return testing_support::read_bytes(dir / relative); }
    bool exists(const std::string& relative) { return std::filesystem::exists(dir / relative); }

    void put(const std::string& name, const Lines& lines) { write("03 Log da inserire/" + name, join_crlf(lines)); }
    bool waiting(const std::string& name) { return exists("03 Log da inserire/" + name); }
    std::vector<std::string> input_files() { return base::list_files(dir / "03 Log da inserire"); }
    std::string reviewed(const std::string& name) { return read("Trofeo_Zenta/Log da ricontrollare/" + name); }
    std::vector<std::string> review_files() { return base::list_files(dir / "Trofeo_Zenta" / "Log da ricontrollare"); }
    std::string category_file(const std::string& tail) { return read("Trofeo_Zenta/" + code() + "/" + tail); }
    bool category_has(const std::string& tail) { return exists("Trofeo_Zenta/" + code() + "/" + tail); }
    std::vector<std::string> category_files() { return base::list_files(dir / "Trofeo_Zenta" / code()); }

    // After an insertion emptied the input folder the batch boxes are unticked: tick them again
    // as the manager does before the next logs.
    void rearm() {
        main().Check_AUT_entry.set_value(1);
        main().Ins_auto.set_value(1);
    }

    // One run of the reader (the Click of caricaedi, whatever the button's visibility).
    void read_log() { main().caricaedi_Click(); }
    // Runs code that may end the program; true when it did.
    template <class F> bool ends_program(F&& f) {
        try {
            f();
            return false;
        } catch (const shell::ProgramEnded&) {
            return true;
        }
    }

    const shell::BandProfile& profile;
    testing_support::TempDir dir;
    sys::FakePlatform platform;
    ui::ScriptedDialogs dialogs;
    // Dialogs shown instead of the scripted ones (the presenter's), when set before app().
    ui::Dialogs* shown_dialogs = nullptr;

private:
    std::unique_ptr<shell::App> m_app;
};

}  // namespace intake_testing
