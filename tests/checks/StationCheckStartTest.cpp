// StationCheckStartTest.cpp — the start of a station's check from the ranking list.
#include "base/DurableWrite.h"
#include "checks/ChecksFixture.h"
#include "ranking/BandRanking.h"

namespace {

using namespace checks_testing;

class StationCheckStart : public ChecksTest {
protected:
    void SetUp() override {
        // QQ1AAA worked QQ2BBB in JN45AA, which two other logs place in JN55AA: one doubt.
        write_library({lib("QQ1AAA", "QQ2BBB", "JN45AA", "230"), lib("QQ1AAA", "QQ3CCC", "JN55AA", "120"),
                       lib("QQ2BBB", "QQ1AAA", "JN45AA"), lib("QQ4DDD", "QQ2BBB", "JN55AA"), lib("QQ5EEE", "QQ2BBB", "JN55AA"),
                       lib("QQ5EEE", "QQ3CCC", "JN55AA", "ERROR")});
        write_entrants({entrant("QQ1AAA", "JN45AA"), entrant("QQ2BBB", "JN55AA")});
        load_ranking({ranking_row("QQ1AAA"), ranking_row("QQ2BBB")});
    }
};

// A double-click or Enter on the header row, or with no row selected, is a start on no station:
// it changes nothing on the window, and it arms no decision of a check.
TEST_F(StationCheckStart, HeaderRowOrNoSelectionChangesNothing) {
    auto& w = window();
    w.sigla_call.set_text("QQ1");
    w.Frame1.show();
    w.Frame_Controllo_locatori.hide();
    for (int row : {0, -1}) {
        SCOPED_TRACE(row);
        w.listacall_banda.set_list_index(row);
        w.listacall_banda.dbl_click();
        w.listacall_banda.set_list_index(row);
        w.listacall_banda.press_key(ui::keys::kReturn);
        EXPECT_EQ(w.sigla_call.text(), "QQ1");
        EXPECT_TRUE(w.Frame1.is_visible());
        EXPECT_FALSE(w.Frame_Controllo_locatori.is_visible());
        EXPECT_FALSE(w.QSO_ok.is_enabled()) << "no decision without a check";
        EXPECT_EQ(app().shared.CheckInProgress, 0);
        EXPECT_TRUE(w.listacall_banda.is_enabled());
        EXPECT_TRUE(cross().calls.empty());
        EXPECT_TRUE(dialogs.transcript().empty());
    }
}

TEST_F(StationCheckStart, UncheckedStationReportCutToHeaderAndDoubtsListed) {
    std::vector<std::string> report = report_header("QQ1AAA");
    ASSERT_EQ(report.size(), 6u);
    for (int i = 0; i < 3; ++i) report.push_back(records::ErrorRecord::not_in_log(i + 1, "QQ7GGG", "100 "));
    write_lines(report_name("QQ1AAA"), report);

    start_check(1);
    auto& w = window();
    const shell::Shared& s = app().shared;
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_EQ(read_lines(report_name("QQ1AAA")), report_header("QQ1AAA"));
    EXPECT_EQ(s.CallUnderCheck, "QQ1AAA");
    EXPECT_EQ(s.CheckInProgress, 1);
    EXPECT_FALSE(w.listacall_banda.is_enabled());
    EXPECT_FALSE(w.elenco.is_enabled());
    // The row with zero errors, the list position kept after column 122.
    const std::string row = ranking_row("QQ1AAA");
    EXPECT_EQ(s.UpdatedRankingRow, row.substr(0, 91) + " 0   " + " 0      " + records::signed_field(1000, 10) +
                                       records::error_percent_field(0, 10, ' ') + " 1");
    EXPECT_EQ(w.evidenzia.caption(), s.UpdatedRankingRow);
    // The work files: the library copy, the station's QSOs and the others' (no ERROR line).
    EXPECT_EQ(read_lines("Trofeo_Zenta/2ITlibreria.tmp").size(), 6u);
    EXPECT_EQ(read_lines("2ITlog_da_verificare.tmp"),
              (std::vector<std::string>{lib("QQ1AAA", "QQ2BBB", "JN45AA", "230"), lib("QQ1AAA", "QQ3CCC", "JN55AA", "120")}));
    EXPECT_EQ(read_lines("2ITLibreria_temp.tmp").size(), 3u);
    // The doubt, its analysis shown: S = 1, O = 2, red.
    ASSERT_EQ(w.Lista_dubbi.items(), (std::vector<std::string>{"QQ1AAA      QQ2BBB      JN45AA 230  1"}));
    EXPECT_EQ(w.Lista_dubbi.list_index(), 0);
    EXPECT_EQ(w.log_uguali.text(), "1");
    EXPECT_EQ(w.log_diverso.text(), "2");
    EXPECT_EQ(w.infoloc.back_color(), ui::colors::kRed);
    EXPECT_EQ(w.N_dubbi.text(), "1");
    EXPECT_EQ(s.PendingDoubtCount, 1);
    EXPECT_TRUE(w.conferma_errore.has_focus());
    EXPECT_FALSE(w.unici.is_enabled());
    EXPECT_TRUE(cross().calls.empty());
}

// While a station's check is open the ranking can neither be reloaded (which emptied the lists of
// the open check) nor shown alone (where a log is deleted); the end of the check, its row stored
// and the ranking sorted, offers them again.
TEST_F(StationCheckStart, WhileACheckIsOpenTheRankingIsNeitherReloadedNorShownAlone) {
    auto& w = window();
    const std::string ranking = category("2IT Classifica Mensile 144 gennaio 2026.cla");
    write_lines(ranking, {std::string(records::RankingHeader), ranking_row("QQ1AAA"), ranking_row("QQ2BBB")});
    app().shared.ChecksRankingPath = (dir / ranking).string();
    const struct {
        const char* what;
        ui::Control* control;
    } held_back[] = {{"Solo Classifica", w.Visualizza_solo_classifica},
                     {"Carica classifica di banda", w.load_cla_banda},
                     {"Carica classifica", &w.elenco},
                     {"the ranking list", &w.listacall_banda}};
    for (const auto& c : held_back) EXPECT_TRUE(c.control->is_enabled()) << c.what;

    start_check(1);
    ASSERT_EQ(app().shared.CheckInProgress, 1);
    for (const auto& c : held_back) {
        EXPECT_FALSE(c.control->is_enabled()) << c.what;
        EXPECT_THROW(c.control->click(), ui::NotReachable) << c.what;
    }

    // The doubt decided, the unique-call step run: the row is stored and sorted.
    app().shared.RankingUpdateAllowed = 1;
    w.Lista_dubbi.clear();
    w.aggiorna_punt_class.show();  // as the load leaves it
    w.aggiorna_punt_class.set_enabled(true);
    w.aggiorna_punt_class.click();
    ASSERT_EQ(app().shared.CheckInProgress, 0);
    EXPECT_FALSE(records::RankingLine::is_unchecked(read_lines(ranking).at(1)));
    for (const auto& c : held_back) EXPECT_TRUE(c.control->is_enabled()) << c.what;
}

// A checked station asks before its check begins again. Sì writes the station as a station to
// check (as an abandonment leaves it, the ranking sorted) before its report is cut back to its
// header: a crash between the two leaves a station to check, never a row that deducts what its
// report no longer holds. A ranking that cannot take the row starts no check and cuts nothing.
TEST_F(StationCheckStart, CheckedStationAsksBeforeItIsCheckedAgain) {
    const std::string checked = records::RankingLine::rebuild(ranking_row("QQ1AAA"), 1, 230, 770, 10, ' ');
    const std::string ranking = category("2IT Classifica Mensile 144 gennaio 2026.cla");
    // QQ1AAA's final score (770) is below QQ2BBB's (900) with its error, above it without.
    const std::string other = ranking_row("QQ2BBB", "JN45AA", "QQ9ODX", "10", 900);
    const std::vector<std::string> file = {std::string(records::RankingHeader), other, checked};
    write_lines(ranking, file);
    app().shared.ChecksRankingPath = (dir / ranking).string();
    load_ranking({other, checked});
    std::vector<std::string> report = report_header("QQ1AAA");
    report.push_back(records::ErrorRecord::not_in_log(1, "QQ7GGG", "100 "));
    write_lines(report_name("QQ1AAA"), report);
    const std::string question = base::ansi("Questo call è gia stato verificato, vuoi azzerare e ricalcolare ? ") + "\r" +
                                 " ( se vuoi vuoi ri-verificare il log,  premi SI)           ";
    const std::string not_started = base::ansi(" Il controllo non è iniziato: il report degli errori è rimasto com'era.");

    dialogs.expect_message(question, ui::MsgResult::No);
    start_check(2);
    auto& w = window();
    EXPECT_EQ(read_lines(report_name("QQ1AAA")), report);
    EXPECT_EQ(read_lines(ranking), file);
    EXPECT_EQ(app().shared.CheckInProgress, 0);
    EXPECT_FALSE(w.QSO_ok.is_enabled());
    EXPECT_FALSE(w.conferma_errore.is_enabled());
    EXPECT_TRUE(w.listacall_banda.is_enabled());

    // The ranking gone, then write-protected: nothing is cut, no check starts.
    std::filesystem::rename(dir / ranking, dir / (ranking + ".aside"));
    dialogs.expect_message(question, ui::MsgResult::Yes);
    dialogs.expect_message(base::ansi(" La Classifica " + (dir / ranking).string() + " non è più presente. Rimettila al suo posto.\r") +
                           not_started);
    start_check(2);
    std::filesystem::rename(dir / (ranking + ".aside"), dir / ranking);
    const auto writable = [&](bool on) {
        std::filesystem::permissions(dir / ranking, std::filesystem::perms::owner_write,
                                     on ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove);
    };
    writable(false);
    dialogs.expect_message(question, ui::MsgResult::Yes);
    dialogs.expect_message(base::ansi(" Accesso negato: il file è protetto da scrittura.\r Togli la protezione da scrittura del file : ") +
                           (dir / ranking).string() + base::ansi("\r I dati non sono stati salvati.\r") + not_started);
    start_check(2);
    writable(true);
    // Damaged from outside (its line ends made LF): told naming the file before anything is
    // asked, nothing cut or written.
    const std::string whole = testing_support::read_bytes(dir / ranking);
    std::string lf = whole;
    lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
    testing_support::write_bytes(dir / ranking, lf);
    dialogs.expect_message(std::string(ranking::kCorruptRankingMessage) + "\r file: " + (dir / ranking).string() +
                           "\r Correggi il file.\r" + not_started);
    start_check(2);
    EXPECT_EQ(testing_support::read_bytes(dir / ranking), lf);
    testing_support::write_bytes(dir / ranking, whole);
    EXPECT_TRUE(dialogs.failures().empty()) << testing::PrintToString(dialogs.failures());
    EXPECT_EQ(read_lines(report_name("QQ1AAA")), report);
    EXPECT_EQ(read_lines(ranking), file);
    EXPECT_EQ(app().shared.CheckInProgress, 0);
    EXPECT_FALSE(w.QSO_ok.is_enabled());

    // Sì: the row a station to check, in its place by score, and the list shows it selected; then
    // the report is cut.
    std::vector<std::string> written;
    base::ChangeHookScope order([&](const std::filesystem::path& changed) {
        if (changed == dir / ranking || changed == dir / report_name("QQ1AAA")) written.push_back(changed.filename().string());
    });
    dialogs.expect_message(question, ui::MsgResult::Yes);
    dialogs.expect_message(base::ansi(" A T T E N Z I O N E  il report degli errori è stato cancellato e ") + "\r" +
                           base::ansi(" non verrà registrato se non si porta a termine il controllo.") + "\r" +
                           base::ansi(" In classifica QQ1AAA è già tornato da controllare: il controllo salvato vi scrive il suo risultato,") +
                           "\r abbandonato lo lascia da controllare.");
    start_check(2);
    EXPECT_TRUE(dialogs.failures().empty()) << testing::PrintToString(dialogs.failures());
    const std::string to_check = ranking::skipped_check_row(checked);
    EXPECT_TRUE(records::RankingLine::is_unchecked(to_check));
    EXPECT_EQ(read_lines(ranking), (std::vector<std::string>{std::string(records::RankingHeader), to_check, other}));
    EXPECT_EQ(read_lines(report_name("QQ1AAA")), report_header("QQ1AAA"));
    EXPECT_EQ(written, (std::vector<std::string>{std::filesystem::path(ranking).filename().string(),
                                                 std::filesystem::path(report_name("QQ1AAA")).filename().string()}))
        << "the row goes to check before the report is cut";
    EXPECT_EQ(w.listacall_banda.list_index(), 1);
    EXPECT_EQ(base::left(w.listacall_banda.item(1), records::RankingLine::kLength), to_check);
    EXPECT_EQ(app().shared.CallUnderCheck, "QQ1AAA");
    EXPECT_EQ(app().shared.CheckInProgress, 1);
}

TEST_F(StationCheckStart, ConfirmationQuestionAndStartByNext) {
    app().shared.ConfirmCheckStart = 1;
    dialogs.expect_message(" Inizio il controllo ?", ui::MsgResult::Cancel);
    start_check(1);
    EXPECT_EQ(app().shared.ConfirmCheckStart, 1);
    EXPECT_EQ(app().shared.CheckInProgress, 0);

    app().shared.StartedByNext = 1;
    start_check(1);
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_EQ(app().shared.StartedByNext, 0);
    EXPECT_EQ(app().shared.ConfirmCheckStart, 1);
    EXPECT_EQ(app().shared.CheckInProgress, 1);
}

TEST_F(StationCheckStart, RankingReloadRequiredRefuses) {
    app().shared.RankingReloadRequired = 1;
    dialogs.expect_message(" E' obbligatorio ricaricare la classifica ");
    start_check(1);
    EXPECT_TRUE(window().elenco.is_enabled());
    EXPECT_EQ(app().shared.CheckInProgress, 0);
}

TEST_F(StationCheckStart, EnterOnTheListStartsTheCheck) {
    auto& w = window();
    w.listacall_banda.set_list_index(1);
    w.listacall_banda.press_key(13);
    EXPECT_EQ(app().shared.CheckInProgress, 1);
}

TEST_F(StationCheckStart, MissingReportIsWrittenWithItsHeader) {
    app().shared.ErrorReportBandText = " 144M";
    start_check(1);
    const auto header = records::ErrorReportHeader::recreated_from(window().listacall_banda.item(1), " 144M", "2IT", " Zenta  ",
                                                                   "GENNAIO 2026");
    EXPECT_EQ(read_lines(report_name("QQ1AAA")), header.lines());
    EXPECT_EQ(app().shared.CheckInProgress, 1);
}

// Without doubts the next step follows at once; a pending time error makes it wait.
TEST_F(StationCheckStart, HandOverToTheTimeCheckAndTheUniqueStep) {
    write_library({lib("QQ2BBB", "QQ4DDD", "JN45AA"), lib("QQ4DDD", "QQ2BBB", "JN55AA")});
    write_entrants({entrant("QQ2BBB", "JN55AA"), entrant("QQ4DDD", "JN45AA")});
    start_check(2);
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"unici"}));
    EXPECT_TRUE(window().unici.is_enabled());
    EXPECT_FALSE(window().Attendi_calcolo.is_visible());

    auto& s = app().shared;
    s.CheckInProgress = 0;
    window().settle();
    s.TimeCheckEnabled = 1;
    cross().calls.clear();
    cross().time_errors = 2;
    start_check(2);
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"control_time"}));
    EXPECT_FALSE(window().unici.is_enabled());
}

TEST_F(StationCheckStart, NoLibraryMeansNoQsoAndTheMessage) {
    std::filesystem::remove(dir / category("2ITlibreria.qso"));
    app().shared.ShowMessagesEnabled = 1;
    dialogs.expect_message("   LOG SENZA LOCATORI ERRATI ");
    start_check(1);
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_TRUE(window().Lista_dubbi.empty());
    EXPECT_EQ(read_lines("Trofeo_Zenta/2ITlibreria.tmp").size(), 0u);
    EXPECT_EQ(cross().calls, (std::vector<std::string>{"unici"}));
}

TEST_F(StationCheckStart, MissingEntrantsFileEndsTheCheckNotTheProgram) {
    // Nothing contradicts the station's QSOs, so the entrants pass reads the file.
    write_library({lib("QQ1AAA", "QQ2BBB", "JN45AA")});
    std::filesystem::remove(dir / category("2IT partecipanti.par"));
    dialogs.answer_message();
    EXPECT_FALSE(ends_program([&] { start_check(1); }));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(base::starts_with(dialogs.messages()[0], base::ansi(" attenzione un file del programma è mancante.")));
    EXPECT_EQ(app().shared.CheckInProgress, 0);
    EXPECT_TRUE(window().listacall_banda.is_enabled());
}

}  // namespace
