// ErrorConfirmationTest.cpp — error confirmations on the locator doubts and in the unique-call
// frame: the records written, the ranking row recomputed, the one-penalty rule.
#include "checks/ChecksFixture.h"

namespace {

using namespace checks_testing;
using records::ErrorRecord;

class ErrorConfirmation : public ChecksTest {
protected:
    void SetUp() override {
        // QQ1AAA's 7th QSO, with QQ2XYK at 230 km, is contradicted by two logs: a red doubt.
        std::vector<std::string> lines;
        for (int i = 1; i <= 6; ++i) lines.push_back(lib("QQ1AAA", "QQ6A" + std::to_string(i), "JN45AA", "100"));
        lines.push_back(lib("QQ1AAA", "QQ2XYK", "JN45AA", "230"));
        lines.push_back(lib("QQ5X1", "QQ2XYK", "JN55AA"));
        lines.push_back(lib("QQ5X2", "QQ2XYK", "JN55AA"));
        lines.push_back(lib("QQ5X3", "QQ2XYK", "JN55AB"));
        write_library(lines);
        write_entrants({entrant("QQ1AAA", "JN45AA")});
        write_lines(report_name("QQ1AAA"), report_header("QQ1AAA"));
    }
    void start(std::string_view odx = "QQ9ODX") {
        load_ranking({ranking_row("QQ1AAA", "JN45AA", odx)});
        start_check(1);
        ASSERT_EQ(window().Lista_dubbi.count(), 1);
    }
    std::vector<std::string> report() { return read_lines(report_name("QQ1AAA")); }
};

TEST_F(ErrorConfirmation, CallErrorRecordAndRecomputedRow) {
    start("QQ2XYK");
    auto& w = window();
    auto& s = app().shared;
    dialogs.answer_input("qq2xyz");
    w.errore_call.click();
    ASSERT_EQ(report().size(), 7u);
    const std::string record = report()[6];
    EXPECT_EQ(record, "  1    QQ2XYK      007    errore call       QQ2XYK      QQ2XYZ     -230 ");
    EXPECT_EQ(record.substr(19, 7), "007    ");
    EXPECT_EQ(record.substr(56, 12), "QQ2XYZ     -");
    EXPECT_EQ(s.FinalScore, 1000 - 230);
    EXPECT_EQ(w.QRB_ufficiale_finale.caption(), "770");
    EXPECT_EQ(s.ErrorCount, 1);
    EXPECT_EQ(s.ErrorRecordCount, 1);
    // The error on the QSO with the station's ODX call marks column 65.
    const std::string row = ranking_row("QQ1AAA", "JN45AA", "QQ2XYK");
    std::string marked = row;
    marked[64] = '*';
    EXPECT_EQ(s.UpdatedRankingRow, records::RankingLine::rebuild(marked, 1, 230, 770, 10, ' ', " 1"));
    EXPECT_EQ(w.evidenzia.caption(), s.UpdatedRankingRow);
    EXPECT_EQ(w.evidenzia.fore_color(), ui::colors::kRed);
    EXPECT_EQ(w.evidenzia.back_color(), ui::colors::kLightGrey);
    // The doubt is decided: the unique-call step follows.
    EXPECT_TRUE(w.Lista_dubbi.empty());
    EXPECT_EQ(w.indice_loc.text(), "1");
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"unici"}));
}

// A QSO of 10 000 km or more: both confirmations ("Errore Call", "Error Locator") deduct its whole
// distance and write every digit at the end of the record, while the row shows four of them.
class WholeDistance : public ErrorConfirmation, public ::testing::WithParamInterface<bool> {};

TEST_P(WholeDistance, TheConfirmationDeductsAndRecordsEveryDigit) {
    const bool call_error = GetParam();
    std::vector<std::string> lines = read_lines(category(records::library_file_name("2IT")));
    lines[6] = lib("QQ1AAA", "QQ2XYK", "JN45AA", "12345");
    write_library(lines);
    load_ranking({ranking_row("QQ1AAA", "JN45AA", "QQ9ODX", "10", 20000)});
    start_check(1);
    auto& w = window();
    auto& s = app().shared;
    ASSERT_EQ(w.Lista_dubbi.count(), 1);
    EXPECT_EQ(w.Lista_dubbi.item(0), "QQ1AAA      QQ2XYK      JN45AA 1234 7");
    EXPECT_EQ(w.qrb_error.caption(), "12345");
    dialogs.answer_input(call_error ? "QQ2XYZ" : "JN55AA");
    (call_error ? w.errore_call : w.conferma_errore).click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    ASSERT_EQ(report().size(), 7u);
    EXPECT_EQ(report()[6], call_error ? "  1    QQ2XYK      007    errore call       QQ2XYK      QQ2XYZ     -12345"
                                      : "  1    QQ2XYK      007    errore locator    JN45AA      JN55AA     -12345");
    EXPECT_EQ(ErrorRecord::km_of(report()[6]), 12345);
    EXPECT_EQ(s.FinalScore, 20000 - 12345);
    EXPECT_EQ(s.UpdatedRankingRow,
              records::RankingLine::rebuild(ranking_row("QQ1AAA", "JN45AA", "QQ9ODX", "10", 20000), 1, 12345, 7655, 10, ' ', " 1"));
}

INSTANTIATE_TEST_SUITE_P(Confirmations, WholeDistance, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ErroreCall" : "ErrorLocator"; });

TEST_F(ErrorConfirmation, AbandonedOrRefusedConfirmationChangesNothing) {
    start();
    auto& w = window();
    for (const char* answer : {"*", ""}) {
        dialogs.answer_input(answer);
        w.errore_call.click();
    }
    dialogs.cancel_input();
    w.errore_call.click();
    EXPECT_EQ(report().size(), 6u);
    EXPECT_EQ(w.Lista_dubbi.count(), 1);
    EXPECT_EQ(app().shared.ErrorCount, 0);
    EXPECT_EQ(app().shared.RankingRowUnderCheck[64], ' ');

    // A call with a locator error already: a second penalty is refused.
    auto lines = report();
    lines.push_back(ErrorRecord::locator_error(1, "QQ2XYK", "7", "JN45AA", "JN55AA", "230"));
    write_lines(report_name("QQ1AAA"), lines);
    dialogs.expect_message(" Il call   QQ2XYK" + base::ansi("  è già presente  sulla lista degli errori ") + "\r    \r" +
                           base::ansi(" SE per lo stesso call sono stati commessi più errori, non è possibile penalizzarlo più di "
                                      "una volta. ") +
                           "\r Per proseguire considera valido il qso.");
    w.errore_call.click();
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_EQ(report().size(), 7u);
    EXPECT_EQ(w.Lista_dubbi.count(), 1);

    // A "call   unico" marking alone does not count.
    lines.back() = ErrorRecord::unique_call(1, "QQ2XYK", "7");
    write_lines(report_name("QQ1AAA"), lines);
    dialogs.answer_input("QQ2XYZ");
    w.errore_call.click();
    EXPECT_EQ(report().size(), 8u);
}

// A correction naming the logged call is no call error: the box asks again, with nothing proposed,
// until another call, "*", nothing or Cancel. A row of the other logs picked (QSOs of that very
// call) corrects nothing either: the box is asked.
TEST_F(ErrorConfirmation, ErroreCallToTheLoggedCallAsksAgain) {
    start();
    auto& w = window();
    auto inputs = [&] {
        std::vector<std::string> out;
        for (const ui::DialogRecord& r : dialogs.transcript())
            if (r.kind == ui::DialogKind::Input) out.push_back(r.title + "|" + r.detail);
        return out;
    };
    // OK on the proposal, the same call in lower case with blanks, then Cancel.
    dialogs.answer_input("QQ2XYK").answer_input(" qq2xyk ").cancel_input();
    w.errore_call.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_EQ(inputs(), (std::vector<std::string>{"Error call|QQ2XYK", "Error call|", "Error call|"}));
    EXPECT_EQ(report().size(), 6u);
    EXPECT_EQ(w.Lista_dubbi.count(), 1);
    EXPECT_EQ(app().shared.ErrorCount, 0);
    EXPECT_EQ(app().shared.FinalScore, 1000);

    // A row of the other logs picked, then the same call again, then the right one.
    dialogs.clear_transcript();
    ASSERT_EQ(w.Lista_locatori.count(), 3);
    w.Lista_locatori.set_list_index(1);
    dialogs.answer_input("QQ2XYK").answer_input("QQ2XYZ");
    w.errore_call.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_EQ(inputs(), (std::vector<std::string>{"Error call|QQ2XYK", "Error call|"}));
    ASSERT_EQ(report().size(), 7u);
    EXPECT_EQ(report()[6], "  1    QQ2XYK      007    errore call       QQ2XYK      QQ2XYZ     -230 ");
    EXPECT_EQ(app().shared.FinalScore, 770);
}

TEST_F(ErrorConfirmation, CorrectedCallOfTwelveCharactersLosesItsLast) {
    start();
    dialogs.answer_input("QQ2XYZABCDEF");
    window().errore_call.click();
    EXPECT_EQ(report()[6].substr(56, 12), "QQ2XYZABCDE-");
}

TEST_F(ErrorConfirmation, LocatorErrorTakesTheLocatorOfTheOtherLogs) {
    start();
    auto& w = window();
    ASSERT_EQ(w.Lista_locatori.count(), 3);  // JN55AA, JN55AA, JN55AB: the question proposes nothing
    dialogs.answer_input("jn55aa");
    w.conferma_errore.click();
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_EQ(dialogs.transcript().back().title, "Error locator");
    EXPECT_EQ(dialogs.transcript().back().detail, "");
    EXPECT_EQ(report()[6], "  1    QQ2XYK      007    errore locator    JN45AA      JN55AA     -230 ");
    EXPECT_EQ(app().shared.FinalScore, 770);
}

TEST_F(ErrorConfirmation, LocatorErrorWithoutQuestionWhenEveryLogAgrees) {
    std::vector<std::string> lines = {lib("QQ1AAA", "QQ2XYK", "JN45AA", "230"), lib("QQ5X1", "QQ2XYK", "JN55AA"),
                                      lib("QQ5X2", "QQ2XYK", "JN55AA"), lib("QQ5X3", "QQ2XYK", "JN55AA")};
    write_library(lines);
    start();
    window().conferma_errore.click();
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_EQ(report()[6], "  1    QQ2XYK      001    errore locator    JN45AA      JN55AA     -230 ");
}

TEST_F(ErrorConfirmation, ProposalOfTheCorrectedLocator) {
    auto rows = [](std::vector<const char*> locators) {
        std::vector<std::string> out;
        for (const char* l : locators) out.push_back(lib("QQ5X1", "QQ2XYK", l) + " *");
        return out;
    };
    struct Case {
        std::vector<const char*> locators;
        bool take_first;
        const char* suggested;
    };
    for (const Case& c : std::vector<Case>{{{"JN55AA", "JN55AA", "JN55AA", "JN55AB"}, false, "JN55AA"},
                                           {{"JN55AA", "JN55AA", "JN55AB"}, false, ""},
                                           {{"JN55AA", "JN55AA", "JN55AA"}, true, "JN55AA"},
                                           {{"JN55AB"}, true, ""},
                                           {{}, false, ""}}) {
        const auto p = checks::propose_corrected_locator(rows(c.locators));
        EXPECT_EQ(p.take_first_row, c.take_first) << c.locators.size();
        EXPECT_EQ(p.suggested, c.suggested) << c.locators.size();
    }
}

TEST_F(ErrorConfirmation, NotInLogAndLocatorErrorOfTheUniqueFrame) {
    start();
    auto& w = window();
    auto& s = app().shared;
    dialogs.answer_input("QQ2XYZ");
    w.errore_call.click();
    cross().calls.clear();

    // The NOT IN LOG search over the unique step's split files: QQ7GGG's log holds the QSO with a
    // miswritten call ("NO errore di questo log."), QQ8HHH's lacks it.
    write_entrants({entrant("QQ1AAA", "JN45AA"), entrant("QQ7GGG", "JN55AA"), entrant("QQ8HHH", "JN55AB")});
    write_lines("2ITlog_da_verificare_doppi.tmp", {lib("QQ1AAA", "QQ7GGG", "JN55AA", "10120"), lib("QQ1AAA", "QQ8HHH", "JN55AB", "90")});
    write_lines("2ITLibreria_temp_doppi.tmp", {lib("QQ7GGG", "QQ1AAB", "JN45AA"), lib("QQ8HHH", "QQ2ZZZ", "JN66AA")});
    write_lines(category(records::library_total_file_name("2IT")), {});
    s.NotInLogEnabled = 1;
    w.not_Click();
    ASSERT_EQ(w.Lista_simili.items(),
              (std::vector<std::string>{"QQ7GGG      1012  NO errore di questo log.", "QQ8HHH      90    NOT in log"}));
    s.PendingUniqueCount = 2;
    w.Lista_simili.set_list_index(0);
    w.NO_in_log.click();
    // The whole distance deducted and recorded, where the row shows four characters of it.
    EXPECT_EQ(report().back(), "  2    QQ7GGG             NOT in LOG                               -10120");
    EXPECT_EQ(s.FinalScore, 1000 - 230 - 10120);
    EXPECT_EQ(w.Lista_simili.count(), 1);
    ASSERT_EQ(w.lista_notlog.count(), 1);
    EXPECT_TRUE(w.lista_notlog.item(0).starts_with("Nel log di QQ8HHH")) << w.lista_notlog.item(0);
    EXPECT_EQ(w.NO_in_log.back_color(), ui::colors::kLightRed);

    // A unique call confirmed as a locator error: the typed locator is asked until it has 6
    // characters; with nothing left the NOT IN LOG search follows, then the store.
    w.Lista_simili.clear();
    write_library({lib("QQ1AAA", "QQ2BBB", "JN55AA", "100"), lib("QQ1AAA", "QQ3CCC", "JN66AA", "100"),
                   lib("QQ1AAA", "QQ9UNI", "JN45AA", "310"), lib("QQ5X1", "QQ2BBB", "JN55AA"), lib("QQ5X2", "QQ2BBB", "JN55AA"),
                   lib("QQ5X1", "QQ3CCC", "JN66AA"), lib("QQ5X2", "QQ3CCC", "JN66AA")});
    s.CallArchiveLoaded = 1;  // an empty call archive, loaded
    w.unici_Click();
    ASSERT_EQ(w.Call_unici.items(), (std::vector<std::string>{"QQ1AAA      QQ9UNI      JN45AA 310  3"}));
    EXPECT_EQ(s.SelectedQsoKm, 310) << "the analysis of the selected row: the QSO's 310 km are the penalty";
    EXPECT_EQ(s.SelectedCall, "QQ9UNI");
    ASSERT_EQ(w.lista_call_unici.list_index(), -1);
    // Cancel gets out, as "*" does: nothing recorded, the row still to decide.
    const std::vector<std::string> report_before = report();
    dialogs.answer_input("jn55").cancel_input();
    w.Errore_locatore.click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_EQ(report(), report_before);
    EXPECT_EQ(w.Call_unici.count(), 1);
    dialogs.answer_input("jn55").answer_input("").answer_input("jn55ab");
    // The store finds no ranking loaded from a file: it says so.
    dialogs.answer_message();
    w.Errore_locatore.click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_EQ(report().back(), "  3    QQ9UNI      003    errore locator    JN45AA      JN55AB     -310 ");
    EXPECT_EQ(s.FinalScore, 1000 - 230 - 10120 - 310);
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"not"}));
}

}  // namespace
