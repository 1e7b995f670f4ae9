// EscapeKey.h — the state of the ESC key, which stops a long batch.
//
// The window system feeds the key's presses and releases in (note_escape_pressed/_released);
// a long loop polls pressed_since_last_poll() between its steps.
#pragma once

#include <atomic>

namespace sys {

class EscapeKey {
public:
    virtual ~EscapeKey() = default;
    // Fed by the window system.
    virtual void note_escape_pressed() = 0;
    virtual void note_escape_released() = 0;
    // True when ESC was pressed since the previous call (the press is then used up).
    virtual bool pressed_since_last_poll() = 0;
    // True while ESC is held down.
    virtual bool down_now() const = 0;
    // A long loop's start: presses made before it, and a held state whose release the window
    // system never reported (the key let go over another program), no longer count.
    virtual void forget() = 0;
};

// The program's own: what the window system noted.
class WindowEscapeKey final : public EscapeKey {
public:
    void note_escape_pressed() override;
    void note_escape_released() override;
    bool pressed_since_last_poll() override;
    bool down_now() const override;
    void forget() override;

private:
    std::atomic<bool> m_pressed{false};
    std::atomic<bool> m_down{false};
};

}  // namespace sys
