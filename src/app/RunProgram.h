// RunProgram.h — what both programs' main() do, for their band profile.
#pragma once

#include "shell/BandProfile.h"

namespace app {

// Makes the platform services of this machine, starts the program under the Qt presenter and
// runs it until it ends.
int run_program(const shell::BandProfile& profile, int argc, char** argv);

}  // namespace app
