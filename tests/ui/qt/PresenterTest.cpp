// The presenter under the offscreen platform: widgets follow the model, the user's actions reach
// the model's handlers, progress shows inside a long handler, and the dialogs' texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QMessageBox>
#include <QInputDialog>
#include <QAbstractButton>
#include <QWindow>

#include <cstdlib>
#include <memory>

#include "TempDir.h"
#include "base/Text.h"
#include "ui/WindowSlot.h"
#include "ui/qt/Presenter.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/Run.h"

namespace {

using base::ansi;
namespace colors = ui::colors;

// A window with every kind of control, laid out like the program's windows.
class EveryControlWindow final : public ui::Window {
public:
    // The body runs after the member initialisers, so the controls declared further down already
    // exist here. Several tests rely on the values set below, such as the order of the list and
    // the checked option.
    EveryControlWindow() : ui::Window("KVX2M_99_prova") {
        set_caption("O R V I K  Zenta - prova");
        set_size(9600, 7200);
        set_back_color(0x00E0E0E0);
        Label2.set_fore_color(colors::kBlue);
        rinomina.set_back_color(colors::kGreen);
        rinomina.set_graphical(true);
        rinomina.set_font({"MS Sans Serif", 9.75, true});
        Frame1.set_back_color(colors::kLightYellow);
        Shape1.set_form(ui::Shape::Form::Square);
        Shape1.set_fill_color(colors::kGreen);
        Combo_mese.set_items({"Gennaio ", "Febbraio ", "Marzo "});
        Combo_mese.set_list_index(0, ui::AllowCallback::No);
        // Entries are kept in order: I2CCC, IK0AAA, IK0BBB, since '2' comes before 'K'. Tests that
        // pick a row count on this order.
        lista.set_sorted(true);
        for (const char* s : {"IK0BBB", "IK0AAA", "I2CCC"}) lista.add_item(s);
        Grid1.set_rows(3);
        Grid1.set_cols(2);
        Grid1.set_cell_text(0, 0, "ON AIR");
        Grid1.set_cell_text(1, 1, "42");
        Bar1.set_max(10);
        VScroll1.set_vertical(true);
        VScroll1.set_range(0, 500);
        Timer1.set_interval(0);
        // The raster is 60 by 40 pixels, the size of the picture box: 900 / 15 and 600 / 15. The
        // fill is set before the circle that uses it. The screenshot test reads the circle's
        // centre at (30, 20), so the line drawn afterwards must keep clear of it.
        Picture1.draw([](ui::Image& im) {
            im.set_background(ui::Raster(60, 40, colors::kLightCyan));
            im.set_fill(colors::kYellow);
            im.circle(30, 20, 7, colors::kRed);
            im.line(0, 39, 80, 0, colors::kBlue);
        });
        info.set_multi_line(false);
        File1.set_pattern("*.edi");
        // Added first, so this is items()[0], the entry that a later test checks.
        mnuFile.add("apri(1)", "Apri file log EDI");
        mnuFile.add_separator();
        mnuFile.add("Exit", "&Exit");
        Ins_auto.set_value(1, ui::AllowCallback::No);
        // Starts as the chosen one of the pair, so that choosing SI_stat later has something to
        // clear.
        NO_stat.set_value(true, ui::AllowCallback::No);
        Line1.set_points(7500, 3150, 8700, 3750);
        Line1.set_border_color(colors::kRed);
        Line1.set_border_width(2);
    }

    // The entry is made in the constructor by mnuFile.add and has no member of its own, so it is
    // looked up by name in the window. The lookup throws if the name or the type does not fit.
    ui::MenuItem& Exit() { return get<ui::MenuItem>("Exit"); }

    ui::MenuItem& mnuFile = add_menu("mnuFile", "&File");
    ui::MenuItem& mnuInfo = add_menu("Info", "Inf&o");
    // The model holds ANSI text, so accented literals go through ansi(). The tests compare the
    // widgets with fromUtf8, which checks the way back as well.
    ui::Label& Label2 = add<ui::Label>("Label2", ansi("Il programma è un continua evoluzione"), {120, 120, 4500, 300});
    ui::Button& rinomina = add<ui::Button>("rinomina", "Ricalcola i log", {120, 480, 2400, 420});
    ui::Button& esci = add<ui::Button>("esci", "E&SCI", {2640, 480, 1500, 420});
    ui::TextBox& info = add<ui::TextBox>("info", "tasto ESC per fermare", {4300, 480, 2700, 315});
    ui::CheckBox& Ins_auto = add<ui::CheckBox>("Ins_auto", "Inserimento log auto", {120, 1000, 2400, 300});
    ui::CheckBox& turbo = add<ui::CheckBox>("turbo", "Turbo", {2640, 1000, 1500, 300});
    ui::OptionButton& SI_stat = add<ui::OptionButton>("SI_stat", "SI statistica", {4300, 1000, 1800, 300});
    ui::OptionButton& NO_stat = add<ui::OptionButton>("NO_stat", "NO statistica", {6200, 1000, 1800, 300});
    ui::ListBox& lista = add<ui::ListBox>("lista", {120, 1400, 2400, 1200});
    ui::ComboBox& Combo_mese = add<ui::ComboBox>("Combo_mese", "Gennaio ", {2640, 1400, 1500, 315});
    // Must be declared before SI_graf, SI_testo and Shape1, whose initialisers call its add().
    // Their positions count from the frame's corner, not from the window's.
    ui::Frame& Frame1 = add<ui::Frame>("Frame1", "Settaggio", {4300, 1400, 3000, 1300});
    ui::OptionButton& SI_graf = Frame1.add<ui::OptionButton>("SI_graf", "GRAFICO", {150, 300, 1300, 300});
    ui::OptionButton& SI_testo = Frame1.add<ui::OptionButton>("SI_testo", "TESTO", {1500, 300, 1300, 300});
    ui::Shape& Shape1 = Frame1.add<ui::Shape>("Shape1", {150, 750, 300, 300});
    ui::ProgressBar& Bar1 = add<ui::ProgressBar>("Bar1", {120, 2800, 7200, 225});
    ui::Grid& Grid1 = add<ui::Grid>("Grid1", {120, 3150, 2400, 900});
    ui::PictureBox& Picture1 = add<ui::PictureBox>("Picture1", {2640, 3150, 900, 600});
    ui::ScrollBar& VScroll1 = add<ui::ScrollBar>("VScroll1", {3700, 3150, 255, 900});
    ui::FileList& File1 = add<ui::FileList>("File1", {4300, 3150, 1800, 900});
    ui::FolderList& Dir1 = add<ui::FolderList>("Dir1", {6200, 3150, 1800, 900});
    ui::DriveList& Drive1 = add<ui::DriveList>("Drive1", {120, 4200, 2400, 315});
    ui::Timer& Timer1 = add<ui::Timer>("Timer1");
    // Starts with an empty box: set_points in the constructor works out the real one from the two
    // ends and the pen width.
    ui::Line& Line1 = add<ui::Line>("Line1", ui::Rect{});
};

// Gives each test its own presenter and a window already shown, while one QApplication serves the
// whole suite. The members' order matters: the folder is declared first and so is removed last,
// after the window whose lists point to it.
class PresenterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt reads the platform when the application is built, so this must come first. A platform
        // already chosen in the environment is kept.
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Static because QApplication keeps a reference to argc and uses argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "ui_qt_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) s_app = new QApplication(argc, argv);
    }

    void SetUp() override {
        // The presenter must exist before show(), since a window asks for its presentation at the
        // first show.
        presenter = std::make_unique<ui::qt::Presenter>();
        w = std::make_unique<EveryControlWindow>();
        // An empty folder of the test's own keeps the lists from depending on the machine's files.
        w->File1.set_path(dir.path());
        w->Dir1.set_path(dir.path());
        w->show();
    }
    void TearDown() override {
        // The window goes first: its destruction still notifies the presenter, which must be alive
        // to drop the widgets.
        w.reset();
        presenter.reset();
    }

    // The cast gives null when the control's widget is of another class, so a null check through
    // this helper also checks the kind of widget.
    template <class T> T* widget(const ui::Control& c) { return qobject_cast<T*>(presenter->widget(c)); }
    // Lets the event loop run what is queued (deferred flushes).
    static void settle() { QCoreApplication::processEvents(); }

    static QApplication* s_app;
    testing_support::TempDir dir;
    std::unique_ptr<ui::qt::Presenter> presenter;
    std::unique_ptr<EveryControlWindow> w;
};
QApplication* PresenterTest::s_app = nullptr;

TEST_F(PresenterTest, EveryControlHasItsWidgetAtItsTwipsPlace) {
    QWidget* top = presenter->top_level(*w);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(top->windowTitle(), QString("O R V I K  Zenta - prova"));
    for (ui::Control* c : w->controls()) {
        // These two kinds have no widget to place: a timer has nothing to show, and a menu entry
        // is reached through action().
        if (c->kind() == ui::ControlKind::Timer || c->kind() == ui::ControlKind::MenuItem) continue;
        SCOPED_TRACE(c->full_name());
        QWidget* cw = presenter->widget(*c);
        ASSERT_NE(cw, nullptr);
        // 15 twips a pixel, edges rounded to the nearest pixel.
        auto px = [](int twips) { return (twips + 7) / 15; };
        // QRect built from two points includes the second, hence the -1. For info, left 4300 gives
        // 4307 / 15 = 287 and the right edge 7000 gives 7007 / 15 = 467, so the last column is 466
        // and the width 180 pixels.
        EXPECT_EQ(cw->geometry(), QRect(QPoint(px(c->left()), px(c->top())),
                                        QPoint(px(c->left() + c->width()) - 1, px(c->top() + c->height()) - 1)));
    }
    // Being a real child of the frame's widget is what makes SI_graf vanish with the frame in the
    // next test.
    EXPECT_EQ(presenter->widget(w->SI_graf)->parentWidget(), presenter->widget(w->Frame1));
    ASSERT_NE(widget<QLabel>(w->Label2), nullptr);
    EXPECT_EQ(widget<QLabel>(w->Label2)->text(), QString::fromUtf8("Il programma è un continua evoluzione"));
    EXPECT_EQ(widget<QPushButton>(w->esci)->text(), QString("E&SCI"));
    EXPECT_EQ(widget<QListWidget>(w->lista)->count(), 3);
    // Added last, shown first: the widget follows the model's sorted order.
    EXPECT_EQ(widget<QListWidget>(w->lista)->item(0)->text(), QString("I2CCC"));
    EXPECT_EQ(widget<QComboBox>(w->Combo_mese)->currentText(), QString("Gennaio "));
    EXPECT_EQ(widget<QTableWidget>(w->Grid1)->item(1, 1)->text(), QString("42"));
    EXPECT_TRUE(widget<QCheckBox>(w->Ins_auto)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(w->NO_stat)->isChecked());
    QMenuBar* bar = top->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), QString("&File"));
}

TEST_F(PresenterTest, WidgetsFollowModelChangesAfterTheHandler) {
    w->esci.on_click = [this] {
        w->Label2.set_caption(ansi("Città: perché"));
        w->info.set_text("IK0AAA");
        w->turbo.set_value(1, ui::AllowCallback::No);
        // Choosing one option clears the other of its group: NO_stat, set in the constructor, is
        // expected to be off below without being touched.
        w->SI_stat.set_value(true);
        w->rinomina.set_enabled(false);
        w->Frame1.set_visible(false);
        // Sorted into the last place, because 'Z' comes after 'K'; that is why row 3 is read
        // below.
        w->lista.add_item(ansi("IZ0ÀÈ"));
        w->lista.set_list_index(0, ui::AllowCallback::No);
        w->mnuFile.items()[0]->set_checked(true);
        w->Exit().set_enabled(false);
    };
    // No flush is called after the click: the presenter brings the widgets up to date when the
    // handler returns.
    QTest::mouseClick(widget<QPushButton>(w->esci), Qt::LeftButton);
    EXPECT_EQ(widget<QLabel>(w->Label2)->text(), QString::fromUtf8("Città: perché"));
    EXPECT_EQ(widget<QLineEdit>(w->info)->text(), QString("IK0AAA"));
    EXPECT_TRUE(widget<QCheckBox>(w->turbo)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(w->SI_stat)->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(w->NO_stat)->isChecked());
    EXPECT_FALSE(presenter->widget(w->rinomina)->isEnabled());
    EXPECT_FALSE(presenter->widget(w->Frame1)->isVisible());
    // SI_graf was not changed itself; its widget is hidden because its parent is.
    EXPECT_FALSE(presenter->widget(w->SI_graf)->isVisible());
    EXPECT_EQ(widget<QListWidget>(w->lista)->count(), 4);
    EXPECT_EQ(widget<QListWidget>(w->lista)->item(3)->text(), QString::fromUtf8("IZ0ÀÈ"));
    EXPECT_EQ(widget<QListWidget>(w->lista)->currentRow(), 0);
    EXPECT_TRUE(presenter->action(*w->mnuFile.items()[0])->isChecked());
    EXPECT_FALSE(presenter->action(w->Exit())->isEnabled());
}

TEST_F(PresenterTest, ADisabledControlKeepsTheGreyTextOfItsState) {
    w->Label2.set_fore_color(colors::kBlue);
    w->Label2.set_enabled(false);
    // The changes above were made outside a handler, so they are pushed to the widgets by hand
    // before the palette is read.
    presenter->flush();
    const QPalette& p = presenter->widget(w->Label2)->palette();
    EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    // The model's colour must go to the active state alone. Set for all states, it would make a
    // disabled label look enabled.
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(PresenterTest, UserActionsRunTheModelHandlersModelFirst) {
    std::vector<std::string> log;
    w->rinomina.on_click = [&] { log.push_back("rinomina"); };
    // Reads the value back from the model: "turbo 1" in the log shows that the model is updated
    // before the handler runs.
    w->turbo.on_click = [&] { log.push_back("turbo " + std::to_string(w->turbo.value())); };
    w->SI_graf.on_click = [&] { log.push_back("SI_graf"); };
    w->lista.on_click = [&] { log.push_back("lista " + w->lista.text()); };
    w->info.on_change = [&] { log.push_back("info " + w->info.text()); };
    // The character comes by reference, so the handler can replace it before it is entered: 'i' is
    // 105, less 32 is 73, 'I'.
    w->info.on_key_press = [](int& ch) {
        if (ch >= 'a' && ch <= 'z') ch -= 32;
    };
    w->Exit().on_click = [&] { log.push_back("Exit"); };

    QTest::mouseClick(widget<QPushButton>(w->rinomina), Qt::LeftButton);
    QTest::mouseClick(widget<QCheckBox>(w->turbo), Qt::LeftButton);
    QTest::mouseClick(widget<QRadioButton>(w->SI_graf), Qt::LeftButton);
    widget<QListWidget>(w->lista)->setCurrentRow(1);
    // Clearing the widget from code is not typing and does not reach the model; the log has no
    // entry for it. The model's text is therefore emptied separately in the next line, without
    // calling on_change.
    widget<QLineEdit>(w->info)->clear();
    w->info.set_text("", ui::AllowCallback::No);
    // Two keys make two changes, "info I" and "info IK", both already in capitals.
    QTest::keyClicks(widget<QLineEdit>(w->info), "ik");
    presenter->action(w->Exit())->trigger();

    EXPECT_EQ(log, (std::vector<std::string>{"rinomina", "turbo 1", "SI_graf", "lista IK0AAA", "info I", "info IK",
                                             "Exit"}));
    EXPECT_EQ(w->turbo.value(), 1);
    EXPECT_EQ(widget<QLineEdit>(w->info)->text(), QString("IK"));

    // A disabled control takes no click; a handler that disables what was clicked wins.
    w->rinomina.set_enabled(false);
    // The widget must learn that it is disabled before it is clicked.
    presenter->flush();
    QTest::mouseClick(widget<QPushButton>(w->rinomina), Qt::LeftButton);
    // Still the seven entries compared above: the click added nothing.
    EXPECT_EQ(log.size(), 7u);
}

TEST_F(PresenterTest, AComboWhoseChangePutsTheEntryBackShowsItAfterEveryKey) {
    // The month window's box: typing puts it back on the entry it held.
    w->Combo_mese.on_change = [this] { w->Combo_mese.set_list_index(0, ui::AllowCallback::No); };
    auto* box = widget<QComboBox>(w->Combo_mese);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->lineEdit(), nullptr);
    // The caret is put inside the text, so the keys would alter "Gennaio " if the handler did not
    // put the entry back.
    box->lineEdit()->setCursorPosition(5);
    QTest::keyClicks(box->lineEdit(), "feb");
    // Runs the queued update of the box, so that the checks see the final text and not a passing
    // state.
    settle();
    EXPECT_EQ(box->currentText(), QString("Gennaio "));
    EXPECT_EQ(w->Combo_mese.text(), "Gennaio ");
    EXPECT_EQ(w->Combo_mese.list_index(), 0);

    // Text typed into a box without such a handler stays, and the caret stays where the key put it.
    w->Combo_mese.on_change = nullptr;
    // Between "Gen" and "naio ": the typed x gives "Genxnaio " and moves the caret from 3 to 4. An
    // update that rewrote the text carelessly would lose that place.
    box->lineEdit()->setCursorPosition(3);
    QTest::keyClicks(box->lineEdit(), "x");
    settle();
    EXPECT_EQ(box->currentText(), QString("Genxnaio "));
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 4);
    // Typed text that matches no entry leaves the box without a selected one.
    EXPECT_EQ(w->Combo_mese.list_index(), -1);
    // Emits the signal that Qt sends when the user picks an entry, here the first. The model takes
    // its text from the entry again.
    box->activated(0);
    EXPECT_EQ(w->Combo_mese.text(), "Gennaio ");
}

TEST_F(PresenterTest, KeysReachTheModelAndTheEscHookHearsEscape) {
    int escapes = 0, releases = 0;
    // The first function hears the press of Escape, the second its release.
    ui::qt::set_escape_hook([&] { ++escapes; }, [&] { ++releases; });
    std::vector<int> ups;
    w->rinomina.on_key_up = [&](int& code, int) { ups.push_back(code); };
    QWidget* button = presenter->widget(w->rinomina);
    QTest::keyClick(button, Qt::Key_F5);
    QTest::keyClick(button, Qt::Key_Escape);
    // Both keys reach the control's own handler: the hook listens to Escape without taking it away
    // from the model.
    EXPECT_EQ(ups, (std::vector<int>{ui::keys::kF5, ui::keys::kEscape}));
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(releases, 1);
    // Held down: the key's repeats are neither presses nor releases.
    QTest::keyPress(button, Qt::Key_Escape);
    // The last argument marks the event as an automatic repeat. Such events are built by hand
    // because QTest's key functions send plain presses and releases.
    QKeyEvent repeat_up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QKeyEvent repeat_down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &repeat_up);
    QApplication::sendEvent(button, &repeat_down);
    // One from the first click of the key and one from the press that is held; the repeat adds
    // none.
    EXPECT_EQ(escapes, 2);
    EXPECT_EQ(releases, 1);
    QTest::keyRelease(button, Qt::Key_Escape);
    EXPECT_EQ(releases, 2);
    // The hooks refer to counters local to this test, so they are taken out before those go.
    ui::qt::set_escape_hook(nullptr);
}

TEST_F(PresenterTest, InputCollectedInsideAHandlerReachesOnlyTheEscHook) {
    int escapes = 0;
    ui::qt::set_escape_hook([&] { ++escapes; });
    int rinomina_runs = 0;
    w->rinomina.on_click = [&] { ++rinomina_runs; };
    // Starts at -1, a value the escape count cannot have, so a handler that did not run would show
    // up in the check.
    int seen_inside = -1;
    w->esci.on_click = [&] {
        // What the manager does while a batch runs: ESC, and a click elsewhere.
        QWidget* button = presenter->widget(w->rinomina);
        // postEvent takes ownership of the event, hence the new. The event waits in the queue
        // until someone collects it, as real input does during a long handler.
        QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QPointF at(5, 5);
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, button->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        // The button state is empty here because, at a release, the left button is no longer held.
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, button->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        ui::qt::collect_pending_input();
        // Taken while the handler is still running: Escape must be heard now, not once the batch
        // is over.
        seen_inside = escapes;
    };
    QTest::mouseClick(widget<QPushButton>(w->esci), Qt::LeftButton);
    // If the click had been merely put off, it would arrive here. The count of 0 below shows that
    // it was dropped.
    settle();
    EXPECT_EQ(seen_inside, 1);
    EXPECT_EQ(rinomina_runs, 0);
    ui::qt::set_escape_hook(nullptr);
}

TEST_F(PresenterTest, ProgressAndLabelsShowAtOnceInsideALongHandler) {
    std::vector<int> bar_seen;
    std::vector<QString> label_seen;
    QString text_seen;
    w->rinomina.on_click = [&] {
        for (int i = 1; i <= 5; ++i) {
            // A progress value and a label's caption reach their widgets during the call itself:
            // the widgets are read right after, with no flush and no event loop in between.
            w->Bar1.set_value(i);
            w->Label2.set_caption("fase " + std::to_string(i));
            bar_seen.push_back(widget<QProgressBar>(w->Bar1)->value());
            label_seen.push_back(widget<QLabel>(w->Label2)->text());
        }
        w->info.set_text(ansi("a metà"));
        text_seen = widget<QLineEdit>(w->info)->text();  // other changes wait for the flush
        // Refreshing the window pushes its waiting changes, among them the text box's, before the
        // handler ends.
        w->refresh();
        label_seen.push_back(widget<QLineEdit>(w->info)->text());  // ... or for a refresh
    };
    QTest::mouseClick(widget<QPushButton>(w->rinomina), Qt::LeftButton);
    EXPECT_EQ(bar_seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(label_seen.front(), QString("fase 1"));
    // Entries 0 to 4 hold the five captions; the last one, number 5, is the text box after the
    // refresh.
    EXPECT_EQ(label_seen[4], QString("fase 5"));
    EXPECT_EQ(text_seen, QString("tasto ESC per fermare"));
    EXPECT_EQ(label_seen.back(), QString::fromUtf8("a metà"));
}

TEST_F(PresenterTest, ModalShowDoesNotBlockTheCodeAfterIt) {
    // Local to the test, so it is destroyed before TearDown removes the presenter.
    EveryControlWindow dialog;
    std::vector<std::string> order;
    w->esci.on_click = [&] {
        dialog.show(ui::ShowMode::Modal, w.get());
        order.push_back("after show");
    };
    QTest::mouseClick(widget<QPushButton>(w->esci), Qt::LeftButton);
    EXPECT_EQ(order, (std::vector<std::string>{"after show"}));
    QWidget* top = presenter->top_level(dialog);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(top->windowModality(), Qt::ApplicationModal);
    ASSERT_NE(top->windowHandle(), nullptr);
    // The tie to the owner is made between the native windows, which is what a window manager uses
    // to keep the dialog above it. Hence the check before that the handle exists.
    EXPECT_EQ(top->windowHandle()->transientParent(), presenter->top_level(*w)->windowHandle());
    dialog.hide();
    // Hiding from outside a handler reaches the widget with the next flush.
    presenter->flush();
    EXPECT_FALSE(top->isVisible());
}

TEST_F(PresenterTest, ModelTimerTicksThroughAQtTimer) {
    int ticks = 0;
    w->Timer1.on_timer = [&] { ++ticks; };
    // The interval was 0 until now. The settle() after it lets the presenter pass the new one on
    // to its Qt timer.
    w->Timer1.set_interval(5);
    settle();
    QTest::qWait(60);
    w->Timer1.set_enabled(false);
    settle();
    int seen = ticks;
    // Asks for at least one tick in 60 ms at an interval of 5, not for an exact number, which
    // would depend on the machine's load.
    EXPECT_GT(seen, 0);
    QTest::qWait(30);
    // The count was taken after the timer was disabled and the change settled, so one more tick in
    // these 30 ms would mean that the Qt timer still runs.
    EXPECT_EQ(ticks, seen);
}

TEST_F(PresenterTest, HiddenWindowKeepsItsWidgetsAndAnUnloadedWindowDropsThem) {
    int loads = 0;
    // A small window that counts its loads. The counter belongs to the test, so it lasts through
    // the unload and shows that a second instance was loaded.
    struct Small final : ui::Window {
        explicit Small(int& n) : ui::Window("KVX2M_17_info"), loads(n) {}
        void Load() override { ++loads; }
        int& loads;
        ui::Button& ok = add<ui::Button>("OK", "OK", {100, 100, 900, 300});
    };
    ui::WindowSlot<Small> slot([&] { return std::make_unique<Small>(loads); });
    slot->show();
    slot->ok.set_caption("Chiudi");
    slot->ok.on_click = [&] { slot.unload(); };  // the window unloads itself from its own handler
    presenter->flush();
    // A QPointer turns null when its widget is deleted, so it can still be asked after the unload,
    // when a plain pointer would dangle.
    QPointer<QWidget> top = presenter->top_level(*slot);
    ASSERT_TRUE(top);
    slot->hide();
    presenter->flush();
    EXPECT_FALSE(top->isVisible());
    slot->show();
    presenter->flush();
    // The caption was changed before the window was hidden; a widget rebuilt from the initial
    // values would read "OK".
    EXPECT_EQ(qobject_cast<QPushButton*>(presenter->widget(slot->ok))->text(), QString("Chiudi"));
    QTest::mouseClick(qobject_cast<QPushButton*>(presenter->widget(slot->ok)), Qt::LeftButton);
    EXPECT_FALSE(slot.is_loaded());
    // The widgets are deleted later, not at once, as the clicked button is still handling its
    // event when the window unloads. Processing of deferred deletions is forced here because no
    // event loop returns to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(top);
    slot->show();  // a fresh window, loaded again
    EXPECT_EQ(loads, 2);
    EXPECT_NE(presenter->top_level(*slot), nullptr);
}

TEST_F(PresenterTest, ControlsAddedAfterTheFirstShowGetTheirWidgets) {
    ui::Label& late = w->add<ui::Label>("late", "dopo", {120, 4600, 1500, 300});
    // The widget for a control added to a window on show is made when the event loop next runs,
    // not inside add().
    settle();
    ASSERT_NE(widget<QLabel>(late), nullptr);
    EXPECT_TRUE(widget<QLabel>(late)->isVisible());
}

TEST_F(PresenterTest, ScreenshotOfTheWindow) {
    w->Bar1.set_value(6);
    presenter->flush();
    QWidget* top = presenter->top_level(*w);
    QPixmap shot = top->grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save("/tmp/ui-presenter.png"));
    // The picture box shows its drawing: the filled circle's centre is yellow.
    QImage pic = presenter->widget(w->Picture1)->grab().toImage();
    // The widget and the raster are both 60 by 40 pixels, so the drawing's coordinates serve for
    // the grabbed image too.
    EXPECT_EQ(QColor(pic.pixel(30, 20)), QColor(255, 255, 0));
}

TEST_F(PresenterTest, ALineIsDrawnBetweenItsTwoPointsInsideTheBoxAroundThem) {
    // The box keeps the pen's room on each side: 2 pixels of 15 twips.
    EXPECT_EQ(w->Line1.geometry(), (ui::Rect{7500 - 30, 3150 - 30, 1200 + 60, 600 + 60}));
    presenter->flush();
    QWidget* line = presenter->widget(w->Line1);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->testAttribute(Qt::WA_TransparentForMouseEvents)) << "a line takes no click";
    const QImage im = line->grab().toImage();
    // From (2, 2) to (82, 42) in the widget: its middle is red, the corner far from it is not.
    const QColor middle(im.pixel(42, 22));
    // Limits instead of an exact red, which leave room for a pen smoothed into the background. The
    // pixel comes from a box of 1260 by 660 twips, or 84 by 44 pixels, with the ends 2 pixels
    // inside it: halfway between (2, 2) and (82, 42) is (42, 22).
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 80);
    EXPECT_NE(QColor(im.pixel(80, 3)), QColor(255, 0, 0));
    // Moved: the box follows the points.
    w->Line1.set_points(900, 900, 600, 300);
    // The second point is now above and to the left of the first. The box starts from the smaller
    // coordinates, 600 and 300, and its size stays positive: 300 by 600, plus 30 twips on either
    // side.
    EXPECT_EQ(w->Line1.geometry(), (ui::Rect{600 - 30, 300 - 30, 300 + 60, 600 + 60}));
}

TEST(QtDialogsText, FiltersAndLineBreaks) {
    // The input alternates label and pattern between bars; the output joins the pairs with ";;". A
    // pattern already in the label is not repeated, and the stray bracket of "*.ed2)" is dropped,
    // so each filter ends in one bracketed pattern.
    EXPECT_EQ(ui::qt::qt_name_filters("fileedi (*.edi)|*.edi|*.ed2)|*.ed2"), "fileedi (*.edi);;*.ed2 (*.ed2)");
    EXPECT_EQ(ui::qt::qt_name_filters("Bitmap|*.bmp"), "Bitmap (*.bmp)");
    // A lone \r and the pair \r\n both become one \n; the pair must not turn into two breaks.
    // Leading spaces stay, and the ANSI text comes out as UTF-8.
    EXPECT_EQ(ui::qt::display_text(ansi(" riga uno\r riga due è\r\nfine")), " riga uno\n riga due è\nfine");
}

}  // namespace

TEST_F(PresenterTest, AShortMessageLeavesRoomForItsTitle) {
    ui::qt::QtDialogs dialogs{"orvik144 - Trofeo Zenta, controllo dei log"};
    int width = 0, title_width = 0;
    // message() does not return until the box is closed, so the checks are queued beforehand and
    // run from the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Measured while the box is open and kept in locals, since the box is out of reach once
        // message() returns.
        width = box->width();
        title_width = box->fontMetrics().horizontalAdvance(box->windowTitle());
        // Closes the box; without it message() would go on waiting.
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.message(" finito", ui::MsgButtons::Ok, ui::MsgIcon::None, "");
    // The text " finito" is far shorter than the title, so a box sized by its text alone would cut
    // the title. The 100 pixels leave room for the rest of the title bar.
    EXPECT_GE(width, title_width + 100);
}

TEST_F(PresenterTest, MessageAndInputBoxesSpeakItalian) {
    ui::qt::QtDialogs dialogs{"orvik144"};
    QStringList captions;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));  // the second button, as asked
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.message(" VUOI USCIRE DAL PROGRAMMA ? ", ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, "",
                              ui::MsgDefault::Second),
              ui::MsgResult::No);
    // Sorted because the order of the buttons may differ between platforms; the test is about
    // their words.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Annulla", "No", QString::fromUtf8("Sì")}));
    EXPECT_EQ(title, QString("orvik144"));  // a box without a title shows the program's

    // Queued after the first box has closed, so that it meets the input box as the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->cancelButtonText(), QString("Annulla"));
        // Stands in for typing over the proposed "GENNAIO 2024". The è checks that the answer
        // returns to the model's ANSI text.
        box->setTextValue(QString::fromUtf8("GENNAIO 2025 è"));
        box->accept();
    });
    auto answer = dialogs.input(" Scrivi il mese", "Mese e anno Contest Zenta ", "GENNAIO 2024");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, ansi("GENNAIO 2025 è"));
}
