// LineIo.cpp — text files read by lines and rows (the reading rule, the row rule of the program's files).
#include "base/LineIo.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/FileSteps.h"
#include "base/RunError.h"
#include "base/Text.h"

namespace base {

[[noreturn]] void raise_open_error(const fs::path& path, bool for_reading, bool named_write) {
    std::error_code ec;
    const std::string written = named_write ? path.string() : std::string();
    fs::path parent = path.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        throw RunError(kPathNotFound, "path not found: " + parent.string(), written);
    if (for_reading && !fs::exists(path, ec))
        throw RunError(kFileNotFound, "file not found: " + path.string());
    throw RunError(kPathFileAccess, "path/file access error: " + path.string(), written);
}

namespace {

// Calls line(from, to) for each line of text, in order, while it answers true; a lone LF ends a
// line when lf_ends. The line ends are found with memchr, many bytes at a time.
template <class Line> void walk_lines(std::string_view text, bool lf_ends, Line&& line) {
    if (text.empty()) return;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* start = begin;
    const char* next_cr = static_cast<const char*>(std::memchr(begin, '\r', text.size()));
    const char* next_lf = lf_ends ? static_cast<const char*>(std::memchr(begin, '\n', text.size())) : nullptr;
    while (next_cr || next_lf) {
        const bool cr = next_cr && (!next_lf || next_cr < next_lf);
        const char* at = cr ? next_cr : next_lf;
        if (!line(start, at)) return;
        start = at + 1;
        if (cr && start < end && *start == '\n') ++start;  // CR LF: one line end
        // A run of empty lines (a file padded with line ends) is walked without a search for each.
        while (start < end && (*start == '\r' || (lf_ends && *start == '\n'))) {
            if (!line(start, start)) return;
            const bool was_cr = *start++ == '\r';
            if (was_cr && start < end && *start == '\n') ++start;
        }
        if (next_cr && next_cr < start)
            next_cr = static_cast<const char*>(std::memchr(start, '\r', static_cast<std::size_t>(end - start)));
        if (next_lf && next_lf < start)
            next_lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)));
    }
    if (start < end) line(start, end);
}

// Splits text into lines; a lone LF ends a line when lf_ends. The first kept_head lines are kept as
// they stand; after them empty lines are passed over unmade and do not count (kEveryLine: every line
// kept). The lines are counted first, so that the list is made once at its size: the memory stays
// the file's bytes and one string per line kept, with no growth of the list on the way. More than
// most lines raise RunError::too_many_lines for path before any string is made.
std::vector<std::string> split(std::string_view text, bool lf_ends, std::size_t kept_head = kEveryLine,
                               std::size_t most = std::numeric_limits<std::size_t>::max(), const fs::path& path = {},
                               const RowRule& rule = kAnyRows) {
    std::size_t count = 0, seen = 0, rows = 0;
    std::string fault;
    const bool ruled = rule.bytes != RowRule::AnyByte || rule.longest != kAnyRows.longest;
    walk_lines(text, lf_ends, [&](const char* from, const char* to) {
        if (seen++ < kept_head || from != to) ++count;
        if (ruled && from != to) fault = row_fault(std::string_view(from, static_cast<std::size_t>(to - from)), rule, ++rows);
        return count <= most && fault.empty();
    });
    if (!fault.empty()) throw RunError::foreign_rows(path.string(), fault);
    if (count > most) throw RunError::too_many_lines(path.string(), most);
    std::vector<std::string> lines;
    lines.reserve(count);
    seen = 0;
    walk_lines(text, lf_ends, [&](const char* from, const char* to) {
        if (seen++ < kept_head || from != to) lines.emplace_back(from, to);
        return true;
    });
    return lines;
}

}  // namespace

std::string row_fault(std::string_view row, const RowRule& rule, std::size_t row_number) {
    const std::string at = " nella riga " + std::to_string(row_number);
    if (rule.bytes != RowRule::AnyByte) {
        for (const char c : row) {
            const auto b = static_cast<unsigned char>(c);
            if (b == '\n') return "fine riga di un altro sistema (LF)" + at;
            if (rule.bytes == RowRule::NoControlByte && (b < 0x20 || b == 0x7F))
                return "carattere di controllo " + std::to_string(b) + at;
        }
    }
    if (row.size() > rule.longest)
        return std::to_string(row.size()) + " caratteri" + at + ansi(", più di ") + std::to_string(rule.longest);
    return {};
}

std::vector<std::string> split_lines(std::string_view text) { return split(text, false); }

std::vector<std::string> split_received_lines(std::string_view text) { return split(text, true); }

bool received_log_too_large(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<std::uintmax_t>(st.st_size) > kLargestReceivedLog;
}

namespace {

// Opens a file to read it, with its status; a folder raises as a missing file's open does.
int open_to_read(const fs::path& path, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) raise_open_error(path, true);
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        raise_open_error(path, true);
    }
    return fd;
}

}  // namespace

std::string read_file(const fs::path& path) {
    // One open, one size and (for the files the program handles) one read.
    struct stat st {};
    const int fd = open_to_read(path, st);
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > kLargestReadFile) {
        ::close(fd);
        throw RunError::too_large(path.string());
    }
    std::string content;
    content.resize(S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0);
    std::size_t done = 0;
    bool failed = false;
    while (true) {
        if (done == content.size()) {  // the size read, or a file that grew (a device that streams)
            char probe;
            const ssize_t n = ::read(fd, &probe, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failed = true;
            if (n <= 0) break;
            if (content.size() >= kLargestReadFile) {
                ::close(fd);
                throw RunError::too_large(path.string());
            }
            content.resize(content.size() + 4096);
            content[done++] = probe;
            continue;
        }
        const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed) throw RunError(kPathFileAccess, "read error: " + path.string());
    content.resize(done);
    return content;
}

void open_for_reading(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) raise_open_error(path, true);
    std::ifstream in(path, std::ios::binary);
    if (!in) raise_open_error(path, true);
}

std::vector<std::string> read_lines(const fs::path& path) { return split_lines(read_file(path)); }

void for_each_line(const fs::path& path, const std::function<bool(std::string_view)>& line, const RowRule& rule) {
    const std::string text = read_file(path);
    if (rule.bytes != RowRule::AnyByte || rule.longest != kAnyRows.longest) {
        std::size_t rows = 0;
        walk_lines(text, false, [&](const char* from, const char* to) {
            if (from == to) return true;
            const std::string fault = row_fault(std::string_view(from, static_cast<std::size_t>(to - from)), rule, ++rows);
            if (!fault.empty()) throw RunError::foreign_rows(path.string(), fault);
            return true;
        });
    }
    walk_lines(text, false, [&](const char* from, const char* to) {
        return line(std::string_view(from, static_cast<std::size_t>(to - from)));
    });
}

std::vector<std::string> read_rows(const fs::path& path, std::size_t most_rows, std::size_t kept_head, const RowRule& rule) {
    return split(read_file(path), false, kept_head, most_rows, path, rule);
}

void check_rows(const fs::path& path, const RowRule& rule) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    for_each_line(path, [](std::string_view) { return false; }, rule);
}

void for_each_block(const fs::path& path, const std::function<bool(std::string_view)>& block) {
    struct stat st {};
    const int fd = open_to_read(path, st);
    char bytes[65536];
    bool failed = false;
    while (true) {
        const ssize_t n = ::read(fd, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0 || !block(std::string_view(bytes, static_cast<std::size_t>(n)))) break;
    }
    ::close(fd);
    if (failed) throw RunError(kPathFileAccess, "read error: " + path.string());
}

std::size_t count_long_lines(const fs::path& path, std::size_t longer_than, std::size_t stop_at) {
    std::size_t count = 0, length = 0;
    bool after_cr = false;  // an LF right after a CR is part of that line end
    for_each_block(path, [&](std::string_view block) {
        for (std::size_t i = 0; i < block.size() && count < stop_at; ++i) {
            const char c = block[i];
            if (c == '\r') {
                if (length > longer_than) ++count;
                length = 0;
                after_cr = true;
                continue;
            }
            if (!(c == '\n' && after_cr)) ++length;
            after_cr = false;
        }
        return count < stop_at;
    });
    if (count < stop_at && length > longer_than) ++count;  // the last line, ended by the file's end
    return count;
}

std::vector<std::string> read_received_rows(const fs::path& path) {
    if (received_log_too_large(path)) throw RunError::too_large(path.string());
    std::string text = read_file(path);
    if (text.size() > kLargestReceivedLog) throw RunError::too_large(path.string());
    return split(text, false, 0);
}

std::vector<std::string> read_received_lines(const fs::path& path) {
    if (received_log_too_large(path)) throw RunError(kPathFileAccess, "received log too large: " + path.string());
    std::string text = read_file(path);
    // A file that grew past the limit after the test above is refused all the same.
    if (text.size() > kLargestReceivedLog) throw RunError(kPathFileAccess, "received log too large: " + path.string());
    return split_received_lines(text);
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string out;
    std::size_t n = 0;
    for (const auto& l : lines) n += l.size() + 2;
    out.reserve(n);
    for (const auto& l : lines) {
        out += l;
        out += CRLF;
    }
    return out;
}

}  // namespace base
