// MonthWindow.h — the month window KVX2M_00_Mese: the contest month (January only) and its year,
// written to the two month files, then the hand-over to the options.
#pragma once

#include "base/Replacement.h"
#include "shell/App.h"
#include "ui/Window.h"

namespace shell {

class MonthWindow final : public ui::Window {
public:
    explicit MonthWindow(App& app);

    void OK_mese_Click();
    void Combo_mese_Change();

    ui::Frame& Mese_jqv;
    ui::Label& Label1;
    ui::ComboBox& Combo_anno;
    ui::ComboBox& Combo_mese;
    ui::Button& OK_mese;
    ui::Label& Label2;

private:
    void Load() override;
    App& m_app;
    Shared& m_shared;
    int m_stored_month = 0;  // the month found when the window was loaded, 0 = January
};

// The two month files written together, "mese_verifica.dat" of the contest data folder (the month
// to check) and "mese.dat" of the category folder (the category month): through a journal of the
// data folder (base::replace_files_by_journal), so that a crash leaves both as they were or both
// written, and the next start finishes what the journal says. RunError as the replacement.
std::filesystem::path month_files_journal(const App& app);
// The files that journal is of, by the names it gives them: "mese_verifica.dat" of the contest data
// folder and the category's "mese.dat" (a journal naming any other file is refused at the start).
base::ReplacedName month_file_names(const App& app);
void WriteMonthFiles(const App& app, const std::string& month_to_check, const std::string& category_month);
// The way on once a month-files journal that the program did not write is moved away: the month again.
std::string month_files_way_on();

// Before the logs of the contest are read into the category folder: false, the manager told, while
// the folder holds another contest's files (shell/CategoryContest.h); otherwise the month files
// owed by a month chosen over such a folder are written (RunError as WriteMonthFiles) and true.
bool CategoryFreeForTheContest(App& app);

// The options reading at the end of the month window's OK: the options file into the eight
// texts, the summary window and the checks window's menu marks; shows the summary window.
void ReadOptionsFile(App& app);

}  // namespace shell
