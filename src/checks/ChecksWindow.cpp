// ChecksWindow.cpp — the checks window's load, option menus, ranking colouring and exit.
#include "checks/ChecksWindow.h"

#include <algorithm>
#include <cmath>

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ArchiveWindow.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "records/RankingRecords.h"
#include "base/Number.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "ui/TextMetrics.h"

namespace checks {
namespace {

using ui::px;
std::string e(std::string_view utf8) { return base::ansi(utf8); }

// The cross-check chain of a station's check as the window runs it: the time step, the unique-call
// step and the NOT IN LOG search are the window's own; the archive hints of a selected unique call
// come with its analysis, which the chain does not hold yet.
class CheckChain final : public CrossChecks {
public:
    explicit CheckChain(ChecksWindow& window) : m_window(window) {}
    void control_time() override { m_window.control_time_Click(); }
    void unici() override { m_window.unici_Click(); }
    void not_in_log() override { m_window.not_Click(); }
    void add_archive_hints() override { m_window.AddArchiveHints(); }
    void finish_time_step() override { m_window.FinishTimeStep(); }

private:
    ChecksWindow& m_window;
};

}  // namespace

ChecksWindow::ChecksWindow(shell::App& app)
    : ui::Window(app.profile.window_name("02_Controlli")),
      Frame_Classifica_gene_banda(add<ui::Frame>("Frame_Classifica_gene_banda", "Classifica generale di banda",
                                                 {px(10), px(40), px(980), px(420)})),
      listacall_banda(Frame_Classifica_gene_banda.add<ui::ListBox>("listacall_banda", {px(10), px(20), px(960), px(390)})),
      Frame1(add<ui::Frame>("Frame1", "", {px(300), px(150), px(400), px(130)})),
      Option3(Frame1.add<ui::OptionButton>("Option3", app.profile.is_432() ? "3 IT  432 MHz" : "2 IT  144 MHz",
                                           {px(20), px(25), px(160), px(40)})),
      exit_frame_caricacla(Frame1.add<ui::Button>("exit_frame_caricacla", "exit", {px(300), px(25), px(80), px(30)})),
      La_info(Frame1.add<ui::Label>("La_info", "In rosso sono le categorie in cui non sono terminati i controlli.",
                                    {px(20), px(75), px(360), px(34)})),
      primo_carico(Frame1.add<ui::Label>("primo_carico", "Classifica da controllare", {px(190), px(30), px(100), px(30)})),
      torna_menu(add<ui::Button>("torna_menu", "Exit - torna menu ", {px(860), px(470), px(130), px(30)})),
      m_app(app),
      m_shared(app.shared) {
    set_geometry({0, 0, px(1000), px(560)});
    set_centred(true);
    listacall_banda.set_font({"Courier New", 9, false});
    listacall_banda.set_heading_pinned(true);  // item 0 is the file's header line
    Option3.set_graphical(true);
    Option3.set_back_color(ui::colors::kWhite);
    La_info.set_fore_color(ui::colors::kRed);
    La_info.hide();
    primo_carico.set_enabled(false);
    build_ranking();
    build_menus();
    torna_menu.set_cancel(true);  // ESC leaves the window the same way
    torna_menu.on_click = [this] { torna_menu_Click(); };
    // The close box leaves as ESC does (the table's Leave): an open check or a pending sort is
    // named and its abandonment offered; the ranking-only view names its own exit. The main
    // window is hidden while this one is shown, so a close box that only hid the window would
    // leave none on the screen.
    on_close_request = [this] {
        ActionScope scope(*this);
        torna_menu_Click();
    };
    exit_frame_caricacla.on_click = [this] { Frame1.hide(); };
    build_station_check();
    build_unique_step();
    build_unique_extracts();
    build_archive_menus();
    build_ranking_view();
    m_cross = std::make_unique<CheckChain>(*this);
    // The check guides the manager by the colours of its buttons (the green step, the suggested
    // decision): every button of the window paints its own colour.
    for (ui::Control* c : controls())
        if (c->kind() == ui::ControlKind::Button) static_cast<ui::Button*>(c)->set_graphical(true);
    gate_handlers();
    settle();
}

void ChecksWindow::build_menus() {
    opzioni = &add_menu("opzioni", "option");
    no_control_time = &opzioni->add("no_control_time", "attiva controllo orario");
    NOT_IN_LOG = &opzioni->add("NOT_IN_LOG", "Attiva NOT in LOG");
    vis_mess = &opzioni->add("vis_mess", "Visualizzare messaggi ");
    assegna_errore_qso = &opzioni->add("assegna_errore_qso", "Assegna errore a qso");
    assegna_errore_qso->set_shortcut("Ctrl+D");
    Pass_next = &opzioni->add("Pass_next", "Passaggio automatico");
    Pass_next->set_visible(false);
    Unique = &add_menu("Unique", "UNICI");
    Check5 = &Unique->add("Check5", "Opz1 - NON visualizzare i call sesono nel DataBase.");
    Check6 = &Unique->add("Check6", "Opz2 - NON visualizzare i call unici se hanno inviato il log. ");
    Check7 = &Unique->add("Check7", e("Opz3 - NON Visualizzare i call con più di 2 presenze."));
    Check8 = &Unique->add("Check8", e("Opz4 - NON Visualizzare i call con più di 3 presenze."));
    Check9 = &Unique->add("Check9", "Opz5 - NON visualizzare errori altrui in \"not in log\"");
    NOT_ERROR = &Unique->add("NOT_ERROR", e("Opz15 - Attivare in automatico 'Non è errore' su check locatori"));
    NOT_IN_LOG->set_checked(true);
    NOT_ERROR->set_checked(true);
    m_shared.AutoNotErrorEnabled = 1;

    no_control_time->on_click = [this] { toggle_option(*no_control_time, m_shared.TimeCheckEnabled, &m_shared.TimeCheckText); };
    NOT_IN_LOG->on_click = [this] { toggle_option(*NOT_IN_LOG, m_shared.NotInLogEnabled, &m_shared.NotInLogText); };
    vis_mess->on_click = [this] { toggle_option(*vis_mess, m_shared.ShowMessagesEnabled, &m_shared.ShowMessagesText); };
    assegna_errore_qso->on_click = [this] {
        toggle_option(*assegna_errore_qso, m_shared.AssignErrorEnabled, &m_shared.AssignErrorText);
    };
    Check5->on_click = [this] { toggle_option(*Check5, m_shared.HideDatabaseUniquesEnabled, &m_shared.HideDatabaseUniquesText); };
    Check6->on_click = [this] { toggle_option(*Check6, m_shared.HideSentLogUniquesEnabled, &m_shared.HideSentLogUniquesText); };
    Check9->on_click = [this] { toggle_option(*Check9, m_shared.HideOthersNilErrorsEnabled, nullptr); };
    Check7->on_click = [this] { Check7_Click(); };
    Check8->on_click = [this] { Check8_Click(); };
    NOT_ERROR->on_click = [this] { NOT_ERROR_Click(); };
    Pass_next->on_click = [this] { Pass_next->set_checked(!Pass_next->is_checked()); };
}

void ChecksWindow::Load() {
    shell::Shared& s = m_shared;
    set_caption("O R V I K  KVX - by Qq0wqj  " + s.VersionCaption + s.ContestNameText + base::blanks(10) + s.BandCaption);
    if (s.ForeignCheckEnabled == 1 && !m_foreign_notice_shown) {
        m_foreign_notice_shown = true;
        m_app.message("           In memoria " + e("è") + " stata caricata la lista di partecipanti esteri" + std::string(1, base::CR) +
                      " accertati che siano del contest che stai per controllare, altrimenti elimina il file");
    }
    auto apply = [](const std::string& text, int& flag) {
        if (text == "SI") flag = 1;
        else if (text == "NO") flag = 0;
    };
    apply(s.TimeCheckText, s.TimeCheckEnabled);
    apply(s.NotInLogText, s.NotInLogEnabled);
    apply(s.ShowMessagesText, s.ShowMessagesEnabled);
    apply(s.AssignErrorText, s.AssignErrorEnabled);
    auto apply_menu = [](const std::string& text, int& flag, ui::MenuItem& item) {
        if (text == "NO") { flag = 0; item.set_checked(false); }
        else if (text == "SI") { flag = 1; item.set_checked(true); }
    };
    apply_menu(s.HideDatabaseUniquesText, s.HideDatabaseUniquesEnabled, *Check5);
    apply_menu(s.HideSentLogUniquesText, s.HideSentLogUniquesEnabled, *Check6);
    if (const std::optional<bool> over2 = shell::over2_presences_on(s.HideOver2PresencesText, s.HideOver3PresencesText))
        set_presence_options(*over2);
    Frame1.show();
    La_info.hide();
    LeggiclassificA();
    settle();
}

void ChecksWindow::toggle_option(ui::MenuItem& item, int& flag, std::string* text) {
    bool on = !item.is_checked();
    item.set_checked(on);
    flag = on ? 1 : 0;
    if (text) *text = on ? "SI" : "NO";
}

void ChecksWindow::set_presence_options(bool over2_on) {
    m_shared.HideOver2PresencesEnabled = over2_on ? 1 : 0;
    m_shared.HideOver3PresencesEnabled = over2_on ? 0 : 1;
    Check7->set_checked(over2_on);
    Check8->set_checked(!over2_on);
}

// Opz3 and Opz4 exclude each other: a click on either switches it and sets the other the other way.
void ChecksWindow::Check7_Click() {
    bool over2_on = !Check7->is_checked();
    set_presence_options(over2_on);
    m_shared.HideOver2PresencesText = over2_on ? "SI" : "NO";
    m_shared.HideOver3PresencesText = over2_on ? "NO" : "SI";
}

void ChecksWindow::Check8_Click() {
    bool over3_on = !Check8->is_checked();
    set_presence_options(!over3_on);
    m_shared.HideOver3PresencesText = over3_on ? "SI" : "NO";
    m_shared.HideOver2PresencesText = over3_on ? "NO" : "SI";
}

void ChecksWindow::NOT_ERROR_Click() {
    if (!NOT_ERROR->is_checked()) {
        NOT_ERROR->set_checked(true);
        m_shared.AutoNotErrorEnabled = 1;
        return;
    }
    NOT_ERROR->set_checked(false);
    m_shared.AutoNotErrorEnabled = 0;
    const char cr = base::CR;
    m_app.message(" Attenzione. disattivare questa opzione comporta un maggiore numero di 'Click'" + std::string(1, cr) +
                  " perch" + e("è") + " i locatori ritenuti validi sono da confermare, da parte del manager" + cr +
                  " che effettua i controlli. " + cr +
                  " disattivare vuol dire verificare di persona se il locatore " + e("è") + " corretto e" + cr +
                  " convalidare il qso evidenziato in finestra");
}

void ChecksWindow::LeggiclassificA() {
    std::filesystem::path file = base::resolve(m_app.category_folder(),
                  records::ranking_file_name(m_app.profile.BandCode, records::ranking_file_stem(m_app.profile, m_shared.CategoryMonth)));
    try {
        if (!base::file_exists(file)) return;  // a missing ranking is no error
        auto lines = records::read_listed_rows(file, records::CategoryFile::Ranking);
        m_shared.LogLineBuffer.clear();
        bool unchecked = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0 && records::RankingLine::is_unchecked(lines[i])) unchecked = true;
            m_shared.LogLineBuffer.push(std::move(lines[i]));
        }
        if (lines.empty()) return;  // the colour is given line by line: a file without lines gives none
        if (unchecked) La_info.show();
        Option3.set_back_color(unchecked ? ui::colors::kRed : ui::colors::kGreen);
    } catch (const base::RunError&) {
        // Any other error ends the colouring silently.
    }
}

void ChecksWindow::FitListBoxWidth(ui::ListBox& list) {
    int widest = 0;
    for (const auto& row : list.items()) widest = std::max(widest, ui::text_width(list.font(), row));
    int width_px = list.width() / ui::kTwipsPerPixel;
    list.set_horizontal_extent(widest > width_px ? widest + 12 : 0);
}

// The normal exit, of ESC and the close box too. With a check open (or its sort pending) it says
// so and offers to abandon the check, which leaves the station as never checked; the answer No
// stays in the window.
void ChecksWindow::torna_menu_Click() {
    shell::Shared& s = m_shared;
    const CommandGate g = gate(ChecksCommand::Leave, mode());
    if (!g.acts()) {
        if (mode() != ChecksMode::CheckOpen && mode() != ChecksMode::SortPending) {
            if (!g.refusal.empty()) m_app.message(g.refusal);
            return;
        }
        const auto answer = m_app.message(g.refusal + base::CR + " Vuoi abbandonare il controllo di " + s.CallUnderCheck + " ?" +
                                              base::CR + e(" Il call resterà da controllare e il suo report degli errori sarà azzerato."),
                                          ui::MsgButtons::YesNo, ui::MsgIcon::Question, " Controllo call", ui::MsgDefault::Second);
        if (answer != ui::MsgResult::Yes) return;
        abandon_check();
        if (mode() == ChecksMode::CheckOpen || mode() == ChecksMode::SortPending) return;
    }
    prossimo.hide();
    prossimo.set_back_color(ui::colors::kButtonFace);
    hide_archive_window();
    hide_notices(false);  // owned by this window: it goes with it
    hide_error_list();    // a station's report, of a ranking that the exit empties
    for (int n = 1; n <= 8; ++n)
        if (s.OptionText(n).empty()) s.OptionText(n) = shell::kDefaultOptionTexts[static_cast<std::size_t>(n - 1)];
    if (s.HideOver2PresencesText == "NO") {
        s.HideOver3PresencesText = "SI";
        Check8->set_checked(true);
        s.HideOver3PresencesEnabled = 1;
    }
    try {
        // An options file the start refused is kept, and the manager told (it was overwritten
        // with the built-in options without a word).
        std::vector<std::string> lines;
        for (int n = 1; n <= 8; ++n) lines.push_back(s.OptionText(n));
        if (const std::optional<std::string> kept = shell::WriteOptionsFile(m_app, lines)) m_app.message(*kept);
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, 0, "     Contatta l' autore del software_", s.VersionDisplay));
        return;
    }
    listacall_banda.clear();
    // No station is shown beside a ranking that the exit empties.
    Labelcall.set_caption("");
    Labellocator.set_caption("");
    conf_err_time.set_caption("conf. errore Time a :");
    Frame_Classifica_gene_banda.set_text("Classifica generale di banda");
    hide();
    set_enabled(false);
    auto& main = m_app.show_main_window();
    s.ChecksLeftFlag = 1;
    if (shell::App::holds_file(m_app.input_folder())) {
        main.visualizza_caselle();
        main.Ins_auto.set_value(0);
        main.Check_AUT_entry.set_value(1);
        main.turbo.set_value(0);
        main.info_turbo.hide();
        main.File1.show();
        main.File1.refresh_list();
        s.InputLogCount = static_cast<std::size_t>(main.File1.count());
        main.num_file2.set_text(base::digits(static_cast<double>(s.InputLogCount)));
        main.Info->set_enabled(true);
        main.Inserimento_OK.hide();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&main.Ins_auto, &main.Check_AUT_entry, &main.turbo, &main.Text3,
                                                                  &main.num_file2, &main.caricaedi})
            c->show();
    }
}

}  // namespace checks
