// RandomManagerTest.cpp — a manager who works at random in the checks window, over generated
// contests, with what must stay true checked after every action.
//
// The manager presses whatever the window lets a person reach at that moment: its buttons, the
// rows of its lists (a selection, a double click, Enter), its menu items, the go-to-call box with
// Enter, ESC, the timer's tick, the archive window's controls; one decision of the open check as
// the contest's manifest says (the scripted manager); the window's close box, as the presenter
// forwards it; and, from the main window, menu step 4 and
// a late log received and inserted (a deleted station's log, back in the input folder, is
// inserted with it). Every question is answered at random (Yes, No, Cancel), every input box gets
// a call, a locator, "*", nothing, a wrong text, its proposal or Cancel.
//
// After every action: no exception escapes and the program does not end; the window offers a way
// out of its mode, and an abandonment confirmed leaves the check; every station inserted and not
// deleted has one ranking row, a deleted one neither a row nor a report; each station's row and
// report agree (a station still to check has the header alone; a checked one its records, one
// penalty a call, whose count and distances are the row's, and one summary at the row's final
// score), but for the station under check and rows the marks commands set; only the station under
// check has its row or report changed, by any action but the marks, a deletion and an insertion;
// no NOT IN LOG suggestion names a station whose log is not in the category; the ranking is
// valid, and in final-score order after the window wrote it; the list (and its
// count) shows the file when the mode says so, the ranking-only view the file's stations; a
// message that names a button names one offered, and none names a failure (none is made); the
// option menus, the options and the options file agree. At the end of a sequence an open check is
// taken to its end (one sequence in three abandons it) and the ranking loaded again.
//
// A failing sequence is reduced (actions dropped while the same invariant still fails) and printed
// with its seed, as a line for the table of FaultsFoundStayMended. The suite runs a few sequences;
// ORVIK_RANDOM_MANAGER_RUNS (sequences), _ACTIONS (actions in each), _SEED (the first seed) and
// _CONTESTS (how many of the contests) make longer runs; _VERBOSE prints each sequence's course.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CheckWaysOut.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Text.h"
#include "checks/ArchiveWindow.h"
#include "checks/ChecksWindow.h"
#include "geo/Call.h"
#include "ranking/BandRanking.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"
#include "ui/Menu.h"
#include "ui/Types.h"

namespace {

using namespace checks_testing;
using checks::ChecksMode;
using records::RankingLine;

// ---- The contests -----------------------------------------------------------------------------

// Small categories whose checks reach every step: locator doubts, time errors (the time check is
// off until the manager switches it on), unique calls, NOT IN LOG suggestions, stations absent;
// contests 4 and 5 are the 432 MHz program's.
contestgen::ContestOptions random_manager_contest(int variant) {
    contestgen::ContestOptions options;
    options.Seed = 400 + static_cast<std::uint64_t>(variant);
    options.Stations = 9 + variant % 3;
    options.QsosPerStation = 8 + 2 * (variant % 2);
    options.Year = 2024;
    options.Band = variant >= 4 ? 432 : 144;
    options.AbsentStations = 1 + variant % 2;
    options.Faults.WrongLocator = 0.05;
    options.Faults.TimeOff = 0.04;
    options.Faults.MissingInPartnerLog = 0.05;
    options.Faults.BustedCall = 0.05;
    options.Faults.UniqueCall = 0.03;
    return options;
}

// The last logs of a contest come late: the intake takes the others first.
constexpr std::size_t kLateLogs = 2;

std::string stored_call(std::string_view call) { return base::rtrim(geo::PaddedCall(call)); }

// ---- One action of the manager, and its text ----------------------------------------------------

// An action: a verb on a control (named as the window names it), with the row of a list, the text
// typed into the go-to-call box, the answers given to the questions it raised (Y, N, C, O) and the
// texts typed into its input boxes (nullopt: Cancel), in order.
struct Step {
    std::string verb;  // click select dblclick enter find esc closebox tick scripted step4 late
    std::string target;
    int item = -1;
    std::string text;
    std::string answers;
    std::vector<std::optional<std::string>> inputs;
};

// Drawn for an input box: the text the box proposes, taken as it is.
const std::string kProposal = "\x01proposal";

Step step_of(std::string verb, std::string target = {}, int item = -1) {
    Step s;
    s.verb = std::move(verb);
    s.target = std::move(target);
    s.item = item;
    return s;
}

std::string escaped(std::string_view v) {
    if (v.empty()) return "<empty>";
    std::string out;
    for (char ch : v) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (std::isalnum(u) || ch == '/' || ch == '*' || ch == '-' || ch == '.' || ch == '_') {
            out += ch;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", u);
            out += hex;
        }
    }
    return out;
}

std::string unescaped(std::string_view v) {
    if (v == "<empty>") return {};
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '%' && i + 2 < v.size()) {
            out += static_cast<char>(std::stoi(std::string(v.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += v[i];
        }
    }
    return out;
}

std::string to_text(const Step& s) {
    std::string t = s.verb;
    if (!s.target.empty()) t += " " + s.target;
    if (s.item >= 0) t += "#" + std::to_string(s.item);
    if (s.verb == "find") t += " t=" + escaped(s.text);
    if (!s.answers.empty()) t += " a=" + s.answers;
    if (!s.inputs.empty()) {
        t += " i=";
        for (std::size_t i = 0; i < s.inputs.size(); ++i)
            t += (i ? "," : "") + (s.inputs[i] ? escaped(*s.inputs[i]) : std::string("<cancel>"));
    }
    return t;
}

Step from_text(std::string_view text) {
    Step s;
    std::vector<std::string> tokens;
    std::string token;
    for (char ch : text) {
        if (ch == ' ') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += ch;
        }
    }
    if (!token.empty()) tokens.push_back(token);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (i == 0) {
            s.verb = t;
        } else if (t.rfind("t=", 0) == 0) {
            s.text = unescaped(t.substr(2));
        } else if (t.rfind("a=", 0) == 0) {
            s.answers = t.substr(2);
        } else if (t.rfind("i=", 0) == 0) {
            std::string value;
            const std::string list = t.substr(2) + ",";
            for (char ch : list) {
                if (ch != ',') {
                    value += ch;
                    continue;
                }
                if (value == "<cancel>") s.inputs.emplace_back(std::nullopt);
                else s.inputs.emplace_back(unescaped(value));
                value.clear();
            }
        } else {
            const std::size_t hash = t.find('#');
            s.target = t.substr(0, hash);
            if (hash != std::string::npos) s.item = std::stoi(t.substr(hash + 1));
        }
    }
    return s;
}

// ---- What the invariants compare ----------------------------------------------------------------

struct Failure {
    std::string invariant;
    std::string detail;
};

struct Snapshot {
    Lines file;                                        // the ranking file's lines as read
    std::map<std::string, std::string> rows;           // call -> row (a call twice: the last)
    std::map<std::string, int> row_count;              // call -> rows
    std::map<std::string, std::optional<Lines>> reports;  // every entrant's report, when there is one
    ChecksMode mode = ChecksMode::NoRanking;
    std::string under_check;
    bool window_shown = false;
    std::size_t messages = 0;
};

bool check_open(ChecksMode m) { return m == ChecksMode::CheckOpen || m == ChecksMode::SortPending; }

Lines rows_of(const Lines& file) {
    Lines rows;
    for (std::size_t i = 1; i < file.size(); ++i)
        if (!base::trim(file[i]).empty()) rows.push_back(file[i]);
    return rows;
}

// A station's row and report say the same; a text saying how they do not, else nothing.
std::optional<std::string> disagreement(const std::string& row, const std::optional<Lines>& report) {
    if (!report) return "no report";
    std::vector<std::string> summaries;
    for (const std::string& line : *report)
        if (base::contains(line, "FINAL SCORE")) summaries.push_back(line);
    if (RankingLine::is_unchecked(row)) {
        if (report->size() != records::ErrorReportHeader::kLineCount)
            return "a station still to check has a report of " + std::to_string(report->size()) + " lines, not its header";
        return std::nullopt;
    }
    if (summaries.size() != 1) return "a checked row and " + std::to_string(summaries.size()) + " summaries in the report";
    if (!base::contains(report->back(), "FINAL SCORE")) return "the report does not end with its summary: " + report->back();
    const std::string after = summaries[0].substr(summaries[0].find("FINAL SCORE") + 11);
    const double reported = base::leading_number(after);
    const auto field = [&](records::Columns c) { return base::leading_number(base::mid(row, c.first, c.width)); };
    const double ranked = field(RankingLine::kFinalScore);
    if (reported != ranked)
        return "FINAL SCORE " + base::number_text(reported) + " in the report, " + base::number_text(ranked) + " in the row";
    // The records behind the figures: one penalty a call, their count and distances the row's.
    std::map<std::string, int> penalties;
    double km = 0;
    int count = 0;
    for (const std::string& line : *report) {
        if (!records::ErrorRecord::is_record(line) || records::ErrorRecord::is_unique_marking(line)) continue;
        ++count;
        km += records::ErrorRecord::km_of(line);
        if (++penalties[base::rtrim(records::ErrorRecord::call_of(line))] > 1)
            return "two penalties for " + base::rtrim(records::ErrorRecord::call_of(line));
    }
    if (count != field(RankingLine::kErrorCount))
        return std::to_string(count) + " penalties in the report, " + base::number_text(field(RankingLine::kErrorCount)) + " in the row";
    if (std::abs(km - field(RankingLine::kErrorKm)) > 0.5 || std::abs(ranked + km - field(RankingLine::kRecalculatedScore)) > 0.5)
        return base::number_text(km) + " km of penalties in the report; the row deducts " + base::number_text(field(RankingLine::kErrorKm)) +
               " from " + base::number_text(field(RankingLine::kRecalculatedScore));
    return std::nullopt;
}

// Message texts that name a failure: none is made in these runs, so none may be told.
const std::vector<std::string>& false_causes() {
    static const std::vector<std::string> texts = {
        "Contatta",
        "non esiste",
        "NON esiste",
        "inesistente",
        "mancante",
        "corrott",
        "protetto da scrit",
        base::ansi("non è più"),
        base::ansi("non è presente"),
        "chiuso senza scrivere",
        base::ansi("non è stato scritto"),
    };
    return texts;
}

// ---- The manager's session ----------------------------------------------------------------------

const std::vector<ManifestFault>& faults_of(int variant) {
    static std::map<int, std::vector<ManifestFault>> cache;
    auto it = cache.find(variant);
    if (it == cache.end())
        it = cache.emplace(variant, ManifestFaultsOf(intake_road::generated_contest(random_manager_contest(variant)))).first;
    return it->second;
}

contestgen::Contest early_part(const contestgen::Contest& contest) {
    contestgen::Contest early = contest;
    early.Logs.resize(early.Logs.size() - kLateLogs);
    return early;
}

class Session {
public:
    explicit Session(int variant)
        : m_contest(intake_road::generated_contest(random_manager_contest(variant))),
          m_road(intake_road::inserted_contest(early_part(m_contest))),
          m_app(m_road->app()),
          m_w(m_road->open_checks()),
          m_manager(*m_road, m_w, faults_of(variant)) {
        for (std::size_t i = m_contest.Logs.size() - kLateLogs; i < m_contest.Logs.size(); ++i) m_late.push_back(m_contest.Logs[i]);
        for (const contestgen::Station& s : m_contest.Stations) m_entrants.push_back(stored_call(s.Call));
        for (const std::string& row : rows_of(base::read_lines(m_road->ranking_file()))) m_stations.insert(RankingLine::call(row));
        // What the manager may type: calls, the true values of the faults, locators, and the rest.
        for (const contestgen::Station& s : m_contest.Stations) {
            m_typed_calls.push_back(stored_call(s.Call));
            m_typed_locators.push_back(s.Locator);
        }
        for (const contestgen::AbsentStation& a : m_contest.Absent) m_typed_calls.push_back(stored_call(a.Call));
        for (const ManifestFault& f : faults_of(variant)) {
            if (f.kind == contestgen::FaultKind::BustedCall) m_typed_calls.push_back(f.original);
            if (f.kind == contestgen::FaultKind::WrongLocator) m_typed_locators.push_back(f.original);
        }
        intake_road::AnsweringDialogs& d = m_road->dialogs();
        d.answer_question = [this](std::string_view text, ui::MsgButtons buttons) { return answer(text, buttons); };
        d.type_input = [this](std::string_view, std::string_view proposal) { return type(proposal); };
    }

    checks::ChecksWindow& window() { return m_w; }
    shell::App& app() { return m_app; }
    const std::vector<std::string>& messages() const { return m_road->dialogs().messages; }
    // What the session went through (checks stored, deletions, ...), for a long run's summary.
    const std::map<std::string, int>& events() const { return m_events; }

    // The actions the manager can take now, with their weights.
    std::vector<std::pair<Step, int>> candidates(std::mt19937_64& rng);
    // A step drawn at random among the candidates, its answers and inputs drawn too.
    std::optional<Step> draw(std::mt19937_64& rng);
    // Takes the step and checks every invariant; the step keeps the answers and inputs given.
    std::optional<Failure> run_step(Step& step, bool must_act);
    // The manager leaves as the window offers: an open check taken to its end (or abandoned), the
    // ranking loaded again.
    std::optional<Failure> leave(std::vector<Step>& taken, bool abandon);

private:
    bool act(Step& step);
    Snapshot snapshot();
    void update_model(const Snapshot& before, const Snapshot& after, const Step& step);
    std::optional<Failure> check(const Snapshot& before, const Snapshot& after, const Step& step);
    std::optional<Failure> way_out();
    ui::MsgResult answer(std::string_view text, ui::MsgButtons buttons);
    std::optional<std::string> type(std::string_view default_text);
    ui::Control* find_control(const std::string& target);
    bool is_marks(const Step& step) const {
        return step.verb == "click" && (step.target == m_w.Reset_cla->full_name() || step.target == m_w.Svuota->full_name());
    }

    const contestgen::Contest& m_contest;
    std::unique_ptr<intake_road::ContestRoad> m_road;
    shell::App& m_app;
    checks::ChecksWindow& m_w;
    ScriptedManager m_manager;
    std::vector<contestgen::GeneratedLog> m_late;
    std::size_t m_late_given = 0;
    std::vector<std::string> m_entrants;
    std::vector<std::string> m_typed_calls, m_typed_locators;

    // The model: what the manager did, which the files must show.
    std::set<std::string> m_stations;  // inserted and not deleted
    std::set<std::string> m_waiting;   // deleted, their logs back in the input folder
    std::set<std::string> m_deleted;   // deleted and not inserted again
    std::set<std::string> m_marked;    // rows a marks command set since the station's last check
    std::string m_deleted_now;         // the station deleted by the step just taken
    std::map<std::string, int> m_events;

    // The step being taken: its answers and inputs, and what was given.
    Step* m_step = nullptr;
    std::size_t m_answer_at = 0, m_input_at = 0;
    std::string m_given_answers;
    std::vector<std::optional<std::string>> m_given_inputs;
    std::vector<std::pair<std::string, ui::MsgResult>> m_questions;
};

char letter_of(ui::MsgResult r) {
    switch (r) {
        case ui::MsgResult::Yes: return 'Y';
        case ui::MsgResult::No: return 'N';
        case ui::MsgResult::Cancel: return 'C';
        case ui::MsgResult::Ok: return 'O';
    }
    return 'O';
}

// The answer a letter gives among the buttons shown; the nearest one when it is not among them.
ui::MsgResult resolve(char wanted, ui::MsgButtons buttons) {
    using R = ui::MsgResult;
    std::vector<R> shown;
    switch (buttons) {
        case ui::MsgButtons::Ok: shown = {R::Ok}; break;
        case ui::MsgButtons::OkCancel: shown = {R::Ok, R::Cancel}; break;
        case ui::MsgButtons::YesNo: shown = {R::Yes, R::No}; break;
        case ui::MsgButtons::YesNoCancel: shown = {R::Yes, R::No, R::Cancel}; break;
    }
    std::vector<R> order;
    switch (wanted) {
        case 'Y': order = {R::Yes, R::Ok}; break;
        case 'O': order = {R::Ok, R::Yes}; break;
        case 'N': order = {R::No, R::Cancel, R::Ok}; break;
        default: order = {R::Cancel, R::No, R::Ok}; break;
    }
    for (R r : order)
        for (R s : shown)
            if (r == s) return r;
    return shown.front();
}

ui::MsgResult Session::answer(std::string_view text, ui::MsgButtons buttons) {
    if (m_questions.size() > 100) throw std::runtime_error("more than 100 questions in one action");
    char wanted = 'O';
    if (m_step && m_answer_at < m_step->answers.size()) {
        wanted = m_step->answers[m_answer_at++];
    } else {
        // As AnsweringDialogs answers by default.
        wanted = buttons == ui::MsgButtons::YesNo ? 'N' : buttons == ui::MsgButtons::YesNoCancel ? 'Y' : 'O';
    }
    const ui::MsgResult r = resolve(wanted, buttons);
    m_given_answers += letter_of(r);
    m_questions.emplace_back(text, r);
    return r;
}

// The texts drawn for the step, then Cancel: a box that asks again for a text it refused is left
// as a person leaves it.
std::optional<std::string> Session::type(std::string_view proposal) {
    if (m_given_inputs.size() > 100) throw std::runtime_error("an input box asked more than 100 times in one action");
    std::optional<std::string> typed;
    if (m_step && m_input_at < m_step->inputs.size()) typed = m_step->inputs[m_input_at++];
    if (typed == kProposal) typed = std::string(proposal);
    m_given_inputs.push_back(typed);
    return typed;
}

ui::Control* Session::find_control(const std::string& target) {
    const bool in_archive = target.rfind("archive.", 0) == 0;
    const ui::Window& window = in_archive ? static_cast<ui::Window&>(m_app.archive_window()) : static_cast<ui::Window&>(m_w);
    const std::string name = in_archive ? target.substr(8) : target;
    for (ui::Control* c : window.controls())
        if (c->full_name() == name) return c;
    return nullptr;
}

std::size_t pick(std::mt19937_64& rng, std::size_t n) { return static_cast<std::size_t>(rng() % n); }

// The weights steer the manager as one at work: mostly the check's buttons and the lists, the
// start of a check and the load of the ranking, a decision as the manifest says about a third of
// the time while a check is open; the option menus, the exits and the rest now and then.
std::vector<std::pair<Step, int>> Session::candidates(std::mt19937_64& rng) {
    std::vector<std::pair<Step, int>> out;
    auto add = [&](Step s, int weight) { out.emplace_back(std::move(s), weight); };
    auto controls_of = [&](ui::Window& window, const std::string& prefix, int scale) {
        for (ui::Control* c : window.controls()) {
            const std::string name = prefix + c->full_name();
            if (auto* m = dynamic_cast<ui::MenuItem*>(c)) {
                // The view and its deletion now and then, the other menus seldom.
                const bool deletion = m == m_w.Visualizza_solo_classifica || m == m_w.Cancella_log;
                if (m->on_click && !m->is_separator() && m->is_reachable_item()) add(step_of("click", name), deletion ? 6 : 2);
                continue;
            }
            if (!c->is_reachable()) continue;
            if (auto* list = dynamic_cast<ui::ListBox*>(c)) {
                if (list->empty()) continue;
                const int item = static_cast<int>(pick(rng, static_cast<std::size_t>(list->count())));
                const bool ranking = c == &m_w.listacall_banda;
                add(step_of("select", name, item), 8 * scale);
                if (c->on_dbl_click) add(step_of("dblclick", name, item), (ranking ? 30 : 5) * scale);
                if (c->on_key_down) add(step_of("enter", name, item), (ranking ? 10 : 5) * scale);
                continue;
            }
            if (c == &m_w.sigla_call) {
                add(step_of("find", name), 5);
                continue;
            }
            if (!c->on_click) continue;
            int weight = c->kind() == ui::ControlKind::Label ? 2 : 10;
            if (c == &m_w.torna_menu) weight = 4;
            if (c == &m_w.Option3) weight = 40;
            add(step_of("click", name), weight * scale);
        }
    };
    if (m_w.is_visible() && m_w.is_reachable()) {
        controls_of(m_w, "", 1);
        add(step_of("esc"), 4);
        add(step_of("closebox"), 3);
        if (m_w.Timer1.is_enabled() && m_w.Timer1.interval() > 0) add(step_of("tick"), 3);
        if (m_app.archive_window().is_visible()) controls_of(m_app.archive_window(), "archive.", 1);
        if (m_w.mode() == ChecksMode::CheckOpen) {
            int others = 0;
            for (const auto& c : out) others += c.second;
            add(step_of("scripted"), std::max(40, others / 2));
        }
    } else if (m_app.main_window().is_visible()) {
        if (m_app.main_window().controlla_locatori->is_reachable_item()) add(step_of("step4"), 10);
        if (m_late_given < m_late.size() || !m_waiting.empty()) add(step_of("late"), 3);
    }
    return out;
}

std::optional<Step> Session::draw(std::mt19937_64& rng) {
    std::vector<std::pair<Step, int>> all = candidates(rng);
    int total = 0;
    for (const auto& c : all) total += c.second;
    if (total == 0) return std::nullopt;
    int at = static_cast<int>(pick(rng, static_cast<std::size_t>(total)));
    Step step;
    for (auto& c : all) {
        if (at < c.second) {
            step = std::move(c.first);
            break;
        }
        at -= c.second;
    }
    if (step.verb == "find") {
        const std::size_t kind = pick(rng, 4);
        const std::string call = m_typed_calls[pick(rng, m_typed_calls.size())];
        step.text = kind == 0 ? call.substr(0, 3) : kind == 1 ? std::string("ZZ9ZZZ") : call;
    }
    // The answers to the questions the step may raise, and the texts for its input boxes.
    // A deletion, once chosen, is often meant: its three questions answered Yes.
    if (step.verb == "select" && step.target == m_w.visualizza_classifica.full_name() && pick(rng, 2) == 0) step.answers = "YYY";
    for (int i = 0; i < 6; ++i) {
        const std::size_t r = pick(rng, 20);
        step.answers += r < 11 ? 'Y' : r < 17 ? 'N' : 'C';
    }
    for (int i = 0; i < 3; ++i) {
        const std::size_t r = pick(rng, 20);
        if (r < 5) step.inputs.emplace_back(m_typed_calls[pick(rng, m_typed_calls.size())]);
        else if (r < 9) step.inputs.emplace_back(m_typed_locators[pick(rng, m_typed_locators.size())]);
        else if (r < 11) step.inputs.emplace_back("*");
        else if (r < 13) step.inputs.emplace_back("");
        else if (r < 16) step.inputs.emplace_back(std::nullopt);
        else if (r < 18) step.inputs.emplace_back(kProposal);
        else step.inputs.emplace_back("XYZ");
    }
    return step;
}

// Takes the step as a person would, if the window lets them; false when it does not.
bool Session::act(Step& step) {
    if (step.verb == "step4") {
        ui::MenuItem* m = m_app.main_window().controlla_locatori;
        if (!m_app.main_window().is_visible() || !m->is_reachable_item()) return false;
        m->user_click();
        return true;
    }
    if (step.verb == "late") {
        if (!m_app.main_window().is_visible() || m_w.is_visible()) return false;
        if (m_late_given == m_late.size() && m_waiting.empty()) return false;
        if (m_late_given < m_late.size()) m_road->receive_again(m_late[m_late_given++]);
        m_road->read_all();
        return true;
    }
    if (!m_w.is_visible() || !m_w.is_reachable()) return false;
    if (step.verb == "closebox") {
        m_w.user_close();
        return true;
    }
    if (step.verb == "tick") {
        if (!m_w.Timer1.is_enabled() || m_w.Timer1.interval() <= 0) return false;
        m_w.Timer1.tick();
        return true;
    }
    if (step.verb == "esc") {
        ui::Control* c = m_w.focused();
        if (!c || !c->is_reachable() || c->kind() == ui::ControlKind::MenuItem) {
            c = nullptr;
            for (ui::Control* k : m_w.controls())
                if (k->kind() != ui::ControlKind::MenuItem && k->kind() != ui::ControlKind::Timer && k->is_reachable()) {
                    c = k;
                    break;
                }
        }
        if (!c) return false;
        c->press_key(ui::keys::kEscape);
        return true;
    }
    if (step.verb == "scripted") {
        if (m_w.mode() != ChecksMode::CheckOpen) return false;
        int taken = 0;
        m_manager.stop_before = [&taken](const std::string&) { return taken++ > 0; };
        StationCheck out;
        out.call = m_app.shared.CallUnderCheck;
        m_manager.resume(out);
        m_manager.stop_before = nullptr;
        m_road->dialogs().next_answers.clear();
        m_road->dialogs().next_inputs.clear();
        // The scripted manager catches what its presses raise: an error of the window is the
        // window's, not a step it could not take.
        for (const std::string& b : out.blocked)
            if (base::contains(b, "the window failed")) throw std::runtime_error("scripted decision: " + b);
        return true;
    }
    ui::Control* c = find_control(step.target);
    if (!c) return false;
    if (step.verb == "click") {
        if (auto* m = dynamic_cast<ui::MenuItem*>(c)) {
            if (!m->is_reachable_item()) return false;
            m->user_click();
            return true;
        }
        if (!c->is_reachable()) return false;
        c->click();
        return true;
    }
    if (step.verb == "find") {
        auto* box = dynamic_cast<ui::TextBox*>(c);
        if (!box || !box->is_reachable()) return false;
        box->set_text("");  // the box's text selected and typed over
        if (!step.text.empty()) box->type(step.text);
        if (box->is_reachable()) box->press_key(ui::keys::kReturn);
        return true;
    }
    auto* list = dynamic_cast<ui::ListBox*>(c);
    if (!list || !list->is_reachable() || step.item < 0 || step.item >= list->count()) return false;
    list->user_select(step.item);
    if (step.verb == "dblclick" && list->is_reachable()) list->dbl_click();
    if (step.verb == "enter" && list->is_reachable()) list->press_key(ui::keys::kReturn);
    return true;
}

Snapshot Session::snapshot() {
    Snapshot s;
    if (base::file_exists(m_road->ranking_file())) s.file = base::read_lines(m_road->ranking_file());
    for (const std::string& row : rows_of(s.file)) {
        s.rows[RankingLine::call(row)] = row;
        ++s.row_count[RankingLine::call(row)];
    }
    for (const std::string& call : m_entrants) {
        const auto path = report_path(*m_road, call);
        s.reports[call] = base::file_exists(path) ? std::optional<Lines>(base::read_lines(path)) : std::nullopt;
    }
    s.mode = m_w.mode();
    s.under_check = m_app.shared.CallUnderCheck;
    s.window_shown = m_w.is_visible();
    s.messages = messages().size();
    return s;
}

std::set<std::string> changed_stations(const Snapshot& before, const Snapshot& after) {
    std::set<std::string> changed;
    for (const auto& [call, row] : after.rows) {
        auto it = before.rows.find(call);
        if (it == before.rows.end() || it->second != row) changed.insert(call);
    }
    for (const auto& [call, row] : before.rows)
        if (!after.rows.count(call)) changed.insert(call);
    for (const auto& [call, report] : after.reports)
        if (before.reports.at(call) != report) changed.insert(call);
    return changed;
}

void Session::update_model(const Snapshot& before, const Snapshot& after, const Step& step) {
    // A deletion the manager confirmed to its last question: the station named by the first.
    bool confirmed = false;
    std::string named;
    for (const auto& [text, r] : m_questions) {
        const std::size_t at = text.find("Log da cancellare: ");
        if (at != std::string::npos) named = base::trim(text.substr(at + 19));
        if (base::contains(text, "Cancello il LOG") && r == ui::MsgResult::Yes) confirmed = true;
    }
    m_deleted_now.clear();
    if (confirmed && !named.empty()) {
        m_stations.erase(named);
        m_deleted.insert(named);
        m_waiting.insert(named);
        m_marked.erase(named);
        m_deleted_now = named;
    }
    if (step.verb == "late") {
        // Every log waiting is read and inserted: the late one given now, the deleted ones.
        if (m_late_given > 0) m_waiting.insert(stored_call(m_late[m_late_given - 1].Owner));
        for (const std::string& call : m_waiting) {
            m_stations.insert(call);
            m_deleted.erase(call);
        }
        m_waiting.clear();
    }
    const std::set<std::string> changed = changed_stations(before, after);
    if (!m_deleted_now.empty()) ++m_events["deletion"];
    if (step.verb == "late") ++m_events["insertion"];
    if (is_marks(step)) ++m_events["marks"];
    if (step.target == m_w.nasondi.full_name()) ++m_events["SALTA"];
    if (!check_open(before.mode) && check_open(after.mode)) ++m_events[m_app.shared.TimeCheckEnabled ? "check opened, time check on" : "check opened"];
    if (check_open(before.mode) && !check_open(after.mode)) ++m_events["check closed"];
    if (after.mode == ChecksMode::SortPending && before.mode != after.mode) ++m_events["sort pending"];
    if (!is_marks(step))
        for (const std::string& call : changed) {
            auto b = before.rows.find(call);
            auto a = after.rows.find(call);
            if (a == after.rows.end() || b == before.rows.end()) continue;
            if (RankingLine::is_unchecked(b->second) && !RankingLine::is_unchecked(a->second)) ++m_events["row checked"];
            else if (!RankingLine::is_unchecked(b->second) && RankingLine::is_unchecked(a->second)) ++m_events["row back to check"];
            else if (!RankingLine::is_unchecked(a->second)) ++m_events["row checked again"];
        }
    if (is_marks(step)) {
        for (const std::string& call : changed) m_marked.insert(call);
    } else {
        for (const std::string& call : changed) m_marked.erase(call);
    }
}

std::optional<Failure> Session::way_out() {
    checks::ChecksWindow& w = m_w;
    if (!w.is_visible()) {
        if (!m_app.main_window().is_visible() || !m_app.main_window().controlla_locatori->is_reachable_item())
            return Failure{"no way out", "the checks window is hidden and menu step 4 cannot be reached"};
        return std::nullopt;
    }
    if (!w.is_reachable()) return Failure{"no way out", "the checks window is shown and blocked"};
    const bool leave = w.torna_menu.is_reachable() || w.exit_menu->is_reachable_item();
    std::string missing;
    switch (w.mode()) {
        case ChecksMode::CheckOpen:
            if (!w.torna_menu.is_reachable()) missing = "a check is open and 'Exit - torna menu ' (ESC) is not offered";
            break;
        case ChecksMode::SortPending:
            if (!w.ordina.is_reachable() && !w.torna_menu.is_reachable()) missing = "a sort is pending and neither 'ordina/save' nor the exit is offered";
            break;
        case ChecksMode::RankingOnly:
            if (!w.esci_da_cla.is_reachable() && !w.uscita2->is_reachable_item()) missing = "the ranking-only view has no exit offered";
            break;
        case ChecksMode::NoRanking:
        case ChecksMode::ReloadRequired:
            if (!w.Option3.is_reachable() && !w.elenco.is_reachable() && !w.load_cla_banda->is_reachable_item())
                missing = "no way to load the ranking is offered";
            else if (!leave) missing = "no exit of the window is offered";
            break;
        case ChecksMode::RankingShown:
            if (!w.listacall_banda.is_reachable() && !w.primo_dacontrollare.is_reachable()) missing = "no way to start a check is offered";
            else if (!leave) missing = "no exit of the window is offered";
            break;
    }
    if (!missing.empty()) return Failure{"no way out", std::string(checks::mode_name(w.mode())) + ": " + missing};
    return std::nullopt;
}

std::optional<Failure> Session::check(const Snapshot& before, const Snapshot& after, const Step& step) {
    if (auto f = way_out()) return f;

    // One row for every station inserted and not deleted; none else; a deleted one has no report.
    for (const std::string& call : m_stations) {
        auto it = after.row_count.find(call);
        const int n = it == after.row_count.end() ? 0 : it->second;
        if (n != 1) return Failure{"one row a station", call + " has " + std::to_string(n) + " rows in the ranking"};
    }
    for (const auto& [call, n] : after.row_count)
        if (!m_stations.count(call)) return Failure{"one row a station", "a row of " + call + ", which is not inserted (or deleted)"};
    for (const std::string& call : m_deleted)
        if (after.reports.count(call) && after.reports.at(call)) return Failure{"one row a station", "the deleted " + call + " keeps its report"};

    // Row and report agree, but for the station under check and rows the marks commands set.
    for (const std::string& call : m_stations) {
        if (m_marked.count(call)) continue;
        if (check_open(after.mode) && call == after.under_check) continue;
        if (!after.reports.count(call)) return Failure{"harness", call + " is a station of the ranking and no entrant of the contest"};
        if (auto d = disagreement(after.rows.at(call), after.reports.at(call)))
            return Failure{"row and report", call + ": " + *d + "\n    row: " + after.rows.at(call)};
    }

    // Only the station under check is changed, but by the marks, a deletion and an insertion.
    if (!is_marks(step) && step.verb != "late") {
        for (const std::string& call : changed_stations(before, after)) {
            if (call == after.under_check || call == m_deleted_now) continue;
            return Failure{"only the station under check",
                           call + "'s row or report changed while " + (after.under_check.empty() ? "no station" : after.under_check) +
                               " is the station under check"};
        }
    }

    // An abandonment the manager confirmed leaves the check.
    for (const auto& [text, r] : m_questions)
        if (base::contains(text, "Vuoi abbandonare il controllo") && r == ui::MsgResult::Yes && check_open(after.mode))
            return Failure{"the way out works", "the abandonment of " + after.under_check + " was confirmed and the check is still open"};

    // A valid ranking, in final-score order after the window wrote it (a deletion keeps the order
    // it finds).
    if (!after.file.empty() && ranking::is_corrupt_ranking(after.file)) return Failure{"valid ranking", "the ranking file is not valid"};
    const bool written = after.file != before.file && step.verb != "late" && step.verb != "step4";
    if (written && !ranking::in_sort_order(after.file) && !(!m_deleted_now.empty() && !ranking::in_sort_order(before.file)))
        return Failure{"valid ranking", "the ranking the window wrote is not in final-score order"};

    // The list is shown while the window holds a ranking and no check, and shows the file when
    // the window says so.
    if (after.window_shown && (after.mode == ChecksMode::RankingShown || after.mode == ChecksMode::ReloadRequired) &&
        !m_w.listacall_banda.is_shown())
        return Failure{"the list shows the file", std::string(checks::mode_name(after.mode)) + ", and the ranking list is hidden"};
    if (after.window_shown && after.mode == ChecksMode::RankingShown) {
        const Lines rows = rows_of(after.file);
        Lines listed;
        for (int i = 1; i < m_w.listacall_banda.count(); ++i)
            if (!base::trim(m_w.listacall_banda.item(i)).empty()) listed.push_back(base::left(m_w.listacall_banda.item(i), RankingLine::kLength));
        Lines file_rows;
        for (const std::string& r : rows) file_rows.push_back(base::left(r, RankingLine::kLength));
        if (listed != file_rows)
            return Failure{"the list shows the file", "the list holds " + std::to_string(listed.size()) + " rows, the file " +
                                                          std::to_string(file_rows.size()) + (listed.size() == file_rows.size() ? ", not the same" : "")};
    }
    // The count beside the list is the count of the rows on view, in every mode.
    if (after.window_shown) {
        const ui::ListBox& on_view = after.mode == ChecksMode::RankingOnly ? m_w.visualizza_classifica : m_w.listacall_banda;
        const int rows = on_view.empty() ? 0 : on_view.count() - 1;
        if (base::trim(m_w.n_cla.text()) != std::to_string(rows))
            return Failure{"the count shows the rows on view",
                           "the count of rows shows " + m_w.n_cla.text() + ", the " + std::string(checks::mode_name(after.mode)) +
                               " holds " + std::to_string(rows)};
    }
    // The count of the locator doubts is the doubts listed.
    if (after.window_shown && base::trim(m_w.N_dubbi.text()) != std::to_string(m_w.Lista_dubbi.count()))
        return Failure{"the count shows the rows on view", "the count of doubts shows " + m_w.N_dubbi.text() + ", the list holds " +
                                                               std::to_string(m_w.Lista_dubbi.count())};
    // While a check is open the list shows the station's row as the file holds it, never one that
    // was not saved (a refused store or sort).
    if (check_open(after.mode) && after.rows.count(after.under_check)) {
        for (int i = 1; i < m_w.listacall_banda.count(); ++i) {
            const std::string& item = m_w.listacall_banda.item(i);
            if (RankingLine::call(item) != after.under_check) continue;
            if (base::left(item, RankingLine::kLength) != base::left(after.rows.at(after.under_check), RankingLine::kLength))
                return Failure{"the list shows the file", "the list shows a row of " + after.under_check + " that the file does not hold"};
            break;
        }
    }
    // A check ended (stored, skipped, abandoned): the row and the score shown are the file's.
    if (check_open(before.mode) && !check_open(after.mode) && !m_w.evidenzia.text().empty()) {
        const std::string shown = m_w.evidenzia.text();
        const auto filed = after.rows.find(RankingLine::call(shown));
        if (filed == after.rows.end() || base::left(shown, RankingLine::kLength) != base::left(filed->second, RankingLine::kLength))
            return Failure{"the window shows the file's row", "after the check of " + before.under_check + " the row shown is not the file's: " + shown};
        const double final_score = RankingLine::final_score(filed->second);
        if (base::leading_number(m_w.QRB_ufficiale_finale.text()) != final_score)
            return Failure{"the window shows the file's row", "the final score shown is " + m_w.QRB_ufficiale_finale.text() + ", the row's " +
                                                                   base::number_text(final_score)};
    }
    // "Vis. err" with no check open never says that the selected station, whose report holds
    // records, has none.
    if (!check_open(after.mode) && m_w.listacall_banda.list_index() >= 1) {
        const std::string selected = RankingLine::call(m_w.listacall_banda.text());
        const auto report = after.reports.find(selected);
        const bool has_records = report != after.reports.end() && report->second &&
                                 report->second->size() > records::ErrorReportHeader::kLineCount;
        for (std::size_t i = before.messages; i < messages().size() && has_records; ++i)
            if (base::contains(messages()[i], "NON ci sono errori da visualizzare"))
                return Failure{"the error list is the station's", selected + "'s report holds records and the window says it has none"};
    }
    // The ranking-only view shows the file's stations, in its order.
    if (after.window_shown && after.mode == ChecksMode::RankingOnly) {
        Lines viewed, filed;
        for (int i = 1; i < m_w.visualizza_classifica.count(); ++i) viewed.push_back(base::trim(base::left(m_w.visualizza_classifica.item(i), 12)));
        for (const std::string& r : rows_of(after.file)) filed.push_back(RankingLine::call(r));
        if (viewed != filed) return Failure{"the view shows the file", "the ranking-only view lists " + std::to_string(viewed.size()) +
                                                                          " stations, the file " + std::to_string(filed.size())};
    }
    // The row under check is the station's.
    if (after.mode == ChecksMode::CheckOpen && RankingLine::call(m_w.evidenzia.text()) != after.under_check)
        return Failure{"the row under check", "the row shown is " + RankingLine::call(m_w.evidenzia.text()) + "'s, the check " +
                                                  after.under_check + "'s"};

    // No NOT IN LOG suggestion of the open check names a station whose log is not in the category
    // (a deleted one kept among the entrants was offered to every station that had worked it).
    if (check_open(after.mode))
        for (const std::string& row : m_w.Lista_simili.items())
            if (base::contains(row, "NOT in log") && !m_stations.count(base::rtrim(base::left(row, 12))))
                return Failure{"suggestions name the category's stations",
                               after.under_check + " is offered " + row + ", a station whose log is not in the category"};

    // A message that names the way on names a control the window offers once the action is over
    // (a window left meanwhile is entered again from menu step 4 first).
    if (after.window_shown) {
        checks::ChecksWindow& w = m_w;
        const auto load_offered = [&] { return w.Option3.is_reachable() || w.elenco.is_reachable() || w.load_cla_banda->is_reachable_item(); };
        const auto green_offered = [&] {
            for (ui::Control* c : w.controls())
                if (c->kind() == ui::ControlKind::Button && c->is_reachable() && c->back_color() == ui::colors::kGreen) return true;
            return false;
        };
        const std::vector<std::pair<std::string, std::function<bool()>>> ways = {
            {"'ordina/save'", [&] { return w.ordina.is_reachable(); }},
            {"'Aggiorna classifica'", [&] { return w.aggiorna_punt_class.is_reachable(); }},
            {"pulsante VERDE", green_offered},
            {"'SOLO CLASSIFICA'", [&] { return w.Visualizza_solo_classifica->is_reachable_item(); }},
            {"('Carica classifica')", load_offered},
            {"obbligatorio ricaricare", load_offered},
            {"necessario caricare una classifica", load_offered},
            {"(pulsante 'exit')", [&] { return w.esci_da_cla.is_reachable() || w.uscita2->is_reachable_item(); }},
            {"'Exit - torna menu '", [&] { return w.torna_menu.is_reachable(); }},
            {"doppio click sul call", [&] { return w.listacall_banda.is_reachable(); }},
        };
        for (std::size_t i = before.messages; i < messages().size(); ++i)
            for (const auto& [named, offered] : ways)
                if (base::contains(messages()[i], named) && !offered())
                    return Failure{"the way named is offered", named + " is not offered after: " + base::to_utf8(messages()[i])};
    }

    // A skipped check's message says the score was reset: the row is the one of a station to check.
    for (std::size_t i = before.messages; i < messages().size(); ++i)
        if (base::contains(messages()[i], "IL punteggio") && after.rows.count(after.under_check) &&
            !RankingLine::is_unchecked(after.rows.at(after.under_check)))
            return Failure{"false cause", "the score of " + after.under_check + " is said reset, its row is checked: " +
                                              after.rows.at(after.under_check)};

    // The option menus' ticks are the options the checks apply, and the option texts that the
    // window's exit writes into the options file say them too; but Opz1, which the archive's load
    // switches on leaving its text, and the forced error, which the unique step switches off
    // leaving its text, and its tick too when no call is given (UniqueStepTest).
    {
        const shell::Shared& sh = m_app.shared;
        const std::vector<std::tuple<const ui::MenuItem*, int, const std::string*>> options = {
            {m_w.no_control_time, sh.TimeCheckEnabled, &sh.TimeCheckText},
            {m_w.NOT_IN_LOG, sh.NotInLogEnabled, &sh.NotInLogText},
            {m_w.vis_mess, sh.ShowMessagesEnabled, &sh.ShowMessagesText},
            {m_w.Check5, sh.HideDatabaseUniquesEnabled, nullptr},
            {m_w.Check6, sh.HideSentLogUniquesEnabled, &sh.HideSentLogUniquesText},
            {m_w.Check7, sh.HideOver2PresencesEnabled, &sh.HideOver2PresencesText},
            {m_w.Check8, sh.HideOver3PresencesEnabled, &sh.HideOver3PresencesText},
            {m_w.Check9, sh.HideOthersNilErrorsEnabled, nullptr},
            {m_w.NOT_ERROR, sh.AutoNotErrorEnabled, nullptr},
        };
        for (const auto& [item, flag, text] : options) {
            if (item->is_checked() != (flag == 1))
                return Failure{"options", "'" + base::to_utf8(item->text()) + "' is " + (item->is_checked() ? "" : "not ") +
                                              "ticked and the option is " + (flag == 1 ? "on" : "off")};
            if (text && *text != (flag == 1 ? "SI" : "NO"))
                return Failure{"options", "'" + base::to_utf8(item->text()) + "': the option is " + (flag == 1 ? "on" : "off") +
                                              ", its line for the options file says " + *text};
        }
        const bool left_by_exit = step.verb == "esc" || step.verb == "closebox" || step.target == m_w.torna_menu.full_name();
        if (left_by_exit && before.window_shown && !after.window_shown) {
            const Lines file = base::read_lines(m_app.options_file());
            for (int n = 1; n <= 8; ++n)
                if (static_cast<int>(file.size()) < n || file[static_cast<std::size_t>(n - 1)] != m_app.shared.OptionText(n))
                    return Failure{"options", "line " + std::to_string(n) + " of the options file is not the option's text"};
        }
    }

    // No message names a failure that was not made.
    for (std::size_t i = before.messages; i < messages().size(); ++i)
        for (const std::string& cause : false_causes())
            if (base::contains(messages()[i], cause)) return Failure{"false cause", "message: " + base::to_utf8(messages()[i])};
    return std::nullopt;
}

std::optional<Failure> Session::run_step(Step& step, bool must_act) {
    const Snapshot before = snapshot();
    m_step = &step;
    m_answer_at = m_input_at = 0;
    m_given_answers.clear();
    m_given_inputs.clear();
    m_questions.clear();
    std::optional<Failure> thrown;
    bool acted = false;
    try {
        acted = act(step);
    } catch (const ui::NotReachable& e) {
        thrown = Failure{"exception", std::string("a press the window did not offer: ") + e.what()};
    } catch (const shell::ProgramEnded&) {
        thrown = Failure{"program ended", "the program ended"};
    } catch (const std::exception& e) {
        thrown = Failure{"exception", e.what()};
    }
    m_step = nullptr;
    step.answers = m_given_answers;
    step.inputs = m_given_inputs;
    if (thrown) return thrown;
    if (!acted) {
        if (must_act) return Failure{"harness", "a step drawn among the reachable ones could not be taken"};
        return std::nullopt;
    }
    const Snapshot after = snapshot();
    update_model(before, after, step);
    return check(before, after, step);
}

std::optional<Failure> Session::leave(std::vector<Step>& taken, bool abandon) {
    auto take = [&](Step s) -> std::optional<Failure> {
        auto f = run_step(s, true);
        taken.push_back(s);
        return f;
    };
    checks::ChecksWindow& w = m_w;
    if (!w.is_visible())
        if (auto f = take(step_of("step4"))) return f;
    if (w.mode() == ChecksMode::RankingOnly) {
        Step s = step_of("click", w.esci_da_cla.is_reachable() ? w.esci_da_cla.full_name() : w.uscita2->full_name());
        if (auto f = take(s)) return f;
    }
    // An open check is taken to its end: what is listed decided as the manifest says (or, when
    // the window refuses that, dismissed as its message advises), the next step started, the row
    // stored and sorted. Or it is abandoned from "Exit - torna menu ".
    auto progress = [&] {
        return std::make_tuple(w.mode(), w.Lista_dubbi.items(), w.Lista_err_orario.items(), w.Call_unici.items(), w.Lista_simili.items(),
                               m_app.shared.ErrorRecordCount, w.unici.is_reachable(), w.aggiorna_punt_class.is_reachable());
    };
    for (int guard = 0; !abandon && guard < 300 && check_open(w.mode()); ++guard) {
        std::vector<Step> steps;
        auto dismiss = [&](ui::ListBox& list, ui::Button& button) {
            steps = {step_of("select", list.full_name(), 0), step_of("click", button.full_name())};
        };
        if (!w.Lista_dubbi.empty() && w.Frame_Controllo_locatori.is_visible()) dismiss(w.Lista_dubbi, w.QSO_ok);
        else if (!w.Lista_err_orario.empty()) dismiss(w.Lista_err_orario, w.convalida_qso_time);
        else if (!w.Call_unici.empty() && w.Frame_unici.is_visible()) dismiss(w.Call_unici, w.ok_call_unici);
        else if (!w.Lista_simili.empty() && w.NO_in_log.is_visible()) dismiss(w.Lista_simili, w.no_errore);
        else if (w.unici.is_reachable()) steps = {step_of("click", w.unici.full_name())};
        else if (w.aggiorna_punt_class.is_reachable()) steps = {step_of("click", w.aggiorna_punt_class.full_name())};
        else if (w.ordina.is_reachable()) steps = {step_of("click", w.ordina.full_name())};
        else break;
        const auto before = progress();
        if (steps.size() == 2) {
            Step decided = step_of("scripted");
            auto f = run_step(decided, false);
            taken.push_back(decided);
            if (f) return f;
            if (progress() != before || !check_open(w.mode())) continue;
        }
        for (Step& s : steps) {
            s.answers = "YY";
            auto f = run_step(s, false);
            taken.push_back(s);
            if (f) return f;
        }
        if (progress() == before) break;
    }
    if (!abandon && check_open(w.mode())) {
        std::string shown;
        for (ui::Control* c : w.controls())
            if (c->kind() == ui::ControlKind::Button && c->is_reachable() && c != &w.torna_menu) shown += " '" + base::to_utf8(c->text()) + "'";
        return Failure{"the check can be finished", "the check of " + m_app.shared.CallUnderCheck + " (" +
                                                        std::string(checks::mode_name(w.mode())) +
                                                        ") cannot be taken on: nothing decides, starts a step or stores; buttons:" + shown};
    }
    if (check_open(w.mode())) {
        Step s = step_of("click", w.torna_menu.full_name());
        s.answers = "Y";
        if (auto f = take(s)) return f;
        if (check_open(w.mode()))
            return Failure{"the way out works", "the open check of " + m_app.shared.CallUnderCheck + " was not left: " + messages().back()};
    }
    if (!w.is_visible())
        if (auto f = take(step_of("step4"))) return f;
    if (w.mode() == ChecksMode::NoRanking || w.mode() == ChecksMode::ReloadRequired) {
        if (!w.Option3.is_reachable()) {
            Step s = step_of("click", w.elenco.is_reachable() ? w.elenco.full_name() : w.load_cla_banda->full_name());
            if (auto f = take(s)) return f;
        }
        if (auto f = take(step_of("click", w.Option3.full_name()))) return f;
    }
    if (w.mode() != ChecksMode::RankingShown)
        return Failure{"the way out works", std::string("the ranking is not shown again: ") + std::string(checks::mode_name(w.mode()))};
    return std::nullopt;
}

// ---- Sequences, their replay and their reduction -----------------------------------------------

struct Outcome {
    bool abandon = false;  // the way out abandons an open check rather than finishing it
    std::optional<Failure> failure;
    std::vector<Step> steps;  // the steps taken (to the failing one)
    std::vector<Step> left;   // the way out taken at the end
    std::vector<std::string> modes;
    std::vector<std::string> last_messages;
    std::map<std::string, int> events;
};

Outcome finish(Session& s, Outcome out) {
    if (!out.failure) out.failure = s.leave(out.left, out.abandon);
    out.events = s.events();
    const auto& m = s.messages();
    for (std::size_t i = m.size() > 4 ? m.size() - 4 : 0; i < m.size(); ++i) out.last_messages.push_back(m[i]);
    return out;
}

Outcome run_random(int variant, std::uint64_t seed, int actions) {
    Session s(variant);
    std::mt19937_64 rng(seed);
    Outcome out;
    out.abandon = seed % 3 == 0;
    for (int i = 0; i < actions && !out.failure; ++i) {
        std::optional<Step> step = s.draw(rng);
        if (!step) {
            out.failure = Failure{"no way out", "no action can be taken"};
            break;
        }
        out.failure = s.run_step(*step, true);
        out.steps.push_back(*step);
        out.modes.emplace_back(checks::mode_name(s.window().mode()));
    }
    return finish(s, std::move(out));
}

Outcome replay(int variant, std::vector<Step> steps, bool abandon) {
    Session s(variant);
    Outcome out;
    out.abandon = abandon;
    for (Step& step : steps) {
        out.failure = s.run_step(step, false);
        out.steps.push_back(step);
        out.modes.emplace_back(checks::mode_name(s.window().mode()));
        if (out.failure) break;
    }
    return finish(s, std::move(out));
}

// Drops actions while the same invariant still fails.
Outcome reduce(int variant, Outcome failing) {
    const std::string invariant = failing.failure->invariant;
    std::vector<Step> steps = failing.steps;
    Outcome best = failing;
    for (std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);; chunk /= 2) {
        for (std::size_t at = 0; at < steps.size();) {
            std::vector<Step> fewer(steps.begin(), steps.begin() + static_cast<long>(at));
            fewer.insert(fewer.end(), steps.begin() + static_cast<long>(std::min(steps.size(), at + chunk)), steps.end());
            Outcome tried = replay(variant, fewer, failing.abandon);
            if (tried.failure && tried.failure->invariant == invariant) {
                steps = tried.steps;  // to the failing step
                best = tried;
            } else {
                at += chunk;
            }
        }
        if (chunk == 1) break;
    }
    return best;
}

std::string report(int variant, std::uint64_t seed, std::size_t taken, const Outcome& reduced) {
    std::string r = "seed " + std::to_string(seed) + " (contest " + std::to_string(variant) + "), after " + std::to_string(taken) +
                    " actions: " + reduced.failure->invariant + ": " + reduced.failure->detail + "\n  reduced to " +
                    std::to_string(reduced.steps.size()) + " actions (a line for FaultsFoundStayMended):\n      {\"...\", " +
                    std::to_string(variant) + ", " + (reduced.abandon ? "true" : "false") + ", {";
    for (std::size_t i = 0; i < reduced.steps.size(); ++i)
        r += std::string(i ? ",\n        " : "\n        ") + "\"" + to_text(reduced.steps[i]) + "\"  /* " + reduced.modes[i] + " */";
    r += "}},\n";
    if (!reduced.left.empty()) {
        r += "  then the way out:";
        for (const Step& s : reduced.left) r += " [" + to_text(s) + "]";
        r += "\n";
    }
    r += "  last messages:";
    for (const std::string& m : reduced.last_messages) r += "\n    " + base::to_utf8(base::replace_all(m, std::string(1, base::CR), " / "));
    return r;
}

long env_number(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// ---- The tests ------------------------------------------------------------------------------------

TEST(RandomManager, StepsReadBackFromTheirText) {
    Step s = step_of("dblclick", "listacall_banda", 3);
    s.answers = "YNC";
    s.inputs = {std::string("QQ1ABC"), std::nullopt, std::string(""), std::string("a b,c")};
    const Step back = from_text(to_text(s));
    EXPECT_EQ(back.verb, s.verb);
    EXPECT_EQ(back.target, s.target);
    EXPECT_EQ(back.item, s.item);
    EXPECT_EQ(back.answers, s.answers);
    EXPECT_EQ(back.inputs, s.inputs);
    Step typed = step_of("find", "sigla_call");
    typed.text = "QQ1/P";
    const Step find = from_text(to_text(typed));
    EXPECT_EQ(find.text, "QQ1/P");
    EXPECT_EQ(find.item, -1);
}

// The faults the random manager found, each as the sequence it was reduced to: replayed, every
// invariant holds and the way out works.
TEST(RandomManager, FaultsFoundStayMended) {
    struct Found {
        const char* what;
        int contest;
        bool abandon;
        std::vector<const char*> steps;
    };
    const Found found[] = {
        {"a late log inserted while a check was open: after its sort the count of rows named one row less than the list held", 2,
         true, {"click Check9", "dblclick listacall_banda#1", "click exit", "late", "step4", "scripted"}},
        {"a check abandoned while the two-log frame was shown: the ranking list stayed hidden, also after the next load", 1, false,
         {"click primo_dacontrollare a=Y", "click QSO_ok a=Y", "click log_callda_cercare", "click torna_menu a=Y", "step4",
          "click Option3"}},
        {"a check abandoned by ESC with a locator doubt listed: the count of doubts still named it", 2, false,
         {"dblclick listacall_banda#8", "click torna_menu a=Y", "step4", "click Option3", "dblclick listacall_banda#1", "scripted",
          "scripted", "scripted", "dblclick listacall_banda#2 a=Y", "esc a=Y"}},
        {"a station's log deleted, the ranking loaded again: the next check was offered it as NOT in log (its entrants kept it)", 2,
         false,
         {"click Visualizza_solo_classifica(2)", "click Cancella_log", "select visualizza_classifica#2 a=YYY", "click esci_da_cla",
          "click Option3", "click Svuota", "dblclick listacall_banda#3"}},
    };
    for (const Found& f : found) {
        SCOPED_TRACE(f.what);
        std::vector<Step> steps;
        for (const char* text : f.steps) steps.push_back(from_text(text));
        const Outcome out = replay(f.contest, steps, f.abandon);
        EXPECT_FALSE(out.failure) << out.failure->invariant << ": " << out.failure->detail << " (after " << out.steps.size()
                                  << " actions)";
    }
}

TEST(RandomManager, NoDeadEndOrContradictionInRandomSequences) {
    const long runs = env_number("ORVIK_RANDOM_MANAGER_RUNS", 16);
    const long actions = env_number("ORVIK_RANDOM_MANAGER_ACTIONS", 80);
    const std::uint64_t first_seed = static_cast<std::uint64_t>(env_number("ORVIK_RANDOM_MANAGER_SEED", 1));
    const int variants = static_cast<int>(env_number("ORVIK_RANDOM_MANAGER_CONTESTS", 6));
    const auto started = std::chrono::steady_clock::now();
    long taken = 0;
    std::set<std::string> found;
    std::map<std::string, int> events;
    for (long run = 0; run < runs; ++run) {
        const std::uint64_t seed = first_seed + static_cast<std::uint64_t>(run);
        const int variant = static_cast<int>(seed % static_cast<std::uint64_t>(variants));
        Outcome out = run_random(variant, seed, static_cast<int>(actions));
        taken += static_cast<long>(out.steps.size() + out.left.size());
        for (const auto& [e, n] : out.events) events[e] += n;
        if (env_number("ORVIK_RANDOM_MANAGER_VERBOSE", 0)) {
            std::cout << "seed " << seed << " done at "
                      << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s\n";
            std::map<std::string, int> modes, verbs;
            for (const std::string& m : out.modes) ++modes[m];
            for (const Step& st : out.steps) ++verbs[st.verb + (st.verb == "click" ? " " + st.target : "")];
            std::cout << "seed " << seed << ":";
            for (const auto& [m, n] : modes) std::cout << " [" << m << "] " << n;
            std::cout << "\n  ";
            for (const auto& [v, n] : verbs) std::cout << v << " " << n << "; ";
            std::cout << "\n";
        }
        if (!out.failure) continue;
        // One report for each fault: the calls and figures of its text aside.
        std::string key = out.failure->invariant + ":";
        const std::string& d = out.failure->detail;
        for (std::size_t i = d.find(": ") == std::string::npos ? 0 : d.find(": "); i < d.size() && i < 80; ++i)
            if (!std::isdigit(static_cast<unsigned char>(d[i]))) key += d[i];
        if (!found.insert(key).second) continue;
        const Outcome reduced = reduce(variant, out);
        ADD_FAILURE() << report(variant, seed, out.steps.size(), reduced);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[ random manager ] " << runs << " sequences, " << taken << " actions, " << seconds << " s;";
    for (const auto& [e, n] : events) std::cout << " " << e << " " << n << ";";
    std::cout << "\n";
}

}  // namespace
