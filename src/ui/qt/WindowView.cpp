// WindowView.cpp — one window on the screen: building its widgets, flushing model changes to
// them, and forwarding the user's actions to the model.
#include "ui/qt/WindowView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

#include "base/Text.h"
#include "ui/qt/Presenter.h"
#include "ui/qt/Widgets.h"

namespace ui::qt {
namespace {

// Window decorations of the screens the windows were designed on: a form's size is its outer
// size (caption and borders included), Qt's the client area.
constexpr int kBorderPx = 4;
constexpr int kTitlePx = 22;
// A label or progress bar changed inside a long handler is repainted at most this often.
constexpr int kRepaintEveryMs = 30;

QMargins assumed_decorations() { return QMargins(kBorderPx, kBorderPx + kTitlePx, kBorderPx, kBorderPx); }

// The part of the screen that windows may take (without panels and docks).
QRect available_area() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The point that puts a rectangle of this size inside the area, as near to `at` as it can be;
// a rectangle larger than the area keeps its top-left corner inside it.
QPoint clamped(QPoint at, QSize size, const QRect& area) {
    int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width()));
    int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}

}  // namespace

WindowView::WindowView(Presenter& presenter, Window& window) : m_presenter(presenter), m_window(window) {
    m_top = new QWidget(nullptr, Qt::Window);
    m_top->setObjectName(QString::fromStdString(window.name()));
    m_top->setAttribute(Qt::WA_DeleteOnClose, false);
    m_top->installEventFilter(this);
    m_menu_bar = new QMenuBar(m_top);
    m_scroll = new QScrollArea(m_top);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(false);
    m_client = new QWidget;
    m_scroll->setWidget(m_client);
    m_client->installEventFilter(this);
    for (Control* c : window.controls()) ensure_widget(*c);
    rebuild_menus();
    m_window_dirty = aspect::kAll;
    flush();
}

WindowView::~WindowView() {
    m_gone = true;
    for (auto& [c, t] : m_timers) t->stop();
    delete m_top.data();
}

QWidget* WindowView::widget(const Control& c) const {
    auto it = m_widgets.find(&c);
    return it == m_widgets.end() ? nullptr : it->second;
}

QAction* WindowView::action(const MenuItem& m) const {
    auto it = m_actions.find(&m);
    return it == m_actions.end() ? nullptr : it->second;
}

Control* WindowView::control_of(QObject* o) const {
    auto it = m_controls.find(o);
    return it == m_controls.end() ? nullptr : it->second;
}

void WindowView::act(const std::function<void()>& f) {
    if (m_syncing || m_gone) return;
    m_presenter.user_action(&m_window, f);
}

// Model -> widgets -----------------------------------------------------------------------------

void WindowView::model_changed(Window&, Control* c, unsigned mask) {
    if (m_gone) return;
    if (!c) {
        m_window_dirty |= mask;
    } else {
        m_dirty[c] |= mask;
        // Progress bars and labels show a long handler's progress: in step at once.
        bool progress = (c->kind() == ControlKind::ProgressBar && (mask & aspect::kValue)) ||
                        (c->kind() == ControlKind::Label && (mask & aspect::kText));
        if (progress && m_presenter.in_handler() && !m_syncing) {
            ensure_widget(*c);
            if (QWidget* w = widget(*c)) {
                m_syncing = true;
                sync_widget(*c, w, mask);
                m_syncing = false;
                repaint_now(w, true);
            }
        }
    }
    m_presenter.schedule_flush();
}

void WindowView::refresh_requested(Window&, Control* c) {
    flush();
    QWidget* w = c ? widget(*c) : m_top.data();
    if (w) repaint_now(w, false);
}

void WindowView::window_gone(Window&) {
    // From now on the window, its controls and the presenter may go away before this view.
    m_gone = true;
    for (auto& [c, t] : m_timers) t->stop();
    m_presenter.forget(m_window);
}

void WindowView::repaint_now(QWidget* w, bool throttled) {
    if (!w->isVisible()) return;
    if (throttled && m_last_repaint.isValid() && m_last_repaint.elapsed() < kRepaintEveryMs) return;
    w->repaint();
    m_last_repaint.restart();
}

void WindowView::flush() {
    if (!m_top || m_gone) return;
    m_syncing = true;
    if (m_window_dirty & aspect::kItems) {
        for (Control* c : m_window.controls()) ensure_widget(*c);
        rebuild_menus();
    }
    bool menus_changed = false;
    if (!m_dirty.empty()) {
        for (Control* c : m_window.controls()) {
            auto it = m_dirty.find(c);
            if (it == m_dirty.end()) continue;
            unsigned mask = it->second;
            if (c->kind() == ControlKind::MenuItem) {
                if (mask & aspect::kItems) menus_changed = true;
                else sync_action(static_cast<MenuItem&>(*c));
            } else if (c->kind() == ControlKind::Timer) {
                sync_timer(static_cast<Timer&>(*c));
            } else {
                ensure_widget(*c);
                if (QWidget* w = widget(*c)) sync_widget(*c, w, mask);
                // A control of the window moved or grown: the client area holds it.
                if ((mask & aspect::kGeometry) && !c->container()) m_window_dirty |= aspect::kGeometry;
            }
        }
        m_dirty.clear();
    }
    if (menus_changed) rebuild_menus();
    unsigned window_mask = m_window_dirty;
    m_window_dirty = 0;
    if (window_mask) sync_window(window_mask);
    // The focus last, once everything is shown.
    if (Control* f = m_window.focused(); f && m_window.is_visible())
        if (QWidget* w = widget(*f); w && !w->hasFocus() && w->isVisible()) {
            w->setFocus(Qt::OtherFocusReason);
            m_scroll->ensureWidgetVisible(w, 0, 0);
        }
    m_syncing = false;
}

void WindowView::ensure_widget(Control& c) {
    if (m_widgets.count(&c) || c.kind() == ControlKind::MenuItem) return;
    if (c.kind() == ControlKind::Timer) {
        if (m_timers.count(&c)) return;
        auto* t = new QTimer(this);
        auto* model = static_cast<Timer*>(&c);
        connect(t, &QTimer::timeout, this, [this, model] {
            if (m_presenter.input_blocked()) return;
            act([model] { model->tick(); });
        });
        m_timers[&c] = t;
        sync_timer(*model);
        return;
    }
    QWidget* parent = m_client;
    if (Control* container = c.container()) {
        ensure_widget(*container);
        if (QWidget* pw = widget(*container)) parent = content_widget(pw);
    }
    QWidget* w = create_widget(c, parent);
    if (!w) return;
    w->setObjectName(QString::fromStdString(c.full_name()));
    m_widgets[&c] = w;
    m_controls[w] = &c;
    w->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        m_controls[area->viewport()] = &c;
        area->viewport()->installEventFilter(this);
    }
    if (QWidget* content = content_widget(w); content != w) {
        m_controls[content] = &c;
        content->installEventFilter(this);
    }
    bool was = m_syncing;
    m_syncing = true;
    sync_widget(c, w, aspect::kAll);
    m_syncing = was;
    wire(c, w);
}

void WindowView::sync_timer(Timer& t) {
    auto it = m_timers.find(&t);
    if (it == m_timers.end()) return;
    QTimer* q = it->second;
    bool run = t.is_enabled() && t.interval() > 0;
    if (q->interval() != t.interval()) q->setInterval(t.interval());
    if (run && !q->isActive()) q->start();
    if (!run && q->isActive()) q->stop();
}

QSize WindowView::client_size() const {
    const Rect& g = m_window.geometry();
    int menu = m_window.menus().empty() ? 0 : m_menu_bar->sizeHint().height();
    int width = std::max(g.width / kTwipsPerPixel - 2 * kBorderPx, 50);
    int height = std::max(g.height / kTwipsPerPixel - 2 * kBorderPx - kTitlePx - menu, 1);
    // Every control placed on the window, shown or not yet shown, lies inside the client area.
    for (const Control* c : m_window.controls()) {
        if (c->container() || c->kind() == ControlKind::Timer || c->kind() == ControlKind::MenuItem) continue;
        QRect r = pixels(c->geometry());
        width = std::max(width, r.right() + 1);
        height = std::max(height, r.bottom() + 1);
    }
    return {width, height};
}

void WindowView::layout_client() {
    const QSize client = client_size();
    const int menu = m_window.menus().empty() ? 0 : m_menu_bar->sizeHint().height();
    m_menu_bar->setVisible(menu > 0);
    // A window larger than the screen shows its client area in a view that fits the screen, with
    // scroll bars; the controls keep their places.
    const QRect area = available_area().marginsRemoved(assumed_decorations());
    const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const int room_w = area.width(), room_h = area.height() - menu;
    bool vertical = client.height() > room_h;
    bool horizontal = client.width() + (vertical ? bar : 0) > room_w;
    if (horizontal && !vertical) vertical = client.height() + bar > room_h;
    const int view_w = std::max(std::min(client.width() + (vertical ? bar : 0), room_w), 50);
    const int view_h = std::max(std::min(client.height() + (horizontal ? bar : 0), room_h), 30);
    m_scroll->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_client->setFixedSize(client);
    m_menu_bar->setGeometry(0, 0, view_w, menu);
    m_scroll->setGeometry(0, menu, view_w, view_h);
    m_top->setFixedSize(view_w, view_h + menu);
}

QRect WindowView::outer_rect() const {
    if (!m_top) return {};
    const QRect inner = m_top->geometry();
    const QRect frame = m_top->frameGeometry();
    const QMargins drawn(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
    const QMargins assumed = assumed_decorations();
    const QMargins m(std::max(drawn.left(), assumed.left()), std::max(drawn.top(), assumed.top()),
                     std::max(drawn.right(), assumed.right()), std::max(drawn.bottom(), assumed.bottom()));
    return inner.marginsAdded(m);
}

std::vector<QRect> WindowView::controls_in_use() const {
    std::vector<QRect> out;
    if (!m_top || m_gone || !m_top->isVisible()) return out;
    const QWidget* viewport = m_scroll->viewport();
    const QRect in_view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    for (const Control* c : m_window.controls()) {
        if (c->kind() == ControlKind::Frame || c->kind() == ControlKind::Line) continue;
        const QWidget* w = widget(*c);
        if (!w || !w->isVisible() || !w->isEnabled()) continue;
        const QRect r = QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersected(in_view);
        if (!r.isEmpty()) out.push_back(r);
    }
    return out;
}

QPoint WindowView::by_owner(QSize outer) const {
    const QRect area = available_area();
    WindowView* ov = m_window.owner() ? m_presenter.view(m_window.owner()) : nullptr;
    if (!ov || !ov->top() || !ov->top()->isVisible()) return clamped({0, 0}, outer, area);
    ov->flush();  // the owner as its model is now
    const QRect o = ov->outer_rect();
    for (QPoint at : {QPoint(o.right() + 1, o.top()), QPoint(o.left() - outer.width(), o.top()),
                      QPoint(o.left(), o.bottom() + 1), QPoint(o.left(), o.top() - outer.height())})
        if (area.contains(QRect(at, outer))) return at;
    const int below_menus = ov->top()->geometry().top() + (ov->m_menu_bar->isVisible() ? ov->m_menu_bar->height() : 0);
    QPoint corner = clamped({o.right() + 1 - outer.width(), o.bottom() + 1 - outer.height()}, outer, area);
    corner.setY(std::max(corner.y(), below_menus));
    corner = clamped(corner, outer, area);
    // Over the owner where nothing in use stands. A free place slid left or up meets the
    // screen's edge or something taken, so the edges of those are the places to try.
    std::vector<QRect> taken = ov->controls_in_use();
    taken.emplace_back(o.topLeft(), QPoint(o.right(), below_menus - 1));
    std::vector<int> xs{area.left(), area.right() + 1 - outer.width(), corner.x()};
    std::vector<int> ys{area.top(), area.bottom() + 1 - outer.height(), corner.y()};
    for (const QRect& r : taken) {
        xs.insert(xs.end(), {r.right() + 1, r.left() - outer.width()});
        ys.insert(ys.end(), {r.bottom() + 1, r.top() - outer.height()});
    }
    std::optional<QPoint> best;
    int best_distance = 0;
    for (int x : xs)
        for (int y : ys) {
            const QRect at(QPoint(x, y), outer);
            const int distance = std::abs(x - corner.x()) + std::abs(y - corner.y());
            if (!area.contains(at) || (best && distance >= best_distance)) continue;
            if (std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(at); })) {
                best = QPoint(x, y);
                best_distance = distance;
            }
        }
    // No such place: over the owner's lower right corner, below its caption and menu bar.
    return best.value_or(corner);
}

void WindowView::place() {
    const QRect area = available_area();
    const QMargins deco = assumed_decorations();
    const QSize outer = m_top->size().grownBy(deco);
    const Rect& g = m_window.geometry();
    QPoint at(g.left / kTwipsPerPixel, g.top / kTwipsPerPixel);
    if (m_window.is_centred()) at = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    else if (m_window.owner()) at = by_owner(outer);
    // The caption and the menu bar stay on the screen. The client area is placed (the window
    // manager draws its frame round it), so that a platform without frames places it alike.
    m_placed_at = clamped(at, outer, area) + QPoint(deco.left(), deco.top());
    m_top->setGeometry(QRect(m_placed_at, m_top->size()));
}

void WindowView::keep_clear_of_owner() {
    if (!m_top || m_gone || !m_window.shown_without_focus() || !m_top->isVisible() || !m_window.owner()) return;
    if (m_top->geometry().topLeft() != m_placed_at) return;  // the manager moved it: his place
    WindowView* ov = m_presenter.view(m_window.owner());
    if (!ov) return;
    const QRect outer = outer_rect();
    const std::vector<QRect> taken = ov->controls_in_use();
    if (std::any_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(outer); })) place();
}

ClickReach WindowView::click_reach(const Control& c, std::optional<QPoint> at) {
    QWidget* w = widget(c);
    if (!m_top || !w || !w->isVisible()) return {false, nullptr, "not shown"};
    if (!m_top->isVisible()) return {false, nullptr, "its window is not shown"};
    // Scrolled into reach, as the manager would scroll to it.
    const QPoint centre = at.value_or(w->rect().center());
    const QPoint in_client = w->mapTo(m_client, centre);
    m_scroll->ensureVisible(in_client.x(), in_client.y(), w->width() / 2, w->height() / 2);
    const QPoint in_top = w->mapTo(m_top.data(), centre);
    const QRect view(m_scroll->viewport()->mapTo(m_top.data(), QPoint(0, 0)), m_scroll->viewport()->size());
    if (!view.contains(in_top) || !m_client->rect().contains(in_client)) return {false, nullptr, "outside the client area"};
    QWidget* hit = m_top->childAt(in_top);
    if (hit == w || (hit && w->isAncestorOf(hit))) return {true, &c, {}};
    for (QWidget* h = hit; h && h != m_top.data(); h = h->parentWidget())
        if (Control* other = control_of(h)) return {false, other, "covered by " + other->full_name()};
    return {false, nullptr, hit ? "covered by a widget of the window" : "nothing there"};
}

Qt::WindowFlags WindowView::window_flags() const {
    Qt::WindowFlags flags = (m_window.owner() ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_window.has_control_box()) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    return flags;
}

void WindowView::sync_window(unsigned mask) {
    using namespace aspect;
    if (mask & kText) m_top->setWindowTitle(qstr(m_window.caption()));
    if (mask & (kGeometry | kItems | kLook)) layout_client();
    if (mask & kLook) {
        if (m_top->windowFlags() != window_flags()) {
            bool visible = m_top->isVisible();
            m_top->setWindowFlags(window_flags());
            if (visible) m_top->show();
        }
        QPalette p = m_client->palette();
        Color b = m_window.back_color();
        p.setColor(QPalette::Window, QColor(b.r, b.g, b.b));
        m_client->setPalette(p);
        m_client->setAutoFillBackground(true);
    }
    if (mask & kState) {
        m_top->setEnabled(m_window.is_enabled());
        if (m_window.is_visible()) {
            Qt::WindowModality modality = m_window.is_modal() ? Qt::ApplicationModal : Qt::NonModal;
            if (m_top->windowModality() != modality) {
                if (m_top->isVisible()) m_top->hide();
                m_top->setWindowModality(modality);
            }
            // A window shown without focus is placed at each show: its owner has changed since.
            if (!m_placed || (m_window.shown_without_focus() && !m_top->isVisible())) {
                m_placed = true;
                place();
            }
            // An owned window is a dialog of its owner's: the window manager keeps it above the
            // owner (X11 names the transient parent of dialogs only). Both are settled before the
            // window is mapped.
            if (m_top->windowFlags() != window_flags()) {
                if (m_top->isVisible()) m_top->hide();
                m_top->setWindowFlags(window_flags());
            }
            // A window shown without focus asks the window manager not to give it the keyboard
            // (the platform window carries the request from its creation, or the property).
            m_top->setAttribute(Qt::WA_ShowWithoutActivating, m_window.shown_without_focus());
            m_top->winId();
            m_top->windowHandle()->setProperty("_q_showWithoutActivating", m_window.shown_without_focus());
            QWindow* owner_handle = nullptr;
            if (Window* owner = m_window.owner())
                if (WindowView* ov = m_presenter.view(owner); ov && ov->top()) {
                    ov->top()->winId();
                    owner_handle = ov->top()->windowHandle();
                }
            if (QWindow* mine = m_top->windowHandle(); mine && mine->transientParent() != owner_handle) {
                if (m_top->isVisible()) m_top->hide();
                mine->setTransientParent(owner_handle);
            }
            m_top->show();
            if (QGuiApplication::platformName() != QLatin1String("offscreen")) {  // it has no stacking
                m_top->raise();
                if (!m_window.shown_without_focus()) m_top->activateWindow();
            }
        } else if (m_top->isVisible()) {
            m_top->hide();
        }
    }
}

// Menus ----------------------------------------------------------------------------------------

void WindowView::rebuild_menus() {
    m_menu_bar->clear();
    for (auto it = m_actions.begin(); it != m_actions.end();) it = m_actions.erase(it);
    for (MenuItem* top : m_window.menus()) {
        if (top->items().empty()) {
            QAction* a = m_menu_bar->addAction(qstr(top->text()));
            m_actions[top] = a;
            connect(a, &QAction::triggered, this, [this, top] { act([top] { top->click(); }); });
        } else {
            QMenu* menu = m_menu_bar->addMenu(qstr(top->text()));
            m_actions[top] = menu->menuAction();
            connect(menu, &QMenu::aboutToShow, this, [this, top] {
                if (top->on_click) act([top] { top->click(); });
            });
            fill_menu(menu, *top);
        }
        sync_action(*top);
    }
    layout_client();
}

void WindowView::fill_menu(QMenu* menu, MenuItem& item) {
    for (MenuItem* sub : item.items()) {
        if (sub->is_separator()) {
            m_actions[sub] = menu->addSeparator();
        } else if (!sub->items().empty()) {
            QMenu* child = menu->addMenu(qstr(sub->text()));
            m_actions[sub] = child->menuAction();
            fill_menu(child, *sub);
        } else {
            QAction* a = menu->addAction(qstr(sub->text()));
            m_actions[sub] = a;
            connect(a, &QAction::triggered, this, [this, sub] { act([sub] { sub->click(); }); });
        }
        sync_action(*sub);
    }
}

void WindowView::sync_action(MenuItem& m) {
    QAction* a = action(m);
    if (!a) return;
    if (!m.is_separator()) a->setText(qstr(m.text()));
    a->setVisible(m.is_visible());
    a->setEnabled(m.is_enabled());
    // A check mark shows only while the item is checked, as the original's menus.
    a->setCheckable(m.is_checked());
    a->setChecked(m.is_checked());
    a->setShortcut(QKeySequence(QString::fromStdString(m.shortcut())));
}

// Widgets -> model -----------------------------------------------------------------------------

void WindowView::wire(Control& c, QWidget* w) {
    Control* model = &c;
    switch (c.kind()) {
        case ControlKind::Button:
            connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, model] { act([model] { model->click(); }); });
            break;
        case ControlKind::CheckBox:
            connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, model] { act([model] { model->click(); }); });
            break;
        case ControlKind::OptionButton: {
            auto* r = static_cast<QRadioButton*>(w);
            connect(r, &QRadioButton::clicked, this, [this, model, r] {
                // Qt takes the check from a radio button clicked while checked when it is not
                // exclusive (the model decides); the model keeps its option chosen and changes
                // nothing, so the button shows it chosen again at once (Map 7's button, chosen at
                // load and clicked, left no map chosen on the screen).
                if (static_cast<OptionButton*>(model)->value() && !r->isChecked()) r->setChecked(true);
                act([model] { model->click(); });
            });
            break;
        }
        case ControlKind::ListBox: {
            auto* l = static_cast<QListWidget*>(w);
            auto* m = static_cast<ListBox*>(model);
            connect(l, &QListWidget::currentRowChanged, this, [this, m](int row) {
                if (row >= 0 && row != m->list_index()) act([m, row] { m->user_select(row); });
            });
            // A click on the row already selected runs Click too (the deletion of a station's
            // log asks for the row clicked, which the manager may have selected first).
            if (auto* lw = dynamic_cast<ListWidget*>(l))
                lw->on_current_row_clicked = [this, m](int row) { act([m, row] { m->user_select(row); }); };
            connect(l, &QListWidget::itemDoubleClicked, this, [this, m] { act([m] { m->dbl_click(); }); });
            break;
        }
        case ControlKind::FileList: {
            auto* l = static_cast<QListWidget*>(w);
            auto* m = static_cast<FileList*>(model);
            connect(l, &QListWidget::currentRowChanged, this, [this, m](int row) {
                if (row >= 0 && row != m->list_index()) act([m, row] { m->user_select(row); });
            });
            connect(l, &QListWidget::itemDoubleClicked, this, [this, m] { act([m] { m->dbl_click(); }); });
            break;
        }
        case ControlKind::FolderList: {
            auto* l = static_cast<QListWidget*>(w);
            auto* m = static_cast<FolderList*>(model);
            // Rows of the path stand for no sub-folder; a double click opens the folder of the row.
            connect(l, &QListWidget::currentRowChanged, this, [this, m, l](int row) {
                int sub = row - folder_path_rows(l);
                if (row >= 0 && sub >= 0 && sub != m->list_index()) act([m, sub] { m->set_list_index(sub); });
            });
            connect(l, &QListWidget::itemDoubleClicked, this, [this, m](QListWidgetItem* item) {
                std::filesystem::path folder = item->data(Qt::UserRole).toByteArray().toStdString();
                act([m, folder] { m->set_path(folder); });
            });
            break;
        }
        case ControlKind::ComboBox: {
            auto* b = static_cast<QComboBox*>(w);
            auto* m = static_cast<ComboBox*>(model);
            connect(b, &QComboBox::activated, this, [this, m](int i) { act([m, i] { m->user_select(i); }); });
            if (QLineEdit* e = b->lineEdit())
                connect(e, &QLineEdit::textEdited, this, [this, m](const QString& t) {
                    std::string text = cp1252(t);
                    act([m, text] { m->set_text(text); });
                });
            break;
        }
        case ControlKind::DriveList: {
            auto* b = static_cast<QComboBox*>(w);
            auto* m = static_cast<DriveList*>(model);
            connect(b, &QComboBox::activated, this, [this, m, b](int i) {
                std::string d = cp1252(b->itemText(i));
                act([m, d] { m->set_drive(d); });
            });
            break;
        }
        case ControlKind::TextBox: {
            auto* m = static_cast<TextBox*>(model);
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                connect(e, &QLineEdit::textEdited, this, [this, m](const QString& t) {
                    std::string text = cp1252(t);
                    act([m, text] { m->set_text(text); });
                });
            } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
                connect(e, &QPlainTextEdit::textChanged, this, [this, m, e] {
                    if (m_syncing) return;
                    std::string text = base::replace_all(cp1252(e->toPlainText()), "\n", "\r\n");
                    if (text != m->text()) act([m, text] { m->set_text(text); });
                });
            }
            break;
        }
        case ControlKind::ScrollBar: {
            auto* m = static_cast<ScrollBar*>(model);
            connect(static_cast<QScrollBar*>(w), &QScrollBar::valueChanged, this, [this, m](int v) {
                if (v != m->value()) act([m, v] { m->set_value(v); });
            });
            break;
        }
        case ControlKind::Grid:
            connect(static_cast<QTableWidget*>(w), &QTableWidget::cellClicked, this, [this, model] { act([model] { model->click(); }); });
            break;
        default:
            break;  // labels, frames, pictures, shapes: mouse clicks through the event filter
    }
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
    if (!m_top || m_gone) return false;
    Control* c = control_of(watched);
    bool window_itself = watched == m_top.data() || watched == m_client;
    if (!c && !window_itself) return false;
    switch (event->type()) {
        case QEvent::Close:
            if (watched == m_top.data() && event->spontaneous()) {
                event->ignore();
                act([this] { m_window.user_close(); });
                return true;
            }
            return false;
        case QEvent::KeyPress: case QEvent::KeyRelease:
            return key_event(c, event);
        case QEvent::FocusIn:
            if (c && !m_syncing && !c->has_focus()) act([c] { c->user_focus(); });
            return false;
        case QEvent::MouseButtonRelease:
            if (c && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                (c->kind() == ControlKind::Label || c->kind() == ControlKind::Frame ||
                 c->kind() == ControlKind::PictureBox || c->kind() == ControlKind::Shape) &&
                static_cast<QWidget*>(watched)->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                act([c] { c->click(); });
            return false;
        case QEvent::MouseButtonDblClick:
            if (c && (c->kind() == ControlKind::Label || c->kind() == ControlKind::Frame ||
                      c->kind() == ControlKind::PictureBox || c->kind() == ControlKind::Shape ||
                      c->kind() == ControlKind::TextBox))
                act([c] { c->dbl_click(); });
            return false;
        default:
            return false;
    }
}

// A key on a control (or on the window): the model's key events first; the widget then does
// its own part with the character the handlers left, or nothing when they cancelled the key.
bool WindowView::key_event(Control* c, QEvent* event) {
    if (m_forwarding_key) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    int code = key_code_of(ke->key());
    int shift = shift_of(ke->modifiers());
    if (event->type() == QEvent::KeyRelease) {
        if (code && !ke->isAutoRepeat()) act([this, c, code, shift] { m_window.dispatch_key_up(c, code, shift); });
        return false;
    }
    int typed = 0;
    if (!(shift & (kCtrlMask | kAltMask))) {
        if (code == keys::kReturn || code == keys::kEscape || code == keys::kBack) {
            typed = code;
        } else if (ke->text().size() == 1) {
            std::string ch = cp1252(ke->text());
            if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) >= 32) typed = static_cast<unsigned char>(ch[0]);
        }
    }
    bool go = true;
    int out = typed;
    bool reached = false;
    act([&] {
        reached = true;
        int k = code;
        if (code) go = m_window.dispatch_key_down(c, k, shift);
        if (go && typed) out = m_window.dispatch_key_press(c, typed);
    });
    if (!reached) return true;  // the window cannot take input now
    if (!go) return true;
    if (!typed) return false;
    if (out == 0) return true;
    if (c && c->kind() == ControlKind::Button && (out == keys::kReturn)) {
        act([c] { c->click(); });
        return true;
    }
    if (out != typed) {
        // A handler replaced the character: the widget receives the new one instead.
        QString text = qstr(std::string(1, static_cast<char>(out)));
        int key = ke->key();
        if (out >= 'a' && out <= 'z') key = Qt::Key_A + (out - 'a');
        else if (out >= 'A' && out <= 'Z') key = Qt::Key_A + (out - 'A');
        QKeyEvent replaced(QEvent::KeyPress, key, ke->modifiers(), text, ke->isAutoRepeat(), 1);
        m_forwarding_key = true;
        QWidget* target = c && widget(*c) ? widget(*c) : m_top.data();
        QCoreApplication::sendEvent(target, &replaced);
        m_forwarding_key = false;
        return true;
    }
    return false;
}

}  // namespace ui::qt
