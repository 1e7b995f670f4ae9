// Lists.cpp — list box, combo box, drive, folder and file lists.
#include "ui/Lists.h"

#include <algorithm>
#include <system_error>

#include "base/Files.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "ui/Window.h"

namespace ui {
namespace {

// The order of a sorted list: character by character, letter case ignored.
bool sorts_before(std::string_view a, std::string_view b) {
    return base::lower(a) < base::lower(b);
}

[[noreturn]] void bad_index(int i) {
    throw base::RunError(kInvalidArrayIndex, "list index " + std::to_string(i) + " out of range");
}

[[noreturn]] void bad_value(int i) {
    throw base::RunError(kInvalidPropertyValue, "list index " + std::to_string(i) + " out of range");
}

}  // namespace

// ItemList -------------------------------------------------------------------------------------

const std::string& ItemList::item(int i) const {
    if (i < 0 || i >= count()) bad_index(i);
    return m_items[static_cast<std::size_t>(i)];
}

void ItemList::set_item(int i, std::string_view text) {
    if (i < 0 || i >= count()) bad_index(i);
    m_items[static_cast<std::size_t>(i)] = std::string(text);
    changed(aspect::kItems);
}

int ItemList::add_item(std::string_view text) { return add_item(text, count()); }

int ItemList::add_item(std::string_view text, int index) {
    if (m_sorted) {
        std::string low = base::lower(text);
        auto it = std::upper_bound(m_items.begin(), m_items.end(), low,
                                   [](const std::string& l, const std::string& item) { return l < base::lower(item); });
        index = static_cast<int>(it - m_items.begin());
    } else if (index < 0 || index > count()) {
        bad_value(index);
    }
    m_items.insert(m_items.begin() + index, std::string(text));
    if (m_index >= index) ++m_index;
    changed(aspect::kItems);
    return index;
}

void ItemList::remove_item(int i) {
    if (i < 0 || i >= count()) bad_value(i);
    m_items.erase(m_items.begin() + i);
    if (m_index == i) m_index = -1;
    else if (m_index > i) --m_index;
    changed(aspect::kItems | aspect::kSelection);
}

void ItemList::clear() {
    if (m_items.empty() && m_index == -1) return;
    m_items.clear();
    m_index = -1;
    changed(aspect::kItems | aspect::kSelection);
}

void ItemList::set_items(std::vector<std::string> items) {
    m_items = std::move(items);
    if (m_sorted) std::stable_sort(m_items.begin(), m_items.end(), sorts_before);
    m_index = -1;
    changed(aspect::kItems | aspect::kSelection);
}

void ItemList::set_sorted(bool v) {
    if (m_sorted == v) return;
    m_sorted = v;
    if (v) {
        std::stable_sort(m_items.begin(), m_items.end(), sorts_before);
        changed(aspect::kItems);
    }
}

void ItemList::set_list_index(int i, AllowCallback cb) {
    if (i < -1 || i >= count()) bad_value(i);
    if (m_index == i) return;
    m_index = i;
    selection_changed();
    changed(aspect::kSelection);
    if (cb == AllowCallback::Yes) fire(on_click);
}

void ItemList::user_select(int i) {
    if (i < -1 || i >= count()) bad_value(i);
    require_reachable("select in");
    if (m_index != i) {
        m_index = i;
        selection_changed();
        changed(aspect::kSelection);
    }
    fire(on_click);
}

int ItemList::find(std::string_view text) const {
    for (int i = 0; i < count(); ++i)
        if (m_items[static_cast<std::size_t>(i)] == text) return i;
    return -1;
}

// ListBox --------------------------------------------------------------------------------------

std::string ListBox::text() const { return m_index >= 0 ? m_items[static_cast<std::size_t>(m_index)] : std::string(); }

void ListBox::set_top_index(int i) {
    if (i < 0 || (i >= count() && count() > 0)) bad_value(i);
    if (m_top == i) return;
    m_top = i;
    changed(aspect::kSelection);
}

void ListBox::set_horizontal_extent(int pixels) {
    if (m_extent == pixels) return;
    m_extent = pixels < 0 ? 0 : pixels;
    changed(aspect::kLook);
}

void ListBox::default_key_down(int key_code, int) {
    // The arrows move the selection as a click on the next or previous row would.
    if (empty()) return;
    if (key_code == keys::kDown && m_index + 1 < count()) user_select(m_index + 1);
    else if (key_code == keys::kUp && m_index > 0) user_select(m_index - 1);
}

// ComboBox -------------------------------------------------------------------------------------

void ComboBox::set_style(Style s) {
    if (m_style == s) return;
    m_style = s;
    changed(aspect::kLook);
}

void ComboBox::text_changed(AllowCallback cb) {
    if (cb == AllowCallback::Yes) fire(on_change);
}

void ComboBox::selection_changed() {
    // Choosing an entry shows it as the text; that runs no Change.
    if (m_index >= 0) set_text(m_items[static_cast<std::size_t>(m_index)], AllowCallback::No);
}

void ComboBox::default_key_press(int key_ascii) {
    if (m_style == Style::DropDownList) return;
    if (key_ascii == keys::kBack) {
        if (!m_text.empty()) set_text(m_text.substr(0, m_text.size() - 1));
    } else if (key_ascii >= 32 || key_ascii < 0) {
        set_text(m_text + static_cast<char>(key_ascii));
    }
}

void ComboBox::default_key_down(int key_code, int) {
    if (empty()) return;
    if (key_code == keys::kDown && m_index + 1 < count()) user_select(m_index + 1);
    else if (key_code == keys::kUp && m_index > 0) user_select(m_index - 1);
}

void ComboBox::type(std::string_view characters) {
    require_reachable("type into");
    for (char ch : characters) {
        unsigned char u = static_cast<unsigned char>(ch);
        int code = (u >= 'a' && u <= 'z') ? u - 32 : u;
        int shift = (u >= 'A' && u <= 'Z') ? kShiftMask : 0;
        user_key(code, shift, u);
    }
}

// DriveList ------------------------------------------------------------------------------------

DriveList::DriveList() : m_drives{"/"}, m_drive("/") {}

void DriveList::set_drive(std::string_view d) {
    if (m_drive == d) return;
    m_drive = std::string(d);
    changed(aspect::kSelection);
    fire(on_change);
}

// FolderList -----------------------------------------------------------------------------------

void FolderList::set_path(const std::filesystem::path& p) {
    if (!base::folder_exists(p)) throw base::RunError(base::kPathNotFound, "path not found: " + p.string());
    bool differs = p != m_path;
    m_path = p;
    refresh_list();
    if (differs) fire(on_change);
}

void FolderList::refresh_list() {
    m_items.clear();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(m_path, ec))
        if (e.is_directory(ec)) m_items.push_back(e.path().filename().string());
    std::sort(m_items.begin(), m_items.end(), [](const std::string& a, const std::string& b) {
        std::string la = base::lower(a), lb = base::lower(b);
        return la != lb ? la < lb : a < b;
    });
    m_index = -1;
    changed(aspect::kItems | aspect::kSelection);
}

void FolderList::set_list_index(int i, AllowCallback cb) {
    if (i < -1 || i >= count()) bad_value(i);
    if (m_index == i) return;
    m_index = i;
    changed(aspect::kSelection);
    if (cb == AllowCallback::Yes) fire(on_click);
}

// FileList -------------------------------------------------------------------------------------

void FileList::set_path(const std::filesystem::path& p) {
    if (!base::folder_exists(p)) throw base::RunError(base::kPathNotFound, "path not found: " + p.string());
    m_path = p;
    refresh_list();
}

void FileList::set_pattern(std::string_view p) {
    m_pattern = std::string(p);
    if (!m_path.empty()) refresh_list();
}

void FileList::refresh_list() {
    std::vector<std::string> names;
    std::string_view rest = m_pattern;
    // Several patterns separated by ";" list the files matching any of them.
    while (true) {
        auto cut = rest.find(';');
        std::string one = base::trim(rest.substr(0, cut));
        if (!one.empty())
            for (auto& n : base::list_files(m_path, one))
                if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ua = base::upper(a), ub = base::upper(b);
        return ua != ub ? ua < ub : a < b;
    });
    m_items = std::move(names);
    m_index = -1;  // a re-read list has no selection, as the original's
    changed(aspect::kItems | aspect::kSelection);
}

const std::string& FileList::item(int i) const {
    if (i < 0 || i >= count()) bad_index(i);
    return m_items[static_cast<std::size_t>(i)];
}

void FileList::set_list_index(int i, AllowCallback cb) {
    if (i < -1 || i >= count()) bad_value(i);
    if (m_index == i) return;
    m_index = i;
    changed(aspect::kSelection);
    if (cb == AllowCallback::Yes) fire(on_click);
}

void FileList::user_select(int i) {
    if (i < -1 || i >= count()) bad_value(i);
    require_reachable("select in");
    if (m_index != i) {
        m_index = i;
        changed(aspect::kSelection);
    }
    fire(on_click);
}

std::string FileList::file_name() const {
    return m_index >= 0 && m_index < count() ? m_items[static_cast<std::size_t>(m_index)] : std::string();
}

void FileList::default_key_down(int key_code, int) {
    if (m_items.empty()) return;
    if (key_code == keys::kDown && m_index + 1 < count()) user_select(m_index + 1);
    else if (key_code == keys::kUp && m_index > 0) user_select(m_index - 1);
}

}  // namespace ui
