// MainWindowHeader.cpp — the header boxes of the log being read: their layout, and the three
// procedures that empty, hide and show them together.
#include <array>

#include "base/Text.h"
#include "shell/MainWindow.h"

namespace shell {
namespace {

// One header box with its caption label, placed on a grid of four columns.
struct HeaderBox {
    // Both the control's name and the key spec_of searches by. The match is exact and
    // case-sensitive, so "QRB" and "qrbdx" are separate rows and a renamed control must be renamed
    // here too.
    const char* box;
    const char* label;        // caption label, or nullptr
    const char* caption;      // the label's design text (UTF-8, see base::ansi)
    const char* design_text;  // the box's design text
    // False keeps the box out of cleared_boxes, so its text survives ClearHeaderBoxes. This holds
    // for the file name, ultimo_call and the four boxes of rows 18 and 19.
    bool cleared;             // emptied by ClearHeaderBoxes
    // Row -1 is legal and lies one row above kTop, at 60 - 23 = 37 pixels. Row 17 has no entry
    // because Rem1, in row 16, is two rows high.
    int col, row, span;       // grid cell; span in columns
    // In pixels, unlike the twips constants below. Entries that omit it get 0, which label_width
    // takes as the standard kLabelW.
    int label_px = 0;         // the caption's width when its text is longer than the column's
};

constexpr int kTop = 60 * ui::kTwipsPerPixel;    // below the menu and the file name row
constexpr int kRowH = 23 * ui::kTwipsPerPixel;
constexpr int kColW = 246 * ui::kTwipsPerPixel;
constexpr int kLabelW = 100 * ui::kTwipsPerPixel;
constexpr int kLeft = 8 * ui::kTwipsPerPixel;

// The array's size is deduced from its entries, so a new row needs no count changed. The order
// carries no meaning for the layout: position comes from col and row alone.
constexpr std::array kBoxes = {
    HeaderBox{"Nomedelfile", "Label2", "Nome File", "", false, 0, -1, 3},
    HeaderBox{"ultimo_call", nullptr, nullptr, "", false, 3, -1, 1},
    HeaderBox{"NomeContest", "Label3", "Nome Contest", "", true, 0, 0, 2},
    HeaderBox{"datainizio", "Label4", "Data inizio", "", true, 2, 0, 1},
    HeaderBox{"Datafine", "Label5", "Data fine", "", true, 3, 0, 1},
    HeaderBox{"Callusato", "Label6", "Call usato", "Call usato", true, 0, 1, 1},
    HeaderBox{"locusato", "Label7", "Locatore contest", "", true, 1, 1, 1},
    HeaderBox{"codscambiato", "Label41", "Cod. scambiato", "", true, 2, 1, 1},
    HeaderBox{"categoria", "Label36", "Categoria", "categoria", true, 3, 1, 1},
    HeaderBox{"qthcontest", "Label8", "QTH contest 1", "", true, 0, 2, 2},
    HeaderBox{"qthcontest2", "Label42", "QTH contest 2", "", true, 2, 2, 1},
    HeaderBox{"frequenza", "Label9", "Frequenza", "", true, 3, 2, 1},
    HeaderBox{"sez_a_log", "Label39", "Sul LOG", "", true, 0, 3, 1},
    HeaderBox{"club", "Label40", "Probabile", "", true, 1, 3, 1},
    HeaderBox{"cod_sez", nullptr, nullptr, "sezione", true, 2, 3, 1},
    HeaderBox{"nome_sez", nullptr, nullptr, "nome sezione", true, 3, 3, 1},
    HeaderBox{"nomecognome", "Label10", "Nome Cognome", "", true, 0, 4, 2},
    HeaderBox{"callmio", "Label15", "Call", "", true, 2, 4, 1},
    HeaderBox{"telefono", "Label13", "Telefono", "", true, 3, 4, 1},
    HeaderBox{"indirizzo", "Label16", "Indirizzo", "", true, 0, 5, 2},
    HeaderBox{"codicepostale", "Label19", "Codice Postale", "", true, 2, 5, 1},
    HeaderBox{"citta", "Label20", "Citta'", "", true, 3, 5, 1},
    HeaderBox{"nazione", "Label21", "Nazione", "", true, 0, 6, 1},
    HeaderBox{"BBS", "Label11", "BBS o Mail", "", true, 1, 6, 2},
    HeaderBox{"altriop", "Label14", "Altri Operatori", "", true, 0, 7, 2},
    HeaderBox{"altriop2", "Label43", "Altri Operatori", "", true, 2, 7, 2},
    HeaderBox{"trasmettitore", "Label22", "Trasmettitore", "", true, 0, 8, 2},
    HeaderBox{"potenza", "Label23", "Potenza(W)", "", true, 2, 8, 1},
    HeaderBox{"altezzadaterra", "Label24", "Altezza da terra", "", true, 3, 8, 1},
    HeaderBox{"ricevitore", "Label25", "Ricevitore", "", true, 0, 9, 2},
    HeaderBox{"antenna", "Label26", "Antenna", "", true, 2, 9, 1},
    HeaderBox{"asl", "Label27", " Altezza sul livello del mare(asl)", "", true, 3, 9, 1, 182},
    HeaderBox{"qsovalidi", "Label17", "QSO Validi", "", true, 0, 10, 1},
    HeaderBox{"doppi", "Label61", "QSO duple", "", true, 1, 10, 1},
    HeaderBox{"moltdiband", "Label30", " Molt. di banda", "", true, 2, 10, 1},
    HeaderBox{"puntiqrb", "Label28", "QRB", "", true, 3, 10, 1},
    HeaderBox{"doppi_rilevati", "Label67", "Doppi rilevati", "", true, 0, 11, 1},
    HeaderBox{"qsoerr", "Label69", "QSO error", "", true, 1, 11, 1},
    HeaderBox{"squares", "Label29", "Squares", "", true, 2, 11, 1},
    HeaderBox{"bonuswwl", "Label44", "Bonus new WWL", "", true, 3, 11, 1},
    HeaderBox{"moltwwl", "Label45", "Molt. WWL", "", true, 0, 12, 1},
    HeaderBox{"Puntibonus", "Label46", "Punti bonus WWL", "", true, 1, 12, 1, 118},
    HeaderBox{"pbscambi", "Label50", "Punti Bonus scambi", "", true, 2, 12, 1, 118},
    HeaderBox{"PuntiDXCC", "Label54", "P.Bonus DXCC", "", true, 3, 12, 1},
    HeaderBox{"numscambi", "Label47", "Num. scambi", "", true, 0, 13, 1},
    HeaderBox{"bonuscambi", "Label48", "Bonus scambio", "", true, 1, 13, 1},
    HeaderBox{"moltscambi", "Label49", "Molt. di scambi", "", true, 2, 13, 1},
    HeaderBox{"paesiDXCC", "Label53", "N° paesi DXCC", "", true, 3, 13, 1},
    HeaderBox{"BonusDXCC", "Label52", "Bonus DXCC", "", true, 0, 14, 1},
    HeaderBox{"moltDXCC", "Label51", "Molt. DXCC", "", true, 1, 14, 1},
    HeaderBox{"calldx", "Label35", "Call DX", "", true, 2, 14, 1},
    HeaderBox{"locdx", "Label37", "Locator DX", "", true, 3, 14, 1},
    HeaderBox{"qrbdx", "Label38", "Qrb DX", "", true, 0, 15, 1},
    HeaderBox{"QRB", "Label59", "Dichiarato ", "", true, 1, 15, 1},
    HeaderBox{"sommaqrb", "Label1", "Ricalcolato", "", true, 2, 15, 1},
    HeaderBox{"finale", "Label68", "Punteggio Finale", "", true, 3, 15, 1},
    HeaderBox{"differenza", "Label64", "Diff ", "", true, 0, 16, 1},
    HeaderBox{"percentuale", "Label65", "Perc. %", "", true, 1, 16, 1},
    HeaderBox{"Rem1", "Label34", "Remarks", "", true, 2, 16, 2},
    HeaderBox{"codicecategoria", "Label60", "Categoria", "", false, 0, 18, 1},
    HeaderBox{"Banda", nullptr, nullptr, "", false, 1, 18, 1},
    HeaderBox{"descrizione", nullptr, nullptr, "", false, 2, 18, 1},
    HeaderBox{"perc_mem", "Label55", "Qso in cat.", "", false, 0, 19, 1},
};

// The reference points into the constant table and stays valid for the whole run. A name without a
// row throws, so a misspelling shows up when the box is created instead of leaving a control
// unplaced.
const HeaderBox& spec_of(std::string_view name) {
    for (const auto& b : kBoxes)
        if (name == b.box) return b;
    throw std::logic_error("no header box " + std::string(name));
}

// Two heading rows (the club's and the total points') stand above grid rows 3 and 15.
int visual_row(int row) { return row + (row >= 3 ? 1 : 0) + (row >= 15 ? 1 : 0); }

// Without a label the width is 0, so the box starts at its cell's left edge, as for Banda.
int label_width(const HeaderBox& b) {
    if (!b.label) return 0;
    return b.label_px ? b.label_px * ui::kTwipsPerPixel : kLabelW;
}

// The label's width is taken out of the cell, and 6 pixels stay free before the next column. For
// "asl" (column 3, row 9, label 182 pixels): left 8 + 738 + 182 = 928, width 246 - 182 - 6 = 58,
// top 60 + 10 * 23 = 290, since visual_row(9) is 10.
ui::Rect box_rect(const HeaderBox& b) {
    int left = kLeft + b.col * kColW + label_width(b);
    int width = b.span * kColW - label_width(b) - 6 * ui::kTwipsPerPixel;
    // Rem1 is 2 * 23 - 2 = 44 pixels high and so fills grid row 17 as well; an entry placed there
    // in columns 2 or 3 would overlap it.
    int height = std::string_view(b.box) == "Rem1" ? 2 * kRowH - 2 * ui::kTwipsPerPixel : 20 * ui::kTwipsPerPixel;
    return {left, kTop + visual_row(b.row) * kRowH, width, height};
}

}  // namespace

// Creates the box, with its label if it has one, and registers both for the group procedures. Call
// it once per name, since each call adds new controls and new list entries. The lists hold plain
// pointers, so the controls must stay at their addresses while the lists are in use.
ui::TextBox& MainWindow::header_box(std::string_view name) {
    const HeaderBox& b = spec_of(name);
    if (b.label) {
        ui::Rect r = box_rect(b);
        // Starting 3 pixels lower and 17 high, the label ends level with the 20-pixel box; the 4
        // pixels taken from its width separate the two.
        auto& label = add<ui::Label>(b.label, base::ansi(b.caption),
                                     {kLeft + b.col * kColW, r.top + 3 * ui::kTwipsPerPixel, label_width(b) - 4 * ui::kTwipsPerPixel, 17 * ui::kTwipsPerPixel});
        header_set.push_back(&label);
    }
    auto& box = add<ui::TextBox>(b.box, base::ansi(b.design_text), box_rect(b));
    box.set_locked(true);
    box.set_back_color(ui::colors::kWindowBackground);
    if (b.cleared) cleared_boxes.push_back(&box);
    header_set.push_back(&box);
    return box;
}

// Puts into header_set the controls that have no row in kBoxes, so that they hide and show with
// the boxes. None of them enters cleared_boxes.
void MainWindow::add_header_extras() {
    // The club caption spans its two boxes; the category combo and button sit beside the boxes.
    auto heading = [&](const char* name, const char* text, int grid_row) -> ui::Label& {
        auto& l = add<ui::Label>(name, text, {kLeft, kTop + (visual_row(grid_row) - 1) * kRowH + 4 * ui::kTwipsPerPixel,
                                             2 * kColW, 17 * ui::kTwipsPerPixel});
        l.set_font({"MS Sans Serif", 8.25, true});
        return l;
    };
    auto& label18 = heading("Label18", "Club", 3);
    auto& label31 = heading("Label31", "Punti Totale", 15);
    header_set.push_back(&label18);
    header_set.push_back(&label31);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&newcate, &Aggiorna, &Lbl_cat, &Label12, &Young, &Rookie, &Command1})
        header_set.push_back(c);
}

// Resets the header's values without changing which boxes are visible. Boxes with a design text,
// such as Callusato, lose it here too.
void MainWindow::ClearHeaderBoxes() {
    for (ui::TextBox* b : cleared_boxes) b->set_text("");
    m_shared.YoungFlag = 0;
    m_shared.RookieFlag = 0;
    // The callback is suppressed, so the two shared flags are zeroed directly above instead of
    // relying on it.
    Young.set_value(false, ui::AllowCallback::No);
    Rookie.set_value(false, ui::AllowCallback::No);
    // This box goes to the button colour, not to the window background header_box gave it.
    qsovalidi.set_back_color(ui::colors::kButtonFace);
    for (ui::TextBox* b : {&club, &QRB, &sommaqrb, &differenza, &percentuale})
        b->set_back_color(ui::colors::kWindowBackground);
    Inserimento_OK.hide();
}

// Only visibility changes: texts, colours and flags are kept, so showing the boxes again brings
// back the same values.
void MainWindow::HideHeaderBoxes() {
    for (ui::Control* c : header_set) c->hide();
    // Not part of header_set, hence its own call. visualizza_caselle does not show it again, so a
    // caller that wants it back must do so itself.
    Inserimento_OK.hide();
}

// In apply_folder_rules this alternates with HideHeaderBoxes as each work folder is tested, and
// the last call wins: the input folder's test finally decides whether the boxes are seen.
void MainWindow::visualizza_caselle() {
    for (ui::Control* c : header_set) c->show();
    // These two are outside header_set, so HideHeaderBoxes leaves them on screen.
    Picture3.show();
    Label_excel.show();
}

}  // namespace shell
