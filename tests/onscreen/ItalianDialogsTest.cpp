// Qt's own boxes speak Italian as the program's do: the map's save dialog and every file dialog
// take Qt's Italian translations (Debian's qt6-translations-l10n, installed by scripts/deps.sh).
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>

#include "OnScreen.h"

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

}  // namespace
