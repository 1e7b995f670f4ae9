// ArchiveWindow.h — the call-archive window (KVX2M_19_Archivio, KVX70_18_Archivio): the records of the call archive file.
#pragma once

#include "shell/App.h"
#include "ui/Window.h"

namespace checks {

class ArchiveWindow final : public ui::Window {
public:
    explicit ArchiveWindow(shell::App& app);

private:
    shell::App& m_app;
};

}  // namespace checks
