// Lists.h — list box, combo box, and the drive, folder and file lists.
//
// Indexes start at 0; list index -1 means no selection. Reading an item outside the list is
// run-time error 381 and selecting outside it error 380, as in the original, so that the
// handlers' error cases ("selecting the first entry of an empty list") behave alike.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ui/Control.h"

namespace ui {

inline constexpr int kInvalidPropertyValue = 380;  // run-time error number
inline constexpr int kInvalidArrayIndex = 381;

// The items and selection shared by list box and combo box.
class ItemList : public Control {
public:
    int count() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    const std::vector<std::string>& items() const;
    const std::string& item(int i) const;
    void set_item(int i, std::string_view text);
    // Adds an item: at the end, or at its sorted place when the list is sorted (ascending,
    // character by character without regard to case; after the equal ones). A sorted list files
    // many added items at once when it is next read, so filling it is quick.
    void add_item(std::string_view text);
    // Adds at a given index (a sorted list ignores it and sorts the item in).
    void add_item(std::string_view text, int index);
    // The index of the item added last (NewIndex of the original).
    int new_index() const;
    void remove_item(int i);
    void clear();  // empties the list; the selection becomes -1; no handler runs
    // Replaces all items at once (no handler runs; the selection becomes -1).
    void set_items(std::vector<std::string> items);

    bool is_sorted() const { return m_sorted; }
    void set_sorted(bool v);  // sorts the items already there

    int list_index() const;
    // Selection from code: when it changes, Click runs (also for -1). Error 380 outside -1..count-1.
    void set_list_index(int i, AllowCallback cb = AllowCallback::Yes);
    // The user's selection: runs Click even when the row was already selected.
    void user_select(int i);
    // The first index whose item equals text exactly, or -1.
    int find(std::string_view text) const;

protected:
    virtual void selection_changed() {}
    // Files the items added to a sorted list since it was last read.
    void settle() const;
    mutable std::vector<std::string> m_items;
    mutable int m_index = -1;
    mutable int m_new_index = -1;
    mutable std::size_t m_settled = 0;  // items [0, m_settled) are in order
    bool m_sorted = false;
};

class ListBox final : public ItemList {
public:
    ControlKind kind() const override { return ControlKind::ListBox; }
    // The selected item, or empty.
    std::string text() const override;
    int top_index() const { return m_top; }
    void set_top_index(int i);
    // Width in pixels the list scrolls across (0: no horizontal scroll bar).
    int horizontal_extent() const { return m_extent; }
    void set_horizontal_extent(int pixels);
    // The first item is the list's heading: shown fixed above the rows, which scroll under it,
    // and never reached by the arrow keys. Indexes are unchanged (item 0 is still the heading).
    bool heading_pinned() const { return m_heading_pinned; }
    void set_heading_pinned(bool v);
    // The rows that selections scrolled into view since the presenter last asked, in order: a
    // selection scrolls the list just enough to show its row, so selecting a row further down
    // and then the row wanted shows the rows below it too.
    std::vector<int> take_revealed_rows() { return std::exchange(m_revealed, {}); }
    // The items are names of files as the file system gives them (the handlers act on them as
    // they are): shown as a file list shows its names (base::name_text), kept as their bytes.
    bool holds_names() const { return m_holds_names; }
    void set_holds_names(bool v) { m_holds_names = v; }

private:
    Color default_back_color() const override { return colors::kWindowBackground; }
    void default_key_down(int key_code, int shift) override;
    void selection_changed() override;
    std::vector<int> m_revealed;
    int m_top = 0;
    int m_extent = 0;
    bool m_heading_pinned = false;
    bool m_holds_names = false;
};

// Combo box: a text (editable unless it is a drop-down list) with a list. Choosing an entry sets
// the text and runs Click; the text set from code or typed runs Change when it differs.
class ComboBox final : public ItemList {
public:
    enum class Style { DropDownCombo, SimpleCombo, DropDownList };
    ControlKind kind() const override { return ControlKind::ComboBox; }
    Style style() const { return m_style; }
    void set_style(Style s);
    Handler on_change;
    void type(std::string_view characters);

private:
    Color default_back_color() const override { return colors::kWindowBackground; }
    void text_changed(AllowCallback cb) override;
    void selection_changed() override;
    void default_key_press(int key_ascii) override;
    void default_key_down(int key_code, int shift) override;
    Style m_style = Style::DropDownCombo;
};

// Drive list: the drives of the machine (one, the root, on this platform).
class DriveList final : public Control {
public:
    DriveList();
    ControlKind kind() const override { return ControlKind::DriveList; }
    const std::vector<std::string>& items() const { return m_drives; }
    const std::string& drive() const { return m_drive; }
    void set_drive(std::string_view d);  // runs Change when it differs
    Handler on_change;

private:
    std::vector<std::string> m_drives;
    std::string m_drive;
};

// Folder list: the sub-folders of its path, sorted by name without regard to case. Setting a
// path that differs runs Change; a missing folder is error 76. On the screen the list shows the
// path's folders first, from the root down (the last one open), then the sub-folders; items and
// list indexes count the sub-folders only.
class FolderList final : public Control {
public:
    ControlKind kind() const override { return ControlKind::FolderList; }
    const std::filesystem::path& path() const { return m_path; }
    void set_path(const std::filesystem::path& p);
    const std::vector<std::string>& items() const { return m_items; }  // sub-folder names
    int count() const { return static_cast<int>(m_items.size()); }
    // The folders of the path from the root down: each one's full path (the root first, the
    // path itself last); empty before a path is set.
    std::vector<std::filesystem::path> path_folders() const;
    int list_index() const { return m_index; }
    void set_list_index(int i, AllowCallback cb = AllowCallback::Yes);  // Click on change
    void refresh_list();  // reads the disk again
    Handler on_change;

private:
    Color default_back_color() const override { return colors::kWindowBackground; }
    std::filesystem::path m_path;
    std::vector<std::string> m_items;
    int m_index = -1;
};

// File list: the files of its path matching its pattern without regard to case ("*.edi", several
// patterns separated by ";"), sorted by name. It reads the disk when the path or pattern is set
// and at refresh_list(); a missing folder is error 76.
class FileList final : public Control {
public:
    ControlKind kind() const override { return ControlKind::FileList; }
    const std::filesystem::path& path() const { return m_path; }
    void set_path(const std::filesystem::path& p);
    const std::string& pattern() const { return m_pattern; }
    void set_pattern(std::string_view p);
    void refresh_list();
    const std::vector<std::string>& items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }
    const std::string& item(int i) const;
    int list_index() const { return m_index; }
    void set_list_index(int i, AllowCallback cb = AllowCallback::Yes);  // Click on change
    void user_select(int i);
    // The selected file's name, or empty.
    std::string file_name() const;
    std::string text() const override { return file_name(); }

private:
    Color default_back_color() const override { return colors::kWindowBackground; }
    void default_key_down(int key_code, int shift) override;
    std::filesystem::path m_path;
    std::string m_pattern = "*.*";
    std::vector<std::string> m_items;
    int m_index = -1;
};

}  // namespace ui
