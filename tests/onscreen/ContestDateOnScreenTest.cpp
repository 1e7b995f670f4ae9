// Step 3's contest-date box on the screen, answered with the keyboard as the manager does: a day
// of the contest month other than the contest's own is not taken on Enter. The question that
// follows it has No as its default button, the box comes back with the contest's day, and the
// good log of that day is read and inserted.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "OnScreen.h"
#include "intake/IntakeFixture.h"
#include "ui/qt/QtDialogs.h"

namespace {

using namespace intake_testing;

TEST(ContestDateOnScreen, AWrongDayTypedInTheBoxEndsWithTheContestsDayAndTheLogInserted) {
    onscreen::Screen screen;
    ui::qt::QtDialogs shown("orvik144");
    Site site;
    site.shown_dialogs = &shown;
    site.ready("GENNAIO 2025", nullptr);
    Lines log = base_log();  // the base log's QSOs moved to the contest's day, 19 January 2025
    for (std::size_t n = kFirstRecord; n < kEndLine; ++n) log[n - 1] = "250119" + log[n - 1].substr(6);
    site.put("2IT_QQ1ABC.edi", with_line(log, 3, "TDate=20250119;20250119"));

    // The manager: types "2IT 250112" over the proposal and presses Enter, then Enter on whatever
    // comes (the question, the box again).
    std::vector<std::string> seen;
    bool typed = false;
    QTimer manager;
    QObject::connect(&manager, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QInputDialog*>(modal)) {
            seen.push_back("box: " + box->textValue().toStdString());
            if (!typed) {
                auto* edit = box->findChild<QLineEdit*>();
                ASSERT_NE(edit, nullptr);
                edit->selectAll();
                QTest::keyClicks(edit, "2IT 250112");
                typed = true;
            }
            QTest::keyClick(box, Qt::Key_Return);
        } else if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back("question: " + question->text().toStdString());
            if (const char* dir = std::getenv("ORVIK_ONSCREEN_PICTURES"))
                question->grab().save(QString::fromStdString(std::string(dir) + "/contest-day-question.png"));
            QTest::keyClick(question, Qt::Key_Return);
        }
    });
    manager.start(20);
    site.read_log();
    manager.stop();

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "box: 2IT 250119");
    EXPECT_NE(seen[1].find("il contest di gennaio 2025 è il 2025-01-19,"), std::string::npos) << seen[1];
    EXPECT_EQ(seen[2], "box: 2IT 250119") << "Enter on the question is No: the box again, with the contest's day";
    EXPECT_EQ(site.category_file("2IT data contest.dat"), "2IT 250119\r\n");
    EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));  // read and inserted
    EXPECT_TRUE(site.review_files().empty()) << "no good log refused";
    EXPECT_TRUE(site.input_files().empty());
}

}  // namespace
