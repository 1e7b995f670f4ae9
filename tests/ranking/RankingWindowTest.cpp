// RankingWindowTest.cpp — the checks window's category ranking: the chooser and the load, the
// navigation, the marks commands, the store and the sort (with failures injected in the
// ranking's replacement), and the exit without saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "PeakMemory.h"
#include "RankingRows.h"
#include "ranking/BandRanking.h"
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "checks/ArchiveWindow.h"
#include "checks/ChecksWindow.h"
#include "excel/ExcelWindow.h"
#include "ranking/LogDeletion.h"
#include "records/RankingRecords.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/ShellFixture.h"

namespace {

using namespace ranking_testing;
using Lines = std::vector<std::string>;

const std::string kRanking = "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2025.cla";

class RankingWindowTest : public shell_testing::ShellTest {
protected:
    // The program started on January 2025 with the given ranking lines, at the checks window.
    checks::ChecksWindow& started(const Lines& ranking) {
        make_installed_tree("GENNAIO 2025");
        if (!ranking.empty()) base::rewrite_lines(dir / kRanking, ranking);
        EXPECT_FALSE(start());
        app().month_window().OK_mese.click();
        app().config_window().Command2.click();
        app().main_window().controlla_locatori_Click();  // menu step 4
        return app().checks_window();
    }
    checks::ChecksWindow& loaded(const Lines& ranking) {
        auto& w = started(ranking);
        w.Option3.click();
        return w;
    }
    static Lines rows_checked(int n) {
        Lines out{kHeader};
        for (int i = 1; i <= n; ++i) out.push_back(row("QQ" + std::to_string(i) + "AA", kNoError, " " + std::to_string(100 * i)));
        return out;
    }
};

TEST_F(RankingWindowTest, CategoryOptionLoadsTheRankingAndSelectsTheFirstUncheckedRow) {
    Lines file = rows_checked(19);  // 20 items with the header
    file[5] = row("QQ5AA");         // unchecked
    file.insert(file.begin() + 3, "");
    auto& w = loaded(file);
    ASSERT_EQ(w.listacall_banda.count(), 20);
    EXPECT_EQ(w.listacall_banda.item(0), kHeader);
    EXPECT_EQ(w.listacall_banda.item(3), row("QQ3AA", kNoError, " 300") + " 3");  // the empty line is neither listed nor numbered
    EXPECT_EQ(w.listacall_banda.list_index(), 5);                               // QQ5AA, item 5
    EXPECT_EQ(w.n_cla.text(), "19");
    EXPECT_EQ(w.bandaesame.text(), (dir / kRanking).string());
    EXPECT_EQ(app().shared.ChecksRankingPath, (dir / kRanking).string());
    EXPECT_EQ(app().shared.CurrentBandCode, "2IT");
    EXPECT_EQ(w.Frame_Classifica_gene_banda.text(), "Classifica generale di banda  2IT - 144 MHz");
    EXPECT_FALSE(w.Frame1.is_visible());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&w.elenco, &w.aggiorna_punt_class, &w.ordina, &w.sigla_call,
                                                              &w.vai_a_un_call, &w.LBL_doppioclick})
        EXPECT_TRUE(c->is_visible()) << c->name();
    EXPECT_EQ(w.ordina.text(), "ordina/save");
    EXPECT_TRUE(dialogs.messages().empty());

    // "Carica classifica" shows the chooser again; "exit" closes it.
    w.elenco.click();
    EXPECT_TRUE(w.Frame1.is_visible());
    EXPECT_FALSE(w.Option3.value());
    w.exit_frame_caricacla.click();
    EXPECT_FALSE(w.Frame1.is_visible());
}

TEST_F(RankingWindowTest, MissingAndCorruptRankingsAreTold) {
    {
        dialogs.answer_message();
        auto& w = loaded({});
        EXPECT_EQ(dialogs.messages(), (Lines{a(" La Classifica 2IT del mese di GENNAIO 2025 non è presente")}));
        EXPECT_TRUE(w.listacall_banda.empty());
    }
    // A header out of place: told once, the file still shown.
    write(kRanking, " " + kHeader + "\r\n" + row("QQ1AA") + "\r\n" + row("QQ2AA") + "\r\n");
    auto& w = app().checks_window();
    w.load_cla_banda->click();
    dialogs.answer_message();
    w.Option3.click();
    EXPECT_EQ(dialogs.messages().back(), " file clssifica corrotto o non valido \r file: " + (dir / kRanking).string());
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(w.listacall_banda.count(), 3);
}

// Empty lines are no rows and cost nothing: a ranking followed by 63 MB of line ends loads its
// rows within a bound of memory (a string for each line end took 4.1 GB); a ranking of more rows
// than the list holds is refused before its lines are made, naming the file.
TEST_F(RankingWindowTest, TheLoadTakesItsRowsWithinABoundOfMemoryAndNamesARankingOfTooMany) {
    auto& w = started(rows_checked(2));
    base::rewrite_file(dir / kRanking, read(kRanking) + std::string(63u << 20, '\r'));
    w.Option3.click();
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
    EXPECT_EQ(w.listacall_banda.items(), (Lines{kHeader, row("QQ1AA", kNoError, " 100") + " 1", row("QQ2AA", kNoError, " 200") + " 2"}));
    testing_support::expect_peak_memory_within_bound();

    Lines too_many = rows_checked(1);
    too_many.resize(370001, row("QQ1AA", kNoError, " 100"));
    base::rewrite_lines(dir / kRanking, too_many);
    w.load_cla_banda->click();
    dialogs.answer_message();
    w.Option3.click();
    EXPECT_EQ(dialogs.messages(), (Lines{" errore imprevisto numero: 9 nella linea : 0  567 new carico.  Contatta il fornitore del software\r" +
                                         a(" file con più di 370000 righe, non letto: ") + (dir / kRanking).string()}));
    EXPECT_TRUE(w.listacall_banda.empty());
}

TEST_F(RankingWindowTest, FirstEmptyAndGoToCall) {
    auto& w = loaded(rows_checked(3));
    EXPECT_EQ(w.listacall_banda.list_index(), -1);  // every row checked: nothing selected, not the header
    dialogs.answer_message();
    w.primo_dacontrollare.click();
    EXPECT_NE(dialogs.messages().back().find(a(" Il controllo di questa categoria è completato. ")), std::string::npos);
    EXPECT_FALSE(app().shared.CheckInProgress);

    // Typed keys become capitals; Enter searches; a miss is told.
    for (char c : std::string("q2a")) {
        int key = c;
        w.sigla_call.on_key_press(key);
        EXPECT_EQ(key, std::toupper(c));
        w.sigla_call.set_text(w.sigla_call.text() + static_cast<char>(key));
    }
    int enter = 13;
    w.sigla_call.on_key_press(enter);
    EXPECT_EQ(w.listacall_banda.list_index(), 2);
    EXPECT_EQ(app().shared.TypedCall, "Q2A");
    EXPECT_EQ(w.LBL_doppioclick.text(), " DOPPIO CLICK PER INIZIARE IL CONTROLLO");
    w.sigla_call.set_text("ZZ");
    dialogs.answer_message();
    w.vai_a_un_call.click();
    EXPECT_EQ(dialogs.messages().back(), a(" il call  <ZZ> non è in classifica "));
    const std::size_t told = dialogs.messages().size();
    w.sigla_call.set_text("");
    w.vai_a_un_call.click();  // an empty box: nothing
    EXPECT_EQ(dialogs.messages().size(), told);
    EXPECT_EQ(w.listacall_banda.list_index(), 2);
}

// The marks commands rewrite the month's ranking row for row; an empty line is no row, and the
// rewrite leaves it out (a ranking padded with line ends costs no more than its rows).
TEST_F(RankingWindowTest, MarksCommandsRewriteTheMonthsFileExactly) {
    const std::string before = kHeader + "\r\n" + row("QQ1AA") + "\r\n\r\n" + row("QQ2AA", " 3   20   ") + "\r\n";
    auto& w = started({});
    write(kRanking, before);
    w.Reset_cla->click();
    EXPECT_EQ(read(kRanking), kHeader + "\r\n" + row("QQ1AA", kNoError) + "\r\n" + row("QQ2AA", " 3   20   ") + "\r\n");
    w.Svuota->click();
    EXPECT_EQ(read(kRanking), kHeader + "\r\n" + row("QQ1AA") + "\r\n" + row("QQ2AA", " 3   20   ") + "\r\n");
    // A file that is not a ranking is told and left alone.
    write(kRanking, row("QQ1AA") + "\r\n");
    dialogs.answer_message();
    w.Reset_cla->click();
    EXPECT_EQ(read(kRanking), row("QQ1AA") + "\r\n");
    EXPECT_EQ(dialogs.messages(), (Lines{" file clssifica corrotto o non valido \r file: " + (dir / kRanking).string()}));
    // A failed replacement leaves it whole and is told.
    write(kRanking, before);
    dialogs.answer_message();
    {
        base::RewriteFaultScope fault([](base::RewriteStep s, const std::filesystem::path&) { return s == base::RewriteStep::Flush; });
        w.Reset_cla->click();
    }
    EXPECT_EQ(read(kRanking), before);
    EXPECT_NE(dialogs.messages().back().find(" errore imprevisto numero: 75"), std::string::npos);
}

// The marks commands end with the ranking in the sort's order, the list showing the file as after
// a store; a ranking already in that order keeps its bytes (its line ends too) when no mark changes.
TEST_F(RankingWindowTest, MarksCommandsLeaveTheRankingInTheSortsOrderAndTheListShowingIt) {
    const std::string A = row("A", kUnchecked, " 500"), B = row("B", kUnchecked, " 700"), C = row("C", " 2   35   ", " 600");
    const std::string A_marked = row("A", kNoError, " 500"), B_marked = row("B", kNoError, " 700");
    const struct {
        const char* what;
        bool fill;
        std::string before;
        std::string after;
    } cases[] = {
        {"filled, out of order", true, kHeader + "\r\n" + A + "\r\n" + B + "\r\n\r\n" + C + "\r\n",
         kHeader + "\r\n" + B_marked + "\r\n" + C + "\r\n" + A_marked + "\r\n"},
        {"emptied, out of order", false, kHeader + "\r\n" + A_marked + "\r\n" + B_marked + "\r\n" + C + "\r\n",
         kHeader + "\r\n" + B + "\r\n" + C + "\r\n" + A + "\r\n"},
        {"filled, in order and every row marked already", true, kHeader + "\r" + B_marked + "\r" + C + "\r" + A_marked + "\r",
         kHeader + "\r" + B_marked + "\r" + C + "\r" + A_marked + "\r"},
    };
    auto& w = started({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(kRanking, c.before);
        w.load_cla_banda->click();
        w.Option3.click();
        app().shared.RankingReloadRequired = 1;  // as after a late log's insertion
        (c.fill ? w.Reset_cla : w.Svuota)->click();
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().back();
        EXPECT_EQ(read(kRanking), c.after);
        const Lines file = base::read_lines(dir / kRanking);
        Lines shown{file[0]};
        for (std::size_t i = 1; i < file.size(); ++i) shown.push_back(file[i] + " " + std::to_string(i));
        EXPECT_EQ(w.listacall_banda.items(), shown) << "the list shows the file as a load shows it";
        EXPECT_EQ(app().shared.RankingReloadRequired, 0);
    }
}

// The state a station's check leaves for the store: the rebuilt row of item 2 with its final score.
class StoreAndSortTest : public RankingWindowTest {
protected:
    static Lines ranking() { return {kHeader, row("A", kNoError, " 500"), row("B"), row("C", kNoError, " 700")}; }
    checks::ChecksWindow& checked() {
        auto& w = loaded(ranking());
        arm(w);
        return w;
    }
    // The state a station's check leaves for the store: the rebuilt row of item 2 with its final score.
    void arm(checks::ChecksWindow& w) {
        shell::Shared& s = app().shared;
        s.RankingListIndex = 2;
        s.CallUnderCheck = "B";
        s.CheckInProgress = 1;
        s.RankingUpdateAllowed = 1;
        w.evidenzia.set_caption(row("B", " 1   40   ", " 960"));
        w.QRB_ufficiale_finale.set_caption("960");
        w.aggiorna_punt_class.set_enabled(true);  // as the check leaves it when nothing is left to decide
        w.settle();
    }
};

TEST_F(StoreAndSortTest, StoreGuards) {
    auto& w = checked();
    const std::string before = read(kRanking);
    w.Lista_simili.add_item("QQ9ZZ");
    w.NO_in_log.show();
    w.settle();
    // Not offered while a NOT IN LOG suggestion waits; run by a decision then, it does nothing.
    EXPECT_FALSE(w.aggiorna_punt_class.is_reachable());
    w.aggiorna_punt_class.on_click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(read(kRanking), before);
    w.NO_in_log.hide();
    w.settle();
    app().shared.RankingUpdateAllowed = 0;
    dialogs.answer_message();
    w.aggiorna_punt_class.click();
    EXPECT_EQ(dialogs.messages().back(), " devi controllare i qso UNICI prima di aggiornare i dati");
    app().shared.RankingUpdateAllowed = 1;
    std::filesystem::remove(dir / kRanking);  // vanished since the load
    dialogs.answer_message();
    w.aggiorna_punt_class.click();
    EXPECT_NE(dialogs.messages().back().find(a("non è più presente")), std::string::npos);
    EXPECT_EQ(w.listacall_banda.item(2), row("B") + " 2");
    EXPECT_EQ(app().shared.CheckInProgress, 1);
    EXPECT_FALSE(exists(kRanking));
    EXPECT_EQ(before.empty(), false);
}

TEST_F(StoreAndSortTest, StoreWritesBackupAndSummaryThenSortsAndClosesTheCheck) {
    auto& w = checked();
    w.aggiorna_punt_class.click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(read(kRanking), kHeader + "\r\n" + row("B", " 1   40   ", " 960") + "\r\n" + row("C", kNoError, " 700") + "\r\n" +
                                  row("A", kNoError, " 500") + "\r\n");
    EXPECT_EQ(read(kRanking + "_scorta"), kHeader.substr(0, 122) + "\r\n" + row("A", kNoError, " 500") + "\r\n" +
                                              row("B", " 1   40   ", " 960") + "\r\n" + row("C", kNoError, " 700") + "\r\n\r\n");
    const Lines report = base::read_lines(dir / "Trofeo_Zenta/2IT/2IT-B Lista errori GENNAIO 2025.err");
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(base::trim(report.back()), "FINAL SCORE             960");
    // The positions where a load puts them.
    EXPECT_EQ(w.listacall_banda.items(), (Lines{kHeader, row("B", " 1   40   ", " 960") + " 1", row("C", kNoError, " 700") + " 2",
                                                row("A", kNoError, " 500") + " 3"}));
    EXPECT_EQ(w.listacall_banda.list_index(), -1);  // no unchecked row left: nothing selected
    EXPECT_EQ(app().shared.CheckInProgress, 0);
    EXPECT_EQ(app().shared.RankingSortPending, 0);
    EXPECT_TRUE(w.prossimo.is_visible());
    EXPECT_FALSE(w.ordina.is_enabled());
}

// Rows of equal final score keep their order at every sort, negative scores too (below the blank
// line the list ended with, which the sort once counted as a row of score 0).
TEST_F(StoreAndSortTest, RowsOfEqualScoreKeepTheirPlacesAtEverySort) {
    const std::string A = row("A", kNoError, " 500"), N1 = row("N1", " 9   900  ", "-5"), N2 = row("N2", " 9   900  ", "-5");
    auto& w = loaded({kHeader, A, row("B"), N1, N2});
    arm(w);
    w.aggiorna_punt_class.click();
    EXPECT_EQ(base::read_lines(dir / kRanking), (Lines{kHeader, row("B", " 1   40   ", " 960"), A, N1, N2}));
}

TEST_F(StoreAndSortTest, EachFailingStepOfTheSortLeavesTheRankingWholeAndTells) {
    auto& w = loaded(ranking());
    const std::string before = read(kRanking);
    for (base::RewriteStep failing : {base::RewriteStep::Write, base::RewriteStep::Flush, base::RewriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        write(kRanking, before);
        w.elenco.click();
        w.Option3.click();
        arm(w);
        const Lines items_before = w.listacall_banda.items();
        app().shared.RankingSortPending = 1;
        w.settle();
        dialogs.answer_message();
        {
            base::RewriteFaultScope fault([&](base::RewriteStep s, const std::filesystem::path& target) {
                return s == failing && target == dir / kRanking;
            });
            w.ordina.set_enabled(true);
            w.ordina.click();
        }
        EXPECT_EQ(read(kRanking), before);
        EXPECT_EQ(w.listacall_banda.items(), items_before);
        EXPECT_NE(dialogs.messages().back().find("  14 Contatta l' autore del software_"), std::string::npos);
        EXPECT_EQ(app().shared.RankingSortPending, 1);
        // Run again, it goes through.
        w.ordina.click();
        EXPECT_EQ(app().shared.RankingSortPending, 0);
        EXPECT_EQ(base::read_lines(dir / kRanking).at(1), row("B", " 1   40   ", " 960"));
    }
}

TEST_F(StoreAndSortTest, SkippedUniqueStepUnchecksTheStoredRowAndTells) {
    auto& w = checked();
    app().shared.UniqueStepSkipped = 1;
    dialogs.answer_message();
    w.aggiorna_punt_class.click();
    const Lines file = base::read_lines(dir / kRanking);
    EXPECT_EQ(file.at(1).substr(89, 15), std::string(15, ' '));
    // The score is put back as the message says: the recalculated score, not the one the errors
    // confirmed before "SALTA" left (960).
    EXPECT_EQ(file.at(1).substr(104, 10), " 1000     ");
    EXPECT_TRUE(records::RankingLine::is_unchecked(w.listacall_banda.item(1)));  // first by its final score, unchecked
    EXPECT_EQ(w.listacall_banda.list_index(), 3);  // among the last three: the last item is selected
    EXPECT_NE(dialogs.messages().back().find(a(" IL punteggio è stato azzerato")), std::string::npos);
}

// The ranking file changed on disk since the list was loaded (a late log inserted, a log deleted,
// the marks filled by "Riempi classifica", an editor): the store changes only the row of the
// station under check, found by its call in the file as it is now, and the list shows the file
// afterwards. With nothing changed, the file is what the list alone always gave.
TEST_F(StoreAndSortTest, TheStoreChangesOnlyTheCheckedRowOfTheFileAsItIsNow) {
    const std::string A = row("A", kNoError, " 500"), B = row("B"), C = row("C", kNoError, " 700"), D = row("D", kUnchecked, " 600");
    const std::string B_stored = row("B", " 1   40   ", " 960"), D_marked = row("D", kNoError, " 600");
    const std::string E = row("E", kUnchecked, " 800");  // a late log's row, inserted at the end
    const struct {
        const char* what;
        std::function<void(checks::ChecksWindow&)> change;
        Lines file_after;
    } cases[] = {
        {"nothing changed", [](checks::ChecksWindow&) {}, {kHeader, B_stored, C, D, A}},
        {"a row appended by an insertion",
         [&](checks::ChecksWindow&) { base::rewrite_lines(dir / kRanking, {kHeader, A, B, C, D, E}); },
         {kHeader, B_stored, E, C, D, A}},
        {"a row removed by a deletion", [&](checks::ChecksWindow&) { base::rewrite_lines(dir / kRanking, {kHeader, B, C, D}); },
         {kHeader, B_stored, C, D}},
        {"the marks filled (by the marks command before the check)",
         [&](checks::ChecksWindow&) { base::rewrite_lines(dir / kRanking, ranking::fill_check_marks({kHeader, A, B, C, D})); },
         {kHeader, B_stored, C, D_marked, A}},
        {"rows moved and an empty line",
         [&](checks::ChecksWindow&) { base::rewrite_lines(dir / kRanking, {kHeader, D, "", C, B, A}); },
         {kHeader, B_stored, C, D, A}},
    };
    auto& w = loaded({kHeader, A, B, C, D});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        base::rewrite_lines(dir / kRanking, {kHeader, A, B, C, D});
        w.elenco.click();
        w.Option3.click();
        arm(w);
        c.change(w);
        w.aggiorna_punt_class.click();
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().back();
        EXPECT_EQ(base::read_lines(dir / kRanking), c.file_after);
        Lines shown;
        for (const std::string& item : w.listacall_banda.items()) shown.push_back(base::left(item, 122));
        shown[0] = w.listacall_banda.item(0);
        EXPECT_EQ(shown, c.file_after);  // the list shows the file
        EXPECT_EQ(app().shared.CheckInProgress, 0);
        if (std::string(c.what) == "nothing changed")
            EXPECT_EQ(read(kRanking + "_scorta"), kHeader.substr(0, 122) + "\r\n" + A + "\r\n" + B_stored + "\r\n" + C + "\r\n" + D +
                                                      "\r\n\r\n");
    }
}

// The station's own row gone from the file (its log deleted since its check began): nothing is
// written back, the manager is told, and the check closes on the file as it is.
TEST_F(StoreAndSortTest, AStationDeletedSinceItsCheckBeganIsNotWrittenBack) {
    auto& w = checked();
    const Lines without_b{kHeader, row("A", kNoError, " 500"), row("C", kNoError, " 700")};
    base::rewrite_lines(dir / kRanking, without_b);
    dialogs.answer_message();
    w.aggiorna_punt_class.click();
    EXPECT_EQ(dialogs.messages(), (Lines{a(" Il call B non è più in classifica (il suo log è stato cancellato):") + "\r" +
                                         a(" i dati del controllo non sono stati salvati.")}));
    EXPECT_EQ(base::read_lines(dir / kRanking), without_b);
    EXPECT_FALSE(exists("Trofeo_Zenta/2IT/2IT-B Lista errori GENNAIO 2025.err"));
    EXPECT_EQ(w.listacall_banda.count(), 3);
    EXPECT_EQ(app().shared.CheckInProgress, 0);
    EXPECT_EQ(app().shared.RankingSortPending, 0);
}

// A ranking the program did not write (rows cut short by an editor, so that the sort would write
// list positions into the mark column) stores nothing; nor does a store whose summary cannot be
// written. Either way the check stays open and the manager stores again once the file or the
// disk is mended.
TEST_F(StoreAndSortTest, AStoreThatCannotBeDoneCanBeDoneAgainOnceMended) {
    const std::string report = "Trofeo_Zenta/2IT/2IT-B Lista errori GENNAIO 2025.err";
    const struct {
        const char* what;
        bool stripped_rows;  // else the summary's append fails
        const char* told;
    } cases[] = {
        {"rows stripped of their trailing blanks", true, " file clssifica corrotto o non valido "},
        {"the summary not written", false, "  23 Contatta l' autore del software_"},
    };
    auto& w = loaded(ranking());
    const std::string whole = read(kRanking);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(kRanking, whole);
        w.elenco.click();
        w.Option3.click();
        arm(w);
        if (c.stripped_rows) {
            Lines stripped{kHeader};
            for (const std::string& r : ranking()) if (r != kHeader) stripped.push_back(base::rtrim(r));
            base::rewrite_lines(dir / kRanking, stripped);
        }
        const std::string before = read(kRanking);
        dialogs.answer_message();
        {
            base::RewriteFaultScope fault(
                [&](base::RewriteStep, const std::filesystem::path& target) { return !c.stripped_rows && target == dir / report; });
            w.aggiorna_punt_class.click();
        }
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_NE(dialogs.messages().back().find(c.told), std::string::npos) << dialogs.messages().back();
        EXPECT_EQ(read(kRanking), before);
        EXPECT_FALSE(exists(report));
        EXPECT_EQ(app().shared.CheckInProgress, 1);
        EXPECT_TRUE(w.aggiorna_punt_class.is_enabled());
        // Mended: the same button stores.
        write(kRanking, whole);
        w.aggiorna_punt_class.click();
        EXPECT_EQ(base::read_lines(dir / kRanking).at(1), row("B", " 1   40   ", " 960"));
        const Lines summary = base::read_lines(dir / report);
        EXPECT_EQ(std::count_if(summary.begin(), summary.end(), [](const std::string& l) { return base::contains(l, "FINAL SCORE"); }), 1)
            << "one summary";
        EXPECT_EQ(app().shared.CheckInProgress, 0);
        std::filesystem::remove(dir / report);
    }
}

// The bytes that Windows-1252 leaves undefined are text of an entrant's free field: the ranking
// loads without the corrupt-file message, and the marks and the store work on it.
TEST_F(StoreAndSortTest, ARankingHoldingTheBytesWindows1252LeavesUndefinedIsARanking) {
    std::string antenna_utf8 = row("A", kNoError, " 500");
    const std::string five = "\xC3\x81\x8D\x8F\x90\x9D";  // "Á" in UTF-8, then the other four
    antenna_utf8.replace(26, five.size(), five);
    auto& w = loaded({kHeader, antenna_utf8, row("B"), row("D")});
    EXPECT_TRUE(dialogs.messages().empty());
    w.Reset_cla->click();
    arm(w);
    w.aggiorna_punt_class.click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(base::read_lines(dir / kRanking), (Lines{kHeader, row("B", " 1   40   ", " 960"), antenna_utf8, row("D", kNoError)}));
}

// The normal exit empties the list: menu step 4 again offers the category chooser, which loads
// the ranking; a window left without saving keeps its list and needs no chooser.
TEST_F(RankingWindowTest, StepFourAgainAfterTheExitOffersTheCategoryChooser) {
    auto& w = loaded(rows_checked(3));
    w.torna_menu.click();
    ASSERT_FALSE(w.is_visible());
    ASSERT_TRUE(w.listacall_banda.empty());
    app().main_window().controlla_locatori_Click();
    EXPECT_TRUE(w.Frame1.is_visible());
    ASSERT_TRUE(w.Option3.is_reachable());
    w.Option3.click();
    EXPECT_EQ(w.listacall_banda.count(), 4);
    EXPECT_FALSE(w.Frame1.is_visible());

    w.exit_menu->click();
    app().main_window().controlla_locatori_Click();
    EXPECT_FALSE(w.Frame1.is_visible());
    EXPECT_EQ(w.listacall_banda.count(), 4);
}

// Steps 6 and 7 sort a ranking they find out of order. A list kept by "uscita ( senza salvare
// dati)" showed the old order when step 4 opened again, so that a double click checked the call
// of the old place: step 4 shows the file as it is now.
TEST_F(RankingWindowTest, AListKeptWhileStepsSixAndSevenSortTheRankingShowsTheSortedFile) {
    const Lines out_of_order{kHeader, row("QQ1AA", kNoError, " 500"), row("QQ2AA", kNoError, " 900"), row("QQ3AA", kNoError, " 700")};
    const std::string told = " La classifica 2IT non era in ordine di punteggio:" + std::string(1, base::CR) + a(" è") +
                             " stata ordinata ora, come fa ordina/save";
    const struct {
        const char* step;
        std::function<void()> run;
    } cases[] = {
        {"6, the rankings by call area",
         [&] {
             dialogs.expect_message(told).expect_message(" classifiche Zenta per call area eseguita");
             app().main_window().cla_x_callarea_Click();
         }},
        {"7, the export",
         [&] {
             app().shared.ExcelMajorVersion = 16;
             app().shared.MsoDllPresent = 0;
             dialogs.expect_message(told);
             app().main_window().CLA_mese_excel_Click();
             app().excel_window().torna_casa_Click();
         }},
    };
    auto& w = loaded(out_of_order);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        write(kRanking, base::join_lines(out_of_order));
        w.elenco.click();
        w.Option3.click();
        ASSERT_EQ(records::RankingLine::call(w.listacall_banda.item(1)), "QQ1AA");
        w.exit_menu->click();
        c.run();
        EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures().front());
        ASSERT_EQ(base::read_lines(dir / kRanking), ranking::sort_ranking(out_of_order));
        app().main_window().controlla_locatori_Click();  // menu step 4
        EXPECT_EQ(w.listacall_banda.items(), ranking::LoadBandRanking(base::read_lines(dir / kRanking)).items);
        EXPECT_EQ(records::RankingLine::call(w.listacall_banda.item(1)), "QQ2AA");
        EXPECT_EQ(w.n_cla.text(), "3");
        EXPECT_EQ(w.mode(), checks::ChecksMode::RankingShown);
    }
}

TEST_F(RankingWindowTest, ExitWithoutSavingKeepsTheListAndTheOptions) {
    auto& w = loaded(rows_checked(2));
    const std::string options = read("OrvikKVX.ini");
    app().shared.CheckInProgress = 1;
    app().shared.TimeCheckText = "SI";
    w.exit_menu->click();
    EXPECT_FALSE(w.is_visible());
    EXPECT_TRUE(app().main_window().is_visible());
    EXPECT_EQ(w.listacall_banda.count(), 3);
    EXPECT_EQ(read("OrvikKVX.ini"), options);
    EXPECT_EQ(app().shared.ChecksLeftFlag, 0);
}

}  // namespace

namespace {

// A category with two stations: QQ1AB/P (to delete) and QQ2XY, each with a line in every file.
class DeletionTest : public RankingWindowTest {
protected:
    const std::string del = base::pad_or_cut("QQ1AB/P", 12), keep = base::pad_or_cut("QQ2XY", 12);
    std::map<std::string, std::string> files() {
        return {
            {"2IT partecipanti.par", del + "JN45AA 2IT 144M\r\n" + keep + "JN45BB 2IT 144M\r\n" + del + "JN45AA 3IT 432M\r\n"},
            {"2ITlibreria.qso", del + keep + "JN45BB 230\r\n" + keep + del + "JN45AA 230\r\n"},
            {"2ITsomma_qso.qso", "240114;1000;QQ2XY;1;;;;;;JN45BB;230;;;;2ITJN45AA" + del + "\r\n" +
                                     "240114;1000;QQ1AB/P;1;;;;;;JN45AA;230;;;;2ITJN45BB" + keep + "\r\n"},
            {"2ITsomma_qso.slx", del + ";240114\r\n" + keep + ";240114\r\n"},
            {"2ITlibreria_totale.tot", del + keep + "JN45BB 2IT 230\r\n" + keep + del + "JN45AA 2IT 230\r\n"},
            {"2ITClassifica_modo.par", del + "   1\r\n" + keep + "   1\r\n"},
        };
    }
    static Lines ranking() { return {kHeader, row("QQ2XY", kNoError, " 900"), row("QQ1AB/P", kNoError, " 800")}; }
    // The deletion's last message when the log went back to the input folder.
    std::string log_back_in_the_input_folder() const {
        return a(" Il log di QQ1AB/P è stato cancellato dalla classifica.") + "\r" +
               a(" Ora il log è nella cartella '03 Log da inserire':") + "\r 2IT_QQ1AB.edi\r" +
               a(" L'opzione 3 del 'Menù di controllo' (Leggere e Inserire i log)") + "\r" +
               a(" lo leggerà e lo inserirà di nuovo in classifica:") + "\r" + " se non deve rientrare, spostalo da quella cartella.";
    }
    // The station's log as the reader inserted it: its call on line 4.
    const std::string log = "[REG1TEST;1]\r\nTName=Trofeo Zenta\r\nTDate=20250119;20250119\r\nPCall=QQ1AB/P\r\n";
    void put_files() {
        for (auto& [name, bytes] : files()) write("Trofeo_Zenta/2IT/" + name, bytes);
        write("Trofeo_Zenta/2IT/2IT_QQ1AB.edi", log);
        write("Trofeo_Zenta/2IT/2IT-QQ1AB_P Lista errori GENNAIO 2025.err", "report\r\n");
    }
    checks::ChecksWindow& view() {
        auto& w = loaded(ranking());
        put_files();
        w.Visualizza_solo_classifica->click();
        return w;
    }
};

TEST_F(DeletionTest, TheViewShowsTheFileAsStoredAndItsExitsRestoreTheWindow) {
    auto& w = view();
    EXPECT_TRUE(w.Frame_Class_banda_espansa.is_visible());
    EXPECT_FALSE(w.Frame_Classifica_gene_banda.is_visible());
    EXPECT_EQ(w.visualizza_classifica.items(),
              (Lines{kHeader, row("QQ2XY", kNoError, " 900") + " (1", row("QQ1AB/P", kNoError, " 800") + " (2"}));
    EXPECT_EQ(w.Text1.text(), "2IT Classifica Mensile 144 gennaio 2025");
    EXPECT_TRUE(w.Cancella_log->is_visible());
    EXPECT_FALSE(w.File->is_visible());
    EXPECT_FALSE(w.aggiorna_punt_class.is_visible());
    w.uscita2->click();
    EXPECT_TRUE(w.Frame_Classifica_gene_banda.is_visible());
    EXPECT_TRUE(w.aggiorna_punt_class.is_visible());  // visible before the view, visible after
    EXPECT_TRUE(w.Cancella_log->is_visible());        // "&Esci" leaves the deletion menu as the view left it
    EXPECT_FALSE(w.sigla_call.is_visible());
}

TEST_F(DeletionTest, ConfirmedDeletionPurgesEveryFileAndMovesTheLogBack) {
    auto& w = view();
    // Not enabled: a click only selects.
    w.visualizza_classifica.user_select(2);
    EXPECT_TRUE(dialogs.messages().empty());
    dialogs.answer_message();
    w.Cancella_log->click();
    // A No in the second box changes nothing.
    dialogs.answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::No);
    w.visualizza_classifica.user_select(2);
    EXPECT_EQ(read("Trofeo_Zenta/2IT/2ITlibreria.qso"), files()["2ITlibreria.qso"]);
    // The header never starts the dialogue.
    w.visualizza_classifica.user_select(0);
    dialogs.answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::Yes);
    dialogs.answer_message();  // the missing operating-time list
    dialogs.answer_message();  // where the log went
    w.visualizza_classifica.user_select(2);
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_NE(dialogs.messages().at(dialogs.messages().size() - 2).find("il file dei tempi contest"), std::string::npos);
    // The last message says where the log is, and that step 3 reads it again unless it is moved.
    EXPECT_EQ(dialogs.messages().back(), log_back_in_the_input_folder());
    // The first question names the station whose log goes.
    EXPECT_EQ(dialogs.messages().at(dialogs.messages().size() - 5),
              " ATTENZIONE sei sicuro di questa operazione ? \r Log da cancellare: QQ1AB/P");
    EXPECT_EQ(read(kRanking), kHeader + "\r\n" + row("QQ2XY", kNoError, " 900") + "\r\n");
    EXPECT_EQ(read("Trofeo_Zenta/2IT/2IT partecipanti.par"), keep + "JN45BB 2IT 144M\r\n" + del + "JN45AA 3IT 432M\r\n");
    EXPECT_EQ(read("Trofeo_Zenta/2IT/2ITlibreria.qso"), keep + del + "JN45AA 230\r\n");
    EXPECT_EQ(read("Trofeo_Zenta/2IT/2ITsomma_qso.qso"), "240114;1000;QQ1AB/P;1;;;;;;JN45AA;230;;;;2ITJN45BB" + keep + "\r\n");
    EXPECT_EQ(read("Trofeo_Zenta/2IT/2ITsomma_qso.slx"), keep + ";240114\r\n");
    EXPECT_EQ(read("Trofeo_Zenta/2IT/2ITlibreria_totale.tot"), keep + del + "JN45AA 2IT 230\r\n");
    EXPECT_EQ(read("Trofeo_Zenta/2IT/2ITClassifica_modo.par"), keep + "   1\r\n");
    EXPECT_FALSE(exists("Trofeo_Zenta/2IT/2IT_QQ1AB.edi"));
    EXPECT_EQ(read("03 Log da inserire/2IT_QQ1AB.edi"), log);
    EXPECT_FALSE(exists("Trofeo_Zenta/2IT/2IT-QQ1AB_P Lista errori GENNAIO 2025.err"));
    EXPECT_EQ(w.visualizza_classifica.count(), 2);
    EXPECT_EQ(w.n_cla.text(), "1") << "the count of the rows on view";
    EXPECT_EQ(app().shared.DeletionDoneFlag, 1);
    EXPECT_EQ(app().shared.RankingReloadRequired, 1);  // no check starts from the list as it was
    // Leaving the view asks for a reload, and offers the log waiting again to the reader (its
    // count in the form every other window writes it).
    dialogs.answer_message();
    w.esci_da_cla.click();
    EXPECT_EQ(app().main_window().num_file2.text(), "1");
    EXPECT_TRUE(w.listacall_banda.empty());
    EXPECT_EQ(w.n_cla.text(), "0");
    EXPECT_EQ(app().shared.DeletionEnabledFlag, 0);
    EXPECT_TRUE(w.Frame1.is_visible());
}

// A log of the deleted station's name already waits in "03 Log da inserire" (its corrected log,
// sent again): it is never replaced. A different deleted log is kept in "Log cancellati" (made
// when missing) under a name of its own, and the manager told where; a byte-identical one needs
// no copy.
TEST_F(DeletionTest, ALogWaitingUnderTheSameNameIsNeverReplaced) {
    const std::string kept_aside = "Trofeo_Zenta/Log cancellati/2IT_QQ1AB.edi - cancellato dalla classifica.edi";
    const struct {
        const char* what;
        std::string waiting_name, waiting;
        bool earlier_aside;
        std::string aside;  // where the deleted log goes; empty: it waits in the input folder
    } cases[] = {
        {"a corrected log", "2IT_QQ1AB.edi", "[REG1TEST;1]\r\nPCall=QQ1AB/P corrected\r\n", false, kept_aside},
        {"another case of the name", "2it_qq1ab.EDI", "corrected\r\n", false, kept_aside},
        {"a second deletion of it", "2IT_QQ1AB.edi", "corrected\r\n", true,
         "Trofeo_Zenta/Log cancellati/2IT_QQ1AB.edi - cancellato dalla classifica 2.edi"},
        {"the same bytes", "2IT_QQ1AB.edi", log, false, ""},
    };
    auto& w = view();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("03 Log da inserire/" + c.waiting_name, c.waiting);
        if (c.earlier_aside) {
            std::filesystem::create_directories(dir / "Trofeo_Zenta/Log cancellati");
            write(kept_aside, "earlier\r\n");
        }
        dialogs.answer_message();
        w.Cancella_log->click();
        dialogs.answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::Yes);
        dialogs.answer_message();  // the missing operating-time list
        dialogs.answer_message();  // where the log is
        const std::size_t told = dialogs.messages().size();
        w.visualizza_classifica.user_select(2);
        EXPECT_EQ(read("03 Log da inserire/" + c.waiting_name), c.waiting);
        EXPECT_EQ(base::list_files(dir / "03 Log da inserire", "*").size(), 1u);
        EXPECT_FALSE(exists("Trofeo_Zenta/2IT/2IT_QQ1AB.edi"));
        EXPECT_EQ(read(kRanking), kHeader + "\r\n" + row("QQ2XY", kNoError, " 900") + "\r\n");
        EXPECT_EQ(dialogs.messages().size(), told + 5);  // the three questions, the missing list, where the log is
        if (c.aside.empty()) {
            EXPECT_EQ(dialogs.messages().back(), log_back_in_the_input_folder());
        } else {
            EXPECT_EQ(read(c.aside), log);
            EXPECT_EQ(dialogs.messages().back(),
                      a(" Nella cartella '03 Log da inserire' c'è già il log 2IT_QQ1AB.edi, che non è stato sostituito.") + "\r" +
                          a(" Il log cancellato dalla classifica è stato messo nella cartella 'Trofeo_Zenta/Log cancellati' come:") +
                          "\r " + c.aside.substr(c.aside.find_last_of('/') + 1));
            EXPECT_TRUE(base::list_files(dir / "Trofeo_Zenta/Log da ricontrollare").empty());
        }
        if (c.earlier_aside) EXPECT_EQ(read(kept_aside), "earlier\r\n");
        EXPECT_EQ(app().shared.DeletionDoneFlag, 1);
        // The next case from the same files.
        dialogs.answer_message();
        w.esci_da_cla.click();
        for (const char* folder : {"03 Log da inserire", "Trofeo_Zenta/Log cancellati"}) {
            std::filesystem::remove_all(dir / folder);
            std::filesystem::create_directories(dir / folder);
        }
        base::rewrite_lines(dir / kRanking, ranking());
        put_files();
        w.Option3.click();
        w.Visualizza_solo_classifica->click();
    }
}

// The deletion's journal that the disk does not let go once the station is out: the deletion
// stands and is told (where the log went, the view without the station, a check waiting for the
// ranking to be loaded again), and so is the journal left, which the next start removes. The
// failure was told as an unexpected error with the view still listing the station.
TEST_F(DeletionTest, ADeletionJournalThatCannotBeRemovedLeavesTheDeletionTold) {
    auto& w = view();
    dialogs.answer_message();
    w.Cancella_log->click();
    const std::filesystem::path journal = dir / "Trofeo_Zenta/2IT/2IT cancellazione log.journal";
    base::RewriteFaultScope fault([&](base::RewriteStep s, const std::filesystem::path& p) {
        return s == base::RewriteStep::Remove && p == journal;
    });
    dialogs.answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::Yes);
    dialogs.answer_message().answer_message().answer_message();  // the missing list, where the log is, the journal left
    w.visualizza_classifica.user_select(2);
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    const std::vector<std::string> told = dialogs.messages();
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told.at(told.size() - 2), log_back_in_the_input_folder());
    EXPECT_NE(told.back().find(journal.string()), std::string::npos) << told.back();
    EXPECT_NE(told.back().find(a("prossimo avvio")), std::string::npos) << told.back();
    EXPECT_EQ(told.back().find("Contatta l' autore"), std::string::npos) << told.back();
    EXPECT_EQ(read(kRanking), kHeader + "\r\n" + row("QQ2XY", kNoError, " 900") + "\r\n");
    EXPECT_EQ(read("03 Log da inserire/2IT_QQ1AB.edi"), log);
    EXPECT_EQ(w.visualizza_classifica.count(), 2);
    EXPECT_EQ(app().shared.DeletionDoneFlag, 1);
    EXPECT_EQ(app().shared.RankingReloadRequired, 1);
    EXPECT_TRUE(std::filesystem::exists(journal));
}

TEST_F(DeletionTest, AFailedReplacementLeavesEveryFileAsBefore) {
    auto& w = view();
    dialogs.answer_message();
    w.Cancella_log->click();
    int renames = 0;
    base::RewriteFaultScope fault([&](base::RewriteStep s, const std::filesystem::path&) {
        return s == base::RewriteStep::Rename && ++renames == 6;  // after some files were replaced
    });
    dialogs.answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::Yes);
    dialogs.answer_message().answer_message();  // the missing operating-time list, then the failure
    w.visualizza_classifica.user_select(2);
    EXPECT_NE(dialogs.messages().back().find("   11 Contatta l' autore del software_"), std::string::npos);
    for (auto& [name, bytes] : files()) EXPECT_EQ(read("Trofeo_Zenta/2IT/" + name), bytes) << name;
    EXPECT_TRUE(exists("Trofeo_Zenta/2IT/2IT_QQ1AB.edi"));
    EXPECT_TRUE(exists("Trofeo_Zenta/2IT/2IT-QQ1AB_P Lista errori GENNAIO 2025.err"));
    EXPECT_EQ(app().shared.DeletionDoneFlag, 0);
}

// A deletion's journal that the start refused (none the program wrote) and that the manager did not
// move away: a deletion started again never writes over it. It is told as the start tells it,
// naming it with the way on; nothing is deleted and the journal stays byte for byte.
TEST_F(DeletionTest, ARefusedDeletionJournalIsNeverWrittenOver) {
    auto& w = view();
    dialogs.answer_message();
    w.Cancella_log->click();
    const std::string journal_name = "Trofeo_Zenta/2IT/2IT cancellazione log.journal";
    const std::string forged = "not a journal of the program\r\n";
    write(journal_name, forged);
    const auto before = files();
    const std::string ranking_before = read(kRanking);
    dialogs.answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::Yes).answer_message(ui::MsgResult::Yes);
    dialogs.answer_message();  // the refusal
    w.visualizza_classifica.user_select(2);
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    const std::vector<std::string> told = dialogs.messages();
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.back().find((dir / journal_name).string()), std::string::npos) << told.back();
    EXPECT_NE(told.back().find(a("non è un file di ripristino scritto dal programma")), std::string::npos) << told.back();
    EXPECT_NE(told.back().find(ranking::deletion_way_on()), std::string::npos) << told.back();
    EXPECT_EQ(read(journal_name), forged);
    EXPECT_EQ(read(kRanking), ranking_before);
    for (auto& [name, bytes] : before) EXPECT_EQ(read("Trofeo_Zenta/2IT/" + name), bytes) << name;
    EXPECT_TRUE(exists("Trofeo_Zenta/2IT/2IT_QQ1AB.edi"));
    EXPECT_EQ(app().shared.DeletionDoneFlag, 0);
}

}  // namespace
