// EscapeKey.cpp — the ESC state noted from the window system.
#include "sys/EscapeKey.h"

namespace sys {

void WindowEscapeKey::note_escape_pressed() {
    m_down = true;
    m_pressed = true;
}

void WindowEscapeKey::note_escape_released() { m_down = false; }

bool WindowEscapeKey::pressed_since_last_poll() { return m_pressed.exchange(false); }

bool WindowEscapeKey::down_now() const { return m_down; }

void WindowEscapeKey::forget() {
    m_pressed = false;
    m_down = false;
}

}  // namespace sys
