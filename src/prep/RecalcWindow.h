// RecalcWindow.h — the recalculation window KVX2M_14_restore_1km: the received logs rewritten at one point per kilometre.
//
// It lists the logs waiting in "01 Log da RICALCOLARE" and the rewritten ones in "02 Log
// ricalcolati", runs the screening and rewrite of every waiting log once (RecalculateLogs), and on
// leaving deletes the received logs of a completed run and opens step 2 on the main window.
#pragma once

#include <string>
#include <vector>

#include "prep/StepExits.h"
#include "shell/App.h"
#include "ui/Window.h"

namespace prep {

class RecalcWindow final : public ui::Window {
public:
    explicit RecalcWindow(shell::App& app);

    void vb6dir_Change();
    void rinomina_Click();
    void torna_menu_Click();

    // 1 once a run reached its end; the exit then deletes the received logs.
    int RecalcRunCompleted = 0;

    ui::DriveList& vb6drive;
    ui::FolderList& vb6dir;
    ui::Label& Label11;
    ui::TextBox& num_file;
    ui::FileList& vb6file;
    ui::Label& Label10;
    ui::TextBox& Text1;
    ui::FileList& vb6file_dest;
    ui::Button& rinomina;
    ui::Label& Label1;
    ui::Button& torna_menu;
    ui::FolderList& vb6dir2_nonesiste;

private:
    void Load() override;
    // The button's two states: green and enabled when a run may start, white and disabled when not.
    void allow_run(bool allowed);
    void abort_run(const std::string& file_name);
    // The input list read again from its folder and its count shown (a refused log leaves it).
    void show_input_count();

    shell::App& m_app;
    // The received logs the last run rewrote (exact names), each with its rewrite.
    std::vector<CopiedLog> m_rewritten;
};

}  // namespace prep
