// RankingWorkbookTest.cpp — the export button end to end on a synthetic category ranking: the
// category sheet (body, title block, pagination, page setup), the all-in-one sheet, the call-area
// sheets, the saved files, and the failure rows; every sheet read back from the saved workbook
// with openpyxl.
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>

#include "ExcelFixture.h"
#include "base/Text.h"

namespace excel_testing {
namespace {

namespace fs = std::filesystem;

class RankingWorkbook : public ExcelTest {
protected:
    fs::path saved() { return dir / workbook_name(); }
};

TEST_F(RankingWorkbook, CategorySheetTitleBodyAndPageSetup) {
    write_ranking(8);
    auto& w = open_window();
    export_workbook(w, workbook_name());
    const std::string s = "2IT-144";
    EXPECT_TRUE(read_back(
        saved(),
        {tsv({"sheets", "2IT-144|2IT-TUTTO"}),
         tsv({"active", "2IT-144"}),
         tsv({"gridlines", s, "0"}),
         // Title block: merges, fills, fonts, runs, heights.
         tsv({"merged", s, "A1:M1"}), tsv({"merged", s, "A2:M2"}), tsv({"merged", s, "A3:C3"}),
         tsv({"merged", s, "D3:J3"}), tsv({"merged", s, "K3:M3"}),
         tsv({"value", s, "A1", "text", "Zenta       Contest"}),
         tsv({"fill", s, "A1", "FFB8AF82"}), tsv({"fill", s, "A3", "FFD5FFE8"}), tsv({"fill", s, "K3", "FFFFA7A7"}),
         tsv({"fill", s, "D3", "none"}), tsv({"fill", s, "E4", "FFF2F2F2"}),
         tsv({"font", s, "A1", "name=Segoe Print;size=20;bold=1"}),
         tsv({"runs", s, "A1", "0", "text=Z;name=segoe Print;size=28;bold=1;color=FF00FF00"}),
         // Theme colour 1: white under the default theme.
         tsv({"runs", s, "A1", "1", "text=enta;size=14;bold=1;color=theme0"}),
         tsv({"runs", s, "A1", "2", "text=       ;size=10;bold=1;color=theme0"}),
         tsv({"runs", s, "A1", "3", "text=C;size=28;bold=1;color=FFFF0000"}),
         tsv({"runs", s, "A1", "4", "text=ontest;size=14;bold=1;color=theme0"}),
         tsv({"value", s, "A2", "text", "Categoria UNICA   - 144 MHz - 2024"}),
         tsv({"runs", s, "A2", "0", "text=Categoria;name=Arial;size=10;italic=1;color=FF000000"}),
         tsv({"runs", s, "A2", "1", "text= UNICA   - 144 MHz - 2024;name=Arial;size=14;italic=0"}),
         tsv({"value", s, "D3", "text", "Per informazioni: trofeo.zenta@example.org"}),
         tsv({"font", s, "D3", "size=8"}), tsv({"align", s, "D3", "center/center/nowrap"}),
         tsv({"align", s, "A2", "center/center/nowrap"}), tsv({"align", s, "E4", "center/center/wrap"}),
         tsv({"align", s, "A1", "center/center/nowrap"}),
         tsv({"height", s, "1", "50"}), tsv({"height", s, "2", "25"}), tsv({"height", s, "3", "11"}),
         tsv({"height", s, "4", "21"}), tsv({"height", s, "5", "11.25"}),
         tsv({"border", s, "A1", "top", "thin indexed64"}), tsv({"border", s, "M4", "right", "thin indexed64"}),
         tsv({"border", s, "C4", "bottom", "thin indexed64"}),
         // Headings of row 4.
         tsv({"value", s, "A4", "text", "n\xB0"}), tsv({"value", s, "B4", "text", "Call"}),
         tsv({"value", s, "G4", "text", "DX"}), tsv({"value", s, "I4", "empty"}),
         tsv({"value", s, "J4", "text", "Ricalcolato"}), tsv({"value", s, "M4", "text", "Punti QRB"}),
         // Column widths (the file holds them with the cell padding of Arial 8): I hidden, N to Z 6.
         tsv({"width", s, "A", "5.83203125"}), tsv({"width", s, "B", "14.83203125"}),
         tsv({"width", s, "G", "13.83203125"}), tsv({"hidden_col", s, "I"}), tsv({"width", s, "M", "12.83203125"}),
         tsv({"width", s, "N", "6.83203125"}),
         tsv({"align", s, "A5", "center/bottom/nowrap"}), tsv({"align", s, "D6", "center/bottom/nowrap"}),
         // Body: station 7 at row 11, its ODX error mark in G; Young station 5 in the hidden column.
         tsv({"value", s, "A5", "number", "1"}), tsv({"value", s, "A11", "number", "7"}),
         tsv({"value", s, "B11", "text", "IQ7S7       "}), tsv({"value", s, "C11", "text", "JN45AB"}),
         tsv({"value", s, "D11", "number", "193"}), tsv({"value", s, "E11", "number", "29923"}),
         tsv({"value", s, "F11", "number", "107"}), tsv({"value", s, "G11", "text", "*I7ODX      "}),
         tsv({"value", s, "G10", "text", " I6ODX      "}), tsv({"value", s, "H11", "number", "407"}),
         tsv({"value", s, "I9", "text", " Y"}), tsv({"value", s, "I11", "text", "  "}),
         tsv({"value", s, "J11", "number", "29930"}), tsv({"value", s, "K11", "number", "1"}),
         tsv({"value", s, "L11", "number", "250"}), tsv({"value", s, "M11", "number", "29680"}),
         tsv({"numfmt", s, "M11", "#,##0"}), tsv({"numfmt", s, "D11", "General"}),
         tsv({"border", s, "B6", "bottom", "hair indexed64"}), tsv({"border", s, "B12", "bottom", "thin indexed64"}),
         tsv({"border", s, "A8", "left", "thin indexed64"}), tsv({"border", s, "C8", "right", "thin indexed64"}),
         tsv({"value", s, "G13", "text", " ( * = QSO Error )"}), tsv({"value", s, "A13", "empty"}),
         tsv({"breaks", s, ""}),
         // Page setup.
         tsv({"footer", s, "Zenta 2024 - 0.0.8| Data contest = 2024.01.21|pag. &P di &N"}),
         // The footers printed whole (side and bottom margins), A4 at the largest whole percent
         // that holds the sheet's page: 8 rows hold at 100 %.
         tsv({"margins", s, "0.25,0.25,0.590551,0.511811,0.314961,0.314961"}), tsv({"centered", s, "1"}),
         tsv({"orientation", s, "portrait"}), tsv({"paper", s, "9 100"}),
         // The all-in-one sheet: the same rows, its own column layout.
         tsv({"value", "2IT-TUTTO", "A11", "number", "7"}), tsv({"value", "2IT-TUTTO", "G13", "text", " ( * = QSO Error )"}),
         tsv({"merged", "2IT-TUTTO", "A1:M1"}), tsv({"width", "2IT-TUTTO", "N", "7.83203125"}),
         tsv({"width", "2IT-TUTTO", "B", "14.83203125"}),
         tsv({"hidden_col", "2IT-TUTTO", "I"}), tsv({"gridlines", "2IT-TUTTO", "0"}),
         // Its own page setup (the original set the category sheet up a second time).
         tsv({"footer", "2IT-TUTTO", "Zenta 2024 - 0.0.8| Data contest = 2024.01.21|pag. &P di &N"}),
         tsv({"paper", "2IT-TUTTO", "9 100"}), tsv({"breaks", "2IT-TUTTO", ""})},
        dir));
    // The copy in the category folder, the interim save, the progress shown at the end.
    EXPECT_TRUE(exists(folder() + workbook_name()));
    EXPECT_EQ(read(folder() + workbook_name()), read(workbook_name()));
    EXPECT_TRUE(exists("144_Temporaneo_senza_tutto_14_05_33.xlsx"));
    EXPECT_FALSE(exists("144_Temporaneo_senza_statistica_14_05_33.xlsx"));
    EXPECT_EQ(w.Bar1.value(), 54);
    EXPECT_EQ(w.LBL_stato.text(), " ");
    EXPECT_EQ(w.LBL_tempo.text(), " Elaborazione Effettuata in  0.00  secondi");
    EXPECT_FALSE(w.crea_cla_band_xls_01.is_visible());
    EXPECT_EQ(w.torna_casa.back_color(), ui::colors::kRed);
}

// Pages of 60 ranking rows: separators with the footnote, a page break, a copy of rows 1 to 4.
TEST_F(RankingWorkbook, PaginationByRankingLength) {
    struct Case {
        int stations;
        std::string breaks;
        std::vector<int> footnotes;   // rows whose column G holds the footnote
        int last_row;                 // the sheet row of the last station
        std::string scale;            // the print scale that holds each page on A4
    } cases[] = {
        {60, "", {65}, 64, "96"},
        {61, "66", {65, 72}, 71, "94"},
        {120, "66", {65, 131}, 130, "94"},
        {121, "66,132", {65, 131, 138}, 137, "94"},
        {241, "66,132,198,264", {65, 131, 197, 263, 270}, 269, "94"},
        {300, "66,132,198,264", {65, 131, 197, 263, 329}, 328, "94"},
        // Past the pagination every row follows on page 5, which the printer breaks where it
        // fills: the scale stays the pagination's.
        {361, "66,132,198,264", {65, 131, 197, 263, 390}, 389, "94"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stations);
        testing_support::TempDir scratch;
        write_ranking(c.stations);
        auto& w = c.stations == 60 ? open_window() : app().excel_window();
        w.crea_cla_band_xls_01.show();
        export_workbook(w, workbook_name());
        const std::string s = "2IT-144";
        std::vector<std::string> expect = {
            tsv({"breaks", s, c.breaks}),
            tsv({"value", s, "A" + std::to_string(c.last_row), "number", std::to_string(c.stations)}),
            tsv({"value", s, "A" + std::to_string(c.last_row + 1), "empty"}),
            tsv({"border", s, "B64", "bottom", "thin indexed64"}),
            // The all-in-one sheet breaks where the category sheet does; both print their table
            // (A to M, down to the footnote) at the scale that holds their pages.
            tsv({"breaks", "2IT-TUTTO", c.breaks}),
            tsv({"printarea", s, "$A$1:$M$" + std::to_string(c.last_row + 1)}),
            tsv({"printarea", "2IT-TUTTO", "$A$1:$M$" + std::to_string(c.last_row + 1)}),
            tsv({"paper", s, "9 " + c.scale}),
            tsv({"paper", "2IT-TUTTO", "9 " + c.scale}),
        };
        for (int row : c.footnotes) expect.push_back(tsv({"value", s, "G" + std::to_string(row), "text", " ( * = QSO Error )"}));
        for (int k = 1; k <= 4; ++k) {
            const int b = 65 + 66 * (k - 1);
            if (c.stations <= 60 * k) break;
            const std::string top = std::to_string(b + 2), head = std::to_string(b + 5);
            expect.push_back(tsv({"value", s, "A" + top, "text", "Zenta       Contest"}));
            expect.push_back(tsv({"merged", s, "A" + top + ":M" + top}));
            expect.push_back(tsv({"value", s, "A" + head, "text", "n\xB0"}));
            expect.push_back(tsv({"height", s, top, "50"}));
            expect.push_back(tsv({"value", s, "A" + std::to_string(b + 6), "number", std::to_string(60 * k + 1)}));
            expect.push_back(tsv({"border", s, "C" + std::to_string(b - 1), "bottom", "thin indexed64"}));
            expect.push_back(tsv({"border", s, "C" + std::to_string(b), "left", "none"}));
            expect.push_back(tsv({"border", s, "C" + std::to_string(b + 1), "bottom", "thin indexed64"}));
            expect.push_back(tsv({"fill", s, "C" + std::to_string(b), "none"}));
        }
        EXPECT_TRUE(read_back(saved(), expect, scratch));
    }
}

// Every area gets its sheet, in the workbook's order (not the split's); an area without rows gets
// its headings alone and the footnote below them: no position, no empty bordered row (a lone "1"
// numbered a station that is not there). (Area rankings not all there, or older than the ranking,
// are refused: AreaRankingsCrashTest.cpp.)
TEST_F(RankingWorkbook, CallAreaSheetsInTheirOrder) {
    write_ranking_of_areas({{0, 3}, {9, 60}});
    split_ranking();
    auto& w = open_window(false, true);
    export_workbook(w, workbook_name());
    EXPECT_TRUE(read_back(
        saved(),
        {tsv({"sheets", "2IT-144|2IT-TUTTO" + area_sheets()}),
         tsv({"active", "2IT-144"}),
         tsv({"value", "2IT i0", "A2", "text", "144 MHz - Call area I 0 - Gennaio   2024"}),
         tsv({"runs", "2IT i0", "A2", "0", "text=144 MHz ;name=Arial;size=10;italic=1"}),
         tsv({"runs", "2IT i0", "A2", "1", "text=- Call area I 0 ;name=Times New Roman;size=14;italic=0"}),
         tsv({"runs", "2IT i0", "A2", "2", "text=- Gennaio   ;name=Arial;size=10"}),
         tsv({"runs", "2IT i0", "A2", "3", "text=2024;size=14"}),
         tsv({"value", "2IT i0", "B5", "text", "IQ0S1       "}), tsv({"value", "2IT i0", "A7", "number", "3"}),
         tsv({"value", "2IT i0", "G8", "text", " ( * = QSO Error )"}), tsv({"breaks", "2IT i0", ""}),
         tsv({"footer", "2IT i0", "Zenta 2024 - 0.0.8| Data contest = 2024.01.21|pag. &P di &N"}),
         tsv({"value", "2IT it9", "A2", "text", "144 MHz - Call area IT9 - Gennaio   2024"}),
         tsv({"value", "2IT it9", "B5", "text", "IQ9S1       "}),
         // 60 rows on an area sheet open a second page that holds only the headings.
         tsv({"breaks", "2IT it9", "66"}), tsv({"value", "2IT it9", "G65", "text", " ( * = QSO Error )"}),
         tsv({"value", "2IT it9", "A70", "text", "n\xB0"}), tsv({"value", "2IT it9", "G71", "text", " ( * = QSO Error )"}),
         // An area file with its header alone: the headings, and the footnote right below them.
         tsv({"value", "2IT ix1", "A5", "empty"}), tsv({"value", "2IT ix1", "B5", "empty"}),
         tsv({"value", "2IT ix1", "G5", "text", " ( * = QSO Error )"}), tsv({"value", "2IT ix1", "G6", "empty"}),
         tsv({"border", "2IT ix1", "B5", "bottom", "none"}), tsv({"value", "2IT ix1", "A4", "text", "n\xB0"})},
        dir));
    EXPECT_EQ(w.Bar1.value(), 14);
    EXPECT_EQ(w.Bar1.max(), 14);
}

// No printer on this machine: the page setup is part of the file, which others print, so every
// sheet gets it all the same (the original's application needed a printer driver to set a page
// up); the printers' controls stay empty.
TEST_F(RankingWorkbook, NoDefaultPrinterStillWritesThePageSetup) {
    platform.fake_printers.name.reset();
    write_ranking_of_areas({{1, 1}, {0, 2}});
    split_ranking();
    auto& w = open_window(false, true);
    export_workbook(w, workbook_name());
    EXPECT_EQ(w.default_prn.text(), "");
    EXPECT_EQ(app().shared.DefaultPrinterPresent, 0);
    const std::string footer = "Zenta 2024 - 0.0.8| Data contest = 2024.01.21|pag. &P di &N";
    std::vector<std::string> expect;
    for (const char* s : {"2IT-144", "2IT-TUTTO", "2IT i0"}) {
        expect.push_back(tsv({"footer", s, footer}));
        expect.push_back(tsv({"centered", s, "1"}));
        expect.push_back(tsv({"paper", s, "9 100"}));
    }
    expect.push_back(tsv({"value", "2IT i0", "G7", "text", " ( * = QSO Error )"}));
    EXPECT_TRUE(read_back(saved(), expect, dir));
}

// The category ranking is missing: both ranking sheets go, the name loses its prefix and no
// copy is made; with nothing else to keep (the call-area sheets come after the clean-up), the
// workbook's last sheet cannot go and the unfinished workbook is saved under the failure name.
TEST_F(RankingWorkbook, MissingCategoryRanking) {
    split_ranking();
    write_empty_statistics();
    auto& w = open_window(true, true);
    export_workbook(w, "144_Classifica Mese di gennaio 2024.xlsx");
    EXPECT_FALSE(exists(folder() + "144_Classifica Mese di gennaio 2024.xlsx"));
    EXPECT_TRUE(read_back(dir / "144_Classifica Mese di gennaio 2024.xlsx",
                          {tsv({"sheets", "2IT-STAT" + area_sheets()}),
                           tsv({"footer", "2IT i0", "Zenta 2024 - 0.0.8| Data contest = 2024.01.21|pag. &P di &N"})},
                          dir));

    // The next export, without the statistics sheet, has nothing left to keep.
    w.show();
    w.Frame_statistica.show();
    w.NO_stat.click();
    w.Conferma_stat.click();
    w.crea_cla_band_xls_01.show();
    dialogs.expect_message(" FILE NON SALVATO. \r Possibili cause : \r" + a(" 1) il file è aperto da un alto programma.") +
                           "\r" + a(" 2) c'è un' altra istanza di excel aperta. Controlla nel ") +
                           "\r    'task manager', chiudi eventuali istanze aperte. Esci e ripeti.\r 3) controlla che sia "
                           "installata una stampante.   riga 3233 errore 1004");
    w.crea_cla_band_xls_01.click();
    EXPECT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
    EXPECT_TRUE(read_back(dir / "Non_salvato_14_05_33.xlsx", {tsv({"sheets", "2IT-TUTTO"})}, dir));
}

// A ranking after a failed export starts afresh: the missing-file state does not stay.
TEST_F(RankingWorkbook, EveryExportStartsAfresh) {
    split_ranking();
    write_empty_statistics();
    auto& w = open_window(true, true);
    export_workbook(w, "144_Classifica Mese di gennaio 2024.xlsx");
    write_ranking(4);
    split_ranking();
    w.crea_cla_band_xls_01.show();
    export_workbook(w, workbook_name());
    EXPECT_TRUE(exists("144_Temporaneo_senza_statistica_14_05_33.xlsx"));
    EXPECT_TRUE(read_back(saved(),
                          {tsv({"sheets", "2IT-144|2IT-TUTTO|2IT-STAT" + area_sheets()}), tsv({"value", "2IT-144", "A8", "number", "4"})},
                          dir));
}

// An older workbook of the same name is replaced in both folders.
TEST_F(RankingWorkbook, OlderWorkbookIsReplaced) {
    write_ranking(2);
    write(workbook_name(), "old");
    write(folder() + workbook_name(), "old");
    auto& w = open_window();
    export_workbook(w, workbook_name());
    EXPECT_NE(read(workbook_name()), "old");
    EXPECT_EQ(read(folder() + workbook_name()), read(workbook_name()));
}

// An older workbook that is write-protected stays as it was, the manager is told that the file is
// write-protected (the original named a program holding it open), and the program goes on (it
// used to end at once, without its exit's clean-up). Only the category folder's copy protected:
// the workbook is still saved in the program folder under its own name; the program folder's
// one protected: the new workbook is kept under the failure name.
TEST_F(RankingWorkbook, WriteProtectedOlderWorkbookIsKeptAndTheProgramGoesOn) {
    const std::string protected_text = a(" Accesso negato al file. ( il file è protetto da scrittura)");
    struct Case {
        std::string older;  // relative to the program folder
        std::string message;
        std::string saved;  // the new workbook, in the program folder
        bool finished;      // "esci" painted red, as at the end of an export
    } cases[] = {
        {folder() + workbook_name(),
         a(" Il file excel è stato salvato correttamente in : ") + dir.path().string() + "\r Nome File excel : " +
             workbook_name() + "\r \r" + protected_text +
             a("\r La copia nella cartella della categoria non è stata sostituita e resta com'era :\r ") +
             (dir / folder() / workbook_name()).string() +
             "\r Errore 70  riga 4010\r Togli la protezione da scrittura e ripeti, oppure copia il file a mano.",
         workbook_name(), true},
        {workbook_name(),
         protected_text + "\r Togli la protezione da scrittura del file :" + (dir / workbook_name()).string() +
             "\r Errore 70  riga 4012\r" + a(" Il file non è stato sostituito e resta com'era.") +
             a("\r Il nuovo file è salvato come : ") + (dir / "Non_salvato_14_05_33.xlsx").string(),
         "Non_salvato_14_05_33.xlsx", false},
    };
    write_ranking(2);
    auto& w = open_window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.older);
        write(c.older, "old");
        fs::permissions(dir / c.older, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        w.crea_cla_band_xls_01.show();
        w.torna_casa.set_back_color(ui::colors::kWhite);
        dialogs.expect_message(c.message);
        EXPECT_NO_THROW(w.crea_cla_band_xls_01.click());
        EXPECT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
        EXPECT_EQ(read(c.older), "old");
        EXPECT_TRUE(read_back(dir / c.saved, {tsv({"sheets", "2IT-144|2IT-TUTTO"})}, dir));
        EXPECT_FALSE(w.ExportWorkbook);
        EXPECT_EQ(w.torna_casa.back_color() == ui::colors::kRed, c.finished);
        fs::remove(dir / c.older);
        fs::remove(dir / c.saved);
    }
}

// A ranking longer than the cell grid: error 9 at the reading step, the ranking named (refused
// before its lines are made: a ranking padded with rows or line ends once blamed Excel alone),
// then the failure save.
TEST_F(RankingWorkbook, RankingLongerThanTheGridEndsInTheFailureSave) {
    write(folder() + ranking_name(), ranking_text(4997));
    auto& w = open_window();
    const std::string note = base::ansi("\r file con più di 4997 righe, non letto: ") + (dir / (folder() + ranking_name())).string();
    dialogs.expect_message(" Probabilmente ci sono delle istanze aperte di excel\r oppure il programma fa riferimento a un "
                           "foglio che non esiste.\r Accertati che excel all' avvio abbia tre fogli di default.\r errore "
                           "numero 9  riga 280\r esportazione interrotta: il file non terminato viene salvato nella cartella del programma" +
                           note)
        .expect_message(" ERRORE. \r file non terminato per errore imprevisto : \r \r \r \r Riga 280 Errore 9" + note)
        .expect_message(" errore numero: 9 nella linea : 280 10101 excel    ver_0.0.8");
    w.crea_cla_band_xls_01.click();
    EXPECT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
    EXPECT_TRUE(exists("FILE_ ERRORE_Non_terminato_14_05_33.xlsx"));
    EXPECT_FALSE(exists(workbook_name()));
}

// orvik432: its own sheet, file and subtitle names.
class RankingWorkbook432 : public ExcelTest {
protected:
    RankingWorkbook432() : ExcelTest(shell::profile_432()) {}
};

TEST_F(RankingWorkbook432, BandNamesOfThe432Program) {
    write_ranking_of_areas({{1, 1}, {0, 1}});
    split_ranking();
    auto& w = open_window(false, true);
    export_workbook(w, "Zenta 432_Classifica Mese di gennaio 2024.xlsx");
    EXPECT_TRUE(exists("432_Temporaneo_senza_tutto_14_05_33.xlsx"));
    EXPECT_TRUE(read_back(dir / "Zenta 432_Classifica Mese di gennaio 2024.xlsx",
                          {tsv({"sheets", "3IT-432|3IT-TUTTO" + area_sheets()}),
                           tsv({"value", "3IT-432", "A2", "text", "Categoria UNICA   - 432 MHz - 2024"}),
                           tsv({"value", "3IT i0", "A2", "text", "432 MHz - Call area I 0 - Gennaio   2024"}),
                           tsv({"footer", "3IT-432", "Zenta 2024 - 0.0.4| Data contest = 2024.01.21|pag. &P di &N"})},
                          dir));
}

// A benchmark: a 400-station export, all sheets, must take well under two seconds. The limit is
// on the processor time of the export, so that a machine busy with other work does not fail it.
TEST_F(RankingWorkbook, FourHundredStationsExportQuickly) {
    write_ranking(400);
    split_ranking();
    auto& w = open_window(false, true);
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpu_start = std::clock();
    export_workbook(w, workbook_name());
    const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("a 400-station export with 10 call-area sheets took %.3f s (%.3f s of processor time)\n", seconds, cpu);
    EXPECT_LT(cpu, 2.0);
}

}  // namespace
}  // namespace excel_testing
