// CrashRecoveryTest.cpp — what a kill leaves behind, met by the next start: temporary names
// cleared or put back in place, a journal the start cannot finish kept with what it names, and the
// message that two work folders hold logs naming the one to empty (or none).
#include <optional>

#include "CrashPoints.h"
#include "base/DurableWrite.h"
#include "ShellFixture.h"
#include "prep/PrepFixture.h"
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/Replacement.h"
#include "prep/Recalculation.h"
#include "ranking/CallAreaSplit.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"

using shell_testing::ShellTest;

namespace {

const std::string kRanking = "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla";
const std::string kRankingHeader =
    "  Call       Locator Aslm  Antenna             Pwr  Qso Declared ODX        DX    Ricalc.  Err  ErrQRB  P.QRB       %   Y/R   ";

class CrashRecoveryTest : public ShellTest {
protected:
    // The start, past the month window and the options summary; false when the program ended.
    bool started() {
        if (start()) return false;
        app().month_window().OK_mese.click();
        app().config_window().Command2.click();
        return true;
    }
};

}  // namespace

// A kill between the write of a temporary name and its rename (or while a ranking was set aside)
// leaves it behind: one in "02" kept step 2 open at every start, one in "03" made step 2 end the
// program, one in the review folder stopped every start with the review folder's message. The start
// clears them, and puts back a file set aside whose own file is missing.
TEST_F(CrashRecoveryTest, TemporaryNamesAreClearedOrPutBack) {
    make_installed_tree("GENNAIO 2025");
    const std::string ranking = kRankingHeader + "\r\n";
    write(kRanking + ".old482913", ranking);  // the ranking set aside, its place empty
    write("Trofeo_Zenta/2IT/2IT partecipanti.par", "QQ1ABC      JN45AB 2IT 144M\r\n");
    write("Trofeo_Zenta/2IT/2IT partecipanti.par.old77", "old\r\n");  // its file in place
    write("Trofeo_Zenta/2IT/2ITlibreria.qso.tmp123456", "half");
    write("02 Log ricalcolati/2IT_QQ1ABC.edi.tmp4711", "half");
    write("03 Log da inserire/2IT_QQ1ABC.ED3.tmp99", "half");
    write("03 Log da inserire/2IT_QQ1ABC.ED3", "work copy");
    write("Trofeo_Zenta/Log da ricontrollare/2IT_QQ9ZZZ.edi.tmp5", "half");
    write("OrvikKVX.ini.tmp31", "half");
    ASSERT_TRUE(started()) << (dialogs.transcript().empty() ? "" : dialogs.transcript().back().text);
    EXPECT_EQ(testing_support::temporary_files(dir.path()), std::vector<std::filesystem::path>{});
    EXPECT_EQ(read(kRanking), ranking);
    EXPECT_EQ(read("Trofeo_Zenta/2IT/2IT partecipanti.par"), "QQ1ABC      JN45AB 2IT 144M\r\n");
    EXPECT_FALSE(exists("03 Log da inserire/2IT_QQ1ABC.ED3"));
    shell::MainWindow& main = app().main_window();
    EXPECT_FALSE(main.Rinomina_ita->is_enabled());
    EXPECT_FALSE(main.Inserire_log->is_enabled());
    EXPECT_TRUE(main.controlla_locatori->is_enabled());  // the ranking put back was read
}

// A journal the start cannot finish (the disk refuses to cut a file back) stays, and so does every
// temporary name below its folder (the insertion's journal names none of its own); the manager is
// told which file; the next start finishes it.
TEST_F(CrashRecoveryTest, AJournalTheStartCannotFinishKeepsItselfAndWhatItNames) {
    make_installed_tree("GENNAIO 2025");
    write("03 Log da inserire/2IT_QQ1DEF.edi", "the log\r\n");
    write("Trofeo_Zenta/2IT/2ITsomma_qso.slx", "QQ1ABC      ;one\r\nQQ1DEF      ;half inserted\r\n");
    write("Trofeo_Zenta/2IT/2ITsomma_qso.slx.tmp8", "named");
    const std::filesystem::path journal = dir / "Trofeo_Zenta/.insertion.journal";
    base::write_journal(journal, {"insertion",
                                  {{"log", "../03 Log da inserire/2IT_QQ1DEF.edi"},
                                   {"file", "2IT/2ITsomma_qso.slx", "18"}}});
    {
        base::RewriteFaultScope refuse([](base::RewriteStep step, const std::filesystem::path& target) {
            return step == base::RewriteStep::Write && target.filename() == "2ITsomma_qso.slx";
        });
        dialogs.answer_message();
        ASSERT_TRUE(started());
    }
    ASSERT_FALSE(dialogs.transcript().empty());
    EXPECT_TRUE(base::contains(dialogs.transcript().front().text, "2ITsomma_qso.slx")) << dialogs.transcript().front().text;
    EXPECT_TRUE(exists("Trofeo_Zenta/.insertion.journal"));
    EXPECT_EQ(read("Trofeo_Zenta/2IT/2ITsomma_qso.slx.tmp8"), "named");

    reset_app();
    dialogs.clear_transcript();
    ASSERT_TRUE(started());
    EXPECT_FALSE(exists("Trofeo_Zenta/.insertion.journal"));
    EXPECT_EQ(read("Trofeo_Zenta/2IT/2ITsomma_qso.slx"), "QQ1ABC      ;one\r\n");
    EXPECT_TRUE(testing_support::temporary_files(dir.path()).empty());
    EXPECT_EQ(read("03 Log da inserire/2IT_QQ1DEF.edi"), "the log\r\n");
}

// What a journal that the start cannot finish still needs is what it names, exactly: a left-over
// temporary whose name begins as one of them goes (it was kept while the journal's text held its
// name). A received file in "01", where the program never writes, is never taken for a temporary.
TEST_F(CrashRecoveryTest, AJournalKeepsExactlyWhatItNamesAndReceivedFilesAreNeverTemporaries) {
    make_installed_tree("GENNAIO 2025");
    const std::string area = "Trofeo_Zenta/2IT/2IT - I 1 Classifica x call area gennaio 2025.cla";
    write(area, "old\r\n");
    write(area + ".old123", "old\r\n");
    write(area + ".tmp123", "new\r\n");
    write(area + ".tmp12", "half");
    write("01 Log da RICALCOLARE/QQ1ABC.edi.tmp3", "a received log\r\n");
    write("01 Log da RICALCOLARE/QQ1ABC.edi.old7", "a received log\r\n");
    const std::string name = std::filesystem::path(area).filename().string();
    base::write_journal(ranking::area_rankings_journal(dir / "Trofeo_Zenta/2IT", "2IT"),
                        {std::string(base::kReplacementJournalKind), {{name + ".tmp123", name, name + ".old123"}}});
    {
        base::RewriteFaultScope refuse([&](base::RewriteStep step, const std::filesystem::path& target) {
            return step == base::RewriteStep::Rename && target.filename() == name;
        });
        dialogs.answer_message();
        ASSERT_TRUE(started());
    }
    ASSERT_FALSE(dialogs.transcript().empty());
    EXPECT_TRUE(base::contains(dialogs.transcript().front().text, "I 1 Classifica x call area gennaio 2025.cla")) << dialogs.transcript().front().text;
    EXPECT_EQ(read(area + ".tmp123"), "new\r\n");
    EXPECT_EQ(read(area + ".old123"), "old\r\n");
    EXPECT_FALSE(exists(area + ".tmp12"));
    EXPECT_EQ(read("01 Log da RICALCOLARE/QQ1ABC.edi.tmp3"), "a received log\r\n");
    EXPECT_EQ(read("01 Log da RICALCOLARE/QQ1ABC.edi.old7"), "a received log\r\n");
}

// Logs in both "01 Log da RICALCOLARE" and "02 Log ricalcolati": the start names the folder to
// empty when the logs of "02" are rewrites of logs still in "01" (a run stopped before its exit);
// otherwise "02" holds its logs' only copies, and the message names none to empty.
TEST_F(CrashRecoveryTest, TheStartNamesWhichWorkFolderToEmpty) {
    const std::vector<std::string> received =
        prep_testing::edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {prep_testing::qso("QQ2AB", "JN55AA")});
    const std::string rewrite = base::join_lines(prep::RecalculateLog(received, "qq1ab.edi", [](const std::string&) {}));
    for (const bool copies : {true, false}) {
        SCOPED_TRACE(copies ? "rewrites of logs waiting" : "logs of their own");
        reset_app();
        dialogs.clear_transcript();
        make_installed_tree("GENNAIO 2025");
        write("01 Log da RICALCOLARE/qq1ab.edi", base::join_lines(received));
        write("02 Log ricalcolati/qq1ab.edi", copies ? rewrite : "another log\r\n");
        dialogs.answer_message();
        ASSERT_TRUE(started());
        ASSERT_FALSE(dialogs.transcript().empty());
        const std::string& text = dialogs.transcript().front().text;
        EXPECT_TRUE(base::contains(text, "una delle directory deve essere vuota")) << text;
        EXPECT_EQ(base::contains(text, "svuota '02 Log ricalcolati'"), copies) << text;
        EXPECT_EQ(base::contains(text, "non eliminare"), !copies) << text;
    }
}

namespace {

// A power cut that loses the names a folder got since its last flush (a file created or renamed
// there): the child keeps, at each flush of the folder (or of its file system), a second name of
// each of its files; after the kill the folder holds those names again, each of the file it named
// then (its bytes as the disk has them now: the crash tables skip the waits for the bytes).
class FolderNames {
public:
    FolderNames(std::filesystem::path folder, std::filesystem::path kept) : m_folder(std::move(folder)), m_kept(std::move(kept)) {}

    // In the child: the names as they are now, and (the hook of the flush seam) at each flush from here on.
    base::FlushHook watch() const {
        keep();
        return [this](base::FlushKind kind, const std::filesystem::path& p) {
            std::error_code ec;
            if (kind == base::FlushKind::FileSystem || (kind == base::FlushKind::Folder && std::filesystem::equivalent(p, m_folder, ec)))
                keep();
        };
    }

    // In the parent, after the kill: the folder's names as the last flush left them.
    void lose_new_names() const {
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(m_folder))
            if (e.is_regular_file()) fs::remove(e.path());
        for (const auto& e : fs::directory_iterator(m_kept)) fs::create_hard_link(e.path(), m_folder / e.path().filename());
        base::forget_kept_names();
    }

private:
    std::filesystem::path m_folder, m_kept;

    void keep() const {
        namespace fs = std::filesystem;
        fs::remove_all(m_kept);
        fs::create_directories(m_kept);
        for (const auto& e : fs::directory_iterator(m_folder))
            if (e.is_regular_file()) fs::create_hard_link(e.path(), m_kept / e.path().filename());
    }
};

// How a run of the month window's OK is stopped: killed, or by a power cut that loses the category
// folder's new names; and whether the disk refuses the first flush of the category folder's names.
struct MonthFilesStop {
    bool names_lost = false;
    bool category_flush_refused = false;
};

class MonthFilesCrashTest : public CrashRecoveryTest, public ::testing::WithParamInterface<MonthFilesStop> {};

}  // namespace

// The month window's OK killed before each of its changes of the disk: the next start finds both
// month files of the earlier month (the category's missing, as in a new category folder) or both
// of the new one, never one of each (which ended every start with the month mismatch, or left the
// category's files named after a month that no file says), and no temporary name or journal left.
// Stopped by a power cut that loses the category folder's names since its last flush, the same: the
// temporary of "2IT/mese.dat" is on the disk before the journal counts (it was flushed only after the
// renames, so the start found the journal without it and made "mese_verifica.dat" new and "mese.dat" old).
// A first flush of the category folder that the disk refuses stops the OK before its journal counts:
// told naming "mese.dat", both files as they were (the refusal was passed over, the journal written
// and counted, and the power cut made the same mismatch).
TEST_P(MonthFilesCrashTest, TheMonthWindowsTwoFilesAreWholeOrUntouched) {
    namespace fs = std::filesystem;
    const bool names_lost = GetParam().names_lost;
    const bool flush_refused = GetParam().category_flush_refused;
    make_installed_tree();
    write("Trofeo_Zenta/mese_verifica.dat", "GENNAIO 2025\r\n");
    testing_support::TempDir kept, names;
    fs::copy(dir.path(), kept.path(), fs::copy_options::recursive);
    const base::SkipFlushesScope no_waits;
    const auto month_files = [&] {
        return std::make_pair(read("Trofeo_Zenta/mese_verifica.dat"),
                              exists("Trofeo_Zenta/2IT/mese.dat") ? read("Trofeo_Zenta/2IT/mese.dat") : std::string("absent"));
    };
    const auto old_files = std::make_pair(std::string("GENNAIO 2025\r\n"), std::string("absent"));
    const auto new_files = std::make_pair(std::string("GENNAIO 2026\r\n"), std::string("GENNAIO 2026\r\n"));
    const FolderNames category_names(dir / "Trofeo_Zenta/2IT", names / "2IT");
    std::size_t points = 0;
    for (std::size_t k = 1;; ++k) {
        SCOPED_TRACE("killed before change " + std::to_string(k));
        fs::remove_all(dir.path());
        fs::copy(kept.path(), dir.path(), fs::copy_options::recursive);
        base::forget_kept_names();
        reset_app();
        ASSERT_FALSE(start());
        app().month_window().Combo_anno.set_text("2026");
        const testing_support::KilledRun run = testing_support::run_killed_at(k, [&] {
            std::optional<base::FlushHookScope> flushes;
            if (names_lost) flushes.emplace(category_names.watch());
            std::optional<base::RewriteFaultScope> disk;
            bool refused = false;
            if (flush_refused) {
                disk.emplace([&](base::RewriteStep step, const fs::path& target) {
                    std::error_code ec;
                    return step == base::RewriteStep::FolderFlush && !refused &&
                           fs::equivalent(target, dir / "Trofeo_Zenta/2IT", ec) && (refused = true);
                });
                dialogs.answer_message();
            }
            app().month_window().OK_mese.click();
            if (flush_refused) {
                ASSERT_TRUE(refused);
                ASSERT_FALSE(dialogs.messages().empty()) << "the refused flush was not told";
                EXPECT_TRUE(base::contains(dialogs.messages().back(), (dir / "Trofeo_Zenta/2IT/mese.dat").string()))
                    << dialogs.messages().back();
            }
        });
        if (names_lost && run.killed) category_names.lose_new_names();
        reset_app();
        try {
            EXPECT_FALSE(start()) << "the start ended the program";
        } catch (const ui::UnexpectedDialog& d) {
            ADD_FAILURE() << "the start said: " << d.what();
        }
        const auto left = month_files();
        EXPECT_TRUE(left == old_files || left == new_files) << left.first << " / " << left.second;
        if (!run.killed) {
            EXPECT_EQ(left, flush_refused ? old_files : new_files);
        }
        EXPECT_EQ(testing_support::temporary_files(dir.path()), std::vector<fs::path>{});
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            EXPECT_NE(e.path().extension(), ".journal") << "a journal left: " << e.path();
        if (!run.killed) {
            points = run.changes;
            break;
        }
    }
    EXPECT_GE(points, 2u);
    ::testing::Test::RecordProperty("kill_points", static_cast<int>(points));
}

INSTANTIATE_TEST_SUITE_P(KillOrPowerCut, MonthFilesCrashTest,
                         ::testing::Values(MonthFilesStop{false, false}, MonthFilesStop{true, false}, MonthFilesStop{true, true}),
                         [](const ::testing::TestParamInfo<MonthFilesStop>& info) {
                             return std::string(info.param.names_lost ? "CategoryNamesLost" : "Killed") +
                                    (info.param.category_flush_refused ? "AfterARefusedFlush" : "");
                         });

// A month-files journal the program did not write, found at the start and again at the month
// window's OK: told as such with the way on (moved away, then the month again), the month files
// untouched; moved away, the OK writes them. The OK ended in an unexpected error for as long as the
// journal was there.
TEST_F(CrashRecoveryTest, AMonthFilesJournalNotOursIsToldWithTheWayOn) {
    make_installed_tree();
    write("Trofeo_Zenta/mese_verifica.dat", "GENNAIO 2025\r\n");
    const std::string journal = "Trofeo_Zenta/.month-files.journal";
    write(journal, "edited by hand\r\n");
    const std::string refusal =
        a(" Il file ") + (dir / journal).string() +
        a("\r non è un file di ripristino scritto dal programma: non è stato eseguito e resta dove si trova.\r Nessun file che nomina è "
          "stato toccato. Controllalo e, se non è del programma, spostalo in un'altra cartella; poi scegli di nuovo il mese del "
          "contest.");
    dialogs.answer_message();
    ASSERT_FALSE(start());
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{refusal});
    app().month_window().Combo_anno.set_text("2026");
    dialogs.answer_message();
    app().month_window().OK_mese.click();
    EXPECT_EQ(dialogs.messages().back(), refusal);
    EXPECT_EQ(read("Trofeo_Zenta/mese_verifica.dat"), "GENNAIO 2025\r\n");
    EXPECT_FALSE(exists("Trofeo_Zenta/2IT/mese.dat"));
    EXPECT_EQ(read(journal), "edited by hand\r\n");

    std::filesystem::rename(dir / journal, dir / "journal set aside");
    app().month_window().OK_mese.click();
    EXPECT_EQ(read("Trofeo_Zenta/mese_verifica.dat"), "GENNAIO 2026\r\n");
    EXPECT_EQ(read("Trofeo_Zenta/2IT/mese.dat"), "GENNAIO 2026\r\n");
}
