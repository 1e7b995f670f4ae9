// StatisticsSheet.cpp — the statistics sheet "2IT-STAT" from the band statistics file, and its
// block appended to the all-in-one sheet.
#include <algorithm>
#include <functional>

#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "excel/ExcelWindow.h"
#include "records/BandStatisticsFile.h"
#include "records/FileRows.h"

namespace excel {
namespace {

using namespace xl;

std::string cut(const std::string& line, int first, int last) {
    const std::size_t from = static_cast<std::size_t>(first - 1);
    if (from >= line.size()) return {};
    return line.substr(from, static_cast<std::size_t>(last - first + 1));
}

double number_of(const xl::Value& v) { return is_number(v) ? std::get<double>(v) : 0.0; }

}  // namespace

void ExcelWindow::BuildStatisticsSheet() {
    Application& app = *ExcelApp;
    const std::string mhz = m_app.profile.BandMhz;
    const std::string stat = statistics_sheet_name();
    int line = 0;
    // A statement of the builder: an Excel refusal (1004) skips it and the builder goes on.
    auto step = [&](int label, const std::function<void()>& body) {
        line = label;
        try {
            body();
        } catch (const base::RunError& err) {
            if (err.number() != 1004) throw;
        }
    };
    try {
        step(600, [&] { AddWorksheet(); });
        step(610, [&] { sheet(NewSheetName).set_name(stat); });
        step(615, [&] {
            RankingSheet = &sheet(stat);
            RankingSheet->select();
            app.active_window().set_display_gridlines(false);
        });
        step(620, [&] { show_progress(37, " stat " + mhz + " in corso"); });
        step(625, [&] { LayoutStatColumns(); });
        step(630, [&] { FormatStatTitle(); });
        step(635, [&] {
            // The month and the year two blanks apart (the month name carries a blank of its own).
            RankingSheet->range("A2").set_value("Categoria  " + mhz + "  MHz - " + base::rtrim(m_shared.MonthNameCapitalised) +
                                                "  " + m_shared.ContestYear);
            RankingSheet->range("G3").set_value("Statistica");
            RankingSheet->range("B4").set_value("Partecipazione per call area");
        });
        step(650, [&] { FormatStatSubtitle(); });
        step(655, [&] { WriteCallAreaTable(); });
        step(660, [&] {
            Range boxes = app.range("A10:AF14");
            boxes.set_horizontal_alignment(xlCenter);
            boxes.set_vertical_alignment(xlCenter);
            for (int r = 10; r <= 13; ++r)
                for (const char* pair : {"B%d:C%d", "I%d:J%d", "M%d:N%d"}) {
                    char address[16];
                    std::snprintf(address, sizeof address, pair, r, r);
                    app.range(address).set_merge_cells(true);
                }
        });
        step(670, [&] { DrawStatBoxes(); });
        step(670, [&] {
            static const char* const kLabels[][4] = {{"B10", "Log totali", "I10", "QRB totale"},
                                                     {"B11", "Qso totali", "I11", "Call on air"},
                                                     {"B12", "Qrb DX", "I12", "Call esteri"},
                                                     {"B13", "Qso DX", "I13", "Call italia"}};
            static const char* const kRight[][2] = {
                {"M10", "Locatori"}, {"M11", "Squares Totali"}, {"M12", "Field"}, {"M13", "Country Totali"}};
            for (int i = 0; i < 4; ++i) {
                RankingSheet->range(kLabels[i][0]).set_value(kLabels[i][1]);
                RankingSheet->range(kLabels[i][2]).set_value(kLabels[i][3]);
                RankingSheet->range(kRight[i][0]).set_value(kRight[i][1]);
            }
        });
        line = 690;
        StatisticsFilePath =
            (m_app.category_folder() / (m_app.profile.BandFilePrefix + "statistica.txt")).string();
        ExportRankingPath = StatisticsFilePath;
        line = 520;
        try {
            base::open_for_reading(StatisticsFilePath);
        } catch (const base::RunError& err) {
            if (err.number() != base::kFileNotFound && err.number() != base::kPathNotFound) throw;
            // The sheet ends here; the manager is told (it ended silently, and the export still
            // reported success).
            m_app.message(base::ansi(" File della statistica non trovato : ") + StatisticsFilePath + "\r Il foglio " +
                          stat + base::ansi(" resta senza i valori della statistica: calcola la statistica e ripeti."));
            SetupRankingPage();
            return;
        }
        step(530, [&] { read_statistics_values(); });
        step(535, [&] {
            // The stations on air that sent no log. The calls on air of an area count only calls
            // that begin with "I", its entrants go by the digit of their call, foreign ones too:
            // where the entrants are more, no station is missing, and the count stops at 0.
            for (int c = 2; c <= 15; ++c)
                RankingSheet->cells(6, c).set_value(std::max(0.0, number_of(RankingSheet->cells(8, c).value()) -
                                                                      number_of(RankingSheet->cells(7, c).value())));
            app.range("K10").select();
            app.selection().set_number_format("#,##0");
            RankingSheet = &sheet(stat);
            RankingSheet->select();
        });
        step(540, [&] { DrawSquareGrid(); });
        step(541, [&] { show_progress(38, " stat " + mhz + " squares in corso"); });
        step(542, [&] { ColourWorkedSquares(); });
        step(543, [&] { show_progress(39, " stat " + mhz + " DX in corso"); });
        step(5540, [&] { ColourDxSquare(); });
        step(5540, [&] { show_progress(40, " stat " + mhz + " Mappa italia in corso"); });
        step(545, [&] { DrawOutlineMap(); });
        step(545, [&] {
            show_progress(41, " stat " + mhz + " grafico in corso");
            ChartSourceAddress = "'" + stat + "'!$B$5:$O$8";
        });
        if (SI_graf.value()) step(546, [&] { Macro_grafico1(); });
        if (SI_testo.value()) step(547, [&] { WriteSquareActivityTable(); });
        step(554, [&] {
            app.columns("A:P").select();
            app.selection().insert(xlShiftToRight, xlFormatFromLeftOrAbove);
            app.columns("N:P").select();
            app.selection().delete_(xlShiftToLeft);
            app.range("N1:AC1").select();
        });
        // The sheet prints its block on one page: the block's print area and the ranking's page
        // setup (the original gave it neither, and it printed on four pages cut through the map).
        step(561, [&] {
            app.active_sheet().page_setup().set_print_area("$N$1:$AC$" + std::to_string(kStatisticsBlockHeight));
            SetupRankingPage();
        });
        const std::string all = all_sheet_name();
        int last = 0;
        step(565, [&] {
            RankingSheet = &sheet(all);
            RankingSheet->select();
        });
        step(570, [&] { last = app.cells(kMaxRows, 1).end(xlUp).row(); });
        step(575, [&] {
            app.rows(last + 1).select();
            app.active_window().h_page_breaks().add(app.active_cell());
            sheet(stat).select();
        });
        step(580, [&] {
            app.rows("1:" + std::to_string(kStatisticsBlockHeight)).select();
            app.selection().copy();
            app.range("N52").select();
            sheet(all).select();
            app.rows(std::to_string(last + 1) + ":" + std::to_string(last + kStatisticsBlockHeight)).select();
        });
        step(9370, [&] {
            app.active_sheet().paste();
            app.range("N" + std::to_string(last + kStatisticsBlockHeight)).select();
            show_progress(54, " stat " + mhz + " fatto");
        });
        int ranking_end = 0, block_end = 0;
        step(10500, [&] {
            sheet(all).select();
            ranking_end = app.cells(kMaxRows, 1).end(xlUp).row();
            block_end = app.cells(kMaxRows, 14).end(xlUp).row();
        });
        step(9410, [&] {
            app.active_sheet().page_setup().set_print_area("$A$1:$M$" + std::to_string(ranking_end) + ",$N$" +
                                                           std::to_string(ranking_end + 1) + ":$AC$" +
                                                           std::to_string(block_end));
            app.range("N" + std::to_string(block_end)).select();
        });
        // The page setup once the print area is set: the scale holds the block's page as well
        // as the ranking's (at the ranking's scale the block's last two rows printed apart).
        step(9410, [&] { SetupRankingPage(); });
    } catch (const base::RunError& err) {
        m_app.message(" errore imprevisto numero: " + std::to_string(err.number()) + " nella linea : " +
                      std::to_string(line) + " stat excel " + (m_app.profile.is_432() ? "3IT" : "2it") +
                      " Contatta l' autore del software_" + m_shared.VersionDisplay);
    }
}

// The values of the call-area table and of the number boxes, from the lines of the file. A count
// is read whole from its first digit, however many digits it has.
void ExcelWindow::read_statistics_values() {
    static const char* const kAreas[] = {"I 0", "IX1", "I 1", "I 2", "I 3", "IN3", "IV3",
                                         "I 4", "I 5", "I 6", "I 7", "I 8", "I 9", "IS0"};
    struct Key {
        const char* text;
        // first, last, trimmed, cell; a last column of 0 reads the value that starts at first
        std::vector<std::tuple<int, int, bool, const char*>> pieces;
    };
    static const std::vector<Key> kBoxes = {
        {"Log totali", {{16, 0, false, "D10"}}},
        {"Qso totali", {{16, 0, false, "D11"}}},
        {"QRB DX", {{16, 0, false, "D12"}}},
        {"QSO DX", {{16, 23, true, "D13"}, {24, 31, true, "E13"}, {36, 43, true, "F13"}, {48, 53, false, "G13"}}},
        {"QRB Totale", {{16, 0, false, "K10"}}},
        {"Call in aria", {{16, 0, false, "K11"}}},
        {"Call esteri", {{16, 0, false, "K12"}}},
        {"Call ita", {{16, 0, false, "K13"}}},
        {"Locatori", {{16, 0, false, "O10"}}},
        {"SQR. tot", {{16, 0, false, "O11"}}},
        {"Field", {{16, 0, false, "O12"}}},
        {"Paesi totali", {{16, 0, false, "O13"}}},
    };
    using records::band_statistics::kAreaDigitsFrom;
    using records::band_statistics::value_from;
    for (const std::string& text : records::read_rows(StatisticsFilePath, records::ProgramFile::StatisticsList)) {
        ++StatisticsLineIndex;
        for (int a = 0; a < 14; ++a)
            if (text.find(std::string("air ") + kAreas[a]) != std::string::npos)
                RankingSheet->cells(8, 2 + a).set_value(value_from(text, kAreaDigitsFrom));
        for (int a = 0; a < 14; ++a)
            if (text.find(std::string("ivi ") + kAreas[a]) != std::string::npos)
                RankingSheet->cells(7, 2 + a).set_value(value_from(text, kAreaDigitsFrom));
        for (const Key& key : kBoxes) {
            if (text.find(key.text) == std::string::npos) continue;
            for (const auto& [first, last, trimmed, cell] : key.pieces) {
                const std::string piece = last == 0 ? value_from(text, first) : cut(text, first, last);
                RankingSheet->range(cell).set_value(trimmed ? base::trim(piece) : piece);
            }
        }
    }
}

}  // namespace excel
