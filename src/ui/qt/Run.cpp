// Run.cpp — the programs' entry point into the event loop, and the end of the process.
#include "ui/qt/Run.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QPixmap>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#include "ui/qt/Presenter.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/Widgets.h"

namespace ui::qt {

int run(int argc, char** argv, std::string_view title, const std::function<void(Dialogs&)>& start) {
    static int s_argc;
    s_argc = argc;
    QApplication app(s_argc, argv);
    if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
    QApplication::setQuitOnLastWindowClosed(false);  // the program ends through its own exits
    load_italian_translations();
    Presenter presenter;
    QtDialogs dialogs{std::string(title)};
    start(dialogs);
    presenter.flush();
    return QApplication::exec();
}

bool load_italian_translations() {
    // The locale of the program's texts: Qt's dialogs write dates, sizes and file types with it.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    static QPointer<QTranslator> installed;
    if (installed) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Italian, QLocale::Italy), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    installed = t;
    return true;
}

void set_program_icon(const Raster& icon) {
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(to_qimage(icon))));
}

void end_process(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

void collect_pending_input() {
    Presenter* p = Presenter::instance();
    if (!p || !QCoreApplication::instance()) return;
    bool was = p->input_blocked();
    p->set_input_blocked(true);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    p->set_input_blocked(was);
}

}  // namespace ui::qt
