// MapRun.cpp — the map run of the graphic frame ("no cls map", menu "Esegui"): the band's worked
// locators, the entrants and the worked squares as dots on the chosen map, the counts per field,
// the monthly and yearly squares lists, the field lines; and "squares old", the squares of this
// month beside those of the earlier months.
#include <cmath>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "maps/FieldLines.h"
#include "records/FileRows.h"
#include "stats/MapFrame.h"
#include "stats/YearSquaresList.h"
#include "ui/TextMetrics.h"

namespace stats {
namespace {

using maps::Map;

// The rows of the count table.
constexpr std::array<const char*, 12> kCountFields = {"KP", "JP", "IP", "IO", "JO", "KO",
                                                      "IN", "JN", "KN", "IM", "JM", "KM"};

struct BandRow {
    const char* combo;
    const char* locator_file;
    const char* square_file;
    const char* label;
    const char* prefix;
};
constexpr BandRow kBands[] = {
    {"144", "144loc_nodoppi.txt", "144sqr_144.txt", "144M", "XA  144 "},
    {"432", "432loc_nodoppi.txt", "432sqr_432.txt", "432M", "XB  432 "},
    {"1296", "1k3loc_nodoppi.txt", "1k3sqr_1k3.txt", "1296", "XC  1K3 "},
    {"2320", "2K3loc_nodoppi.txt", "2K3sqr_2K3.txt", "2320", "XD  2K3 "},
    {"5760", "5K7loc_nodoppi.txt", "5K7sqr_5K7.txt", "5760", "XE  5K7 "},
    {"10 G", "10Gloc_nodoppi.txt", "10Gsqr_10G.txt", "10 G", "XF  10G "},
    {"24 G", "24Gloc_nodoppi.txt", "24Gsqr_24G.txt", "24 G", "XG  24G "},
    {"50", "76Gloc_nodoppi.txt", "76Gsqr_76G.txt", " 50M", "XH  50M "},
    {"1EC", "76Gloc_nodoppi.txt", "76Gsqr_76G.txt", " 1EC", "XI  1EC "},
};

constexpr int kLastPlotIndex = 32767;  // the counter of the original was 16 bits wide

const ui::Color kYellow = ui::colors::kYellow, kRed = ui::colors::kRed, kBlue = ui::colors::kBlue,
                kGreen = ui::colors::kGreen, kBlack = ui::colors::kBlack;

bool is_map13(Map m) { return m == Map::Map1 || m == Map::Map2 || m == Map::Map3; }

// Whether both field letters of a square or locator are letters of the map's grid: a point the
// map does not cover is counted but not drawn (the projections would leave a stale place).
bool covered(Map map, std::string_view text) {
    const maps::Grid& g = maps::grid_of(map);
    return text.size() >= 2 && maps::x_origin(g, text[0]) && maps::y_origin(g, text[1]);
}

// The lines of a file of the contest data folder; a missing name is a missing file. The lists of
// locators and squares that the statistics write hold the locators of the QSOs as logged
// (records::ProgramFile::StatisticsList); the yearly list and its snapshots are Map 7's own
// (records::ProgramFile::YearSquares: a control byte in a square is none the program wrote, as a
// lone LF is none).
std::vector<std::string> lines_of(const std::filesystem::path& folder, const std::string& name,
                                  records::ProgramFile file = records::ProgramFile::StatisticsList) {
    if (name.empty()) throw base::RunError(base::kFileNotFound, "no file name");
    return records::read_rows(base::resolve(folder, name), file);
}

}  // namespace

std::filesystem::path MapFrame::data_file(const std::string& name) const {
    return base::resolve(m_app.shared.ContestDataFolder, name);
}

void MapFrame::dot(double x, double y, int radius, ui::Color fill, ui::Color outline, double aspect) {
    Picture1.draw([&](ui::Image& im) {
        im.set_fill(fill);
        im.circle(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), radius, outline, aspect);
    });
}

int MapFrame::next_slot() {
    if (plot.PlotIndex >= kLastPlotIndex) throw base::RunError(base::kOverflow, "overflow");
    return ++plot.PlotIndex;
}

void MapFrame::count_field(std::string_view locator) {
    for (std::size_t i = 0; i < kCountFields.size(); ++i)
        if (locator.substr(0, 2) == kCountFields[i]) ++FieldCounts[i];
}

void MapFrame::show_counts() {
    FieldCountTotal = 0;
    for (int c : FieldCounts) FieldCountTotal += c;
    for (int row = 0; row <= 12; ++row) {
        Grid_field.set_cell_alignment(row, 1, ui::Alignment::Center);
        Grid_field.set_cell_text(row, 1, std::to_string(row < 12 ? FieldCounts[static_cast<std::size_t>(row)] : FieldCountTotal));
    }
    set_count_caption("Squares collegati = " + std::to_string(FieldCountTotal));
}

void MapFrame::set_count_caption(const std::string& text) {
    squares_collegati.set_text(text);
    squares_collegati.set_width(ui::px(ui::text_width(squares_collegati.font(), text) + 4));
}

void MapFrame::choose_band() {
    const std::string combo = frequenza.text();
    for (const BandRow& b : kBands) {
        // The 432 MHz program knows its own band alone.
        if (m_app.profile.is_432() && std::string_view(b.combo) != "432") continue;
        if (combo == b.combo) {
            MapLocatorFile = b.locator_file;
            MapSquareFile = b.square_file;
            MapBandLabel = b.label;
            MapBandPrefix = b.prefix;
        }
    }
}

void MapFrame::esegui_Click() {
    int place = 0;
    try {
        List1.clear();
        List2.clear();
        choose_band();
        FieldCounts.fill(0);
        show_counts();
        if (Check_tutti.is_checked()) locator_phase(place);
        if (Check_part.is_checked()) entrant_phase(place);
        squares_step(place);
        if (check_Field.is_checked()) {
            place = 3100;
            field_lines_step();
        }
    } catch (const base::RunError& e) {
        // A file of the category that is missing; a write the disk refused names its file.
        if (!e.is_write_failure() && (e.number() == base::kFileNotFound || e.number() == base::kPathNotFound))
            m_app.dialogs.message(" Nessun log su questa frequenza ");
        else
            m_app.dialogs.message(base::unexpected_error_message(e, place, "     Contatta il fornitore del software", ""));
    }
}

void MapFrame::locator_phase(int& place) {
    place = 400;
    const Map map = chosen_map();
    plot.PlotIndex = 0;
    titolo.set_text("Locator on air");
    const bool big = map == Map::Map6, green = map == Map::Map6 || map == Map::Map7;
    for (const std::string& line : lines_of(m_app.shared.ContestDataFolder, MapLocatorFile)) {
        int slot = next_slot();
        plot.PlotLocators[static_cast<std::size_t>(slot)] = line;
        maps::LocatorToMap(map, plot);
        if (covered(map, line)) dot(plot.PlotX, plot.PlotY, big ? 3 : 2, green ? kGreen : kYellow, green ? kBlack : kRed);
        count_field(line);
    }
    show_counts();
}

void MapFrame::entrant_phase(int& place) {
    place = 400;
    const Map map = chosen_map();
    const auto& profile = m_app.profile;
    const bool own_band = frequenza.text() == profile.BandMhz;
    Lista_partecipanti.clear();
    FieldCounts.fill(0);
    FieldCountTotal = 0;
    plot.PlotIndex = 0;
    titolo.set_text("Partecip. in");
    place = 410;
    // Another band than the program's own names no category: its entrants file is sought in the
    // contest data folder itself.
    std::filesystem::path folder = m_app.shared.ContestDataFolder;
    std::string code;
    if (own_band) {
        code = profile.BandCode;
        folder = base::resolve(folder, code);
    }
    for (const std::string& line : records::read_rows(base::resolve(folder, code + " partecipanti.par"), records::CategoryFile::Entrants)) {
        int slot = next_slot();
        if (own_band && base::mid(line, 20, 3) == profile.BandCode)
            Lista_partecipanti.add_item(base::pad_or_cut(base::left(line, 12), 12) + base::mid(line, 20, 3));
        if (base::mid(line, 24, 4) == MapBandLabel) {
            std::string locator = base::mid(line, 13, 6);
            plot.PlotLocators[static_cast<std::size_t>(slot)] = locator;
            maps::LocatorToMap(map, plot);
            if (covered(map, locator)) dot(plot.PlotX, plot.PlotY, 2, kRed, kBlue);
            count_field(locator);
        }
    }
    show_counts();
}

void MapFrame::squares_step(int& place) {
    place = 410;
    if (!check_squares.is_checked()) return;
    const Map map = chosen_map();
    const std::filesystem::path folder = m_app.shared.ContestDataFolder;
    const std::string month = base::lower(m_app.shared.CategoryMonth);
    const std::string year_name = year_squares_list_name(MapBandPrefix);
    const std::string snapshot_name = MapBandPrefix + " Squares_anno_prima_di_" + month + ".ann";
    const std::string month_name = MapBandPrefix + " Squares_" + month + ".sqr";
    std::vector<std::string> month_squares;  // Map 7: the month's squares, for the yearly list
    // A yearly list of another year is another contest's file: told, naming it, and nothing is
    // copied from it, merged into it or written beside it (no month's list either: it would date
    // the list as this year's). The squares of the month are still drawn and counted.
    const std::optional<std::string> other_year =
        year_squares_list_of_other_year(folder, MapBandPrefix, m_app.shared.CategoryMonth);
    auto tell_other_year = [&] {
        squares_old.set_text("");
        m_app.dialogs.message(other_year_squares_message(base::resolve(folder, year_name), *other_year,
                                                         base::trim(m_app.shared.CategoryMonth)));
    };

    auto draw_squares = [&](int radius, auto centre) {
        FieldCounts.fill(0);
        FieldCountTotal = 0;
        plot.PlotIndex = 0;
        titolo.set_text("Square in");
        std::vector<std::string> squares = lines_of(folder, MapSquareFile);
        for (const std::string& line : squares) {
            int slot = next_slot();
            plot.PlotLocators[static_cast<std::size_t>(slot)] = line;
            centre(plot);
            if (covered(map, line)) dot(plot.PlotX, plot.PlotY, radius, kYellow, kRed);
            count_field(line);
        }
        show_counts();
        return squares;
    };

    if (is_map13(map)) {
        place = 430;
        draw_squares(7, maps::SquareCentreMap13);
    } else if (map == Map::Map5) {
        place = 431;
        draw_squares(5, maps::SquareCentreMap5);
    } else if (map == Map::Map7) {
        place = 431;
        squares_old.set_enabled(true);
        // Nothing is written from a list that is none the program wrote (the month's squares,
        // the yearly list): both are tested before the snapshot, the month's list or the merge.
        // The month's squares go into the yearly list, whose fields are the program's own.
        for (const std::string& name : {MapSquareFile, year_name})
            if (!name.empty() && base::file_exists(folder, name))
                base::check_rows(base::resolve(folder, name), records::rows_of(records::ProgramFile::YearSquares).rule);
        if (other_year) {
            place = 4431;
            draw_squares(5, maps::SquareCentreMap7);
            tell_other_year();
            return;
        }
        place = 2900;
        if (!base::file_exists(folder, snapshot_name)) {
            place = 3000;
            if (base::file_exists(folder, year_name)) {
                base::copy_file_bytes(base::resolve(folder, year_name), base::resolve(folder, snapshot_name));
            } else {
                m_app.dialogs.message(" la lista degli squares dei mesi precedenti non esiste. verr" + base::ansi("à") +
                                      " creata una lista a partire dal mese in corso \r oppure trasporta la lista "
                                      "annuale del mese scorso nella directory di questo mese.   XA-B-C....   "
                                      "Squares_anno.ann)");
                place = 3010;
                // No snapshot is made: the month's next run takes the yearly list the manager
                // brings in, as the message asks.
                base::rewrite_lines(base::resolve(folder, year_name), {});
            }
        }
        place = 4431;
        month_squares = draw_squares(5, maps::SquareCentreMap7);
        for (const std::string& sq : month_squares) List2.add_item(sq);
        base::rewrite_lines(base::resolve(folder, month_name), List2.items());
    }
    // Maps 4 and 6 draw and count nothing; the yearly list is merged on every map. On Map 7 the
    // month's squares join it in the same replacement (a yearly list removed by hand starts
    // anew), so that a failed write leaves the list as it was. A missing list is an empty one:
    // on the other maps nothing is merged (and no list made, so that Map 7 still asks for last
    // month's) and the run goes on to its field lines.
    List1.clear();
    List2.clear();
    place = 3100;
    const bool have_year = base::file_exists(folder, year_name);
    if (!have_year && map != Map::Map7) {
        squares_old.set_text("");  // as the merge of an empty list gives it
        return;
    }
    if (other_year) {
        tell_other_year();
        return;
    }
    std::vector<std::string> year = have_year ? lines_of(folder, year_name, records::ProgramFile::YearSquares) : std::vector<std::string>{};
    year.insert(year.end(), month_squares.begin(), month_squares.end());
    for (const std::string& line : year) List1.add_item(line);
    std::vector<std::string> kept;
    for (const std::string& line : List1.items())
        if (kept.empty() || kept.back() != line) kept.push_back(line);
    base::rewrite_lines(base::resolve(folder, year_name), kept);
    squares_old.set_text(kept.empty() ? std::string() : std::to_string(kept.size()));
}

void MapFrame::field_lines_step() {
    const Map map = chosen_map();
    auto draw = [&](const std::vector<maps::Line>& lines, ui::Color c) {
        Picture1.draw([&](ui::Image& im) {
            for (const maps::Line& l : lines) im.line(l.x1, l.y1, l.x2, l.y2, c);
        });
    };
    if (is_map13(map)) {
        draw(maps::field_borders_map13(), kRed);
        if (Nome_FLD.is_checked()) ShowFieldLabels();
    } else if (map == Map::Map5) {
        draw(maps::square_columns_map5(), kGreen);
        draw(maps::field_borders_map5(), kBlue);
    }
}

void MapFrame::squares_old_Click() {
    try {
        if (frequenza.text() == m_app.profile.BandMhz) {
            MapSquareFile = m_app.profile.BandMhz + "sqr_" + m_app.profile.BandMhz + ".txt";
            MapBandPrefix = m_app.profile.BandFilePrefix;
        }
        FieldCounts.fill(0);
        FieldCountTotal = 0;
        plot.PlotIndex = 0;
        titolo.set_text("Square in");
        const Map map = chosen_map();
        if (map != Map::Map4 && map != Map::Map6) {
            const std::filesystem::path folder = m_app.shared.ContestDataFolder;
            auto centre = [&] {
                if (map == Map::Map5) maps::SquareCentreMap5(plot);
                else if (map == Map::Map7) maps::SquareCentreMap7(plot);
                else maps::SquareCentreMap13(plot);
            };
            auto phase = [&](const std::vector<std::string>& lines, bool earlier) {
                for (const std::string& line : lines) {
                    int slot = next_slot();
                    plot.PlotLocators[static_cast<std::size_t>(slot)] = line;
                    centre();
                    if (covered(map, line)) {
                        if (map == Map::Map5) dot(plot.PlotX, plot.PlotY, earlier ? 2 : 5, earlier ? kBlue : kYellow, kRed);
                        else if (map == Map::Map7)
                            dot(plot.PlotX, plot.PlotY, earlier ? 3 : 10,
                                earlier ? ui::colors::kActiveTitleBar : kYellow, kRed, earlier ? 1.0 : 0.5);
                        else dot(plot.PlotX, plot.PlotY, earlier ? 4 : 7, earlier ? kBlue : kYellow, kRed);
                    }
                    count_field(line);
                }
            };
            auto show = [&] {
                show_counts();
                set_count_caption("squares collegati nei mesi precedenti  = " + std::to_string(FieldCountTotal));
            };
            // Phase A: this month's squares.
            phase(lines_of(folder, MapSquareFile), false);
            show();
            // Phase B: the squares of the earlier months.
            FieldCounts.fill(0);
            FieldCountTotal = 0;
            plot.PlotIndex = 0;
            titolo.set_text("Square in");
            std::string month = base::lower(m_app.shared.CategoryMonth);
            phase(lines_of(folder, MapBandPrefix + " Squares_anno_prima_di_" + month + ".ann", records::ProgramFile::YearSquares), true);
            if (is_map13(map)) {
                dot(11, 30, 7, kYellow, kRed);
                dot(11, 30, 4, kBlue, kRed);
                dot(11, 48, 7, kYellow, kRed);
                dot(11, 66, 4, kBlue, kRed);
            }
        }
        show_counts();
        set_count_caption("squares collegati nei mesi precedenti  = " + std::to_string(FieldCountTotal));
        squares_old.set_back_color(kGreen);
    } catch (const base::RunError& e) {
        // Ends quietly: what was drawn and counted stays. A list that is none the program wrote
        // is told naming it.
        if (!e.refused_path().empty())
            m_app.dialogs.message(base::unexpected_error_message(e, 0, "     Contatta il fornitore del software", ""));
    }
    illustra.set_enabled(true);
}

void MapFrame::no_label_Click() {
    if (nome_call.is_visible()) {
        nome_call.set_visible(false);
        no_label.set_text("SI label");
        ShowCallLabel = 0;
    } else {
        nome_call.set_visible(true);
        no_label.set_text("NO label");
        ShowCallLabel = 1;
    }
}

}  // namespace stats
