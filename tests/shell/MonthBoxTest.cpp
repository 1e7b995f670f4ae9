// MonthBoxTest.cpp — the month window's month box when the manager types into it.
#include "ShellFixture.h"
#include "shell/MonthWindow.h"

using shell_testing::ShellTest;

// Each key typed into the month box puts it back on the month found at load; choosing that month
// from the list afterwards is January again, and OK accepts it.
TEST_F(ShellTest, TypingIntoTheMonthBoxPutsItBackOnTheStoredMonth) {
    make_installed_tree();
    EXPECT_FALSE(start());
    auto& month = app().month_window();
    ASSERT_TRUE(month.is_visible());
    ASSERT_EQ(month.Combo_mese.text(), "Gennaio ");
    month.Combo_anno.set_text("2024");

    month.Combo_mese.type("feb");
    EXPECT_EQ(month.Combo_mese.text(), "Gennaio ");
    EXPECT_EQ(month.Combo_mese.list_index(), 0);

    month.Combo_mese.user_select(0);
    month.OK_mese.click();
    EXPECT_EQ(read("Trofeo_Zenta/mese_verifica.dat"), "GENNAIO 2024\r\n");
    EXPECT_FALSE(month.is_visible());
    EXPECT_TRUE(dialogs.all_answered());
}

// Enter in the month window accepts the month, as its OK does.
TEST_F(ShellTest, EnterInTheMonthWindowAcceptsTheMonth) {
    make_installed_tree();
    EXPECT_FALSE(start());
    auto& month = app().month_window();
    month.Combo_anno.set_text("2024");
    month.Combo_anno.press_key(ui::keys::kReturn);
    EXPECT_FALSE(month.is_visible());
    EXPECT_EQ(read("Trofeo_Zenta/mese_verifica.dat"), "GENNAIO 2024\r\n");
    EXPECT_TRUE(dialogs.all_answered());
}
