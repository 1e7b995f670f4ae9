// StatisticsLowerBlock.cpp — what the statistics sheet draws over and below its grid: the outline
// map of Italy, and in rows 39 to 51 either the column chart of the call-area table or the tables
// of activity per square.
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "excel/ExcelWindow.h"
#include "excel/OutlineMapNodes.h"
#include "excel/StatisticsCells.h"
#include "records/BandStatisticsFile.h"
#include "records/FileRows.h"

namespace excel {
namespace {

using namespace xl;

// Excel colours hold red in the lowest byte, then green, then blue, and these are kept as negative
// numbers: 176 * 256 + 240 * 65536 = 15773696, less 16777216, gives -1003520.
constexpr long kLightBlue = -1003520;   // RGB(0, 176, 240)
constexpr long kBlue = -65536;          // RGB(0, 0, 255)
constexpr double kLightTint = 0.799981688894314;

// The squares of the three blocks of the activity tables, from column B on.
const char* const kActivitySquares[3][15] = {
    {"JN35", "JN34", "JN33", "JN46", "JN45", "JN44", "JN43", "JN41", "JN40", "JN56", "JN55", "JN54", "JN53", "JN52", "JN51"},
    {"JN66", "JN65", "JN64", "JN63", "JN62", "JN61", "JN60", "JN72", "JN71", "JN70", "JN81", "JN80", "JN90", "JN67", nullptr},
    {"JM49", "JM48", "JM68", "JM67", "JM66", "JM65", "JM79", "JM78", "JM77", "JM76", "JM89", "JM88", "JM87", "JM99", "JM56"},
};
// Each block takes three rows from its name row on: names, logs, QSOs. Rows 43 and 47 stay empty
// between the blocks, and the last block ends at row 50, just above the note in row 51.
constexpr int kActivityNameRows[3] = {40, 44, 48};

void legend_font(FontRef f, long color, int theme) {
    f.set_name("Arial");
    f.set_font_style("Normale");
    f.set_size(8);
    f.set_strikethrough(false);
    f.set_superscript(false);
    f.set_subscript(false);
    f.set_outline_font(false);
    f.set_shadow(false);
    f.set_underline(xlUnderlineStyleNone);
    // A theme of 0 means that the literal colour counts; with any other theme the colour argument
    // is ignored, which is why callers pass 0 for it.
    if (theme != 0)
        f.set_theme_color(theme);
    else
        f.set_color(color);
    f.set_tint_and_shade(0);
    f.set_theme_font(xlThemeFontNone);
}

}  // namespace

// ---- outline map ----------------------------------------------------------------------------

// Two closed freeforms over the grid, without fill. A node or setting that the sheet refuses
// (1004) is left out; any other failure ends the drawing quietly.
void ExcelWindow::DrawOutlineMap() {
    Application& app = *ExcelApp;
    // One step: true to go on, false when the drawing ends here.
    auto step = [](const std::function<void()>& body) {
        try {
            body();
            return true;
        } catch (const base::RunError& err) {
            // Error 1004 counts as success, so one refused node or setting does not stop the
            // outline.
            return err.number() == 1004;
        }
    };
    for (const Outline& outline : OutlineMapNodes()) {
        std::optional<FreeformBuilder> builder;
        try {
            // Here even a 1004 ends the drawing, because without a builder there is nothing to add
            // nodes to. Outlines finished earlier stay on the sheet.
            builder.emplace(app.active_sheet().shapes().build_freeform(msoEditingAuto, outline.start.x, outline.start.y));
        } catch (const base::RunError&) {
            return;
        }
        for (const OutlineNode& n : outline.nodes) {
            const OutlinePoint* p = n.points;
            const bool go_on = step([&] {
                // A curve segment reads three points of the node, a line segment only the first.
                if (n.segment == msoSegmentCurve)
                    builder->add_nodes(msoSegmentCurve, msoEditingAuto, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
                else
                    builder->add_nodes(msoSegmentLine, msoEditingAuto, p[0].x, p[0].y);
            });
            if (!go_on) return;
        }
        // The new shape is selected because the three settings below reach it through the
        // application's selection, not through a reference.
        if (!step([&] { builder->convert_to_shape().select(); })) return;
        builder.reset();
        if (!step([&] { app.selected_shape().fill().visible = false; })) return;
        if (!step([&] { app.selected_shape().line().visible = true; })) return;
        if (!step([&] { app.selected_shape().line().weight = outline.line_weight; })) return;
    }
}

// ---- activity tables ------------------------------------------------------------------------

void ExcelWindow::WriteSquareActivityTable() {
    Application& app = *ExcelApp;
    using statistics::EdgeSetting;
    const EdgeSetting thin_left{xlEdgeLeft, xlContinuous, -1, 0, xlThin};
    const EdgeSetting thin_right{xlEdgeRight, xlContinuous, -1, 0, xlThin};
    for (int b = 0; b < 3; ++b) {
        const int r = kActivityNameRows[b];
        const std::string rows = std::to_string(r);
        // With r = 40 this is A40:P42, the whole block. The outer frame and the inner hairlines
        // are set first, so the thin edges set below replace them where they meet.
        app.range("A" + rows + ":P" + std::to_string(r + 2)).select();
        for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight})
            statistics::set_edges(app.selection(), {{edge, xlContinuous, -1, xlAutomatic, 0}});
        for (int edge : {xlInsideVertical, xlInsideHorizontal})
            statistics::set_edges(app.selection(), {{edge, xlContinuous, kLightBlue, statistics::kNoIndex, xlHairline}});

        RankingSheet->cells(r, 1).set_value("Squares");
        // The second block lists 14 squares, so its null entry leaves P44 without a name.
        for (int c = 0; c < 15; ++c)
            if (kActivitySquares[b][c]) RankingSheet->cells(r, 2 + c).set_value(kActivitySquares[b][c]);
        RankingSheet->cells(r + 1, 1).set_value("LOG da ");
        RankingSheet->cells(r + 2, 1).set_value("QSO con");

        app.range("A" + rows + ":A" + std::to_string(r + 2)).select();
        statistics::set_edges(app.selection(), {thin_left});
        statistics::solid_fill(app.selection(), 0, xlThemeColorAccent6, kLightTint);
        statistics::set_edges(app.selection(), {thin_right});

        // The name row is filled after column A, and the corner cell belongs to both ranges: A40
        // ends with the colour of the name row.
        app.range("A" + rows + ":P" + rows).select();
        statistics::set_edges(app.selection(), {thin_left});
        statistics::solid_fill(app.selection(), 0, xlThemeColorAccent2, kLightTint);
        statistics::set_edges(app.selection(), {{xlEdgeBottom, xlContinuous, -1, 0, xlThin}});
    }
    // One pass formats all three blocks together with the empty rows between them.
    app.range("A40:P50").select();
    app.selection().font().set_name("Arial");
    app.selection().font().set_size(8);
    app.selection().set_horizontal_alignment(xlCenter);
    app.selection().set_vertical_alignment(xlCenter);
    app.selection().set_wrap_text(false);

    // Any earlier merge is undone before the row is merged again. The active cell of the selection
    // is then A39, the cell that holds the text of the merged title.
    app.range("A39:P39").select();
    statistics::merge_group_alignment(app.selection(), xlBottom);
    app.selection().set_merge_cells(false);
    app.selection().merge();
    app.active_cell().set_formula_r1c1(base::ansi("Attività dai singoli squares"));
    app.range("A39:P39").select();
    app.selection().font().set_color(kBlue);
    app.selection().font().set_tint_and_shade(0);

    app.range("A51").select();
    // Both calls write through RankingSheet by row and column, so they depend neither on the
    // current selection nor on the names already being in the cells.
    FillSquareLogCounts();
    FillSquareQsoCounts();

    app.range("A51:P51").select();
    statistics::merge_group_alignment(app.selection(), xlBottom);
    app.selection().set_merge_cells(false);
    app.selection().merge();
    app.active_cell().set_formula_r1c1(
        "LOG da = il numero di log ricevuti da om di quello squares                QSO con = il numero di tutti i qso "
        "effettuati con quello squares");
    const Range a51 = app.active_cell();
    // Start and length count characters of the note above: 1 to 6 is "LOG da", 7 to 73 its
    // explanation with most of the blanks, 74 to 81 the last blank and "QSO con", 82 to 138 the
    // rest. A change to the wording or to the number of blanks needs new positions here.
    legend_font(a51.characters(1, 6).font(), kBlue, 0);
    legend_font(a51.characters(7, 67).font(), 0, xlThemeColorLight1);
    legend_font(a51.characters(74, 8).font(), kBlue, 0);
    legend_font(a51.characters(82, 57).font(), 0, xlThemeColorLight1);
    app.range("A51:P51").select();
}

// The counts of one kind of line ("Log da sqr" or "Attivi da") into the count row of each listed
// square's block (41, 45, 49 for logs; 42, 46, 50 for QSOs). The count is read whole from its
// first digit, however many digits it has.
void ExcelWindow::fill_square_counts(const char* key, int row_offset) {
    // The file is read again on each call, once for the logs and once for the QSOs.
    for (const std::string& line : records::read_rows(StatisticsFilePath, records::ProgramFile::StatisticsList)) {
        if (!base::contains(line, key)) continue;
        const std::string square = base::mid(line, 12, 4);
        const std::string count = records::band_statistics::value_from(line, records::band_statistics::kAreaDigitsFrom);
        // The square is looked up in the fixed table, not on the sheet. JN45 is entry 4 of the
        // first block, so its count goes to column F, row 41 for logs or 42 for QSOs. A square
        // that is not listed is passed over, and a repeated one keeps the last count read.
        for (int b = 0; b < 3; ++b)
            for (int c = 0; c < 15; ++c)
                if (kActivitySquares[b][c] && square == kActivitySquares[b][c])
                    RankingSheet->cells(kActivityNameRows[b] + row_offset, 2 + c).set_value(count);
    }
}

// The offsets must match the rows that WriteSquareActivityTable labels "LOG da " and "QSO con".
void ExcelWindow::FillSquareLogCounts() { fill_square_counts("Log da sqr", 1); }
void ExcelWindow::FillSquareQsoCounts() { fill_square_counts("Attivi da", 2); }

// ---- column chart ---------------------------------------------------------------------------

// The clustered column chart of the call-area table over A39:P50, and its legend cells in row 51.
// A failure saves the workbook under an emergency name in the program folder and says so.
void ExcelWindow::Macro_grafico1() {
    Application& app = *ExcelApp;
    // Holds the number of the step in progress. It is declared outside the try block so that the
    // error message can name the step that failed.
    int line = 100;
    try {
        app.range("B5:O8").select();
        line = 101;
        app.active_sheet().shapes().add_chart().select();
        line = 102;
        // BuildStatisticsSheet sets ChartSourceAddress just before this call; it names the sheet
        // and the range B5:O8 explicitly.
        app.active_chart().set_source_data(app.range(ChartSourceAddress));
        line = 103;
        app.active_chart().set_chart_type(xlColumnClustered);
        line = 210;
        app.active_chart().delete_legend();
        // The title is switched on and removed twice, each pass with its own step numbers; the
        // chart ends without a title.
        for (int round = 0; round < 2; ++round) {
            line = round == 0 ? 220 : 533;
            app.active_chart().set_element(msoElementChartTitleAboveChart);
            line = round == 0 ? 532 : 536;
            app.active_chart().delete_title();
        }
        line = 630;
        const Range target = app.range("A39:P50");
        line = 640;
        // Takes the first chart of the sheet, so the sheet must hold no other chart before this
        // one is added.
        Shape& frame = app.active_sheet().chart_objects(1);
        line = 652;
        // Position and size are read from the cells, so the frame follows the column widths and
        // row heights in force at this moment.
        frame.set_top(target.cells(1, 1).top());
        line = 653;
        frame.set_left(target.cells(1, 1).left());
        line = 654;
        frame.set_width(target.width());
        line = 655;
        frame.set_height(target.height());
        line = 820;
        app.active_chart().set_element(msoElementDataLabelOutSideEnd);
        line = 830;
        // Moves the selection from the chart back to a cell before the legend cells are formatted.
        app.range("P50").select();
        struct LegendCell {
            const char* range;
            long color;
            const char* text;
            bool white, bold;
            int first_line;
        };
        // The step numbers run on without overlap: the first cell uses 832 to 842, the second,
        // which is also bold, 844 to 856, the third 858 to 864, and 866 follows the loop. Another
        // step in the loop would need new first numbers.
        static const LegendCell kLegend[] = {{"K51:P51", 12611584, "LOG non pervenuti", true, false, 832},
                                             {"F51:J51", 3243501, "LOG inviati", true, true, 844},
                                             {"A51:E51", 12566463, "Log totali", false, false, 858}};
        for (const LegendCell& cell : kLegend) {
            line = cell.first_line;
            app.range(cell.range).select();
            line += 2;
            statistics::merge_group_alignment(app.selection(), xlBottom);
            app.selection().set_merge_cells(true);
            line += 2;
            statistics::solid_fill(app.selection(), cell.color);
            line += 2;
            // The text goes in after the merge, into the active cell, which is the first cell of
            // the range.
            app.active_cell().set_formula_r1c1(cell.text);
            if (cell.white) {
                line += 2;
                app.range(cell.range).select();
                line += 2;
                app.selection().font().set_theme_color(xlThemeColorDark1);
                app.selection().font().set_tint_and_shade(0);
            }
            if (cell.bold) {
                line += 2;
                app.selection().font().set_bold(true);
            }
        }
        line = 866;
        app.range("A52:C52").select();
    } catch (const base::RunError& err) {
        // SaveName is a member, so the emergency name replaces the one it held before.
        SaveName = m_app.profile.BandMhz + "_Grafico_Non_terminato_" + time_stamp();
        // A refused emergency save is told with the chart's failure (the builder passes over a
        // refusal of the application, so it used to go unsaid).
        std::string unsaved;
        // The inner try keeps a failed save from hiding the chart's own error, which is still
        // reported below.
        try {
            save_in_program_folder(SaveName);
        } catch (const base::RunError& save) {
            // The path carried by the exception is preferred; without one, the path is built from
            // the program folder and the emergency name.
            const std::string file = save.written_path().empty()
                                         ? (m_app.program_folder() / (SaveName + ".xlsx")).string()
                                         : save.written_path();
            unsaved = " \r salvataggio di emergenza non riuscito" + base::written_path_note(file);
        }
        // The error is not thrown again, so BuildStatisticsSheet goes on with its next steps after
        // the message.
        m_app.message(" ERRORE GRAFICO. \r file non terminato per errore creazione grafico \r \r \r errore numero: " +
                      std::to_string(err.number()) + " nella linea : " + std::to_string(line) +
                      " modulo grafico excel    ver_" + m_shared.VersionDisplay + unsaved);
    }
}

}  // namespace excel
