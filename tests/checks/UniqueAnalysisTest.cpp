// UniqueAnalysisTest.cpp — the analysis of a selected unique call in the checks window (the
// cascade into Lista_simili, the same-locator rows and presences, the digit warning blinking on
// its timer, the locator check, the probable correct call with its arrow) and the decisions on it
// ("Error Call", "NON è errore", "Call unico", "SALTA") with their hand-over to NOT IN LOG and to
// the ranking update.
#include "base/DurableWrite.h"
#include "checks/ChecksFixture.h"

#include "records/ErrorReport.h"
#include "shell/NoticesWindow.h"

namespace {

using namespace checks_testing;
using records::ErrorRecord;

// QQ1AAA at JN45AA worked QQ2AAA (confirmed), the unique QQ9UNX in JN77AA where QQ4CCC and QQ3BBB
// worked QQ9UNI, and whatever call a test adds as its third QSO.
class UniqueAnalysis : public ChecksTest {
protected:
    std::vector<std::string> library = {
        lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"), lib("QQ1AAA", "QQ9UNX", "JN77AA", "310"),
        lib("QQ2AAA", "QQ1AAA", "JN45AA"),        lib("QQ3BBB", "QQ9UNI", "JN77AA"),
        lib("QQ3BBB", "QQ2AAA", "JN55AA"),        lib("QQ4CCC", "QQ9UNI", "JN77AA"),
        lib("QQ4CCC", "QQ2AAA", "JN55AA"),
    };
    std::vector<std::string> other_bands;  // more lines of the total library, of other categories

    checks::ChecksWindow& unique_step() {
        write_library(library);
        std::vector<std::string> total;
        for (const std::string& l : library) total.push_back(l.substr(0, 30) + " 2IT " + l.substr(31));
        total.insert(total.end(), other_bands.begin(), other_bands.end());
        write_lines(category(records::library_total_file_name("2IT")), total);
        auto& s = app().shared;
        s.TotalLibraryLines.clear();
        for (const auto& l : total) s.TotalLibraryLines.push(l);
        s.TotalLibraryCountCopy = total.size();
        write_entrants({entrant("QQ1AAA", "JN45AA"), entrant("QQ2AAA", "JN55AA"), entrant("QQ3BBB", "JN66AA"), entrant("QQ4CCC", "JN77AA")});
        write_lines(report_name("QQ1AAA"), report_header("QQ1AAA"));
        s.CallArchiveLoaded = 1;  // an empty call archive, loaded
        s.NotInLogEnabled = 1;
        const std::string ranking = category("2IT Classifica Mensile 144 gennaio 2026.cla");
        write_lines(ranking, {std::string(records::RankingHeader), ranking_row("QQ1AAA", "JN45AA")});
        s.ChecksRankingPath = (dir / ranking).string();
        load_ranking({ranking_row("QQ1AAA", "JN45AA")});
        start_check(1);
        auto& w = window();
        w.unici_Click();
        return w;
    }
    std::vector<std::string> report() { return read_lines(report_name("QQ1AAA")); }
    // The error records of the report (the store closes it with its summary lines).
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const std::string& l : report())
            if (ErrorRecord::is_record(l)) out.push_back(l);
        return out;
    }
    int row_of(checks::ChecksWindow& w, std::string_view call) {
        for (int i = 0; i < w.Call_unici.count(); ++i)
            if (base::trim(base::mid(w.Call_unici.item(i), 13, 12)) == call) return i;
        return -1;
    }
};

TEST_F(UniqueAnalysis, WrongCharacterProposesTheCallWorkedInTheSameLocator) {
    auto& w = unique_step();
    auto& s = app().shared;
    ASSERT_EQ(w.Call_unici.count(), 1);
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_EQ(s.SelectedCall, "QQ9UNX");
    EXPECT_EQ(s.SelectedLocator, "JN77AA");
    EXPECT_EQ(s.SelectedQsoKm, 310);
    EXPECT_EQ(w.ric_in_quel_locatore.caption(), "cerca in JN77");
    EXPECT_EQ(w.internet.caption(), "cerca QQ9UNX su QRZ");
    // Stage 5 of the cascade (characters 2-4, same locator) lists both QSOs with QQ9UNI.
    EXPECT_EQ(w.Lista_simili.items(), (std::vector<std::string>{base::left(library[3], 36), base::left(library[5], 36)}));
    // What the others worked in JN77AA, and the presences of those calls.
    EXPECT_EQ(w.lista_call_unici.items(),
              (std::vector<std::string>{"JN77AA    QQ9UNI      QQ3BBB     *", "JN77AA    QQ9UNI      QQ4CCC     *"}));
    ASSERT_EQ(w.List2_unici.count(), 1);
    EXPECT_TRUE(w.messaggio_locatore.is_visible());
    EXPECT_EQ(w.messaggio_locatore.text(), "Seleziona il probabile call corretto dall'elenco");
    // The call itself is nowhere else: its presences are shown.
    EXPECT_EQ(w.pre_senze.caption(), "0");
    EXPECT_EQ(w.nome_call.caption(), "QQ9UNX");
    EXPECT_TRUE(w.Avviso.is_visible());
    // The proposal with its arrow to the presence list; its row selected there and the similar
    // call picked; "Error Call" suggested.
    EXPECT_EQ(w.call_scorretto.caption(), "QQ9UNX");
    EXPECT_EQ(w.Prob_call_corretto.caption(), "QQ9UNI");
    for (ui::Control* l : std::initializer_list<ui::Control*>{&w.Line2, &w.Line3, &w.Line4}) EXPECT_TRUE(l->is_visible()) << l->name();
    for (ui::Control* l : std::initializer_list<ui::Control*>{&w.Line5, &w.Line6, &w.Line7}) EXPECT_FALSE(l->is_visible()) << l->name();
    EXPECT_EQ(w.List2_unici.list_index(), 0);
    EXPECT_EQ(w.lista_call_unici.list_index(), 0);
    EXPECT_EQ(w.log_callda_cercare.caption(), "cerca  sul log di QQ9UNI") << "the log to search is the picked call's";
    EXPECT_EQ(w.error_call_unici.back_color(), ui::colors::kRed);
    EXPECT_EQ(w.marca_unico.back_color(), ui::colors::kButtonFace);
    EXPECT_EQ(read_lines("2ITcall_in_stesso_locatore.tmp"), (std::vector<std::string>{library[3], library[5]}));
    // Two rows of the same locator: neither the same-square search nor the look-up ran.
    EXPECT_FALSE(app().notices_window().is_visible());

    // "Error Call" takes the picked call without asking, deducts the QSO's distance, and with
    // nothing left hands over to the NOT IN LOG search and then to the ranking update.
    w.error_call_unici.click();
    EXPECT_EQ(errors(), (std::vector<std::string>{"  1    QQ9UNX      002    errore call       QQ9UNX      QQ9UNI     -310 "}));
    EXPECT_EQ(s.FinalScore, 1000 - 310);
    EXPECT_EQ(s.ErrorRecordCount, 1);
    EXPECT_TRUE(w.Call_unici.empty());
    EXPECT_EQ(s.PendingUniqueCount, 0);
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"unici", "not"}));
    EXPECT_EQ(s.UpdatedRankingRow, records::RankingLine::rebuild(ranking_row("QQ1AAA", "JN45AA"), 1, 310, 690, 10, ' ', " 1"));
}

TEST_F(UniqueAnalysis, NobodyElseInTheLocatorListsTheOtherCategoriesAndMarksTheCallUnique) {
    library[1] = lib("QQ1AAA", "QQ7ZZZ", "JN99WW", "280");
    for (int i = 1; i <= 11; ++i)
        other_bands.push_back(lib("QQ5E" + std::to_string(i), "QQ7ZZZ", "JN99WW").substr(0, 30) + (i % 2 ? " 3IT " : " 2IT ") + "100");
    auto& w = unique_step();
    auto& s = app().shared;
    EXPECT_EQ(w.messaggio_unici.caption(), "Nessun altro ha collegato QQ7ZZZ in questa cat.");
    EXPECT_EQ(w.messaggio_unici.back_color(), ui::colors::kYellow);
    EXPECT_EQ(w.Label12.caption(), " Questo call era presente anche in altre bande.");
    // The 2nd to the 9th occurrence, those of another category: 3, 5, 7 and 9.
    EXPECT_EQ(w.lista_call_unici.items(), (std::vector<std::string>{"JN99WW    QQ7ZZZ      3IT", "JN99WW    QQ7ZZZ      3IT",
                                                                    "JN99WW    QQ7ZZZ      3IT", "JN99WW    QQ7ZZZ      3IT"}));
    EXPECT_TRUE(w.aggiorna_punt_class.is_visible());
    // No proposal: the arrow points at the message line instead.
    EXPECT_EQ(w.Prob_call_corretto.caption(), "");
    for (ui::Control* l : std::initializer_list<ui::Control*>{&w.Line5, &w.Line6, &w.Line7}) EXPECT_TRUE(l->is_visible()) << l->name();
    EXPECT_FALSE(w.Line2.is_visible());
    EXPECT_EQ(w.marca_unico.back_color(), ui::colors::kYellow);

    // "Call unico": a 69-character record and no deduction.
    w.marca_unico.click();
    ASSERT_EQ(errors(), (std::vector<std::string>{ErrorRecord::unique_call(1, "QQ7ZZZ      ", "2")}));
    EXPECT_EQ(errors()[0].size(), 69u);
    EXPECT_EQ(s.FinalScore, 1000);
    EXPECT_TRUE(w.Call_unici.empty());
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"unici", "not"}));
}

struct DigitCase {
    const char* call;
    const char* warning;  // "" for none
    const char* message;  // the message line after the warning ("" when the warning leaves it)
};

TEST_F(UniqueAnalysis, CallPresentOnceInItsLocatorSuggestsNothingAndPointsAtTheLookUp) {
    // QQ1AAA worked QQ9UNI in JN77AA, and so did QQ4CCC alone: a low-presence row.
    library = {lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"), lib("QQ1AAA", "QQ9UNI", "JN77AA", "310"), lib("QQ2AAA", "QQ1AAA", "JN45AA"),
               lib("QQ4CCC", "QQ9UNI", "JN77AA"), lib("QQ4CCC", "QQ2AAA", "JN55AA"), lib("QQ5DDD", "QQ2AAA", "JN55AA")};
    app().shared.HideOver2PresencesEnabled = 0;
    auto& w = unique_step();
    ASSERT_EQ(w.Call_unici.count(), 1);
    EXPECT_EQ(w.pre_senze.caption(), "1");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&w.error_call_unici, &w.ok_call_unici, &w.Errore_locatore, &w.marca_unico})
        EXPECT_EQ(c->back_color(), ui::colors::kButtonFace) << c->name();
    EXPECT_EQ(w.CercaDtbIaru.back_color(), ui::colors::kYellow);
    // The proposal would be the call itself: none; the message line says why the call is listed.
    EXPECT_EQ(w.Prob_call_corretto.caption(), "");
    EXPECT_EQ(w.messaggio_unici.caption(), "I call con UNA presenza, sono SEMPRE visualizzati");
    EXPECT_TRUE(w.Line5.is_visible());
    // One row in the locator: the same-square search added the square's lines with "QQ" (the
    // station's own too). The first row is picked, then the call's own presence row joins the
    // sorted list.
    ASSERT_EQ(w.List2_unici.count(), 1);
    EXPECT_EQ(w.lista_call_unici.items(),
              (std::vector<std::string>{"JN77AA    QQ9UNI      presenze 1", "JN77AA    QQ9UNI      QQ1AAA    ",
                                        "JN77AA    QQ9UNI      QQ4CCC    ", "JN77AA    QQ9UNI      QQ4CCC     *"}));
    EXPECT_EQ(w.lista_call_unici.text(), "JN77AA    QQ9UNI      QQ1AAA    ");
}

class DigitWarning : public UniqueAnalysis, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(DigitWarning, ItalianCallDigitWarningBlinksOnItsTimer) {
    const DigitCase& c = GetParam();
    library[1] = lib("QQ1AAA", c.call, "JN99WW", "280");
    auto& w = unique_step();
    ASSERT_EQ(w.Call_unici.count(), 1);
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    const bool warns = *c.warning != '\0';
    EXPECT_EQ(w.troppi_numeri.is_visible(), warns);
    EXPECT_EQ(w.Timer1.is_enabled(), warns);
    if (!warns) return;
    EXPECT_EQ(w.troppi_numeri.caption(), c.warning);
    EXPECT_EQ(w.Timer1.interval(), 1000);
    if (*c.message) EXPECT_EQ(w.messaggio_unici.caption(), c.message);
    else EXPECT_EQ(w.messaggio_unici.caption(), "Nessun altro ha collegato " + std::string(c.call) + " in questa cat.");
    // Each tick inverts the warning.
    w.Timer1.tick();
    EXPECT_FALSE(w.troppi_numeri.is_visible());
    w.Timer1.tick();
    EXPECT_TRUE(w.troppi_numeri.is_visible());
    // A decision stops the blinking and hides the warning.
    w.ok_call_unici.click();
    EXPECT_FALSE(w.Timer1.is_enabled());
    EXPECT_FALSE(w.troppi_numeri.is_visible());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DigitWarning,
    ::testing::Values(DigitCase{"IABC", "! ATTENZIONE ! MANCA IL NUMERO NEL CALL", "  controlla lo ZERO(0) con lettera 'O'"},
                      DigitCase{"I22ABC", " Troppi numeri controlla lo ZERO (0) con lettera O",
                                " Troppi numeri, controlla lo ZERO(0) con lettera 'O'"},
                      DigitCase{"I2ABC/M", " ! ATTENZIONE !  CALL senza numero", ""},
                      DigitCase{"IK2A/1/2", " ! ATTENZIONE !  troppi numeri 2 1 2 ", ""}, DigitCase{"I2ABC", "", ""},
                      DigitCase{"IABC/M", "", ""}, DigitCase{"I2AB/3", "", ""}, DigitCase{"QQ22AB", "", ""}));

class WrongLocator : public UniqueAnalysis, public ::testing::WithParamInterface<const char*> {};

TEST_P(WrongLocator, IsToldAndTheAnalysisGoesOn) {
    const std::string locator = GetParam();
    library[1] = lib("QQ1AAA", "QQ9UNX", locator, "310");
    // The check's start tells of the locator too (the doubt search); the analysis tells it last.
    dialogs.answer_message().answer_message();
    auto& w = unique_step();
    EXPECT_TRUE(dialogs.all_answered());
    ASSERT_FALSE(dialogs.transcript().empty());
    const auto& shown = dialogs.transcript().back();
    EXPECT_EQ(shown.title, " LOCATORE ERRATO");
    EXPECT_EQ(shown.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(shown.text, base::ansi(" il locatore " + base::pad_or_cut(locator, 6) + " è SBAGLIATO ") +
                              "\r non ci possono essere numeri oltre ai due centrali, verifica la lettera O con lo zero \r      \r"
                              " IL PUNTEGGIO E' GIA' STATO DECURTATO IN ''INSERIMENTO LOG''\r \r"
                              " considera il qso valido per non togliere 2 volte il lo stesso punteggio");
    EXPECT_EQ(w.marca_unico.back_color(), ui::colors::kYellow) << "the analysis went on to its end";
}

INSTANTIATE_TEST_SUITE_P(Locators, WrongLocator, ::testing::Values("JN77", "JS77AA", "JN77AY"));

TEST_F(UniqueAnalysis, LowerCaseLocatorIsAValidOne) {
    library[1] = lib("QQ1AAA", "QQ9UNX", "jn77aa", "310");
    unique_step();
    for (const auto& shown : dialogs.transcript()) EXPECT_NE(shown.title, " LOCATORE ERRATO");
}

TEST_F(UniqueAnalysis, ErrorCallAsksWhenNothingIsPickedAndKeepsOnePenaltyPerCall) {
    library[1] = lib("QQ1AAA", "QQ7ZZZ", "JN99WW", "280");
    library.push_back(lib("QQ1AAA", "QQ8YYY", "JN98WW", "150"));
    auto& w = unique_step();
    auto& s = app().shared;
    ASSERT_EQ(w.Call_unici.count(), 2);
    ASSERT_EQ(w.lista_call_unici.list_index(), -1);
    // Only the station's own QSO in the square: the built-in look-up ran into the notices window.
    EXPECT_EQ(w.lista_call_unici.items(), (std::vector<std::string>{"JN99WW    QQ7ZZZ      QQ1AAA    "}));
    EXPECT_TRUE(app().notices_window().is_visible());
    ASSERT_FALSE(app().notices_window().List_avvisi.empty());
    EXPECT_EQ(app().notices_window().List_avvisi.item(0), "  DATI NON CONFERMATI DAL DATABASE IARU ");
    // Nothing picked: the manager types the call; "*" and an empty answer record nothing.
    dialogs.answer_input("*").answer_input("").cancel_input();
    for (int i = 0; i < 3; ++i) w.error_call_unici.click();
    EXPECT_EQ(report().size(), report_header("QQ1AAA").size());
    EXPECT_EQ(w.Call_unici.count(), 2);
    EXPECT_EQ(s.ErrorCount, 0);

    // A call that has an error record already is refused.
    auto lines = report();
    lines.push_back(ErrorRecord::locator_error(1, "QQ7ZZZ      ", "2", "JN99WW", "JN99ZY", "280 "));
    write_lines(report_name("QQ1AAA"), lines);
    s.ErrorRecordCount = 1;
    dialogs.expect_message(" Il call QQ7ZZZ       " + base::ansi("è già presente  sulla lista degli errori ") + "\r    \r" +
                           base::ansi(" SE per lo stesso call sono stati commessi più errori, non è possibile penalizzarlo più di una volta. ") +
                           "\r Per proseguire considera valido il qso.");
    w.error_call_unici.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_EQ(report().size(), lines.size());

    // The next call: a lower-case answer of twelve characters is written upper case, its 12th as "-".
    w.Call_unici.set_list_index(1);
    dialogs.answer_input("qq8yyy/p2345");
    w.error_call_unici.click();
    EXPECT_EQ(errors().back(), "  2    QQ8YYY      003    errore call       QQ8YYY      QQ8YYY/P234-150 ");
    EXPECT_EQ(s.FinalScore, 1000 - 150);
    EXPECT_EQ(w.Call_unici.count(), 1);
    EXPECT_EQ(w.num_unici.text(), "1");
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"unici"})) << "one unique call still to decide";

    // "NON è errore" without a selected row changes nothing; with one, the last row goes and the
    // NOT IN LOG search follows.
    w.Call_unici.set_list_index(-1);
    w.ok_call_unici.click();
    EXPECT_EQ(s.PendingUniqueCount, 1);
    w.Call_unici.set_list_index(0);
    w.ok_call_unici.click();
    EXPECT_EQ(s.PendingUniqueCount, 0);
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"unici", "not"}));
}

// The call under decision typed as its own correction is no call error: the box asks again.
TEST_F(UniqueAnalysis, ErrorCallTypedAsTheCallUnderDecisionAsksAgain) {
    library[1] = lib("QQ1AAA", "QQ7ZZZ", "JN99WW", "280");
    auto& w = unique_step();
    auto& s = app().shared;
    ASSERT_EQ(w.Call_unici.count(), 1);
    ASSERT_EQ(w.lista_call_unici.list_index(), -1);
    dialogs.answer_input("QQ7ZZZ").answer_input("qq7zzz").answer_input("*");
    w.error_call_unici.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(w.Call_unici.count(), 1);
    EXPECT_EQ(s.ErrorCount, 0);
    dialogs.answer_input("QQ7ZZZ").answer_input("QQ7ZZA");
    w.error_call_unici.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors().back(), "  1    QQ7ZZZ      002    errore call       QQ7ZZZ      QQ7ZZA     -280 ");
    EXPECT_EQ(s.FinalScore, 1000 - 280);
}

TEST_F(UniqueAnalysis, ErrorCallOnTheOdxQsoMarksTheRowOnlyWhenItIsRecorded) {
    library[1] = lib("QQ1AAA", "QQ7ZZZ", "JN99WW", "280");
    library.push_back(lib("QQ1AAA", "QQ8YYY", "JN98WW", "150"));
    write_library(library);
    auto& s = app().shared;
    // The ODX QSO's call error is abandoned, then another QSO's error is confirmed: no mark.
    auto& w = unique_step();
    s.StationOdxCall = "QQ7ZZZ";
    dialogs.answer_input("*");
    w.error_call_unici.click();
    w.Call_unici.set_list_index(1);
    dialogs.answer_input("QQ8YYZ");
    w.error_call_unici.click();
    EXPECT_EQ(s.UpdatedRankingRow[64], ' ');
    // Confirmed on the ODX QSO itself: marked.
    w.Call_unici.set_list_index(0);
    dialogs.answer_input("QQ7ZZA");
    w.error_call_unici.click();
    EXPECT_EQ(s.UpdatedRankingRow[64], '*');
}

TEST_F(UniqueAnalysis, ProbableCallButtonPressedAgainRedoesTheSearchAndTellsAMissingSplit) {
    auto& w = unique_step();
    w.Prob_call_corretto.set_caption("");
    w.cerca_probabile.click();
    EXPECT_EQ(w.Prob_call_corretto.caption(), "QQ9UNI");
    std::filesystem::remove(dir / "2ITLibreria_temp_doppi.tmp");
    dialogs.expect_message(" errore numero: 53 nella linea : 0  C_unic 108    0.0.8");
    w.cerca_probabile.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
}

// A unique call on a QSO of 10 000 km or more: "Error Call" deducts the whole distance and writes
// every digit, where the row and the analysis read the QSO's distance.
TEST_F(UniqueAnalysis, ErrorCallDeductsAndRecordsTheWholeDistance) {
    library[1] = lib("QQ1AAA", "QQ9UNX", "JN77AA", "12310");
    auto& w = unique_step();
    auto& s = app().shared;
    ASSERT_EQ(w.Call_unici.items(), (std::vector<std::string>{"QQ1AAA      QQ9UNX      JN77AA 1231 2"}));
    EXPECT_EQ(s.SelectedQsoKm, 12310);
    EXPECT_EQ(w.OM_UN_ok.caption(), "12310");
    w.error_call_unici.click();
    EXPECT_EQ(errors(), (std::vector<std::string>{"  1    QQ9UNX      002    errore call       QQ9UNX      QQ9UNI     -12310"}));
    EXPECT_EQ(s.FinalScore, 1000 - 12310);
}

// The record's QSO-number field holds the row's number with its leading zeros, whatever note the
// row carries: none (QSO 7, a call nobody else worked), "/ forse portatile ?" (QSO 11, another log
// holds the call with "/P"), "< 3 ... presenze" (QSO 1000, one other log holds call and locator).
struct QsoNumberCase {
    const char* decision;
    std::vector<std::string> typed;  // the answers to the decision's questions, row by row
};
void PrintTo(const QsoNumberCase& c, std::ostream* os) { *os << c.decision; }

class QsoNumberField : public UniqueAnalysis, public ::testing::WithParamInterface<QsoNumberCase> {};

TEST_P(QsoNumberField, IsTheRowsNumberWhateverNoteFollowsIt) {
    const QsoNumberCase& c = GetParam();
    library.clear();
    for (int n = 1; n <= 1000; ++n) {
        if (n == 7) library.push_back(lib("QQ1AAA", "QQ7ZZZ", "JN99WW", "100"));
        else if (n == 11) library.push_back(lib("QQ1AAA", "QQ9POR", "JN77AA", "100"));
        else if (n == 1000) library.push_back(lib("QQ1AAA", "QQ2LOW", "JN55AA", "100"));
        else library.push_back(lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"));
    }
    for (const std::string& l : {lib("QQ2AAA", "QQ1AAA", "JN45AA"), lib("QQ3BBB", "QQ2AAA", "JN55AA"), lib("QQ4CCC", "QQ2AAA", "JN55AA"),
                                 lib("QQ3BBB", "QQ9POR/P", "JN77AA"), lib("QQ4CCC", "QQ2LOW", "JN55AA")})
        library.push_back(l);
    auto& w = unique_step();
    ASSERT_EQ(w.Call_unici.items(), (std::vector<std::string>{"QQ1AAA      QQ7ZZZ      JN99WW 100  7",
                                                              "QQ1AAA      QQ9POR      JN77AA 100  11  / forse portatile ? ",
                                                              "QQ1AAA      QQ2LOW      JN55AA 100  1000  < 3 questo call ha meno di 3 presenze"}));
    for (const std::string& typed : c.typed) dialogs.answer_input(typed);
    ui::Button& decide = std::string(c.decision) == "Error Call"  ? w.error_call_unici
                         : std::string(c.decision) == "Call unico" ? w.marca_unico
                                                                   : w.Errore_locatore;
    while (!w.Call_unici.empty() && w.Call_unici.list_index() == 0) decide.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    std::vector<std::string> fields;
    for (const std::string& record : errors()) fields.push_back(record.substr(ErrorRecord::kQsoNumber.first - 1, ErrorRecord::kQsoNumber.width));
    EXPECT_EQ(fields, (std::vector<std::string>{"007    ", "011    ", "1000   "}));
}

INSTANTIATE_TEST_SUITE_P(Decisions, QsoNumberField,
                         ::testing::Values(QsoNumberCase{"Error Call", {"QQ7ZZA", "QQ2LOX"}}, QsoNumberCase{"Call unico", {}},
                                           QsoNumberCase{"Error locator", {"JN99WX", "JN55AB"}}),
                         [](const ::testing::TestParamInfo<QsoNumberCase>& info) {
                             return base::replace_all(info.param.decision, " ", "");
                         });

// "Error Call" records the call that the window proposes, or the row the manager picked, never a
// row the window selected by itself. (a) Only QQ3BBB worked QQ9UNI in JN77AA: the same-square
// search adds the station's own QSO with QQ9UNA, which sorts first and is the row the window
// selects; the unique call is not its own correction.
TEST_F(UniqueAnalysis, ErrorCallRecordsTheProposalNotTheStationsOwnQsoSelectedFirst) {
    library[1] = lib("QQ1AAA", "QQ9UNA", "JN77AA", "310");
    library.erase(library.begin() + 5);  // QQ4CCC's QSO with QQ9UNI
    auto& w = unique_step();
    ASSERT_EQ(w.Call_unici.count(), 1);
    EXPECT_EQ(w.Prob_call_corretto.caption(), "QQ9UNI");
    ASSERT_GE(w.lista_call_unici.list_index(), 0);
    EXPECT_EQ(w.lista_call_unici.text(), "JN77AA    QQ9UNA      QQ1AAA    ") << "the window selected the station's own QSO";
    w.error_call_unici.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_EQ(errors(), (std::vector<std::string>{"  1    QQ9UNA      002    errore call       QQ9UNA      QQ9UNI     -310 "}));
}

// A call already decided as an error (another entrant's miscopy, recorded as "errore call" in its
// report earlier in the month) exists for no one: it is never the proposal, and "Error Call" never
// writes it. QQ3BBB logged QQ9UNA in JN77AA, decided as its miscopy of QQ9UNI; its line comes
// first in the same locator.
struct DecidedCallCase {
    const char* what;
    bool call_error;                 // QQ3BBB's record: a call error (else a locator error, the call right)
    bool qq4ccc_worked_qq9uni;       // QQ4CCC's QSO with QQ9UNI in JN77AA kept
    const char* proposal;
    std::vector<std::string> typed;  // asked by "Error Call" when nothing is proposed
    const char* recorded;            // the correct call of QQ1AAA's record
};
void PrintTo(const DecidedCallCase& c, std::ostream* os) { *os << c.what; }

class DecidedCall : public UniqueAnalysis, public ::testing::WithParamInterface<DecidedCallCase> {};

TEST_P(DecidedCall, IsNeverProposedAsTheProbableCorrectCall) {
    const DecidedCallCase& c = GetParam();
    const std::string qq9una = base::pad_or_cut("QQ9UNA", 12), qq9uni = base::pad_or_cut("QQ9UNI", 12);
    library[3] = lib("QQ3BBB", "QQ9UNA", "JN77AA");
    if (!c.qq4ccc_worked_qq9uni) library.erase(library.begin() + 5);
    std::vector<std::string> qq3bbb = report_header("QQ3BBB");
    qq3bbb.push_back(c.call_error ? ErrorRecord::call_error(1, qq9una, "1", qq9uni, "100")
                                  : ErrorRecord::locator_error(1, qq9una, "1", "JN77AA", "JN77AB", "100"));
    write_lines(report_name("QQ3BBB"), qq3bbb);
    auto& w = unique_step();
    ASSERT_EQ(w.Call_unici.count(), 1);
    EXPECT_EQ(w.Prob_call_corretto.caption(), c.proposal);
    for (const std::string& t : c.typed) dialogs.answer_input(t);
    w.error_call_unici.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_EQ(errors(), (std::vector<std::string>{"  1    QQ9UNX      002    errore call       QQ9UNX      " +
                                                  base::pad_or_cut(c.recorded, 11) + "-310 "}));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, DecidedCall,
    ::testing::Values(DecidedCallCase{"decided a call error: the next call that matches", true, true, "QQ9UNI", {}, "QQ9UNI"},
                      DecidedCallCase{"decided a call error and nothing else matches: no proposal, the call asked", true, false, "",
                                      {"QQ9UNI"}, "QQ9UNI"},
                      DecidedCallCase{"its locator decided wrong, the call right: proposed", false, true, "QQ9UNA", {}, "QQ9UNA"}),
    [](const ::testing::TestParamInfo<DecidedCallCase>& info) {
        return std::string(info.param.call_error ? "CallError" : "LocatorError") + (info.param.qq4ccc_worked_qq9uni ? "" : "Alone");
    });

// (b) The window proposes QQ6FDJ (worked by QQ2AAA and QQ3BBB), while the first row of the sorted
// same-locator list, which the window selects, is QQ4CCC's busted QQ6FDA. The first unique call
// records the proposal; for the second the manager picks the QQ6FDA row, and that is recorded.
TEST_F(UniqueAnalysis, ErrorCallRecordsTheProposalOrTheManagersPickNotTheRowTheWindowSelected) {
    library = {lib("QQ1AAA", "QQ6FDX", "JN66AA", "310"), lib("QQ1AAA", "QQ6FDY", "JN66AA", "320"), lib("QQ2AAA", "QQ1AAA", "JN45AA"),
               lib("QQ2AAA", "QQ6FDJ", "JN66AA"),        lib("QQ3BBB", "QQ6FDJ", "JN66AA"),        lib("QQ4CCC", "QQ6FDA", "JN66AA")};
    auto& w = unique_step();
    ASSERT_EQ(w.Call_unici.count(), 2);
    EXPECT_EQ(w.Prob_call_corretto.caption(), "QQ6FDJ");
    ASSERT_EQ(w.lista_call_unici.list_index(), 0);
    EXPECT_EQ(w.lista_call_unici.text(), "JN66AA    QQ6FDA      QQ4CCC     *");
    w.error_call_unici.click();
    ASSERT_EQ(w.Call_unici.count(), 1);
    EXPECT_EQ(w.Prob_call_corretto.caption(), "QQ6FDJ");
    w.lista_call_unici.user_select(0);  // QQ6FDA, the manager's choice
    w.error_call_unici.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_EQ(errors(), (std::vector<std::string>{"  1    QQ6FDX      001    errore call       QQ6FDX      QQ6FDJ     -310 ",
                                                  "  2    QQ6FDY      002    errore call       QQ6FDY      QQ6FDA     -320 "}));
}

// When the unique-call step opens, the focus is on the decision the analysis of the first row
// suggests: "Error Call" (red) with a probable correct call, "Call unico" (yellow) without one,
// the look-up (yellow) when the call stands once in its locator. After each decision it goes to
// the decision the next row's analysis suggests, so that Enter never takes the last row's.
struct FocusCase {
    const char* name;
    std::vector<std::string> library;
    const char* focused;
    std::vector<const char*> decided = {};  // the decisions taken first, one a row
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class SuggestedFocus : public UniqueAnalysis, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(SuggestedFocus, TheFocusIsOnTheDecisionTheRowSuggests) {
    const FocusCase& c = GetParam();
    if (!c.library.empty()) library = c.library;
    // The look-ups, enabled as the load of the call archive leaves them.
    window().CercaDtbIaru.set_enabled(true);
    window().ric_in_quel_locatore.set_enabled(true);
    auto& w = unique_step();
    ASSERT_EQ(w.Call_unici.count(), 1 + static_cast<int>(c.decided.size()));
    for (const char* decision : c.decided) {
        ASSERT_NE(w.focused(), nullptr);
        ASSERT_NE(w.focused()->name(), c.focused) << "the row decided suggested another decision";
        w.get<ui::Button>(decision).click();
    }
    ASSERT_EQ(w.Call_unici.count(), 1);
    ASSERT_NE(w.focused(), nullptr);
    EXPECT_EQ(w.focused()->name(), c.focused);
}

INSTANTIATE_TEST_SUITE_P(
    Suggestions, SuggestedFocus,
    ::testing::Values(FocusCase{"ProbableCall", {}, "error_call_unici"},
                      FocusCase{"NobodyInTheLocator",
                                {lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"), lib("QQ1AAA", "QQ7ZZZ", "JN99WW", "280"),
                                 lib("QQ2AAA", "QQ1AAA", "JN45AA"), lib("QQ3BBB", "QQ2AAA", "JN55AA"), lib("QQ4CCC", "QQ2AAA", "JN55AA")},
                                "marca_unico"},
                      FocusCase{"PresentOnceInItsLocator",
                                {lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"), lib("QQ1AAA", "QQ9UNI", "JN77AA", "310"),
                                 lib("QQ2AAA", "QQ1AAA", "JN45AA"), lib("QQ4CCC", "QQ9UNI", "JN77AA"), lib("QQ4CCC", "QQ2AAA", "JN55AA"),
                                 lib("QQ5DDD", "QQ2AAA", "JN55AA")},
                                "CercaDtbIaru"},
                      // QQ9UNX (its probable call QQ9UNI) listed before QQ7ZZZ, which nobody else
                      // worked; then QQ7ZZZ before QQ9UNI, present once in its locator.
                      FocusCase{"CallUnicoAfterErrorCall",
                                {lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"), lib("QQ1AAA", "QQ9UNX", "JN77AA", "310"),
                                 lib("QQ1AAA", "QQ7ZZZ", "JN99WW", "280"), lib("QQ2AAA", "QQ1AAA", "JN45AA"),
                                 lib("QQ3BBB", "QQ9UNI", "JN77AA"), lib("QQ3BBB", "QQ2AAA", "JN55AA"), lib("QQ4CCC", "QQ9UNI", "JN77AA"),
                                 lib("QQ4CCC", "QQ2AAA", "JN55AA")},
                                "marca_unico",
                                {"error_call_unici"}},
                      FocusCase{"LookUpAfterNotAnError",
                                {lib("QQ1AAA", "QQ2AAA", "JN55AA", "100"), lib("QQ1AAA", "QQ7ZZZ", "JN99WW", "280"),
                                 lib("QQ1AAA", "QQ9UNI", "JN77AA", "310"), lib("QQ2AAA", "QQ1AAA", "JN45AA"),
                                 lib("QQ4CCC", "QQ9UNI", "JN77AA"), lib("QQ4CCC", "QQ2AAA", "JN55AA"), lib("QQ5DDD", "QQ2AAA", "JN55AA")},
                                "CercaDtbIaru",
                                {"ok_call_unici"}}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

// The arrows of an earlier analysis go when the unique-call step starts, also when it lists nothing.
TEST_F(UniqueAnalysis, TheStepStartsWithoutTheArrowsOfAnEarlierAnalysis) {
    auto& w = unique_step();
    ASSERT_TRUE(w.Line2.is_visible());
    library.erase(library.begin() + 1);  // no unique call left
    write_library(library);
    app().shared.NotInLogEnabled = 0;
    w.unici_Click();
    ASSERT_TRUE(w.Call_unici.empty());
    for (ui::Control* l : std::initializer_list<ui::Control*>{&w.Line2, &w.Line3, &w.Line4, &w.Line5, &w.Line6, &w.Line7})
        EXPECT_FALSE(l->is_visible()) << l->name();
}

// "Error locator": the blinking warning goes before the confirmation, also one abandoned with
// "*"; with rows left the focus goes where it goes when the step opens on the next row (here the
// analysis suggests nothing: QQ9UNI is present once in its locator, so the list keeps the focus);
// the last one hides the waiting notice, even when the store that follows refuses.
TEST_F(UniqueAnalysis, ErrorLocatorHidesTheWarningAndTheWaitingNoticeAndMovesTheFocus) {
    // IQQAAA (an Italian call without a digit: the warning) nobody else worked; QQ9UNI once, by QQ4CCC.
    library = {lib("QQ1AAA", "IQQAAA", "JN99WW", "100"), lib("QQ1AAA", "QQ9UNI", "JN77AA", "310"), lib("QQ2AAA", "QQ1AAA", "JN45AA"),
               lib("QQ4CCC", "QQ9UNI", "JN77AA"),        lib("QQ4CCC", "QQ2AAA", "JN55AA"),        lib("QQ5DDD", "QQ2AAA", "JN55AA")};
    auto& w = unique_step();
    auto& s = app().shared;
    ASSERT_EQ(w.Call_unici.count(), 2);
    ASSERT_TRUE(w.troppi_numeri.is_visible());
    EXPECT_TRUE(w.Unici_in_attesa_conf.is_visible());
    dialogs.answer_input("*");
    w.Errore_locatore.click();
    EXPECT_FALSE(w.troppi_numeri.is_visible());
    EXPECT_EQ(w.Call_unici.count(), 2);

    dialogs.answer_input("JN99WX");
    w.Errore_locatore.click();
    ASSERT_EQ(w.Call_unici.count(), 1);
    ASSERT_FALSE(w.lista_call_unici.empty());
    ASSERT_NE(w.focused(), nullptr);
    EXPECT_EQ(w.focused()->name(), "Call_unici");

    // The last one: the store that follows finds no ranking file and refuses.
    s.ChecksRankingPath = (dir / "missing.cla").string();
    dialogs.answer_message();
    w.Errore_locatore.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_TRUE(w.Call_unici.empty());
    EXPECT_FALSE(w.Unici_in_attesa_conf.is_visible());
}

// A store while unique calls still wait, then its sort: the check is closed, and neither the
// waiting notice nor the warning stays; the focus is on "1°Vuoto".
TEST_F(UniqueAnalysis, TheSortClosesTheCheckWithoutTheWaitingNotice) {
    library.push_back(lib("QQ1AAA", "QQ7ZZZ", "JN99WW", "280"));
    auto& w = unique_step();
    ASSERT_EQ(w.Call_unici.count(), 2);
    w.ok_call_unici.click();
    ASSERT_EQ(w.Call_unici.count(), 1);
    ASSERT_TRUE(w.Unici_in_attesa_conf.is_visible());
    // The last unique call decided: the store and the sort follow (the store refuses while one waits).
    w.ok_call_unici.click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_EQ(app().shared.CheckInProgress, 0);
    EXPECT_FALSE(w.Unici_in_attesa_conf.is_visible());
    EXPECT_FALSE(w.troppi_numeri.is_visible());
    ASSERT_NE(w.focused(), nullptr);
    EXPECT_EQ(w.focused()->name(), "primo_dacontrollare");
}

// A decision whose record cannot be written says so, names the report and the step where it
// stopped, and leaves the row and the score as they were. Tests run as root, whom a protection
// does not stop: the seam refuses the write of a report that has no write permission.
struct ReportFault {
    const char* name;
    const char* decision;
    bool write_protected;
    bool report_is_folder;
    std::string message;  // before "\r file non scritto: " and the report
    bool open_refused = false;  // the report, writable, refuses to open (held by another program)
};

void PrintTo(const ReportFault& c, std::ostream* os) { *os << c.name; }

class ReportFaults : public UniqueAnalysis, public ::testing::WithParamInterface<ReportFault> {};

TEST_P(ReportFaults, TheDecisionTellsTheStepAndTheReport) {
    const ReportFault& c = GetParam();
    auto& w = unique_step();
    auto& s = app().shared;
    ASSERT_EQ(w.Call_unici.count(), 1);
    const std::filesystem::path path = dir / report_name("QQ1AAA");
    if (c.report_is_folder) {
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
    }
    if (c.write_protected) std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    const std::vector<std::string> before = c.report_is_folder ? std::vector<std::string>{} : report();
    const double score_before = s.FinalScore;
    dialogs.expect_message(c.message + "\r file non scritto: " + path.string());
    {
        // A folder in the report's place fails by itself (the header cannot replace it). A full
        // disk lets the report open and stops its write; a protected report refuses the open.
        base::RewriteFaultScope fault([&](base::RewriteStep step, const std::filesystem::path& p) {
            if (c.report_is_folder || p != path) return false;
            if (c.open_refused) return step == base::RewriteStep::Open;
            return c.write_protected || step != base::RewriteStep::Open;
        });
        ui::Button& button = std::string(c.decision) == "Error Call" ? w.error_call_unici
                             : std::string(c.decision) == "Call unico" ? w.marca_unico
                                                                       : w.Errore_locatore;
        button.click();
    }
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    if (!c.report_is_folder) {
        EXPECT_EQ(report(), before);
    }
    EXPECT_EQ(w.Call_unici.count(), 1) << "the row stays to be decided again";
    EXPECT_EQ(s.ErrorRecordCount, 0);
    EXPECT_EQ(s.FinalScore, score_before);
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, ReportFaults,
    ::testing::Values(
        ReportFault{"ErrorCallDiskFull", "Error Call", false, false, " errore imprevisto numero: 75 nella linea : 150  27 Contatta l' autore del software_0.0.8"},
        ReportFault{"ErrorCallProtected", "Error Call", true, false, base::ansi(" Il file è protetto da scritura , accesso negato.")},
        // The report is opened before the correct call is asked: a report that does not open is
        // told at the step of the open, and nothing is asked.
        ReportFault{"ErrorCallOpenRefused", "Error Call", false, false, " errore imprevisto numero: 75 nella linea : 110  27 Contatta l' autore del software_0.0.8", true},
        ReportFault{"ErrorCallReportIsAFolder", "Error Call", false, true, " errore imprevisto numero: 75 nella linea : 100  27 Contatta l' autore del software_0.0.8"},
        ReportFault{"UniqueMarkDiskFull", "Call unico", false, false, " errore imprevisto numero: 75 nella linea : 110   26 Contatta l' autore del software_0.0.8"},
        ReportFault{"UniqueMarkProtected", "Call unico", true, false, " errore imprevisto numero: 75 nella linea : 110   26 Contatta l' autore del software_0.0.8"},
        ReportFault{"ErrorLocatorDiskFull", "Error locator", false, false, " errore imprevisto numero: 75 nella linea : 0  21 Contatta l' autore del software_0.0.8"},
        ReportFault{"ErrorLocatorProtected", "Error locator", true, false, base::ansi(" Il file è protetto da scrittura , accesso negato.")}),
    [](const ::testing::TestParamInfo<ReportFault>& info) { return std::string(info.param.name); });

TEST_F(UniqueAnalysis, SkipLeavesTheRowsAndTellsTheManager) {
    auto& w = unique_step();
    auto& s = app().shared;
    dialogs.expect_message(" Hai saltato il controllo dei call unici/errati\r per proseguire clicca sul pulsante VERDE");
    w.nasondi.click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_EQ(s.UniqueStepSkipped, 1);
    EXPECT_EQ(w.Call_unici.count(), 1);
    EXPECT_FALSE(w.Frame_unici.is_visible());
    EXPECT_TRUE(w.Frame_Controllo_locatori.is_visible());
    EXPECT_EQ(w.aggiorna_punt_class.back_color(), ui::colors::kGreen);
    EXPECT_TRUE(w.aggiorna_punt_class.is_enabled());
    EXPECT_FALSE(w.unici.is_enabled());
    EXPECT_EQ(report().size(), report_header("QQ1AAA").size());
}

}  // namespace
