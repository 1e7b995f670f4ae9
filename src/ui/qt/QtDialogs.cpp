// QtDialogs.cpp — message boxes, input boxes and file dialogs shown with Qt.
#include "ui/qt/QtDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QGridLayout>
#include <QSpacerItem>
#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

#include "base/Text.h"
#include "ui/qt/Presenter.h"
#include "ui/qt/Widgets.h"

namespace ui::qt {

std::string display_text(std::string_view text) {
    return base::to_utf8(base::replace_all(base::replace_all(text, "\r\n", "\n"), "\r", "\n"));
}

std::string file_system_path(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string qt_name_filters(std::string_view filter) {
    std::vector<std::string> parts;
    std::string_view rest = filter;
    while (true) {
        auto cut = rest.find('|');
        parts.emplace_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string label = parts[i].substr(0, parts[i].find('('));
        label = base::trim(base::replace_all(label, ")", ""));
        std::string pattern = base::replace_all(parts[i + 1], ";", " ");
        if (label.empty()) label = pattern;
        if (!out.empty()) out += ";;";
        out += label + " (" + pattern + ")";
    }
    return out;
}

namespace {

// Room on a title bar beside its text: the window icon and the close button, with margins.
constexpr int kTitleBarExtraPx = 120;
// A file dialog's size: its list shows names, sizes, Italian types and dates side by side, and it
// fits a 1366 x 768 screen.
constexpr int kFileDialogWidthPx = 860;
constexpr int kFileDialogHeightPx = 480;

QString title_or(std::string_view title, const std::string& fallback) {
    return QString::fromStdString(display_text(title.empty() ? std::string_view(fallback) : title));
}

// Changes made by code before the dialog are on the screen when it shows.
void flush_windows() {
    if (Presenter* p = Presenter::instance()) p->flush();
}

// The columns of a file dialog's list as the program's locale shows them: Qt's list takes sizes
// and dates from the machine's locale ("17 Dec 2026 18:57:24", cut by its column, on a machine set
// up in English) and calls a folder "Folder", a text its Italian translations lack.
class ItalianFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
            case 1:
                if (!files->isDir(file)) return QLocale().formattedDataSize(files->size(file));
                break;
            case 2:
                if (files->isDir(file)) return QStringLiteral("Cartella");
                break;
            case 3:
                return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
            default:
                break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt's own file dialog, in Italian whatever the desktop: a dialog of the desktop would speak its
// language. Its list is wide enough for the Italian types and dates, each column as wide as its
// texts (Qt's fixed widths cut "Documento di testo semplice" and "Dimensione").
void make_italian(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new ItalianFileColumns(&dialog));
    dialog.resize(std::max(dialog.width(), kFileDialogWidthPx), std::max(dialog.height(), kFileDialogHeightPx));
    if (auto* list = dialog.findChild<QTreeView*>())
        for (int column = 1; column <= 3; ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

}  // namespace

MsgResult QtDialogs::message(std::string_view text, MsgButtons buttons, MsgIcon icon, std::string_view title,
                             MsgDefault default_button) {
    flush_windows();
    QMessageBox box;
    box.setWindowTitle(title_or(title, m_title));
    box.setText(QString::fromStdString(display_text(text)));
    switch (icon) {
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // The program speaks Italian: its buttons too, as the Italian system's boxes did.
    const std::pair<QMessageBox::StandardButton, std::string> captions[] = {
        {QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Annulla"}, {QMessageBox::Yes, base::ansi("Sì")}, {QMessageBox::No, "No"}};
    for (const auto& [which, caption] : captions)
        if (QAbstractButton* b = box.button(which)) b->setText(qstr(caption));
    QList<QAbstractButton*> order;
    for (QMessageBox::StandardButton which : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (QAbstractButton* b = box.button(which)) order.push_back(b);
    int wanted = default_button == MsgDefault::Second ? 1 : default_button == MsgDefault::Third ? 2 : 0;
    if (wanted < order.size()) box.setDefaultButton(qobject_cast<QPushButton*>(order[wanted]));
    // A short text makes a narrow box whose title bar would cut its title (" finito"): the box is
    // at least as wide as the title, the title bar's icon and buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarExtraPx;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    int r = box.exec();
    switch (r) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Ok: return MsgResult::Ok;
        default:
            // Closed with ESC or the close box: the cancel button where there is one.
            return buttons == MsgButtons::Ok ? MsgResult::Ok
                   : buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
    }
}

std::optional<std::string> QtDialogs::input(std::string_view prompt, std::string_view title,
                                            std::string_view default_text) {
    flush_windows();
    QInputDialog box;
    box.setWindowTitle(title_or(title, m_title));
    box.setLabelText(QString::fromStdString(display_text(prompt)));
    box.setTextValue(qstr(default_text));
    box.setOkButtonText("OK");
    box.setCancelButtonText("Annulla");
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return cp1252(box.textValue());
}

std::optional<std::string> QtDialogs::open_file(const FileDialogOptions& o) {
    flush_windows();
    QFileDialog dialog(nullptr, title_or(o.title, m_title), qname(o.initial_folder));
    make_italian(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!o.filter.empty()) dialog.setNameFilter(QString::fromStdString(base::to_utf8(qt_name_filters(o.filter))));
    if (!o.file_name.empty() && o.file_name.find('*') == std::string::npos) dialog.selectFile(qstr(o.file_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return file_system_path(dialog.selectedFiles().front());
}

std::optional<std::string> QtDialogs::save_file(const FileDialogOptions& o) {
    flush_windows();
    QFileDialog dialog(nullptr, title_or(o.title, m_title), qname(o.initial_folder));
    make_italian(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!o.default_extension.empty()) dialog.setDefaultSuffix(qstr(o.default_extension));
    if (!o.filter.empty()) dialog.setNameFilter(QString::fromStdString(base::to_utf8(qt_name_filters(o.filter))));
    if (!o.file_name.empty()) dialog.selectFile(qstr(o.file_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return file_system_path(dialog.selectedFiles().front());
}

void QtDialogs::beep() { QApplication::beep(); }

}  // namespace ui::qt
