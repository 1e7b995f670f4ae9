// orvik144.cpp — the 144 MHz program (category 2IT).
#include "app/RunProgram.h"

int main(int argc, char** argv) { return app::run_program(shell::profile_144(), argc, argv); }
