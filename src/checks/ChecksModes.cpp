// ChecksModes.cpp — the checks window's table of commands and modes.
#include "checks/ChecksModes.h"

#include "base/Text.h"

namespace checks {

namespace {

using C = ChecksCommand;
using M = ChecksMode;

std::string e(std::string_view utf8) { return base::ansi(utf8); }

// What the check that is open keeps the command from doing, as the refusal says it.
std::string_view held_back_by_check(C command) {
    switch (command) {
        case C::StartCheck: return "iniziarne un altro";
        case C::LoadRanking: return "ricaricare la classifica";
        case C::FindCall: return "cercare un altro call";
        case C::Marks: return "modificare i controlli della classifica";
        case C::ViewRankingOnly: return "visualizzare la sola classifica";
        case C::DeletionHint:
        case C::DeleteLog: return "cancellare un log";
        default: return {};
    }
}

CommandGate acts() { return {Outcome::Acts, {}}; }
CommandGate refuses(std::string text) { return {Outcome::Refuses, std::move(text)}; }
CommandGate off(std::string text = {}) { return {Outcome::Off, std::move(text)}; }

std::string load_first() { return e(" è necessario caricare una classifica"); }
std::string sort_first() {
    return e(" La classifica non è ancora stata salvata e ordinata:") + base::CR + " premi il pulsante verde 'ordina/save'";
}
std::string leave_view_first() { return " Esci dalla sola classifica (pulsante 'exit') prima di proseguire"; }

CommandGate with_check_open(C command) {
    switch (command) {
        case C::Decide:
        case C::Store:
        case C::LeaveUnsaved: return acts();
        // ESC, "Exit - torna menu " and the close box stay offered: they say what is open and offer
        // to abandon it.
        case C::Leave: return refuses(" Devi finire il controllo in atto prima di uscire ");
        case C::Sort:
        case C::LeaveView: return off();
        default: return off(" Devi finire il controllo in atto prima di " + std::string(held_back_by_check(command)));
    }
}

CommandGate with_sort_pending(C command) {
    switch (command) {
        case C::Sort:
        case C::LeaveUnsaved: return acts();
        case C::Leave: return refuses(" DEVI SALVARE E ORDINARE LA CLASSIFICA PRIMA DI USCIRE");
        case C::Decide:
        case C::LeaveView: return off();
        default: return off(sort_first());
    }
}

CommandGate with_view_open(C command) {
    switch (command) {
        case C::DeleteLog:
        case C::LeaveView:
        case C::LeaveUnsaved: return acts();
        case C::Decide:
        case C::Store:
        case C::Sort: return off();
        default: return off(leave_view_first());
    }
}

// No check open, the ranking in the list or not, shown as the file holds it or not.
CommandGate without_check(C command, M mode) {
    switch (command) {
        case C::LoadRanking:
        case C::FindCall:
        case C::Marks:
        case C::DeletionHint:
        case C::Leave:
        case C::LeaveUnsaved: return acts();
        case C::StartCheck:
            if (mode == M::NoRanking) return refuses(load_first());
            if (mode == M::ReloadRequired) return refuses(" E' obbligatorio ricaricare la classifica ");
            return acts();
        case C::ViewRankingOnly: return mode == M::NoRanking ? refuses(load_first()) : acts();
        default: return off();  // the check's commands, the view's: nothing of theirs is open
    }
}

}  // namespace

CommandGate gate(ChecksCommand command, ChecksMode mode) {
    switch (mode) {
        case M::CheckOpen: return with_check_open(command);
        case M::SortPending: return with_sort_pending(command);
        case M::RankingOnly: return with_view_open(command);
        case M::NoRanking:
        case M::RankingShown:
        case M::ReloadRequired: return without_check(command, mode);
    }
    return off();
}

std::string_view mode_name(ChecksMode mode) {
    switch (mode) {
        case M::NoRanking: return "no ranking";
        case M::RankingShown: return "ranking shown";
        case M::ReloadRequired: return "reload required";
        case M::CheckOpen: return "check open";
        case M::SortPending: return "sort pending";
        case M::RankingOnly: return "ranking-only view";
    }
    return "?";
}

}  // namespace checks
