// The ranking list after a load, as the manager sees it: the first unchecked row selected with the
// three rows below it in view, the list scrolled no further than that; the file's header line
// fixed above the rows whatever row is selected or scrolled to (the list's item 0 all the same);
// and, when every station is checked, no row selected and the list at its top.
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "OnScreen.h"
#include "checks/ChecksFixture.h"
#include "records/CategoryFileNames.h"
#include "ui/qt/Widgets.h"

namespace {

class RankingListOnScreen : public checks_testing::ChecksTest {
protected:
    // The window with a ranking of 60 stations loaded, the first `checked` of them checked.
    ui::qt::ListWidget* loaded(int checked) {
        std::vector<std::string> rows = {std::string(records::RankingHeader)};
        for (int i = 1; i <= 60; ++i) {
            std::string row = checks_testing::ranking_row("QQ" + std::to_string(100 + i));
            if (i <= checked) row = records::RankingLine::rebuild(row, 0, 0, 1000, 10, ' ');
            rows.push_back(row);
        }
        write_lines(category(records::ranking_file_name("2IT", records::ranking_file_stem(shell::profile_144(), "GENNAIO 2026"))), rows);
        checks::ChecksWindow& w = window();
        w.show();
        if (!w.Frame1.is_visible()) w.elenco.click();  // the chooser again
        w.Option3.click();
        onscreen::settle();
        auto* l = dynamic_cast<ui::qt::ListWidget*>(screen.widget(w.listacall_banda));
        EXPECT_NE(l, nullptr);
        if (l) {
            EXPECT_EQ(l->count(), 61);
        }
        return l;
    }
    onscreen::Screen screen;
};

bool row_in_view(QListWidget* l, int row) {
    return l->viewport()->rect().contains(l->visualItemRect(l->item(row)));
}

// The header line stands above the rows, on the screen, whole and not covered by a row.
void expect_heading_in_view(ui::qt::ListWidget* l) {
    QWidget* h = l->heading();
    ASSERT_TRUE(h->isVisible());
    EXPECT_TRUE(l->isRowHidden(0)) << "the header line is not a row that scrolls";
    EXPECT_EQ(h->geometry().bottom() + 1, l->viewport()->geometry().top()) << "right above the rows";
    EXPECT_TRUE(l->rect().contains(h->geometry()));
    EXPECT_GE(h->height(), l->fontMetrics().height());
    EXPECT_GE(h->width() + l->horizontalScrollBar()->maximum(), l->fontMetrics().horizontalAdvance(l->item(0)->text()));
}

TEST_F(RankingListOnScreen, TheLoadShowsTheFirstUncheckedRowWithThreeBelowUnderTheHeaderLine) {
    struct Case {
        int checked;  // the first unchecked row is the next (the header is item 0)
        std::vector<int> in_view;
    };
    for (const Case& c : {Case{0, {1, 4}}, Case{39, {40, 43}}, Case{59, {60}}}) {
        SCOPED_TRACE(c.checked);
        ui::qt::ListWidget* l = loaded(c.checked);
        ASSERT_NE(l, nullptr);
        const int wanted = c.checked + 4 > 61 ? 60 : c.checked + 1;  // among the last three: the last
        EXPECT_EQ(l->currentRow(), wanted);
        EXPECT_EQ(window().listacall_banda.list_index(), wanted) << "the model's index is the widget's row";
        EXPECT_EQ(window().listacall_banda.text(), l->item(wanted)->text().toStdString());
        for (int r : c.in_view) EXPECT_TRUE(row_in_view(l, r)) << "row " << r << " out of view";
        expect_heading_in_view(l);
    }
}

TEST_F(RankingListOnScreen, EveryStationCheckedSelectsNothingAndShowsTheTop) {
    ui::qt::ListWidget* l = loaded(60);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(window().listacall_banda.list_index(), -1);
    EXPECT_TRUE(l->selectedItems().isEmpty());
    EXPECT_EQ(l->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(row_in_view(l, 1));
    expect_heading_in_view(l);
}

TEST_F(RankingListOnScreen, TheKeysAndTheMouseReachTheRowsButNeverTheHeaderLine) {
    ui::qt::ListWidget* l = loaded(0);
    ASSERT_NE(l, nullptr);
    checks::ChecksWindow& w = window();
    // Up from the first row stays on it; the header line is never selected.
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Up);
    onscreen::settle();
    EXPECT_EQ(w.listacall_banda.list_index(), 1);
    QTest::mouseClick(l->heading(), Qt::LeftButton, {}, l->heading()->rect().center());
    onscreen::settle();
    EXPECT_EQ(w.listacall_banda.list_index(), 1);
    // The last row, scrolled to by the keys: the header line stays where it was, above it.
    QTest::keyClick(l, Qt::Key_End);
    onscreen::settle();
    EXPECT_EQ(w.listacall_banda.list_index(), 60);
    EXPECT_GT(l->verticalScrollBar()->value(), 0);
    expect_heading_in_view(l);
    // A click on a row selects that row of the model.
    const QRect r = l->visualItemRect(l->item(58));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    onscreen::settle();
    EXPECT_EQ(w.listacall_banda.list_index(), 58);
    EXPECT_EQ(records::RankingLine::call(w.listacall_banda.text()), "QQ158");
}

// In the ranking-only view the manager selects a station, chooses "Cancella un Log", and clicks
// the same row again: that click asks to delete the row's log, as a click on any other row does
// (Qt tells no change of row for it).
TEST_F(RankingListOnScreen, AfterCancellaUnLogAClickOnTheSelectedRowAsksToDeleteItsLog) {
    ASSERT_NE(loaded(0), nullptr);
    checks::ChecksWindow& w = window();
    w.Visualizza_solo_classifica->click();
    onscreen::settle();
    auto* view = dynamic_cast<ui::qt::ListWidget*>(screen.widget(w.visualizza_classifica));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->count(), 61);
    const auto click_row = [&](int row) {
        view->scrollToItem(view->item(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(row)).center());
        onscreen::settle();
    };
    click_row(3);  // deletion not enabled: the click only selects
    ASSERT_EQ(w.visualizza_classifica.list_index(), 3);
    EXPECT_TRUE(dialogs.messages().empty());
    dialogs.answer_message();
    w.Cancella_log->click();
    dialogs.answer_message(ui::MsgResult::No);  // the first of the three questions, answered No
    click_row(3);
    EXPECT_TRUE(dialogs.all_answered()) << "the click on the selected row asked nothing";
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_TRUE(base::contains(dialogs.messages().back(), "Log da cancellare: QQ103")) << dialogs.messages().back();
    // A click on another row asks for that row's log.
    dialogs.answer_message(ui::MsgResult::No);
    click_row(5);
    EXPECT_TRUE(base::contains(dialogs.messages().back(), "Log da cancellare: QQ105")) << dialogs.messages().back();
}

}  // namespace
