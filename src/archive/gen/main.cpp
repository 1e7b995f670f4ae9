// main.cpp — orvik_archive_gen, run by the build to compile the call table's rows in.
#include <iostream>
#include <string>
#include <vector>

#include "archive/ArchiveGen.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return archive::run_archive_gen(args, std::cout, std::cerr);
}
