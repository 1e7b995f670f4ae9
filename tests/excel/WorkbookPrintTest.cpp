// WorkbookPrintTest.cpp — every sheet of every export a manager makes, printed whole on A4 by
// LibreOffice (scripts/deps.sh installs it and poppler's pdftotext and pdfinfo), on a machine
// without a printer. A generated contest of 130 stations, taken along steps 1 to 3, checked, with
// its statistics and its rankings by call area, is exported four ways; the four workbooks are
// rendered to PDF in one run of LibreOffice and read back page by page: every page is A4 and
// carries the footer; every ranking page k holds its positions 60(k-1)+1 to 60k, each row whole
// with its final score; the statistics block is one page; each sheet prints on exactly the pages
// it needs, so no page holds a spilled remainder or cut-off columns.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "excel/ExcelWindow.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRowsPerPage = 60;
const char* const kWorkbook = "Zenta 144_Classifica Mese di gennaio 2024.xlsx";

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One ranking row of a sheet: its call and its final score (digits only).
struct RankingRow {
    std::string call;
    std::string final_score;
};

std::vector<RankingRow> ranking_rows(const fs::path& file) {
    std::vector<RankingRow> rows;
    const std::vector<std::string> lines = base::read_lines(file);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string score;
        for (char c : base::trim(lines[i].substr(104, 10)))
            if (c != ' ') score += c;
        rows.push_back({base::trim(lines[i].substr(0, 12)), score});
    }
    return rows;
}

// What a sheet prints: its ranking rows, then the statistics block on a page of its own when
// `block` is set (a statistics sheet has no ranking).
struct SheetPrint {
    std::string name;
    std::vector<RankingRow> rows;
    bool ranking = true;
    bool block = false;
    int pages() const {
        const int ranking_pages = ranking ? std::max<int>(1, (static_cast<int>(rows.size()) + kRowsPerPage - 1) / kRowsPerPage) : 0;
        return ranking_pages + (block ? 1 : 0);
    }
};

// The generated contest through steps 1 to 3, every station checked and the ranking sorted, its
// rankings by call area written: built once for the whole test program.
class PrintedWorkbooks : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto start = std::chrono::steady_clock::now();
        contestgen::ContestOptions options;
        options.Seed = 48;
        options.Stations = 130;
        options.QsosPerStation = 20;
        s_road = intake_road::inserted_contest(options);
        s_road->close_every_row_and_sort();
        s_road->app().main_window().cla_x_callarea_Click();
        std::printf("the 130-station contest took %.1f s to build\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    static void TearDownTestSuite() { s_road.reset(); }
    static std::unique_ptr<intake_road::ContestRoad> s_road;
};

std::unique_ptr<intake_road::ContestRoad> PrintedWorkbooks::s_road;

// The pages of a sheet, checked; `first` is the index of its first page in the document.
void check_sheet_pages(const SheetPrint& sheet, const std::vector<std::string>& pages, std::size_t first,
                       const std::string& footer) {
    const int n = static_cast<int>(sheet.rows.size());
    for (int p = 0; p < sheet.pages(); ++p) {
        SCOPED_TRACE(sheet.name + ", page " + std::to_string(p + 1));
        const std::string& text = pages.at(first + static_cast<std::size_t>(p));
        EXPECT_NE(text.find(footer), std::string::npos) << "no footer:\n" << text;
        EXPECT_NE(text.find(" Data contest = 20"), std::string::npos) << text;
        EXPECT_NE(text.find("pag. "), std::string::npos) << text;
        // The ranking rows the page prints: a line that begins with a position followed by the
        // call of that position.
        std::vector<int> positions;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            int position = 0;
            std::string call;
            if (!(words >> position >> call) || position < 1 || position > n || call != sheet.rows[position - 1].call)
                continue;
            positions.push_back(position);
            // The row is whole: its last column, the final score, is on the same line.
            std::string last, word;
            while (words >> word) last = word;
            std::string digits;
            for (char c : last)
                if (c != ',' && c != '.') digits += c;
            EXPECT_EQ(digits, sheet.rows[position - 1].final_score) << "row cut: " << line;
        }
        const bool ranking_page = sheet.ranking && p < sheet.pages() - (sheet.block ? 1 : 0);
        if (ranking_page) {
            std::vector<int> expected;
            for (int k = kRowsPerPage * p + 1; k <= std::min(n, kRowsPerPage * (p + 1)); ++k) expected.push_back(k);
            EXPECT_EQ(positions, expected) << text;
            EXPECT_NE(text.find("Contest"), std::string::npos) << "no title:\n" << text;
            EXPECT_NE(text.find("Punti QRB"), std::string::npos) << "no headings:\n" << text;
            // The footnote closes every page; on the last page before the statistics block the
            // block's first row takes the footnote's row (the builder pastes the block right below
            // the ranking's last row, and the print area ends there).
            if (!(sheet.block && p == sheet.pages() - 2))
                EXPECT_NE(text.find("( * = QSO Error )"), std::string::npos) << text;
        } else {
            // The statistics block: from its title to its headline totals, and no ranking row.
            EXPECT_TRUE(positions.empty()) << text;
            for (const char* part : {"Statistica", "Partecipazione per call area", "Log totali", "Squares Totali",
                                     "Totali call Italia in aria", "Log pervenuti", "Log non pervenuti"})
                EXPECT_NE(text.find(part), std::string::npos) << part << " missing:\n" << text;
        }
    }
}

TEST_F(PrintedWorkbooks, EverySheetOfEveryExportPrintsWholeOnA4) {
    const auto start = std::chrono::steady_clock::now();
    shell::App& app = s_road->app();
    const fs::path category = app.category_folder();
    const std::vector<RankingRow> ranking = ranking_rows(s_road->ranking_file());
    ASSERT_EQ(ranking.size(), 130u);
    struct AreaSheet {
        const char* sheet;
        const char* file;
    };
    const AreaSheet areas[] = {{"2IT i0", "I 0"}, {"2IT i1", "I 1"}, {"2IT i2", "I 2"}, {"2IT i3", "I 3"},
                               {"2IT iv3", "IV3"}, {"2IT in3", "IN3"}, {"2IT i4", "I 4"}, {"2IT i5", "I 5"},
                               {"2IT i6", "I 6"}, {"2IT i7", "I 7"}, {"2IT i8", "I 8"}, {"2IT it9", "I 9"},
                               {"2IT is0", "IS0"}, {"2IT ix1", "IX1"}};

    struct Export {
        std::string name;
        bool statistics, chart, call_areas;
    } exports[] = {
        {"defaults", false, false, false},
        {"statistics-as-text", true, false, false},
        {"statistics-as-chart", true, true, false},
        {"call-area-sheets", false, false, true},
    };
    testing_support::TempDir scratch;
    std::vector<std::vector<SheetPrint>> printed;
    for (const Export& x : exports) {
        app.main_window().CLA_mese_excel_Click();
        excel::ExcelWindow& w = app.excel_window();
        ASSERT_EQ(app.shared.DefaultPrinterPresent, 0) << "the machine has no printer";
        if (x.statistics) w.SI_stat.click();
        if (x.chart) w.SI_graf.click();
        if (x.call_areas) w.SI_callarea.click();
        w.Conferma_stat.click();
        s_road->dialogs().messages.clear();
        w.crea_cla_band_xls_01.click();
        ASSERT_EQ(s_road->dialogs().messages.size(), 1u) << s_road->dialogs().messages.front();
        ASSERT_EQ(s_road->dialogs().messages[0].substr(0, 35), " Procedura terminata correttamente.");
        fs::copy_file(app.program_folder() / kWorkbook, scratch.path() / (x.name + ".xlsx"));

        std::vector<SheetPrint> sheets = {{"2IT-144", ranking}, {"2IT-TUTTO", ranking, true, x.statistics}};
        if (x.statistics) sheets.push_back({"2IT-STAT", {}, false, true});
        if (x.call_areas)
            for (const AreaSheet& a : areas)
                sheets.push_back(
                    {a.sheet, ranking_rows(category / (std::string("2IT - ") + a.file + " Classifica x call area gennaio 2024.cla"))});
        printed.push_back(sheets);
    }

    // One run of LibreOffice renders the four workbooks, with a profile of its own.
    const std::string dir = scratch.path().string();
    std::string command = "cd '" + dir + "' && timeout 300 soffice -env:UserInstallation=file://" + dir +
                          "/profile --headless --convert-to pdf";
    for (const Export& x : exports) command += " '" + x.name + ".xlsx'";
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0);

    const std::string footer = "Zenta " + app.shared.ContestYear + " - " + app.shared.VersionDisplay;
    for (std::size_t e = 0; e < std::size(exports); ++e) {
        SCOPED_TRACE(exports[e].name);
        const std::string pdf = exports[e].name + ".pdf";
        ASSERT_EQ(std::system(("cd '" + dir + "' && pdftotext -layout '" + pdf + "' '" + exports[e].name + ".txt' && pdfinfo -f 1 -l 9999 '" +
                               pdf + "' > '" + exports[e].name + ".info'")
                                  .c_str()),
                  0);
        std::vector<std::string> pages;
        std::istringstream text(read_file(scratch.path() / (exports[e].name + ".txt")));
        for (std::string page; std::getline(text, page, '\f');) pages.push_back(page);
        std::istringstream info(read_file(scratch.path() / (exports[e].name + ".info")));
        int sizes = 0;
        for (std::string line; std::getline(info, line);)
            if (line.rfind("Page ", 0) == 0 && line.find(" size: ") != std::string::npos) {
                ++sizes;
                EXPECT_NE(line.find("(A4)"), std::string::npos) << line;
            }
        std::size_t expected = 0;
        std::string counts;
        for (const SheetPrint& s : printed[e]) {
            expected += static_cast<std::size_t>(s.pages());
            counts += " " + s.name + " " + std::to_string(s.pages());
        }
        std::printf("%s:%s\n", exports[e].name.c_str(), counts.c_str());
        EXPECT_EQ(sizes, static_cast<int>(pages.size()));
        ASSERT_EQ(pages.size(), expected) << "pages printed:\n" << read_file(scratch.path() / (exports[e].name + ".txt"));
        std::size_t first = 0;
        for (const SheetPrint& s : printed[e]) {
            check_sheet_pages(s, pages, first, footer);
            first += static_cast<std::size_t>(s.pages());
        }
    }
    std::printf("four exports printed and read back in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace
