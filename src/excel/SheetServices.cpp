// SheetServices.cpp — what the sheet builders share: the printers, the contest date, the page
// setup, a new sheet at the end of the workbook, and the look for a spreadsheet application.
#include <algorithm>
#include <optional>
#include <vector>

#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "excel/ExcelWindow.h"
#include "records/FileRows.h"

namespace excel {

std::string ExcelWindow::category_sheet_name() const { return m_app.profile.StatisticsSheetNames.at(0); }
std::string ExcelWindow::all_sheet_name() const { return m_app.profile.StatisticsSheetNames.at(1); }
std::string ExcelWindow::statistics_sheet_name() const { return m_app.profile.StatisticsSheetNames.at(2); }

xl::Worksheet& ExcelWindow::sheet(const std::string& name) { return ExportWorkbook->sheets().item(name); }

// The installed printers into List1 (not cleared first), the default one into default_prn.
void ExcelWindow::ReadPrinters() {
    DefaultPrinterName = m_app.platform.printers->default_printer().value_or("");
    for (const std::string& name : m_app.platform.printers->installed()) List1.add_item(name);
    default_prn.set_text(DefaultPrinterName);
    m_shared.DefaultPrinterPresent = 1;
    if (default_prn.text().empty()) m_shared.DefaultPrinterPresent = 0;
}

// The contest date of the page footer, from the last line of "<code> data contest.dat". A missing
// file gives the year alone; a file refused for its rows or its size is none the program wrote:
// it is told naming it, and the export stops there (it went on with no date, said the file was
// missing and then that the export ended well).
void ExcelWindow::ReadContestDate() {
    const int line = 2345;
    const fs::path file = fs::path(m_shared.ContestDataFolder) / ExportBandCode / (ExportBandCode + " data contest.dat");
    try {
        for (std::string& l : records::read_rows(file, records::ProgramFile::MonthFile)) ContestDateLine = std::move(l);
        const std::string yymmdd = ContestDateLine.size() > 4 ? ContestDateLine.substr(4, 6) : std::string();
        ContestDateText = "20" + yymmdd.substr(0, std::min<std::size_t>(2, yymmdd.size())) + "." +
                          (yymmdd.size() > 2 ? yymmdd.substr(2, 2) : std::string()) + "." +
                          (yymmdd.size() > 2 ? yymmdd.substr(yymmdd.size() - 2) : yymmdd);
    } catch (const base::RunError& err) {
        if (err.number() == base::kFileNotFound || err.number() == base::kPathNotFound) {
            ContestDateText = m_shared.ContestYear + ".??.??";
            return;
        }
        if (!err.refused_path().empty()) {
            m_app.message(" errore : " + std::to_string(err.number()) + " : " + std::to_string(line) + " File della data (" +
                          ExportBandCode + ") non valido." + base::file_note(err) + base::CR +
                          base::ansi(" Esportazione interrotta: nessun file excel è stato salvato. Correggi il file e ripeti."));
            throw ExportStopped{};
        }
        m_app.message(" errore : " + std::to_string(err.number()) + " : " + std::to_string(line) +
                      " File della data (" + ExportBandCode + ")inestistente." + base::file_note(err));
    }
}

namespace {

// The margins of a printed sheet, in inches.
constexpr double kTopMargin = 0.590551181102362;      // 1.5 cm
constexpr double kHeaderFooterMargin = 0.31496062992126;  // 0.8 cm
// The footers stand between the footer margin and the bottom margin: the original's 1 cm left
// them 0.2 cm, and their letters were cut below; 1.3 cm holds a line of the footer's text.
constexpr double kBottomMargin = 1.3 / 2.54;
// Left and right: the table is centred on the page, but the footers start at these margins, and
// at 0 (the original's) their first and last letters fell outside what a printer prints.
constexpr double kSideMargin = 0.25;

// What an A4 page holds between its margins, in points.
constexpr double kPrintableWidth = 210 / 25.4 * 72 - 2 * kSideMargin * 72;
constexpr double kPrintableHeight = 297 / 25.4 * 72 - (kTopMargin + kBottomMargin) * 72;

// The largest whole percent, at most 100, at which a block of the given size fits the page.
int scale_that_holds(double width, double height) {
    int percent = 100;
    if (width > 0) percent = std::min(percent, static_cast<int>(100 * kPrintableWidth / width));
    if (height > 0) percent = std::min(percent, static_cast<int>(100 * kPrintableHeight / height));
    return std::max(percent, 10);
}

// The cells from A1 to the last row and the last column that hold a value.
std::optional<xl::Area> area_of_values(const xl::Worksheet& sheet) {
    int last_row = 0, last_col = 0;
    for (const auto& [row, info] : sheet.row_map())
        for (const auto& [col, cell] : info.cells)
            if (!xl::is_empty(cell.value) && !(xl::is_text(cell.value) && std::get<std::string>(cell.value).empty())) {
                last_row = std::max(last_row, row);
                last_col = std::max(last_col, col);
            }
    if (last_row == 0) return std::nullopt;
    return xl::Area{1, 1, last_row, last_col};
}

// The scale that prints every page of the sheet whole on A4: the pages are the rows of each
// area of its print area between its manual page breaks, as wide as the area's columns. A ranking's rows
// past its pagination (from the 301st) all follow on its last page: the printer breaks that page
// where it fills, so the last page of an area that has breaks counts only as tall as its other
// pages.
int print_scale(const xl::Worksheet& sheet) {
    const std::vector<int>& breaks = sheet.h_page_breaks().rows();
    int percent = 100;
    for (const xl::Area& area : sheet.page_setup().print_areas()) {
        const double width = sheet.column_left_points(area.last_col + 1) - sheet.column_left_points(area.first_col);
        double tallest_closed = 0, page = 0;
        bool broken = false;
        for (int row = area.first_row; row <= area.last_row; ++row) {
            if (row > area.first_row && std::binary_search(breaks.begin(), breaks.end(), row)) {
                tallest_closed = std::max(tallest_closed, page);
                broken = true;
                page = 0;
            }
            page += sheet.row_height_points(row);
        }
        if (broken) page = std::min(page, tallest_closed);
        percent = std::min({percent, scale_that_holds(width, tallest_closed), scale_that_holds(width, page)});
    }
    return percent;
}

}  // namespace

// The page setup of the active sheet. It is part of the file, which others print, so it is
// written whether or not this machine has a printer (the original's application needed a
// printer driver to set a page up, and a workbook exported without one printed spilled). The
// sheet is printed on A4 at the largest whole percent that holds each of its pages, so it is
// called once the sheet's rows, page breaks and print area are in place. A sheet without a print
// area gets the cells that hold its values (a ranking's table, A to M): the shared border lines
// stand in the cells beside the table too, and printed with it they took a page of their own.
void ExcelWindow::SetupRankingPage() {
    xl::Worksheet& sheet = ExcelApp->active_sheet();
    xl::PageSetup& page = sheet.page_setup();
    if (page.print_areas().empty())
        if (const std::optional<xl::Area> values = area_of_values(sheet)) page.set_print_area(xl::absolute_address(*values));
    page.set_left_header("");
    page.set_center_header("");
    page.set_right_header("");
    page.set_left_footer("Zenta " + m_shared.ContestYear + " - " + m_shared.VersionDisplay);
    page.set_center_footer(" Data contest = " + ContestDateText);
    page.set_right_footer("pag. &P di &N");
    page.set_left_margin(xl::inches_to_points(kSideMargin));
    page.set_right_margin(xl::inches_to_points(kSideMargin));
    page.set_top_margin(xl::inches_to_points(kTopMargin));
    page.set_bottom_margin(xl::inches_to_points(kBottomMargin));
    page.set_header_margin(xl::inches_to_points(kHeaderFooterMargin));
    page.set_footer_margin(xl::inches_to_points(kHeaderFooterMargin));
    page.set_center_horizontally(true);
    page.set_center_vertically(false);
    page.set_orientation(xl::xlPortrait);
    page.set_paper_size(xl::xlPaperA4);
    page.set_zoom(print_scale(sheet));
    page.set_draft(false);
    page.set_first_page_number(xl::xlAutomatic);
}

void ExcelWindow::AddWorksheet() {
    xl::Sheets& sheets = ExcelApp->active_workbook().sheets();
    sheets.add_after(sheets.item(sheets.count()));
    NewSheetName = sheets.item(sheets.count()).name();
}

// No other program's spreadsheet application can be reached: the export always works in an
// application of its own.
bool ExcelWindow::IsExcelRunning() { return false; }

// Only a look at the process table: nothing is ever ended.
void ExcelWindow::FindExcelProcess() {
    ExcelProcessFound = 0;
    for (const char* name : {"excel.exe", "Microsoft Excel"})
        if (!m_app.platform.processes->find(name).empty()) ExcelProcessFound = 1;
}

}  // namespace excel
