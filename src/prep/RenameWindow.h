// RenameWindow.h — the rename window KVX2M_05_rin_ITA: the recalculated logs renamed into the category's scheme.
#pragma once

#include "shell/App.h"
#include "ui/Window.h"

namespace prep {

class RenameWindow final : public ui::Window {
public:
    explicit RenameWindow(shell::App& app);

private:
    shell::App& m_app;
};

}  // namespace prep
