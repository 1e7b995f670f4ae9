// CrashPointsTest.cpp — the writes of base killed before each of their changes of the disk: what
// each kill leaves, and the crash tests' kill itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CrashPoints.h"
#include "TempDir.h"
#include "base/Files.h"
#include "base/LineIo.h"

namespace {

using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::write_bytes;
namespace fs = std::filesystem;

// A write of base killed before each of its changes: the file holds its old bytes or its new ones,
// never a mix; what else a kill may leave is a temporary name: a new content not yet renamed into
// place ("….tmpN"), or the old file set aside ("….oldN") while a replacement of several files takes
// its place, which the start of the program puts back when the file is missing.
TEST(CrashPoints, AKilledWriteLeavesTheOldOrTheNewFileAndAtMostATemporaryName) {
    struct Case {
        const char* write;
        std::function<void(const fs::path&)> action;
        std::string after;  // the file's bytes after the whole write
    };
    const std::vector<Case> cases = {
        {"rewrite", [](const fs::path& f) { base::rewrite_lines(f, {"new"}); }, "new\r\n"},
        {"append", [](const fs::path& f) { base::append_lines(f, {"more"}); }, "old\r\nmore\r\n"},
        {"replace together", [](const fs::path& f) { base::rewrite_files({{f, "new\r\n"}, {f.parent_path() / "b.txt", "b\r\n"}}); },
         "new\r\n"},
        {"delete", [](const fs::path& f) { base::delete_file(f); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        std::size_t points = 0;
        for (std::size_t k = 1;; ++k) {
            TempDir dir;
            const fs::path file = dir / "a.txt";
            write_bytes(file, "old\r\n");
            const testing_support::KilledRun run = testing_support::run_killed_at(k, [&] { c.action(file); });
            std::string left = fs::exists(file) ? read_bytes(file) : "";
            for (const fs::path& t : testing_support::temporary_files(dir.path()))
                if (!fs::exists(file) && t.filename().string().rfind("a.txt.old", 0) == 0) left = read_bytes(t);
            if (!run.killed) {
                EXPECT_EQ(left, c.after);
                EXPECT_EQ(run.changes, k - 1);
                EXPECT_TRUE(testing_support::temporary_files(dir.path()).empty());
                break;
            }
            points = k;
            EXPECT_TRUE(left == "old\r\n" || left == c.after) << "killed before change " << k << " (" << run.before << "): " << left;
        }
        EXPECT_GT(points, 0u) << "no change of the disk was announced";
    }
}

TEST(CrashPoints, TheChangesOfAnActionAreListedInOrder) {
    TempDir dir;
    const fs::path file = dir / "a.txt";
    write_bytes(file, "old\r\n");
    const std::vector<std::string> changes = testing_support::changes_of([&] {
        base::append_lines(dir / "b.txt", {"b"});
        base::delete_file(file);
    });
    ASSERT_EQ(changes.size(), 3u);  // b.txt created, written; a.txt deleted
    EXPECT_EQ(changes[0], (dir / "b.txt").string());
    EXPECT_EQ(changes[2], file.string());
}

TEST(CrashPoints, TheParentReadsTheFoldersAsTheKilledChildLeftThem) {
    TempDir dir;
    write_bytes(dir / "a.txt", "a");
    ASSERT_TRUE(base::file_exists(dir.path(), "A.TXT"));  // the names of the folder are kept
    const testing_support::KilledRun run = testing_support::run_killed_at(2, [&] {
        base::delete_file(dir / "a.txt");
        base::rewrite_lines(dir / "c.txt", {"c"});
    });
    EXPECT_TRUE(run.killed);
    EXPECT_FALSE(base::file_exists(dir.path(), "a.txt"));
    EXPECT_EQ(base::list_files(dir.path(), "*.txt"), std::vector<std::string>{});
}

}  // namespace
