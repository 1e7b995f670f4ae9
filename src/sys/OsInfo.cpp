// OsInfo.cpp — os-release parsing and the uname fall-back.
#include "sys/OsInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <iterator>

#include "base/Text.h"

namespace sys {

namespace {

// The value part of an os-release assignment, unquoted.
std::string unquote(std::string_view v) {
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
    // front() below needs at least one character.
    if (v.empty()) return {};
    std::string out;
    if (v.front() == '\'') {
        v.remove_prefix(1);
        auto end = v.find('\'');
        // Single quotes know no escapes. Without a closing quote, end is npos and substr takes the
        // whole rest.
        return std::string(v.substr(0, end));
    }
    if (v.front() == '"') {
        for (std::size_t i = 1; i < v.size(); ++i) {
            if (v[i] == '"') break;
            // Skips the backslash and takes the next character as it is, so "A \"B\"" in the file
            // yields A "B" and an escaped quote does not end the value. A backslash at the very
            // end is kept.
            if (v[i] == '\\' && i + 1 < v.size()) ++i;
            out += v[i];
        }
        return out;
    }
    return std::string(v);
}

}  // namespace

std::optional<std::string> parse_os_release_name(std::string_view text) {
    std::string pretty, name;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.empty() && line.front() != '#') {
            auto eq = line.find('=');
            if (eq != std::string_view::npos) {
                std::string_view key = line.substr(0, eq);
                // The key must match exactly, so VERSION or a key followed by a blank is passed
                // over. When a key occurs twice, the later value wins.
                if (key == "PRETTY_NAME") pretty = unquote(line.substr(eq + 1));
                else if (key == "NAME") name = unquote(line.substr(eq + 1));
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // A PRETTY_NAME of blanks alone counts as empty and gives way to NAME.
    if (!base::trim(pretty).empty()) return base::trim(pretty);
    if (!base::trim(name).empty()) return base::trim(name);
    return std::nullopt;
}

std::string kernel_name() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

LinuxOsInfo::LinuxOsInfo(std::vector<fs::path> release_files) : m_release_files(std::move(release_files)) {}

std::string LinuxOsInfo::product_name() const {
    for (const auto& file : m_release_files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that opens but holds no name does not end the search; the next one is tried.
        // Conversion from UTF-8 comes last, because the parser works on the file's own bytes.
        if (auto name = parse_os_release_name(text)) return base::from_utf8(*name);
    }
    return base::from_utf8(kernel_name());
}

}  // namespace sys
