// The close box of a window on the screen: the window system's close reaches the window's own
// close (ui::Window::user_close), which decides what the window does; the widget is never closed
// behind the window's back. The checks window's close goes back to the main window, as ESC does.
#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>

#include "OnScreen.h"
#include "checks/ChecksWindow.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/ShellFixture.h"

namespace {

class CloseBoxOnScreen : public shell_testing::ShellTest {
protected:
    // The close box pressed: the window system's close event, delivered as QTest delivers the
    // window system's key events (spontaneous, through the application's notify).
    void press_close_box(const ui::Window& w) {
        QWidget* top = screen.top(w);
        ASSERT_NE(top, nullptr);
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::instance()->notify(top, &close);
        onscreen::settle();
    }
    onscreen::Screen screen;
};

TEST_F(CloseBoxOnScreen, TheChecksWindowsCloseBoxGoesBackToTheMainWindow) {
    make_installed_tree("GENNAIO 2025");
    ASSERT_FALSE(start());
    app().month_window().Combo_anno.set_text("2025");
    app().month_window().OK_mese.click();
    app().config_window().Command2.click();  // the options summary, closed
    shell::MainWindow& main = app().main_window();
    ASSERT_TRUE(main.is_visible());
    main.controlla_locatori_Click();  // menu step 4
    checks::ChecksWindow& checks = app().checks_window();
    onscreen::settle();
    ASSERT_TRUE(checks.is_visible());
    ASSERT_FALSE(main.is_visible());
    ASSERT_TRUE(screen.top(checks)->isVisible());

    press_close_box(checks);
    EXPECT_FALSE(checks.is_visible());
    EXPECT_FALSE(screen.top(checks)->isVisible());
    EXPECT_TRUE(main.is_visible());
    EXPECT_TRUE(screen.top(main)->isVisible());
}

}  // namespace
