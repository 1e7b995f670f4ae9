// ChecksWindowDoubts.cpp — the locator doubts of a station's check: the analysis of the selected
// doubt (counts, verdict, declared locator, the self-QSO rule, the automatic look-up and
// acceptance) and "NON è un errore".
#include "base/Number.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "shell/NoticesWindow.h"

namespace checks {

namespace {
// Turns UTF-8 literals into the ANSI text the controls and messages take. Only the pieces holding
// accented letters pass through it; plain ASCII pieces are joined to them as they are.
std::string e(std::string_view utf8) { return base::ansi(utf8); }
}  // namespace

// With clear false the notices stay in List_avvisi and only their window goes away; with true they
// are lost.
void ChecksWindow::hide_notices(bool clear) {
    shell::NoticesWindow& notices = m_app.notices_window();
    if (clear) notices.List_avvisi.clear();
    notices.hide();
}

// Puts the locator frame back to showing no doubt. Lista_dubbi, its selection and the enabled
// states are left alone, but the shared MapLocator is emptied along with the controls.
void ChecksWindow::clear_doubt_frame() {
    Lista_locatori.clear();
    Locatore_in_log_arrivato.set_caption("");
    Locatore_in_log_arrivato.set_back_color(ui::colors::kButtonFace);
    m_shared.MapLocator.clear();
    vedi_locator.set_caption("Visualizza in mappa il locatore : ");
    vedi_locator.set_back_color(ui::colors::kButtonFace);
    log_uguali.set_text("");
    log_diverso.set_text("");
    infoloc.set_caption("");
    infoloc.set_back_color(ui::colors::kButtonFace);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&QSO_ok, &conferma_errore, &errore_call, &database})
        c->set_back_color(ui::colors::kButtonFace);
    err_loc_log.hide();
}

// The notices window at the start and end of an analysis and after "NON è un errore".
void ChecksWindow::tidy_notices() {
    // Everything here depends on the locator frame being visible, so a caller that is about to
    // hide that frame must call this first.
    if (!Frame_Controllo_locatori.is_visible()) return;
    if (Lista_dubbi.empty()) hide_notices(false);
    // Independent of the test above: two or more locator rows also empty the notices, even when
    // doubts remain.
    if (Lista_locatori.count() > 1) hide_notices(true);
}

// Analyses the selected row from a clean state: reset, read the row, count and judge, then the
// self-QSO test, and last the look-up and acceptance. The order matters because the last steps act
// on the colours and flags set by the earlier ones.
void ChecksWindow::Lista_dubbi_Click() {
    shell::Shared& s = m_shared;
    if (Frame_Controllo_locatori.is_visible() && Lista_dubbi.empty()) hide_notices(false);

    // 2. Reset.
    m_auto_not_error_run = 0;
    // Set again further down only when the row turns out to be the station working itself.
    m_self_qso = 0;
    vedi_locator.set_back_color(ui::colors::kCyan);
    vedi_locator.set_enabled(true);
    s.MapLocator.clear();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&QSO_ok, &conferma_errore, &errore_call, &database})
        c->set_back_color(ui::colors::kButtonFace);
    vis_log.set_enabled(false);
    conf_err_time.set_enabled(false);
    convalida_qso_time.set_enabled(false);
    Frame_Log_errori_tempo.hide();
    Frame_Classifica_gene_banda.show();
    Locatore_in_log_arrivato.set_caption("");
    Lista_locatori.clear();
    const int index = Lista_dubbi.list_index();
    // With no row selected the reset above still stands, while the shared SelectedCall,
    // SelectedLocator and SelectedDoubtIndex keep their earlier values.
    if (index < 0) return;

    // 3. The selected row.
    const std::string row = Lista_dubbi.item(index);
    const QsoDistance* distance = listed_distance(row);
    // A row without a listed distance has a null pointer here and counts as 0 km.
    s.ErrorPenaltyKm = distance ? distance->km : 0;
    qrb_error.set_caption(base::trim(base::number_text(s.ErrorPenaltyKm)));
    s.SelectedCall = base::rtrim(DoubtRow::worked_call(row));
    s.SelectedLocator = DoubtRow::locator(row);
    s.MapLocator = s.SelectedLocator;
    SEARC_loc.set_caption("Mappa " + s.MapLocator);

    // 4. The locator's syntax.
    if (locator_is_valid(s.SelectedLocator)) {
        vedi_locator.set_caption("Visualizza in mappa il locatore : " + s.MapLocator);
    } else {
        // A malformed locator only raises this message; the row is still counted and judged below.
        m_app.message(" il locatore " + base::upper(s.SelectedLocator) + e(" è SBAGLIATO  controlla numeri e lettere") + base::CR +
                          " non ci possono essere numeri oltre ai due centrali, verifica la lettera O con lo zero " + base::CR +
                          " le lettere valide sono da AA a XX, non validi Y e Z" + base::CR +
                          e(" Verifica se il qso è stato decurtato in inserimento log , in questo caso consideralo qso valido "
                            "perchè già tolti i punti del qso") + base::CR +
                          " con questo locatore errato non si potranno fare delle ricerche di altri call su questo locatore "
                          "inesistente",
                      ui::MsgButtons::Ok, ui::MsgIcon::Critical, " LOCATORE ERRATO");
    }

    // 5-10. Counts and verdict.
    qrb_error.show();
    infoloc.show();
    conf_err_time.set_enabled(false);
    // QSO_ok_Click removes the row at this stored index, so it must agree with the row analysed
    // here.
    s.SelectedDoubtIndex = index;
    infoloc.set_back_color(ui::colors::kButtonFace);
    // Cleared before each verdict, so only a MajorityWrong result makes QSO_ok_Click ask for
    // confirmation.
    s.LocatorMajorityWrongFlag = 0;
    const DoubtAnalysis a = analyse_doubt(row, m_others, s.EntrantLocatorDoubtFlag == 1);
    Lista_locatori.set_items(a.locator_rows);
    log_uguali.set_text(std::to_string(a.same));
    log_diverso.set_text(std::to_string(a.other));
    const DoubtVerdict verdict = doubt_verdict(a.same, a.other);
    infoloc.set_caption(verdict_caption(verdict));
    // The colours set here are also state: a green QSO_ok triggers the automatic acceptance below,
    // and QSO_ok_Click reads the colour of infoloc to place the focus. Changing a colour changes
    // behaviour.
    switch (verdict) {
        case DoubtVerdict::None:
            infoloc.set_back_color(ui::colors::kButtonFace);
            break;
        case DoubtVerdict::LocatorOk:
            infoloc.set_back_color(ui::colors::kGreen);
            QSO_ok.set_back_color(ui::colors::kGreen);
            break;
        case DoubtVerdict::MajorityWrong:
            infoloc.set_back_color(ui::colors::kRed);
            s.LocatorMajorityWrongFlag = 1;
            QSO_ok.set_back_color(ui::colors::kButtonFace);
            conferma_errore.set_back_color(ui::colors::kLightRed);
            break;
        case DoubtVerdict::Doubt:
        // Both degrees of doubt are treated alike apart from the caption: neither decision button
        // is highlighted, and the look-up controls are enabled so that more evidence can be
        // sought.
        case DoubtVerdict::StrongDoubt:
            infoloc.set_back_color(ui::colors::kYellow);
            QSO_ok.set_back_color(ui::colors::kButtonFace);
            conferma_errore.set_back_color(ui::colors::kButtonFace);
            call_lookup->set_enabled(true);
            Tutti_call.set_enabled(true);
            Tutti_loc.set_enabled(true);
            database.set_back_color(ui::colors::kYellow);
            break;
    }

    // 11. What the worked station declared in its own log.
    const std::string declared = declared_locator_caption(s.EntrantList.items(), s.SelectedCall, s.CurrentBandCode);
    Locatore_in_log_arrivato.set_caption(declared);
    Locatore_in_log_arrivato.set_back_color(declared.empty() ? ui::colors::kButtonFace : ui::colors::kYellow);

    // 12. Working oneself is a call error at once (orvik144).
    if (m_app.profile.SelfQsoIsCallError && s.CallUnderCheck == base::trim(s.SelectedCall)) {
        m_app.message(" Il call " + s.SelectedCall + e(" è uguale al dichiarante. ") + base::CR + "    " + base::CR +
                      " Non " + e("è") + " possibile inserire SE STESSI nel log. " + base::CR + " Il qso sar" + e("à") +
                      " considerato ERROR CALL. ");
        m_self_qso = 1;
        errore_call_Click();
        // The confirmation has gone on to the next doubt, which its own analysis has shown.
        return;
    }

    // 13-15. The automatic look-up and acceptance.
    if (Lista_locatori.count() < 2) database_Click();
    if (s.AutoNotErrorEnabled == 1 && QSO_ok.back_color() == ui::colors::kGreen) {
        // Must be set before the call, because QSO_ok_Click reads it to stop short of the unique
        // step.
        m_auto_not_error_run = 1;
        QSO_ok_Click();
    }
    tidy_notices();
}

// Accepts the selected doubt, drops its row and moves on to the first one left. After a "No" the
// row stays, but the counters and button states below are still refreshed.
void ChecksWindow::QSO_ok_Click() {
    shell::Shared& s = m_shared;
    bool accept = true;
    if (s.LocatorMajorityWrongFlag == 1) {
        const auto answer = m_app.message(" Vuoi considerare valido il qso ?", ui::MsgButtons::YesNo, ui::MsgIcon::None, "Call valutato errato");
        messaggio.set_text(answer == ui::MsgResult::Yes ? "6" : "7");
        accept = answer == ui::MsgResult::Yes;
    }
    if (accept) {
        s.LocatorMajorityWrongFlag = 0;
        if (Lista_dubbi.list_index() >= 0) {
            conferma_errore.set_enabled(true);
            QSO_ok.set_enabled(true);
            // Blanked before the selection moves, so the focus tests further down do not see the
            // colour of the doubt just accepted.
            infoloc.set_back_color(ui::colors::kButtonFace);
            infoloc.set_caption("");
            evidenzia.set_back_color(ui::colors::kLightGrey);
            evidenzia.set_fore_color(ui::colors::kRed);
            aggiorna_punt_class.show();
            Lista_dubbi.remove_item(static_cast<int>(s.SelectedDoubtIndex));
            --s.UniqueCallCount;
            Lista_locatori.clear();
            // The selection returns to the top, not to the following row: accepting index 3 of
            // five rows leaves four and selects index 0.
            if (Lista_dubbi.count() > 0) Lista_dubbi.set_list_index(0);
        }
    }
    if (Lista_dubbi.empty()) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&conferma_errore, &QSO_ok, &Tutti_call, &Tutti_loc, call_lookup,
                                                                  &errore_call})
            c->set_enabled(false);
        Locatore_in_log_arrivato.set_caption("");
    }
    N_dubbi.set_text(std::to_string(Lista_dubbi.count()));
    s.PendingDoubtCount = Lista_dubbi.count();
    // With no doubts left, either a zero time error count or an empty time error list opens the
    // unique step. A count of 2 with an empty list enables the button, but the focus and the
    // automatic start below need the count itself to be 0.
    if ((s.PendingTimeErrorCount == 0 && Lista_dubbi.empty()) || (Lista_err_orario.empty() && Lista_dubbi.empty())) {
        unici.set_enabled(true);
        unici.set_back_color(ui::colors::kGreen);
        elenco.set_enabled(false);
    }
    indice_loc.set_text(std::to_string(s.ErrorRecordCount));
    indice_cal.set_text(std::to_string(s.ErrorRecordCount));
    if (Lista_dubbi.count() > 0 && infoloc.back_color() == ui::colors::kRed) conferma_errore.set_focus();
    if (Lista_dubbi.count() > 0 && infoloc.back_color() == ui::colors::kGreen) QSO_ok.set_focus();
    if (s.PendingTimeErrorCount == 0 && Lista_dubbi.empty()) {
        database.set_back_color(ui::colors::kButtonFace);
        unici.set_focus();
    }
    if (m_auto_not_error_run == 1) return;  // an automatic acceptance never starts the next step
    if (s.PendingTimeErrorCount == 0 && Lista_dubbi.empty()) start_unique_step(false);
    tidy_notices();
}

// The unique-call step started by itself when the last doubt is decided.
void ChecksWindow::start_unique_step(bool clear_notices) {
    // Done before the locator frame is hidden, since tidy_notices does nothing once it is. With
    // clear_notices true the notices window is hidden in any case, and emptied only when more than
    // one locator is listed.
    if (clear_notices) hide_notices(Lista_locatori.count() > 1);
    else tidy_notices();
    m_unique_step_started = true;
    Attendi_calcolo.show();
    Frame_unici.hide();
    Frame_Controllo_locatori.hide();
    // Redraws the window with the waiting label shown and the two frames gone before the
    // calculation begins.
    refresh();
    m_cross->unici();
    Attendi_calcolo.hide();
}

}  // namespace checks
