// ConfigWindow.cpp — the options-summary window, and the options reading that fills it.
#include "shell/ConfigWindow.h"

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"

namespace shell {
namespace {

using ui::px;
std::string e(std::string_view utf8) { return base::ansi(utf8); }

constexpr std::uint32_t kGreen = 0x0000FF00u;
constexpr std::uint32_t kRed = 0x000000FFu;
// The lines of the options file, each at its place; a file of more is none the program wrote.
constexpr std::size_t kOptionLines = 10;

// The options file's lines: ten lines of fixed places, empty ones included; after them empty
// lines are no lines, and a further line is refused naming the file.
std::vector<std::string> read_options_lines(const App& app) {
    return base::read_rows(base::resolve(app.program_folder(), "OrvikKVX.ini"), kOptionLines, kOptionLines);
}

// The texts of options 7 and 8: one of the two is always on.
constexpr const char* kOver2On = " NON Visualizzare i call con più di 2 presenze. ATTIVO";
constexpr const char* kOver2Off = "NON Visualizzare i call con più di 2 presenze. DISATTIVATO";
constexpr const char* kOver3On = " NON Visualizzare i call con più di 3 presenze. ATTIVO";
constexpr const char* kOver3Off = "NON Visualizzare i call con più di 3 presenze. DISATTIVATO";

// Design state of the eight options: label name, design text, ticked.
struct OptionDesign {
    const char* check;
    const char* shape;
    const char* label;
    const char* text;
    bool on;
};
constexpr std::array<OptionDesign, 8> kDesign = {{
    {"Check1", "Shape1", "Label_orario", "Controllo orario sui qso ( 10 minuti tolleranza), DISATTIVATO", false},
    {"Check2", "Shape2", "Label_notlog", "Controllo NOT IN LOG, ATTIVATO", true},
    {"Check3", "Shape3", "Label_messaggi", "Visualizzazione messaggi, DISATTIVATO", false},
    {"Check4", "Shape4", "Label_forz_err", "Assegnazione forzata di errore a un qso non evidenziato dal programma, DISATTIVATO", false},
    {"Check5", "Shape5", "Label1", "NON visualizzare i call unici contenuti nel data base dello jqv. ATTIVATO", true},
    {"Check6", "Shape6", "Label2", "NON visualizzare i call unici che hanno inviato il log. ATTIVATO", true},
    // Options 7 and 8 as the options file that the summary's OK creates has them (line 7 "NO",
    // line 8 "SI") and as the UNICI menu marks them, so that the first summary says what holds.
    {"Check7", "Shape7", "Label3", kOver2Off, false},
    {"Check8", "Shape8", "Label4", kOver3On, true},
}};

// The "on" and "off" texts that the reading gives the labels of options 1 to 6.
constexpr std::array<std::array<const char*, 2>, 6> kOnOff = {{
    {"Controllo orario sui qso ( 10 minuti tolleranza), ATTIVO", "Controllo orario sui qso ( 10 minuti tolleranza), DISATTIVO"},
    {"controllo NOT IN LOG, ATTIVATO", "controllo NOT IN LOG, DISATTIVATO"},
    {"Visualizzazione messaggi, ATTIVATO", "Visualizzazione messaggi, DISATTIVATO"},
    {"Assegnazione forzata di errore a un qso non evidenziato dal programma, ATTIVATO",
     "Assegnazione forzata di errore a un qso non evidenziato dal programma, DISATTIVATO"},
    {"NON visualizzare i call unici contenuti nel data base del Zenta. ATTIVO ",
     "NON visualizzare i call unici contenuti nel data base del Zenta. DISATTIVO "},
    {" NON visualizzare i call unici che hanno inviato il log. ATTIVO",
     " NON visualizzare i call unici che hanno inviato il log. DISATTIVO"},
}};

}  // namespace

const std::array<const char*, 8> kDefaultOptionTexts = {"NO", "SI", "NO", "NO", "SI", "SI", "NO", "SI"};

std::optional<bool> over2_presences_on(std::string_view line7, std::string_view line8) {
    if (line8 == "SI" || line8 == "NO") return line8 == "NO";
    if (line7 == "SI" || line7 == "NO") return line7 == "SI";
    return std::nullopt;
}

ConfigWindow::ConfigWindow(App& app)
    : ui::Window(app.profile.window_name("00_Config")),
      configurazione(add<ui::Frame>("configurazione", "Configurazione attuale", {px(10), px(10), px(620), px(360)})),
      Label5(configurazione.add<ui::Label>("Label5", e("Attenzione , attualmente il programma è configurato in questo modo."),
                                           {px(15), px(22), px(590), px(18)})),
      Frame1(configurazione.add<ui::Frame>("Frame1", std::string(52, '-') + "VISUALIZZAZIONE CALL UNICI" + std::string(65, '-') + " ",
                                           {px(10), px(150), px(600), px(135)})),
      Label6(configurazione.add<ui::Label>("Label6", "Se vuoi attivare / disattivare queste opzioni vai sul menu \"option\" e \"unici\"  ",
                                           {px(15), px(295), px(590), px(18)})),
      Command2(configurazione.add<ui::Button>("Command2", "OK", {px(270), px(320), px(80), px(28)})),
      m_app(app) {
    set_caption("O R V I K  Zenta - Configurazione");
    set_geometry({0, 0, px(640), px(410)});
    set_centred(true);
    set_control_box(false);
    configurazione.set_back_color(0x00808000u);
    Frame1.set_back_color(0x00808000u);
    Command2.set_graphical(true);  // a coloured button face
    Command2.set_back_color(kGreen);
    for (std::size_t i = 0; i < 8; ++i) {
        const OptionDesign& d = kDesign[i];
        ui::Container& box = i < 4 ? static_cast<ui::Container&>(configurazione) : static_cast<ui::Container&>(Frame1);
        int top = i < 4 ? 45 + static_cast<int>(i) * 25 : 20 + static_cast<int>(i - 4) * 27;
        Check[i] = &box.add<ui::CheckBox>(d.check, "", {px(10), px(top), px(16), px(16)});
        Shape[i] = &box.add<ui::Shape>(d.shape, {px(32), px(top + 2), px(12), px(12)});
        OptionLabel[i] = &box.add<ui::Label>(d.label, e(d.text), {px(52), px(top), px(540), px(18)});
        Check[i]->set_enabled(false);
        OptionLabel[i]->set_transparent(true);
        OptionLabel[i]->set_fore_color(ui::colors::kWhite);
        show_option(static_cast<int>(i) + 1, d.on, e(d.text));
    }
    Label5.set_transparent(true);
    Label5.set_fore_color(ui::colors::kWhite);
    Label6.set_transparent(true);
    Label6.set_fore_color(ui::colors::kWhite);
    Command2.on_click = [this] { Command2_Click(); };
}

void ConfigWindow::show_option(int n, bool on, std::string_view label_text) {
    std::size_t i = static_cast<std::size_t>(n - 1);
    OptionLabel[i]->set_text(label_text);
    Check[i]->set_value(on ? 1 : 0, ui::AllowCallback::No);
    Shape[i]->set_fill_color(ui::Color::from_bgr(on ? kGreen : kRed));
}

void ConfigWindow::Command2_Click() {
    Shared& s = m_app.shared;
    auto& checks = m_app.checks_window();
    try {
        if (!base::file_exists(m_app.options_file())) {
            std::vector<std::string> lines(kDefaultOptionTexts.begin(), kDefaultOptionTexts.end());
            base::rewrite_lines(m_app.options_file(), lines);
            checks.NOT_IN_LOG->set_checked(true);
            checks.Check5->set_checked(true);
            checks.Check6->set_checked(true);
            checks.Check8->set_checked(true);
            checks.Check7->set_checked(false);
            s.NotInLogEnabled = 1;
            s.HideDatabaseUniquesEnabled = 1;
            s.HideSentLogUniquesEnabled = 1;
            s.HideOver3PresencesEnabled = 1;
            s.HideOver2PresencesEnabled = 0;
        }
    } catch (const base::RunError& err) {
        // The options file could not be made: the OK ends here, and the manager is told which file.
        m_app.message(base::unexpected_error_message(err, 0, " FORM  OK   Contatta l' autore del software_",
                                                     s.VersionDisplay));
        return;
    }
    hide();
    m_app.show_main_window();
    checks.Check9->set_checked(true);
    s.HideOthersNilErrorsEnabled = 1;
    if (s.DataFolderFound == 0) {
        m_app.message(" Questa era la prima volta che inizializzavi il programma" + std::string(1, base::CR) +
                          e(" Le directory sono state create ed è necesario riavviare il programma.") + base::CR +
                          " Programma Terminato. Riavvia",
                      ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        m_app.terminate();
    }
}

// --- the options file ----------------------------------------------------------------------------

std::optional<std::string> WriteOptionsFile(App& app, const std::vector<std::string>& lines) {
    try {
        read_options_lines(app);
    } catch (const base::RunError& err) {
        // (A file missing, or unreadable for another cause, is written as the program always did.)
        if (!err.refused_path().empty())
            return e(" Il file delle opzioni non è un file del programma e non è stato sostituito:") + base::file_note(err) +
                   base::CR + e(" Le opzioni scelte valgono fino all'uscita dal programma: correggi il file e riavvia.");
    }
    base::rewrite_lines(app.options_file(), lines);
    return std::nullopt;
}

// --- the options reading --------------------------------------------------------------------------

void ReadOptionsFile(App& app) {
    Shared& s = app.shared;
    auto& config = app.config_window();
    auto& main = app.main_window();
    auto show_summary = [&] {
        config.show(ui::ShowMode::Modeless, &main);
        main.set_enabled(false);
    };
    if (!base::file_exists(app.options_file())) {
        // The texts stay as they were and the summary shows its design state; the main window
        // stays enabled until the summary's OK creates the file.
        config.show(ui::ShowMode::Modeless, &main);
        return;
    }
    std::vector<std::string> lines;
    try {
        lines = read_options_lines(app);
    } catch (const base::RunError& err) {
        app.message(base::unexpected_error_message(err, 0, " FORM  OK   Contatta l' autore del software_",
                                                   s.VersionDisplay));
        return;
    }
    lines.resize(kOptionLines);
    for (int n = 1; n <= 8; ++n) s.OptionText(n) = lines[static_cast<std::size_t>(n - 1)];

    // The first access to the checks window's menus loads it (options into flags, ranking).
    auto& checks = app.checks_window();
    ui::MenuItem* menus[6] = {checks.no_control_time, checks.NOT_IN_LOG, checks.vis_mess,
                              checks.assegna_errore_qso, checks.Check5, checks.Check6};
    for (int n = 1; n <= 6; ++n) {
        bool on = s.OptionText(n) == "SI";
        config.show_option(n, on, e(kOnOff[static_cast<std::size_t>(n - 1)][on ? 0 : 1]));
        menus[n - 1]->set_checked(on);
    }
    // Options 7 and 8 exclude each other, as the checks window reads them: the label of the one
    // that is off says so, as its mark and colour do.
    if (const std::optional<bool> over2 = over2_presences_on(s.HideOver2PresencesText, s.HideOver3PresencesText)) {
        config.show_option(7, *over2, e(*over2 ? kOver2On : kOver2Off));
        config.show_option(8, !*over2, e(*over2 ? kOver3Off : kOver3On));
        checks.Check7->set_checked(*over2);
        checks.Check8->set_checked(!*over2);
    }
    show_summary();
}

}  // namespace shell
