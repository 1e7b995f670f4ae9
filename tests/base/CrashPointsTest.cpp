// CrashPointsTest.cpp — the writes of base killed before each of their changes of the disk: what
// each kill leaves, and the crash tests' kill itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CrashPoints.h"
#include "TempDir.h"
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Replacement.h"
#include "base/RunError.h"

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

// Several files replaced through a journal, killed before each change: once the start has finished
// what the journal names, the files are all old or all new; what else is left is temporaries that
// no journal names (the new files written before the journal), which the start clears. A file of a
// folder below the journal's (the category's month file beside the data folder's) is one of them.
// The files the journals of these tests are of.
static bool is_ranking(std::string_view name) { return base::matches_pattern(name, "*.cla"); }

TEST(CrashPoints, AReplacementByJournalKilledAnywhereIsAllOldOrAllNewOnceCompleted) {
    const std::vector<std::string> names = {"a.cla", "b.cla", "sub/c.cla"};
    const base::SkipFlushesScope no_waits;  // a kill is no power cut
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "replacing files" : "files made for the first time");
        std::size_t points = 0;
        for (std::size_t k = 1;; ++k) {
            TempDir dir;
            const fs::path journal = dir / "areas.journal";
            fs::create_directories(dir / "sub");
            std::vector<base::FileContent> files;
            for (const std::string& n : names) {
                if (existed) write_bytes(dir / n, "old " + n);
                files.push_back({dir / n, "new " + n});
            }
            const testing_support::KilledRun run = testing_support::run_killed_at(k, [&] { base::replace_files_by_journal(files, journal, is_ranking); });
            const std::vector<fs::path> kept = base::journal_temporaries(journal);
            const bool completed = base::complete_replacement(journal, is_ranking);
            EXPECT_FALSE(fs::exists(journal));
            std::string state;
            for (const std::string& n : names) state += fs::exists(dir / n) ? read_bytes(dir / n) + "|" : "-|";
            const std::string old_state = existed ? "old a.cla|old b.cla|old sub/c.cla|" : "-|-|-|";
            const std::string new_state = "new a.cla|new b.cla|new sub/c.cla|";
            // Left after the start: only temporaries that no journal named.
            for (const fs::path& t : testing_support::temporary_files(dir.path()))
                EXPECT_EQ(std::count(kept.begin(), kept.end(), t), 0) << t;
            if (!run.killed) {
                EXPECT_EQ(state, new_state);
                EXPECT_FALSE(completed);
                EXPECT_TRUE(testing_support::temporary_files(dir.path()).empty());
                break;
            }
            points = k;
            EXPECT_TRUE(state == old_state || state == new_state) << "killed before change " << k << " (" << run.before << "): " << state;
            EXPECT_EQ(completed, !kept.empty());
        }
        EXPECT_GT(points, names.size() * 2);
    }
}

// A rename refused half way puts every file back as it was, nothing left beside them, and names
// the file. Where even the way back is refused, the journal stays and the next replacement (or
// the start) finishes it. A journal the program did not write is refused, and nothing it names is
// touched.
TEST(CrashPoints, ARefusedRenamePutsEveryFileBackAndAForeignJournalIsRefused) {
    struct Case {
        const char* what;
        bool way_back_refused;
    };
    for (const Case c : {Case{"the way back taken", false}, Case{"the way back refused too", true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path journal = dir / "areas.journal";
        write_bytes(dir / "a.cla", "old a");
        write_bytes(dir / "b.cla", "old b");
        {
            bool refused = false;
            base::RewriteFaultScope fault([&](base::RewriteStep step, const fs::path& target) {
                if (step != base::RewriteStep::Rename) return false;
                if (target == dir / "b.cla" && !refused) return refused = true;
                return refused && c.way_back_refused && target == journal;
            });
            try {
                base::replace_files_by_journal({{dir / "a.cla", "new a"}, {dir / "b.cla", "new b"}}, journal, is_ranking);
                ADD_FAILURE() << "the refused rename is told";
            } catch (const base::RunError& err) {
                EXPECT_EQ(err.number(), base::kPathFileAccess);
                EXPECT_EQ(err.written_path(), (dir / "b.cla").string());
            }
        }
        EXPECT_EQ(read_bytes(dir / "b.cla"), "old b");
        if (!c.way_back_refused) {
            EXPECT_EQ(read_bytes(dir / "a.cla"), "old a");
            EXPECT_FALSE(fs::exists(journal));
            EXPECT_TRUE(testing_support::temporary_files(dir.path()).empty());
            continue;
        }
        ASSERT_TRUE(fs::exists(journal));
        EXPECT_EQ(read_bytes(dir / "a.cla"), "new a");
        EXPECT_EQ(base::journal_temporaries(journal).size(), 4u) << "two temporaries, two old selves";
        // The next replacement finishes the one owed first, then makes its own.
        base::replace_files_by_journal({{dir / "a.cla", "newer a"}}, journal, is_ranking);
        EXPECT_EQ(read_bytes(dir / "a.cla"), "newer a");
        EXPECT_EQ(read_bytes(dir / "b.cla"), "new b");
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_TRUE(testing_support::temporary_files(dir.path()).empty());
    }

    TempDir dir;
    const fs::path journal = dir / "areas.journal";
    write_bytes(dir / "b.cla", "b");
    write_bytes(dir / "log.edi", "a log");
    write_bytes(dir / "log.edi.tmp1", "");
    fs::create_directories(dir / "sub.cla");
    const std::string kind(base::kReplacementJournalKind), back(base::kRestoreJournalKind);
    // A file of another program, then journals of another kind or naming what no replacement names:
    // a file outside the folder, names not made after the file, a file the journal is not of (a
    // log put back as absent: removed), a folder (put back as absent: removed).
    std::vector<std::string> foreigns = {"another first line\r\n"};
    for (const base::Journal& j : {base::Journal{"another kind", {{"b.cla.tmp1", "b.cla", ""}}},
                                   base::Journal{kind, {{"b.cla.tmp1", "../b.cla", ""}}}, base::Journal{kind, {{"x.tmp1", "b.cla", ""}}},
                                   base::Journal{kind, {{"b.cla.tmp1", "b.cla"}}}, base::Journal{kind, {{"b.cla.tmp1", "b.cla", "x.old1"}}},
                                   base::Journal{kind, {{"sub/../b.cla.tmp1", "sub/../b.cla", ""}}},
                                   base::Journal{kind, {{(dir / "b.cla.tmp1").string(), (dir / "b.cla").string(), ""}}},
                                   base::Journal{kind, {{"b.cla.tmp1", "sub/b.cla", ""}}}, base::Journal{kind, {{"sub//b.cla.tmp1", "sub//b.cla", ""}}},
                                   base::Journal{kind, {{"log.edi.tmp1", "log.edi", ""}}}, base::Journal{back, {{"log.edi.tmp1", "log.edi", ""}}},
                                   base::Journal{back, {{"sub.cla.tmp1", "sub.cla", ""}}}}) {
        base::write_journal(journal, j);
        foreigns.push_back(read_bytes(journal));
    }
    for (const std::string& foreign : foreigns) {
        SCOPED_TRACE(foreign);
        write_bytes(journal, foreign);
        write_bytes(dir / "b.cla.tmp1", "not ours");
        write_bytes(dir / "x.tmp1", "not ours");
        EXPECT_THROW(base::complete_replacement(journal, is_ranking), base::RunError);
        EXPECT_EQ(read_bytes(journal), foreign);
        EXPECT_EQ(read_bytes(dir / "b.cla"), "b");
        EXPECT_EQ(read_bytes(dir / "b.cla.tmp1"), "not ours");
        EXPECT_EQ(read_bytes(dir / "log.edi"), "a log");
        EXPECT_TRUE(fs::is_directory(dir / "sub.cla"));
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
