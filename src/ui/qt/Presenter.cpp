// Presenter.cpp — the window host of the process: one view per window shown, flushes, the
// user's actions, and the application-wide ESC hook.
#include "ui/qt/Presenter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QTimer>

#include "ui/qt/Run.h"
#include "ui/qt/WindowView.h"
#include "ui/qt/Widgets.h"

namespace ui::qt {
namespace {

Presenter* g_presenter = nullptr;
std::function<void()> g_escape_hook;
std::function<void()> g_escape_release_hook;

bool is_user_input(QEvent::Type t) {
    switch (t) {
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: case QEvent::ContextMenu: case QEvent::TouchBegin:
            return true;
        default:
            return false;
    }
}

// Sees every event of the application: reports ESC presses to the hook, and holds user input
// back while input is collected from inside a handler.
class ApplicationFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool blocked = g_presenter && g_presenter->input_blocked();
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escape_seen(watched, static_cast<QKeyEvent*>(event), m_press, g_escape_hook, blocked);
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escape_seen(watched, static_cast<QKeyEvent*>(event), m_release, g_escape_release_hook, blocked);
        if (blocked) {
            if (is_user_input(event->type())) return true;
            if (event->type() == QEvent::Close && event->spontaneous()) return true;
        }
        return false;
    }

private:
    // The key event last reported, and the widget that last received it.
    struct Seen {
        const QKeyEvent* event = nullptr;
        QPointer<QWidget> receiver;
    };
    // A key event reaches the window system's window, then the focused widget, then travels up to
    // its parents while nobody takes it: count it once, at the first widget that receives it. While
    // input is held back the key goes no further than the window (this filter takes it there), so
    // it is counted there: a batch that collects input between its logs sees ESC pressed.
    static void escape_seen(QObject* watched, const QKeyEvent* ke, Seen& last, const std::function<void()>& hook,
                            bool blocked) {
        if (ke->isAutoRepeat()) return;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) {
            if (blocked && watched->isWindowType() && hook) hook();
            return;
        }
        if (ke == last.event && last.receiver && w->isAncestorOf(last.receiver)) {
            last.receiver = w;
            return;
        }
        last.event = ke;
        last.receiver = w;
        if (hook) hook();
    }
    Seen m_press, m_release;
};

ApplicationFilter* g_filter = nullptr;

}  // namespace

void set_escape_hook(std::function<void()> pressed, std::function<void()> released) {
    g_escape_hook = std::move(pressed);
    g_escape_release_hook = std::move(released);
}

Presenter::Presenter() : m_context(std::make_unique<QObject>()) {
    g_presenter = this;
    set_window_host(this);
    if (!g_filter && QCoreApplication::instance()) {
        g_filter = new ApplicationFilter;
        QCoreApplication::instance()->installEventFilter(g_filter);
    }
}

Presenter::~Presenter() {
    for (auto& [w, v] : m_views) const_cast<Window*>(w)->set_observer(nullptr);
    m_views.clear();
    if (window_host() == this) set_window_host(nullptr);
    if (g_presenter == this) g_presenter = nullptr;
    if (g_filter) {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(g_filter);
        delete g_filter;
        g_filter = nullptr;
    }
}

Presenter* Presenter::instance() { return g_presenter; }

void Presenter::present(Window& w) {
    if (m_views.count(&w)) return;
    auto view = std::make_unique<WindowView>(*this, w);
    WindowView* v = view.get();
    m_views[&w] = std::move(view);
    w.set_observer(v);
}

WindowView* Presenter::view(const Window* w) const {
    auto it = m_views.find(w);
    return it == m_views.end() ? nullptr : it->second.get();
}

void Presenter::forget(const Window& w) {
    auto it = m_views.find(&w);
    if (it == m_views.end()) return;
    WindowView* v = it->second.release();
    m_views.erase(it);
    if (v->top()) v->top()->hide();
    // The view may be on the stack (a handler that unloads its own window): delete it later.
    v->deleteLater();
}

void Presenter::flush() {
    for (auto& [w, v] : m_views) v->flush();
    // Every owner in step: the windows shown without focus get out of the way of what changed.
    for (auto& [w, v] : m_views) v->keep_clear_of_owner();
}

void Presenter::schedule_flush() {
    if (m_flush_pending) return;
    m_flush_pending = true;
    QTimer::singleShot(0, m_context.get(), [this] {
        m_flush_pending = false;
        flush();
    });
}

void Presenter::user_action(const Window* w, const std::function<void()>& action) {
    if (!view(w)) return;
    ++m_depth;
    try {
        action();
    } catch (const NotReachable&) {
        // The widget was a step ahead of the model (say, a click on a button just disabled).
    } catch (const std::exception& e) {
        --m_depth;
        // A run-time error that no handler caught ends the program, as in the original.
        QMessageBox::critical(nullptr, QString(), QString::fromStdString("Errore di run-time:\n") + qstr(e.what()));
        end_process(1);
    }
    --m_depth;
    flush();
}

QWidget* Presenter::widget(const Control& c) const {
    WindowView* v = view(&c.window());
    return v ? v->widget(c) : nullptr;
}

QWidget* Presenter::top_level(const Window& w) const {
    WindowView* v = view(&w);
    return v ? v->top() : nullptr;
}

QRect Presenter::outer_rect(const Window& w) const {
    WindowView* v = view(&w);
    return v ? v->outer_rect() : QRect();
}

ClickReach Presenter::click_reach(const Control& c) const {
    WindowView* v = view(&c.window());
    return v ? v->click_reach(c) : ClickReach{false, nullptr, "its window was never shown"};
}

ClickReach Presenter::click_reach(const Control& c, QPoint at) const {
    WindowView* v = view(&c.window());
    return v ? v->click_reach(c, at) : ClickReach{false, nullptr, "its window was never shown"};
}

QWidget* Presenter::client_area(const Window& w) const {
    WindowView* v = view(&w);
    return v ? v->client() : nullptr;
}

QAction* Presenter::action(const MenuItem& m) const {
    WindowView* v = view(&m.window());
    return v ? v->action(m) : nullptr;
}

}  // namespace ui::qt
