// Captions that fit their boxes: the forms were drawn for a narrow sans-serif face, and the presenter
// must show their texts whole in the boxes the forms give them (a wider face pushed the Excel window's
// help line and option captions out of their boxes).
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <optional>
#include <string>
#include <vector>

#include "OnScreen.h"
#include "excel/ExcelWindow.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/ShellFixture.h"

namespace {

// The width the widget's text needs against the width it has, for the kinds whose text must show whole.
struct Need {
    int needed = 0, available = 0;
};

std::optional<Need> text_need(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return Need{b->sizeHint().width(), b->width()};
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) return std::nullopt;
        return Need{l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()};
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text().isEmpty()) return std::nullopt;
        // The frame and the text margins of a line edit take a few pixels each side.
        return Need{e->fontMetrics().horizontalAdvance(e->text()) + 6, e->width()};
    }
    return std::nullopt;
}

class CaptionsFit : public shell_testing::ShellTest {
protected:
    // The named controls of the window whose text does not fit, with what they need.
    std::vector<std::string> overflowing(const ui::Window& window, const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const std::string& name : names) {
            ui::Control* c = window.find(name);
            if (!c) {
                out.push_back(name + ": no such control");
                continue;
            }
            QWidget* w = screen.widget(*c);
            if (!w) {
                out.push_back(name + ": not shown");
                continue;
            }
            if (auto need = text_need(w); need && need->needed > need->available)
                out.push_back(name + " needs " + std::to_string(need->needed) + " px, has " +
                              std::to_string(need->available));
        }
        return out;
    }
    onscreen::Screen screen;
};

TEST_F(CaptionsFit, TheExcelWindowShowsItsHelpLineAndItsChoicesWhole) {
    make_installed_tree("GENNAIO 2025");
    ASSERT_FALSE(start());
    app().month_window().Combo_anno.set_text("2025");
    app().month_window().OK_mese.click();
    app().config_window().Command2.click();
    dialogs.answer_message();  // the files of an empty contest are missing: said, and the window opens
    app().main_window().CLA_mese_excel_Click();
    excel::ExcelWindow& w = app().excel_window();
    onscreen::settle();
    EXPECT_EQ(overflowing(w, {"Label6", "SI_stat", "NO_stat", "SI_callarea", "NO_callarea", "Conferma_stat",
                              "LBL_titolo"}),
              std::vector<std::string>{});
    w.Conferma_stat.click();
    onscreen::settle();
    // The example of three sheets names them on its tabs.
    EXPECT_EQ(overflowing(w, {"Text1", "Text3", "Label1", "Label2", "Label3", "torna_casa", "Picture3_Foglio1",
                              "Picture3_Foglio2", "Picture3_Foglio3"}),
              std::vector<std::string>{});
}

TEST_F(CaptionsFit, TheOptionsSummaryShowsEveryLineWhole) {
    make_installed_tree("GENNAIO 2025");
    ASSERT_FALSE(start());
    app().month_window().Combo_anno.set_text("2025");
    app().month_window().OK_mese.click();
    onscreen::settle();
    std::vector<std::string> names;
    for (const ui::Control* c : app().config_window().controls())
        if (c->is_visible()) names.push_back(c->name());
    EXPECT_EQ(overflowing(app().config_window(), names), std::vector<std::string>{});
}

}  // namespace
