// CrashRoad.cpp — the crash table's kill points over a road.
#include "road/CrashRoad.h"

#include <gtest/gtest.h>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"

namespace intake_road {

namespace fs = std::filesystem;

CrashTable::CrashTable(ContestRoad& road) : m_road(road) {
    fs::copy(road.folder(), m_kept.path(), fs::copy_options::recursive);
}

// Only what the last kill point changed is put back: a file it added is removed, a file it
// changed or removed is copied again from the kept folder (most of the folder stays untouched,
// which keeps the table fast on a disk that makes and removes files slowly).
void CrashTable::put_back() {
    const fs::path& folder = m_road.folder();
    std::vector<fs::path> extra;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path kept = m_kept.path() / fs::relative(it->path(), folder);
        if (!fs::exists(kept) || it->is_directory() != fs::is_directory(kept)) {
            extra.push_back(it->path());
            if (it->is_directory()) it.disable_recursion_pending();
        }
    }
    for (const fs::path& p : extra) fs::remove_all(p);
    for (auto it = fs::recursive_directory_iterator(m_kept.path()); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path here = folder / fs::relative(it->path(), m_kept.path());
        if (it->is_directory()) {
            fs::create_directories(here);
            continue;
        }
        if (fs::exists(here) && fs::file_size(here) == it->file_size() &&
            testing_support::read_bytes(here) == testing_support::read_bytes(it->path()))
            continue;
        fs::copy_file(it->path(), here, fs::copy_options::overwrite_existing);
    }
    base::forget_kept_names();
}

std::size_t CrashTable::run(const std::function<void()>& path, const Check& check) {
    // A kill is a process's end, not a power cut: nothing waits for the disk.
    const base::SkipFlushesScope no_waits;
    const auto failures = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
    std::string failed;  // the kill points whose check failed
    std::size_t failed_points = 0;
    for (std::size_t k = 1;; ++k) {
        put_back();
        const int before = failures();
        const testing_support::KilledRun run = testing_support::run_killed_at(k, path);
        {
            SCOPED_TRACE(run.killed ? "killed before change " + std::to_string(k) + " (" + run.before + ")" : "the path run whole");
            ContestRoad again(m_road.contest());
            again.resume_from(m_road.folder(), m_road.renamed_logs());
            check(run, again);
        }
        if (failures() != before) {
            failed += " " + (run.killed ? std::to_string(k) : std::string("whole"));
            ++failed_points;
        }
        if (!run.killed) {
            put_back();
            if (failed_points > 0)
                ADD_FAILURE() << failed_points << " of " << k << " kill points failed (the last is the path run whole):" << failed;
            return run.changes;
        }
    }
}

}  // namespace intake_road
