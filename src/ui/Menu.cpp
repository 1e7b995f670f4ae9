// Menu.cpp — menu items and their sub-items.
#include "ui/Menu.h"

#include "ui/Window.h"

namespace ui {

// The window owns the new item through adopt; m_items and m_parent are plain pointers that own
// nothing. Since adopt throws on a name already used in the window, a duplicate never gets into
// m_items.
MenuItem& MenuItem::add(std::string_view name, std::string_view caption) {
    auto owned = std::make_unique<MenuItem>();
    MenuItem& m = *owned;
    window().adopt(std::move(owned), nullptr, name);
    m.m_text = std::string(caption);
    m.m_parent = this;
    m_items.push_back(&m);
    changed(aspect::kItems);
    return m;
}

MenuItem& MenuItem::add_separator() {
    // The current item count keeps names apart: the separator added to "File" after two sub-items
    // is named "-File-2".
    return add("-" + full_name() + "-" + std::to_string(m_items.size()), "-");
}

void MenuItem::set_checked(bool v) {
    if (m_checked == v) return;
    m_checked = v;
    changed(aspect::kValue);
}

void MenuItem::set_shortcut(std::string_view s) {
    if (m_shortcut == s) return;
    m_shortcut = std::string(s);
    changed(aspect::kLook);
}

// The walk starts at this item itself and climbs to its top-level menu, then asks the window.
bool MenuItem::is_reachable_item() const {
    for (const MenuItem* m = this; m; m = m->m_parent)
        if (!m->is_visible() || !m->is_enabled()) return false;
    return window().is_reachable();
}

void MenuItem::user_click() {
    if (!is_reachable_item())
        throw NotReachable("cannot click menu " + window().name() + "." + full_name() +
                           ": hidden, disabled or blocked");
    fire(on_click);  // a menu with sub-items runs its Click as it opens
}

}  // namespace ui
