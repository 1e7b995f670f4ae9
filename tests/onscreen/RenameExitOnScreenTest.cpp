// The rename window's two exits on the screen: after a run, its button "esci" and its menu
// "Esci" both take the window off the screen and show the main window ready for step 3 (the
// button left the window on the screen under the main one, its lists naming logs that the exit
// had just moved and its buttons live; the menu left the logs in two folders with step 3 closed).
#include "OnScreen.h"
#include "prep/PrepFixture.h"
#include "prep/RenameWindow.h"

namespace {

using namespace prep_testing;

class RenameExitOnScreen : public PrepTest {
protected:
    // Step 2 run on one recalculated log, then left by its button or its menu.
    void run_and_leave(bool by_menu) {
        drop(kRecalculatedFolder, "a.edi",
             crlf(edi_log("PCall=QQ1ABC", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}, "[END; recalculated for KVX][END;]")));
        start_program();
        shell::MainWindow& main = app().main_window();
        main.Rinomina_ita->click();
        prep::RenameWindow& w = app().rename_window();
        onscreen::settle();
        ASSERT_TRUE(screen.top(w)->isVisible());
        w.rinomina.click();
        onscreen::settle();
        if (by_menu) w.esci.click();
        else w.torna_menu.click();
        onscreen::settle();
        EXPECT_FALSE(screen.top(w)->isVisible());
        EXPECT_TRUE(screen.top(main)->isVisible());
        EXPECT_TRUE(screen.widget(main.caricaedi)->isVisible());
        EXPECT_TRUE(main.Inserire_log->is_enabled());
        EXPECT_EQ(files_in(kRecalculatedFolder), std::vector<std::string>{});
        EXPECT_EQ(files_in(kInputFolder), std::vector<std::string>{"2IT_QQ1ABC.edi"});
    }
    onscreen::Screen screen;
};

TEST_F(RenameExitOnScreen, TheButtonAfterARunTakesTheWindowOffTheScreen) { run_and_leave(false); }

TEST_F(RenameExitOnScreen, TheMenuAfterARunLeavesAsTheButtonDoes) { run_and_leave(true); }

}  // namespace
