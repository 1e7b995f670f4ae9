// MonthWindow.cpp — the month window and the two month routines of the main window.
#include "shell/MonthWindow.h"

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Replacement.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "records/FileRows.h"
#include "shell/CategoryContest.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthNames.h"

namespace shell {
namespace {

using ui::px;
std::string e(std::string_view utf8) { return base::ansi(utf8); }

}  // namespace

MonthWindow::MonthWindow(App& app)
    : ui::Window(app.profile.window_name("00_Mese")),
      Mese_jqv(add<ui::Frame>("Mese_jqv", "Inserisci il mese da controllare", {px(10), px(10), px(400), px(190)})),
      Label1(Mese_jqv.add<ui::Label>("Label1", "Seleziona il mese dello JQV da controllare", {px(10), px(25), px(380), px(18)})),
      Combo_anno(Mese_jqv.add<ui::ComboBox>("Combo_anno", {px(40), px(55), px(100), px(21)})),
      Combo_mese(Mese_jqv.add<ui::ComboBox>("Combo_mese", "Gennaio", {px(160), px(55), px(130), px(21)})),
      OK_mese(Mese_jqv.add<ui::Button>("OK_mese", "OK", {px(305), px(52), px(70), px(27)})),
      Label2(Mese_jqv.add<ui::Label>("Label2",
                                     e("Il programma è un continua evoluzione, l' errore è sempre in agguato. Segnala ogni problema. Grazie, insieme lo risolveremo."),
                                     {px(10), px(100), px(380), px(70)})),
      m_app(app),
      m_shared(app.shared) {
    set_caption("Zenta");
    set_geometry({0, 0, px(420), px(235)});
    set_centred(true);
    set_control_box(false);
    Mese_jqv.set_back_color(0x0080C0FFu);
    Label1.set_alignment(ui::Alignment::Center);
    Label1.set_transparent(true);
    Label2.set_alignment(ui::Alignment::Center);
    Label2.set_fore_color(ui::colors::kBlue);
    Label2.set_transparent(true);
    OK_mese.set_graphical(true);  // a coloured button face
    OK_mese.set_back_color(0x0080FF80u);
    int last_year = app.profile.is_432() ? 2026 : 2031;
    for (int y = 2020; y <= last_year; ++y) Combo_anno.add_item(std::to_string(y));
    for (std::string_view m : kMonthListItems) Combo_mese.add_item(m);
    OK_mese.on_click = [this] { OK_mese_Click(); };
    OK_mese.set_default(true);  // Enter accepts the month, from either box
    Combo_mese.on_change = [this] { Combo_mese_Change(); };
}

void MonthWindow::Load() {
    try {
        std::string today = m_app.platform.clock->short_date();
        m_shared.CurrentYearText = base::right(today, 4);
        Combo_anno.set_text(m_shared.CurrentYearText);
        if (!m_shared.MonthToCheck.empty()) {
            Combo_anno.set_text(base::right(m_shared.MonthToCheck, 4));
            m_shared.ContestYear = base::right(m_shared.MonthToCheck, 4);
        }
        fs::path file = base::resolve(m_app.data_folder(), "mese_verifica.dat");
        bool found = false;
        if (base::file_exists(file)) {
            // Its last line counts; the others are walked, not kept.
            base::for_each_line(
                file,
                [&](std::string_view line) {
                    m_shared.MonthToCheck = line;
                    return true;
                },
                records::rows_of(records::ProgramFile::MonthFile).rule);
            for (int i = 0; i < 12; ++i) {
                if (m_shared.MonthToCheck == std::string(kMonthNames[i]) + m_shared.ContestYear) {
                    m_stored_month = i;
                    m_shared.MonthNameText = std::string(kMonthNames[i]);
                    found = true;
                    break;
                }
            }
        } else {
            int i = month_index_of_date(today);
            if (i >= 0) {
                m_stored_month = i;
                m_shared.MonthNameText = std::string(kMonthNames[i]);
            }
        }
        (void)found;
        m_shared.ContestYear = base::right(m_shared.MonthToCheck, 4);
        Combo_mese.set_list_index(m_stored_month, ui::AllowCallback::No);
        m_shared.MonthToCheck = Combo_mese.text() + Combo_anno.text();
        set_caption(" Zenta " + m_shared.ContestYear);
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, 0, " FORM  load   Contatta l' autore del software_",
                                                     m_shared.VersionDisplay));
    }
}

void MonthWindow::Combo_mese_Change() {
    // Typing puts the box back on the month found at load.
    Combo_mese.set_list_index(m_stored_month, ui::AllowCallback::No);
}

void MonthWindow::OK_mese_Click() {
    m_shared.MonthNameText = base::upper(Combo_mese.text());
    m_shared.MonthToCheck = base::trim(m_shared.MonthNameText) + " " + Combo_anno.text();
    m_shared.ContestYear = Combo_anno.text();
    if (m_shared.MonthNameText != "GENNAIO ") {
        m_app.message(" Il contest Zenta si svolge solo a gennaio");
        return;
    }
    // The year comes from the list; a text typed into the year box must still be a year before
    // it goes into the month files and the category file names.
    if (normalized_contest_month(m_shared.MonthToCheck).empty()) {
        m_app.message(" Il contest Zenta si svolge solo a gennaio");
        return;
    }
    m_shared.AssignedMonthText = m_shared.MonthToCheck;
    m_shared.CategoryMonth = base::upper(m_shared.MonthToCheck);
    try {
        // A category folder that holds another contest's files (last year's) is not relabelled:
        // the manager is told to move them away, and the month files are written once the folder
        // is free, when the new contest's logs are read. Nothing else is refused for it.
        if (const std::optional<std::string> held = other_contest_in_category(m_app, m_shared.CategoryMonth)) {
            m_app.message(other_contest_message(m_app, *held, m_shared.CategoryMonth));
            m_shared.MonthFilesOwed = 1;
        } else {
            // Both month files or neither: a file that cannot be written leaves both as they were,
            // the month stays unassigned and the window stays for another try, the manager told
            // which file.
            WriteMonthFiles(m_app, m_shared.MonthToCheck, m_shared.MonthToCheck);
            m_shared.MonthFilesOwed = 0;
        }
        m_shared.MonthAssignedFlag = 1;
        m_app.main_window().set_caption(m_app.profile.CaptionTitle + m_shared.VersionCaption + "   " +
                                        m_shared.ContestNameText + m_shared.MonthToCheck);
    } catch (const base::RunError& err) {
        // A journal left that the program did not write: the month is chosen again once it is moved away.
        m_app.message(err.is_foreign_journal() ? base::refused_journal_message(err, month_files_way_on())
                                               : base::unexpected_error_message(err, 0, " FORM  OK   Contatta l' autore del software_",
                                                                                m_shared.VersionDisplay));
        return;
    }
    // Hand-over to the options.
    hide();
    set_enabled(false);
    auto& main = m_app.show_main_window();
    m_app.config_window().show(ui::ShowMode::Modeless, &main);
    ReadOptionsFile(m_app);
}

// --- the main window's month routines -------------------------------------------------------------

void MainWindow::ass_mese_Click() {
    if (m_shared.MonthAssignedFlag == 1) {
        m_app.message(e(" Attenzione il nome al mese dello Zenta è già stato assegnato") + base::CR + " il mese attuale " +
                      e("è") + "  " + m_shared.AssignedMonthText);
        return;
    }
    m_shared.MonthAssignedFlag = 0;
    std::string today = m_app.platform.clock->short_date();
    int i = month_index_of_date(today);
    m_shared.MonthNameText = std::string(kMonthNames[i < 0 ? 0 : i]) + base::right(today, 4);
    std::string month;
    for (;;) {
        auto answer = m_app.dialogs.input(" Scrivi il mese e anno del contest (es: MARZO " + m_shared.ContestYear + ") ",
                                          "Mese e anno Contest Zenta ", m_shared.MonthNameText);
        if (!answer || answer->empty()) continue;
        // The month names the category's files: only a month and a year are taken.
        month = normalized_contest_month(*answer);
        if (!month.empty()) break;
    }
    try {
        // As the month window's OK: a category folder that holds another contest's files is not
        // relabelled: the manager is told to move them away, and the month files are written once
        // the folder is free, when the new contest's logs are read; the program goes on with the
        // month given.
        if (const std::optional<std::string> held = other_contest_in_category(m_app, month)) {
            m_app.message(other_contest_message(m_app, *held, month));
            m_shared.MonthFilesOwed = 1;
        } else {
            base::rewrite_lines(base::resolve(m_app.category_folder(), "mese.dat"), {month});
            m_shared.MonthFilesOwed = 0;
        }
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, 0, "     Contatta l' autore del software_",
                                                     m_shared.VersionDisplay));
        return;
    }
    m_shared.CategoryMonth = month;
    m_shared.ContestYear = base::right(month, 4);
    m_shared.AssignedMonthText = m_shared.CategoryMonth;
    m_shared.MonthAssignedFlag = 1;
}

void MainWindow::AskMonthToCheck() {
    std::string today = m_app.platform.clock->short_date();
    m_shared.CurrentYearText = base::right(today, 4);
    int i = month_index_of_date(today);
    m_shared.MonthNameText = std::string(kMonthNames[i < 0 ? 0 : i]) + base::right(today, 4);
    for (;;) {
        auto answer = m_app.dialogs.input(" Scrivi il mese e anno da controllare (es: aprile " + m_shared.ContestYear + ")",
                                          "Mese e anno Contest Zenta ", m_shared.MonthNameText);
        if (!answer || answer->empty()) {
            m_app.message(" programma terminato ", ui::MsgButtons::Ok, ui::MsgIcon::Critical);
            m_app.terminate();
        }
        m_shared.MonthToCheck = base::upper(*answer);
        m_shared.ContestYear = base::right(*answer, 4);
        // A month that is not a month name and a year would name files: ask again.
        if (base::leading_number(m_shared.ContestYear) == 0 || normalized_contest_month(*answer).empty()) continue;
        m_shared.MonthToCheck = normalized_contest_month(*answer);
        break;
    }
    WriteMonthFiles(m_app, m_shared.MonthToCheck, m_shared.CategoryMonth);
}

// --- the month files --------------------------------------------------------------------------------

std::string month_files_way_on() { return "scegli di nuovo il mese del contest"; }

std::filesystem::path month_files_journal(const App& app) { return app.data_folder() / ".month-files.journal"; }

base::ReplacedName month_file_names(const App& app) {
    const std::string category_month =
        (base::resolve(app.category_folder(), "mese.dat")).lexically_relative(app.data_folder()).generic_string();
    return [category_month](std::string_view name) { return name == "mese_verifica.dat" || name == category_month; };
}

void WriteMonthFiles(const App& app, const std::string& month_to_check, const std::string& category_month) {
    const fs::path month_to_check_file = base::resolve(app.data_folder(), "mese_verifica.dat");
    const fs::path category_month_file = base::resolve(app.category_folder(), "mese.dat");
    // A month file that is none the program wrote is never written over: the manager is told.
    for (const fs::path& file : {month_to_check_file, category_month_file}) base::check_rows(file, records::rows_of(records::ProgramFile::MonthFile).rule);
    base::replace_files_by_journal({{month_to_check_file, base::join_lines({month_to_check})},
                                    {category_month_file, base::join_lines({category_month})}},
                                   month_files_journal(app), month_file_names(app));
}

bool CategoryFreeForTheContest(App& app) {
    Shared& s = app.shared;
    if (const std::optional<std::string> held = other_contest_in_category(app, s.CategoryMonth)) {
        app.message(other_contest_message(app, *held, s.CategoryMonth));
        return false;
    }
    if (s.MonthFilesOwed == 1) {
        WriteMonthFiles(app, s.MonthToCheck, s.CategoryMonth);
        s.MonthFilesOwed = 0;
    }
    return true;
}

}  // namespace shell
