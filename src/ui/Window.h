// Window.h — a window of the program: its controls and menus as members, loaded at its first
// reference with Load run once, shown modeless or modal with an owner, hidden with its state
// kept, and watched by a presenter through WindowObserver.
//
// A window is written as a class derived from ui::Window whose controls are members created
// with add<Kind>(name, caption, {left, top, width, height}) in declaration order, and whose
// handlers are wired in the constructor (see docs/design.md, "How a window is written").
//
// Modal windows never block the code that shows them, headless or under the presenter: show()
// returns at once and the code after it runs at once; while a modal window is up, the user can
// reach only it (and windows it owns). Message and input boxes are the blocking dialogs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ui/Control.h"
#include "ui/Controls.h"
#include "ui/Grid.h"
#include "ui/Lists.h"
#include "ui/Menu.h"

namespace ui {

class Window;

// What a presenter learns of a window it shows.
class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    // A property of a control (aspect:: mask) or, with control null, of the window changed.
    virtual void model_changed(Window& w, Control* control, unsigned aspect_mask) = 0;
    // Code asked for an immediate repaint (Refresh) of the window or one control.
    virtual void refresh_requested(Window& w, Control* control) = 0;
    // The window is being unloaded or destroyed: drop everything that refers to it.
    virtual void window_gone(Window& w) = 0;
};

// The presenter of the process, asked to present a window the first time it is shown.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void present(Window& w) = 0;
};
// Installs (or, with nullptr, removes) the presenter of the process. Without one the windows are
// headless: nothing is drawn and refresh() does nothing.
void set_window_host(WindowHost* host);
WindowHost* window_host();

class Window : public Container {
public:
    explicit Window(std::string name);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window's own name, e.g. "KVX2M_02_Controlli".
    const std::string& name() const { return m_name; }

    // Runs Load the first time; later calls do nothing.
    void load();
    bool is_loaded() const { return m_loaded; }
    // Loads when needed, then shows the window (and brings it to the front).
    void show(ShowMode mode = ShowMode::Modeless, Window* owner = nullptr);
    void hide();
    // Hides the window and marks it unloaded: the presenter drops it. (The object that owns the
    // window — see WindowSlot — makes a fresh one at the next reference.)
    void unload();
    bool is_visible() const { return m_visible; }
    bool is_modal() const { return m_modal; }
    Window* owner() const { return m_owner; }
    // Whether the user could act on the window now (loaded, visible, enabled, not blocked by a
    // modal window that it does not own).
    bool is_reachable() const;

    const std::string& caption() const { return m_caption; }
    void set_caption(std::string_view c);
    bool is_enabled() const { return m_enabled; }
    void set_enabled(bool v);
    // Outer place and size in twips; centred windows are placed by the presenter.
    const Rect& geometry() const { return m_geometry; }
    void set_geometry(const Rect& r);
    void set_size(int width, int height) { set_geometry({m_geometry.left, m_geometry.top, width, height}); }
    bool is_centred() const { return m_centred; }
    void set_centred(bool v);
    // A window shown without taking the keyboard: a window of notices that handlers of its owner
    // fill while the manager goes on working in the owner. The owner keeps the focus and stays
    // the window in use, so the window is placed, at each show, over none of its owner's controls
    // in use (see docs/design.md, "Window sizes and places on the screen").
    bool shown_without_focus() const { return m_without_focus; }
    void set_shown_without_focus(bool v);
    // A close box on the title bar; windows without one are left through their own buttons.
    bool has_control_box() const { return m_control_box; }
    void set_control_box(bool v);
    Color back_color() const { return m_back; }
    void set_back_color(Color c);
    void set_back_color(std::uint32_t bgr) { set_back_color(Color::from_bgr(bgr)); }
    const Font& font() const { return m_font; }
    void set_font(const Font& f);  // the font that controls added afterwards start with
    // Key preview: the window's key handlers see every key before the focused control.
    bool key_preview() const { return m_key_preview; }
    void set_key_preview(bool v) { m_key_preview = v; }

    // Controls, in creation order (menu items included).
    const std::vector<Control*>& controls() const { return m_controls; }
    // The top-level menu items of the menu bar.
    const std::vector<MenuItem*>& menus() const { return m_menus; }
    // A control by name, "Label4(0)" for an element of a control array; nullptr when none.
    Control* find(std::string_view name) const;
    // The same, of a given kind; throws std::out_of_range when missing or of another kind.
    template <class T> T& get(std::string_view name) const;
    // A top-level menu of the menu bar.
    MenuItem& add_menu(std::string_view name, std::string_view caption);

    Control* focused() const { return m_focus; }
    // Repaint now from inside a long handler (a no-op without a presenter).
    void refresh();

    // Window events.
    Control::KeyHandler on_key_down;
    Control::KeyPressHandler on_key_press;
    Control::KeyHandler on_key_up;
    // The user closed the window with its close box; when unset the window is hidden.
    Control::Handler on_close_request;
    void user_close();

    // The key flow of one user key on a control (or on the window when control is null): the
    // window's handlers first when it previews keys, then the control's. dispatch_key_down
    // returns false when a handler cancelled the key (set its code to 0); dispatch_key_press
    // returns the character after the handlers (0: cancelled), and presses the cancel button on
    // ESC or the default button on Enter, returning 0 then.
    bool dispatch_key_down(Control* control, int& key_code, int shift);
    int dispatch_key_press(Control* control, int key_ascii);
    void dispatch_key_up(Control* control, int key_code, int shift);

    void set_observer(WindowObserver* o) { m_observer = o; }
    WindowObserver* observer() const { return m_observer; }

    // Every window alive in the process, in creation order.
    static const std::vector<Window*>& all();

protected:
    // Runs once, at the first load().
    virtual void Load() {}
    // Runs at unload().
    virtual void Unload() {}

private:
    friend class Control;
    friend class Container;
    friend class MenuItem;
    Window& container_window() override { return *this; }
    Control* container_control() override { return nullptr; }
    void adopt(std::unique_ptr<Control> c, Control* container, std::string_view name);
    void control_changed(Control& c, unsigned aspect_mask);
    void window_changed(unsigned aspect_mask);
    void move_focus(Control* c);

    std::string m_name;
    std::vector<std::unique_ptr<Control>> m_owned;
    std::vector<Control*> m_controls;
    std::vector<MenuItem*> m_menus;
    Control* m_focus = nullptr;
    WindowObserver* m_observer = nullptr;
    bool m_loaded = false, m_visible = false, m_modal = false, m_enabled = true;
    bool m_centred = false, m_control_box = true, m_key_preview = false, m_without_focus = false;
    Window* m_owner = nullptr;
    std::string m_caption;
    Rect m_geometry{0, 0, 6000, 4500};
    Color m_back = colors::kButtonFace;
    Font m_font;
};

template <class T> T& Container::add(std::string_view name, Rect geometry) {
    static_assert(std::is_base_of_v<Control, T> && !std::is_same_v<T, MenuItem>,
                  "add<Kind> takes a control kind; menus are added with add_menu");
    auto owned = std::make_unique<T>();
    T& c = *owned;
    Window& w = container_window();
    w.adopt(std::move(owned), container_control(), name);
    Control& base = c;
    base.m_geometry = geometry;
    base.attached();
    return c;
}

template <class T> T& Container::add(std::string_view name, std::string_view text, Rect geometry) {
    T& c = add<T>(name, geometry);
    c.set_text(text, AllowCallback::No);
    return c;
}

template <class T> T& Window::get(std::string_view name) const {
    Control* c = find(name);
    T* t = c ? dynamic_cast<T*>(c) : nullptr;
    if (!t) throw std::out_of_range("window " + m_name + " has no such control: " + std::string(name));
    return *t;
}

}  // namespace ui
