// LineIo.cpp — whole-file text reading and writing with CR LF line ends.
#include "base/LineIo.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Files.h"
#include "base/Journal.h"
#include "base/RunError.h"
#include "base/Text.h"

namespace base {
namespace {

// The error number for a failed open: 76 when the folder is missing, 53 for the file,
// 75 for anything else (access denied, a folder in the way). An append names the file it could
// not write (named_write).
[[noreturn]] void raise_open_error(const fs::path& path, bool for_reading, bool named_write = false) {
    std::error_code ec;
    const std::string written = named_write ? path.string() : std::string();
    fs::path parent = path.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        throw RunError(kPathNotFound, "path not found: " + parent.string(), written);
    if (for_reading && !fs::exists(path, ec))
        throw RunError(kFileNotFound, "file not found: " + path.string());
    throw RunError(kPathFileAccess, "path/file access error: " + path.string(), written);
}

RewriteFaultHook& fault_hook() {
    static RewriteFaultHook hook;
    return hook;
}

bool fault_at(RewriteStep step, const fs::path& target) {
    const RewriteFaultHook& hook = fault_hook();
    return hook && hook(step, target);
}

ChangeHook& change_hook() {
    static ChangeHook hook;
    return hook;
}

bool& flushes_skipped() {
    static bool skipped = false;
    return skipped;
}

FlushHook& flush_hook() {
    static FlushHook hook;
    return hook;
}

// Tells the flush seam of a flush made (or skipped by SkipFlushesScope, which stands for one).
void flushed(FlushKind kind, const fs::path& path) {
    if (const FlushHook& hook = flush_hook()) hook(kind, path);
}

// Flushes a file to the disk, unless the crash tests skip the wait (SkipFlushesScope).
bool flush_descriptor(int fd) { return flushes_skipped() || ::fsync(fd) == 0; }

// Writes content to a new file at tmp and, when sync, flushes it to the disk; false when any
// step fails.
bool write_and_sync(const fs::path& tmp, std::string_view content, const fs::path& target, bool sync = true) {
    before_change(tmp);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A failing write (a full disk) is made to stop half way, leaving a half temp file.
    const bool write_fails = fault_at(RewriteStep::Write, target);
    const std::size_t to_write = write_fails ? content.size() / 2 : content.size();
    if (to_write > 0) before_change(tmp);
    bool ok = true;
    for (std::size_t done = 0; ok && done < to_write;) {
        ssize_t n = ::write(fd, content.data() + done, to_write - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    if (write_fails) ok = false;
    if (ok && sync) ok = !fault_at(RewriteStep::Flush, target) && flush_descriptor(fd);
    if (ok && sync) flushed(FlushKind::File, tmp);
    if (::close(fd) != 0) ok = false;
    return ok;
}

// Makes the rename itself durable; a folder that refuses fsync changes nothing for the reader.
void sync_folder(const fs::path& folder) {
    flushed(FlushKind::Folder, folder.empty() ? fs::path(".") : folder);
    if (flushes_skipped()) return;
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The files written since the last barrier, waiting for it.
std::mutex& pending_mutex() {
    static std::mutex m;
    return m;
}

std::set<fs::path>& pending_syncs() {
    static std::set<fs::path> p;
    return p;
}

// Flushes one file on its own; false when the disk reports a failed write. A file gone since
// (deleted or renamed by the program) has nothing left to flush here.
bool sync_one_file(const fs::path& path) {
    if (flushes_skipped()) {
        flushed(FlushKind::File, path);
        return true;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    if (ok) flushed(FlushKind::File, path);
    return ok;
}

}  // namespace

void set_rewrite_fault_hook(RewriteFaultHook hook) { fault_hook() = std::move(hook); }

RewriteFaultScope::RewriteFaultScope(RewriteFaultHook hook) : m_previous(std::move(fault_hook())) {
    fault_hook() = std::move(hook);
}

RewriteFaultScope::~RewriteFaultScope() { fault_hook() = std::move(m_previous); }

SkipFlushesScope::SkipFlushesScope() : m_previous(flushes_skipped()) { flushes_skipped() = true; }
SkipFlushesScope::~SkipFlushesScope() { flushes_skipped() = m_previous; }

void set_flush_hook(FlushHook hook) { flush_hook() = std::move(hook); }

FlushHookScope::FlushHookScope(FlushHook hook) : m_previous(std::move(flush_hook())) { flush_hook() = std::move(hook); }

FlushHookScope::~FlushHookScope() { flush_hook() = std::move(m_previous); }

void set_change_hook(ChangeHook hook) { change_hook() = std::move(hook); }

void before_change(const fs::path& changed) {
    if (const ChangeHook& hook = change_hook()) hook(changed);
}

ChangeHookScope::ChangeHookScope(ChangeHook hook) : m_previous(std::move(change_hook())) {
    change_hook() = std::move(hook);
}

ChangeHookScope::~ChangeHookScope() { change_hook() = std::move(m_previous); }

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

void check_replaceable(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status)) {  // its folder is there
        if ((status.permissions() & fs::perms::owner_write) == fs::perms::none || fault_at(RewriteStep::Open, path))
            throw RunError(kPermissionDenied, "write-protected: " + path.string(), path.string());
        return;
    }
    fs::path parent = path.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) raise_open_error(path, false);
    if (fault_at(RewriteStep::Open, path))
        throw RunError(kPermissionDenied, "write-protected: " + path.string(), path.string());
}

namespace {

// A name beside path that no file holds yet: path + suffix + a random number.
fs::path name_beside(const fs::path& path, const char* suffix) {
    static std::mt19937_64 rng{std::random_device{}()};
    std::error_code ec;
    for (;;) {
        fs::path p = path;
        p += suffix + std::to_string(rng() % 1000000000ULL);
        if (!fs::exists(p, ec)) return p;
    }
}

// Renames from over to, through the seam.
bool rename_step(const fs::path& from, const fs::path& to, const fs::path& target) {
    if (fault_at(RewriteStep::Rename, target)) return false;
    before_change(to);
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace

void rewrite_file(const fs::path& path, std::string_view content, Durability durability) {
    check_replaceable(path);
    const FolderStamp before = folder_stamp(path.parent_path());
    std::error_code ec;
    fs::path tmp = name_beside(path, ".tmp");
    const bool synced = durability == Durability::Synced;
    if (!write_and_sync(tmp, content, path, synced)) {
        fs::remove(tmp, ec);
        throw RunError(kPathFileAccess, "write error: " + path.string(), path.string());
    }
    if (!rename_step(tmp, path, path)) {
        fs::remove(tmp, ec);
        throw RunError(kPathFileAccess, "cannot replace: " + path.string(), path.string());
    }
    if (synced) sync_folder(path.parent_path());
    if (durability == Durability::Batched) note_for_sync(path);
    note_folder_change(path, before, true);
}

namespace {

// The most numbers tried for a free name: a folder never holds that many copies of one log.
constexpr int kMostNumbers = 100000;

// Renames from to to unless a file holds that name: 0, EEXIST when it does, another errno when
// the rename is refused. Where the file system cannot refuse a taken name in the rename itself, a
// hard link does it; where it has no links either, the name is tested first.
int rename_no_replace(const fs::path& from, const fs::path& to) {
    if (fault_at(RewriteStep::Rename, to)) return EACCES;
    before_change(to);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) return err;
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    err = errno;
    if (err == EEXIST || err == EXDEV || err == ENOENT) return err;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The numbered names of name and suffix, from number 1, that no file of folder holds (ignoring
// case), each given to try until try_name answers true.
template <class TryName> std::string first_free_name(const fs::path& folder, std::string_view name, std::string_view suffix,
                                                     TryName&& try_name) {
    for (int n = 1; n <= kMostNumbers; ++n) {
        std::string candidate = numbered_name(name, suffix, n);
        if (file_exists(folder, candidate) || folder_exists(folder / candidate)) continue;
        if (try_name(candidate)) return candidate;
    }
    throw RunError(kFileAlreadyExists, "no free name for " + std::string(name) + " in " + folder.string(),
                   (folder / std::string(name)).string());
}

}  // namespace

std::string first_free_numbered_name(const fs::path& folder, std::string_view name, std::string_view suffix) {
    return first_free_name(folder, name, suffix, [](const std::string&) { return true; });
}

std::string write_to_free_name(const fs::path& folder, std::string_view name, std::string_view suffix,
                               std::string_view content, Durability durability) {
    const bool synced = durability == Durability::Synced;
    return first_free_name(folder, name, suffix, [&](const std::string& candidate) {
        const fs::path path = folder / candidate;
        check_replaceable(path);
        const FolderStamp before = folder_stamp(folder);
        std::error_code ec;
        const fs::path tmp = name_beside(path, ".tmp");
        if (!write_and_sync(tmp, content, path, synced)) {
            fs::remove(tmp, ec);
            throw RunError(kPathFileAccess, "write error: " + path.string(), path.string());
        }
        const int refused = rename_no_replace(tmp, path);
        if (refused != 0) {
            fs::remove(tmp, ec);
            if (refused == EEXIST) return false;  // taken meanwhile: the next number
            throw RunError(kPathFileAccess, "cannot write: " + path.string(), path.string());
        }
        if (synced) sync_folder(folder);
        if (durability == Durability::Batched) note_for_sync(path);
        note_folder_change(path, before, true);
        return true;
    });
}

std::optional<std::string> move_to_free_name(const fs::path& from, const fs::path& folder, std::string_view name,
                                             std::string_view suffix) {
    bool refused = false;
    std::string given = first_free_name(folder, name, suffix, [&](const std::string& candidate) {
        const fs::path to = folder / candidate;
        const FolderStamp from_before = folder_stamp(from.parent_path());
        const FolderStamp to_before = folder_stamp(folder);
        const int err = rename_no_replace(from, to);
        if (err == EEXIST) return false;
        if (err != 0) {
            refused = true;
            return true;
        }
        note_folder_change(from, from_before, false);
        note_folder_change(to, to_before, true);
        return true;
    });
    if (refused) return std::nullopt;
    return given;
}

bool move_file(const fs::path& from, const fs::path& to) {
    const FolderStamp from_before = folder_stamp(from.parent_path());
    const FolderStamp to_before = folder_stamp(to.parent_path());
    if (!rename_step(from, to, to)) return false;
    note_folder_change(from, from_before, false);
    note_folder_change(to, to_before, true);
    return true;
}

void note_for_sync(const fs::path& path) {
    std::lock_guard lock(pending_mutex());
    pending_syncs().insert(path);
}

namespace {
SyncTotals& totals() {
    static SyncTotals t;
    return t;
}
}  // namespace

SyncTotals sync_totals() {
    std::lock_guard lock(pending_mutex());
    return totals();
}

void sync_written_files() {
    std::set<fs::path> files;
    {
        std::lock_guard lock(pending_mutex());
        files.swap(pending_syncs());
    }
    if (files.empty()) return;
    const auto started = std::chrono::steady_clock::now();
    struct Count {
        std::size_t files;
        std::chrono::steady_clock::time_point started;
        ~Count() {
            std::lock_guard lock(pending_mutex());
            ++totals().barriers;
            totals().files += files;
            totals().seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
    } count{files.size(), started};
    // One flush of each file system the files lie on: a batch of hundreds of files costs one
    // wait for the disk, not one for each file and each rename.
    std::set<fs::path> folders;
    for (const fs::path& f : files) folders.insert(f.parent_path().empty() ? fs::path(".") : f.parent_path());
    std::set<dev_t> flushed;
    std::vector<fs::path> by_file;  // folders whose file system refused the whole flush
    for (const fs::path& folder : folders) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) continue;  // gone with its files
        if (flushed.count(st.st_dev) != 0) continue;
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && (flushes_skipped() || ::syncfs(fd) == 0)) {
            flushed.insert(st.st_dev);
            base::flushed(FlushKind::FileSystem, folder);
        } else {
            by_file.push_back(folder);
        }
        if (fd >= 0) ::close(fd);
    }
    bool ok = true;
    fs::path failed;
    for (const fs::path& f : files) {
        struct stat st {};
        const fs::path folder = f.parent_path().empty() ? fs::path(".") : f.parent_path();
        const bool whole_flushed = ::stat(folder.c_str(), &st) == 0 && flushed.count(st.st_dev) != 0;
        const bool file_ok = !fault_at(RewriteStep::Flush, f) && (whole_flushed || sync_one_file(f));
        if (!file_ok && ok) failed = f;
        ok = ok && file_ok;
    }
    for (const fs::path& folder : by_file) sync_folder(folder);
    if (!ok) {
        std::lock_guard lock(pending_mutex());
        pending_syncs().merge(files);
        throw RunError(kPathFileAccess, "write error: " + failed.string(), failed.string());
    }
}

void flush_files(const std::vector<fs::path>& paths) {
    for (const fs::path& path : paths)
        if (fault_at(RewriteStep::Flush, path) || !sync_one_file(path))
            throw RunError(kPathFileAccess, "write error: " + path.string(), path.string());
}

void rewrite_files(const std::vector<FileContent>& files) {
    for (const auto& f : files) check_replaceable(f.path);
    std::error_code ec;
    struct Staged {
        fs::path target, tmp, aside;  // aside: the old file while the new one takes its place
        bool replaced = false;
    };
    std::vector<Staged> staged;
    auto undo = [&](const std::string& why, const fs::path& failed) {
        std::error_code e;
        for (auto it = staged.rbegin(); it != staged.rend(); ++it) {
            if (it->replaced) {
                if (it->aside.empty()) fs::remove(it->target, e);
                else fs::rename(it->aside, it->target, e);
            } else if (!it->aside.empty() && !fs::exists(it->target, e)) {
                fs::rename(it->aside, it->target, e);
            }
            fs::remove(it->tmp, e);
        }
        throw RunError(kPathFileAccess, why, failed.string());
    };
    for (const auto& f : files) {
        staged.push_back({f.path, name_beside(f.path, ".tmp"), {}, false});
        if (!write_and_sync(staged.back().tmp, f.content, f.path)) undo("write error: " + f.path.string(), f.path);
    }
    for (auto& st : staged) {
        if (fs::exists(st.target, ec)) {
            fs::path aside = name_beside(st.target, ".old");
            if (!rename_step(st.target, aside, st.target)) undo("cannot replace: " + st.target.string(), st.target);
            st.aside = aside;
        }
        if (!rename_step(st.tmp, st.target, st.target)) undo("cannot replace: " + st.target.string(), st.target);
        st.replaced = true;
    }
    for (const auto& st : staged) {
        if (!st.aside.empty()) {
            before_change(st.aside);
            fs::remove(st.aside, ec);
        }
        sync_folder(st.target.parent_path());
    }
}

namespace {

// One file of a replacement journal: the temporary that becomes the file, and the file's old
// self kept aside (none when the file did not exist).
struct ReplacedFile {
    fs::path temporary, file, aside;
};
struct Replacement {
    bool back = false;  // the replacement is undone: every file put back as it was
    std::vector<ReplacedFile> entries;
};

// A name of a journal is the file's name, the suffix and digits.
bool named_after(std::string_view name, std::string_view file, std::string_view suffix) {
    const std::string stem = std::string(file) + std::string(suffix);
    if (name.size() <= stem.size() || name.substr(0, stem.size()) != stem) return false;
    for (char c : name.substr(stem.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

bool plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// A name of a journal's entry: a file of the journal's folder, or of a folder below it ("2IT/mese.dat"),
// each part of its path a plain name.
bool inside_name(std::string_view name) {
    for (std::size_t from = 0;;) {
        const std::size_t slash = name.find('/', from);
        if (!plain_name(name.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from))) return false;
        if (slash == std::string_view::npos) return true;
        from = slash + 1;
    }
}

// The name a journal gives a file of its folder or of a folder below it.
std::string name_in_journal(const fs::path& folder, const fs::path& file) {
    const std::string name = file.lexically_relative(folder).generic_string();
    if (!inside_name(name)) throw std::invalid_argument("a journal names files of its own folder or below it: " + file.string());
    return name;
}

// The replacement a journal holds; none when there is no journal, or when it was cut short
// (nothing of its renames had begun). A journal that the program did not write (another kind, an
// entry of another shape, a name outside the folder, a file that may_name refuses, a temporary or
// an aside not named after its file, a folder or a link where a file is named) is refused naming
// it, and nothing it names is touched. No may_name: any file of the folder (the names of the
// temporaries alone are wanted).
std::optional<Replacement> read_replacement(const fs::path& journal, const ReplacedName& may_name = {}) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(journal, ec))) return std::nullopt;
    auto refuse = [&]() -> Replacement { refuse_journal(journal); };
    const std::optional<Journal> read = base::read_journal(journal);
    if (!read) {
        // Written whole by a rename, a journal of the program is never cut short: this one is not
        // the program's unless it is a journal at all.
        return refuse();
    }
    Replacement r;
    if (read->kind != kReplacementJournalKind && read->kind != kRestoreJournalKind) return refuse();
    r.back = read->kind == kRestoreJournalKind;
    const fs::path folder = journal.parent_path();
    for (const JournalEntry& f : read->entries) {
        if (f.size() != 3 || !inside_name(f[0]) || !inside_name(f[1]) || !named_after(f[0], f[1], ".tmp") ||
            (!f[2].empty() && (!inside_name(f[2]) || !named_after(f[2], f[1], ".old"))) || (may_name && !may_name(f[1])))
            return refuse();
        // The temporary and the old self lie beside their file, in the journal's folder or below it.
        const std::vector<fs::path> beside{(folder / f[1]).parent_path().lexically_normal()};
        r.entries.push_back({journal_file_in(journal, f[0], beside), journal_file_in(journal, f[1], beside),
                             f[2].empty() ? fs::path() : journal_file_in(journal, f[2], beside)});
    }
    return r;
}

void write_replacement(const fs::path& journal, const Replacement& r) {
    Journal j{std::string(r.back ? kRestoreJournalKind : kReplacementJournalKind), {}};
    const fs::path folder = journal.parent_path();
    for (const ReplacedFile& e : r.entries)
        j.entries.push_back({name_in_journal(folder, e.temporary), name_in_journal(folder, e.file),
                             e.aside.empty() ? std::string() : name_in_journal(folder, e.aside)});
    base::write_journal(journal, j, Durability::Synced);
}

void remove_step(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return;
    const FolderStamp before = folder_stamp(path.parent_path());
    before_change(path);
    if (!fs::remove(path, ec) || ec) throw RunError(kPathFileAccess, "cannot delete: " + path.string(), path.string());
    note_folder_change(path, before, false);
}

void rename_into_place(const fs::path& from, const fs::path& to) {
    const FolderStamp before = folder_stamp(to.parent_path());
    if (!rename_step(from, to, to)) throw RunError(kPathFileAccess, "cannot replace: " + to.string(), to.string());
    note_folder_change(to, before, true);
}

// Finishes what the journal says, each step made at most once whatever was done before a crash:
// forward, every temporary still there renamed over its file, then the old selves removed;
// back, every temporary removed and every file put back as it was (its old self renamed back, a
// file that did not exist removed). Then the journal goes.
void finish_journal(const fs::path& journal, const Replacement& j) {
    std::error_code ec;
    // The folders whose names the renames change: the journal's, and those below it that hold a file.
    std::set<fs::path> folders;
    for (const ReplacedFile& e : j.entries) folders.insert(e.file.parent_path());
    const auto sync_folders = [&] {
        for (const fs::path& folder : folders) sync_folder(folder);
    };
    if (!j.back) {
        for (const ReplacedFile& e : j.entries)
            if (fs::exists(e.temporary, ec)) rename_into_place(e.temporary, e.file);
        sync_folders();
        for (const ReplacedFile& e : j.entries)
            if (!e.aside.empty()) remove_step(e.aside);
    } else {
        for (const ReplacedFile& e : j.entries) remove_step(e.temporary);
        for (const ReplacedFile& e : j.entries) {
            if (e.aside.empty()) remove_step(e.file);
            else if (!fs::exists(e.aside, ec)) continue;  // put back already
            else if (fs::equivalent(e.aside, e.file, ec)) remove_step(e.aside);  // never replaced
            else rename_into_place(e.aside, e.file);
        }
        sync_folders();
    }
    delete_file(journal);
    sync_folder(journal.parent_path());
}

// The file's old self kept under another name beside it: a second name of the same file where the
// file system has them (nothing is copied), else a flushed copy. False when neither can be made.
bool keep_aside(const fs::path& file, const fs::path& aside) {
    before_change(aside);
    if (::link(file.c_str(), aside.c_str()) == 0) return true;
    std::string bytes;
    try {
        bytes = read_file(file);
    } catch (const RunError&) {
        return false;
    }
    return write_and_sync(aside, bytes, file);
}

}  // namespace

void replace_files_by_journal(const std::vector<FileContent>& files, const fs::path& journal, const ReplacedName& may_name) {
    const fs::path folder = journal.parent_path();
    // A replacement that an earlier run left half way is finished first: its journal is the only
    // record of what is still owed.
    complete_replacement(journal, may_name);
    for (const auto& f : files) {
        const std::string name = name_in_journal(folder, f.path);
        if (!may_name(name)) throw std::invalid_argument("not a file this journal may name: " + f.path.string());
        check_replaceable(f.path);
    }
    Replacement j;
    auto discard = [&]() {
        std::error_code ec;
        for (const ReplacedFile& e : j.entries) {
            fs::remove(e.temporary, ec);
            if (!e.aside.empty()) fs::remove(e.aside, ec);
        }
    };
    std::error_code ec;
    for (const auto& f : files) {
        ReplacedFile& e = j.entries.emplace_back(ReplacedFile{name_beside(f.path, ".tmp"), f.path, {}});
        if (!write_and_sync(e.temporary, f.content, f.path)) {
            discard();
            throw RunError(kPathFileAccess, "write error: " + f.path.string(), f.path.string());
        }
    }
    for (ReplacedFile& e : j.entries) {
        if (!fs::exists(e.file, ec)) continue;
        e.aside = name_beside(e.file, ".old");
        if (!keep_aside(e.file, e.aside)) {
            discard();
            throw RunError(kPathFileAccess, "write error: " + e.aside.string(), e.file.string());
        }
    }
    try {
        // Flushed with the folder, which carries the names of the temporaries and old selves too.
        write_replacement(journal, j);
    } catch (const RunError&) {
        discard();
        throw;
    }
    for (const ReplacedFile& e : j.entries) {
        try {
            rename_into_place(e.temporary, e.file);
        } catch (const RunError&) {
            // Every file put back as it was: the journal turned back first, so that a crash on the
            // way back finishes the way back. Where even that fails, the journal stays for the
            // next run or the start to finish.
            try {
                j.back = true;
                write_replacement(journal, j);
                finish_journal(journal, j);
            } catch (const RunError&) {
            }
            throw;
        }
    }
    finish_journal(journal, j);
}

bool complete_replacement(const fs::path& journal, const ReplacedName& may_name) {
    const std::optional<Replacement> j = read_replacement(journal, may_name);
    if (!j) return false;
    finish_journal(journal, *j);
    return true;
}

std::vector<fs::path> journal_temporaries(const fs::path& journal) {
    std::vector<fs::path> out;
    if (const std::optional<Replacement> j = read_replacement(journal))
        for (const ReplacedFile& e : j->entries) {
            out.push_back(e.temporary);
            if (!e.aside.empty()) out.push_back(e.aside);
        }
    return out;
}

void rewrite_lines(const fs::path& path, const std::vector<std::string>& lines, Durability durability) {
    rewrite_file(path, join_lines(lines), durability);
}

namespace {

// Opens path to append to it, creating it when missing; before tells what it held. -1 when it
// cannot be opened (errno says why). A file that another program creates between the two opens
// is appended to as it stands.
int open_for_append(const fs::path& path, AppendedFile& before, FolderStamp& stamp) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) != 0) {
                ::close(fd);
                return -1;
            }
            before = {true, true, S_ISREG(st.st_mode) ? static_cast<std::uintmax_t>(st.st_size) : 0};
            return fd;
        }
        if (errno != ENOENT) return -1;
        stamp = folder_stamp(path.parent_path());
        before_change(path);
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            before = {true, false, 0};
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

void append_lines(const fs::path& path, const std::vector<std::string>& lines, AppendedFile& before) {
    before = {};
    if (fault_at(RewriteStep::Open, path)) raise_open_error(path, false, true);  // as a write-protected file
    FolderStamp stamp;
    const int fd = open_for_append(path, before, stamp);
    if (fd < 0) raise_open_error(path, false, true);
    const std::string text = join_lines(lines);
    // A failing write (a full disk) is made to stop half way, leaving half the lines written.
    const bool write_fails = !text.empty() && fault_at(RewriteStep::Write, path);  // nothing to write cannot fill a disk
    const std::size_t to_write = write_fails ? text.size() / 2 : text.size();
    if (to_write > 0) before_change(path);
    bool ok = !write_fails;
    for (std::size_t done = 0; done < to_write;) {
        const ssize_t n = ::write(fd, text.data() + done, to_write - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // A write that stopped half way (a full disk) is cut back to the file's old end; the error
    // below names the file whether or not the cut succeeds.
    if (!ok && before.existed) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(before.size));
    }
    if (::close(fd) != 0) ok = false;
    if (!ok && !before.existed) ::unlink(path.c_str());
    if (!before.existed) note_folder_change(path, stamp, ok);
    if (!ok) throw RunError(kPathFileAccess, "write error: " + path.string(), path.string());
}

void cut_file(const fs::path& path, std::uintmax_t size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (static_cast<std::uintmax_t>(st.st_size) <= size) return;
    before_change(path);
    if (fault_at(RewriteStep::Write, path) || ::truncate(path.c_str(), static_cast<off_t>(size)) != 0)
        throw RunError(kPathFileAccess, "cannot cut back: " + path.string(), path.string());
}

void append_lines(const fs::path& path, const std::vector<std::string>& lines) {
    AppendedFile before;
    append_lines(path, lines, before);
}

void append_line(const fs::path& path, std::string_view line) {
    append_lines(path, {std::string(line)});
}

}  // namespace base
