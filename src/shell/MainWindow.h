// MainWindow.h — the main window KVX2M_01_input (KVX70_01_input): the numbered control menu of the
// contest procedure, the log intake controls, the header boxes of the log being read, the start-up
// sequence run by its Load, and the two exits.
#pragma once

#include <filesystem>
#include <string>

#include "intake/ReaderState.h"
#include "shell/App.h"
#include "ui/Window.h"

namespace shell {

class MainWindow final : public ui::Window {
public:
    explicit MainWindow(App& app);

    // Header boxes of the log being read.
    void ClearHeaderBoxes();
    void HideHeaderBoxes();
    void visualizza_caselle();

    // Public procedures that other windows call.
    void controlla_cla();
    void Check_vers_Click();
    void AskMonthToCheck();
    void Dir1_Change();
    // Steps 1 and 2 offered when their work folders hold logs, as the start offers them: a log
    // put into "01" or "02" while the program runs is taken when the main window shows again.
    void follow_work_folders();

    // Menu and control handlers (public so that other windows can run them as the original did).
    void restore_1KM_Click();
    void Rinomina_ita_Click();
    void Inserire_log_Click();
    void controlla_locatori_Click();
    void cla_x_callarea_Click();
    // The rankings by call area of a category (MainWindowCallArea.cpp): true when all fourteen
    // files were written.
    bool CallAreaRankingSplit(const std::string& band_code, const std::filesystem::path& ranking_file,
                              const std::filesystem::path& category_folder);
    void CLA_mese_excel_Click();
    void ass_mese_Click();
    void Elimina_log_Click();
    void assenti_Click();
    void statistiche_Click();
    void Info_Click();
    void vis_puls_Click();
    void Exit_Click();
    void esci_Click();
    // The check left open in the checks window, abandoned as the program ends.
    void abandon_open_check();
    void caricaedi_Click();
    void Marcafile_Click();
    void Aggiorna_Click();
    void Check_AUT_entry_Click();
    void Ins_auto_Click();
    void turbo_Click();
    void Young_Click();
    void Rookie_Click();
    void Command1_Click();

    // Results of the environment checks that the start-up keeps.
    int PingOk = 0;
    int PingTimeMs = 0;
    int ExcelWasRunning = 0;
    std::string ExcelVersionText;

    // The area rankings that a step 6 stopped half way (a crash, a refused rename) left to finish,
    // finished by the start (MainWindowCallArea.cpp); a journal that cannot be finished is told. A
    // journal the program did not write is raised (RunError::foreign_journal) for the start to tell.
    void complete_area_rankings();

private:
    void Load() override;
    ui::TextBox& header_box(std::string_view name);
    void add_header_extras();
    void build_menus();
    void wire_handlers();

    // Start-up sequence and its environment checks (MainWindowStartup.cpp).
    void run_startup();
    void PingTest();
    int Ping(const std::string& host);
    void OsCheck();
    void FindExcelProcess();
    int num_ver_exc();
    void versione_excel();
    void check_date_format();
    void check_program_location();
    void create_folder_tree();
    void test_call_archive_file();
    void read_category_ranking();
    void apply_folder_rules(bool month_mismatch);
    void set_version_texts();
    void show_month_window();
    void choose_young_or_rookie(bool young);
    // Deletes the files of folder matching name (a pattern or a name), ignoring case; a
    // read-only file raises 75.
    void delete_exit_files(const std::filesystem::path& folder, const std::string& name);
    // The category ranking in the sort's order before steps 6 and 7 publish it (MainWindowCallArea.cpp):
    // false, told, when it cannot be.
    bool put_ranking_in_sort_order(const std::filesystem::path& ranking_file);
    // The steps that read or write the category's files (4 to 7, the statistics and maps, the absent
    // stations) run only on the contest's own files: a folder holding another contest's is told,
    // naming it, and the step does not start (MonthWindow.cpp's CategoryFreeForTheContest). Nor
    // while an insertion's journal is left that cannot be settled (intake::settle_insertion_journal):
    // told naming the file.
    bool category_holds_the_contest();

    App& m_app;
    Shared& m_shared;

public:
    // The boxes ClearHeaderBoxes empties, and every control HideHeaderBoxes hides (declared
    // before the controls, which register themselves here as they are made).
    std::vector<ui::TextBox*> cleared_boxes;
    std::vector<ui::Control*> header_set;

    // Menus (created in build_menus).
    ui::MenuItem* mnuFile = nullptr;
    ui::MenuItem* apri = nullptr;
    ui::MenuItem* Marcatura = nullptr;
    ui::MenuItem* aggiorna_categoria = nullptr;
    ui::MenuItem* vis_puls = nullptr;
    ui::MenuItem* Exit = nullptr;
    ui::MenuItem* mnuControl = nullptr;
    ui::MenuItem* ass_mese = nullptr;
    ui::MenuItem* prassi = nullptr;
    ui::MenuItem* restore_1KM = nullptr;
    ui::MenuItem* Rinomina_ita = nullptr;
    ui::MenuItem* Inserire_log = nullptr;
    ui::MenuItem* controlla_locatori = nullptr;  // control array element 1
    ui::MenuItem* cla_x_callarea = nullptr;
    ui::MenuItem* CLA_mese_excel = nullptr;
    ui::MenuItem* mnuUtility = nullptr;
    ui::MenuItem* Elimina_log = nullptr;
    ui::MenuItem* assenti = nullptr;
    ui::MenuItem* statistiche = nullptr;
    ui::MenuItem* Testlog = nullptr;
    ui::MenuItem* Info = nullptr;

    // Intake controls.
    ui::Button& caricaedi;
    ui::CheckBox& Check_AUT_entry;
    ui::CheckBox& Ins_auto;
    ui::CheckBox& turbo;
    ui::TextBox& info_turbo;
    ui::TextBox& Text3;
    ui::TextBox& num_file2;
    ui::FileList& File1;
    ui::FolderList& Dir1;
    ui::Button& Marcafile;
    ui::Label& Label_sezione;
    ui::OptionButton& Young;
    ui::OptionButton& Rookie;
    ui::Button& Command1;
    ui::Frame& Frame_attesa;
    ui::Label& Label_attesa;
    ui::Button& esci;
    ui::Label& Inserimento_OK;

    // Environment labels.
    ui::Label& OS_versione;
    ui::Label& Label_excel;
    ui::Label& LBL_VersioneXLS;
    ui::Button& ExcelOpen;
    ui::TextBox& Text5;
    ui::PictureBox& Picture3;
    ui::Label& Label12;

    // Header boxes and their caption labels (MainWindowHeader.cpp lays them out).
    ui::TextBox& Nomedelfile;
    ui::TextBox& ultimo_call;
    ui::TextBox& NomeContest;
    ui::TextBox& datainizio;
    ui::TextBox& Datafine;
    ui::TextBox& Callusato;
    ui::TextBox& locusato;
    ui::TextBox& codscambiato;
    ui::TextBox& qthcontest;
    ui::TextBox& qthcontest2;
    ui::TextBox& categoria;
    ui::TextBox& frequenza;
    ui::TextBox& sez_a_log;
    ui::TextBox& club;
    ui::TextBox& cod_sez;
    ui::TextBox& nome_sez;
    ui::TextBox& nomecognome;
    ui::TextBox& callmio;
    ui::TextBox& indirizzo;
    ui::TextBox& codicepostale;
    ui::TextBox& nazione;
    ui::TextBox& citta;
    ui::TextBox& telefono;
    ui::TextBox& BBS;
    ui::TextBox& altriop;
    ui::TextBox& altriop2;
    ui::TextBox& trasmettitore;
    ui::TextBox& potenza;
    ui::TextBox& ricevitore;
    ui::TextBox& antenna;
    ui::TextBox& altezzadaterra;
    ui::TextBox& asl;
    ui::TextBox& qsovalidi;
    ui::TextBox& doppi;
    ui::TextBox& moltdiband;
    ui::TextBox& puntiqrb;
    ui::TextBox& doppi_rilevati;
    ui::TextBox& qsoerr;
    ui::TextBox& squares;
    ui::TextBox& bonuswwl;
    ui::TextBox& moltwwl;
    ui::TextBox& Puntibonus;
    ui::TextBox& pbscambi;
    ui::TextBox& PuntiDXCC;
    ui::TextBox& numscambi;
    ui::TextBox& bonuscambi;
    ui::TextBox& moltscambi;
    ui::TextBox& paesiDXCC;
    ui::TextBox& BonusDXCC;
    ui::TextBox& moltDXCC;
    ui::TextBox& calldx;
    ui::TextBox& locdx;
    ui::TextBox& qrbdx;
    ui::TextBox& QRB;
    ui::TextBox& sommaqrb;
    ui::TextBox& finale;
    ui::TextBox& differenza;
    ui::TextBox& percentuale;
    ui::TextBox& Rem1;
    ui::TextBox& codicecategoria;
    ui::TextBox& Banda;
    ui::TextBox& descrizione;
    ui::ComboBox& newcate;
    ui::Button& Aggiorna;
    ui::Label& Label60;
    ui::TextBox& perc_mem;
    ui::Label& Lbl_cat;
    ui::Label& Label55;

    // --- log reader (src/intake) ---
    // What the reader keeps between its steps and from one log to the next.
    intake::ReaderState log_reader;
};

}  // namespace shell
