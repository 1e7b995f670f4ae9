// StatisticsGrid.cpp — the grid of locator squares of the statistics sheet, its totals row, the
// worked squares in yellow and the two squares of the longest QSO in red.
#include <algorithm>

#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "excel/ExcelWindow.h"
#include "excel/StatisticsCells.h"
#include "records/FileRows.h"

namespace excel {
namespace {

using namespace xl;
using statistics::EdgeSetting;

constexpr long kLightBlue = -1003520;   // RGB(0, 176, 240)
constexpr long kRed = -16776961;        // RGB(255, 0, 0)

constexpr EdgeSetting thin(int index) { return {index, xlContinuous, -1, 0, xlThin}; }
constexpr EdgeSetting hairline(int index) { return {index, xlContinuous, kLightBlue, statistics::kNoIndex, xlHairline}; }
constexpr EdgeSetting red(int index) { return {index, xlContinuous, kRed, statistics::kNoIndex, xlMedium}; }

std::optional<double> number_in(const Value& v) {
    if (is_number(v)) return std::get<double>(v);
    return std::nullopt;
}

}  // namespace

void ExcelWindow::BorderSquareBlock() {
    Range s = ExcelApp->selection();
    for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight})
        statistics::set_edges(s, {{edge, xlContinuous, -1, 0, 0}});
}

void ExcelWindow::DrawSquareGrid() {
    Application& app = *ExcelApp;
    app.range("K15").activate();
    app.selection().set_row_height(16);

    app.range("A18:P37").select();
    for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight})
        statistics::set_edges(app.selection(), {{edge, xlContinuous, -1, xlAutomatic, 0}});
    statistics::set_edges(app.selection(), {hairline(xlInsideVertical), hairline(xlInsideHorizontal)});
    for (const char* field_row : {"A22:P22", "A32:P32"}) {
        app.range(field_row).select();
        statistics::set_edges(app.selection(), {thin(xlEdgeLeft), hairline(xlEdgeTop), red(xlEdgeBottom),
                                                thin(xlEdgeRight), hairline(xlInsideVertical)});
    }
    app.range("C18:C37").select();
    statistics::set_edges(app.selection(), {hairline(xlEdgeLeft), thin(xlEdgeTop), thin(xlEdgeBottom), red(xlEdgeRight)});
    app.range("N18:N37").select();
    statistics::set_edges(app.selection(), {red(xlEdgeLeft), thin(xlEdgeTop), thin(xlEdgeBottom), hairline(xlEdgeRight)});

    app.range("A18:P37").select();
    app.selection().set_row_height(17);
    for (int r = 18; r <= 37; ++r)
        for (int c = 1; c <= 16; ++c) RankingSheet->cells(r, c).set_value(Value{statistics::square_name(r, c)});
    app.range("A18:P37").select();
    app.selection().font().set_name("Arial");
    app.selection().font().set_size(7);
    app.selection().set_horizontal_alignment(xlCenter);
    app.selection().set_vertical_alignment(xlCenter);
    app.selection().set_wrap_text(false);

    app.range("A17:P17").select();
    app.selection().merge();
    statistics::merge_group_alignment(app.selection(), xlCenter);
    app.active_cell().set_formula_r1c1(base::ansi(
        "Mappa degli squares collegati, in rosso gli squares del qso DX (se il DX è fuori mappa, non è visibile)"));

    // Totals row: Italian calls on the air against the logs received. With no Italian call the
    // two ratios stay empty and the row is finished all the same. The logs count foreign entrants
    // too: where they are more than the Italian calls, every call sent its log, and the calls
    // without a log stop at 0 (their share at 0 %, the share of the logs at 100 %).
    Worksheet& s = *RankingSheet;
    app.range("A52:C52").merge();
    s.range("A52").set_value("Totali call Italia in aria");
    s.range("D52").set_value(s.range("K13").value());
    app.range("F52:G52").merge();
    s.range("F52").set_value("Log pervenuti");
    s.range("H52").set_value(s.range("D10").value());
    const double calls = number_in(s.range("D52").value()).value_or(0);
    const double sent = std::min(number_in(s.range("H52").value()).value_or(0), calls);
    app.range("I52:J52").merge();
    if (calls != 0) s.range("I52").set_value(sent / calls);
    s.range("I52").set_number_format("0.0%");
    app.range("L52:M52").merge();
    s.range("L52").set_value("Log non pervenuti");
    s.range("N52").set_value(std::max(0.0, calls - sent));
    app.range("O52:P52").merge();
    if (calls != 0) s.range("O52").set_value((calls - sent) / calls);
    s.range("O52").set_number_format("0.0%");
    for (const char* block : {"A52:E52", "F52:J52", "K52:P52"}) {
        app.range(block).select();
        BorderSquareBlock();
    }
    app.range("A54").select();
}

// Every square of a "Squares" line of the statistics file that stands on the grid turns yellow.
// Any failure ends the colouring quietly; the builder goes on.
void ExcelWindow::ColourWorkedSquares() {
    try {
        std::vector<std::string> squares;
        StatisticsLineIndex = 1;
        for (const std::string& line : records::read_rows(StatisticsFilePath, records::ProgramFile::StatisticsList))
            if (base::contains(line, "Squares")) squares.push_back(base::mid(line, 16, 4));
        for (const std::string& square : squares)
            if (const auto cell = statistics::square_cell(square))
                RankingSheet->cells(cell->first, cell->second).interior().set_color_index(6);
    } catch (const base::RunError&) {
    }
}

// The two squares of the "QSO DX" line (the last one in the file) turn red where they stand on the
// grid. Both squares are read afresh at every build: a file without the line marks nothing.
void ExcelWindow::ColourDxSquare() {
    DxOwnSquare.clear();
    DxWorkedSquare.clear();
    StatisticsLineIndex = 0;
    for (const std::string& line : records::read_rows(StatisticsFilePath, records::ProgramFile::StatisticsList)) {
        ++StatisticsLineIndex;
        if (!base::contains(line, "QSO DX")) continue;
        DxOwnSquare = base::mid(line, 16, 4);
        DxWorkedSquare = base::mid(line, 48, 4);
    }
    struct Block {
        const char* field;
        int first_row, last_row, first_col, last_col;
    };
    static const Block kBlocks[] = {{"IO", 18, 22, 1, 3},  {"JO", 18, 22, 4, 13},  {"KO", 18, 22, 14, 16},
                                    {"IN", 23, 32, 1, 3},  {"JN", 23, 32, 4, 13},  {"KN", 23, 32, 14, 16},
                                    {"IM", 33, 37, 1, 3},  {"JM", 33, 37, 4, 13},  {"KM", 33, 37, 14, 16}};
    for (const Block& b : kBlocks) {
        if (base::left(DxOwnSquare, 2) != b.field && base::left(DxWorkedSquare, 2) != b.field) continue;
        for (int r = b.first_row; r <= b.last_row; ++r)
            for (int c = b.first_col; c <= b.last_col; ++c) {
                const Value v = RankingSheet->cells(r, c).value();
                if (!std::holds_alternative<std::string>(v)) continue;
                const std::string& name = std::get<std::string>(v);
                if (name == DxOwnSquare || name == DxWorkedSquare)
                    RankingSheet->cells(r, c).interior().set_color(255);
            }
    }
}

}  // namespace excel
