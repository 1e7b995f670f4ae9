// RenameWindow.cpp — the rename window KVX2M_05_rin_ITA: the recalculated logs renamed into the category's scheme.
#include "prep/RenameWindow.h"


#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "prep/Renaming.h"
#include "shell/MainWindow.h"

namespace prep {
namespace {

constexpr ui::Color kLightYellow = ui::Color::rgb(0xFF, 0xFF, 0xC0);

// Folders the logs must not be renamed from.
constexpr std::string_view kUnsuitableFolders[] = {"Trofeo_Zenta", "03 Log da inserire", "File_log_esteri"};

ui::Font make_font(const char* name, double size, bool bold = false) { return {name, size, bold}; }

}  // namespace

RenameWindow::RenameWindow(shell::App& app)
    : ui::Window(app.profile.window_name("05_rin_ITA")),
      Label11(add<ui::Label>("Label11", "Directory ....   02_Log_ricalcolati", {60, 45, 2850, 255})),
      num_file(add<ui::TextBox>("num_file", "0", {2940, 30, 615, 285})),
      vb6file(add<ui::FileList>("vb6file", {30, 330, 3525, 3600})),
      Label1(add<ui::Label>("Label1", "File da rinominare", {45, 3930, 2000, 255})),
      Label8(add<ui::Label>("Label8", "Nome file corretti", {105, 4485, 1425, 255})),
      call_cambiati(add<ui::TextBox>("call_cambiati", "0", {1530, 4455, 1020, 285})),
      vb6drive(add<ui::DriveList>("vb6drive", {210, 5010, 2535, 315})),
      // Shorter than designed (2790), which ran below the window's edge; it has no behaviour.
      vb6dir(add<ui::FolderList>("vb6dir", {195, 5355, 2550, 2190})),
      File_rinom_ati(add<ui::FileList>("File_rinom_ati", {3600, 360, 3945, 3600})),
      rinomina(add<ui::Button>("rinomina", "rinomina i file", {4005, 5775, 3285, 375})),
      Label10(add<ui::Label>("Label10", "Directory     .....\\03_log_da_inserire", {7965, 45, 3300, 255})),
      List2(add<ui::ListBox>("List2", {7530, 330, 3915, 3570})),
      Label12(add<ui::Label>("Label12", "File con problemi dopo rinomina", {11730, 30, 3000, 255})),
      List1(add<ui::ListBox>("List1", {11475, 315, 3675, 3630})),
      Label3(add<ui::Label>("Label3",
                            "Attenzione alcuni file non sono stati convertiti. Controlla ci sono problemi nel file",
                            {11325, 4020, 3735, 375})),
      Label14(add<ui::Label>("Label14", "File in directory", {8715, 4725, 1290, 255})),
      Text1(add<ui::TextBox>("Text1", {10005, 4680, 855, 285})),
      Label27(add<ui::Label>("Label27", "letti", {11250, 5010, 700, 255})),
      file_letti(add<ui::TextBox>("file_letti", {11115, 4680, 900, 285})),
      Label28(add<ui::Label>("Label28", "rinominati", {12210, 5010, 900, 255})),
      file_rinominati(add<ui::TextBox>("file_rinominati", {12195, 4680, 855, 285})),
      Label15(add<ui::Label>("Label15", "Non validi", {13170, 5010, 900, 255})),
      file_nonvalidi(add<ui::TextBox>("file_nonvalidi", {13155, 4680, 735, 285})),
      Label5(add<ui::Label>("Label5", "doppi", {14130, 5010, 700, 255})),
      file_doppi(add<ui::TextBox>("file_doppi", {13995, 4680, 855, 285})),
      torna_menu(add<ui::Button>("torna_menu", "esci", {13920, 7170, 855, 375})),
      esci(add_menu("esci", "Esci")),
      m_app(app) {
    set_caption("O R V I K  Zenta - Rinomina file Italia");
    set_geometry({0, 0, 15270, 8340});
    set_centred(true);
    set_control_box(false);

    for (ui::Label* l : {&Label11, &Label10, &Label12}) l->set_fore_color(ui::colors::kBlue);
    // The captions whose size the layout leaves open stay on one line.
    for (ui::Label* l : {&Label11, &Label1, &Label8, &Label10, &Label12, &Label14, &Label27, &Label28, &Label15, &Label5})
        l->set_word_wrap(false);
    Label10.set_alignment(ui::Alignment::Center);
    Label12.set_alignment(ui::Alignment::Center);
    num_file.set_alignment(ui::Alignment::Center);
    vb6file.set_pattern(geo::edi::kFilePattern);
    vb6file.set_enabled(false);
    vb6drive.set_enabled(false);
    vb6dir.set_enabled(false);
    File_rinom_ati.set_pattern(geo::edi::kFilePattern);
    File_rinom_ati.set_back_color(kLightYellow);
    File_rinom_ati.set_fore_color(ui::colors::kBlue);
    rinomina.set_graphical(true);
    rinomina.set_back_color(ui::colors::kGreen);
    rinomina.set_font(make_font("MS Sans Serif", 9.75, true));
    List2.set_sorted(true);
    // The logs' names and their copies' names, as the file system gives them (List1 then shows a
    // copy's lines, which a logging program may have written in UTF-8 too).
    List1.set_holds_names(true);
    List2.set_holds_names(true);
    List1.set_font(make_font("Courier New", 8.25));
    Label3.set_back_color(kLightYellow);
    Label3.set_alignment(ui::Alignment::Center);
    Label3.hide();
    torna_menu.set_graphical(true);
    torna_menu.set_back_color(ui::colors::kRed);
    torna_menu.set_font(make_font("MS Sans Serif", 8.25, true));

    vb6dir.on_change = [this] { vb6dir_Change(); };
    rinomina.on_click = [this] { rinomina_Click(); };
    List2.on_click = [this] { List2_Click(); };
    esci.on_click = [this] { esci_Click(); };
    torna_menu.on_click = [this] { torna_menu_Click(); };
}

void RenameWindow::select_first() {
    if (vb6file.count() > 0) vb6file.set_list_index(0);
}

void RenameWindow::Load() {
    shell::Shared& shared = m_app.shared;
    try {
        rinomina.set_enabled(true);
        if (shared.RenameFlagA == 1) rinomina.hide();
        if (shared.RenameFlagB == 1) rinomina.show();
        File_rinom_ati.set_path(m_app.program_folder());
        if (shell::App::holds_file(m_app.input_folder())) {
            File_rinom_ati.show();
            File_rinom_ati.set_path(m_app.input_folder());
            File_rinom_ati.refresh_list();
        }
        vb6dir.set_path(m_app.recalculated_folder());  // runs its Change
        if (vb6file.count() == 0) rinomina.set_enabled(false);
        RenameSourceFolder = vb6dir.path();
        shared.PrepFileCount = static_cast<std::size_t>(vb6file.count());
        num_file.set_text(std::to_string(shared.PrepFileCount));
        select_first();
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, 0, "     Contatta l' autore del software_",
                                                     shared.VersionDisplay));
    }
}

void RenameWindow::vb6dir_Change() {
    shell::Shared& shared = m_app.shared;
    try {
        vb6file.set_path(vb6dir.path());
        shared.PrepFileCount = static_cast<std::size_t>(vb6file.count());
        const std::string path = vb6dir.path().string();
        bool unsuitable = false;
        for (std::string_view name : kUnsuitableFolders) unsuitable = unsuitable || base::contains(path, name);
        rinomina.set_enabled(!unsuitable && vb6file.count() > 0);
        RenameSourceFolder = vb6dir.path();
        num_file.set_text(std::to_string(shared.PrepFileCount));
        select_first();
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, 0, "     Contatta l' autore del software_",
                                                     shared.VersionDisplay));
    }
}

void RenameWindow::rinomina_Click() {
    file_nonvalidi.set_back_color(ui::colors::kWhite);
    Label3.hide();
    const RenameRun run = RenameLogs(m_app, RenameSourceFolder, vb6file.items(), [this](int i) {
        vb6file.set_list_index(i);
    });
    NewLogNames = run.NewLogNames;
    OldLogNames = run.OldLogNames;
    for (const std::string& p : run.Problems) List1.add_item(p);
    for (const std::string& c : run.Copies) List2.add_item(c);
    if (!run.Completed) return;  // stopped by an unexpected error: no counts, the button stays

    file_letti.set_text(std::to_string(run.Walked));
    file_rinominati.set_text(std::to_string(run.Copied));
    file_nonvalidi.set_text(std::to_string(run.Invalid()));
    file_doppi.set_text(std::to_string(run.Duplicates));
    Text1.set_text(std::to_string(List2.count()));
    call_cambiati.set_text(run.AffixRemovals ? std::to_string(*run.AffixRemovals) : std::string());
    if (run.Listed > 0 || run.Unnamed > 0) file_nonvalidi.set_back_color(ui::colors::kRed);
    Label3.set_visible(List1.count() > 0);
    rinomina.set_enabled(false);
    m_copied_logs = run.CopiedLogs;
    m_app.shared.RenameCompleted = 1;
}

void RenameWindow::List2_Click() {
    Label3.hide();
    List1.clear();
    if (List2.list_index() < 0) return;
    // The copy may have been moved away outside the program: the list then stays empty.
    const std::filesystem::path copy =
        base::resolve(m_app.input_folder(), base::safe_component(List2.item(List2.list_index())));
    // Its rows, within the bound of a received log: a copy padded with line ends since costs its
    // rows (a string for each line end took gigabytes), a larger one is told and not shown.
    try {
        for (const std::string& line : base::read_received_rows(copy)) List1.add_item(line);
    } catch (const base::RunError& err) {
        if (!err.too_large_path().empty())
            m_app.message(" il file " + base::name_text(err.too_large_path()) + base::ansi(" è troppo grande per essere un log del contest:") +
                          " non viene mostrato");
    }
}

void RenameWindow::esci_Click() {
    // After a completed run the menu's exit is the button's: a window left with its logs both in
    // "02" and, renamed, in "03" would have step 3 read them while step 2 stayed open on them.
    if (m_app.shared.RenameCompleted == 1) {
        torna_menu_Click();
        return;
    }
    set_enabled(false);
    hide();
    m_app.show_main_window();
}

void RenameWindow::torna_menu_Click() {
    shell::Shared& shared = m_app.shared;
    shell::MainWindow& main = m_app.main_window();
    shared.RenameFlagA = 0;
    shared.RenameFlagB = 0;
    if (shared.RenameCompleted == 1) {
        // Only the logs that were copied out: a log that got no copy stays for the manager. A log
        // that cannot be deleted is passed over; a crash while they go is completed by the next
        // start.
        std::vector<CopiedLog> copied;
        for (const std::string& name : base::list_files(m_app.recalculated_folder(), geo::edi::kFilePattern)) {
            const auto it = m_copied_logs.find(name);
            if (it != m_copied_logs.end()) copied.push_back({m_app.recalculated_folder() / name, it->second});
        }
        try {
            // A journal of this exit still there (one the start refused and that was not moved
            // away, or one the disk would not remove) is settled as the start settles it first:
            // never written over.
            complete_exit(rename_exit_journal_path(m_app), m_app.recalculated_folder(), {m_app.input_folder(), m_app.review_folder()},
                          is_renamed_copy);
            delete_copied_logs(rename_exit_journal_path(m_app), copied);
        } catch (const ExitJournalLeft& err) {
            m_app.message(exit_journal_left_message(err));  // the logs deleted, the journal left
        } catch (const base::RunError& err) {
            if (err.is_foreign_journal()) {
                // Nothing deleted; the window stays, and its logs go once the journal is moved away.
                m_app.message(base::refused_journal_message(err, "premi di nuovo 'esci'"));
                return;
            }
            m_app.message(base::write_failure_message(err));  // nothing deleted
        }
        main.Rinomina_ita->set_checked(true);
        main.Rinomina_ita->set_enabled(false);
        main.restore_1KM->set_checked(true);
        main.restore_1KM->set_enabled(false);
        main.Inserire_log->set_enabled(true);
        main.Inserire_log->set_checked(false);
    }
    // The window leaves the screen: left behind the main window, its lists named logs that the
    // exit had just moved on, and its controls stayed live.
    set_enabled(false);
    hide();
    m_app.show_main_window();
    if (!shell::App::holds_file(m_app.input_folder())) return;
    // The main window ready to read the logs.
    main.visualizza_caselle();
    try {
        main.File1.refresh_list();
    } catch (const base::RunError&) {
        return;  // the input folder went away: the handler ends without a message
    }
    shared.InputLogCount = static_cast<std::size_t>(main.File1.count());
    main.num_file2.set_text(std::to_string(shared.InputLogCount));
    main.File1.show();
    main.turbo.set_value(0);
    main.info_turbo.hide();
    main.Inserimento_OK.hide();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&main.Ins_auto, &main.Check_AUT_entry, &main.turbo})
        c->show();
    main.info_turbo.hide();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&main.Text3, &main.num_file2, &main.caricaedi}) c->show();
}

}  // namespace prep
