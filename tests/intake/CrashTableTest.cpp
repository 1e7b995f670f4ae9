// CrashTableTest.cpp — steps 1, 2 and 3 killed (SIGKILL) right before each of their changes of the
// disk, the program started again on what each kill left, and the manager going on as the menus
// lead and as the messages say. After every kill point: every received log kept (its content is
// somewhere in the program's folders, or in the folder where the manager set aside the refused
// logs that the review folder's message sent him to look at); the category as the uninterrupted
// run left it (no QSOs twice or without a row, every row with its log, entrants, mode and DX lines
// and a report of one header, the ranking with its header); no temporary file or journal after
// the start.
//
// The paths: step 1 over a batch with a refusal, step 2, step 3 over a batch with a refusal, and
// step 3 for a log that comes late into a filled category. Each kill point runs in a process of its
// own (testing_support::run_killed_at) on a fresh copy of the path's program folder, built once.
// With ORVIK_CRASH_TABLE_SUMMARY set, each table prints what each kill point left.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <iostream>
#include <limits>
#include <map>
#include <set>

#include "CrashPoints.h"
#include "TempDir.h"
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "geo/Call.h"
#include "geo/EdiFormat.h"
#include "prep/RecalcWindow.h"
#include "prep/Recalculation.h"
#include "prep/RenameWindow.h"
#include "prep/Renaming.h"
#include "records/CategoryFileNames.h"
#include "records/RankingRecords.h"
#include "road/ContestRoad.h"
#include "road/InsertedContest.h"
#include "shell/CrashRecovery.h"
#include "shell/MainWindow.h"

namespace {

namespace fs = std::filesystem;
using intake_road::ContestRoad;

// ---- The logs ------------------------------------------------------------------------------

// The forms a received log takes along the road, each as the digest of its bytes: as received
// (in "01", and step 1's review copy), as step 1 rewrote it ("02"), as step 2 copied it ("03", the
// category folder, step 3's review copy, "Log doppi").
struct LogForms {
    std::string name;
    std::set<std::string> digests;
};

LogForms forms_of(const std::string& name, const std::string& received) {
    LogForms f{name, {base::content_digest(received)}};
    try {
        const std::string recalculated =
            base::join_lines(prep::RecalculateLog(base::split_received_lines(received), name, [](const std::string&) {}));
        f.digests.insert(base::content_digest(recalculated));
        f.digests.insert(base::content_digest(base::join_lines(prep::WithSection(base::split_lines(recalculated), "2IT"))));
    } catch (const std::exception&) {
        // A log that step 1 refuses has no rewrite.
    }
    return f;
}

// The digests of every file below folder but the temporary ones.
std::set<std::string> digests_below(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && !shell::is_temporary_name(e.path().filename().string()))
            if (const auto d = base::file_digest(e.path())) out.insert(*d);
    return out;
}

std::vector<fs::path> journals_below(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".journal") out.push_back(e.path());
    return out;
}

// ---- The category --------------------------------------------------------------------------

std::multiset<std::string> lines_of(const fs::path& file) {
    if (!fs::exists(file)) return {};
    const auto lines = base::read_lines(file);
    return {lines.begin(), lines.end()};
}

// What the insertions left in the category folder: the files of the insertion (lines, in any
// order), the ranking's first line, the Contest Team lines and the reports of the stations with a
// row, the logs. Files that a reading writes for itself (the control list, the write test, the
// contest date) are not compared.
struct Category {
    std::map<std::string, std::multiset<std::string>> files;
    std::string ranking_first;
    std::set<std::string> rows;  // the calls of the ranking's rows
    std::multiset<std::string> team;
    std::map<std::string, std::string> reports, logs;
    bool operator==(const Category&) const = default;
};

Category category_of(ContestRoad& road) {
    const shell::App& app = road.app();
    const fs::path folder = app.category_folder();
    const std::string code = app.profile.BandCode;
    Category c;
    const fs::path ranking = road.ranking_file();
    for (const std::string& name : {records::full_merged_file_name(code), records::merged_file_name(code), records::library_file_name(code),
                                    records::library_total_file_name(code), records::entrants_file_name(code),
                                    records::dx_summary_file_name(code), records::mode_count_file_name(code),
                                    ranking.filename().string()})
        c.files[name] = lines_of(folder / name);
    if (fs::exists(ranking)) {
        const auto lines = base::read_lines(ranking);
        if (!lines.empty()) c.ranking_first = lines.front();
        for (std::size_t i = 1; i < lines.size(); ++i) c.rows.insert(records::RankingLine::call(lines[i]));
    }
    for (const std::string& line : lines_of(folder / (code + "-Contest Team.txt")))
        if (c.rows.count(base::rtrim(base::left(line, 12)))) c.team.insert(line);
    const std::string month = "GENNAIO " + std::to_string(road.contest().Options.Year);
    for (const std::string& call : c.rows) {
        const fs::path report = folder / records::error_report_file_name(code, geo::PaddedCall(call), month);
        c.reports[call] = fs::exists(report) ? testing_support::read_bytes(report) : "(none)";
    }
    for (const std::string& name : base::list_files(folder, "*.edi")) c.logs[name] = testing_support::read_bytes(folder / name);
    return c;
}

// What is wrong with a category against the one the uninterrupted run left, named as the manager
// would find it; empty when it is the same.
std::vector<std::string> faults_of(const Category& c, const Category& whole) {
    std::vector<std::string> faults;
    if (c == whole) return faults;
    const std::string code = "2IT";
    auto count = [](const std::multiset<std::string>& lines) { return lines.size(); };
    const auto& library = c.files.at(records::library_file_name(code));
    std::set<std::string> owners;
    for (const std::string& l : library) owners.insert(base::rtrim(base::left(l, 12)));
    for (const std::string& l : c.files.at(records::full_merged_file_name(code))) owners.insert(base::rtrim(base::left(l, 12)));
    if (count(c.files.at(records::full_merged_file_name(code))) > count(whole.files.at(records::full_merged_file_name(code))) ||
        count(library) > count(whole.files.at(records::library_file_name(code))))
        faults.push_back("QSOs twice");
    for (const std::string& o : owners)
        if (!c.rows.count(o)) {
            faults.push_back("QSOs without a row");
            break;
        }
    for (const std::string& call : c.rows) {
        bool entrant = false;
        for (const std::string& l : c.files.at(records::entrants_file_name(code))) entrant = entrant || base::contains(l, call);
        bool log = false;
        for (const auto& [name, bytes] : c.logs) log = log || base::contains(bytes, "PCall=" + call + "\r\n");
        if (!entrant || !log || count(c.files.at(records::mode_count_file_name(code))) < c.rows.size() ||
            count(c.files.at(records::dx_summary_file_name(code))) < c.rows.size()) {
            faults.push_back("a row without its log, entrants, mode or DX line");
            break;
        }
    }
    if (!c.rows.empty() && c.ranking_first != records::RankingHeader) faults.push_back("a ranking without its header");
    for (const auto& [call, report] : c.reports) {
        const auto lines = base::split_lines(report);
        std::size_t headers = 0;
        for (const std::string& l : lines) headers += !lines.empty() && l == lines.front();
        if (report == "(none)" || headers != 1) {
            faults.push_back("a report without one header");
            break;
        }
    }
    if (faults.empty()) faults.push_back("the category differs from the uninterrupted run's");
    return faults;
}

// ---- The manager ---------------------------------------------------------------------------

bool said(ContestRoad& road, std::string_view text) {
    for (const std::string& m : road.dialogs().messages)
        if (base::contains(m, text)) return true;
    return false;
}

void empty_folder(const fs::path& folder) {
    for (const std::string& name : base::list_files(folder, "*"))
        if (!base::starts_with(name, ".")) fs::remove(folder / name);
    base::forget_kept_names();
}

// The program started again on what a kill left, and the manager going on as the menus lead (the
// lowest numbered step open) and as the messages say: the logs the review folder's message asks him
// to look at set aside (he corrects them later), a folder a message tells him to empty emptied.
// Faults of the way are added to faults; after_start is called once, right after the first start.
void go_on(ContestRoad& road, const fs::path& set_aside, std::vector<std::string>& faults,
           const std::function<void()>& after_start) {
    bool first = true;
    bool step3_first = false;  // a message sent the manager to step 3 before step 2
    bool step1_later = false;  // a message sent the manager to steps 2 and 3 before step 1
    for (int round = 0; round < 16; ++round) {
        road.dialogs().messages.clear();
        bool ended = false;
        try {
            road.restart();
        } catch (const shell::ProgramEnded&) {
            ended = true;
        }
        if (first) {
            first = false;
            after_start();
        }
        shell::App& app = road.app();
        if (ended) {
            if (said(road, "Log da ricontrolalre")) {
                fs::create_directories(set_aside);
                for (const std::string& name : base::list_files(app.review_folder(), "*"))
                    fs::rename(app.review_folder() / name, set_aside / name);
                base::forget_kept_names();
                continue;
            }
            faults.push_back("the start ended: " + road.dialogs().messages.back());
            return;
        }
        if (said(road, "svuota '02 Log ricalcolati'")) empty_folder(app.recalculated_folder());
        shell::MainWindow& main = app.main_window();
        road.dialogs().messages.clear();
        if (main.restore_1KM->is_enabled() && !step1_later) {
            main.restore_1KM->click();
            prep::RecalcWindow& w = app.recalc_window();
            if (said(road, "non eliminarli")) {
                w.torna_menu.click();
                step1_later = true;
                continue;
            }
            if (said(road, "elimina i file")) {
                empty_folder(app.recalculated_folder());
                w.torna_menu.click();
                continue;  // the window's run was blocked when it opened
            }
            if (w.rinomina.is_enabled()) w.rinomina.click();
            w.torna_menu.click();
            continue;
        }
        const bool input_waits = shell::App::holds_file(app.input_folder());
        if (main.Rinomina_ita->is_enabled() && !(step3_first && input_waits)) {
            try {
                main.Rinomina_ita->click();
            } catch (const shell::ProgramEnded&) {
                if (said(road, "non eliminarli")) step3_first = true;
                else if (said(road, "elimina i file")) empty_folder(app.input_folder());
                else faults.push_back("step 2 ended the program");
                continue;
            }
            prep::RenameWindow& w = app.rename_window();
            if (w.rinomina.is_enabled()) w.rinomina.click();
            w.torna_menu.click();
            continue;
        }
        if (input_waits) {
            road.read_all();
            if (shell::App::holds_file(app.input_folder())) {
                faults.push_back("logs left unread in the input folder");
                return;
            }
            step3_first = false;
            // Nothing waits in any work folder: the menus have nothing more to lead to.
            if (!shell::App::holds_file(app.recalc_folder()) && !shell::App::holds_file(app.recalculated_folder())) return;
            continue;
        }
        if (step1_later && shell::App::holds_file(app.recalc_folder())) {
            step1_later = false;
            continue;
        }
        return;  // nothing more to do
    }
    faults.push_back("the manager found no end");
}

// ---- The table -----------------------------------------------------------------------------

struct Path {
    std::string name;
    const contestgen::Contest* contest;
    fs::path fixture;                            // the program folder before the path
    std::vector<LogForms> logs;                  // every log received so far
    std::function<void(ContestRoad&)> run;       // the path itself
};

struct Point {
    std::size_t k;
    std::string before;
    std::vector<std::string> faults;
};

std::unique_ptr<ContestRoad> road_at(const Path& p) {
    auto road = std::make_unique<ContestRoad>(*p.contest);
    road->resume_from(p.fixture, {});
    return road;
}

// ---- A power cut ---------------------------------------------------------------------------
//
// A power cut keeps a file's bytes only as far as they were flushed (the file, or its whole file
// system), and every rename and deletion made. The child notes, at each flush, the size each file
// (by its inode: a temporary flushed and renamed keeps it) had then; after the kill, every file is
// cut back to the size last noted for it, and a file never noted (made since the last flush, its
// name kept) to nothing.
class DurableSizes {
public:
    explicit DurableSizes(fs::path folder) : m_folder(std::move(folder)), m_notes(m_folder.string() + ".durable") {
        fs::remove(m_notes);
    }

    // In the child: every file as it is now, and (the hook of the flush seam) each flush from here on.
    base::FlushHook watch() const {
        note_all();
        return [this](base::FlushKind kind, const fs::path& p) {
            if (kind == base::FlushKind::FileSystem) note_all();
            else if (kind == base::FlushKind::File) note(p);
        };
    }

    // In the parent, after the kill: what the disk holds after the power came back.
    void cut_back() const {
        std::map<ino_t, std::uintmax_t> durable;
        std::ifstream in(m_notes);
        for (unsigned long long ino = 0, size = 0; in >> ino >> size;) durable[static_cast<ino_t>(ino)] = size;
        for (const auto& e : fs::recursive_directory_iterator(m_folder)) {
            struct stat st {};
            if (!e.is_regular_file() || ::stat(e.path().c_str(), &st) != 0) continue;
            auto d = durable.find(st.st_ino);
            const std::uintmax_t keep = d == durable.end() ? 0 : d->second;
            if (static_cast<std::uintmax_t>(st.st_size) > keep) fs::resize_file(e.path(), keep);
        }
        base::forget_kept_names();
    }

private:
    fs::path m_folder, m_notes;

    void note(const fs::path& p) const {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
        std::ofstream(m_notes, std::ios::app) << st.st_ino << ' ' << st.st_size << '\n';
    }
    void note_all() const {
        for (const auto& e : fs::recursive_directory_iterator(m_folder))
            if (e.is_regular_file()) note(e.path());
    }
};

// What one run of the path (killed at kill_at, or whole) and the manager's way on from it left;
// with power_cut, the kill is a power cut's.
Point run_point(const Path& p, std::size_t kill_at, const Category* whole, Category* category, bool& killed,
                bool power_cut = false) {
    auto road = road_at(p);
    DurableSizes durable(road->folder());
    const testing_support::KilledRun run = testing_support::run_killed_at(kill_at, [&] {
        std::optional<base::FlushHookScope> flushes;
        if (power_cut) flushes.emplace(durable.watch());
        p.run(*road);
    });
    killed = run.killed;
    if (power_cut && killed) durable.cut_back();
    Point point{kill_at, run.before, {}};
    const fs::path set_aside = road->folder() / "corretti dal gestore";
    go_on(*road, set_aside, point.faults, [&] {
        if (!testing_support::temporary_files(road->folder()).empty()) point.faults.push_back("temporary files after the start");
        if (!journals_below(road->folder()).empty()) point.faults.push_back("a journal after the start");
    });
    const std::set<std::string> present = digests_below(road->folder());
    for (const LogForms& log : p.logs) {
        bool kept = false;
        for (const std::string& d : log.digests) kept = kept || present.count(d);
        if (!kept) point.faults.push_back("a log lost (" + log.name + ")");
    }
    const Category c = category_of(*road);
    if (whole) {
        const auto wrong = faults_of(c, *whole);
        point.faults.insert(point.faults.end(), wrong.begin(), wrong.end());
    }
    if (category) *category = c;
    return point;
}

void run_table(const Path& p, bool power_cut = false) {
    // The uninterrupted run, gone on from as every kill point is.
    Category whole;
    bool killed = true;
    const Point reference = run_point(p, std::numeric_limits<std::size_t>::max(), nullptr, &whole, killed);
    ASSERT_FALSE(killed);
    ASSERT_TRUE(reference.faults.empty()) << reference.faults.front();
    ASSERT_FALSE(whole.rows.empty());

    std::vector<Point> points;
    for (std::size_t k = 1;; ++k) {
        Point point = run_point(p, k, &whole, nullptr, killed, power_cut);
        if (!killed) break;
        points.push_back(std::move(point));
        ASSERT_LT(k, 2000u) << "the path never ends";
    }
    ASSERT_FALSE(points.empty());

    std::map<std::string, std::size_t> tally;
    std::size_t sound = 0;
    for (const Point& point : points) {
        if (point.faults.empty()) ++sound;
        for (const std::string& f : std::set<std::string>(point.faults.begin(), point.faults.end())) ++tally[f];
        EXPECT_TRUE(point.faults.empty()) << p.name << ", killed before change " << point.k << " (" << point.before
                                          << "): " << point.faults.front();
    }
    if (std::getenv("ORVIK_CRASH_TABLE_SUMMARY")) {
        std::cout << p.name << ": " << points.size() << " kill points, " << sound << " sound";
        for (const auto& [what, n] : tally) std::cout << "; " << what << ": " << n;
        std::cout << "\n";
        if (std::string(std::getenv("ORVIK_CRASH_TABLE_SUMMARY")) == "all")
            for (const Point& point : points)
                std::cout << "  " << point.k << " " << point.before << (point.faults.empty() ? std::string(" ok") : " " + point.faults.front()) << "\n";
    }
}

// ---- The contests --------------------------------------------------------------------------

contestgen::ContestOptions small_contest() {
    contestgen::ContestOptions o;
    o.Seed = 58;
    o.Stations = 4;
    o.QsosPerStation = 2;
    o.Year = 2024;
    o.ForeignShare = 0;
    return o;
}

std::string crlf(const std::vector<std::string>& lines) { return base::join_lines(lines); }

// The step-3 refusal: a header key misspelt, which steps 1 and 2 pass and the reader refuses.
contestgen::Contest with_misspelt_header(contestgen::Contest c) {
    std::string& line = c.Logs.back().Lines.at(geo::edi::kLineTName - 1);
    line = "TNmae" + line.substr(5);
    return c;
}

// The step-1 refusal: a call line holding a control byte, received beside the contest's logs.
intake_road::ReceivedLog refused_at_step_1(const contestgen::Contest& c) {
    std::vector<std::string> lines = c.Logs.front().Lines;
    lines.at(geo::edi::kLinePCall - 1) = "PCall=QQ9\x01X";
    return {"zz_control.edi", crlf(lines)};
}

// A program folder kept for the life of the test process.
fs::path kept_copy(const fs::path& folder) {
    static std::vector<std::unique_ptr<testing_support::TempDir>> kept;
    kept.push_back(std::make_unique<testing_support::TempDir>());
    fs::copy(folder, kept.back()->path(), fs::copy_options::recursive);
    return kept.back()->path();
}

std::vector<LogForms> forms_of_contest(const contestgen::Contest& c) {
    std::vector<LogForms> out;
    for (const auto& log : c.Logs) out.push_back(forms_of(log.FileName, crlf(log.Lines)));
    return out;
}

const contestgen::Contest& step_contest() {
    static const contestgen::Contest c = with_misspelt_header(contestgen::GenerateContest(small_contest()));
    return c;
}

void read_all(ContestRoad& r) { r.read_all(); }

// Step 3 over the contest's logs waiting in "03 Log da inserire", one of them refused.
Path step_three_path(const char* name) {
    const contestgen::Contest& contest = step_contest();
    ContestRoad road(contest);
    road.start();
    road.recalculate();
    road.rename();
    return Path{name, &contest, kept_copy(road.folder()), forms_of_contest(contest), read_all};
}

// A late log waiting in "03" while the rest of the contest is inserted, read by run.
Path late_log_path(const char* name, std::function<void(ContestRoad&)> run) {
    static const contestgen::Contest full = contestgen::GenerateContest(small_contest());
    static const contestgen::Contest early = [] {
        contestgen::Contest c = full;
        c.Logs.pop_back();
        return c;
    }();
    auto road = intake_road::inserted_contest(early);
    road->receive_again(full.Logs.back());
    return Path{name, &early, kept_copy(road->folder()), forms_of_contest(full), std::move(run)};
}

}  // namespace

TEST(CrashTable, StepOneWithARefusal) {
    const contestgen::Contest& contest = step_contest();
    const intake_road::ReceivedLog refused = refused_at_step_1(contest);
    ContestRoad road(contest, {refused});
    road.start();
    Path p{"step 1", &contest, kept_copy(road.folder()), forms_of_contest(contest), [](ContestRoad& r) { r.recalculate(); }};
    p.logs.push_back(forms_of(refused.FileName, refused.Bytes));
    run_table(p);
}

TEST(CrashTable, StepTwo) {
    const contestgen::Contest& contest = step_contest();
    ContestRoad road(contest);
    road.start();
    road.recalculate();
    Path p{"step 2", &contest, kept_copy(road.folder()), forms_of_contest(contest), [](ContestRoad& r) { r.run_rename_window(); }};
    run_table(p);
}

TEST(CrashTable, StepThreeWithARefusal) { run_table(step_three_path("step 3")); }

TEST(CrashTable, StepThreeALateLogIntoAFilledCategory) { run_table(late_log_path("step 3, a late log", read_all)); }

// The same paths of step 3 stopped by a power cut before each change: every byte not flushed lost,
// every rename and deletion kept.
TEST(PowerCutTable, StepThreeWithARefusal) { run_table(step_three_path("step 3, power cut"), true); }

TEST(PowerCutTable, StepThreeALateLogIntoAFilledCategory) {
    run_table(late_log_path("step 3, a late log, power cut", read_all), true);
}

// The late log copied into the category folder, not moved, as across file systems (the move's
// rename refused as another file system refuses it): killed, and stopped by a power cut.
TEST(PowerCutTable, StepThreeALateLogCopiedAcrossFileSystems) {
    const Path p = late_log_path("step 3, a late log copied", [](ContestRoad& r) {
        std::set<fs::path> refused;
        const fs::path category = r.app().category_folder();
        base::RewriteFaultScope other_device([&](base::RewriteStep step, const fs::path& target) {
            return step == base::RewriteStep::Rename && target.parent_path() == category &&
                   base::upper(target.extension().string()) == ".EDI" && refused.insert(target).second;
        });
        r.read_all();
    });
    run_table(p);
    run_table(p, true);
}
