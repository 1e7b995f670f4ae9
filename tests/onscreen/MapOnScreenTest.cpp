// The maps of the statistics window as the manager sees them: every map's whole picture can be
// reached with the scroll bars of the drawing surface (Map 4's picture is taller than the surface,
// and its southern squares and the drawings there were out of sight).
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

#include "OnScreen.h"
#include "maps/Pictures.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/ShellFixture.h"
#include "stats/StatisticsWindow.h"
#include "stats/StatsFixture.h"

namespace {

class MapOnScreen : public shell_testing::ShellTest {
protected:
    // The statistics computed and the map frame shown, as the manager reaches it.
    stats::StatisticsWindow& map_frame() {
        make_installed_tree("GENNAIO 2024");
        stats_testing::write_small_category(dir.path());
        EXPECT_FALSE(start());
        app().month_window().OK_mese.click();
        app().config_window().Command2.click();
        app().main_window().statistiche_Click();
        stats::StatisticsWindow& w = app().statistics_window();
        w.calcola_qso.click();
        w.mappa.click();
        onscreen::settle();
        return w;
    }

    // The scroll bars of the surface's view moved to (h, v) as the manager drags them (none when
    // the surface has no view of its own); then the colour that the window shows at the point
    // (x, y) of the surface, or a text saying why it is not in sight.
    std::string seen_at(const ui::PictureBox& surface, int h, int v, int x, int y, QColor& colour) {
        QWidget* w = screen.widget(surface);
        if (!w) return "the surface is not shown";
        QWidget* canvas = w;
        QWidget* view = w;
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->horizontalScrollBar()->setValue(h < 0 ? area->horizontalScrollBar()->maximum() : h);
            area->verticalScrollBar()->setValue(v < 0 ? area->verticalScrollBar()->maximum() : v);
            canvas = area->widget();
            view = area->viewport();
        }
        onscreen::settle();
        const QPoint in_view = canvas->mapTo(view, QPoint(x, y));
        if (!view->rect().contains(in_view)) return "out of sight";
        QWidget* top = screen.top(surface.window());
        const QImage shot = top->grab().toImage();
        const QPoint in_top = view->mapTo(top, in_view);
        colour = shot.pixelColor(in_top);
        return {};
    }

    onscreen::Screen screen;
};

QColor qcolor(ui::Color c) { return QColor(c.r, c.g, c.b); }

TEST_F(MapOnScreen, EveryMapsWholePictureCanBeScrolledTo) {
    stats::StatisticsWindow& w = map_frame();
    auto& frame = w.map_frame;
    for (int n = 1; n <= 7; ++n) {
        frame.Option[static_cast<std::size_t>(n - 1)]->click();
        onscreen::settle();
        const ui::Raster& picture = frame.holder_picture(maps::picture_of(maps::Map(n)));
        ASSERT_FALSE(picture.empty());
        const int right = picture.width() - 1, bottom = picture.height() - 1;
        // The four corners of the picture, each with the scroll bars at the end that shows it,
        // and a row of its last line.
        struct Corner {
            int h, v, x, y;
        };
        for (const Corner& c : {Corner{0, 0, 0, 0}, Corner{-1, 0, right, 0}, Corner{0, -1, 0, bottom},
                                Corner{-1, -1, right, bottom}, Corner{-1, -1, right - 100, bottom},
                                Corner{0, -1, 300, bottom - 1}}) {
            QColor seen;
            const std::string why = seen_at(w.Picture1, c.h, c.v, c.x, c.y, seen);
            EXPECT_EQ(why, "") << "Map " << n << ", the picture's point " << c.x << "," << c.y;
            if (why.empty()) {
                EXPECT_EQ(seen, qcolor(picture.pixel(c.x, c.y))) << "Map " << n << ", the picture's point " << c.x << "," << c.y;
            }
        }
    }
}

// Map 4's south: an entrant of the JM rows is drawn where the manager can scroll to it.
TEST_F(MapOnScreen, Map4ShowsTheDotsOfItsSouthernSquares) {
    stats::StatisticsWindow& w = map_frame();
    auto& frame = w.map_frame;
    frame.Option[3]->click();
    frame.Check_part.set_value(1);
    frame.check_squares.set_value(0);
    frame.esegui.click();
    onscreen::settle();
    // IS0QQQ of the small category, JM49CC: x = -360 + 120 * 4 + 11, y = 1140 - 60 * 9 - 7.
    const int x = 131, y = 593;
    EXPECT_EQ(frame.Grid_field.cell_text(10, 1), "1") << "JM counted";
    QColor seen;
    ASSERT_EQ(seen_at(w.Picture1, 0, -1, x, y, seen), "");
    EXPECT_EQ(seen, QColor(255, 0, 0)) << "the entrant's red dot";
}

// A click on the picture of a scrolled view is the box's Click, once (the view's own widgets pass
// no second one on).
TEST_F(MapOnScreen, AClickOnTheScrolledPictureIsTheBoxsOnce) {
    stats::StatisticsWindow& w = map_frame();
    w.map_frame.Option[3]->click();
    onscreen::settle();
    auto* area = qobject_cast<QScrollArea*>(screen.widget(w.Picture1));
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    int clicks = 0;
    w.Picture1.on_click = [&] { ++clicks; };
    QTest::mouseClick(area->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 600));
    onscreen::settle();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
