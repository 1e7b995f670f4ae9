// UndoFaultsTest.cpp — the failures of the insertion's crash safety that used to be counted done,
// each made through the fault seam: the flush of the folder that names a journal, the removal of
// a file an undo takes back (in the run, and in the start's undo of a log copied across file
// systems), the move back of a log that got a name taken meanwhile. Each is told naming the file,
// keeps what the next reading or start needs (the journal), and nothing of it is counted done:
// the log waits, no row is written for it, and the flush seam is told only of flushes made.
#include <functional>
#include <set>

#include "IntakeFixture.h"
#include "base/DurableWrite.h"
#include "intake/Insertion.h"
#include "shell/CrashRecovery.h"

using namespace intake_testing;

namespace {

namespace fs = std::filesystem;

const std::string kRanking = "2IT Classifica Mensile 144 gennaio 2024.cla";

// A kill of the run right before a change of the disk, for the state a crash leaves.
struct Killed {};

struct Row {
    std::string name;
    // What the fault refuses, given the site (its folders).
    std::function<bool(Site&, base::RewriteStep, const fs::path&)> refuses;
    std::function<void(Site&)> path;  // the reading (or the start) under the fault
    std::string file;                 // the file the manager must be told of, below the program folder
    bool journal_kept;                // what the next reading or start still needs
    bool at_start = false;            // the failure falls in the start's recovery
};

fs::path category(Site& site) { return site.dir / "Trofeo_Zenta" / "2IT"; }
fs::path input_log(Site& site) { return site.dir / "03 Log da inserire" / "2IT_QQ1ABC.edi"; }

TEST(UndoFaults, EachFailureIsToldNamingTheFileAndNeverCountedDone) {
    const std::vector<Row> rows = {
        {"the folder flush of the batch's new journal",
         [](Site& site, base::RewriteStep step, const fs::path& target) {
             return step == base::RewriteStep::FolderFlush && target == site.dir / "Trofeo_Zenta";
         },
         [](Site& site) { site.read_log(); }, "Trofeo_Zenta/.insertion.journal", false},
        {"the removal of a file the undo of a failed insertion takes back",
         [](Site& site, base::RewriteStep step, const fs::path& target) {
             // The log's move and copy into the category refused, then the new library's removal.
             return (step == base::RewriteStep::Rename && target == category(site) / "2IT_QQ1ABC.edi") ||
                    (step == base::RewriteStep::Remove && target.filename() == "2ITlibreria.qso");
         },
         [](Site& site) { site.read_log(); }, "Trofeo_Zenta/2IT/2ITlibreria.qso", true},
        {"the removal of a log's copy in the start's undo",
         [](Site& site, base::RewriteStep step, const fs::path& target) {
             return step == base::RewriteStep::Remove && target == category(site) / "2IT_QQ1ABC.edi";
         },
         [](Site& site) {
             // Outside the fault: the log copied into the category (its move refused, as across
             // file systems) and the run killed right before its deletion from "03".
             {
                 base::RewriteFaultScope suspended({});
                 bool copied = false;
                 base::RewriteFaultScope other_device([&](base::RewriteStep step, const fs::path& target) {
                     return step == base::RewriteStep::Rename && target == category(site) / "2IT_QQ1ABC.edi" && !std::exchange(copied, true);
                 });
                 base::ChangeHookScope kill([&](const fs::path& changed) {
                     if (changed == input_log(site)) throw Killed{};
                 });
                 EXPECT_THROW(site.read_log(), Killed);
             }
             ASSERT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
             site.dialogs.answer_message();
             shell::recover_after_crash(site.app());
         },
         "Trofeo_Zenta/2IT/2IT_QQ1ABC.edi", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Site site;
        site.put("2IT_QQ1ABC.edi", base_log());
        site.ready();
        const std::string log = site.read("03 Log da inserire/2IT_QQ1ABC.edi");
        const fs::path journal = intake::insertion_journal_path(site.dir / "Trofeo_Zenta");
        std::set<fs::path> folders_flushed;
        {
            base::FlushHookScope flushes([&](base::FlushKind kind, const fs::path& p) {
                if (kind == base::FlushKind::Folder) folders_flushed.insert(p);
            });
            base::RewriteFaultScope disk([&](base::RewriteStep step, const fs::path& target) { return row.refuses(site, step, target); });
            site.dialogs.answer_message().answer_message();
            row.path(site);
        }
        // Told, naming the file.
        const std::string named = (site.dir / row.file).string();
        bool told = false;
        for (const std::string& m : site.dialogs.messages()) told = told || m.find(named) != std::string::npos;
        EXPECT_TRUE(told) << "no message names " << named << (site.dialogs.messages().empty() ? "" : ": " + base::to_utf8(site.dialogs.messages().back()));
        if (row.at_start) {
            // The start tells its recovery as what it is: the journal named and kept for the next
            // start, never the text of a step that left a log untouched.
            bool journal_told = false;
            for (const std::string& m : site.dialogs.messages()) {
                journal_told = journal_told || m.find(journal.string()) != std::string::npos;
                EXPECT_EQ(m.find(base::ansi("Il log non è stato modificato")), std::string::npos) << base::to_utf8(m);
            }
            EXPECT_TRUE(journal_told) << "the start's message does not name the journal it keeps";
        }
        // What the next reading or start needs is kept.
        EXPECT_EQ(fs::exists(journal), row.journal_kept);
        // Nothing counted done: the log waits whole; no flush told that was refused.
        EXPECT_EQ(site.read("03 Log da inserire/2IT_QQ1ABC.edi"), log);
        EXPECT_FALSE(site.main().Inserimento_OK.is_visible());
        EXPECT_FALSE(folders_flushed.count(site.dir / "Trofeo_Zenta") && row.file == "Trofeo_Zenta/.insertion.journal")
            << "a refused folder flush told as made";

        // The disk mended, the next reading finishes what was left and inserts the log once.
        site.rearm();
        site.read_log();
        EXPECT_FALSE(site.waiting("2IT_QQ1ABC.edi"));
        EXPECT_EQ(site.category_file("2IT_QQ1ABC.edi"), log);
        EXPECT_EQ(base::split_lines(site.category_file("2ITlibreria.qso")).size(), 5u);
        EXPECT_EQ(base::split_lines(site.category_file(kRanking)).size(), 2u);
        EXPECT_FALSE(fs::exists(journal));
    }
}

// A log moved into the category under a name taken meanwhile (another file came to hold the name
// its journal record chose) goes back where it waited; when the disk refuses that move too, the
// manager is told where the log is, under which name, and the insertion is not counted done.
TEST(UndoFaults, ALogThatCannotGoBackIsToldWhereItIs) {
    Site site;
    site.put("2IT_QQ1ABC.edi", base_log());
    site.ready();
    const std::string log = site.read("03 Log da inserire/2IT_QQ1ABC.edi");
    {
        bool taken = false;
        base::ChangeHookScope another_program([&](const fs::path& changed) {
            // Once the insertion's record has chosen the log's name, another file takes it.
            if (taken || changed.parent_path() != site.dir / "Trofeo_Zenta" ||
                changed.filename().string().rfind(".insertion.journal", 0) != 0)
                return;
            taken = true;
            testing_support::write_bytes(category(site) / "2IT_QQ1ABC.edi", "another file\r\n");
        });
        base::RewriteFaultScope disk([&](base::RewriteStep step, const fs::path& target) {
            return step == base::RewriteStep::Rename && target == input_log(site);
        });
        site.dialogs.answer_message();
        site.read_log();
    }
    const fs::path left = category(site) / "2IT_QQ1ABC 2.edi";
    ASSERT_EQ(site.dialogs.messages().size(), 1u);
    const std::string told = site.dialogs.messages().front();
    EXPECT_NE(told.find(" si trova in " + left.string()), std::string::npos) << base::to_utf8(told);
    EXPECT_EQ(told.find(base::ansi("resta dove si trova")), std::string::npos) << base::to_utf8(told);
    EXPECT_EQ(testing_support::read_bytes(left), log);
    EXPECT_EQ(site.category_file("2IT_QQ1ABC.edi"), "another file\r\n");
    // Not counted done: no row, no library line, nothing left for the journal to undo.
    EXPECT_FALSE(site.category_has(kRanking) && base::split_lines(site.category_file(kRanking)).size() > 1);
    EXPECT_FALSE(site.category_has("2ITlibreria.qso") && !site.category_file("2ITlibreria.qso").empty());
    EXPECT_FALSE(site.main().Inserimento_OK.is_visible());
}

}  // namespace
