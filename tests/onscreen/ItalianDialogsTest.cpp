// Qt's own boxes speak Italian as the program's do: the map's save dialog and every file dialog
// take Qt's Italian translations (Debian's qt6-translations-l10n, installed by scripts/deps.sh),
// and the program's file dialogs show the types, sizes and dates of their list in Italian.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <fstream>

#include "OnScreen.h"
#include "TempDir.h"
#include "ui/qt/QtDialogs.h"

namespace {

TEST(ItalianDialogs, TheSaveDialogSpeaksItalian) {
    onscreen::ensure_application();
    ASSERT_TRUE(ui::qt::load_italian_translations()) << "Qt's Italian translations are not installed";
    QFileDialog dialog(nullptr, "salva", QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    onscreen::settle();
    QStringList buttons, labels;
    for (QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons()) buttons << b->text().remove('&');
    for (QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text().remove('&');
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Annulla", "Salva"})) << buttons.join(", ").toStdString();
    EXPECT_TRUE(labels.contains("Nome del file:")) << labels.join(" | ").toStdString();
    dialog.hide();
}

// The list of the program's open and save dialogs: a folder's type reads "Cartella" (Qt's
// Italian translations lack it: "Folder"), a file's type, its size and every date are written
// the Italian way (the machine's locale wrote "17 Dec 2026 18:57:24", cut by its column), each
// whole in its column.
TEST(ItalianDialogs, TheFileListShowsTypesSizesAndDatesInItalian) {
    onscreen::ensure_application();
    ASSERT_TRUE(ui::qt::load_italian_translations()) << "Qt's Italian translations are not installed";
    testing_support::TempDir folder;
    std::filesystem::create_directory(folder.path() / "2IT");
    std::ofstream(folder.path() / "classifica.xlsx") << std::string(2000, 'x');
    ui::qt::QtDialogs dialogs{"orvik144"};
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QStringList folder_row, file_row;
        bool columns_fit = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* list = dialog->findChild<QTreeView*>();
            ASSERT_NE(list, nullptr);
            QAbstractItemModel* model = list->model();
            const QModelIndex root = list->rootIndex();
            EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 2; }, 5000));
            for (int r = 0; r < model->rowCount(root); ++r) {
                QStringList row;
                for (int c = 0; c < 4; ++c) row << model->index(r, c, root).data().toString();
                (row[0] == "2IT" ? folder_row : file_row) = row;
            }
            // Every size, type and date shows whole in its column.
            auto fit = [&] {
                for (int r = 0; r < model->rowCount(root); ++r)
                    for (int c = 1; c < 4; ++c)
                        if (list->header()->sectionSize(c) <
                            list->fontMetrics().horizontalAdvance(model->index(r, c, root).data().toString()) + 4)
                            return false;
                return true;
            };
            columns_fit = QTest::qWaitFor(fit, 2000);
            dialog->reject();
        });
        ui::FileDialogOptions options;
        options.initial_folder = folder.path().string();
        EXPECT_EQ(save ? dialogs.save_file(options) : dialogs.open_file(options), std::nullopt);
        ASSERT_EQ(folder_row.size(), 4);
        ASSERT_EQ(file_row.size(), 4);
        EXPECT_EQ(folder_row[2].toStdString(), "Cartella");
        EXPECT_EQ(file_row[2].toStdString(), "Foglio di calcolo Microsoft Excel");
        EXPECT_EQ(file_row[1].toStdString(), "1,95 KiB");
        const QRegularExpression italian_date(R"(^\d\d/\d\d/\d\d \d\d:\d\d$)");
        EXPECT_TRUE(italian_date.match(folder_row[3]).hasMatch()) << folder_row[3].toStdString();
        EXPECT_TRUE(italian_date.match(file_row[3]).hasMatch()) << file_row[3].toStdString();
        EXPECT_TRUE(columns_fit) << file_row.join(" | ").toStdString();
    }
}

}  // namespace
