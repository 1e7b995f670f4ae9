// Names of files with accented letters as the manager sees them: the file systems the program
// runs on write names in UTF-8, and the steps' lists, folder lists, boxes and messages show them as
// written ("città perché", never "cittÃ  perchÃ©"); a name the program itself wrote from its
// Windows-1252 text shows as that text. The files themselves are found, read and moved by their
// names as the file system gives them.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QListWidget>

#include "OnScreen.h"
#include "checks/ChecksWindow.h"
#include "ranking/RankingRows.h"
#include "shell/MainWindow.h"
#include "intake/IntakeFixture.h"
#include "prep/PrepFixture.h"
#include "prep/RecalcWindow.h"
#include "prep/RenameWindow.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/Widgets.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// The rows of a list as the manager reads them, indentation taken away.
std::vector<std::string> rows(QWidget* w) {
    auto* l = qobject_cast<QListWidget*>(w);
    std::vector<std::string> r;
    if (!l) return r;
    for (int i = 0; i < l->count(); ++i) r.push_back(l->item(i)->text().trimmed().toStdString());
    return r;
}

bool shows(const std::vector<std::string>& shown, const std::string& utf8) {
    return std::find(shown.begin(), shown.end(), utf8) != shown.end();
}

// A name as the program writes it from its own text ("città" in Windows-1252: not UTF-8).
const std::string kProgramWrittenName = "Log di QQ3FMT citt\xE0.edi";

class FileNamesOnScreen : public prep_testing::PrepTest {
protected:
    FileNamesOnScreen() {
        // The program itself in a folder with an accented name.
        platform.fake_program_folder.folder = dir.path() / "Programma città";
        fs::create_directories(root());
    }
    onscreen::Screen screen;
};

TEST_F(FileNamesOnScreen, TheRecalculationListsAndFolderListShowTheNamesAsWritten) {
    drop(prep_testing::kRecalcFolder, "Log di QQ3FMT città perché.edi", "x\r\n");
    drop(prep_testing::kRecalcFolder, kProgramWrittenName, "x\r\n");
    start_program();
    app().main_window().restore_1KM->click();
    auto& w = app().recalc_window();
    onscreen::settle();
    const std::vector<std::string> files = rows(screen.widget(w.vb6file));
    EXPECT_TRUE(shows(files, "Log di QQ3FMT città perché.edi")) << files.size();
    EXPECT_TRUE(shows(files, "Log di QQ3FMT città.edi"));
    EXPECT_TRUE(shows(rows(screen.widget(w.vb6dir)), "Programma città"));
    // The list keeps the names the file system gave: the files are found by them.
    for (const std::string& name : w.vb6file.items())
        EXPECT_TRUE(fs::exists(root() / prep_testing::kRecalcFolder / name)) << name;
}

// The checks window with the program in an accented folder: the (hidden) label of the ranking
// under check, whose text the window's caption takes, holds its path as written, and the
// ranking-only view, which works on that file, lists its rows and names it.
TEST_F(FileNamesOnScreen, TheRankingUnderCheckIsNamedAsWrittenAndItsViewFindsTheFile) {
    const std::string ranking = "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla";
    put(ranking, ranking_testing::kHeader + "\r\n" + ranking_testing::row("QQ1AA") + "\r\n");
    start_program();
    app().main_window().controlla_locatori_Click();  // menu step 4
    auto& w = app().checks_window();
    w.Option3.click();
    onscreen::settle();
    auto* label = qobject_cast<QLabel*>(screen.widget(w.bandaesame));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), (root() / ranking).string());
    w.Visualizza_solo_classifica->click();
    EXPECT_EQ(w.visualizza_classifica.count(), 2);
    onscreen::settle();
    EXPECT_EQ(qobject_cast<QLineEdit*>(screen.widget(w.Text1))->text().toStdString(),
              "2IT Classifica Mensile 144 gennaio 2025");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{});
}

TEST_F(FileNamesOnScreen, TheRenameListsShowTheNamesAsWrittenAndOpenTheirFiles) {
    // Two logs of one station: the second, with an accented name, is set aside as a duplicate.
    const auto log = [](const std::string& call) {
        return prep_testing::crlf(prep_testing::edi_log("PCall=" + call, "PWWLo=JN45AB",
                                                        {prep_testing::qso("QQ2AB", "JN55AA")},
                                                        "[END; recalculated for KVX][END;]"));
    };
    drop(prep_testing::kRecalculatedFolder, "a.edi", log("qq1abc"));
    drop(prep_testing::kRecalculatedFolder, "b città perché.edi", log("QQ1ABC"));
    start_program();
    app().main_window().Rinomina_ita->click();
    auto& w = app().rename_window();
    w.rinomina.click();
    onscreen::settle();
    const std::string copy = "00_b città perché.edi Call doppio 1";
    EXPECT_EQ(rows(screen.widget(w.List1)), std::vector<std::string>{copy});
    EXPECT_EQ(rows(screen.widget(w.List2)), (std::vector<std::string>{copy, "2IT_qq1abc.edi"}));
    // A click on the copy shows its lines: the list's name opens the file.
    w.List2.user_select(0);
    EXPECT_EQ(w.List1.count(), static_cast<int>(base::read_lines(root() / prep_testing::kInputFolder / copy).size()));
    EXPECT_GT(w.List1.count(), 30);
}

TEST(FileNamesOnScreenIntake, StepThreeListsReadsAndNamesTheLogAsWritten) {
    using namespace intake_testing;
    onscreen::Screen screen;
    Site site;
    const std::string name = "2IT_QQ3FMT città perché.edi";
    const Lines lines = with_line(base_log(), 28, "CQSOs=4;1");  // valid QSOs short of the records
    site.put(name, lines);
    site.put("2IT_QQ3FMT citt\xE0 b.edi", base_log());
    site.ready();
    auto& m = site.main();
    m.Inserire_log->click();
    onscreen::settle();
    const std::vector<std::string> listed = rows(screen.widget(m.File1));
    EXPECT_EQ(listed, (std::vector<std::string>{"2IT_QQ3FMT città b.edi", name}));

    // Read by the dialog's choice: the log is found, refused, and named as written.
    m.Check_AUT_entry.set_value(0);
    site.dialogs.answer_open((site.dir / "03 Log da inserire" / name).string()).answer_message();
    site.read_log();
    ASSERT_TRUE(site.dialogs.all_answered());
    const std::string seen = ui::qt::display_text(site.dialogs.messages().at(0));
    EXPECT_NE(seen.find("nel log di " + name + "\n"), std::string::npos) << seen;
    EXPECT_EQ(site.review_files(), std::vector<std::string>{name + " -_- correggi qso.edi"});
    EXPECT_EQ(site.reviewed(name + " -_- correggi qso.edi"), join_crlf(lines));
    onscreen::settle();
    EXPECT_EQ(qobject_cast<QLineEdit*>(screen.widget(m.ultimo_call))->text().toStdString(), name);
    EXPECT_EQ(qobject_cast<QLineEdit*>(screen.widget(m.Nomedelfile))->text().toStdString(),
              (site.dir / "03 Log da inserire" / name).string());
}

TEST(FileNamesOnScreenIntake, TheOpenDialogGivesThePathOfTheFileChosen) {
    // The manager picks a log with an accented name in a folder with an accented name: the path
    // handed to the reader is the file's.
    onscreen::Screen screen;
    testing_support::TempDir dir;
    const fs::path folder = dir.path() / "Programma città" / "03 Log da inserire";
    fs::create_directories(folder);
    const fs::path log = folder / "2IT_QQ3FMT perché.edi";
    testing_support::write_bytes(log, "x\r\n");
    ui::qt::QtDialogs dialogs("Orvik");
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->directory().absolutePath().toStdString(), folder.string());  // the folder asked for
        d->selectFile(QString::fromUtf8(log.string()));
        static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, which checks the choice
    });
    ui::FileDialogOptions o;
    o.initial_folder = folder.string();
    o.filter = "fileedi (*.edi)|*.edi";
    const std::optional<std::string> chosen = dialogs.open_file(o);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, log.string());
    EXPECT_TRUE(fs::exists(*chosen));
}

}  // namespace
