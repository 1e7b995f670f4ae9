// TempDir.cpp — small file helpers for tests.
#include "TempDir.h"

#include <fstream>
#include <iterator>

namespace testing_support {

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Replaces earlier content; binary mode keeps line ends untranslated.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Copies the raw stream buffer, so whitespace and zero bytes are kept. A file that does not open
// gives an empty string.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
