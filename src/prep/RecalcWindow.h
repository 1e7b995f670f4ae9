// RecalcWindow.h — the recalculation window KVX2M_14_restore_1km: the received logs rewritten at one point per kilometre.
#pragma once

#include "shell/App.h"
#include "ui/Window.h"

namespace prep {

class RecalcWindow final : public ui::Window {
public:
    explicit RecalcWindow(shell::App& app);

private:
    shell::App& m_app;
};

}  // namespace prep
