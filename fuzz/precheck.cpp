// precheck.cpp — the screening of the received logs (the first step) on one log: every box
// answered at once, a refused log moved to the review folder.
#include "FuzzApp.h"

#include "base/DurableWrite.h"
#include "base/RunError.h"
#include "prep/LogPreCheck.h"
#include "shell/App.h"
#include "shell/BandProfile.h"
#include "sys/FakePlatform.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = fuzzing::program_folder();
    const fs::path input = root / "01 Log da RICALCOLARE";
    fuzzing::empty_folder(input);
    fuzzing::empty_folder(root / "Trofeo_Zenta" / "Log da ricontrollare");
    base::rewrite_file(input / "fuzz.edi", fuzzing::text_of(data, size));
    for (const shell::BandProfile* profile : {&shell::profile_144(), &shell::profile_432()}) {
        if (!fs::exists(input / "fuzz.edi")) break;  // refused by the first band's screening
        sys::FakePlatform platform;
        platform.fake_program_folder.folder = root;
        fuzzing::AnsweringDialogs dialogs;
        shell::App app(*profile, platform, dialogs);
        try {
            (void)prep::LogPreCheck(app, input);
        } catch (const shell::ProgramEnded&) {
        }
    }
    return 0;
}
