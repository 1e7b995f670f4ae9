// MapFrame.h — the map controls of the statistics window's graphic frame: the stored map
// pictures and their holders, the choice of map, "reset", the "Field" overlay with the field
// names, "Show" and "salva" (MapFrame.cpp); the map run with its squares lists and the squares
// of earlier months (MapRun.cpp); one entrant's QSO map and its call label (EntrantMap.cpp).
//
// The statistics window creates one MapFrame over its graphic frame and drawing surface; the
// controls are added to that frame under their own names, so the window finds them as its own.
#pragma once

#include <array>
#include <filesystem>
#include <functional>

#include "maps/Pictures.h"
#include "maps/Projections.h"
#include "shell/App.h"
#include "ui/Controls.h"
#include "ui/Grid.h"
#include "ui/Lists.h"
#include "ui/Window.h"

namespace stats {

class MapFrame {
public:
    // The window's Grid_field, titolo, List1 and List2 must exist already.
    MapFrame(shell::App& app, ui::Frame& Frame_grafica, ui::PictureBox& Picture1);

    // The pictures into their holders and the default one onto the surface (the window's load).
    void Load();

    // The chosen map: the option button that is set (Map 7 when none is).
    maps::Map chosen_map() const;
    // The picture a holder keeps.
    const ui::Raster& holder_picture(maps::Picture picture) const;

    void Option_Click(maps::Map map);  // Option1 ... Option7
    void resetta_Click();              // also the menu "Reset"
    void linee_Click();                // also the menu "Field"
    void illustra_Click();
    void Salva_statistica2_Click();
    void HideFieldLabels();
    void ShowFieldLabels();

    // The map run: the Click of "no cls map" and of the menu "Esegui".
    void esegui_Click();
    void squares_old_Click();
    void no_label_Click();
    // One entrant's QSO map: the Click of the entrant list.
    void Lista_partecipanti_Click();
    // The call label.
    void VScroll1_Change();
    void HScroll2_Change();
    void nome_call_Click();
    void res_pos_label_Click();
    void scrivi_label_Click();
    void DrawLabelLeader();

    // The map run that "Show" starts after clearing the surface (esegui_Click unless a test
    // replaces it).
    std::function<void()> run_map;

    // The plotting values shared by the projections and the map drawings.
    maps::PlotState plot;
    // The band values of the last map run with a known band.
    std::string MapLocatorFile, MapSquareFile, MapBandLabel, MapBandPrefix;
    std::array<int, 12> FieldCounts{};
    int FieldCountTotal = 0;
    // 1: the entrant map shows the call label (the load sets it; "NO label" toggles it).
    int ShowCallLabel = 1;
    // The entrant's own station as last plotted.
    double EntrantPixelX = 0, EntrantPixelY = 0;

    ui::Frame& Frame_grafica;
    ui::PictureBox& Picture1;
    // Hidden holders of the stored pictures (Map 1 ... Map 7, default).
    ui::PictureBox& Picture3;
    ui::PictureBox& Picture4;
    ui::PictureBox& Picture5;
    ui::PictureBox& Picture6;
    ui::PictureBox& Picture7;
    ui::PictureBox& Picture8;
    ui::PictureBox& Picture9;
    ui::PictureBox& Picture_default;
    // The field names of the Map 1-3 grid, on the surface.
    ui::Label& Label_IO;
    ui::Label& Label_JO;
    ui::Label& Label_KO;
    ui::Label& Label_IN;
    ui::Label& Label_JN;
    ui::Label& Label_KN;
    ui::Label& Label_IM;
    ui::Label& Label_JM;
    ui::Label& Label_KM;
    // The call label of the entrant map, on the surface.
    ui::Label& nome_call;
    // The label of the worked squares' count, on the surface.
    ui::Label& squares_collegati;
    std::array<ui::OptionButton*, 7> Option{};
    ui::Button& Salva_statistica2;
    ui::Button& resetta;
    ui::Button& linee;
    ui::Button& illustra;
    ui::CheckBox& Nome_FLD;
    ui::ComboBox& frequenza;
    ui::Button& esegui;
    ui::Button& squares_old;
    ui::CheckBox& Check_tutti;
    ui::CheckBox& Check_part;
    ui::CheckBox& check_squares;
    ui::CheckBox& check_Field;
    ui::CheckBox& Check_line;
    ui::CheckBox& Check1;
    ui::ListBox& Lista_partecipanti;
    ui::ScrollBar& VScroll1;
    ui::ScrollBar& HScroll2;
    ui::Button& no_label;
    ui::Button& res_pos_label;
    ui::Button& scrivi_label;
    // The window's count table, its title and the two sorted work lists.
    ui::Grid& Grid_field;
    ui::Label& titolo;
    ui::ListBox& List1;
    ui::ListBox& List2;

private:
    // Map run steps.
    void choose_band();
    void show_counts();
    void count_field(std::string_view locator);
    void locator_phase(int& place);
    void entrant_phase(int& place);
    void squares_step(int& place);
    void field_lines_step();
    void dot(double x, double y, int radius, ui::Color fill, ui::Color outline, double aspect = 1.0);
    int next_slot();
    std::filesystem::path data_file(const std::string& name) const;
    void set_call_caption(const std::string& text);
    void set_count_caption(const std::string& text);

    ui::PictureBox& holder(maps::Picture picture) const;
    void set_background(maps::Picture picture);
    std::array<ui::Label*, 9> field_labels() const;

    shell::App& m_app;
};

}  // namespace stats
