// The archive window's column heading stands over its columns: "Locator" over the locators of the
// rows (characters 13 to 18 of a record), as the heading's text was laid out for the form's
// proportional face, not for the rows' fixed-pitch one.
#include <QLabel>
#include <QListWidget>
#include <QStyle>

#include "OnScreen.h"
#include "checks/ArchiveWindow.h"
#include "checks/ChecksFixture.h"

namespace {

class ArchiveHeadingOnScreen : public checks_testing::ChecksTest {
protected:
    onscreen::Screen screen;
};

TEST_F(ArchiveHeadingOnScreen, LocatorStandsOverTheLocators) {
    checks::ChecksWindow& w = window();
    w.show();
    w.Vis_archivio->click();
    onscreen::settle();
    checks::ArchiveWindow& archive = app().archive_window();
    ASSERT_GT(archive.lista_archivio.count(), 0);
    auto* heading = qobject_cast<QLabel*>(screen.widget(archive.Label_intestazione));
    auto* list = qobject_cast<QListWidget*>(screen.widget(archive.lista_archivio));
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(list, nullptr);
    QWidget* client = screen.presenter.client_area(archive);
    const QString title = heading->text();
    const int word = title.indexOf("Locator");
    const int heading_x = heading->mapTo(client, heading->contentsRect().topLeft()).x() +
                          heading->fontMetrics().horizontalAdvance(title.left(word));
    const QString row = list->item(0)->text();
    const int text_left = list->visualItemRect(list->item(0)).left() + list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int row_x = list->viewport()->mapTo(client, QPoint(text_left, 0)).x() + list->fontMetrics().horizontalAdvance(row.left(12));
    EXPECT_NEAR(heading_x, row_x, list->fontMetrics().horizontalAdvance("W") / 2 + 2)
        << "\"Locator\" at " << heading_x << " px, the locators at " << row_x;
}

}  // namespace
