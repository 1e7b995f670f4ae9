// StatisticsWindow.h — the statistics window KVX2M_09_statistica (432 MHz: KVX70_09_statistica):
// the category's contest statistics in its text frame, the maps in its graphic frame.
//
// Files: StatisticsWindow.cpp (layout, load, menus, frame switches, closing), StatisticsRun.cpp
// ("Calcola": the statistics run and its values in the text frame), StatisticsBreakdown.cpp (the
// QSO breakdown by call area and country, the longest-QSO message, the fields on air). The map
// controls of the graphic frame and their handlers belong to the maps and live in files of their
// own; they are placed right of Picture1 (x from 12540 twips) and above Frame1.
#pragma once

#include "shell/App.h"
#include "stats/MapFrame.h"
#include "stats/StatisticsComputation.h"
#include "ui/Grid.h"
#include "ui/Window.h"

namespace stats {

class StatisticsWindow final : public ui::Window {
public:
    explicit StatisticsWindow(shell::App& app);

    // --- shell: menus, frames, closing ---------------------------------------------------------
    void Usci_Click();  // the closing procedure: back to the main window, the window unloaded
    void mappa_Click();
    void testo_Click();
    void modalita_testo_Click();
    void Modalita_grafica_Click();
    void Assenti_Click();

    // --- the statistics run --------------------------------------------------------------------
    // The Click of "Calcola"; menu step 7 runs it on the hidden window.
    void calcola_qso_Click();

    // --- breakdown, longest QSO, fields on air -------------------------------------------------
    void trova_Click();
    void CountQsosByCountry(const std::string& band_text);
    void dx_144_tot_Click();
    void field_onair_144_tot_Click();
    void Label1_Click();
    void banda_qso_Change();

    // The last run's results (the grids and boxes show them).
    const StatisticsResult& last_run() const { return m_last_run; }

    // Menus.
    ui::MenuItem& Modo;
    ui::MenuItem& modalita_testo;
    ui::MenuItem& Modalita_grafica;
    ui::MenuItem& ModoTesto;
    ui::MenuItem& calcola;
    ui::MenuItem& modografica;
    ui::MenuItem& Esegui;
    ui::MenuItem& Field;
    ui::MenuItem& Reset;
    ui::MenuItem& Assenti;
    ui::MenuItem& Grafici;
    ui::MenuItem& esci;

    // Graphic frame (declared first: the text frame stands in front of it).
    ui::Frame& Frame_grafica;
    ui::PictureBox& Picture1;         // 825 x 529 pixels
    ui::PictureBox& Picture9;         // hidden: the picture of Map 7
    ui::PictureBox& Picture_default;  // hidden: the default map
    ui::Frame& Frame1;
    ui::Label& titolo;
    ui::Grid& Grid_field;
    ui::Button& testo;

    // Text frame. Names with "144" are the 144 MHz names; orvik432 names them with "432".
    ui::Frame& Frame_testo;
    ui::Frame& Frame_qso;
    ui::Label& Label_heading_qso;
    ui::Label& Label_heading_dx;
    ui::Label& Label_heading_qrb;
    ui::Label& Label_heading_field;
    ui::Label& Label_heading_squares;
    ui::Label& Label1;
    ui::Label& qso_144_tot;
    ui::Label& onair_144_tot;
    ui::Label& dx_144_tot;
    ui::Label& qrb_144_tot;
    ui::Label& paesi_144_tot;
    ui::Label& field_onair_144_tot;
    ui::Label& sqr_onair_144_tot;
    ui::Label& loc_onair_144_tot;
    ui::Label& Label_classes;
    ui::Label& menocento;  // element 0 of its array
    ui::Label& centre;
    ui::Label& trecin;
    ui::Label& cinset;
    ui::Label& setnov;
    ui::Label& piunov;
    ui::Label& piu1200;    // element 5 of its array
    ui::Frame& Frame_italia;
    ui::Grid& Grid_italia;
    ui::Frame& Frame_estero;
    ui::Grid& Grid_estero;
    ui::Label& Label_qso_italia;
    ui::Label& Label_qso_estero;
    ui::Label& Label_totale_qso;
    ui::Label& Label_dopi;
    ui::TextBox& qso_italia;
    ui::TextBox& qso_estero;
    ui::TextBox& totale_qso;
    ui::TextBox& dopi;
    ui::Button& calcola_qso;
    ui::Button& trova;
    ui::Button& qso_est;
    ui::Button& mappa;
    ui::ComboBox& banda_qso;
    ui::TextBox& par_tot;
    ui::ListBox& Lista_sqr_fld_loc;
    ui::ListBox& List1;
    ui::ListBox& List2;
    ui::ListBox& List3;
    ui::TextBox& Text1;
    ui::TextBox& max;
    ui::Button& Usci;

    // The map controls of the graphic frame (MapFrame.h).
    MapFrame map_frame;

private:
    void Load() override;
    void show_run(const StatisticsResult& r);
    void set_grid_cell(ui::Grid& grid, int row, int col, std::string_view text, ui::Alignment a = ui::Alignment::Center);

    shell::App& m_app;
    shell::Shared& m_shared;
    StatisticsResult m_last_run;
};

}  // namespace stats
