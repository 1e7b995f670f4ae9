// The checks window's boxes and frames as the manager sees them through the Qt presenter: each
// shows the station under check, or nothing. The two record counts beside "Vis. err" start every
// check at the station's own 0; the locator frame keeps nothing of a doubt once the check that
// listed it has ended (stored, abandoned by ESC or the close box, skipped by "SALTA"), neither
// after step 4 is opened again nor during the next check; and the error list, left shown, never
// lies over the category chooser.
#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/qtestspontaneevent.h>

#include "OnScreen.h"
#include "checks/CheckWaysOut.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

namespace {

using namespace checks_testing;

// Twelve stations with locator doubts, unique calls, NOT IN LOG suggestions and time errors.
contestgen::ContestOptions side_boxes_category() {
    contestgen::ContestOptions options = ways_out_category();
    options.Faults.TimeOff = 0.05;
    options.Faults.WrongLocator = 0.08;
    return options;
}

struct Seen {
    onscreen::Screen screen;  // before the road, so that its windows are shown on it
    std::unique_ptr<intake_road::ContestRoad> road = intake_road::inserted_contest(side_boxes_category());
    shell::App& app = road->app();
    checks::ChecksWindow& w = road->open_checks();
    ScriptedManager manager{*road, w, ManifestFaultsOf(road->contest())};

    // The text a control shows on the screen ("" when its widget is not shown).
    std::string text(const ui::Control& c) {
        onscreen::settle();
        QWidget* widget = screen.widget(c);
        if (!widget || !widget->isVisible()) return {};
        if (auto* l = qobject_cast<QLabel*>(widget)) return l->text().toStdString();
        if (auto* e = qobject_cast<QLineEdit*>(widget)) return e->text().toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(widget)) return b->text().toStdString();
        ADD_FAILURE() << c.full_name() << " shows no text";
        return {};
    }
    // The face a button shows.
    QColor face(const ui::Control& c) {
        onscreen::settle();
        return screen.widget(c)->palette().color(QPalette::Active, QPalette::Button);
    }
    bool shown(const ui::Control& c) {
        onscreen::settle();
        QWidget* widget = screen.widget(c);
        return widget && widget->isVisible();
    }
    void press_close_box() {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::instance()->notify(screen.top(w), &close);
        onscreen::settle();
    }
};

QColor q(ui::Color c) { return QColor(c.r, c.g, c.b); }

constexpr const char* kMapCaption = "Visualizza in mappa il locatore : ";

// The locator frame, where it is on the screen, shows the doubt selected in Lista_dubbi of the
// station under check, or nothing of any doubt.
void expect_frame_shows_no_other_doubt(Seen& s, const std::string& when) {
    SCOPED_TRACE(when);
    checks::ChecksWindow& w = s.w;
    if (!s.shown(w.Frame_Controllo_locatori)) return;
    const int selected = w.Lista_dubbi.list_index();
    if (selected >= 0) {
        const std::string locator = checks::DoubtRow::locator(w.Lista_dubbi.item(selected));
        EXPECT_EQ(s.text(w.vedi_locator), kMapCaption + locator);
        return;
    }
    {
        // Its map button names no locator.
        const std::string map = s.text(w.vedi_locator);
        EXPECT_EQ(base::trim(map.substr(map.rfind(':') + 1)), "") << map;
    }
    EXPECT_EQ(s.text(w.Locatore_in_log_arrivato), "");
    EXPECT_EQ(s.text(w.log_uguali), "");
    EXPECT_EQ(s.text(w.log_diverso), "");
    EXPECT_EQ(s.text(w.infoloc), "");
    EXPECT_EQ(w.Lista_locatori.count(), 0);
    // No colour of a verdict or of a suggested decision (the start greys "Error Locator" itself).
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{&w.vedi_locator, &w.conferma_errore, &w.QSO_ok,
                                                                          &w.errore_call, &w.infoloc, &w.database})
        for (const ui::Color tint : {ui::colors::kCyan, ui::colors::kGreen, ui::colors::kRed, ui::colors::kLightRed, ui::colors::kYellow})
            EXPECT_NE(s.face(*c), q(tint)) << c->full_name() << " tinted, suggesting a decision on no doubt";
}

// The locator frame holds a doubt analysed (the precondition of the cases below), on the screen
// or under the unique frame.
void expect_doubt_held(Seen& s, bool on_screen) {
    if (on_screen) {
        ASSERT_TRUE(s.shown(s.w.Frame_Controllo_locatori));
        ASSERT_NE(s.text(s.w.vedi_locator), kMapCaption);
        ASSERT_NE(s.text(s.w.log_uguali), "");
    }
    ASSERT_NE(s.w.vedi_locator.caption(), kMapCaption);
    ASSERT_NE(s.w.log_uguali.text(), "");
}

TEST(CheckSideBoxesOnScreen, BothRecordCountsShowTheStationUnderCheckFromItsStart) {
    Seen s;
    const auto records_of = [&](const std::string& call) {
        long n = 0;
        for (const std::string& line : report_of(*s.road, call)) n += records::ErrorRecord::is_record(line) ? 1 : 0;
        return n;
    };
    // Each station seen at the first step of its check (where the boxes are on the screen), then
    // checked to its end; the one checked before it has errors recorded.
    s.manager.stop_before = [](const std::string&) { return true; };
    long before = 0;
    int seen = 0;
    for (const std::string& call : ranking_calls(*s.road)) {
        StationCheck out = s.manager.check(call);
        if (!out.stopped_at.empty()) {
            SCOPED_TRACE(call + " after a station of " + std::to_string(before) + " records, at " + out.stopped_at);
            if (before > 0 && s.shown(s.w.indice_loc) && s.shown(s.w.indice_cal)) {
                ++seen;
                EXPECT_EQ(s.app.shared.ErrorRecordCount, 0);
                EXPECT_EQ(s.text(s.w.indice_loc), "0");
                EXPECT_EQ(s.text(s.w.indice_cal), "0") << "the count of the station checked before";
            }
            // The time step's result line is this station's, or empty while its time check has
            // not run.
            if (before > 0 && s.app.shared.TimeCheckEnabled == 0) {
                EXPECT_EQ(s.w.messaggio.text(), "") << "the result of the station checked before";
            }
            s.manager.stop_before = nullptr;
            s.manager.resume(out);
            s.manager.stop_before = [](const std::string&) { return true; };
        }
        ASSERT_TRUE(out.stored) << call;
        before = records_of(call);
        // Stored: no check open, both boxes as before any check.
        EXPECT_EQ(s.text(s.w.indice_loc), "0");
        EXPECT_EQ(s.text(s.w.indice_cal), "0");
    }
    EXPECT_GT(seen, 0) << "no check began after a station with errors recorded, its boxes on the screen";
}

TEST(CheckSideBoxesOnScreen, TheLocatorFrameKeepsNothingOfADoubtOnceItsCheckHasEnded) {
    struct Case {
        const char* how;
        // Ends the check (the window may be left), from a step of it that the case opens.
        std::function<void(Seen&)> end;
        bool window_left;
    };
    const Case cases[] = {
        {"ESC on a doubt",
         [](Seen& s) {
             s.road->dialogs().next_answers.push_back(ui::MsgResult::Yes);  // abandon the check
             s.w.torna_menu.click();
         },
         true},
        {"the close box on a doubt",
         [](Seen& s) {
             s.road->dialogs().next_answers.push_back(ui::MsgResult::Yes);
             s.press_close_box();
         },
         true},
        {"SALTA after the doubts",
         [](Seen& s) {
             s.w.nasondi.click();
             expect_frame_shows_no_other_doubt(s, "skipped, its store waiting");
             s.w.aggiorna_punt_class.click();
         },
         false},
        {"the store after the doubts",
         [](Seen& s) {
             StationCheck out;
             out.call = s.app.shared.CallUnderCheck;
             s.manager.resume(out);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Seen s;
        s.w.no_control_time->click();  // the time check on: a station without doubts shows the frame
        ASSERT_EQ(s.app.shared.TimeCheckEnabled, 1);
        s.app.shared.AutoNotErrorEnabled = 0;  // every doubt waits for the manager's decision
        const bool on_a_doubt = std::string(c.how).find("on a doubt") != std::string::npos;
        // The first station with a doubt: its check left open on the doubt analysed, or at its
        // first step after the doubts (the frame's fields still hold the last one decided).
        std::string call;
        bool doubted = false;
        s.manager.stop_before = [&](const std::string& step) {
            const bool doubt = step.rfind("locator doubt", 0) == 0;
            if (on_a_doubt) return doubt;
            if (doubt) doubted = true;
            return doubted && !doubt && s.w.nasondi.is_reachable();
        };
        for (const std::string& station : ranking_calls(*s.road)) {
            doubted = false;
            if (!s.manager.check(station).stopped_at.empty()) {
                call = station;
                break;
            }
        }
        s.manager.stop_before = nullptr;
        ASSERT_FALSE(call.empty()) << "no station of the category has a doubt";
        expect_doubt_held(s, on_a_doubt);
        c.end(s);
        ASSERT_EQ(s.app.shared.CheckInProgress, 0);
        expect_frame_shows_no_other_doubt(s, "the check ended");
        if (c.window_left) {
            ASSERT_FALSE(s.w.is_visible());
            s.app.main_window().controlla_locatori->user_click();
            ASSERT_TRUE(s.w.is_visible());
            expect_frame_shows_no_other_doubt(s, "step 4 opened again, the category chooser");
            EXPECT_EQ(s.text(s.w.Labelcall), "") << "a station beside no ranking";
            EXPECT_EQ(s.text(s.w.Labellocator), "");
            EXPECT_FALSE(base::contains(s.text(s.w.conf_err_time), call)) << s.text(s.w.conf_err_time);
            ASSERT_TRUE(s.shown(s.w.Frame1));
            s.w.Option3.click();
            expect_frame_shows_no_other_doubt(s, "step 4 opened again, the ranking loaded");
        }
        // The next checks, looked at before each of their steps until a doubt of their own is
        // listed: the frame shows none (a station without doubts shows it over its time errors).
        bool own_doubt = false;
        int frames_seen_empty = 0;
        s.manager.before_step = [&](const std::string& step) {
            own_doubt = own_doubt || step.rfind("locator doubt", 0) == 0;
            if (own_doubt) return;
            expect_frame_shows_no_other_doubt(s, "the next check, " + step);
            if (s.shown(s.w.Frame_Controllo_locatori)) ++frames_seen_empty;
        };
        for (const std::string& station : ranking_calls(*s.road)) {
            if (station == call || !records::RankingLine::is_unchecked(ranking_row(*s.road, station))) continue;
            own_doubt = false;
            s.manager.check(station);
            if (frames_seen_empty > 0) break;
        }
        EXPECT_GT(frames_seen_empty, 0) << "no later check showed the locator frame without a doubt";
    }
}

// With no check open the boxes beside the ranking show nothing of the station whose check ended
// (stored, skipped by "SALTA", abandoned by ESC or the close box): they kept its row, its call and
// locator, its scores and its time-error count until the next check.
TEST(CheckSideBoxesOnScreen, WithNoCheckOpenTheSideBoxesShowNoStation) {
    struct Case {
        const char* how;
        std::function<void(Seen&)> end;
    };
    const Case cases[] = {
        {"stored",
         [](Seen& s) {
             StationCheck out;
             out.call = s.app.shared.CallUnderCheck;
             s.manager.resume(out);
         }},
        {"SALTA",
         [](Seen& s) {
             s.w.nasondi.click();
             s.w.aggiorna_punt_class.click();
         }},
        {"ESC",
         [](Seen& s) {
             s.road->dialogs().next_answers.push_back(ui::MsgResult::Yes);
             s.w.torna_menu.click();
             s.app.main_window().controlla_locatori->user_click();
             s.w.Option3.click();
         }},
        {"the close box",
         [](Seen& s) {
             s.road->dialogs().next_answers.push_back(ui::MsgResult::Yes);
             s.press_close_box();
             s.app.main_window().controlla_locatori->user_click();
             s.w.Option3.click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Seen s;
        s.w.no_control_time->click();  // the time check on: its count is shown
        // The first station whose check reaches its unique step, left open there.
        s.manager.stop_before = [](const std::string& step) { return step.rfind("unique call", 0) == 0; };
        std::string call;
        for (const std::string& station : ranking_calls(*s.road))
            if (!s.manager.check(station).stopped_at.empty()) {
                call = station;
                break;
            }
        s.manager.stop_before = nullptr;
        ASSERT_FALSE(call.empty());
        ASSERT_EQ(s.text(s.w.Labelcall), call) << "the boxes show the station under check";
        ASSERT_NE(s.text(s.w.evidenzia), "");
        c.end(s);
        ASSERT_EQ(s.app.shared.CheckInProgress, 0);
        ASSERT_TRUE(s.w.is_visible());
        for (const ui::Control* box : std::initializer_list<const ui::Control*>{
                 &s.w.evidenzia, &s.w.Labelcall, &s.w.Labellocator, &s.w.QRB_ufficioso, &s.w.QRB_ufficiale_finale,
                 &s.w.call_in_esame, &s.w.loca_in_esame, &s.w.n_errori_time, &s.w.kmerr})
            EXPECT_EQ(s.text(*box), "") << box->full_name();
        EXPECT_EQ(s.text(s.w.indice_loc), "0");
        EXPECT_EQ(s.text(s.w.indice_cal), "0");
        EXPECT_FALSE(base::contains(s.text(s.w.conf_err_time), call)) << s.text(s.w.conf_err_time);
    }
}

// The error list left on the screen by the window's exit (ESC or the close box), or by "Carica
// classifica": the category chooser shown next is never under it, and "Vis. err" reads as with the
// list hidden.
TEST(CheckSideBoxesOnScreen, TheErrorListLeftShownNeverCoversTheCategoryChooser) {
    struct Case {
        const char* how;
        std::function<void(Seen&)> to_chooser;
    };
    const Case cases[] = {
        {"ESC, then step 4",
         [](Seen& s) {
             s.w.torna_menu.click();
             s.app.main_window().controlla_locatori->user_click();
         }},
        {"the close box, then step 4",
         [](Seen& s) {
             s.press_close_box();
             s.app.main_window().controlla_locatori->user_click();
         }},
        {"Carica classifica", [](Seen& s) { s.w.elenco.click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Seen s;
        s.w.listacall_banda.user_select(1);
        s.w.vis_err.click();
        ASSERT_TRUE(s.shown(s.w.List_errori));
        ASSERT_EQ(s.text(s.w.vis_err), "Nascondi lista errori");
        c.to_chooser(s);
        ASSERT_TRUE(s.w.is_visible());
        ASSERT_TRUE(s.shown(s.w.Frame1)) << "the category chooser";
        EXPECT_FALSE(s.shown(s.w.List_errori));
        EXPECT_EQ(s.text(s.w.vis_err), "Visualizza errori");
        const ui::qt::ClickReach reach = s.screen.presenter.click_reach(s.w.Option3);
        EXPECT_TRUE(reach.reached) << "the chooser's option: " << reach.why;
        // The chooser takes the manager on.
        s.w.Option3.click();
        EXPECT_EQ(s.w.mode(), checks::ChecksMode::RankingShown);
    }
}

}  // namespace
