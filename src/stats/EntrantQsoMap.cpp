// EntrantQsoMap.cpp — one entrant's QSO map (the Click of the entrant list) and the call label
// that names the entrant on the map, with its leader line.
#include <cmath>

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "maps/EntrantMap.h"
#include "maps/FieldLines.h"
#include "records/FileRows.h"
#include "stats/MapFrame.h"
#include "ui/TextMetrics.h"

namespace stats {
namespace {

using ui::px;

// Draws the contacts of the entrant clicked in the list and manages the label that names the
// entrant on the map. The click takes the call and code from the list row, finds the entrant's own
// locator in the entrants file, then walks the QSO library and draws a dot for each placed
// station, with a line to it if wanted. The entrant's pixel stays in members that DrawLabelLeader
// reads later. The shared CallLabelFixed flag decides whether the label follows the clicked
// entrant or keeps a typed text.
constexpr int kUpperPlace = 30, kLowerPlace = 448;

ui::Color colour(maps::Rgb c) { return ui::Color::rgb(c.r, c.g, c.b); }

// Control positions are in twips and drawing is in pixels; the integer division drops any part of
// a pixel.
int pixels(int twips) { return twips / ui::kTwipsPerPixel; }

}  // namespace

void MapFrame::set_call_caption(const std::string& text) {
    nome_call.set_text(text);
    // The label sizes itself to its text (a border of one pixel and a little margin each side).
    nome_call.set_width(px(ui::text_width(nome_call.font(), text) + 6));
    nome_call.set_height(px(ui::text_height(nome_call.font())));
}

void MapFrame::Lista_partecipanti_Click() {
    HideFieldLabels();
    if (ShowCallLabel == 1) nome_call.set_visible(true);
    // With Check1 ticked the earlier drawing stays, so several entrants can be laid over each
    // other.
    if (!Check1.is_checked()) Picture1.draw([](ui::Image& im) { im.clear(); });
    // The list row holds the call in columns 1 to 12 and the category code in columns 13 to 15.
    const std::string item = Lista_partecipanti.text();
    const std::string call = base::rtrim(base::left(item, 12));
    const std::string code = base::mid(item, 13, 3);
    auto& shared = m_app.shared;
    // A typed label has set the flag to 1 and keeps its text here.
    if (shared.CallLabelFixed == 0) set_call_caption(" " + call + " ");

    const maps::Map map = chosen_map();
    const maps::EntrantMapStyle& style = maps::entrant_map_style(map);
    auto draw_dot = [&](const maps::Dot& d, double x, double y) {
        dot(x, y, d.radius, colour(d.fill), colour(d.outline));
    };
    // Evaluated at each use; a typed label gets no leader, since it need not name this entrant.
    auto leader_wanted = [&] { return nome_call.is_visible() && shared.CallLabelFixed == 0; };
    try {
        const std::filesystem::path folder = base::resolve(shared.ContestDataFolder, base::safe_component(code));
        // The entrant's own station: the last line of the entrants file for the call and code.
        std::string own;
        for (const std::string& line : records::read_rows(base::resolve(folder, code + " partecipanti.par"), records::CategoryFile::Entrants))
            if (base::trim(base::left(line, 12)) == call && base::mid(line, 20, 3) == code) own = base::mid(line, 13, 6);
        // An entrant no longer in the file (it changed since the list was filled) draws nothing.
        if (own.empty()) return;
        // The last position goes in and is written back whatever the result, so own_placed, not
        // the pixel, tells whether this map shows the entrant. Without it no own dot and no
        // connecting lines are drawn.
        maps::Pixel at{EntrantPixelX, EntrantPixelY};
        const bool own_placed = maps::EntrantMapPosition(map, own, plot, at);
        EntrantPixelX = at.x;
        EntrantPixelY = at.y;
        if (own_placed) draw_dot(style.first, EntrantPixelX, EntrantPixelY);

        maps::Pixel worked{plot.PlotX, plot.PlotY};
        for (const std::string& line : records::read_rows(base::resolve(folder, code + "libreria_totale.tot"), records::CategoryFile::LibraryTotal)) {
            // Both call and code must match, so contacts listed for the same call under another
            // code are left out.
            if (base::trim(base::left(line, 12)) != call || base::mid(line, 32, 3) != code) continue;
            // A station whose locator the map does not place is left out.
            if (!maps::EntrantMapPosition(map, base::mid(line, 25, 6), plot, worked)) continue;
            // plot is also an argument of the next position lookup, so it has to hold this station
            // before the loop goes on.
            plot.PlotX = worked.x;
            plot.PlotY = worked.y;
            draw_dot(style.worked, worked.x, worked.y);
            // Styles with this flag redraw the leader after each dot and before that contact's
            // line; the others draw it once after the loop.
            if (style.leader_after_each_qso && leader_wanted()) DrawLabelLeader();
            if (!Check_line.is_checked() && own_placed)
                Picture1.draw([&](ui::Image& im) {
                    im.line(static_cast<int>(std::lround(EntrantPixelX)), static_cast<int>(std::lround(EntrantPixelY)),
                            static_cast<int>(std::lround(worked.x)), static_cast<int>(std::lround(worked.y)),
                            colour(style.line));
                });
        }
        // Drawn after the loop, this dot covers the ends of the lines that meet at the entrant.
        if (style.last && own_placed) draw_dot(*style.last, EntrantPixelX, EntrantPixelY);
        if (!style.leader_after_each_qso && leader_wanted()) DrawLabelLeader();
        // The borders come after the contacts and so lie over them; only the first three maps get
        // them here.
        if ((map == maps::Map::Map1 || map == maps::Map::Map2 || map == maps::Map::Map3) && check_Field.is_checked()) {
            Picture1.draw([](ui::Image& im) {
                for (const maps::Line& l : maps::field_borders_map13()) im.line(l.x1, l.y1, l.x2, l.y2, ui::colors::kBlue);
            });
            if (Nome_FLD.is_checked()) ShowFieldLabels();
        }
    } catch (const base::RunError& e) {
        // A category file missing or unreadable: the window stays usable.
        m_app.dialogs.message(" errore imprevisto numero: " + std::to_string(e.number()) +
                              " nella linea : 0     Contatta il fornitore del software");
    }
}

void MapFrame::DrawLabelLeader() {
    // The label's rectangle is converted to pixels first, because the entrant's position is
    // already in pixels.
    const maps::Pixel corner =
        maps::label_corner(EntrantPixelX, EntrantPixelY, pixels(nome_call.left()), pixels(nome_call.top()),
                           pixels(nome_call.width()), pixels(nome_call.height()));
    Picture1.draw([&](ui::Image& im) {
        im.line(static_cast<int>(std::lround(EntrantPixelX)), static_cast<int>(std::lround(EntrantPixelY)),
                static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)), ui::colors::kBlack);
    });
}

// Moves only the label; a leader already drawn into the picture keeps its old end.
void MapFrame::VScroll1_Change() { nome_call.set_top(px(VScroll1.value())); }
void MapFrame::HScroll2_Change() { nome_call.set_left(px(HScroll2.value())); }

void MapFrame::nome_call_Click() {
    const int top = pixels(nome_call.top());
    // Switches between the two fixed heights; at any other height, set with the scroll bar, a
    // click does nothing. The scroll bar gets the same value so that later scrolling starts from
    // where the label stands.
    if (top == kLowerPlace) {
        nome_call.set_top(px(kUpperPlace));
        VScroll1.set_value(kUpperPlace);
    } else if (top == kUpperPlace) {
        nome_call.set_top(px(kLowerPlace));
        VScroll1.set_value(kLowerPlace);
    }
}

void MapFrame::res_pos_label_Click() {
    nome_call.set_left(px(200));
    nome_call.set_top(px(kLowerPlace));
    HScroll2.set_value(200);
    VScroll1.set_value(kLowerPlace);
    // Releases a typed label: the next click in the list writes the entrant's call again and may
    // draw its leader.
    m_app.shared.CallLabelFixed = 0;
}

void MapFrame::scrivi_label_Click() {
    std::optional<std::string> answer = m_app.dialogs.input(" Scrivi la label   (*) per uscire", "Label del grafico");
    std::string text = answer.value_or("");
    // Leaving here keeps the old caption, visibility and flag.
    if (text == "*") return;
    set_call_caption(text);
    nome_call.set_visible(true);
    // From now on list clicks keep this text, until the position is reset.
    m_app.shared.CallLabelFixed = 1;
}

}  // namespace stats
