// OnScreen.h — the Qt application and presenter for tests of the program's windows on the screen
// (offscreen platform).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/qt/Presenter.h"
#include "ui/qt/Run.h"

namespace onscreen {

// The screen of the tests: a laptop's 1366 x 768 at 96 dpi, the smallest the program must fit.
inline constexpr int kScreenWidth = 1366;
inline constexpr int kScreenHeight = 768;

inline void ensure_application() {
    if (QApplication::instance()) return;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::filesystem::path config;
    if (!platform || std::string(platform) == "offscreen") {
        config = std::filesystem::temp_directory_path() / ("orvik-onscreen-screen-" + std::to_string(getpid()) + ".json");
        std::ofstream(config) << R"({"windowFrameMargins": false, "screens": [{"name": "laptop", "x": 0, "y": 0, "width": )"
                              << kScreenWidth << R"(, "height": )" << kScreenHeight
                              << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    }
    static int argc = 1;
    static char name[] = "onscreen_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    if (!config.empty()) std::filesystem::remove(config);  // read by the platform as the application started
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

    // The window's controls in use and where the manager sees them: shown, enabled, each cut
    // to the part of the window on the screen (frames and lines are not controls one uses).
    std::vector<std::pair<const ui::Control*, QRect>> controls_in_use(const ui::Window& w) const {
        std::vector<std::pair<const ui::Control*, QRect>> out;
        const QWidget* client = presenter.client_area(w);
        if (!client) return out;
        const QWidget* view = client->parentWidget();
        const QRect in_view(view->mapToGlobal(QPoint(0, 0)), view->size());
        for (const ui::Control* c : w.controls()) {
            const QWidget* cw = widget(*c);
            if (!cw || !cw->isVisible() || !cw->isEnabled() || c->kind() == ui::ControlKind::Frame || c->kind() == ui::ControlKind::Line)
                continue;
            if (const QRect seen = QRect(cw->mapToGlobal(QPoint(0, 0)), cw->size()).intersected(in_view); !seen.isEmpty())
                out.emplace_back(c, seen);
        }
        return out;
    }
};

}  // namespace onscreen
