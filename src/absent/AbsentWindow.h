// AbsentWindow.h — the absent-stations window KVX2M_10_assenti: the calls that entrants worked but
// that sent no log.
#pragma once

#include "shell/App.h"
#include "ui/Window.h"

namespace absent {

class AbsentWindow final : public ui::Window {
public:
    explicit AbsentWindow(shell::App& app);

    void Esci_Click();

    ui::Button& Esci;

private:
    shell::App& m_app;
};

}  // namespace absent
