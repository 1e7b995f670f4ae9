// orvik144.cpp — the 144 MHz program: picks its band profile and starts the shell.
#include "shell/BandProfile.h"
#include "shell/Shared.h"

int main() {
    shell::Shared shared(shell::profile_144());
    return 0;
}
