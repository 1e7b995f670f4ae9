// Files.cpp — case-insensitive file helpers.
#include "base/Files.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include <sys/inotify.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"

namespace base {

// ---- The names of a folder, kept between calls ---------------------------------------------
//
// Finding a name without regard to case means reading the whole folder; a batch of logs would
// read the same growing folders again for every log. So the names of each folder read are kept.
//
// On a local disk the kernel tells every change of a kept folder, whoever makes it (inotify):
// the kept names follow the changes one by one and the folder is read only once. Elsewhere (a
// network share, whose changes made by other machines are not told, a file system not known
// here, or no watch left) the names are kept with the folder's modification time and used while
// that time stays the same. The program's own changes made through this layer (a file written,
// created or deleted) are applied to those names, with the time the folder has after them, when
// the names were up to date right before. A folder changed within the last moments of its
// reading may change again without its time moving (the clock of the file system is coarse): its
// names are then read again next time.
namespace {

struct FolderListing {
    fs::file_time_type time{};
    bool trusted = false;
    int watch = -1;  // the kernel tells its changes
    // The names of each upper-case form, in the order they came: a name asked without regard to
    // case is answered by the first ("A.edi" before "a.edi" when both are there).
    std::unordered_map<std::string, std::vector<std::string>> by_upper;
    // Every entry as a file list shows it (by upper-case name, then by bytes), so that a listing
    // needs no sort: upper-case name, name, regular file.
    std::vector<std::tuple<std::string, std::string, bool>> in_order;
};

constexpr auto kRacyWindow = std::chrono::milliseconds(50);

std::mutex& listings_mutex() {
    static std::mutex m;
    return m;
}

std::unordered_map<std::string, FolderListing>& listings() {
    static std::unordered_map<std::string, FolderListing> l;
    return l;
}

// The place of a name in in_order (where it is, or would go).
auto order_place(FolderListing& l, const std::string& key, const std::string& name) {
    return std::lower_bound(l.in_order.begin(), l.in_order.end(), std::tie(key, name), [](const auto& e, const auto& k) {
        return std::tie(std::get<0>(e), std::get<1>(e)) < k;
    });
}

// Whether the listing holds this exact name.
bool has_entry(const FolderListing& l, const std::string& key, const std::string& name) {
    auto it = l.by_upper.find(key);
    return it != l.by_upper.end() && std::find(it->second.begin(), it->second.end(), name) != it->second.end();
}

// Adds an entry; while a folder is read (sorted_later), in_order is sorted once at the end.
void add_entry(FolderListing& l, const std::string& key, const std::string& name, bool regular, bool sorted_later = false) {
    l.by_upper[key].push_back(name);
    if (sorted_later) l.in_order.emplace_back(key, name, regular);
    else l.in_order.emplace(order_place(l, key, name), key, name, regular);
}

void set_regular(FolderListing& l, const std::string& key, const std::string& name, bool regular) {
    auto at = order_place(l, key, name);
    if (at != l.in_order.end() && std::get<1>(*at) == name) std::get<2>(*at) = regular;
}

// Takes the entry of this exact name out, the others keeping their order.
void remove_entry(FolderListing& l, const std::string& key, const std::string& name) {
    auto at = order_place(l, key, name);
    if (at != l.in_order.end() && std::get<1>(*at) == name) l.in_order.erase(at);
    auto it = l.by_upper.find(key);
    if (it == l.by_upper.end()) return;
    std::erase(it->second, name);
    if (it->second.empty()) l.by_upper.erase(it);
}

// Applies a name that came (there) or went to the listing.
void apply_change(FolderListing& l, const std::string& name, bool there, const fs::path& file) {
    const std::string key = upper(name);
    const bool known = has_entry(l, key, name);
    if (there) {
        std::error_code kind;
        const bool regular = fs::is_regular_file(file, kind);
        if (!known) add_entry(l, key, name, regular);
        else set_regular(l, key, name, regular);
    } else if (known) {
        remove_entry(l, key, name);
    }
}

// The file systems of a local disk, whose every change the kernel tells (statfs magic numbers):
// ext2/3/4, xfs, btrfs, tmpfs, f2fs.
bool changes_are_told(const fs::path& folder) {
    struct statfs st {};
    if (::statfs(folder.c_str(), &st) != 0) return false;
    switch (static_cast<unsigned long>(st.f_type)) {
        case 0xEF53UL: case 0x58465342UL: case 0x9123683EUL: case 0x01021994UL: case 0xF2F52010UL: return true;
        default: return false;
    }
}

// The watches of the kept folders: one descriptor for the process, the folders each watch serves.
struct Watches {
    int fd = -2;  // -2: not opened yet; -1: not available
    std::unordered_map<int, std::vector<std::string>> folders;
};

Watches& watches() {
    static Watches w;
    return w;
}

constexpr std::uint32_t kWatchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// A watch of folder for its listing, or -1 (the names then follow the folder's time).
int add_watch(const fs::path& folder, const std::string& key) {
    Watches& w = watches();
    if (w.fd == -2) w.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (w.fd < 0 || !changes_are_told(folder)) return -1;
    const int wd = ::inotify_add_watch(w.fd, folder.c_str(), kWatchedChanges);
    if (wd < 0) return -1;
    auto& keys = w.folders[wd];
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    return wd;
}

// Every listing a watch serves is forgotten (the folder went, or changes were lost).
void forget_watch(int wd) {
    Watches& w = watches();
    auto it = w.folders.find(wd);
    if (it == w.folders.end()) return;
    for (const std::string& key : it->second) {
        auto l = listings().find(key);
        if (l != listings().end() && l->second.watch == wd) listings().erase(l);
    }
    w.folders.erase(it);
}

// Applies the changes the kernel told since the last call to the kept names.
void apply_told_changes() {
    Watches& w = watches();
    if (w.fd < 0) return;
    alignas(struct inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
        if (n <= 0) return;  // nothing more (EAGAIN), or the descriptor failed
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + e->len);
            if (e->mask & IN_Q_OVERFLOW) {
                // Changes were lost: every watched folder is read again.
                std::vector<int> all;
                for (const auto& [wd, keys] : w.folders) all.push_back(wd);
                for (int wd : all) {
                    forget_watch(wd);
                    ::inotify_rm_watch(w.fd, wd);
                }
                continue;
            }
            if (e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                forget_watch(e->wd);
                if (!(e->mask & IN_IGNORED)) ::inotify_rm_watch(w.fd, e->wd);
                continue;
            }
            auto keys = w.folders.find(e->wd);
            if (keys == w.folders.end() || e->len == 0) continue;
            const std::string name(e->name);
            const bool there = (e->mask & (IN_CREATE | IN_MOVED_TO)) != 0;
            for (const std::string& key : keys->second) {
                auto it = listings().find(key);
                if (it == listings().end() || it->second.watch != e->wd) continue;
                apply_change(it->second, name, there, fs::path(key) / name);
            }
        }
    }
}

// The kept names of folder when the kernel tells its changes and they were read; else null.
const FolderListing* watched_listing(const fs::path& folder) {
    apply_told_changes();
    auto it = listings().find(folder.string());
    return it != listings().end() && it->second.watch >= 0 ? &it->second : nullptr;
}

// The kept names of folder, read again when they are not known to be up to date. Null when the
// folder cannot be read.
const FolderListing* listing(const fs::path& folder) {
    apply_told_changes();
    const std::string key = folder.string();
    if (auto it = listings().find(key); it != listings().end() && it->second.watch >= 0) return &it->second;
    std::error_code ec;
    const auto time = fs::last_write_time(folder, ec);
    if (ec) return nullptr;
    FolderListing& l = listings()[key];
    if (l.trusted && l.time == time) return &l;
    l = FolderListing{};
    // Watched before it is read: a change made while it is read is told and applied next time.
    l.watch = add_watch(folder, key);
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::error_code kind;
        const std::string name = e.path().filename().string();
        add_entry(l, upper(name), name, e.is_regular_file(kind), true);
    }
    std::sort(l.in_order.begin(), l.in_order.end());
    if (ec) {
        listings().erase(key);
        return nullptr;
    }
    l.time = time;
    l.trusted = time + kRacyWindow < fs::file_time_type::clock::now();
    return &l;
}

}  // namespace

void forget_kept_names() {
    std::lock_guard lock(listings_mutex());
    listings().clear();
    Watches& w = watches();
    if (w.fd >= 0) ::close(w.fd);
    w = Watches{};
}

FolderStamp folder_stamp(const fs::path& folder) {
    {
        // A watched folder needs no time: the kernel tells the change (note_folder_change).
        std::lock_guard lock(listings_mutex());
        auto it = listings().find((folder.empty() ? fs::path(".") : folder).string());
        if (it != listings().end() && it->second.watch >= 0) return {};
    }
    std::error_code ec;
    FolderStamp s;
    s.time = fs::last_write_time(folder.empty() ? fs::path(".") : folder, ec);
    s.known = !ec;
    return s;
}

void note_folder_change(const fs::path& file, const FolderStamp& before, bool exists) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::lock_guard lock(listings_mutex());
    auto it = listings().find(folder.string());
    if (it == listings().end()) return;
    FolderListing& l = it->second;
    if (l.watch >= 0) return;  // the kernel tells the change
    std::error_code ec;
    const auto now = fs::last_write_time(folder, ec);
    // Only names known to be up to date right before the change are carried on.
    if (ec || !before.known || !l.trusted || l.time != before.time) {
        listings().erase(it);
        return;
    }
    apply_change(l, file.filename().string(), exists, file);
    l.time = now;
    // A change in the folder's current clock tick would leave its time as it is: the names are
    // trusted again only once that tick is past.
    l.trusted = now + kRacyWindow < fs::file_time_type::clock::now();
}

namespace {

// A file name pattern ("*" any run of characters, "?" one character, no regard to case), made
// ready once for the names of a whole folder.
class NamePattern {
public:
    explicit NamePattern(std::string_view pattern) : m_pattern(pattern) {
        // The patterns of nearly every listing, "*" and "*.ext", need no back-tracking.
        m_any = pattern == "*";
        m_tail_only = pattern.size() > 1 && pattern[0] == '*' && pattern.find_first_of("*?", 1) == std::string_view::npos;
        if (m_tail_only) m_tail = upper(pattern.substr(1));
        m_head = upper(pattern.substr(0, pattern.find_first_of("*?")));
    }

    bool matches(std::string_view n) const {
        if (m_any) return true;
        if (m_tail_only) {
            if (n.size() < m_tail.size()) return false;
            const std::string_view end = n.substr(n.size() - m_tail.size());
            for (std::size_t i = 0; i < m_tail.size(); ++i)
                if (upper_char(end[i]) != m_tail[i]) return false;
            return true;
        }
        // Iterative wildcard match with back-tracking on the last "*".
        const std::string_view p = m_pattern;
        auto same = [](char a, char b) { return a == b || upper_char(a) == upper_char(b); };
        std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
        while (i < n.size()) {
            if (j < p.size() && p[j] != '*' && (p[j] == '?' || same(p[j], n[i]))) { ++i; ++j; }
            else if (j < p.size() && p[j] == '*') { star = j++; mark = i; }
            else if (star != std::string::npos) { j = star + 1; i = ++mark; }
            else return false;
        }
        while (j < p.size() && p[j] == '*') ++j;
        return j == p.size();
    }

    // "*": every name. "*" and a text without wildcards: the upper case of that text, which an
    // upper-case name must end with.
    bool any() const { return m_any; }
    const std::string* tail() const { return m_tail_only ? &m_tail : nullptr; }
    // The upper case of the text before the first wildcard, which every upper-case name that
    // matches begins with.
    const std::string& head() const { return m_head; }

private:
    std::string_view m_pattern;
    bool m_any = false, m_tail_only = false;
    std::string m_tail, m_head;  // upper case
};

}  // namespace

bool matches_pattern(std::string_view name, std::string_view pattern) { return NamePattern(pattern).matches(name); }

std::vector<std::string> list_files(const fs::path& folder, std::string_view pattern) {
    std::vector<std::string> names;
    {
        std::lock_guard lock(listings_mutex());
        const FolderListing* l = listing(folder);
        if (!l) return names;
        // Kept in the order of a file list, no sort needed (the order of sort_file_names). The
        // names are counted first, so that the list is made once at its size.
        const NamePattern matcher(pattern);
        auto take = [&](const std::string& key, const std::string& name) {
            return matcher.any() || (matcher.tail() ? key.ends_with(*matcher.tail()) : matcher.matches(name));
        };
        // A pattern that begins with a text (a category's rankings, "2IT Classifica Mensile*.cla")
        // looks only at the names that begin with it, which lie together in the order: a reading
        // asks for them once for each log, in a folder that grows by a log each time.
        const std::string& head = matcher.head();
        const auto first = std::lower_bound(l->in_order.begin(), l->in_order.end(), head,
                                            [](const auto& e, const std::string& h) { return std::get<0>(e) < h; });
        auto last = first;
        while (last != l->in_order.end() && std::get<0>(*last).starts_with(head)) ++last;
        std::size_t count = 0;
        for (auto e = first; e != last; ++e) count += std::get<2>(*e) && take(std::get<0>(*e), std::get<1>(*e));
        names.reserve(count);
        for (auto e = first; e != last; ++e)
            if (std::get<2>(*e) && take(std::get<0>(*e), std::get<1>(*e))) names.push_back(std::get<1>(*e));
    }
    return names;
}

bool holds_visible_file(const fs::path& folder) {
    std::lock_guard lock(listings_mutex());
    const FolderListing* l = listing(folder);
    if (!l) return false;
    for (const auto& [key, name, regular] : l->in_order)
        if (regular && !name.empty() && name.front() != '.') return true;
    return false;
}

void sort_file_names(std::vector<std::string>& names) {
    // Upper-case each name once, not at every comparison.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (auto& n : names) keyed.emplace_back(upper(n), std::move(n));
    std::sort(keyed.begin(), keyed.end());
    keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
    names.clear();
    for (auto& k : keyed) names.push_back(std::move(k.second));
}

fs::path resolve(const fs::path& folder, std::string_view name) {
    fs::path direct = folder / std::string(name);
    std::lock_guard lock(listings_mutex());
    // A watched folder's kept names are up to date: they answer with no look at the disk.
    const bool plain_name = !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
    const std::string key = upper(name);
    if (const FolderListing* l = plain_name ? watched_listing(folder) : nullptr) {
        auto it = l->by_upper.find(key);
        if (it == l->by_upper.end()) return direct;
        const std::vector<std::string>& alike = it->second;
        return std::find(alike.begin(), alike.end(), name) != alike.end() ? direct : folder / alike.front();
    }
    std::error_code ec;
    if (fs::exists(direct, ec)) return direct;
    if (const FolderListing* l = listing(folder)) {
        auto it = l->by_upper.find(key);
        if (it != l->by_upper.end()) return folder / it->second.front();
    }
    return direct;
}

bool file_exists(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    return fs::is_regular_file(resolve(folder, name), ec);
}

bool file_exists(const fs::path& path) {
    return file_exists(path.parent_path().empty() ? fs::path(".") : path.parent_path(),
                       path.filename().string());
}

bool folder_exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::size_t delete_matching(const fs::path& folder, std::string_view pattern) {
    std::size_t n = 0;
    for (const auto& name : list_files(folder, pattern)) {
        std::error_code ec;
        const FolderStamp before = folder_stamp(folder);
        before_change(folder / name);
        if (fs::remove(folder / name, ec)) ++n;
        else if (ec) throw RunError(kPathFileAccess, "cannot delete: " + (folder / name).string(), (folder / name).string());
        note_folder_change(folder / name, before, false);
    }
    return n;
}

void remove_if_present(const fs::path& path) {
    const FolderStamp before = folder_stamp(path.parent_path());
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return;
    before_change(path);
    if (fs::remove(path, ec)) note_folder_change(path, before, false);
}

void delete_file(const fs::path& path) {
    fs::path real = resolve(path.parent_path(), path.filename().string());
    std::error_code ec;
    if (!fs::is_regular_file(real, ec)) {
        if (!folder_exists(path.parent_path()) && !path.parent_path().empty())
            throw RunError(kPathNotFound, "path not found: " + path.parent_path().string());
        throw RunError(kFileNotFound, "file not found: " + path.string());
    }
    const FolderStamp before = folder_stamp(real.parent_path());
    before_change(real);
    if (!fs::remove(real, ec) || ec) throw RunError(kPathFileAccess, "cannot delete: " + path.string(), path.string());
    note_folder_change(real, before, false);
}

void copy_file_bytes(const fs::path& from, const fs::path& to) { copy_file_bytes(from, to, Durability::Synced); }

void copy_file_bytes(const fs::path& from, const fs::path& to, Durability durability) {
    std::string content = read_file(resolve(from.parent_path(), from.filename().string()));
    rewrite_file(resolve(to.parent_path(), to.filename().string()), content, durability);
}

std::string copy_to_free_name(const fs::path& from, const fs::path& folder, std::string_view name, std::string_view suffix) {
    return write_to_free_name(folder, name, suffix, read_file(resolve(from.parent_path(), from.filename().string())));
}

void make_folder(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return;
    before_change(path);
    fs::create_directories(path, ec);
    if (ec && !fs::is_directory(path)) throw RunError(kPathFileAccess, "cannot create folder: " + path.string(), path.string());
}

std::string name_with_suffix(std::string_view name, std::string_view suffix) {
    const std::size_t room = suffix.size() < kLongestFileName ? kLongestFileName - suffix.size() : 0;
    return std::string(name.substr(0, std::min(name.size(), room))) + std::string(suffix);
}

std::string numbered_name(std::string_view name, std::string_view suffix, int number) {
    // The place of an extension: the last "." that no blank follows.
    auto extension_at = [](std::string_view s) {
        const std::size_t dot = s.rfind('.');
        return dot == std::string_view::npos || s.find(' ', dot) != std::string_view::npos ? std::string_view::npos : dot;
    };
    std::string_view head = name;
    std::string tail(suffix);  // kept whole
    if (tail.empty()) {
        const std::size_t dot = extension_at(name);
        if (dot != std::string_view::npos && dot > 0) {
            head = name.substr(0, dot);
            tail = std::string(name.substr(dot));
        }
    }
    if (number > 1) {
        const std::string tag = " " + std::to_string(number);
        const std::size_t dot = extension_at(tail);
        if (dot == std::string::npos) tail += tag;
        else tail.insert(dot, tag);
    }
    return name_with_suffix(head, tail);
}

std::string safe_component(std::string_view text) {
    std::string out;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        bool bad = u < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                   c == '<' || c == '>' || c == '|';
        out += bad ? '_' : c;
    }
    if (out.empty()) out = "_";
    // A name of dots only would climb or vanish on some systems.
    if (out.find_first_not_of('.') == std::string::npos) out.assign(out.size(), '_');
    return out;
}

}  // namespace base
