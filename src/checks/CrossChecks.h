// CrossChecks.h — what a station's check calls of the cross-check rules: the time check, the
// unique-call step, the NOT IN LOG search, the archive hints of the unique step and the end of the
// time step.
//
// The checks window calls these steps at fixed points of a check (its start, the last decision on
// a locator doubt, the last unique call, the last suggestion). The window holds one CrossChecks
// object: its own chain (ChecksWindow.cpp), or one that a test puts in to record the calls.
#pragma once

namespace checks {

class CrossChecks {
public:
    virtual ~CrossChecks() = default;
    // control_time Click: fills the time-error list and sets PendingTimeErrorCount.
    virtual void control_time() = 0;
    // unici Click: the unique-call step of the station under check.
    virtual void unici() = 0;
    // not Click: the NOT IN LOG search; returns the number of suggestions it listed.
    virtual void not_in_log() = 0;
    // AddArchiveHints: the call archive's hints for the selected unique call.
    virtual void add_archive_hints() = 0;
    // FinishTimeStep: ends the time step and re-arms the step buttons of the check.
    virtual void finish_time_step() = 0;
};

}  // namespace checks
