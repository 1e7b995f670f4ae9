// SynthRows.cpp — writes the tests' synthetic rows file (run by the build of the tests).
#include <fstream>
#include <iostream>

#include "SyntheticRows.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: archive_synth_rows <rows file>\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    for (std::size_t slot = 1; slot <= archive::kLastSlot; ++slot) out << archive_test::file_line(slot) << '\n';
    out.close();
    return out ? 0 : 1;
}
