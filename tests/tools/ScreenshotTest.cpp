// The screenshot tool: the program on a prepared folder, user steps, dialogs answered from the
// queues, and one PNG per window at the window's size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "TempDir.h"
#include "base/Text.h"
#include "records/RankingRecords.h"
#include "screenshot/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_bytes;

// Drives the screenshot tool from end to end: option strings go through the parser, the run
// performs the steps asked for, and the tests read back the picture paths, the dialog texts and
// the program folder named in the result. Tests that need particular data first build a program
// tree in the fixture's temporary folder and then add or drop a file in it. Malformed options are
// expected to fail in the parser, unknown windows and controls during the run.
class ScreenshotTest : public ::testing::Test {
protected:
    // Qt allows one application object per process, so the suite shares it. argc and argv are
    // static because Qt refers to them for as long as that object lives.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "screenshot_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    // Only parses: a refused option throws here, before take is entered and any window opens.
    static screenshot::Options args(std::vector<std::string> a) { return screenshot::parse_arguments(a); }

    // GoogleTest builds a new fixture for each test, so file names such as x.png can repeat
    // between tests without meeting.
    testing_support::TempDir dir;
};

// At 15 twips to a pixel, 15255 gives 1017; less 8 that is 1009, so widths from 1007 to 1011 pass.
TEST_F(ScreenshotTest, SavesTheNamedWindowAtItsSize) {
    fs::path png = dir / "recalc.png";
    screenshot::Result r = screenshot::take(args({"--out", png.string(), "--window", "recalc"}));
    ASSERT_EQ(r.pictures, std::vector<fs::path>{png});
    QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    // The recalculation window is 15255 twips wide, less the borders of the designed screens.
    EXPECT_NEAR(image.width(), 15255 / 15 - 8, 2);
    EXPECT_GT(image.height(), 300);
    EXPECT_FALSE(fs::exists(r.program_folder)) << "the fresh tree is removed";
}

TEST_F(ScreenshotTest, VisibleWindowsAfterTheStartAreTheMainAndMonthWindows) {
    fs::path out = dir / "shots";
    // With several windows to save, the path given to --out has no .png ending and each picture
    // takes its window's name.
    screenshot::Result r = screenshot::take(args({"--out", out.string(), "--window", "visible"}));
    std::vector<std::string> names;
    for (const auto& p : r.pictures) names.push_back(p.filename().string());
    // Sorted so that the check does not depend on the order in which the windows were saved.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"KVX2M_00_Mese.png", "KVX2M_01_input.png"}));
    for (const auto& p : r.pictures) EXPECT_FALSE(QImage(QString::fromStdString(p.string())).isNull());
}

TEST_F(ScreenshotTest, StepsRunOnACopyOfThePreparedFolderAndDialogsAreListed) {
    fs::path prepared = dir / "prepared";
    screenshot::install_tree(prepared, shell::profile_144(), "GENNAIO 2025");
    fs::remove(prepared / "Trofeo_Zenta/2IT/mese.dat");  // a category folder of no contest yet
    // Read before the run, so that the checks below can tell the prepared folder from the copy the
    // steps worked on.
    std::string month_before = read_bytes(prepared / "Trofeo_Zenta/mese_verifica.dat");
    // The month window's OK writes the month chosen to both month files and shows the options.
    screenshot::Result r = screenshot::take(args({"--folder", prepared.string(), "--keep", "--out",
                                                  (dir / "config.png").string(), "--set",
                                                  "month:Combo_anno=2026", "--click", "month:OK_mese",
                                                  "--window", "config"}));
    EXPECT_EQ(read_bytes(prepared / "Trofeo_Zenta/mese_verifica.dat"), month_before);
    EXPECT_NE(read_bytes(r.program_folder / "Trofeo_Zenta/mese_verifica.dat"), month_before);
    // Only the year was set, so the month stays GENNAIO from the prepared tree and 2025 becomes
    // 2026.
    EXPECT_EQ(read_bytes(r.program_folder / "Trofeo_Zenta/mese_verifica.dat"), "GENNAIO 2026\r\n");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.dialogs.empty()) << r.dialogs.front();
    EXPECT_TRUE(fs::exists(dir / "config.png"));
    // --keep leaves the program folder on disk after the run, so the test has to remove it.
    fs::remove_all(r.program_folder);
}

TEST_F(ScreenshotTest, MessageBoxesTakeTheQueuedAnswersThenEntersButton) {
    fs::path prepared = dir / "prepared";
    screenshot::install_tree(prepared, shell::profile_144(), "GENNAIO 2025");
    fs::remove(prepared / "Orvik_book.bin");  // the start-up says the checks will be slower
    // No --answer is given, so the message box falls through to the button that Enter would press,
    // recorded below as "-> ok".
    screenshot::Result r = screenshot::take(args({"--folder", prepared.string(), "--out", (dir / "m.png").string()}));
    // Fatal on purpose: front() on an empty list would be undefined behaviour.
    ASSERT_FALSE(r.dialogs.empty());
    EXPECT_NE(r.dialogs.front().find("archivio del programma"), std::string::npos) << r.dialogs.front();
    EXPECT_NE(r.dialogs.front().find("-> ok"), std::string::npos);
}

TEST_F(ScreenshotTest, BadOptionsAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "main"},                                  // no --out
        {"--out", "x.png", "--band", "50"},
        {"--out", "x.png", "--click", "main"},                 // no control
        {"--out", "x.png", "--click", ":Exit"},
        {"--out", "x.png", "--type", "month:Combo_anno"},      // no text
        {"--out", "x.png", "--set", "month:Combo_anno"},
        {"--out", "x.png", "--answer", "maybe"},
        {"--out", "x.png", "--in-place"},                      // no folder
        {"--out", "x.png", "--window"},                        // no value
        {"--out", "x.png", "--zoom", "2"},
    };
    // The last argument is printed on failure, which tells the rows apart.
    for (const auto& a : bad) EXPECT_THROW(args(a), std::invalid_argument) << a.back();
}

// These options are well formed and pass the parser; the names are only found to be unknown once
// the program runs, hence runtime_error and not invalid_argument.
TEST_F(ScreenshotTest, UnknownWindowsAndControlsAreReported) {
    std::string out = (dir / "x.png").string();
    EXPECT_THROW(screenshot::take(args({"--out", out, "--window", "KVX2M_99_nessuna"})), std::runtime_error);
    EXPECT_THROW(screenshot::take(args({"--out", out, "--click", "main:no_such_button"})), std::runtime_error);
    // Neither failed run may leave a picture behind.
    EXPECT_FALSE(fs::exists(out));
}

// A click lands where the control shows: on the Excel window the options panel lies over the export
// button until "Continua", and "esci" stands over the window's frame.
TEST_F(ScreenshotTest, AClickReachesOnlyAControlThatIsNotCovered) {
    const fs::path prepared = dir / "prepared";
    screenshot::install_tree(prepared, shell::profile_144(), "GENNAIO 2026");
    // A ranking (its header) enables menu step 7.
    testing_support::write_bytes(prepared / "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2026.cla",
                                 std::string(records::RankingHeader) + "\r\n");
    const std::string out = (dir / "excel.png").string();
    const std::vector<std::string> open_excel = {"--folder", prepared.string(), "--out", out, "--set", "month:Combo_anno=2026",
                                                 "--click", "month:OK_mese", "--click", "config:Command2",
                                                 "--click", "main:CLA_mese_excel"};
    // Appends to a copy of the shared opening steps, so both runs below start with the same path
    // to the Excel window.
    auto with = [&](std::vector<std::string> steps) {
        std::vector<std::string> a = open_excel;
        a.insert(a.end(), steps.begin(), steps.end());
        return args(a);
    };
    // A try block instead of EXPECT_THROW, because the text must show that the click failed for
    // being covered and not for an unknown name.
    try {
        screenshot::take(with({"--click", "excel:crea_cla_band_xls_01"}));
        ADD_FAILURE() << "the export button under the options panel was clicked";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("crea_cla_band_xls_01 failed: a click at its centre: covered by"), std::string::npos)
            << e.what();
    }
    // Confirming the panel first uncovers the rest of the window, so the click on torna_casa gets
    // through and the main window can be saved.
    screenshot::Result r = screenshot::take(with({"--click", "excel:Conferma_stat", "--click", "excel:torna_casa", "--window", "main"}));
    EXPECT_EQ(r.pictures, std::vector<fs::path>{out});
}

}  // namespace
