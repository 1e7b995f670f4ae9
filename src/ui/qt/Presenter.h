// Presenter.h — shows every ui::Window as a real top-level Qt window and keeps both sides in
// step: model changes are collected per control and flushed to the widgets after each event
// handler (and at refresh points), while the user's clicks, keys, edits, selections and the
// timers go to the model's handlers, model first.
//
// One presenter serves the process; it installs itself as the window host while it lives.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QPoint>
#include <QRect>

#include "ui/Window.h"

class QWidget;
class QAction;
class QObject;

namespace ui::qt {

class WindowView;

// Where a click at the centre of a control lands.
struct ClickReach {
    bool reached = false;               // the control, or a widget inside it
    const Control* instead = nullptr;   // the control that stands there instead, if any
    std::string why;                    // what stands there: "covered by Frame1", "not shown", ...
};

class Presenter final : public WindowHost {
public:
    Presenter();
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    static Presenter* instance();

    void present(Window& w) override;

    // Brings every widget in step with its model now.
    void flush();

    // Runs a model action on behalf of the user (a click, a key, a tick), then flushes. A
    // run-time error that no handler caught ends the program after a message, as the
    // original's did; a user action on a control that is no longer reachable is ignored.
    void user_action(const Window* w, const std::function<void()>& action);
    bool in_handler() const { return m_depth > 0; }

    // The widgets, for tests: of a control, of a window, of a menu item (nullptr when the window
    // was never shown).
    QWidget* widget(const Control& c) const;
    QWidget* top_level(const Window& w) const;
    QAction* action(const MenuItem& m) const;
    // The window on the screen with its caption and borders (empty when never shown).
    QRect outer_rect(const Window& w) const;
    // Where a click at the centre of the control lands, the control scrolled into view first.
    // Tests and the screenshot tool click through it, so that a covered control fails there.
    ClickReach click_reach(const Control& c) const;
    // The same at a point of the control's widget (its own pixels).
    ClickReach click_reach(const Control& c, QPoint at) const;
    // The client area of a shown window (what its controls are placed in).
    QWidget* client_area(const Window& w) const;

    // Whether timer ticks and user input are held back (while input is collected for the ESC
    // hook from inside a handler).
    void set_input_blocked(bool v) { m_input_blocked = v; }
    bool input_blocked() const { return m_input_blocked; }

    // Called by a view: a flush is needed after the current event.
    void schedule_flush();
    // Called by a view whose window is gone.
    void forget(const Window& w);
    WindowView* view(const Window* w) const;

private:
    std::map<const Window*, std::unique_ptr<WindowView>> m_views;
    std::unique_ptr<QObject> m_context;
    bool m_flush_pending = false;
    bool m_input_blocked = false;
    int m_depth = 0;
};

}  // namespace ui::qt
