// ExcelWindow.cpp — the Excel window: layout, load, the option handlers, the call-area probe,
// "Continua" and "esci".
#include "excel/ExcelWindow.h"

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "ranking/CallAreaSplit.h"

namespace excel {
namespace {

// Builds the export window and keeps its options consistent until the export button reads them.
// The constructor creates the controls, gives them their starting state and connects the handlers
// last; Load then fills in the titles, the month name, the printers and the lamp for a running
// Excel. The handlers mirror the option buttons into the check boxes of a disabled frame and show
// or hide the panels that depend on them. "Continua" settles NoStatisticsChosen and removes the
// option panel, while "esci" resets the call-area choice and hides the window without destroying
// it.
const std::string CR(1, '\r');
using base::CRLF;

constexpr ui::Color kPanelYellow = ui::Color::rgb(255, 255, 192);
constexpr ui::Color kOptionRed = ui::Color::rgb(255, 128, 128);

// Source literals are UTF-8 while the controls take ANSI text, so literals with accented letters
// go through here; plain ASCII ones need no conversion.
std::string e(std::string_view utf8) { return base::ansi(utf8); }

ui::Font sans(double size, bool bold = false, bool italic = false) {
    ui::Font f;
    f.name = "MS Sans Serif";
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// Builds the help as a list of paragraphs joined by CRLF. An empty entry becomes a blank line, and
// the multi-line text box is left to wrap the long ones.
std::string help_text() {
    const std::string q = "\"";
    const std::vector<std::string> lines = {
        "Questa procedura permette di esportare le singole classifiche in altrettanti fogli di excel.",
        e("Sarà creata una cartella di excel contenente un foglio per ogni categoria . "),
        "",
        "Resta a carico del manager ottimizzare e formattare in maniera personale i fogli creati. ",
        "",
        e("Questa procedura è un po lenta su pc vecchi e impiega parecchi secondi per essere eseguita. Alla fine "
          "un messaggio di avviso avverte del termine della procedura."),
        e("Il nome del file creato è ") + q + "Zenta  seguito dal nome del mese e anno contest. ",
        "",
        "Questa procedura andrebbe eseguita dopo aver terminato tutti i controlli per avere un corretto risultato "
        "finale.",
        "In questa fase non si effettuano calcoli o controlli ma riporta semplicemente le classifiche dal formato "
        "testo in formato di excel cosi come sono allo stato attuale del lancio della procedura.",
        e("Se nessun log è stato inserito per una data categoria, verrà creato un foglio excel vuoto per quella "
          "categoria e cancellato alla fine del procedimento."),
        e("Se il file esiste, perchè precedentemente creato, verrà sovrascritto con la nuova esecuzione "
          "effettuata."),
        "",
        "L' esecuzione di questa routine puo essere effettuata solo una volta per ogni volta che viene lanciato il "
        "programma. Dato che la gestione di excel avviene tramite il sistema operativo,",
        "(fuori dal controllo del programma orvik), questo mantiene attivo l' istanza di excel fino al momento in "
        "cui termina il programma ORVIK. ",
        e("A quel punto l' istanza aperta di excel viene chiusa. Quindi per rifare la procedura è necessario "
          "riavviare ogni volta il programma."),
        "",
        "Questa procedura funziona con la versione di excel dalla 2010 in poi, estensione del file " + q + "XLSX" +
            q + ". ",
    };
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before every line but the first, so the text does not end in an empty
        // line.
        if (i > 0) text += CRLF;
        text += lines[i];
    }
    return text;
}

// The pictures of the window, drawn: the Excel logo, the sheet tabs, a column chart, tables.
void draw_logo(ui::PictureBox& box) {
    box.draw([](ui::Image& im) {
        const ui::Color green = ui::Color::rgb(16, 124, 65);
        im.fill_rect(0, 0, im.width() - 1, im.height() - 1, green);
        const int w = im.width(), h = im.height();
        // Each diagonal of the X is five lines side by side, shifted from -2 to 2 pixels, which
        // makes a thick stroke out of single-pixel lines.
        for (int d = -2; d <= 2; ++d) {
            im.line(w / 2 - 12 + d, 6, w / 2 + 12 + d, h - 6, ui::colors::kWhite);
            im.line(w / 2 + 12 + d, 6, w / 2 - 12 + d, h - 6, ui::colors::kWhite);
        }
    });
}

void draw_tabs(ui::PictureBox& box) {
    box.draw([](ui::Image& im) {
        im.fill_rect(0, 0, im.width() - 1, im.height() - 1, ui::Color::rgb(230, 230, 230));
        for (int t = 0; t < 3; ++t) {
            // Tabs start at 8, 74 and 140. The constructor places the name labels with the same
            // step of 66, one pixel further right, so both places must change together.
            const int x = 8 + t * 66;
            // The first tab is white to look like the active sheet, and the other two are grey.
            im.fill_rect(x, 3, x + 60, im.height() - 4, t == 0 ? ui::colors::kWhite : ui::Color::rgb(200, 200, 200));
            im.line(x, 3, x + 61, 3, ui::colors::kBlack);
            im.line(x, 3, x, im.height() - 3, ui::colors::kBlack);
            im.line(x + 60, 3, x + 60, im.height() - 3, ui::colors::kBlack);
        }
    });
}

void draw_chart(ui::PictureBox& box) {
    box.draw([](ui::Image& im) {
        im.fill_rect(0, 0, im.width() - 1, im.height() - 1, ui::colors::kWhite);
        // Bar heights in pixels, purely decorative. With the baseline 8 pixels above the bottom,
        // the tallest bar needs a picture more than 63 pixels high to stay inside it.
        const int heights[] = {40, 22, 55, 30, 48, 15, 36, 26, 44, 20};
        for (int i = 0; i < 10; ++i) {
            const int x = 10 + i * 12;
            im.fill_rect(x, im.height() - 8 - heights[i], x + 8, im.height() - 8, ui::Color::rgb(68, 114, 196));
        }
        // The axis is drawn after the bars because their feet reach the same row and would
        // otherwise cover it.
        im.line(6, im.height() - 8, im.width() - 6, im.height() - 8, ui::colors::kBlack);
    });
}

void draw_tables(ui::PictureBox& box) {
    box.draw([](ui::Image& im) {
        im.fill_rect(0, 0, im.width() - 1, im.height() - 1, ui::colors::kWhite);
        for (int t = 0; t < 2; ++t) {
            const int x0 = 8 + t * 66, x1 = x0 + 58;
            for (int y = 8; y <= im.height() - 8; y += 8) im.line(x0, y, x1 + 1, y, ui::colors::kBlack);
            // Vertical lines at x0, x0 + 29 and x0 + 58 give each table two columns. The last one
            // meets x1 exactly, so the step and the table width belong together.
            for (int x = x0; x <= x1; x += 29) im.line(x, 8, x, im.height() - 7, ui::colors::kBlack);
        }
    });
}

}  // namespace

// Members are initialised in the order the class declares them, so a frame has to be declared
// before the controls added to it. The initialisers read the app parameter because m_app and
// m_shared are declared last and are not yet bound while the controls are made.
ExcelWindow::ExcelWindow(shell::App& app)
    : ui::Window(app.profile.window_name("15_Excel_Cla")),
      Frame1(add<ui::Frame>("Frame1", "Esporta classifica", {195, 90, 14835, 8295})),
      LBL_titolo(Frame1.add<ui::Label>("LBL_titolo", "", {1425, 345, 12030, 435})),
      Picture2(Frame1.add<ui::PictureBox>("Picture2", {390, 360, 1050, 465})),
      Picture1(Frame1.add<ui::PictureBox>("Picture1", {13410, 330, 1050, 465})),
      Shape1(Frame1.add<ui::Shape>("Shape1", {14640, 120, 135, 135})),
      Text2(Frame1.add<ui::TextBox>("Text2", "", {360, 840, 14175, 2295})),
      Text3(Frame1.add<ui::TextBox>("Text3", "", {360, 3240, 14175, 375})),
      Text1(Frame1.add<ui::TextBox>("Text1", "", {360, 3645, 11055, 375})),
      Picture3(Frame1.add<ui::PictureBox>("Picture3", {11400, 3645, 3105, 360})),
      Label1(Frame1.add<ui::Label>("Label1", "0%", {345, 4080, 600, 255})),
      Label2(Frame1.add<ui::Label>("Label2", "50%", {7305, 4080, 600, 255})),
      Label3(Frame1.add<ui::Label>("Label3", "100%", {13905, 4080, 600, 255})),
      Bar1(Frame1.add<ui::ProgressBar>("Bar1", {420, 4395, 14175, 150})),
      LBL_stato(Frame1.add<ui::Label>("LBL_stato", "Avanzamento stato", {5685, 4605, 4215, 375})),
      LBL_tempo(Frame1.add<ui::Label>("LBL_tempo", "", {5355, 4995, 4815, 375})),
      crea_cla_band_xls_01(Frame1.add<ui::Button>("crea_cla_band_xls_01", "Clicca qui!", {5850, 6090, 2595, 930})),
      Frame3(Frame1.add<ui::Frame>("Frame3", "Settaggio", {165, 6315, 1215, 1875})),
      Check6(Frame3.add<ui::CheckBox>("Check6", "Statistica", {120, 315, 1000, 255})),
      Check7(Frame3.add<ui::CheckBox>("Check7", "Grafico", {120, 765, 1000, 255})),
      Check8(Frame3.add<ui::CheckBox>("Check8", "Testo", {120, 1155, 1000, 255})),
      Check10(Frame3.add<ui::CheckBox>("Check10", "Call area", {120, 1500, 1000, 255})),
      Label4_0(Frame1.add<ui::Label>("Label4(0)", "LIsta Stampanti installate", {9000, 6100, 2500, 255})),
      List1(Frame1.add<ui::ListBox>("List1", {9000, 6360, 2500, 900})),
      Label4_1(Frame1.add<ui::Label>("Label4(1)", "Stampante default ", {11700, 6100, 2500, 255})),
      default_prn(Frame1.add<ui::TextBox>("default_prn", "", {11700, 6360, 2500, 285})),
      Frame_statistica(Frame1.add<ui::Frame>("Frame_statistica", "",
                                             app.profile.is_432() ? ui::Rect{2100, 1395, 10200, 6270}
                                                                  : ui::Rect{1965, 1050, 10200, 6270})),
      Label6(Frame_statistica.add<ui::Label>("Label6", "VUOI CREARE ANCHE IL FOGLIO DI STATISTICA ?",
                                             {1305, 405, 7680, 435})),
      SI_stat(Frame_statistica.add<ui::OptionButton>("SI_stat", "SI statistica", {2730, 1050, 1995, 420})),
      NO_stat(Frame_statistica.add<ui::OptionButton>("NO_stat", "NO statistica", {5895, 990, 1740, 540})),
      Frame_graf_txt(Frame_statistica.add<ui::Frame>("Frame_graf_txt", "", {1725, 1485, 7020, 1950})),
      SI_graf(Frame_graf_txt.add<ui::OptionButton>("SI_graf", "GRAFICO", {960, 285, 1410, 315})),
      SI_testo(Frame_graf_txt.add<ui::OptionButton>("SI_testo", "TESTO", {4140, 330, 1200, 390})),
      Picture5(Frame_graf_txt.add<ui::PictureBox>("Picture5", {195, 720, 2070, 1080})),
      Picture6(Frame_graf_txt.add<ui::PictureBox>("Picture6", {4125, 735, 2070, 1080})),
      Frame_cla_area(Frame_statistica.add<ui::Frame>("Frame_cla_area", "", {1725, 3495, 7035, 930})),
      SI_callarea(Frame_cla_area.add<ui::OptionButton>("SI_callarea", "SI  classifica x call area", {705, 345, 2130, 300})),
      NO_callarea(Frame_cla_area.add<ui::OptionButton>("NO_callarea", "NO classifica x calla area", {4110, 315, 2790, 345})),
      Frame_freq_claarea(Frame_statistica.add<ui::Frame>("Frame_freq_claarea", "", {1695, 4560, 7020, 1065})),
      Label5(Frame_freq_claarea.add<ui::Label>("Label5", "Attiva la banda della classifica per call area che vuoi creare",
                                               {225, 180, 6465, 210})),
      Check12(Frame_freq_claarea.add<ui::CheckBox>("Check12_" + app.profile.BandMhz, app.profile.BandMhz + " MHz",
                                                   {2550, 495, 1380, 195})),
      Conferma_stat(Frame_statistica.add<ui::Button>("Conferma_stat", "Continua", {3735, 5685, 2550, 420})),
      torna_casa(add<ui::Button>("torna_casa", "esci", {13560, 7800, 1215, 375})),
      m_app(app),
      m_shared(app.shared) {
    set_size(15090, 8460);
    set_centred(true);
    set_control_box(false);  // left only through "esci"

    torna_casa.set_graphical(true);
    torna_casa.set_cancel(true);  // ESC leaves too: the window has no close box
    torna_casa.set_back_color(ui::Color::rgb(255, 192, 192));
    torna_casa.set_font(sans(9.75));
    Frame1.set_back_color(ui::colors::kActiveBorder);
    LBL_titolo.set_fore_color(ui::Color::rgb(0, 0, 255));
    LBL_titolo.set_font(sans(12, true, true));
    LBL_titolo.set_alignment(ui::Alignment::Center);
    draw_logo(Picture2);
    draw_logo(Picture1);
    Shape1.set_form(ui::Shape::Form::Square);
    Shape1.set_fill_color(ui::colors::kGreen);
    Text2.set_multi_line(true);
    Text2.set_scroll_bars(ui::TextBox::ScrollBars::Vertical);
    Text2.set_alignment(ui::Alignment::Center);
    Text2.set_text(help_text(), ui::AllowCallback::No);
    for (ui::TextBox* t : {&Text3, &Text1}) {
        t->set_back_color(ui::colors::kWhite);
        t->set_font(sans(8.25, true));
    }
    Text3.set_alignment(ui::Alignment::Center);
    Text3.set_text("Attenzione : La procedura funziona se EXCEL usa la lingua \"italiana\" o \"inglese\". ( Qualsiasi "
                   "altra lingua da errore)",
                   ui::AllowCallback::No);
    Text1.set_alignment(ui::Alignment::Right);
    Text1.set_text("Assicurarsi che il programma excel sia predisposto all' avvio con 3 fogli di lavoro.  (opzioni di "
                   "excel)       vedi esempio   --->",
                   ui::AllowCallback::No);
    draw_tabs(Picture3);
    // The sheets' names on the tabs (the toolkit's pictures hold no text).
    for (int t = 0; t < 3; ++t) {
        // The labels are children of the picture and transparent, so the drawn tab colours show
        // through. For t = 1 the label starts at 75, just inside the tab at 74.
        const std::string name = "Foglio" + std::to_string(t + 1);
        auto& tab = Picture3.add<ui::Label>("Picture3_" + name, name, {ui::px(9 + 66 * t), ui::px(5), ui::px(58), ui::px(15)});
        tab.set_transparent(true);
        tab.set_alignment(ui::Alignment::Center);
        tab.set_font(sans(8.25, t == 0));
    }
    Bar1.set_max(54);
    LBL_stato.set_font(sans(12, true));
    LBL_stato.set_alignment(ui::Alignment::Center);
    LBL_stato.hide();
    LBL_tempo.set_font(sans(9.75));
    LBL_tempo.set_alignment(ui::Alignment::Center);
    // The button's picture (a red button with the yellow words "Clicca qui!") drawn by the
    // toolkit: a graphical button in red with a yellow caption.
    crea_cla_band_xls_01.set_graphical(true);
    crea_cla_band_xls_01.set_back_color(ui::Color::rgb(224, 32, 32));
    crea_cla_band_xls_01.set_fore_color(ui::Color::rgb(255, 255, 0));
    crea_cla_band_xls_01.set_font(sans(13.5, true));
    // The user cannot change these check boxes directly; the option handlers below set them to
    // show the current choices.
    Frame3.set_enabled(false);
    // The casts give the braced list a single element type, which the loop needs because the
    // controls are of different classes.
    for (ui::Control* c : {static_cast<ui::Control*>(&Label4_0), static_cast<ui::Control*>(&List1),
                           static_cast<ui::Control*>(&Label4_1), static_cast<ui::Control*>(&default_prn)})
        c->hide();

    Frame_statistica.set_back_color(kPanelYellow);
    Label6.set_font(sans(13.5, true));
    Label6.set_alignment(ui::Alignment::Center);
    Label6.set_back_color(kPanelYellow);
    for (ui::OptionButton* o : {&SI_stat, &NO_stat, &SI_graf, &SI_testo}) o->set_font(sans(9.75, true));
    SI_stat.set_back_color(kPanelYellow);
    NO_stat.set_back_color(kOptionRed);
    // NO is the starting choice for the statistics. It is set without a callback, so the state
    // that goes with it is set by hand: the format panel is hidden below, and Load sets
    // NoStatisticsChosen to 1.
    NO_stat.set_value(true, ui::AllowCallback::No);
    for (ui::Frame* f : {&Frame_graf_txt, &Frame_cla_area, &Frame_freq_claarea}) f->set_back_color(kPanelYellow);
    Frame_graf_txt.hide();
    SI_graf.set_back_color(kPanelYellow);
    SI_testo.set_back_color(kPanelYellow);
    draw_chart(Picture5);
    draw_tables(Picture6);
    SI_callarea.set_back_color(kPanelYellow);
    NO_callarea.set_back_color(kOptionRed);
    NO_callarea.set_font(sans(9.75));
    NO_callarea.set_value(true, ui::AllowCallback::No);
    // Matches the preselected NO for call areas: the band box has a meaning only after SI.
    Frame_freq_claarea.hide();
    Label5.set_alignment(ui::Alignment::Center);
    Label5.set_back_color(kPanelYellow);
    Check12.set_back_color(kPanelYellow);
    Conferma_stat.set_graphical(true);
    Conferma_stat.set_back_color(ui::colors::kGreen);
    Conferma_stat.set_font(sans(12, true));

    // Connected after all the starting values are in place, so none of the settings above can run
    // a handler on a half-prepared window.
    SI_stat.on_click = [this] { SI_stat_Click(); };
    NO_stat.on_click = [this] { NO_stat_Click(); };
    SI_graf.on_click = [this] { SI_graf_Click(); };
    SI_testo.on_click = [this] { SI_testo_Click(); };
    Picture5.on_click = [this] { Picture5_Click(); };
    Picture6.on_click = [this] { Picture6_Click(); };
    SI_callarea.on_click = [this] { SI_callarea_Click(); };
    NO_callarea.on_click = [this] { NO_callarea_Click(); };
    Check12.on_click = [this] { Check12_Click(); };
    Conferma_stat.on_click = [this] { Conferma_stat_Click(); };
    torna_casa.on_click = [this] { torna_casa_Click(); };
    crea_cla_band_xls_01.on_click = [this] { crea_cla_band_xls_01_Click(); };
}

// The variable line holds the place number of the current step for the error message. A RunError
// skips the remaining steps but is not passed on, so the window still opens, perhaps with the
// month name or the lamp not updated.
void ExcelWindow::Load() {
    int line = 0;
    try {
        line = 100;
        LBL_titolo.set_caption("Esportazione classifiche '" + m_shared.ContestNameText + " " + m_shared.ContestYear +
                               "' in formato Excel");
        line = 110;
        set_caption((m_app.profile.is_432() ? "O R V I K  Zenta 432 - by Qq0wqj " : "O R V I K  Zenta VHF - by Qq0wqj ") +
                    m_shared.VersionCaption + "   Esportazione Classifiche di banda  " + m_shared.CategoryMonth);
        line = 130;
        // Cleared before the printers are read, so a result from an earlier load cannot linger.
        m_shared.DefaultPrinterPresent = 0;
        line = 140;
        ReadPrinters();
        line = 150;
        crea_cla_band_xls_01.show();
        line = 180;
        // The member starts at 0, so this brings it in line with the NO button that the
        // constructor selected.
        NoStatisticsChosen = 1;
        const std::string& month = m_shared.CategoryMonth;
        line = 260;
        m_shared.MonthInitial = base::upper(month.substr(0, 1));
        line = 270;
        // Takes the text between the first character and the last four. A value such as MAGGIO2024
        // has 10 characters, so 5 are taken from index 1, "AGGIO", and the joined name is
        // "Maggio". The size test is needed because size() - 5 is unsigned and would wrap on a
        // shorter text, and substr(1) throws on an empty one.
        m_shared.MonthTail = month.size() > 5 ? base::lower(month.substr(1, month.size() - 5)) : std::string();
        line = 280;
        m_shared.MonthNameCapitalised = m_shared.MonthInitial + m_shared.MonthTail;
        line = 290;
        FindExcelProcess();
        line = 300;
        // The lamp is red when an Excel process was found and green when none was. Both tests read
        // what the search left in ExcelProcessFound, so the search has to come first.
        if (ExcelProcessFound == 1) Shape1.set_fill_color(ui::colors::kRed);
        line = 310;
        if (ExcelProcessFound == 0) Shape1.set_fill_color(ui::colors::kGreen);
    } catch (const base::RunError& err) {
        m_app.message(" Errore numero: " + std::to_string(err.number()) + " nella linea : " + std::to_string(line) +
                      " Form_load cla di banda. " + m_shared.VersionDisplay);
    }
}

// ---- options ------------------------------------------------------------------------------------

void ExcelWindow::SI_stat_Click() {
    SI_stat.set_back_color(ui::colors::kGreen);
    NO_stat.set_back_color(kPanelYellow);
    // A provisional value: Conferma_stat_Click sets it again from the buttons, whose state at that
    // moment decides.
    NoStatisticsChosen = 0;
    Frame_graf_txt.show();
    Check6.set_value(1);
    // The chart or text choice survives a switch to NO, which clears just the check boxes. Coming
    // back to SI therefore restores the matching box; before a first choice neither is ticked.
    if (SI_graf.value()) Check7.set_value(1);
    if (SI_testo.value()) Check8.set_value(1);
}

void ExcelWindow::NO_stat_Click() {
    SI_stat.set_back_color(kPanelYellow);
    NO_stat.set_back_color(ui::colors::kGreen);
    if (NO_stat.value()) Check6.set_value(0);
    // Clears the mirror but leaves the option button selected, so SI_stat_Click can bring the
    // choice back.
    if (SI_graf.value()) Check7.set_value(0);
    if (SI_testo.value()) Check8.set_value(0);
    if (NO_stat.value()) Frame_graf_txt.hide();
}

void ExcelWindow::SI_graf_Click() {
    // Acts only when the button is really selected. Chart and text exclude each other, so ticking
    // one box clears the other.
    if (!SI_graf.value()) return;
    Check7.set_value(1);
    Check8.set_value(0);
}

void ExcelWindow::SI_testo_Click() {
    if (!SI_testo.value()) return;
    Check7.set_value(0);
    Check8.set_value(1);
}

void ExcelWindow::Picture5_Click() {
    // Clicking the picture counts as clicking its option. The handler is also called directly,
    // which does not depend on set_value raising a click; running it twice gives the same result,
    // as it just sets fixed values.
    SI_graf.set_value(true);
    SI_graf_Click();
}

void ExcelWindow::Picture6_Click() {
    SI_testo.set_value(true);
    SI_testo_Click();
}

void ExcelWindow::SI_callarea_Click() {
    NO_callarea.set_back_color(kPanelYellow);
    SI_callarea.set_back_color(ui::colors::kGreen);
    Check10.set_value(SI_callarea.value() ? 1 : 0);
    // The band is ticked in advance, since there is one to choose from. Check12_Click takes the
    // tick away again if the area file cannot be found.
    Check12.set_value(1);
    Frame_freq_claarea.show();
}

void ExcelWindow::NO_callarea_Click() {
    NO_callarea.set_back_color(kOptionRed);
    SI_callarea.set_back_color(kPanelYellow);
    // Derived from the button rather than set to 0, so a caller must select NO_callarea before
    // calling this, as torna_casa_Click does.
    Check10.set_value(NO_callarea.value() ? 0 : 1);
    Check12.set_value(0);
    Frame_freq_claarea.hide();
}

// The band box: a probe that the first call-area file can be opened.
void ExcelWindow::Check12_Click() {
    // Call area I0 stands for all fourteen: if its file is in the band's folder, the split is
    // taken as done. The other areas are not checked here, and the export skips those without a
    // file.
    const std::string& code = m_app.profile.BandCode;
    const fs::path path = fs::path(m_shared.ContestDataFolder) / code /
                          ranking::call_area_ranking_file_name(code, geo::CallArea::I0, m_shared.CategoryMonth);
    try {
        // The opened file is not used; what counts is whether the call throws. Success returns at
        // once and so bypasses the message below.
        base::open_for_reading(path);
        return;
    } catch (const base::RunError& err) {
        // A missing file or folder unticks the band, which then makes "Continua" refuse. Other
        // error numbers leave the tick as it is.
        if (err.number() == base::kFileNotFound || err.number() == base::kPathNotFound) {
            Check12.set_value(0);
            ++CallAreaProbeFailures;
        }
    }
    // The first three failures just untick the box, and the message appears from the fourth on.
    // The count is not reset here or on "esci", so it carries over while the window stays loaded.
    if (CallAreaProbeFailures > 3)
        m_app.message(" inutile cliccare... non ci sono i file in " + m_app.profile.BandMhz);
}

void ExcelWindow::Conferma_stat_Click() {
    // Call areas without a band would leave nothing to export, so the panel stays open until the
    // band is ticked or NO is chosen.
    if (SI_callarea.value() && Frame_freq_claarea.is_visible() && Check12.value() == 0) {
        m_app.message(" Attenzione, hai selezionato la classifica di banda ma non hai scelto la banda.");
        return;
    }
    // The selected button overrides whatever the click handlers left in NoStatisticsChosen.
    if (SI_stat.value()) NoStatisticsChosen = 0;
    if (NO_stat.value()) NoStatisticsChosen = 1;
    // The panel lies over the export button, so hiding it is what makes the export reachable. The
    // options can no longer be changed after this.
    Frame_statistica.hide();
}

// "esci": back to the main window; the Excel window stays loaded, hidden, as it was left.
void ExcelWindow::torna_casa_Click() {
    // Both buttons are set silently and the handler is then called once by hand, so colours, check
    // boxes and the band panel are reset together in a known order.
    NO_callarea.set_value(true, ui::AllowCallback::No);
    SI_callarea.set_value(false, ui::AllowCallback::No);
    NO_callarea_Click();
    // Hiding keeps the object alive: the statistics choice and the failure count remain, and only
    // the call-area choice goes back to NO.
    hide();
    m_app.show_main_window();
}

}  // namespace excel
