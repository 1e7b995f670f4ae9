// ESC through real key events: a press before a batch, or one whose release was lost, does not
// stop the next batch; a press during a batch stops it after the log being read, once.
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include "OnScreen.h"
#include "intake/IntakeFixture.h"
#include "sys/EscapeKey.h"

namespace {

using namespace intake_testing;

struct BatchSite {
    BatchSite() {
        site.platform.escape = std::make_unique<sys::WindowEscapeKey>();
        sys::EscapeKey* key = site.platform.escape.get();
        ui::qt::set_escape_hook([key] { key->note_escape_pressed(); }, [key] { key->note_escape_released(); });
        for (const char* call : {"QQ1ABC", "QQ1DEF", "QQ1GHI", "QQ1JKL"})
            site.put(std::string("2IT_") + call + ".edi", with_line(base_log(), 4, std::string("PCall=") + call));
        site.ready();
        site.app().on_collect_input = [this] {
            ++collected;
            if (on_collect) on_collect(collected);
            ui::qt::collect_pending_input();
        };
        onscreen::settle();
    }
    // Starts a batch with Turbo ticked.
    void batch() {
        site.main().turbo.set_value(1);
        site.read_log();
    }
    QWidget* main_widget() { return screen.top(site.main()); }

    onscreen::Screen screen;  // before the site, so that the site's windows are shown on it
    Site site;
    int collected = 0;
    std::function<void(int)> on_collect;
};

TEST(EscapeKeyOnScreen, EscBeforeABatchLeavesEveryLogToIt) {
    // Pressed and released (closing a menu), or pressed with its release lost (let go over
    // another program): neither stops a batch started afterwards.
    for (bool released : {true, false}) {
        BatchSite b;
        ASSERT_NE(b.main_widget(), nullptr);
        if (released) QTest::keyClick(b.main_widget(), Qt::Key_Escape);
        else QTest::keyPress(b.main_widget(), Qt::Key_Escape);
        b.batch();
        EXPECT_TRUE(b.site.input_files().empty()) << "released " << released;
        EXPECT_EQ(b.collected, 4);
    }
}

TEST(EscapeKeyOnScreen, EscDuringABatchStopsItAfterTheCurrentLogAndCountsOnce) {
    BatchSite b;
    b.on_collect = [&](int n) {
        // While the first log is read, the manager presses ESC (queued until the next poll).
        if (n == 2) {
            QCoreApplication::postEvent(b.main_widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(b.main_widget(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        }
    };
    b.batch();
    // The log chosen when ESC was seen is still read and inserted; the other two wait.
    EXPECT_EQ(b.site.input_files(), (std::vector<std::string>{"2IT_QQ1GHI.edi", "2IT_QQ1JKL.edi"}));
    EXPECT_FALSE(b.site.main().turbo.is_checked());
    // The next batch reads both.
    b.on_collect = nullptr;
    b.batch();
    EXPECT_TRUE(b.site.input_files().empty());
}

// A key the manager presses reaches the window system's window first (then the focused widget):
// while the batch holds input back, ESC is still seen there, pressed once, held down (its
// auto-repeat) or pressed several times, and stops the batch after the log being read.
TEST(EscapeKeyOnScreen, EscAtTheWindowDuringABatchStopsIt) {
    struct Case {
        const char* how;
        int presses;
        bool held;
    };
    for (const Case c : {Case{"pressed once", 1, false}, Case{"held down", 1, true}, Case{"pressed six times", 6, false}}) {
        SCOPED_TRACE(c.how);
        BatchSite b;
        QWindow* window = b.main_widget()->windowHandle();
        ASSERT_NE(window, nullptr);
        b.on_collect = [&](int n) {
            if (n != 2) return;
            for (int i = 0; i < c.presses; ++i) {
                QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                if (c.held)
                    for (int r = 0; r < 5; ++r)
                        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier,
                                                                          QString(), true));
                QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
            }
        };
        b.batch();
        EXPECT_EQ(b.site.input_files(), (std::vector<std::string>{"2IT_QQ1GHI.edi", "2IT_QQ1JKL.edi"}));
        EXPECT_FALSE(b.site.main().turbo.is_checked());
    }
}

}  // namespace
