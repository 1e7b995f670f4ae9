// RecalcWindow.cpp — the recalculation window KVX2M_14_restore_1km: the received logs rewritten at one point per kilometre.
#include "prep/RecalcWindow.h"


#include "base/Files.h"
#include "base/Journal.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "prep/RecalcRun.h"
#include "shell/MainWindow.h"

namespace prep {
namespace {

constexpr std::uint32_t kRunAllowed = 0x0000FF00u;  // green
constexpr std::uint32_t kRunBlocked = 0x00FFFFFFu;  // white
constexpr std::uint32_t kAbortBack = 0x0080FFFFu;   // light yellow

// Place numbers of the folder change, quoted by its unexpected-error message.
constexpr int kPlaceLists = 10;
constexpr int kPlaceCount = 20;

// Folders the program must not be run from: a run there would mix the work folders.
constexpr std::string_view kUnsuitableFolders[] = {"Trofeo_Zenta", "03 Log da inserire", "File_log_esteri",
                                                   "02 Log ricalcolati"};

std::string e(std::string_view utf8) { return base::ansi(utf8); }

ui::Font sans(double size, bool bold = false) {
    ui::Font f;
    f.size = size;
    f.bold = bold;
    return f;
}

// The notice after a run; the 432 MHz window has one blank less before the quote.
std::string done_caption(const shell::BandProfile& p) {
    return e(p.is_432() ? "Esegui opzione 2  della lista del 'Menù di controllo'"
                        : "Esegui opzione 2  della lista del  'Menù di controllo'");
}

ui::Rect label1_place(const shell::BandProfile& p) {
    return p.is_432() ? ui::Rect{1365, 7350, 11295, 465} : ui::Rect{1230, 7350, 11850, 465};
}

}  // namespace

RecalcWindow::RecalcWindow(shell::App& app)
    : ui::Window(app.profile.window_name("14_restore_1km")),
      vb6drive(add<ui::DriveList>("vb6drive", {300, 60, 3495, 315})),
      vb6dir(add<ui::FolderList>("vb6dir", {195, 420, 3495, 5490})),
      Label11(add<ui::Label>("Label11", "File della Directory selezionata ", {4455, 60, 2850, 255})),
      num_file(add<ui::TextBox>("num_file", "0", {7365, 60, 675, 285})),
      vb6file(add<ui::FileList>("vb6file", {4410, 390, 3615, 5550})),
      Label10(add<ui::Label>("Label10", "Log_ricalcolati", {9300, 45, 3000, 255})),
      Text1(add<ui::TextBox>("Text1", "0", {12450, 15, 750, 300})),
      vb6file_dest(add<ui::FileList>("vb6file_dest", {9300, 360, 3975, 5550})),
      rinomina(add<ui::Button>("rinomina", "Ricalcola i log", {4680, 6090, 3135, 375})),
      Label1(add<ui::Label>("Label1", done_caption(app.profile), label1_place(app.profile))),
      torna_menu(add<ui::Button>("torna_menu", "&Esci", {13170, 7815, 1395, 375})),
      vb6dir2_nonesiste(add<ui::FolderList>("vb6dir2_nonesiste", {-20000, -20000, 1215, 1215})),
      m_app(app) {
    set_caption("O R V I K  Zenta - Ripristina 1 punto a KM");
    // 180 twips taller than designed, so that the exit button stands whole inside the frame.
    set_geometry({0, 0, 15255, 8790});
    set_centred(true);
    set_control_box(false);
    set_back_color(0x00E0E0E0u);

    vb6drive.set_enabled(false);
    vb6dir.set_enabled(false);
    vb6dir2_nonesiste.set_enabled(false);
    vb6dir2_nonesiste.hide();  // out of sight: it has no behaviour
    Label11.set_fore_color(ui::colors::kBlue);
    Label10.set_fore_color(ui::colors::kBlue);
    Label10.set_alignment(ui::Alignment::Center);
    num_file.set_alignment(ui::Alignment::Center);
    vb6file.set_pattern(geo::edi::kFilePattern);
    vb6file_dest.set_pattern(geo::edi::kFilePattern);
    rinomina.set_graphical(true);
    rinomina.set_font(sans(9.75));
    Label1.set_border(true);
    Label1.set_alignment(ui::Alignment::Center);
    Label1.set_font(sans(13.5));
    Label1.set_back_color(0x0080FF80u);
    Label1.hide();
    torna_menu.set_graphical(true);
    torna_menu.set_font(sans(9.75, true));
    torna_menu.set_back_color(0x008080FFu);

    vb6dir.on_change = [this] { vb6dir_Change(); };
    rinomina.on_click = [this] { rinomina_Click(); };
    torna_menu.on_click = [this] { torna_menu_Click(); };
}

void RecalcWindow::allow_run(bool allowed) {
    rinomina.set_enabled(allowed);
    rinomina.set_back_color(allowed ? kRunAllowed : kRunBlocked);
}

void RecalcWindow::Load() {
    try {
        vb6dir.set_path(m_app.recalc_folder());  // runs its Change
        if (vb6file.count() == 0) allow_run(false);
        vb6file_dest.set_path(m_app.recalculated_folder());
        if (vb6file_dest.count() >= 1) allow_run(false);
    } catch (const base::RunError& err) {
        // A work folder removed while the program runs: the window opens with the run blocked.
        allow_run(false);
        m_app.message(base::unexpected_error_message(err, 0, "     Contatta l' autore del software_",
                                                     m_app.shared.VersionDisplay));
    }
    set_caption("O R V I K  KVX  by qq0wqj   " + m_app.shared.VersionCaption + "   Ripristina 1 punto a KM   ");
}

void RecalcWindow::vb6dir_Change() {
    int place = kPlaceLists;
    try {
        vb6file.set_path(vb6dir.path());
        if (vb6file.count() >= 1) allow_run(true);
        vb6file_dest.set_path(m_app.recalculated_folder());
        if (vb6file_dest.count() >= 1) allow_run(false);
        place = kPlaceCount;
        m_app.shared.PrepFileCount = static_cast<std::size_t>(vb6file.count());
        const std::string path = vb6dir.path().string();
        for (std::string_view unsuitable : kUnsuitableFolders) {
            if (base::contains(path, unsuitable)) {
                allow_run(false);
                break;
            }
        }
        num_file.set_text(std::to_string(m_app.shared.PrepFileCount));
        if (vb6file.count() > 0) vb6file.set_list_index(0);
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, place, "     Contatta l' autore del software_",
                                                     m_app.shared.VersionDisplay));
    }
}

// num_file counts the logs the folder holds after each action: the screening moves the logs it
// refuses out of the folder, and a count that kept them would name logs no longer there.
void RecalcWindow::show_input_count() {
    vb6file.refresh_list();
    m_app.shared.PrepFileCount = static_cast<std::size_t>(vb6file.count());
    num_file.set_text(std::to_string(m_app.shared.PrepFileCount));
}

void RecalcWindow::abort_run(const std::string& file_name) {
    rinomina.set_enabled(false);
    Label1.set_caption("");
    Label1.set_back_color(kAbortBack);
    Label1.show();
    Label1.set_caption(" Procedura interrotta, esci e correggi/elimina il log di    " + base::name_text(file_name));
}

void RecalcWindow::rinomina_Click() {
    RecalcRunHooks hooks;
    hooks.PreCheck.select = [this](int i) { vb6file.set_list_index(i); };
    hooks.PreCheck.list_changed = [this] { show_input_count(); };
    hooks.count = [this] {
        vb6file.refresh_list();
        return vb6file.count();
    };
    hooks.select = [this](int i) {
        vb6file.set_list_index(i);
        return vb6file.file_name();
    };
    const RecalcRunResult run = RecalculateLogs(m_app, vb6dir.path(), m_app.recalculated_folder(), hooks);
    m_rewritten.clear();
    for (std::size_t i = 0; i < run.Rewritten.size() && i < run.Written.size(); ++i)
        m_rewritten.push_back({vb6dir.path() / run.Rewritten[i], m_app.recalculated_folder() / run.Written[i]});
    show_input_count();
    if (run.Outcome == RecalcRunOutcome::Aborted) {
        abort_run(run.FileName);
        return;
    }
    if (run.Outcome == RecalcRunOutcome::Stopped) return;

    vb6file_dest.set_path(m_app.recalculated_folder());
    Text1.set_text(std::to_string(vb6file_dest.count()));
    allow_run(false);
    m_app.message(" finito");
    RecalcRunCompleted = 1;
    Label1.show();
    ReportRefusedLogs(m_app, run);
    vb6file_dest.refresh_list();
    Text1.set_text(std::to_string(vb6file_dest.count()));
}

void RecalcWindow::torna_menu_Click() {
    // The received logs go only after a completed run, and only those whose content the run
    // rewrote whole into the next step (a refused one has its copy for review); a log that
    // cannot be deleted is passed over. A crash while they go is completed by the next start.
    if (RecalcRunCompleted == 1) {
        try {
            // A journal of this exit still there (one the start refused and that was not moved
            // away, or one the disk would not remove) is settled as the start settles it first:
            // never written over.
            complete_exit(recalc_exit_journal_path(m_app), m_app.recalc_folder(), {m_app.recalculated_folder()}, is_recalculated_copy);
            delete_copied_logs(recalc_exit_journal_path(m_app), m_rewritten);
        } catch (const ExitJournalLeft& err) {
            m_app.message(exit_journal_left_message(err));  // the logs deleted, the journal left
        } catch (const base::RunError& err) {
            if (err.is_foreign_journal()) {
                // Nothing deleted; the window stays, and its logs go once the journal is moved away.
                m_app.message(base::refused_journal_message(err, "premi di nuovo 'Esci'"));
                return;
            }
            m_app.message(base::write_failure_message(err));  // nothing deleted
        }
    }
    hide();
    shell::MainWindow& main = m_app.show_main_window();
    main.restore_1KM->set_checked(true);
    main.restore_1KM->set_enabled(false);
    if (shell::App::holds_file(m_app.recalculated_folder())) main.Rinomina_ita->set_enabled(true);
    if (shell::App::holds_file(m_app.recalc_folder())) {
        main.restore_1KM->set_checked(false);
        main.restore_1KM->set_enabled(true);
    }
}

}  // namespace prep
