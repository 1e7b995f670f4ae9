// orvik432.cpp — the 432 MHz program (category 3IT).
#include "app/RunProgram.h"

int main(int argc, char** argv) { return app::run_program(shell::profile_432(), argc, argv); }
