// StartJournals.h — the journals part of the start-up target (startup.cpp) and its seeds
// (seeds.cpp): where each journal lies, in the order of its part, and the logs the folder holds
// with them, whose digests a sound exit journal names.
#pragma once

#include <filesystem>
#include <string>

namespace fuzzing {

// The parts of the input that are journals.
enum JournalPart { kInsertionPart = 5, kRecalcExitPart, kRenameExitPart, kDeletionPart, kDeletionFilesPart, kAreaRankingsPart, kPartCount };

inline std::filesystem::path journal_of_part(const std::filesystem::path& root, int part) {
    const std::filesystem::path data = root / "Trofeo_Zenta", category = data / "2IT";
    switch (part) {
        case kInsertionPart: return data / ".insertion.journal";
        case kRecalcExitPart: return data / ".recalc-exit.journal";
        case kRenameExitPart: return data / ".rename-exit.journal";
        case kDeletionPart: return category / "2IT cancellazione log.journal";
        case kDeletionFilesPart: return category / "2IT cancellazione log file.journal";
        default: return category / "2IT classifiche x call area.journal";
    }
}

// A received log of the station (the journals' folder holds one in each work folder: "QQ1ABC" in
// "01", "QQ1DEF" in "02", "QQ1GHI" in "03" with step 2's copy of "QQ1DEF", "QQ1JKL" inserted in the
// category). An exit deletes a log only for its own copy: step 2's seed pairs "QQ1DEF" with its copy.
inline std::string journal_fixture_log(const std::string& call) {
    return "[REG1TEST;1]\r\nTName=Trofeo\r\nTDate=20240121;20240121\r\nPCall=" + call + "\r\n[END; QQ]\r\n";
}

}  // namespace fuzzing
