// Control.cpp — the properties and event flow common to every control.
#include "ui/Control.h"

#include "base/Text.h"
#include "ui/Controls.h"
#include "ui/Window.h"

namespace ui {

// Carries the behaviour that controls share: property setters, checks of whether the user could
// reach the control, and simulated clicks and keys. A property setter returns early when the value
// is the same; otherwise it stores it and passes an aspect mask through changed() to the window,
// if there is one. click, dbl_click and press_key first go through require_reachable, which
// throws, while user_click and user_key do the work without that check.
std::string Control::full_name() const {
    return m_index < 0 ? m_name : m_name + "(" + std::to_string(m_index) + ")";
}

void Control::changed(unsigned aspect_mask) {
    if (m_window) m_window->control_changed(*this, aspect_mask);
}

void Control::set_text(std::string_view text, AllowCallback cb) {
    if (m_text == text) return;
    // The new text is stored and the window told before text_changed runs, so code reached from
    // there already reads the new value.
    m_text = std::string(text);
    changed(aspect::kText);
    text_changed(cb);
}

void Control::set_visible(bool v) {
    if (m_visible == v) return;
    m_visible = v;
    // The test starts at the focused control and climbs its containers, so hiding a container also
    // takes the focus from a control inside it. It must come after m_visible is stored, or the
    // control would still count as shown.
    if (!v && m_window && m_window->m_focus && !m_window->m_focus->is_shown()) m_window->m_focus = nullptr;
    changed(aspect::kState);
}

void Control::set_enabled(bool v) {
    if (m_enabled == v) return;
    m_enabled = v;
    changed(aspect::kState);
}

void Control::set_held_off(bool v) {
    if (m_held_off == v) return;
    m_held_off = v;
    changed(aspect::kState);
}

bool Control::is_shown() const {
    // One hidden container anywhere up the chain hides the control, and a control without a window
    // is never shown.
    for (const Control* c = this; c; c = c->m_container)
        if (!c->m_visible) return false;
    return m_window && m_window->is_visible();
}

bool Control::is_effectively_enabled() const {
    for (const Control* c = this; c; c = c->m_container)
        if (!c->is_enabled()) return false;
    return m_window && m_window->is_enabled();
}

bool Control::is_reachable() const {
    // is_shown must come first: it is false without a window, so m_window is not followed when
    // null.
    return is_shown() && is_effectively_enabled() && m_window->is_reachable();
}

void Control::require_reachable(const char* action) const {
    if (!is_reachable())
        throw NotReachable(std::string("cannot ") + action + " " + (m_window ? m_window->name() + "." : "") +
                           full_name() + ": the user cannot reach it (hidden, disabled or blocked)");
}

void Control::set_geometry(const Rect& r) {
    if (m_geometry == r) return;
    m_geometry = r;
    // The control's own hook runs before the window hears of the change.
    geometry_changed();
    changed(aspect::kGeometry);
}

void Control::set_back_color(Color c) {
    if (m_back == c) return;
    m_back = c;
    changed(aspect::kLook);
}

void Control::set_fore_color(Color c) {
    if (m_fore == c) return;
    m_fore = c;
    changed(aspect::kLook);
}

void Control::set_font(const Font& f) {
    if (m_font == f) return;
    m_font = f;
    changed(aspect::kLook);
}

void Control::set_alignment(Alignment a) {
    if (m_alignment == a) return;
    m_alignment = a;
    changed(aspect::kLook);
}

void Control::set_tool_tip(std::string_view t) {
    if (m_tool_tip == t) return;
    m_tool_tip = std::string(t);
    changed(aspect::kState);
}

void Control::set_tab_index(int i) {
    if (m_tab_index == i) return;
    m_tab_index = i;
    changed(aspect::kState);
}

void Control::set_focus() {
    // A request to focus a hidden or disabled control is dropped silently, unlike the simulated
    // user actions, which throw.
    if (!m_window || !is_shown() || !is_effectively_enabled()) return;
    m_window->move_focus(this);
}

void Control::user_focus() {
    if (m_window) m_window->move_focus(this);
}

bool Control::has_focus() const { return m_window && m_window->m_focus == this; }

void Control::refresh() {
    if (m_window && m_window->m_observer) m_window->m_observer->refresh_requested(*m_window, this);
}

void Control::click() {
    require_reachable("click");
    user_click();
}

void Control::user_click() { fire(on_click); }

void Control::dbl_click() {
    require_reachable("double-click");
    fire(on_dbl_click);
}

namespace {
// The character a key types, 0 for keys that type none.
int typed_character(int key_code, int shift) {
    if (shift & (kCtrlMask | kAltMask)) return 0;
    // Letter key codes are the capitals, and adding 32 gives the small letter: 65 (A) becomes 97
    // (a) unless Shift is held.
    if (key_code >= 'A' && key_code <= 'Z') return (shift & kShiftMask) ? key_code : key_code + 32;
    if (key_code >= '0' && key_code <= '9') return key_code;
    switch (key_code) {
        case keys::kSpace: case keys::kReturn: case keys::kEscape: case keys::kBack: return key_code;
        default: return 0;
    }
}
}  // namespace

void Control::press_key(int key_code, int shift) {
    require_reachable("press a key on");
    user_key(key_code, shift, typed_character(key_code, shift));
}

void Control::user_key(int key_code, int shift, int key_ascii) {
    Window& w = window();
    if (!has_focus()) set_focus();
    // The key-down dispatch and default action work on this copy, so key up still reports the
    // key_code that was passed in.
    int code = key_code;
    // A false result skips both the default action and the key press, but key up is sent all the
    // same.
    if (w.dispatch_key_down(this, code, shift)) {
        default_key_down(code, shift);
        if (key_ascii) {
            int ch = w.dispatch_key_press(this, key_ascii);
            // A result of 0 from the key-press dispatch cancels the character; any other result is
            // what gets typed, even if it differs from key_ascii.
            if (ch) default_key_press(ch);
        }
    }
    w.dispatch_key_up(this, key_code, shift);
}

void Control::default_key_press(int) {}

}  // namespace ui
