// Menu.h — menu items: the window's menu bar holds top-level items, each item may hold
// sub-items (and separators, whose caption is "-"). A check mark set from code runs nothing; a
// Click runs the item's handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class MenuItem final : public Control {
public:
    ControlKind kind() const override { return ControlKind::MenuItem; }

    // Adds a sub-item; name may carry a control-array index ("apri(1)").
    MenuItem& add(std::string_view name, std::string_view caption);
    // Adds a separator line.
    MenuItem& add_separator();

    MenuItem* parent_item() const { return m_parent; }
    const std::vector<MenuItem*>& items() const { return m_items; }
    bool is_separator() const { return text() == "-"; }

    bool is_checked() const { return m_checked; }
    void set_checked(bool v);  // never runs a handler
    // Shortcut as text, e.g. "F5" or "Ctrl+A" (empty: none).
    const std::string& shortcut() const { return m_shortcut; }
    void set_shortcut(std::string_view s);

    // Whether every item above this one is enabled and visible too.
    bool is_reachable_item() const;
    void user_click() override;

private:
    friend class Window;
    MenuItem* m_parent = nullptr;
    std::vector<MenuItem*> m_items;
    bool m_checked = false;
    std::string m_shortcut;
};

}  // namespace ui
