// orvik432.cpp — the 432 MHz program: picks its band profile and starts the shell.
#include "shell/BandProfile.h"
#include "shell/Shared.h"

int main() {
    shell::Shared shared(shell::profile_432());
    return 0;
}
