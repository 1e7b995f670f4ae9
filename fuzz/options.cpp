// options.cpp — the options file (OrvikKVX.ini) read into the options summary and the checks
// window's menus.
#include "FuzzApp.h"

#include "base/DurableWrite.h"
#include "shell/App.h"
#include "shell/BandProfile.h"
#include "shell/MonthWindow.h"
#include "sys/FakePlatform.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = fuzzing::program_folder();
    base::rewrite_file(root / "OrvikKVX.ini", fuzzing::text_of(data, size));
    sys::FakePlatform platform;
    platform.fake_program_folder.folder = root;
    fuzzing::AnsweringDialogs dialogs;
    shell::App app(shell::profile_144(), platform, dialogs);
    try {
        shell::ReadOptionsFile(app);
    } catch (const shell::ProgramEnded&) {
    }
    return 0;
}
