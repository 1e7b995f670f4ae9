// ScriptedManager.h — a contest manager played by a script: it checks the stations of a category
// in the checks window, headless, through the window's own controls (a double-click on the
// station's ranking row, selections in the lists, clicks on the decision buttons, the window's
// dialogs answered through the road's AnsweringDialogs), and decides every suspicion the window
// lists from the manifest of the generated contest: what the manifest marks as a fault of the
// station under check is confirmed, anything else dismissed.
//
// The manager only presses what a person could press: a control the window keeps hidden or
// disabled throws, and that is written down as a step where the window blocked the script,
// with the station and the list that was waiting, instead of being worked round.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "contestgen/ContestGenerator.h"
#include "road/ContestRoad.h"

namespace checks { class ChecksWindow; }

namespace checks_testing {

// One fault line of the manifest, its calls as the program stores them (upper case, trailing
// blanks removed).
struct ManifestFault {
    contestgen::FaultKind kind;
    std::string owner;     // the station whose log holds the fault
    std::string partner;   // the station worked ("" for a unique call)
    std::string original;  // the true value: the partner's call, locator or time
    std::string injected;  // what the log holds
};

// The faults listed in a contest manifest (contest-manifest.tsv).
std::vector<ManifestFault> ReadManifestFaults(const std::filesystem::path& manifest);

// The error-record type that confirming a fault of this kind writes ("errore locator    " ...),
// empty for a kind the checks do not decide.
std::string RecordTypeOf(contestgen::FaultKind kind);

// One decision of the manager on a listed suspicion.
struct Decision {
    std::string step;          // "doubt", "time", "unique", "not in log"
    std::string call;          // the worked call of the row, trailing blanks removed
    std::string record_type;   // the type of the record the confirmation writes; empty: dismissed
    double km = 0;             // the penalty: the whole distance of the row's QSO (0 for a unique-call marking)
    std::string correct;       // the manifest's true call, locator or time of a confirmed fault
    const ManifestFault* fault = nullptr;  // the manifest fault confirmed
};

// What the manager saw and did in the check of one station.
struct StationCheck {
    std::string call;
    std::vector<Decision> confirmed;
    std::vector<Decision> dismissed;
    std::vector<std::string> blocked;   // "step: what happened": the window left the script stuck
    std::vector<std::string> messages;  // the message boxes the window showed during the check
    bool stored = false;                // the window stored the row and closed the check
    std::string stopped_at;             // the step before which stop_before stopped the check, open
};

// The faults of a generated contest as its manifest lists them.
std::vector<ManifestFault> ManifestFaultsOf(const contestgen::Contest& contest);

class ScriptedManager {
public:
    ScriptedManager(intake_road::ContestRoad& road, checks::ChecksWindow& window, std::vector<ManifestFault> faults);

    // Checks one station from the double-click on its ranking row to the store of its row.
    StationCheck check(const std::string& call);
    // Goes on with the check that is open (one stop_before stopped, or the test took over), to
    // the store of its row or the next stop; out gathers what happens, and its call names the
    // station under check (a check the test opened itself).
    void resume(StationCheck& out);

    const std::vector<ManifestFault>& faults() const { return m_faults; }

    // Called before each decision with the step about to be taken ("locator doubt ...", "time
    // error ...", "unique call ...", "NOT IN LOG suggestion ...", "verifica UNICI"), while the
    // window shows what the step decides on.
    std::function<void(const std::string& step)> before_step;
    // Asked before each decision with the same step: true leaves the check open there, for the
    // test to act in the window (StationCheck::stopped_at names the step).
    std::function<bool(const std::string& step)> stop_before;

private:
    // One action of the manager on the list that waits; false when nothing could be done.
    bool decide_doubt(StationCheck& out);
    bool decide_time_error(StationCheck& out);
    bool decide_unique(StationCheck& out);
    bool decide_not_in_log(StationCheck& out);
    // The whole distance of the QSO behind a listed row, as the window deducts it (its rows show
    // four characters of it).
    double listed_km(const std::string& row) const;
    // A fault of the station under check not yet confirmed: kind, the worked call as the row
    // shows it, and for a wrong locator or a time offset the logged value.
    const ManifestFault* open_fault(contestgen::FaultKind kind, const std::string& call,
                                    const std::optional<std::string>& injected = std::nullopt) const;
    // Presses a control, noting a step the window refuses.
    bool press(StationCheck& out, const std::string& step, const std::function<void()>& action);
    // The decisions of the check that is open, until it is stored, stuck or stopped.
    void decide(StationCheck& out, bool going);
    void record(StationCheck& out, Decision d);
    bool row_stored(const std::string& call) const;
    std::size_t m_first_message = 0;  // the first message of the station's check

    intake_road::ContestRoad& m_road;
    checks::ChecksWindow& m_window;
    std::vector<ManifestFault> m_faults;
    std::set<const ManifestFault*> m_used;
    std::string m_station;
};

}  // namespace checks_testing
