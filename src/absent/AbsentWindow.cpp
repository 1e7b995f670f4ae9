// AbsentWindow.cpp — the absent-stations window: its controls, the computation of the absent
// calls, the theoretical log of one of them, the order of the list and the ways out.
#include "absent/AbsentWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "ranking/BandRanking.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "shell/MainWindow.h"
#include "stats/StatisticsWindow.h"

namespace absent {
using ui::px;
namespace fs = std::filesystem;

namespace {

// Finds the Italian calls that were on air without sending a log, and rebuilds the theoretical log
// of one of them. Verifica_assenti_Click reads the entrants and library files, and
// show_computation moves the counts, shares and lists into the controls. A click in Lista then
// hands its call to rebuild, which traces it through the merged QSO file and finds the place its
// kilometres would take in the ranking. The order button also needs the first step, because it
// refills Lista from two hidden lists loaded there. Errors become messages that carry the number
// of the step reached.
std::string e(std::string_view utf8) { return base::ansi(utf8); }

// The place tags of the unexpected-error messages.
constexpr std::string_view kComputationTag = "  134 modulo assenti.  Contatta l' autore del software_";
constexpr std::string_view kRebuildTag = " modulo statistica assenti.  Contatta l' autore del software_";
// Used for a line that could not be split. The trace returns that failure as a value, so rebuild
// reports it with this tag and carries on, while a thrown error is reported with kRebuildTag and
// ends the rebuild.
constexpr std::string_view kTraceTag = "Modulo rintraccia progressivo.     Contatta l' autore del software_";
constexpr std::string_view kExitTag = "     Contatta l' autore del software_";

// The computation's temporary files in the contest data folder, deleted in this order at its end.
constexpr const char* kDescendingFile = "call_mancanti-max-1.txt";
constexpr const char* kAscendingFile = "call_mancanti-1-max.txt";
constexpr const char* kAbsentFile = "call_assenti.txt";
constexpr const char* kOnAirFile = "call_loggato_nodooppi.txt";

// These two captions are also the state of the order button: inverti_ordine_lista_Click compares
// the caption with them to choose the next list. They must differ from each other, and the button
// must be created with one of them.
constexpr std::string_view kMinToMax = "Inverti dal Min al Max";
constexpr std::string_view kMaxToMin = "Inverti dal Max al Min";

// A fixed-pitch font keeps the blank-padded columns of calls and counts aligned.
const ui::Font kListFont{"Courier New", 8.25};

}  // namespace

// Controls are built from one another: Frame1 belongs to the window, Frame2 and Frame3 to Frame1,
// and the labels to their frame. Members are initialised in the order of their declaration in the
// class, so a frame must be declared before whatever is added to it. The initialisers use the
// parameter app, because m_app is set after them.
AbsentWindow::AbsentWindow(shell::App& app)
    : ui::Window(app.profile.window_name("10_assenti")),
      con_trolla(add_menu("con_trolla", "Controlla")),
      Es_sci(add_menu("Es_sci", "Esci")),
      Frame1(add<ui::Frame>("Frame1",
                            e("IL CONTEST DI CHI NON C'ERA.   Qui possiamo vedere chi sono i call che hanno fatto qso "
                              "con gli OM in contest ma non hanno inviato il log."),
                            {px(4), px(2), px(1008), px(500)})),
      Frame2(Frame1.add<ui::Frame>("Frame2", "", {px(8), px(18), px(490), px(98)})),
      Label11(Frame2.add<ui::Label>("Label11", e("Nella finestra a sx sono elencati tutti i call trovati nei log "
                                                 "arrivati e, in quanti log il call è presente."),
                                    {px(6), px(6), px(478), px(30)})),
      Label9(Frame2.add<ui::Label>("Label9", e("In centro c'è l'elenco dei call che non hanno inviato il log e il "
                                               "numero di qso trovati negli altri log"),
                                   {px(6), px(36), px(478), px(30)})),
      Label10(Frame2.add<ui::Label>("Label10", e("Nella finestra a dx lo stesso elenco in ordine di qso del quale è "
                                                 "possibile ricostruire il log teorico."),
                                    {px(6), px(66), px(478), px(30)})),
      Label4(Frame1.add<ui::Label>("Label4", "Italiani in aria         loggato", {px(8), px(120), px(160), px(16)})),
      List_libreria(Frame1.add<ui::ListBox>("List_libreria", {px(8), px(136), px(160), px(178)})),
      LB_list_libreria(Frame1.add<ui::TextBox>("LB_list_libreria", "", {px(8), px(318), px(60), px(20)})),
      Label5(Frame1.add<ui::Label>("Label5", "NO log            su altri log", {px(176), px(120), px(160), px(16)})),
      Call_assenti(Frame1.add<ui::ListBox>("Call_assenti", {px(176), px(136), px(160), px(178)})),
      LB_call_ass(Frame1.add<ui::TextBox>("LB_call_ass", "", {px(176), px(318), px(60), px(20)})),
      Label22(Frame1.add<ui::Label>("Label22", "QSO con ITA          CALL", {px(344), px(120), px(154), px(16)})),
      Lista(Frame1.add<ui::ListBox>("Lista", {px(344), px(136), px(154), px(178)})),
      Label12(Frame1.add<ui::Label>("Label12", "Call in elenco", {px(344), px(321), px(80), px(16)})),
      LB_lista(Frame1.add<ui::TextBox>("LB_lista", "0", {px(428), px(318), px(50), px(20)})),
      inverti_ordine_lista(Frame1.add<ui::Button>("inverti_ordine_lista", kMinToMax, {px(344), px(344), px(154), px(24)})),
      Label6(Frame1.add<ui::Label>("Label6", "Clicca su un call per ricostruire il suo log teorico",
                                   {px(176), px(342), px(160), px(30)})),
      Call_loggati(Frame1.add<ui::ListBox>("Call_loggati", {px(8), px(136), px(160), px(100)})),
      Lista_ord_assenti(Frame1.add<ui::ListBox>("Lista_ord_assenti", {px(176), px(136), px(160), px(100)})),
      Lista_inversa(Frame1.add<ui::ListBox>("Lista_inversa", {px(344), px(136), px(154), px(100)})),
      call_T(Frame1.add<ui::TextBox>("call_T", "0", {px(8), px(376), px(50), px(18)})),
      Label2(Frame1.add<ui::Label>("Label2", "Totali call in aria", {px(62), px(378), px(200), px(16)})),
      call_effettivi(Frame1.add<ui::TextBox>("call_effettivi", "0", {px(8), px(395), px(50), px(18)})),
      Label13(Frame1.add<ui::Label>("Label13", "Call hanno partecipato inviando", {px(62), px(397), px(182), px(16)})),
      Log_inviati(Frame1.add<ui::TextBox>("Log_inviati", "0", {px(246), px(395), px(40), px(18)})),
      Label15(Frame1.add<ui::Label>("Label15", "log", {px(290), px(397), px(30), px(16)})),
      Call_mancanti(Frame1.add<ui::TextBox>("Call_mancanti", "0", {px(8), px(414), px(50), px(18)})),
      Label25(Frame1.add<ui::Label>("Label25", "Call hanno partecipato  inviando", {px(62), px(416), px(182), px(16)})),
      Text2(Frame1.add<ui::TextBox>("Text2", "0", {px(246), px(414), px(40), px(18)})),
      Label26(Frame1.add<ui::Label>("Label26", "log", {px(290), px(416), px(30), px(16)})),
      call_log(Frame1.add<ui::TextBox>("call_log", "log", {px(8), px(433), px(50), px(18)})),
      call_con_log(Frame1.add<ui::Label>("call_con_log", "Log pervenuti sono il", {px(62), px(435), px(130), px(16)})),
      perc_log_inv(Frame1.add<ui::TextBox>("perc_log_inv", "", {px(196), px(433), px(60), px(18)})),
      Label27(Frame1.add<ui::Label>("Label27", "dei partecipanti", {px(262), px(435), px(120), px(16)})),
      no_log(Frame1.add<ui::TextBox>("no_log", "no log", {px(8), px(452), px(50), px(18)})),
      Label3(Frame1.add<ui::Label>("Label3", "Log non inviati sono il", {px(62), px(454), px(130), px(16)})),
      perc_assenti(Frame1.add<ui::TextBox>("perc_assenti", "", {px(196), px(452), px(60), px(18)})),
      Label29(Frame1.add<ui::Label>("Label29", "dei partecipanti", {px(262), px(454), px(120), px(16)})),
      qsofraita(Frame1.add<ui::TextBox>("qsofraita", "", {px(8), px(471), px(50), px(18)})),
      Label1(Frame1.add<ui::Label>("Label1", "QSO totali di cui  ", {px(62), px(473), px(130), px(16)})),
      qso_con_esteri(Frame1.add<ui::TextBox>("qso_con_esteri", "", {px(196), px(471), px(60), px(18)})),
      Label24(Frame1.add<ui::Label>("Label24", "con esteri", {px(262), px(473), px(80), px(16)})),
      Frame3(Frame1.add<ui::Frame>("Frame3", "Ricostruzione LOG tramite i dati dei log pervenuti",
                                   {px(510), px(18), px(490), px(330)})),
      Label14(Frame3.add<ui::Label>("Label14", "CALL in esame", {px(8), px(24), px(100), px(18)})),
      Label_call(Frame3.add<ui::Label>("Label_call", "", {px(110), px(18), px(250), px(28)})),
      Label21(Frame3.add<ui::Label>("Label21", "Frequenza", {px(8), px(54), px(100), px(18)})),
      Label17(Frame3.add<ui::Label>("Label17", app.profile.BandMhz, {px(110), px(54), px(110), px(18)})),
      Label23(Frame3.add<ui::Label>("Label23", e("N° qso italia"), {px(250), px(54), px(120), px(18)})),
      n_qsoita(Frame3.add<ui::Label>("n_qsoita_" + app.profile.BandMhz, "0", {px(372), px(54), px(110), px(18)})),
      Label28(Frame3.add<ui::Label>("Label28", "QRB italia", {px(8), px(76), px(100), px(18)})),
      km_qrbita(Frame3.add<ui::Label>("km_qrbita" + app.profile.BandMhz, "0", {px(110), px(76), px(110), px(18)})),
      Label52(Frame3.add<ui::Label>("Label52", e("N° qso su log esteri"), {px(250), px(76), px(120), px(18)})),
      n_qso_est(Frame3.add<ui::Label>("n_qso_est" + app.profile.BandMhz, "0", {px(372), px(76), px(110), px(18)})),
      Label30(Frame3.add<ui::Label>("Label30", "QRB esteri", {px(8), px(98), px(100), px(18)})),
      km_qrbest(Frame3.add<ui::Label>("km_qrbest" + app.profile.BandMhz, "0", {px(110), px(98), px(110), px(18)})),
      Label57(Frame3.add<ui::Label>("Label57", "Totale qso", {px(250), px(98), px(120), px(18)})),
      tot_qso(Frame3.add<ui::Label>("tot_qso" + app.profile.BandMhz, "0", {px(372), px(98), px(110), px(18)})),
      Label16(Frame3.add<ui::Label>("Label16", "Totale QRB", {px(8), px(120), px(100), px(18)})),
      tot_qrb(Frame3.add<ui::Label>("tot_qrb" + app.profile.BandMhz, "0", {px(110), px(120), px(110), px(18)})),
      Label38(Frame3.add<ui::Label>("Label38", "media teorica", {px(250), px(120), px(120), px(18)})),
      media(Frame3.add<ui::Label>("media_" + app.profile.BandMhz, "0", {px(372), px(120), px(110), px(18)})),
      Label36(Frame3.add<ui::Label>("Label36", "Posizione Teorica", {px(8), px(142), px(100), px(18)})),
      pos_teo(Frame3.add<ui::Label>("pos_teo" + app.profile.BandMhz, "0", {px(110), px(142), px(110), px(18)})),
      Label8(Frame3.add<ui::Label>("Label8",
                                   "Prog      banda         call collegato        call missing            locator"
                                   "             qrb",
                                   {px(8), px(168), px(474), px(16)})),
      Log_assente(Frame3.add<ui::ListBox>("Log_assente", {px(8), px(186), px(474), px(136)})),
      Label33(Frame3.add<ui::Label>("Label33", "Progressivo. magg.", {px(250), px(142), px(120), px(18)})),
      Label43(Frame3.add<ui::Label>("Label43", "Punteggio teorico", {px(250), px(142), px(120), px(18)})),
      progr_magg144(Frame3.add<ui::Label>("progr_magg144", "0", {px(372), px(142), px(110), px(18)})),
      progr_magg432(Frame3.add<ui::Label>("progr_magg432", "0", {px(372), px(142), px(110), px(18)})),
      progr_magg1k3(Frame3.add<ui::Label>("progr_magg1k3", "0", {px(372), px(142), px(110), px(18)})),
      progr_magg2K3(Frame3.add<ui::Label>("progr_magg2K3", "0", {px(372), px(142), px(110), px(18)})),
      progr_magg5k7(Frame3.add<ui::Label>("progr_magg5k7", "0", {px(372), px(142), px(110), px(18)})),
      progr_magg10G(Frame3.add<ui::Label>("progr_magg10G", "0", {px(372), px(142), px(110), px(18)})),
      progr_magg50M(Frame3.add<ui::Label>("progr_magg50M", "0", {px(372), px(142), px(110), px(18)})),
      punt_teorico144(Frame3.add<ui::Label>("punt_teorico144", "0", {px(372), px(142), px(110), px(18)})),
      punt_teorico432(Frame3.add<ui::Label>("punt_teorico432", "0", {px(372), px(142), px(110), px(18)})),
      punt_teorico1k3(Frame3.add<ui::Label>("punt_teorico1k3", "0", {px(372), px(142), px(110), px(18)})),
      punt_teorico2K3(Frame3.add<ui::Label>("punt_teorico2K3", "0", {px(372), px(142), px(110), px(18)})),
      punt_teorico5k7(Frame3.add<ui::Label>("punt_teorico5k7", "0", {px(372), px(142), px(110), px(18)})),
      punt_teorico10G(Frame3.add<ui::Label>("punt_teorico10G", "0", {px(372), px(142), px(110), px(18)})),
      punt_teorico50M(Frame3.add<ui::Label>("punt_teorico50M", "0", {px(372), px(142), px(110), px(18)})),
      Verifica_assenti(Frame1.add<ui::Button>("Verifica_assenti", "Start controllo", {px(510), px(356), px(140), px(30)})),
      stampa_assenti(Frame1.add<ui::Button>("stampa_assenti", "Stampa lista", {px(660), px(356), px(90), px(30)})),
      stampa_log_assente(Frame1.add<ui::Button>("stampa_log_assente", "Stampa Log", {px(760), px(356), px(90), px(30)})),
      usci(Frame1.add<ui::Button>("usci", "&Esci", {px(860), px(462), px(140), px(30)})),
      Bar2(Frame1.add<ui::ProgressBar>("Bar2", {px(510), px(394), px(490), px(16)})),
      bar3(Frame1.add<ui::ProgressBar>("bar3", {px(510), px(416), px(200), px(16)})),
      Bar1(Frame1.add<ui::ProgressBar>("Bar1", {px(510), px(438), px(340), px(16)})),
      tempo(Frame1.add<ui::Label>("tempo", "", {px(720), px(416), px(60), px(16)})),
      label_secondi(Frame1.add<ui::Label>("label_secondi", "secondi", {px(784), px(416), px(60), px(16)})),
      cerchio3(Frame1.add<ui::Shape>("cerchio3", {px(860), px(420), px(12), px(12)})),
      m_app(app) {
    set_caption("Assenti");
    set_geometry({0, 0, px(1016), px(554)});
    set_centred(true);
    set_control_box(false);  // no close box: left through "&Esci" and the menu "Esci"

    Frame1.set_fore_color(ui::colors::kRed);
    Frame3.set_fore_color(ui::colors::kBlue);
    for (ui::ListBox* list : {&List_libreria, &Call_assenti, &Lista, &Call_loggati, &Log_assente})
        list->set_font(kListFont);
    // Lista and Lista_inversa are left out on purpose. They receive the most-worked calls first,
    // and sorting their text would turn that order round.
    for (ui::ListBox* list : {&List_libreria, &Call_assenti, &Call_loggati, &Lista_ord_assenti, &Log_assente})
        list->set_sorted(true);
    Lista.set_back_color(ui::colors::kLightGrey);
    Lista.set_tool_tip("Clicca su un call per ricostruire il suo log");
    // A placeholder that stands until Verifica_assenti_Click clears the list.
    Lista.add_item("Lista");
    // The element type is written out because the pointers are to different control classes, from
    // which a braced list cannot deduce a common type. Two of the hidden lists, Lista_ord_assenti
    // and Lista_inversa, serve as stores for the order button.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &inverti_ordine_lista, &Label6, &Call_loggati, &Lista_ord_assenti, &Lista_inversa, &stampa_assenti,
             &stampa_log_assente, &label_secondi, &cerchio3, &Label33, &Label43, &progr_magg144, &progr_magg432,
             &progr_magg1k3, &progr_magg2K3, &progr_magg5k7, &progr_magg10G, &progr_magg50M, &punt_teorico144,
             &punt_teorico432, &punt_teorico1k3, &punt_teorico2K3, &punt_teorico5k7, &punt_teorico10G,
             &punt_teorico50M})
        hidden->hide();
    // Printing has nothing to work on yet; show_computation enables both buttons once the lists
    // are filled.
    stampa_assenti.set_enabled(false);
    stampa_log_assente.set_enabled(false);
    inverti_ordine_lista.set_graphical(true);
    inverti_ordine_lista.set_back_color(ui::colors::kLightGreen);
    Verifica_assenti.set_graphical(true);
    Verifica_assenti.set_back_color(ui::colors::kGreen);
    usci.set_graphical(true);
    usci.set_back_color(ui::colors::kOrange);
    Label6.set_fore_color(ui::colors::kBlue);
    Label6.set_font({"Arial", 8.25, false, true});
    perc_log_inv.set_fore_color(ui::colors::kBlue);
    perc_assenti.set_fore_color(ui::colors::kRed);
    Label_call.set_fore_color(ui::colors::kRed);
    Label_call.set_back_color(ui::colors::kLightYellow);
    Label_call.set_font({"MS Sans Serif", 13.5});
    for (ui::Label* value : {&Label_call, &Label17, &n_qsoita, &km_qrbita, &n_qso_est, &km_qrbest, &tot_qso, &tot_qrb,
                             &media, &pos_teo})
        value->set_border(true);
    cerchio3.set_form(ui::Shape::Form::Circle);
    cerchio3.set_fill_color(ui::colors::kGreen);

    // The handlers capture this, so the window must stay at the same address for as long as its
    // controls can call them.
    Verifica_assenti.on_click = [this] { Verifica_assenti_Click(); };
    Lista.on_click = [this] { Lista_Click(); };
    inverti_ordine_lista.on_click = [this] { inverti_ordine_lista_Click(); };
    con_trolla.on_click = [this] { con_trolla_Click(); };
    Es_sci.on_click = [this] { Es_sci_Click(); };
    usci.on_click = [this] { usci_Click(); };
}

std::string AbsentWindow::text_of(double value) const { return base::digits(value); }

void AbsentWindow::set_bar(ui::ProgressBar& bar, double max, double value) {
    // A maximum of at least 1 keeps the range from being empty when there are no lines. It is set
    // first because the value is then capped at the new maximum: a maximum of 0 with a value of 5
    // gives 1 of 1.
    bar.set_max(std::max(max, 1.0));
    bar.set_value(std::min(value, bar.max()));
}

// ---- The computation ------------------------------------------------------------------------

void AbsentWindow::Verifica_assenti_Click() {
    auto& shared = m_app.shared;
    // Raised before each stage, so that an error message names the stage that was running.
    // show_computation takes it by reference and goes on numbering, which lets the one handler
    // below report its errors as well.
    int place = 0;
    try {
        // Cleared before anything is read, so a run that ends early leaves these lists empty
        // instead of showing the calls of the run before.
        for (ui::ListBox* list : {&Call_loggati, &List_libreria, &Call_assenti, &Lista_ord_assenti, &Lista, &Lista_inversa})
            list->clear();
        Bar2.show();
        bar3.show();
        set_bar(Bar2, 8, 1);
        set_bar(bar3, 6, 0);

        place = 2030;
        const fs::path folder = m_app.category_folder();
        // A missing category folder is an error and goes to the handler below. A missing entrants
        // or library file is not: each is read as having no lines.
        if (!base::folder_exists(folder)) throw base::RunError(base::kPathNotFound, "no category folder");
        const fs::path entrants_path = folder / records::entrants_file_name(m_app.profile.BandCode);
        const bool entrants_file = base::file_exists(entrants_path);
        // Without an entrants file the list of calls is empty, so every Italian call on air will
        // count as absent.
        const Entrants entrants = read_entrants(entrants_file ? records::read_rows(entrants_path, records::CategoryFile::Entrants) : std::vector<std::string>{});
        Bar2.set_value(5);
        place = 2180;
        // Distinct calls go here and all lines with a call go into Log_inviati: a station that
        // appears twice counts once here and twice there. Without the file this box is blank,
        // while Log_inviati shows 0.
        call_effettivi.set_text(entrants_file ? text_of(static_cast<double>(entrants.distinct)) : "");
        Log_inviati.set_text(text_of(static_cast<double>(entrants.calls.size())));
        bar3.set_value(1);

        place = 212;
        const fs::path library_path = folder / records::library_file_name(m_app.profile.BandCode);
        std::vector<std::string> fields;
        // Each library line gives one field, repeated calls included; count_absent needs the
        // repeats to count how often a call was worked.
        if (base::file_exists(library_path))
            for (const std::string& line : records::read_rows(library_path, records::CategoryFile::Library)) fields.push_back(worked_call_field(line));
        Bar2.set_value(2);
        place = 320;
        // This covers a missing library file as well as one with a single line. The return comes
        // before show_computation, so no temporary file is written and the lists stay empty.
        if (fields.size() < 2) {
            m_app.message(e(" Non c'è nessuna classifica inserita."));
            return;
        }
        show_computation(entrants, entrants_file, fields, place);
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, place, kComputationTag, shared.VersionDisplay));
    }
}

// Takes the results of count_absent to the screen and, for a short time, to four files in the data
// folder. It has no handler of its own: an error leaves through Verifica_assenti_Click, and the
// controls set up to that point keep their new contents.
void AbsentWindow::show_computation(const Entrants& entrants, bool entrants_file, const std::vector<std::string>& fields,
                                    int& place) {
    const fs::path data = m_app.data_folder();
    place = 360;
    const AbsentCount r = count_absent(entrants.calls, fields);
    set_bar(Bar2, static_cast<double>(fields.size()), static_cast<double>(fields.size()));
    bar3.set_value(3);
    place = 390;
    // No foreign QSO is shown as a blank box, unlike the other totals, which show 0.
    qso_con_esteri.set_text(r.foreign_lines > 0 ? text_of(static_cast<double>(r.foreign_lines)) : "");
    bar3.set_value(4);

    place = 500;
    // Call_loggati takes one entry per Italian library line, List_libreria one per call with its
    // count. Three lines with the same call make three entries in the first and one in the second.
    Call_loggati.set_items(r.italian_lines);
    bar3.set_value(5);
    List_libreria.set_items(r.on_air);
    base::rewrite_lines(data / kOnAirFile, r.on_air);
    // The absent calls are taken from the calls on air, so a cannot exceed c. d comes from the
    // entrants file and has no such bound, which is why its share below is capped.
    const auto c = static_cast<long long>(r.on_air.size());
    const auto a = static_cast<long long>(r.absent.size());
    const long long d = entrants.distinct;
    LB_list_libreria.set_text(text_of(static_cast<double>(c)));
    Call_assenti.set_items(r.absent);
    base::rewrite_lines(data / kAbsentFile, r.absent);

    // Blank means that there is no entrants file; 0 means that the file is there but names no
    // call.
    call_log.set_text(entrants_file ? text_of(static_cast<double>(d)) : "");
    call_T.set_text(text_of(static_cast<double>(c)));
    no_log.set_text(text_of(static_cast<double>(a)));
    qsofraita.set_text(text_of(static_cast<double>(r.italian_lines.size())));
    // Shares of the Italian calls on air; none when no Italian call is on air. The entrants count
    // foreign ones and calls nobody worked too: more entrants than calls on air make 100 %.
    perc_assenti.set_text(c > 0 ? share_text(a, c) : "");
    // The two shares need not add up to 100 %. With 40 calls on air, 30 of them absent, and 12
    // entrants, of which two were not worked by anybody, they are "75,0%" and "30,0%".
    perc_log_inv.set_text(c > 0 ? share_text(std::min(d, c), c) : "");

    Lista_ord_assenti.set_items(r.ascending);
    base::rewrite_lines(data / kAscendingFile, r.ascending);
    base::rewrite_lines(data / kDescendingFile, r.descending());
    bar3.set_value(6);
    Lista.clear();

    place = 5030;
    // Lista is filled from the file just written, not from r, so the file has to be complete here
    // and may be deleted only afterwards.
    const std::vector<std::string> descending = records::read_rows(data / kDescendingFile, records::ProgramFile::StatisticsList);
    Lista.set_items(descending);
    LB_lista.set_text(text_of(Lista.count()));
    Call_mancanti.set_text(text_of(Lista.count()));
    place = 5050;
    // A second copy is kept because the order button overwrites Lista; this one brings back the
    // most-worked-first order.
    Lista_inversa.set_items(descending);

    place = 5060;
    // This comes last because the descending file is read back above.
    for (const char* name : {kDescendingFile, kAscendingFile, kAbsentFile, kOnAirFile}) base::delete_file(data / name);
    stampa_assenti.set_enabled(true);
    stampa_log_assente.set_enabled(true);
    inverti_ordine_lista.show();
    // The hint to click on a call is shown only when there is at least one absent call to click
    // on.
    if (!Lista_ord_assenti.empty()) Label6.show();
    Bar2.hide();
    bar3.hide();
    LB_list_libreria.set_text(text_of(static_cast<double>(c)));
    LB_call_ass.set_text(text_of(static_cast<double>(a)));
}

// ---- The theoretical log of one absent call --------------------------------------------------

void AbsentWindow::Lista_Click() {
    const sys::Clock& clock = *m_app.platform.clock;
    const int started = sys::seconds_since_midnight(clock.now());
    tempo.set_caption("");
    label_secondi.hide();
    pos_teo.set_back_color(ui::colors::kButtonFace);
    Log_assente.clear();
    // All figures go back to "0" before the new call is traced, so a rebuild that fails halfway
    // does not show numbers of the call before. The figures for foreign logs are not set again
    // later and stay "0".
    for (ui::Label* value : {&n_qsoita, &km_qrbita, &n_qso_est, &km_qrbest, &tot_qso, &tot_qrb, &media, &progr_magg(),
                             &punt_teorico()})
        value->set_caption("0");
    pos_teo.set_caption("");

    // The line " 12    IZ1AAA      " gives "IZ1AAA". The trace compares calls exactly, so the
    // count and the padding have to be gone.
    const std::string call = AbsentListLine::call(Lista.text());
    // Stored before the rebuild, so the shared state names the call clicked last even when its
    // rebuild fails.
    m_app.shared.CallUnderCheck = call;
    Label_call.set_caption(call);

    double score = 0;
    // After an error, which rebuild has already reported, the elapsed time stays blank and its
    // label hidden.
    if (!rebuild(call, score)) return;

    tempo.set_caption(text_of(std::abs(sys::seconds_since_midnight(clock.now()) - started)));
    label_secondi.show();
    // Only a rebuilt log with at least one line can be printed; a call without QSOs in the merged
    // file disables the button again.
    stampa_log_assente.set_enabled(!Log_assente.empty());
}

// Returns false only when a base::RunError was caught. A missing merged file, a line that could
// not be split and a ranking that is not applicable all return true, with the captions showing as
// much as was found. score receives the total kilometres and stays as passed in when there is no
// merged file.
bool AbsentWindow::rebuild(const std::string& call, double& score) {
    auto& shared = m_app.shared;
    const std::string band = m_app.profile.BandMhz;
    int place = 10;
    try {
        const fs::path merged = m_app.category_folder() / records::merged_file_name(m_app.profile.BandCode);
        // Without the merged file everything up to place 40 is skipped: the figures stay "0" from
        // Lista_Click and the position stays blank.
        if (base::file_exists(merged)) {
            const std::vector<std::string> lines = records::read_rows(merged, records::CategoryFile::Merged);
            place = 20;
            // The work copy that the trace reads; the program's exit deletes it.
            const fs::path copy = m_app.data_folder() / (band + "libreria.tmp");
            // The copy is rewritten on every click, so the trace works on the merged file as it is
            // now. Its name starts with the band, for example "144libreria.tmp".
            base::rewrite_lines(copy, lines);
            set_bar(Bar1, static_cast<double>(lines.size()) + 2, 0);
            progr_magg().set_caption("");
            // The last argument is the band column of the rebuilt lines, blanks included: " 144
            // ita  " for band 144. rebuilt_log_line puts it between "001 " and the owner's call
            // without adding separators, so the blanks here are what keeps the columns apart.
            const TheoreticalLog log = trace_serial_numbers(records::read_rows(copy, records::ProgramFile::MergedCopy), call, " " + band + " ita  ");
            set_bar(Bar1, Bar1.max(), static_cast<double>(lines.size()));
            // The trace stops at the first line it cannot split. After the message the work goes
            // on with the lines found before it, so the totals and the position then cover only
            // that part of the file.
            if (log.failure)
                m_app.message(base::unexpected_error_message(log.failure->number, log.failure->place, kTraceTag,
                                                             shared.VersionDisplay));
            // The list is sorted and the lines all begin with the same serial and band text, so
            // they appear in the order of the owner's call and not in that of the merged file.
            for (const std::string& line : log.lines) Log_assente.add_item(line);
            n_qsoita.set_caption(text_of(static_cast<double>(log.qsos)));
            km_qrbita.set_caption(text_of(log.km));
            progr_magg().set_caption(text_of(log.highest_serial));

            place = 30;
            // The totals equal the Italian figures, because the merged file is the only source
            // added up here.
            const long long total_qsos = log.qsos;
            const double total_km = log.km;
            tot_qso.set_caption(text_of(static_cast<double>(total_qsos)));
            tot_qrb.set_caption(text_of(total_km));
            // The test avoids a division by zero and leaves the "0" set by Lista_Click. The
            // average is cut to whole kilometres: 1000 km in 3 QSOs give 333.
            if (total_qsos > 0) media.set_caption(text_of(std::floor(total_km / static_cast<double>(total_qsos))));
            // The score is the sum of the kilometres, with no multiplier applied.
            score = total_km;
            punt_teorico().set_caption(text_of(score));

            place = 35;
            const fs::path ranking =
                m_app.category_folder() /
                records::ranking_file_name(m_app.profile.BandCode,
                                           records::ranking_file_stem(m_app.profile, shared.CategoryMonth));
            // The ranking is looked up by the category's month, so shared.CategoryMonth must
            // belong to the category whose merged file was traced.
            const TheoreticalPosition position = theoretical_position(records::read_rows(ranking, records::CategoryFile::Ranking), score);
            // No station row has been checked, or there are none. The message appears only for a
            // call that has points, but "no applic." is shown in either case: this return skips
            // the blanking for a zero score below.
            if (!position.applicable) {
                if (score != 0) m_app.message("la classifica dei " + band + " Mhz non e stata controllata");
                pos_teo.set_caption("no applic.");
                return true;
            }
            pos_teo.set_caption(position.caption);
            // The colour follows position.place and not the capped number in the caption. None
            // needs no action, because Lista_Click has already put the background back to the
            // button colour.
            switch (position_colour(position.place)) {
                case PositionColour::Green: pos_teo.set_back_color(ui::colors::kGreen); break;
                case PositionColour::Yellow: pos_teo.set_back_color(ui::colors::kYellow); break;
                case PositionColour::None: break;
            }
        }
        place = 40;
        // A call without points has no place, so a caption such as "5 su 5", which the search
        // gives to a score of 0, is taken away again.
        if (score == 0) pos_teo.set_caption("");
        return true;
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, place, kRebuildTag, shared.VersionDisplay));
        return false;
    }
}

// ---- List order, menus and exits -------------------------------------------------------------

void AbsentWindow::inverti_ordine_lista_Click() {
    // The caption is copied before the branches change it. It names the order that the next click
    // will give: the button starts with kMinToMax while Lista shows the most-worked calls first.
    const std::string caption = inverti_ordine_lista.caption();
    const ui::ListBox* source = nullptr;
    if (caption == kMinToMax) {
        inverti_ordine_lista.set_back_color(ui::colors::kYellow);
        source = &Lista_ord_assenti;
        inverti_ordine_lista.set_caption(kMaxToMin);
    } else if (caption == kMaxToMin) {
        inverti_ordine_lista.set_back_color(ui::colors::kGreen);
        source = &Lista_inversa;
        inverti_ordine_lista.set_caption(kMinToMax);
    } else {
        // With any other caption the order is unknown, so the list and the button stay as they
        // are; source would also be null below.
        return;
    }
    // Both sources are hidden lists filled by show_computation, which is also what makes this
    // button visible. The items are copied, so the sources stay complete for the next change of
    // order.
    Lista.set_items(source->items());
    LB_lista.set_text(text_of(Lista.count()));
}

void AbsentWindow::con_trolla_Click() { Verifica_assenti_Click(); }

// The menu goes back to the statistics window, while the button handled by usci_Click leads to the
// main window and also sets a shared flag.
void AbsentWindow::Es_sci_Click() {
    hide();
    m_app.statistics_window().show();
}

void AbsentWindow::usci_Click() {
    try {
        hide();
        m_app.show_main_window();
        // Set only after the main window has been shown; if that fails with an error, the flag
        // keeps its former value.
        m_app.shared.ChecksLeftFlag = 1;
    } catch (const base::RunError& err) {
        // A file that is not found while the main window is being shown is passed over without a
        // message. This window is hidden by then, and the flag stays unset by this exit.
        if (err.number() == base::kFileNotFound) return;
        m_app.message(base::unexpected_error_message(err, 8000, kExitTag, m_app.shared.VersionDisplay));
    }
}

}  // namespace absent
