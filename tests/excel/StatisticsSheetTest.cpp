// The statistics sheet of the ranking workbook: its cells, squares, outline map, chart or tables,
// and the block appended to the all-in-one sheet, read back from the saved workbook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ExcelFixture.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "excel/OutlineMapNodes.h"
#include "excel/StatisticsCells.h"
#include "records/BandStatisticsFile.h"

namespace excel_testing {
namespace {

namespace bs = records::band_statistics;

const char* const kAreas[] = {"I 0", "IX1", "I 1", "I 2", "I 3", "IN3", "IV3", "I 4", "I 5", "I 6", "I 7", "I 8", "I 9", "IS0"};

// What the statistics run writes, in its order. Counts of every size: a "call on air" of four
// digits, a log count per square of three.
struct StatisticsFile {
    long long logs = 1500;
    long long italian_calls = 2000;
    std::vector<std::string> squares = {"JN45", "JN63", "JM78", "KN04", "IN69", "jn33"};
    std::string dx = bs::qso_dx("JN45AB", "IK2ABC      I5XYZ       JN63CD 725");
    bool with_dx = true;

    std::string text() const {
        std::vector<std::string> lines = {bs::heading("2IT", "144", "GENNAIO 2024"), bs::number_line(bs::kLogTotal, logs),
                                          bs::number_line(bs::kQsoTotal, 12345), bs::number_line(bs::kQrbDx, 725)};
        if (with_dx) lines.push_back(dx);
        for (const std::string& l : {bs::number_line(bs::kQrbTotal, 1234567), bs::number_line(bs::kCallsOnAir, 2300),
                                     bs::number_line(bs::kForeignCalls, 300), bs::number_line(bs::kItalianCalls, italian_calls),
                                     bs::number_line(bs::kCountries, 21)})
            lines.push_back(l);
        for (const std::string& s : squares) lines.push_back(bs::square(s));
        lines.push_back(bs::field("JN"));
        lines.push_back(bs::field("JM"));
        lines.push_back(bs::number_line(bs::kFieldCount, 2));
        lines.push_back(bs::number_line(bs::kLocatorCount, 480));
        lines.push_back(bs::number_line(bs::kSquareCount, static_cast<long long>(squares.size())));
        for (int a = 0; a < 14; ++a) lines.push_back(bs::area_line(bs::kCallsOnAirArea, kAreas[a], a == 0 ? 1234 : 10 + a));
        // IV3 has more entrants than Italian calls on air (foreign entrants go by their digit).
        for (int a = 0; a < 14; ++a)
            lines.push_back(bs::area_line(bs::kEntrantsArea, kAreas[a], a == 0 ? 1001 : a == 6 ? 29 : a));
        lines.push_back(bs::square_line(bs::kLogsBySquare, "JN", 45, 123));
        lines.push_back(bs::square_line(bs::kLogsBySquare, "JN", 35, 7));
        lines.push_back(bs::square_line(bs::kLogsBySquare, "JN", 42, 9));
        lines.push_back(bs::square_line(bs::kQsosBySquare, "JN", 45, 12345));
        lines.push_back(bs::square_line(bs::kQsosBySquare, "JM", 56, 40));
        std::string out;
        for (const std::string& l : lines) out += l + "\r\n";
        return out;
    }
};

class StatisticsSheet : public ExcelTest {
protected:
    explicit StatisticsSheet(const shell::BandProfile& profile = shell::profile_144()) : ExcelTest(profile) {}
    void write_statistics(const StatisticsFile& f) {
        write(folder() + app().profile.BandFilePrefix + "statistica.txt", f.text());
    }

    // One export with the statistics sheet, the chart or the tables as chosen.
    excel::ExcelWindow& export_with(bool chart, bool text) {
        auto& w = app().excel_window();
        w.show();
        w.Frame_statistica.show();
        w.crea_cla_band_xls_01.show();
        w.SI_stat.click();
        if (chart) w.SI_graf.click();
        if (text) w.SI_testo.click();
        w.Conferma_stat.click();
        export_workbook(w, workbook_name());
        return w;
    }
    std::filesystem::path saved() { return dir / workbook_name(); }
};

using testing_support::tsv;

// The cells of the sheet as the export lays them out, read on the finished sheet (columns N to AC).
TEST_F(StatisticsSheet, CellTableOfTheFinishedSheet) {
    write_ranking(3);
    write_statistics(StatisticsFile{});
    export_with(false, true);
    const std::string s = "2IT-STAT";
    std::vector<std::string> want = {
        tsv({"value", s, "N1", "text", "Zenta       Contest"}),
        tsv({"runs", s, "N1", "1", "text=enta;color=theme0"}),
        tsv({"runs", s, "N1", "4", "text=ontest;color=theme0"}),
        tsv({"merged", s, "N1:AC1"}),
        tsv({"fill", s, "N1", "FFB4D4D9"}),
        tsv({"height", s, "1", "50"}),
        tsv({"height", s, "2", "25"}),
        tsv({"height", s, "3", "18"}),
        tsv({"width", s, "N", "7.83203125"}),
        // The month and the year two blanks apart, though the window keeps the month's name
        // with the blank that followed it in "GENNAIO 2024".
        tsv({"value", s, "N2", "text", "Categoria  144  MHz - Gennaio  2024"}),
        tsv({"merged", s, "N2:AC2"}),
        tsv({"font", s, "N2", "size=14;bold=0"}),
        tsv({"value", s, "T3", "text", "Statistica"}),
        tsv({"merged", s, "T3:X3"}),
        tsv({"fill", s, "N3", "FF00B050"}),
        tsv({"fill", s, "Y3", "FFFF0000"}),
        tsv({"value", s, "O4", "text", "Partecipazione per call area"}),
        tsv({"merged", s, "O4:AB4"}),
        tsv({"value", s, "O5", "text", "I 0"}),
        tsv({"value", s, "AA5", "text", "IT9"}),
        tsv({"value", s, "AB5", "text", "IS0"}),
        tsv({"font", s, "O5", "name=Bookman Old Style;bold=1"}),
        tsv({"fill", s, "O5", "theme7:0.599994"}),
        tsv({"value", s, "N6", "text", "NO Log"}),
        tsv({"value", s, "N7", "text", "LOG"}),
        tsv({"value", s, "N8", "text", "Totali"}),
        // A four-digit count is read whole.
        tsv({"value", s, "O8", "number", "1234"}),
        tsv({"value", s, "O7", "number", "1001"}),
        tsv({"value", s, "O6", "number", "233"}),
        tsv({"value", s, "P8", "number", "11"}),
        tsv({"value", s, "P7", "number", "1"}),
        tsv({"value", s, "P6", "number", "10"}),
        // No count below 0: 16 calls on air of IV3 and 29 entrants leave no station without a log.
        tsv({"value", s, "U8", "number", "16"}),
        tsv({"value", s, "U7", "number", "29"}),
        tsv({"value", s, "U6", "number", "0"}),
        tsv({"border", s, "O6", "bottom", "hair indexed64"}),
        tsv({"border", s, "O7", "bottom", "thin indexed64"}),
        tsv({"height", s, "5", "17"}),
        tsv({"height", s, "9", "13"}),
        // Number boxes.
        tsv({"value", s, "O10", "text", "Log totali"}),
        tsv({"merged", s, "O10:P10"}),
        tsv({"value", s, "Q10", "number", "1500"}),
        tsv({"value", s, "Q11", "number", "12345"}),
        tsv({"value", s, "Q12", "number", "725"}),
        tsv({"value", s, "Q13", "text", "JN45AB"}),
        tsv({"value", s, "R13", "text", "IK2ABC"}),
        tsv({"value", s, "S13", "text", "I5XYZ"}),
        tsv({"value", s, "T13", "text", "JN63CD"}),
        tsv({"value", s, "V10", "text", "QRB totale"}),
        tsv({"value", s, "X10", "number", "1234567"}),
        tsv({"numfmt", s, "X10", "#,##0"}),
        tsv({"font", s, "X10", "name=Arial Narrow"}),
        tsv({"value", s, "X11", "number", "2300"}),
        tsv({"value", s, "X12", "number", "300"}),
        tsv({"value", s, "X13", "number", "2000"}),
        tsv({"value", s, "Z11", "text", "Squares Totali"}),
        tsv({"value", s, "AB10", "number", "480"}),
        tsv({"value", s, "AB11", "number", "6"}),
        tsv({"value", s, "AB12", "number", "2"}),
        tsv({"value", s, "AB13", "number", "21"}),
        tsv({"border", s, "Q12", "right", "thin indexed64"}),
        tsv({"border", s, "T13", "right", "thin indexed64"}),
        tsv({"border", s, "R12", "right", "none"}),
        // Grid.
        tsv({"value", s, "N17", "text",
             base::ansi("Mappa degli squares collegati, in rosso gli squares del qso DX (se il DX è fuori mappa, non è visibile)")}),
        tsv({"merged", s, "N17:AC17"}),
        tsv({"value", s, "N18", "text", "IO74"}),
        tsv({"value", s, "AC18", "text", "KO24"}),
        tsv({"value", s, "Q32", "text", "JN00"}),
        tsv({"value", s, "Q23", "text", "JN09"}),
        tsv({"value", s, "N37", "text", "IM75"}),
        tsv({"value", s, "AC37", "text", "KM25"}),
        tsv({"font", s, "N18", "name=Arial;size=7"}),
        tsv({"height", s, "18", "17"}),
        tsv({"height", s, "15", "16"}),
        tsv({"border", s, "N22", "bottom", "medium FFFF0000"}),
        tsv({"border", s, "P25", "right", "medium FFFF0000"}),
        tsv({"border", s, "O25", "right", "hair FF00B0F0"}),
        // Worked squares yellow; the DX squares red, a worked one included; off-grid and lower-case
        // squares colour nothing.
        tsv({"fill", s, "U27", "FFFF0000"}),
        tsv({"fill", s, "W29", "FFFF0000"}),
        tsv({"fill", s, "X34", "FFFFFF00"}),
        tsv({"fill", s, "AA28", "FFFFFF00"}),
        tsv({"fill", s, "T29", "none"}),
        tsv({"fill", s, "N32", "none"}),
        // Totals row.
        tsv({"value", s, "N52", "text", "Totali call Italia in aria"}),
        tsv({"merged", s, "N52:P52"}),
        tsv({"value", s, "Q52", "number", "2000"}),
        tsv({"value", s, "U52", "number", "1500"}),
        tsv({"value", s, "V52", "number", "0.75"}),
        tsv({"numfmt", s, "V52", "0.0%"}),
        tsv({"value", s, "AA52", "number", "500"}),
        tsv({"value", s, "AB52", "number", "0.25"}),
        tsv({"numfmt", s, "AB52", "0.0%"}),
        tsv({"border", s, "R52", "right", "thin indexed64"}),
        // Activity tables: whole counts, an unlisted square writes nothing, no chart.
        tsv({"value", s, "N39", "text", base::ansi("Attività dai singoli squares")}),
        tsv({"value", s, "N40", "text", "Squares"}),
        tsv({"value", s, "S40", "text", "JN45"}),
        tsv({"value", s, "S41", "number", "123"}),
        tsv({"value", s, "S42", "number", "12345"}),
        tsv({"value", s, "O41", "number", "7"}),
        tsv({"value", s, "O42", "empty"}),
        tsv({"value", s, "AC44", "empty"}),
        tsv({"value", s, "AC50", "number", "40"}),
        tsv({"value", s, "AC49", "empty"}),
        tsv({"value", s, "N41", "text", "LOG da "}),
        tsv({"fill", s, "N40", "theme5:0.799982"}),
        tsv({"fill", s, "N41", "theme9:0.799982"}),
        tsv({"merged", s, "N51:AC51"}),
        tsv({"runs", s, "N51", "0", "text=LOG da;color=FF0000FF"}),
        tsv({"runs", s, "N51", "2", "text= QSO con;color=FF0000FF"}),
        tsv({"charts", s, "0"}),
        tsv({"gridlines", s, "0"}),
    };
    EXPECT_TRUE(read_back(saved(), want, dir));
}

// The block appended below the ranking of the all-in-one sheet after a page break, and the print
// area of two areas.
TEST_F(StatisticsSheet, BlockAppendedToTheAllInOneSheet) {
    write_ranking(3);
    write_statistics(StatisticsFile{});
    export_with(true, false);
    // Three stations below the ranking's heading rows end the ranking on row 7.
    const std::string t = "2IT-TUTTO";
    EXPECT_TRUE(read_back(saved(),
                          {tsv({"printarea", t, "$A$1:$M$7,$N$8:$AC$59"}), tsv({"breaks", t, "7"}),
                           tsv({"value", t, "N8", "text", "Zenta       Contest"}),
                           tsv({"value", t, "N25", "text", "IO74"}), tsv({"value", t, "AC44", "text", "KM25"}),
                           tsv({"fill", t, "U34", "FFFF0000"}), tsv({"value", t, "Q59", "number", "2000"}),
                           tsv({"numfmt", t, "V59", "0.0%"}), tsv({"height", t, "8", "50"}),
                           tsv({"value", t, "N58", "text", "Log totali"}), tsv({"charts", t, "1"}),
                           tsv({"shapes", t, "3"}),
                           // Each sheet at the scale that holds its pages: the block's 827 points as well as
                           // the ranking's page; the statistics sheet prints its block on one page.
                           tsv({"paper", t, "9 92"}), tsv({"printarea", "2IT-STAT", "$N$1:$AC$52"}),
                           tsv({"paper", "2IT-STAT", "9 92"}),
                           tsv({"footer", "2IT-STAT", "Zenta 2024 - 0.0.8| Data contest = 2024.01.21|pag. &P di &N"})},
                          dir));
}

// With "GRAFICO": the chart over A39:P50 (moved to N39:AC50) without legend or title, values at
// the columns' ends, its three legend cells in row 51 and no activity table.
TEST_F(StatisticsSheet, ChartOption) {
    write_ranking(3);
    write_statistics(StatisticsFile{});
    export_with(true, false);
    const std::string s = "2IT-STAT";
    EXPECT_TRUE(read_back(saved(),
                          {tsv({"charts", s, "1"}), tsv({"chart", s, "1", "N39:AD51 legend=0 title=0 labels=outEnd series=3"}),
                           tsv({"value", s, "N51", "text", "Log totali"}), tsv({"merged", s, "N51:R51"}),
                           tsv({"fill", s, "N51", "FFBFBFBF"}), tsv({"value", s, "S51", "text", "LOG inviati"}),
                           tsv({"fill", s, "S51", "FFED7D31"}), tsv({"font", s, "S51", "bold=1;color=theme0"}),
                           tsv({"value", s, "X51", "text", "LOG non pervenuti"}), tsv({"fill", s, "X51", "FF0070C0"}),
                           tsv({"font", s, "X51", "bold=0;color=theme0"}), tsv({"value", s, "N40", "empty"})},
                          dir));
}

// The two freeforms of the outline map lie in their boxes over the grid, without fill, with lines
// of 1.25 and 1.5 points. The finished sheet's columns A to M are the 13 columns inserted at the
// end, of the standard width (42 points), so the map stands 13 x (42 - 35.25) points further right
// than the 13 grid columns it moved by, over the same squares.
TEST_F(StatisticsSheet, OutlineMapFreeforms) {
    write_ranking(3);
    write_statistics(StatisticsFile{});
    export_with(false, false);
    const double shift = 13 * 42.0;
    auto box = [&](double x0, double x1, double y0, double y1, const char* weight, int steps) {
        char text[160];
        std::snprintf(text, sizeof text, "%.4f,%.4f,%.4f,%.4f fill=0 line=%s steps=%d", x0 + shift, x1 + shift, y0, y1, weight,
                      steps);
        return std::string(text);
    };
    const std::string s = "2IT-STAT";
    EXPECT_TRUE(read_back(saved(),
                          {tsv({"shapes", s, "2"}), tsv({"freeform", s, "1", box(215.5780314961, 433.0808661417, 420.75, 594, "1.25", 155)}),
                           tsv({"freeform", s, "2", box(249.0857480315, 278.25, 515.25, 556.7474015748, "1.5", 18)}),
                           tsv({"charts", s, "0"}), tsv({"value", s, "N40", "empty"})},
                          dir));
}

// The logs count foreign entrants too: with more logs than Italian calls on the air, no call is
// without a log (never a negative count) and the share of the logs stops at 100 %.
TEST_F(StatisticsSheet, MoreLogsThanItalianCallsLeaveNoneMissing) {
    write_ranking(3);
    StatisticsFile f;
    f.italian_calls = 1200;
    write_statistics(f);
    export_with(false, false);
    const std::string s = "2IT-STAT";
    EXPECT_TRUE(read_back(saved(),
                          {tsv({"value", s, "Q52", "number", "1200"}), tsv({"value", s, "U52", "number", "1500"}),
                           tsv({"value", s, "V52", "number", "1"}), tsv({"value", s, "AA52", "number", "0"}),
                           tsv({"value", s, "AB52", "number", "0"})},
                          dir));
}

// Faults mended: with no Italian call the ratios stay empty and the rest of row 52 is written;
// more than 300 worked squares are all coloured.
TEST_F(StatisticsSheet, NoItalianCallsAndManySquares) {
    write_ranking(3);
    StatisticsFile f;
    f.italian_calls = 0;
    f.squares.clear();
    for (int i = 0; i < 310; ++i) f.squares.push_back("JP" + std::to_string(10 + i % 90));
    f.squares.push_back("JN45");
    f.squares.push_back("IO74");
    f.with_dx = false;
    write_statistics(f);
    export_with(false, false);
    const std::string s = "2IT-STAT";
    EXPECT_TRUE(read_back(saved(),
                          {tsv({"value", s, "Q52", "number", "0"}), tsv({"value", s, "V52", "empty"}),
                           tsv({"value", s, "AB52", "empty"}), tsv({"value", s, "AA52", "number", "0"}),
                           tsv({"value", s, "Y52", "text", "Log non pervenuti"}), tsv({"border", s, "AC52", "right", "thin indexed64"}),
                           tsv({"fill", s, "U27", "FFFFFF00"}), tsv({"fill", s, "N18", "FFFFFF00"}),
                           tsv({"shapes", s, "2"})},
                          dir));
}

// Fault mended: the squares of the longest QSO are read afresh at each build, so a later file
// without the line marks nothing red: the worked DX squares of the first build stay yellow.
TEST_F(StatisticsSheet, DxSquaresDoNotCarryOverToTheNextBuild) {
    write_ranking(3);
    write_statistics(StatisticsFile{});
    auto& w = export_with(false, false);
    EXPECT_EQ(w.DxOwnSquare, "JN45");
    EXPECT_EQ(w.DxWorkedSquare, "JN63");
    StatisticsFile without;
    without.with_dx = false;
    write_statistics(without);
    export_with(false, false);
    EXPECT_EQ(w.DxOwnSquare, "");
    EXPECT_TRUE(read_back(saved(), {tsv({"fill", "2IT-STAT", "U27", "FFFFFF00"}), tsv({"fill", "2IT-STAT", "W29", "FFFFFF00"})}, dir));
}

// No statistics file: the manager is told; the sheet keeps its frame, table and boxes, and
// nothing is appended.
TEST_F(StatisticsSheet, MissingFileLeavesThePartialSheet) {
    write_ranking(3);
    dialogs.expect_message(base::ansi(" File della statistica non trovato : ") +
                           (dir / folder() / "XA  144 statistica.txt").string() +
                           base::ansi("\r Il foglio 2IT-STAT resta senza i valori della statistica: calcola la "
                                      "statistica e ripeti."));
    export_with(true, false);
    EXPECT_TRUE(read_back(saved(),
                          {tsv({"value", "2IT-STAT", "B5", "text", "I 0"}), tsv({"value", "2IT-STAT", "B10", "text", "Log totali"}),
                           tsv({"value", "2IT-STAT", "B6", "empty"}), tsv({"value", "2IT-STAT", "A18", "empty"}),
                           tsv({"shapes", "2IT-STAT", "0"}), tsv({"printarea", "2IT-TUTTO", "$A$1:$M$8"}),
                           // What the sheet holds prints, on A4 with the footers.
                           tsv({"printarea", "2IT-STAT", "$A$1:$O$13"}), tsv({"paper", "2IT-STAT", "9 100"}),
                           tsv({"footer", "2IT-STAT", "Zenta 2024 - 0.0.8| Data contest = 2024.01.21|pag. &P di &N"})},
                          dir));
}

// A chart that cannot be made: the workbook is saved under the emergency name in the program
// folder, the manager is told the failing line, and the build goes on.
TEST_F(StatisticsSheet, ChartFailureSavesTheEmergencyWorkbook) {
    auto& w = app().excel_window();
    w.ExcelApp = std::make_unique<xl::Application>();
    w.ExportWorkbook = &w.ExcelApp->workbooks().add();
    w.RankingSheet = &w.ExportWorkbook->sheets().item(1);
    w.ChartSourceAddress = "'2IT-STAT'!$B$5:$O$8";  // no such sheet in this workbook
    dialogs.expect_message(" ERRORE GRAFICO. \r file non terminato per errore creazione grafico \r \r \r errore numero: 1004 "
                           "nella linea : 102 modulo grafico excel    ver_0.0.8");
    w.Macro_grafico1();
    EXPECT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
    EXPECT_EQ(w.SaveName, "144_Grafico_Non_terminato_14_05_33");
    EXPECT_TRUE(exists("144_Grafico_Non_terminato_14_05_33.xlsx"));
}

// The emergency save refused as well: the chart's message says so and names the file (the
// refusal used to end the handler unsaid).
TEST_F(StatisticsSheet, RefusedEmergencySaveIsTold) {
    auto& w = app().excel_window();
    w.ExcelApp = std::make_unique<xl::Application>();
    w.ExportWorkbook = &w.ExcelApp->workbooks().add();
    w.RankingSheet = &w.ExportWorkbook->sheets().item(1);
    w.ChartSourceAddress = "'2IT-STAT'!$B$5:$O$8";
    const std::string name = "144_Grafico_Non_terminato_14_05_33.xlsx";
    dialogs.expect_message(" ERRORE GRAFICO. \r file non terminato per errore creazione grafico \r \r \r errore numero: 1004 "
                           "nella linea : 102 modulo grafico excel    ver_0.0.8 \r salvataggio di emergenza non riuscito\r"
                           " file non scritto: " + (dir / name).string());
    {
        base::RewriteFaultScope fault(
            [&](base::RewriteStep s, const std::filesystem::path& p) { return s == base::RewriteStep::Write && p.filename() == name; });
        w.Macro_grafico1();
    }
    EXPECT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
    EXPECT_FALSE(exists(name));
}

class StatisticsSheet432 : public StatisticsSheet {
protected:
    StatisticsSheet432() : StatisticsSheet(shell::profile_432()) {}
};

// The 432 MHz program builds the same sheet under its own names, from its own file.
TEST_F(StatisticsSheet432, OwnNamesSameSheet) {
    write_ranking(3);
    write_statistics(StatisticsFile{});
    export_with(true, false);
    const std::string s = "3IT-STAT";
    EXPECT_TRUE(read_back(saved(),
                          {tsv({"sheets", "3IT-432|3IT-TUTTO|3IT-STAT"}),
                           tsv({"value", s, "N2", "text", "Categoria  432  MHz - Gennaio  2024"}),
                           tsv({"value", s, "O8", "number", "1234"}), tsv({"fill", s, "U27", "FFFF0000"}),
                           tsv({"shapes", s, "3"}), tsv({"chart", s, "1", "N39:AD51 legend=0 title=0 labels=outEnd series=3"}),
                           tsv({"printarea", "3IT-TUTTO", "$A$1:$M$7,$N$8:$AC$59"})},
                          dir));
}

// The grid cell of a square, by the telling entries; squares off the grid have none.
TEST(StatisticsSquareCell, TellingEntries) {
    struct Case {
        const char* square;
        int row, col;  // 0: not on the grid
    } cases[] = {{"JN00", 32, 4}, {"JN09", 23, 4}, {"JN10", 32, 5}, {"JN45", 27, 8},  {"IO74", 18, 1},
                 {"IO70", 22, 1}, {"IN70", 32, 1}, {"IM75", 37, 1}, {"KO24", 18, 16}, {"KN29", 23, 16},
                 {"KN00", 32, 14}, {"KM25", 37, 16}, {"JP00", 0, 0}, {"HN90", 0, 0}, {"JM04", 0, 0},
                 {"IN69", 0, 0}, {"KN30", 0, 0}, {"IO75", 0, 0}, {"jn45", 0, 0}, {"JN4", 0, 0},
                 {"JN455", 0, 0}, {"", 0, 0}, {"JNA5", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.square);
        const auto cell = excel::statistics::square_cell(c.square);
        if (c.row == 0) {
            EXPECT_FALSE(cell.has_value());
        } else {
            ASSERT_TRUE(cell.has_value());
            EXPECT_EQ(*cell, std::make_pair(c.row, c.col));
            EXPECT_EQ(excel::statistics::square_name(c.row, c.col), c.square);
        }
    }
}

// The outline data: node counts, the straight nodes where the layout has them, the closing line
// back to the start, and every point within the outline's box, the box's edges reached.
TEST(StatisticsOutlineMap, StructureAndBounds) {
    struct Want {
        std::size_t nodes;
        std::vector<std::size_t> lines;  // 1-based
        double x0, x1, y0, y1, weight;
    } want[] = {{154, {138, 154}, 215.5780314961, 433.0808661417, 420.75, 594, 1.25},
                {17, {12, 17}, 249.0857480315, 278.25, 515.25, 556.7474015748, 1.5}};
    const auto& outlines = excel::OutlineMapNodes();
    ASSERT_EQ(outlines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        const excel::Outline& o = outlines[i];
        const Want& w = want[i];
        ASSERT_EQ(o.nodes.size(), w.nodes);
        EXPECT_EQ(o.line_weight, w.weight);
        double x0 = o.start.x, x1 = o.start.x, y0 = o.start.y, y1 = o.start.y;
        std::vector<std::size_t> lines;
        for (std::size_t k = 0; k < o.nodes.size(); ++k) {
            const excel::OutlineNode& n = o.nodes[k];
            if (n.segment == xl::msoSegmentLine) lines.push_back(k + 1);
            for (int p = 0; p < (n.segment == xl::msoSegmentLine ? 1 : 3); ++p) {
                x0 = std::min(x0, n.points[p].x);
                x1 = std::max(x1, n.points[p].x);
                y0 = std::min(y0, n.points[p].y);
                y1 = std::max(y1, n.points[p].y);
            }
        }
        EXPECT_EQ(lines, w.lines);
        EXPECT_DOUBLE_EQ(x0, w.x0);
        EXPECT_DOUBLE_EQ(x1, w.x1);
        EXPECT_DOUBLE_EQ(y0, w.y0);
        EXPECT_DOUBLE_EQ(y1, w.y1);
        EXPECT_EQ(o.nodes.back().points[0].x, o.start.x);
        EXPECT_EQ(o.nodes.back().points[0].y, o.start.y);
    }
    // Sardinia's last curve already ends on its start: the closing line has no length.
    const excel::OutlineNode& curve16 = outlines[1].nodes[15];
    EXPECT_EQ(curve16.points[2].x, outlines[1].start.x);
    EXPECT_EQ(curve16.points[2].y, outlines[1].start.y);
}

}  // namespace
}  // namespace excel_testing
