// ChecksWindowUnique.cpp — the unique-call step of a station's check ("verifica UNICI"), the NOT IN
// LOG search that follows it, the presence counts of the similar calls, and the clicks on the lists
// and small buttons of the unique frame.
#include <filesystem>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/NotInLog.h"
#include "checks/UniqueCalls.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"

namespace checks {

namespace fs = std::filesystem;
namespace {

// The text unexpected() gets, with the block number, when unici_Click fails on anything but a
// missing file.
constexpr std::string_view kUniquePlace = "  33 Contatta l' autore del software_";
// The blocks of the step, as its messages name them.
constexpr int kLibraryCopyBlock = 8;
// The catch of unici_Click compares with this one: a file missing while place is 9 is told as the
// absence of libreria.tmp, in any other block by the block's number.
constexpr int kSplitBlock = 9;
constexpr int kListBlock = 12;
constexpr int kOutcomeBlock = 18;

// For texts with accented letters: "è" takes two bytes in UTF-8 and one in a Western ANSI code
// page, so a text shown without the conversion would come out garbled. Plain ASCII texts go to the
// controls as they are.
std::string e(std::string_view utf8) { return base::ansi(utf8); }

}  // namespace

// Fixes the look and the starting state of the unique frame and ties its controls to their
// handlers. The handlers capture the window itself, so they work on its current state at the time
// of each click.
void ChecksWindow::build_unique_step() {
    const ui::Font courier{"Courier New", 9};
    for (ui::ListBox* list : {&List2_unici, &List2_unici_ordinati, &lista_notlog}) list->set_font(courier);
    // The list keeps its own order, whatever the order in which rows are added; a row's index
    // therefore says nothing about when it was added.
    lista_call_unici.set_sorted(true);
    Prob_call_corretto.set_font({"Arial", 14, true});
    call_scorretto.set_font({"Arial", 14, true});
    troppi_numeri.set_fore_color(ui::colors::kRed);
    messaggio_locatore.set_back_color(ui::colors::kLightRed);
    // As designed: shown by the steps that use them.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&List2_unici_ordinati, &Label_info_not, &troppi_numeri,
                                                              &messaggio_locatore, &Unici_in_attesa_conf})
        c->hide();
    place_probable_call_arrows();
    Timer1.set_interval(1000);
    Timer1.set_enabled(false);
    Timer1.on_timer = [this] { Timer1_Timer(); };
    // They stay disabled and take no click.
    Label4.set_enabled(false);
    OM_UN_ok.set_enabled(false);

    unici.on_click = [this] { unici_Click(); };
    Call_unici.on_click = [this] { Call_unici_Click(); };
    // Two searches of the analysis, pressed on their own: a failure is told as the analysis tells it.
    const auto told_as_analysis = [this](void (ChecksWindow::*search)()) {
        // The member pointer is captured by value because the parameter is gone once
        // told_as_analysis has returned, while the button keeps the closure. Only a RunError
        // becomes a message here; other exceptions pass through.
        return [this, search] {
            try {
                (this->*search)();
            } catch (const base::RunError& err) {
                m_app.message(base::unexpected_error_message(err, 0, "  C_unic 108    ", m_shared.VersionDisplay, " errore numero: "));
            }
        };
    };
    cerca_probabile.on_click = told_as_analysis(&ChecksWindow::cerca_probabile_Click);
    ric_in_quel_locatore.on_click = told_as_analysis(&ChecksWindow::ric_in_quel_locatore_Click);
    CercaDtbIaru.on_click = [this] { CercaDtbIaru_Click(); };
    error_call_unici.on_click = [this] { error_call_unici_Click(); };
    ok_call_unici.on_click = [this] { ok_call_unici_Click(); };
    marca_unico.on_click = [this] { marca_unico_Click(); };
    nasondi.on_click = [this] { nasondi_Click(); };
    lista_call_unici.on_click = [this] { lista_call_unici_Click(); };
    List2_unici.on_click = [this] { List2_unici_Click(); };
    Lista_simili.on_click = [this] { Lista_simili_Click(); };
    Unici_in_attesa_conf.on_click = [this] { Unici_in_attesa_conf_Click(); };
    vis_err2.on_click = [this] { vis_err2_Click(); };
    internet.on_click = [this] { internet_Click(); };
    Label7.on_click = [this] { Label7_Click(); };
}

// The name depends on the band code of the profile. unici_Click writes this file and not_Click
// reads it back, so both must take the path from here or the second search would look at other
// rows.
fs::path ChecksWindow::unique_other_logs_path() const {
    return base::resolve(m_app.program_folder(), records::unique_other_logs_work_name(m_app.profile.BandCode));
}
fs::path ChecksWindow::unique_examined_log_path() const {
    return base::resolve(m_app.program_folder(), records::unique_examined_log_work_name(m_app.profile.BandCode));
}

// Runs the whole step for s.CallUnderCheck: resets the frame, refreshes the library copy, splits
// it into the station's own rows and those of the others, lists the unique calls and, with none
// pending, goes on to not_Click. The variable place is set ahead of the blocks that read files, so
// that the catch can tell where a failure came from.
void ChecksWindow::unici_Click() {
    shell::Shared& s = m_shared;
    int place = 0;
    try {
        // 1-2. The frame for the unique calls.
        Frame_unici.set_caption(" Unici / Errati ");
        show_arrow_to_presences(false, false);
        call_scorretto.set_caption("");
        Prob_call_corretto.set_caption("");
        // Call_unici still holds the rows of the previous run here, since it is cleared further
        // down. This is only the interim state: the end of the step sets the visibility again from
        // the new rows.
        if (!Call_unici.empty()) Unici_in_attesa_conf.show();
        s.MapLocator.clear();
        vedi_locator.set_caption("Trova Locatore :" + s.MapLocator);
        vedi_locator.set_back_color(ui::colors::kButtonFace);
        vedi_locator.set_enabled(false);

        // 3. The forced error.
        if (s.AssignErrorEnabled == 1) {
            // Cancel and an empty answer both arrive as "" and turn the option off, so the search
            // below runs without a forced call. A typed call is upper-cased and trimmed, the form
            // in which Errore_locatore_Click later compares it.
            const std::string typed =
                base::upper(m_app.dialogs.input(" Scrivi il call che vuoi considerare errato ", "Error call", "").value_or(""));
            if (typed.empty()) s.AssignErrorEnabled = 0;
            else s.ForcedErrorCall = base::trim(typed);
        }

        // 4-7. Controls, state and lists.
        Frame_Controllo_locatori.hide();
        messaggio_locatore.hide();
        if (Frame_Log_errori_tempo.is_visible()) Frame_Log_errori_tempo.hide();
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &internet, &CercaDtbIaru, &ric_in_quel_locatore, &Errore_locatore, &messaggio_unici, &SEARC_loc, &nasondi,
                 &ok_call_unici, &marca_unico, &error_call_unici, &OM_UN_ok, &log_callda_cercare, &log_call})
            c->show();
        Label_simili.set_caption(e("Il call ' UNICO ' è molto simile a quello/i  elencati  sotto."));
        for (ui::Control* c : std::initializer_list<ui::Control*>{&NO_in_log, &no_errore, &vedi_log2}) c->hide();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame_Classifica_gene_banda, &lista_call_unici, &Call_unici, &Label_unici})
            c->show();
        s.TimeErrorStateB = 0;
        indice_cal.set_text(base::digits(static_cast<double>(s.LastErrorNumber)));
        load_cla_banda->set_enabled(false);
        elenco.set_enabled(false);
        Locatore_in_log_arrivato.set_caption("");
        // The slash of a portable call is written as an underscore in this value: "IK1ABC_P"
        // becomes "IK1ABC/P". It must happen before the captions are set and before split_library,
        // which receives the call to separate the station's own rows.
        s.CallUnderCheck = base::replace_all(s.CallUnderCheck, "_", "/");
        Lista_simili.clear();
        Call_unici.clear();
        lista_call_unici.clear();
        s.PendingUniqueCount = 0;
        num_unici.set_text("0");
        nome_del_log.set_caption(s.CallUnderCheck);
        call_in_esame.set_text(s.CallUnderCheck);
        Label_cate.set_caption(s.CurrentBandCode);
        Label_loc.set_caption(s.StationLocator);
        loca_in_esame.set_text(s.StationLocator);

        // 8. The working copy of the library. Without the library there is nothing to check
        // against: the step stops and says which file is missing.
        place = kLibraryCopyBlock;
        // The copy is renewed only when the band in hand is the band of the profile. For another
        // band the existing work copy is used as it stands, and the check of block 9 only makes
        // sure that it exists.
        if (s.CurrentBandCode == m_app.profile.BandCode) {
            const fs::path library = base::resolve(m_app.category_folder(), records::library_file_name(s.CurrentBandCode));
            if (!base::file_exists(library)) {
                m_app.message(" ERRORE. File NON trovato in 'UNICI'  riga " + std::to_string(place) + base::CR + " " +
                              library.filename().string());
                return;
            }
            base::rewrite_lines(library_work_copy_path(), records::read_rows(library, records::CategoryFile::Library), base::Durability::WorkFile);
        }

        // 9-11. The split and the tables.
        place = kSplitBlock;
        // Needed although the copy may just have been written: when the band differs from the
        // profile's, the block above is skipped and nothing else here creates the file.
        if (!base::file_exists(library_work_copy_path())) {
            m_app.message(" Il file libreria.tmp  non esiste");
            return;
        }
        // The two halves are kept twice. The files are for not_Click, which reads them from disk;
        // m_examined and m_others are the parsed tables that find_unique_calls works on. Change
        // the split and both forms must follow.
        LibrarySplit split = split_library(records::read_rows(library_work_copy_path(), records::ProgramFile::CheckCopy), s.CallUnderCheck);
        base::rewrite_lines(unique_other_logs_path(), split.others, base::Durability::WorkFile);
        base::rewrite_lines(unique_examined_log_path(), split.own, base::Durability::WorkFile);
        s.UniqueCallCount = 0;
        m_examined = checks::examined_qsos(split.own);
        m_others = checks::other_qsos(split.others);
        lista_call_unici.clear();
        Frame_unici.show();

        // 12-17. The two passes and the forced error.
        place = kListBlock;
        UniqueOptions options;
        options.hide_archived = s.HideDatabaseUniquesEnabled == 1;
        options.hide_entrants = s.HideSentLogUniquesEnabled == 1;
        options.hide_over2 = s.HideOver2PresencesEnabled == 1;
        // The search gets a call only while the option is on; nullopt means that no call is
        // forced, whatever ForcedErrorCall still holds from an earlier run.
        const std::optional<std::string> forced = s.AssignErrorEnabled == 1 ? std::optional<std::string>(s.ForcedErrorCall) : std::nullopt;
        const UniqueSearch found = find_unique_calls(m_examined, m_others, s.EntrantList.items(), s.CallArchive.items(), options, forced);
        std::vector<std::string> rows;
        // Each row is counted, its QSO number is kept and its distance is noted under the row's
        // text, because the confirmation later has just that text to ask whole_distance with.
        // Altering a row after this point would break that link.
        for (const UniqueRow& r : found.rows) {
            ++s.UniqueCallCount;
            s.UniqueQsoNumbers.push(static_cast<long>(r.qso_number));
            note_listed_distance(r.row, r.distance);
            rows.push_back(r.row);
        }
        Call_unici.set_items(std::move(rows));
        // The forced error serves once. When the call has been listed, the option and its check
        // box go off, and ForcedErrorPending tells Errore_locatore_Click to ask for the locator by
        // hand. If the call was not listed the option stays on, and the next run asks for a call
        // again.
        if (found.forced_listed) {
            s.AssignErrorEnabled = 0;
            s.ForcedErrorPending = 1;
            assegna_errore_qso->set_checked(false);
        }

        // 18-27. The outcome.
        place = kOutcomeBlock;
        if (s.UniqueCallCount == 0) {
            if (s.ShowMessagesEnabled == 1) m_app.message(" LOG SENZA QSO UNICI ");
            aggiorna_punt_class.show();
            messaggio_unici.set_caption("");
        }
        // From here the two counts part: UniqueCallCount stays the number of rows found, while
        // PendingUniqueCount is the number still to be decided and goes down with the decisions.
        s.PendingUniqueCount = s.UniqueCallCount;
        num_unici.set_text(std::to_string(s.PendingUniqueCount));
        // The rows must already be in the list and ForcedErrorPending already set, since this
        // selection sets off work that depends on them. With no rows, index 0 would not exist.
        if (s.PendingUniqueCount > 0) Call_unici.set_list_index(0);  // the analysis of the first unique call
        s.RankingUpdateAllowed = 1;
        if (s.UniqueCallCount != 0) {
            // Entrant lines have fixed columns: the call in 1-12, padded with blanks, the locator
            // in 13-18 and the band code in 20-22. The blanks are trimmed before the comparison
            // with SelectedCall. There is no break, so with several lines for the same call and
            // band the last one gives the text shown.
            for (const std::string& line : s.EntrantList.items()) {
                if (base::rtrim(base::left(line, 12)) != s.SelectedCall || base::mid(line, 20, 3) != s.CurrentBandCode) continue;
                messaggio_locatore.show();
                messaggio_locatore.set_text(" Nel log inviato " + base::left(line, 12) + " ha dichiarato: " + base::mid(line, 13, 6));
            }
        }
        s.UniqueStepFlag = 1;
        Frame_unici.show();
        // The second search starts only when the first has left nothing to decide, because both
        // use this frame and not_Click hides the lists of unique calls.
        if (lista_call_unici.empty() && Lista_simili.empty() && s.PendingUniqueCount == 0) {
            not_Click();
            // not_Click writes the old count to num_unici and does not add its own suggestions.
            // They are added here: 0 pending and 3 rows listed give 3. Hidden suggestions never
            // reach the list, so they are not counted.
            s.PendingUniqueCount += Lista_simili.count();
            num_unici.set_text(std::to_string(s.PendingUniqueCount));
            Locatore_in_log_arrivato.set_caption("");
        }
        Unici_in_attesa_conf.set_visible(!Call_unici.empty());
        // The focus on the decision the analysis of the first row suggests, so that a stray Enter
        // never records a penalty the window did not suggest.
        if (!Call_unici.empty()) focus_suggested_decision();
        if (List_errori.is_visible()) vis_err_Click();
        // The test looks at Call_unici alone, so the scores are handled at once also when
        // not_Click has just listed suggestions.
        if (Call_unici.empty()) aggiorna_punt_class_Click();
        FitListBoxWidth(Call_unici);
    } catch (const base::RunError& err) {
        // A file missing inside not_Click ends here too, and is told with number 18, since place
        // was last set to kOutcomeBlock.
        if (err.number() == base::kFileNotFound) {
            if (place == kSplitBlock) m_app.message(" Il file libreria.tmp  non esiste");
            else m_app.message(" ERRORE. File NON trovato in 'UNICI'  riga " + std::to_string(place));
            return;
        }
        unexpected(err, place, kUniquePlace);
    }
}

// The analysis suggests a decision by its colours: "Error Call" red when a probable correct call
// was found, else "Call unico" yellow; after a single presence in the locator it suggests none and
// turns the look-up yellow.
void ChecksWindow::focus_suggested_decision() {
    // The first match wins: red on the error button comes before either yellow. The colours are
    // the only record of the suggestion, so a change of colour in the analysis must be repeated in
    // these tests. With none of them set, the focus goes to the list, where no decision is taken.
    if (error_call_unici.back_color() == ui::colors::kRed) error_call_unici.set_focus();
    else if (marca_unico.back_color() == ui::colors::kYellow) marca_unico.set_focus();
    else if (CercaDtbIaru.back_color() == ui::colors::kYellow) CercaDtbIaru.set_focus();
    else Call_unici.set_focus();
}

// The text of the suggestion decides which button is lit: "NOT in log" lights the penalty button,
// "NO errore" the other. A row with neither text, such as an empty one, leaves the colours as they
// were.
void ChecksWindow::colour_nil_buttons(std::string_view row) {
    if (base::contains(row, "NOT in log")) {
        no_errore.set_back_color(ui::colors::kButtonFace);
        NO_in_log.set_back_color(ui::colors::kLightRed);
    }
    if (base::contains(row, "NO errore")) {
        no_errore.set_back_color(ui::colors::kLightGreen);
        NO_in_log.set_back_color(ui::colors::kButtonFace);
    }
}

// The NOT IN LOG search. It traps nothing: a file it cannot read fails its caller's handler.
void ChecksWindow::not_Click() {
    shell::Shared& s = m_shared;
    // With the option off no file is read and nothing is listed; only the last three statements
    // run, which disable the unici button and hide the frame when Lista_simili is empty.
    if (s.NotInLogEnabled == 1) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &List2_unici, &Call_unici, &lista_call_unici, &messaggio_locatore, &troppi_numeri, &cerca_probabile,
                 &Prob_call_corretto, &Avviso, &indice_cal, &Label1, &Label14, &pre_senze, &nome_call, &Label4, &call_scorretto})
            c->hide();
        // The rows come from the work files and not from m_examined and m_others, so unici_Click
        // must have written them first. Lista_simili is not cleared here, unlike lista_notlog: it
        // has to be empty on entry for the two lists to stay in step.
        show_arrow_to_presences(false, false);
        Frame_unici.set_caption(" NOT in LOG  ");
        lista_notlog.clear();

        const std::vector<CheckQso> own = checks::examined_qsos(records::read_rows(unique_examined_log_path(), records::ProgramFile::CheckCopy));
        const std::vector<CheckQso> others = checks::other_qsos(records::read_rows(unique_other_logs_path(), records::ProgramFile::CheckCopy));
        const fs::path total = base::resolve(m_app.category_folder(), records::library_total_file_name(s.CurrentBandCode));
        NotInLogInput input;
        input.call_under_check = s.CallUnderCheck;
        input.station_locator = s.StationLocator;
        input.band_code = s.CurrentBandCode;
        input.hide_explained = s.HideOthersNilErrorsEnabled == 1;
        const std::vector<NilSuggestion> found = find_not_in_log(own, others, s.EntrantList.items(), records::read_rows(total, records::CategoryFile::LibraryTotal), input);

        // Each suggestion shown adds one row to both lists, so that index 2 in Lista_simili is
        // explained by index 2 in lista_notlog. Lista_simili_Click and NO_in_log_Click rely on
        // this pairing; skipping a hidden suggestion skips it in both.
        for (const NilSuggestion& nil : found) {
            if (nil.hidden) continue;
            note_listed_distance(nil.row, nil.distance);
            Lista_simili.add_item(nil.row);
            lista_notlog.add_item(nil.explanation);
        }
        // This looks at what was found, not at what was listed. If all the suggestions are hidden
        // the buttons are still exchanged, but the last statement then hides the frame because
        // Lista_simili is empty.
        if (!found.empty()) {
            Label_info_not.show();
            lista_notlog.show();
            for (ui::Control* c : std::initializer_list<ui::Control*>{&Label_simili, &Label_unici, &Label12}) c->hide();
            FitListBoxWidth(lista_notlog);
            NO_in_log.show();
            if (!Lista_simili.empty()) Lista_simili.set_list_index(0);
            vedi_log2.show();
            no_errore.show();
            colour_nil_buttons(Lista_simili.text());
            for (ui::Control* c : std::initializer_list<ui::Control*>{
                     &internet, &CercaDtbIaru, &ric_in_quel_locatore, &Errore_locatore, &messaggio_unici, &marca_unico,
                     &error_call_unici, &ok_call_unici, &log_call, &OM_UN_ok, &log_callda_cercare, &SEARC_loc})
                c->hide();
        }
        num_unici.set_text(std::to_string(s.PendingUniqueCount));
    }
    unici.set_enabled(false);
    unici.set_back_color(ui::colors::kButtonFace);
    Frame_unici.set_visible(!Lista_simili.empty());
}

void ChecksWindow::CountPresences() {
    // Two stages, in this order: the similar calls are grouped into List2_unici_ordinati, which
    // build_unique_step hides, and the visible list is built from the rows of that one. Reversed,
    // the visible list would show the counts of the previous call.
    List2_unici_ordinati.set_items(presence_groups(lista_call_unici.items()));
    List2_unici.set_items(presence_list(List2_unici_ordinati.items()));
}

void ChecksWindow::lista_call_unici_Click() {
    // A selection made while m_window_selecting is set does not count as the user's pick.
    m_similar_picked = !m_window_selecting;
    m_shared.LogSearchCall = similar_row_call(lista_call_unici.text());
    log_callda_cercare.set_caption("cerca  sul log di " + m_shared.LogSearchCall);
    FitListBoxWidth(lista_call_unici);
}

void ChecksWindow::List2_unici_Click() {
    // As for the similar calls, only a selection outside m_window_selecting counts as a pick. Both
    // lists write the same LogSearchCall, so the log search uses whichever row was selected last.
    m_presence_picked = !m_window_selecting;
    const std::string row = List2_unici.text();
    m_shared.LogSearchCall = similar_row_call(row);
    log_callda_cercare.set_caption("cerca  sul log di " + m_shared.LogSearchCall);
    // Characters 11 to 20 of the row, without the blanks around them, are proposed as the probable
    // correct call.
    Prob_call_corretto.set_caption(base::trim(base::mid(row, 11, 10)));
}

void ChecksWindow::Lista_simili_Click() {
    const int index = Lista_simili.list_index();
    if (NO_in_log.is_visible()) colour_nil_buttons(Lista_simili.text());
    if (!Lista_simili.empty()) Frame_unici.show();
    // Moves the explanation to the same index as the suggestion. The count is checked because the
    // explanation list may be shorter, and an index past its end has no row.
    if (lista_notlog.is_visible() && index < lista_notlog.count()) lista_notlog.set_list_index(index);
}

void ChecksWindow::Unici_in_attesa_conf_Click() {
    m_app.message(e(" C'è un elenco che devi classificare come errore, ") + base::CR + " oppure ignorare la segnalazione ");
}

void ChecksWindow::vis_err2_Click() {
    // The visibility of List_errori is the whole state of this switch: the caption and the colour
    // of the button follow it, so no separate flag can disagree with the screen.
    if (List_errori.is_visible()) {
        List_errori.hide();
        vis_err2.set_caption("Vis. errori");
        vis_err2.set_back_color(ui::colors::kButtonFace);
        return;
    }
    ShowErrorReport();
    if (!List_errori.is_visible()) return;  // no report to show: told, the button as it was
    vis_err2.set_caption("Nasc. errori");
    vis_err2.set_back_color(ui::colors::kYellow);
}

void ChecksWindow::internet_Click() {
    const std::string address = m_app.platform.settings.callsign_address(m_shared.SelectedCall);
    // When the browser does not open, the message carries the address, so the user can still copy
    // it by hand.
    if (!m_app.platform.browser->open(address)) m_app.message(" Impossibile aprire il browser: " + address);
}

void ChecksWindow::Label7_Click() {
    m_app.dialogs.beep();
    m_app.dialogs.beep();
}

}  // namespace checks
