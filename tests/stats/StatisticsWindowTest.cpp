// StatisticsWindowTest.cpp — the statistics window on a started program: its load, "Calcola" and
// the files it writes, the same file from menu step 7's silent run, the frames and menus, and the
// closing procedure.
#include "StatsFixture.h"
#include "absent/AbsentWindow.h"
#include "excel/ExcelWindow.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/ShellFixture.h"
#include "stats/StatisticsWindow.h"

using shell_testing::ShellTest;
using namespace stats_testing;

namespace {

// Drives the statistics window of a started program and checks what each run leaves in its boxes,
// grids, dialogs, shared values and files. A test begins with opened(), or with started() when the
// window itself must stay unloaded, and most of them then click Calcola, which writes the files
// and unlocks the map and the breakdown. The file on disk is the link between click and check, so
// a test that removes or damages an input restores the category first when it goes on to another
// case. Dialogs are queued before the click that brings them up.
class StatisticsWindowTest : public ShellTest {
protected:
    // A program started on January 2024 with the small category, past the month and options windows.
    shell::MainWindow& started() {
        make_installed_tree("GENNAIO 2024");
        write_small_category(dir.path());
        EXPECT_FALSE(start());
        app().month_window().OK_mese.click();
        app().config_window().Command2.click();
        return app().main_window();
    }
    stats::StatisticsWindow& opened() {
        started().statistiche_Click();
        return app().statistics_window();
    }
    // This file in the 2IT folder is rewritten by each run. A file of the same name directly in
    // Trofeo_Zenta is a different one that grows by two lines a run, so the folder matters in
    // every check.
    static constexpr const char* kStatisticsFile = "Trofeo_Zenta/2IT/XA  144 statistica.txt";
};

}  // namespace

TEST_F(StatisticsWindowTest, LoadShowsTheLabelledGridsAndNothingElse) {
    auto& w = opened();
    EXPECT_TRUE(w.is_visible());
    EXPECT_EQ(w.name(), "KVX2M_09_statistica");
    EXPECT_EQ(w.caption(), "O R V I K  Zenta - Statistiche  - contest " + app().shared.ContestNameText);
    EXPECT_EQ(w.Grid_italia.cell_text(0, 0), "ON AIR");
    EXPECT_EQ(w.Grid_italia.cell_text(0, 1), "144");
    EXPECT_EQ(w.Grid_italia.cell_text(3, 0), "IX1");
    EXPECT_EQ(w.Grid_italia.cell_text(13, 0), "IT9");
    EXPECT_EQ(w.Grid_italia.cell_text(15, 0), "Totale");
    EXPECT_EQ(w.Grid_italia.cell_text(1, 1), "");
    EXPECT_EQ(w.Grid_italia.col_width(1), 800);
    // Other tests address countries by row number, for example 9 for DL, 47 for EA8 and 55 for
    // "altri". Moving a label here therefore breaks those checks too.
    EXPECT_EQ(w.Grid_estero.rows(), 58);
    EXPECT_EQ(w.Grid_estero.cell_text(0, 2), "   ");
    EXPECT_EQ(w.Grid_estero.cell_text(1, 0), "Tot. Estero");
    EXPECT_EQ(w.Grid_estero.cell_alignment(1, 0), ui::Alignment::Left);
    EXPECT_EQ(w.Grid_estero.cell_text(15, 0), "S 5");
    EXPECT_EQ(w.Grid_estero.cell_text(53, 0), "EA9");
    EXPECT_EQ(w.Grid_estero.cell_text(55, 0), "altri");
    // These rows have no label. The breakdown test counts on row 54 staying empty just above
    // "altri".
    for (int row : {5, 54, 56, 57}) EXPECT_EQ(w.Grid_estero.cell_text(row, 0), "") << row;
    EXPECT_EQ(w.Grid_estero.col_width(3), 750);
    EXPECT_EQ(w.Grid_field.cell_text(0, 0), "KP");
    EXPECT_EQ(w.Grid_field.cell_text(12, 0), "Totali");
    EXPECT_EQ(w.Grid_field.col_width(1), 600);
    EXPECT_EQ(w.map_frame.ShowCallLabel, 1);
    EXPECT_EQ(w.totale_qso.text(), "0");
    EXPECT_EQ(w.qso_144_tot.text(), "");
    // The map and breakdown controls stay hidden until a Calcola has completed; the tests of
    // stopped runs use mappa to tell that a run did not get that far.
    EXPECT_FALSE(w.mappa.is_visible());
    EXPECT_FALSE(w.trova.is_visible());
    EXPECT_FALSE(w.banda_qso.is_visible());
    EXPECT_FALSE(w.modografica.is_enabled());
    EXPECT_FALSE(w.Modalita_grafica.is_enabled());
    EXPECT_TRUE(w.Frame_testo.is_visible());
    EXPECT_FALSE(w.Frame_grafica.is_visible()) << "nothing of the graphic frame shows through";
    EXPECT_EQ(w.Picture1.image().background(), w.Picture_default.image().background());
    // Without this check two missing pictures would compare equal and the line above would pass on
    // nothing.
    EXPECT_FALSE(w.Picture_default.image().background().empty());
}

TEST_F(StatisticsWindowTest, CalcolaWritesTheFilesAndFillsTheTextFrame) {
    auto& w = opened();
    // The two earlier files tell the two ways of writing apart: the statistics file must lose its
    // old text, while altri.est must keep its old line and gain the new call below it.
    write("Trofeo_Zenta/2IT/XA  144 statistica.txt", "an earlier run's file\r\n");
    write("Trofeo_Zenta/2IT/altri.est", "EARLIER     \r\n");
    w.calcola_qso.click();
    EXPECT_EQ(read(kStatisticsFile), crlf(small_statistics_file())) << "created afresh";
    EXPECT_EQ(read("Trofeo_Zenta/XA  144 statistica.txt"), "qso di esteri  0 \r\nQso totali     1205 \r\n");
    EXPECT_EQ(read("Trofeo_Zenta/144sqr_144.txt"), "IL18\r\nJM49\r\nJN00\r\nJN45\r\nJN54\r\nJN61\r\nJN65\r\nJO40\r\n");
    EXPECT_EQ(read("Trofeo_Zenta/144fld_144.txt"), "IL\r\nJM\r\nJN\r\nJO\r\n");
    EXPECT_TRUE(exists("Trofeo_Zenta/144nodoppi.txt"));
    EXPECT_TRUE(exists("Trofeo_Zenta/144loc_nodoppi.txt"));
    EXPECT_TRUE(exists("Trofeo_Zenta/2IT nodoppi gennaio 2024.mnt"));
    EXPECT_TRUE(exists("Trofeo_Zenta/2IT Solo i call esteri.est"));
    EXPECT_TRUE(exists("Trofeo_Zenta/2IT/TUTTI I COUNTRY KVX.est"));
    EXPECT_EQ(read("Trofeo_Zenta/2IT/altri.est"), "EARLIER     \r\nQQ9QQQ      \r\n");

    // The 1205 comes from the ranking and not from counting library lines: the computation gives
    // the same total with an empty library and 0 without a ranking.
    EXPECT_EQ(w.qso_144_tot.text(), "1205");
    EXPECT_EQ(w.onair_144_tot.text(), "8");
    EXPECT_EQ(w.dx_144_tot.text(), "2500");
    // The thousands are set off with a point here (6524 km becomes 6.524), whereas the QSO total
    // above is shown as plain 1205.
    EXPECT_EQ(w.qrb_144_tot.text(), "6.524");
    EXPECT_EQ(w.paesi_144_tot.text(), "4");
    EXPECT_EQ(w.field_onair_144_tot.text(), "4");
    EXPECT_EQ(w.sqr_onair_144_tot.text(), "8");
    EXPECT_EQ(w.loc_onair_144_tot.text(), "9");
    // The seven distance classes hold 2, 3, 0, 2, 0, 1 and 2 QSOs. The 3 are those of 101 to 300
    // km and the 1 is that of 901 to 999 km.
    EXPECT_EQ(w.menocento.text(), "2");
    EXPECT_EQ(w.centre.text(), "3");
    EXPECT_EQ(w.piunov.text(), "1");
    EXPECT_EQ(w.piu1200.text(), "2");
    EXPECT_EQ(w.Grid_italia.cell_text(2, 1), "1");   // I 1
    EXPECT_EQ(w.Grid_italia.cell_text(15, 1), "4");
    EXPECT_EQ(w.Grid_italia.cell_alignment(15, 1), ui::Alignment::Center);
    EXPECT_EQ(w.Grid_estero.cell_text(9, 1), "1");   // DL
    EXPECT_EQ(w.Grid_estero.cell_text(3, 1), " 6");
    // This is QQ9QQQ, the call that no country claims and that the run also appends to altri.est.
    EXPECT_EQ(w.Grid_estero.cell_text(55, 1), "1");
    EXPECT_EQ(app().shared.LastLineCount, 20u);
    EXPECT_EQ(app().shared.StatisticsDoneFlag, 1);
    EXPECT_TRUE(w.mappa.is_visible() && w.mappa.is_enabled());
    EXPECT_TRUE(w.trova.is_visible() && w.trova.is_enabled());
    EXPECT_TRUE(w.banda_qso.is_visible());

    // A second run: the same statistics file, the unplaced calls appended again, the twin grown.
    w.calcola.click();
    // The second run starts from another control and must lead to the same result. Nothing is
    // carried over from the first run, otherwise the counts in this file would double.
    EXPECT_EQ(read(kStatisticsFile), crlf(small_statistics_file()));
    EXPECT_EQ(read("Trofeo_Zenta/2IT/altri.est"), "EARLIER     \r\nQQ9QQQ      \r\nQQ9QQQ      \r\n");
    // Each run appends its two base lines, so two runs leave four.
    EXPECT_EQ(base::split_lines(read("Trofeo_Zenta/XA  144 statistica.txt")).size(), 4u);
    EXPECT_TRUE(dialogs.transcript().empty());
}

TEST_F(StatisticsWindowTest, StepSevenWritesTheSameFileSilently) {
    auto& m = started();
    m.CLA_mese_excel_Click();
    EXPECT_EQ(read(kStatisticsFile), crlf(small_statistics_file()));
    // The silent run does the same work and sets the same flag without loading the statistics
    // window; the Excel window is what the user sees afterwards.
    EXPECT_FALSE(app().statistics_window_loaded());
    EXPECT_TRUE(app().excel_window().is_visible());
    EXPECT_EQ(app().shared.StatisticsDoneFlag, 1);
}

TEST_F(StatisticsWindowTest, MissingInputsAreReported) {
    auto& w = opened();
    std::filesystem::remove(dir / "Trofeo_Zenta/2IT/2ITlibreria.qso");
    dialogs.expect_message(a(" Attenzione: la statistica è stata calcolata senza i file mancanti:") + "\r   2IT\\2ITlibreria.qso");
    w.calcola_qso.click();
    EXPECT_EQ(base::split_lines(read(kStatisticsFile)).at(4), "Call in aria   0 ");
    EXPECT_TRUE(w.mappa.is_visible());

    // Without the ranking, the entrants per area cannot be counted: the program ends.
    write_small_category(dir.path());
    // The category was written again just before, so the ranking is now the sole missing input and
    // the library's message does not come back.
    std::filesystem::remove(dir / "Trofeo_Zenta/2IT/2IT Classifica Mensile 144 gennaio 2024.cla");
    dialogs
        .expect_message(a(" Attenzione non è stata trovata la classifica 2IT del mese attuale GENNAIO 2024") + "\r" +
                        " ma nella sua directory sono presenti file che potrebbero non essere del mese \r" +
                        " di cui stai facendo i controli. Verifica. ")
        .expect_message(" Procedura interrotta, programma terminato");
    EXPECT_TRUE(ends_program([&] { w.calcola_qso.click(); }));
    // The lines gathered before the stop are still written: the file ends with the last
    // calls-on-air line, where the entrants per area would follow.
    EXPECT_EQ(base::split_lines(read(kStatisticsFile)).back(), "call on air IS0 = 1 ");

    // Without the entrants file, the owner of the longest QSO cannot be looked up.
    write_small_category(dir.path());
    std::filesystem::remove(dir / "Trofeo_Zenta/2IT/2IT partecipanti.par");
    dialogs.expect_message(" errore imprevisto numero: 53 nella linea : 411     Contatta l' autore del software_" +
                           app().shared.VersionDisplay);
    w.calcola_qso.click();
}

// A library of more than 16000 lines: the message of the original's limit, and the run ends
// with the statistics file's first four lines (the maps and the breakdown stay hidden).
TEST_F(StatisticsWindowTest, MoreThan32000CallsEndTheRunWithTheirMessage) {
    auto& w = opened();
    const std::string line = records::LibraryLine{"IK1QQQ", "IW3AQQ", "JN65BB", "300"}.text();
    // Each library line adds two calls, the owner and the worked one: 16001 lines make 32002, the
    // first possible count above 32000. The max box shows that number.
    write("Trofeo_Zenta/2IT/2ITlibreria.qso", crlf(std::vector<std::string>(16001, line)));
    dialogs.expect_message(" il qso totali superano i 32000");
    w.calcola_qso.click();
    EXPECT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
    EXPECT_EQ(w.max.text(), "32002");
    EXPECT_EQ(base::split_lines(read(kStatisticsFile)).size(), 4u);
    EXPECT_FALSE(w.mappa.is_visible());
    // The flag stays 0 because the run stopped; a completed Calcola sets it to 1.
    EXPECT_EQ(app().shared.StatisticsDoneFlag, 0);
}

// A library or an entrants file of more rows than the statistics' tables take: the original's error
// 9 at the table's place, the file named with the rows its table takes; empty lines are no rows.
TEST_F(StatisticsWindowTest, AFileThatOverflowsATableIsNamed) {
    auto& w = opened();
    const struct {
        const char* file;
        std::size_t rows, most;
        int place;
    } cases[] = {
        {"Trofeo_Zenta/2IT/2ITlibreria.qso", 25001, 25000, 2010},
        {"Trofeo_Zenta/2IT/2IT partecipanti.par", 501, 500, 411},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write_small_category(dir.path());
        const std::vector<std::string> rows = base::split_lines(read(c.file));
        // The loop below repeats the last row, and calling back() on an empty vector would be
        // undefined.
        ASSERT_FALSE(rows.empty());
        std::string more = read(c.file);
        // Each added row is followed by an empty line, so the file has far more lines than rows.
        // If empty lines were counted, the overflow would come at a smaller number of rows.
        for (std::size_t n = rows.size(); n < c.rows; ++n) more += rows.back() + "\r\n\r\n";
        write(c.file, more);
        dialogs.expect_message(" errore imprevisto numero: 9 nella linea : " + std::to_string(c.place) +
                               "     Contatta l' autore del software_" + app().shared.VersionDisplay + a("\r file con più di ") +
                               std::to_string(c.most) + " righe: " + (dir / c.file).string());
        w.calcola_qso.click();
        EXPECT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
    }
}

TEST_F(StatisticsWindowTest, FramesAndMenus) {
    auto& w = opened();
    w.calcola_qso.click();
    // The two frames take turns, and the menus follow them: modografica is enabled with the
    // graphic frame and ModoTesto with the text frame. The button testo and the menu
    // modalita_testo must both lead back to the same state.
    w.mappa.click();
    EXPECT_EQ(w.Picture1.image().background(), w.Picture9.image().background()) << "Map 7";
    EXPECT_FALSE(w.Frame_testo.is_visible());
    EXPECT_TRUE(w.Frame_grafica.is_visible());
    EXPECT_TRUE(w.modografica.is_enabled());
    EXPECT_FALSE(w.ModoTesto.is_enabled());
    w.testo.click();
    EXPECT_TRUE(w.Frame_testo.is_visible());
    EXPECT_FALSE(w.Frame_grafica.is_visible());
    EXPECT_FALSE(w.modografica.is_enabled());
    EXPECT_TRUE(w.ModoTesto.is_enabled());
    w.mappa.click();
    w.modalita_testo.click();
    EXPECT_TRUE(w.Frame_testo.is_visible());
    EXPECT_TRUE(w.ModoTesto.is_enabled());

    w.Grafici.click();  // "Grafici qso" does nothing
    EXPECT_TRUE(w.is_visible());

    // "Assenti" hides the window, still loaded; the absent window's button brings it back.
    w.Assenti.click();
    // Hidden is not closed here: the window stays loaded with its contents, whereas Usci and esci
    // unload it.
    EXPECT_FALSE(w.is_visible());
    EXPECT_TRUE(app().absent_window().is_visible());
    EXPECT_TRUE(app().statistics_window_loaded());
}

TEST_F(StatisticsWindowTest, TheGraphicFrameMapsTheCategoryAfterCalcola) {
    auto& w = opened();
    auto& m = w.map_frame;
    // Before Calcola the picture is the default one; the click on mappa after the run is what
    // selects Map 7.
    EXPECT_EQ(w.Picture1.image().background(), m.holder_picture(maps::Picture::Default));
    w.calcola_qso.click();
    w.mappa.click();
    EXPECT_EQ(w.Picture1.image().background(), m.holder_picture(maps::Picture::Map7));
    EXPECT_EQ(m.chosen_map(), maps::Map::Map7);
    // The menu "Esegui" runs the map run: the squares that Calcola listed, on Map 7.
    dialogs.answer_message();  // the yearly squares list does not exist yet
    w.Esegui.click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_NE(m.squares_old.text(), "squares old");
    EXPECT_TRUE(exists("Trofeo_Zenta/XA  144  Squares_anno.ann"));
    // Menus "Reset" and "Field": Map 1 on the default picture, then its field borders.
    w.Reset.click();
    EXPECT_EQ(m.chosen_map(), maps::Map::Map1);
    w.Field.click();
    // The borders exist just as pixels in the picture, so one point lying on a border is read for
    // its colour.
    EXPECT_EQ(w.Picture1.image().pixel(194, 100), ui::colors::kBlue);
}

TEST_F(StatisticsWindowTest, ClosingDeletesTheWorkListsAndUnloads) {
    auto& w = opened();
    write("Trofeo_Zenta/I 1.mes", "x");
    // The clean-up takes the ".mes" files directly in Trofeo_Zenta. The copies in its subfolder
    // and in the program's own folder must survive, which rules out a recursive or misplaced
    // delete.
    write("Trofeo_Zenta/2IT/keep.mes", "x");
    write("keep.mes", "x");
    w.Usci.click();
    EXPECT_FALSE(exists("Trofeo_Zenta/I 1.mes"));
    EXPECT_TRUE(exists("Trofeo_Zenta/2IT/keep.mes"));
    EXPECT_TRUE(exists("keep.mes"));
    EXPECT_FALSE(app().statistics_window_loaded());
    EXPECT_TRUE(app().main_window().is_visible());
    EXPECT_TRUE(app().main_window().is_enabled());
    // Calcola was not clicked in this test, so a flag of 1 does not prove that statistics were
    // worked out: it is 1 after closing as well.
    EXPECT_EQ(app().shared.StatisticsDoneFlag, 1);

    // No ".mes" file at all: the menu "esci" closes just the same, without a message.
    app().main_window().statistiche_Click();
    // The window is fetched again from app() because w refers to the one that has been unloaded.
    app().statistics_window().esci.click();
    EXPECT_FALSE(app().statistics_window_loaded());
    EXPECT_TRUE(dialogs.transcript().empty());
}
