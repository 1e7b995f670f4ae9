// ExcelWindowTest.cpp — the Excel window: its load, the option handlers, the call-area probe,
// "Continua", "esci", the printers, the contest date and the process marker.
#include "ExcelFixture.h"
#include "shell/MainWindow.h"

namespace excel_testing {
namespace {

class ExcelWindowTest : public ExcelTest {};

TEST_F(ExcelWindowTest, LoadSetsTextsPrintersAndMarker) {
    platform.fake_processes.processes = {{42, "EXCEL.EXE", "C:\\Office\\EXCEL.EXE"}};
    auto& w = app().excel_window();
    EXPECT_EQ(w.caption(), "O R V I K  Zenta VHF - by Qq0wqj  Ver. 2024-008    Esportazione Classifiche di banda  GENNAIO 2024");
    EXPECT_EQ(w.LBL_titolo.text(), "Esportazione classifiche ' Zenta   2024' in formato Excel");
    EXPECT_EQ(w.List1.items(), (std::vector<std::string>{"Ufficio", "PDF"}));
    EXPECT_EQ(w.default_prn.text(), "Ufficio");
    EXPECT_EQ(app().shared.DefaultPrinterPresent, 1);
    EXPECT_EQ(app().shared.MonthNameCapitalised, "Gennaio ");
    EXPECT_EQ(w.NoStatisticsChosen, 1);
    EXPECT_EQ(w.ExcelProcessFound, 1);
    EXPECT_EQ(w.Shape1.fill_color(), ui::colors::kRed);
    EXPECT_TRUE(w.crea_cla_band_xls_01.is_visible());
    EXPECT_FALSE(w.LBL_stato.is_visible());
    EXPECT_TRUE(w.NO_stat.value());
    EXPECT_TRUE(w.NO_callarea.value());
    EXPECT_FALSE(w.Frame_graf_txt.is_visible());
    EXPECT_FALSE(w.Frame_freq_claarea.is_visible());
    EXPECT_FALSE(w.Frame3.is_enabled());
    for (const char* hidden : {"List1", "default_prn", "Label4(0)", "Label4(1)"}) EXPECT_FALSE(w.find(hidden)->is_visible()) << hidden;
    EXPECT_EQ(w.geometry().width, 15090);
    EXPECT_EQ(w.geometry().height, 8460);
    EXPECT_TRUE(dialogs.all_answered());
}

TEST_F(ExcelWindowTest, MonthNameOfAnotherLength) {
    app().shared.CategoryMonth = "MAGGIO 2024";
    app().excel_window();
    EXPECT_EQ(app().shared.MonthNameCapitalised, "Maggio ");
}

// The print system cannot be asked: the load reports it at its line and goes no further; the
// window opens all the same.
TEST_F(ExcelWindowTest, PrintersThatCannotBeReadStopTheLoad) {
    platform.fake_printers.fails = true;
    dialogs.expect_message(" Errore numero: 482 nella linea : 140 Form_load cla di banda. 0.0.8");
    auto& w = app().excel_window();
    EXPECT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
    EXPECT_EQ(app().shared.DefaultPrinterPresent, 0);
    EXPECT_EQ(w.NoStatisticsChosen, 0);
    EXPECT_EQ(app().shared.MonthNameCapitalised, "");
    EXPECT_EQ(w.Shape1.fill_color(), ui::colors::kGreen);
}

TEST_F(ExcelWindowTest, StatisticsOptionsMirroredInTheSummary) {
    auto& w = app().excel_window();
    w.show();
    w.SI_stat.click();
    EXPECT_EQ(w.NoStatisticsChosen, 0);
    EXPECT_TRUE(w.Frame_graf_txt.is_visible());
    EXPECT_EQ(w.Check6.value(), 1);
    EXPECT_EQ(w.SI_stat.back_color(), ui::colors::kGreen);
    w.Picture5.click();
    EXPECT_TRUE(w.SI_graf.value());
    EXPECT_EQ(w.Check7.value(), 1);
    EXPECT_EQ(w.Check8.value(), 0);
    w.Picture6.click();
    EXPECT_TRUE(w.SI_testo.value());
    EXPECT_EQ(w.Check7.value(), 0);
    EXPECT_EQ(w.Check8.value(), 1);
    // NO after SI: the summary clears at once, the choice waits for "Continua".
    w.NO_stat.click();
    EXPECT_EQ(w.Check6.value(), 0);
    EXPECT_EQ(w.Check8.value(), 0);
    EXPECT_FALSE(w.Frame_graf_txt.is_visible());
    EXPECT_EQ(w.NoStatisticsChosen, 0);
    w.Conferma_stat.click();
    EXPECT_EQ(w.NoStatisticsChosen, 1);
    EXPECT_FALSE(w.Frame_statistica.is_visible());
}

TEST_F(ExcelWindowTest, CallAreaProbeWithTheFilesPresent) {
    write_area("I 0", 1, 0);
    auto& w = app().excel_window();
    w.show();
    w.SI_callarea.click();
    EXPECT_EQ(w.Check12.value(), 1);
    EXPECT_EQ(w.Check10.value(), 1);
    EXPECT_TRUE(w.Frame_freq_claarea.is_visible());
    EXPECT_EQ(w.CallAreaProbeFailures, 0);
    w.Conferma_stat.click();
    EXPECT_FALSE(w.Frame_statistica.is_visible());
    EXPECT_TRUE(dialogs.all_answered());
}

// Each failed tick counts two probes (the box's own and the nested one of its untick); past 3 the
// message shows, twice for every later tick; "Continua" refuses until NO is chosen.
TEST_F(ExcelWindowTest, CallAreaProbeWithTheFilesMissing) {
    auto& w = app().excel_window();
    w.show();
    EXPECT_EQ(w.find("Check12_144")->text(), "144 MHz");
    w.SI_callarea.click();
    EXPECT_EQ(w.Check12.value(), 0);
    EXPECT_EQ(w.CallAreaProbeFailures, 2);
    dialogs.expect_message(" inutile cliccare... non ci sono i file in 144");
    w.Check12.click();
    EXPECT_EQ(w.CallAreaProbeFailures, 4);
    EXPECT_EQ(w.Check12.value(), 0);
    dialogs.expect_message(" inutile cliccare... non ci sono i file in 144")
        .expect_message(" inutile cliccare... non ci sono i file in 144");
    w.Check12.click();
    EXPECT_EQ(w.CallAreaProbeFailures, 6);
    dialogs.expect_message(" Attenzione, hai selezionato la classifica di banda ma non hai scelto la banda.");
    w.Conferma_stat.click();
    EXPECT_TRUE(w.Frame_statistica.is_visible());
    w.NO_callarea.click();
    EXPECT_EQ(w.Check10.value(), 0);
    EXPECT_FALSE(w.Frame_freq_claarea.is_visible());
    w.Conferma_stat.click();
    EXPECT_FALSE(w.Frame_statistica.is_visible());
    EXPECT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
}

// "esci", or ESC anywhere in the window (it has no close box): back to NO call areas and to the
// main window, the window hidden but kept with its probe count and marker.
TEST_F(ExcelWindowTest, EsciAndEscapeLeaveKeepingTheWindowState) {
    write_area("I 0", 1, 0);
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "ESC" : "esci");
        auto& w = app().excel_window();
        app().main_window().hide();
        w.show();
        w.SI_callarea.click();
        w.CallAreaProbeFailures = 3;
        if (escape) w.SI_callarea.press_key(ui::keys::kEscape);
        else w.torna_casa.click();
        EXPECT_FALSE(w.is_visible());
        EXPECT_TRUE(app().main_window().is_visible());
        EXPECT_TRUE(w.NO_callarea.value());
        EXPECT_FALSE(w.SI_callarea.value());
        EXPECT_EQ(w.Check12.value(), 0);
        EXPECT_EQ(w.Check10.value(), 0);
        EXPECT_EQ(&app().excel_window(), &w);
        EXPECT_EQ(w.CallAreaProbeFailures, 3);
    }
}

TEST_F(ExcelWindowTest, ContestDateFromTheLastLine) {
    struct Case {
        const char* file;   // nullptr: no file
        const char* date;
    } cases[] = {
        {"2IT 240101\r\n2IT 240121\r\n", "2024.01.21"},
        {"2IT 231217\r\n", "2023.12.17"},
        {"2IT\r\n", "20.."},
        {"2IT 2401\r\n", "2024.01.01"},
        {nullptr, "2024.??.??"},
    };
    auto& w = app().excel_window();
    w.ExportBandCode = "2IT";
    for (const Case& c : cases) {
        std::filesystem::remove(dir / (folder() + "2IT data contest.dat"));
        if (c.file) write(folder() + "2IT data contest.dat", c.file);
        w.ReadContestDate();
        EXPECT_EQ(w.ContestDateText, c.date) << (c.file ? c.file : "no file");
    }
    // A file without lines keeps the line of the call before.
    write(folder() + "2IT data contest.dat", "2IT 240121\r\n");
    w.ReadContestDate();
    write(folder() + "2IT data contest.dat", "");
    w.ReadContestDate();
    EXPECT_EQ(w.ContestDateText, "2024.01.21");
    EXPECT_TRUE(dialogs.all_answered());
}

// The statistics step is called only with "SI statistica" and the office library present; the
// second interim save comes first in both cases.
TEST_F(ExcelWindowTest, StatisticsSheetOnlyWhenChosenAndAvailable) {
    struct Case {
        bool chosen;
        int mso;
        const char* sheets;
        bool interim;
    } cases[] = {
        {false, 1, "2IT-144|2IT-TUTTO", false},
        {true, 0, "2IT-144|2IT-TUTTO", true},
        {true, 1, "2IT-144|2IT-TUTTO|2IT-STAT", true},
    };
    write_ranking(3);
    write_empty_statistics();
    auto& w = app().excel_window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheets);
        testing_support::TempDir scratch;
        std::filesystem::remove(dir / "144_Temporaneo_senza_statistica_14_05_33.xlsx");
        app().shared.MsoDllPresent = c.mso;
        w.show();
        w.Frame_statistica.show();
        w.crea_cla_band_xls_01.show();
        (c.chosen ? w.SI_stat : w.NO_stat).click();
        w.Conferma_stat.click();
        export_workbook(w, workbook_name());
        EXPECT_EQ(exists("144_Temporaneo_senza_statistica_14_05_33.xlsx"), c.interim);
        EXPECT_TRUE(read_back(dir / workbook_name(), {tsv({"sheets", c.sheets})}, scratch));
    }
}

}  // namespace
}  // namespace excel_testing
