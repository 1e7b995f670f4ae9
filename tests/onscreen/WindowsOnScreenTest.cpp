// Every window of the program as the manager sees it on a laptop's 1366 x 768 screen, through the
// Qt presenter (real widgets, offscreen), in the states that matter: the shell's windows, the
// steps of the log road, the checks window with its ranking, each frame of a station's check, the
// ranking-only view, the archive and notices windows, the statistics window with its map frame, the
// absent stations, and the Excel window before and after "Continua". In every state, for every
// window on the screen:
// - the window, caption and borders included, lies on the screen (its caption and menu bar can be
//   reached);
// - every control shown lies inside the window's client area and inside the frame that holds it
//   (scrolled into reach where the window is larger than the screen);
// - a click at the centre of every control shown and enabled reaches that control, unless the
//   form itself puts the control that stands there over it (the table of overlays below);
// - a window shown without focus (the notices window) leaves the keyboard with its owner and
//   covers none of the owner's controls in use (shown, enabled, on the screen);
// - the lists that show the ranking's rows show each row whole with its position, without
//   scrolling sideways, and keep the header line in view.
#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "OnScreen.h"
#include "TempDir.h"
#include "absent/AbsentWindow.h"
#include "checks/ArchiveWindow.h"
#include "checks/ChecksWindow.h"
#include "checks/ScriptedManager.h"
#include "contestgen/ContestGenerator.h"
#include "excel/ExcelWindow.h"
#include "prep/RecalcWindow.h"
#include "prep/RenameWindow.h"
#include "records/RankingRecords.h"
#include "road/ContestRoad.h"
#include "shell/ConfigWindow.h"
#include "shell/InfoWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/NoticesWindow.h"
#include "shell/ShellFixture.h"
#include "stats/StatisticsWindow.h"
#include "ui/qt/Widgets.h"

namespace {

// Controls that their forms put over others while they are shown (a window name's band part left
// out: "_Controlli" matches both programs' checks window). A control they cover is not a fault.
struct FormControl {
    std::string window_suffix;
    std::string control;
};
const std::vector<FormControl> kOverlays = {
    {"_15_Excel_Cla", "Frame_statistica"},        // the options panel, over the help texts and the export button
    {"_02_Controlli", "Frame1"},                  // the category chooser, over the ranking list
    {"_02_Controlli", "List_errori"},             // the error list, over the ranking
    {"_02_Controlli", "Frame_Log_errori_tempo"},  // the two-log extract, over the ranking
    {"_02_Controlli", "Attendi_calcolo"},         // the wait frames of the unique step and the NOT IN LOG search
    {"_02_Controlli", "ric_notinlog"},
};

// Lists whose rows are read across, a row's last columns against its first: each row shows whole.
const std::vector<FormControl> kWholeRowLists = {
    {"_02_Controlli", "listacall_banda"},        // the ranking: a station's row and its position
    {"_02_Controlli", "visualizza_classifica"},  // the ranking-only view
};

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string text(const QRect& r) {
    std::ostringstream o;
    o << r.width() << "x" << r.height() << " at " << r.x() << "," << r.y();
    return o.str();
}

// A text the widget shows cut: what it needs against what it has; empty when it shows whole.
std::string cut_text(QWidget* w) {
    int needed = 0, available = 0;
    if (auto* p = qobject_cast<QPushButton*>(w)) {
        if (p->text().isEmpty()) return {};
        QString shown = p->text();
        shown.remove(QRegularExpression("&(?!&)"));
        const int frame = p->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, p);
        // The text is clipped by the button's frame: what it needs beyond that is a pixel each side.
        needed = p->fontMetrics().horizontalAdvance(shown) + 2 * frame + 2 + (p->icon().isNull() ? 0 : p->iconSize().width() + 4);
        available = p->width();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // A check box or an option button: the indicator, the spacing, the text.
        if (b->text().isEmpty()) return {};
        const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
        const QStyle* st = b->style();
        needed = st->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b) +
                 st->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b) +
                 b->fontMetrics().horizontalAdvance(b->text());
        available = b->width();
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) return {};
        needed = 0;
        for (const QString& line : l->text().split('\n')) needed = std::max(needed, l->fontMetrics().horizontalAdvance(line));
        available = l->contentsRect().width();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text().isEmpty()) return {};
        // The frame and the text margins of a line edit take a few pixels each side.
        needed = e->fontMetrics().horizontalAdvance(e->text()) + 6;
        available = e->width();
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        // A row wider than the list is reached by scrolling, never cut; a pinned heading scrolls
        // sideways with the rows.
        if (auto* h = dynamic_cast<ui::qt::ListWidget*>(w); h && h->heading_pinned() && l->count() > 0) {
            if (!h->heading()->isVisible()) return "its heading is not shown";
            const int text = l->fontMetrics().horizontalAdvance(l->item(0)->text());
            if (text > h->heading()->width() + l->horizontalScrollBar()->maximum()) return "its heading is cut";
        }
        for (int i = 0; i < l->count(); ++i) {
            if (l->isRowHidden(i)) continue;
            const int width = l->visualItemRect(l->item(i)).width();
            const int text = l->fontMetrics().horizontalAdvance(l->item(i)->text());
            if (width < text && l->horizontalScrollBar()->maximum() == 0) return "row " + std::to_string(i) + " is cut";
        }
        return {};
    } else {
        return {};
    }
    return needed > available ? "its text needs " + std::to_string(needed) + " px, has " + std::to_string(available) : std::string();
}

// Where the widget draws its text (its own pixels, one line): empty for widgets without one.
QRect text_span(QWidget* w) {
    QString t;
    int left = 0, top = 0;
    if (auto* p = qobject_cast<QPushButton*>(w)) {
        t = p->text().remove(QRegularExpression("&(?!&)"));
        left = (p->width() - p->fontMetrics().horizontalAdvance(t)) / 2;
        top = (p->height() - p->fontMetrics().height()) / 2;
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
        t = b->text();
        left = b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b) +
               b->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        top = (b->height() - b->fontMetrics().height()) / 2;
    } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) {
        t = l->text().split('\n').front();
        const QRect r = l->contentsRect();
        const int width = l->fontMetrics().horizontalAdvance(t);
        left = l->alignment() & Qt::AlignRight ? r.right() + 1 - width : l->alignment() & Qt::AlignHCenter ? r.left() + (r.width() - width) / 2 : r.left();
        top = r.top();
    }
    if (t.trimmed().isEmpty()) return {};
    const QRect span(left, top, w->fontMetrics().horizontalAdvance(t), w->fontMetrics().height());
    return span.intersected(w->rect());
}

// WCAG's contrast ratio of two colours (1 to 21).
double contrast(const QColor& a, const QColor& b) {
    auto lum = [](const QColor& c) {
        auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Looks at every window on the screen and keeps what a manager could not see or reach.
class Look {
public:
    explicit Look(onscreen::Screen& screen) : m_screen(screen) {}

    void at(const std::string& state) {
        onscreen::settle();
        const QRect screen_area = QGuiApplication::primaryScreen()->availableGeometry();
        for (ui::Window* w : ui::Window::all()) {
            if (!w->is_visible()) continue;
            seen.insert(w->name());
            QWidget* top = m_screen.top(*w);
            if (!top || !top->isVisible()) {
                note(state, *w, "", "the window is not on the screen");
                continue;
            }
            // ORVIK_ONSCREEN_PICTURES=DIR keeps a picture of every window in every state.
            if (const char* dir = std::getenv("ORVIK_ONSCREEN_PICTURES"))
                m_screen.presenter.client_area(*w)->grab().save(QString::fromStdString(std::string(dir) + "/" + std::to_string(++m_pictures) + " " + state + " - " +
                                                        w->name() + ".png"));
            const QRect outer = m_screen.presenter.outer_rect(*w);
            if (!screen_area.contains(outer))
                note(state, *w, "", "the window (" + text(outer) + ") runs past the screen (" + text(screen_area) + ")");
            if (const ui::Window* owner = w->owner(); owner && owner->is_visible() && m_screen.top(*owner)) {
                // The caption and the menu bar of the owner stay free.
                QWidget* otop = m_screen.top(*owner);
                const QRect orect = m_screen.presenter.outer_rect(*owner);
                auto* bar = otop->findChild<QMenuBar*>();
                const int menus_bottom = otop->geometry().top() + (bar && bar->isVisible() ? bar->height() : 0);
                const QRect caption_and_menus(orect.topLeft(), QPoint(orect.right(), menus_bottom));
                if (outer.intersects(caption_and_menus))
                    note(state, *w, "", "the window lies over the caption or the menus of " + owner->name());
                // A window shown without focus leaves the keyboard and every control in use (shown,
                // enabled, in the part of the owner on the screen) to its owner. (A window that
                // takes the focus is the window in use: the archive window, 600 x 575, finds no
                // place beside a checks window 1250 wide on this screen.)
                if (w->shown_without_focus()) {
                    // (What the window system reads: the offscreen platform activates every window.)
                    if (!top->windowHandle()->property("_q_showWithoutActivating").toBool())
                        note(state, *w, "", "the window takes the focus from " + owner->name());
                    for (const auto& [oc, seen] : m_screen.controls_in_use(*owner))
                        if (seen.intersects(outer))
                            note(state, *w, "", "the window covers " + owner->name() + "." + oc->full_name() + " (" + text(seen) + ")");
                }
            }
            QWidget* client = m_screen.presenter.client_area(*w);
            opaque_frames(state, *w, client);
            for (ui::Control* c : w->controls()) {
                QWidget* cw = m_screen.widget(*c);
                if (!cw || !cw->isVisible()) continue;
                const QRect in_client(cw->mapTo(client, QPoint(0, 0)), cw->size());
                if (!client->rect().contains(in_client)) {
                    note(state, *w, c->full_name(), "runs past the client area (" + text(in_client) + " in " + text(client->rect()) + ")");
                    continue;
                }
                if (c->container() && !cw->parentWidget()->rect().contains(cw->geometry())) {
                    note(state, *w, c->full_name(), "runs past its frame " + c->container()->full_name());
                    continue;
                }
                if (const std::string cut = cut_text(cw); !cut.empty()) note(state, *w, c->full_name(), cut);
                if (auto* l = qobject_cast<QListWidget*>(cw); l && listed(*w, *c, kWholeRowLists))
                    for (int i = 0; i < l->count(); ++i)
                        if (const int needed = l->fontMetrics().horizontalAdvance(l->item(i)->text()) + 4; needed > l->viewport()->width()) {
                            note(state, *w, c->full_name(), "row " + std::to_string(i) + " is wider than the list (" + std::to_string(needed) +
                                                                " px, has " + std::to_string(l->viewport()->width()) + ")");
                            break;
                        }
                // Its text stands free: no other control lies over it.
                if (const QRect span = text_span(cw); !span.isEmpty())
                    for (int x : {span.left() + 1, span.center().x(), span.right() - 1}) {
                        const ui::qt::ClickReach r = m_screen.presenter.click_reach(*c, QPoint(x, span.center().y()));
                        if (!r.reached && !overlaid(*w, r.instead)) {
                            note(state, *w, c->full_name(), "its text is " + r.why);
                            break;
                        }
                    }
                // A coloured button's caption can be read when the button is disabled too, and does
                // not look like the caption of a button that responds (black on the grey face).
                if (auto* p = qobject_cast<QPushButton*>(cw); p && !p->isEnabled() && !p->text().isEmpty() &&
                                                               static_cast<ui::Button*>(c)->is_graphical() && c->explicit_back_color()) {
                    const double ratio = contrast(p->palette().color(QPalette::Disabled, QPalette::ButtonText),
                                                  p->palette().color(QPalette::Disabled, QPalette::Button));
                    if (ratio < 3)
                        note(state, *w, c->full_name(), "its disabled caption cannot be read (contrast " + std::to_string(ratio) + ")");
                    if (ratio > 5)
                        note(state, *w, c->full_name(), "its disabled caption looks enabled (contrast " + std::to_string(ratio) + ")");
                }
                if (!cw->isEnabled() || c->kind() == ui::ControlKind::Line) continue;
                const ui::qt::ClickReach reach = m_screen.presenter.click_reach(*c);
                if (!reach.reached && !overlaid(*w, reach.instead)) note(state, *w, c->full_name(), "a click at its centre: " + reach.why);
            }
        }
    }

    std::string report() const {
        std::string out;
        for (const std::string& f : m_faults) out += "\n  " + f;
        return out;
    }
    bool clean() const { return m_faults.empty(); }
    std::set<std::string> seen;  // the windows looked at

private:
    // A frame shown hides what the form puts under it (the category chooser over the ranking list):
    // where it lies over a control made before it, beside its own controls and inside its border,
    // the picture is of one colour, the frame's face.
    void opaque_frames(const std::string& state, const ui::Window& w, QWidget* client) {
        QImage picture;
        for (const ui::Control* c : w.controls()) {
            QWidget* frame = m_screen.widget(*c);
            if (c->kind() != ui::ControlKind::Frame || !frame || !frame->isVisible() || !frame->parentWidget()) continue;
            const QWidget* parent = frame->parentWidget();
            const QRect inside = frame->geometry().adjusted(8, 20, -8, -8);
            for (const QObject* o : parent->children()) {
                if (o == frame) break;  // the siblings made after the frame stand over it
                const auto* under = qobject_cast<const QWidget*>(o);
                if (!under || !under->isVisible()) continue;
                const QRect covered = under->geometry().intersected(inside);
                if (covered.isEmpty()) continue;
                if (picture.isNull()) picture = client->grab().toImage();
                const QPoint origin = parent->mapTo(client, QPoint(0, 0));
                QColor face;  // the colour the style paints the frame's face with, read where it is free
                for (int y = covered.top(); y <= covered.bottom(); y += 2)
                    for (int x = covered.left(); x <= covered.right(); x += 2) {
                        const QPoint at(x, y);
                        if (frame->childAt(frame->mapFrom(parent, at))) continue;
                        if (!face.isValid()) face = picture.pixelColor(origin + at);
                        if (picture.pixelColor(origin + at) != face) {
                            note(state, w, c->full_name(), "shows " + std::string(under->metaObject()->className()) +
                                                               " under it through its face (at " + std::to_string(x) + "," +
                                                               std::to_string(y) + ")");
                            x = covered.right() + 1;
                            y = covered.bottom() + 1;
                        }
                    }
            }
        }
    }
    static bool listed(const ui::Window& w, const ui::Control& c, const std::vector<FormControl>& table) {
        for (const FormControl& o : table)
            if (ends_with(w.name(), o.window_suffix) && c.full_name() == o.control) return true;
        return false;
    }
    bool overlaid(const ui::Window& w, const ui::Control* instead) const {
        for (const ui::Control* c = instead; c; c = c->container())
            if (listed(w, *c, kOverlays)) return true;
        return false;
    }
    void note(const std::string& state, const ui::Window& w, const std::string& control, const std::string& what) {
        // Each fault once, with the first state that shows it.
        const std::string key = w.name() + "|" + control + "|" + what.substr(0, what.find(" ("));
        if (!m_keys.insert(key).second) return;
        m_faults.push_back(state + ": " + w.name() + (control.empty() ? "" : "." + control) + " " + what);
    }
    onscreen::Screen& m_screen;
    int m_pictures = 0;
    std::set<std::string> m_keys;
    std::vector<std::string> m_faults;
};

class ShellWindowsOnScreen : public shell_testing::ShellTest {
protected:
    onscreen::Screen screen;
};

TEST_F(ShellWindowsOnScreen, TheMonthOptionsAndInformationWindowsFitTheScreenAndEveryControlIsReached) {
    make_installed_tree("GENNAIO 2025");
    ASSERT_FALSE(start());
    Look look(screen);
    shell::MainWindow& main = app().main_window();
    const std::vector<std::pair<std::string, std::function<void()>>> states = {
        {"the month window at the start", [] {}},
        {"the options summary", [&] {
             app().month_window().Combo_anno.set_text("2025");
             app().month_window().OK_mese.click();
         }},
        {"the main window", [&] { app().config_window().Command2.click(); }},
        {"the information window", [&] { main.Info->click(); }},
    };
    for (const auto& [state, action] : states) {
        action();
        look.at(state);
    }
    EXPECT_TRUE(look.clean()) << look.report();
    for (const char* name : {"KVX2M_00_Mese", "KVX2M_00_Config", "KVX2M_01_input", "KVX2M_17_info"})
        EXPECT_TRUE(look.seen.count(name)) << name << " was never on the screen";
}

contestgen::Contest checked_contest() {
    contestgen::ContestOptions options;
    options.Seed = 5;
    options.Stations = 14;
    options.QsosPerStation = 12;
    options.Year = 2024;
    options.AbsentStations = 3;
    options.Faults.WrongLocator = 0.04;
    options.Faults.TimeOff = 0.04;
    options.Faults.MissingInPartnerLog = 0.04;
    options.Faults.BustedCall = 0.03;
    options.Faults.UniqueCall = 0.03;
    return contestgen::GenerateContest(options);
}

TEST(WindowsOnScreen, EveryWindowOfTheRoadFitsTheScreenAndEveryControlIsSeenAndReached) {
    onscreen::Screen screen;
    const contestgen::Contest contest = checked_contest();
    testing_support::TempDir written;
    contestgen::WriteContest(contest, written.path());
    const auto faults = checks_testing::ReadManifestFaults(written.path() / std::string(contestgen::kManifestFileName));
    intake_road::ContestRoad road(contest);
    Look look(screen);
    road.start();
    shell::App& app = road.app();
    shell::MainWindow& main = app.main_window();
    std::set<std::string> frames;  // the frames of the check seen

    const std::vector<std::pair<std::string, std::function<void()>>> road_states = {
        {"the main window after the start", [] {}},
        {"the recalculation window", [&] { main.restore_1KM->click(); }},
        {"the recalculation done", [&] { app.recalc_window().rinomina.click(); }},
        {"the rename window", [&] {
             app.recalc_window().torna_menu.click();
             main.Rinomina_ita->click();
         }},
        {"the renaming done", [&] { app.rename_window().rinomina.click(); }},
        {"the main window after the intake", [&] {
             app.rename_window().torna_menu.click();
             road.read_all();
         }},
        {"the checks window's category chooser", [&] { main.controlla_locatori_Click(); }},
        {"the ranking loaded", [&] { app.checks_window().Option3.click(); }},
        {"the category chooser over the loaded ranking", [&] { app.checks_window().elenco.click(); }},
        {"the ranking loaded again", [&] { app.checks_window().Option3.click(); }},
        {"the archive window", [&] { app.checks_window().Vis_archivio->click(); }},
    };
    for (const auto& [state, action] : road_states) {
        action();
        look.at(state);
    }

    // Station checks, looked at before each decision, until every frame of the check was shown.
    checks::ChecksWindow& w = app.checks_window();
    app.archive_window().Command1.click();
    w.no_control_time->click();  // the time check, off in the program's options file
    checks_testing::ScriptedManager manager(road, w, faults);
    manager.before_step = [&](const std::string& step) {
        const std::string kind = step.substr(0, step.find(' ', step.find(' ') + 1));
        if (!frames.insert(kind).second) return;
        look.at("a check, " + kind);
        if (kind == "locator doubt") {
            w.Lista_dubbi.user_select(0);
            w.Tutti_call.click();
            look.at("the notices window over a locator doubt");
        }
        if (kind == "time error") {
            w.Lista_err_orario.user_select(0);
            w.vis_log.click();
            look.at("the two-log extract of a time error");
            w.chiudi.click();
        }
        if (kind == "unique call") {
            w.Call_unici.user_select(0);
            look.at("a unique call selected");
        }
    };
    std::vector<std::string> rows;
    for (int i = 1; i < w.listacall_banda.count(); ++i) rows.push_back(records::RankingLine::call(w.listacall_banda.item(i)));
    const std::set<std::string> every_frame = {"locator doubt", "time error", "unique call", "NOT IN"};
    for (const std::string& call : rows) {
        if (std::includes(frames.begin(), frames.end(), every_frame.begin(), every_frame.end())) break;
        const checks_testing::StationCheck c = manager.check(call);
        if (!c.stored) break;
    }
    EXPECT_EQ(frames, every_frame)
        << "the check of the contest's stations should show every frame";

    const std::vector<std::pair<std::string, std::function<void()>>> later_states = {
        {"the ranking after the stores and sorts", [] {}},
        {"the ranking-only view", [&] { w.Visualizza_solo_classifica->click(); }},
        {"the ranking after the view", [&] { w.esci_da_cla.click(); }},
        {"the statistics window", [&] {
             w.torna_menu.click();
             main.statistiche->click();
         }},
        {"the statistics computed", [&] { app.statistics_window().calcola_qso.click(); }},
        {"the map frame", [&] { app.statistics_window().mappa.click(); }},
        {"the absent stations", [&] {
             app.statistics_window().Usci_Click();
             main.assenti->click();
         }},
        {"the absent stations computed", [&] { app.absent_window().Verifica_assenti.click(); }},
        {"the Excel window", [&] {
             app.absent_window().usci.click();
             road.close_every_row_and_sort();  // the export asks for a checked category
             main.CLA_mese_excel->click();
         }},
        {"the Excel window after Continua", [&] { app.excel_window().Conferma_stat.click(); }},
    };
    for (const auto& [state, action] : later_states) {
        action();
        look.at(state);
    }
    EXPECT_TRUE(look.clean()) << look.report();
    for (const ui::Window* win : {static_cast<ui::Window*>(&main), static_cast<ui::Window*>(&app.recalc_window()),
                                  static_cast<ui::Window*>(&app.rename_window()), static_cast<ui::Window*>(&w),
                                  static_cast<ui::Window*>(&app.archive_window()), static_cast<ui::Window*>(&app.notices_window()),
                                  static_cast<ui::Window*>(&app.absent_window()), static_cast<ui::Window*>(&app.excel_window())})
        EXPECT_TRUE(look.seen.count(win->name())) << win->name() << " was never on the screen";
    EXPECT_TRUE(look.seen.count("KVX2M_09_statistica")) << "the statistics window was never on the screen";
}

}  // namespace
