// Windows the manager must answer stay above the window that owns them: the presenter makes the
// owner their transient parent before they are first shown, and shows a modal window modal.
#include <QWindow>

#include "OnScreen.h"
#include "shell/ConfigWindow.h"
#include "shell/InfoWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/ShellFixture.h"

namespace {

// Drives the real windows through the Qt presenter and compares native window handles, since the
// transient parent that keeps one window above another belongs to QWindow, not QWidget. Each test
// starts the program on an installed tree and lets events settle before it reads the screen.
class OwnedWindows : public shell_testing::ShellTest {
protected:
    // Null when the window has no widget on the screen, or when Qt has not yet created its native
    // window.
    QWindow* handle(const ui::Window& w) {
        QWidget* top = screen.top(w);
        return top ? top->windowHandle() : nullptr;
    }
    onscreen::Screen screen;
};

TEST_F(OwnedWindows, TheMonthWindowAndTheOptionsSummaryStayAboveTheMainWindow) {
    make_installed_tree("GENNAIO 2025");
    ASSERT_FALSE(start());
    onscreen::settle();
    shell::MainWindow& main = app().main_window();
    // Stops the test on null: a window without a transient parent would otherwise equal a missing
    // main handle and pass.
    ASSERT_NE(handle(main), nullptr);
    ASSERT_NE(handle(app().month_window()), nullptr);
    EXPECT_EQ(handle(app().month_window())->transientParent(), handle(main));
    EXPECT_EQ(screen.top(app().month_window())->windowType(), Qt::Dialog);
    EXPECT_EQ(screen.top(main)->windowType(), Qt::Window);
    EXPECT_TRUE(screen.top(app().month_window())->isVisible());

    // Confirming the month replaces the month window with the options summary, which must get the
    // same owner.
    app().month_window().Combo_anno.set_text("2025");
    app().month_window().OK_mese.click();
    onscreen::settle();
    ASSERT_NE(handle(app().config_window()), nullptr);
    EXPECT_EQ(handle(app().config_window())->transientParent(), handle(main));
    EXPECT_EQ(screen.top(app().config_window())->windowType(), Qt::Dialog);
    EXPECT_FALSE(screen.top(app().month_window())->isVisible());
}

TEST_F(OwnedWindows, AModalWindowIsShownModalWithItsOwner) {
    make_installed_tree("GENNAIO 2025");
    ASSERT_FALSE(start());
    onscreen::settle();
    shell::MainWindow& main = app().main_window();
    shell::InfoWindow& info = app().info_window();
    // The call returns with the window still open, so its state can be read below.
    info.show(ui::ShowMode::Modal, &main);
    onscreen::settle();
    ASSERT_NE(handle(info), nullptr);
    EXPECT_EQ(screen.top(info)->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(handle(info)->transientParent(), handle(main));
    EXPECT_EQ(screen.top(info)->windowType(), Qt::Dialog);
}

}  // namespace
