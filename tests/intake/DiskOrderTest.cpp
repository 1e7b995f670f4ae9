// DiskOrderTest.cpp — the order in which the changes of steps 1-3 reach the disk, asserted through
// the change seam (base::before_change) and the flush seam (base::FlushHookScope): what a power cut
// keeps. A power cut keeps a file's bytes once they were flushed (the file, or its whole file
// system), and a rename or a deletion at any moment, in any order with the bytes. So:
// - a journal is on the disk (its bytes and, when it is new, its folder's names) before the next
//   change it guards;
// - at the change that commits a log (its move, or its copy's rename, into a category folder),
//   every category file changed for that log is flushed, or a journal that was on the disk before
//   those changes is still there;
// - a journal is removed only when every category file changed while it was there is flushed, and
//   the names of the category folders (the logs moved in) too.
// The table: the first log into an empty category, a later log of a batch, a batch with a refusal
// between two insertions, a log read again after its correction, the copy path across file
// systems (the move's rename refused as another file system refuses it), and the exits of steps
// 1 and 2.
#include <sys/stat.h>

#include <map>
#include <set>

#include "IntakeFixture.h"
#include "base/DurableWrite.h"
#include "road/ContestRoad.h"
#include "shell/CrashRecovery.h"

using namespace intake_testing;

namespace {

namespace fs = std::filesystem;

bool is_journal(const fs::path& p) { return p.extension() == ".journal"; }

bool is_log(const fs::path& p) { return base::upper(p.extension().string()) == ".EDI"; }

// What the seams told, read as a power cut would keep it.
class DiskOrder {
public:
    explicit DiskOrder(std::vector<fs::path> category_folders)
        : m_categories(std::move(category_folders)),
          m_changes([this](const fs::path& p) { change(p); }),
          m_flushes([this](base::FlushKind k, const fs::path& p) { flush(k, p); }) {}

    // Settles the last change and checks the end: nothing of a category left unflushed.
    std::vector<std::string> finish() {
        settle();
        for (const auto& [file, dirty] : m_dirty)
            if (dirty && in_category(file) && fs::exists(file)) fault("at the end, " + name(file) + " is not flushed");
        return m_faults;
    }

    std::size_t commits() const { return m_commits; }
    const std::set<std::string>& journals_seen() const { return m_journals_seen; }

private:
    struct Change {
        fs::path path;
        bool existed = false;
        ino_t inode = 0;
        std::uintmax_t size = 0;
    };

    std::vector<fs::path> m_categories;
    std::vector<std::string> m_faults;
    std::map<fs::path, bool> m_dirty;         // bytes written and not flushed
    std::set<fs::path> m_new_names;           // files whose name is not flushed with their folder
    std::set<fs::path> m_dirty_folders;       // folders whose names changed since their flush
    std::map<ino_t, fs::path> m_temporaries;  // the temporaries written, by inode
    std::optional<Change> m_last;             // the change announced last, not yet settled
    std::optional<fs::path> m_unflushed_journal;
    // The category files changed since the last commit, each with the journal that was on the
    // disk at its first change (empty: none).
    std::map<fs::path, fs::path> m_for_next_commit;
    // Every category file changed while each journal was there.
    std::map<fs::path, std::set<fs::path>> m_guarded;
    std::size_t m_commits = 0;
    std::set<std::string> m_journals_seen;
    base::ChangeHookScope m_changes;
    base::FlushHookScope m_flushes;

    void fault(const std::string& text) { m_faults.push_back(text); }

    std::string name(const fs::path& p) const { return p.filename().string(); }

    bool in_category(const fs::path& p) const {
        for (const fs::path& c : m_categories)
            if (p.parent_path() == c) return true;
        return false;
    }

    static ino_t inode_of(const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    bool on_disk(const fs::path& journal) const {
        auto d = m_dirty.find(journal);
        return fs::exists(journal) && (d == m_dirty.end() || !d->second) && !m_new_names.count(journal);
    }

    // The journals there now, on the disk.
    std::optional<fs::path> journal_on_disk() const {
        for (const auto& [journal, files] : m_guarded)
            if (on_disk(journal)) return journal;
        return std::nullopt;
    }

    void change(const fs::path& p) {
        settle();
        const bool temporary = shell::is_temporary_name(p.filename().string());
        // A journal written is on the disk before the next change it guards.
        if (m_unflushed_journal && p != *m_unflushed_journal && !(temporary && p.parent_path() == m_unflushed_journal->parent_path())) {
            if (fs::exists(*m_unflushed_journal) && !on_disk(*m_unflushed_journal))
                fault(name(*m_unflushed_journal) + " is not on the disk before the change of " + name(p));
            m_unflushed_journal.reset();
        }
        // The commit of a log: a log coming into a category folder.
        if (in_category(p) && is_log(p) && !temporary && !fs::exists(p)) {
            ++m_commits;
            for (const auto& [file, journal] : m_for_next_commit) {
                if (!m_dirty[file]) continue;
                if (journal.empty() || !fs::exists(journal))
                    fault(name(file) + " is not flushed, and no journal on the disk before its change is there, at the commit of " +
                          name(p));
            }
            m_for_next_commit.clear();
        }
        Change c{p, fs::exists(p), inode_of(p), 0};
        std::error_code ec;
        if (c.existed && fs::is_regular_file(p, ec)) c.size = fs::file_size(p, ec);
        m_last = c;
    }

    // What the change announced last did, seen now that it is made.
    void settle() {
        if (!m_last) return;
        const Change c = *m_last;
        m_last.reset();
        const fs::path& p = c.path;
        const fs::path folder = p.parent_path();
        if (shell::is_temporary_name(p.filename().string())) {
            if (const ino_t ino = inode_of(p)) {
                m_temporaries[ino] = p;
                m_dirty[p] = true;
            }
            return;
        }
        const ino_t now = inode_of(p);
        if (now == 0) {  // deleted
            m_dirty.erase(p);
            m_new_names.erase(p);
            m_dirty_folders.insert(folder);
            if (is_journal(p)) {
                // A journal goes once all that it guarded is on the disk.
                if (auto g = m_guarded.find(p); g != m_guarded.end()) {
                    for (const fs::path& file : g->second)
                        if (m_dirty[file] && fs::exists(file)) fault(name(p) + " removed before " + name(file) + " is flushed");
                    for (const fs::path& category : m_categories)
                        if (m_dirty_folders.count(category))
                            fault(name(p) + " removed before the names of " + name(category) + " are flushed");
                    m_guarded.erase(g);
                }
            }
            return;
        }
        std::error_code ec;
        const std::uintmax_t size = fs::is_regular_file(p, ec) ? fs::file_size(p, ec) : 0;
        const bool was_dirty = m_dirty.count(p) && m_dirty[p];
        if (c.existed && c.inode == now) {
            if (size != c.size) m_dirty[p] = true;  // appended to, or cut back
        } else {
            // A new name: a temporary renamed over it, a log moved in, or a file an append made.
            m_dirty_folders.insert(folder);
            m_new_names.insert(p);
            if (auto t = m_temporaries.find(now); t != m_temporaries.end()) {
                m_dirty[p] = m_dirty[t->second];
                m_dirty.erase(t->second);
                m_temporaries.erase(t);
            } else {
                m_dirty[p] = !is_log(p) && size > 0;
            }
        }
        if (is_journal(p)) {
            m_journals_seen.insert(p.filename().string());
            m_guarded[p];
            m_unflushed_journal = p;
            return;
        }
        if (in_category(p) && !is_log(p)) {
            for (auto& [journal, files] : m_guarded)
                if (fs::exists(journal)) files.insert(p);
            // The first of its changes that the disk does not hold yet needs the journal.
            if (!was_dirty || !m_for_next_commit.count(p)) m_for_next_commit[p] = journal_on_disk().value_or(fs::path());
        }
    }

    void flush(base::FlushKind kind, const fs::path& p) {
        settle();
        switch (kind) {
            case base::FlushKind::File:
                m_dirty[p] = false;
                break;
            case base::FlushKind::Folder:
                m_dirty_folders.erase(p);
                for (auto it = m_new_names.begin(); it != m_new_names.end();)
                    it = it->parent_path() == p ? m_new_names.erase(it) : std::next(it);
                break;
            case base::FlushKind::FileSystem:
                for (auto& [file, dirty] : m_dirty) dirty = false;
                m_dirty_folders.clear();
                m_new_names.clear();
                break;
        }
    }
};

fs::path category(Site& site) { return site.dir / "Trofeo_Zenta" / "2IT"; }

const Lines kDef = with_line(base_log(), 4, "PCall=QQ1DEF");
const Lines kGhi = with_line(base_log(), 4, "PCall=QQ1GHI");
// Refused for its counts (the declared QSOs and score are not the records'): its report header and
// Contest Team line are written all the same.
const Lines kRefused = with_line(with_line(base_log(), 28, "CQSOs=4;1"), 29, "CQSOP=1500");

struct Row {
    std::string name;
    std::function<void(Site&)> before;  // outside the trace
    std::function<void(Site&)> path;    // traced
    std::size_t commits;
};

}  // namespace

TEST(DiskOrder, EveryCategoryFileOfALogIsOnTheDiskOrJournaledAtItsCommit) {
    const std::vector<Row> rows = {
        {"the first log into an empty category",
         [](Site& site) {
             site.put("2IT_QQ1ABC.edi", base_log());
             site.ready();
         },
         [](Site& site) { site.read_log(); }, 1},
        {"later logs of a batch",
         [](Site& site) {
             site.put("2IT_QQ1ABC.edi", base_log());
             site.put("2IT_QQ1DEF.edi", kDef);
             site.put("2IT_QQ1GHI.edi", kGhi);
             site.ready();
             site.main().turbo.set_value(1);
         },
         [](Site& site) { site.read_log(); }, 3},
        {"a batch with a refusal between two insertions",
         [](Site& site) {
             site.put("2IT_QQ1ABC.edi", base_log());
             site.put("2IT_QQ1DEF.edi", with_line(kRefused, 4, "PCall=QQ1DEF"));
             site.put("2IT_QQ1GHI.edi", kGhi);
             site.ready();
             site.main().turbo.set_value(1);
             site.dialogs.answer_message();
         },
         [](Site& site) { site.read_log(); }, 2},
        {"a log read again after its correction",
         [](Site& site) {
             site.ready();
             site.put("2IT_QQ1DEF.edi", kDef);
             site.read_log();
             site.put("2IT_QQ1ABC.edi", kRefused);
             site.rearm();
             site.dialogs.answer_message();
             site.read_log();
             ASSERT_TRUE(site.category_has("2IT-QQ1ABC Lista errori GENNAIO 2024.err"));
             site.put("2IT_QQ1ABC.edi", base_log());
             site.rearm();
         },
         [](Site& site) { site.read_log(); }, 1},
        {"the copy across file systems",
         [](Site& site) {
             site.put("2IT_QQ1ABC.edi", base_log());
             site.put("2IT_QQ1DEF.edi", kDef);
             site.ready();
             site.main().turbo.set_value(1);
         },
         [](Site& site) {
             // Every move of a log into the category folder refused, as a rename across file
             // systems is: each log is copied there, and its copy's rename goes through.
             std::set<fs::path> refused;
             base::RewriteFaultScope other_device([&](base::RewriteStep step, const fs::path& target) {
                 return step == base::RewriteStep::Rename && is_log(target) && target.parent_path() == category(site) &&
                        refused.insert(target).second;
             });
             site.read_log();
             ASSERT_EQ(refused.size(), 2u);
         },
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Site site;
        row.before(site);
        std::vector<std::string> faults;
        std::size_t commits = 0;
        {
            DiskOrder order({category(site)});
            row.path(site);
            faults = order.finish();
            commits = order.commits();
        }
        EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures()[0]);
        EXPECT_EQ(commits, row.commits);
        EXPECT_TRUE(site.input_files().empty());
        EXPECT_FALSE(fs::exists(site.dir / "Trofeo_Zenta" / ".insertion.journal"));
        for (const std::string& f : faults) ADD_FAILURE() << f;
    }
}

TEST(DiskOrder, TheExitJournalsOfStepsOneAndTwoAreOnTheDiskBeforeTheirDeletions) {
    contestgen::ContestOptions o;
    o.Seed = 58;
    o.Stations = 3;
    o.QsosPerStation = 2;
    o.Year = 2024;
    o.ForeignShare = 0;
    const contestgen::Contest contest = contestgen::GenerateContest(o);
    intake_road::ContestRoad road(contest);
    road.start();
    DiskOrder order({road.app().category_folder()});
    road.recalculate();
    road.run_rename_window();
    road.read_all();
    for (const std::string& f : order.finish()) ADD_FAILURE() << f;
    EXPECT_EQ(order.journals_seen(), (std::set<std::string>{".insertion.journal", ".recalc-exit.journal", ".rename-exit.journal"}));
    EXPECT_EQ(order.commits(), 3u);
}
