// UniqueStepTest.cpp — the unique-call step and the NOT IN LOG search in the checks window: the rows
// listed, the split files, the outcome chain (first row selected, NOT IN LOG when nothing is
// pending, the ranking update when nothing is listed), the forced error, a missing library, and the
// clicks on the lists and buttons of the unique frame.
#include "checks/ChecksFixture.h"

#include "checks/UniqueCalls.h"

namespace {

using namespace checks_testing;

// QQ1AAA at JN45AA worked QQ2AAA (who logged it back), QQ3BBB (whose log lacks it) and QQ9UNI (whom
// nobody else worked).
class UniqueStep : public ChecksTest {
protected:
    std::vector<std::string> library = {
        lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"), lib("QQ1AAA", "QQ3BBB", "JN66AA", "200"), lib("QQ1AAA", "QQ9UNI", "JN77AA", "310"),
        lib("QQ2AAA", "QQ1AAA", "JN45AA"),        lib("QQ2AAA", "QQ3BBB", "JN66AA"),        lib("QQ3BBB", "QQ2AAA", "JN55AA"),
        lib("QQ4CCC", "QQ2AAA", "JN55AA"),        lib("QQ4CCC", "QQ3BBB", "JN66AA"),
    };
    void write_category() {
        write_library(library);
        std::vector<std::string> total;
        for (const std::string& l : library) total.push_back(l.substr(0, 30) + " 2IT " + l.substr(31));
        write_lines(category(records::library_total_file_name("2IT")), total);
        write_entrants({entrant("QQ1AAA", "JN45AA"), entrant("QQ2AAA", "JN55AA"), entrant("QQ3BBB", "JN66AA"), entrant("QQ4CCC", "JN77AA")});
        write_lines(report_name("QQ1AAA"), report_header("QQ1AAA"));
    }
    checks::ChecksWindow& started() {
        write_category();
        load_ranking({ranking_row("QQ1AAA", "JN45AA")});
        start_check(1);
        auto& w = window();
        EXPECT_TRUE(w.Lista_dubbi.empty());
        EXPECT_EQ(cross().calls, (std::vector<std::string>{"unici"}));
        app().shared.NotInLogEnabled = 1;
        return w;
    }
    std::vector<std::string> program_file(const std::string& name) { return read_lines(name); }
};

TEST_F(UniqueStep, ListsTheUniqueCallSelectsItAndWritesTheSplitFiles) {
    auto& w = started();
    auto& s = app().shared;
    w.unici_Click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_EQ(w.Call_unici.items(), (std::vector<std::string>{"QQ1AAA      QQ9UNI      JN77AA 310  3"}));
    EXPECT_EQ(w.Call_unici.list_index(), 0);
    EXPECT_EQ(s.PendingUniqueCount, 1);
    EXPECT_EQ(w.num_unici.text(), "1");
    EXPECT_EQ(s.RankingUpdateAllowed, 1);
    EXPECT_EQ(s.UniqueStepFlag, 1);
    EXPECT_EQ(s.UniqueQsoNumbers.count(), 1u);
    EXPECT_TRUE(w.Frame_unici.is_visible());
    EXPECT_EQ(w.Frame_unici.caption(), " Unici / Errati ");
    EXPECT_TRUE(w.Unici_in_attesa_conf.is_visible());
    EXPECT_TRUE(w.Lista_simili.empty()) << "a unique call pending: no NOT IN LOG search yet";
    EXPECT_FALSE(w.NO_in_log.is_visible());
    // The split files, in the program folder under their one spelling.
    EXPECT_EQ(program_file("2ITlog_da_verificare_doppi.tmp"), (std::vector<std::string>(library.begin(), library.begin() + 3)));
    EXPECT_EQ(program_file("2ITLibreria_temp_doppi.tmp"), (std::vector<std::string>(library.begin() + 3, library.end())));
    EXPECT_EQ(read_lines("Trofeo_Zenta/2ITlibreria.tmp"), library);

    // The step again lists the same row once; the row count of the check keeps growing.
    w.unici_Click();
    EXPECT_EQ(w.Call_unici.count(), 1);
    EXPECT_EQ(s.UniqueQsoNumbers.count(), 2u);
}

// A station is stored as checked only when its check ended: after "NON è errore" on the first of
// three unique calls the store is offered, and refuses while the other two await their decision,
// naming them and the way on (it stored the station with 0 errors, the two calls never decided and
// the NOT IN LOG search never run). Decided, or skipped by "SALTA", the store goes on.
TEST_F(UniqueStep, TheStoreRefusesWhileUniqueCallsAwaitTheirDecisionNamingThem) {
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "SALTA" : "decided");
        library = {lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"), lib("QQ1AAA", "QQ9UNI", "JN77AA", "310"),
                   lib("QQ1AAA", "QQ8UNI", "JN78AA", "320"), lib("QQ1AAA", "QQ7UNI", "JN79AA", "330"),
                   lib("QQ2AAA", "QQ1AAA", "JN45AA"),        lib("QQ3BBB", "QQ2AAA", "JN55AA"),
                   lib("QQ4CCC", "QQ2AAA", "JN55AA")};
        auto& w = started();
        auto& s = app().shared;
        s.NotInLogEnabled = 0;
        w.unici_Click();
        ASSERT_EQ(w.Call_unici.count(), 3) << testing::PrintToString(w.Call_unici.items());
        w.ok_call_unici.click();  // "NON è errore" on the first
        ASSERT_EQ(w.Call_unici.count(), 2);
        EXPECT_EQ(w.num_unici.text(), "2");
        ASSERT_TRUE(w.aggiorna_punt_class.is_enabled());
        dialogs.expect_message(" Il controllo di QQ1AAA" + a(" non è concluso: attendono la decisione i call unici QQ8UNI, QQ7UNI.") +
                               "\r" + a(" Decidili ('Error Call', 'NON è errore', 'Call unico'), oppure premi 'SALTA'") +
                               "\r (il call resta da controllare).");
        w.aggiorna_punt_class.click();
        ASSERT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
        EXPECT_EQ(s.CheckInProgress, 1) << "nothing stored";
        EXPECT_EQ(s.RankingSortPending, 0);
        EXPECT_EQ(w.Call_unici.count(), 2);
        EXPECT_TRUE(w.Frame_unici.is_visible());
        // The way on: each call decided (the store follows the last decision), or "SALTA".
        dialogs.answer_message();  // the store's own message: no ranking file behind this list
        if (skipped) {
            dialogs.answer_message();  // " Hai saltato il controllo dei call unici/errati"
            w.nasondi.click();
            w.aggiorna_punt_class.click();
        } else {
            w.ok_call_unici.click();
            w.ok_call_unici.click();
        }
        ASSERT_TRUE(dialogs.all_answered());
        EXPECT_NE(dialogs.messages().back().find(a("non è più presente")), std::string::npos) << dialogs.messages().back();
        reset_app();
        m_cross = nullptr;
    }
}

TEST_F(UniqueStep, NothingUniqueRunsTheNotInLogSearchAndTheStoreWaitsForItsDecisions) {
    library.erase(library.begin() + 2);  // no QSO with QQ9UNI
    auto& w = started();
    auto& s = app().shared;
    s.ShowMessagesEnabled = 1;
    dialogs.expect_message(" LOG SENZA QSO UNICI ");
    w.unici_Click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_TRUE(w.Call_unici.empty());
    EXPECT_EQ(w.Lista_simili.items(), (std::vector<std::string>{"QQ3BBB      200   NOT in log"}));
    EXPECT_EQ(w.lista_notlog.items(),
              (std::vector<std::string>{"Nel log di QQ3BBB  non risulta il qso con QQ1AAA.  Visualizza il log e confronta con l' orario."}));
    EXPECT_EQ(w.Lista_simili.list_index(), 0);
    EXPECT_EQ(w.lista_notlog.list_index(), 0);
    EXPECT_EQ(s.PendingUniqueCount, 1);
    EXPECT_EQ(w.num_unici.text(), "1");
    EXPECT_TRUE(w.Frame_unici.is_visible());
    EXPECT_EQ(w.Frame_unici.caption(), " NOT in LOG  ");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&w.NO_in_log, &w.no_errore, &w.vedi_log2, &w.lista_notlog, &w.Label_info_not})
        EXPECT_TRUE(c->is_visible()) << c->name();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&w.Call_unici, &w.List2_unici, &w.error_call_unici, &w.internet, &w.Label12})
        EXPECT_FALSE(c->is_visible()) << c->name();
    EXPECT_EQ(w.NO_in_log.back_color(), ui::colors::kLightRed);
    EXPECT_EQ(w.no_errore.back_color(), ui::colors::kButtonFace);
    EXPECT_FALSE(w.unici.is_enabled());
    // The store ran and returned at once: nothing stored, the check still open.
    EXPECT_EQ(s.CheckInProgress, 1);

    // "NOT in log" on it records the error; nothing is left, so the check goes on to its end.
    w.NO_in_log.click();
    EXPECT_EQ(read_lines(report_name("QQ1AAA")).back(), records::ErrorRecord::not_in_log(1, "QQ3BBB      ", "200 "));
    EXPECT_TRUE(w.Lista_simili.empty());
    EXPECT_EQ(cross().calls.back(), "finish_time_step");
}

TEST_F(UniqueStep, NothingAtAllGoesStraightToTheStore) {
    library.erase(library.begin() + 1, library.begin() + 3);  // only the confirmed QSO with QQ2AAA
    auto& w = started();
    dialogs.answer_message();  // the store's own message: no ranking file behind this list
    w.unici_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find(base::ansi("non è più presente")), std::string::npos) << dialogs.messages()[0];
    EXPECT_TRUE(w.Lista_simili.empty());
    EXPECT_FALSE(w.Frame_unici.is_visible());
    EXPECT_FALSE(w.Unici_in_attesa_conf.is_visible());
    EXPECT_TRUE(w.aggiorna_punt_class.is_visible());
}

TEST_F(UniqueStep, NotInLogOptionOffSearchesNothing) {
    library.erase(library.begin() + 2);
    auto& w = started();
    app().shared.NotInLogEnabled = 0;
    dialogs.answer_message();  // the store's
    w.unici_Click();
    EXPECT_TRUE(w.Lista_simili.empty());
    EXPECT_FALSE(w.Frame_unici.is_visible());
    EXPECT_FALSE(w.unici.is_enabled());
}

TEST_F(UniqueStep, Opz5HidesTheSuspicionThePartnersLogExplains) {
    library.erase(library.begin() + 2);
    library.push_back(lib("QQ3BBB", "QQ1AAB", "JN45AA"));  // QQ3BBB miswrote the call
    auto& w = started();
    w.unici_Click();
    EXPECT_EQ(w.Lista_simili.items(), (std::vector<std::string>{"QQ3BBB      200   NO errore di questo log."}));
    EXPECT_EQ(w.lista_notlog.items(), (std::vector<std::string>{"QQ3BBB    Ha scritto  QQ1AAB  al posto di  QQ1AAA" +
                                                                 base::ansi("   L' errore è di ") + "QQ3BBB"}));
    EXPECT_EQ(w.no_errore.back_color(), ui::colors::kLightGreen);
    EXPECT_EQ(w.NO_in_log.back_color(), ui::colors::kButtonFace);

    auto& s = app().shared;
    s.HideOthersNilErrorsEnabled = 1;
    w.Lista_simili.clear();
    s.PendingUniqueCount = 0;
    dialogs.answer_message();  // the store's
    w.unici_Click();
    EXPECT_TRUE(w.Lista_simili.empty());
    EXPECT_FALSE(w.Frame_unici.is_visible());
}

TEST_F(UniqueStep, ForcedErrorAddsItsRowAndSwitchesTheOptionOff) {
    auto& w = started();
    auto& s = app().shared;
    s.AssignErrorEnabled = 1;
    w.assegna_errore_qso->set_checked(true);
    dialogs.answer_input(" qq2aaa ");
    w.unici_Click();
    EXPECT_EQ(w.Call_unici.items(), (std::vector<std::string>{"QQ1AAA      QQ9UNI      JN77AA 310  3", "QQ1AAA      QQ2AAA      JN55AA 100  1"}));
    EXPECT_EQ(s.ForcedErrorCall, "QQ2AAA");
    EXPECT_EQ(s.ForcedErrorPending, 1);
    EXPECT_EQ(s.AssignErrorEnabled, 0);
    EXPECT_FALSE(w.assegna_errore_qso->is_checked());
    EXPECT_EQ(s.PendingUniqueCount, 2);

    // An empty answer: the option goes off, its tick stays.
    s.AssignErrorEnabled = 1;
    s.ForcedErrorPending = 0;
    w.assegna_errore_qso->set_checked(true);
    dialogs.answer_input("");
    w.unici_Click();
    EXPECT_EQ(w.Call_unici.count(), 1);
    EXPECT_EQ(s.AssignErrorEnabled, 0);
    EXPECT_TRUE(w.assegna_errore_qso->is_checked());

    // A call the station did not work: nothing forced, the option stays on for the next run.
    s.AssignErrorEnabled = 1;
    dialogs.answer_input("QQ5ZZZ");
    w.unici_Click();
    EXPECT_EQ(w.Call_unici.count(), 1);
    EXPECT_EQ(s.AssignErrorEnabled, 1);
    EXPECT_EQ(s.ForcedErrorPending, 0);
}

TEST_F(UniqueStep, AMissingLibraryStopsTheStepWithItsMessage) {
    auto& w = started();
    auto& s = app().shared;
    s.ShowMessagesEnabled = 1;
    std::filesystem::remove(dir / category(records::library_file_name("2IT")));
    dialogs.expect_message(" ERRORE. File NON trovato in 'UNICI'  riga 8\r 2ITlibreria.qso");
    w.unici_Click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_EQ(s.RankingUpdateAllowed, 0) << "nothing was checked: the store stays refused";
    EXPECT_EQ(s.UniqueStepFlag, 0);
}

TEST_F(UniqueStep, AMissingTotalLibraryIsTheStepsFailure) {
    library.erase(library.begin() + 2);
    auto& w = started();
    std::filesystem::remove(dir / category(records::library_total_file_name("2IT")));
    dialogs.expect_message(" ERRORE. File NON trovato in 'UNICI'  riga 18");
    w.unici_Click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_TRUE(w.Lista_simili.empty());
}

TEST_F(UniqueStep, PresenceCountsAndListClicks) {
    auto& w = in_a_check();
    auto& s = app().shared;
    w.Frame_unici.show();
    // lista_call_unici keeps its rows sorted: the three rows of A come together.
    for (const char* row : {"JN55AA    QQ2AAA      QQ9X *", "JN55AA    QQ2BBB      QQ9X *", "JN55AA    QQ2AAA      QQ9Y *",
                            "JN55AA    QQ2AAA      QQ9Z *"})
        w.lista_call_unici.add_item(row);
    w.CountPresences();
    EXPECT_EQ(w.List2_unici.items(), (std::vector<std::string>{"JN55AA    QQ2AAA      presenze 3", "JN55AA    QQ2BBB      presenze 1"}));
    EXPECT_EQ(w.List2_unici_ordinati.count(), 2);
    w.lista_call_unici.clear();
    w.CountPresences();
    EXPECT_TRUE(w.List2_unici.empty());

    w.List2_unici.set_items({"JN55AA    QQ1ABCDE/P12presenze 2"});
    w.List2_unici.set_list_index(0);
    EXPECT_EQ(s.LogSearchCall, "QQ1ABCDE/P12");
    EXPECT_EQ(w.Prob_call_corretto.caption(), "QQ1ABCDE/P");
    EXPECT_EQ(w.log_callda_cercare.caption(), "cerca  sul log di QQ1ABCDE/P12");
    w.lista_call_unici.add_item("JN55AA    QQ7XYZ      QQ9X *");
    w.lista_call_unici.user_select(0);
    EXPECT_EQ(s.LogSearchCall, "QQ7XYZ");

    // A click on a suggestion: colours only while "NOT in log" shows; the explanation follows.
    w.Lista_simili.set_items({"QQ3BBB      200   NOT in log", "QQ4CCC      90    NO errore di questo log."});
    w.lista_notlog.set_items({"one", "two"});
    w.NO_in_log.hide();
    w.lista_notlog.hide();
    w.Lista_simili.user_select(1);
    EXPECT_EQ(w.no_errore.back_color(), ui::colors::kButtonFace);
    EXPECT_EQ(w.lista_notlog.list_index(), -1);
    EXPECT_TRUE(w.Frame_unici.is_visible());
    w.NO_in_log.show();
    w.lista_notlog.show();
    w.Lista_simili.user_select(1);
    EXPECT_EQ(w.no_errore.back_color(), ui::colors::kLightGreen);
    EXPECT_EQ(w.lista_notlog.list_index(), 1);
    w.Lista_simili.user_select(0);
    EXPECT_EQ(w.NO_in_log.back_color(), ui::colors::kLightRed);
    EXPECT_EQ(w.lista_notlog.list_index(), 0);
}

TEST_F(UniqueStep, SmallButtonsOfTheFrame) {
    auto& w = in_a_check();
    auto& s = app().shared;
    s.SelectedCall = "QQ9/UNI";
    w.Frame_unici.show();
    w.Unici_in_attesa_conf.show();
    w.internet.click();
    EXPECT_EQ(platform.fake_browser.opened, (std::vector<std::string>{"http://localhost/db/QQ9%2FUNI"}));

    dialogs.expect_message(base::ansi(" C'è un elenco che devi classificare come errore, ") + "\r oppure ignorare la segnalazione ");
    w.Unici_in_attesa_conf.click();
    w.Label7.click();
    EXPECT_EQ(dialogs.beeps(), 2);

    s.CallUnderCheck = "QQ1AAA";
    write_lines(report_name("QQ1AAA"), report_header("QQ1AAA"));
    w.vis_err2.click();
    EXPECT_TRUE(w.List_errori.is_visible());
    EXPECT_EQ(w.vis_err2.caption(), "Nasc. errori");
    EXPECT_EQ(w.vis_err2.back_color(), ui::colors::kYellow);
    w.vis_err2.click();
    EXPECT_FALSE(w.List_errori.is_visible());
    EXPECT_EQ(w.vis_err2.caption(), "Vis. errori");
    // The list hidden by the window (here by the category chooser over it): the button no longer
    // reads "Nasc. errori", and its next click shows the list.
    w.vis_err2.click();
    w.elenco_Click();
    EXPECT_FALSE(w.List_errori.is_visible());
    EXPECT_EQ(w.vis_err2.caption(), "Vis. errori");
    EXPECT_EQ(w.vis_err2.back_color(), ui::colors::kButtonFace);
    w.vis_err2.click();
    EXPECT_TRUE(w.List_errori.is_visible());
    // No report to show: told, and the button stays as it was.
    w.vis_err2.click();
    std::filesystem::remove(dir / report_name("QQ1AAA"));
    dialogs.expect_message(" NON ci sono errori da visualizzare");
    w.vis_err2.click();
    EXPECT_FALSE(w.List_errori.is_visible());
    EXPECT_EQ(w.vis_err2.caption(), "Vis. errori");
    EXPECT_TRUE(dialogs.all_answered());
}

}  // namespace
