// RecalcWindowTest.cpp — the recalculation window run headless: the golden run over a folder of
// received logs, the button's states, the exit and its deletions, the aborted and stopped runs.
#include <gtest/gtest.h>

#include "PrepFixture.h"
#include "base/DurableWrite.h"
#include "prep/RecalcWindow.h"
#include "prep/Recalculation.h"
#include "base/DurableWrite.h"
#include "shell/CrashRecovery.h"

using namespace prep_testing;

namespace {

const char CR = '\r';

std::vector<std::string> names_in(const fs::path& folder) { return base::list_files(folder, "*"); }

class RecalcWindowTest : public PrepTest {
protected:
    using PrepTest::PrepTest;

    prep::RecalcWindow& open_recalc() {
        app().main_window().restore_1KM->click();
        return app().recalc_window();
    }

    void drop_log(const std::string& name, const std::vector<std::string>& lines) {
        drop(kRecalcFolder, name, crlf(lines));
    }

    static std::vector<std::string> waiting_log() { return edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}); }

    // A log waiting in "01", a file left in "02": the start-up's notice, the window's warning, the
    // run blocked, and an exit without a run that deletes nothing.
    void check_left_over(const std::string& left_over, const std::string& warning) {
        drop_log("qq1ab.edi", waiting_log());
        drop(kRecalculatedFolder, "old.edi", left_over);
        dialogs.answer_message();  // the start-up's notice of two non-empty folders
        start_program();
        dialogs.expect_message(warning);
        auto& w = open_recalc();
        EXPECT_EQ(w.num_file.text(), "1");
        EXPECT_FALSE(w.rinomina.is_enabled());
        EXPECT_EQ(w.rinomina.back_color(), ui::colors::kWhite);
        EXPECT_EQ(w.vb6file.file_name(), "qq1ab.edi");
        // Exit without a run: nothing deleted; step 1 open again since logs wait; step 2 open.
        w.torna_menu.click();
        auto& main = app().main_window();
        EXPECT_EQ(files_in(kRecalcFolder), std::vector<std::string>{"qq1ab.edi"});
        EXPECT_EQ(files_in(kRecalculatedFolder), std::vector<std::string>{"old.edi"});
        EXPECT_FALSE(main.restore_1KM->is_checked());
        EXPECT_TRUE(main.restore_1KM->is_enabled());
        EXPECT_TRUE(main.Rinomina_ita->is_enabled());
        EXPECT_TRUE(dialogs.all_answered());
    }
};

class RecalcWindow432Test : public RecalcWindowTest {
protected:
    RecalcWindow432Test() : RecalcWindowTest(shell::profile_432()) {}
};

}  // namespace

TEST_F(RecalcWindowTest, GoldenRunRewritesTheGoodLogsAndMovesEveryRefusedOne) {
    const fs::path fixtures = kFixtures / "recalc";
    for (const auto& name : names_in(fixtures / "received"))
        drop(kRecalcFolder, name, testing_support::read_bytes(fixtures / "received" / name));
    start_program();
    auto& w = open_recalc();
    EXPECT_EQ(w.num_file.text(), "10");
    EXPECT_TRUE(w.rinomina.is_enabled());
    EXPECT_EQ(w.rinomina.back_color(), ui::colors::kGreen);
    EXPECT_EQ(w.caption(), "O R V I K  KVX  by qq0wqj    Ver. 2024-008    Ripristina 1 punto a KM   ");

    // The screening, in name order; then the rewrite's section-line notices.
    dialogs.expect_message(" ATTENZIONE " + std::string(1, CR) + " il log di \"r1_sup.edi\"" +
                           a(" è stato scritto con un programma obsoleto,") + CR +
                           a(" del quale si è a conoscenza dell' errore prodotto. ") + CR +
                           " Il programma crea sulla terza riga un scritta supplementare che non deve esserci" + CR +
                           " elimina la terza riga con la scritta '-SUP' dell' intestazione" + CR + "  " + CR +
                           " riga 1    [REG1TEST;1]" + CR + " riga 2    TName=Trofeo Zenta" + CR + " riga 3    -SUP" + CR +
                           " riga 4    PCall=QQ1SUP" + CR + " riga 5    PWWLo=JN45AB" + CR + "  " + CR +
                           " Elimina la riga 3, salva e ripeti procedura")
        .answer_message()  // separators
        .expect_message(" Il Locatore di QQ1OWN" + a(" è errato ") + "JN45AZ" + CR +
                        " programma terminato - controlla log e ripeti procedura")
        .expect_message(a("Il locatore del QSO n° 2 nel log di r5_qsoloc.edi") + CR + " risulta essere \"JN45\"" +
                        a("   probabilmente è SBAGLIATO.") + CR + std::string(21, ' ') + CR +
                        " Controlla numeri e lettere. Non ci possono essere numeri oltre ai due centrali," + CR +
                        " verifica la lettera O con lo zero 0, " + CR +
                        " le lettere valide sono: da AA a XX. Non sono validi le lettere Y e Z." + CR +
                        " Forse manca qualche punto e virgola." + CR + a(" Il file è stato spostato. Correggi locatore qso") +
                        "2" + CR + "  ")
        .expect_message(" A T T E N Z I O N E !!!!" + std::string(1, CR) + a(" Il nominativo del log è italiano (") +
                            "I/QQ5AAA" + a(") ma il locatore dichiarato NON è in italia.") + CR +
                            a(" Il locatore dichiarato è : ") + "JO40AA   Gli squares italiani sono solo JN o JM." + CR +
                            "  " + CR + " Vuoi confermare questo locatore ?" + CR + "    " + CR +
                            " SI = avanti         NO = sposta il file ",
                        ui::MsgResult::Yes)
        .expect_message(a(" Se confermi il locatore questo log NON può") + CR + " partecipare alla classifica italiana")
        .answer_message(ui::MsgResult::No)
        .expect_message(" File spostato ")
        .answer_message()  // colon of good_a
        .answer_message()  // full stop of good_b
        .expect_message(" finito")
        .expect_message(" Attenzione , sono stati spostati alcuni file perche non corretti" + std::string(1, CR) +
                        " Controlla nella directory  'Log da ricontrollare' i file da correggere");
    w.rinomina.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    const auto& t = dialogs.transcript();
    ASSERT_EQ(t.size(), 12u);
    EXPECT_TRUE(base::starts_with(t[1].text, " il log di " + (root() / kRecalcFolder / "r2_sep.edi").string() +
                                                 a(" è errato non è possibile elaborarlo")));
    EXPECT_NE(t[1].text.find(" Nel qso 2 sotto elencato ci sono 13 punti e virgola al posto di 14."), std::string::npos);
    EXPECT_EQ(t[3].icon, ui::MsgIcon::Critical);
    EXPECT_EQ(t[3].title, " LOCATORE ERRATO");
    EXPECT_EQ(t[4].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(t[4].title, " Conferma Locatore ");
    EXPECT_EQ(t[7].icon, ui::MsgIcon::Critical);

    // Byte-exact results.
    EXPECT_EQ(names_in(root() / kRecalculatedFolder), names_in(fixtures / "recalculated"));
    for (const auto& name : names_in(fixtures / "recalculated"))
        EXPECT_EQ(get(std::string(kRecalculatedFolder) + "/" + name),
                  testing_support::read_bytes(fixtures / "recalculated" / name))
            << name;
    EXPECT_EQ(names_in(root() / kReviewFolder), names_in(fixtures / "review"));
    for (const auto& name : names_in(fixtures / "review"))
        EXPECT_EQ(get(std::string(kReviewFolder) + "/" + name), testing_support::read_bytes(fixtures / "review" / name))
            << name;
    EXPECT_EQ(get("Trofeo_Zenta/file_non_corretti.dat"), testing_support::read_bytes(fixtures / "file_non_corretti.dat"));

    // Nothing lost: every received log is rewritten or waits for review.
    for (const auto& name : names_in(fixtures / "received")) {
        bool found = base::file_exists(root() / kRecalculatedFolder, name);
        for (const auto& review : names_in(root() / kReviewFolder)) found = found || base::starts_with(review, name + " ");
        EXPECT_TRUE(found) << name;
    }

    // After the run: the button blocked, the notice shown, and the exit clears the input folder.
    EXPECT_FALSE(w.rinomina.is_enabled());
    EXPECT_EQ(w.rinomina.back_color(), ui::colors::kWhite);
    EXPECT_TRUE(w.Label1.is_visible());
    EXPECT_EQ(w.Label1.caption(), a("Esegui opzione 2  della lista del  'Menù di controllo'"));
    EXPECT_EQ(w.Text1.text(), "3");
    EXPECT_EQ(w.num_file.text(), "3") << "the logs the input folder holds, the refused ones moved out";
    EXPECT_EQ(w.RecalcRunCompleted, 1);
    EXPECT_EQ(files_in(kRecalcFolder), (std::vector<std::string>{"good_a.edi", "good_b.edi", "good_c.edi"}));
    w.torna_menu.click();
    EXPECT_TRUE(files_in(kRecalcFolder).empty());
    auto& main = app().main_window();
    EXPECT_FALSE(w.is_visible());
    EXPECT_TRUE(main.is_visible());
    EXPECT_TRUE(main.restore_1KM->is_checked());
    EXPECT_FALSE(main.restore_1KM->is_enabled());
    EXPECT_TRUE(main.Rinomina_ita->is_enabled());
}

TEST_F(RecalcWindowTest, EmptyInputFolderBlocksTheRun) {
    start_program();
    auto& main = app().main_window();
    ASSERT_FALSE(main.restore_1KM->is_enabled());  // the start-up closed step 1
    main.restore_1KM_Click();
    auto& w = app().recalc_window();
    EXPECT_EQ(w.num_file.text(), "0");
    EXPECT_FALSE(w.rinomina.is_enabled());
    EXPECT_EQ(w.rinomina.back_color(), ui::colors::kWhite);
    EXPECT_EQ(w.vb6file.list_index(), -1);
    w.torna_menu.click();
    EXPECT_TRUE(main.restore_1KM->is_checked());
    EXPECT_FALSE(main.restore_1KM->is_enabled());
    EXPECT_FALSE(main.Rinomina_ita->is_enabled());  // "02 Log ricalcolati" is empty
    EXPECT_TRUE(dialogs.all_answered());
}

// Logs left in "02 Log ricalcolati" block the run. Emptying that folder is advised only when its
// logs are rewrites of logs still waiting (a run stopped before its exit deleted anything): a log
// there that is not (received since) is its only copy, and the message leads to steps 2 and 3.
TEST_F(RecalcWindowTest, RecalculatedLogsLeftOverBlockTheRun) {
    const std::string rewrite = crlf(prep::RecalculateLog(waiting_log(), "qq1ab.edi", [](const std::string&) {}));
    check_left_over(rewrite, "La cartella ' Log ricalcolati', NON " + a("è") + " vuota. " + std::string(1, CR) +
                                 " elimina i file, altrimenti si mischiano i file nuovi con i vecchi.");
}

TEST_F(RecalcWindowTest, RecalculatedLogsOfNoWaitingLogAreNotToBeDeleted) {
    check_left_over("x\r\n", "La cartella ' Log ricalcolati', NON " + a("è") + " vuota. " + std::string(1, CR) +
                                  " I suoi log non sono in '01 Log da RICALCOLARE': non eliminarli." + std::string(1, CR) +
                                  " Esci ed esegui prima le opzioni 2 e 3 del 'Men" + a("ù") + " di controllo'.");
}

TEST_F(RecalcWindowTest, ProgramFolderInsideAWorkFolderBlocksTheRun) {
    platform.fake_program_folder.folder = dir / kInputFolder / "Orvik";
    drop_log("qq1ab.edi", edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
    start_program();
    auto& w = open_recalc();
    EXPECT_EQ(w.num_file.text(), "1");
    EXPECT_FALSE(w.rinomina.is_enabled());
}

TEST_F(RecalcWindowTest, ExitAfterARunDeletesOnlyTheReceivedLogs) {
    drop_log("qq1ab.edi", edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
    drop(kRecalcFolder, "notes.txt", "kept\r\n");
    start_program();
    auto& w = open_recalc();
    dialogs.expect_message(" finito");
    w.rinomina.click();
    EXPECT_TRUE(base::file_exists(root() / kRecalculatedFolder, "qq1ab.edi"));
    w.torna_menu.click();
    EXPECT_EQ(files_in(kRecalcFolder), std::vector<std::string>{"notes.txt"});
    auto& main = app().main_window();
    EXPECT_FALSE(main.restore_1KM->is_checked());  // another file still waits
    EXPECT_TRUE(main.restore_1KM->is_enabled());
    // Opened again, the window is as it was left (the main window warns of the rewritten log).
    dialogs.answer_message();
    main.restore_1KM->click();
    EXPECT_FALSE(w.rinomina.is_enabled());
    EXPECT_TRUE(w.Label1.is_visible());
    EXPECT_TRUE(dialogs.all_answered());
}

// The exit's journal that the disk does not let go once the logs are deleted: the manager is told
// that they are deleted (never that the log was left untouched) and that the next start removes
// the journal, which it then does.
TEST_F(RecalcWindowTest, AnExitJournalThatCannotBeRemovedIsToldAsWhatIsSo) {
    drop_log("qq1ab.edi", edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
    start_program();
    auto& w = open_recalc();
    dialogs.expect_message(" finito");
    w.rinomina.click();
    const fs::path journal = root() / "Trofeo_Zenta" / ".recalc-exit.journal";
    {
        base::RewriteFaultScope disk([&](base::RewriteStep step, const fs::path& target) {
            return step == base::RewriteStep::Remove && target == journal;
        });
        dialogs.answer_message();
        w.torna_menu.click();
    }
    ASSERT_TRUE(dialogs.all_answered());
    const std::string told = dialogs.messages().back();
    EXPECT_TRUE(base::contains(told, journal.string())) << told;
    EXPECT_FALSE(base::contains(told, a("Il log non è stato modificato"))) << told;
    EXPECT_TRUE(base::contains(told, a("sono stati cancellati"))) << told;
    EXPECT_TRUE(files_in(kRecalcFolder).empty());
    EXPECT_TRUE(fs::exists(journal));
    shell::recover_after_crash(app());
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(base::file_exists(root() / kRecalculatedFolder, "qq1ab.edi"));
}

// A journal of the exit that the start refused and the manager did not move away: the exit never
// writes over it. It is told naming it, with the way on; the received log stays and the window
// with it; moved away, the exit goes on.
TEST_F(RecalcWindowTest, ARefusedExitJournalIsNeverWrittenOver) {
    drop_log("qq1ab.edi", edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
    start_program();
    auto& w = open_recalc();
    dialogs.expect_message(" finito");
    w.rinomina.click();
    const fs::path journal = root() / "Trofeo_Zenta" / ".recalc-exit.journal";
    exit_over_a_refused_journal(w.torna_menu, journal, "premi di nuovo 'Esci'");
    EXPECT_EQ(files_in(kRecalcFolder), std::vector<std::string>{"qq1ab.edi"});
    EXPECT_TRUE(w.is_visible());

    fs::rename(journal, root() / "forged.journal");
    w.torna_menu.click();
    EXPECT_TRUE(files_in(kRecalcFolder).empty());
    EXPECT_TRUE(base::file_exists(root() / kRecalculatedFolder, "qq1ab.edi"));
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(w.is_visible());
}

TEST_F(RecalcWindowTest, MissingHeaderKeyEndsTheProgramAndKeepsTheLogs) {
    drop_log("a_bad.edi", edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN4")}));
    auto no_exch = edi_log("PCall=QQ1CD", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")});
    no_exch[5] = "PExc=";
    drop_log("b_noexch.edi", no_exch);
    drop_log("c_good.edi", edi_log("PCall=QQ1EF", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
    start_program();
    auto& w = open_recalc();
    dialogs.answer_message()  // a_bad: QSO locator
        .expect_message(" Attenzione nel log di b_noexch.edi manca la riga numero 6  PExch=" + std::string(1, CR) +
                        " Programma terminato. Esci e correggi");
    EXPECT_TRUE(ends_program([&] { w.rinomina.click(); }));
    EXPECT_EQ(files_in(kRecalcFolder), (std::vector<std::string>{"b_noexch.edi", "c_good.edi"}));
    EXPECT_EQ(files_in(kReviewFolder), std::vector<std::string>{"a_bad.edi - qso 1 con locatore non valido.edi"});
    EXPECT_EQ(get("Trofeo_Zenta/file_non_corretti.dat"), "a_bad.edi\r\n");
    EXPECT_TRUE(files_in(kRecalculatedFolder).empty());
    EXPECT_TRUE(dialogs.all_answered());
}

TEST_F(RecalcWindowTest, ScreeningStoppedByAnUnexpectedErrorRewritesNothing) {
    drop_log("a_good.edi", edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
    // Records before any locator line: the own locator test meets no locator (invalid argument).
    // The message quotes the call of the last record split, which the previous log left.
    drop(kRecalcFolder, "b_early.edi",
         crlf({"[REG1TEST;1]", "PCall=QQ1CD", "[QSORecords;1]", qso("QQ2AB", "JN55AA"), "PWWLo=JN45AB", "[END;]"}));
    drop_log("c_good.edi", edi_log("PCall=QQ1EF", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
    start_program();
    auto& w = open_recalc();
    dialogs.expect_message(" Errore imprevisto numero: 5 nella linea : 114 Rest 1Km   call= QQ2AB  selezionato = " +
                           (root() / kRecalcFolder / "b_early.edi").string());
    w.rinomina.click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_TRUE(files_in(kRecalculatedFolder).empty());  // not even the log that passed
    EXPECT_EQ(files_in(kRecalcFolder).size(), 3u);
    EXPECT_TRUE(w.rinomina.is_enabled());  // the controls stay as they were
    EXPECT_EQ(w.RecalcRunCompleted, 0);
    w.torna_menu.click();
    EXPECT_EQ(files_in(kRecalcFolder).size(), 3u);
}

TEST_F(RecalcWindow432Test, InvalidArgumentAbortsTheRunAndKeepsWhatEarlierRunsLeft) {
    drop_log("a_good.edi", edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
    const std::string aside = "z.edi - prima riga non corretta o riga vuota.txt";
    drop(kRecalcFolder, "b_early.edi",
         crlf({"[REG1TEST;1]", "PCall=QQ1CD", "[QSORecords;1]", qso("QQ2AB", "JN55AA"), "PWWLo=JN45AB", "[END;]"}));
    start_program();
    // A log the renaming set aside: its only copy.
    drop(kRecalculatedFolder, aside, "x\r\n");
    dialogs.answer_message();  // the main window's notice: that folder is not empty
    auto& w = open_recalc();
    EXPECT_EQ(w.name(), "KVX70_14_restore_1km");
    dialogs.expect_message(" Attenzione il log di b_early.edi ha un problema " + std::string(1, CR) +
                           a(" non è possibile elaborarlo. controlla che sia un file edi non manipolato") + CR + " " + CR +
                           " esci controlla e riprova");
    w.rinomina.click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_FALSE(w.rinomina.is_enabled());
    EXPECT_TRUE(w.Label1.is_visible());
    EXPECT_EQ(w.Label1.back_color(), ui::Color::from_bgr(0x0080FFFFu));
    EXPECT_EQ(w.Label1.caption(), " Procedura interrotta, esci e correggi/elimina il log di    b_early.edi");
    EXPECT_EQ(files_in(kRecalculatedFolder), std::vector<std::string>{aside});
    EXPECT_EQ(w.RecalcRunCompleted, 0);
    // The exit keeps the received logs and opens step 1 again; the button stays blocked.
    w.torna_menu.click();
    EXPECT_EQ(files_in(kRecalcFolder).size(), 2u);
    auto& main = app().main_window();
    EXPECT_TRUE(main.restore_1KM->is_enabled());
    dialogs.answer_message();
    main.restore_1KM->click();
    EXPECT_FALSE(w.rinomina.is_enabled());
}

// The window opens with the focus on its command, not in the count box.
TEST_F(RecalcWindowTest, OpensWithTheFocusOnItsCommand) {
    drop_log("qq1ab.edi", edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
    start_program();
    auto& w = open_recalc();
    ASSERT_TRUE(w.rinomina.is_enabled());
    EXPECT_TRUE(w.rinomina.has_focus()) << (w.focused() ? w.focused()->name() : "nothing focused");
}

TEST_F(RecalcWindowTest, EveryControlFitsTheWindow) {
    start_program();
    EXPECT_EQ(controls_outside(app().recalc_window()), std::vector<std::string>{});
}

TEST_F(RecalcWindow432Test, EveryControlFitsTheWindow) {
    start_program();
    EXPECT_EQ(controls_outside(app().recalc_window()), std::vector<std::string>{});
}

// Received logs that step 1 must never lose: each case drops its logs, runs the step and leaves
// the window; every received log must then lie, byte for byte, in the review folder or as the
// source of a rewritten log in "02 Log ricalcolati".
namespace {

const std::string kGood = crlf(edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
const std::string kBadLocator = crlf(edi_log("PCall=QQ1CD", "PWWLo=JN45AB", {qso("QQ2AB", "JN4")}));

struct Received {
    std::string name, bytes;
    bool in_review = false;  // a copy an earlier run of the session left in the review folder
};
struct NoLossCase {
    const char* what;
    std::vector<Received> logs;
    std::vector<std::string> rewritten;  // names in "02 Log ricalcolati"
    std::vector<std::pair<std::string, int>> review;  // names in the review folder, and whose copy
    int messages;                        // boxes shown, " finito" and the refusal notice included
};

void PrintTo(const NoLossCase& c, std::ostream* os) { *os << c.what; }

class RecalcNoLossTest : public RecalcWindowTest, public ::testing::WithParamInterface<NoLossCase> {};

}  // namespace

TEST_P(RecalcNoLossTest, EveryReceivedLogIsRewrittenOrKeptForReview) {
    const NoLossCase& c = GetParam();
    for (const Received& r : c.logs)
        if (!r.in_review) drop(kRecalcFolder, r.name, r.bytes);
    start_program();
    for (const Received& r : c.logs)
        if (r.in_review) drop(kReviewFolder, r.name, r.bytes);
    auto& w = open_recalc();
    for (int i = 0; i < c.messages; ++i) dialogs.answer_message();
    w.rinomina.click();
    w.torna_menu.click();
    EXPECT_TRUE(dialogs.all_answered()) << dialogs.messages().size();
    EXPECT_EQ(files_in(kRecalculatedFolder), c.rewritten);
    EXPECT_TRUE(files_in(kRecalcFolder).empty());
    std::vector<std::string> review;
    for (const auto& [name, log] : c.review) {
        review.push_back(name);
        EXPECT_EQ(get(std::string(kReviewFolder) + "/" + name), c.logs[log].bytes) << name;
    }
    EXPECT_EQ(files_in(kReviewFolder), review);
    for (const std::string& name : c.rewritten) {
        const auto lines = base::read_lines(root() / kRecalculatedFolder / name);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[3], "PCall=QQ1AB") << name;  // the valid log's rewrite, not the other's
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecalcNoLossTest,
    ::testing::Values(
        NoLossCase{"refused log named as a valid one but for the case",
                   {{"IK6ABC.EDI", kGood}, {"ik6abc.edi", kBadLocator}},
                   {"IK6ABC.EDI"},
                   {{"ik6abc.edi - nome doppio.edi", 1}},
                   3},
        NoLossCase{"two valid logs named alike but for the case",
                   {{"QQ1AB.edi", kGood}, {"qq1ab.edi", kGood}},
                   {"QQ1AB.edi"},
                   {{"qq1ab.edi - nome doppio.edi", 1}},
                   3},
        NoLossCase{"refused name holding CR LF",
                   {{"evil\r\nvictim.edi", kBadLocator}, {"victim.edi", kGood}},
                   {"victim.edi"},
                   {{"evil\r\nvictim.edi - qso 1 con locatore non valido.edi", 0}},
                   3},
        NoLossCase{"end line that is not the [END; line",
                   {{"a.edi", crlf(edi_log("PCall=QQ1CD", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}, "[END-OF-LOG]"))},
                    {"b.edi", kGood}},
                   {"b.edi"},
                   {{"a.edi - riga di fine log non corretta.edi", 0}},
                   3},
        NoLossCase{"name too long to carry its reason",
                   {{std::string(230, 'x') + ".edi", kBadLocator}, {"b.edi", kGood}},
                   {"b.edi"},
                   {{std::string(206, 'x') + " - qso 1 con locatore non valido.edi", 0}},
                   4},
        NoLossCase{"name too long for the rewrite's temp name beside it",
                   {{std::string(239, 'x') + ".edi", kGood}, {"b.edi", kGood}},
                   {"b.edi"},
                   {{std::string(218, 'x') + " - nome troppo lungo.edi", 0}},
                   3},
        NoLossCase{"the longest name the rewrite takes",
                   {{std::string(238, 'y') + ".edi", kGood}},
                   {std::string(238, 'y') + ".edi"},
                   {},
                   1},
        NoLossCase{"control bytes in the call",
                   {{"a.edi", crlf(edi_log("PCall=QQ1\x01\x1b[2J\x7f", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}))},
                    {"b.edi", kGood}},
                   {"b.edi"},
                   {{"a.edi - nominativo con caratteri non validi.edi", 0}},
                   3},
        // Names whose cut copies coincide: the second copy takes a number, the first stays.
        NoLossCase{"two names too long, alike in their first 232 bytes",
                   {{std::string(232, 'n') + std::string(13, 'a') + ".edi", kGood},
                    {std::string(232, 'n') + std::string(13, 'b') + ".edi", kBadLocator}},
                   {},
                   {{std::string(216, 'n') + " - nome troppo lungo 2.edi", 1}, {std::string(218, 'n') + " - nome troppo lungo.edi", 0}},
                   4},
        NoLossCase{"two long names alike in their first 220 bytes, control bytes in the call",
                   {{std::string(220, 'c') + std::string(10, 'a') + ".edi",
                     crlf(edi_log("PCall=QQ1\x1b", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}))},
                    {std::string(220, 'c') + std::string(10, 'b') + ".edi",
                     crlf(edi_log("PCall=QQ2\x1b", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}))}},
                   {},
                   {{std::string(198, 'c') + " - nominativo con caratteri non validi 2.edi", 1},
                    {std::string(200, 'c') + " - nominativo con caratteri non validi.edi", 0}},
                   6},
        NoLossCase{"a copy of an earlier refusal in the review folder",
                   {{"a.edi", kBadLocator}, {"A.EDI - qso 1 con locatore non valido.edi", kGood, true}},
                   {},
                   {{"a.edi - qso 1 con locatore non valido 2.edi", 0}, {"A.EDI - qso 1 con locatore non valido.edi", 1}},
                   3}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(RecalcWindowTest, LogsWithLfOrCrLineEndsAreRewrittenAsTheirCrLfTwin) {
    const std::string crlf_log = crlf(edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA"), qso("QQ3AB", "JN56AA")}));
    auto ends = [&](const std::string& end) {
        std::string out;
        for (std::size_t i = 0; i < crlf_log.size(); ++i) {
            if (crlf_log.compare(i, 2, "\r\n") == 0) {
                out += end;
                ++i;
            } else {
                out += crlf_log[i];
            }
        }
        return out;
    };
    drop(kRecalcFolder, "a.edi", crlf_log);
    drop(kRecalcFolder, "b.edi", ends("\n"));
    drop(kRecalcFolder, "c.edi", ends("\r"));
    start_program();
    auto& w = open_recalc();
    dialogs.expect_message(" finito");
    w.rinomina.click();
    EXPECT_TRUE(dialogs.all_answered());
    const std::string expected = get(std::string(kRecalculatedFolder) + "/a.edi");
    EXPECT_NE(expected.find("JN56AA;"), std::string::npos);
    EXPECT_EQ(get(std::string(kRecalculatedFolder) + "/b.edi"), expected);
    EXPECT_EQ(get(std::string(kRecalculatedFolder) + "/c.edi"), expected);
}

// A disk that refuses the rewritten log: the manager is told which file, in place of an unexpected
// error, and the received log stays where it was, whole.
TEST_F(RecalcWindowTest, AWriteTheDiskRefusesNamesTheFileAndKeepsTheReceivedLog) {
    drop(kRecalcFolder, "QQ1AB.edi", kGood);
    start_program();
    auto& w = open_recalc();
    const fs::path target = root() / kRecalculatedFolder / "QQ1AB.edi";
    for (int i = 0; i < 5; ++i) dialogs.answer_message();
    {
        base::RewriteFaultScope fault([&](base::RewriteStep step, const fs::path& written) {
            return step == base::RewriteStep::Write && written == target;
        });
        w.rinomina.click();
    }
    const auto shown = dialogs.messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find(" impossibile scrivere : " + target.string()), std::string::npos) << shown.front();
    for (const std::string& m : shown) EXPECT_EQ(m.find("imprevisto"), std::string::npos) << m;
    EXPECT_EQ(get(std::string(kRecalcFolder) + "/QQ1AB.edi"), kGood);
    EXPECT_TRUE(files_in(kRecalculatedFolder).empty());
}

// The recalculated logs reach the disk together at the end of the run: a flush the disk refuses
// there names the file, the run does not count as done, and the exit keeps the received log.
TEST_F(RecalcWindowTest, AFlushTheDiskRefusesAtTheRunsEndKeepsTheReceivedLog) {
    drop(kRecalcFolder, "QQ1AB.edi", kGood);
    start_program();
    auto& w = open_recalc();
    const fs::path target = root() / kRecalculatedFolder / "QQ1AB.edi";
    for (int i = 0; i < 5; ++i) dialogs.answer_message();
    base::sync_written_files();  // what earlier tests left noted
    {
        base::RewriteFaultScope fault([&](base::RewriteStep step, const fs::path& written) {
            return step == base::RewriteStep::Flush && written == target;
        });
        w.rinomina.click();
    }
    const auto shown = dialogs.messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find(" impossibile scrivere : " + target.string()), std::string::npos) << shown.front();
    EXPECT_EQ(w.RecalcRunCompleted, 0);
    w.torna_menu.click();
    EXPECT_EQ(get(std::string(kRecalcFolder) + "/QQ1AB.edi"), kGood);
    base::sync_written_files();
}
