// StatisticsWindow.h — the statistics window KVX2M_09_statistica: the category's contest
// statistics and the statistics text file the workbook reads.
#pragma once

#include "shell/App.h"
#include "ui/Window.h"

namespace stats {

class StatisticsWindow final : public ui::Window {
public:
    explicit StatisticsWindow(shell::App& app);

    // The Click of "Calcola": computes the statistics and writes the statistics file.
    void calcola_qso_Click();
    // Leaving the window shows the main window again.
    void esci_Click();

    ui::Button& calcola_qso;
    ui::Button& esci;

private:
    shell::App& m_app;
};

}  // namespace stats
