// WindowSlot.h — a window that is loaded at its first reference, as the original's forms were:
// the first get() makes the window and runs its Load; later references give the same window,
// hidden or shown, with the state it was left in. unload() drops it, and the next reference
// makes and loads a fresh one.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "ui/Window.h"

namespace ui {

template <class W> class WindowSlot {
public:
    using Factory = std::function<std::unique_ptr<W>()>;
    explicit WindowSlot(Factory make) : m_make(std::move(make)) {}

    W& get() {
        if (!m_window) {
            m_window = m_make();
            m_window->load();
        }
        return *m_window;
    }
    W& operator*() { return get(); }
    W* operator->() { return &get(); }
    bool is_loaded() const { return m_window != nullptr; }

    // Runs the window's Unload, hides it and lets the presenter drop it. The object itself is
    // kept until the next unload or the slot's end, so a window may unload itself from inside
    // one of its own handlers.
    void unload() {
        if (!m_window) return;
        m_window->unload();
        m_retired = std::move(m_window);
    }

private:
    Factory m_make;
    std::unique_ptr<W> m_window;
    std::unique_ptr<W> m_retired;
};

}  // namespace ui
