// OneCheckAtATimeTest.cpp — a check belongs to one station: while it is open (or its sort is
// pending, or the ranking-only view is open, or the list must be read again) no way of starting a
// check starts one, and the open check and every file stay as they were; with no check open, no
// decision of a check acts and no message names a cause. The ways are taken as the manager takes
// them when the window offers them, and by their handlers when it does not (a control held off
// must hold off its code too).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "CheckWaysOut.h"
#include "FaultTable.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "ui/Types.h"

namespace {

using namespace checks_testing;

// A press as the manager makes it when the control is offered, else as code would run it.
void press(ui::Control& c) {
    if (c.is_reachable()) c.click();
    else if (c.on_click) c.on_click();
}

struct Way {
    const char* name;
    bool starts;  // from the ranking shown with no check open
    std::function<void(checks::ChecksWindow&, int row)> take;
};

const std::vector<Way>& ways() {
    static const std::vector<Way> all = {
        {"1°Vuoto", true, [](checks::ChecksWindow& w, int) { press(w.primo_dacontrollare); }},
        {"prossimo", true, [](checks::ChecksWindow& w, int) { press(w.prossimo); }},
        {"a double-click on a station", true,
         [](checks::ChecksWindow& w, int row) {
             w.listacall_banda.set_list_index(row);
             if (w.listacall_banda.is_reachable()) w.listacall_banda.dbl_click();
             else w.listacall_banda.on_dbl_click();
         }},
        {"Enter on a station", true,
         [](checks::ChecksWindow& w, int row) {
             w.listacall_banda.set_list_index(row);
             int key = ui::keys::kReturn;
             if (w.listacall_banda.is_reachable()) w.listacall_banda.press_key(key);
             else w.listacall_banda.on_key_down(key, 0);
         }},
        {"Enter in the call box", false,
         [](checks::ChecksWindow& w, int row) {
             w.sigla_call.set_text(records::RankingLine::call(w.listacall_banda.item(row)));
             int key = ui::keys::kReturn;
             if (w.sigla_call.is_reachable()) w.sigla_call.press_key(key);
             else w.sigla_call.on_key_press(key);
         }},
        {"a double-click on the header row", false,
         [](checks::ChecksWindow& w, int) {
             w.listacall_banda.set_list_index(0);
             if (w.listacall_banda.is_reachable()) w.listacall_banda.dbl_click();
             else w.listacall_banda.on_dbl_click();
         }},
    };
    return all;
}

// What an action must leave as it was when it is refused.
struct State {
    std::map<std::string, std::string> files;
    long check_in_progress, sort_pending;
    std::string call_under_check, stored_row;
    checks::ChecksMode mode;
    bool operator==(const State&) const = default;
};
State state_of(intake_road::ContestRoad& road) {
    const shell::Shared& s = road.app().shared;
    checks::ChecksWindow& w = road.app().checks_window();
    return {testing_support::snapshot(road.folder()), s.CheckInProgress, s.RankingSortPending, s.CallUnderCheck,
            w.evidenzia.text(), w.mode()};
}

struct Held {
    const char* name;
    // Brings the road's window into the state; the row of a station not under check.
    std::function<int(intake_road::ContestRoad&, ScriptedManager&, std::optional<base::RewriteFaultScope>&)> enter;
};

int a_station_row(checks::ChecksWindow& w, const std::string& not_this) {
    for (int i = 1; i < w.listacall_banda.count(); ++i)
        if (records::RankingLine::call(w.listacall_banda.item(i)) != not_this) return i;
    return -1;
}

TEST(OneCheckAtATime, NoWayStartsACheckWhileAnotherIsOpenOrTheViewOrAReloadWaits) {
    const Held states[] = {
        {"a check open",
         [](intake_road::ContestRoad& road, ScriptedManager& m, auto&) {
             const std::string call = open_check_at(road, m, "unique call");
             return a_station_row(road.app().checks_window(), call);
         }},
        {"a check open in its NOT IN LOG step",
         [](intake_road::ContestRoad& road, ScriptedManager& m, auto&) {
             const std::string call = open_check_at(road, m, "NOT IN LOG suggestion");
             return a_station_row(road.app().checks_window(), call);
         }},
        {"the sort of a stored check pending",
         [](intake_road::ContestRoad& road, ScriptedManager& m, auto& fault) {
             const std::string call = open_check_at(road, m, "unique call");
             const std::filesystem::path ranking = road.ranking_file();
             fault.emplace([ranking](base::RewriteStep step, const std::filesystem::path& p) {
                 return step == base::RewriteStep::Rename && p == ranking;
             });
             StationCheck out{call};
             m.resume(out);
             return a_station_row(road.app().checks_window(), call);
         }},
        {"the ranking-only view",
         [](intake_road::ContestRoad& road, ScriptedManager&, auto&) {
             checks::ChecksWindow& w = road.app().checks_window();
             w.Visualizza_solo_classifica->click();
             return 1;
         }},
        {"a deletion left with &Esci",
         [](intake_road::ContestRoad& road, ScriptedManager&, auto&) {
             checks::ChecksWindow& w = road.app().checks_window();
             w.Visualizza_solo_classifica->click();
             w.Cancella_log->click();
             road.dialogs().next_answers.assign({ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes});
             w.visualizza_classifica.user_select(2);
             w.uscita2->click();
             road.dialogs().next_answers.clear();
             return 1;
         }},
    };
    for (const Held& held : states) {
        for (const Way& way : ways()) {
            SCOPED_TRACE(std::string(held.name) + ": " + way.name);
            auto road = intake_road::inserted_contest(ways_out_category());
            road->open_checks();
            ScriptedManager manager(*road, road->app().checks_window(), ManifestFaultsOf(road->contest()));
            std::optional<base::RewriteFaultScope> fault;
            const int row = held.enter(*road, manager, fault);
            ASSERT_GT(row, 0);
            checks::ChecksWindow& w = road->app().checks_window();
            const checks::ChecksMode mode = w.mode();
            ASSERT_NE(mode, checks::ChecksMode::RankingShown) << "the state holds starts back";
            const State before = state_of(*road);
            const std::size_t messages = road->dialogs().messages.size();
            way.take(w, row);
            EXPECT_TRUE(state_of(*road) == before) << "the open state and every file stay as they were";
            EXPECT_EQ(w.mode(), mode);
            for (std::size_t i = messages; i < road->dialogs().messages.size(); ++i)
                EXPECT_FALSE(base::contains(road->dialogs().messages[i], "cancellato")) << road->dialogs().messages[i];
        }
    }
}

TEST(OneCheckAtATime, WithNoCheckOpenEachWayStartsTheCheckItShouldOrNone) {
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);
        auto road = intake_road::inserted_contest(ways_out_category());
        checks::ChecksWindow& w = road->open_checks();
        ASSERT_EQ(w.mode(), checks::ChecksMode::RankingShown);
        w.prossimo.show();  // as the end of a sort offers it
        const int row = 3;
        const std::string call = records::RankingLine::call(w.listacall_banda.item(row));
        const State before = state_of(*road);
        way.take(w, row);
        const shell::Shared& s = road->app().shared;
        if (!way.starts) {
            EXPECT_TRUE(state_of(*road) == before);
            continue;
        }
        // A check began (and stays open with its decisions, or was stored at once for a station
        // with nothing to decide); "1°Vuoto" and "prossimo" take the first station to check.
        const bool to_first = std::string(way.name) == "1°Vuoto" || std::string(way.name) == "prossimo";
        EXPECT_EQ(s.CallUnderCheck, to_first ? ranking_calls(*road).front() : call);
        EXPECT_TRUE(s.CheckInProgress == 1 || !records::RankingLine::is_unchecked(ranking_row(*road, s.CallUnderCheck)));
    }
}

// After a station's check was stored, nothing of a check is open: a double-click on the header row
// arms nothing, and no decision, search or extract of a check's frames acts or names a cause.
TEST(OneCheckAtATime, NoDecisionActsWithoutAnOpenCheck) {
    auto road = intake_road::inserted_contest(ways_out_category());
    checks::ChecksWindow& w = road->open_checks();
    ScriptedManager manager(*road, w, ManifestFaultsOf(road->contest()));
    const std::string call = open_check_at(*road, manager, "unique call");
    StationCheck out{call};
    manager.resume(out);
    ASSERT_TRUE(out.stored);
    ASSERT_EQ(w.mode(), checks::ChecksMode::RankingShown);
    w.listacall_banda.set_list_index(0);
    w.listacall_banda.dbl_click();

    const State before = state_of(*road);
    const std::size_t messages = road->dialogs().messages.size();
    // Every control of the frames a check works in, and the check's own buttons of the window.
    std::vector<ui::Control*> decisions;
    for (ui::Control* c : w.controls()) {
        const ui::Control* frame = c->container();
        const bool in_check_frame = frame == &w.Frame_Controllo_locatori || frame == &w.Frame_unici || frame == &w.Frame_Log_errori_tempo;
        const bool own = c == &w.unici || c == &w.convalida_qso_time || c == &w.conf_err_time || c == &w.conf_err_RST ||
                         c == &w.vis_log || c == &w.aggiorna_punt_class || c == &w.ordina || c == &w.Lista_err_orario;
        if ((in_check_frame || own) && (c->on_click || c->on_dbl_click)) decisions.push_back(c);
    }
    ASSERT_GT(decisions.size(), 20u);
    for (ui::Control* c : decisions) {
        SCOPED_TRACE(c->name());
        if (auto* list = dynamic_cast<ui::ListBox*>(c); list && !list->empty()) list->set_list_index(0, ui::AllowCallback::No);
        press(*c);
        if (c->on_dbl_click) c->on_dbl_click();
    }
    EXPECT_TRUE(state_of(*road) == before) << "no file changes, nothing is opened";
    // Only the look-ups and the report's own view speak; none of them names a cause.
    for (std::size_t i = messages; i < road->dialogs().messages.size(); ++i) {
        const std::string& m = road->dialogs().messages[i];
        for (const char* cause : {"non esiste", "cancellato", "corrotto", "protetto", "imprevisto"})
            EXPECT_FALSE(base::contains(m, cause)) << m;
    }
}

}  // namespace
