// ChecksModes.h — the modes of the checks window, named once, and the one table that says which of
// the window's commands acts in which mode and what the window says when one does not.
//
// The window asks this table before every handler of a manager's action runs (a click, a double
// click, a key, a menu item), and sets its controls' enabled state from it after every action, so
// that what the manager can press on the screen and what the window does agree. A command refused
// here changes nothing; every mode has a command that leads out of it.
#pragma once

#include <string>
#include <string_view>

namespace checks {

enum class ChecksMode {
    NoRanking,       // the list holds no ranking: none loaded yet, or emptied by the exit or a deletion
    RankingShown,    // the ranking in the list, no station under check
    ReloadRequired,  // the list no longer shows the file (a log inserted or deleted since its load)
    CheckOpen,       // one station under check, from its start to the sort of its stored row
    SortPending,     // the station's row stored and its sort failed: "ordina/save" again
    RankingOnly,     // the ranking-only view ("Solo Classifica") is open
};

enum class ChecksCommand {
    LoadRanking,      // "Carica classifica", "Carica classifica di banda", the category option
    StartCheck,       // double click or Enter on the list, "1°Vuoto", "prossimo"
    FindCall,         // the go-to-call box and "Vai a un call"
    Marks,            // "Riempi classifica 2IT/3IT", "Svuota Cla"
    Decide,           // every decision, search and view of a station's check (its frames' controls)
    Store,            // "Aggiorna classifica"
    Sort,             // "ordina/save"
    ViewRankingOnly,  // "Solo Classifica"
    DeletionHint,     // "&Elimina un log": says where the deletion is
    DeleteLog,        // "&Cancella un Log" and the choice of the row to delete, in the view
    LeaveView,        // the view's "exit" and "&Esci"
    Leave,            // "Exit - torna menu ", ESC and the window's close box
    LeaveUnsaved,     // "uscita ( senza salvare dati)"
};

// What a command does in a mode: it acts; it is offered and refuses with its message (the manager
// learns there what to do first); or it is not offered (its controls are disabled) and, reached
// by code all the same, refuses with its message, or silently when the message is empty.
enum class Outcome { Acts, Refuses, Off };

struct CommandGate {
    Outcome outcome;
    std::string refusal;  // Windows-1252; empty when the command acts or is refused silently
    bool acts() const { return outcome == Outcome::Acts; }
    bool offered() const { return outcome != Outcome::Off; }
};

CommandGate gate(ChecksCommand command, ChecksMode mode);

// The mode's name, for tests and their failure messages.
std::string_view mode_name(ChecksMode mode);

}  // namespace checks
