// Shared.cpp — the shared state's few helpers.
#include "shell/Shared.h"

#include "base/RunError.h"

namespace shell {

Text& Shared::OptionText(int line) {
    switch (line) {
        case 1: return TimeCheckText;
        case 2: return NotInLogText;
        case 3: return ShowMessagesText;
        case 4: return AssignErrorText;
        case 5: return HideDatabaseUniquesText;
        case 6: return HideSentLogUniquesText;
        case 7: return HideOver2PresencesText;
        case 8: return HideOver3PresencesText;
        default: throw base::RunError(base::kSubscriptOutOfRange, "option line " + std::to_string(line));
    }
}

}  // namespace shell
