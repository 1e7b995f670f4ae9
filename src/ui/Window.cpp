// Window.cpp — load, show and hide, focus, key flow, and the notifications a presenter watches.
#include "ui/Window.h"

#include <algorithm>
#include <charconv>

namespace ui {
namespace {

// Not owned; while it is null, show() still marks the window visible but presents it to nobody.
WindowHost* g_host = nullptr;

// Built on first use, so a window constructed during static initialization already finds the list
// ready.
std::vector<Window*>& registry() {
    static std::vector<Window*> windows;
    return windows;
}

// "Label4(0)" -> ("Label4", 0); "Label4" -> ("Label4", -1).
std::pair<std::string, int> split_name(std::string_view full) {
    // For "Label4(12)" the bracket is at 6 and the length is 10, so the digits are the 10 - 6 - 2
    // = 2 characters from 7 on, giving 12. Anything else in the brackets, such as "a()", "a(1x)"
    // or "a(-1)", leaves the whole text as the name with index -1, as does a bracket at the very
    // start.
    if (!full.empty() && full.back() == ')') {
        auto open = full.rfind('(');
        if (open != std::string_view::npos && open > 0) {
            int index = -1;
            auto digits = full.substr(open + 1, full.size() - open - 2);
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (ec == std::errc() && p == digits.data() + digits.size() && index >= 0)
                return {std::string(full.substr(0, open)), index};
        }
    }
    return {std::string(full), -1};
}

}  // namespace

void set_window_host(WindowHost* host) { g_host = host; }
WindowHost* window_host() { return g_host; }

const std::vector<Window*>& Window::all() { return registry(); }

Window::Window(std::string name) : m_name(std::move(name)) { registry().push_back(this); }

// Windows owned by this one lose their owner here, because is_reachable() follows m_owner and
// would otherwise read a destroyed window.
Window::~Window() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    for (Window* w : r)
        if (w->m_owner == this) w->m_owner = nullptr;
    if (m_observer) m_observer->window_gone(*this);
}

// The duplicate check comes before any change, so a throw leaves the window as it was and destroys
// the control with c. m_owned keeps controls alive, while m_controls lists them in the order
// added, which find() and the default-button search follow. The font is copied at this moment.
void Window::adopt(std::unique_ptr<Control> c, Control* container, std::string_view full) {
    auto [name, index] = split_name(full);
    if (find(full)) throw std::logic_error("window " + m_name + " already has a control " + std::string(full));
    c->m_window = this;
    c->m_container = container;
    c->m_name = std::move(name);
    c->m_index = index;
    c->m_font = m_font;
    m_controls.push_back(c.get());
    m_owned.push_back(std::move(c));
    window_changed(aspect::kItems);  // a presenter makes the new control's widget
}

// m_parent stays null, which marks the top of the chain that is_reachable_item() climbs.
MenuItem& Window::add_menu(std::string_view name, std::string_view caption) {
    auto owned = std::make_unique<MenuItem>();
    MenuItem& m = *owned;
    adopt(std::move(owned), nullptr, name);
    m.m_text = std::string(caption);
    m_menus.push_back(&m);
    return m;
}

// Name and index must both match, with regard to case: "Label4" does not find "Label4(0)".
Control* Window::find(std::string_view full) const {
    auto [name, index] = split_name(full);
    for (Control* c : m_controls)
        if (c->m_index == index && c->m_name == name) return c;
    return nullptr;
}

void Window::load() {
    if (m_loaded) return;
    // Set before Load() runs, so that a Load() which calls load() or show() on its window does not
    // start itself again.
    m_loaded = true;
    Load();
}

void Window::show(ShowMode mode, Window* owner) {
    load();
    m_modal = mode == ShowMode::Modal;
    // A window that owned itself would make the owner walk in is_reachable() endless. Passing null
    // clears an earlier owner.
    if (owner != this) m_owner = owner;
    m_visible = true;
    if (!m_observer && g_host) g_host->present(*this);
    window_changed(aspect::kState);
}

void Window::hide() {
    if (!m_visible) return;
    m_visible = false;
    window_changed(aspect::kState);
}

// Unload() runs while the window is still loaded and visible, and hide() while the observer can
// still hear of it. The observer is detached before window_gone, so changes made during that call
// notify nobody. The object and its controls remain: a later show() runs Load() again and presents
// the window afresh.
void Window::unload() {
    Unload();
    hide();
    m_loaded = false;
    if (m_observer) {
        WindowObserver* o = m_observer;
        m_observer = nullptr;
        o->window_gone(*this);
    }
}

bool Window::is_reachable() const {
    if (!m_loaded || !m_visible || !m_enabled) return false;
    // The last modal window shown that is still visible blocks every window but itself and
    // the windows it owns.
    const auto& r = registry();
    for (auto it = r.rbegin(); it != r.rend(); ++it) {
        const Window* w = *it;
        if (!w->m_visible || !w->m_modal || w == this) continue;
        // A dialog owned by a modal window, directly or through other owners, stays usable while
        // that modal window is up; an unrelated window does not.
        for (const Window* o = m_owner; o; o = o->m_owner)
            if (o == w) return true;
        return false;
    }
    return true;
}

void Window::set_caption(std::string_view c) {
    if (m_caption == c) return;
    m_caption = std::string(c);
    window_changed(aspect::kText);
}

void Window::set_enabled(bool v) {
    if (m_enabled == v) return;
    m_enabled = v;
    window_changed(aspect::kState);
}

void Window::set_geometry(const Rect& r) {
    if (m_geometry == r) return;
    m_geometry = r;
    window_changed(aspect::kGeometry);
}

// Unlike set_geometry(), this notifies even when the value is unchanged, as do the next two
// setters.
void Window::set_centred(bool v) {
    m_centred = v;
    window_changed(aspect::kGeometry);
}

void Window::set_shown_without_focus(bool v) {
    m_without_focus = v;
    window_changed(aspect::kState);
}

void Window::set_control_box(bool v) {
    m_control_box = v;
    window_changed(aspect::kLook);
}

void Window::set_back_color(Color c) {
    if (m_back == c) return;
    m_back = c;
    window_changed(aspect::kLook);
}

// Reaches only controls adopted afterwards; those already there keep the font they were given.
void Window::set_font(const Font& f) { m_font = f; }

void Window::refresh() {
    if (m_observer) m_observer->refresh_requested(*this, nullptr);
}

// A close handler replaces the default entirely: the window stays visible unless the handler hides
// it. Without one the window is hidden but stays loaded, so the next show() does not run Load()
// again.
void Window::user_close() {
    if (!is_reachable() || !m_control_box) return;
    if (on_close_request) {
        // The copy lets the handler assign on_close_request while it is running; the key
        // dispatchers copy their handlers for the same reason.
        Control::Handler h = on_close_request;
        h();
    } else {
        hide();
    }
}

void Window::control_changed(Control& c, unsigned aspect_mask) {
    if (m_observer) m_observer->model_changed(*this, &c, aspect_mask);
}

// A null control tells the observer that the window itself changed.
void Window::window_changed(unsigned aspect_mask) {
    if (m_observer) m_observer->model_changed(*this, nullptr, aspect_mask);
}

void Window::move_focus(Control* c) {
    if (m_focus == c) return;
    Control* old = m_focus;
    // Changed before any handler runs, so the lost-focus handler already sees the new focus. A
    // null c just clears the focus.
    m_focus = c;
    if (old) {
        old->changed(aspect::kFocus);
        Control::fire(old->on_lost_focus);
    }
    if (c) {
        c->changed(aspect::kFocus);
        Control::fire(c->on_got_focus);
    }
}

// With key preview on, the window's handler goes first, and the control's handler gets the code as
// that one left it. Code 0 means the key was swallowed: later handlers are skipped and false is
// returned. The caller sees a changed code through the reference.
bool Window::dispatch_key_down(Control* control, int& key_code, int shift) {
    if (m_key_preview && on_key_down) {
        Control::KeyHandler h = on_key_down;
        h(key_code, shift);
        if (key_code == 0) return false;
    }
    if (control && control->on_key_down) {
        Control::KeyHandler h = control->on_key_down;
        h(key_code, shift);
        if (key_code == 0) return false;
    }
    return true;
}

// Returns the character left after both handlers, or 0 when it was consumed. If the window's
// handler turns 97 into 65, the control's handler receives 65.
int Window::dispatch_key_press(Control* control, int key_ascii) {
    if (m_key_preview && on_key_press) {
        Control::KeyPressHandler h = on_key_press;
        h(key_ascii);
        if (key_ascii == 0) return 0;
    }
    if (control && control->on_key_press) {
        Control::KeyPressHandler h = control->on_key_press;
        h(key_ascii);
        if (key_ascii == 0) return 0;
    }
    if (key_ascii == 27 || key_ascii == 13) {
        // ESC presses the cancel button; Enter the default button, unless the key goes to a
        // button of its own or to a multi-line text box.
        if (key_ascii == 13 && control &&
            (control->kind() == ControlKind::Button ||
             (control->kind() == ControlKind::TextBox && static_cast<TextBox*>(control)->is_multi_line())))
            return key_ascii;
        // The first reachable match in adoption order is clicked, and 0 reports the key as used.
        // With no such button the key is returned unchanged.
        for (Control* c : m_controls) {
            if (c->kind() != ControlKind::Button) continue;
            auto* b = static_cast<Button*>(c);
            if ((key_ascii == 27 ? b->is_cancel() : b->is_default()) && b->is_reachable()) {
                b->user_click();
                return 0;
            }
        }
    }
    return key_ascii;
}

// Nothing is returned; a code of 0 from the window's handler only keeps the key from the control's
// handler.
void Window::dispatch_key_up(Control* control, int key_code, int shift) {
    if (m_key_preview && on_key_up) {
        Control::KeyHandler h = on_key_up;
        h(key_code, shift);
        if (key_code == 0) return;
    }
    if (control && control->on_key_up) {
        Control::KeyHandler h = control->on_key_up;
        h(key_code, shift);
    }
}

}  // namespace ui
