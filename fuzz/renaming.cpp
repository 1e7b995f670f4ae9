// renaming.cpp — the renaming passes on one log's text: line ends, the name from the header,
// the call scan and clean-up, the copy's name and its section line. The name the run gives a
// log (the naming's name made one safe component, then the copy's name) stays one file name in
// its folder.
#include "FuzzInput.h"

#include "base/Files.h"
#include "base/RunError.h"
#include "prep/Renaming.h"
#include "shell/BandProfile.h"

namespace {

void check_name(const std::string& name) {
    FUZZ_CHECK(name.find('/') == std::string::npos);
    FUZZ_CHECK(name.find('\0') == std::string::npos);
    FUZZ_CHECK(name != "." && name != "..");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = prep::NormalisedLines(fuzzing::text_of(data, size));
    for (const shell::BandProfile* profile : {&shell::profile_144(), &shell::profile_432()}) {
        try {
            const prep::LogNaming naming = prep::NameLog(lines, "fuzz.edi", 0, *profile);
            if (naming.Named) {
                const std::string new_name = base::safe_component(naming.NewName);
                check_name(new_name);
                check_name(prep::InputCopyName(new_name));
            }
        } catch (const base::RunError&) {
        }
        (void)prep::WithSection(lines, profile->BandCode);
        for (std::size_t i = 0; i < lines.size() && i < 16; ++i) {
            const prep::ScannedCall scanned = prep::ScanCall(lines[i]);
            (void)prep::TrimNameParts(scanned.Call, *profile);
            (void)prep::CleanCall(lines[i]);
        }
    }
    return 0;
}
