// Control.h — what every control of a window has: a name (with an index for control arrays),
// its container, caption or text, visibility, enabled state, colours, font, place and size in
// twips, tool tip, tab order and focus, and the events common to the kinds.
//
// Events are plain function members, run only when set. A value changed by code runs the
// handler the original ran (a check box's Click, a text box's Change ...) unless the setter is
// given AllowCallback::No. The user's actions are simulated by click(), dbl_click() and
// press_key(): they run only on a control that the user could reach (shown and enabled on a
// shown, enabled window not blocked by a modal one) and throw NotReachable otherwise, so that a
// test that clicks a hidden button fails loudly.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/Color.h"
#include "ui/Types.h"

namespace ui {

class Window;
class Container;

enum class ControlKind {
    Button, Label, TextBox, CheckBox, OptionButton, ListBox, ComboBox, Frame, Shape,
    PictureBox, ScrollBar, DriveList, FolderList, FileList, ProgressBar, Timer, MenuItem, Grid, Line
};

// What changed in a control, so that a presenter updates only that (bits of a mask).
namespace aspect {
inline constexpr unsigned kText = 1;        // caption or text
inline constexpr unsigned kState = 2;       // visible, enabled, tool tip, tab order
inline constexpr unsigned kLook = 4;        // colours, font, alignment, style
inline constexpr unsigned kGeometry = 8;
inline constexpr unsigned kValue = 16;      // check/option value, progress, scroll, timer
inline constexpr unsigned kItems = 32;      // list items, grid size, menu sub-items
inline constexpr unsigned kSelection = 64;  // list index, top index
inline constexpr unsigned kImage = 128;     // picture or drawing
inline constexpr unsigned kCells = 256;     // grid cells
inline constexpr unsigned kFocus = 512;
inline constexpr unsigned kAll = 0xFFFF;
}  // namespace aspect

// A user action on a control the user could not reach (hidden, disabled, blocked).
class NotReachable : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Control {
public:
    using Handler = std::function<void()>;
    using KeyHandler = std::function<void(int& key_code, int shift)>;
    using KeyPressHandler = std::function<void(int& key_ascii)>;

    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind kind() const = 0;
    const std::string& name() const { return m_name; }
    int index() const { return m_index; }            // -1 when not part of a control array
    std::string full_name() const;                    // "Label4(0)" or "Label4"
    Window& window() const { return *m_window; }
    Control* container() const { return m_container; }  // nullptr: the window itself

    // Caption or text (the Caption of labels, buttons, frames, the Text of text boxes).
    virtual std::string text() const { return m_text; }
    void set_text(std::string_view text, AllowCallback cb = AllowCallback::Yes);
    std::string caption() const { return text(); }
    void set_caption(std::string_view text) { set_text(text); }

    bool is_visible() const { return m_visible; }    // the control's own Visible
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Enabled: the control's own Enabled, unless its window's mode holds it off.
    bool is_enabled() const { return m_enabled && !m_held_off; }
    void set_enabled(bool v);
    // Held off by its window's mode (a command the mode does not offer): disabled whatever Enabled
    // the window's steps give it, which it takes again once released.
    bool is_held_off() const { return m_held_off; }
    bool own_enabled() const { return m_enabled; }
    void set_held_off(bool v);
    // Visible with every container and the window; enabled with every container and the window.
    bool is_shown() const;
    bool is_effectively_enabled() const;
    // Whether the user could act on the control now.
    bool is_reachable() const;

    const Rect& geometry() const { return m_geometry; }
    void set_geometry(const Rect& r);
    int left() const { return m_geometry.left; }
    int top() const { return m_geometry.top; }
    int width() const { return m_geometry.width; }
    int height() const { return m_geometry.height; }
    void set_left(int v) { set_geometry({v, top(), width(), height()}); }
    void set_top(int v) { set_geometry({left(), v, width(), height()}); }
    void set_width(int v) { set_geometry({left(), top(), v, height()}); }
    void set_height(int v) { set_geometry({left(), top(), width(), v}); }

    // Colours: the control's own, or the kind's default when code never set one.
    Color back_color() const { return m_back.value_or(default_back_color()); }
    Color fore_color() const { return m_fore.value_or(colors::kWindowText); }
    const std::optional<Color>& explicit_back_color() const { return m_back; }
    const std::optional<Color>& explicit_fore_color() const { return m_fore; }
    void set_back_color(Color c);
    void set_fore_color(Color c);
    void set_back_color(std::uint32_t bgr) { set_back_color(Color::from_bgr(bgr)); }
    void set_fore_color(std::uint32_t bgr) { set_fore_color(Color::from_bgr(bgr)); }

    const Font& font() const { return m_font; }
    void set_font(const Font& f);
    Alignment alignment() const { return m_alignment; }
    void set_alignment(Alignment a);

    const std::string& tool_tip() const { return m_tool_tip; }
    void set_tool_tip(std::string_view t);
    int tab_index() const { return m_tab_index; }
    void set_tab_index(int i);

    // Focus: set_focus() moves the window's focus here (running GotFocus) when the control is
    // shown and enabled; on any other control it does nothing.
    void set_focus();
    bool has_focus() const;

    // Repaint now, from inside a long handler (a no-op without a presenter).
    void refresh();

    // Events common to the kinds.
    Handler on_click;
    Handler on_dbl_click;
    Handler on_got_focus;
    Handler on_lost_focus;
    KeyHandler on_key_down;
    KeyPressHandler on_key_press;
    KeyHandler on_key_up;

    // The user's actions (tests and the presenter). Each throws NotReachable when the user
    // could not act on the control.
    void click();
    void dbl_click();
    // One key pressed and released with the control focused: KeyDown, KeyPress (for keys that
    // type a character), KeyUp, each first to the window when it previews keys, then the
    // control's own action (a button pressed by Enter or the space bar, a character typed into
    // a text box, a list moved by the arrows).
    void press_key(int key_code, int shift = 0);

    // For the presenter: the user clicked (runs the kind's own behaviour, then Click).
    virtual void user_click();
    // The user moved the focus here (GotFocus when it changed).
    void user_focus();

protected:
    Control() = default;
    void changed(unsigned aspect_mask);
    static void fire(const Handler& h) {
        if (h) { Handler copy = h; copy(); }
    }
    void require_reachable(const char* action) const;
    virtual Color default_back_color() const { return colors::kButtonFace; }
    // Hooks of the kinds: after the text changed (Change of text boxes), the action of a typed
    // character or key after the handlers let it through.
    virtual void text_changed(AllowCallback) {}
    virtual void default_key_press(int key_ascii);
    virtual void default_key_down(int /*key_code*/, int /*shift*/) {}
    // Called once the control belongs to a window, and after its place or size changed.
    virtual void attached() {}
    virtual void geometry_changed() {}

    friend class Container;
    friend class Window;
    void user_key(int key_code, int shift, int key_ascii);

    std::string m_text;

private:
    Window* m_window = nullptr;
    Control* m_container = nullptr;
    std::string m_name;
    int m_index = -1;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_held_off = false;
    Rect m_geometry;
    std::optional<Color> m_back;
    std::optional<Color> m_fore;
    Font m_font;
    Alignment m_alignment = Alignment::Left;
    std::string m_tool_tip;
    int m_tab_index = 0;
};

// The window or a control that holds others (frame, picture box). Controls are created through
// add<Kind>(name, ...) and live as long as the window; a name may carry a control-array index,
// "Label4(0)".
class Container {
public:
    template <class T> T& add(std::string_view name, Rect geometry = {});
    template <class T> T& add(std::string_view name, std::string_view text, Rect geometry = {});

protected:
    virtual ~Container() = default;
    virtual Window& container_window() = 0;
    virtual Control* container_control() = 0;
};

}  // namespace ui
