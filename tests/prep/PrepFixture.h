// PrepFixture.h — a started program on its own folder, ready for the preparation windows: logs
// dropped into the work folders before the start, the month chosen, the options summary closed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "records/CallArchiveFile.h"
#include "base/Files.h"
#include "base/Text.h"
#include "shell/App.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/ShellFixture.h"

namespace prep_testing {

namespace fs = std::filesystem;

inline const fs::path kFixtures = fs::path(ORVIK_FIXTURES) / "prep";
inline constexpr char kRecalcFolder[] = "01 Log da RICALCOLARE";
inline constexpr char kRecalculatedFolder[] = "02 Log ricalcolati";
inline constexpr char kInputFolder[] = "03 Log da inserire";
inline constexpr char kReviewFolder[] = "Trofeo_Zenta/Log da ricontrollare";

// A log's lines joined with CR LF, each line ended.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// A received log in the standard layout: header lines 1 to 37 with the given call and locator
// lines, the remarks, the section line and the records, then the end line.
inline std::vector<std::string> edi_log(const std::string& call_line, const std::string& locator_line,
                                        const std::vector<std::string>& records,
                                        const std::string& end_line = "[END;]") {
    std::vector<std::string> lines = {"[REG1TEST;1]", "TName=Trofeo Zenta", "TDate=20250119;20250119", call_line,
                                      locator_line, "PExch=", "PAdr1=QTH", "PAdr2=", "PSect=2IT", "PBand=144 MHz"};
    for (const char* l : {"PClub=", "RName=", "RCall=", "RAdr1=", "RAdr2=", "RPoCo=", "RCity=", "RCoun=", "RPhon=",
                          "RHBBS=", "MOpe1=", "MOpe2=", "STXEq=", "SPowe=", "SRXEq=", "SAnte=", "SAntH=", "CQSOs=",
                          "CQSOP=", "CWWLs=", "CWWLB=", "CExcs=", "CExcB=", "CDXCs=", "CDXCB=", "CToSc=", "CODXC=;;",
                          "[Remarks]"})
        lines.emplace_back(l);
    lines.push_back("[QSORecords;" + std::to_string(records.size()) + "]");
    lines.insert(lines.end(), records.begin(), records.end());
    if (!end_line.empty()) lines.push_back(end_line);
    return lines;
}

// One QSO record of 15 fields.
inline std::string qso(const std::string& call, const std::string& locator, const std::string& tail = ";;;;",
                       const std::string& time = "1000") {
    return "250119;" + time + ";" + call + ";1;59;001;59;010;;" + locator + ";0" + tail;
}

// The controls of a window that stand partly outside its client area as the presenter draws it:
// the window's size less a 4-pixel border on each side, a 22-pixel title bar and, when the window
// has menus, a 20-pixel menu bar (15 twips a pixel). A control placed at negative coordinates is
// out of sight on purpose and not counted.
inline std::vector<std::string> controls_outside(const ui::Window& w) {
    constexpr int kTwips = 15;
    const int width = w.geometry().width - 2 * 4 * kTwips;
    const int height = w.geometry().height - (2 * 4 + 22) * kTwips - (w.menus().empty() ? 0 : 20 * kTwips);
    std::vector<std::string> outside;
    for (const ui::Control* c : w.controls()) {
        if (c->left() < 0 || c->top() < 0) continue;
        if (c->left() + c->width() > width || c->top() + c->height() > height) outside.push_back(c->name());
    }
    return outside;
}

class PrepTest : public shell_testing::ShellTest {
protected:
    using ShellTest::ShellTest;

    // The program folder (the test's folder unless a test moves it before the start).
    fs::path root() const { return platform.fake_program_folder.folder; }

    // Starts the program on an installed tree, chooses January 2025 and closes the summary, so
    // that the main window is enabled. Files meant for the work folders are written first.
    void start_program() {
        for (const char* f : {"Trofeo_Zenta/2IT", "Trofeo_Zenta/3IT", "Trofeo_Zenta/Log errati", "Trofeo_Zenta/Log doppi",
                              kReviewFolder, kRecalcFolder, kRecalculatedFolder, kInputFolder})
            fs::create_directories(root() / f);
        put("OrvikKVX.ini", "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
        put("Orvik_book.bin", records::encode_call_archive({"QQ0TST      JN45AA"}));
        ASSERT_FALSE(start());
        auto& month = app().month_window();
        month.Combo_anno.set_text("2025");
        month.OK_mese.click();
        app().config_window().Command2.click();
        ASSERT_TRUE(app().main_window().is_enabled());
        dialogs.clear_transcript();
    }

    // Files relative to the program folder.
    void put(const std::string& relative, const std::string& bytes) { testing_support::write_bytes(root() / relative, bytes); }
    std::string get(const std::string& relative) { return testing_support::read_bytes(root() / relative); }
    void drop(const std::string& folder, const std::string& name, const std::string& bytes) { put(folder + "/" + name, bytes); }
    std::vector<std::string> files_in(const std::string& folder) { return base::list_files(root() / folder, "*"); }

    // A step's exit pressed over a journal of its kind that the program did not write (the start
    // refused it and it was not moved away): the message told, which names the journal, tells it
    // as none of the program's and gives the way on; the journal stays byte for byte.
    std::string exit_over_a_refused_journal(ui::Button& exit, const fs::path& journal, const std::string& way_on) {
        const std::string forged = "not a journal of the program\r\n";
        testing_support::write_bytes(journal, forged);
        dialogs.answer_message();
        exit.click();
        EXPECT_TRUE(dialogs.all_answered());
        const std::string told = dialogs.messages().empty() ? std::string() : dialogs.messages().back();
        EXPECT_TRUE(base::contains(told, journal.string())) << told;
        EXPECT_TRUE(base::contains(told, base::ansi("non è un file di ripristino scritto dal programma"))) << told;
        EXPECT_TRUE(base::contains(told, way_on)) << told;
        EXPECT_EQ(testing_support::read_bytes(journal), forged);
        return told;
    }
};

}  // namespace prep_testing
