// Controls.h — the simple kinds of control: button, label, text box, check box, option button,
// frame, shape, picture box, scroll bar, progress bar and timer. Lists and combo boxes are in
// Lists.h, the grid in Grid.h, menus in Menu.h.
#pragma once

#include <memory>

#include "ui/Control.h"
#include "ui/Image.h"

namespace ui {

class Button final : public Control {
public:
    ControlKind kind() const override { return ControlKind::Button; }
    // Graphical style: the button is drawn in its back colour (and with its picture).
    bool is_graphical() const { return m_graphical; }
    void set_graphical(bool v);
    // Enter presses the default button, ESC the cancel button of the window.
    bool is_default() const { return m_default; }
    void set_default(bool v);
    bool is_cancel() const { return m_cancel; }
    void set_cancel(bool v);
    const Raster& picture() const { return m_picture; }
    void set_picture(Raster r);

private:
    void default_key_press(int key_ascii) override;
    bool m_graphical = false, m_default = false, m_cancel = false;
    Raster m_picture;
};

class Label final : public Control {
public:
    ControlKind kind() const override { return ControlKind::Label; }
    bool has_border() const { return m_border; }
    void set_border(bool v);
    bool is_transparent() const { return m_transparent; }  // back style transparent
    void set_transparent(bool v);
    bool auto_size() const { return m_auto_size; }
    void set_auto_size(bool v);
    bool word_wrap() const { return m_word_wrap; }
    void set_word_wrap(bool v);

private:
    bool m_border = false, m_transparent = false, m_auto_size = false, m_word_wrap = true;
};

// Text box. Text set from code runs Change when it differs, as typing does; a locked box takes
// no typing. Multi-line text holds CR LF line ends.
class TextBox final : public Control {
public:
    ControlKind kind() const override { return ControlKind::TextBox; }
    bool is_multi_line() const { return m_multi_line; }
    void set_multi_line(bool v);
    bool is_locked() const { return m_locked; }
    void set_locked(bool v);
    enum class ScrollBars { None, Horizontal, Vertical, Both };
    ScrollBars scroll_bars() const { return m_scroll_bars; }
    void set_scroll_bars(ScrollBars s);
    bool has_border() const { return m_border; }
    void set_border(bool v);

    Handler on_change;
    // Types each character as the user would (key events, then the character goes in).
    void type(std::string_view characters);

private:
    Color default_back_color() const override { return colors::kWindowBackground; }
    void text_changed(AllowCallback cb) override;
    void default_key_press(int key_ascii) override;
    bool m_multi_line = false, m_locked = false, m_border = true;
    ScrollBars m_scroll_bars = ScrollBars::None;
};

// Check box: value 0 unticked, 1 ticked, 2 greyed. Set from code to a new value it runs Click
// once; to the same value nothing. The user's click ticks an unticked box and unticks the rest.
class CheckBox final : public Control {
public:
    ControlKind kind() const override { return ControlKind::CheckBox; }
    int value() const { return m_value; }
    bool is_checked() const { return m_value == 1; }
    void set_value(int v, AllowCallback cb = AllowCallback::Yes);
    void set_checked(bool v, AllowCallback cb = AllowCallback::Yes) { set_value(v ? 1 : 0, cb); }
    void user_click() override;

private:
    void default_key_press(int key_ascii) override;
    int m_value = 0;
};

// Option button: exclusive within its container (the window, a frame or a picture box). Set to
// true from code when it was false, it clears the others of its container and runs its Click
// (the cleared ones run nothing); set to its current value, nothing happens.
class OptionButton final : public Control {
public:
    ControlKind kind() const override { return ControlKind::OptionButton; }
    bool value() const { return m_value; }
    void set_value(bool v, AllowCallback cb = AllowCallback::Yes);
    bool is_graphical() const { return m_graphical; }
    void set_graphical(bool v);
    void user_click() override;

private:
    void default_key_press(int key_ascii) override;
    bool m_value = false, m_graphical = false;
};

// Frame: a captioned container.
class Frame final : public Control, public Container {
public:
    ControlKind kind() const override { return ControlKind::Frame; }
    bool has_border() const { return m_border; }
    void set_border(bool v);

private:
    Window& container_window() override { return window(); }
    Control* container_control() override { return this; }
    bool m_border = true;
};

// Shape: a rectangle, square, oval or circle with a border colour and an optional fill.
class Shape final : public Control {
public:
    enum class Form { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };
    ControlKind kind() const override { return ControlKind::Shape; }
    Form form() const { return m_form; }
    void set_form(Form f);
    bool is_filled() const { return m_filled; }
    Color fill_color() const { return m_fill; }
    void set_fill_color(Color c);  // also makes the fill solid
    void set_filled(bool v);
    Color border_color() const { return m_border; }
    void set_border_color(Color c);

private:
    Form m_form = Form::Rectangle;
    bool m_filled = false;
    Color m_fill = colors::kBlack;
    Color m_border = colors::kBlack;
};

// Line: a straight line between two points of its container (twips), drawn in its border
// colour; it takes no click. Its geometry is the box around the two points.
class Line final : public Control {
public:
    ControlKind kind() const override { return ControlKind::Line; }
    void set_points(int x1, int y1, int x2, int y2);
    int x1() const { return m_x1; }
    int y1() const { return m_y1; }
    int x2() const { return m_x2; }
    int y2() const { return m_y2; }
    Color border_color() const { return m_border; }
    void set_border_color(Color c);
    int border_width() const { return m_width; }  // pixels
    void set_border_width(int pixels);

private:
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    Color m_border = colors::kBlack;
    int m_width = 1;
};

// Picture box: an Image surface (background picture and drawing layer, in pixels) and a
// container for the labels placed on it. Drawing goes through draw(); the box then shows the
// new drawing.
class PictureBox final : public Control, public Container {
public:
    ControlKind kind() const override { return ControlKind::PictureBox; }
    const Image& image() const { return *m_image; }
    // Draws on the surface: pictures.draw([](Image& im) { im.circle(...); });
    template <class F> void draw(F&& f) {
        f(*m_image);
        fit_surface();
        changed(aspect::kImage);
    }
    bool has_border() const { return m_border; }
    void set_border(bool v);
    // Off (the default), the surface is the box's size and a larger picture is cut at its edges.
    // On, the surface grows to a background picture larger than the box, so that the drawings
    // reach the whole picture, and the box is a view of the surface with scroll bars.
    bool shows_whole_picture() const { return m_whole_picture; }
    void set_shows_whole_picture(bool v);

private:
    // The surface follows the control's size (1 pixel = 15 twips), or its picture's where that is
    // larger and the whole picture is shown, and keeps what it holds.
    void fit_surface();
    void attached() override;
    void geometry_changed() override;
    Window& container_window() override { return window(); }
    Control* container_control() override { return this; }
    std::unique_ptr<Image> m_image = std::make_unique<Image>(0, 0);
    bool m_border = true;
    bool m_whole_picture = false;
};

// Scroll bar: min, max, value; a value set from code or by the user runs Change when it differs.
// A value outside min..max is refused with run-time error 380, as the original did.
class ScrollBar final : public Control {
public:
    ControlKind kind() const override { return ControlKind::ScrollBar; }
    bool is_vertical() const { return m_vertical; }
    void set_vertical(bool v);
    int min() const { return m_min; }
    int max() const { return m_max; }
    int value() const { return m_value; }
    int small_change() const { return m_small; }
    int large_change() const { return m_large; }
    void set_range(int min, int max);
    void set_value(int v, AllowCallback cb = AllowCallback::Yes);
    void set_small_change(int v) { m_small = v; }
    void set_large_change(int v) { m_large = v; }
    Handler on_change;

private:
    bool m_vertical = false;
    int m_min = 0, m_max = 32767, m_value = 0, m_small = 1, m_large = 1;
};

// Progress bar: min, max, value (error 380 outside min..max). A presenter repaints it at once
// when its value changes, also inside a long handler.
class ProgressBar final : public Control {
public:
    ControlKind kind() const override { return ControlKind::ProgressBar; }
    double min() const { return m_min; }
    double max() const { return m_max; }
    double value() const { return m_value; }
    void set_min(double v);
    void set_max(double v);
    void set_value(double v);

private:
    double m_min = 0, m_max = 100, m_value = 0;
};

// Timer: ticks every interval milliseconds while enabled and the interval is above 0. Without a
// presenter nothing ticks by itself: tests call tick().
class Timer final : public Control {
public:
    ControlKind kind() const override { return ControlKind::Timer; }
    int interval() const { return m_interval; }
    void set_interval(int ms);
    Handler on_timer;
    // One tick: runs on_timer when the timer is enabled with an interval above 0.
    void tick();

private:
    int m_interval = 0;
};

}  // namespace ui
