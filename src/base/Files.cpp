// Files.cpp — case-insensitive file helpers.
#include "base/Files.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"

namespace base {

// ---- The names of a folder, kept between calls ---------------------------------------------
//
// Finding a name without regard to case means reading the whole folder; a batch of logs would
// read the same growing folders again for every log. So the names of each folder read are kept
// with the folder's modification time and used while that time stays the same. The program's
// own changes made through this layer (a file written, created or deleted) are applied to the
// kept names, with the time the folder has after them, when the names were up to date right
// before. A folder changed within the last moments of its reading may change again without its
// time moving (the clock of the file system is coarse): its names are then read again next time.
namespace {

struct FolderListing {
    fs::file_time_type time{};
    bool trusted = false;
    std::vector<std::pair<std::string, bool>> entries;         // name, regular file
    std::unordered_map<std::string, std::size_t> by_upper;     // first entry of each upper-case name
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

void add_entry(FolderListing& l, std::string name, bool regular) {
    l.by_upper.emplace(upper(name), l.entries.size());
    l.entries.emplace_back(std::move(name), regular);
}

// The kept names of folder, read again when they are not known to be up to date. Null when the
// folder cannot be read.
const FolderListing* listing(const fs::path& folder) {
    std::error_code ec;
    const auto time = fs::last_write_time(folder, ec);
    if (ec) return nullptr;
    FolderListing& l = listings()[folder.string()];
    if (l.trusted && l.time == time) return &l;
    l = FolderListing{};
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::error_code kind;
        add_entry(l, e.path().filename().string(), e.is_regular_file(kind));
    }
    if (ec) {
        listings().erase(folder.string());
        return nullptr;
    }
    l.time = time;
    l.trusted = time + kRacyWindow < fs::file_time_type::clock::now();
    return &l;
}

}  // namespace

FolderStamp folder_stamp(const fs::path& folder) {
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
    std::error_code ec;
    const auto now = fs::last_write_time(folder, ec);
    // Only names known to be up to date right before the change are carried on.
    if (ec || !before.known || !l.trusted || l.time != before.time) {
        listings().erase(it);
        return;
    }
    const std::string name = file.filename().string();
    // The entry of this exact name. The upper-case index holds only the first of the names that
    // differ only in case ("A.edi", "a.edi"): a later one is looked for among all the entries.
    bool found = false;
    if (auto it = l.by_upper.find(upper(name)); it != l.by_upper.end()) {
        found = l.entries[it->second].first == name;
        for (std::size_t i = 0; !found && i < l.entries.size(); ++i) found = l.entries[i].first == name;
    }
    if (exists && !found) {
        std::error_code kind;
        add_entry(l, name, fs::is_regular_file(file, kind));
    } else if (!exists && found) {
        // Rebuilt without the name: deletions are rare next to the lookups.
        FolderListing rebuilt;
        for (auto& [n, regular] : l.entries)
            if (n != name) add_entry(rebuilt, std::move(n), regular);
        rebuilt.time = l.time;
        rebuilt.trusted = l.trusted;
        l = std::move(rebuilt);
    }
    l.time = now;
    // A change in the folder's current clock tick would leave its time as it is: the names are
    // trusted again only once that tick is past.
    l.trusted = now + kRacyWindow < fs::file_time_type::clock::now();
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
    const std::string_view n = name, p = pattern;
    auto same = [](char a, char b) { return a == b || upper_char(a) == upper_char(b); };
    // Iterative wildcard match with back-tracking on the last "*".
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

std::vector<std::string> list_files(const fs::path& folder, std::string_view pattern) {
    std::vector<std::string> names;
    {
        std::lock_guard lock(listings_mutex());
        const FolderListing* l = listing(folder);
        if (!l) return names;
        for (const auto& [name, regular] : l->entries)
            if (regular && matches_pattern(name, pattern)) names.push_back(name);
    }
    sort_file_names(names);
    return names;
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
    std::error_code ec;
    fs::path direct = folder / std::string(name);
    if (fs::exists(direct, ec)) return direct;
    std::lock_guard lock(listings_mutex());
    if (const FolderListing* l = listing(folder)) {
        auto it = l->by_upper.find(upper(name));
        if (it != l->by_upper.end()) return folder / l->entries[it->second].first;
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
        if (fs::remove(folder / name, ec)) ++n;
        else if (ec) throw RunError(kPathFileAccess, "cannot delete: " + (folder / name).string(), (folder / name).string());
        note_folder_change(folder / name, before, false);
    }
    return n;
}

void remove_if_present(const fs::path& path) {
    const FolderStamp before = folder_stamp(path.parent_path());
    std::error_code ec;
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
    if (!fs::remove(real, ec) || ec) throw RunError(kPathFileAccess, "cannot delete: " + path.string(), path.string());
    note_folder_change(real, before, false);
}

void copy_file_bytes(const fs::path& from, const fs::path& to) { copy_file_bytes(from, to, Durability::Synced); }

void copy_file_bytes(const fs::path& from, const fs::path& to, Durability durability) {
    std::string content = read_file(resolve(from.parent_path(), from.filename().string()));
    rewrite_file(resolve(to.parent_path(), to.filename().string()), content, durability);
}

void make_folder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec && !fs::is_directory(path)) throw RunError(kPathFileAccess, "cannot create folder: " + path.string(), path.string());
}

std::string name_with_suffix(std::string_view name, std::string_view suffix) {
    const std::size_t room = suffix.size() < kLongestFileName ? kLongestFileName - suffix.size() : 0;
    return std::string(name.substr(0, std::min(name.size(), room))) + std::string(suffix);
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
