// MainWindow.cpp — the main window's controls, menus and command handlers: the numbered steps of
// the control menu, the Utility and Info menus, and the log intake check boxes.
#include "shell/MainWindow.h"

#include "absent/AbsentWindow.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "excel/ExcelWindow.h"
#include "intake/Insertion.h"
#include "intake/ReaderMessages.h"
#include "prep/RecalcWindow.h"
#include "prep/RenameWindow.h"
#include "prep/StepExits.h"
#include "shell/InfoWindow.h"
#include "shell/MonthWindow.h"
#include "stats/StatisticsWindow.h"

namespace shell {
namespace {

using ui::px;
constexpr int kIntakeTop = 580;

}  // namespace

MainWindow::MainWindow(App& app)
    : ui::Window(app.profile.window_name("01_input")),
      m_app(app),
      m_shared(app.shared),
      caricaedi(add<ui::Button>("caricaedi", "Leggi file .EDI", {px(8), px(kIntakeTop), px(130), px(32)})),
      Check_AUT_entry(add<ui::CheckBox>("Check_AUT_entry", "Automatic entry", {px(280), px(kIntakeTop), px(130), px(17)})),
      Ins_auto(add<ui::CheckBox>("Ins_auto", "Inserimento log auto", {px(280), px(kIntakeTop + 19), px(135), px(17)})),
      turbo(add<ui::CheckBox>("turbo", "Turbo", {px(420), px(kIntakeTop), px(80), px(17)})),
      info_turbo(add<ui::TextBox>("info_turbo", "tasto ESC per fermare", {px(420), px(kIntakeTop + 19), px(150), px(20)})),
      Text3(add<ui::TextBox>("Text3", "log da leggere", {px(600), px(kIntakeTop), px(100), px(20)})),
      num_file2(add<ui::TextBox>("num_file2", "", {px(705), px(kIntakeTop), px(50), px(20)})),
      File1(add<ui::FileList>("File1", {px(600), px(kIntakeTop + 24), px(255), px(90)})),
      Dir1(add<ui::FolderList>("Dir1", {px(860), px(kIntakeTop + 24), px(10), px(10)})),
      Marcafile(add<ui::Button>("Marcafile", "Inserisci File", {px(145), px(kIntakeTop), px(125), px(32)})),
      Label_sezione(add<ui::Label>("Label_sezione", "SELEZIONA un club", {px(8), px(kIntakeTop + 68), px(180), px(17)})),
      Young(add<ui::OptionButton>("Young", "Young", {px(8), px(kIntakeTop + 42), px(65), px(17)})),
      Rookie(add<ui::OptionButton>("Rookie", "Rookie", {px(75), px(kIntakeTop + 42), px(65), px(17)})),
      Command1(add<ui::Button>("Command1", "reset", {px(145), px(kIntakeTop + 40), px(60), px(21)})),
      Frame_attesa(add<ui::Frame>("Frame_attesa", "", {px(300), px(250), px(400), px(80)})),
      Label_attesa(Frame_attesa.add<ui::Label>("Label_attesa", "Un momento e sono pronto", {px(20), px(25), px(360), px(30)})),
      esci(add<ui::Button>("esci", "E&SCI", {px(880), px(kIntakeTop), px(100), px(40)})),
      Inserimento_OK(add<ui::Label>("Inserimento_OK", "LOG inserito", {px(280), px(kIntakeTop + 44), px(120), px(17)})),
      OS_versione(add<ui::Label>("OS_versione", "S.O.", {px(8), px(718), px(200), px(17)})),
      Label_excel(add<ui::Label>("Label_excel", "Xls", {px(230), px(718), px(120), px(17)})),
      LBL_VersioneXLS(add<ui::Label>("LBL_VersioneXLS", "vers", {px(360), px(718), px(200), px(17)})),
      ExcelOpen(add<ui::Button>("ExcelOpen", "", {px(970), px(720), px(12), px(12)})),
      Text5(add<ui::TextBox>("Text5", "", {px(900), px(718), px(60), px(20)})),
      Picture3(add<ui::PictureBox>("Picture3", {px(900), px(kIntakeTop + 50), px(64), px(64)})),
      Label12(add<ui::Label>("Label12", "", {px(8 + 2 * 246), px(60 + 21 * 23), px(10), px(10)})),
      Nomedelfile(header_box("Nomedelfile")),
      ultimo_call(header_box("ultimo_call")),
      NomeContest(header_box("NomeContest")),
      datainizio(header_box("datainizio")),
      Datafine(header_box("Datafine")),
      Callusato(header_box("Callusato")),
      locusato(header_box("locusato")),
      codscambiato(header_box("codscambiato")),
      qthcontest(header_box("qthcontest")),
      qthcontest2(header_box("qthcontest2")),
      categoria(header_box("categoria")),
      frequenza(header_box("frequenza")),
      sez_a_log(header_box("sez_a_log")),
      club(header_box("club")),
      cod_sez(header_box("cod_sez")),
      nome_sez(header_box("nome_sez")),
      nomecognome(header_box("nomecognome")),
      callmio(header_box("callmio")),
      indirizzo(header_box("indirizzo")),
      codicepostale(header_box("codicepostale")),
      nazione(header_box("nazione")),
      citta(header_box("citta")),
      telefono(header_box("telefono")),
      BBS(header_box("BBS")),
      altriop(header_box("altriop")),
      altriop2(header_box("altriop2")),
      trasmettitore(header_box("trasmettitore")),
      potenza(header_box("potenza")),
      ricevitore(header_box("ricevitore")),
      antenna(header_box("antenna")),
      altezzadaterra(header_box("altezzadaterra")),
      asl(header_box("asl")),
      qsovalidi(header_box("qsovalidi")),
      doppi(header_box("doppi")),
      moltdiband(header_box("moltdiband")),
      puntiqrb(header_box("puntiqrb")),
      doppi_rilevati(header_box("doppi_rilevati")),
      qsoerr(header_box("qsoerr")),
      squares(header_box("squares")),
      bonuswwl(header_box("bonuswwl")),
      moltwwl(header_box("moltwwl")),
      Puntibonus(header_box("Puntibonus")),
      pbscambi(header_box("pbscambi")),
      PuntiDXCC(header_box("PuntiDXCC")),
      numscambi(header_box("numscambi")),
      bonuscambi(header_box("bonuscambi")),
      moltscambi(header_box("moltscambi")),
      paesiDXCC(header_box("paesiDXCC")),
      BonusDXCC(header_box("BonusDXCC")),
      moltDXCC(header_box("moltDXCC")),
      calldx(header_box("calldx")),
      locdx(header_box("locdx")),
      qrbdx(header_box("qrbdx")),
      QRB(header_box("QRB")),
      sommaqrb(header_box("sommaqrb")),
      finale(header_box("finale")),
      differenza(header_box("differenza")),
      percentuale(header_box("percentuale")),
      Rem1(header_box("Rem1")),
      codicecategoria(header_box("codicecategoria")),
      Banda(header_box("Banda")),
      descrizione(header_box("descrizione")),
      newcate(add<ui::ComboBox>("newcate", {px(8 + 3 * 246), px(60 + 20 * 23), px(70), px(21)})),
      Aggiorna(add<ui::Button>("Aggiorna", "Aggio&rna Categoria", {px(8 + 3 * 246 + 75), px(60 + 20 * 23 - 1), px(160), px(22)})),
      Label60(get<ui::Label>("Label60")),
      perc_mem(header_box("perc_mem")),
      Lbl_cat(add<ui::Label>("Lbl_cat", "", {px(8 + 246), px(60 + 21 * 23 + 3), px(200), px(17)})),
      Label55(get<ui::Label>("Label55")) {
    set_caption("O R V I K   by qq0wqj");
    set_geometry({0, 0, px(1000), px(800)});
    set_centred(true);
    set_control_box(false);

    Rem1.set_multi_line(true);
    ExcelOpen.set_graphical(true);  // the red or green indicator
    // The category chooser and its button, as designed: the code listed twice and shown; the
    // button waits for a read that flags the category or band.
    newcate.add_item(app.profile.BandCode);
    newcate.add_item(app.profile.BandCode);
    newcate.set_text(app.profile.BandCode, ui::AllowCallback::No);
    Aggiorna.set_enabled(false);
    Aggiorna.set_tool_tip("Scegli la categoria e conferma");
    Check_AUT_entry.set_value(1, ui::AllowCallback::No);
    Ins_auto.set_value(1, ui::AllowCallback::No);
    caricaedi.set_tool_tip("Legge il file EDI del contest");
    esci.set_tool_tip("FINE programma");
    File1.set_pattern("*.edi");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Check_AUT_entry, &Ins_auto, &turbo, &info_turbo, &Text3, &num_file2,
                                                              &File1, &Dir1, &Marcafile, &Label_sezione, &Frame_attesa,
                                                              &Inserimento_OK, &Text5})
        c->hide();
    Label_sezione.set_fore_color(ui::colors::kRed);
    Inserimento_OK.set_fore_color(ui::Color::rgb(0, 128, 0));
    Frame_attesa.set_back_color(ui::colors::kLightYellow);
    Label_attesa.set_font({"MS Sans Serif", 14, true});
    Label_attesa.set_alignment(ui::Alignment::Center);
    add_header_extras();
    build_menus();
    wire_handlers();
}

void MainWindow::build_menus() {
    mnuFile = &add_menu("mnuFile", "&File");
    apri = &mnuFile->add("apri", "Apri file log EDI");
    mnuFile->add_separator();
    Marcatura = &mnuFile->add("Marcatura", "&Inserisci file");
    Marcatura->set_enabled(false);
    mnuFile->add_separator();
    aggiorna_categoria = &mnuFile->add("aggiorna_categoria", "aggiorna categoria");
    aggiorna_categoria->set_enabled(false);
    mnuFile->add_separator();
    vis_puls = &mnuFile->add("vis_puls", "Schermata iniziale");
    Exit = &mnuFile->add("Exit", "&Exit");

    mnuControl = &add_menu("mnuControl", "&MENU ' di controllo");
    ass_mese = &mnuControl->add("ass_mese", "   Assegna il &nome del mese al Zenta");
    mnuControl->add_separator();
    prassi = &mnuControl->add("prassi", "[ segui la prassi numerata da 1 a 7]");
    prassi->set_enabled(false);
    restore_1KM = &mnuControl->add("restore_1KM", "1) Ricalcola log a 1 punto a KM");
    mnuControl->add_separator();
    Rinomina_ita = &mnuControl->add("Rinomina_ita", "2) &Rinomina i file dei log ");
    mnuControl->add_separator();
    Inserire_log = &mnuControl->add("Inserire_log", "3) &Leggere e Inserire i log");
    mnuControl->add_separator();
    controlla_locatori = &mnuControl->add("controlla_locatori(1)", "4) &CONTROLLO e VERIFICA LOG ");
    controlla_locatori->set_enabled(false);  // enabled by a ranking at start-up or by an insertion
    mnuControl->add_separator();
    cla_x_callarea = &mnuControl->add("cla_x_callarea", "6) Classifica x call area");
    mnuControl->add_separator();
    CLA_mese_excel = &mnuControl->add("CLA_mese_excel", "7) Genera &classifica in Excel");
    mnuControl->add_separator();

    mnuUtility = &add_menu("mnuUtility", "&Utility");
    Elimina_log = &mnuUtility->add("Elimina_log", "&Elimina Log");
    assenti = &mnuUtility->add("assenti", "&Assenti");
    statistiche = &mnuUtility->add("statistiche", "&Statistiche");
    Testlog = &mnuUtility->add("Testlog", "Test LOG");
    Testlog->set_visible(false);

    Info = &add_menu("Info", "Inf&o");
}

void MainWindow::wire_handlers() {
    apri->on_click = [this] { caricaedi_Click(); };
    Marcatura->on_click = [this] { Marcafile_Click(); };
    aggiorna_categoria->on_click = [this] { Aggiorna_Click(); };
    vis_puls->on_click = [this] { vis_puls_Click(); };
    Exit->on_click = [this] { Exit_Click(); };
    ass_mese->on_click = [this] { ass_mese_Click(); };
    restore_1KM->on_click = [this] { restore_1KM_Click(); };
    Rinomina_ita->on_click = [this] { Rinomina_ita_Click(); };
    Inserire_log->on_click = [this] { Inserire_log_Click(); };
    controlla_locatori->on_click = [this] { controlla_locatori_Click(); };
    cla_x_callarea->on_click = [this] { cla_x_callarea_Click(); };
    CLA_mese_excel->on_click = [this] { CLA_mese_excel_Click(); };
    Elimina_log->on_click = [this] { Elimina_log_Click(); };
    assenti->on_click = [this] { assenti_Click(); };
    statistiche->on_click = [this] { statistiche_Click(); };
    Info->on_click = [this] { Info_Click(); };
    caricaedi.on_click = [this] { caricaedi_Click(); };
    Marcafile.on_click = [this] { Marcafile_Click(); };
    Aggiorna.on_click = [this] { Aggiorna_Click(); };
    Check_AUT_entry.on_click = [this] { Check_AUT_entry_Click(); };
    Ins_auto.on_click = [this] { Ins_auto_Click(); };
    turbo.on_click = [this] { turbo_Click(); };
    Young.on_click = [this] { Young_Click(); };
    Rookie.on_click = [this] { Rookie_Click(); };
    Command1.on_click = [this] { Command1_Click(); };
    esci.on_click = [this] { esci_Click(); };
    Dir1.on_change = [this] { Dir1_Change(); };

    // Keys on the read button: every key gives it the focus; "A" runs the reader at once, F5 on
    // its release.
    caricaedi.on_key_down = [this](int&, int) { caricaedi.set_focus(); };
    caricaedi.on_key_press = [this](int& key_ascii) {
        if (key_ascii == 'A' || key_ascii == 'a') caricaedi_Click();
    };
    caricaedi.on_key_up = [this](int& key_code, int) {
        if (key_code == ui::keys::kF5) caricaedi_Click();
    };
    // The insert button: F5 on its release and "A" typed insert the read log.
    Marcafile.set_tool_tip("Puoi usare anche i tasti : F5, A, invio, barra spazio. ");
    Marcafile.on_key_up = [this](int& key_code, int) {
        Marcafile.set_focus();
        if (key_code == ui::keys::kF5) Marcafile_Click();
    };
    Marcafile.on_key_press = [this](int& key_ascii) {
        Marcafile.set_focus();
        if (key_ascii == 'A' || key_ascii == 'a') Marcafile_Click();
    };
}

void MainWindow::Load() { run_startup(); }

// --- Control menu ---------------------------------------------------------------------------

void MainWindow::restore_1KM_Click() {
    hide();
    auto& w = m_app.recalc_window();
    w.set_enabled(true);
    w.show();
    // Focused on its command (or, when a run cannot start, its exit), not on the count box.
    if (!w.focused()) {
        if (w.rinomina.is_enabled()) w.rinomina.set_focus();
        else w.torna_menu.set_focus();
    }
    // Emptying "02" is advised only when its logs are all rewrites of logs still in "01" (a run
    // stopped before its exit): otherwise they are their logs' only copies.
    if (App::holds_file(m_app.recalculated_folder())) {
        if (prep::recalculated_logs_are_copies(m_app))
            m_app.message("La cartella ' Log ricalcolati', NON " + base::ansi("è") + " vuota. " + base::CR +
                          " elimina i file, altrimenti si mischiano i file nuovi con i vecchi.");
        else
            m_app.message("La cartella ' Log ricalcolati', NON " + base::ansi("è") + " vuota. " + base::CR +
                          " I suoi log non sono in '01 Log da RICALCOLARE': non eliminarli." + base::CR +
                          " Esci ed esegui prima le opzioni 2 e 3 del 'Men" + base::ansi("ù") + " di controllo'.");
    }
}

void MainWindow::Rinomina_ita_Click() {
    m_shared.RenameFlagA = 0;
    m_shared.RenameFlagB = 1;
    hide();
    auto& w = m_app.rename_window();
    w.set_enabled(true);
    w.show();
    if (App::holds_file(m_app.input_folder())) {
        // Emptying "03" is advised only when its logs are all copies of logs still in "02" (a run
        // stopped before its exit): otherwise they are their logs' only copies.
        if (prep::input_logs_are_copies(m_app))
            m_app.message(" La cartella ' 03 Log da inserire', NON " + base::ansi("è") + " vuota. " + base::CR +
                          " Esci ed elimina i file, altrimenti si mischiano i file nuovi con i vecchi.");
        else
            m_app.message(" La cartella ' 03 Log da inserire', NON " + base::ansi("è") + " vuota. " + base::CR +
                          " I suoi log non sono in '02 Log ricalcolati': non eliminarli." + base::CR +
                          " Esegui prima l' opzione 3 del 'Men" + base::ansi("ù") + " di controllo' (Leggere e Inserire i log).");
        m_app.message(" Programma terminato ", ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        m_app.terminate();
    }
}

void MainWindow::Inserire_log_Click() {
    caricaedi.show();
    visualizza_caselle();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Ins_auto, &Check_AUT_entry, &turbo, &Text3, &num_file2})
        c->show();
    // The logs waiting are those of the folder as it is now: logs put back since the last reading
    // (corrected ones) are listed and counted at once, not when a box is next ticked.
    try {
        File1.refresh_list();
    } catch (const base::RunError&) {
        return;  // the input folder went away: the reader's run tells it
    }
    m_shared.InputLogCount = static_cast<std::size_t>(File1.count());
    num_file2.set_text(base::digits(static_cast<double>(m_shared.InputLogCount)));
}

bool MainWindow::category_holds_the_contest() {
    // An insertion's journal still there (the batch's last flush refused, an undo the disk
    // refused) is settled before any other step writes into the category: a file rewritten under
    // it would make the next start undo logs that are whole.
    try {
        intake::settle_insertion_journal(intake::insertion_journal_path(m_app.data_folder()), m_app.input_folder());
    } catch (const base::RunError& err) {
        m_app.message(intake::msg::insertions_not_settled(err));
        return false;
    }
    if (m_shared.CategoryMonth.empty()) return true;  // no month yet: each step says so itself
    try {
        return CategoryFreeForTheContest(m_app);
    } catch (const base::RunError& err) {
        // A month-files journal the program did not write: the command goes on once it is moved away.
        m_app.message(err.is_foreign_journal() ? base::refused_journal_message(err, "ripeti il comando")
                                               : base::unexpected_error_message(err, 0, " menu form principale Contatta l' autore del software_",
                                                                                m_shared.VersionDisplay));
        return false;
    }
}

void MainWindow::controlla_locatori_Click() {
    if (!category_holds_the_contest()) return;
    // The entrants and the total library of the category as the files hold them now (logs
    // inserted or deleted since the last visit count); a missing file leaves its table empty, any
    // other failure ends the command, without a message but for a file refused unread (too large,
    // too many rows, a row the program cannot have written), which is named.
    try {
        m_app.read_category_tables();
    } catch (const base::RunError& err) {
        if (!err.refused_path().empty())
            m_app.message(base::unexpected_error_message(err, 0, " menu form principale Contatta l' autore del software_",
                                                         m_shared.VersionDisplay));
        return;
    }
    auto& checks = m_app.checks_window();
    hide();
    checks.enter();
    // A log inserted since the ranking was loaded: the list no longer shows the file, also when the
    // window was left without saving (its list kept). A check left open keeps it: its store reads
    // the file as it is then, and the list follows.
    // A list that the store or the sort of that check has read from the file since holds the log
    // already: nothing is to be reloaded, and nothing is said.
    if (m_shared.LogInsertedFlag == 1 && m_shared.CheckInProgress == 0 && m_shared.RankingSortPending == 0 &&
        (m_shared.ChecksLeftFlag == 1 || !checks.listacall_banda.empty())) {
        if (checks.listacall_banda.empty() || !checks.list_shows_file()) {
            m_app.message(" " + base::ansi("è") + " stato inserito un log, " + base::ansi("è") +
                          " necessario ricaricare la classifica");
            m_shared.RankingReloadRequired = 1;
        }
        m_shared.LogInsertedFlag = 0;
    }
}


void MainWindow::Elimina_log_Click() {
    Inserimento_OK.hide();
    const char cr = base::CR;
    m_app.message(" Per cancellare un log seleziona da men" + base::ansi("ù") + " la voce " + cr +
                  " Men" + base::ansi("ù") + " di controllo ---> 'Controllo LOG'." + cr +
                  " carica la categoria dove si trova il log da eliminare e" + cr +
                  " clicca sul pulsante 'SOLO CLASSIFICA' sul men" + base::ansi("ù") + "." + cr + " " + cr +
                  "In questa finestra da men" + base::ansi("ù") + " attiva la procedura 'Cancella log .");
}

void MainWindow::assenti_Click() {
    if (!category_holds_the_contest()) return;
    hide();
    m_app.absent_window().show();
}

void MainWindow::statistiche_Click() {
    if (!category_holds_the_contest()) return;
    auto& w = m_app.statistics_window();
    w.set_enabled(true);
    w.show();
    w.set_caption("O R V I K  Zenta - Statistiche  - contest " + m_shared.ContestNameText);
    hide();
}

void MainWindow::Info_Click() { m_app.info_window().show(ui::ShowMode::Modal, this); }

void MainWindow::vis_puls_Click() {
    visualizza_caselle();
    caricaedi.show();
}

// --- Intake controls --------------------------------------------------------------------------

void MainWindow::Check_AUT_entry_Click() {
    if (File1.is_visible()) {
        if (!Check_AUT_entry.is_checked()) File1.hide();
    } else {
        File1.show();
        Text3.show();
        num_file2.show();
        Dir1_Change();
        File1.refresh_list();
    }
}

void MainWindow::Ins_auto_Click() {
    if (!Ins_auto.is_checked()) turbo.set_value(0);
}

void MainWindow::turbo_Click() {
    if (turbo.is_checked()) {
        Ins_auto.set_value(1);
        info_turbo.show();
    } else {
        info_turbo.hide();
    }
}

void MainWindow::Dir1_Change() {
    try {
        File1.set_path(Dir1.path());
        m_shared.InputLogCount = static_cast<std::size_t>(File1.count());
        if (m_shared.InputLogCount == 0) return;
        num_file2.set_text(base::digits(static_cast<double>(m_shared.InputLogCount)));
        File1.set_list_index(0);
    } catch (const base::RunError& e) {
        m_app.message(base::unexpected_error_message(e, 0, "     Contatta l' autore del software_",
                                                     m_shared.VersionDisplay));
    }
}

// Young and Rookie count only for an Italian call: the clicked option is set and the other
// cleared, with their flags and the mark of the ranking row; any other call records nothing.
void MainWindow::choose_young_or_rookie(bool young) {
    ui::OptionButton& chosen = young ? Young : Rookie;
    ui::OptionButton& other = young ? Rookie : Young;
    if (!base::starts_with(m_shared.OwnCall, "I")) {
        chosen.set_value(false, ui::AllowCallback::No);
        return;
    }
    chosen.set_value(true, ui::AllowCallback::No);
    other.set_value(false, ui::AllowCallback::No);
    m_shared.YoungFlag = young ? 1 : 0;
    m_shared.RookieFlag = young ? 0 : 1;
    m_shared.YoungRookieMark = young ? "Y" : "R";
}

void MainWindow::Young_Click() { choose_young_or_rookie(true); }

void MainWindow::Rookie_Click() { choose_young_or_rookie(false); }

void MainWindow::Command1_Click() {
    Young.set_value(false, ui::AllowCallback::No);
    Rookie.set_value(false, ui::AllowCallback::No);
    m_shared.YoungFlag = 0;
    m_shared.RookieFlag = 0;
    m_shared.YoungRookieMark = " ";
}

}  // namespace shell
