// A window shown without focus (a window of notices that its owner's handlers fill) stands over
// none of its owner's controls in use and leaves the keyboard with the owner: placed at each show
// where nothing in use stands, and placed again when the owner changes under it, unless the
// manager moved it. The owner is as large as the checks window, larger than the 1366 x 768
// screen, so there is no room beside it.
#include <QScreen>
#include <QWindow>

#include "OnScreen.h"
#include "ui/Window.h"

namespace {

using ui::px;

class Owner final : public ui::Window {
public:
    Owner() : ui::Window("Owner") {
        set_geometry({0, 0, px(1250), px(930)});
        set_centred(true);
    }
    ui::ListBox& rows = add<ui::ListBox>("rows", {px(10), px(40), px(980), px(420)});      // where the ranking stands
    ui::Button& column = add<ui::Button>("column", "column", {px(1000), px(10), px(240), px(880)});
    ui::ListBox& below = add<ui::ListBox>("below", {px(10), px(470), px(980), px(420)});   // where a check's frames stand
};

class Notices final : public ui::Window {
public:
    Notices() : ui::Window("Notices") {
        set_geometry({0, 0, px(600), px(285)});
        set_shown_without_focus(true);
    }
    ui::ListBox& list = add<ui::ListBox>("list", {px(10), px(10), px(580), px(220)});
};

class OwnedWindowPlace : public ::testing::Test {
protected:
    // The controls in use of the owner that the notices window covers, by name.
    std::string covered() {
        onscreen::settle();
        std::string out;
        const QRect outer = screen.presenter.outer_rect(notices);
        for (const auto& [c, seen] : screen.controls_in_use(owner))
            if (seen.intersects(outer)) out += c->name() + " ";
        return out;
    }
    QRect place() {
        onscreen::settle();
        return screen.presenter.outer_rect(notices);
    }
    onscreen::Screen screen;
    Owner owner;
    Notices notices;
};

TEST_F(OwnedWindowPlace, ItCoversNoControlInUseAtEachShowAndWhenTheOwnerChanges) {
    owner.show();
    owner.rows.set_enabled(false);  // a check is under way
    owner.below.set_focus();
    notices.show(ui::ShowMode::Modeless, &owner);
    EXPECT_EQ(covered(), "");
    // The window system is asked not to give it the keyboard (the offscreen platform activates
    // every window it shows, whatever it is asked).
    EXPECT_TRUE(screen.top(notices)->windowHandle()->property("_q_showWithoutActivating").toBool());
    EXPECT_EQ(owner.focused(), &owner.below);
    const QRect over_rows = place();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(over_rows));

    // The check ends: the ranking is in use again, the check's frames are not.
    owner.rows.set_enabled(true);
    owner.below.set_enabled(false);
    EXPECT_EQ(covered(), "");
    EXPECT_NE(place(), over_rows);

    // Shown again after the check's frames are back in use: over the rows once more.
    notices.hide();
    owner.below.set_enabled(true);
    owner.rows.set_enabled(false);
    notices.show(ui::ShowMode::Modeless, &owner);
    EXPECT_EQ(covered(), "");
    EXPECT_EQ(place(), over_rows);
}

TEST_F(OwnedWindowPlace, AWindowTheManagerMovedStaysWhereHePutIt) {
    owner.show();
    owner.rows.set_enabled(false);
    notices.show(ui::ShowMode::Modeless, &owner);
    onscreen::settle();
    QWidget* top = screen.top(notices);
    top->move(top->pos() + QPoint(40, 30));
    const QRect moved = place();
    owner.rows.set_enabled(true);
    owner.below.set_enabled(false);
    EXPECT_EQ(place(), moved);
}

TEST_F(OwnedWindowPlace, WithNoFreePlaceItStandsOverTheOwnersLowerRightCornerBelowItsCaption) {
    owner.show();
    notices.show(ui::ShowMode::Modeless, &owner);  // everything in use
    const QRect at = place();
    const QRect o = screen.presenter.outer_rect(owner);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(at));
    EXPECT_EQ(at.right(), std::min(o.right(), area.right()));
    EXPECT_EQ(at.bottom(), std::min(o.bottom(), area.bottom()));
}

}  // namespace
