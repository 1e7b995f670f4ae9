// Lists.cpp — list box, combo box, drive, folder and file lists.
#include "ui/Lists.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "base/Files.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "ui/Window.h"

namespace ui {
namespace {

// The order of a sorted list: character by character, letter case ignored.
bool sorts_before(std::string_view a, std::string_view b) { return base::sorts_before_ignore_case(a, b); }

// For reading or replacing an item at a bad index; adding, removing and selecting report through
// bad_value() with another error number.
[[noreturn]] void bad_index(int i) {
    throw base::RunError(kInvalidArrayIndex, "list index " + std::to_string(i) + " out of range");
}

[[noreturn]] void bad_value(int i) {
    throw base::RunError(kInvalidPropertyValue, "list index " + std::to_string(i) + " out of range");
}

}  // namespace

// ItemList -------------------------------------------------------------------------------------

void ItemList::settle() const {
    // A sorted list is filed lazily: add_item() appends and leaves m_settled behind, so the items
    // before m_settled are in order and those after it are waiting. Many additions in a row then
    // cost one sort and one merge at the next read. An unsorted list has nothing to file.
    if (!m_sorted || m_settled >= m_items.size()) {
        m_settled = m_items.size();
        return;
    }
    auto mid = m_items.begin() + static_cast<std::ptrdiff_t>(m_settled);
    // Where the last added item lands: after every settled or earlier-added item that does not
    // sort after it.
    const std::string& last = m_items.back();
    auto not_after = [&](const std::string& s) { return !sorts_before(last, s); };
    // Counted before sorting, because last refers to a place in the vector that will then hold
    // another string. With b and d settled and a and c added, b and a do not sort after c, so c
    // lands at 2 in a, b, c, d.
    int landing = static_cast<int>(std::count_if(m_items.begin(), m_items.end() - 1, not_after));
    // The selected item (always a settled one) moves down by the new items sorting before it.
    if (m_index >= 0) {
        // Also a reference into the vector, so this must come before the sort. With b and d
        // settled, d selected at 1 and a and c added, both sort before d and the index becomes 3.
        // New items equal to the selected one are placed after it and do not move it.
        const std::string& sel = m_items[static_cast<std::size_t>(m_index)];
        m_index += static_cast<int>(std::count_if(mid, m_items.end(), [&](const std::string& s) { return sorts_before(s, sel); }));
    }
    // Stable: the new items keep their order among equals and follow the equal settled ones,
    // as inserting them one by one would.
    std::stable_sort(mid, m_items.end(), sorts_before);
    std::inplace_merge(m_items.begin(), mid, m_items.end(), sorts_before);
    m_settled = m_items.size();
    m_new_index = landing;
}

const std::vector<std::string>& ItemList::items() const {
    // Filing first means the caller sees the list in order. The result refers to the live vector,
    // so later changes to the list show through it.
    settle();
    return m_items;
}

const std::string& ItemList::item(int i) const {
    if (i < 0 || i >= count()) bad_index(i);
    // Filing reorders items without adding or removing any, so the range could be tested before
    // it.
    settle();
    return m_items[static_cast<std::size_t>(i)];
}

void ItemList::set_item(int i, std::string_view text) {
    if (i < 0 || i >= count()) bad_index(i);
    settle();
    m_items[static_cast<std::size_t>(i)] = std::string(text);
    changed(aspect::kItems);
}

void ItemList::add_item(std::string_view text) { add_item(text, count()); }

void ItemList::add_item(std::string_view text, int index) {
    // Order decides the place in a sorted list, so the index is ignored and not range-checked.
    if (m_sorted) {
        m_items.emplace_back(text);  // filed by settle() at the next read
        changed(aspect::kItems);
        return;
    }
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > count()) bad_value(index);
    m_items.insert(m_items.begin() + index, std::string(text));
    // The selection follows its item: with item 2 selected, inserting at 2 or before moves it to
    // 3.
    if (m_index >= index) ++m_index;
    m_new_index = index;
    m_settled = m_items.size();
    changed(aspect::kItems);
}

int ItemList::new_index() const {
    settle();
    return m_new_index;
}

void ItemList::remove_item(int i) {
    if (i < 0 || i >= count()) bad_value(i);
    // The index refers to the filed order, so waiting items must be in place before anything is
    // erased.
    settle();
    m_items.erase(m_items.begin() + i);
    m_settled = m_items.size();
    // Removing the selected item leaves nothing selected, and no Click runs. Removing an earlier
    // one moves the index down with its item.
    if (m_index == i) m_index = -1;
    else if (m_index > i) --m_index;
    changed(aspect::kItems | aspect::kSelection);
}

void ItemList::clear() {
    // A list already empty and without selection reports no change.
    if (m_items.empty() && m_index == -1) return;
    m_items.clear();
    m_settled = 0;
    m_index = -1;
    changed(aspect::kItems | aspect::kSelection);
}

void ItemList::set_items(std::vector<std::string> items) {
    m_items = std::move(items);
    // Sorted at once rather than left to settle(), so m_settled can cover the whole list.
    if (m_sorted) std::stable_sort(m_items.begin(), m_items.end(), sorts_before);
    m_settled = m_items.size();
    m_index = -1;
    changed(aspect::kItems | aspect::kSelection);
}

void ItemList::set_sorted(bool v) {
    if (m_sorted == v) return;
    m_sorted = v;
    if (v) {
        std::stable_sort(m_items.begin(), m_items.end(), sorts_before);
        m_settled = m_items.size();
        m_index = -1;  // re-sorting keeps no selection
        changed(aspect::kItems | aspect::kSelection);
    }
}

int ItemList::list_index() const {
    settle();
    return m_index;
}

// Selection from code. An index of -1 clears it, and choosing the current item again does nothing.
// The index, the selection_changed() hook and the change report all come before Click, so the
// handler finds the new state complete.
void ItemList::set_list_index(int i, AllowCallback cb) {
    if (i < -1 || i >= count()) bad_value(i);
    settle();
    if (m_index == i) return;
    m_index = i;
    selection_changed();
    changed(aspect::kSelection);
    if (cb == AllowCallback::Yes) fire(on_click);
}

// Selection by the user. Unlike set_list_index(), it requires the control to be reachable and runs
// Click even when the item was already selected.
void ItemList::user_select(int i) {
    if (i < -1 || i >= count()) bad_value(i);
    require_reachable("select in");
    settle();
    if (m_index != i) {
        m_index = i;
        selection_changed();
        changed(aspect::kSelection);
    }
    fire(on_click);
}

int ItemList::find(std::string_view text) const {
    settle();
    // Compares exactly, letter case included, although sorting ignores case. The first of several
    // equal items wins.
    for (int i = 0; i < count(); ++i)
        if (m_items[static_cast<std::size_t>(i)] == text) return i;
    return -1;
}

// ListBox --------------------------------------------------------------------------------------

std::string ListBox::text() const {
    // list_index() files waiting items first, so the index and the direct access to m_items below
    // agree.
    int i = list_index();
    return i >= 0 ? m_items[static_cast<std::size_t>(i)] : std::string();
}

// Notes each newly selected row in m_revealed, which holds at most eight; the oldest is dropped to
// make room. Clearing the selection notes nothing.
void ListBox::selection_changed() {
    if (m_index < 0) return;
    // Kept short: headless, nobody asks.
    if (m_revealed.size() >= 8) m_revealed.erase(m_revealed.begin());
    m_revealed.push_back(m_index);
}

void ListBox::set_top_index(int i) {
    // An empty list accepts any index from 0 up; otherwise it must be an existing row.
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

void ListBox::set_heading_pinned(bool v) {
    if (m_heading_pinned == v) return;
    m_heading_pinned = v;
    changed(aspect::kLook);
}

void ListBox::default_key_down(int key_code, int) {
    // The arrows move the selection as a click on the next or previous row would; a pinned
    // heading is not a row.
    if (empty()) return;
    int i = list_index();
    const int first = m_heading_pinned ? 1 : 0;
    // With nothing selected i is -1, so Down goes to row 0, or to row 1 when the heading is
    // pinned. Up stops at the same first row.
    const int next = std::max(i + 1, first);
    if (key_code == keys::kDown && next < count()) user_select(next);
    else if (key_code == keys::kUp && i > first) user_select(i - 1);
}

// ComboBox -------------------------------------------------------------------------------------

void ComboBox::set_style(Style s) {
    if (m_style == s) return;
    m_style = s;
    changed(aspect::kLook);
}

void ComboBox::text_changed(AllowCallback cb) {
    // Text that is no longer the chosen entry's leaves no entry chosen (ListIndex -1), as typing
    // into the box does; choosing that entry again then puts its text back.
    settle();
    // Text equal to the chosen entry's keeps the choice. settle() has to run first so that m_index
    // points at the right string.
    if (m_index >= 0 && m_text != m_items[static_cast<std::size_t>(m_index)]) {
        m_index = -1;
        changed(aspect::kSelection);
    }
    if (cb == AllowCallback::Yes) fire(on_change);
}

void ComboBox::selection_changed() {
    // Choosing an entry shows it as the text; that runs no Change.
    if (m_index >= 0) set_text(m_items[static_cast<std::size_t>(m_index)], AllowCallback::No);
}

// Editing happens only at the end of the text: Backspace removes the last byte and other
// characters are appended. Control codes below 32 are dropped, but negative values pass, which is
// what a character above 127 becomes when it is widened from a signed char. A drop-down list takes
// no typed text.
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
    // With nothing selected i is -1, so Down chooses the first entry and Up does nothing.
    int i = list_index();
    if (key_code == keys::kDown && i + 1 < count()) user_select(i + 1);
    else if (key_code == keys::kUp && i > 0) user_select(i - 1);
}

// Sends each character as a key press of its own. Letters use the capital's code as key code: 'a'
// gives 65 without Shift, 'A' gives 65 with it. Other characters pass their own value as key code.
// Going through unsigned char keeps those above 127 positive.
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
    // Setting the current drive again runs no Change. A new one is stored first, so the handler
    // reads it.
    if (m_drive == d) return;
    m_drive = std::string(d);
    changed(aspect::kSelection);
    fire(on_change);
}

// FolderList -----------------------------------------------------------------------------------

void FolderList::set_path(const std::filesystem::path& p) {
    // Checked before anything is stored, so a missing folder leaves the old path and list in
    // place.
    if (!base::folder_exists(p)) throw base::RunError(base::kPathNotFound, "path not found: " + p.string());
    // Compared before the assignment. The list is read again even for the same path, which
    // refreshes it, but Change runs only for a different one and after the new list is ready.
    bool differs = p != m_path;
    m_path = p;
    refresh_list();
    if (differs) fire(on_change);
}

std::vector<std::filesystem::path> FolderList::path_folders() const {
    std::vector<std::filesystem::path> folders;
    if (m_path.empty()) return folders;
    std::filesystem::path p = m_path.lexically_normal();
    if (!p.has_filename() && p != p.root_path()) p = p.parent_path();  // a trailing separator
    for (;;) {
        folders.push_back(p);
        std::filesystem::path parent = p.parent_path();
        // An absolute path ends at the root, which is its own parent; a relative one ends when the
        // parent is empty. Collected from the innermost outwards and then reversed, "/a/b" gives
        // "/", "/a", "/a/b".
        if (parent.empty() || parent == p) break;
        p = parent;
    }
    std::reverse(folders.begin(), folders.end());
    return folders;
}

void FolderList::refresh_list() {
    m_items.clear();
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(m_path, ec))
        if (e.is_directory(ec)) m_items.push_back(e.path().filename().string());
    // Directory order is unspecified, so names are sorted ignoring case. Names that differ only in
    // case fall back to an exact comparison, which puts "Abc" before "abc" and keeps the order the
    // same on each read.
    std::sort(m_items.begin(), m_items.end(), [](const std::string& a, const std::string& b) {
        std::string la = base::lower(a), lb = base::lower(b);
        return la != lb ? la < lb : a < b;
    });
    m_index = -1;
    changed(aspect::kItems | aspect::kSelection);
}

// Selecting a folder only marks it in the list; the path changes through set_path().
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
    // A pattern set before the path is only stored; set_path() reads the list with it later.
    if (!m_path.empty()) refresh_list();
}

void FileList::refresh_list() {
    std::vector<std::string> names;
    std::string_view rest = m_pattern;
    int patterns = 0;
    // Several patterns separated by ";" list the files matching any of them.
    while (true) {
        auto cut = rest.find(';');
        // Without a further ";" cut is npos and substr() takes the whole rest. "*.bmp; *.gif"
        // gives two patterns with the blank trimmed; in "*.bmp;" the empty piece is skipped and
        // one pattern counts.
        std::string one = base::trim(rest.substr(0, cut));
        if (!one.empty()) {
            ++patterns;
            for (auto& n : base::list_files(m_path, one)) names.push_back(std::move(n));
        }
        // Must leave before the next step: npos + 1 wraps to 0, and nothing would be removed from
        // the rest.
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    // One pattern's list is in order already; several are merged, a name that two matched once.
    if (patterns > 1) base::sort_file_names(names);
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
    // Runs even when the file was already selected, as a repeated click would.
    fire(on_click);
}

std::string FileList::file_name() const {
    return m_index >= 0 && m_index < count() ? m_items[static_cast<std::size_t>(m_index)] : std::string();
}

void FileList::default_key_down(int key_code, int) {
    if (m_items.empty()) return;
    // From no selection, -1, Down picks the first file.
    if (key_code == keys::kDown && m_index + 1 < count()) user_select(m_index + 1);
    else if (key_code == keys::kUp && m_index > 0) user_select(m_index - 1);
}

}  // namespace ui
