// Platform.h — one object that carries every platform service, passed around the program.
#pragma once

#include <memory>
#include <optional>

#include "sys/Browser.h"
#include "sys/Clock.h"
#include "sys/EscapeKey.h"
#include "sys/Http.h"
#include "sys/Network.h"
#include "sys/OsInfo.h"
#include "sys/Printers.h"
#include "sys/ProcessScan.h"
#include "sys/ProgramFolder.h"
#include "sys/Settings.h"
#include "sys/TempFiles.h"

namespace sys {

struct Platform {
    std::unique_ptr<ProgramFolder> program_folder;
    std::unique_ptr<OsInfo> os;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Network> network;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Browser> browser;
    std::unique_ptr<Printers> printers;
    std::unique_ptr<ProcessScan> processes;
    std::unique_ptr<TempFiles> temp;
    std::unique_ptr<EscapeKey> escape;
    Settings settings;
};

// The services of this Linux machine. The program folder is the executable's unless one is
// given; the settings are read from "orvik.settings" in it.
Platform make_linux_platform(std::optional<fs::path> program_folder = std::nullopt);

}  // namespace sys
