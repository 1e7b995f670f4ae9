// Settings.cpp — key=value lines over built-in defaults.
#include <cstdlib>
#include "sys/Settings.h"

#include <fstream>
#include <iterator>

#include "base/Files.h"
#include "sys/WebAddress.h"

namespace sys {

namespace {

// Turns settings text into a Settings value and builds web addresses from it. load_settings reads
// the file whole and hands it to parse_settings, which starts from the built-in defaults and
// overwrites only fields whose keys come with a usable value. The address methods combine the
// stored bases with a path, call or locator through the WebAddress functions.
std::string trim_space(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

std::string Settings::version_text_address(std::string_view path) const { return join_address(version_host, path); }

std::string Settings::callsign_address(std::string_view call) const {
    return callsign_lookup_address(callsign_lookup, call);
}

std::string Settings::locator_address(std::string_view locator) const {
    return locator_map_address(locator_map, locator);
}

Settings parse_settings(std::string_view text) {
    Settings s;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);   // a UTF-8 mark left by an editor
    std::size_t start = 0;
    while (start < text.size()) {
        // Either character ends a line, so CR LF gives an extra empty line between the two, which
        // the check for empty lines drops.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string line = trim_space(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trim_space(std::string_view(line).substr(0, eq));
        std::string value = trim_space(std::string_view(line).substr(eq + 1));
        if (value.empty()) continue;
        // When a key is repeated, its last non-empty value wins.
        if (key == "version_host") s.version_host = value;
        else if (key == "ping_host") s.ping_host = value;
        else if (key == "callsign_lookup") s.callsign_lookup = value;
        else if (key == "callsign_lookup_name") s.callsign_lookup_name = value;
        else if (key == "locator_map") s.locator_map = value;
        else if (key == "contact") s.contact = value;
        else if (key == "version_timeout_ms") {
            int ms = std::atoi(value.c_str());
            // "abc", "0" and "-5" leave the timeout as it was, while "250ms" gives 250 because
            // atoi stops at the first non-digit.
            if (ms > 0) s.version_timeout_ms = ms;
        }
    }
    return s;
}

Settings load_settings(const fs::path& folder) {
    std::ifstream in(base::resolve(folder, kSettingsFileName), std::ios::binary);
    if (!in) return Settings{};
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parse_settings(text);
}

}  // namespace sys
