// The program's icon: in the information window's icon box and on every window.
#include <set>

#include "OnScreen.h"
#include "shell/InfoWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/ProgramIcon.h"
#include "shell/ShellFixture.h"
#include "ui/qt/Widgets.h"

namespace {

class IconOnScreen : public shell_testing::ShellTest {
protected:
    onscreen::Screen screen;
};

TEST_F(IconOnScreen, TheInformationWindowShowsTheProgramsIcon) {
    make_installed_tree("GENNAIO 2025");
    ASSERT_FALSE(start());
    const ui::Raster icon = shell::program_icon();
    // The colour probes at (16, 20) depend on this size, as the window icons are later read from a
    // 32 by 32 pixmap.
    ASSERT_EQ(icon.width(), 32);
    std::set<std::uint32_t> colours;
    // Each colour is packed into one number so that the set counts distinct ones; 235, 235, 235
    // becomes 0xEBEBEB. Alpha is left out.
    for (const ui::Color& c : icon.pixels()) colours.insert((c.r << 16) | (c.g << 8) | c.b);
    EXPECT_GE(colours.size(), 3u) << "a picture, not a plain square";

    shell::InfoWindow& info = app().info_window();
    info.show(ui::ShowMode::Modal, &app().main_window());
    onscreen::settle();
    EXPECT_EQ(info.picIcon.image().composite(), icon);
    auto* shown = dynamic_cast<ui::qt::PictureWidget*>(screen.widget(info.picIcon));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->image().pixelColor(16, 20), QColor(235, 235, 235)) << "the mast";
    // After OK the window is made again, with its icon.
    info.cmdOK.click();
    // The window is fetched afresh because the earlier reference belongs to the one that OK
    // dismissed.
    EXPECT_EQ(app().info_window().picIcon.image().composite(), icon);
}

TEST_F(IconOnScreen, EveryWindowCarriesTheProgramsIcon) {
    make_installed_tree("GENNAIO 2025");
    // The icon is handed over before the start, so it is in place when the windows are made.
    ui::qt::set_program_icon(shell::program_icon());
    ASSERT_FALSE(start());
    onscreen::settle();
    for (ui::Window* w : std::initializer_list<ui::Window*>{&app().main_window(), &app().month_window()}) {
        QIcon icon = screen.top(*w)->windowIcon();
        ASSERT_FALSE(icon.isNull()) << w->name();
        EXPECT_EQ(icon.pixmap(32, 32).toImage().pixelColor(16, 20), QColor(235, 235, 235)) << w->name();
    }
    // The application object is made once per process and outlives this test, so an icon left on
    // it would carry over into later tests.
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
