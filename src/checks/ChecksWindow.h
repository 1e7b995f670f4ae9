// ChecksWindow.h — the checks window KVX2M_02_Controlli (KVX70_02_Controlli), step 4 of the
// contest: the category ranking (chooser, load, navigation, marks commands, store and sort, the
// ranking-only view and the deletion of a station's log), the check of one station from its start
// to its stored row (locator doubts, time errors, the unique-call step and the NOT IN LOG search,
// the error confirmations with their records), the call archive and the look-ups, and the check
// options of its two menus with the exit that saves them. The handlers are split by concern over
// the ChecksWindow*.cpp files; the rules they apply are pure functions (LocatorDoubts.h,
// UniqueCalls.h, SimilarCalls.h, NotInLog.h, TimeCheck.h, ranking/BandRanking.h).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksModes.h"
#include "checks/CrossChecks.h"
#include "checks/LocatorDoubts.h"
#include "checks/ReportFailure.h"
#include "checks/TimeCheck.h"
#include "records/ErrorReport.h"
#include "shell/App.h"
#include "ui/Window.h"
#include "ui/Controls.h"
#include "ui/Lists.h"

namespace archive {
class ConfirmedCallTable;
}
namespace ranking {
struct LoadedRanking;
}

namespace checks {

class ChecksWindow final : public ui::Window {
public:
    explicit ChecksWindow(shell::App& app);

    // The window's mode (ChecksModes.h): what is open in it, which decides what each command does.
    ChecksMode mode() const;
    // Menu step 4: the category's colour, the window shown, and the category chooser when no
    // ranking is in the list.
    void enter();
    // The controls' enabled state as the mode offers their commands: after every action of the
    // manager, and after a state set from outside the window's own handlers.
    void settle();
    // Who leaves an open check: the manager, from the window (ESC, "Exit - torna menu ", the close
    // box), or the program's end, whose messages say that the program is ending.
    enum class Abandonment { ByManager, ProgramEnd };
    // The open check (or its pending sort) left without its result, the station as never checked:
    // ESC, "Exit - torna menu " or the close box once the manager said so, and the program's end
    // with a check left open. Nothing when no check is open.
    void abandon_check(Abandonment by = Abandonment::ByManager);
    // Whether the list holds the ranking file as it is now, row for row.
    bool list_shows_file() const;

    // Colours the category option by the state of the month's ranking file.
    void LeggiclassificA();
    // Sets a list box's horizontal extent to its widest row.
    void FitListBoxWidth(ui::ListBox& list);

    void torna_menu_Click();
    void Check7_Click();
    void Check8_Click();
    void NOT_ERROR_Click();

    // "option" menu.
    ui::MenuItem* opzioni = nullptr;
    ui::MenuItem* no_control_time = nullptr;
    ui::MenuItem* NOT_IN_LOG = nullptr;
    ui::MenuItem* vis_mess = nullptr;
    ui::MenuItem* assegna_errore_qso = nullptr;
    ui::MenuItem* Pass_next = nullptr;
    // "UNICI" menu.
    ui::MenuItem* Unique = nullptr;
    ui::MenuItem* Check5 = nullptr;
    ui::MenuItem* Check6 = nullptr;
    ui::MenuItem* Check7 = nullptr;
    ui::MenuItem* Check8 = nullptr;
    ui::MenuItem* Check9 = nullptr;
    ui::MenuItem* NOT_ERROR = nullptr;

    ui::Frame& Frame_Classifica_gene_banda;
    ui::ListBox& listacall_banda;
    ui::Frame& Frame1;
    ui::OptionButton& Option3;
    ui::Button& exit_frame_caricacla;
    ui::Label& La_info;
    ui::Label& primo_carico;
    ui::Button& torna_menu;

    // ---- The check of one station: start, locator doubts, dismissals, error list ----
    // (handlers in ChecksWindowStart.cpp, ChecksWindowDoubts.cpp, ChecksWindowErrorList.cpp)
    void listacall_banda_DblClick();
    bool FindLocatorDoubts();  // false: the check cannot go on
    // The work copies of the open check made again from the category's library as it is now:
    // a log inserted while the check was left open counts in what is still searched.
    void renew_check_work();
    void Lista_dubbi_Click();
    void QSO_ok_Click();
    void Tutti_call_Click();
    void Tutti_loc_Click();
    void no_errore_Click();
    void CloseDecisionSteps();
    void ReturnToRankingFrame();
    void ShowErrorReport();
    void vis_err_Click();
    void List_errori_Click();
    void LoadCallArchive();
    void database_Click();
    void errore_call_Click();
    void conferma_errore_Click();
    void Errore_locatore_Click();
    void NO_in_log_Click();
    // The operating time of the station under check, appended to the category's list when the
    // time-error list has just become empty (ChecksWindowOperatingTime.cpp).
    void RecordOperatingTime();
    // The time step (ChecksWindowTimeCheck.cpp): the time check against the partners' logs, the
    // selection of a listed mismatch, its acceptance or confirmation, the two-log extract, and the
    // closing of the step.
    void control_time_Click();
    void Lista_err_orario_Click();
    void convalida_qso_time_Click();
    void conf_err_time_Click();
    void vis_log_Click();
    void FinishTimeStep();
    void ShowBottomButtons();
    long TimeErrorFoundCount() const { return m_time_errors_found; }
    const std::string& TimeErrorPenalty() const { return m_time_error_penalty; }
    bool IsOnline() const;
    void open_locator_map();
    void call_lookup_Click();
    // The partner-log view (ChecksWindowPartnerLog.cpp).
    void cerca_qso2_Click();
    void vedi_log2_Click();
    void List_log_call_esame_Click();
    void chiudi_Click();
    // The cross-check steps that a check hands over to (the window keeps the object it is given).
    // By default the window's own chain: the time step runs here, the later stages end the chain.
    void set_cross_checks(std::unique_ptr<CrossChecks> steps) { m_cross = std::move(steps); }
    CrossChecks& cross_checks() { return *m_cross; }
    // The whole distance of the QSO behind a row of Lista_dubbi, Call_unici or (NOT IN LOG) of
    // Lista_simili, as the search that listed the row found it; nullptr for a row no search listed.
    const QsoDistance* listed_distance(std::string_view row) const;
    // The work arrays of the check: the station's QSOs and the other stations' QSOs.
    const std::vector<CheckQso>& examined_qsos() const { return m_examined; }
    const std::vector<CheckQso>& other_qsos() const { return m_others; }
    // The work files of a check.
    std::filesystem::path library_work_copy_path() const;
    std::filesystem::path other_logs_path() const;
    std::filesystem::path examined_log_path() const;
    std::filesystem::path error_report_path() const;
    // The error report of any station of the category.
    std::filesystem::path error_report_path(const std::string& call) const;

    // Controls of the check (laid out below the ranking and in a column at its right).
    ui::Label& evidenzia = add<ui::Label>("evidenzia", "", {ui::px(10), ui::px(6), ui::px(980), ui::px(16)});
    ui::Label& Labelcall = add<ui::Label>("Labelcall", "", {ui::px(1000), ui::px(6), ui::px(120), ui::px(18)});
    ui::Label& Labellocator = add<ui::Label>("Labellocator", "", {ui::px(1125), ui::px(6), ui::px(115), ui::px(18)});
    ui::Label& QRB_ufficioso = add<ui::Label>("QRB_ufficioso", "", {ui::px(1000), ui::px(40), ui::px(115), ui::px(20)});
    ui::Label& QRB_ufficiale_finale = add<ui::Label>("QRB_ufficiale_finale", "", {ui::px(1125), ui::px(40), ui::px(115), ui::px(20)});
    ui::TextBox& indice_loc = add<ui::TextBox>("indice_loc", "0", {ui::px(1000), ui::px(64), ui::px(55), ui::px(22)});
    ui::TextBox& indice_cal = add<ui::TextBox>("indice_cal", "0", {ui::px(1060), ui::px(64), ui::px(55), ui::px(22)});
    ui::TextBox& call_in_esame = add<ui::TextBox>("call_in_esame", "", {ui::px(1125), ui::px(64), ui::px(115), ui::px(22)});
    ui::TextBox& loca_in_esame = add<ui::TextBox>("loca_in_esame", "", {ui::px(1125), ui::px(64), ui::px(115), ui::px(22)});
    ui::Button& vis_err = add<ui::Button>("vis_err", "Vis. err", {ui::px(1000), ui::px(92), ui::px(240), ui::px(28)});
    ui::Button& unici = add<ui::Button>("unici", "verifica UNICI", {ui::px(1000), ui::px(126), ui::px(240), ui::px(28)});
    ui::Button& elenco = add<ui::Button>("elenco", "Carica classifica", {ui::px(1000), ui::px(160), ui::px(240), ui::px(28)});
    ui::Button& aggiorna_punt_class = add<ui::Button>("aggiorna_punt_class", "Aggiorna classifica", {ui::px(1000), ui::px(194), ui::px(240), ui::px(28)});
    ui::Button& ordina = add<ui::Button>("ordina", "ordina/save", {ui::px(1000), ui::px(228), ui::px(240), ui::px(28)});
    ui::Button& prossimo = add<ui::Button>("prossimo", "prossimo", {ui::px(1000), ui::px(262), ui::px(240), ui::px(28)});
    ui::TextBox& sigla_call = add<ui::TextBox>("sigla_call", "", {ui::px(1000), ui::px(296), ui::px(120), ui::px(22)});
    // Two lines (multi-line, set up in build_station_check): the longest messages fill both.
    ui::TextBox& messaggio = add<ui::TextBox>("messaggio", "", {ui::px(1000), ui::px(324), ui::px(240), ui::px(44)});
    ui::Label& kmerr = add<ui::Label>("kmerr", "", {ui::px(930), ui::px(726), ui::px(310), ui::px(18)});
    ui::Label& Label25 = add<ui::Label>("Label25", " Errori di orario", {ui::px(860), ui::px(506), ui::px(380), ui::px(18)});
    ui::Label& Label11 = add<ui::Label>("Label11", "ora  call         diff", {ui::px(860), ui::px(524), ui::px(380), ui::px(16)});
    ui::ListBox& Lista_err_orario = add<ui::ListBox>("Lista_err_orario", {ui::px(860), ui::px(542), ui::px(380), ui::px(180)});
    ui::Label& n_errori_time = add<ui::Label>("n_errori_time", "", {ui::px(860), ui::px(726), ui::px(60), ui::px(18)});
    ui::Button& vis_log = add<ui::Button>("vis_log", "visualizza log", {ui::px(860), ui::px(748), ui::px(185), ui::px(28)});
    ui::Button& convalida_qso_time = add<ui::Button>("convalida_qso_time", "convalida il qso", {ui::px(1055), ui::px(748), ui::px(185), ui::px(28)});
    ui::Button& conf_err_time = add<ui::Button>("conf_err_time", "conf.  error Time a :", {ui::px(860), ui::px(782), ui::px(380), ui::px(28)});
    ui::Button& conf_err_RST = add<ui::Button>("conf_err_RST", "conf. error RST a:", {ui::px(860), ui::px(816), ui::px(380), ui::px(28)});
    ui::ProgressBar& Bar2 = add<ui::ProgressBar>("Bar2", {ui::px(1000), ui::px(866), ui::px(240), ui::px(16)});
    ui::ProgressBar& Bar1 = add<ui::ProgressBar>("Bar1", {ui::px(860), ui::px(850), ui::px(380), ui::px(12)});
    ui::Button& Text3 = add<ui::Button>("Text3", "", {ui::px(1000), ui::px(824), ui::px(60), ui::px(18)});  // always hidden

    // The error list, over the ranking.
    ui::ListBox& List_errori = add<ui::ListBox>("List_errori", {ui::px(10), ui::px(40), ui::px(980), ui::px(420)});

    // The locator frame.
    ui::Frame& Frame_Controllo_locatori = add<ui::Frame>("Frame_Controllo_locatori", "    Controllo Locatori    ",
                                                         {ui::px(10), ui::px(470), ui::px(840), ui::px(420)});
    ui::Label& Label3 = Frame_Controllo_locatori.add<ui::Label>(
        "Label3", "call in esame          ha collegato               nel locator     qrb     n qso", {ui::px(10), ui::px(18), ui::px(600), ui::px(16)});
    ui::ListBox& Lista_dubbi = Frame_Controllo_locatori.add<ui::ListBox>("Lista_dubbi", {ui::px(10), ui::px(36), ui::px(600), ui::px(150)});
    ui::ListBox& Lista_locatori = Frame_Controllo_locatori.add<ui::ListBox>("Lista_locatori", {ui::px(10), ui::px(194), ui::px(600), ui::px(120)});
    ui::Label& Locatore_in_log_arrivato =
        Frame_Controllo_locatori.add<ui::Label>("Locatore_in_log_arrivato", "", {ui::px(10), ui::px(322), ui::px(600), ui::px(20)});
    ui::Label& qrb_error = Frame_Controllo_locatori.add<ui::Label>("qrb_error", "", {ui::px(10), ui::px(348), ui::px(120), ui::px(20)});
    ui::Label& err_loc_log = Frame_Controllo_locatori.add<ui::Label>("err_loc_log", "", {ui::px(140), ui::px(348), ui::px(20), ui::px(20)});
    ui::TextBox& N_dubbi = Frame_Controllo_locatori.add<ui::TextBox>("N_dubbi", "", {ui::px(620), ui::px(18), ui::px(60), ui::px(22)});
    ui::TextBox& log_uguali = Frame_Controllo_locatori.add<ui::TextBox>("log_uguali", "", {ui::px(690), ui::px(18), ui::px(60), ui::px(22)});
    ui::TextBox& log_diverso = Frame_Controllo_locatori.add<ui::TextBox>("log_diverso", "", {ui::px(760), ui::px(18), ui::px(60), ui::px(22)});
    ui::Button& infoloc = Frame_Controllo_locatori.add<ui::Button>("infoloc", "", {ui::px(620), ui::px(46), ui::px(200), ui::px(30)});
    ui::Button& QSO_ok = Frame_Controllo_locatori.add<ui::Button>("QSO_ok", base::ansi("NON è un errore"), {ui::px(620), ui::px(82), ui::px(200), ui::px(30)});
    ui::Button& conferma_errore = Frame_Controllo_locatori.add<ui::Button>("conferma_errore", "Error Locator", {ui::px(620), ui::px(118), ui::px(200), ui::px(30)});
    ui::Button& errore_call = Frame_Controllo_locatori.add<ui::Button>("errore_call", "Errore Call", {ui::px(620), ui::px(154), ui::px(200), ui::px(30)});
    ui::Button& Tutti_call = Frame_Controllo_locatori.add<ui::Button>("Tutti_call", "ric Call", {ui::px(620), ui::px(190), ui::px(95), ui::px(28)});
    ui::Button& Tutti_loc = Frame_Controllo_locatori.add<ui::Button>("Tutti_loc", "ric Loc", {ui::px(725), ui::px(190), ui::px(95), ui::px(28)});
    ui::Button& database = Frame_Controllo_locatori.add<ui::Button>("database", "Cerca nel DB", {ui::px(620), ui::px(224), ui::px(200), ui::px(28)});
    ui::Button& vedi_locator = Frame_Controllo_locatori.add<ui::Button>("vedi_locator", "Visualizza in mappa il locatore : ",
                                                                        {ui::px(620), ui::px(292), ui::px(210), ui::px(40)});
    ui::Button& not_inlog = Frame_Controllo_locatori.add<ui::Button>("not_inlog", "not in Log", {ui::px(620), ui::px(340), ui::px(200), ui::px(28)});
    ui::Button* call_lookup = nullptr;  // internet2 (orvik144) or QRZ (orvik432), "cerca in QRZ"

    // The unique-call frame, in the same place (hidden until the unique step). Its left half holds
    // the lists (the unique calls and the suggestions on top, the similar calls with their presence
    // counts or the NOT IN LOG explanations below), its right half the counters, the decision
    // buttons and the look-ups; the NOT IN LOG buttons take the place of the unique decisions.
    ui::Frame& Frame_unici = add<ui::Frame>("Frame_unici", "   Controllo call unici   ", {ui::px(10), ui::px(470), ui::px(840), ui::px(420)});
    ui::Label& Label_unici = Frame_unici.add<ui::Label>("Label_unici", "Call unici", {ui::px(10), ui::px(16), ui::px(400), ui::px(16)});
    ui::Label& Label_simili = Frame_unici.add<ui::Label>("Label_simili", "Call simili", {ui::px(420), ui::px(16), ui::px(410), ui::px(16)});
    ui::ListBox& Call_unici = Frame_unici.add<ui::ListBox>("Call_unici", {ui::px(10), ui::px(34), ui::px(400), ui::px(110)});
    ui::ListBox& Lista_simili = Frame_unici.add<ui::ListBox>("Lista_simili", {ui::px(420), ui::px(34), ui::px(410), ui::px(110)});
    ui::Label& Label12 = Frame_unici.add<ui::Label>("Label12", " nel locator     era presente       collegato da:",
                                                    {ui::px(10), ui::px(150), ui::px(510), ui::px(16)});
    ui::Label& Label_info_not = Frame_unici.add<ui::Label>("Label_info_not", "Info NOT in LOG", {ui::px(10), ui::px(150), ui::px(510), ui::px(16)});
    ui::ListBox& lista_call_unici = Frame_unici.add<ui::ListBox>("lista_call_unici", {ui::px(10), ui::px(168), ui::px(290), ui::px(110)});
    ui::ListBox& List2_unici = Frame_unici.add<ui::ListBox>("List2_unici", {ui::px(305), ui::px(168), ui::px(215), ui::px(110)});
    ui::ListBox& List2_unici_ordinati = Frame_unici.add<ui::ListBox>("List2_unici_ordinati", {ui::px(305), ui::px(168), ui::px(215), ui::px(110)});
    ui::ListBox& lista_notlog = Frame_unici.add<ui::ListBox>("lista_notlog", {ui::px(10), ui::px(168), ui::px(510), ui::px(110)});
    ui::Label& Label4 = Frame_unici.add<ui::Label>("Label4", "Probabile Call errato", {ui::px(10), ui::px(284), ui::px(150), ui::px(16)});
    ui::Label& call_scorretto = Frame_unici.add<ui::Label>("call_scorretto", "", {ui::px(10), ui::px(300), ui::px(150), ui::px(26)});
    ui::Button& cerca_probabile = Frame_unici.add<ui::Button>("cerca_probabile", "Probabile call corretto", {ui::px(165), ui::px(280), ui::px(175), ui::px(20)});
    ui::Button& Prob_call_corretto = Frame_unici.add<ui::Button>("Prob_call_corretto", "", {ui::px(165), ui::px(300), ui::px(175), ui::px(28)});
    ui::Label& Avviso = Frame_unici.add<ui::Label>("Avviso", " Presenze", {ui::px(350), ui::px(284), ui::px(170), ui::px(16)});
    ui::Label& pre_senze = Frame_unici.add<ui::Label>("pre_senze", "", {ui::px(350), ui::px(302), ui::px(40), ui::px(24)});
    ui::Label& nome_call = Frame_unici.add<ui::Label>("nome_call", "", {ui::px(395), ui::px(302), ui::px(125), ui::px(24)});
    ui::TextBox& messaggio_locatore = Frame_unici.add<ui::TextBox>("messaggio_locatore", "", {ui::px(10), ui::px(334), ui::px(510), ui::px(22)});
    ui::Label& troppi_numeri = Frame_unici.add<ui::Label>("troppi_numeri", "", {ui::px(10), ui::px(355), ui::px(510), ui::px(19)});
    ui::TextBox& num_unici = Frame_unici.add<ui::TextBox>("num_unici", "", {ui::px(530), ui::px(150), ui::px(50), ui::px(22)});
    ui::Button& Unici_in_attesa_conf = Frame_unici.add<ui::Button>("Unici_in_attesa_conf", "Errori unici in attesa di conferma",
                                                                   {ui::px(585), ui::px(150), ui::px(245), ui::px(22)});
    ui::Button& error_call_unici = Frame_unici.add<ui::Button>("error_call_unici", "Error Call", {ui::px(530), ui::px(176), ui::px(145), ui::px(28)});
    ui::Button& ok_call_unici = Frame_unici.add<ui::Button>("ok_call_unici", base::ansi("NON è errore"), {ui::px(685), ui::px(176), ui::px(145), ui::px(28)});
    ui::Button& marca_unico = Frame_unici.add<ui::Button>("marca_unico", "Call unico", {ui::px(530), ui::px(208), ui::px(145), ui::px(28)});
    ui::Button& Errore_locatore = Frame_unici.add<ui::Button>("Errore_locatore", "Error locator", {ui::px(685), ui::px(208), ui::px(145), ui::px(28)});
    ui::Button& NO_in_log = Frame_unici.add<ui::Button>("NO_in_log", "NOT in log", {ui::px(530), ui::px(176), ui::px(145), ui::px(28)});
    ui::Button& no_errore = Frame_unici.add<ui::Button>("no_errore", "NO error", {ui::px(685), ui::px(176), ui::px(145), ui::px(28)});
    ui::Button& vedi_log2 = Frame_unici.add<ui::Button>("vedi_log2", "visualizza log", {ui::px(530), ui::px(208), ui::px(145), ui::px(28)});
    ui::Button& nasondi = Frame_unici.add<ui::Button>("nasondi", "SALTA", {ui::px(530), ui::px(240), ui::px(95), ui::px(28)});
    ui::Button& OM_UN_ok = Frame_unici.add<ui::Button>("OM_UN_ok", "", {ui::px(630), ui::px(240), ui::px(95), ui::px(28)});
    ui::Button& vis_err2 = Frame_unici.add<ui::Button>("vis_err2", "Vis.Errori", {ui::px(730), ui::px(240), ui::px(100), ui::px(28)});
    ui::Button& internet = Frame_unici.add<ui::Button>("internet", "cerca in QRZ", {ui::px(530), ui::px(272), ui::px(145), ui::px(28)});
    ui::Button& SEARC_loc = Frame_unici.add<ui::Button>("SEARC_loc", "cerca in locatore", {ui::px(685), ui::px(272), ui::px(145), ui::px(28)});
    ui::Button& CercaDtbIaru = Frame_unici.add<ui::Button>("CercaDtbIaru", "Data base Iaru", {ui::px(530), ui::px(304), ui::px(145), ui::px(28)});
    ui::Button& ric_in_quel_locatore = Frame_unici.add<ui::Button>("ric_in_quel_locatore", "Cerca in", {ui::px(685), ui::px(304), ui::px(145), ui::px(28)});
    ui::Button& log_callda_cercare = Frame_unici.add<ui::Button>("log_callda_cercare", "cerca su log di", {ui::px(530), ui::px(336), ui::px(200), ui::px(28)});
    ui::Button& log_call = Frame_unici.add<ui::Button>("log_call", "Vis. Log", {ui::px(735), ui::px(336), ui::px(95), ui::px(28)});
    ui::Label& Label1 = Frame_unici.add<ui::Label>("Label1", "Log :", {ui::px(530), ui::px(370), ui::px(40), ui::px(18)});
    ui::Label& nome_del_log = Frame_unici.add<ui::Label>("nome_del_log", "", {ui::px(570), ui::px(370), ui::px(105), ui::px(18)});
    ui::Label& Label14 = Frame_unici.add<ui::Label>("Label14", "Loc. :", {ui::px(680), ui::px(370), ui::px(40), ui::px(18)});
    ui::Label& Label_loc = Frame_unici.add<ui::Label>("Label_loc", "", {ui::px(720), ui::px(370), ui::px(60), ui::px(18)});
    ui::Label& Label7 = Frame_unici.add<ui::Label>("Label7", "Cat. :", {ui::px(530), ui::px(390), ui::px(40), ui::px(18)});
    ui::Label& Label_cate = Frame_unici.add<ui::Label>("Label_cate", "", {ui::px(570), ui::px(390), ui::px(40), ui::px(18)});
    ui::Label& messaggio_unici = Frame_unici.add<ui::Label>("messaggio_unici", "", {ui::px(10), ui::px(392), ui::px(510), ui::px(20)});
    // The arrows of the probable correct call: Line2-Line4 from the proposal up to the presence
    // list, Line5-Line7 from the proposal down to the message line (placed in build_unique_step).
    ui::Line& Line2 = Frame_unici.add<ui::Line>("Line2", ui::Rect{});
    ui::Line& Line3 = Frame_unici.add<ui::Line>("Line3", ui::Rect{});
    ui::Line& Line4 = Frame_unici.add<ui::Line>("Line4", ui::Rect{});
    ui::Line& Line5 = Frame_unici.add<ui::Line>("Line5", ui::Rect{});
    ui::Line& Line6 = Frame_unici.add<ui::Line>("Line6", ui::Rect{});
    ui::Line& Line7 = Frame_unici.add<ui::Line>("Line7", ui::Rect{});
    // The wait frame of the NOT IN LOG search, shown while the unique frame is hidden.
    ui::Frame& ric_notinlog = add<ui::Frame>("ric_notinlog", "", {ui::px(300), ui::px(600), ui::px(300), ui::px(60)});
    ui::Label& ric_notinlog_label = ric_notinlog.add<ui::Label>("Label_ric_notinlog", "NOT in LOG ricerca in corso....",
                                                                {ui::px(20), ui::px(22), ui::px(260), ui::px(24)});

    // ---- The unique-call step, the NOT IN LOG search and the lists of the unique frame ----
    // (handlers in ChecksWindowUnique.cpp)
    void unici_Click();
    void not_Click();
    // The analysis of the selected unique call (ChecksWindowUniqueSelection.cpp): the row read
    // (call, locator, the QSO's distance that a decision deducts), the locator and digit checks,
    // the similar-call cascade, what the other logs hold in the locator, the look-ups, the
    // suggested decision and the probable correct call. It only reads and shows.
    void Call_unici_Click();
    void Timer1_Timer();
    void cerca_probabile_Click();
    void AddArchiveHints();
    void ric_in_quel_locatore_Click();
    void CercaDtbIaru_Click();
    // The decisions on a unique call (ChecksWindowUniqueDecisions.cpp).
    void error_call_unici_Click();
    void ok_call_unici_Click();
    void marca_unico_Click();
    void nasondi_Click();
    void CountPresences();
    void lista_call_unici_Click();
    void List2_unici_Click();
    void Lista_simili_Click();
    void Unici_in_attesa_conf_Click();
    void vis_err2_Click();
    void internet_Click();
    void Label7_Click();
    // The log extracts of the unique frame (ChecksWindowUniqueExtracts.cpp): "cerca su log di"
    // and "Vis. Log".
    void log_callda_cercare_Click();
    void log_call_Click();
    // The unique-call step's own split files.
    std::filesystem::path unique_other_logs_path() const;
    std::filesystem::path unique_examined_log_path() const;

    // The two-log frame, over the ranking.
    ui::Frame& Frame_Log_errori_tempo = add<ui::Frame>("Frame_Log_errori_tempo", "Estratto log dei call in errore",
                                                       {ui::px(10), ui::px(40), ui::px(980), ui::px(420)});
    ui::Label& Label16 = Frame_Log_errori_tempo.add<ui::Label>("Label16", "Log del call in esame :", {ui::px(10), ui::px(18), ui::px(470), ui::px(18)});
    ui::Label& Label17 = Frame_Log_errori_tempo.add<ui::Label>("Label17", "Log del corrispondente : ", {ui::px(490), ui::px(18), ui::px(480), ui::px(18)});
    ui::ListBox& List_log_call_esame = Frame_Log_errori_tempo.add<ui::ListBox>("List_log_call_esame", {ui::px(10), ui::px(38), ui::px(470), ui::px(320)});
    ui::ListBox& List_log_corrispondente = Frame_Log_errori_tempo.add<ui::ListBox>("List_log_corrispondente", {ui::px(490), ui::px(38), ui::px(480), ui::px(320)});
    ui::Label& Label_info_errati = Frame_Log_errori_tempo.add<ui::Label>(
        "Label_info_errati", base::ansi("(0)= OK o anagramma        (1) UN carattere errato nel call         (2) DUE o più caratteri errati nel call"),
        {ui::px(10), ui::px(362), ui::px(960), ui::px(18)});
    ui::Button& cerca_qso2 = Frame_Log_errori_tempo.add<ui::Button>("cerca_qso2", "Clicca per vedere eventuale errore nel call",
                                                                    {ui::px(10), ui::px(384), ui::px(500), ui::px(28)});
    ui::Label& Label_simile = Frame_Log_errori_tempo.add<ui::Label>("Label_simile", base::ansi("             Call più simile"),
                                                                    {ui::px(520), ui::px(384), ui::px(340), ui::px(26)});
    ui::Button& chiudi = Frame_Log_errori_tempo.add<ui::Button>("chiudi", "chiudi", {ui::px(880), ui::px(384), ui::px(90), ui::px(28)});

    // The wait frame of the unique step, and the missing-number warning's timer.
    ui::Frame& Attendi_calcolo = add<ui::Frame>("Attendi_calcolo", "ATTENDI....", {ui::px(350), ui::px(200), ui::px(300), ui::px(90)});
    ui::Label& Attendi_label = Attendi_calcolo.add<ui::Label>("Label_attendi", "Calcolo in corso.....", {ui::px(20), ui::px(35), ui::px(260), ui::px(30)});
    ui::Timer& Timer1 = add<ui::Timer>("Timer1");
    // The archive menus: "Visualizza &Archivio" and, in "Visualizza", "Visualizza Archivio Call"
    // and "Chiudi archivio Call" (handlers in ChecksWindowArchive.cpp).
    ui::MenuItem* espandi_archivio = nullptr;
    ui::MenuItem* Visualizza = nullptr;
    ui::MenuItem* Vis_archivio = nullptr;
    ui::MenuItem* chiudi_archivio = nullptr;
    void Vis_archivio_Click();
    void espandi_archivio_Click();
    void chiudi_archivio_Click();
    // The archive window's "X": the menus follow.
    void archive_window_closed(std::string_view espandi_caption);
    // Hides the archive window, its menus reading as after its "X".
    void hide_archive_window();
    // The built-in table that "Cerca nel DB" searches (tests give their own).
    void set_confirmed_calls(const archive::ConfirmedCallTable& table) { m_confirmed = &table; }

    // ---- The category ranking: load, navigation, marks, store and sort, leaving without saving ----
    // (handlers in ChecksWindowRanking.cpp)
    void Option3_Click();
    void elenco_Click();
    void load_cla_banda_Click();
    void LoadBandRanking();
    void SelectFirstUncheckedRow();
    void primo_dacontrollare_Click();
    void prossimo_Click();
    void sigla_call_KeyPress(int& key_ascii);
    void vai_a_un_call_Click();
    void Reset_cla_Click();  // "Riempi classifica 2IT" (3IT)
    void Svuota_Click();
    void aggiorna_punt_class_Click();
    void ordina_Click();
    void exit_Click();       // "uscita ( senza salvare dati)"

    ui::Label& n_cla = add<ui::Label>("n_cla", "", {ui::px(10), ui::px(22), ui::px(70), ui::px(16)});
    ui::Label& LBL_doppioclick = add<ui::Label>("LBL_doppioclick", "fai doppio click sul call che vuoi controllare e verificare",
                                                {ui::px(90), ui::px(22), ui::px(600), ui::px(16)});
    ui::Label& bandaesame = add<ui::Label>("bandaesame", "Banda in esame", {ui::px(700), ui::px(22), ui::px(290), ui::px(16)});
    ui::Button& vai_a_un_call = add<ui::Button>("vai_a_un_call", "Vai a un call", {ui::px(1125), ui::px(294), ui::px(115), ui::px(26)});
    ui::Button& primo_dacontrollare =
        add<ui::Button>("primo_dacontrollare", base::ansi("1°Vuoto"), {ui::px(1000), ui::px(376), ui::px(115), ui::px(28)});
    // ---- The ranking-only view and the deletion of a station's log (ChecksWindowRankingView.cpp) ----
    void Visualizza_solo_classifica_Click();
    void ShowRankingOnly();
    void esci_da_cla_Click();
    void uscita2_Click();
    void Cancella_log_Click();
    void elimina_L_Click();
    void visualizza_classifica_Click();
    void DeleteLogFromCategory();

    // The view's frame takes the place of the ranking frame (hidden while the view is open), as
    // wide, so that a whole row shows with its position; it stays clear of the exit button and
    // the time-error list below it, which stay on the window.
    ui::Frame& Frame_Class_banda_espansa =
        add<ui::Frame>("Frame_Class_banda_espansa", "Classifica generale di categoria", {ui::px(10), ui::px(40), ui::px(980), ui::px(420)});
    ui::ListBox& visualizza_classifica =
        Frame_Class_banda_espansa.add<ui::ListBox>("visualizza_classifica", {ui::px(10), ui::px(50), ui::px(960), ui::px(360)});
    ui::TextBox& Text1 = Frame_Class_banda_espansa.add<ui::TextBox>("Text1", "Categoria", {ui::px(10), ui::px(20), ui::px(600), ui::px(24)});
    ui::Button& esci_da_cla = Frame_Class_banda_espansa.add<ui::Button>("esci_da_cla", "exit", {ui::px(730), ui::px(18), ui::px(100), ui::px(28)});
    ui::MenuItem* Visualizza_solo_classifica = nullptr;  // "Solo Classifica"
    ui::MenuItem* uscita2 = nullptr;                     // "&Esci", while the view is open
    ui::MenuItem* Cancella_log = nullptr;
    ui::MenuItem* elimina_L = nullptr;

    // "&File" menu.
    ui::MenuItem* File = nullptr;
    ui::MenuItem* load_cla_banda = nullptr;
    ui::MenuItem* Reset_cla = nullptr;  // Reset_cla_2IT (Reset_cla_3IT)
    ui::MenuItem* Svuota = nullptr;
    ui::MenuItem* exit_menu = nullptr;  // "exit"

private:
    // ---- The modes (ChecksWindowModes.cpp) ----
    struct CommandControls;
    CommandControls command_controls();
    // Wraps every click and double click of the window's controls and menus in the table's gate,
    // and every handler in an ActionScope.
    void gate_handlers();
    // Whether the command acts in the mode the window is in; when not, its refusal is shown.
    bool allowed(ChecksCommand command);
    // One action of the manager: at the end of the outermost one the controls are settled.
    class ActionScope {
    public:
        explicit ActionScope(ChecksWindow& w);
        ~ActionScope();
        ActionScope(const ActionScope&) = delete;
        ActionScope& operator=(const ActionScope&) = delete;
    private:
        ChecksWindow& m_window;
    };
    int m_action_depth = 0;
    // The start of a check is running: its decisions taken on the way (an automatic acceptance,
    // the self-QSO rule) belong to the check it opens.
    bool m_starting = false;

    void build_station_check();
    void build_unique_step();
    void build_unique_extracts();
    // The worked call of the selected row of Call_unici, trailing blanks removed; empty with none.
    std::string selected_unique_call() const;
    // The focus on the button of the decision the analysis of the selected unique call suggests.
    void focus_suggested_decision();
    // The NOT IN LOG buttons coloured after a row of Lista_simili.
    void colour_nil_buttons(std::string_view row);
    void build_ranking();
    void build_ranking_view();
    // The list filled with the rows of a ranking, their count shown in n_cla.
    void show_ranking_rows(const ranking::LoadedRanking& loaded);
    // n_cla: the rows of the list on view (the ranking-only view's while it is open).
    void show_row_count();
    // After the end of a check: the boxes beside the ranking show no station.
    void show_no_station();
    // The normal layout back, as both exits of the ranking-only view share it.
    void leave_ranking_only();
    bool m_view_update_visible = false;  // "Aggiorna classifica" was visible when the view opened
    bool m_view_unici_enabled = false;   // "verifica UNICI" was enabled when the view opened
    // The month's ranking file of the program's own category.
    std::filesystem::path month_ranking_path() const;
    // Rewrites the month's ranking with its check marks changed (the two mark commands).
    void rewrite_marks(bool fill);
    // The ranking-search of the go-to-call box; from_enter: the box gets the focus back.
    void search_call(bool from_enter);
    // The caption of qrb_error after a store or a sort.
    void show_score_difference();
    // The ranking file as it is now: its lines, or why the store and the sort cannot write into it.
    struct RankingNow {
        enum State { Fine, Gone, Invalid } state = Fine;
        std::vector<std::string> lines;
    };
    static RankingNow read_ranking_now(const std::filesystem::path& path);
    // The lines of a station's error report: its six header lines as they stand (the third is
    // empty), then its records and summaries, empty lines passed over.
    static std::vector<std::string> read_report(const std::filesystem::path& path);
    void tell_ranking_refused(const RankingNow& now, const std::filesystem::path& path, std::string_view button);
    std::string way_on(std::string_view button) const;
    // A store or a sort the disk refused: a protection names the file or the folder to mend; any
    // other failure is the handler's unexpected-error message.
    std::string refused_write_message(const base::RunError& err, std::string_view place_text) const;
    // Steps 5 to 12 of "Aggiorna classifica", after its guards.
    void store_checked_row();
    // "Aggiorna classifica" green and enabled, to store again.
    void offer_store_again();
    // The station's error report back to its six header lines.
    void cut_report_to_header();
    // A check begun again ("azzerare e ricalcolare"): the station's row written as a station to
    // check (as an abandonment leaves it), the ranking sorted and listed again with the station
    // selected, before its report is cut. False, told, when the ranking cannot take the row: no
    // check starts and the report stays as it was.
    bool uncheck_for_recheck(const std::string& row);
    // An abandonment is running (its store and sort tell no way on), and who asked for it.
    std::optional<Abandonment> m_abandoning;
    // The check closed without a row to store: the station has no row in the file any more.
    void station_gone(const std::vector<std::string>& file_lines);
    // The end of a sort: the controls a check holds back offered again, the check closed.
    void close_stored_check();
    std::string m_chosen_ranking_name;  // set by the category option, read by the loader
    // Shows a message that the check's error handler gives for an unexpected run-time error.
    void unexpected(const base::RunError& err, int place, std::string_view place_text);
    // A record or a list the check could not write: a refused access says the file is
    // write-protected, any other error is the unexpected-error message with the step's text.
    void record_failed(const base::RunError& err, std::string_view place_text);
    // A confirmation that could not read or write the station's error report, told as its handler
    // tells it (ReportFailure.h), the report named.
    void report_failed(const base::RunError& err, int step, const ReportFailureTexts& texts);
    // Hides the notices window (clearing its list first when asked).
    void hide_notices(bool clear);
    // The locator frame empty of any doubt: no locators listed, no declared locator, no counts,
    // no verdict and no decision suggested by a colour (a check's start, every end of a check).
    void clear_doubt_frame();
    // Hides the error list, "Vis. err" reading as with the list hidden.
    void hide_error_list();
    // The end of the locator frame's decisions: counts, step gate, focus (QSO_ok, the confirmations).
    void start_unique_step(bool clear_notices);
    void tidy_notices();
    // The shared block of the error confirmations (ChecksWindowConfirm.cpp).
    static std::string penalty_refusal(std::string_view call12, bool call_error_wording);
    bool penalty_allowed(std::string_view call12, bool call_error_wording,
                         records::PenaltyAction action = records::PenaltyAction::ErrorConfirmation);
    void record_error(const std::string& record, double penalty, std::string_view worked_call);
    // The rows of the suspicion lists show four characters of a QSO's distance; each listed row's
    // whole distance is kept here, by the row's text, from the search that listed it until the next
    // station's check starts.
    std::map<std::string, QsoDistance, std::less<>> m_listed_distances;
    void note_listed_distance(const std::string& row, const QsoDistance& distance);
    // The distance a confirmation deducts and records: RunError 9 for a row no search listed.
    const QsoDistance& whole_distance(std::string_view row) const;
    void remove_confirmed_doubt();
    void close_locator_confirmation();
    std::optional<std::string> ask_unique_locator();
    // The correct call of a call error, asked until the answer names a call other than the one
    // logged; nothing for "*", an empty answer or Cancel.
    std::optional<std::string> ask_corrected_call(std::string_view prompt, std::string_view proposed,
                                                  std::string_view call12);
    double m_recalculated_score = 0;  // StationRecalculatedScore
    double m_error_km = 0;            // StationErrorKm
    int m_self_qso = 0;               // SelfQsoFlag
    // The analysis of the selected unique call.
    int m_selected_in_archive = 0;    // SelectedCallInArchive
    int m_single_presence = 0;        // SinglePresenceFlag
    std::string m_last_square_call;   // LastSquareListCall
    long m_locator_qso_count = 0;     // LocatorQsoCount
    long m_presence_count = 0;        // SelectedCallPresenceCount
    // What "Error Call" may record: the call the window proposes (the button shows ten characters
    // of it), and whether the selected rows of lista_call_unici and List2_unici are the manager's
    // picks or rows the window selected itself (m_window_selecting while it does).
    std::string m_probable_call;
    bool m_similar_picked = false;
    bool m_presence_picked = false;
    bool m_window_selecting = false;
    void place_probable_call_arrows();
    // Line2-Line4 (up, to the presence list) and Line5-Line7 (down, to the message line).
    void show_arrow_to_presences(bool up, bool down);
    // The closing steps of the unique decisions (ChecksWindowUniqueDecisions.cpp).
    void close_unique_decision(int decision);
    bool hand_over_to_not_in_log(bool n4, int place, std::string_view place_text);
    bool decide_selected_unique(const std::function<void(const base::RunError&)>& failed,
                                const std::function<bool(const std::string& row, const std::string& call12)>& record);
    void apply_notice_rules(bool n1, bool n2, bool n3, bool n4);
    void remove_decided_unique(int index);
    void run_ranking_update();
    int m_auto_not_error_run = 0;     // AutoNotErrorRun
    int m_qso_missing = 0;            // QsoMissingFlag
    bool m_unique_step_started = false;
    bool m_single_error_match = false;   // SingleErrorMatchFlag
    bool m_two_absent_match = false;     // TwoAbsentMatchFlag
    bool m_two_misplaced_match = false;  // TwoMisplacedMatchFlag  // the unique-call step has run since this check started
    // The mismatches behind the rows of Lista_err_orario, as the last time check found them.
    std::vector<std::pair<std::string, TimeMismatch>> m_time_errors;
    long m_time_errors_found = 0;     // TimeErrorFoundCount: pairs over the tolerance in the last time check
    std::string m_time_error_penalty; // TimeErrorPenalty: the points of the row selected last
    const TimeMismatch* time_error_of(std::string_view row) const;
    void remove_time_error(int index);
    void build_time_step();
    // Appends the operating time of the call under check (merged QSO file, message when asked);
    // the number of its QSOs. File failures are raised.
    long append_operating_time();
    std::vector<CheckQso> m_examined;
    std::vector<CheckQso> m_others;
    std::unique_ptr<CrossChecks> m_cross;  // the window's own chain (CheckChain) unless a test gives one
    const archive::ConfirmedCallTable* m_confirmed;
    // Loads the archive file into CallArchive and the archive window's list; the number read.
    std::size_t read_archive_file(bool check_length, bool& complete);
    // The archive file when it is in the program folder and not yet read: missing at the start (or
    // at the last use) and put there since, or changed since a load refused it as no archive. The
    // file a load refused is known by its size and time.
    bool archive_file_unread() const;
    std::optional<std::pair<std::uintmax_t, std::filesystem::file_time_type>> m_refused_archive;
    void build_archive_menus();

    void Load() override;
    void build_menus();
    // Click of an option with a file line: toggles tick, flag and text.
    void toggle_option(ui::MenuItem& item, int& flag, std::string* text);
    // Opz3 (hide calls with more than 2 presences) on and Opz4 off, or the reverse: flags and ticks.
    void set_presence_options(bool over2_on);

    shell::App& m_app;
    shell::Shared& m_shared;
    bool m_foreign_notice_shown = false;
};

}  // namespace checks
