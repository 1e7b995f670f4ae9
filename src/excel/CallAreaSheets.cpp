// CallAreaSheets.cpp — one ranking sheet per Italian call area, from the area ranking files
// that the split by call area writes.
#include "excel/CallAreaSheets.h"

#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "excel/ExcelWindow.h"
#include "ranking/CallAreaSplit.h"

namespace excel {

using geo::CallArea;

// Builds one ranking sheet per call area by walking a fixed table and running the same chain of
// steps for each row. The table supplies what differs: the area, the texts and the base of the
// place numbers. Each pass checks that the area's file opens, adds and names a sheet, fills the
// shared cell grid from the file, copies it to the sheet and formats it. The passes share
// RankingSheet, CellGrid, SheetRow and GridColumn, so the order of the steps matters. Table order
// is sheet order.
const std::array<CallAreaSheet, 14> kCallAreas = {{
    {CallArea::I0, " i0", " call area I0 in corso.....", " - Call area I 0 - ", 450},
    {CallArea::I1, " i1", " call area I 1 in corso.....", " - Call area I 1 - ", 1450},
    {CallArea::I2, " i2", " Call area I 2 in corso.....", " - Call area I 2 - ", 2450},
    {CallArea::I3, " i3", " Call area I 3 in corso.....", " - Call area I 3 - ", 3450},
    {CallArea::IV3, " iv3", " Call area IV3 in corso.....", " - Call area IV3 - ", 3550},
    {CallArea::IN3, " in3", " Call area IN3 in corso.....", " - Call area IN3 - ", 3650},
    {CallArea::I4, " i4", " Call area I 4 in corso.....", " - Call area I 4 - ", 4650},
    {CallArea::I5, " i5", " Call area I 5 in corso.....", " - Call area I 5 - ", 5650},
    {CallArea::I6, " i6", " Call area I 6 in corso.....", " - Call area I 6 - ", 6650},
    {CallArea::I7, " i7", " Call area I 7 in corso.....", " - Call area I 7 - ", 7650},
    {CallArea::I8, " i8", " Call area I 8 in corso.....", " - Call area I 8 - ", 8650},
    {CallArea::I9, " it9", " Call area IT9 in corso.....", " - Call area IT9 - ", 9650},
    {CallArea::IS0, " is0", " Call area IS0 in corso.....", " - Call area IS0 - ", 9750},
    {CallArea::IX1, " ix1", " Call area IX1 in corso.....", " - Call area IX1 - ", 9850},
}};

// ExportBandCode, ExportRankingPath, BandText and the workbook must be set beforehand. A RunError
// ends here with a message and does not reach the caller, while ExportStopped is no RunError and
// passes through.
void ExcelWindow::ExportCallAreaRankings() {
    Bar1.set_max(14);
    Bar1.set_value(1);
    int line = 0;
    for (std::size_t i = 0; i < kCallAreas.size(); ++i) {
        const CallAreaSheet& area = kCallAreas[i];
        const int k = static_cast<int>(i) + 1;
        try {
            // The place number locates a failure in the message: reading the rows of I4 gives 4650
            // + 30 = 4680. Bases lie at least 100 apart and steps add at most 45, so areas cannot
            // overlap.
            line = area.line_base;
            LBL_stato.set_caption(BandText + area.progress);
            LBL_stato.refresh();
            // The stem's folder and the area's file name: stem + " - I 0 Classifica x call area " + month.
            AreaRankingPath = (fs::path(ExportRankingPath).parent_path() /
                               ranking::call_area_ranking_file_name(ExportBandCode, area.area, m_shared.CategoryMonth))
                                  .string();
            line = area.line_base + 20;
            // Opening comes before AddWorksheet, so an area without a file leaves no empty sheet
            // behind.
            base::open_for_reading(AreaRankingPath);
            ReadContestDate();
            AddWorksheet();
            const std::string name = ExportBandCode + area.sheet_suffix;
            sheet(NewSheetName).set_name(name);
            line = area.line_base + 25;
            RankingSheet = &sheet(name);
            RankingSheet->select();
            ExcelApp->active_window().set_display_gridlines(false);
            LayoutRankingColumns();
            RankingSheet->cells(3, 7).set_value("Per informazioni: " + m_app.platform.settings.contact);
            RankingSheet->cells(2, 1).set_value(BandText + area.subtitle + m_shared.MonthNameCapitalised + "  " +
                                                m_shared.ContestYear);
            FormatTitleRows();
            Macro3();
            WriteRankingHeadings();
            GridColumn = 1;
            // The increment comes first, so the file's header lands in row 4. The limit of 4997
            // lines then ends exactly at row 5000, the grid's last.
            SheetRow = 3;
            line = area.line_base + 30;
            for (std::string& text : base::read_rows(AreaRankingPath, CellGridTable::kRankingLines)) {
                ++SheetRow;
                ++GridColumn;
                m_shared.LogLineBuffer.set(static_cast<std::size_t>(SheetRow), std::move(text));
                ParseRankingLine();
                GridColumn = 1;
            }
            // Leaves out the header: ten lines end at row 13 and give 9 ranking rows.
            RankingRowCount = SheetRow - 4;
            line = area.line_base + 36;
            FormatTitleBlock();
            copy_grid_to_sheet();
            line = area.line_base + 35;
            BorderRankingTable();
            line = area.line_base + 40;
            WriteQsoErrorNote();
            RankingSheet->select();
            PaginateRankingSheet();
            WriteQsoErrorNote();
            line = area.line_base + 43;
            SetupRankingPage();
            line = area.line_base + 44;
            RankingSheet->select();
            ExcelApp->range("A1").select();
            // The grid is reused by the next area, which must not inherit longer rows from this
            // one.
            ClearCellGrid();
            line = area.line_base + 45;
            Bar1.set_value(k);
        } catch (const base::RunError& err) {
            // A missing file is normal for an area and just advances the bar, provided the place
            // number is still base + 20. Anything else stops the loop, leaving later areas
            // unbuilt.
            if ((err.number() == base::kFileNotFound || err.number() == base::kPathNotFound) &&
                line == area.line_base + 20) {
                Bar1.set_value(k);
                continue;
            }
            m_app.message(" errore imprevisto: " + std::to_string(err.number()) + " linea : " + std::to_string(line) +
                          " excel call area(1). Contatta l' autore del software_" + m_shared.VersionDisplay);
            return;
        }
    }
    LBL_stato.set_caption(" finito");
}

}  // namespace excel
