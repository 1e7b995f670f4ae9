// ExportDriver.cpp — the export button: the whole workbook, from the category ranking file to
// the saved .xlsx in the program folder and its copy in the category folder.
//
// Every step keeps its place number in `line`; the one handler decides by (error number, place)
// as the failure rows of the export say. Departures from the original, each a fault it had: the
// export state (CategoryFileMissing, the default sheet names) is set anew at every export; the
// time stamps of the interim and failure saves read HH_MM_SS; the application the export uses is
// always its own, so no program the manager runs is ever closed.
#include <cstdio>
#include <optional>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "excel/ExcelWindow.h"
#include "ranking/CallAreaSplit.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "sys/Clock.h"

namespace excel {
namespace {

const std::string CR(1, '\r');

std::string e(std::string_view utf8) { return base::ansi(utf8); }

bool missing_file(int number) { return number == base::kFileNotFound || number == base::kPathNotFound; }

// Error 70 on the workbook: here its only cause is a file that is write-protected (the
// original named a file held open by another program, which never stops a save here).
std::string write_protected_text() { return e(" Accesso negato al file. ( il file è protetto da scrittura)"); }

}  // namespace

std::string ExcelWindow::time_stamp() const {
    std::string t = sys::time_text(m_app.platform.clock->now());
    for (char& c : t)
        if (c == ':') c = '_';
    return t;
}

void ExcelWindow::show_progress(double value, const std::string& status) {
    Bar1.set_value(value);
    LBL_stato.set_caption(status);
    refresh();
}

void ExcelWindow::save_in_program_folder(const std::string& name) {
    ExportWorkbook->save_as(m_app.program_folder() / name);
}

// Closes the workbook without saving and ends the application of the export.
void ExcelWindow::close_excel() {
    if (ExportWorkbook && ExportWorkbook->is_open()) ExportWorkbook->close();
    if (ExcelApp) ExcelApp->quit();
    RankingSheet = nullptr;
    ExportWorkbook = nullptr;
    ExcelApp.reset();
}

void ExcelWindow::crea_cla_band_xls_01_Click() {
    int line = 0;
    // The call-area sheets are published whole and as the ranking stands, or not at all: area
    // rankings missing or older than the ranking (what they hold is not the split of the ranking
    // now: a log deleted or inserted since step 6), or a step 6 that did not end, stop the export
    // before anything is made, naming what to do. A ranking or an area ranking that cannot be
    // read is told by the export's own reading.
    if (!NO_callarea.value() && Check12.value() != 0) {
        const shell::BandProfile& profile = m_app.profile;
        const fs::path category = fs::path(m_shared.ContestDataFolder) / profile.BandCode;
        try {
            const ranking::AreaRankingsState areas = ranking::area_rankings_state(
                category, profile.BandCode, m_shared.CategoryMonth,
                category / records::ranking_file_name(profile.BandCode,
                                                      records::ranking_file_stem(profile, m_shared.CategoryMonth)));
            if (!areas.whole()) {
                m_app.message(ranking::area_rankings_refusal(areas));
                return;
            }
        } catch (const base::RunError&) {
            // The export goes on to the reading that names the file.
        }
    }
    // A fresh export: nothing of an earlier one carries over.
    CategoryFileMissing = 0;
    DefaultSheetNames = {};
    close_excel();
    try {
        export_steps(line);
    } catch (const base::RunError& err) {
        export_failed(err, line);
    } catch (const ExportStopped&) {
        close_excel();  // the manager was told why; nothing is saved
    }
}

void ExcelWindow::export_steps(int& line) {
    const shell::BandProfile& profile = m_app.profile;
    const std::string& code = profile.BandCode;
    const std::string& mhz = profile.BandMhz;
    const std::string month = base::lower(m_shared.CategoryMonth);

    // Start.
    line = 0;
    LBL_stato.show();
    Bar1.show();
    FindExcelProcess();
    Shape1.set_fill_color(ExcelProcessFound == 1 ? ui::colors::kRed : ui::colors::kGreen);
    line = 11;
    crea_cla_band_xls_01.hide();
    ExportStartTime = m_app.platform.clock->monotonic();
    Bar1.set_max(54);
    Bar1.set_value(0);
    line = 1111;
    if (m_shared.ExcelMajorVersion < 14) {
        m_app.message(" versione excel non compatibile");
        return;
    }
    line = 1114;
    LBL_stato.set_caption(" inizio conversione ...... ");
    refresh();
    // The statistics file that the statistics sheet reads is none the program wrote: told naming
    // it, the export stops before anything is saved.
    if (NoStatisticsChosen != 1) {
        const fs::path statistics = m_app.category_folder() / (profile.BandFilePrefix + "statistica.txt");
        try {
            base::check_rows(statistics, records::rows_of(records::ProgramFile::StatisticsList).rule);
        } catch (const base::RunError& err) {
            if (err.foreign_path().empty()) throw;
            m_app.message(base::ansi(" File della statistica non valido.") + base::file_note(err) + base::CR +
                          base::ansi(" Esportazione interrotta: nessun file excel è stato salvato. Correggi il file e ripeti."));
            throw ExportStopped{};
        }
    }

    // Excel and the workbook.
    line = 2019;
    m_shared.ExcelRunning = IsExcelRunning() ? 1 : 0;
    line = 2023;
    ExcelApp = std::make_unique<xl::Application>();
    line = 25;
    ExportWorkbook = &ExcelApp->workbooks().add();
    line = 26;
    ExcelApp->set_standard_font_size(8);
    line = 27;
    ExcelApp->set_sheets_in_new_workbook(3);
    line = 28;
    ExcelApp->set_standard_font("Arial");
    line = 29;
    ExcelApp->active_window().set_display_gridlines(false);
    xl::Sheets& sheets = ExcelApp->sheets();
    line = 30;
    if (sheets.item(1).name() == "Sheet1") DefaultSheetNames[1] = "Sheet1";
    line = 31;
    if (sheets.item(2).name() == "Sheet2") DefaultSheetNames[2] = "Sheet2";
    line = 32;
    if (sheets.item(3).name() == "Sheet3") DefaultSheetNames[3] = "Sheet3";
    line = 35;
    if (sheets.item(1).name() == "Foglio1") DefaultSheetNames[1] = "Foglio1";
    if (sheets.item(2).name() == "Foglio2") DefaultSheetNames[2] = "Foglio2";
    if (sheets.item(3).name() == "Foglio3") DefaultSheetNames[3] = "Foglio3";
    line = 50;
    RankingSheet = &sheet(DefaultSheetNames[1]);
    line = 60;
    sheet(DefaultSheetNames[1]).set_name("1EC-50M");
    line = 62;
    sheet(DefaultSheetNames[2]).set_name("1IT-50M");
    line = 64;
    const std::string third_placeholder = code.substr(0, 1) + "EC-" + mhz;
    sheet(DefaultSheetNames[3]).set_name(third_placeholder);

    // The category sheet.
    category_sheet(line);

    // The all-in-one and statistics sheets.
    line = 14120;
    SaveName = mhz + "_Temporaneo_senza_tutto_" + time_stamp();
    line = 14125;
    save_in_program_folder(SaveName);
    line = 19455;
    BuildAllSheet();
    if (NoStatisticsChosen != 1) {
        line = 14320;
        SaveName = mhz + "_Temporaneo_senza_statistica_" + time_stamp();
        line = 14325;
        save_in_program_folder(SaveName);
        line = 19963;
        if (m_shared.MsoDllPresent != 0) BuildStatisticsSheet();
    }
    line = 3200;
    show_progress(54, " Eliminazione fogli vuoti in corso....");

    // Clean-up and the call-area sheets.
    line = 3210;
    std::string prefix;
    for (const std::string& placeholder : {std::string("1EC-50M"), std::string("1IT-50M"), third_placeholder}) {
        line = placeholder == "1EC-50M" ? 3212 : placeholder == "1IT-50M" ? 3213 : 3214;
        ExcelApp->set_display_alerts(false);
        sheet(placeholder).delete_();
        ExcelApp->set_display_alerts(true);
    }
    line = 3215;
    if (CategoryFileMissing == 1) {
        ExcelApp->set_display_alerts(false);
        sheet(category_sheet_name()).delete_();
        ExcelApp->set_display_alerts(true);
    } else {
        prefix = "Zenta ";
    }
    line = 3233;
    if (CategoryFileMissing == 1) {
        ExcelApp->set_display_alerts(false);
        sheet(all_sheet_name()).delete_();
        ExcelApp->set_display_alerts(true);
    }
    line = 3236;
    if (!NO_callarea.value() && Check12.value() != 0) {
        line = 3500;
        ExportRankingPath = (fs::path(m_shared.ContestDataFolder) / code / code).string();
        ExportBandCode = code;
        BandText = mhz + " MHz";
        line = 3510;
        ExportCallAreaRankings();
    }
    line = 3590;
    xl::Worksheet& first = ExcelApp->sheets().item(1);
    first.select();
    line = 3250;
    ExcelApp->range("A1").select();

    // Saving.
    line = 4000;
    WorkbookFileName = prefix + mhz + "_Classifica Mese di " + month + ".xlsx";
    const fs::path category_copy = m_app.category_folder() / WorkbookFileName;
    const fs::path program_copy = m_app.program_folder() / WorkbookFileName;
    // An older copy in the category folder that is write-protected stays as it is, and the
    // workbook is still saved in the program folder under its own name (the original saved it
    // only under the failure name).
    std::optional<base::RunError> category_copy_refused;
    try {
        line = 4009;
        base::open_for_reading(category_copy);
        line = 4010;
        check_workbook_replaceable(category_copy);
    } catch (const base::RunError& err) {
        if (err.number() == base::kPermissionDenied && line == 4010) category_copy_refused = err;
        else if (!(missing_file(err.number()) && line == 4009)) throw;
    }
    try {
        line = 4011;
        base::open_for_reading(program_copy);
        line = 4012;
        check_workbook_replaceable(program_copy);
    } catch (const base::RunError& err) {
        if (!(missing_file(err.number()) && line == 4011)) throw;
    }
    line = 4020;
    SaveName = prefix + mhz + "_Classifica Mese di " + month + ".xlsx";
    line = 4030;
    save_in_program_folder(SaveName);
    close_excel();
    const double seconds =
        std::chrono::duration<double>(m_app.platform.clock->monotonic() - ExportStartTime).count();
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.2f", seconds);
    LBL_tempo.set_caption(std::string(" Elaborazione Effettuata in  ") + elapsed + "  secondi");
    LBL_stato.set_caption(" ");
    line = 3120;
    if (prefix.find("Zenta") != std::string::npos && category_copy_refused) {
        m_app.message(e(" Il file excel è stato salvato correttamente in : ") + base::name_text(m_app.program_folder().string()) + CR +
                      " Nome File excel : " + SaveName + CR + " " + CR + write_protected_text() + CR +
                      e(" La copia nella cartella della categoria non è stata sostituita e resta com'era :") + CR +
                      " " + base::name_text(category_copy.string()) + CR + " Errore 70  riga 4010" + CR +
                      " Togli la protezione da scrittura e ripeti, oppure copia il file a mano.");
        torna_casa.set_back_color(ui::colors::kRed);
        return;
    }
    if (prefix.find("Zenta") != std::string::npos) {
        line = 3130;
        // The workbook is saved whole by now: a copy the disk refuses is told as such, never as
        // an export that did not end.
        try {
            base::copy_file_bytes(m_app.program_folder() / SaveName, m_app.category_folder() / SaveName);
        } catch (const base::RunError& err) {
            const std::string copy = err.written_path().empty() ? (m_app.category_folder() / SaveName).string()
                                                                : err.written_path();
            m_app.message(e(" Il file excel è stato salvato correttamente in : ") + base::name_text(m_app.program_folder().string()) + CR +
                          " Nome File excel : " + SaveName + CR + " " + CR +
                          e(" ERRORE: la copia nella cartella della categoria non è stata scritta : ") + CR + " " + base::name_text(copy) +
                          CR + e(" (la cartella è protetta da scrittura oppure il disco è pieno)   errore ") +
                          std::to_string(err.number()) + CR + " Copia il file a mano oppure correggi e ripeti.");
            torna_casa.set_back_color(ui::colors::kRed);
            return;
        }
    }
    line = 186;
    m_app.message(" Procedura terminata correttamente." + CR + " File salvato in     : " +
                  base::name_text(m_app.program_folder().string()) + CR + " Nome File excel : " + SaveName);
    torna_casa.set_back_color(ui::colors::kRed);
}

void ExcelWindow::category_sheet(int& line) {
    const shell::BandProfile& profile = m_app.profile;
    const std::string& code = profile.BandCode;
    line = 250;
    LBL_stato.set_caption(" " + code + " in corso.....");
    refresh();
    ExportBandCode = code;
    ExportRankingPath = (m_app.category_folder() /
                         records::ranking_file_name(
                             code, records::ranking_file_stem(profile, m_shared.CategoryMonth)))
                            .string();
    line = 270;
    try {
        base::open_for_reading(ExportRankingPath);
    } catch (const base::RunError& err) {
        if (!missing_file(err.number())) throw;
        // Failure row 1: an empty category sheet, and on at the end of the category step.
        CategoryFileMissing = 1;
        AddWorksheet();
        sheet(NewSheetName).set_name(category_sheet_name());
        line = 295;
        show_progress(4, " " + code + " Fatto");
        return;
    }
    ReadContestDate();
    AddWorksheet();
    if (NewSheetName == "Sheet4") DefaultSheetNames[4] = "Sheet4";
    if (NewSheetName == "Foglio4") DefaultSheetNames[4] = "Foglio4";
    sheet(DefaultSheetNames[4]).set_name(category_sheet_name());

    line = 275;
    RankingSheet = &sheet(category_sheet_name());
    RankingSheet->select();
    ExcelApp->active_window().set_display_gridlines(false);
    LayoutRankingColumns();
    RankingSheet->cells(3, 7).set_value("Per informazioni: " + m_app.platform.settings.contact);
    RankingSheet->cells(2, 1).set_value("Categoria UNICA   - " + profile.BandMhz + " MHz - " + m_shared.ContestYear);
    FormatTitleRows();
    WriteRankingHeadings();
    GridColumn = 1;
    SheetRow = 3;

    line = 280;
    for (std::string& text : base::read_rows(ExportRankingPath, CellGridTable::kRankingLines, 0, records::rows_of(records::ProgramFile::SheetText).rule)) {
        ++SheetRow;
        ++GridColumn;
        m_shared.LogLineBuffer.set(static_cast<std::size_t>(SheetRow), std::move(text));
        ParseRankingLine();
        GridColumn = 1;
    }
    RankingRowCount = SheetRow - 4;

    line = 286;
    FormatTitleBlock();
    copy_grid_to_sheet();
    line = 285;
    BorderRankingTable();
    line = 290;
    RankingSheet->select();
    line = 291;
    PaginateRankingSheet();
    WriteQsoErrorNote();
    line = 293;
    SetupRankingPage();
    line = 294;
    ExcelApp->range("A1").select();
    ClearCellGrid();
    line = 295;
    show_progress(4, " " + code + " Fatto");
}

// An older workbook of the final name stays until the new one replaces it whole, so that a save
// that fails leaves it as it was (it used to be deleted first, and a failed save lost both); a
// write-protected one is not written over (error 70, as the original's refused deletion was).
void ExcelWindow::check_workbook_replaceable(const fs::path& file) { base::check_replaceable(file); }

void ExcelWindow::failure_save(int line, int number, const std::string& file_note) {
    SaveName = (m_app.profile.is_432() ? "432_" : "") + std::string("FILE_ ERRORE_Non_terminato_") + time_stamp();
    try {
        if (ExportWorkbook) save_in_program_folder(SaveName);
    } catch (const base::RunError&) {
        // Nothing more can be kept; the messages below still tell what happened.
    }
    close_excel();
    m_app.message(" ERRORE. " + CR + " file non terminato per errore imprevisto : " + CR + " " + CR + " " + CR + " " +
                  CR + " Riga " + std::to_string(line) + " Errore " + std::to_string(number) + file_note);
    m_app.message(" errore numero: " + std::to_string(number) + " nella linea : " + std::to_string(line) +
                  " 10101 excel    ver_" + m_shared.VersionDisplay);
}

void ExcelWindow::export_failed(const base::RunError& err, int line) {
    const int number = err.number();
    const std::string n = std::to_string(number);
    const std::string l = std::to_string(line);
    const std::string end = " programma terminato. Riavvia e ripeti";
    if (number == 1004) {
        SaveName = (m_app.profile.is_432() ? "432_" : "") + std::string("Non_salvato_") + time_stamp();
        try {
            if (ExportWorkbook) save_in_program_folder(SaveName);
        } catch (const base::RunError&) {
            // The message names the causes of a save that fails.
        }
        close_excel();
        m_app.message(" FILE NON SALVATO. " + CR + " Possibili cause : " + CR + e(" 1) il file è aperto da un alto programma.") +
                      CR + e(" 2) c'è un' altra istanza di excel aperta. Controlla nel ") + CR +
                      "    'task manager', chiudi eventuali istanze aperte. Esci e ripeti." + CR +
                      " 3) controlla che sia installata una stampante.   riga " + l + " errore " + n +
                      base::written_path_note(err.written_path()));
        return;
    }
    if (number == base::kPermissionDenied) {
        // The file that cannot be written over stays as it is, and so does every other file: the
        // new workbook is kept under a failure name, and the program goes on (the original ended
        // it, without its exit's clean-up).
        const std::string refused = err.written_path().empty() ? WorkbookFileName : err.written_path();
        SaveName = (m_app.profile.is_432() ? "432_" : "") + std::string("Non_salvato_") + time_stamp();
        std::string kept;
        try {
            if (ExportWorkbook) {
                save_in_program_folder(SaveName);
                kept = e(" Il nuovo file è salvato come : ") + base::name_text((m_app.program_folder() / (SaveName + ".xlsx")).string());
            }
        } catch (const base::RunError& save) {
            kept = e(" Il nuovo file non è stato salvato.") + base::written_path_note(save.written_path());
        }
        close_excel();
        m_app.message(write_protected_text() + CR + " Togli la protezione da scrittura del file :" + refused + CR +
                      " Errore 70 " + " riga " + l + CR + e(" Il file non è stato sostituito e resta com'era.") +
                      (kept.empty() ? "" : CR + kept));
        return;
    }
    if (number == 462) {
        m_app.message(e(" Probabilmente excel è stato chiuso e non è ") + CR +
                      " possibile prelevare informazioni.  err 462 " + "riga " + l + CR + end);
        m_app.terminate();
    }
    if (number == base::kSubscriptOutOfRange) {
        m_app.message(" Probabilmente ci sono delle istanze aperte di excel" + CR +
                      " oppure il programma fa riferimento a un foglio che non esiste." + CR +
                      " Accertati che excel all' avvio abbia tre fogli di default." + CR + " errore numero 9  riga " + l +
                      CR + " esportazione interrotta: il file non terminato viene salvato nella cartella del programma" +
                      base::file_note(err));
        failure_save(line, number, base::file_note(err));
        return;
    }
    if (number == 91 && line == 29) {
        m_app.message(e(" Il programma excel è stato avviato prima dell' esecuzione di questo") + CR +
                      e(" programma ma non è stato chiuso. Chiudere tutte le istanze di excel.") + CR +
                      " errore numero 91  riga " + l + CR + end);
        m_app.terminate();
    }
    if (number == 91) {
        m_app.message(" Probabilmente ci sono delle istanze aperte di excel" + CR +
                      " oppure il programma fa riferimento a un foglio che non esiste." + CR + " errore numero 91  riga " +
                      l + CR + end);
        m_app.terminate();
    }
    if (number == 429) {
        m_app.message(" Impossibile proseguire. sono stati cancellati alcuni valori nel registro" + CR +
                      " di automatizzazione nel registro di windows ,forse a causa di qualche " + CR +
                      " disinstallazione di qualche programma, non sono reperibili alcunifil e comuni." + CR +
                      " Assicurati che sia installato e funzionante il programma excel" + CR +
                      " errore numero 429  riga " + l + CR + " programma terminato. ");
        m_app.terminate();
    }
    failure_save(line, number, base::file_note(err));
}

}  // namespace excel
