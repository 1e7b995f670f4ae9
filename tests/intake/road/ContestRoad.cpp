// ContestRoad.cpp — a synthetic contest along steps 1, 2 and 3, headless.
#include "records/CallArchiveFile.h"
#include "road/ContestRoad.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "geo/EdiFormat.h"
#include "prep/RecalcWindow.h"
#include "prep/RenameWindow.h"
#include "prep/Renaming.h"
#include "prep/Recalculation.h"
#include "ranking/BandRanking.h"
#include "records/CategoryFileNames.h"
#include "records/RankingRecords.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"

namespace intake_road {

namespace fs = std::filesystem;

// The answer comes from the first source that has one: the queue next_answers, then the
// answer_question callback, then a fixed default. A test that queues answers must count the plain
// Ok messages as well, since each of them takes one from the queue too; only the callback is
// spared them.
ui::MsgResult AnsweringDialogs::message(std::string_view text, ui::MsgButtons buttons, ui::MsgIcon, std::string_view,
                                        ui::MsgDefault default_button) {
    messages.emplace_back(text);
    if (buttons != ui::MsgButtons::Ok) questions.push_back({std::string(text), buttons, default_button});
    if (!next_answers.empty()) {
        const ui::MsgResult r = next_answers.front();
        next_answers.pop_front();
        return r;
    }
    if (answer_question && buttons != ui::MsgButtons::Ok) return answer_question(text, buttons);
    // With nothing scripted, a YesNo question is declined but a YesNoCancel one is accepted,
    // whatever default button the program asked for.
    if (buttons == ui::MsgButtons::YesNo) return ui::MsgResult::No;
    if (buttons == ui::MsgButtons::YesNoCancel) return ui::MsgResult::Yes;
    return ui::MsgResult::Ok;
}

std::optional<std::string> AnsweringDialogs::input(std::string_view prompt, std::string_view, std::string_view default_text) {
    inputs.emplace_back(prompt);
    // A queued entry may itself be an empty optional and is handed back as it is; only an empty
    // queue falls through to type_input, and then to the default text the program offered.
    if (!next_inputs.empty()) {
        std::optional<std::string> typed = next_inputs.front();
        next_inputs.pop_front();
        return typed;
    }
    if (type_input) return type_input(prompt, default_text);
    return std::string(default_text);
}

// The folder and the clock are set before the App is built on the platform. The clock stands in
// January of the contest's year to agree with month(), and a band other than 432 gets the 144
// profile.
ContestRoad::ContestRoad(const contestgen::Contest& contest, std::vector<ReceivedLog> received)
    : m_contest(contest), m_received(std::move(received)) {
    m_platform.fake_program_folder.folder = m_dir.path();
    m_platform.fake_clock.time = {contest.Options.Year, 1, 25, 20, 0, 0};
    const shell::BandProfile& profile = contest.Options.Band == 432 ? shell::profile_432() : shell::profile_144();
    m_app = std::make_unique<shell::App>(profile, m_platform, m_dialogs);
}

// With ORVIK_KEEP_ROAD set, the program folder is copied there once the App is gone. What the
// target held is removed first, so of several roads in one process the last one destroyed is the
// one kept. Errors go into ec because a destructor must not throw.
ContestRoad::~ContestRoad() {
    const char* keep = std::getenv("ORVIK_KEEP_ROAD");
    if (!keep || !*keep) return;
    m_app.reset();
    std::error_code ec;
    std::filesystem::remove_all(keep, ec);
    std::filesystem::copy(m_dir.path(), keep, std::filesystem::copy_options::recursive, ec);
}

void ContestRoad::take_through_intake() {
    start();
    recalculate();
    rename();
    read_all();
}

checks::ChecksWindow& ContestRoad::open_checks() {
    m_app->main_window().controlla_locatori_Click();
    checks::ChecksWindow& w = m_app->checks_window();
    w.Option3.click();
    return w;
}

std::string ContestRoad::month() const { return "GENNAIO " + std::to_string(m_contest.Options.Year); }

fs::path ContestRoad::ranking_file() const {
    return m_app->category_folder() /
           records::ranking_file_name(m_app->profile.BandCode, records::ranking_file_stem(m_app->profile, month()));
}

void ContestRoad::close_every_row_and_sort() {
    const fs::path ranking_file = this->ranking_file();
    std::vector<std::string> lines = base::read_lines(ranking_file);
    if (lines.size() < 2) throw std::runtime_error("no ranking rows to close: " + ranking_file.string());
    for (auto row = lines.begin() + 1; row != lines.end(); ++row)
        *row = records::RankingLine::rebuild(*row, 0, 0, records::RankingLine::recalculated_score(*row),
                                             records::RankingLine::qso_count(*row), records::RankingLine::mark(*row));
    base::rewrite_lines(ranking_file, ranking::sort_ranking(lines));
}

// Everything is on the disk before open() starts the program. Both month files hold the same
// month. Generated logs are written line by line, received ones byte for byte and last, so a
// received log with the name of a generated one replaces it.
void ContestRoad::start() {
    const std::string code = m_app->profile.BandCode;
    const std::string month = this->month();
    for (const std::string& f : {"Trofeo_Zenta/" + code, std::string("Trofeo_Zenta/Log errati"), std::string("Trofeo_Zenta/Log doppi"),
                                std::string("Trofeo_Zenta/Log da ricontrollare"), std::string("01 Log da RICALCOLARE"),
                                std::string("02 Log ricalcolati"), std::string("03 Log da inserire")})
        fs::create_directories(m_dir.path() / f);
    base::rewrite_lines(m_dir.path() / "OrvikKVX.ini", {"NO", "SI", "NO", "NO", "SI", "SI", "NO", "SI"});
    base::rewrite_file(m_dir.path() / "Orvik_book.bin", records::encode_call_archive({"QQ0TST      JN45AA"}));
    base::rewrite_lines(m_dir.path() / "Trofeo_Zenta" / "mese_verifica.dat", {month});
    base::rewrite_lines(m_dir.path() / "Trofeo_Zenta" / code / "mese.dat", {month});
    for (const auto& log : m_contest.Logs) base::rewrite_lines(m_dir.path() / "01 Log da RICALCOLARE" / log.FileName, log.Lines);
    for (const auto& log : m_received) base::rewrite_file(m_dir.path() / "01 Log da RICALCOLARE" / log.FileName, log.Bytes);
    open();
}

// The new App is built while the old one still exists, because its profile is read from there; the
// assignment then destroys the old one, and references to it must not be used afterwards.
void ContestRoad::restart(int year) {
    m_app = std::make_unique<shell::App>(m_app->profile, m_platform, m_dialogs);
    open(year);
}

// The copy is laid over this road's folder: files of the same name are replaced, others stay.
// Messages and inputs are cleared after the restart, so that a test sees only what follows it.
void ContestRoad::resume_from(const fs::path& program_folder, std::vector<Renamed> notes) {
    fs::copy(program_folder, m_dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    m_renamed = std::move(notes);
    restart();
    m_dialogs.messages.clear();
    m_dialogs.inputs.clear();
}

void ContestRoad::open(int year) {
    m_app->start();
    m_app->month_window().Combo_anno.set_text(std::to_string(year != 0 ? year : m_contest.Options.Year));
    m_app->month_window().OK_mese.click();
    m_app->config_window().Command2.click();
}

void ContestRoad::recalculate() {
    m_app->main_window().restore_1KM->click();
    prep::RecalcWindow& w = m_app->recalc_window();
    w.rinomina.click();
    w.torna_menu.click();
}

void ContestRoad::rename() {
    run_rename_window();
    note_input_folder();
}

void ContestRoad::run_rename_window() {
    m_app->main_window().Rinomina_ita->click();
    prep::RenameWindow& w = m_app->rename_window();
    w.rinomina.click();
    w.torna_menu.click();
}

// Keeps the name and bytes of each log while it waits in the input folder, before the reading can
// take it away. The call is the rest of the first line starting with "PCall=", six characters:
// "PCall=QQ1ABC" gives "QQ1ABC". Without such a line it stays empty.
void ContestRoad::note_input_folder() {
    for (const std::string& name : base::list_files(m_app->input_folder(), "*.edi")) {
        const std::string bytes = base::read_file(m_app->input_folder() / name);
        std::string call;
        for (const std::string& l : base::split_lines(bytes))
            if (base::starts_with(l, "PCall=")) {
                call = l.substr(6);
                break;
            }
        bool known = false;
        // A name already noted keeps its first bytes, so repeated calls add only new files.
        for (const Renamed& r : m_renamed) known = known || r.name == name;
        if (!known) m_renamed.push_back({call, name, bytes});
    }
}

// If a call has several notes, the earliest one is returned.
std::string ContestRoad::input_name(const std::string& call) const {
    for (const Renamed& r : m_renamed)
        if (r.call == call) return r.name;
    throw std::out_of_range("no renamed log of " + call);
}

// The reference points into m_renamed and lasts only until the notes change.
const std::string& ContestRoad::renamed_bytes(const std::string& input_name) const {
    for (const Renamed& r : m_renamed)
        if (r.name == input_name) return r.bytes;
    throw std::out_of_range("no renamed log " + input_name);
}

// The clicks are bounded, so a log that never leaves the folder cannot loop for ever: 100 logs
// allow at most 202. The loop normally ends sooner, when no file waits; reaching the bound raises
// nothing, so a caller that needs an empty folder has to check it.
void ContestRoad::read_all() {
    shell::MainWindow& main = m_app->main_window();
    const std::size_t clicks = (m_contest.Logs.size() + m_received.size()) * 2 + 2;
    // Whether a file waits (the first entries read, not the whole folder: the road's own test is
    // not the steps' work, and the benchmark times it).
    auto waiting = [&] {
        // A folder that cannot be opened yields no entries and counts as empty, and subfolders do
        // not count as waiting logs.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(m_app->input_folder(), ec))
            if (e.is_regular_file(ec)) return true;
        return false;
    };
    for (std::size_t i = 0; i < clicks && waiting(); ++i) {
        main.Check_AUT_entry.set_value(1);
        main.turbo.set_value(1);  // ticks Ins_auto too
        main.caricaedi_Click();
    }
}

// Takes one log through steps 1 and 2 by calling their functions directly, without the windows,
// and leaves it in the input folder for the next read_all().
void ContestRoad::receive_again(const contestgen::GeneratedLog& log) {
    const fs::path received = m_dir.path() / "01 Log da RICALCOLARE" / log.FileName;
    base::rewrite_lines(received, log.Lines);
    const fs::path recalculated =
        m_app->recalculated_folder() /
        prep::RecalculateLogFile(received, m_app->recalculated_folder(), log.FileName, [](const std::string&) {});
    // The recalculated log has to be on the disk before the received one, its only source, is
    // deleted.
    base::sync_written_files();
    base::delete_file(received);
    // Its earlier copy went on to the category folder: the new one takes the same name.
    m_renamed.erase(std::remove_if(m_renamed.begin(), m_renamed.end(), [&](const Renamed& r) { return r.call == log.Owner; }),
                    m_renamed.end());
    prep::RenameLogs(*m_app, m_app->recalculated_folder(), {recalculated.filename().string()});
    base::delete_file(recalculated);
    // This works only because the station's old note was erased above: a name still noted would be
    // skipped, and renamed_bytes() would go on giving the earlier log.
    note_input_folder();
}

}  // namespace intake_road
