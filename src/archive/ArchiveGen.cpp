// ArchiveGen.cpp — the build-time generator of the call table's row block.
#include "archive/ArchiveGen.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "archive/Conformity.h"
#include "archive/RowBlock.h"
#include "archive/RowsFile.h"

namespace archive {

namespace fs = std::filesystem;

namespace {

// Reads a rows file whole, has parse_rows_file check it, and then takes one of two paths. With
// --check the rows go to conformity_findings and each finding is printed to err; otherwise
// rows_source makes C++ text from them and write_whole puts it in place. The output path is
// touched only after the rows and both names have been accepted. The exit code is 2 for wrong
// usage, 1 for a file that is refused or cannot be read or written, and 0 for success.
constexpr char kUsage[] =
    "usage: orvik_archive_gen <rows file> <output .cpp> <namespace> <function>\n"
    "       orvik_archive_gen --check <rows file>\n";

bool read_whole(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes beside the target and renames, so a failed run never leaves a half source that
// the build would take as up to date.
bool write_whole(const fs::path& path, const std::string& bytes) {
    fs::path temp = path;
    // The suffix is added to the full path, so the temporary file lies in the target's own
    // directory and the rename need not cross file systems.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a write error such as a full disk may show only
        // here; the stream is therefore tested after close().
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

// at_start is true wherever a name part must begin, which is also why the end of the string is
// refused in that state: "a::b" passes, while "::a", "a::" and "a::1b" fail.
bool is_identifier(const std::string& s, bool qualified) {
    if (s.empty()) return false;
    bool at_start = true;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (qualified && c == ':' && i + 1 < s.size() && s[i + 1] == ':' && !at_start) {
            ++i;
            at_start = true;
            continue;
        }
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && !at_start)) return false;
        at_start = false;
    }
    return !at_start;
}

}  // namespace

int run_archive_gen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const bool check = args.size() == 2 && args[0] == "--check";
    if (!check && args.size() != 4) {
        err << kUsage;
        return 2;
    }
    const fs::path rows_path = check ? args[1] : args[0];
    std::string bytes;
    if (!read_whole(rows_path, bytes)) {
        err << "rows file " << rows_path.string() << ": cannot be read\n";
        return 1;
    }
    const RowsFileResult parsed = parse_rows_file(bytes);
    if (!parsed.ok()) {
        err << parsed.error << " (" << rows_path.string() << ")\n";
        return 1;
    }

    if (check) {
        // RowBlock is only a view of parsed.rows and throws on a wrong size; ok() above means that
        // exactly kLastSlot records were appended.
        const auto findings = conformity_findings(RowBlock(parsed.rows));
        for (const auto& f : findings) err << "rows file " << rows_path.string() << ": " << f << '\n';
        if (!findings.empty()) return 1;
        out << "rows file " << rows_path.string() << ": matches the description of the real table\n";
        return 0;
    }

    const std::string& ns = args[2];
    const std::string& function = args[3];
    if (!is_identifier(ns, true) || !is_identifier(function, false)) {
        err << "orvik_archive_gen: namespace and function must be C++ names\n" << kUsage;
        return 2;
    }
    // Only the file name is passed on, so the generated text does not depend on the directory of
    // the rows file.
    const std::string source = rows_source(parsed.rows, ns, function, rows_path.filename().string());
    if (!write_whole(args[1], source)) {
        err << "orvik_archive_gen: cannot write " << args[1] << '\n';
        return 1;
    }
    return 0;
}

}  // namespace archive
