// Whole workbooks saved as .xlsx and read back by openpyxl (values, typing, merges, widths,
// heights, fonts, fills, borders, number formats, print areas, breaks, footers, charts);
// the time to write a 5000-row sheet; and a rendering to PDF by LibreOffice.
#include "Showcase.h"
#include "TempDir.h"
#include "WorkbookCheck.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "xl/Errors.h"
#include "xl/writer/Packager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace xl {
namespace {

using testing_support::TempDir;

using testing_support::read_back;
using testing_support::tsv;

// One workbook to save and read back. The name labels failures, build fills a newly added
// workbook, and each expectation is one line made by tsv, whose first field names the kind of
// check and whose second is usually the sheet.
struct Scenario {
    std::string name;
    std::function<void(Application&, Workbook&)> build;
    std::vector<std::string> expectations;
};

// Returns the workbooks for the read-back test. The expected cells follow from the arithmetic of
// the showcase functions, so a change of a row count or a page block there has to be carried over
// to the rows listed here.
std::vector<Scenario> scenarios() {
    std::vector<Scenario> list;

    // 130 rows make two page blocks of six rows. Rank 60 ends in row 64, the separator fills 65
    // and 66, the repeated headings 67 to 70, and rank 61 follows in 71. The second block moves
    // rank 121 to row 137, so the last rank is in 146 and the note in 147. The breaks are listed
    // by the row they follow, 66 and 132. Shared edges are checked from both sides, as with the
    // bottom of B6 and the top of B7.
    list.push_back({"ranking sheet of 130 rows",
                    [](Application& app, Workbook& book) {
                        // A new workbook starts with three sheets. Only the first is renamed and
                        // filled, so Sheet2 can show that gridlines are switched off for one sheet
                        // and not for the whole book.
                        Worksheet& s = book.sheets().item(1);
                        s.set_name("2IT-144");
                        showcase::ranking_sheet(app, s, 130);
                    },
                    {
                        tsv({"sheets", "2IT-144|Sheet2|Sheet3"}),
                        tsv({"value", "2IT-144", "A1", "text", "Zenta       Contest"}),
                        tsv({"value", "2IT-144", "A4", "text", "n\xB0"}),
                        tsv({"value", "2IT-144", "A5", "number", "1"}),
                        tsv({"value", "2IT-144", "D5", "number", "101"}),
                        tsv({"value", "2IT-144", "E5", "number", "19993"}),
                        tsv({"value", "2IT-144", "C5", "text", "JN45AB"}),
                        tsv({"value", "2IT-144", "G11", "text", "*IK2XYZ     "}),
                        tsv({"value", "2IT-144", "I5", "text", " Y"}),
                        tsv({"value", "2IT-144", "D3", "text", "Per informazioni: organiser@example.org"}),
                        tsv({"value", "2IT-144", "G65", "text", " ( * = QSO Error )"}),
                        tsv({"value", "2IT-144", "A67", "text", "Zenta       Contest"}),
                        tsv({"value", "2IT-144", "A71", "number", "61"}),
                        tsv({"value", "2IT-144", "A137", "number", "121"}),
                        tsv({"value", "2IT-144", "G147", "text", " ( * = QSO Error )"}),
                        tsv({"value", "2IT-144", "A146", "number", "130"}),
                        tsv({"merged", "2IT-144", "A1:M1"}),
                        tsv({"merged", "2IT-144", "D3:J3"}),
                        tsv({"merged", "2IT-144", "A67:M67"}),
                        tsv({"width", "2IT-144", "B", "14.83203125"}),
                        tsv({"width", "2IT-144", "A", "5.83203125"}),
                        tsv({"hidden_col", "2IT-144", "I"}),
                        tsv({"height", "2IT-144", "1", "50"}),
                        tsv({"height", "2IT-144", "3", "11"}),
                        tsv({"height", "2IT-144", "4", "21"}),
                        tsv({"height", "2IT-144", "70", "21"}),
                        tsv({"height", "2IT-144", "100", "11.25"}),
                        tsv({"font", "2IT-144", "A1", "name=Segoe Print;size=20;bold=1"}),
                        tsv({"font", "2IT-144", "B5", "name=Arial;size=8;bold=0"}),
                        tsv({"fill", "2IT-144", "A1", "FFB8AF82"}),
                        tsv({"fill", "2IT-144", "A3", "FFD5FFE8"}),
                        tsv({"fill", "2IT-144", "K3", "FFFFA7A7"}),
                        tsv({"fill", "2IT-144", "E4", "FFF2F2F2"}),
                        tsv({"fill", "2IT-144", "E65", "none"}),
                        tsv({"border", "2IT-144", "B6", "bottom", "hair indexed64"}),
                        tsv({"border", "2IT-144", "B7", "top", "hair indexed64"}),
                        tsv({"border", "2IT-144", "B6", "left", "thin indexed64"}),
                        tsv({"border", "2IT-144", "B64", "bottom", "thin indexed64"}),
                        tsv({"border", "2IT-144", "B65", "left", "none"}),
                        tsv({"border", "2IT-144", "B66", "bottom", "thin indexed64"}),
                        tsv({"numfmt", "2IT-144", "H5", "#,##0"}),
                        tsv({"numfmt", "2IT-144", "D5", "General"}),
                        tsv({"align", "2IT-144", "A4", "center/bottom/wrap"}),
                        tsv({"align", "2IT-144", "A2", "center/center/nowrap"}),
                        tsv({"breaks", "2IT-144", "66,132"}),
                        tsv({"footer", "2IT-144", "Zenta 2024 - v1.0| Data contest = 2024.01.21|pag. &P di &N"}),
                        tsv({"margins", "2IT-144", "0,0,0.590551,0.393701,0.314961,0.314961"}),
                        tsv({"centered", "2IT-144", "1"}),
                        tsv({"orientation", "2IT-144", "portrait"}),
                        tsv({"gridlines", "2IT-144", "0"}),
                        tsv({"gridlines", "Sheet2", "1"}),
                    }});

    // Everything on the statistics sheet is expected 13 columns to the right of where it was
    // written: B5 is read as O5, H27 as U27 and P37 as AC37. On the ranking sheet its rows start
    // at 35, so the call areas of row 5 appear in row 39 and the 50 point title row is row 35. The
    // chart is expected on both sheets, since copying whole rows takes it along. Column A of the
    // moved sheet must be empty.
    list.push_back({"statistics sheet appended to the all-in-one sheet",
                    [](Application& app, Workbook& book) {
                        Worksheet& rank = book.sheets().item(1);
                        rank.set_name("2IT-TUTTO");
                        // With 30 rows there is no page block, and the ranking ends in row 34. The
                        // only break is then the one added before the statistics, and the first
                        // print area ends at that row.
                        showcase::ranking_sheet(app, rank, 30);
                        // Must follow the ranking, whose last row decides where the statistics are
                        // pasted.
                        showcase::statistics_sheet(app, book, rank);
                    },
                    {
                        tsv({"sheets", "2IT-TUTTO|Sheet2|Sheet3|2IT-STAT"}),
                        tsv({"active", "2IT-TUTTO"}),
                        tsv({"value", "2IT-STAT", "O5", "text", "I 0"}),
                        tsv({"value", "2IT-STAT", "AB5", "text", "IS0"}),
                        tsv({"value", "2IT-STAT", "O8", "number", "16"}),
                        tsv({"value", "2IT-STAT", "N6", "text", "NO Log"}),
                        tsv({"value", "2IT-STAT", "N18", "text", "IO74"}),
                        tsv({"value", "2IT-STAT", "AC37", "text", "KM25"}),
                        tsv({"value", "2IT-STAT", "Q30", "text", "JN02"}),
                        tsv({"value", "2IT-STAT", "N17", "text",
                             "Mappa degli squares collegati, in rosso gli squares del qso DX (se il DX \xE8 fuori "
                             "mappa, non \xE8 visibile)"}),
                        tsv({"value", "2IT-STAT", "A5", "empty"}),
                        tsv({"merged", "2IT-STAT", "N1:AC1"}),
                        tsv({"merged", "2IT-STAT", "X51:AC51"}),
                        tsv({"width", "2IT-STAT", "N", "7.83203125"}),
                        tsv({"height", "2IT-STAT", "20", "17"}),
                        tsv({"fill", "2IT-STAT", "O5", "theme7:0.599994"}),
                        tsv({"fill", "2IT-STAT", "U27", "FFFFFF00"}),
                        tsv({"fill", "2IT-STAT", "V27", "FFFF0000"}),
                        tsv({"fill", "2IT-STAT", "X51", "FF0070C0"}),
                        tsv({"font", "2IT-STAT", "X51", "color=theme0"}),
                        tsv({"font", "2IT-STAT", "O5", "name=Bookman Old Style;bold=1"}),
                        tsv({"border", "2IT-STAT", "O6", "bottom", "hair indexed64"}),
                        tsv({"border", "2IT-STAT", "O7", "bottom", "thin indexed64"}),
                        tsv({"border", "2IT-STAT", "R22", "bottom", "medium FFFF0000"}),
                        tsv({"border", "2IT-STAT", "R23", "top", "medium FFFF0000"}),
                        tsv({"border", "2IT-STAT", "R24", "top", "hair FF00B0F0"}),
                        tsv({"border", "2IT-STAT", "P25", "right", "medium FFFF0000"}),
                        tsv({"numfmt", "2IT-STAT", "V52", "0.0%"}),
                        tsv({"charts", "2IT-STAT", "1"}),
                        tsv({"charts", "2IT-TUTTO", "1"}),
                        tsv({"value", "2IT-TUTTO", "O39", "text", "I 0"}),
                        tsv({"value", "2IT-TUTTO", "A34", "number", "30"}),
                        tsv({"breaks", "2IT-TUTTO", "34"}),
                        tsv({"printarea", "2IT-TUTTO", "$A$1:$M$34,$N$35:$AC$85"}),
                        tsv({"height", "2IT-TUTTO", "35", "50"}),
                    }});

    // Covers strings that the XML of the file could change or that the cell typing could take for
    // something else. Except for the padded 12, each text listed must come back character for
    // character.
    list.push_back({"texts, escapes and sheet names",
                    [](Application& app, Workbook& book) {
                        Worksheet& s = book.sheets().item(1);
                        // The apostrophe matters where a sheet name is quoted inside a reference;
                        // the ampersand and the angle brackets must be escaped in the XML.
                        s.set_name("it's & <more>");
                        // The app.range calls below write to the active sheet.
                        s.select();
                        app.range("A1").set_value("Attivit\xE0 dai singoli squares");
                        // Expected back as text: set_value does not turn a leading equals sign
                        // into a formula.
                        app.range("A2").set_value("=1+2");
                        app.range("A3").set_value("a & b < c > d \"e\"");
                        app.range("A4").set_value("line\rbreak");
                        // Blanks on both sides do not stop a string from being typed as a number;
                        // the file must hold 12.
                        app.range("A5").set_value("  12  ");
                        // In this file format _x0041_ is itself an escape for the letter A. A
                        // writer that stored it as it stands would have it read back as A, so the
                        // underscore needs an escape of its own.
                        app.range("A6").set_value("_x0041_");
                        // Byte 80 is the euro sign in the Windows code page. The sign in front
                        // keeps the value text, although a digit follows.
                        app.range("A7").set_value("\x80 5");
                        // One value given to a range fills each of its cells, which is why B3 is
                        // checked.
                        app.range("B1:B3").set_value(2.5);
                        app.range("C1").set_value("LOG da = il numero");
                        // Colours the six characters of "LOG da" blue (-65536 is FFFF0000 in hex,
                        // with blue as the high colour byte). This splits the text into runs, and
                        // the reader must still get the whole sentence.
                        app.range("C1").characters(1, 6).font().set_color(-65536);
                        // Removes Sheet2 by position; Sheet3 keeps its name and moves up behind
                        // the first sheet.
                        book.sheets().item(2).delete_();
                    },
                    {
                        tsv({"sheets", "it's & <more>|Sheet3"}),
                        tsv({"value", "it's & <more>", "A1", "text", "Attivit\xE0 dai singoli squares"}),
                        tsv({"value", "it's & <more>", "A2", "text", "=1+2"}),
                        tsv({"value", "it's & <more>", "A3", "text", "a & b < c > d \"e\""}),
                        tsv({"value", "it's & <more>", "A5", "number", "12"}),
                        tsv({"value", "it's & <more>", "A6", "text", "_x0041_"}),
                        tsv({"value", "it's & <more>", "A7", "text", "\x80 5"}),
                        tsv({"value", "it's & <more>", "B3", "number", "2.5"}),
                        tsv({"value", "it's & <more>", "C1", "text", "LOG da = il numero"}),
                    }});
    return list;
}

// Each scenario gets its own folder and Application, so no selection, sheet or file carries over
// to the next one. The checks are EXPECT ones, so a scenario that fails does not stop those after
// it.
TEST(WorkbookFile, ReadBackWithOpenpyxl) {
    for (const auto& sc : scenarios()) {
        SCOPED_TRACE(sc.name);
        TempDir dir;
        Application app;
        Workbook& book = app.workbooks().add();
        sc.build(app, book);
        book.save_as(dir / "book");
        EXPECT_EQ(book.full_name(), dir / "book.xlsx");  // the extension is added
        EXPECT_TRUE(read_back(dir / "book.xlsx", sc.expectations, dir));
    }
}

// Goes through the outcomes of a save in order: a replacement that works, a folder that does not
// exist, a fault at each step of the rewrite, a target that is a folder, and a closed workbook.
// The later parts rely on the file left by the first save.
TEST(WorkbookFile, SaveReplacesAnOlderFileAndFailuresAre1004) {
    TempDir dir;
    Application app;
    Workbook& book = app.workbooks().add();
    app.range("A1").set_value("new");
    // The older file has just 16 bytes, so a size above 1000 afterwards shows that it was
    // replaced.
    testing_support::write_bytes(dir / "old.xlsx", "not a zip at all");
    book.save_as(dir / "old.xlsx");
    EXPECT_GT(std::filesystem::file_size(dir / "old.xlsx"), 1000u);
    try {
        book.save_as(dir / "missing folder" / "x.xlsx");
        // Reached only if the save did not throw. FAIL returns from the whole test, so the steps
        // below do not run in that case.
        FAIL() << "a save into a missing folder must fail";
    } catch (const base::RunError& e) {
        EXPECT_EQ(e.number(), 1004);
    }
    // A save that fails at the disk (the write, the flush, the rename) leaves the older file whole.
    const std::string older = testing_support::read_bytes(dir / "old.xlsx");
    // The cell is changed so that a save which did get through would write other bytes than older.
    // With the same content the comparison below could prove nothing.
    app.range("A1").set_value("newer");
    for (base::RewriteStep failing : {base::RewriteStep::Write, base::RewriteStep::Flush, base::RewriteStep::Rename}) {
        // The hook returns true for the one step that is to fail. The scope is declared inside the
        // loop, so each fault ends with its pass and the next pass starts with only its own.
        base::RewriteFaultScope fault([failing](base::RewriteStep step, const std::filesystem::path&) { return step == failing; });
        try {
            book.save_as(dir / "old.xlsx");
            FAIL() << "a failed replacement must be reported";
        } catch (const base::RunError& e) {
            EXPECT_EQ(e.number(), 1004);
        }
        EXPECT_EQ(testing_support::read_bytes(dir / "old.xlsx"), older);
    }
    // A folder now has the name of the target, so no file can take its place. Only the kind of
    // error is checked here, not its number.
    std::filesystem::create_directories(dir / "taken.xlsx");
    EXPECT_THROW(book.save_as(dir / "taken.xlsx"), base::RunError);
    // After closing, even a path that could be written must be refused.
    book.close();
    EXPECT_THROW(book.save_as(dir / "closed.xlsx"), base::RunError);
}

// A ranking of 5000 rows: the sheet the export can hold at most, written as a whole file.
TEST(WorkbookFile, FiveThousandRowSheetIsWrittenWellUnderASecond) {
    TempDir dir;
    Application app;
    Workbook& book = app.workbooks().add();
    Worksheet& s = book.sheets().item(1);
    // Fills rows 5 to 5004, the same layout as a ranking without page blocks. All cells are
    // written before the clocks start, so this loop is not part of the measured time.
    for (int r = 5; r <= 5004; ++r) {
        s.cells(r, 1).set_value(r - 4);
        s.cells(r, 2).set_value("IK" + std::to_string(r % 10) + "CALL" + std::to_string(r));
        s.cells(r, 3).set_value("JN45AB");
        // The digits are passed as strings, so the numbers in the file depend on the cell typing.
        // The largest product, 5004 * 13 = 65052, fits an int, and its remainder 5214 is the value
        // expected in M5004.
        for (int c = 4; c <= 13; ++c) s.cells(r, c).set_value(std::to_string(r * c % 9973));
        for (int c = 14; c <= 17; ++c) s.cells(r, c).set_value("");
    }
    Range table = s.range("A5:M5004");
    // Only the weight is set here, without a line style; the border checks below expect that to be
    // enough to draw the line.
    for (int b : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal})
        table.borders(b).set_weight(b == xlInsideHorizontal ? xlHairline : xlThin);
    s.range("H5:M5004").set_number_format("#,##0");
    // The limit is on the processor time of the save, so that a machine busy with other work (or
    // a slow disk flush) does not fail it; the wall time is printed beside it.
    auto start = std::chrono::steady_clock::now();
    // std::clock counts the processor time of this process, in units of CLOCKS_PER_SEC, while
    // steady_clock gives the elapsed time.
    const std::clock_t cpu_start = std::clock();
    book.save_as(dir / "big.xlsx");
    const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The cast makes the size match %ju, which expects a uintmax_t.
    std::printf("writing a 5000-row sheet took %.3f s, %.3f s of processor time (%ju bytes)\n", seconds, cpu,
                static_cast<std::uintmax_t>(std::filesystem::file_size(dir / "big.xlsx")));
    EXPECT_LT(cpu, 1.0);
    // The last rows are checked because a file cut short would lose them first. Row 5004 has the
    // thin outer edge below it and row 5003 a hairline. The last row is expected to be 5005, one
    // below the data, because the table's bottom edge is also the top edge of that row.
    EXPECT_TRUE(read_back(dir / "big.xlsx",
                          {tsv({"value", "Sheet1", "B5004", "text", "IK4CALL5004"}),
                           tsv({"value", "Sheet1", "M5004", "number", std::to_string(5004 * 13 % 9973)}),
                           tsv({"border", "Sheet1", "C5004", "bottom", "thin indexed64"}),
                           tsv({"border", "Sheet1", "C5003", "bottom", "hair indexed64"}),
                           tsv({"maxrow", "Sheet1", "5005"})},
                          dir));
}

// LibreOffice (scripts/deps.sh installs it) must convert the statistics workbook to a PDF.
// ORVIK_XL_KEEP=folder keeps the workbook and the PDF for a look.
TEST(WorkbookFile, LibreOfficeRendersTheWorkbook) {
    TempDir dir;
    std::filesystem::path out = dir.path();
    // With the variable set, only the workbook and the PDF go to the chosen folder; dir still
    // serves as the home folder of the converter.
    if (const char* keep = std::getenv("ORVIK_XL_KEEP")) out = keep;
    // Creates the chosen folder if needed and does nothing if it is already there.
    std::filesystem::create_directories(out);
    Application app;
    Workbook& book = app.workbooks().add();
    Worksheet& rank = book.sheets().item(1);
    rank.set_name("2IT-TUTTO");
    // 70 rows are just enough for one page block, so the PDF includes a repeated heading. The
    // ranking then ends in row 80 and the statistics follow from row 81.
    showcase::ranking_sheet(app, rank, 70);
    showcase::statistics_sheet(app, book, rank);
    // The two empty sheets are deleted by name, since positions shift with each deletion.
    book.sheets().item("Sheet2").delete_();
    book.sheets().item("Sheet3").delete_();
    book.sheets().item("2IT-STAT").select();
    book.save_as(out / "showcase.xlsx");
    // The cd makes the PDF land beside the workbook. The temporary HOME gives soffice a profile of
    // its own, apart from the user's. A conversion that hangs is ended after 120 seconds and
    // yields a nonzero status. The paths stand in single quotes, so they must not contain one
    // themselves.
    std::string cmd = "cd '" + out.string() + "' && HOME='" + dir.path().string() +
                      "' timeout 120 soffice --headless --convert-to pdf showcase.xlsx >/dev/null 2>&1";
    // An ASSERT, because file_size on the next line throws if no PDF was written.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Shows only that a PDF of some size exists; how the pages look is not checked.
    EXPECT_GT(std::filesystem::file_size(out / "showcase.pdf"), 1000u);
}

}  // namespace
}  // namespace xl
