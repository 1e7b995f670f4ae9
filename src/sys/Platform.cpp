// Platform.cpp — the bundle of the Linux services.
#include "sys/Platform.h"

namespace sys {

// Builds the bundle by putting a Linux implementation into each service slot, then loads the
// settings from the program folder.
Platform make_linux_platform(std::optional<fs::path> program_folder) {
    Platform p;
    p.program_folder = std::make_unique<LinuxProgramFolder>(std::move(program_folder));
    p.os = std::make_unique<LinuxOsInfo>();
    p.clock = std::make_unique<LinuxClock>();
    p.network = std::make_unique<LinuxNetwork>();
    p.http = std::make_unique<CurlHttpClient>();
    p.browser = std::make_unique<XdgBrowser>();
    p.printers = std::make_unique<LpstatPrinters>();
    p.processes = std::make_unique<ProcProcessScan>();
    p.temp = std::make_unique<LinuxTempFiles>();
    p.escape = std::make_unique<WindowEscapeKey>();
    // The path is asked of the service, as the parameter has been moved from; the program folder
    // slot must therefore be filled before this line.
    p.settings = load_settings(p.program_folder->path());
    return p;
}

}  // namespace sys
