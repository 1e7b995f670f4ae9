// ArchiveWindow.h — the call-archive window (KVX2M_19_Archivio, KVX70_18_Archivio): the records of
// the call archive file, their count and a search in them.
#pragma once

#include "shell/App.h"
#include "ui/Controls.h"
#include "ui/Lists.h"
#include "ui/Window.h"

namespace checks {

class ArchiveWindow final : public ui::Window {
public:
    explicit ArchiveWindow(shell::App& app);

    void cerca_Click();
    void Command1_Click();

    ui::Frame& Frame_archivio;
    ui::Button& Command1;
    ui::Label& Label_intestazione;
    ui::ListBox& lista_archivio;
    ui::Label& Label_totale;
    ui::TextBox& tot_in_archivio;
    ui::Label& Label_p;
    ui::Label& Label_l;
    ui::Button& cerca;
    ui::ListBox& Lista_trovati;

private:
    shell::App& m_app;
};

}  // namespace checks
