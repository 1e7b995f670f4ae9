// OnScreen.h — the Qt application and presenter for tests of the program's windows on the screen
// (offscreen platform).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "ui/qt/Presenter.h"
#include "ui/qt/Run.h"

namespace onscreen {

inline void ensure_application() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "onscreen_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Lets the event loop run what is queued (deferred flushes).
inline void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A presenter for the life of one test; made before the program shows its first window, after
// the application (the presenter installs its event filter on the application).
struct Screen {
    struct Application {
        Application() { ensure_application(); }
    };
    ~Screen() { ui::qt::set_escape_hook(nullptr); }
    Application application;
    ui::qt::Presenter presenter;
    QWidget* top(const ui::Window& w) const { return presenter.top_level(w); }
    QWidget* widget(const ui::Control& c) const { return presenter.widget(c); }
};

}  // namespace onscreen
