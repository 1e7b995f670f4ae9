// Windows: loading at the first reference, hiding with the state kept, modality, names, and
// the notifications that a presenter receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/WindowSlot.h"

namespace {

// A window whose Load leaves traces: it counts in the caller's integer and turns num_file from "0"
// to "3", so the text alone tells whether Load has run. The controls are reference members filled
// by add(), which makes them in the order of declaration.
class WorkWindow final : public ui::Window {
public:
    explicit WorkWindow(int& loads) : ui::Window("KVX2M_14_restore_1km"), m_loads(loads) {}
    ui::TextBox& num_file = add<ui::TextBox>("num_file", "0", {7365, 60, 675, 285});
    ui::CheckBox& Check6 = add<ui::CheckBox>("Check6", "Statistica");
    ui::Label& label0 = add<ui::Label>("Label4(0)", "LIsta Stampanti installate");
    ui::Label& label1 = add<ui::Label>("Label4(1)", "Stampante default ");
    ui::Button& torna_menu = add<ui::Button>("torna_menu", "&Esci");

private:
    void Load() override {
        ++m_loads;
        num_file.set_text("3");
    }
    // Refers to the caller's counter, which must outlive the window. Because it is not part of the
    // window, it goes on counting across an unload and a fresh instance.
    int& m_loads;
};

TEST(WindowTest, LoadsAtFirstReferenceAndRunsLoadOnce) {
    int loads = 0;
    // The slot gets a factory, not a window: nothing is built here, as the next check confirms.
    ui::WindowSlot<WorkWindow> slot([&] { return std::make_unique<WorkWindow>(loads); });
    EXPECT_FALSE(slot.is_loaded());
    // The arrow is the first reference: it runs the factory and then Load, hence "3" rather than
    // the "0" the box was built with.
    EXPECT_EQ(slot->num_file.text(), "3");
    slot->show();
    slot->hide();
    slot->show();
    // A direct load() on a window that is already loaded must not run Load again, or the count
    // below would be 2.
    slot.get().load();
    EXPECT_EQ(loads, 1);
}

TEST(WindowTest, HiddenWindowKeepsItsStateAndShowsAsItWasLeft) {
    int loads = 0;
    ui::WindowSlot<WorkWindow> slot([&] { return std::make_unique<WorkWindow>(loads); });
    slot->show();
    slot->Check6.set_value(1);
    slot->num_file.set_text("7");
    slot->torna_menu.set_enabled(false);
    slot->hide();
    // Asking through the slot does not bring the window back to view; a hidden window can be read
    // and changed.
    EXPECT_FALSE(slot->is_visible());
    slot->show();
    EXPECT_EQ(slot->Check6.value(), 1);
    EXPECT_EQ(slot->num_file.text(), "7");
    EXPECT_FALSE(slot->torna_menu.is_enabled());
    // Still 1: hiding keeps the window loaded. A second Load would also have put num_file back to
    // "3".
    EXPECT_EQ(loads, 1);
}

TEST(WindowTest, UnloadMakesAFreshWindowAtTheNextReference) {
    int loads = 0;
    ui::WindowSlot<WorkWindow> slot([&] { return std::make_unique<WorkWindow>(loads); });
    slot->num_file.set_text("7");
    slot.unload();
    EXPECT_FALSE(slot.is_loaded());
    EXPECT_EQ(slot->num_file.text(), "3");
    // The counter was 1 after the first reference. The "7" went with the old window, and the
    // reference in the line above built and loaded the second.
    EXPECT_EQ(loads, 2);
}

TEST(WindowTest, WindowMayUnloadItselfFromItsOwnHandler) {
    int loads = 0;
    ui::WindowSlot<WorkWindow> slot([&] { return std::make_unique<WorkWindow>(loads); });
    slot->show();
    // The handler is stored in a button of the very window it unloads, so click() must be able to
    // return after the slot has let that window go.
    slot->torna_menu.on_click = [&] { slot.unload(); };
    slot->torna_menu.click();
    EXPECT_FALSE(slot.is_loaded());
}

TEST(WindowTest, ControlsAreFoundByNameWithTheirArrayIndex) {
    int loads = 0;
    WorkWindow w(loads);
    // An array element is found by its full name, index included. The name splits into "Label4"
    // and 1, and the bare "Label4" finds nothing.
    EXPECT_EQ(w.find("Label4(1)"), &w.label1);
    EXPECT_EQ(w.label0.name(), "Label4");
    EXPECT_EQ(w.label0.index(), 0);
    EXPECT_EQ(w.label0.full_name(), "Label4(0)");
    EXPECT_EQ(w.find("Label4"), nullptr);
    EXPECT_EQ(&w.get<ui::TextBox>("num_file"), &w.num_file);
    // The control exists but is a text box: a wrong type is reported like a missing name, not by a
    // null result.
    EXPECT_THROW(w.get<ui::Label>("num_file"), std::out_of_range);
    // Names are unique within a window, whatever the type of the control, so a second num_file is
    // refused.
    EXPECT_THROW(w.add<ui::Label>("num_file"), std::logic_error);
    EXPECT_EQ(w.num_file.geometry(), (ui::Rect{7365, 60, 675, 285}));
}

TEST(WindowTest, ModalWindowBlocksOtherWindowsButNotTheCodeThatShowsIt) {
    int loads = 0;
    WorkWindow main_window(loads), dialog(loads);
    main_window.show();
    std::vector<std::string> order;
    main_window.torna_menu.on_click = [&] {
        dialog.show(ui::ShowMode::Modal, &main_window);
        order.push_back("after show");  // runs at once: show never blocks
    };
    main_window.torna_menu.click();
    EXPECT_EQ(order, (std::vector<std::string>{"after show"}));
    EXPECT_TRUE(dialog.is_modal());
    EXPECT_EQ(dialog.owner(), &main_window);
    EXPECT_FALSE(main_window.is_reachable());
    // A click on a blocked window is an error for the caller, not a silent no-op.
    EXPECT_THROW(main_window.torna_menu.click(), ui::NotReachable);
    EXPECT_NO_THROW(dialog.Check6.click());
    dialog.hide();
    EXPECT_TRUE(main_window.is_reachable());
}

TEST(WindowTest, DisabledOwnerUnderAModelessWindow) {
    int loads = 0;
    WorkWindow main_window(loads), month(loads);
    main_window.show();
    // Disabling the owner blocks its own controls but does not pass on to the window shown over
    // it, which stays reachable.
    main_window.set_enabled(false);
    month.show(ui::ShowMode::Modeless, &main_window);
    EXPECT_TRUE(month.is_reachable());
    EXPECT_FALSE(main_window.torna_menu.is_reachable());
    EXPECT_TRUE(month.torna_menu.is_reachable());
}

// Records what a presenter would be told.
class RecordingObserver final : public ui::WindowObserver {
public:
    // A null control stands for the window itself. A text change of num_file is kept as
    // "num_file:" followed by the number of kText.
    void model_changed(ui::Window&, ui::Control* c, unsigned mask) override {
        changes.push_back((c ? c->full_name() : std::string("window")) + ":" + std::to_string(mask));
    }
    void refresh_requested(ui::Window&, ui::Control* c) override { refreshes.push_back(c ? c->full_name() : "window"); }
    void window_gone(ui::Window&) override { ++gone; }
    std::vector<std::string> changes, refreshes;
    int gone = 0;
};

class RecordingHost final : public ui::WindowHost {
public:
    void present(ui::Window& w) override {
        presented.push_back(w.name());
        // The window reports to an observer from here on, so changes made before its first show go
        // unheard.
        w.set_observer(&observer);
    }
    std::vector<std::string> presented;
    RecordingObserver observer;
};

TEST(WindowTest, PresenterIsAskedOnceAndToldOfEachChange) {
    // Declared outside the inner block so that it outlives the window, whose destruction still
    // calls the observer.
    RecordingHost host;
    ui::set_window_host(&host);
    {
        int loads = 0;
        WorkWindow w(loads);
        w.num_file.set_text("5");  // before the first show: nobody to tell
        w.show();
        // Showing again asks for no second presentation, yet the two shows together leave two
        // state entries for the window.
        w.show();
        w.num_file.set_text("6");
        // Setting the text it already has is no change, so num_file appears once in the list.
        w.num_file.set_text("6");
        // AllowCallback::No does not silence the observer: Check6 is still reported.
        w.Check6.set_value(1, ui::AllowCallback::No);
        w.torna_menu.set_visible(false);
        w.num_file.refresh();
        w.refresh();
        EXPECT_EQ(host.presented, (std::vector<std::string>{"KVX2M_14_restore_1km"}));
        using namespace ui::aspect;
        EXPECT_EQ(host.observer.changes,
                  (std::vector<std::string>{"window:" + std::to_string(kState), "window:" + std::to_string(kState),
                                            "num_file:" + std::to_string(kText), "Check6:" + std::to_string(kValue),
                                            "torna_menu:" + std::to_string(kState)}));
        EXPECT_EQ(host.observer.refreshes, (std::vector<std::string>{"num_file", "window"}));
    }
    EXPECT_EQ(host.observer.gone, 1);
    // The host is a local, so the global pointer to it must be cleared before the test ends.
    ui::set_window_host(nullptr);
}

TEST(WindowTest, WithoutAPresenterRefreshDoesNothing) {
    int loads = 0;
    WorkWindow w(loads);
    w.show();
    EXPECT_NO_THROW(w.refresh());
    EXPECT_NO_THROW(w.num_file.refresh());
}

TEST(WindowTest, ColoursFromTheFormsNumbers) {
    // Red sits in the lowest byte: 0x0080C0FF gives red FF, green C0, blue 80.
    EXPECT_EQ(ui::Color::from_bgr(0x0080C0FF), ui::Color::rgb(0xFF, 0xC0, 0x80));
    EXPECT_EQ(ui::Color::from_bgr(0x008080FF), ui::colors::kLightRed);
    // With the top bit set the number picks a system colour and is not read as three bytes.
    EXPECT_EQ(ui::Color::from_bgr(0x8000000F), ui::colors::kButtonFace);
    EXPECT_EQ(ui::Color::from_bgr(0x80000002), ui::colors::kActiveTitleBar);
    EXPECT_EQ(ui::Color::rgb(1, 2, 3).bgr(), 0x030201u);
}

TEST(WindowTest, ShownAndEnabledFollowTheContainers) {
    int loads = 0;
    WorkWindow w(loads);
    auto& frame = w.add<ui::Frame>("Frame1", "Esporta classifica");
    auto& inner = frame.add<ui::Button>("inner", "x");
    EXPECT_EQ(inner.container(), &frame);
    EXPECT_FALSE(inner.is_shown());  // the window is not shown yet
    w.show();
    EXPECT_TRUE(inner.is_shown());
    // is_visible() is the control's own flag, while is_shown() also needs its containers shown.
    // Hiding the frame changes the second and leaves the first alone.
    frame.hide();
    EXPECT_FALSE(inner.is_shown());
    EXPECT_TRUE(inner.is_visible());
}

}  // namespace
