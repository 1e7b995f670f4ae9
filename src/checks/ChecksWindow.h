// ChecksWindow.h — the checks window KVX2M_02_Controlli (KVX70_02_Controlli): the category
// ranking, the check of one station, and the check options of its two menus.
//
// Built so far: the window's load (option texts into flags and ticks, the category chooser),
// its option menus, the ranking-state colouring of the category option (LeggiclassificA) and the
// exit that saves the options. The station check itself is added on this same class.
#pragma once

#include "shell/App.h"
#include "ui/Window.h"

namespace checks {

class ChecksWindow final : public ui::Window {
public:
    explicit ChecksWindow(shell::App& app);

    // Colours the category option by the state of the month's ranking file.
    void LeggiclassificA();
    // Sets a list box's horizontal extent to its widest row.
    void FitListBoxWidth(ui::ListBox& list);

    void torna_menu_Click();
    void Check7_Click();
    void Check8_Click();
    void NOT_ERROR_Click();

    // "option" menu.
    ui::MenuItem* opzioni = nullptr;
    ui::MenuItem* no_control_time = nullptr;
    ui::MenuItem* NOT_IN_LOG = nullptr;
    ui::MenuItem* vis_mess = nullptr;
    ui::MenuItem* assegna_errore_qso = nullptr;
    ui::MenuItem* Pass_next = nullptr;
    // "UNICI" menu.
    ui::MenuItem* Unique = nullptr;
    ui::MenuItem* Check5 = nullptr;
    ui::MenuItem* Check6 = nullptr;
    ui::MenuItem* Check7 = nullptr;
    ui::MenuItem* Check8 = nullptr;
    ui::MenuItem* Check9 = nullptr;
    ui::MenuItem* NOT_ERROR = nullptr;

    ui::Frame& Frame_Classifica_gene_banda;
    ui::ListBox& listacall_banda;
    ui::Frame& Frame1;
    ui::OptionButton& Option3;
    ui::Button& exit_frame_caricacla;
    ui::Label& La_info;
    ui::Label& primo_carico;
    ui::Button& torna_menu;

private:
    void Load() override;
    void build_menus();
    // Click of an option with a file line: toggles tick, flag and text.
    void toggle_option(ui::MenuItem& item, int& flag, std::string* text);
    // Opz3 (hide calls with more than 2 presences) on and Opz4 off, or the reverse: flags and ticks.
    void set_presence_options(bool over2_on);

    shell::App& m_app;
    shell::Shared& m_shared;
    bool m_foreign_notice_shown = false;
};

}  // namespace checks
