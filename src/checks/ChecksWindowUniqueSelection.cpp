// ChecksWindowUniqueSelection.cpp — the analysis of the unique call selected in Call_unici (a
// click, a move with the keyboard, or a step that selects the first remaining row): the row read
// into the shared state, the locator and digit checks, the similar-call cascade, what the other
// logs hold in the same locator, the archive hints and look-ups, the suggested decision and the
// probable correct call. It only reads and shows; the decision is the manager's.
#include <set>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/LocatorDoubts.h"
#include "checks/SimilarCalls.h"
#include "checks/UniqueCalls.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "shell/NoticesWindow.h"

namespace checks {

namespace {

std::string e(std::string_view utf8) { return base::ansi(utf8); }

using ui::px;

// messaggio_unici at its usual place, and taller (grown upwards) for the hints of two lines.
constexpr ui::Rect kMessageRect{px(10), px(392), px(510), px(20)};
constexpr ui::Rect kTallMessageRect{px(10), px(375), px(510), px(37)};
// troppi_numeri as the reset leaves it: 285 twips high, font size 10.
constexpr ui::Rect kWarningRect{px(10), px(355), px(510), 285};
constexpr double kWarningFontSize = 10;

constexpr std::string_view kAnalysisPlace = "  C_unic 108    ";
constexpr std::string_view kLookupPlace = "  cerca  107    ";

}  // namespace

void ChecksWindow::place_probable_call_arrows() {
    // Line2-Line4: from the top of the proposal up to the presence list, with its head there.
    const int x0 = px(300), y0 = px(300), x1 = px(340), y1 = px(280);
    Line2.set_points(x0, y0, x1, y1);
    Line3.set_points(x1, y1, x1 - px(9), y1 + px(1));
    Line4.set_points(x1, y1, x1 - px(3), y1 + px(8));
    // Line5-Line7: from the corner of the proposal down to the message line, clear of the warning.
    const int x2 = px(345), y2 = px(318), x3 = px(470), y3 = px(371);
    Line5.set_points(x2, y2, x3, y3);
    Line6.set_points(x3, y3, x3 - px(5), y3 - px(7));
    Line7.set_points(x3, y3, x3 - px(9), y3 + px(1));
    for (ui::Line* l : {&Line2, &Line3, &Line4, &Line5, &Line6, &Line7}) {
        l->set_border_color(ui::colors::kRed);
        l->set_border_width(2);
        l->hide();
    }
}

void ChecksWindow::show_arrow_to_presences(bool up, bool down) {
    for (ui::Line* l : {&Line2, &Line3, &Line4}) l->set_visible(up);
    for (ui::Line* l : {&Line5, &Line6, &Line7}) l->set_visible(down);
}

void ChecksWindow::Call_unici_Click() {
    shell::Shared& s = m_shared;
    int step = 1;
    try {
        // 1. Reset.
        messaggio_unici.set_back_color(ui::colors::kButtonFace);
        messaggio_unici.set_geometry(kMessageRect);
        messaggio_unici.set_caption("");
        Prob_call_corretto.set_caption("");
        call_scorretto.set_caption("");
        troppi_numeri.hide();
        troppi_numeri.set_geometry(kWarningRect);
        ui::Font warning_font = troppi_numeri.font();
        warning_font.size = kWarningFontSize;
        troppi_numeri.set_font(warning_font);
        Timer1.set_enabled(false);
        s.MapLocator.clear();
        m_selected_in_archive = 0;
        m_single_presence = 0;
        m_locator_qso_count = 0;
        m_presence_count = 0;
        m_probable_call.clear();
        Label_simili.set_back_color(ui::colors::kButtonFace);
        Label_simili.set_caption(e("Il call ' UNICO ' è molto simile a quello/i  elencati  sotto."));
        for (ui::Control* c : std::initializer_list<ui::Control*>{&error_call_unici, &ok_call_unici, &Errore_locatore, &marca_unico, &OM_UN_ok})
            c->set_back_color(ui::colors::kButtonFace);
        Label12.set_caption(" nel locator     era presente       collegato da:");
        messaggio_locatore.hide();
        messaggio_locatore.set_text("");
        lista_call_unici.clear();

        // 2. The log extract follows the new selection.
        step = 2;
        if (Frame_Log_errori_tempo.is_visible()) log_call_Click();

        // 3. The row.
        step = 3;
        const int index = Call_unici.list_index();
        if (index < 0) return;
        const std::string row = Call_unici.item(index);
        s.SelectedCall = base::rtrim(DoubtRow::worked_call(row));
        s.SelectedLocator = DoubtRow::locator(row);
        s.MapLocator = s.SelectedLocator;
        s.SelectedQsoKm = whole_distance(row).km;
        // The service's short name is shown after one blank: "cerca I2ABC su QRZ".
        internet.set_caption("cerca " + s.SelectedCall + " su" + " " + m_app.platform.settings.callsign_lookup_name);
        SEARC_loc.set_caption("Mappa " + s.SelectedLocator);
        log_callda_cercare.set_caption("cerca  sul log di " + s.SelectedCall);
        ric_in_quel_locatore.set_caption("cerca in " + base::left(s.SelectedLocator, 4));
        OM_UN_ok.set_caption(base::trim(base::number_text(s.SelectedQsoKm)));
        Lista_simili.clear();

        // 4. The locator's syntax: told, and the analysis goes on with it.
        step = 4;
        if (!locator_syntax_ok(s.SelectedLocator)) {
            const std::string cr(1, base::CR);
            m_app.message(e(" il locatore " + s.SelectedLocator + " è SBAGLIATO ") + cr +
                              " non ci possono essere numeri oltre ai due centrali, verifica la lettera O con lo zero " + cr +
                              "      " + cr + " IL PUNTEGGIO E' GIA' STATO DECURTATO IN ''INSERIMENTO LOG''" + cr + " " + cr +
                              " considera il qso valido per non togliere 2 volte il lo stesso punteggio",
                          ui::MsgButtons::Ok, ui::MsgIcon::Critical, " LOCATORE ERRATO");
        }

        // 5-6. The entrant that the call names.
        step = 5;
        const EntrantHint hint = entrant_hint(s.EntrantList.items(), s.SelectedCall, s.CurrentBandCode);
        messaggio_unici.set_caption(hint.caption);
        if (!hint.caption.empty()) messaggio_unici.set_back_color(ui::colors::kYellow);
        if (hint.tall) messaggio_unici.set_geometry(kTallMessageRect);

        // 7. The similar calls of the other logs.
        step = 7;
        const CascadeResult cascade = similar_call_cascade(m_others, s.SelectedCall, s.SelectedLocator);
        for (const std::string& r : cascade.rows) Lista_simili.add_item(r);

        // 8-9. What the others worked in the same locator, and the presences of those calls.
        step = 8;
        const std::vector<std::string> same_locator = same_locator_rows(m_others, s.SelectedLocator);
        for (const std::string& r : same_locator) lista_call_unici.add_item(r);
        m_locator_qso_count = static_cast<long>(same_locator.size());
        if (!lista_call_unici.empty()) {
            log_callda_cercare.set_enabled(true);
            s.LogSearchCall = s.SelectedCall;
        }
        step = 9;
        CountPresences();

        // 10-11.
        step = 10;
        const std::vector<std::string> entrants = category_entrants_with_call(s.EntrantList.items(), s.SelectedCall, s.CurrentBandCode);
        if (lista_call_unici.empty()) {
            for (const std::string& line : entrants) {
                log_callda_cercare.set_caption("cerca  sul log di " + base::trim(base::left(line, 12)));
                log_callda_cercare.set_enabled(true);
            }
        }
        if (lista_call_unici.count() > 1) {
            messaggio_locatore.show();
            messaggio_locatore.set_text("Seleziona il probabile call corretto dall'elenco");
        }

        // 12. Nobody else worked anything in that locator.
        step = 12;
        if (m_locator_qso_count == 0) {
            messaggio_unici.set_caption("Nessun altro ha collegato " + s.SelectedCall + " in questa cat.");
            messaggio_unici.set_back_color(ui::colors::kYellow);
            const OtherCategoryHits other = other_category_rows(s.TotalLibraryLines.items(), s.SelectedCall, s.CurrentBandCode);
            if (other.present_in_other_bands) Label12.set_caption(" Questo call era presente anche in altre bande.");
            for (const std::string& r : other.rows) lista_call_unici.add_item(r);
            for (const std::string& line : entrants) {
                messaggio_locatore.show();
                messaggio_locatore.set_text(" Nel log inviato " + base::left(line, 12) + " ha dichiarato: " + base::mid(line, 13, 6));
            }
            aggiorna_punt_class.show();
        }

        // 13-14.
        step = 13;
        if (cascade.stage == 0) AddArchiveHints();
        Call_unici.set_focus();

        // 15. The digits of an Italian call, blinking.
        step = 15;
        if (const auto warning = digit_warning(s.SelectedCall)) {
            troppi_numeri.set_caption(warning->text);
            if (warning->font_size) {
                ui::Font f = troppi_numeri.font();
                f.size = *warning->font_size;
                troppi_numeri.set_font(f);
            }
            if (warning->height) troppi_numeri.set_height(*warning->height);
            if (warning->message) {
                messaggio_unici.set_caption(*warning->message);
                messaggio_unici.set_back_color(ui::colors::kYellow);
            }
            troppi_numeri.show();
            Timer1.set_enabled(true);
        }

        // 16-18. The same square, then the built-in table, while little was found.
        step = 16;
        if (lista_call_unici.count() < 2) ric_in_quel_locatore_Click();
        step = 17;
        if (lista_call_unici.count() < 2) CercaDtbIaru_Click();
        if (lista_call_unici.count() > 1) hide_notices(false);

        // 19-20. The presences of the call itself.
        step = 19;
        const std::string row_call = base::trim(DoubtRow::worked_call(row));
        m_presence_count = count_presences(m_others, row_call);
        pre_senze.set_caption(std::to_string(m_presence_count));
        nome_call.set_caption(row_call);
        if (m_presence_count == 1) m_single_presence = 1;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Avviso, &pre_senze, &nome_call}) c->set_visible(m_presence_count < 3);

        // 21. The call itself among the rows of the same locator, present once.
        step = 21;
        bool single_match = false;
        for (const std::string& r : lista_call_unici.items()) {
            m_last_square_call = base::trim(similar_row_call(r));
            if (m_last_square_call == row_call && m_presence_count == 1) {
                single_match = true;
                break;
            }
        }
        Attendi_calcolo.hide();

        // 23. The suggested decision.
        step = 23;
        if (!single_match) {
            marca_unico.set_back_color(ui::colors::kYellow);
            if (!lista_call_unici.empty() && m_selected_in_archive == 0) error_call_unici.set_focus();
            else marca_unico.set_focus();
        }
        bool all_plain = true;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&error_call_unici, &ok_call_unici, &Errore_locatore, &marca_unico})
            all_plain = all_plain && c->back_color() == ui::colors::kButtonFace;
        if (all_plain) CercaDtbIaru.set_back_color(ui::colors::kYellow);

        // 24. The probable correct call.
        step = 24;
        Attendi_calcolo.hide();
        cerca_probabile_Click();
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, step, kAnalysisPlace, s.VersionDisplay, " errore numero: "));
    }
}

void ChecksWindow::Timer1_Timer() { troppi_numeri.set_visible(!troppi_numeri.is_visible()); }

// The probable correct call: a call that another log worked in the unique's locator and that
// agrees with it but for one position. A file it cannot read fails its caller.
void ChecksWindow::cerca_probabile_Click() {
    Prob_call_corretto.set_caption("");
    call_scorretto.set_caption("");
    m_probable_call.clear();
    const int index = Call_unici.list_index();
    const std::string row = index >= 0 ? Call_unici.item(index) : std::string();
    const std::string unique_call = base::trim(DoubtRow::worked_call(row));
    const std::string locator = base::trim(DoubtRow::locator(row));

    // 2-3. The same-locator file, rewritten, and the first of its calls that matches and that no
    // report records as a call error (another log's miscopy, decided earlier in the month: a call
    // that does not exist). Such a record is in the report of a station that worked the call: the
    // reports of the other logs' owners that worked it are read, and the station's own.
    const std::vector<std::string> others = records::read_rows(unique_other_logs_path(), records::ProgramFile::CheckCopy);
    const std::vector<std::string> same_locator = same_locator_lines(others, locator);
    const auto same_locator_file = base::resolve(m_app.program_folder(), records::same_locator_work_name(m_app.profile.BandCode));
    base::rewrite_lines(same_locator_file, same_locator, base::Durability::WorkFile);
    const auto decided_error = [&](const std::string& call) {
        std::set<std::string> owners{base::trim(m_shared.CallUnderCheck)};
        for (const std::string& line : others)
            if (base::trim(base::mid(line, 13, 12)) == call) owners.insert(base::trim(base::left(line, 12)));
        for (const std::string& owner : owners) {
            const std::filesystem::path report = error_report_path(owner);
            if (base::file_exists(report) && records_call_error(read_report(report), call)) return true;
        }
        return false;
    };
    const std::optional<std::string> proposal =
        probable_call(records::read_rows(same_locator_file, records::ProgramFile::CheckCopy), unique_call, decided_error);
    if (proposal) {
        Prob_call_corretto.set_caption(*proposal);
        call_scorretto.set_caption(unique_call);
        show_arrow_to_presences(true, false);
    }

    // 4-7.
    if (m_single_presence == 1) {
        m_single_presence = 0;
        messaggio_unici.set_caption("I call con UNA presenza, sono SEMPRE visualizzati");
        messaggio_unici.set_back_color(ui::colors::kYellow);
    }
    if (call_scorretto.caption() == Prob_call_corretto.caption()) {
        Prob_call_corretto.set_caption("");
        call_scorretto.set_caption("");
        show_arrow_to_presences(false, false);
    }
    if (!messaggio_unici.caption().empty() && Prob_call_corretto.caption().empty() && call_scorretto.caption().empty())
        show_arrow_to_presences(false, true);
    m_probable_call = Prob_call_corretto.caption();

    // The rows selected from here on are the window's, not the manager's.
    struct WindowSelecting {
        bool& flag;
        explicit WindowSelecting(bool& f) : flag(f) { flag = true; }
        ~WindowSelecting() { flag = false; }
    } selecting(m_window_selecting);

    // 8-9. The proposal's row of the presence list, and the colours of the decisions.
    int rows = List2_unici.count();
    if (rows == 2) rows = 1;
    const std::string proposed = base::trim(Prob_call_corretto.caption());
    if (!proposed.empty()) {
        for (int i = 0; i < rows; ++i) {
            if (base::trim(similar_row_call(List2_unici.item(i))) != proposed) continue;
            List2_unici.set_list_index(i);
            marca_unico.set_back_color(ui::colors::kButtonFace);
            error_call_unici.set_back_color(ui::colors::kRed);
            break;
        }
    }
    if (Prob_call_corretto.caption() != call_scorretto.caption()) ok_call_unici.set_back_color(ui::colors::kButtonFace);

    // 10-11. The presence row of the unique itself.
    int taken = -1;
    if (m_last_square_call == unique_call) {
        for (int i = 0; i < rows; ++i)
            if (base::contains(List2_unici.item(i), m_last_square_call)) taken = i;
    }
    if (List2_unici.list_index() >= 0 || taken >= 0) {
        if (!lista_call_unici.empty()) lista_call_unici.set_list_index(0);
        if (taken >= 0) lista_call_unici.add_item(List2_unici.item(taken));
    }
}

void ChecksWindow::AddArchiveHints() {
    shell::Shared& s = m_shared;
    if (s.CallArchiveLoaded == 0) LoadCallArchive();
    if (Call_unici.list_index() < 0) return;
    s.SelectedCallTail = base::right(s.SelectedCall, 3);
    const ArchiveHints hints = archive_hints(s.CallArchive.items(), s.SelectedCall);
    for (const std::string& r : hints.rows) Lista_simili.add_item(r);
    if (hints.in_archive) m_selected_in_archive = 1;
    if (messaggio_unici.caption().empty()) messaggio_unici.set_caption(archive_entrant_caption(s.EntrantList.items(), s.SelectedCall));
    messaggio_unici.set_geometry(kTallMessageRect);
}

void ChecksWindow::ric_in_quel_locatore_Click() {
    shell::Shared& s = m_shared;
    const int index = Call_unici.list_index();
    const std::string first_two = index >= 0 ? base::mid(Call_unici.item(index), 13, 2) : std::string();
    const std::vector<std::string>& total = s.TotalLibraryLines.items();
    const std::vector<std::string> loaded(total.begin(), total.begin() + static_cast<std::ptrdiff_t>(std::min(total.size(), s.TotalLibraryCountCopy)));
    for (const std::string& r : same_square_rows(loaded, first_two, base::left(s.SelectedLocator, 4))) lista_call_unici.add_item(r);
}

void ChecksWindow::CercaDtbIaru_Click() {
    shell::Shared& s = m_shared;
    shell::NoticesWindow& notices = m_app.notices_window();
    try {
        notices.List_avvisi.clear();
        notices.List_avvisi.set_items(iaru_lookup_rows(*m_confirmed, s.CallArchive.items(), s.SelectedCall, s.SelectedLocator, s.CallUnderCheck));
        notices.show(ui::ShowMode::Modeless, this);
    } catch (const base::RunError& err) {
        m_app.message(base::unexpected_error_message(err, 0, kLookupPlace, s.VersionDisplay, " errore numero: "));
    }
}

}  // namespace checks
