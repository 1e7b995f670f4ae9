// Settings.h — the addresses the program reaches out to, with built-in defaults.
//
// They live in "orvik.settings" beside the program: one "key=value" per line, blanks around key
// and value ignored, lines starting with "#" and lines without "=" ignored, unknown keys
// ignored, an empty value keeps the default. A missing file means the defaults.
//
//   version_host     host of the published version text (the band's path is added to it)
//   ping_host        host that the start-up connection test pings
//   callsign_lookup  base of the callsign look-up page ("/db/" and the call are added)
//   callsign_lookup_name  the short name of that service, as the look-up button names it after
//                    "su" and a blank
//   locator_map      base of the locator map service ("/grid/?qth=", the locator and "&t=n"
//                    are added)
//   contact          the organiser's contact address that the workbook's sheets print after
//                    "Per informazioni: "
//
// The version host and the ping host default to this machine, so that nothing leaves it until
// the contest manager sets them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sys {

namespace fs = std::filesystem;

inline constexpr std::string_view kSettingsFileName = "orvik.settings";

struct Settings {
    std::string version_host = "http://localhost";
    std::string ping_host = "localhost";
    // The look-up pages are the manager's to set; until then they point at this machine.
    std::string callsign_lookup = "http://localhost";
    std::string locator_map = "http://localhost";
    std::string callsign_lookup_name = "QRZ";
    // The organiser's contact line in the workbook; the manager sets the real one.
    std::string contact = "trofeo.zenta@example.org";
    // How long the start-up waits for the published version text.
    int version_timeout_ms = 5000;

    // The published version text's address: version_host + the band's path.
    std::string version_text_address(std::string_view path) const;
    std::string callsign_address(std::string_view call) const;
    std::string locator_address(std::string_view locator) const;
};

// The settings in text (lines ended by CR LF, CR or LF), over the defaults.
Settings parse_settings(std::string_view text);

// The settings of "orvik.settings" in folder (its name compared ignoring case); the defaults when the file is missing or unreadable.
Settings load_settings(const fs::path& folder);

}  // namespace sys
