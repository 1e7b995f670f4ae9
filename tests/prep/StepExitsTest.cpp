// StepExitsTest.cpp — the exits of steps 1 and 2 delete a log only when its copy is whole, at the
// exit and when the next start completes an exit a crash stopped.
#include <gtest/gtest.h>

#include "CrashPoints.h"
#include "TempDir.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "prep/StepExits.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_bytes;
using testing_support::write_bytes;

}  // namespace

// The exit killed after its first deletion: the next start deletes the logs whose copy is as the
// step wrote it, and keeps one whose copy changed or went meanwhile (its only whole copy).
TEST(StepExits, TheStartDeletesALogOnlyWhenItsCopyIsWhole) {
    testing_support::TempDir dir;
    const fs::path journal = dir / ".exit.journal";
    std::vector<prep::CopiedLog> logs;
    for (const char* name : {"a.edi", "b.edi", "c.edi", "d.edi"}) {
        write_bytes(dir / "from" / name, std::string("log ") + name);
        write_bytes(dir / "to" / name, std::string("copy of ") + name);
        logs.push_back({dir / "from" / name, dir / "to" / name});
    }
    const testing_support::KilledRun run =
        testing_support::run_killed_at(5, [&] { prep::delete_copied_logs(journal, logs); });  // 3 for the journal, then a.edi
    ASSERT_TRUE(run.killed);
    ASSERT_EQ(run.before, (dir / "from" / "b.edi").string());
    ASSERT_TRUE(fs::exists(journal));
    write_bytes(dir / "to" / "c.edi", "changed");
    fs::remove(dir / "to" / "d.edi");

    // Each copy here is its log's own when it is named after it.
    const prep::OwnCopy own = [](const fs::path& log, const fs::path& copy) { return log.filename() == copy.filename(); };
    EXPECT_TRUE(prep::complete_exit(journal, dir / "from", {dir / "to"}, own));
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(fs::exists(dir / "from" / "a.edi"));
    EXPECT_FALSE(fs::exists(dir / "from" / "b.edi"));
    EXPECT_EQ(read_bytes(dir / "from" / "c.edi"), "log c.edi");
    EXPECT_EQ(read_bytes(dir / "from" / "d.edi"), "log d.edi");
    EXPECT_FALSE(prep::complete_exit(journal, dir / "from", {dir / "to"}, own));  // nothing left to complete
}

// At the exit itself a log whose copy is gone stays.
TEST(StepExits, TheExitKeepsALogWhoseCopyIsGone) {
    testing_support::TempDir dir;
    write_bytes(dir / "from" / "a.edi", "log a");
    write_bytes(dir / "from" / "b.edi", "log b");
    write_bytes(dir / "to" / "a.edi", "copy a");
    prep::delete_copied_logs(dir / ".exit.journal", {{dir / "from" / "a.edi", dir / "to" / "a.edi"}, {dir / "from" / "b.edi", dir / "to" / "b.edi"}});
    EXPECT_FALSE(fs::exists(dir / "from" / "a.edi"));
    EXPECT_EQ(read_bytes(dir / "from" / "b.edi"), "log b");
    EXPECT_FALSE(fs::exists(dir / ".exit.journal"));
}
