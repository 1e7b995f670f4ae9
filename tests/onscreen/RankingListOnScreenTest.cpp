// The ranking list after a load, as the manager sees it: the first unchecked row selected with the
// three rows below it in view, and the list scrolled no further than that, so the header line
// stays in view while those rows fit below it.
#include <QListWidget>

#include "OnScreen.h"
#include "checks/ChecksFixture.h"
#include "records/CategoryFileNames.h"

namespace {

class RankingListOnScreen : public checks_testing::ChecksTest {
protected:
    onscreen::Screen screen;
};

bool row_in_view(QListWidget* l, int row) {
    return l->viewport()->rect().contains(l->visualItemRect(l->item(row)));
}

TEST_F(RankingListOnScreen, TheLoadShowsTheFirstUncheckedRowWithThreeBelowAndNoFurther) {
    struct Case {
        int first_unchecked;  // the list's row (the header is row 0)
        std::vector<int> in_view;
    };
    for (const Case& c : {Case{1, {0, 1, 4}}, Case{40, {40, 43}}}) {
        SCOPED_TRACE(c.first_unchecked);
        std::vector<std::string> rows = {std::string(records::RankingHeader)};
        for (int i = 1; i <= 60; ++i) {
            std::string row = checks_testing::ranking_row("QQ" + std::to_string(100 + i));
            if (i < c.first_unchecked) row = records::RankingLine::rebuild(row, 0, 0, 1000, 10, ' ');
            rows.push_back(row);
        }
        write_lines(category(records::ranking_file_name("2IT", records::ranking_file_stem(shell::profile_144(), "GENNAIO 2026"))), rows);
        checks::ChecksWindow& w = window();
        w.show();
        if (!w.Frame1.is_visible()) w.elenco.click();  // the chooser again
        w.Option3.click();
        onscreen::settle();
        auto* l = qobject_cast<QListWidget*>(screen.widget(w.listacall_banda));
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->count(), 61);
        EXPECT_EQ(l->currentRow(), c.first_unchecked);
        for (int r : c.in_view) EXPECT_TRUE(row_in_view(l, r)) << "row " << r << " out of view";
    }
}

}  // namespace
