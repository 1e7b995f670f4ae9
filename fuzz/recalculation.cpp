// recalculation.cpp — the rewrite of a received log (points recalculated, end line marked), and
// the own call and base call rules it uses.
#include "FuzzInput.h"

#include "base/RunError.h"
#include "geo/EdiFormat.h"
#include "prep/Recalculation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzzing::received_lines(data, size);
    const std::string own = prep::OwnCallOf(lines);
    (void)prep::BaseCall(own);
    for (const std::string& line : lines) (void)prep::IsOwnStationCall(line, own);
    try {
        const std::vector<std::string> out = prep::RecalculateLog(lines, "fuzz.edi", [](const std::string&) {});
        // The rewrite always ends with its marked end line.
        FUZZ_CHECK(!out.empty());
        FUZZ_CHECK(out.back().rfind(geo::edi::kRecalculationMark, 0) == 0);
    } catch (const prep::InvalidOwnLocator&) {
    } catch (const base::RunError&) {
    }
    return 0;
}
