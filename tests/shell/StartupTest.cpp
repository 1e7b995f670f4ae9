// StartupTest.cpp — the start-up sequence, the month window and the options, run headless.
#include "PeakMemory.h"
#include "ShellFixture.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "checks/ChecksWindow.h"
#include "records/RankingRecords.h"
#include "shell/ConfigWindow.h"
#include "shell/InfoWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"

using shell_testing::ShellTest;

namespace {
// Message texts break their lines with a lone CR, while the data files written by these tests
// mostly end theirs with CR LF.
const char CR = '\r';
// One single message, not several: the lines that look blank hold runs of three or five spaces,
// and they belong to the text just as the words do.
const std::string kFirstRun =
    base::ansi(" ATTENZIONE,  questa sembra essere la prima esecuzione del programma. ") + CR +
    " Se cosi fosse, esci dal programma e : " + CR + "     " + CR +
    " 1) metti i log degli italiani senza rinominarli nella cartella: " + CR + "                 01 Log da RICALCOLARE" + CR +
    "   " + CR + " 2) esegui nuovamente il programma." + CR + "   " + CR +
    base::ansi(" se non è la prima volta, allora sono mancanti alcuni file.");
}  // namespace

// Nothing is installed in the test folder beforehand. start() gives true when the start-up itself
// ends the program and false when it leaves the program running with its windows, and the tests
// below read it the same way.
TEST_F(ShellTest, FirstRunCreatesTheTreeAndEnds) {
    dialogs.expect_message(kFirstRun).expect_message(" PROGRAMMA TERMINATO");
    EXPECT_TRUE(start());
    // The folders must exist although the program ends, since the text tells the user to put logs
    // in one of them and start again. The streamed name tells which folder is absent when the
    // check fails.
    for (const char* f : {"Trofeo_Zenta", "Trofeo_Zenta/2IT", "Trofeo_Zenta/Log errati", "Trofeo_Zenta/Log doppi",
                          "Trofeo_Zenta/Log da ricontrollare", "01 Log da RICALCOLARE", "02 Log ricalcolati", "03 Log da inserire"})
        EXPECT_TRUE(std::filesystem::is_directory(dir / f)) << f;
    // Only the last message, the one saying that the program has ended, is checked for its icon.
    EXPECT_EQ(dialogs.transcript().back().icon, ui::MsgIcon::Critical);
    EXPECT_TRUE(dialogs.all_answered());
}

// An options file without the folders takes another path than an empty folder: the sequence goes
// on through the month window and the options summary, and the program ends only when the
// summary's OK is clicked.
TEST_F(ShellTest, FirstRunWithOptionsFileShowsTheMonthWindowThenEndsAtTheSummaryOk) {
    // These eight values are the same as those the summary's OK writes when there is no options
    // file, so this start runs on the defaults.
    write("OrvikKVX.ini", "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
    EXPECT_FALSE(start());
    auto& main = app().main_window();
    EXPECT_FALSE(main.restore_1KM->is_enabled());
    EXPECT_FALSE(main.Rinomina_ita->is_enabled());
    auto& month = app().month_window();
    EXPECT_TRUE(month.is_visible());
    // While the month window waits for its answer the main window is disabled, which keeps the
    // user from starting a step before a month is set.
    EXPECT_FALSE(main.is_enabled());
    month.Combo_anno.set_text("2026");
    month.OK_mese.click();
    EXPECT_TRUE(app().config_window().is_visible());
    // The message is scripted just before the click that raises it. The click runs inside
    // ends_program because it does not return normally to a running program: it ends it.
    dialogs.expect_message(" Questa era la prima volta che inizializzavi il programma" + std::string(1, CR) +
                           a(" Le directory sono state create ed è necesario riavviare il programma.") + CR +
                           " Programma Terminato. Riavvia");
    EXPECT_TRUE(ends_program([&] { app().config_window().Command2.click(); }));
}

// The same window is used twice: a refused February first, then January, which carries the
// sequence on to the options summary.
TEST_F(ShellTest, SecondRunAsksTheMonthAndAcceptsJanuaryOnly) {
    make_installed_tree();
    EXPECT_FALSE(start());
    auto& month = app().month_window();
    ASSERT_TRUE(month.is_visible());
    EXPECT_EQ(month.Combo_mese.text(), "Gennaio ");  // the PC date is in January
    // List index 1 is the second month. The year is set as well, so the month alone is the reason
    // for the refusal.
    month.Combo_mese.set_list_index(1);               // "Febbraio "
    month.Combo_anno.set_text("2025");
    dialogs.expect_message(" Il contest Zenta si svolge solo a gennaio");
    month.OK_mese.click();
    // The refusal must come before anything is written; otherwise the next start would find a
    // month that the contest does not have.
    EXPECT_FALSE(exists("Trofeo_Zenta/mese_verifica.dat"));
    EXPECT_TRUE(month.is_visible());

    // The year typed before the refusal is still in its box, so only the month is put right before
    // the second click.
    month.Combo_mese.set_list_index(0);
    month.OK_mese.click();
    // The list text "Gennaio " and the year "2025" are stored as "GENNAIO 2025", in capitals with
    // one space between. Both files get the same line, because the next start compares them and
    // treats a difference as a mismatch.
    EXPECT_EQ(read("Trofeo_Zenta/mese_verifica.dat"), "GENNAIO 2025\r\n");
    EXPECT_EQ(read("Trofeo_Zenta/2IT/mese.dat"), "GENNAIO 2025\r\n");
    EXPECT_EQ(app().shared.CategoryMonth, "GENNAIO 2025");
    EXPECT_EQ(app().shared.MonthAssignedFlag, 1);
    EXPECT_FALSE(month.is_visible());
    EXPECT_EQ(app().main_window().caption(),
              "    O R V I K  Zenta VHF - by Qq0wqj  Ver. 2024-008     Zenta  GENNAIO 2025");
    auto& config = app().config_window();
    EXPECT_TRUE(config.is_visible());
    // Control passes from the month window to the summary without the main window being enabled in
    // between; only the summary's OK gives it back.
    EXPECT_FALSE(app().main_window().is_enabled());
    config.Command2.click();
    EXPECT_TRUE(app().main_window().is_enabled());
    // The flag used by the checks and the box on the checks window show the same option, so the
    // two are tested together after the OK.
    EXPECT_EQ(app().shared.HideOthersNilErrorsEnabled, 1);
    EXPECT_TRUE(app().checks_window().Check9->is_checked());
    EXPECT_TRUE(dialogs.all_answered());
}

// On a mismatch the sequence shows three messages, then asks for the month until the answer is
// usable, rewrites both files and ends, so the corrected month is met by a new start.
TEST_F(ShellTest, MonthToCheckIsTheLastLineAndAMismatchAsksAgainAndEnds) {
    make_installed_tree();
    // The first line equals the month in the 2IT folder and the last one does not. A reader that
    // took the first line would see no mismatch, so this content proves that the last line counts.
    write("Trofeo_Zenta/mese_verifica.dat", "GENNAIO 2024\r\nGENNAIO 2025\r\n");
    write("Trofeo_Zenta/2IT/mese.dat", "GENNAIO 2024\r\n");
    // The script follows the order of the sequence. "GENNAIO" has no year and brings the input box
    // back; "gennaio 2024" is accepted, and its lower case is turned into capitals before it is
    // stored.
    dialogs.expect_message(" il mese della categoria 2IT non coincide con il mese da controllare")
        .expect_message(" ATTENZIONE hai selezionato il mese di (GENNAIO 2025)" + std::string(1, CR) + std::string(29, ' ') +
                        CR + a(" Ma nelle directory il mese è GENNAIO 2024") + CR + "  " + CR +
                        a(" Il programma è terminato. Verifica le date dello Zenta."))
        .expect_message(" Correggi la data e riavia")
        .answer_input("GENNAIO")          // no year: asked again
        .answer_input("gennaio 2024");
    EXPECT_TRUE(start());
    // The file held two lines and now holds one: the answer replaces the content instead of being
    // added below it.
    EXPECT_EQ(read("Trofeo_Zenta/mese_verifica.dat"), "GENNAIO 2024\r\n");
    EXPECT_EQ(read("Trofeo_Zenta/2IT/mese.dat"), "GENNAIO 2024\r\n");
    EXPECT_TRUE(dialogs.all_answered());
}

// The three mismatch messages are answered without comparing their texts, which the test above
// already does. Cancelling the input leads to one more message and the end of the program, not to
// another question.
TEST_F(ShellTest, MismatchPromptCancelledEndsTheProgram) {
    make_installed_tree();
    write("Trofeo_Zenta/mese_verifica.dat", "GENNAIO 2025\r\n");
    write("Trofeo_Zenta/2IT/mese.dat", "GENNAIO 2024\r\n");
    dialogs.answer_message().answer_message().answer_message().cancel_input().expect_message(" programma terminato ");
    EXPECT_TRUE(start());
    EXPECT_TRUE(dialogs.all_answered());
}

// The file's presence is enough: its content is a single "x", which is no log at all, and the
// start-up still ends.
TEST_F(ShellTest, AFileWaitingForReviewEndsTheProgram) {
    make_installed_tree("GENNAIO 2025");
    write("Trofeo_Zenta/Log da ricontrollare/2IT_QQ1ABC.edi -_- log_errato.edi", "x");
    dialogs.expect_message(" La cartella ' Log da ricontrolalre ', contiene file. Verifica." + std::string(1, CR) +
                           " Eliminali se non sono file dello Zenta, se sono log errati correggili " + CR +
                           " e posizionali nella direcoty di competenza." + CR + " " + CR +
                           " se sono file da ricalcolare vanno in '01 Log da RICALCOLARE'" + CR +
                           " Se sono file spostati durante l' inserimento log, vanno in '03 Log da inserire'");
    EXPECT_TRUE(start());
}

TEST_F(ShellTest, MenuStatesFollowTheRankingAndTheWorkFolders) {
    // The first three fields describe the folder to build, a null name meaning that the work
    // folder stays empty. The others are the states expected in the main window after the start.
    struct Case {
        bool ranking;
        const char* recalc_file;
        const char* input_file;
        bool step1_checked, step1_enabled, step2_enabled, step2_checked, step3_checked, step4_enabled, step7_enabled, reader_shown;
    };
    // An empty work folder shows its step as done: with no files, steps 1 to 3 are checked. A log
    // to recalculate unchecks steps 1 and 2 and enables step 1. A log to insert unchecks steps 2
    // and 3 and shows the reader. Steps 4 and 7 depend on the ranking alone, and step 2 is enabled
    // in none of the four cases.
    for (const Case& c : std::vector<Case>{
             {false, nullptr, nullptr, true, false, false, true, true, false, false, false},
             {true, nullptr, nullptr, true, false, false, true, true, true, true, false},
             {true, nullptr, "2IT_QQ1ABC.edi", true, false, false, false, false, true, true, true},
             {false, "qq1abc.edi", nullptr, false, true, false, false, true, false, false, false},
         }) {
        // A new program on a new folder for each case.
        testing_support::TempDir fresh;
        // The platform and the dialogs are declared before the program that is given them, so they
        // are destroyed after it. Keep this order when adding objects here.
        sys::FakePlatform p;
        p.fake_program_folder.folder = fresh.path();
        ui::ScriptedDialogs d;
        shell_testing::install_tree(fresh.path(), "GENNAIO 2025");
        // A ranking with its header line and no entrants is enough to enable steps 4 and 7.
        if (c.ranking)
            testing_support::write_bytes(fresh / "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla",
                                         std::string(records::RankingHeader) + "\r\n");
        if (c.recalc_file) testing_support::write_bytes(fresh / "01 Log da RICALCOLARE" / c.recalc_file, "x");
        if (c.input_file) testing_support::write_bytes(fresh / "03 Log da inserire" / c.input_file, "x");
        shell::App program(shell::profile_144(), p, d);
        program.start();
        auto& m = program.main_window();
        // The loop runs the same checks for each case, so the trace is what tells which case a
        // failure belongs to.
        SCOPED_TRACE(std::string("ranking=") + (c.ranking ? "1" : "0") + " recalc=" + (c.recalc_file ? "1" : "0") +
                     " input=" + (c.input_file ? "1" : "0"));
        EXPECT_EQ(m.restore_1KM->is_checked(), c.step1_checked);
        EXPECT_EQ(m.restore_1KM->is_enabled(), c.step1_enabled);
        EXPECT_EQ(m.Rinomina_ita->is_enabled(), c.step2_enabled);
        EXPECT_EQ(m.Rinomina_ita->is_checked(), c.step2_checked);
        EXPECT_EQ(m.Inserire_log->is_checked(), c.step3_checked);
        EXPECT_EQ(m.controlla_locatori->is_enabled(), c.step4_enabled);
        EXPECT_EQ(m.CLA_mese_excel->is_enabled(), c.step7_enabled);
        EXPECT_EQ(m.caricaedi.is_visible(), c.reader_shown);
        EXPECT_EQ(m.File1.is_visible(), c.reader_shown);
        EXPECT_TRUE(d.all_answered());
    }
}

// An absent archive costs one message and a flag, and absent month files cost nothing: the
// category month stays empty and the month window asks for it. None of this ends the program.
TEST_F(ShellTest, MissingArchiveFileAndMissingMonthFilesAreNoErrors) {
    make_installed_tree();
    std::filesystem::remove(dir / "Orvik_book.bin");
    dialogs.expect_message(" L' archivio del programma " + a("è") + " assente," + std::string(1, CR) +
                           " i controlli risulteranno lunghi e imprecisi");
    EXPECT_FALSE(start());
    EXPECT_EQ(app().shared.CallArchiveMissing, 1);
    EXPECT_EQ(app().shared.CategoryMonth, "");
    EXPECT_TRUE(app().month_window().is_visible());
}

// Each case builds its own folder and program, so this test does without the shell fixture.
TEST(StartupArchiveTest, ArchiveFileMustReadAsOneLongLineOfAnySize) {
    struct Case {
        const char* what;
        std::string bytes;
        // Zero leaves the file as its bytes were written.
        std::uintmax_t sparse_size;  // the file made this long with zero bytes (one long line)
        bool valid;
    };
    // A lone CR ends a line, so the first case has two lines of 20 characters and is refused, and
    // the second has 1,048,576 line ends and nothing long. In the third, the same number of line
    // ends does not spoil the one long line. The last is one byte over the limit for reading a
    // file whole, so the check must not depend on such a read.
    for (const Case& c : std::vector<Case>{
             {"two long lines", std::string(20, 'a') + "\r" + std::string(20, 'b'), 0, false},
             {"no long line, only line ends", std::string(1 << 20, '\r'), 0, false},
             {"one long line among a million line ends", std::string(20, 'a') + std::string(1 << 20, '\r'), 0, true},
             {"one long line larger than any file read", "", base::kLargestReadFile + 1, true},
         }) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir fresh;
        shell_testing::install_tree(fresh.path(), "GENNAIO 2025");
        testing_support::write_bytes(fresh / "Orvik_book.bin", c.bytes);
        // Growing a file this way fills the added part with zero bytes, so no buffer of that size
        // has to be built in memory. None of those bytes is a line end, which makes the content
        // one line.
        if (c.sparse_size) std::filesystem::resize_file(fresh / "Orvik_book.bin", c.sparse_size);
        sys::FakePlatform p;
        p.fake_program_folder.folder = fresh.path();
        ui::ScriptedDialogs d;
        // A file that is not valid is reported and the start still returns: an end of the program
        // would leave start() as an exception and fail the test.
        if (!c.valid) d.expect_message("Attenzione il file Orvik_book.bin non " + base::ansi("è") + " un file valido");
        shell::App app(shell::profile_144(), p, d);
        app.start();
        EXPECT_TRUE(d.all_answered());
        // The streamed part is evaluated only when the check fails, that is when the list has an
        // element, so front() is not called on an empty list.
        EXPECT_TRUE(d.failures().empty()) << d.failures().front();
    }
}

// A category file larger than any contest makes is no file of the program's: the start-up names
// it, reads none of it, and goes on as without it.
TEST_F(ShellTest, ACategoryFileAboveTheReadLimitIsToldAndNotRead) {
    make_installed_tree("GENNAIO 2025");
    const std::string ranking = "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla";
    write(ranking, "");
    // One byte above the limit, which the message gives as 64 MB, so a test of "at least" or "more
    // than" at a wrong place would show up here.
    std::filesystem::resize_file(dir / ranking, base::kLargestReadFile + 1);
    dialogs.expect_message(a(" Il file ") + (dir / ranking).string() + "\r" +
                           a(" è troppo grande per essere un file del programma (il limite è 64 MB): non è stato letto.") +
                           "\r" + a(" Controlla il file: nessun altro file è stato modificato."));
    EXPECT_FALSE(start());
    EXPECT_TRUE(dialogs.all_answered());
    // The start goes on as if there were no ranking, so step 4 is not offered.
    EXPECT_FALSE(app().main_window().controlla_locatori->is_enabled());
}

// The counterpart of the test with 10,000 entrants further down: together they fix the limit
// between 10,000 and 10,001 lines.
TEST_F(ShellTest, TooManyEntrantsStopsTheSequenceBeforeTheMonthWindow) {
    make_installed_tree("GENNAIO 2025");
    std::string lines;
    // The same call is repeated on every line, so it is the number of lines that counts and not
    // the number of different calls.
    for (int i = 0; i < 10001; ++i) lines += "QQ1ABC\r\n";
    write("Trofeo_Zenta/2IT/2IT partecipanti.par", lines);
    dialogs.expect_message(" errore imprevisto numero: 9 nella linea : 2010 menu form principale Contatta l' autore del software_\r" +
                           a(" file con più di 10000 righe, non letto: ") + (dir / "Trofeo_Zenta/2IT/2IT partecipanti.par").string());
    EXPECT_FALSE(start());
    // Nothing of the refused file is kept, not even its first 10,000 lines. The unexpected error
    // stops the sequence but not the program, so start() gives false.
    EXPECT_EQ(app().shared.EntrantCount(), 0u);
    // The month window was never shown: the main window was not disabled for it.
    EXPECT_TRUE(app().main_window().is_enabled());
    EXPECT_TRUE(dialogs.all_answered());
}

// A ranking followed by 63 MB of line ends (under the read limit): its one row is read, the line
// ends cost no string each (they took 2.1 GB), and the start-up goes on to the month window with
// steps 4 and 7 offered; the month files of line ends are walked one line at a time. A ranking of
// more real rows than its table holds stops the start-up naming the file.
TEST_F(ShellTest, ARankingPaddedWithLineEndsIsReadForItsRowsWithinABoundOfMemory) {
    make_installed_tree("GENNAIO 2025");
    const std::string ranking = "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla";
    // 63 times 1,048,576 is 66,060,288 line ends. With the header that stays below 64 MB, which is
    // 67,108,864 bytes, so the file is read and not refused for its size.
    write(ranking, std::string(records::RankingHeader) + "\r\n" + std::string(63u << 20, '\r'));
    // Here the padding comes first: 20 MB of line ends stand before the month, which must still be
    // found as the last line.
    write("Trofeo_Zenta/mese_verifica.dat", std::string(20u << 20, '\r') + "GENNAIO 2025\r\n");
    EXPECT_FALSE(start());
    EXPECT_TRUE(dialogs.all_answered());
    // The one row is the header line; the line ends after it add none.
    EXPECT_EQ(app().shared.LogLineBuffer.count(), 1u);
    EXPECT_TRUE(app().main_window().controlla_locatori->is_enabled());
    EXPECT_TRUE(app().month_window().is_visible());
    testing_support::expect_peak_memory_within_bound();
}

TEST_F(ShellTest, ARankingOfMoreRowsThanItsTableStopsTheStartupNamingIt) {
    make_installed_tree("GENNAIO 2025");
    const std::string ranking = "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla";
    std::string rows;
    // The loop includes its upper bound, so it writes one row more than the table holds: 370,001
    // against the 370,000 named in the message.
    for (std::size_t i = 0; i <= base::kMostTableRows; ++i) rows += "x\r\n\r\n";
    write(ranking, rows);
    dialogs.expect_message(" errore imprevisto numero: 9 nella linea : 230 menu form principale Contatta l' autore del software_\r" +
                           a(" file con più di 370000 righe, non letto: ") + (dir / ranking).string());
    EXPECT_FALSE(start());
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_FALSE(app().main_window().controlla_locatori->is_enabled());
    // The error stops the sequence before the month window, and step 4 stays off because no
    // ranking was loaded.
    EXPECT_FALSE(app().month_window().is_visible());
}

// Exactly at the limit the list loads in full.
TEST_F(ShellTest, TenThousandEntrantsLoad) {
    make_installed_tree("GENNAIO 2025");
    std::string lines;
    for (int i = 0; i < 10000; ++i) lines += "QQ1ABC\r\n";
    write("Trofeo_Zenta/2IT/2IT partecipanti.par", lines);
    EXPECT_FALSE(start());
    EXPECT_EQ(app().shared.EntrantCount(), 10000u);
}

TEST_F(ShellTest, DateFormatAndOperatingSystemChecks) {
    make_installed_tree("GENNAIO 2025");
    platform.fake_clock.time = {2034, 1, 15, 10, 0, 0};
    // The message is answered whatever its text; the date it shows is looked up afterwards in the
    // recorded messages.
    dialogs.answer_message();
    EXPECT_TRUE(start());
    EXPECT_TRUE(base::contains(dialogs.messages().at(0), "16/01/2034") || base::contains(dialogs.messages().at(0), "15/01/2034"));
}

// No folders are installed, and yet the first-run text is not expected: the operating system is
// checked before it and ends the start-up.
TEST_F(ShellTest, WindowsXpIsRefused) {
    platform.fake_os.name = "Microsoft Windows XP Professional";
    dialogs.expect_message(" Rilevato Microsoft XP" + std::string(1, CR) + " Sistema operativo non idoneo" + CR +
                           " E' necesario almeno win 7 o superiore" + CR + " Programma terminato");
    EXPECT_TRUE(start());
}

// Options 7 and 8 exclude each other: the summary's boxes, colours and texts, the UNICI menu's
// marks and the flags of the checks all say the same one is on, whatever the two lines hold (line 8
// decides when it reads SI or NO); without an options file, the one the summary's OK will write.
TEST_F(ShellTest, OptionsPrecedenceTable) {
    struct Case {
        const char* file;  // nullptr: no options file (the first start)
        bool over2;        // option 7 on, else option 8
    };
    for (const Case& c : std::vector<Case>{
             {"NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nSI\r\nSI\r\n", false},
             {"NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nSI\r\nNO\r\n", true},
             {"NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n", false},
             {"NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nNO\r\n", true},
             {nullptr, false},
         }) {
        SCOPED_TRACE(c.file ? c.file : "no options file");
        testing_support::TempDir fresh;
        sys::FakePlatform p;
        p.fake_program_folder.folder = fresh.path();
        ui::ScriptedDialogs d;
        shell_testing::install_tree(fresh.path(), nullptr, c.file ? c.file : "");
        // install_tree is given a text for the options even in this case, so the file is removed
        // afterwards to be sure that the start meets none.
        if (!c.file) std::filesystem::remove(fresh.path() / "OrvikKVX.ini");
        shell::App program(shell::profile_144(), p, d);
        program.start();
        program.month_window().Combo_anno.set_text("2025");
        program.month_window().OK_mese.click();
        auto& config = program.config_window();
        // The arrays count from 0 and the options from 1: index 6 is option 7 and index 7 is
        // option 8.
        EXPECT_EQ(config.Check[6]->is_checked(), c.over2);
        EXPECT_EQ(config.Check[7]->is_checked(), !c.over2);
        // In this colour layout the lowest byte is red and the next one green, so an option that
        // is on shows green and one that is off shows red.
        EXPECT_EQ(config.Shape[6]->fill_color(), ui::Color::from_bgr(c.over2 ? 0x0000FF00u : 0x000000FFu));
        EXPECT_EQ(base::contains(config.OptionLabel[6]->text(), "DISATTIVATO"), !c.over2) << config.OptionLabel[6]->text();
        EXPECT_EQ(base::contains(config.OptionLabel[7]->text(), "DISATTIVATO"), c.over2) << config.OptionLabel[7]->text();
        // The summary is checked before this click and the flags after it, so in the case without
        // a file both the preview and the values then written are covered.
        if (!c.file) config.Command2.click();  // the options file made, with its defaults
        auto& checks = program.checks_window();
        EXPECT_EQ(checks.Check7->is_checked(), c.over2);
        EXPECT_EQ(checks.Check8->is_checked(), !c.over2);
        EXPECT_EQ(program.shared.HideOver2PresencesEnabled, c.over2 ? 1 : 0);
        EXPECT_EQ(program.shared.HideOver3PresencesEnabled, c.over2 ? 0 : 1);
    }
}

TEST_F(ShellTest, LowerCaseOptionsReadAsOffAndAnElevenLineFileIsRefused) {
    make_installed_tree();
    // Only "SI" in capitals turns an option on; "si" is not an error and reads as off.
    write("OrvikKVX.ini", "si\r\nsi\r\nsi\r\nsi\r\nsi\r\nsi\r\nsi\r\nsi\r\n");
    EXPECT_FALSE(start());
    app().month_window().Combo_anno.set_text("2025");
    app().month_window().OK_mese.click();
    auto& config = app().config_window();
    // Only the first six are tested, because options 7 and 8 exclude each other and one of them is
    // on whatever their lines hold.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(config.Check[static_cast<std::size_t>(i)]->is_checked()) << i;
    EXPECT_EQ(config.OptionLabel[1]->text(), "controllo NOT IN LOG, DISATTIVATO");
}

// Ten lines of fixed places: an eleventh line is refused naming the file; empty lines after the
// ten are no lines (an options file padded with line ends reads as its ten lines).
TEST_F(ShellTest, ElevenLineOptionsFileShowsTheUnexpectedErrorNamingIt) {
    make_installed_tree();
    std::string eleven;
    // The tenth line is empty and the eleventh holds "SI". An empty line with text after it keeps
    // its place, so the file has eleven lines; the line ends added below come after the last text
    // and do not count.
    for (int i = 0; i < 11; ++i) eleven += i == 9 ? "\r\n" : "SI\r\n";
    write("OrvikKVX.ini", eleven + "\r\n\r\r");
    // The options are not refused during the start-up: the file's error appears when the month
    // window's OK leads on to the summary.
    EXPECT_FALSE(start());
    app().month_window().Combo_anno.set_text("2025");
    dialogs.expect_message(" errore imprevisto numero: 9 nella linea : 0 FORM  OK   Contatta l' autore del software_0.0.8" +
                           a("\r file con più di 10 righe, non letto: ") + (dir / "OrvikKVX.ini").string());
    app().month_window().OK_mese.click();
    EXPECT_TRUE(dialogs.all_answered());
}

TEST_F(ShellTest, TenLineOptionsFileFollowedByEmptyLinesIsRead) {
    make_installed_tree();
    std::string ten;
    // Here the ninth line is the empty one and the tenth holds "SI", so the last place allowed is
    // in use and only line ends follow it.
    for (int i = 0; i < 10; ++i) ten += i == 8 ? "\r\n" : "SI\r\n";
    write("OrvikKVX.ini", ten + "\r\n\r\r\r\n");
    EXPECT_FALSE(start());
    app().month_window().Combo_anno.set_text("2025");
    app().month_window().OK_mese.click();
    EXPECT_TRUE(dialogs.all_answered());
    // OptionText counts its lines from 1: the eighth holds "SI", the ninth is the empty one.
    EXPECT_EQ(app().shared.OptionText(8), "SI");
    EXPECT_TRUE(app().config_window().is_visible());
}

TEST_F(ShellTest, SummaryOkCreatesAMissingOptionsFile) {
    make_installed_tree();
    std::filesystem::remove(dir / "OrvikKVX.ini");
    EXPECT_FALSE(start());
    app().month_window().Combo_anno.set_text("2025");
    app().month_window().OK_mese.click();
    app().config_window().Command2.click();
    // The defaults turn on options 2, 5, 6 and 8, and the flags below follow them: option 8 is on,
    // so option 7 is off.
    EXPECT_EQ(read("OrvikKVX.ini"), "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
    EXPECT_EQ(app().shared.HideOver3PresencesEnabled, 1);
    EXPECT_EQ(app().shared.HideOver2PresencesEnabled, 0);
}

TEST_F(ShellTest, InformationWindowShowsTheNewVersionOnlyUntilItsOk) {
    make_installed_tree("GENNAIO 2025");
    // The published "24-009" is above the "24-008" in use, which brings the message during the
    // start-up and fills the information window.
    platform.fake_http.serve("http://localhost/orvik/versione_orvik_zenta144.txt", "24-009");
    dialogs.expect_message(a(" ATTENZIONE , una nuova versione è disponibile. ") + CR + " versione in uso  0.0.8     Nuova versione  0.0.9" +
                           CR + a(" LA nuova versione è on line perchè sono stati riscontrati e corretti degli errori ") + CR +
                           a(" E' consigliato utilizzare sempre l' ultima versione disponibile."));
    EXPECT_FALSE(start());
    auto& info = app().info_window();
    EXPECT_EQ(info.lblTitle.text(), " NUOVA VERSIONE DISPONIBILE");
    EXPECT_EQ(info.lblVersion.text(), "Vers. in uso 0.0.8 New version 0.0.9");
    app().unload_info_window();
    // The window is asked for again because the first one has been unloaded; do not use the
    // earlier reference after that point. The new window shows the program's name and no version
    // notice.
    auto& again = app().info_window();
    EXPECT_EQ(again.lblTitle.text(), "orvik144");
    EXPECT_EQ(again.lblVersion.text(), "");
    EXPECT_EQ(again.Label_info.text(), "ORVIK Zenta VHF - 02 Gennaio 2024 - Ver. 24-008");
}

TEST_F(ShellTest, NewVersionCheckIsSilentOtherwise) {
    struct Case { const char* body; bool ping; bool serve; };
    // Silence has four causes: the same version, an older one, a newer one behind a reply that
    // takes too long, and no page to fetch. The third shows that the network test comes before the
    // comparison, since "24-009" would otherwise be announced.
    for (const Case& c : std::vector<Case>{{"24-008", true, true}, {"24-007", true, true}, {"24-009", false, true},
                                           {"", true, false}}) {
        testing_support::TempDir fresh;
        sys::FakePlatform p;
        p.fake_program_folder.folder = fresh.path();
        shell_testing::install_tree(fresh.path(), nullptr, "NO\r\n");
        if (!c.ping) p.fake_network.reply = sys::FakeNetwork::answered_in(1000);
        if (c.serve) p.fake_http.serve("http://localhost/orvik/versione_orvik_zenta144.txt", c.body);
        ui::ScriptedDialogs d;
        shell::App program(shell::profile_144(), p, d);
        program.start();
        EXPECT_TRUE(d.messages().empty()) << c.body;
        EXPECT_EQ(program.info_window().lblVersion.text(), "");
    }
}

TEST_F(ShellTest, WorkFoldersCountOrdinaryFilesWithOrWithoutExtension) {
    // The original listed "*.*", which also names a file without an extension, and skipped
    // sub-folders and hidden files.
    struct Case {
        // Folder and entry together give the one item added to an otherwise freshly installed
        // tree.
        const char* folder;
        const char* entry;
        bool is_folder;
        bool ends;           // the review folder's message ends the program
        bool step1_checked;  // "01 Log da RICALCOLARE" counts as empty
    };
    // A plain file counts with or without an extension, while a name starting with a dot and a
    // sub-folder do not. In the review folder a counted file ends the program; in the folder to
    // recalculate it only unchecks step 1.
    for (const Case& c : std::vector<Case>{{"Trofeo_Zenta/Log da ricontrollare", "notes", false, true, true},
                                           {"Trofeo_Zenta/Log da ricontrollare", "2IT_QQ1ABC.edi -_- x.edi", false, true, true},
                                           {"Trofeo_Zenta/Log da ricontrollare", ".directory", false, false, true},
                                           {"Trofeo_Zenta/Log da ricontrollare", "old", true, false, true},
                                           {"01 Log da RICALCOLARE", "QQ1ABC", false, false, false},
                                           {"01 Log da RICALCOLARE", ".hidden.edi", false, false, true}}) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.entry);
        testing_support::TempDir fresh;
        sys::FakePlatform p;
        p.fake_program_folder.folder = fresh.path();
        p.fake_clock.time = {2026, 1, 15, 10, 30, 0};
        shell_testing::install_tree(fresh.path());
        if (c.is_folder) std::filesystem::create_directories(fresh / c.folder / c.entry);
        else testing_support::write_bytes(fresh / c.folder / c.entry, "x");
        ui::ScriptedDialogs d;
        // The answer is scripted only where a message is due, so an unexpected message in the
        // other cases has no answer waiting for it.
        if (c.ends) d.answer_message();
        shell::App program(shell::profile_144(), p, d);
        bool ended = false;
        // Called directly, start() reports the end of the program by throwing ProgramEnded. It is
        // caught here because both outcomes are valid, depending on the case.
        try {
            program.start();
        } catch (const shell::ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends);
        // After an ended start the menu was not brought to its final state, so the step 1 mark is
        // compared only when the start returned.
        if (!ended) {
            EXPECT_EQ(program.main_window().restore_1KM->is_checked(), c.step1_checked);
        }
        EXPECT_TRUE(d.all_answered());
    }
}

TEST_F(ShellTest, PublishedVersionIsShownByItsFourthFifthAndLastCharacters) {
    struct Case {
        const char* published;
        const char* shown;
    };
    // "24-009" has 0 and 0 in fourth and fifth place and ends in 9, giving "0.0.9". "24-1" has no
    // fifth character, and its fourth is also its last, giving "1..1". "3" has only a last one,
    // giving "..3". A short text leaves gaps between the dots and is not refused.
    for (const Case& c : std::vector<Case>{{"24-009", "0.0.9"}, {"24-1", "1..1"}, {"3", "..3"}}) {
        SCOPED_TRACE(c.published);
        testing_support::TempDir fresh;
        sys::FakePlatform p;
        p.fake_program_folder.folder = fresh.path();
        p.fake_clock.time = {2026, 1, 15, 10, 30, 0};
        shell_testing::install_tree(fresh.path(), nullptr, "NO\r\n");
        p.fake_http.serve("http://localhost/orvik/versione_orvik_zenta144.txt", c.published);
        ui::ScriptedDialogs d;
        d.answer_message();
        shell::App program(shell::profile_144(), p, d);
        program.start();
        ASSERT_EQ(d.messages().size(), 1u);
        // The CR closes the searched text, so a longer version that merely starts with the
        // expected one does not match.
        EXPECT_TRUE(base::contains(d.messages()[0], std::string("     Nuova versione  ") + c.shown + '\r'));
        EXPECT_EQ(program.info_window().lblVersion.text(), std::string("Vers. in uso 0.0.8 New version ") + c.shown);
    }
}

TEST_F(ShellTest, WaitingLogsAreCountedInTheDigitsForm) {
    make_installed_tree("GENNAIO 2025");
    write("03 Log da inserire/2IT_QQ1ABC.edi", "x");
    write("03 Log da inserire/2IT_QQ1DEF.edi", "x");
    ASSERT_FALSE(start());
    EXPECT_EQ(app().main_window().num_file2.text(), "2");  // as every later count of the box
}

TEST_F(ShellTest, AMonthFileThatCannotBeRewrittenAfterAMismatchIsToldAndEndsTheProgram) {
    // Each round makes one stage of the file replacement fail, and the old content must survive
    // whichever stage it is.
    for (base::RewriteStep failing : {base::RewriteStep::Write, base::RewriteStep::Flush, base::RewriteStep::Rename}) {
        // The rounds share the fixture's folder, so the tree and both month files are set up again
        // each time.
        make_installed_tree();
        write("Trofeo_Zenta/mese_verifica.dat", "GENNAIO 2025\r\n");
        write("Trofeo_Zenta/2IT/mese.dat", "GENNAIO 2024\r\n");
        ui::ScriptedDialogs d;
        shell::App program(shell::profile_144(), platform, d);
        d.answer_message().answer_message().answer_message().answer_input("gennaio 2024");
        // The two files are replaced together through a journal: a refused rename is met first at the
        // journal's own, which is the file named.
        d.expect_message(" errore imprevisto numero: 75 nella linea : 470 menu form principale Contatta l' autore del software_\r file non scritto: " +
                         (dir / (failing == base::RewriteStep::Rename ? "Trofeo_Zenta/.month-files.journal" : "Trofeo_Zenta/mese_verifica.dat")).string());
        // The fault is set after the month files have been prepared, so that it hits only the
        // program's own writes. It ends with the round, before the next one prepares its files.
        base::RewriteFaultScope fault([&](base::RewriteStep step, const std::filesystem::path&) { return step == failing; });
        bool ended = false;
        try {
            program.start();
        } catch (const shell::ProgramEnded&) {
            ended = true;
        }
        // Unlike the refused entrant list, which leaves the program running, a month that cannot
        // be stored ends it.
        EXPECT_TRUE(ended);
        EXPECT_TRUE(d.all_answered()) << ::testing::PrintToString(d.failures());
        EXPECT_EQ(read("Trofeo_Zenta/mese_verifica.dat"), "GENNAIO 2025\r\n");  // whole, as it was
        // Both files keep their old months, so they still differ and the next start finds the same
        // mismatch again; one new and one old file would be a mixed state.
        EXPECT_EQ(read("Trofeo_Zenta/2IT/mese.dat"), "GENNAIO 2024\r\n");
    }
}
