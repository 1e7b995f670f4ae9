// CloseBoxTest.cpp — no close box leaves the program without a shown window that leads on. Every
// window that keeps one (the checks window, the notices window, the information window) is shown
// as the program shows it, over each mode of the checks window, and its close box pressed as the
// presenter presses it (user_close). The checks window's close box leaves as ESC does: an open
// check or a pending sort is named and its abandonment offered, No first, and No keeps the check
// while Sì leaves the station as never checked; the ranking-only view names its own exit. The
// notices window's close box leaves the checks window it stood over; the information window's, the
// main window that opened it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "CheckWaysOut.h"
#include "FaultTable.h"
#include "base/DurableWrite.h"
#include "checks/ArchiveWindow.h"
#include "shell/InfoWindow.h"
#include "shell/MainWindow.h"
#include "shell/NoticesWindow.h"

namespace {

using namespace checks_testing;
using checks::ChecksMode;
using Fault = std::optional<base::RewriteFaultScope>;

struct Road {
    Road() : road(intake_road::inserted_contest(ways_out_category())), app(road->app()), window(app.checks_window()),
             manager(*road, window, ManifestFaultsOf(road->contest())), inserted(*road) {}
    // The station's row as the intake wrote it.
    std::string inserted_row(const std::string& call) const { return inserted.row(call); }
    std::unique_ptr<intake_road::ContestRoad> road;
    shell::App& app;
    checks::ChecksWindow& window;
    ScriptedManager manager;
    InsertedRows inserted;
};

// What the manager can go on with, or why nothing: a window shown that he can use, and in it the
// way on: the checks window with its exit offered (in the ranking-only view, the view's), else the
// main window with menu step 4.
std::string no_way_on(shell::App& app) {
    bool usable = false;
    for (const ui::Window* w : ui::Window::all()) usable = usable || (w->is_visible() && w->is_reachable());
    if (!usable) return "no window is shown that the manager can use";
    checks::ChecksWindow& w = app.checks_window();
    if (w.is_visible()) {
        if (!w.is_reachable()) return "the checks window is shown and blocked";
        if (w.mode() == ChecksMode::RankingOnly) return w.esci_da_cla.is_reachable() ? "" : "the view's exit is not offered";
        return w.torna_menu.is_reachable() ? "" : "'Exit - torna menu ' is not offered";
    }
    shell::MainWindow& main = app.main_window();
    if (!main.is_visible() || !main.is_reachable()) return "neither the checks window nor the main window can be used";
    return main.controlla_locatori->is_reachable_item() ? "" : "the main window does not offer menu step 4";
}

// The states the table takes: the program as started, and the checks window in each of its modes.
struct Held {
    const char* name;
    ChecksMode mode;
    // Brings the road into the state; the station under check ("" for none).
    std::function<std::string(Road&, Fault&)> enter;
};

const std::vector<Held>& states() {
    static const std::vector<Held> all = {
        {"the program just started", ChecksMode::NoRanking, [](Road&, Fault&) { return std::string(); }},
        {"no ranking", ChecksMode::NoRanking,
         [](Road& r, Fault&) {
             r.app.main_window().controlla_locatori->user_click();  // menu step 4: the category chooser
             return std::string();
         }},
        {"ranking shown", ChecksMode::RankingShown,
         [](Road& r, Fault&) {
             r.road->open_checks();
             return std::string();
         }},
        {"check open", ChecksMode::CheckOpen,
         [](Road& r, Fault&) {
             r.road->open_checks();
             return open_check_at(*r.road, r.manager, "unique call");
         }},
        {"sort pending", ChecksMode::SortPending,
         [](Road& r, Fault& fault) {
             r.road->open_checks();
             const std::string call = open_check_at(*r.road, r.manager, "unique call");
             const std::filesystem::path ranking = r.road->ranking_file();
             fault.emplace([ranking](base::RewriteStep step, const std::filesystem::path& p) {
                 return step == base::RewriteStep::Rename && p == ranking;
             });
             StationCheck out;
             out.call = call;
             r.manager.resume(out);  // stored, its sort refused
             return call;
         }},
        {"reload required", ChecksMode::ReloadRequired,
         [](Road& r, Fault&) {
             // A station's log deleted from the view, the view left by "&Esci": the list no
             // longer shows the file.
             r.road->open_checks();
             r.window.Visualizza_solo_classifica->user_click();
             r.window.Cancella_log->user_click();
             r.road->dialogs().next_answers.assign({ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes});
             r.window.visualizza_classifica.user_select(2);
             r.window.uscita2->user_click();
             r.road->dialogs().next_answers.clear();
             return std::string();
         }},
        {"ranking-only view", ChecksMode::RankingOnly,
         [](Road& r, Fault&) {
             r.road->open_checks();
             r.window.Visualizza_solo_classifica->user_click();
             return std::string();
         }},
    };
    return all;
}

// The windows that keep a close box, each shown as the program shows it in a state; nullptr when
// the state does not let it be shown.
struct Box {
    const char* name;
    std::function<ui::Window*(Road&)> show;
};

const std::vector<Box>& boxes() {
    static const std::vector<Box> all = {
        {"checks window", [](Road& r) -> ui::Window* { return r.window.is_visible() ? &r.window : nullptr; }},
        {"notices window",
         [](Road& r) -> ui::Window* {
             if (!r.window.is_visible()) return nullptr;
             // A look-up of the checks window left it open beside it.
             r.app.notices_window().show(ui::ShowMode::Modeless, &r.window);
             return &r.app.notices_window();
         }},
        {"information window",
         [](Road& r) -> ui::Window* {
             // Opened from the main window: the checks window left as it is, without saving
             // (not offered in the ranking-only view, which keeps the main window out of reach).
             if (r.window.is_visible()) {
                 if (!r.window.exit_menu->is_reachable_item()) return nullptr;
                 r.window.exit_menu->user_click();
             }
             r.app.main_window().Info->user_click();
             return &r.app.info_window();
         }},
    };
    return all;
}

bool check_open(ChecksMode m) { return m == ChecksMode::CheckOpen || m == ChecksMode::SortPending; }

TEST(CloseBox, EveryCloseBoxLeavesAWindowThatLeadsOnInEveryModeOfTheChecksWindow) {
    int pressed = 0;
    for (const Box& box : boxes()) {
        for (const Held& held : states()) {
            SCOPED_TRACE(std::string(box.name) + ", " + held.name);
            Road r;
            Fault fault;
            const std::string call = held.enter(r, fault);
            fault.reset();  // a sort pending stays pending: its file can be written again
            ASSERT_EQ(r.window.mode(), held.mode);
            ASSERT_EQ(call.empty(), !check_open(held.mode));
            ui::Window* shown = box.show(r);
            if (!shown) continue;
            ASSERT_TRUE(shown->is_visible() && shown->is_reachable());
            ASSERT_EQ(r.window.mode(), held.mode) << "showing the window changes nothing of the check";
            ++pressed;
            intake_road::AnsweringDialogs& dialogs = r.road->dialogs();
            const std::size_t questions = dialogs.questions.size();
            const std::size_t messages = dialogs.messages.size();
            const auto files = testing_support::snapshot(r.road->folder());

            if (shown == &r.window && check_open(held.mode)) {
                // Named, and its abandonment offered with No first; No keeps the check as it was.
                dialogs.next_answers.push_back(ui::MsgResult::No);
                shown->user_close();
                ASSERT_EQ(dialogs.questions.size(), questions + 1) << "the abandonment is offered";
                const auto& asked = dialogs.questions.back();
                EXPECT_TRUE(base::contains(asked.text, "Vuoi abbandonare il controllo di " + call + " ?")) << asked.text;
                EXPECT_EQ(asked.buttons, ui::MsgButtons::YesNo);
                EXPECT_EQ(asked.default_button, ui::MsgDefault::Second) << "No is the button Enter presses";
                EXPECT_EQ(r.window.mode(), held.mode);
                EXPECT_EQ(r.app.shared.CallUnderCheck, call);
                EXPECT_TRUE(r.window.is_visible());
                EXPECT_TRUE(testing_support::snapshot(r.road->folder()) == files) << "No changes no file";
                EXPECT_EQ(no_way_on(r.app), "");
                // Sì: the station as never checked, the main window back.
                dialogs.next_answers.push_back(ui::MsgResult::Yes);
                shown->user_close();
                EXPECT_FALSE(check_open(r.window.mode()));
                EXPECT_FALSE(r.window.is_visible());
                EXPECT_TRUE(r.app.main_window().is_visible());
                EXPECT_EQ(ranking_row(*r.road, call), r.inserted_row(call)) << "the row as inserted";
                EXPECT_EQ(report_of(*r.road, call).size(), records::ErrorReportHeader::kLineCount) << "the report back to its header";
                expect_window_shows_no_station(r.window);
                EXPECT_EQ(no_way_on(r.app), "");
                continue;
            }

            shown->user_close();
            EXPECT_EQ(dialogs.questions.size(), questions) << "nothing to abandon, nothing asked";
            EXPECT_EQ(no_way_on(r.app), "");
            if (shown == &r.window && held.mode == ChecksMode::RankingOnly) {
                // The view is left by its own exit, which the message names.
                EXPECT_TRUE(r.window.is_visible());
                EXPECT_EQ(r.window.mode(), ChecksMode::RankingOnly);
                ASSERT_GT(dialogs.messages.size(), messages);
                EXPECT_TRUE(base::contains(dialogs.messages.back(), "(pulsante 'exit')")) << dialogs.messages.back();
            } else if (shown == &r.window) {
                // Back to the main window, as ESC goes.
                EXPECT_FALSE(r.window.is_visible());
                EXPECT_TRUE(r.app.main_window().is_visible());
            } else {
                // The window closed; the one it stood over is the one in use, the check as it was.
                EXPECT_FALSE(shown->is_visible());
                EXPECT_EQ(r.window.mode(), held.mode);
                EXPECT_TRUE(testing_support::snapshot(r.road->folder()) == files) << "closing it changes no file";
                EXPECT_EQ(dialogs.messages.size(), messages);
                // The information window closes as its OK does: unloaded, its next opening shows
                // the texts of its load again.
                if (shown == &r.app.info_window()) {
                    EXPECT_FALSE(shown->is_loaded());
                }
            }
        }
    }
    EXPECT_GT(pressed, 10);
}

// The archive window opened from the checks window's menu goes when the checks window hides it (its
// close box, ESC, a load of the ranking): the menu then reads as after the archive's own "X", and
// opens it again; it never reads "Chiudi Archivio" over a window that is not there.
TEST(CloseBox, TheArchiveWindowThatTheChecksWindowHidesIsOpenedAgainByItsMenu) {
    struct Case {
        const char* what;
        std::function<void(Road&)> hide;
    };
    const Case cases[] = {
        {"the close box", [](Road& r) {
             r.window.user_close();
             r.app.main_window().controlla_locatori->user_click();  // menu step 4 again
         }},
        {"ESC", [](Road& r) {
             r.window.torna_menu.click();
             r.app.main_window().controlla_locatori->user_click();
         }},
        {"a load of the ranking", [](Road& r) {
             r.window.elenco.click();
             r.window.Option3.click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Road r;
        r.road->open_checks();
        checks::ChecksWindow& w = r.window;
        checks::ArchiveWindow& archive = r.app.archive_window();
        EXPECT_EQ(w.espandi_archivio->caption(), "Visualizza &Archivio") << "the load, with no archive window shown, changed its menu";
        w.espandi_archivio->user_click();
        ASSERT_TRUE(archive.is_visible());
        ASSERT_EQ(w.espandi_archivio->caption(), "Chiudi Archivio");
        c.hide(r);
        ASSERT_TRUE(w.is_visible());
        EXPECT_FALSE(archive.is_visible());
        EXPECT_NE(w.espandi_archivio->caption(), "Chiudi Archivio") << "the menu offers to close a window that is not there";
        EXPECT_FALSE(w.chiudi_archivio->is_visible());
        EXPECT_TRUE(w.Vis_archivio->is_visible());
        // The menu opens it, and then closes it.
        w.espandi_archivio->user_click();
        EXPECT_TRUE(archive.is_visible());
        EXPECT_EQ(w.espandi_archivio->caption(), "Chiudi Archivio");
        w.espandi_archivio->user_click();
        EXPECT_FALSE(archive.is_visible());
        for (const std::string& m : r.road->dialogs().messages) EXPECT_FALSE(base::contains(m, "ARCHIVIO")) << m;
    }
}

// The table above holds every window of the program that keeps a close box: a window given one
// must show there, in the states it is shown in, that its close leaves a window that leads on.
TEST(CloseBox, EveryWindowThatKeepsOneIsInTheTable) {
    Road r;
    shell::App& app = r.app;
    // Every window of the program made (and loaded) as its first reference makes it.
    app.main_window();
    app.month_window();
    app.config_window();
    app.info_window();
    app.notices_window();
    app.recalc_window();
    app.rename_window();
    app.checks_window();
    app.archive_window();
    app.statistics_window();
    app.excel_window();
    app.absent_window();
    std::set<std::string> with_close_box;
    for (const ui::Window* w : ui::Window::all())
        if (w->has_control_box()) with_close_box.insert(w->name());
    const std::set<std::string> in_the_table = {app.checks_window().name(), app.notices_window().name(), app.info_window().name()};
    EXPECT_EQ(with_close_box, in_the_table);
}

}  // namespace
