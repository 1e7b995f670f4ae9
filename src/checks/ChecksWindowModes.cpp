// ChecksWindowModes.cpp — the checks window's mode, the gate every manager's action passes
// (ChecksModes.h holds the table), and the enabled state of the controls that follows from the mode
// after every action.
#include <utility>

#include "checks/ChecksWindow.h"

namespace checks {

namespace {

using C = ChecksCommand;

}  // namespace

ChecksMode ChecksWindow::mode() const {
    const shell::Shared& s = m_shared;
    if (Frame_Class_banda_espansa.is_visible()) return ChecksMode::RankingOnly;
    if (s.RankingSortPending == 1) return ChecksMode::SortPending;
    if (s.CheckInProgress == 1 || m_starting) return ChecksMode::CheckOpen;
    if (listacall_banda.empty()) return ChecksMode::NoRanking;
    if (s.RankingReloadRequired == 1) return ChecksMode::ReloadRequired;
    return ChecksMode::RankingShown;
}

bool ChecksWindow::allowed(ChecksCommand command) {
    const CommandGate g = gate(command, mode());
    if (g.acts()) return true;
    if (!g.refusal.empty()) m_app.message(g.refusal);
    return false;
}

// The commands of the controls: the controls whose enabled state is the mode's alone (a load, a
// start, the marks, the view, the unique frame's decisions), and those whose steps enable them
// within a check (the locator frame's and time list's decisions, the store, the sort), which the
// mode only switches off.
struct ChecksWindow::CommandControls {
    std::vector<std::pair<ui::Control*, ChecksCommand>> by_mode;
    std::vector<std::pair<ui::Control*, ChecksCommand>> by_step;
};

ChecksWindow::CommandControls ChecksWindow::command_controls() {
    CommandControls t;
    auto mode_owned = [&](C command, std::initializer_list<ui::Control*> controls) {
        for (ui::Control* c : controls) t.by_mode.emplace_back(c, command);
    };
    auto step_owned = [&](C command, std::initializer_list<ui::Control*> controls) {
        for (ui::Control* c : controls) t.by_step.emplace_back(c, command);
    };
    mode_owned(C::LoadRanking, {&elenco, load_cla_banda, &Option3});
    mode_owned(C::StartCheck, {&listacall_banda, &primo_dacontrollare, &prossimo});
    mode_owned(C::FindCall, {&sigla_call, &vai_a_un_call});
    mode_owned(C::Marks, {Reset_cla, Svuota});
    mode_owned(C::ViewRankingOnly, {Visualizza_solo_classifica});
    mode_owned(C::DeletionHint, {elimina_L});
    mode_owned(C::DeleteLog, {Cancella_log, &visualizza_classifica});
    mode_owned(C::LeaveView, {&esci_da_cla, uscita2});
    mode_owned(C::Leave, {&torna_menu});
    mode_owned(C::LeaveUnsaved, {exit_menu});
    mode_owned(C::Decide, {&error_call_unici, &ok_call_unici, &marca_unico, &nasondi, &Errore_locatore, &NO_in_log, &no_errore,
                           &vedi_log2, &cerca_probabile, &Unici_in_attesa_conf, &cerca_qso2, &chiudi, &Lista_dubbi,
                           &Lista_locatori, &Lista_err_orario, &Call_unici, &lista_call_unici, &List2_unici, &Lista_simili,
                           &List_log_call_esame});
    step_owned(C::Decide, {&QSO_ok, &conferma_errore, &errore_call, &Tutti_call, &Tutti_loc, &database, &not_inlog,
                           &convalida_qso_time, &conf_err_time, &conf_err_RST, &vis_log, &unici, &CercaDtbIaru,
                           &ric_in_quel_locatore, &log_callda_cercare, &log_call});
    step_owned(C::Store, {&aggiorna_punt_class});
    step_owned(C::Sort, {&ordina});
    return t;
}

// Every click, double click and menu item of the window asks the table before its handler runs
// (ESC, "Exit - torna menu " and the close box ask it themselves: they offer to abandon an open
// check); after the outermost action the controls are settled.
void ChecksWindow::gate_handlers() {
    const CommandControls t = command_controls();
    auto command_of = [&](const ui::Control* c) -> std::optional<ChecksCommand> {
        for (const auto& list : {&t.by_mode, &t.by_step})
            for (const auto& [control, command] : *list)
                if (control == c) return command;
        return std::nullopt;
    };
    for (ui::Control* c : controls()) {
        std::optional<ChecksCommand> command = command_of(c);
        if (c == &torna_menu) command.reset();
        for (ui::Control::Handler* h : {&c->on_click, &c->on_dbl_click}) {
            if (!*h) continue;
            *h = [this, command, inner = std::move(*h)] {
                ActionScope scope(*this);
                if (command && !allowed(*command)) return;
                inner();
            };
        }
        if (c->on_key_down)
            c->on_key_down = [this, inner = std::move(c->on_key_down)](int& key, int shift) {
                ActionScope scope(*this);
                inner(key, shift);
            };
        if (c->on_key_press)
            c->on_key_press = [this, inner = std::move(c->on_key_press)](int& key) {
                ActionScope scope(*this);
                inner(key);
            };
    }
}

ChecksWindow::ActionScope::ActionScope(ChecksWindow& w) : m_window(w) { ++m_window.m_action_depth; }
ChecksWindow::ActionScope::~ActionScope() {
    if (--m_window.m_action_depth == 0) m_window.settle();
}

void ChecksWindow::settle() {
    const ChecksMode m = mode();
    const CommandControls t = command_controls();
    for (const auto& [control, command] : t.by_mode) {
        control->set_enabled(gate(command, m).offered());
        control->set_held_off(!gate(command, m).offered());
    }
    for (const auto& [control, command] : t.by_step) control->set_held_off(!gate(command, m).offered());
    // Within a check the store waits for the NOT IN LOG suggestions still listed: it does nothing
    // while they are (their decisions, or "SALTA", run it), so it is not offered.
    if (m == ChecksMode::CheckOpen && Lista_simili.count() > 0 && NO_in_log.is_visible()) aggiorna_punt_class.set_held_off(true);
    // The ranking-only view and the store come back in a ranking that is shown; the double-click
    // hint is shown only where a double click starts a check.
    LBL_doppioclick.set_visible(m == ChecksMode::RankingShown);
    // The error list lies under the ranking-only view, which has no station of its own to show.
    vis_err.set_held_off(m == ChecksMode::RankingOnly);
    show_row_count();
    N_dubbi.set_text(std::to_string(Lista_dubbi.count()));  // an abandoned check empties the list
    // With no check open the boxes beside the ranking show no station, whatever the closing steps
    // of the decision that ended the check wrote after its store (its record counts).
    if ((m == ChecksMode::RankingShown || m == ChecksMode::NoRanking || m == ChecksMode::ReloadRequired) &&
        (!evidenzia.text().empty() || !Labelcall.text().empty() || indice_loc.text() != "0" || indice_cal.text() != "0" ||
         !n_errori_time.text().empty() || !QRB_ufficiale_finale.text().empty()))
        show_no_station();
}

void ChecksWindow::enter() {
    ActionScope scope(*this);
    LeggiclassificA();
    show();
    set_enabled(true);
    // A check left open ("uscita ( senza salvare dati)"): what it still searches follows the
    // category's files, a log inserted meanwhile included.
    renew_check_work();
    // The window was left by its exit, which empties the list: the category chooser again.
    if (mode() == ChecksMode::NoRanking && !Frame1.is_visible()) elenco_Click();
    // A list kept by "uscita ( senza salvare dati)" whose file changed meanwhile (steps 6 and 7
    // sort a ranking found out of order) is read again, so that a double click checks the call
    // the file holds at that place. A log inserted meanwhile asks for the reload itself.
    else if (mode() == ChecksMode::RankingShown && m_shared.LogInsertedFlag == 0 && !list_shows_file())
        LoadBandRanking();
}

}  // namespace checks
