// AbsentWindowTest.cpp — the absent-stations window on small category files: the computation's
// lists, counts and shares, the theoretical log of a clicked call, the order of the list, the
// menus and the ways out.
#include "shell/ShellFixture.h"

#include "absent/AbsentWindow.h"
#include "base/Files.h"
#include "records/Columns.h"
#include "records/RankingRecords.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "stats/StatisticsWindow.h"

using shell_testing::ShellTest;

namespace {

// Pads a call with blanks to the 12-character columns that the library and merged lines use, and
// cuts a longer one. "IK2BBB" gets six blanks, so in a library line the worked call starts right
// after the owner's 12 characters.
std::string field12(std::string_view call) { return base::pad_or_cut(call, 12); }

// Fixture for one category, 2IT. Tests write its files before or after window(), because the
// window reads them when a button or list entry is clicked, not when it opens.
class AbsentWindowTest : public ShellTest {
protected:
    // The program started on January 2024, past the month and options windows, and the window
    // opened from the main window's Utility menu.
    absent::AbsentWindow& window() {
        // The start-up clicks run once per test. A later call just returns the same window, with
        // whatever it shows by then.
        if (!m_started) {
            make_installed_tree("GENNAIO 2024");
            EXPECT_FALSE(start());
            app().month_window().OK_mese.click();
            app().config_window().Command2.click();
            app().main_window().assenti->click();
            m_started = true;
        }
        return app().absent_window();
    }
    // Ends every line with CR LF, the last one included; an empty vector gives an empty file.
    void category_file(const std::string& name, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& l : lines) bytes += l + "\r\n";
        write("Trofeo_Zenta/2IT/" + name, bytes);
    }
    // Entrants QQ1AAA (twice) and IZ1AAA; a library where IK2BBB is worked 12 times, IW3CCC and
    // IU4DDD 3 times, IZ1AAA 3 times (it sent a log), the portable IZ1AAA/P once, plus 2 foreign lines.
    void contest_files() {
        // QQ1AAA is listed twice so that the entrant lines (3) and the distinct entrants (2)
        // differ, which tells the boxes showing them apart.
        category_file("2IT partecipanti.par", {"QQ1AAA      JN45AA 2IT 144M", "IZ1AAA      JN45AB 2IT 144M",
                                               "QQ1AAA      JN45AA 2IT 144M"});
        std::vector<std::string> library;
        auto add = [&](std::string_view call, int n) {
            for (int i = 0; i < n; ++i) library.push_back(field12("QQ1AAA") + field12(call) + "JN45AA 100");
        };
        // IW3CCC goes in before IU4DDD with the same count, so the sorted lists expected later
        // cannot come from file order. The Italian lines add up to 12 + 3 + 3 + 3 + 1 = 22.
        add("IK2BBB", 12);
        add("IW3CCC", 3);
        add("IU4DDD", 3);
        add("IZ1AAA", 3);
        add("IZ1AAA/P", 1);
        add("QF1XYZ", 2);
        category_file("2ITlibreria.qso", library);
    }
    // A merged line for the theoretical log: fields split by semicolons, with the points in the
    // eleventh, then category code, owner locator and the owner's call in a 12-character tail. The
    // sixth field, 001, is the serial that the rebuilt log shows, not the 004 of the eighth.
    static std::string merged(std::string_view call, std::string_view points, std::string_view owner) {
        return "240121;1012;" + std::string(call) + ";1;59;001;59;004;;JN55AA;" + std::string(points) +
               ";;;;2ITJN45AA" + field12(owner);
    }
    // Every row carries the same call, since the place is worked out from the scores alone. With
    // checked false the check columns stay blank, and a ranking made only of such rows gives no
    // position.
    static std::string ranking_row(double final_score, bool checked = true) {
        std::string row(records::RankingLine::kLength, ' ');
        records::overwrite(row, 1, "QQ1AAA");
        if (checked) records::overwrite(row, 92, records::RankingLine::CheckedNoErrorMark);
        records::overwrite(row, 105, records::signed_field(final_score, 10));
        return row;
    }
    // Rows are written in the order given, so pass the scores from highest to lowest as a real
    // ranking has them. The month and year in the file name must agree with the "GENNAIO 2024"
    // that window() starts on, or the program will not find the file.
    void ranking_file(std::initializer_list<double> scores, bool checked = true) {
        std::vector<std::string> lines{std::string(records::RankingHeader)};
        for (double s : scores) lines.push_back(ranking_row(s, checked));
        category_file("2IT Classifica Mensile 144 gennaio 2024.cla", lines);
    }
    std::vector<std::string> txt_files() { return base::list_files(dir / "Trofeo_Zenta", "*.txt"); }

    // Set after the last start-up click, so window() does not repeat them.
    bool m_started = false;
};

}  // namespace

TEST_F(AbsentWindowTest, ComputationFillsListsCountsAndShares) {
    contest_files();
    auto& w = window();
    EXPECT_EQ(w.Lista.items(), std::vector<std::string>{"Lista"});
    EXPECT_FALSE(w.inverti_ordine_lista.is_visible());
    w.Verifica_assenti.click();
    EXPECT_TRUE(dialogs.all_answered());

    EXPECT_EQ(w.List_libreria.items(), (std::vector<std::string>{"IK2BBB      12", "IU4DDD      3", "IW3CCC      3",
                                                                 "IZ1AAA      3", "IZ1AAA/P    1"}));
    EXPECT_EQ(w.Call_assenti.count(), 4);
    // Equal counts come out in reverse call order, IW3CCC before IU4DDD, because the descending
    // list is the ascending one read backwards.
    EXPECT_EQ(w.Lista.items(), (std::vector<std::string>{" 12    IK2BBB      ", "  3    IW3CCC      ",
                                                         "  3    IU4DDD      ", "  1    IZ1AAA/P    "}));
    EXPECT_EQ(w.Lista_inversa.items(), w.Lista.items());
    // One entry per Italian QSO line, not per call: 22 lines for 5 calls.
    EXPECT_EQ(w.Call_loggati.count(), 22);
    // The shares are taken over the 5 Italian calls on air: 2 distinct entrants give 40,0% and 4
    // absent calls give 80,0%. They add up to more than 100 because QQ1AAA counts as an entrant
    // without being an Italian call on air.
    const std::pair<ui::TextBox*, std::string> boxes[] = {
        {&w.call_T, "5"},        {&w.call_effettivi, "2"},   {&w.Log_inviati, "3"},  {&w.Call_mancanti, "4"},
        {&w.Text2, "0"},         {&w.call_log, "2"},         {&w.perc_log_inv, "40,0%"}, {&w.no_log, "4"},
        {&w.perc_assenti, "80,0%"}, {&w.qsofraita, "22"},    {&w.qso_con_esteri, "2"}, {&w.LB_lista, "4"},
        {&w.LB_list_libreria, "5"}, {&w.LB_call_ass, "4"}};
    for (const auto& [box, text] : boxes) EXPECT_EQ(box->text(), text) << box->name();
    EXPECT_TRUE(w.inverti_ordine_lista.is_visible());
    EXPECT_TRUE(w.Label6.is_visible());
    EXPECT_FALSE(w.Bar2.is_visible());
    EXPECT_TRUE(w.stampa_assenti.is_enabled());
    EXPECT_FALSE(w.stampa_assenti.is_visible());  // the window prints nothing
    EXPECT_TRUE(txt_files().empty()) << "the temporary files are deleted";
}

// A library needs at least two lines. Below that the run stops early, which shows in the window:
// the list has lost its placeholder, the bar is still visible and the reverse button is still
// hidden.
TEST_F(AbsentWindowTest, LibraryTooSmallAndMissingFiles) {
    auto& w = window();
    // No library, then a library of one line: the message, and the run ends.
    for (int lines = 0; lines < 2; ++lines) {
        if (lines) category_file("2ITlibreria.qso", {field12("QQ1AAA") + field12("IK2BBB") + "JN45AA 100"});
        // The expected message has to be queued before the click, because the dialog is answered
        // while the click runs.
        dialogs.expect_message(a(" Non c'è nessuna classifica inserita."));
        w.Verifica_assenti.click();
        EXPECT_TRUE(dialogs.all_answered());
        EXPECT_TRUE(w.Lista.empty());
        EXPECT_TRUE(w.Bar2.is_visible());
        EXPECT_FALSE(w.inverti_ordine_lista.is_visible());
    }
    // Two lines are enough; without an entrants file every Italian call on air is absent.
    category_file("2ITlibreria.qso", {field12("QQ1AAA") + field12("IK2BBB") + "JN45AA 100",
                                      field12("QQ1AAA") + field12("IZ1AAA") + "JN45AA 100"});
    w.Verifica_assenti.click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_EQ(w.Lista.count(), 2);
    // Without an entrants file the two counts of distinct entrants stay empty, while the count of
    // logs received shows 0 and its share is still computed, 0 of 2.
    EXPECT_EQ(w.call_effettivi.text(), "");
    EXPECT_EQ(w.call_log.text(), "");
    EXPECT_EQ(w.Log_inviati.text(), "0");
    EXPECT_EQ(w.perc_log_inv.text(), "0,0%");
    EXPECT_EQ(w.perc_assenti.text(), "100,0%");
    EXPECT_EQ(w.qso_con_esteri.text(), "") << "no foreign line shows an empty text";
}

// More entrants than Italian calls on the air (foreign entrants count as entrants): the share of
// the logs received stops at 100 %.
TEST_F(AbsentWindowTest, ShareOfTheLogsReceivedNeverAboveAHundred) {
    // Three distinct entrants against one Italian call on air would give 300 %; the box shows
    // 100,0%. That one call, IZ1AAA, sent a log, so the absent share is 0 of 1.
    category_file("2IT partecipanti.par", {"IZ1AAA      JN45AA 2IT 144M", "QQ1AAA      JN45AA 2IT 144M",
                                           "QF1XYZ      JN45AA 2IT 144M"});
    category_file("2ITlibreria.qso", {field12("QQ1AAA") + field12("IZ1AAA") + "JN45AA 100",
                                      field12("IZ1AAA") + field12("QQ1AAA") + "JN45AA 100"});
    auto& w = window();
    w.Verifica_assenti.click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_EQ(w.call_T.text(), "1");
    EXPECT_EQ(w.call_log.text(), "3");
    EXPECT_EQ(w.perc_log_inv.text(), "100,0%");
    EXPECT_EQ(w.perc_assenti.text(), "0,0%");
}

// Both worked calls are foreign, so there are no calls on air to divide by. The share boxes stay
// empty instead of showing 0,0%, and the temporary files are still deleted.
TEST_F(AbsentWindowTest, NoItalianCallOnAirEndsTheRunWithoutAnError) {
    category_file("2IT partecipanti.par", {"QQ1AAA      JN45AA 2IT 144M"});
    category_file("2ITlibreria.qso", {field12("QQ1AAA") + field12("QF1XYZ") + "JN45AA 100",
                                      field12("QQ1AAA") + field12("QQ2BBB") + "JN45AA 100"});
    auto& w = window();
    w.Verifica_assenti.click();
    EXPECT_TRUE(dialogs.all_answered()) << "no division by zero";
    EXPECT_EQ(w.call_T.text(), "0");
    EXPECT_EQ(w.qso_con_esteri.text(), "2");
    EXPECT_EQ(w.perc_assenti.text(), "");
    EXPECT_EQ(w.perc_log_inv.text(), "");
    EXPECT_TRUE(w.Lista.empty());
    EXPECT_TRUE(w.inverti_ordine_lista.is_visible());
    EXPECT_FALSE(w.Label6.is_visible());
    EXPECT_TRUE(txt_files().empty());
}

TEST_F(AbsentWindowTest, ReversingTheListAndRunningAgain) {
    contest_files();
    auto& w = window();
    w.Verifica_assenti.click();
    const std::vector<std::string> descending = w.Lista.items();
    // The caption names the order the next click will give, so once the list runs from smallest to
    // largest it offers "dal Max al Min".
    w.inverti_ordine_lista.click();
    EXPECT_EQ(w.Lista.items(), std::vector<std::string>(descending.rbegin(), descending.rend()));
    EXPECT_EQ(w.inverti_ordine_lista.caption(), "Inverti dal Max al Min");
    EXPECT_EQ(w.inverti_ordine_lista.back_color(), ui::colors::kYellow);
    EXPECT_EQ(w.LB_lista.text(), "4");
    // "Controlla" refills the list largest count first and leaves the caption as it was.
    w.con_trolla.click();
    EXPECT_EQ(w.Lista.items(), descending);
    EXPECT_EQ(w.inverti_ordine_lista.caption(), "Inverti dal Max al Min");
    // The list is already largest first here, and this click leaves it so: the button follows its
    // own state, shown by the caption, and does not simply flip the lines on screen.
    w.inverti_ordine_lista.click();
    EXPECT_EQ(w.Lista.items(), descending);
    EXPECT_EQ(w.inverti_ordine_lista.caption(), "Inverti dal Min al Max");
    EXPECT_EQ(w.inverti_ordine_lista.back_color(), ui::colors::kGreen);
    EXPECT_EQ(w.LB_lista.text(), "4");
}

TEST_F(AbsentWindowTest, TheoreticalLogOfAClickedCall) {
    contest_files();
    // Four lines match IK2BBB exactly; the portable call with 999 points is left out. The line
    // repeated for QQ1AAA counts both times, and the one with 0 points counts as a QSO without
    // adding kilometres.
    category_file("2ITsomma_qso.qso", {merged("IK2BBB", "300", "QQ3CCC"), merged("IK2BBB", "250", "QQ1AAA"),
                                       merged("IK2BBB/P", "999", "QQ1AAA"), merged("IK2BBB", "0", "QQ2BBB"),
                                       merged("IK2BBB", "250", "QQ1AAA")});
    ranking_file({900, 700, 700, 400, 100});
    auto& w = window();
    w.Verifica_assenti.click();
    w.Lista.user_select(0);
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_EQ(w.Label_call.caption(), "IK2BBB");
    EXPECT_EQ(app().shared.CallUnderCheck, "IK2BBB");
    // The window's list is sorted by its text, so the owners appear as QQ1AAA, QQ2BBB, QQ3CCC
    // although the file starts with QQ3CCC.
    EXPECT_EQ(w.Log_assente.items(), (std::vector<std::string>{"001  144 ita  QQ1AAA      IK2BBB      JN55AA     250",
                                                               "001  144 ita  QQ1AAA      IK2BBB      JN55AA     250",
                                                               "001  144 ita  QQ2BBB      IK2BBB      JN55AA     0",
                                                               "001  144 ita  QQ3CCC      IK2BBB      JN55AA     300"}));
    // Kilometres are 300 + 250 + 0 + 250 = 800 and the mean is 800 / 4 = 200. A score of 800 falls
    // between 900 and 700, hence second of the five rows.
    const std::pair<ui::Label*, std::string> labels[] = {
        {&w.n_qsoita, "4"}, {&w.km_qrbita, "800"}, {&w.n_qso_est, "0"}, {&w.km_qrbest, "0"}, {&w.tot_qso, "4"},
        {&w.tot_qrb, "800"}, {&w.media, "200"}, {&w.punt_teorico144, "800"}, {&w.progr_magg144, "1"},
        {&w.pos_teo, "2 su 5"}, {&w.punt_teorico432, "0"}};
    for (const auto& [label, caption] : labels) EXPECT_EQ(label->caption(), caption) << label->name();
    // The control's own name carries the band, unlike the member's name.
    EXPECT_EQ(w.n_qsoita.name(), "n_qsoita_144");
    EXPECT_EQ(w.pos_teo.back_color(), ui::colors::kGreen);
    EXPECT_TRUE(w.label_secondi.is_visible());
    EXPECT_TRUE(w.stampa_log_assente.is_enabled());
    EXPECT_TRUE(base::file_exists(dir / "Trofeo_Zenta/144libreria.tmp")) << "the work copy stays until the exit";

    // A call nobody logged in the merged file: every figure 0, no position, the print button off.
    w.Lista.user_select(3);
    EXPECT_EQ(w.Label_call.caption(), "IZ1AAA/P");
    EXPECT_TRUE(w.Log_assente.empty());
    EXPECT_EQ(w.tot_qrb.caption(), "0");
    EXPECT_EQ(w.media.caption(), "0");
    EXPECT_EQ(w.pos_teo.caption(), "");
    EXPECT_EQ(w.pos_teo.back_color(), ui::colors::kButtonFace);
    EXPECT_FALSE(w.stampa_log_assente.is_enabled());
}

TEST_F(AbsentWindowTest, PositionWhenTheRankingIsUncheckedOrMissing) {
    contest_files();
    auto& w = window();
    w.Verifica_assenti.click();
    // No merged file: nothing found, no message, the position empty.
    w.Lista.user_select(0);
    // The ranking file does not exist yet either, and still no error appears: with no QSO found,
    // the ranking is not needed.
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_EQ(w.n_qsoita.caption(), "0");
    EXPECT_EQ(w.pos_teo.caption(), "");
    EXPECT_TRUE(w.label_secondi.is_visible());

    category_file("2ITsomma_qso.qso", {merged("IK2BBB", "300", "QQ3CCC")});
    ranking_file({900, 700}, false);
    dialogs.expect_message("la classifica dei 144 Mhz non e stata controllata");
    w.Lista.user_select(0);
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_EQ(w.pos_teo.caption(), "no applic.");

    // The ranking file missing: the unexpected-error message at step 35, the time not shown.
    std::filesystem::remove(dir / "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2024.cla");
    // Error 53 is "file not found", raised here by the removed ranking.
    dialogs.expect_message(" errore imprevisto numero: 53 nella linea : 35 modulo statistica assenti.  Contatta l' autore "
                           "del software_" + app().shared.VersionDisplay);
    w.Lista.user_select(0);
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_FALSE(w.label_secondi.is_visible());
    // The kilometres come from the merged file, so they stand even though the position could not
    // be worked out.
    EXPECT_EQ(w.tot_qrb.caption(), "300");
}

TEST_F(AbsentWindowTest, PlaceholderEntryAndTheWaysOut) {
    auto& w = window();
    // No category files are needed: the call is cut from a fixed position of the entry, so "Lista"
    // gives its last two letters.
    auto& main = app().main_window();
    // The placeholder entry rebuilds the call "ta".
    w.Lista.user_select(0);
    EXPECT_EQ(w.Label_call.caption(), "ta");

    // Opened from the main window, left by the menu "Esci": the statistics window, the main window stays hidden.
    EXPECT_FALSE(main.is_visible());
    EXPECT_TRUE(w.is_visible());
    w.Es_sci.click();
    EXPECT_FALSE(w.is_visible());
    EXPECT_TRUE(app().statistics_window().is_visible());
    EXPECT_FALSE(main.is_visible());
    // This way out leaves the flag at 0; the other one below sets it to 1.
    EXPECT_EQ(app().shared.ChecksLeftFlag, 0);

    // Left by "&Esci": the main window, and the flag the check menu reads.
    app().statistics_window().hide();
    w.show();
    w.usci.click();
    EXPECT_FALSE(w.is_visible());
    EXPECT_TRUE(main.is_visible());
    EXPECT_TRUE(main.is_enabled());
    EXPECT_EQ(app().shared.ChecksLeftFlag, 1);
    EXPECT_EQ(w.Label_call.caption(), "ta") << "hidden, not closed: the window keeps what it showed";
}
