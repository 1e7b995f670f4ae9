// MapFrame.cpp — the map controls of the graphic frame: pictures, map choice, reset, the field
// overlay, "Show" and the bitmap save.
#include "stats/MapFrame.h"

#include "base/RunError.h"
#include "base/Text.h"
#include "maps/FieldLines.h"
#include "ui/TextMetrics.h"

namespace stats {
namespace {

using ui::px;

// Builds the map controls inside an existing frame, wires their handlers, and handles map choice,
// reset, field overlay and bitmap saving. The constructor only creates and sets up the controls;
// Load then decodes the pictures into hidden holder boxes and shows the default one. It has to run
// before a map choice or reset, since both copy their background from a holder. The chosen map is
// not stored but read back from the option buttons whenever needed. The "Show" button acts through
// run_map, which starts out as the same action as the esegui button.
ui::Rect box(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

// Makes one red, transparent field name on the map surface. It starts hidden, and ShowFieldLabels
// and HideFieldLabels switch it together with the other eight.
ui::Label& field_label(ui::PictureBox& surface, const char* name, const char* caption, int left, int top) {
    auto& l = surface.add<ui::Label>(name, caption, box(left, top, 32, 29));
    l.set_fore_color(ui::Color::rgb(255, 0, 0));
    l.set_font({"Tahoma", 18, true});
    l.set_transparent(true);
    l.set_auto_size(true);
    // Measured after set_font, because the width depends on the font; this and the next line
    // replace the 32 by 29 size given at creation.
    l.set_width(px(ui::text_width(l.font(), caption) + 4));
    l.set_height(px(ui::text_height(l.font())));
    l.set_visible(false);
    return l;
}

// Makes a small hidden box whose purpose is to carry a picture, which holder_picture reads and
// set_background puts on the visible surface.
ui::PictureBox& holder_box(ui::Frame& frame, const char* name) {
    auto& p = frame.add<ui::PictureBox>(name, box(0, 0, 16, 16));
    p.set_visible(false);
    return p;
}

}  // namespace

// Picture9 and Picture_default are taken from the window if it already has them and created in the
// frame otherwise. Grid_field, titolo and the two lists are fetched without such a fallback, so
// the window must hold them before this runs. The members are references to controls, and the
// handlers capture this, so the object must stay at its address for as long as the controls can
// call back.
MapFrame::MapFrame(shell::App& app, ui::Frame& frame, ui::PictureBox& surface)
    : Frame_grafica(frame), Picture1(surface),
      Picture3(holder_box(frame, "Picture3")), Picture4(holder_box(frame, "Picture4")),
      Picture5(holder_box(frame, "Picture5")), Picture6(holder_box(frame, "Picture6")),
      Picture7(holder_box(frame, "Picture7")), Picture8(holder_box(frame, "Picture8")),
      Picture9(frame.window().find("Picture9") ? frame.window().get<ui::PictureBox>("Picture9")
                                                 : holder_box(frame, "Picture9")),
      Picture_default(frame.window().find("Picture_default")
                          ? frame.window().get<ui::PictureBox>("Picture_default")
                          : holder_box(frame, "Picture_default")),
      Label_IO(field_label(surface, "Label_IO", "IO", 8, 24)),
      Label_JO(field_label(surface, "Label_JO", "JO", 200, 24)),
      Label_KO(field_label(surface, "Label_KO", "KO", 744, 32)),
      Label_IN(field_label(surface, "Label_IN", "IN", 8, 216)),
      Label_JN(field_label(surface, "Label_JN", "JN", 208, 216)),
      Label_KN(field_label(surface, "Label_KN", "KN", 744, 224)),
      Label_IM(field_label(surface, "Label_IM", "IM", 8, 480)),
      Label_JM(field_label(surface, "Label_JM", "JM", 200, 480)),
      Label_KM(field_label(surface, "Label_KM", "KM", 744, 480)),
      nome_call(surface.add<ui::Label>("nome_call", " CALL ", box(199, 448, 110, 25))),
      squares_collegati(surface.add<ui::Label>("squares_collegati", "0", box(8, 500, 16, 17))),
      Salva_statistica2(frame.add<ui::Button>("Salva_statistica2", "salva", box(832, 336, 57, 17))),
      resetta(frame.add<ui::Button>("resetta", "reset", box(832, 368, 57, 17))),
      linee(frame.add<ui::Button>("linee", "Field", box(832, 416, 65, 17))),
      illustra(frame.add<ui::Button>("illustra", "Show", box(952, 48, 49, 17))),
      Nome_FLD(frame.add<ui::CheckBox>("Nome_FLD", "Nomi fld", box(944, 72, 65, 17))),
      frequenza(frame.add<ui::ComboBox>("frequenza", box(832, 8, 73, 21))),
      esegui(frame.add<ui::Button>("esegui", "no cls map", box(832, 32, 73, 17))),
      squares_old(frame.add<ui::Button>("squares_old", "squares old", box(832, 56, 73, 17))),
      Check_tutti(frame.add<ui::CheckBox>("Check_tutti", "tutti i qso", box(832, 80, 73, 17))),
      Check_part(frame.add<ui::CheckBox>("Check_part", "Partecipanti", box(832, 96, 73, 17))),
      check_squares(frame.add<ui::CheckBox>("check_squares", "Squares", box(832, 112, 73, 17))),
      check_Field(frame.add<ui::CheckBox>("check_Field", "Field", box(832, 128, 73, 17))),
      Check_line(frame.add<ui::CheckBox>("Check_line", "Solo Punti", box(832, 144, 73, 17))),
      Check1(frame.add<ui::CheckBox>("Check1", "NO reset map", box(832, 160, 97, 17))),
      // Right of "NO reset map", whose caption it covered; its rows scroll sideways.
      Lista_partecipanti(frame.add<ui::ListBox>("Lista_partecipanti", box(932, 96, 75, 90))),
      VScroll1(frame.add<ui::ScrollBar>("VScroll1", box(840, 464, 17, 73))),
      HScroll2(frame.add<ui::ScrollBar>("HScroll2", box(856, 464, 153, 17))),
      no_label(frame.add<ui::Button>("no_label", "NO label", box(856, 488, 65, 17))),
      res_pos_label(frame.add<ui::Button>("res_pos_label", "Reset pos", box(856, 504, 65, 17))),
      scrivi_label(frame.add<ui::Button>("scrivi_label", "scrivi label", box(856, 520, 65, 17))),
      Grid_field(frame.window().get<ui::Grid>("Grid_field")),
      titolo(frame.window().get<ui::Label>("titolo")),
      List1(frame.window().get<ui::ListBox>("List1")),
      List2(frame.window().get<ui::ListBox>("List2")),
      m_app(app) {
    // Caption n - 1 belongs to map n, and the buttons stand 16 pixels apart: map 3 gets the
    // caption "map 3" and top 200 + 32 = 232.
    static const char* const captions[7] = {"Map 1", "Map 2", "map 3", "Map 4", "Map 5", "Map 6", "Map 7"};
    for (int n = 1; n <= 7; ++n) {
        auto& o = frame.add<ui::OptionButton>("Option" + std::to_string(n), captions[n - 1],
                                              box(832, 200 + 16 * (n - 1), 57, 17));
        Option[static_cast<std::size_t>(n - 1)] = &o;
        // n is captured by value, because the handler runs long after the loop variable is gone.
        o.on_click = [this, n] { Option_Click(static_cast<maps::Map>(n)); };
    }
    // Map 7 is preselected without its callback: Option_Click would copy a background from a
    // holder that Load has not filled yet.
    Option[6]->set_value(true, ui::AllowCallback::No);
    // Map 4's picture is taller than the surface: the surface takes the whole of it (the drawings
    // of its southern squares included) and the manager scrolls to it.
    Picture1.set_shows_whole_picture(true);

    nome_call.set_fore_color(ui::Color::rgb(0, 0, 255));
    nome_call.set_back_color(ui::colors::kWindowBackground);
    nome_call.set_border(true);
    nome_call.set_alignment(ui::Alignment::Center);
    nome_call.set_font({"Verdana", 14.25, true});
    nome_call.set_auto_size(true);
    nome_call.set_visible(false);

    // The two longest captions of the column would run under the entrants' list beside them.
    for (ui::CheckBox* c : {&Check_part, &Check1}) c->set_font({"MS Sans Serif", 7, false});

    squares_collegati.set_back_color(ui::Color::rgb(255, 255, 0));
    squares_collegati.set_fore_color(ui::Color::rgb(128, 0, 0));
    squares_collegati.set_font({"MS Sans Serif", 8.25, true});
    squares_collegati.set_auto_size(true);
    squares_collegati.on_click = [this] { squares_collegati.set_visible(false); };

    resetta.set_graphical(true);
    resetta.set_back_color(ui::Color::rgb(255, 192, 192));
    linee.set_graphical(true);
    linee.set_back_color(ui::Color::rgb(192, 255, 255));
    illustra.set_graphical(true);
    illustra.set_back_color(ui::Color::rgb(0, 255, 0));
    illustra.set_enabled(false);
    Salva_statistica2.set_graphical(true);
    Salva_statistica2.set_back_color(ui::Color::rgb(255, 255, 192));

    // Shows the profile's band without a callback, since this is setup and not a choice by the
    // manager.
    frequenza.set_text(app.profile.BandMhz, ui::AllowCallback::No);
    for (const char* band : {"144", "432", "1296", "2320", "5760", "10 G", "24 G", "50", "7OM"}) frequenza.add_item(band);
    squares_old.set_graphical(true);
    squares_old.set_back_color(ui::Color::rgb(255, 0, 0));
    // Squares and field borders start ticked, set without running handlers.
    check_squares.set_value(1, ui::AllowCallback::No);
    check_Field.set_value(1, ui::AllowCallback::No);
    Lista_partecipanti.set_sorted(true);
    VScroll1.set_vertical(true);
    VScroll1.set_range(0, 500);
    VScroll1.set_small_change(2);
    VScroll1.set_large_change(1);
    // 448 is the top given to nome_call at creation, so the first scroll step moves the label from
    // where it stands. The scroll values are pixels, which the change handlers convert with px.
    VScroll1.set_value(448, ui::AllowCallback::No);
    HScroll2.set_range(0, 800);
    HScroll2.set_small_change(2);
    HScroll2.set_large_change(1);
    HScroll2.set_value(200, ui::AllowCallback::No);
    // Kept as a replaceable function, so "Show" can be given another action while the esegui
    // button keeps calling esegui_Click directly.
    run_map = [this] { esegui_Click(); };

    esegui.on_click = [this] { esegui_Click(); };
    squares_old.on_click = [this] { squares_old_Click(); };
    no_label.on_click = [this] { no_label_Click(); };
    Lista_partecipanti.on_click = [this] { Lista_partecipanti_Click(); };
    VScroll1.on_change = [this] { VScroll1_Change(); };
    HScroll2.on_change = [this] { HScroll2_Change(); };
    nome_call.on_click = [this] { nome_call_Click(); };
    res_pos_label.on_click = [this] { res_pos_label_Click(); };
    scrivi_label.on_click = [this] { scrivi_label_Click(); };
    resetta.on_click = [this] { resetta_Click(); };
    linee.on_click = [this] { linee_Click(); };
    illustra.on_click = [this] { illustra_Click(); };
    Salva_statistica2.on_click = [this] { Salva_statistica2_Click(); };
}

void MapFrame::Load() {
    // Walks the Picture values by number, which needs them to run without gaps from 0 and Default
    // to be the last one.
    for (int p = 0; p <= static_cast<int>(maps::Picture::Default); ++p) {
        auto picture = static_cast<maps::Picture>(p);
        ui::Raster r = ui::Raster::decode_gif(std::string(maps::picture_bytes(picture)));
        // The raster is moved into the holder, since nothing reads r after this.
        holder(picture).draw([&](ui::Image& im) { im.set_background(std::move(r)); });
    }
    // Comes after the loop, because the default picture is itself read from a holder.
    set_background(maps::Picture::Default);
}

ui::PictureBox& MapFrame::holder(maps::Picture picture) const {
    // The array order is the numeric order of maps::Picture: value 0 is Picture3 and value 7 is
    // Picture_default. A new picture needs its box at the matching position, or every later map
    // would show the wrong background.
    const std::array<ui::PictureBox*, 8> holders = {&Picture3, &Picture4, &Picture5, &Picture6,
                                                    &Picture7, &Picture8, &Picture9, &Picture_default};
    return *holders[static_cast<std::size_t>(picture)];
}

const ui::Raster& MapFrame::holder_picture(maps::Picture picture) const {
    return holder(picture).image().background();
}

void MapFrame::set_background(maps::Picture picture) {
    // The holder's raster is reached through a const reference, so the holder keeps its picture
    // and can supply it again at the next map change.
    const ui::Raster& r = holder_picture(picture);
    Picture1.draw([&](ui::Image& im) { im.set_background(r); });
}

// Returns the first option that is set, in map order. With none set it falls back to Map 7, the
// same map the constructor preselects.
maps::Map MapFrame::chosen_map() const {
    for (int n = 1; n <= 7; ++n)
        if (Option[static_cast<std::size_t>(n - 1)]->value()) return static_cast<maps::Map>(n);
    return maps::Map::Map7;
}

// The one list behind both showing and hiding; a field label missing here would never be switched.
std::array<ui::Label*, 9> MapFrame::field_labels() const {
    return {&Label_KO, &Label_JO, &Label_IO, &Label_IN, &Label_IM, &Label_KN, &Label_KM, &Label_JM, &Label_JN};
}

void MapFrame::HideFieldLabels() {
    for (ui::Label* l : field_labels()) l->set_visible(false);
}

void MapFrame::ShowFieldLabels() {
    for (ui::Label* l : field_labels()) l->set_visible(true);
}

// Changing among the first three maps leaves the field names as they are; any other map hides
// them. The call label is hidden too, as it named an entrant on the previous map, and a later list
// click can show it again when ShowCallLabel is 1.
void MapFrame::Option_Click(maps::Map map) {
    set_background(maps::picture_of(map));
    if (map != maps::Map::Map1 && map != maps::Map::Map2 && map != maps::Map::Map3) HideFieldLabels();
    nome_call.set_visible(false);
}

void MapFrame::resetta_Click() {
    HideFieldLabels();
    Picture1.draw([](ui::Image& im) { im.clear(); });
    // Selecting Map 1 can run Option_Click, which sets that map's own picture, so the default
    // background has to be set after it. The result is the default picture on show while
    // chosen_map returns Map 1.
    Option[0]->set_value(true);
    set_background(maps::Picture::Default);
    nome_call.set_visible(false);
    // A click on this counter hides it; the reset brings it back.
    squares_collegati.set_visible(true);
}

// Draws the border lines of the chosen map over what is already there, without clearing. The field
// names appear only for the first three maps, and only if Nome_FLD is ticked.
void MapFrame::linee_Click() {
    const maps::Map map = chosen_map();
    const auto lines = maps::field_overlay(map);
    Picture1.draw([&](ui::Image& im) {
        for (const maps::Line& l : lines) im.line(l.x1, l.y1, l.x2, l.y2, ui::Color::rgb(0, 0, 255));
    });
    if ((map == maps::Map::Map1 || map == maps::Map::Map2 || map == maps::Map::Map3) && Nome_FLD.is_checked())
        ShowFieldLabels();
}

void MapFrame::illustra_Click() {
    HideFieldLabels();
    // Clears before the run, so the new drawing does not mix with the old one; unlike the list
    // click, this does not look at Check1.
    Picture1.draw([](ui::Image& im) { im.clear(); });
    // Calling an empty std::function would throw, so an unset run_map leaves just the cleared map.
    if (run_map) run_map();
}

void MapFrame::Salva_statistica2_Click() {
    ui::FileDialogOptions options;
    options.title = base::name_text(m_app.shared.ContestDataFolder);
    options.initial_folder = m_app.shared.ContestDataFolder;
    options.default_extension = "bmp";
    options.filter = "Bitmap|*.bmp";
    std::optional<std::string> path = m_app.dialogs.save_file(options);
    // A cancelled dialog gives no path; it and an empty name both end here with nothing written
    // and no message.
    if (!path || path->empty()) return;
    try {
        // A RunError from the write is caught below and becomes a message, so a failed save does
        // not end the window's work.
        Picture1.image().save_bmp(*path);
    } catch (const base::RunError&) {
        // The window stays as it was; the manager learns that nothing was written.
        m_app.dialogs.message(" Impossibile scrivere il file " + base::name_text(*path), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    }
}

}  // namespace stats
