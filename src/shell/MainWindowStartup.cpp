// MainWindowStartup.cpp — the start-up sequence that the main window's Load runs, with its
// environment checks and the new-version notice.
//
// Every step carries the place number of the original sequence; one handler decides by the pair
// (error number, place number) where the sequence goes on, and the unexpected-error message
// quotes the place.
#include <chrono>
#include <functional>
#include <optional>

#include "archive/ConfirmedCallDatabase.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "prep/StepExits.h"
#include "ranking/BandRanking.h"
#include "records/FileRows.h"
#include "shell/CrashRecovery.h"
#include "shell/InfoWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"

namespace shell {
namespace {

using base::CR;
using base::RunError;

// The place of the month-mismatch rule in the start-up sequence.
constexpr int kPlaceMonthMismatch = 470;

// Thrown to stop the sequence after the unexpected-error message.
struct SequenceStopped {};

std::string e(std::string_view utf8) { return base::ansi(utf8); }

// The rows of a file into a table from entry 1, at most `limit`: one more is error 9, raised
// before the rows are made and naming the file; the table is then left empty. Empty lines are no
// rows, as for every other reader of the program's files: a file padded with line ends is read
// for its rows (it used to stop the start-up, steps 4 and 7 left disabled, until the manager
// took the line ends out by hand).
void load_table(const fs::path& file, base::Table<std::string>& table, std::size_t limit, const base::RowRule& rule) {
    table.clear();
    for (auto& line : base::read_rows(file, limit, 0, rule)) table.push(std::move(line));
}
// A category file's table, by the rows of its kind (records/FileRows.h).
void load_table(const fs::path& file, base::Table<std::string>& table, const records::FileRows& rows) {
    load_table(file, table, rows.most_rows, rows.rule);
}

}  // namespace

// --- the sequence -----------------------------------------------------------------------------

void MainWindow::run_startup() {
    int data_folder_existed = 0;
    bool month_mismatch = false;

    // The handler of the sequence: runs one statement, and decides by (error, place) what follows.
    // Returns false when the statement failed and the caller must skip what depends on it.
    auto step = [&](int line, auto&& statement) -> bool {
        try {
            statement();
            return true;
        } catch (const RunError& err) {
            int n = err.number();
            if (line == 14) return false;
            if (line == 15) {
                m_app.message(" Attenzione, il programma non riesce trovare " + std::string(1, CR) +
                              " il numero di versione di excel." + CR + e(" Probabilmente excel è stato distallato oppure ") +
                              CR + e(" qualche DLL è stata cancellata. ") + CR + " Il programma prosegue ma non sar" +
                              e("à") + " possibile " + CR + " esportare le classifiche in formato excel");
                m_shared.ExcelMajorVersion = 0;
                return false;
            }
            if (n == base::kFileNotFound && line == 13240) {
                if (data_folder_existed == 0) {
                    refresh();
                    m_app.message(e(" ATTENZIONE,  questa sembra essere la prima esecuzione del programma. ") + CR +
                                  " Se cosi fosse, esci dal programma e : " + CR + "     " + CR +
                                  " 1) metti i log degli italiani senza rinominarli nella cartella: " + CR +
                                  "                 01 Log da RICALCOLARE" + CR + "   " + CR +
                                  " 2) esegui nuovamente il programma." + CR + "   " + CR +
                                  e(" se non è la prima volta, allora sono mancanti alcuni file."));
                    m_app.message(" PROGRAMMA TERMINATO", ui::MsgButtons::Ok, ui::MsgIcon::Critical);
                    m_app.terminate();
                }
                return false;
            }
            if (n == base::kFileNotFound && line == 210) {
                m_shared.CallArchiveMissing = 1;
                m_app.message(" L' archivio del programma " + e("è") + " assente," + CR +
                              " i controlli risulteranno lunghi e imprecisi");
                return false;
            }
            if (n == base::kFileNotFound && (line == 1105 || line == 1120 || line == 230 || line == 2010 || line == 3005))
                return false;
            if (!err.too_large_path().empty() || !err.foreign_path().empty()) {  // a file of the category that is none of ours
                m_app.message(base::too_large_message(err));
                return false;
            }
            if (n == base::kPathFileAccess || n == base::kPathNotFound) return false;
            if (line == 555) return false;
            if (n == base::kPermissionDenied) {
                m_app.message(" errore numero: " + base::digits(n) + " nella linea : " + base::digits(line) +
                              " menu principale. Un file su disco " + e("è") + " inacessibile " + CR +
                              e(" L'errore è stato saltato e il programma prosegue , ma è consigliabile uscire e rilanciare il programma."));
                return false;
            }
            // A table's file of more lines than the table holds is named (the error itself cannot
            // tell the manager which file it was).
            m_app.message(base::unexpected_error_message(err, line, " menu form principale Contatta l' autore del software_",
                                                         m_shared.VersionDisplay));
            throw SequenceStopped{};
        }
    };

    try {
        // 1-5: the machine.
        step(10, [&] { PingTest(); OsCheck(); });
        step(11, [&] { FindExcelProcess(); });
        ExcelOpen.set_back_color(ExcelWasRunning ? ui::colors::kRed : ui::colors::kGreen);
        // The original terminated every running Excel here (place 14); this program never
        // terminates a process of the user's, so the indicator simply stays red.
        step(15, [&] { versione_excel(); });
        // 6-7: date format and program location end the program on failure.
        step(1013, [&] { check_date_format(); });
        step(1018, [&] { check_program_location(); });
        // 8: folders.
        m_shared.ContestDataFolder = m_app.data_folder().string();
        m_shared.InputFolder = m_app.input_folder().string();
        // 9: the built-in call table.
        step(1864, [&] { archive::load_all(); });
        // 10.
        m_shared.ContestNameText = " Zenta  ";
        m_shared.RankingHeaderWritten = 0;
        m_shared.ScoreResetToDeclared = 0;
        CLA_mese_excel->set_enabled(false);
        m_shared.DataFolderFound = 1;
        // 11: first run?
        data_folder_existed = base::folder_exists(m_app.data_folder()) ? 1 : 0;
        m_shared.DataFolderFound = data_folder_existed;
        show();
        // 12: the folder tree.
        create_folder_tree();
        // What a crash left half done is finished before any file of the category is read and
        // before the work folders decide the menus: a log's insertion, the exits of steps 1 and 2,
        // step 6's area rankings (all new, from its journal), then the temporary names.
        recover_after_crash(m_app);
        // 13: the input folder's list.
        step(69, [&] {
            Dir1.set_path(m_app.input_folder());
            m_shared.InputLogCount = static_cast<std::size_t>(File1.count());
            num_file2.set_text(base::digits(static_cast<double>(m_shared.InputLogCount)));
        });
        // 14: the options file must exist (a first run without it ends the program).
        step(13240, [&] {
            if (!base::file_exists(m_app.options_file()))
                throw RunError(base::kFileNotFound, "options file missing");
        });
        if (data_folder_existed == 0) {
            // 15: a first run whose options file exists.
            restore_1KM->set_enabled(false);
            Rinomina_ita->set_enabled(false);
        } else {
            // 16: the month to check: the last line of its file.
            // The month files are walked line by line, none kept but the one that counts. A month
            // file that is none the program wrote is told (the step's handler) and read against
            // nothing: the category's files wait for the month the month window assigns.
            bool month_unread = false;
            auto month_file = [&](const fs::path& file, const std::function<bool(std::string_view)>& line) {
                try {
                    base::for_each_line(file, line, records::rows_of(records::ProgramFile::MonthFile).rule);
                } catch (const RunError& err) {
                    if (!err.foreign_path().empty()) month_unread = true;
                    throw;
                }
            };
            step(1105, [&] {
                std::optional<std::string> last;
                month_file(base::resolve(m_app.data_folder(), "mese_verifica.dat"), [&](std::string_view line) {
                    last = std::string(line);
                    return true;
                });
                if (last) m_shared.MonthToCheck = *last;
            });
            // 17: the category month, compared line by line with the month to check.
            if (!month_unread) step(1120, [&] {
                month_file(base::resolve(m_app.category_folder(), "mese.dat"), [&](std::string_view line) {
                    m_shared.CategoryMonth = line;
                    if (m_shared.CategoryMonth == m_shared.MonthToCheck) return true;
                    m_app.message(" il mese della categoria " + m_app.profile.BandCode + " non coincide con il mese da controllare");
                    month_mismatch = true;
                    return false;
                });
            });
            if (!month_mismatch && !month_unread) {
                // 18.
                m_shared.MonthAssignedFlag = 1;
                set_caption(m_app.profile.CaptionTitle + m_shared.VersionCaption + m_shared.ContestNameText + "   " +
                            m_shared.MonthToCheck);
                // 19: entrants.
                step(2010, [&] {
                    load_table(base::resolve(m_app.category_folder(), m_app.profile.BandCode + " partecipanti.par"),
                               m_shared.EntrantList, records::rows_of(records::CategoryFile::Entrants));
                });
                // 20: total library.
                m_shared.ForeignCheckEnabled = 0;
                step(3005, [&] {
                    load_table(base::resolve(m_app.category_folder(), m_app.profile.BandCode + "libreria_totale.tot"),
                               m_shared.TotalLibraryLines, records::rows_of(records::CategoryFile::LibraryTotal));
                });
                m_shared.TotalLibraryCountCopy = m_shared.TotalLibraryCount();
                // 21: the call archive file's shape.
                step(210, [&] { test_call_archive_file(); });
                // 22: the category ranking.
                step(230, [&] { read_category_ranking(); });
            }
            // 23: folder-state rules (the month mismatch ends the program there).
            step(450, [&] { apply_folder_rules(month_mismatch); });
        }
        // 24: version texts and caption.
        set_version_texts();
        // 25: new-version notice.
        step(555, [&] { Check_vers_Click(); });
        // 26: the month window, modeless over the disabled main window.
        show_month_window();
        // 27: the office library counts as present (the workbook is written by the program itself).
        m_shared.MsoDllPresent = 1;
    } catch (const SequenceStopped&) {
        // The unexpected-error message was shown; the remaining steps do not run.
    }
}

void MainWindow::create_folder_tree() {
    for (const fs::path& folder :
         {m_app.data_folder(), m_app.category_folder(), m_app.data_folder() / "Log errati",
          m_app.data_folder() / "Log doppi", m_app.review_folder(), m_app.recalc_folder(),
          m_app.recalculated_folder(), m_app.input_folder()}) {
        try {
            base::make_folder(folder);
        } catch (const RunError&) {
            // An existing or unmakeable folder is passed over, as the original's handler did.
        }
    }
}

void MainWindow::test_call_archive_file() {
    fs::path file = base::resolve(m_app.program_folder(), "Orvik_book.bin");
    if (!base::file_exists(file)) throw RunError(base::kFileNotFound, "Orvik_book.bin missing");
    // Read no further than a second long line: the test needs no more, whatever the file's size.
    if (base::count_long_lines(file, 12, 2) != 1)
        m_app.message("Attenzione il file Orvik_book.bin non " + e("è") + " un file valido");
}

// A ranking that is not one the program wrote (line ends of another system, a header not alone on
// its line, a row far longer than a row) is told here naming it, before the manager works on it;
// steps 4 and 7 stay open, and each tells it again (step 7 publishes nothing from it).
void MainWindow::read_category_ranking() {
    const fs::path file = m_app.month_ranking_file();
    load_table(file, m_shared.LogLineBuffer, records::listed_rows_of(records::CategoryFile::Ranking));
    const std::vector<std::string>& rows = m_shared.LogLineBuffer.items();
    if (!rows.empty() && ranking::is_corrupt_ranking(rows)) m_app.message(ranking::corrupt_ranking_message(file));
    controlla_locatori->set_enabled(true);
    CLA_mese_excel->set_enabled(true);
}

void MainWindow::apply_folder_rules(bool month_mismatch) {
    if (!month_mismatch) {
        // 1 (450): a file waiting in the review folder ends the program.
        if (App::holds_file(m_app.review_folder())) {
            m_app.message(" La cartella ' Log da ricontrolalre ', contiene file. Verifica." + std::string(1, CR) +
                          " Eliminali se non sono file dello Zenta, se sono log errati correggili " + CR +
                          " e posizionali nella direcoty di competenza." + CR + " " + CR +
                          " se sono file da ricalcolare vanno in '01 Log da RICALCOLARE'" + CR +
                          " Se sono file spostati durante l' inserimento log, vanno in '03 Log da inserire'");
            m_app.terminate();
        }
        // 2 (460).
        if (App::holds_file(m_app.data_folder() / "Log errati"))
            m_app.message("La cartella 'Log errati', contiene file. Verifica");
    }
    // 3 (470): month mismatch.
    if (month_mismatch) {
        m_app.message(" ATTENZIONE hai selezionato il mese di (" + m_shared.MonthToCheck + ")" + CR + base::blanks(29) + CR +
                          " Ma nelle directory il mese " + e("è") + " " + m_shared.CategoryMonth + CR + "  " + CR +
                          e(" Il programma è terminato. Verifica le date dello Zenta."),
                      ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        m_app.message(" Correggi la data e riavia");
        // The program ends here whatever happens; a month file that cannot be written is told
        // first (the sequence's handler would pass errors 75 and 76 over and go on).
        try {
            AskMonthToCheck();
        } catch (const RunError& err) {
            m_app.message(base::unexpected_error_message(err, kPlaceMonthMismatch,
                                                         " menu form principale Contatta l' autore del software_",
                                                         m_shared.VersionDisplay));
        }
        m_app.terminate();
    }
    // 4-9: the work folders decide the menu marks and which controls show.
    int recalc_has = 0, recalculated_has = 0, input_has = 0;
    if (!App::holds_file(m_app.recalc_folder())) {
        restore_1KM->set_checked(true);
        restore_1KM->set_enabled(false);
        HideHeaderBoxes();
    } else {
        recalc_has = 1;
        visualizza_caselle();
    }
    if (!App::holds_file(m_app.recalculated_folder())) {
        Rinomina_ita->set_enabled(false);
    } else {
        recalculated_has = 1;
        HideHeaderBoxes();
    }
    // Which of the two must be emptied: "02" when its logs are all rewrites of logs still in "01"
    // (a run of step 1 stopped before its exit); otherwise "02" holds its logs' only copies, and
    // steps 2 and 3 take them on before step 1 takes "01".
    if (recalc_has && recalculated_has) {
        const std::string which =
            prep::recalculated_logs_are_copies(m_app)
                ? std::string("            una delle directory deve essere vuota: svuota '02 Log ricalcolati'") + CR +
                      "            (copie ricalcolate dei log di '01 Log da RICALCOLARE')" + CR +
                      "            e ripeti l' opzione 1."
                : std::string("            una delle directory deve essere vuota, ma non eliminare") + CR +
                      "            i log di '02 Log ricalcolati': non sono in '01'." + CR +
                      "            Esegui prima le opzioni 2 e 3, poi l' opzione 1.";
        m_app.message("            Attenzione ci sono dei file nella cartella :" + std::string(1, CR) +
                      "'01 Log da RICALCOLARE' e, nella cartella '02 Log ricalcolati'" + CR + "            Questa condizione non " +
                      e("è") + " normale. " + CR + which);
    }
    if (App::holds_file(m_app.input_folder())) {
        input_has = 1;
        turbo.set_value(0);
        info_turbo.hide();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Ins_auto, &Check_AUT_entry, &turbo, &File1})
            c->show();
        Inserimento_OK.hide();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&caricaedi, &Text3, &num_file2}) c->show();
        visualizza_caselle();
    } else {
        HideHeaderBoxes();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Ins_auto, &Check_AUT_entry, &turbo, &info_turbo, &File1,
                                                                  &Inserimento_OK, &caricaedi, &Text3, &num_file2})
            c->hide();
        Inserire_log->set_enabled(false);
        Inserire_log->set_checked(true);
    }
    if (!recalc_has && !recalculated_has && !input_has) Rinomina_ita->set_checked(true);
}

void MainWindow::set_version_texts() {
    const BandProfile& p = m_app.profile;
    m_shared.ProgramTitle = p.ProgramTitle;
    m_shared.VersionCaption = p.VersionCaption;
    m_shared.VersionCode = p.VersionCode;
    m_shared.VersionDisplay = p.VersionDisplay();
    set_caption(p.CaptionTitle + m_shared.VersionCaption + "   " + m_shared.ContestNameText + "   " + m_shared.CategoryMonth);
}

void MainWindow::show_month_window() {
    auto& month = m_app.month_window();
    month.set_enabled(true);
    show();
    month.show(ui::ShowMode::Modeless, this);
    set_enabled(false);
}

// --- environment checks ------------------------------------------------------------------------

void MainWindow::PingTest() {
    PingOk = 0;
    PingTimeMs = 0;
    Ping(m_app.platform.settings.ping_host);
    PingOk = (PingTimeMs > 0 && PingTimeMs < 1000) ? 1 : 0;
}

int MainWindow::Ping(const std::string& host) {
    sys::PingReply reply = m_app.platform.network->ping(host, std::chrono::milliseconds(2000));
    if (!reply.answered()) return -1;
    PingTimeMs = reply.ms;
    Text5.set_text(base::number_text(reply.ms));
    return reply.ms;
}

void MainWindow::OsCheck() {
    std::string name = m_app.platform.os->product_name();
    auto refuse = [&](const std::string& which) {
        m_app.message(" Rilevato Microsoft " + which + CR + " Sistema operativo non idoneo" + CR +
                      " E' necesario almeno win 7 o superiore" + CR + " Programma terminato");
        m_app.terminate();
    };
    if (base::contains(name, "xp") || base::contains(name, "XP")) refuse("XP");
    if (base::contains(name, "Vista") || base::contains(name, "VISTA")) refuse("Vista");
    OS_versione.set_text(name);
}

void MainWindow::FindExcelProcess() {
    ExcelWasRunning = 0;
    for (const char* name : {"excel.exe", "Microsoft Excel"})
        if (!m_app.platform.processes->find(name).empty()) ExcelWasRunning = 1;
}

int MainWindow::num_ver_exc() {
    // The workbook is written by the program's own Excel substitute, which reports version 16.
    ExcelVersionText = "16.0";
    std::size_t dot = ExcelVersionText.find('.');
    if (dot == std::string::npos) {
        LBL_VersioneXLS.set_text(" no function");
        return 0;
    }
    int major = static_cast<int>(base::leading_number(ExcelVersionText.substr(0, dot)));
    m_shared.ExcelMajorVersion = major;
    LBL_VersioneXLS.set_text("Ver. " + ExcelVersionText);
    return major;
}

void MainWindow::versione_excel() {
    int major = num_ver_exc();
    const char* name = nullptr;
    if (major > 16) name = "Super Excel";
    else if (major == 16) name = "Excel 2016";
    else if (major == 15) name = "Excel 2013";
    else if (major == 14) name = "Excel 2010";
    else if (major == 12) name = "Excel 2007";
    else if (major == 11) name = "Excel 2003";
    else if (major == 10) name = "Excel 2002(XP)";
    if (name) {
        Label_excel.set_text(name);
    } else {
        Label_excel.set_text("Excel incompatibile");
        LBL_VersioneXLS.set_text(" Non trovato o incompatibile");
    }
    int base_left = OS_versione.left() + OS_versione.width() + 585;
    Label_excel.set_left(base_left + 200);
    LBL_VersioneXLS.set_left(Label_excel.left() + Label_excel.width() + 100);
}

void MainWindow::check_date_format() {
    std::string today = m_app.platform.clock->short_date();
    m_shared.ContestYear = base::right(today, 4);
    bool accepted = false;
    for (int y = m_app.profile.AcceptedYearFirst; y <= m_app.profile.AcceptedYearLast; ++y)
        if (m_shared.ContestYear == std::to_string(y)) accepted = true;
    if (accepted) return;
    m_app.message(e(" attenzione il formato della data NON è corretto") + CR +
                  " il pc deve essere configurato per avere la data in formato italiano" + CR +
                  e(" e cioè:  giorno / mese / anno.  (gg/mm/yyyy)") + CR + e(" Il pc dice che oggi è il  :  ") + today +
                  CR + "   " + CR + " procedura :" + CR + " Fare clic sul pulsante Start, Pannello di controllo, orologio," +
                  CR + " lingua e area geograficae, Opzioni internazionali." + CR +
                  " Nella scheda formati , in formato corrente, fare clic su Personalizza." + CR + " scegli formato gg / mm / yyyy");
    m_app.terminate();
}

void MainWindow::check_program_location() {
    // A program in a drive's root (on this system, the root folder) cannot keep its tree.
    fs::path folder = m_app.program_folder();
    std::string text = folder.string();
    bool root = folder == folder.root_path();
    for (const char* drive : {"C:\\", "D:\\", "E:\\", "F:\\", "G:\\", "H:\\", "I:\\", "J:\\", "K:\\"})
        if (text == drive) root = true;
    if (root) {
        m_app.message(e(" il programma non può essere eseguito da questa posizione. crea una directory e posta il programma"));
        m_app.terminate();
    }
    if (text == "B:\\" || text == "A:\\") {
        m_app.message(e(" il programma non può essere eseguito da questo Drive"));
        m_app.terminate();
    }
}

// --- new-version notice ---------------------------------------------------------------------------

void MainWindow::Check_vers_Click() {
    int new_version_found = 0;
    std::string published_display;
    if (PingOk == 1 && m_app.platform.network->connected()) {
        std::string address = m_app.platform.settings.version_text_address(m_app.profile.VersionTextPath);
        sys::HttpReply reply =
            m_app.platform.http->get(address, std::chrono::milliseconds(m_app.platform.settings.version_timeout_ms));
        if (!reply.ok()) return;  // every failure is silent and leaves the labels alone
        // The published text is one line; its line end (CR LF or LF) is not part of the version.
        std::string published = reply.body;
        while (!published.empty() && (published.back() == '\n' || published.back() == '\r')) published.pop_back();
        // Characters 4, 5 and the last one; a character past the end of a short text is empty.
        published_display = base::mid(published, 4, 1) + "." + base::mid(published, 5, 1) + "." + base::right(published, 1);
        if (m_shared.VersionCode < published) {
            m_app.message(e(" ATTENZIONE , una nuova versione è disponibile. ") + CR + " versione in uso  " +
                          m_shared.VersionDisplay + "     Nuova versione  " + published_display + CR +
                          e(" LA nuova versione è on line perchè sono stati riscontrati e corretti degli errori ") + CR +
                          e(" E' consigliato utilizzare sempre l' ultima versione disponibile."));
            new_version_found = 1;
        }
    }
    auto& info = m_app.info_window();
    if (new_version_found) {
        info.lblTitle.set_text(" NUOVA VERSIONE DISPONIBILE");
        info.lblTitle.set_back_color(ui::colors::kYellow);
        info.lblVersion.set_text("Vers. in uso " + m_shared.VersionDisplay + " New version " + published_display);
    } else {
        info.lblTitle.set_text("");
        info.lblVersion.set_text("");
        info.lblTitle.set_back_color(ui::colors::kButtonFace);
    }
}

// --- the work folders --------------------------------------------------------------------------

void MainWindow::follow_work_folders() {
    for (const auto& [item, folder] : {std::pair{restore_1KM, m_app.recalc_folder()}, std::pair{Rinomina_ita, m_app.recalculated_folder()}}) {
        if (!App::holds_file(folder) || item->is_enabled()) continue;
        item->set_checked(false);
        item->set_enabled(true);
    }
}

}  // namespace shell
