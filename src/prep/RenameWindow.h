// RenameWindow.h — the rename window KVX2M_05_rin_ITA: the recalculated logs renamed into the category's scheme.
//
// It lists the recalculated logs of "02 Log ricalcolati", runs the renaming once (RenameLogs),
// shows the problem list, the copies made into "03 Log da inserire" and the counts, shows the
// lines of a copy on request, and hands back to the main window: through its button after a
// completed run with the clean-up of the logs that were copied (its menu after a run does the
// same; before a run the menu leaves the folders alone), the window leaving the screen.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "prep/StepExits.h"
#include "shell/App.h"
#include "ui/Window.h"

namespace prep {

class RenameWindow final : public ui::Window {
public:
    explicit RenameWindow(shell::App& app);

    void vb6dir_Change();
    void rinomina_Click();
    void List2_Click();
    void esci_Click();
    void torna_menu_Click();

    // The folder of vb6dir when it was last set: the source of the copies.
    std::filesystem::path RenameSourceFolder;
    // The run's names by list index.
    std::vector<std::string> NewLogNames;
    std::vector<std::string> OldLogNames;

    ui::Label& Label11;
    ui::TextBox& num_file;
    ui::FileList& vb6file;
    ui::Label& Label1;
    ui::Label& Label8;
    ui::TextBox& call_cambiati;
    ui::DriveList& vb6drive;
    ui::FolderList& vb6dir;
    ui::FileList& File_rinom_ati;
    ui::Button& rinomina;
    ui::Label& Label10;
    ui::ListBox& List2;
    ui::Label& Label12;
    ui::ListBox& List1;
    ui::Label& Label3;
    ui::Label& Label14;
    ui::TextBox& Text1;
    ui::Label& Label27;
    ui::TextBox& file_letti;
    ui::Label& Label28;
    ui::TextBox& file_rinominati;
    ui::Label& Label15;
    ui::TextBox& file_nonvalidi;
    ui::Label& Label5;
    ui::TextBox& file_doppi;
    ui::Button& torna_menu;
    ui::MenuItem& esci;

private:
    void Load() override;
    // Selects the first entry of vb6file; an empty list is passed over.
    void select_first();

    shell::App& m_app;
    // The recalculated logs that got a copy in the input or review folder in the completed run:
    // the only ones the exit deletes.
    std::map<std::string, std::filesystem::path> m_copied_logs;
};

}  // namespace prep
