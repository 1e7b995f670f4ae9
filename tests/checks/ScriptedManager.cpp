// ScriptedManager.cpp — the scripted manager's reading of the manifest and its decisions.
#include "checks/ScriptedManager.h"

#include <exception>
#include <tuple>

#include "TempDir.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/LocatorDoubts.h"
#include "checks/UniqueCalls.h"
#include "geo/Call.h"
#include "records/RankingRecords.h"
#include "ui/Control.h"

namespace checks_testing {

using contestgen::FaultKind;

namespace {

std::string stored_call(std::string_view call) { return base::rtrim(geo::PaddedCall(call)); }

std::vector<std::string> tab_fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t') fields.emplace_back();
        else fields.back().push_back(c);
    }
    return fields;
}

// What the four lists and the check's state hold: a decision that changes none of it is stuck.
using Snapshot = std::tuple<std::vector<std::string>, std::vector<std::string>, std::vector<std::string>, std::vector<std::string>,
                            long, std::size_t>;
Snapshot snapshot(const checks::ChecksWindow& w, const shell::Shared& s) {
    return {w.Lista_dubbi.items(), w.Lista_err_orario.items(), w.Call_unici.items(), w.Lista_simili.items(),
            static_cast<long>(s.CheckInProgress), s.ErrorRecordCount};
}

int ranking_row_of(const checks::ChecksWindow& w, const std::string& call) {
    for (int i = 1; i < w.listacall_banda.count(); ++i)
        if (records::RankingLine::call(w.listacall_banda.item(i)) == call) return i;
    return -1;
}

}  // namespace

std::vector<ManifestFault> ReadManifestFaults(const std::filesystem::path& manifest) {
    std::vector<ManifestFault> faults;
    for (const std::string& line : base::read_lines(manifest)) {
        const std::vector<std::string> f = tab_fields(line);
        // fault, kind, file, owner, record, header_line, partner, original, injected
        if (f.size() != 9 || f[0] != "fault") continue;
        const std::optional<FaultKind> kind = contestgen::FaultFromName(f[1]);
        if (!kind) continue;
        ManifestFault m{*kind, stored_call(f[3]), f[6].empty() ? std::string() : stored_call(f[6]), f[7], f[8]};
        if (*kind == FaultKind::BustedCall) {
            m.original = stored_call(f[7]);
            m.injected = stored_call(f[8]);
        }
        if (*kind == FaultKind::UniqueCall) m.injected = stored_call(f[8]);
        faults.push_back(std::move(m));
    }
    return faults;
}

std::string RecordTypeOf(FaultKind kind) {
    switch (kind) {
        case FaultKind::BustedCall: return "errore call       ";
        case FaultKind::WrongLocator: return "errore locator    ";
        case FaultKind::TimeOff: return "errore time       ";
        case FaultKind::MissingInPartnerLog: return "NOT in LOG        ";
        case FaultKind::UniqueCall: return "call   unico      ";
        case FaultKind::Duplicate:
        case FaultKind::BrokenHeader: break;
    }
    return {};
}

ScriptedManager::ScriptedManager(intake_road::ContestRoad& road, checks::ChecksWindow& window, std::vector<ManifestFault> faults)
    : m_road(road), m_window(window), m_faults(std::move(faults)) {}

const ManifestFault* ScriptedManager::open_fault(FaultKind kind, const std::string& call,
                                                 const std::optional<std::string>& injected) const {
    for (const ManifestFault& f : m_faults) {
        if (f.kind != kind || f.owner != m_station || m_used.count(&f)) continue;
        const bool names_call = (kind == FaultKind::BustedCall || kind == FaultKind::UniqueCall) ? f.injected == call : f.partner == call;
        if (names_call && (!injected || f.injected == *injected)) return &f;
    }
    return nullptr;
}

bool ScriptedManager::press(StationCheck& out, const std::string& step, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const ui::NotReachable& e) {
        out.blocked.push_back(step + ": " + e.what());
    } catch (const std::exception& e) {
        out.blocked.push_back(step + ": the window failed: " + e.what());
    }
    return false;
}

void ScriptedManager::record(StationCheck& out, Decision d) {
    if (d.fault) m_used.insert(d.fault);
    (d.record_type.empty() ? out.dismissed : out.confirmed).push_back(std::move(d));
}

StationCheck ScriptedManager::check(const std::string& call) {
    checks::ChecksWindow& w = m_window;
    shell::Shared& s = m_road.app().shared;
    m_station = call;
    StationCheck out;
    out.call = call;
    m_first_message = m_road.dialogs().messages.size();

    const int row = ranking_row_of(w, call);
    if (row < 0) {
        out.blocked.push_back("start: no ranking row for " + call);
        return out;
    }
    bool going = press(out, "start (double-click on the ranking row)", [&] {
        w.listacall_banda.user_select(row);
        w.listacall_banda.dbl_click();
    });
    if (going && s.CheckInProgress == 0 && !row_stored(call)) {
        out.blocked.push_back("start: the double-click began no check");
        going = false;
    }
    decide(out, going);
    return out;
}

void ScriptedManager::resume(StationCheck& out) {
    if (!out.call.empty()) m_station = out.call;  // a check the test opened itself
    out.stopped_at.clear();
    decide(out, true);
}

// The check's own chain stores a station with nothing to decide within the double-click.
bool ScriptedManager::row_stored(const std::string& call) const {
    const int r = ranking_row_of(m_window, call);
    return m_road.app().shared.CheckInProgress == 0 && r > 0 && !records::RankingLine::is_unchecked(m_window.listacall_banda.item(r));
}

void ScriptedManager::decide(StationCheck& out, bool going) {
    checks::ChecksWindow& w = m_window;
    shell::Shared& s = m_road.app().shared;
    intake_road::AnsweringDialogs& dialogs = m_road.dialogs();
    const std::size_t first_message = m_first_message;
    for (int guard = 0; going && s.CheckInProgress == 1 && guard < 2000; ++guard) {
        const Snapshot before = snapshot(w, s);
        std::string step;
        std::function<bool()> take;
        if (!w.Lista_dubbi.empty() && w.Frame_Controllo_locatori.is_visible()) {
            step = "locator doubt " + w.Lista_dubbi.item(0);
            take = [&] { return decide_doubt(out); };
        } else if (!w.Lista_err_orario.empty()) {
            step = "time error " + w.Lista_err_orario.item(0);
            take = [&] { return decide_time_error(out); };
        } else if (!w.Call_unici.empty() && w.Frame_unici.is_visible()) {
            step = "unique call " + w.Call_unici.item(0);
            take = [&] { return decide_unique(out); };
        } else if (!w.Lista_simili.empty() && w.NO_in_log.is_visible()) {
            step = "NOT IN LOG suggestion " + w.Lista_simili.item(0);
            take = [&] { return decide_not_in_log(out); };
        } else if (w.unici.is_visible() && w.unici.is_enabled()) {
            step = "verifica UNICI";
            take = [&] { return press(out, step, [&] { w.unici.click(); }); };
        } else {
            out.blocked.push_back("the check is open with nothing listed to decide and no step to start");
            going = false;
            break;
        }
        if (stop_before && stop_before(step)) {
            out.stopped_at = step;
            break;
        }
        if (before_step) before_step(step);
        going = take();
        if (going && snapshot(w, s) == before) {
            out.blocked.push_back(step + ": the decision changed nothing" +
                                  (dialogs.messages.size() > first_message ? " (last message: " + dialogs.messages.back() + ")" : ""));
            going = false;
        }
    }
    if (going && out.stopped_at.empty() && s.CheckInProgress == 1) out.blocked.push_back("the check did not end");
    out.stored = row_stored(out.call);
    out.messages.assign(dialogs.messages.begin() + static_cast<long>(first_message), dialogs.messages.end());
    if (out.stopped_at.empty()) {
        dialogs.next_answers.clear();
        dialogs.next_inputs.clear();
    }
}

std::vector<ManifestFault> ManifestFaultsOf(const contestgen::Contest& contest) {
    testing_support::TempDir written;
    contestgen::WriteContest(contest, written.path());
    return ReadManifestFaults(written.path() / std::string(contestgen::kManifestFileName));
}

double ScriptedManager::listed_km(const std::string& row) const {
    const checks::QsoDistance* d = m_window.listed_distance(row);
    return d ? d->km : 0;
}

bool ScriptedManager::decide_doubt(StationCheck& out) {
    checks::ChecksWindow& w = m_window;
    shell::Shared& s = m_road.app().shared;
    intake_road::AnsweringDialogs& dialogs = m_road.dialogs();
    const std::string row = w.Lista_dubbi.item(0);
    if (!press(out, "locator doubt selection", [&] { w.Lista_dubbi.user_select(0); })) return false;
    const std::string call = base::rtrim(checks::DoubtRow::worked_call(row));
    const std::string locator = checks::DoubtRow::locator(row);
    if (w.Lista_dubbi.empty() || w.Lista_dubbi.item(0) != row || w.Lista_dubbi.list_index() != 0) {
        // Opz15: a locator that the other logs confirm is accepted by the window on selection.
        record(out, {"doubt accepted by the window", call, "", 0, "", nullptr});
        return true;
    }
    const double km = listed_km(row);
    if (const ManifestFault* f = open_fault(FaultKind::WrongLocator, call, locator)) {
        dialogs.next_inputs = {f->original};
        const bool done = press(out, "locator doubt: Error Locator", [&] { w.conferma_errore.click(); });
        dialogs.next_inputs.clear();
        if (done) record(out, {"doubt", call, RecordTypeOf(f->kind), km, f->original, f});
        return done;
    }
    if (const ManifestFault* f = open_fault(FaultKind::BustedCall, call)) {
        dialogs.next_inputs = {f->original};
        const bool done = press(out, "locator doubt: Errore Call", [&] { w.errore_call.click(); });
        dialogs.next_inputs.clear();
        if (done) record(out, {"doubt", call, RecordTypeOf(f->kind), km, f->original, f});
        return done;
    }
    // The QSO is valid; when most logs give another locator the window asks first.
    if (s.LocatorMajorityWrongFlag == 1) dialogs.next_answers = {ui::MsgResult::Yes};
    const bool done = press(out, "locator doubt: NON è un errore", [&] { w.QSO_ok.click(); });
    dialogs.next_answers.clear();
    if (done) record(out, {"doubt", call, "", km, "", nullptr});
    return done;
}

bool ScriptedManager::decide_time_error(StationCheck& out) {
    checks::ChecksWindow& w = m_window;
    const std::string row = w.Lista_err_orario.item(0);
    if (!press(out, "time error selection", [&] { w.Lista_err_orario.user_select(0); })) return false;
    // QSO number (3), the call under check, the station's time, the partner's time, the partner
    // (12), "*" and the difference (6), the points.
    const std::size_t L = m_station.size();
    const std::string own_time = base::mid(row, 6 + L, 4);
    const std::string partner = base::rtrim(base::mid(row, 16 + L, 12));
    const double points = base::leading_number(base::mid(row, 34 + L));
    if (const ManifestFault* f = open_fault(FaultKind::TimeOff, partner, own_time)) {
        const bool done = press(out, "time error: conf. error Time", [&] { w.conf_err_time.click(); });
        if (done) record(out, {"time", partner, RecordTypeOf(f->kind), points, f->original, f});
        return done;
    }
    const bool done = press(out, "time error: convalida il qso", [&] { w.convalida_qso_time.click(); });
    if (done) record(out, {"time", partner, "", points, "", nullptr});
    return done;
}

bool ScriptedManager::decide_unique(StationCheck& out) {
    checks::ChecksWindow& w = m_window;
    intake_road::AnsweringDialogs& dialogs = m_road.dialogs();
    const std::string row = w.Call_unici.item(0);
    if (!press(out, "unique call selection", [&] { w.Call_unici.user_select(0); })) return false;
    const std::string call = base::rtrim(checks::DoubtRow::worked_call(row));
    const double km = listed_km(row);
    if (const ManifestFault* f = open_fault(FaultKind::BustedCall, call)) {
        // The true call: picked among the similar calls the window found, else typed when asked.
        for (int i = 0; i < w.lista_call_unici.count(); ++i)
            if (checks::similar_row_call(w.lista_call_unici.item(i)) == f->original && w.lista_call_unici.is_visible()) {
                if (!press(out, "similar call selection", [&] { w.lista_call_unici.user_select(i); })) return false;
                break;
            }
        dialogs.next_inputs = {f->original};
        const bool done = press(out, "unique call: Error Call", [&] { w.error_call_unici.click(); });
        dialogs.next_inputs.clear();
        if (done) record(out, {"unique", call, RecordTypeOf(f->kind), km, f->original, f});
        return done;
    }
    if (const ManifestFault* f = open_fault(FaultKind::UniqueCall, call)) {
        const bool done = press(out, "unique call: Call unico", [&] { w.marca_unico.click(); });
        if (done) record(out, {"unique", call, RecordTypeOf(f->kind), 0, "", f});
        return done;
    }
    const bool done = press(out, "unique call: NON è errore", [&] { w.ok_call_unici.click(); });
    if (done) record(out, {"unique", call, "", km, "", nullptr});
    return done;
}

bool ScriptedManager::decide_not_in_log(StationCheck& out) {
    checks::ChecksWindow& w = m_window;
    const std::string row = w.Lista_simili.item(0);
    if (!press(out, "NOT IN LOG selection", [&] { w.Lista_simili.user_select(0); })) return false;
    const std::string partner = base::rtrim(base::left(row, 12));
    const double km = listed_km(row);
    if (const ManifestFault* f = open_fault(FaultKind::MissingInPartnerLog, partner)) {
        const bool done = press(out, "NOT IN LOG: NOT in log", [&] { w.NO_in_log.click(); });
        if (done) record(out, {"not in log", partner, RecordTypeOf(f->kind), km, "", f});
        return done;
    }
    const bool done = press(out, "NOT IN LOG: NO error", [&] { w.no_errore.click(); });
    if (done) record(out, {"not in log", partner, "", km, "", nullptr});
    return done;
}

}  // namespace checks_testing
