// MainWindowTest.cpp — the main window's menus and commands, header boxes, Excel gate and exits.
#include "ShellFixture.h"
#include "checks/ChecksWindow.h"
#include "excel/ExcelWindow.h"
#include "prep/RenameWindow.h"
#include "ranking/RankingRows.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"

using shell_testing::ShellTest;

namespace {

// Each test works on its own installed folder tree and drives the windows the way a user would, by
// clicks and values. Dialogs go to a script: a test queues the answers it expects, and
// all_answered() shows whether they were used up.
class MainWindowTest : public ShellTest {
protected:
    // An installed program started on January 2025, past the month and options windows.
    shell::MainWindow& started(bool ranking = false, const char* ranking_rows = "") {
        // The ranking goes to the disk before the start, because the program reads it on the way
        // to the main window. A ranking of the header alone has no row left to check, so
        // started(true) gives a category whose checks count as finished.
        make_installed_tree("GENNAIO 2025");
        if (ranking)
            write("Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla", ranking_header() + "\r\n" + ranking_rows);
        // start() returns true when the program has ended, so false means that it is running and
        // waiting at the month window.
        EXPECT_FALSE(start());
        app().month_window().OK_mese.click();
        app().config_window().Command2.click();
        return app().main_window();
    }
    // A header wide enough to be told from an unchecked row. 46 blanks and the 18 characters of
    // the titles fill columns 1 to 64, and the 60 dashes fill columns 65 to 124, so columns 92 to
    // 101 are not blank.
    static std::string ranking_header() {
        // Only columns 47 on and 92 to 101 matter here: the header is never unchecked.
        return std::string(46, ' ') + " Pwr  Qso Declared" + std::string(60, '-');
    }
    // One ranking line whose columns 92 to 101 say whether the log has been checked. The call
    // padded to 12 and the locator of 6 make 18 characters, and 73 blanks bring the line to 91, so
    // the next ten characters land exactly on those columns. A change to the text before them must
    // keep that sum.
    static std::string row(bool checked) {
        std::string r = "QQ1ABC      JN45AB" + std::string(73, ' ');
        // A checked row with no errors still holds zeros here, while ten blanks mean that it was
        // never checked. Both strings are ten characters long, so the two kinds of row have the
        // same length of 122 before the line end.
        r += checked ? " 0    0   " : std::string(10, ' ');
        return r + std::string(21, ' ') + "\r\n";
    }
};

}  // namespace

// The coupling works in one direction for each tick: turbo needs Ins_auto, so ticking turbo brings
// Ins_auto along and unticking Ins_auto drops turbo. Unticking turbo alone leaves Ins_auto as it
// was. The info_turbo notice follows turbo in each case.
TEST_F(MainWindowTest, InsAutoAndTurboAreCoupled) {
    auto& m = started();
    m.Inserire_log_Click();
    EXPECT_TRUE(m.Ins_auto.is_checked());
    // set_value runs the same handler as a click unless AllowCallback::No is passed, which is why
    // the notice appears here.
    m.turbo.set_value(1);
    EXPECT_TRUE(m.info_turbo.is_visible());
    m.Ins_auto.set_value(0);                  // unticking it unticks turbo
    EXPECT_FALSE(m.turbo.is_checked());
    EXPECT_FALSE(m.info_turbo.is_visible());
    m.turbo.set_value(1);                     // ticking turbo ticks Ins_auto
    EXPECT_TRUE(m.Ins_auto.is_checked());
    m.turbo.click();                          // the user unticks it
    EXPECT_FALSE(m.info_turbo.is_visible());
    EXPECT_TRUE(m.Ins_auto.is_checked());
}

// Step 3 counts and lists the logs of "03 Log da inserire" as the folder is when it opens: logs
// put back since the start (corrected ones), and none once they are gone.
TEST_F(MainWindowTest, StepThreeCountsAndListsTheLogsWaitingWhenItOpens) {
    auto& m = started();
    // Nothing was waiting at the start. The two logs are written after it, so a count kept from
    // the start would still read 0 below.
    ASSERT_EQ(m.num_file2.text(), "0");
    // Written in the reverse of the alphabetical order that the list is expected to show.
    write("03 Log da inserire/2IT_QQ2DEF.edi", "x");
    write("03 Log da inserire/2IT_QQ1ABC.edi", "x");
    m.Inserire_log_Click();
    EXPECT_EQ(m.num_file2.text(), "2");
    EXPECT_EQ(app().shared.InputLogCount, 2u);
    EXPECT_EQ(m.File1.items(), (std::vector<std::string>{"2IT_QQ1ABC.edi", "2IT_QQ2DEF.edi"}));
    for (const char* name : {"2IT_QQ1ABC.edi", "2IT_QQ2DEF.edi"}) std::filesystem::remove(dir / "03 Log da inserire" / name);
    // The same window is opened a second time with the folder empty again, so both the count and
    // the list have to be rebuilt, not added to.
    m.Inserire_log_Click();
    EXPECT_EQ(m.num_file2.text(), "0");
    EXPECT_EQ(app().shared.InputLogCount, 0u);
    EXPECT_TRUE(m.File1.items().empty());
}

// Step 2 ends the program while "03 Log da inserire" holds files. It advises emptying the folder
// only when every file there is a copy of a log still in "02 Log ricalcolati" (a run stopped before
// its exit): otherwise a file there is its log's only copy, and step 3 must take it first.
TEST_F(MainWindowTest, StepTwoEndsTheProgramWhenTheInputFolderIsNotEmpty) {
    auto& m = started();
    const std::string log = "[REG1TEST;1]\r\nPCall=QQ1ABC\r\nPSect=QQQ\r\n";
    write("02 Log ricalcolati/qq1abc.edi", log);
    // The copy differs from the log in "02" by the category before its file name, by the case of
    // the name and by the PSect line (QQQ there, 2IT here). It must still be recognised as that
    // log's copy, or the message would be the one that forbids deleting.
    write("03 Log da inserire/2IT_QQ1ABC.edi", "[REG1TEST;1]\r\nPCall=QQ1ABC\r\nPSect=2IT\r\n");
    dialogs.expect_message(" La cartella ' 03 Log da inserire', NON " + a("è") + " vuota. " + std::string(1, '\r') +
                           " Esci ed elimina i file, altrimenti si mischiano i file nuovi con i vecchi.")
        .expect_message(" Programma terminato ");
    // The program ends from inside the handler, so the call goes through ends_program, which
    // reports that end as true and lets the test go on to look at the windows and flags left
    // behind.
    EXPECT_TRUE(ends_program([&] { m.Rinomina_ita_Click(); }));
    // The rename window is already shown and its flag set when the folder is found not empty, so
    // the end of the program comes after step 2 has opened.
    EXPECT_TRUE(app().rename_window().is_visible());
    EXPECT_EQ(app().shared.RenameFlagB, 1);
    EXPECT_EQ(dialogs.transcript().back().icon, ui::MsgIcon::Critical);
}

// The counterpart of the test above: "02 Log ricalcolati" has no log that matches, so the message
// sends the manager to step 3 and the program ends without touching the file.
TEST_F(MainWindowTest, StepTwoNeverAdvisesDeletingTheOnlyCopyOfALog) {
    auto& m = started();
    write("03 Log da inserire/2IT_QQ1ABC.edi", "x");
    dialogs.expect_message(" La cartella ' 03 Log da inserire', NON " + a("è") + " vuota. " + std::string(1, '\r') +
                           " I suoi log non sono in '02 Log ricalcolati': non eliminarli." + std::string(1, '\r') +
                           " Esegui prima l' opzione 3 del 'Men" + a("ù") + " di controllo' (Leggere e Inserire i log).")
        .expect_message(" Programma terminato ");
    EXPECT_TRUE(ends_program([&] { m.Rinomina_ita_Click(); }));
    EXPECT_TRUE(exists("03 Log da inserire/2IT_QQ1ABC.edi"));
}

// Here the leftovers are in "02" and "01" has no log they were made from, so the message must not
// advise emptying the folder. Unlike step 2, step 1 does not end the program: the handler returns
// with the main window hidden.
TEST_F(MainWindowTest, StepOneWarnsAboutRecalculatedLogsLeftOver) {
    auto& m = started();
    write("02 Log ricalcolati/old.edi", "x");
    dialogs.expect_message("La cartella ' Log ricalcolati', NON " + a("è") + " vuota. " + std::string(1, '\r') +
                           " I suoi log non sono in '01 Log da RICALCOLARE': non eliminarli." + std::string(1, '\r') +
                           " Esci ed esegui prima le opzioni 2 e 3 del 'Men" + a("ù") + " di controllo'.");
    m.restore_1KM_Click();
    EXPECT_FALSE(m.is_visible());
    EXPECT_TRUE(dialogs.all_answered());
}

// Three refusals, each set up on the state that the one before left. Together they fix the order
// of the gate's questions: the month first, then unfinished checks, then the Excel version.
TEST_F(MainWindowTest, ExcelGateRefusals) {
    {
        auto& m = started(true, row(true).c_str());
        // The only row is checked and the month is assigned, so the version is the one thing left
        // to refuse.
        app().shared.ExcelMajorVersion = 0;
        dialogs.expect_message(a(" Spiacente ma è necessario una versione excel superiore,") + '\r' +
                               " alla attuale per poter esportare la classifica in excel. " + '\r' +
                               " Necessaria minimo ver. 14 o sucessive.(da excel 2010 in poi)" + '\r' + " Procedura negata ");
        m.CLA_mese_excel_Click();
        EXPECT_EQ(dialogs.transcript().back().icon, ui::MsgIcon::Critical);
    }
    {
        // The file is replaced while the program runs, so the gate has to read the ranking again
        // at the click. The version is still 0 from the block above, yet only the message on the
        // checks is expected, so the checks are asked about before the version.
        testing_support::write_bytes(dir / "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla",
                                     ranking_header() + "\r\n" + row(true) + row(false));
        dialogs.expect_message(" NON sono terminati i controlli. Opzione non eseguibile");
        app().main_window().CLA_mese_excel_Click();
    }
    {
        // The file still holds an unchecked row, but the missing month is what gets reported, so
        // the month is looked at before the rows.
        app().shared.CategoryMonth = "";
        app().shared.ChecksNotFinished = 0;  // as in a run without an earlier refusal
        dialogs.expect_message(" Devi assegnare il mese prima della classifica");
        app().main_window().CLA_mese_excel_Click();
    }
    EXPECT_TRUE(dialogs.all_answered());
}

// The way through the gate when nothing refuses: the leftover .mes file is removed, the statistics
// run without showing a window, and the Excel window takes the place of the main one with its
// options already chosen.
TEST_F(MainWindowTest, ExcelGateOpensTheExcelWindowWithItsPresets) {
    auto& m = started(true, row(true).c_str());
    write("Trofeo_Zenta/old.mes", "x");
    // The silent statistics run reports the category's missing QSO library.
    dialogs.expect_message(a(" Attenzione: la statistica è stata calcolata senza i file mancanti:") +
                           "\r   2IT\\2ITlibreria.qso");
    m.CLA_mese_excel_Click();
    auto& x = app().excel_window();
    EXPECT_TRUE(x.is_visible());
    EXPECT_FALSE(m.is_visible());
    EXPECT_TRUE(x.NO_stat.value());
    EXPECT_FALSE(x.SI_stat.value());
    EXPECT_TRUE(x.SI_testo.value());
    EXPECT_FALSE(x.Frame_graf_txt.is_visible());
    EXPECT_FALSE(x.Check7.is_checked());
    EXPECT_TRUE(x.Check8.is_checked());
    EXPECT_FALSE(x.Bar1.is_visible());
    EXPECT_FALSE(exists("Trofeo_Zenta/old.mes"));
    EXPECT_TRUE(m.CLA_mese_excel->is_checked());
    // The statistics are computed on the way in, but their window must not stay loaded afterwards.
    EXPECT_FALSE(app().statistics_window_loaded());
    x.torna_casa.click();  // "esci": back to the main window, the Excel window kept
    EXPECT_FALSE(x.is_visible());
    EXPECT_TRUE(m.is_visible());
    EXPECT_TRUE(m.is_enabled());
    EXPECT_TRUE(x.is_loaded());
}

// Step 7 publishes the ranking in the order of the final scores: a checked ranking out of order is
// sorted as "ordina/save" sorts it before the Excel window opens, and the manager is told; one in
// order keeps its bytes; one out of order that is not a ranking the program wrote opens nothing.
TEST_F(MainWindowTest, ExcelGatePutsTheRankingInTheSortsOrderFirst) {
    using ranking_testing::kNoError;
    const std::string file = "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla";
    const std::string header = ranking_testing::kHeader + "\r\n";
    // The row with errors has the higher score, 900 against 100, so the expected order comes from
    // the score and not from the number of errors.
    const std::string low = ranking_testing::row("QQ1LOW", kNoError, " 100") + "\r\n",
                      high = ranking_testing::row("QQ1HIGH", " 1   20   ", " 900") + "\r\n";
    std::string with_tab = low;
    // Index 40 is column 41. The tab replaces one character and keeps the row's length, so it is
    // the content of the row, not its width, that shows it is not one the program wrote.
    with_tab[40] = '\t';
    // Told in both cases that open the window, because the installed tree has no QSO library for
    // the category. Where the gate refuses, the statistics are never reached and this message must
    // be absent.
    const std::string statistics = a(" Attenzione: la statistica è stata calcolata senza i file mancanti:") + "\r   2IT\\2ITlibreria.qso";
    // "before" and "after" are the whole file, so a rewrite shows even when the order is right:
    // the first case has an empty line between its rows, which must still be there. The LF case
    // has its rows in score order, so it is refused for its line ends and not for its order, and
    // the message differs accordingly.
    const struct {
        const char* what;
        std::string before, after;
        // The messages expected, in the order they are shown.
        std::vector<std::string> told;
        bool opened;
    } cases[] = {
        {"in order", header + high + "\r\n" + low, header + high + "\r\n" + low, {statistics}, true},
        {"out of order", header + low + high, header + high + low,
         {a(" La classifica 2IT non era in ordine di punteggio:\r è stata ordinata ora, come fa ordina/save"), statistics}, true},
        {"out of order, not a ranking", header + with_tab + high, header + with_tab + high,
         {" file clssifica corrotto o non valido \r file: " + (dir / file).string() + "\r" +
          a(" la classifica non è in ordine di punteggio e non può essere ordinata: correggi il file e ripeti")},
         false},
        // LF line ends: one line, the header's, with the rows in it (the manager was shown no
        // station, and the statistics and the export had no row to publish).
        {"LF line ends", base::replace_all(header + high + low, "\r\n", "\n"), base::replace_all(header + high + low, "\r\n", "\n"),
         {" file clssifica corrotto o non valido \r file: " + (dir / file).string() + "\r" +
          a(" il file non è una classifica scritta dal programma e non viene pubblicato: correggi il file e ripeti")},
         false},
    };
    // Started once with a ranking of the header alone; each case then writes its own file over it,
    // which works because the gate reads the file at the click.
    auto& m = started(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(file, c.before);
        dialogs.clear_transcript();
        // One answer is queued for each expected message, whatever its text; the texts are
        // compared afterwards as a whole list, so a missing, extra or misplaced message fails.
        for (std::size_t i = 0; i < c.told.size(); ++i) dialogs.answer_message();
        // Puts the main window back on screen, so that each case begins from the same state
        // however the one before ended.
        m.show();
        m.CLA_mese_excel_Click();
        EXPECT_EQ(dialogs.messages(), c.told);
        EXPECT_EQ(read(file), c.after);
        EXPECT_EQ(app().excel_window().is_visible(), c.opened);
        // The Excel window has to be left before the next case, or a refusal would find it still
        // visible and fail the check above.
        if (c.opened) app().excel_window().torna_casa.click();
    }
}

TEST_F(MainWindowTest, HeaderBoxesKeepTheirValuesAndClearLeavesTheCategoryBoxes) {
    auto& m = started();
    m.Nomedelfile.set_text("2IT_QQ1ABC.edi");
    m.NomeContest.set_text("Zenta");
    m.codicecategoria.set_text("2IT");
    // Shown on purpose before the boxes are hidden, so that the later check tells whether
    // visualizza_caselle brings it back with the others.
    m.Inserimento_OK.show();
    m.HideHeaderBoxes();
    EXPECT_FALSE(m.NomeContest.is_visible());
    EXPECT_FALSE(m.Inserimento_OK.is_visible());
    m.visualizza_caselle();
    EXPECT_TRUE(m.NomeContest.is_visible());
    EXPECT_EQ(m.NomeContest.text(), "Zenta");
    EXPECT_FALSE(m.Inserimento_OK.is_visible());  // not shown again
    // Clearing works on a fixed list of boxes. The file name and the category code are not on it,
    // since they belong to the log's place and not to its header.
    m.ClearHeaderBoxes();
    EXPECT_EQ(m.NomeContest.text(), "");
    EXPECT_EQ(m.Nomedelfile.text(), "2IT_QQ1ABC.edi");
    EXPECT_EQ(m.codicecategoria.text(), "2IT");
    // The size pins that list: a header box added to the window or taken from it has to be matched
    // here.
    EXPECT_EQ(m.cleared_boxes.size(), 57u);
}

// The two options exclude each other and share one mark: "R" for Rookie, a blank for none. Whether
// they may be chosen at all depends on the call of the log being entered.
TEST_F(MainWindowTest, YoungAndRookieOnlyForItalianCalls) {
    auto& m = started();
    m.visualizza_caselle();
    // Calls are padded to 12 characters, the width of the call column in the ranking. This one is
    // not Italian, so the click must leave the flag at 0, the option unticked and the mark blank.
    app().shared.OwnCall = "QQ1ABC      ";
    app().shared.YoungRookieMark = " ";
    m.Young.click();
    EXPECT_EQ(app().shared.YoungFlag, 0);
    EXPECT_FALSE(m.Young.value());
    EXPECT_EQ(app().shared.YoungRookieMark, " ");
    app().shared.OwnCall = "I1ABC       ";
    m.Rookie.click();
    EXPECT_EQ(app().shared.RookieFlag, 1);
    EXPECT_EQ(app().shared.YoungRookieMark, "R");
    // Choosing Young after Rookie has to reset the Rookie flag as well as its button; otherwise
    // both flags would be 1 at once.
    m.Young.click();
    EXPECT_EQ(app().shared.YoungFlag, 1);
    EXPECT_EQ(app().shared.RookieFlag, 0);
    EXPECT_FALSE(m.Rookie.value());
    // Takes the choice back: with the mark blank again the log counts as neither.
    m.Command1.click();
    EXPECT_EQ(app().shared.YoungRookieMark, " ");
    EXPECT_FALSE(m.Young.value());
}

TEST_F(MainWindowTest, StepFourAsksForAReloadOnceAfterAnInsertion) {
    // The row is left unchecked on purpose, as the notice La_info is expected only while something
    // remains to be checked.
    auto& m = started(true, row(false).c_str());
    write("Trofeo_Zenta/2IT/2IT partecipanti.par", "QQ1ABC\r\nQQ2XYZ\r\n");
    m.controlla_locatori_Click();
    EXPECT_EQ(app().shared.EntrantCount(), 2u);
    EXPECT_TRUE(app().checks_window().is_visible());
    EXPECT_TRUE(app().checks_window().La_info.is_visible());
    app().checks_window().torna_menu.click();
    EXPECT_EQ(app().shared.ChecksLeftFlag, 1);
    // Stands in for a log inserted after the checks window was left once, which is the state in
    // which the ranking held in memory no longer matches the file.
    app().shared.LogInsertedFlag = 1;
    dialogs.expect_message(" " + a("è") + " stato inserito un log, " + a("è") + " necessario ricaricare la classifica");
    m.controlla_locatori_Click();
    EXPECT_EQ(app().shared.RankingReloadRequired, 1);
    app().checks_window().torna_menu.click();
    // No answer is queued for this call, so a repeated message would be an unexpected dialog and
    // fail the test.
    m.controlla_locatori_Click();  // no message the second time
    EXPECT_TRUE(dialogs.all_answered());
}

// The entrants that menu step 4 reads: empty lines are no entrants; a file of more than the
// table's 10000 is refused naming it, and the checks window is not opened.
TEST_F(MainWindowTest, StepFourReadsTheEntrantsRowsAndNamesAFileOfTooMany) {
    auto& m = started(true, row(false).c_str());
    // Besides the empty lines, a lone carriage return stands before QQ2XYZ. It must not become
    // part of the call, so the list holds exactly two clean rows.
    write("Trofeo_Zenta/2IT/2IT partecipanti.par", "QQ1ABC\r\n\r\n\rQQ2XYZ\r\n\r\n");
    m.controlla_locatori_Click();
    EXPECT_EQ(app().shared.EntrantList.items(), (std::vector<std::string>{"QQ1ABC", "QQ2XYZ"}));
    app().checks_window().torna_menu.click();

    std::string too_many;
    // 10001 rows, one more than the table holds, so the refusal is tested right at the limit.
    for (int i = 0; i < 10001; ++i) too_many += "QQ1ABC\r\n";
    write("Trofeo_Zenta/2IT/2IT partecipanti.par", too_many);
    dialogs.expect_message(" errore imprevisto numero: 9 nella linea : 0 menu form principale Contatta l' autore del software_0.0.8" +
                           a("\r file con più di 10000 righe, non letto: ") + (dir / "Trofeo_Zenta/2IT/2IT partecipanti.par").string());
    m.controlla_locatori_Click();
    EXPECT_TRUE(dialogs.all_answered());
    // The window was left by torna_menu above, so being hidden here means that the refused call
    // did not show it again.
    EXPECT_FALSE(app().checks_window().is_visible());
}

TEST_F(MainWindowTest, ChecksWindowExitSavesTheOptions) {
    auto& m = started(true);
    m.controlla_locatori_Click();
    auto& checks = app().checks_window();
    checks.no_control_time->click();           // option 1 on
    checks.Check7->click();                    // Opz3 on, Opz4 off
    checks.torna_menu.click();
    // The whole file is compared, so an option changed by accident shows as well as the ones
    // clicked.
    EXPECT_EQ(read("OrvikKVX.ini"), "SI\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nSI\r\nNO\r\n");
    EXPECT_EQ(app().shared.TimeCheckEnabled, 1);
}

TEST_F(MainWindowTest, OptionMenusKeepTickFlagAndTextTogether) {
    auto& m = started(true);
    m.controlla_locatori_Click();
    auto& c = app().checks_window();
    auto& s = app().shared;
    // Two clicks, with the same three rules tested after each: Check7 and Check8 never agree, and
    // both the flag and the SI/NO text follow Check8. Code that sets one of them must set the
    // others too.
    for (int i = 0; i < 2; ++i) {
        c.Check8->click();
        EXPECT_NE(c.Check7->is_checked(), c.Check8->is_checked());
        EXPECT_EQ(s.HideOver3PresencesEnabled, c.Check8->is_checked() ? 1 : 0);
        EXPECT_EQ(s.HideOver3PresencesText, c.Check8->is_checked() ? "SI" : "NO");
    }
    EXPECT_TRUE(c.NOT_ERROR->is_checked());
    // One message is answered over the two clicks on NOT_ERROR.
    dialogs.answer_message();
    c.NOT_ERROR->click();
    EXPECT_EQ(s.AutoNotErrorEnabled, 0);
    c.NOT_ERROR->click();
    EXPECT_EQ(s.AutoNotErrorEnabled, 1);
    EXPECT_TRUE(dialogs.all_answered());
}

// The exit deletes by folder and kind of name together, without regard to letter case ("a.TMP",
// "r.CLA_SCORTA"). The kept list holds the near misses: a .tmp goes from the program folder and
// from Trofeo_Zenta, but stays in "2IT" and in "01 Log da RICALCOLARE".
TEST_F(MainWindowTest, ExitWithConfirmationDeletesExactlyTheFilesOfTheTable) {
    auto& m = started();
    const std::vector<std::string> deleted = {
        "a.mnt", "a.TMP", "Trofeo_Zenta/b.tmp", "Trofeo_Zenta/r.cla_scorta", "Trofeo_Zenta/2IT/r.CLA_SCORTA",
        "03 Log da inserire/x.ED3", "Trofeo_Zenta/144nodoppi.txt", "Trofeo_Zenta/144sqr_144.txt", "Trofeo_Zenta/s.ese",
        "Trofeo_Zenta/s.est", "Trofeo_Zenta/s.fld", "Trofeo_Zenta/s.mnt", "Trofeo_Zenta/stat.TXT",
        "Trofeo_Zenta/Sezioni_NRS/O-2-Classifica sezioni.sez",
        "Trofeo_Zenta/Sezioni_NRS/O-C-Classifica area C marzo 2025 x annuale.txt"};
    const std::vector<std::string> kept = {
        "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla", "Trofeo_Zenta/2IT/2IT notes.txt",
        "Trofeo_Zenta/2IT/squares.ann", "Trofeo_Zenta/2IT/squares.sqr", "Trofeo_Zenta/x.ann", "Trofeo_Zenta/y.sqr",
        "03 Log da inserire/2IT_QQ1ABC.edi", "Trofeo_Zenta/Sezioni_NRS/other.sez", "01 Log da RICALCOLARE/a.tmp",
        "Trofeo_Zenta/2IT/a.tmp", "OrvikKVX.ini", "a.ed3"};
    for (const auto& f : deleted) write(f, "x");
    for (const auto& f : kept) write(f, "x");
    // Answered No first, on the same files, to show that nothing is deleted before the manager has
    // agreed.
    dialogs.expect_message(" VUOI USCIRE DAL PROGRAMMA ? ", ui::MsgResult::No);
    m.esci.click();
    for (const auto& f : deleted) EXPECT_TRUE(exists(f)) << f;   // No: every file stays
    dialogs.expect_message(" VUOI USCIRE DAL PROGRAMMA ? ", ui::MsgResult::Yes);
    EXPECT_TRUE(ends_program([&] { m.esci.click(); }));
    for (const auto& f : deleted) EXPECT_FALSE(exists(f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(exists(f)) << f;
    // The last dialog is the question itself, so a completed exit says nothing more after it.
    EXPECT_EQ(dialogs.transcript().back().title, " FINE PROGRAMMA");
    EXPECT_EQ(dialogs.transcript().back().buttons, ui::MsgButtons::YesNoCancel);
}

TEST_F(MainWindowTest, ExitStopsAtAReadOnlyTextFile) {
    auto& m = started();
    write("Trofeo_Zenta/locked.txt", "x");
    write("Trofeo_Zenta/Sezioni_NRS/O-2-Classifica sezioni.sez", "x");
    // On POSIX systems a read-only file can still be removed from a folder that is writable, so
    // there the refusal cannot rest on a failed removal: the file's permissions have to be looked
    // at.
    std::filesystem::permissions(dir / "Trofeo_Zenta/locked.txt", std::filesystem::perms::owner_read);
    dialogs.expect_message(" VUOI USCIRE DAL PROGRAMMA ? ", ui::MsgResult::Yes)
        .expect_message(" Il programma sta tentando di cancellare un file temporaneo .txt, " + std::string(1, '\r') +
                        a(" che si trova nella directory ma che non è stato creato dal programma.") + '\r' +
                        " Probabile file di sola lettura." + '\r' +
                        " Se hai messo tu il file protetto devi eliminarlo manualmente, " + '\r' +
                        a(" Se non ne conosci la natura non è un file utilizzato dal programma."));
    // The read-only file stops the deletions but not the exit: the program still ends.
    EXPECT_TRUE(ends_program([&] { m.esci.click(); }));
    EXPECT_TRUE(exists("Trofeo_Zenta/locked.txt"));
    EXPECT_TRUE(exists("Trofeo_Zenta/Sezioni_NRS/O-2-Classifica sezioni.sez"));  // later rows skipped
}

TEST_F(MainWindowTest, FileExitDeletesOnlyTheWorkCopies) {
    auto& m = started();
    for (const char* f : {"a.tmp", "Trofeo_Zenta/b.tmp", "c.ED3", "Trofeo_Zenta/d.ed3", "03 Log da inserire/e.ed3"}) write(f, "x");
    for (const char* f : {"Trofeo_Zenta/stat.txt", "a.mnt", "03 Log da inserire/2IT_QQ1ABC.edi", "03 Log da inserire/f.ED2"})
        write(f, "x");
    EXPECT_TRUE(ends_program([&] { m.Exit->click(); }));
    for (const char* f : {"a.tmp", "Trofeo_Zenta/b.tmp", "c.ED3", "Trofeo_Zenta/d.ed3", "03 Log da inserire/e.ed3"})
        EXPECT_FALSE(exists(f)) << f;
    for (const char* f : {"Trofeo_Zenta/stat.txt", "a.mnt", "03 Log da inserire/2IT_QQ1ABC.edi", "03 Log da inserire/f.ED2"})
        EXPECT_TRUE(exists(f)) << f;
}

TEST_F(MainWindowTest, MonthByHandIsRefusedOnceAssigned) {
    auto& m = started();
    dialogs.expect_message(a(" Attenzione il nome al mese dello Zenta è già stato assegnato") + '\r' + " il mese attuale " +
                           a("è") + "  GENNAIO 2025");
    m.ass_mese->click();
    EXPECT_TRUE(dialogs.all_answered());
}

TEST_F(MainWindowTest, ChecksWindowCaptionEndsWithTheRankingShownAlone) {
    started();
    // Nothing has shown a ranking alone when the month window loads the checks window.
    EXPECT_EQ(app().checks_window().caption(), "O R V I K  KVX - by Qq0wqj   Ver. 2024-008  Zenta  " + std::string(10, ' '));
}

TEST_F(MainWindowTest, CategoryOptionColourFollowsTheRanking) {
    struct Case {
        const char* name;
        bool file;
        std::string content;
        ui::Color colour;
        // Whether La_info, the notice of checks still to do, is expected; only a row with columns
        // 92 to 101 blank brings it.
        bool notice;
        bool told = false;  // a ranking the program cannot have written is told at the start
    };
    const std::string header = ranking_header() + "\r\n";
    // White means no ranking to work on, which an empty file shares with a missing one. Green
    // means that no row is unchecked, so a header alone is green too. The short row ends at column
    // 18, before the columns that tell checked from unchecked; it is reported as corrupt and does
    // not turn the button red.
    for (const Case& c : std::vector<Case>{{"no ranking", false, "", ui::colors::kWhite, false},
                                           {"no line at all", true, "", ui::colors::kWhite, false},
                                           {"header only", true, header, ui::colors::kGreen, false},
                                           {"all checked", true, header + row(true) + row(true), ui::colors::kGreen, false},
                                           {"one unchecked", true, header + row(true) + row(false), ui::colors::kRed, true},
                                           {"short row", true, header + "QQ1ABC      JN45AB\r\n", ui::colors::kGreen, false, true}}) {
        SCOPED_TRACE(c.name);
        // The colour is set while the program starts, so each case needs a program, a folder and
        // dialogs of its own. The folder, platform and dialogs are declared before the App and so
        // outlive it.
        testing_support::TempDir fresh;
        sys::FakePlatform p;
        p.fake_program_folder.folder = fresh.path();
        // The clock says January 2026 while the tree is installed for January 2025. The ranking is
        // still found under 2025, so the month comes from the installed files and not from the
        // date.
        p.fake_clock.time = {2026, 1, 15, 10, 30, 0};
        shell_testing::install_tree(fresh.path(), "GENNAIO 2025");
        if (c.file) testing_support::write_bytes(fresh / "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla", c.content);
        ui::ScriptedDialogs d;
        if (c.told)
            d.expect_message(" file clssifica corrotto o non valido \r file: " +
                             (fresh / "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla").string());
        shell::App program(shell::profile_144(), p, d);
        program.start();
        program.month_window().OK_mese.click();
        EXPECT_TRUE(d.all_answered());
        // The options window has not been answered yet: the button's colour is already settled
        // once the month is confirmed.
        auto& checks = program.checks_window();
        EXPECT_EQ(checks.Option3.back_color(), c.colour);
        EXPECT_EQ(checks.La_info.is_visible(), c.notice);
        EXPECT_TRUE(checks.Frame1.is_visible());
    }
}

// Leaving is refused for a pending sort before a check in progress, as the case with both set
// shows. The case that leaves comes last because it replaces the options file, whose old content
// proves in the others that nothing was saved.
TEST_F(MainWindowTest, ChecksWindowExitRefusesWhileASortOrACheckIsPending) {
    struct Case {
        int sort_pending, check_in_progress;
        const char* refusal;  // nullptr: the window is left
    };
    auto& m = started(true);
    // Written after the start, so the program has read its real options and this text only serves
    // to show whether the exit writes the file.
    write("OrvikKVX.ini", "old\r\n");
    for (const Case& c : std::vector<Case>{{1, 0, " DEVI SALVARE E ORDINARE LA CLASSIFICA PRIMA DI USCIRE"},
                                           {1, 1, " DEVI SALVARE E ORDINARE LA CLASSIFICA PRIMA DI USCIRE"},
                                           {0, 1, " Devi finire il controllo in atto prima di uscire "},
                                           {0, 0, nullptr}}) {
        SCOPED_TRACE(c.refusal ? c.refusal : "leaves");
        m.controlla_locatori_Click();
        auto& checks = app().checks_window();
        // Set after the window is opened, so that opening it cannot have changed them.
        app().shared.RankingSortPending = c.sort_pending;
        app().shared.CheckInProgress = c.check_in_progress;
        app().shared.ChecksLeftFlag = 0;
        checks.settle();
        if (c.refusal) dialogs.answer_message(ui::MsgResult::No);  // the check is not abandoned
        checks.torna_menu.press_key(ui::keys::kEscape);  // ESC acts as "Exit - torna menu "
        if (c.refusal) {
            // The refusal, and the question whether to abandon the check instead.
            const std::string said = dialogs.messages().back();
            // rfind with position 0 can match only at the beginning, so this asks that the message
            // starts with the refusal; the question follows in the same message.
            EXPECT_EQ(said.rfind(c.refusal, 0), 0u) << said;
            EXPECT_NE(said.find("Vuoi abbandonare il controllo"), std::string::npos) << said;
        }
        EXPECT_EQ(checks.is_visible(), c.refusal != nullptr);
        EXPECT_EQ(m.is_visible(), c.refusal == nullptr);
        EXPECT_EQ(app().shared.ChecksLeftFlag, c.refusal ? 0 : 1);
        EXPECT_EQ(read("OrvikKVX.ini") == "old\r\n", c.refusal != nullptr);
        EXPECT_TRUE(dialogs.all_answered());
    }
}

TEST_F(MainWindowTest, ChecksWindowExitRestoresTheFrameCaptionAndReadiesTheIntake) {
    auto& m = started(true);
    write("03 Log da inserire/2IT_QQ1ABC.edi", "x");
    write("03 Log da inserire/2IT_QQ2XYZ.edi", "x");
    m.controlla_locatori_Click();
    auto& checks = app().checks_window();
    // A caption as it stands while a ranking is shown, with category and band at its end. Leaving
    // the window must take that ending off again.
    checks.Frame_Classifica_gene_banda.set_caption("Classifica generale di banda  2IT - 144 MHz");
    // Each value is set to the opposite of what the exit should leave, so none of the checks below
    // passes by default.
    m.Ins_auto.set_value(1);
    m.turbo.set_value(1);
    m.Check_AUT_entry.set_value(0);
    m.Inserimento_OK.show();
    checks.torna_menu.click();
    EXPECT_EQ(checks.Frame_Classifica_gene_banda.caption(), "Classifica generale di banda");
    EXPECT_FALSE(m.Ins_auto.is_checked());
    EXPECT_TRUE(m.Check_AUT_entry.is_checked());
    EXPECT_FALSE(m.turbo.is_checked());
    EXPECT_FALSE(m.info_turbo.is_visible());
    EXPECT_FALSE(m.Inserimento_OK.is_visible());
    // The exit counts the waiting logs afresh, so that step 3 can be entered straight from here
    // with the right number.
    EXPECT_EQ(app().shared.InputLogCount, 2u);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&m.File1, &m.Ins_auto, &m.Check_AUT_entry, &m.turbo, &m.Text3,
                                                              &m.num_file2, &m.caricaedi, &m.NomeContest})
        EXPECT_TRUE(c->is_visible()) << c->name();
}

TEST_F(MainWindowTest, ReadButtonKeysStartTheReader) {
    auto& m = started();
    write("03 Log da inserire/2IT_QQ1ABC.edi", "[REG1TEST;1]\r\n");
    m.Inserire_log_Click();
    // Changed without running the box's own handler, so that only the value the reader looks at is
    // different.
    m.Check_AUT_entry.set_value(0, ui::AllowCallback::No);  // the reader then asks for the log
    struct Case { int key; int shift; bool reads; };
    for (const Case& c : std::vector<Case>{{'A', 0, true},                  // "a" typed
                                           {'A', ui::kShiftMask, true},     // "A" typed
                                           {ui::keys::kF5, 0, true},        // F5, on its release
                                           {'B', 0, false},
                                           {ui::keys::kF1, 0, false}}) {
        SCOPED_TRACE(c.key);
        dialogs.clear_transcript();
        // The open dialog is the sign that the reader started; cancelling it ends the reading
        // there, so the next key meets the same state. For the other keys nothing is queued, and a
        // dialog would be unexpected.
        if (c.reads) dialogs.cancel_open();
        m.caricaedi.press_key(c.key, c.shift);
        ASSERT_EQ(dialogs.transcript().size(), c.reads ? 1u : 0u);
        if (c.reads) {
            EXPECT_EQ(dialogs.transcript()[0].kind, ui::DialogKind::OpenFile);
        }
    }
    EXPECT_TRUE(dialogs.all_answered());
}

// Runs outside the fixture because it builds one program for each of the two bands, with a tree
// installed under that band's own category code.
TEST(MainWindowDesign, TheCategoryButtonWaitsForAFlaggedReadAndTheChooserListsTheBandsCode) {
    for (const shell::BandProfile* profile : {&shell::profile_144(), &shell::profile_432()}) {
        SCOPED_TRACE(profile->BandCode);
        testing_support::TempDir dir;
        sys::FakePlatform platform;
        platform.fake_program_folder.folder = dir.path();
        shell_testing::install_tree(dir.path(), "GENNAIO 2025", shell_testing::kDefaultOptions, profile->BandCode);
        ui::ScriptedDialogs dialogs;
        shell::App program(*profile, platform, dialogs);
        program.start();
        program.month_window().OK_mese.click();
        program.config_window().Command2.click();
        shell::MainWindow& m = program.main_window();
        EXPECT_FALSE(m.Aggiorna.is_enabled());
        EXPECT_EQ(m.Aggiorna.tool_tip(), "Scegli la categoria e conferma");
        // A click on a disabled control throws, as a user could not make it. The button's handler
        // therefore never runs in this state.
        EXPECT_THROW(m.Aggiorna.click(), ui::NotReachable);
        // The band's code is expected twice in the chooser, so both entries lead to the same
        // category.
        EXPECT_EQ(m.newcate.items(), (std::vector<std::string>{profile->BandCode, profile->BandCode}));
        EXPECT_EQ(m.newcate.text(), profile->BandCode);
        // No dialog was scripted, so the start, the month and the options must pass without a
        // message on either band.
        EXPECT_TRUE(dialogs.all_answered()) << ::testing::PrintToString(dialogs.messages());
    }
}
