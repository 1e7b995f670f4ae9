// SheetServices.cpp — what the sheet builders share: the printers, the contest date, the page
// setup, a new sheet at the end of the workbook, and the look for a spreadsheet application.
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "excel/ExcelWindow.h"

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

// The contest date of the page footer, from the last line of "<code> data contest.dat".
void ExcelWindow::ReadContestDate() {
    const int line = 2345;
    const fs::path file = fs::path(m_shared.ContestDataFolder) / ExportBandCode / (ExportBandCode + " data contest.dat");
    try {
        for (std::string& l : base::read_lines(file)) ContestDateLine = std::move(l);
        const std::string yymmdd = ContestDateLine.size() > 4 ? ContestDateLine.substr(4, 6) : std::string();
        ContestDateText = "20" + yymmdd.substr(0, std::min<std::size_t>(2, yymmdd.size())) + "." +
                          (yymmdd.size() > 2 ? yymmdd.substr(2, 2) : std::string()) + "." +
                          (yymmdd.size() > 2 ? yymmdd.substr(yymmdd.size() - 2) : yymmdd);
    } catch (const base::RunError& err) {
        if (err.number() == base::kFileNotFound || err.number() == base::kPathNotFound) {
            ContestDateText = m_shared.ContestYear + ".??.??";
            return;
        }
        m_app.message(" errore : " + std::to_string(err.number()) + " : " + std::to_string(line) +
                      " File della data (" + ExportBandCode + ")inestistente.");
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

// A page of the pagination: the title block (rows 1 to 4: 50, 25, 11 and 21 points), 60 ranking
// rows and the two separator rows, 11.25 points each: 804.5 points, where A4 leaves 762 between
// the margins. Printed at 100 % every page spilled its last rows and separators onto a page of
// their own; the scale below, the largest whole percent that holds the page, prints it whole.
constexpr double kA4HeightPoints = 297 / 25.4 * 72;
constexpr double kPaginationPagePoints = 50 + 25 + 11 + 21 + (60 + 2) * 11.25;
constexpr int kPrintZoom =
    static_cast<int>(100 * (kA4HeightPoints - (kTopMargin + kBottomMargin) * 72) / kPaginationPagePoints);

}  // namespace

void ExcelWindow::SetupRankingPage() {
    if (m_shared.DefaultPrinterPresent == 0) return;
    xl::PageSetup& page = ExcelApp->active_sheet().page_setup();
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
    page.set_zoom(kPrintZoom);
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
