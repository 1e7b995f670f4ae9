// StatisticsWindow.cpp — the statistics window's layout, its load, its menus, the switch between
// its text and graphic frames, and the closing procedure.
#include "stats/StatisticsWindow.h"

#include "absent/AbsentWindow.h"
#include "base/Files.h"
#include "base/RunError.h"
#include "geo/CountryPrefix.h"
#include "maps/Pictures.h"
#include "shell/MainWindow.h"

namespace stats {
namespace {

// The window is 525 twips taller than designed, so that Picture1 (7935 twips) stands whole inside
// the client area under the menu bar.
constexpr int kWidth = 15360, kHeight = 9000;
// Both frames take this one rectangle, so hiding one and showing the other swaps the page in
// place. Picture1 ends at 120 + 7935 = 8055 within it, 105 twips above its lower edge.
constexpr ui::Rect kFrameArea{0, 0, 15255, 8160};

constexpr ui::Color kLightGreenFrame = ui::Color::rgb(0xC0, 0xFF, 0xC0);
constexpr ui::Color kGreenButton = ui::Color::rgb(0x00, 0xC0, 0x00);

const ui::Font kCourier{"Courier New", 8.25};

// Gives the control the name of its band while the C++ member keeps its "144" name: with BandMhz
// "144", "qso_" and "_tot" make "qso_144_tot".
std::string band_name(const shell::App& app, std::string_view stem, std::string_view tail) {
    return std::string(stem) + app.profile.BandMhz + std::string(tail);
}

// The value labels of the band row and the distance classes: a border, centred text.
ui::Label& value_label(ui::Container& c, const std::string& name, ui::Rect r) {
    // The caption starts empty; the value is written later. The returned reference is what the
    // constructor binds its member to.
    ui::Label& l = c.add<ui::Label>(name, "", r);
    l.set_border(true);
    l.set_alignment(ui::Alignment::Center);
    l.set_back_color(ui::colors::kWindowBackground);
    return l;
}

ui::TextBox& centred_box(ui::Container& c, const std::string& name, std::string_view text, ui::Rect r) {
    ui::TextBox& t = c.add<ui::TextBox>(name, text, r);
    t.set_alignment(ui::Alignment::Center);
    return t;
}

}  // namespace

// The control members are references, so each control has to be created in this initializer list.
// Members are initialized in the order of their declaration in the header, whatever the order
// here: a parent must be declared before its children, as Modo before modalita_testo, or
// Frame_grafica and Picture1 before map_frame, which receives both. m_app is declared after the
// controls, so the initializers above it have to use the parameter app.
StatisticsWindow::StatisticsWindow(shell::App& app)
    : ui::Window(app.profile.window_name("09_statistica")),
      Modo(add_menu("Modo", "&Modo")),
      modalita_testo(Modo.add("modalita_testo", "Testo")),
      Modalita_grafica(Modo.add("Modalita_grafica", "Grafica")),
      ModoTesto(add_menu("ModoTesto", "&Testo")),
      calcola(ModoTesto.add("calcola", "Calcola")),
      modografica(add_menu("modografica", "&Grafica")),
      Esegui(modografica.add("esegui2", "Esegui")),
      Field(modografica.add("Field", "Field")),
      Reset(modografica.add("Reset", "Reset")),
      Assenti(add_menu("Assenti", "&Assenti")),
      Grafici(add_menu("Grafici", "&Grafici qso")),
      esci(add_menu("esci", "&esci")),

      Frame_grafica(add<ui::Frame>("Frame_grafica", "", kFrameArea)),
      Picture1(Frame_grafica.add<ui::PictureBox>("Picture1", {60, 120, 12375, 7935})),
      Picture9(Frame_grafica.add<ui::PictureBox>("Picture9", {12540, 7560, 300, 300})),
      Picture_default(Frame_grafica.add<ui::PictureBox>("Picture_default", {12900, 7560, 300, 300})),
      Frame1(Frame_grafica.add<ui::Frame>("Frame1", "", {13575, 2850, 1530, 4020})),
      titolo(Frame1.add<ui::Label>("titolo", "Squares per field", {60, 60, 1410, 240})),
      Grid_field(Frame1.add<ui::Grid>("Grid_field", {60, 330, 1410, 3630})),
      testo(Frame_grafica.add<ui::Button>("testo", "ESCI", {14160, 7500, 1000, 420})),

      Frame_testo(add<ui::Frame>("Frame_testo", "", kFrameArea)),
      Frame_qso(Frame_testo.add<ui::Frame>("Frame_qso", "QSO totali", {120, 120, 9000, 1260})),
      Label_heading_qso(Frame_qso.add<ui::Label>("Label2", "Qso Tot.    ON air", {1080, 300, 1820, 255})),
      Label_heading_dx(Frame_qso.add<ui::Label>("Label3", "DX", {2920, 300, 900, 255})),
      Label_heading_qrb(Frame_qso.add<ui::Label>("Label4", "Qrb Tot.    Country", {3840, 300, 2000, 255})),
      Label_heading_field(Frame_qso.add<ui::Label>("Label5", "Field", {5960, 300, 900, 255})),
      Label_heading_squares(Frame_qso.add<ui::Label>("Label6", "Squares   Locator", {6880, 300, 1820, 255})),
      Label1(value_label(Frame_qso, "Label1", {120, 600, 900, 375})),
      qso_144_tot(value_label(Frame_qso, band_name(app, "qso_", "_tot"), {1080, 600, 900, 375})),
      onair_144_tot(value_label(Frame_qso, band_name(app, "onair_", "_tot"), {2000, 600, 900, 375})),
      dx_144_tot(value_label(Frame_qso, band_name(app, "dx_", "_tot"), {2920, 600, 900, 375})),
      qrb_144_tot(value_label(Frame_qso, band_name(app, "qrb_", "_tot"), {3840, 600, 1100, 375})),
      paesi_144_tot(value_label(Frame_qso, band_name(app, "paesi_", "_tot"), {4960, 600, 900, 375})),
      field_onair_144_tot(value_label(Frame_qso, band_name(app, "field_onair_", "_tot"), {5960, 600, 900, 375})),
      sqr_onair_144_tot(value_label(Frame_qso, band_name(app, "sqr_onair_", "_tot"), {6880, 600, 900, 375})),
      loc_onair_144_tot(value_label(Frame_qso, band_name(app, "loc_onair_", "_tot"), {7800, 600, 900, 375})),
      Label_classes(Frame_testo.add<ui::Label>(
          "Label7", "< 100     1-300    3-500     5-700    7-900    >  900     > 1000", {1200, 1500, 7000, 255})),
      menocento(value_label(Frame_testo, "menocento(0)", {1200, 1800, 900, 375})),
      centre(value_label(Frame_testo, "centre(0)", {2160, 1800, 900, 375})),
      trecin(value_label(Frame_testo, "trecin(0)", {3120, 1800, 900, 375})),
      cinset(value_label(Frame_testo, "cinset(0)", {4080, 1800, 900, 375})),
      setnov(value_label(Frame_testo, "setnov(0)", {5040, 1800, 900, 375})),
      piunov(value_label(Frame_testo, "piunov(0)", {6000, 1800, 900, 375})),
      piu1200(value_label(Frame_testo, "piu1200(5)", {6960, 1800, 900, 375})),
      Frame_italia(Frame_testo.add<ui::Frame>("Frame_italia", "Italia", {120, 2400, 2280, 5580})),
      Grid_italia(Frame_italia.add<ui::Grid>("Grid_italia", {90, 270, 2100, 5190})),
      Frame_estero(Frame_testo.add<ui::Frame>("Frame_estero", "Estero", {2520, 2400, 4260, 5580})),
      Grid_estero(Frame_estero.add<ui::Grid>("Grid_estero", {90, 270, 4080, 5190})),
      Label_qso_italia(Frame_testo.add<ui::Label>("Label8", "Qso Italia", {9360, 240, 1200, 255})),
      Label_qso_estero(Frame_testo.add<ui::Label>("Label9", "QSO estero", {10620, 240, 1200, 255})),
      Label_totale_qso(Frame_testo.add<ui::Label>("Label10", "totale", {11880, 240, 1200, 255})),
      Label_dopi(Frame_testo.add<ui::Label>("Label11", "Doppi", {9360, 900, 1200, 255})),
      qso_italia(centred_box(Frame_testo, "qso_italia", "", {9360, 510, 1200, 315})),
      qso_estero(centred_box(Frame_testo, "qso_estero", "", {10620, 510, 1200, 315})),
      totale_qso(centred_box(Frame_testo, "totale_qso", "0", {11880, 510, 1200, 315})),
      dopi(centred_box(Frame_testo, "dopi", "", {9360, 1170, 1200, 315})),
      calcola_qso(Frame_testo.add<ui::Button>("calcola_qso", "Calcola", {9360, 1800, 1400, 495})),
      trova(Frame_testo.add<ui::Button>("trova", "QSO", {10860, 1800, 1100, 495})),
      qso_est(Frame_testo.add<ui::Button>("qso_est", "qso call area", {12060, 1800, 1400, 495})),
      mappa(Frame_testo.add<ui::Button>("mappa", "mappa 1", {9360, 2460, 1400, 435})),
      banda_qso(Frame_testo.add<ui::ComboBox>("banda_qso", app.profile.BandCode, {10860, 2460, 1100, 315})),
      par_tot(Frame_testo.add<ui::TextBox>("par_tot", "tot", {12060, 2460, 800, 315})),
      Lista_sqr_fld_loc(Frame_testo.add<ui::ListBox>("Lista_sqr_fld_loc", {13560, 240, 1500, 3600})),
      List1(Frame_testo.add<ui::ListBox>("List1", {9360, 3300, 1200, 900})),
      List2(Frame_testo.add<ui::ListBox>("List2", {10620, 3300, 1200, 900})),
      List3(Frame_testo.add<ui::ListBox>("List3", {11880, 3300, 1200, 900})),
      Text1(Frame_testo.add<ui::TextBox>("Text1", "", {9360, 4320, 1200, 315})),
      max(Frame_testo.add<ui::TextBox>("max", "", {10620, 4320, 1200, 315})),
      Usci(Frame_testo.add<ui::Button>("Usci", "esci", {13620, 7380, 1400, 495})),
      map_frame(app, Frame_grafica, Picture1),
      m_app(app),
      m_shared(app.shared) {
    // Stands only until Load replaces it with the contest name and the category month.
    set_caption("O R V I K - Statistiche");
    set_size(kWidth, kHeight);
    set_centred(true);
    set_control_box(false);  // left through "esci" only

    // The window starts in text mode, so the menu of the graphic mode is off.
    // Modalita_grafica_Click and modalita_testo_Click switch modografica and ModoTesto in opposite
    // directions; neither of them touches the Modalita_grafica item.
    Modalita_grafica.set_enabled(false);
    modografica.set_enabled(false);

    // The graphic frame waits behind the text frame; hidden, so that none of its controls shows
    // through the text frame (the presenter draws frames without a background of their own).
    Frame_grafica.hide();
    Picture1.set_back_color(ui::colors::kWhite);
    // These two are never seen in this code: they only hold images. Load copies the background of
    // Picture_default onto Picture1, and mappa_Click that of Picture9.
    for (ui::PictureBox* p : {&Picture9, &Picture_default}) p->hide();
    // The stored pictures go into their holders at the load (MapFrame::Load).
    Frame1.set_back_color(ui::colors::kWhite);
    titolo.set_back_color(ui::colors::kWhite);
    titolo.set_alignment(ui::Alignment::Center);
    // Twelve fields and the "Totali" row. Row 0 already holds a field (KP), not a heading, hence
    // no fixed rows or columns.
    Grid_field.set_rows(13);
    Grid_field.set_cols(2);
    Grid_field.set_fixed_rows(0);
    Grid_field.set_fixed_cols(0);

    Label1.set_caption(app.profile.BandMhz + " Mhz");
    Frame_italia.set_back_color(kLightGreenFrame);
    Frame_estero.set_back_color(kLightGreenFrame);
    // Row 0 is the heading and row 15 the total, which leaves rows 1 to 14 for the call areas that
    // Load writes.
    Grid_italia.set_rows(16);
    Grid_italia.set_cols(2);
    Grid_italia.set_col_width(0, 900);
    // Rows 0 to 57: the heading in row 0, four totals in rows 1 to 4, "altri" in row 55, and the
    // countries in the rows their table names. A country with a higher grid_row than 57 needs a
    // larger count here.
    Grid_estero.set_rows(58);
    Grid_estero.set_cols(4);
    Grid_estero.set_col_width(0, 1200);
    Grid_estero.set_back_color(ui::colors::kWhite);
    calcola_qso.set_back_color(kGreenButton);
    // Hidden and disabled both: code that brings one of these back has to call show() and
    // set_enabled(true).
    for (ui::Control* c : std::initializer_list<ui::Control*>{&trova, &qso_est, &mappa, &par_tot}) {
        c->hide();
        c->set_enabled(false);
    }
    banda_qso.add_item(app.profile.BandCode);
    banda_qso.add_item(app.profile.BandCode);
    banda_qso.hide();
    // List3 is left out on purpose of the order: it keeps its lines as they are added, while the
    // other three sort theirs.
    for (ui::ListBox* l : {&List1, &List2, &Lista_sqr_fld_loc}) l->set_sorted(true);
    for (ui::ListBox* l : {&List1, &List2, &Lista_sqr_fld_loc, &List3}) {
        // Courier New is a fixed-pitch face, so characters at the same position in successive
        // lines stand under one another.
        l->set_font(kCourier);
        l->hide();
    }
    Lista_sqr_fld_loc.set_back_color(ui::colors::kWhite);
    Lista_sqr_fld_loc.set_fore_color(ui::colors::kBlack);
    Text1.hide();
    max.hide();

    // The handlers are attached last, after the controls have received their starting values, so
    // none is in place while those are set. Each lambda captures this, so it may run only while
    // the window object lives. The menu item and the button of one action share one method, as
    // "Calcola" here and "esci" below.
    calcola.on_click = [this] { calcola_qso_Click(); };
    calcola_qso.on_click = [this] { calcola_qso_Click(); };
    esci.on_click = [this] { Usci_Click(); };
    Usci.on_click = [this] { Usci_Click(); };
    Assenti.on_click = [this] { Assenti_Click(); };
    mappa.on_click = [this] { mappa_Click(); };
    // The three items of the graphic menu go straight to map_frame. It is a member of this window,
    // so the captured this reaches it for as long as the window exists.
    Esegui.on_click = [this] { map_frame.esegui_Click(); };
    Field.on_click = [this] { map_frame.linee_Click(); };
    Reset.on_click = [this] { map_frame.resetta_Click(); };
    testo.on_click = [this] { testo_Click(); };
    modalita_testo.on_click = [this] { modalita_testo_Click(); };
    Modalita_grafica.on_click = [this] { Modalita_grafica_Click(); };
    trova.on_click = [this] { trova_Click(); };
    dx_144_tot.on_click = [this] { dx_144_tot_Click(); };
    field_onair_144_tot.on_click = [this] { field_onair_144_tot_Click(); };
    Label1.on_click = [this] { Label1_Click(); };
    banda_qso.on_change = [this] { banda_qso_Change(); };
}

void StatisticsWindow::set_grid_cell(ui::Grid& grid, int row, int col, std::string_view text, ui::Alignment a) {
    // Moves the grid's current cell as well as writing the text, so after a series of calls the
    // current cell is the last one written. The row and column must lie within the counts set in
    // the constructor.
    grid.set_col(col);
    grid.set_row(row);
    grid.set_cell_alignment(row, col, a);
    grid.set_cell_text(row, col, text);
}

// One try block covers all the steps, so a RunError in one skips those after it too. If
// map_frame.Load() throws, for example, the grids and the caption are already filled, but the
// default map is not put on Picture1 and ShowCallLabel is not set. Exceptions of other types pass
// through to the caller.
void StatisticsWindow::Load() {
    try {
        const std::string& band = m_app.profile.BandMhz;
        // 1. Grid_italia.
        set_grid_cell(Grid_italia, 0, 0, "ON AIR");
        set_grid_cell(Grid_italia, 0, 1, band);
        int row = 1;
        // The areas fill rows from 1 downwards in the order of grid_italia_areas(), while "Totale"
        // has its fixed row 15. More than 14 areas would run into that row, and its label would
        // then overwrite the fifteenth.
        for (geo::CallArea a : grid_italia_areas()) set_grid_cell(Grid_italia, row++, 0, grid_area_label(a));
        set_grid_cell(Grid_italia, 15, 0, "Totale");
        // 2. Grid_estero.
        set_grid_cell(Grid_estero, 0, 0, "ON AIR");
        set_grid_cell(Grid_estero, 0, 1, band);
        set_grid_cell(Grid_estero, 0, 2, "   ");
        set_grid_cell(Grid_estero, 0, 3, "   ");
        // The row comes from the table and not from a counter, so the table may leave gaps. It
        // must keep off rows 0 to 4 and 55: the labels written after this loop would replace a
        // country in rows 1 to 4 or 55.
        for (const geo::CountryRow& r : geo::CountryPrefixTable()) set_grid_cell(Grid_estero, r.grid_row, 0, r.label);
        set_grid_cell(Grid_estero, 55, 0, "altri");
        row = 1;
        // Written left-aligned, unlike the other cells, which take the default centring: "Tot.
        // Estero" in row 1, "Tot. Italia" in 2, "Totali" in 3 and "Portatili" in 4.
        for (const char* label : {"Tot. Estero", "Tot. Italia", "Totali", "Portatili"})
            set_grid_cell(Grid_estero, row++, 0, label, ui::Alignment::Left);
        // 3. Caption.
        set_caption("Statistica contest " + m_shared.ContestNameText + "   " + m_shared.CategoryMonth);
        // 4. Column widths.
        Grid_italia.set_col_width(1, 800);
        // Column 0 keeps the 1200 twips from the constructor, so the four columns take 1200 + 3 *
        // 750 = 3450 of the grid's 4080.
        for (int c = 1; c <= 3; ++c) Grid_estero.set_col_width(c, 750);
        // 5. Grid_field.
        row = 0;
        // The position in this list is the grid row: KP is row 0, KM row 11 and "Totali" row 12.
        // Code that writes the counts has to use the same order. The second letter of a Maidenhead
        // field gives its latitude, so the rows run from P in the north to M in the south.
        for (const char* label : {"KP", "JP", "IP", "IO", "JO", "KO", "IN", "JN", "KN", "IM", "JM", "KM", "Totali"})
            set_grid_cell(Grid_field, row++, 0, label);
        Grid_field.set_col_width(0, 600);
        Grid_field.set_col_width(1, 600);
        // 6. The stored map pictures, and the default one on the surface.
        map_frame.Load();
        // Must follow map_frame.Load(), which fills Picture_default; before it there would be no
        // stored map to copy.
        Picture1.draw([&](ui::Image& im) { im.set_background(Picture_default.image().background()); });
        // 7.
        map_frame.ShowCallLabel = 1;
    } catch (const base::RunError&) {
        // The load ends silently at its first error; the window opens as far as it got.
    }
}

// --- menus and frames -----------------------------------------------------------------------------

void StatisticsWindow::Modalita_grafica_Click() {
    // The text frame has to go when the graphic one comes: they cover the same area and have no
    // background of their own, so both would show at once. Turning ModoTesto off also keeps its
    // "Calcola" out of reach while the maps are shown.
    Frame_testo.hide();
    Frame_grafica.show();
    modografica.set_enabled(true);
    ModoTesto.set_enabled(false);
}

// Enters graphic mode first, then wipes what was drawn on Picture1 and puts the picture held by
// Picture9 under it. Later drawing therefore starts from a fresh map.
void StatisticsWindow::mappa_Click() {
    Modalita_grafica_Click();
    Picture1.draw([&](ui::Image& im) {
        im.clear();
        im.set_background(Picture9.image().background());
    });
}

// "Testo" of the Modo menu and the graphic frame's "ESCI": back to text mode.
void StatisticsWindow::modalita_testo_Click() {
    // The exact reverse of Modalita_grafica_Click. Picture1 is only hidden with its frame and not
    // cleared, so its map is still there on the next switch.
    Frame_grafica.hide();
    Frame_testo.show();
    modografica.set_enabled(false);
    ModoTesto.set_enabled(true);
}

void StatisticsWindow::testo_Click() { modalita_testo_Click(); }

void StatisticsWindow::Assenti_Click() {
    // Hidden, not unloaded as in Usci_Click, so the grids, boxes and last run stay in memory.
    hide();
    m_app.absent_window().show();
}

// The closing procedure: the work lists of the breakdown are deleted, the window unloads and the
// main window comes back.
void StatisticsWindow::Usci_Click() {
    // A progress mark for the error message: 0 until the work lists are deleted, 8000 afterwards.
    // An error during the deletion is thus reported with "linea : 0", one while the windows change
    // with 8000.
    int line = 0;
    try {
        // Set before the first step that can throw, so the flag stands even when the deletion
        // fails.
        m_shared.StatisticsDoneFlag = 1;
        base::delete_matching(m_app.data_folder(), "*.mes");
        line = 8000;
        hide();
        m_app.unload_statistics_window();  // this object stays alive until the handler returns
        // m_app is read through this object after the unload, which is why the unload must not
        // destroy the window at once.
        m_app.show_main_window();
    } catch (const base::RunError& e) {
        // A missing file or folder ends the handler without a message; other error numbers are
        // shown to the user with the progress mark.
        if (e.number() == base::kFileNotFound || e.number() == base::kPathNotFound) return;
        m_app.message(" errore imprevisto numero: " + std::to_string(e.number()) + " nella linea : " +
                      std::to_string(line) + "     Contatta il fornitore del software");
    }
}

}  // namespace stats
