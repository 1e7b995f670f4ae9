// LogReader.cpp — the log reader on the main window: the Click of caricaedi with its batch
// loop, the start of a run, the choice of the file, the checks of its name, the contest date,
// the reading of the lines with their line-by-line tests, and the refusal mechanism.
//
// The header and score fields are in LogReaderHeader.cpp, category and acceptance in
// LogReaderAcceptance.cpp, the per-QSO check in LogCheckAndScore.cpp, the insertion in
// InsertLog.cpp and the category correction in CategoryUpdate.cpp.
#include "intake/LogReader.h"

#include <algorithm>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "intake/Insertion.h"
#include "intake/ReaderMessages.h"
#include "intake/ReaderRules.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"

namespace shell {

void MainWindow::caricaedi_Click() { intake::LogReader(m_app, *this).read(); }

void MainWindow::Marcafile_Click() { intake::LogReader(m_app, *this).insert(); }

void MainWindow::Aggiorna_Click() { intake::LogReader(m_app, *this).update_category(); }

}  // namespace shell

namespace intake {

namespace fs = std::filesystem;
using base::RunError;

namespace {

// The log buffer's bound: a longer log fails as the original's table overflowed.
constexpr std::size_t kMaxLogLines = 370000;

}  // namespace

// A file of a work folder as a file list shows it: hidden files (a leading ".") do not count, as
// for every other work folder of the program.
bool input_folder_holds_files(const fs::path& folder) { return base::holds_visible_file(folder); }

bool clear_work_copies_and_test(const fs::path& folder) {
    // The folder's kept names (base::list_files): a batch asks this once per log.
    for (const char* pattern : {"*.ED2", "*.ED3"})
        for (const std::string& name : base::list_files(folder, pattern)) base::remove_if_present(folder / name);
    // Any file left, a work copy that could not go included.
    return base::holds_visible_file(folder);
}

LogReader::LogReader(shell::App& app, shell::MainWindow& window)
    : m_app(app), m_w(window), m_s(app.shared), m_r(window.log_reader) {}

void LogReader::message(const std::string& text) { m_app.message(text); }

// ---- The Click of caricaedi ----------------------------------------------------------------

void LogReader::read() {
    // Only a press made while this batch runs stops it.
    m_app.platform.escape->forget();
    while (true) {
        if (run_once() == RunEnd::Stopped) break;
        // End of a run that passed every check: the automatic insertion, then the batch.
        if (m_w.Ins_auto.is_checked() && m_w.Marcafile.is_visible()) {
            if (!insert_log()) {
                // The log is still waiting: a batch would read it again and again.
                m_w.turbo.set_value(0);
            }
        }
        if (!m_w.turbo.is_checked()) break;
    }
    end_of_insertions();
}

LogReader::RunEnd LogReader::run_once() {
    try {
        if (!start_run() || !choose_file() || !check_file_name() || !read_contest_date()) return RunEnd::Stopped;
        m_s.WorkFilePathEd2 = work_copy_path(m_s.CurrentFilePath, ".ED2");
        m_s.WorkFilePathEd3 = work_copy_path(m_s.CurrentFilePath, ".ED3");
        const bool completed = read_log_lines() && check_header() && read_score_fields() && check_category() &&
                               check_acceptance();
        // A log that is not waiting for its insertion gets its side lines now. A side file refused
        // (none the program wrote) is told naming it; what the reading told of the log holds.
        if (!m_w.Marcafile.is_visible()) {
            try {
                write_side_lines();
            } catch (const RunError& e) {
                if (e.refused_path().empty()) throw;
                message(base::too_large_message(e));
                return RunEnd::Stopped;
            }
        }
        return completed ? RunEnd::Completed : RunEnd::Stopped;
    } catch (const RunError& e) {
        // A disk that refuses a write, or a file of the category that is none the program wrote,
        // is no fault of the log: the manager is told which file.
        if (e.is_write_failure()) message(base::write_failure_message(e));
        const bool refused = !e.refused_path().empty();
        if (refused) message(base::too_large_message(e) + base::CR + msg::log_stays());
        general_failure(!e.is_write_failure() && !refused);
        // A file of the category refused: the log waits, read again once the file is mended, and
        // nothing else changes (its side lines come with that reading).
        if (refused) return RunEnd::Stopped;
        try {
            write_side_lines();
        } catch (const RunError&) {
        }
        return RunEnd::Stopped;
    }
}

void LogReader::add_side_lines(SideLines::Kind kind, const std::string& band_code, const std::string& file_name,
                               std::vector<std::string> lines) {
    m_r.PendingSideLines.push_back(
        {kind, band_code, category_folder(band_code), file_name, base::pad_or_cut(m_s.OwnCall, 12), std::move(lines)});
}

void LogReader::write_side_lines() {
    std::vector<SideLines> pending = std::move(m_r.PendingSideLines);
    m_r.PendingSideLines.clear();
    // The lines of each folder appended under one record of the batch's journal, as an
    // insertion's are: a power cut before the batch's end finds them whole or none.
    std::vector<std::pair<fs::path, std::vector<FileAppend>>> by_folder;
    std::vector<const SideLines*> written;
    for (const SideLines& s : pending) {
        // A log read again and refused leaves the files of the station already inserted as they
        // are: its report (checked or not) keeps its one header, the team list its one line.
        if (station_inserted(s)) continue;
        written.push_back(&s);
        if (by_folder.empty() || by_folder.back().first != s.folder) by_folder.emplace_back(s.folder, std::vector<FileAppend>{});
        by_folder.back().second.push_back({s.file_name, s.lines});
    }
    // Every file tested first (one that is none the program wrote raises, naming it, before
    // anything is changed); then what an earlier reading of the station left goes, and the new
    // lines take its place.
    for (const auto& [folder, appends] : by_folder) {
        std::vector<std::string> names;
        for (const FileAppend& a : appends) names.push_back(a.file_name);
        if (!category_files_sound(folder, names)) return;  // told, nothing changed
    }
    for (const SideLines* s : written) clear_earlier_side_lines(*s);
    for (const auto& [folder, appends] : by_folder) {
        append_side_lines(folder, appends, insertion_journal_path(m_app.data_folder()));
        note_team_append(appends, folder);
    }
}

bool LogReader::station_inserted(const SideLines& s) {
    const fs::path library = base::resolve(s.folder, records::library_file_name(s.band_code));
    return base::file_exists(library) && library_index(library).owners.count(s.station) != 0;
}

void LogReader::clear_earlier_side_lines(const SideLines& s) {
    const fs::path path = base::resolve(s.folder, s.file_name);
    if (!base::file_exists(path)) return;
    // The batch's journal undoes appends only: before any other change of a category file, what it
    // guards goes to the disk and it is removed (a log read again: rare, one wait).
    const fs::path journal = insertion_journal_path(m_app.data_folder());
    if (s.kind == SideLines::Kind::ReportHeader) {
        // The report of a station not in the category is the header of a reading that was refused.
        end_insertion_batch(journal);
        base::delete_file(path);
        return;
    }
    // The team list: read whole only when it names the station (a log read again).
    if (team_index(path).owners.count(s.station) == 0) return;
    std::vector<std::string> lines = base::read_rows(path, base::kMostTableRows, 0, records::rows_of(records::CategoryFile::ContestTeam).rule);
    const auto earlier = std::remove_if(lines.begin(), lines.end(), [&](const std::string& l) { return base::left(l, 12) == s.station; });
    if (earlier == lines.end()) return;
    lines.erase(earlier, lines.end());
    end_insertion_batch(journal);
    // On the disk before the appends that follow: a rename over the list whose bytes a power cut
    // lost would leave every station's line gone.
    base::rewrite_lines(path, lines, base::Durability::Synced);
}

void LogReader::general_failure(bool blame_log) {
    if (blame_log) message(msg::log_has_problems());
    m_w.ClearHeaderBoxes();
    m_w.Marcafile.hide();
    m_w.caricaedi.show();
}

// ---- Start of a run -----------------------------------------------------------------------

bool LogReader::start_run() {
    shell::MainWindow& w = m_w;
    for (ui::TextBox* b : {&w.Rem1, &w.Callusato, &w.Nomedelfile}) b->set_back_color(ui::colors::kWindowBackground);
    // An insertion that a crash stopped half way (or whose undo failed) is finished first: the
    // category as before that log, the log waiting in the input folder, or the log whole.
    try {
        recover_insertion(insertion_journal_path(m_app.data_folder()), m_app.input_folder(), /*at_reading=*/true);
    } catch (const RunError& e) {
        message(e.is_foreign_journal() ? base::refused_journal_message(e, insertion_way_on()) : base::write_failure_message(e));
        return false;
    }
    // Work copies left by an interrupted reading or insertion go first; then the folder must
    // hold some file, of whatever kind.
    if (!clear_work_copies_and_test(m_app.input_folder())) {
        w.Inserire_log->set_enabled(false);
        w.Inserire_log->set_checked(true);
        show_count();
        message(msg::no_logs_waiting());
        w.ClearHeaderBoxes();
        w.turbo.set_value(0);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&w.info_turbo, &w.File1, &w.Inserimento_OK, &w.Ins_auto,
                                                                  &w.Check_AUT_entry, &w.turbo, &w.Text3, &w.num_file2,
                                                                  &w.caricaedi})
            c->hide();
        w.HideHeaderBoxes();
        return false;
    }
    m_r.EndLineMet = 0;
    if (m_s.MonthAssignedFlag == 0) {
        message(msg::month_not_set());
        return false;
    }
    // A category folder that holds another contest's files (last year's) is never read against
    // nor written to for this contest: the manager is told to move them away, and every log
    // waits where it is.
    if (!shell::CategoryFreeForTheContest(m_app)) return false;

    // The state of one log.
    w.ClearHeaderBoxes();
    m_r.reset_log();
    m_s.LogRejected = m_s.TimeWindowRefusal = m_s.QsoCheckStopped = 0;
    m_s.CategoryUpdateAwaited = 0;
    w.Inserimento_OK.hide();
    // A log read before and left waiting (the read button shown again by "Schermata iniziale")
    // waits no longer: this reading replaces what it left.
    w.Marcafile.hide();
    for (ui::TextBox* b : {&w.doppi_rilevati, &w.categoria, &w.frequenza, &w.finale, &w.QRB, &w.locusato, &w.asl, &w.potenza})
        b->set_back_color(ui::colors::kWhite);
    m_s.LogLineBuffer.clear();
    w.Label60.set_back_color(ui::colors::kButtonFace);
    w.caricaedi.set_back_color(0x8080FFu);
    w.Marcafile.set_back_color(0xFFFF80u);
    w.aggiorna_categoria->set_enabled(false);
    m_s.HeaderErrorFlag = 0;
    m_s.CategoryPending = 0;
    m_s.FirstQsoRecordLine = m_s.LastQsoRecordLine = m_s.QsoRecordSpan = 0;
    m_s.EndTagSeen = 0;
    m_s.ContestDate.clear();
    m_s.BandLabel.clear();
    m_s.RankingFileStem.clear();
    w.asl.set_text("0");
    w.descrizione.set_text("");
    w.Banda.set_text("");
    return true;
}

// ---- Choice of the file -------------------------------------------------------------------

bool LogReader::choose_file() {
    shell::MainWindow& w = m_w;
    if (w.Check_AUT_entry.is_checked()) w.File1.refresh_list();
    std::string path;
    if (w.Check_AUT_entry.is_checked() && w.File1.count() >= 1) {
        w.File1.show();
        w.num_file2.set_text(base::digits(w.File1.count()));
        w.File1.set_list_index(0);
        path = (w.Dir1.path() / w.File1.file_name()).string();
        w.caricaedi.set_focus();
        // ESC stops the batch after this log: down now, or pressed since the last poll. The
        // presses that arrived while the batch ran reach the key service first.
        m_app.collect_user_input();
        sys::EscapeKey& esc = *m_app.platform.escape;
        const bool down = esc.down_now();
        if (esc.pressed_since_last_poll() || down) w.turbo.set_value(0);
    } else {
        ui::FileDialogOptions o;
        o.title = base::name_text(m_app.program_folder().string());
        o.initial_folder = m_s.InputFolder.empty() ? m_app.input_folder().string() : m_s.InputFolder;
        o.filter = "fileedi (*.edi)|*.edi|*.ed2)|*.ed2|*.ed3)|*.ed3";
        o.file_name = "*.edi";
        std::optional<std::string> chosen = m_app.dialogs.open_file(o);
        if (!chosen) return false;  // cancelled: the run ends without a message
        path = *chosen;
    }
    m_s.CurrentFilePath = path;
    m_s.InputFolderWork = m_app.input_folder().string();
    m_r.QsoRecordsKeywordSeen = 0;
    return true;
}

// ---- Checks of the file name --------------------------------------------------------------

bool LogReader::check_file_name() {
    m_r.LogFileName = log_file_name(m_s.CurrentFilePath);
    const std::string& name = m_r.LogFileName;
    if (is_refused_copy_name(name)) {
        message(msg::refused_copy_put_back());
        return false;
    }
    if (name == "*.edi") return false;
    if (!has_band_prefix(name, m_app.profile.BandCode)) {
        message(msg::bad_file_name(name));
        refuse_a(suffix::kBadName);
        show_count();
        return false;
    }
    return true;
}

// ---- Contest date -------------------------------------------------------------------------

fs::path LogReader::contest_date_path() {
    const std::string code = base::left(m_r.LogFileName, 3);
    return base::resolve(category_folder(code), contest_date_file_name(code));
}

bool LogReader::read_contest_date() {
    while (true) {
        const fs::path file = contest_date_path();
        if (base::file_exists(file)) {
            // The date is the end of the last line. A file that holds none (edited by hand, or
            // written by an earlier version from the proposal "2701..") would refuse every log of
            // the category for its QSO dates: it is named, and the log stays where it is.
            const std::vector<std::string> rows = records::read_rows(file, records::ProgramFile::MonthFile);
            const std::string last = rows.empty() ? std::string() : rows.back();
            std::optional<std::string> fault =
                rows.empty() ? std::optional<std::string>(std::string()) : contest_date_fault(base::right(last, 6));
            // A day of another month of the contest's year (written before the box asked for the
            // contest's month) refuses every log as well. (A file of another year is another
            // contest's, which the start of the reading tells.)
            if (!fault) fault = contest_month_fault(base::right(last, 6), m_s.CategoryMonth);
            if (fault) {
                message(msg::contest_date_file_wrong(file.string(), last, *fault));
                return false;
            }
            m_r.ContestDateText = base::right(last, 6);
            return true;
        }
        // The file is missing: the manager gives the category and the date.
        m_r.ContestDateProposal.clear();
        if (auto p = contest_day_proposal(m_app.profile, m_r.LogFileName, m_s.CategoryMonth)) m_r.ContestDateProposal = *p;
        std::optional<std::string> typed =
            m_app.dialogs.input(msg::contest_date_prompt(base::left(m_r.LogFileName, 3)), msg::kContestDateTitle, m_r.ContestDateProposal);
        const std::string answer = typed ? base::trim(base::upper(*typed)) : std::string();
        if (answer.empty()) return false;
        // Only the band's own code and a day of the contest's month are written: any other answer
        // (a proposal whose day is left to the manager, a day of another year or month, another
        // code, a path) is named and asked again.
        if (const std::optional<std::string> wrong = contest_date_answer_fault(m_app.profile, answer, m_s.CategoryMonth)) {
            message(msg::contest_date_answer_wrong(answer, *wrong, m_app.profile.BandCode));
            continue;
        }
        // Another day of the contest's month, where the program knows the contest's day, refuses
        // every good log for its QSO dates: written only when the manager confirms it (No, the
        // safe answer, on Enter, asks again).
        const std::string answer_day = answer.substr(4);
        if (const std::optional<std::string> day = known_contest_day(m_s.CategoryMonth); day && *day != answer_day) {
            if (m_app.message(msg::contest_day_other(answer, answer_day, *day), ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation,
                              msg::kContestDateTitle, ui::MsgDefault::Second) != ui::MsgResult::Yes)
                continue;
        }
        const std::string answer_code = base::left(answer, 3);
        base::rewrite_lines(base::resolve(category_folder(answer_code), contest_date_file_name(answer_code)), {answer});
    }
}

// ---- Reading the lines --------------------------------------------------------------------

const std::vector<std::string>& LogReader::received_lines() {
    const fs::path path = m_s.CurrentFilePath;
    if (m_r.ReceivedLinesPath != path || path.empty()) {
        m_r.ReceivedLines = base::read_received_lines(path);
        m_r.ReceivedLinesPath = path;
    }
    return m_r.ReceivedLines;
}

bool LogReader::read_log_lines() {
    shell::MainWindow& w = m_w;
    auto& buffer = m_s.LogLineBuffer;
    buffer.clear();
    const std::string& name = m_r.LogFileName;
    if (base::received_log_too_large(m_s.CurrentFilePath)) {
        message(msg::log_too_large(name, fs::file_size(m_s.CurrentFilePath)));
        refuse_a(suffix::kTooLarge);
        return false;
    }
    m_r.ReceivedLines = base::read_received_lines(m_s.CurrentFilePath);
    m_r.ReceivedLinesPath = m_s.CurrentFilePath;
    const std::vector<std::string>& lines = m_r.ReceivedLines;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const long i = static_cast<long>(k) + 1;
        if (k >= kMaxLogLines) throw RunError(base::kSubscriptOutOfRange, "log longer than the line buffer");
        std::string l = lines[k];
        if (auto tab = l.find('\t'); tab != std::string::npos) l.erase(tab);
        buffer.push(l);

        if (base::contains(l, geo::edi::kQsoSectionKeyword)) {
            m_r.DeclaredRecordCount = count_value(base::mid(l, 13, 4));
            m_r.QsoRecordsKeywordSeen = 1;
        }

        // The QSO dates: every line after the section line up to the first "[END" line, but
        // for the empty line right after the declared records.
        if (base::starts_with(l, geo::edi::kEndTag)) {
            m_r.EndLineMet = 1;
        } else if (m_r.EndLineMet == 1) {
        } else if (l.empty() && i - m_r.FirstQsoRecordLine == m_r.DeclaredRecordCount) {
        } else if (m_r.FirstQsoRecordLine > 1) {
            m_s.ContestDate = base::left(l, 6);
            if (m_s.ContestDate != m_r.ContestDateText) {
                m_app.message(msg::qso_date_wrong(name, m_r.ContestDateText, l.empty() ? " riga vuota " : m_s.ContestDate,
                                                 contest_date_path().string()),
                              ui::MsgButtons::Ok, ui::MsgIcon::Critical);
                try {
                    refuse_a(suffix::kBadQsoDate);
                } catch (const RunError& e) {
                    if (e.number() != base::kPathNotFound) throw;
                    message(msg::file_not_found());  // the review folder is missing: the log stays
                }
                return false;
            }
        }

        // The first line, tested as soon as it is read.
        if (buffer[1] != geo::edi::kFirstLine) {
            message(msg::first_line_wrong(name, buffer[1]));
            w.caricaedi.show();
            m_s.HeaderErrorFlag = 1;
            m_app.message(msg::header_refused(), ui::MsgButtons::Ok, ui::MsgIcon::Critical);
            w.Marcafile.hide();
            w.Marcatura->set_enabled(false);
            refuse_a(suffix::kBadTitle);
            return false;
        }

        if (base::starts_with(l, geo::edi::kQsoSectionPrefix)) {
            m_r.FirstQsoRecordLine = i + 1;
            if (l.size() < 13) throw RunError(base::kInvalidCall, "section line shorter than its count");
            m_r.QsoCountText = base::mid(l, 13, l.size() - 13);
            if (base::leading_number(m_r.QsoCountText) == 0) {
                message(msg::zero_records(l, name));
                refuse_a(suffix::kZeroQso);
                return false;
            }
        }
        if (base::starts_with(l, geo::edi::kEndTag)) {
            m_r.LastQsoRecordLine = i - 1;
            m_s.EndTagSeen = 1;
        }
        if (i == geo::edi::kLinePBand) buffer[10] = base::replace_all(buffer[10], ".", ",");
    }

    // After the last line.
    m_r.LogFileName = log_file_name(m_s.CurrentFilePath);
    // The path and the name as the file system gives them, shown as text.
    w.Nomedelfile.set_text(base::name_text(m_s.CurrentFilePath));
    w.ultimo_call.set_text(base::left(base::name_text(m_r.LogFileName), kShownFileNameWidth));
    const long count = static_cast<long>(buffer.count());
    if (m_s.EndTagSeen == 0) m_r.LastQsoRecordLine = count;
    else if (m_r.LastQsoRecordLine == 0) m_r.LastQsoRecordLine = count - 1;
    m_r.QsoRecordSpan = m_r.LastQsoRecordLine - m_r.FirstQsoRecordLine;
    m_s.FirstQsoRecordLine = static_cast<std::size_t>(std::max(0L, m_r.FirstQsoRecordLine));
    m_s.LastQsoRecordLine = static_cast<std::size_t>(std::max(0L, m_r.LastQsoRecordLine));
    m_s.QsoRecordSpan = static_cast<std::size_t>(std::max(0L, m_r.QsoRecordSpan));

    if (!file_name_has_digit(m_r.LogFileName)) {
        w.Nomedelfile.set_back_color(0x8080FFu);
        message(msg::name_without_digit());
        refuse_a(suffix::kNameWithoutDigit);
        return false;
    }
    return true;
}

// ---- Refusal mechanism --------------------------------------------------------------------

std::string LogReader::refuse(std::string_view name, std::string_view sfx) {
    // The copy comes first: when it fails, the log stays where it is and nothing is lost.
    std::string given = base::copy_to_free_name(m_s.CurrentFilePath, m_app.review_folder(), name, sfx);
    base::delete_file(m_s.CurrentFilePath);
    // "log da leggere" counts the logs left to read: never the one just refused.
    show_count();
    return given;
}

std::string LogReader::refuse_a(std::string_view sfx) { return refuse(m_r.LogFileName, sfx); }

std::string LogReader::refuse_b(std::string_view sfx) {
    return refuse(review_copy_head(m_s.CurrentBandCode, m_r.LogFileName), sfx);
}

void LogReader::refresh_list() {
    if (m_w.File1.is_visible()) m_w.File1.refresh_list();
}

void LogReader::show_count() {
    m_w.File1.refresh_list();
    m_w.num_file2.set_text(base::digits(m_w.File1.count()));
}

// ---- Helpers ------------------------------------------------------------------------------

std::string LogReader::line(long n) const {
    if (n < 1 || static_cast<std::size_t>(n) > m_s.LogLineBuffer.count()) return {};
    return m_s.LogLineBuffer[static_cast<std::size_t>(n)];
}

std::string LogReader::value(int n) const {
    const std::string l = line(n);
    if (l.size() < 6) throw RunError(base::kInvalidCall, "header line " + std::to_string(n) + " has no value");
    return l.substr(6);
}

fs::path LogReader::category_folder(std::string_view category) const {
    return base::resolve(m_app.data_folder(), base::safe_component(category));
}

fs::path LogReader::library_path() const {
    return base::resolve(category_folder(m_s.CurrentBandCode), m_s.CurrentBandCode + "libreria.qso");
}

namespace {

// The index of the file at path (columns 1-12 of every row), read again only when the file changed.
const LibraryIndex& owners_index(LibraryIndex& ix, const fs::path& path, const base::RowRule& rule) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    const auto time = fs::last_write_time(path, ec);
    if (ec) {
        // A missing file: the caller tests the file first and passes over the test.
        throw RunError(base::kFileNotFound, "file missing: " + path.string());
    }
    if (ix.valid && ix.path == path && ix.size == size && ix.time == time) return ix;
    ix = LibraryIndex{};
    const std::vector<std::string> lines = base::read_rows(path, base::kMostTableRows, 0, rule);
    ix.path = path;
    ix.lines = lines.size();
    for (const std::string& l : lines) ix.owners.insert(base::left(l, 12));
    ix.size = size;
    ix.time = time;
    ix.valid = true;
    return ix;
}

}  // namespace

const LibraryIndex& LogReader::library_index(const fs::path& path) {
    return owners_index(m_r.library, path, records::rows_of(records::CategoryFile::Library).rule);
}

const LibraryIndex& LogReader::team_index(const fs::path& path) {
    return owners_index(m_r.team, path, records::rows_of(records::CategoryFile::ContestTeam).rule);
}

void LogReader::note_team_append(const std::vector<FileAppend>& appends, const fs::path& folder) {
    LibraryIndex& ix = m_r.team;
    for (const FileAppend& a : appends) {
        const fs::path path = base::resolve(folder, a.file_name);
        if (!ix.valid || path != ix.path) continue;
        // Carried over only when the list holds what the index knew and these lines behind it.
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        const auto time = fs::last_write_time(path, ec);
        if (ec || size != ix.size + base::join_lines(a.lines).size()) {
            ix.valid = false;
            continue;
        }
        ix.lines += a.lines.size();
        for (const std::string& l : a.lines) ix.owners.insert(base::left(l, 12));
        ix.size = size;
        ix.time = time;
    }
}

void LogReader::note_library_append(const fs::path& path, std::uintmax_t size_before,
                                    const std::vector<std::string>& lines) {
    LibraryIndex& ix = m_r.library;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    const auto time = fs::last_write_time(path, ec);
    // Only an index that described the file as it was right before the append is carried on;
    // any other is read again at its next use.
    if (ec || !ix.valid || ix.path != path || ix.size != size_before) {
        ix.valid = false;
        return;
    }
    ix.lines += lines.size();
    for (const std::string& l : lines) ix.owners.insert(base::left(l, 12));
    ix.size = size;
    ix.time = time;
}

}  // namespace intake
