// DurableWrite.cpp — the writes a crash or a power cut leaves whole: rewrites, appends, flushes,
// free names, and the seams of the tests.
#include "base/DurableWrite.h"

#include <cerrno>
#include <chrono>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/FileSteps.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"

namespace base {
namespace {

RewriteFaultHook& fault_hook() {
    static RewriteFaultHook hook;
    return hook;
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

}  // namespace

bool fault_at(RewriteStep step, const fs::path& target) {
    const RewriteFaultHook& hook = fault_hook();
    return hook && hook(step, target);
}

bool write_and_sync(const fs::path& tmp, std::string_view content, const fs::path& target, bool sync) {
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

bool sync_folder(const fs::path& folder) {
    const fs::path named = folder.empty() ? fs::path(".") : folder;
    if (fault_at(RewriteStep::FolderFlush, named)) return false;
    if (!flushes_skipped()) {
        const int fd = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        // A file system that cannot flush a folder (EINVAL) keeps its names as it writes them.
        const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
        ::close(fd);
        if (!ok) return false;
    }
    flushed(FlushKind::Folder, named);
    return true;
}

namespace {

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

fs::path name_beside(const fs::path& path, const char* suffix) {
    static std::mt19937_64 rng{std::random_device{}()};
    std::error_code ec;
    for (;;) {
        fs::path p = path;
        p += suffix + std::to_string(rng() % 1000000000ULL);
        if (!fs::exists(p, ec)) return p;
    }
}

bool rename_step(const fs::path& from, const fs::path& to, const fs::path& target) {
    if (fault_at(RewriteStep::Rename, target)) return false;
    before_change(to);
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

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
    note_folder_change(path, before, true);
    // Its new name reaches the disk with its folder: until then a power cut may keep the old file.
    if (synced && !sync_folder(path.parent_path()))
        throw RunError(kPathFileAccess, "cannot flush the folder of: " + path.string(), path.string());
    if (durability == Durability::Batched) note_for_sync(path);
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
        note_folder_change(path, before, true);
        if (synced && !sync_folder(folder))
            throw RunError(kPathFileAccess, "cannot flush the folder of: " + path.string(), path.string());
        if (durability == Durability::Batched) note_for_sync(path);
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
    for (const fs::path& folder : by_file) {
        if (sync_folder(folder)) continue;
        if (ok) failed = folder;
        ok = false;
    }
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

void remove_present(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return;
    const FolderStamp before = folder_stamp(path.parent_path());
    before_change(path);
    if (fault_at(RewriteStep::Remove, path) || !fs::remove(path, ec) || ec)
        throw RunError(kPathFileAccess, "cannot remove: " + path.string(), path.string());
    note_folder_change(path, before, false);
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
