// DoubtDecisionsTest.cpp — the analysis of a doubt in the window, "NON è un errore" with its
// automatic variant, the self-QSO rule, the dismissal of a suggestion and the error list.
#include "checks/ChecksFixture.h"
#include "shell/NoticesWindow.h"

namespace {

using namespace checks_testing;

// QQ1AAA's QSOs: three whose locator two logs confirm and one log contradicts (green), then one
// that two logs contradict (red).
std::vector<std::string> green_then_red() {
    std::vector<std::string> lines;
    for (const char* call : {"QQ2AAA", "QQ2BBB", "QQ2CCC"}) {
        lines.push_back(lib("QQ1AAA", call, "JN45AA"));
        lines.push_back(lib("QQ5X1", call, "JN45AA"));
        lines.push_back(lib("QQ5X2", call, "JN45AA"));
        lines.push_back(lib("QQ5X3", call, "JN55AA"));
    }
    lines.push_back(lib("QQ1AAA", "QQ2DDD", "JN45AA", "77"));
    lines.push_back(lib("QQ5X1", "QQ2DDD", "JN55AA"));
    lines.push_back(lib("QQ5X2", "QQ2DDD", "JN55AA"));
    return lines;
}

class DoubtDecisions : public ChecksTest {
protected:
    void SetUp() override {
        write_entrants({entrant("QQ1AAA", "JN45AA")});
        load_ranking({ranking_row("QQ1AAA")});
    }
};

TEST_F(DoubtDecisions, AutomaticAcceptanceRemovesTheGreenDoubtsAndStopsAtTheRed) {
    write_library(green_then_red());
    start_check(1);
    auto& w = window();
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_EQ(w.Lista_dubbi.items(), (std::vector<std::string>{"QQ1AAA      QQ2DDD      JN45AA 77   4"}));
    EXPECT_EQ(w.infoloc.back_color(), ui::colors::kRed);
    EXPECT_TRUE(w.conferma_errore.has_focus());
    EXPECT_EQ(app().shared.PendingDoubtCount, 1);
    EXPECT_EQ(app().shared.UniqueCallCount, 1);
    EXPECT_TRUE(cross().calls.empty());
}

TEST_F(DoubtDecisions, WithoutOpz15TheGreenDoubtWaitsAndItsManualAcceptanceGoesOn) {
    app().shared.AutoNotErrorEnabled = 0;
    write_library(green_then_red());
    start_check(1);
    auto& w = window();
    ASSERT_EQ(w.Lista_dubbi.count(), 4);
    EXPECT_EQ(w.infoloc.caption(), "Locator OK");
    EXPECT_EQ(w.QSO_ok.back_color(), ui::colors::kGreen);
    EXPECT_EQ(w.log_uguali.text(), "3");
    EXPECT_EQ(w.log_diverso.text(), "1");
    EXPECT_TRUE(w.QSO_ok.has_focus());
    w.QSO_ok.click();
    EXPECT_EQ(w.Lista_dubbi.count(), 3);
    EXPECT_EQ(w.N_dubbi.text(), "3");
    EXPECT_EQ(w.Lista_dubbi.list_index(), 0);
    EXPECT_EQ(base::trim(checks::DoubtRow::worked_call(w.Lista_dubbi.text())), "QQ2BBB");
}

TEST_F(DoubtDecisions, RedDoubtAsksAndNoKeepsIt) {
    write_library(green_then_red());
    start_check(1);
    auto& w = window();
    dialogs.expect_message(" Vuoi considerare valido il qso ?", ui::MsgResult::No);
    w.QSO_ok.click();
    EXPECT_EQ(w.Lista_dubbi.count(), 1);
    EXPECT_EQ(app().shared.LocatorMajorityWrongFlag, 1);
    EXPECT_EQ(w.messaggio.text(), "7");

    // Yes accepts the last doubt: the unique-call step follows at once.
    dialogs.expect_message(" Vuoi considerare valido il qso ?", ui::MsgResult::Yes);
    w.QSO_ok.click();
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_TRUE(w.Lista_dubbi.empty());
    EXPECT_EQ(app().shared.PendingDoubtCount, 0);
    EXPECT_TRUE(w.unici.is_enabled());
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"unici"}));
}

TEST_F(DoubtDecisions, VerdictsOfTheEntrantsPass) {
    // No log contradicts the QSOs, but the worked entrants declared other locators.
    write_library({lib("QQ1AAA", "QQ2BBB", "JN45AA"), lib("QQ1AAA", "QQ2CCC", "JN45AA"), lib("QQ5X1", "QQ2CCC", "JN45AA")});
    write_entrants({entrant("QQ1AAA", "JN45AA"), entrant("QQ2BBB", "JN55AA"), entrant("QQ2CCC", "JN55AA")});
    app().shared.AutoNotErrorEnabled = 0;
    start_check(1);
    auto& w = window();
    ASSERT_EQ(w.Lista_dubbi.count(), 2);
    EXPECT_TRUE(w.err_loc_log.is_visible());
    EXPECT_EQ(w.infoloc.caption(), " DUBBIO ");
    EXPECT_EQ(w.infoloc.back_color(), ui::colors::kYellow);
    EXPECT_EQ(w.database.back_color(), ui::colors::kYellow);
    EXPECT_TRUE(w.call_lookup->is_enabled());
    EXPECT_EQ(w.Locatore_in_log_arrivato.caption(), "Locator in log arrivato : QQ2BBB      JN55AA");
    w.Lista_dubbi.user_select(1);
    EXPECT_EQ(w.infoloc.caption(), " ho un DUBBIO !! ");
}

TEST_F(DoubtDecisions, InvalidLocatorOfTheSelectedDoubtIsTold) {
    write_library({lib("QQ1AAA", "QQ2BBB", "jn45"), lib("QQ5X1", "QQ2BBB", "JN45AA")});
    app().shared.AutoNotErrorEnabled = 0;
    dialogs.answer_message();  // the search's own message on the invalid locator
    dialogs.answer_message();  // the analysis of the first doubt, selected by the start
    start_check(1);
    auto& w = window();
    ASSERT_EQ(w.Lista_dubbi.count(), 1);
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(base::starts_with(messages[0], base::ansi(" il locatore jn45   del QSO n° 1 di QQ2BBB       è SBAGLIATO")));
    EXPECT_TRUE(base::starts_with(messages[1], base::ansi(" il locatore JN45   è SBAGLIATO")));
    EXPECT_TRUE(dialogs.failures().empty());
}

TEST_F(DoubtDecisions, SelfQsoIsACallErrorAtOnceIn144) {
    write_library({lib("QQ1AAA", "QQ1AAA", "JN45AA", "0"), lib("QQ1AAA", "QQ2BBB", "JN45AA")});
    write_lines(report_name("QQ1AAA"), report_header("QQ1AAA"));
    dialogs.expect_message(" Il call QQ1AAA" + base::ansi(" è uguale al dichiarante. ") + "\r    \r" + " Non " + base::ansi("è") +
                           " possibile inserire SE STESSI nel log. \r Il qso sar" + base::ansi("à") + " considerato ERROR CALL. ");
    start_check(1);
    EXPECT_TRUE(dialogs.failures().empty());
    const auto report = read_lines(report_name("QQ1AAA"));
    ASSERT_EQ(report.size(), 7u);
    EXPECT_EQ(report[6], records::ErrorRecord::call_error(1, "QQ1AAA", "1", "QQ1AAA", "0   "));
    EXPECT_TRUE(window().Lista_dubbi.empty());
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"unici"}));
}

class DoubtDecisions432 : public ChecksTest {
protected:
    DoubtDecisions432() : ChecksTest(shell::profile_432()) {}
};

TEST_F(DoubtDecisions432, SelfQsoIsAnOrdinaryDoubtIn432) {
    write_entrants({entrant("QQ1AAA", "JN45AA", "3IT")});
    load_ranking({ranking_row("QQ1AAA")});
    write_library({lib("QQ1AAA", "QQ1AAA", "JN45AA", "0")});
    app().shared.AutoNotErrorEnabled = 0;
    start_check(1);
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_EQ(window().Lista_dubbi.count(), 1);
    EXPECT_EQ(window().call_lookup->name(), "QRZ");
}

TEST_F(DoubtDecisions, DismissingTheLastSuggestionReturnsToTheRanking) {
    auto& w = in_a_check();
    auto& s = app().shared;
    w.Frame_unici.show();
    w.Lista_simili.set_items({"QQ7GGG       120  NOT in log", "QQ8HHH       90  NO errore di questo log."});
    w.lista_notlog.set_items({"a", "b"});
    s.PendingUniqueCount = 2;
    w.Lista_simili.set_list_index(0);
    w.no_errore.show();
    w.no_errore.click();
    EXPECT_EQ(w.Lista_simili.count(), 1);
    EXPECT_EQ(w.no_errore.back_color(), ui::colors::kLightGreen);
    EXPECT_EQ(w.num_unici.text(), "1");
    EXPECT_TRUE(cross().calls.empty());
    w.no_errore.click();
    EXPECT_EQ(s.PendingUniqueCount, 0);
    EXPECT_FALSE(w.Frame_unici.is_visible());
    EXPECT_FALSE(w.no_errore.is_visible());
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"finish_time_step"}));
}

TEST_F(DoubtDecisions, ErrorListOfAPortableCallShownAndHidden) {
    auto& s = app().shared;
    auto& w = in_a_check();
    s.CallUnderCheck = "QQ1AAA/P";
    dialogs.expect_message(" NON ci sono errori da visualizzare");
    w.vis_err.click();
    EXPECT_FALSE(w.List_errori.is_visible());
    EXPECT_EQ(s.CallUnderCheck, "QQ1AAA/P");

    write_lines(category("2IT-QQ1AAA_P Lista errori GENNAIO 2026.err"), report_header("QQ1AAA/P"));
    w.vis_err.click();
    EXPECT_TRUE(w.List_errori.is_visible());
    EXPECT_EQ(w.List_errori.items(), report_header("QQ1AAA/P"));
    EXPECT_EQ(w.vis_err.caption(), "Nascondi lista errori");
    EXPECT_EQ(s.ErrorReportLineCount, 6);
    w.List_errori.click();
    EXPECT_FALSE(w.List_errori.is_visible());
    EXPECT_EQ(s.CallUnderCheck, "QQ1AAA/P");
}

// With no check open, "Vis. err" shows the report of the station selected in the ranking, not
// that of the station checked last (or of none); with no station selected it says so, and never
// that a station with errors has none.
TEST_F(DoubtDecisions, ErrorListWithNoCheckOpenIsTheSelectedStations) {
    const std::vector<std::string> with_errors = [&] {
        std::vector<std::string> r = report_header("QQ3CCC");
        r.push_back(records::ErrorRecord::unique_call(1, base::pad_or_cut("QQ9ZZZ", 12), "007"));
        return r;
    }();
    const std::string none_selected = base::ansi(" Nessun call è in controllo: seleziona in classifica il call di cui vedere gli errori");
    const struct {
        const char* what;
        int selected;  // the ranking's item (0: the header; -1: none)
        std::vector<std::string> shown;  // the list shown, else the message told
        std::string told;
    } cases[] = {
        {"a station whose report holds an error", 2, with_errors, {}},
        {"a station without a report", 3, {}, " NON ci sono errori da visualizzare"},
        {"the header line", 0, {}, none_selected},
        {"no row", -1, {}, none_selected},
    };
    auto& w = window();
    load_ranking({ranking_row("QQ1AAA"), ranking_row("QQ3CCC"), ranking_row("QQ4DDD")});
    write_lines(report_name("QQ3CCC"), with_errors);
    write_lines(report_name("QQ1AAA"), report_header("QQ1AAA"));
    app().shared.CallUnderCheck = "QQ1AAA";  // the station checked last
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.List_errori.hide();
        w.listacall_banda.set_list_index(c.selected);
        if (!c.told.empty()) dialogs.expect_message(c.told);
        w.vis_err.click();
        EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures().front());
        EXPECT_EQ(w.List_errori.is_visible(), !c.shown.empty());
        if (!c.shown.empty()) {
            EXPECT_EQ(w.List_errori.items(), c.shown);
        }
        EXPECT_EQ(app().shared.CallUnderCheck, "QQ1AAA");
    }
    // With no ranking at all, no station is selected.
    w.List_errori.hide();
    w.listacall_banda.clear();
    dialogs.expect_message(none_selected);
    w.vis_err.click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_FALSE(w.List_errori.is_visible());
}

}  // namespace
