// Files.cpp — case-insensitive file helpers.
#include "base/Files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"

namespace base {

bool matches_pattern(std::string_view name, std::string_view pattern) {
    std::string n = upper(name), p = upper(pattern);
    // Iterative wildcard match with back-tracking on the last "*".
    std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == '?' || p[j] == n[i])) { ++i; ++j; }
        else if (j < p.size() && p[j] == '*') { star = j++; mark = i; }
        else if (star != std::string::npos) { j = star + 1; i = ++mark; }
        else return false;
    }
    while (j < p.size() && p[j] == '*') ++j;
    return j == p.size();
}

std::vector<std::string> list_files(const fs::path& folder, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return names;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file(ec)) continue;
        std::string name = e.path().filename().string();
        if (matches_pattern(name, pattern)) names.push_back(std::move(name));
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
    if (fs::is_directory(folder, ec)) {
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (equals_ignore_case(e.path().filename().string(), name)) return e.path();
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
        if (fs::remove(folder / name, ec)) ++n;
        else if (ec) throw RunError(kPathFileAccess, "cannot delete: " + (folder / name).string());
    }
    return n;
}

void delete_file(const fs::path& path) {
    fs::path real = resolve(path.parent_path(), path.filename().string());
    std::error_code ec;
    if (!fs::is_regular_file(real, ec)) {
        if (!folder_exists(path.parent_path()) && !path.parent_path().empty())
            throw RunError(kPathNotFound, "path not found: " + path.parent_path().string());
        throw RunError(kFileNotFound, "file not found: " + path.string());
    }
    if (!fs::remove(real, ec) || ec) throw RunError(kPathFileAccess, "cannot delete: " + path.string());
}

void copy_file_bytes(const fs::path& from, const fs::path& to) {
    std::string content = read_file(resolve(from.parent_path(), from.filename().string()));
    rewrite_file(resolve(to.parent_path(), to.filename().string()), content);
}

void make_folder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec && !fs::is_directory(path)) throw RunError(kPathFileAccess, "cannot create folder: " + path.string());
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
