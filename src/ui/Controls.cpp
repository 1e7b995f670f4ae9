// Controls.cpp — behaviour of the simple control kinds.
#include "ui/Controls.h"

#include <algorithm>
#include <cstdlib>

#include "base/RunError.h"
#include "ui/Lists.h"
#include "ui/Window.h"

namespace ui {

// Button ---------------------------------------------------------------------------------------

void Button::set_graphical(bool v) {
    if (m_graphical == v) return;
    m_graphical = v;
    changed(aspect::kLook);
}

void Button::set_default(bool v) { m_default = v; }
void Button::set_cancel(bool v) { m_cancel = v; }

void Button::set_picture(Raster r) {
    // The raster is taken by value and moved in, so a caller's temporary is not copied again.
    m_picture = std::move(r);
    changed(aspect::kImage);
}

void Button::default_key_press(int key_ascii) {
    // Both keys go through user_click(), the entry for a mouse click too, so keyboard and mouse
    // run the same Click.
    if (key_ascii == keys::kReturn || key_ascii == keys::kSpace) user_click();
}

// Label ----------------------------------------------------------------------------------------

void Label::set_border(bool v) {
    if (m_border == v) return;
    m_border = v;
    changed(aspect::kLook);
}

void Label::set_transparent(bool v) {
    if (m_transparent == v) return;
    m_transparent = v;
    changed(aspect::kLook);
}

void Label::set_auto_size(bool v) {
    if (m_auto_size == v) return;
    m_auto_size = v;
    changed(aspect::kLook);
}

void Label::set_word_wrap(bool v) {
    if (m_word_wrap == v) return;
    m_word_wrap = v;
    changed(aspect::kLook);
}

// TextBox --------------------------------------------------------------------------------------

void TextBox::set_multi_line(bool v) {
    if (m_multi_line == v) return;
    m_multi_line = v;
    changed(aspect::kLook);
}

void TextBox::set_locked(bool v) {
    if (m_locked == v) return;
    m_locked = v;
    changed(aspect::kState);
}

void TextBox::set_scroll_bars(ScrollBars s) {
    if (m_scroll_bars == s) return;
    m_scroll_bars = s;
    changed(aspect::kLook);
}

void TextBox::set_border(bool v) {
    if (m_border == v) return;
    m_border = v;
    changed(aspect::kLook);
}

void TextBox::text_changed(AllowCallback cb) {
    // The base class's set_text() reaches Change through this hook; with AllowCallback::No the
    // text still changes but the handler stays silent.
    if (cb == AllowCallback::Yes) fire(on_change);
}

void TextBox::default_key_press(int key_ascii) {
    // Tested before every edit, so a locked box ignores Back and Enter as well as characters.
    if (m_locked) return;
    if (key_ascii == keys::kBack) {
        // Edits work on the end of the text, since no caret is kept: "abc" becomes "ab". Going
        // through set_text() is what makes Change run for typing.
        if (!m_text.empty()) set_text(m_text.substr(0, m_text.size() - 1));
    } else if (key_ascii == keys::kReturn) {
        if (m_multi_line) set_text(m_text + "\r\n");
    } else if (key_ascii >= 32 || key_ascii < 0) {
        // Control codes below 32, other than the two handled above, type nothing. Higher codes are
        // narrowed to one byte; 233 and -23 both give byte 0xE9, which is why negative codes are
        // let in.
        set_text(m_text + static_cast<char>(key_ascii));
    }
}

namespace {
// The key code of the key that types ch, and whether shift is down for it.
std::pair<int, int> key_for(char ch) {
    // Plain char may be signed; without this a byte such as 0xE9 would turn into a negative key
    // code.
    unsigned char u = static_cast<unsigned char>(ch);
    // A letter key has the code of its capital: 'a' (97) gives 65 without shift, 'A' gives 65 with
    // shift.
    if (u >= 'a' && u <= 'z') return {u - 32, 0};
    if (u >= 'A' && u <= 'Z') return {u, kShiftMask};
    return {u, 0};
}
}  // namespace

void TextBox::type(std::string_view characters) {
    // Checked before the first character, so a box out of reach throws with its text untouched.
    require_reachable("type into");
    for (char ch : characters) {
        auto [code, shift] = key_for(ch);
        // The cast keeps the character code in 0..255. The character itself goes in through
        // default_key_press(), after the key handlers have had the chance to change it.
        user_key(code, shift, static_cast<unsigned char>(ch));
    }
}

// CheckBox -------------------------------------------------------------------------------------

void CheckBox::set_value(int v, AllowCallback cb) {
    // Refused before anything is stored, so the old value survives the error.
    if (v < 0 || v > 2) throw base::RunError(kInvalidPropertyValue, "check box value " + std::to_string(v));
    // Also ends the recursion when a Click handler sets the box to the value it already has.
    if (m_value == v) return;
    m_value = v;
    // The value is stored and reported before Click runs, so the handler reads the new state.
    changed(aspect::kValue);
    if (cb == AllowCallback::Yes) fire(on_click);
}

void CheckBox::user_click() {
    // The user's click ticks an unticked box and unticks a ticked or greyed one; the value
    // always changes, so Click runs once.
    set_value(m_value == 0 ? 1 : 0, AllowCallback::Yes);
}

void CheckBox::default_key_press(int key_ascii) {
    if (key_ascii == keys::kSpace) user_click();
}

// OptionButton ---------------------------------------------------------------------------------

void OptionButton::set_value(bool v, AllowCallback cb) {
    // Choosing the chosen option again stops here, which is why a repeated user click runs no
    // Click.
    if (m_value == v) return;
    m_value = v;
    changed(aspect::kValue);
    // Clearing an option chooses no other and runs no Click, so a group can be left with nothing
    // chosen.
    if (!v) return;
    for (Control* c : window().controls()) {
        // The group is found by comparing container pointers. Options placed directly on the
        // window all have nullptr and form one group; those in each frame form another.
        if (c == this || c->kind() != ControlKind::OptionButton || c->container() != container()) continue;
        // The kind() test above is what justifies this cast.
        auto* o = static_cast<OptionButton*>(c);
        if (o->m_value) {
            // Written directly, so the cleared option is repainted but its Click does not run.
            o->m_value = false;
            o->changed(aspect::kValue);
        }
    }
    // Runs after the loop, so the handler finds the rest of the group already cleared.
    if (cb == AllowCallback::Yes) fire(on_click);
}

void OptionButton::set_graphical(bool v) {
    if (m_graphical == v) return;
    m_graphical = v;
    changed(aspect::kLook);
}

void OptionButton::user_click() {
    // Choosing the option the user clicked; a click on the chosen one changes nothing.
    set_value(true, AllowCallback::Yes);
}

void OptionButton::default_key_press(int key_ascii) {
    if (key_ascii == keys::kSpace) user_click();
}

// Frame ----------------------------------------------------------------------------------------

void Frame::set_border(bool v) {
    if (m_border == v) return;
    m_border = v;
    changed(aspect::kLook);
}

// Line -----------------------------------------------------------------------------------------

void Line::set_points(int x1, int y1, int x2, int y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    // The box keeps room for the pen on both sides, also for a level or an upright line.
    const int pad = px(m_width);
    // With a pad of 15 twips, a level line from (100, 200) to (400, 200) gets left 85, top 185,
    // width 330 and height 30. Taking minimum and absolute difference lets the points come in any
    // order.
    set_geometry({std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::abs(x2 - x1) + 2 * pad, std::abs(y2 - y1) + 2 * pad});
    // The box alone does not tell the line: (0, 0)-(300, 300) and (0, 300)-(300, 0) share one box,
    // so the look is reported as well.
    changed(aspect::kLook);
}

void Line::set_border_color(Color c) {
    if (m_border == c) return;
    m_border = c;
    changed(aspect::kLook);
}

void Line::set_border_width(int pixels) {
    // A width below 1 is ignored without an error and the old one stays.
    if (m_width == pixels || pixels < 1) return;
    m_width = pixels;
    // The pad depends on the pen width, so the box must be worked out again from the stored
    // points.
    set_points(m_x1, m_y1, m_x2, m_y2);
}

// Shape ----------------------------------------------------------------------------------------

void Shape::set_form(Form f) {
    if (m_form == f) return;
    m_form = f;
    changed(aspect::kLook);
}

void Shape::set_fill_color(Color c) {
    // The same colour returns early only if the fill is already solid. A new shape has a black
    // fill switched off, so setting black must still go on and switch it on.
    if (m_fill == c && m_filled) return;
    m_fill = c;
    m_filled = true;
    changed(aspect::kLook);
}

void Shape::set_filled(bool v) {
    if (m_filled == v) return;
    // The fill colour is kept while the fill is off and shows again when it is switched on.
    m_filled = v;
    changed(aspect::kLook);
}

void Shape::set_border_color(Color c) {
    if (m_border == c) return;
    m_border = c;
    changed(aspect::kLook);
}

// PictureBox -----------------------------------------------------------------------------------

void PictureBox::attached() { geometry_changed(); }

void PictureBox::geometry_changed() {
    // Reached from attached() too, so the surface, created 0 by 0, takes the box's size once the
    // control joins a window.
    fit_surface();
    changed(aspect::kImage);
}

void PictureBox::fit_surface() {
    // Whole pixels only: 1000 twips at 15 to the pixel give 66, and the rest is dropped.
    int w = width() / kTwipsPerPixel, h = height() / kTwipsPerPixel;
    if (m_whole_picture) {
        // Each side grows on its own: a 100 by 80 box with a 300 by 50 picture gets a 300 by 80
        // surface.
        w = std::max(w, m_image->background().width());
        h = std::max(h, m_image->background().height());
    }
    m_image->resize(w, h);
}

void PictureBox::set_shows_whole_picture(bool v) {
    if (m_whole_picture == v) return;
    m_whole_picture = v;
    // Refitted in both directions; switching the option off brings the surface back to the box's
    // size.
    fit_surface();
    changed(aspect::kImage | aspect::kLook);
}

void PictureBox::set_border(bool v) {
    if (m_border == v) return;
    m_border = v;
    changed(aspect::kLook);
}

// ScrollBar ------------------------------------------------------------------------------------

void ScrollBar::set_vertical(bool v) {
    if (m_vertical == v) return;
    m_vertical = v;
    changed(aspect::kLook);
}

void ScrollBar::set_range(int min, int max) {
    m_min = min;
    m_max = max;
    changed(aspect::kValue);
}

void ScrollBar::set_value(int v, AllowCallback cb) {
    // The range may run backwards: set_range(100, 0) accepts the values 0 to 100.
    int lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    if (v < lo || v > hi) throw base::RunError(kInvalidPropertyValue, "scroll bar value " + std::to_string(v));
    if (m_value == v) return;
    m_value = v;
    changed(aspect::kValue);
    if (cb == AllowCallback::Yes) fire(on_change);
}

// ProgressBar ----------------------------------------------------------------------------------

void ProgressBar::set_min(double v) {
    // Order matters when both ends move: to go from 0..100 to 200..300, call set_max(300) first,
    // because set_min(200) would throw against the old max.
    if (v > m_max) throw base::RunError(kInvalidPropertyValue, "progress bar min");
    m_min = v;
    // The value is pulled along to stay in range: at 5, a new min of 20 makes it 20.
    if (m_value < v) m_value = v;
    changed(aspect::kValue);
}

void ProgressBar::set_max(double v) {
    if (v < m_min) throw base::RunError(kInvalidPropertyValue, "progress bar max");
    m_max = v;
    // The same from above: at 80, a new max of 50 makes it 50.
    if (m_value > v) m_value = v;
    changed(aspect::kValue);
}

void ProgressBar::set_value(double v) {
    if (v < m_min || v > m_max) throw base::RunError(kInvalidPropertyValue, "progress bar value");
    if (m_value == v) return;
    m_value = v;
    changed(aspect::kValue);
}

// Timer ----------------------------------------------------------------------------------------

void Timer::set_interval(int ms) {
    if (m_interval == ms) return;
    // A negative interval is stored as 0, which tick() treats as off.
    m_interval = ms < 0 ? 0 : ms;
    changed(aspect::kValue);
}

void Timer::tick() {
    // is_enabled() is also false while the window's mode holds the timer off, so ticks then run
    // nothing. Visibility plays no part.
    if (is_enabled() && m_interval > 0) fire(on_timer);
}

}  // namespace ui
