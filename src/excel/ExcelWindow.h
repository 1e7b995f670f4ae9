// ExcelWindow.h — the Excel window KVX2M_15_Excel_Cla: the options of the ranking workbook, its
// export button and the export itself.
//
// The window's procedures are split by concern:
//   ExcelWindow.cpp     layout, load, option handlers, the call-area probe, "Continua", "esci"
//   ExportDriver.cpp    the export button's Click: the order of the steps and its failure rows
//   RankingSheet.cpp    the ranking sheet body, its pagination and the all-in-one sheet
//   SheetTitle.cpp      the title block and its character runs
//   SheetServices.cpp   printers, contest date, page setup, new sheets, the Excel instance
//   CallAreaSheets.cpp  the fourteen call-area sheets
//   StatisticsSheet.cpp the statistics sheet: its builder and the values it reads
//   StatisticsFrame.cpp  its frame, call-area table and number boxes
//   StatisticsGrid.cpp   its grid of squares with the worked and DX squares
//   StatisticsLowerBlock.cpp  its outline map, column chart and activity tables
// The workbook is built on the xl layer, which stands in for the spreadsheet application.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/RunError.h"
#include "shell/App.h"
#include "ui/Window.h"
#include "xl/Application.h"

namespace excel {

namespace fs = std::filesystem;

// The export's cell grid: rows 0 to 5000, columns 0 to 30; a slot is empty, a text or a number.
class CellGridTable {
public:
    static constexpr int kLastRow = 5000;
    static constexpr int kLastColumn = 30;
    // The lines of a ranking file a sheet's grid takes, from its row 4 (the file's header) on: a
    // file of more is refused before its lines are made, naming it, with the grid's error 9.
    static constexpr std::size_t kRankingLines = kLastRow - 3;
    CellGridTable() : m_slots(static_cast<std::size_t>((kLastRow + 1) * (kLastColumn + 1))) {}
    // Out of the grid: RunError 9, as the original's fixed array.
    xl::Value& operator()(int row, int col);
    const xl::Value& operator()(int row, int col) const;

private:
    std::vector<xl::Value> m_slots;
};

// Ends an export after a message that told the manager why (a file of the program's that is none
// the program wrote): the workbook is closed unsaved.
struct ExportStopped {};

class ExcelWindow final : public ui::Window {
public:
    explicit ExcelWindow(shell::App& app);

    // Handlers.
    void SI_stat_Click();
    void NO_stat_Click();
    void SI_graf_Click();
    void SI_testo_Click();
    void Picture5_Click();
    void Picture6_Click();
    void SI_callarea_Click();
    void NO_callarea_Click();
    void Check12_Click();
    void Conferma_stat_Click();
    void torna_casa_Click();
    void crea_cla_band_xls_01_Click();

    // The Excel instance.
    bool IsExcelRunning();
    void FindExcelProcess();

    // Building blocks of the export (public so that tests can drive one block on a workbook).
    void ClearCellGrid();
    void ParseRankingLine();
    void WriteRankingHeadings();
    void LayoutRankingColumns();
    void BorderRankingTable();
    void WriteQsoErrorNote();
    void PaginateRankingSheet();
    void FormatTitleRows();
    void FormatSubtitleRow();
    void FormatTitleBlock();
    void Macro1();
    void Macro2();
    void Macro3();
    void ReadPrinters();
    void ReadContestDate();
    void SetupRankingPage();
    void AddWorksheet();
    void BuildAllSheet();
    void LayoutAllSheetColumns();
    void ExportCallAreaRankings();
    void BuildStatisticsSheet();
    // The procedures of the statistics sheet, in the order the builder calls them.
    void LayoutStatColumns();
    void FormatStatTitle();
    void FormatStatSubtitle();
    void WriteCallAreaTable();
    void DrawStatBoxes();
    void DrawSquareGrid();
    void BorderSquareBlock();
    void ColourWorkedSquares();
    void ColourDxSquare();
    void DrawOutlineMap();
    void Macro_grafico1();
    void WriteSquareActivityTable();
    void FillSquareLogCounts();
    void FillSquareQsoCounts();

    // ---- controls --------------------------------------------------------------------------
    ui::Frame& Frame1;
    ui::Label& LBL_titolo;
    ui::PictureBox& Picture2;
    ui::PictureBox& Picture1;
    ui::Shape& Shape1;
    ui::TextBox& Text2;
    ui::TextBox& Text3;
    ui::TextBox& Text1;
    ui::PictureBox& Picture3;
    ui::Label& Label1;
    ui::Label& Label2;
    ui::Label& Label3;
    ui::ProgressBar& Bar1;
    ui::Label& LBL_stato;
    ui::Label& LBL_tempo;
    ui::Button& crea_cla_band_xls_01;
    ui::Frame& Frame3;
    ui::CheckBox& Check6;
    ui::CheckBox& Check7;
    ui::CheckBox& Check8;
    ui::CheckBox& Check10;
    ui::Label& Label4_0;
    ui::ListBox& List1;
    ui::Label& Label4_1;
    ui::TextBox& default_prn;
    ui::Frame& Frame_statistica;
    ui::Label& Label6;
    ui::OptionButton& SI_stat;
    ui::OptionButton& NO_stat;
    ui::Frame& Frame_graf_txt;
    ui::OptionButton& SI_graf;
    ui::OptionButton& SI_testo;
    ui::PictureBox& Picture5;
    ui::PictureBox& Picture6;
    ui::Frame& Frame_cla_area;
    ui::OptionButton& SI_callarea;
    ui::OptionButton& NO_callarea;
    ui::Frame& Frame_freq_claarea;
    ui::Label& Label5;
    ui::CheckBox& Check12;   // "Check12_144" in orvik144, "Check12_432" in orvik432
    ui::Button& Conferma_stat;
    // "esci" stands on the window over the frame, so it is made after it.
    ui::Button& torna_casa;

    // ---- window state ----------------------------------------------------------------------
    int NoStatisticsChosen = 0;
    int CallAreaProbeFailures = 0;
    int ExcelProcessFound = 0;
    std::chrono::steady_clock::time_point ExportStartTime{};
    std::array<std::string, 5> DefaultSheetNames{};  // 1 to 4
    std::string ExportBandCode;
    std::string ExportRankingPath;
    std::string BandText;
    std::string NewSheetName;
    std::string ContestDateText;
    std::string ContestDateLine;   // the last line that ReadContestDate kept
    std::string DefaultPrinterName;
    std::string AreaRankingPath;
    std::string SaveName;
    std::string StatisticsFilePath;
    std::string ChartSourceAddress;
    int StatisticsLineIndex = 1;
    std::string DxOwnSquare;     // the squares of the longest QSO, read at every build
    std::string DxWorkedSquare;
    static constexpr int kStatisticsBlockHeight = 52;
    std::string WorkbookFileName;
    int CategoryFileMissing = 0;
    CellGridTable CellGrid;
    int SheetRow = 0;
    int GridColumn = 0;
    int RankingRowCount = 0;
    int LastSheetRow = 0;

    // The Excel objects of the export: the application, its workbook and the sheet being built.
    std::unique_ptr<xl::Application> ExcelApp;
    xl::Workbook* ExportWorkbook = nullptr;
    xl::Worksheet* RankingSheet = nullptr;

    // The names this build gives its sheets and files.
    std::string category_sheet_name() const;     // "2IT-144"
    std::string all_sheet_name() const;          // "2IT-TUTTO"
    std::string statistics_sheet_name() const;   // "2IT-STAT"

private:
    void Load() override;
    void export_steps(int& line);
    void export_failed(const base::RunError& err, int line);
    // The workbook kept under a failure name, and the failure told (file_note: the file it concerns).
    void failure_save(int line, int number, const std::string& file_note);
    void save_in_program_folder(const std::string& name);
    void close_excel();
    void check_workbook_replaceable(const std::filesystem::path& file);
    void category_sheet(int& line);
    std::string time_stamp() const;   // the time of day with "_" for ":" (14_05_33)
    xl::Worksheet& sheet(const std::string& name);
    void copy_grid_to_sheet();
    void last_row_of_column_a();
    void show_progress(double value, const std::string& status);
    void read_statistics_values();
    void fill_square_counts(const char* key, int row_offset);

    shell::App& m_app;
    shell::Shared& m_shared;
};

}  // namespace excel
