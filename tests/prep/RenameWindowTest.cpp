// RenameWindowTest.cpp — the rename window run headless: the synthetic contest from the received
// logs to "03 Log da inserire", the counts against the files, the exit and its clean-up.
#include <gtest/gtest.h>

#include "PrepFixture.h"
#include "contestgen/ContestGenerator.h"
#include "geo/EdiFormat.h"
#include "prep/RecalcWindow.h"
#include "prep/Recalculation.h"
#include "prep/RenameWindow.h"

using namespace prep_testing;

namespace {

const char CR = '\r';

class RenameWindowTest : public PrepTest {
protected:
    prep::RenameWindow& open_rename() {
        app().main_window().Rinomina_ita->click();
        return app().rename_window();
    }
    // A recalculated log in "02 Log ricalcolati".
    void drop_recalculated(const std::string& name, const std::vector<std::string>& lines) {
        drop(kRecalculatedFolder, name, crlf(lines));
    }
    static std::vector<std::string> recalculated(const std::string& call_line) {
        return edi_log(call_line, "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}, "[END; recalculated for KVX][END;]");
    }
};

}  // namespace

TEST_F(RenameWindowTest, SyntheticContestLandsInTheInputFolderUnderTheScheme) {
    contestgen::ContestOptions options;
    options.Seed = 9;
    options.Stations = 30;
    options.QsosPerStation = 20;
    const contestgen::Contest contest = contestgen::GenerateContest(options);
    for (const auto& log : contest.Logs) drop(kRecalcFolder, log.FileName, crlf(log.Lines));
    // Three logs the renaming refuses: the same station again, a first line of 13 characters, a
    // ninth line that does not begin with the section key.
    drop(kRecalcFolder, "zz_again.edi", crlf(contest.Logs[0].Lines));
    auto first = contest.Logs[1].Lines;
    first[0] += " ";
    drop(kRecalcFolder, "zz_first.edi", crlf(first));
    auto sect = contest.Logs[2].Lines;
    sect[8] = " " + sect[8];
    drop(kRecalcFolder, "zz_sect.edi", crlf(sect));
    const std::size_t total = contest.Logs.size() + 3;
    start_program();

    // Step 1.
    app().main_window().restore_1KM->click();
    auto& recalc = app().recalc_window();
    dialogs.expect_message(" finito");
    recalc.rinomina.click();
    recalc.torna_menu.click();
    ASSERT_EQ(files_in(kRecalculatedFolder).size(), total);
    ASSERT_TRUE(dialogs.all_answered());

    // Step 2.
    auto& w = open_rename();
    EXPECT_EQ(w.caption(), "O R V I K  Zenta - Rinomina file Italia");
    EXPECT_EQ(w.num_file.text(), std::to_string(total));
    EXPECT_TRUE(w.rinomina.is_enabled());
    const std::vector<std::string> names = w.vb6file.items();
    const int sect_index = static_cast<int>(std::find(names.begin(), names.end(), "zz_sect.edi") - names.begin());
    const int first_index = static_cast<int>(std::find(names.begin(), names.end(), "zz_first.edi") - names.begin());
    dialogs.expect_message("zz_sect.edi Manca 'PSect' - Log errato  ");
    w.rinomina.click();
    EXPECT_TRUE(dialogs.all_answered());

    // Every station of the contest once in the input folder, under the scheme, with the category.
    const auto copies = files_in(kInputFolder);
    EXPECT_EQ(copies.size(), contest.Logs.size());
    for (const auto& station : contest.Stations) {
        // The call without its area suffix; the affix "I_" is also found where a call ending in
        // "I" meets its suffix, and only that "I_" goes.
        std::string call = prep::BaseCall(station.Call);
        if (call != station.Call && base::right(call, 1) == "I")
            call = base::replace_all(base::replace_all(station.Call, "/", "_"), "I_", "");
        const std::string name = "2IT_" + call + ".edi";
        ASSERT_TRUE(base::file_exists(root() / kInputFolder, name)) << name;
        const auto lines = base::read_lines(root() / kInputFolder / name);
        ASSERT_GT(lines.size(), 10u);
        EXPECT_EQ(lines[8], "PSect=2IT");
        EXPECT_EQ(lines[3], "PCall=" + station.Call);
        EXPECT_TRUE(geo::edi::HasRecalculationMark(lines.back()));
    }
    // The refused ones in the review folder.
    const std::string sect_call = prep::BaseCall(contest.Stations[2].Call);
    const std::string again_call = prep::BaseCall(contest.Stations[0].Call);
    EXPECT_EQ(files_in(kReviewFolder),
              (std::vector<std::string>{"00_2IT " + again_call + "  1",
                                        "00__Log non valido " + std::to_string(first_index) + ".edi",
                                        "00__" + sect_call + " manca PSect _ " + std::to_string(sect_index) + ".edi"}));
    EXPECT_EQ(w.List1.items(), (std::vector<std::string>{"00_2IT " + again_call + "  1",
                                                         "00__Log non valido " + std::to_string(first_index) + ".edi",
                                                         "zz_sect.edi",
                                                         "00__" + sect_call + " manca PSect _ " +
                                                             std::to_string(sect_index) + ".edi"}));
    // The counts agree with the files.
    EXPECT_EQ(w.file_letti.text(), std::to_string(total));
    EXPECT_EQ(w.file_rinominati.text(), std::to_string(copies.size()));
    EXPECT_EQ(w.Text1.text(), std::to_string(copies.size()));
    EXPECT_EQ(w.List2.count(), static_cast<int>(copies.size()));
    EXPECT_EQ(w.file_doppi.text(), "1");
    EXPECT_EQ(w.file_nonvalidi.text(), "2");
    EXPECT_EQ(files_in(kReviewFolder).size(), 2u + 1u);  // the invalid ones and the duplicate
    EXPECT_EQ(w.file_nonvalidi.back_color(), ui::colors::kRed);
    EXPECT_TRUE(w.Label3.is_visible());
    EXPECT_FALSE(w.rinomina.is_enabled());
    EXPECT_EQ(app().shared.RenameCompleted, 1);
    EXPECT_EQ(app().shared.ErrorReportBandText, " 144M");

    // Leaving: the copied logs go, step 3 opens and the main window is ready to read.
    w.torna_menu.click();
    EXPECT_TRUE(base::list_files(root() / kRecalculatedFolder, "*.edi").empty());
    auto& main = app().main_window();
    EXPECT_TRUE(main.is_visible());
    EXPECT_TRUE(main.Rinomina_ita->is_checked());
    EXPECT_FALSE(main.Rinomina_ita->is_enabled());
    EXPECT_TRUE(main.restore_1KM->is_checked());
    EXPECT_FALSE(main.restore_1KM->is_enabled());
    EXPECT_TRUE(main.Inserire_log->is_enabled());
    EXPECT_FALSE(main.Inserire_log->is_checked());
    EXPECT_TRUE(main.caricaedi.is_visible());
    EXPECT_TRUE(main.File1.is_visible());
    EXPECT_EQ(main.num_file2.text(), std::to_string(copies.size()));
    EXPECT_EQ(app().shared.InputLogCount, copies.size());
}

TEST_F(RenameWindowTest, EmptyFolderBlocksTheRunAndTheExitChangesNothing) {
    start_program();
    auto& main = app().main_window();
    ASSERT_FALSE(main.Rinomina_ita->is_enabled());
    main.Rinomina_ita_Click();
    auto& w = app().rename_window();
    EXPECT_EQ(w.num_file.text(), "0");
    EXPECT_FALSE(w.rinomina.is_enabled());
    EXPECT_EQ(w.vb6file.list_index(), -1);
    EXPECT_EQ(w.File_rinom_ati.path(), root());
    w.torna_menu.click();
    EXPECT_TRUE(main.is_visible());
    EXPECT_FALSE(main.caricaedi.is_visible());
    EXPECT_FALSE(main.Inserire_log->is_enabled());
    EXPECT_EQ(app().shared.RenameFlagB, 0);
}

TEST_F(RenameWindowTest, ProgramFolderInsideAnotherWorkFolderBlocksTheRun) {
    platform.fake_program_folder.folder = dir / "File_log_esteri" / "Orvik";
    drop_recalculated("a.edi", recalculated("PCall=QQ1ABC"));
    start_program();
    auto& w = open_rename();
    EXPECT_EQ(w.num_file.text(), "1");
    EXPECT_EQ(w.vb6file.file_name(), "a.edi");
    EXPECT_FALSE(w.rinomina.is_enabled());
}

TEST_F(RenameWindowTest, InputFolderNotEmptyEndsTheProgramAfterShowingIt) {
    drop_recalculated("a.edi", recalculated("PCall=QQ1ABC"));
    drop(kInputFolder, "2IT_QQ9ZZZ.edi", "x\r\n");
    start_program();
    dialogs.answer_message().expect_message(" Programma terminato ");
    EXPECT_TRUE(ends_program([&] { open_rename(); }));
    auto& w = app().rename_window();
    EXPECT_TRUE(w.is_visible());
    EXPECT_EQ(w.File_rinom_ati.path(), root() / kInputFolder);
    EXPECT_EQ(w.File_rinom_ati.items(), std::vector<std::string>{"2IT_QQ9ZZZ.edi"});
    EXPECT_TRUE(dialogs.all_answered());
}

TEST_F(RenameWindowTest, ExitDeletesOnlyTheLogsThatGotACopy) {
    drop_recalculated("a.edi", recalculated("PCall=QQ1ABC"));
    auto short_log = recalculated("PCall=QQ1DEF");
    short_log.resize(8);
    drop_recalculated("b.edi", short_log);                       // ends before its band line: no name
    drop(kRecalculatedFolder, "c.edi", "garbage\r\n");           // set aside
    drop_recalculated("d.edi", recalculated("PCall=QQ1ABC/P"));  // the same station: review copy
    start_program();
    auto& w = open_rename();
    w.rinomina.click();
    EXPECT_EQ(files_in(kInputFolder), std::vector<std::string>{"2IT_QQ1ABC.edi"});
    EXPECT_EQ(files_in(kReviewFolder), std::vector<std::string>{"00_2IT QQ1ABC  1"});
    EXPECT_EQ(w.file_letti.text(), "4");
    EXPECT_EQ(w.file_nonvalidi.text(), "2");  // the unnamed log and the set-aside one, less nothing
    EXPECT_EQ(w.file_doppi.text(), "1");
    EXPECT_EQ(w.call_cambiati.text(), "1");
    w.torna_menu.click();
    EXPECT_EQ(files_in(kRecalculatedFolder),
              (std::vector<std::string>{"b.edi", "c.edi - prima riga non corretta o riga vuota.txt"}));
}

// A journal of the exit that the start refused and the manager did not move away: the exit never
// writes over it. It is told naming it, with the way on; the log stays in "02" and the window
// with it; moved away, the exit goes on.
TEST_F(RenameWindowTest, ARefusedExitJournalIsNeverWrittenOver) {
    drop_recalculated("a.edi", recalculated("PCall=QQ1ABC"));
    start_program();
    auto& w = open_rename();
    w.rinomina.click();
    ASSERT_EQ(files_in(kInputFolder), std::vector<std::string>{"2IT_QQ1ABC.edi"});
    const fs::path journal = root() / "Trofeo_Zenta" / ".rename-exit.journal";
    exit_over_a_refused_journal(w.torna_menu, journal, "premi di nuovo 'esci'");
    EXPECT_EQ(files_in(kRecalculatedFolder), std::vector<std::string>{"a.edi"});
    EXPECT_TRUE(w.is_visible());

    fs::rename(journal, root() / "forged.journal");
    w.torna_menu.click();
    EXPECT_TRUE(files_in(kRecalculatedFolder).empty());
    EXPECT_EQ(files_in(kInputFolder), std::vector<std::string>{"2IT_QQ1ABC.edi"});
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(w.is_visible());
}

TEST_F(RenameWindowTest, SameNameInOtherCaseIsACopyDuplicate) {
    drop_recalculated("a.edi", recalculated("PCall=qq1abc"));
    drop_recalculated("b.edi", recalculated("PCall=QQ1ABC"));
    start_program();
    auto& w = open_rename();
    w.rinomina.click();
    EXPECT_EQ(files_in(kInputFolder), (std::vector<std::string>{"00_b.edi Call doppio 1", "2IT_qq1abc.edi"}));
    EXPECT_EQ(w.List1.items(), std::vector<std::string>{"00_b.edi Call doppio 1"});
    EXPECT_EQ(w.List2.items(), (std::vector<std::string>{"00_b.edi Call doppio 1", "2IT_qq1abc.edi"}));
    EXPECT_EQ(w.file_doppi.text(), "1");
    EXPECT_EQ(w.file_nonvalidi.text(), "0");
    EXPECT_EQ(w.file_nonvalidi.back_color(), ui::colors::kRed);
    EXPECT_EQ(base::read_lines(root() / kInputFolder / "00_b.edi Call doppio 1")[8], "PSect=00_");
    EXPECT_EQ(w.call_cambiati.text(), "");  // no call was corrected

    // A click on a copy shows its lines in place of the problem list.
    w.List2.user_select(1);
    const auto lines = base::read_lines(root() / kInputFolder / "2IT_qq1abc.edi");
    EXPECT_EQ(w.List1.items(), lines);
    EXPECT_EQ(lines[8], "PSect=2IT");
    EXPECT_FALSE(w.Label3.is_visible());
}

TEST_F(RenameWindowTest, NamesFromCallsStayOneFileName) {
    drop_recalculated("a.edi", recalculated("PCall=QQ1:AB"));
    drop_recalculated("b.edi", recalculated("PCall=.."));
    auto elsewhere = recalculated("XCall=");
    elsewhere[6] = "PCall=../QQ9\\X";
    drop_recalculated("c.edi", elsewhere);
    start_program();
    auto& w = open_rename();
    w.rinomina.click();
    EXPECT_EQ(files_in(kInputFolder), (std::vector<std::string>{"2IT_...edi", "2IT_.._QQ9_X.edi", "2IT_QQ1_AB.edi"}));
    for (const auto& e : fs::directory_iterator(root())) EXPECT_FALSE(base::starts_with(e.path().filename().string(), "2IT"));
}

TEST_F(RenameWindowTest, RunStoppedByAnErrorLeavesEverythingForTheNextStart) {
    drop_recalculated("a.edi", recalculated("PCall=QQ1ABC"));
    drop_recalculated("b.edi", edi_log("PCall=QQ1DEF", "PWWLo=JN45AB", {}, "") /* first line fine */);
    auto bad = recalculated("PCall=QQ1GHI");
    bad[0] = "[REG1TEST;1]  ";
    drop_recalculated("c.edi", bad);
    start_program();
    fs::remove_all(root() / kReviewFolder);
    auto& w = open_rename();
    dialogs.expect_message(" errore imprevisto numero: 76 nella linea : 53112     Contatta l' autore del software_0.0.8");
    w.rinomina.click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_EQ(app().shared.RenameCompleted, 0);
    EXPECT_TRUE(w.rinomina.is_enabled());
    EXPECT_EQ(w.file_letti.text(), "");
    auto& main = app().main_window();
    const bool step2_enabled = main.Rinomina_ita->is_enabled();
    w.torna_menu.click();
    EXPECT_EQ(files_in(kRecalculatedFolder).size(), 3u);
    EXPECT_EQ(main.Rinomina_ita->is_enabled(), step2_enabled);
    EXPECT_FALSE(main.Inserire_log->is_enabled());
}

TEST_F(RenameWindowTest, FailedCopyEndsTheProgram) {
    drop_recalculated("a.edi", recalculated("PCall=QQ1ABC"));
    start_program();
    auto& w = open_rename();
    fs::remove_all(root() / kInputFolder);
    dialogs.expect_message(" controlla il file  (a.edi)  che causa l'errore. il file non " + a("è") + " corretto")
        .expect_message(" errore imprevisto riga 35  il programma verr" + a("à") +
                        " terminato. prendi nota del numero :76");
    EXPECT_TRUE(ends_program([&] { w.rinomina.click(); }));
}

// After a run, the button "esci" and the menu "Esci" both leave as the button always did: the
// recalculated logs gone from "02", their copies in "03" only, step 3 open, and the window off the
// screen (the menu used to leave the logs in both folders with step 3 closed; the button left the
// window open behind the main one).
TEST_F(RenameWindowTest, BothExitsAfterARunLeaveTheLogsInTheInputFolderOnly) {
    for (const bool by_menu : {false, true}) {
        SCOPED_TRACE(by_menu ? "menu Esci" : "button esci");
        fs::remove_all(root() / kRecalculatedFolder);
        fs::remove_all(root() / kInputFolder);
        drop_recalculated("a.edi", recalculated("PCall=QQ1ABC"));
        reset_app();
        start_program();
        auto& w = open_rename();
        w.rinomina.click();
        if (by_menu) w.esci.click();
        else w.torna_menu.click();
        EXPECT_FALSE(w.is_visible());
        auto& main = app().main_window();
        EXPECT_TRUE(main.is_visible());
        EXPECT_TRUE(main.is_enabled());
        EXPECT_TRUE(files_in(kRecalculatedFolder).empty());
        EXPECT_EQ(files_in(kInputFolder), std::vector<std::string>{"2IT_QQ1ABC.edi"});
        EXPECT_TRUE(main.Inserire_log->is_enabled());
        EXPECT_FALSE(main.Rinomina_ita->is_enabled());
        EXPECT_TRUE(main.caricaedi.is_visible());
        EXPECT_EQ(main.num_file2.text(), "1");
    }
}

TEST_F(RenameWindowTest, MenuExitBeforeARunLeavesTheFoldersAlone) {
    drop_recalculated("a.edi", recalculated("PCall=QQ1ABC"));
    start_program();
    auto& w = open_rename();
    w.esci.click();
    EXPECT_FALSE(w.is_visible());
    EXPECT_FALSE(w.is_enabled());
    auto& main = app().main_window();
    EXPECT_TRUE(main.is_visible());
    EXPECT_TRUE(main.Rinomina_ita->is_enabled());
    EXPECT_EQ(files_in(kRecalculatedFolder), std::vector<std::string>{"a.edi"});
    EXPECT_TRUE(files_in(kInputFolder).empty());
    // Opened again, it runs as it would have.
    main.Rinomina_ita->click();
    EXPECT_TRUE(w.is_visible());
    EXPECT_TRUE(w.rinomina.is_enabled());
    w.rinomina.click();
    EXPECT_EQ(files_in(kInputFolder), std::vector<std::string>{"2IT_QQ1ABC.edi"});
    (void)CR;
}

TEST_F(RenameWindowTest, EveryControlFitsTheWindow) {
    start_program();
    EXPECT_EQ(controls_outside(app().rename_window()), std::vector<std::string>{});
}
