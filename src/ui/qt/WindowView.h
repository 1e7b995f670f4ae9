// WindowView.h — the Qt side of one window: its top-level widget, menu bar, one widget per
// control, and the changes waiting to be flushed. Internal to the presenter.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <unordered_map>
#include <vector>

#include "ui/Window.h"

class QAction;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTimer;

namespace ui::qt {

class Presenter;
struct ClickReach;

class WindowView final : public QObject, public WindowObserver {
public:
    WindowView(Presenter& presenter, Window& window);
    ~WindowView() override;

    void model_changed(Window& w, Control* control, unsigned aspect_mask) override;
    void refresh_requested(Window& w, Control* control) override;
    void window_gone(Window& w) override;

    // Brings the widgets in step with the model.
    void flush();
    QWidget* top() const { return m_top; }
    QWidget* widget(const Control& c) const;
    QAction* action(const MenuItem& m) const;
    Window& window() const { return m_window; }

    // The client area in pixels: the form's outer size less the decorations and the menu bar,
    // grown to hold every control placed on the window.
    QSize client_size() const;
    // The window on the screen with its caption and borders: the frame the window manager drew,
    // or the decorations the forms were sized with, whichever is larger.
    QRect outer_rect() const;
    // Where a click at the centre of the control's widget lands, the control scrolled into view
    // first.
    ClickReach click_reach(const Control& c, std::optional<QPoint> at = std::nullopt);
    QWidget* client() const { return m_client; }
    // Where the window's controls in use stand on the screen: shown and enabled, each cut to the
    // part of the window on the screen (frames and lines are not controls one uses).
    std::vector<QRect> controls_in_use() const;
    // A window shown without focus stays clear of its owner's controls in use: when a change of
    // the owner put one under it, it is placed again (unless the manager moved it).
    void keep_clear_of_owner();

protected:
    // Keys, mouse clicks, focus and the close box of the window's widgets.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensure_widget(Control& c);
    void wire(Control& c, QWidget* w);
    void sync_window(unsigned mask);
    Qt::WindowFlags window_flags() const;
    void layout_client();
    // The place of the window on the screen, at its first show (a window shown without focus:
    // at each show): centred, by its owner, or where the form says; always with its caption and
    // menu bar on the screen.
    void place();
    // An owned window's place: beside its owner when there is room; else over the owner where
    // it covers none of the owner's caption, menus and controls in use, the nearest such place to
    // the owner's lower right corner; else over that corner, below the caption and menu bar.
    QPoint by_owner(QSize outer) const;
    void rebuild_menus();
    void fill_menu(QMenu* menu, MenuItem& item);
    void sync_action(MenuItem& m);
    void sync_timer(Timer& t);
    void repaint_now(QWidget* w, bool throttled);
    // Runs a user action through the presenter (model first, then flush).
    void act(const std::function<void()>& f);
    Control* control_of(QObject* o) const;
    bool key_event(Control* c, QEvent* event);

    Presenter& m_presenter;
    Window& m_window;
    QPointer<QWidget> m_top;
    QMenuBar* m_menu_bar = nullptr;
    QScrollArea* m_scroll = nullptr;  // shows the client area, with scroll bars when it is larger than the screen
    QWidget* m_client = nullptr;
    std::unordered_map<const Control*, QWidget*> m_widgets;
    std::unordered_map<const QObject*, Control*> m_controls;
    std::unordered_map<const Control*, QTimer*> m_timers;
    std::unordered_map<const MenuItem*, QAction*> m_actions;
    std::unordered_map<const Control*, unsigned> m_dirty;
    unsigned m_window_dirty = 0;
    bool m_syncing = false;
    bool m_placed = false;
    QPoint m_placed_at;  // where place() put the client area last
    bool m_forwarding_key = false;
    bool m_gone = false;  // the window was unloaded or destroyed
    QElapsedTimer m_last_repaint;
};

}  // namespace ui::qt
