// The event semantics the windows rely on: which changes made by code run a handler, which run
// none, and what the user's actions run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Text.h"

#include "base/RunError.h"
#include "ui/Window.h"

namespace {

using ui::AllowCallback;

// A small window written the way the program's windows are.
class SampleWindow final : public ui::Window {
public:
    // Handlers write to log, and the tests compare it whole, so a handler that runs when it should
    // not fails the test as surely as a missing one.
    SampleWindow() : ui::Window("Sample") {
        // The value is read when the handler runs, so the entry shows that the new value is
        // already in place by then.
        turbo.on_click = [this] { log.push_back("turbo " + std::to_string(turbo.value())); };
        SI_stat.on_click = [this] { log.push_back("SI_stat"); };
        NO_stat.on_click = [this] { log.push_back("NO_stat"); };
        SI_graf.on_click = [this] { log.push_back("SI_graf"); };
        SI_testo.on_click = [this] { log.push_back("SI_testo"); };
        lista.on_click = [this] { log.push_back("lista " + lista.text()); };
        lista.on_dbl_click = [this] { log.push_back("lista dbl"); };
        nome.on_change = [this] { log.push_back("nome " + nome.text()); };
        esegui.on_click = [this] { log.push_back("esegui"); };
        annulla.on_click = [this] { log.push_back("annulla"); };
        // Makes this the button that Esc presses, whichever control has the focus.
        annulla.set_cancel(true);
        controlla(1).on_click = [this] { log.push_back("controlla(1)"); };
    }
    // Looks the item up by its composed name, index included. Only controlla(1) is added below, so
    // 1 is the index to use.
    ui::MenuItem& controlla(int i) { return get<ui::MenuItem>("controlla(" + std::to_string(i) + ")"); }

    // Members are built in the order they are declared, after the Window base and before the
    // constructor body. The references below rely on this: add needs the base, and the body needs
    // the controls.
    std::vector<std::string> log;
    ui::MenuItem& mnu = add_menu("mnu", "&MENU");
    ui::MenuItem& c1 = mnu.add("controlla(1)", "4) &CONTROLLO");
    ui::CheckBox& turbo = add<ui::CheckBox>("turbo", "Turbo", {100, 100, 900, 300});
    ui::OptionButton& SI_stat = add<ui::OptionButton>("SI_stat", "SI statistica");
    ui::OptionButton& NO_stat = add<ui::OptionButton>("NO_stat", "NO statistica");
    ui::Frame& Frame_graf_txt = add<ui::Frame>("Frame_graf_txt", {1725, 1485, 7020, 1950});
    // Added to the frame and not to the window, which makes these two a group of their own, apart
    // from SI_stat and NO_stat.
    ui::OptionButton& SI_graf = Frame_graf_txt.add<ui::OptionButton>("SI_graf", "GRAFICO");
    ui::OptionButton& SI_testo = Frame_graf_txt.add<ui::OptionButton>("SI_testo", "TESTO");
    ui::ListBox& lista = add<ui::ListBox>("lista", {0, 0, 2000, 2000});
    ui::TextBox& nome = add<ui::TextBox>("nome", "");
    ui::Button& esegui = add<ui::Button>("esegui", "Esegui");
    ui::Button& annulla = add<ui::Button>("annulla", "Annulla");
    ui::Timer& Timer1 = add<ui::Timer>("Timer1");
};

class EventsTest : public ::testing::Test {
protected:
    // The window must be shown before each test, since user actions throw NotReachable on a
    // control the user could not reach.
    void SetUp() override { w.show(); }
    SampleWindow w;
};

TEST_F(EventsTest, CheckBoxFromCodeRunsClickOnlyWhenTheValueChanges) {
    w.turbo.set_value(1);
    w.turbo.set_value(1);
    w.turbo.set_value(0);
    // AllowCallback::No stores the value but skips the handler, so the box ends at 1 with no third
    // entry in the log.
    w.turbo.set_value(1, AllowCallback::No);
    EXPECT_EQ(w.log, (std::vector<std::string>{"turbo 1", "turbo 0"}));
    EXPECT_EQ(w.turbo.value(), 1);
    EXPECT_THROW(w.turbo.set_value(3), base::RunError);
}

TEST_F(EventsTest, HandlerChangingItsOwnCheckBoxRunsNestedOnce) {
    // A Click that unticks its own box runs once more, nested, and then stops.
    int runs = 0;
    w.turbo.on_click = [&] {
        ++runs;
        // The test on the value ends the recursion: the first run sees 1 and sets 0, the nested
        // run sees 0 and does nothing, which makes two runs.
        if (w.turbo.value() == 1) w.turbo.set_value(0);
    };
    w.turbo.set_value(1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(w.turbo.value(), 0);
}

TEST_F(EventsTest, UserClickTogglesTheCheckBoxAndRunsClick) {
    w.turbo.click();
    w.turbo.click();
    // Puts the box in its third state, greyed, without an entry in the log.
    w.turbo.set_value(2, AllowCallback::No);
    w.turbo.click();  // a greyed box becomes unticked
    EXPECT_EQ(w.log, (std::vector<std::string>{"turbo 1", "turbo 0", "turbo 0"}));
}

TEST_F(EventsTest, OptionButtonsExcludeEachOtherWithinTheirContainer) {
    w.NO_stat.set_value(true);
    w.SI_graf.set_value(true);  // another container: the window's options stay
    EXPECT_TRUE(w.NO_stat.value());
    EXPECT_TRUE(w.SI_graf.value());

    w.SI_stat.set_value(true);
    EXPECT_TRUE(w.SI_stat.value());
    EXPECT_FALSE(w.NO_stat.value());  // cleared without its Click
    EXPECT_TRUE(w.SI_graf.value());

    w.SI_stat.set_value(true);  // already chosen: nothing
    // A user's click clears the other option of the frame just as a change from code does, again
    // without running the loser's handler.
    w.SI_testo.click();
    EXPECT_FALSE(w.SI_graf.value());
    EXPECT_EQ(w.log, (std::vector<std::string>{"NO_stat", "SI_graf", "SI_stat", "SI_testo"}));
}

TEST_F(EventsTest, OptionSetFalseOrSilentlyRunsNothing) {
    w.SI_stat.set_value(true, AllowCallback::No);
    // Clearing an option runs no Click even with callbacks allowed; only choosing one does.
    w.SI_stat.set_value(false);
    EXPECT_TRUE(w.log.empty());
    EXPECT_FALSE(w.SI_stat.value());
}

TEST_F(EventsTest, ListSelectionFromCodeRunsClick) {
    w.lista.add_item("IK0AAA");
    w.lista.add_item("IK0BBB");
    w.lista.set_list_index(1);
    w.lista.set_list_index(1);  // unchanged
    w.lista.set_list_index(0, AllowCallback::No);
    w.lista.user_select(0);     // the user's click on the selected row runs Click again
    // Dropping the selection is a change too and runs Click, with an empty text, so the last entry
    // is "lista " and nothing more.
    w.lista.set_list_index(-1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"lista IK0BBB", "lista IK0AAA", "lista "}));
    // With two rows the highest index is 1.
    EXPECT_THROW(w.lista.set_list_index(2), base::RunError);
    try {
        // Reading a row out of range gives 381, while selecting one on an empty list gives 380 in
        // the next test.
        w.lista.item(5);
        FAIL();
    } catch (const base::RunError& e) {
        EXPECT_EQ(e.number(), 381);
    }
}

TEST_F(EventsTest, SelectingTheFirstRowOfAnEmptyListIsError380) {
    try {
        w.lista.set_list_index(0);
        FAIL();
    } catch (const base::RunError& e) {
        EXPECT_EQ(e.number(), 380);
    }
}

// The order compares lower-case forms: "_" comes before "i" there, but would come after a capital
// "I", so "_x" at the front shows which case is used.
TEST_F(EventsTest, SortedListKeepsCaseInsensitiveOrder) {
    w.lista.set_sorted(true);
    for (const char* s : {"jn45", "IO91", "JN45", "_x", "in52", "JO00"}) w.lista.add_item(s);
    EXPECT_EQ(w.lista.items(), (std::vector<std::string>{"_x", "in52", "IO91", "jn45", "JN45", "JO00"}));
    w.lista.add_item("IP00");
    // IP00 goes after _x, in52 and IO91, which gives index 3.
    EXPECT_EQ(w.lista.new_index(), 3);
    w.lista.add_item("jN45");
    EXPECT_EQ(w.lista.new_index(), 6);  // after the equal ones
}

TEST_F(EventsTest, SortedListFilesManyItemsAsOneByOne) {
    // Items added between reads land where adding them one at a time puts them, and the
    // selection stays on its item.
    const std::vector<std::string> batch1 = {"b", "A", "c", "a", "B"};
    const std::vector<std::string> batch2 = {"0", "b", "Z", "a"};
    std::vector<std::string> expected;
    // A plain model to compare with: upper_bound puts a new item after those equal to it without
    // regard to case.
    auto insert = [&](const std::string& s) {
        auto it = std::upper_bound(expected.begin(), expected.end(), s, [](const std::string& x, const std::string& y) {
            return base::lower(x) < base::lower(y);
        });
        expected.insert(it, s);
    };
    w.lista.set_sorted(true);
    for (const auto& s : batch1) {
        w.lista.add_item(s);
        insert(s);
    }
    // The first batch ends as A, a, b, B, c, so row 2 selected below is the "b".
    EXPECT_EQ(w.lista.items(), expected);
    w.lista.set_list_index(2, AllowCallback::No);
    std::string selected = w.lista.text();
    for (const auto& s : batch2) {
        w.lista.add_item(s);
        insert(s);
    }
    EXPECT_EQ(w.lista.items(), expected);
    EXPECT_EQ(w.lista.text(), selected);
    // The list is now 0, A, a, a, b, B, b, c, Z. The text alone would not prove the point, as the
    // new "b" in row 6 reads the same.
    EXPECT_EQ(w.lista.list_index(), 4);  // "0" and the new "a" sort before it
}

TEST_F(EventsTest, RemovingItemsKeepsTheSelectionOnItsRow) {
    for (const char* s : {"a", "b", "c"}) w.lista.add_item(s);
    w.lista.set_list_index(2, AllowCallback::No);
    // The selected "c" moves from row 2 to row 1 and the index follows it.
    w.lista.remove_item(0);
    EXPECT_EQ(w.lista.list_index(), 1);
    EXPECT_EQ(w.lista.text(), "c");
    // This removes the selected row itself, which leaves no selection instead of moving it to a
    // neighbour.
    w.lista.remove_item(1);
    EXPECT_EQ(w.lista.list_index(), -1);
}

TEST_F(EventsTest, MenuCheckMarkFromCodeRunsNothingAndMenuClickRunsItsHandler) {
    w.controlla(1).set_checked(true);
    EXPECT_TRUE(w.controlla(1).is_checked());
    EXPECT_TRUE(w.log.empty());
    w.controlla(1).click();
    EXPECT_EQ(w.log, (std::vector<std::string>{"controlla(1)"}));
    // Disabling the menu puts its items out of reach, though the item itself is still enabled.
    w.mnu.set_enabled(false);
    EXPECT_THROW(w.controlla(1).click(), ui::NotReachable);
}

TEST_F(EventsTest, TextSetFromCodeRunsChangeWhenItDiffers) {
    w.nome.set_text("IK0");
    // The same text again is no change and runs nothing; the silent change to IQ0 adds nothing
    // either, so one entry remains.
    w.nome.set_text("IK0");
    w.nome.set_text("IQ0", AllowCallback::No);
    EXPECT_EQ(w.log, (std::vector<std::string>{"nome IK0"}));
}

TEST_F(EventsTest, HandlersRunOnlyWhenSet) {
    ui::CheckBox& plain = w.add<ui::CheckBox>("plain", "plain");
    plain.set_value(1);
    plain.click();
    // Setting nullptr removes the handler, and the click that follows must do nothing instead of
    // calling an empty function.
    w.esegui.on_click = nullptr;
    w.esegui.click();
    // Set to 1 from code, then toggled back by the click: the value changes with no handler set.
    EXPECT_EQ(plain.value(), 0);
    EXPECT_TRUE(w.log.empty());
}

TEST_F(EventsTest, UserActionsNeedAReachableControl) {
    w.esegui.set_visible(false);
    EXPECT_THROW(w.esegui.click(), ui::NotReachable);
    w.esegui.set_visible(true);
    // A disabled window blocks its controls even though the button itself is visible and enabled.
    w.set_enabled(false);
    EXPECT_THROW(w.esegui.click(), ui::NotReachable);
    w.set_enabled(true);
    w.Frame_graf_txt.set_enabled(false);  // a disabled frame disables what it holds
    EXPECT_THROW(w.SI_graf.click(), ui::NotReachable);
    // The button lies outside the disabled frame, so it still works.
    EXPECT_NO_THROW(w.esegui.click());
}

TEST_F(EventsTest, KeyPressCanReplaceTheTypedCharacter) {
    // As the log reader's boxes do: the typed character becomes its capital.
    w.nome.on_key_press = [](int& ch) {
        // The handler gets the character by reference, so what it leaves there is what is typed:
        // "i" is 105 and becomes 73, "I". The "0" is outside the range and passes unchanged.
        if (ch >= 'a' && ch <= 'z') ch -= 32;
    };
    w.nome.type("ik0a");
    EXPECT_EQ(w.nome.text(), "IK0A");
    // Only the last entry is checked, since typing may run Change once for each character.
    EXPECT_EQ(w.log.back(), "nome IK0A");
}

TEST_F(EventsTest, KeyFlowRunsPreviewThenControlAndCancelsOnZero) {
    std::vector<std::string> keys;
    w.set_key_preview(true);
    // With key preview on, the window sees a key before the control and can cancel it by setting
    // the code to 0.
    w.on_key_down = [&](int& code, int) {
        keys.push_back("window down " + std::to_string(code));
        if (code == ui::keys::kF1) code = 0;
    };
    w.esegui.on_key_down = [&](int& code, int) { keys.push_back("down " + std::to_string(code)); };
    w.esegui.on_key_press = [&](int& ch) { keys.push_back("press " + std::to_string(ch)); };
    w.esegui.on_key_up = [&](int& code, int) {
        keys.push_back("up " + std::to_string(code));
        // Calls the handler directly, so this adds to log without going through a user click.
        if (code == ui::keys::kF5) w.esegui.on_click();
    };
    w.esegui.press_key(ui::keys::kF5);
    w.esegui.press_key('A', ui::kShiftMask);
    w.esegui.press_key(ui::keys::kF1);
    // F5 (116) has no character and so no press entry, while "A" (65) has one. F1 (112) is zeroed
    // by the window, so the control gets no down, yet its up still arrives.
    EXPECT_EQ(keys, (std::vector<std::string>{"window down 116", "down 116", "up 116", "window down 65", "down 65",
                                              "press 65", "up 65", "window down 112", "up 112"}));
    EXPECT_EQ(w.log, (std::vector<std::string>{"esegui"}));
    // Sending a key to a control also gives it the focus.
    EXPECT_TRUE(w.esegui.has_focus());
}

TEST_F(EventsTest, EnterAndSpacePressAButtonAndEscPressesTheCancelButton) {
    w.esegui.press_key(ui::keys::kReturn);
    w.esegui.press_key(ui::keys::kSpace);
    // Esc is sent to the text box, yet it is annulla that runs, because it was marked as the
    // cancel button.
    w.nome.press_key(ui::keys::kEscape);
    EXPECT_EQ(w.log, (std::vector<std::string>{"esegui", "esegui", "annulla"}));
}

TEST_F(EventsTest, EnterOnAListCanStartWhatItsDoubleClickStarts) {
    w.lista.add_item("IK0AAA");
    w.lista.on_key_press = [this](int& ch) {
        // Enter reaches the key press handler as a character, and the handler starts the
        // double-click action itself.
        if (ch == ui::keys::kReturn) w.lista.on_dbl_click();
    };
    w.lista.press_key(ui::keys::kDown);  // the arrow selects the first row
    w.lista.press_key(ui::keys::kReturn);
    w.lista.dbl_click();
    EXPECT_EQ(w.log, (std::vector<std::string>{"lista IK0AAA", "lista dbl", "lista dbl"}));
}

TEST_F(EventsTest, TheArrowsNeverReachAPinnedHeading) {
    // The heading is an ordinary item in row 0; pinning it only keeps the arrows away, so the
    // first row under it still has index 1.
    w.lista.set_items({"Call  Locator", "IK0AAA", "IK0BBB"});
    w.lista.set_heading_pinned(true);
    w.lista.press_key(ui::keys::kDown);  // from no selection: the first row under the heading
    w.lista.press_key(ui::keys::kUp);    // the heading is not a row
    EXPECT_EQ(w.lista.list_index(), 1);
    w.lista.press_key(ui::keys::kDown);
    w.lista.press_key(ui::keys::kDown);  // the last row stays
    // Of the four arrow presses two change the selection. Up at the first row and the last Down
    // stay where they are and run no Click.
    EXPECT_EQ(w.log, (std::vector<std::string>{"lista IK0AAA", "lista IK0BBB"}));
    // Once unpinned, row 0 is a row like the others and Up reaches it.
    w.lista.set_heading_pinned(false);
    w.lista.set_list_index(1, AllowCallback::No);
    w.lista.press_key(ui::keys::kUp);
    EXPECT_EQ(w.lista.list_index(), 0);
}

TEST_F(EventsTest, FocusRunsGotFocusOnlyOnShownEnabledControls) {
    int got = 0;
    w.nome.on_got_focus = [&] { ++got; };
    w.nome.set_focus();
    // The control already has the focus, so the handler does not run again.
    w.nome.set_focus();
    EXPECT_EQ(got, 1);
    EXPECT_EQ(w.focused(), &w.nome);
    w.esegui.set_enabled(false);
    // On a disabled control this is ignored without an error, and the focus stays where it was.
    w.esegui.set_focus();
    EXPECT_EQ(w.focused(), &w.nome);
}

TEST_F(EventsTest, TimerTicksOnlyWhileEnabledWithAnInterval) {
    int ticks = 0;
    w.Timer1.on_timer = [&] { ++ticks; };
    w.Timer1.tick();  // interval 0: no tick
    w.Timer1.set_interval(1000);
    w.Timer1.tick();
    w.Timer1.set_enabled(false);
    w.Timer1.tick();
    // Of three ticks, the first has no interval and the last comes while disabled, so only the
    // middle one counts.
    EXPECT_EQ(ticks, 1);
}

TEST_F(EventsTest, ComboChoiceSetsTheTextAndRunsClickNotChange) {
    auto& combo = w.add<ui::ComboBox>("Combo_mese", "Gennaio");
    std::vector<std::string> seen;
    combo.on_click = [&] { seen.push_back("click " + combo.text()); };
    combo.on_change = [&] { seen.push_back("change " + combo.text()); };
    // The trailing spaces are part of the items: typing "x" after "Marzo " gives "Marzo x".
    for (const char* m : {"Gennaio ", "Febbraio ", "Marzo "}) combo.add_item(m);
    // The text changes here, but a choice from the list reports it through Click and not Change.
    combo.set_list_index(2);
    combo.type("x");
    EXPECT_EQ(seen, (std::vector<std::string>{"click Marzo ", "change Marzo x"}));
}

TEST_F(EventsTest, ScrollAndProgressValuesOutsideTheirRangeAreError380) {
    auto& bar = w.add<ui::ProgressBar>("Bar1");
    bar.set_max(10);
    // The maximum itself is allowed; 11 is the first value refused.
    bar.set_value(10);
    EXPECT_THROW(bar.set_value(11), base::RunError);
    auto& scroll = w.add<ui::ScrollBar>("VScroll1");
    scroll.set_range(0, 500);
    int changes = 0;
    scroll.on_change = [&] { ++changes; };
    scroll.set_value(448);
    // An equal value runs no Change, so the count stays at 1.
    scroll.set_value(448);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(scroll.set_value(501), base::RunError);
}

}  // namespace
