// HostileNamesTest.cpp — logs whose calls, sections and file names hold "/", "\", "..", control
// bytes, very long names and bytes that Windows-1252 leaves undefined, taken with a generated
// contest along every step (screening and recalculation, renaming, reading and insertion), the
// checks' ranking, the call-area rankings, the statistics and the workbook: no file or folder is
// created outside the program's folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "records/RankingRecords.h"
#include "checks/ChecksWindow.h"
#include "excel/ExcelWindow.h"
#include "road/ContestRoad.h"
#include "shell/MainWindow.h"
#include "stats/StatisticsWindow.h"

namespace {

namespace fs = std::filesystem;

// Every hostile text carries this mark, so that whatever the program makes of it can be found.
constexpr const char* kMark = "HOSTILE";

struct HostileLog {
    std::string call;     // the PCall value
    std::string section;  // the PSect value
    std::string file;     // the received file's name
};

const std::vector<HostileLog>& hostile_logs() {
    static const std::vector<HostileLog> logs = {
        {"../../HOSTILE1", "../../HOSTILE1", "..HOSTILE1.edi"},
        {"QQ1HOSTILE2/../../../x", "2IT/../../HOSTILE2", "..\\..\\HOSTILE2.edi"},
        {"/HOSTILE3", "/HOSTILE3/", "\\HOSTILE3\\.edi"},
        {"QQ1HOSTILE4\x01\x1f\x7f", "2IT\x01\x02HOSTILE4", "HOSTILE4\x01\x02\x1b.edi"},
        {"QQ1" + std::string(kMark) + std::string(300, 'L'), "2IT" + std::string(300, 'S') + kMark,
         std::string(kMark) + std::string(230, 'L') + ".edi"},
        {"QQ1HOSTILE6\x81\x8d\x8f\x90\x9d", "\x81\x8dHOSTILE6", "HOSTILE6\x81\x8d\xc3\x28\xff.edi"},
        {"..", "..", "HOSTILE7 ..edi"},
    };
    return logs;
}

// The contest with a hostile copy of its first logs added: the same QSOs, the hostile texts.
contestgen::Contest hostile_contest() {
    contestgen::ContestOptions options;
    options.Seed = 33;
    options.Stations = 12;
    options.QsosPerStation = 6;
    contestgen::Contest contest = contestgen::GenerateContest(options);
    const std::size_t count = hostile_logs().size();
    for (std::size_t i = 0; i < count; ++i) {
        const HostileLog& h = hostile_logs()[i];
        contestgen::GeneratedLog log = contest.Logs.at(i % contest.Logs.size());
        for (std::string& line : log.Lines) {
            if (base::starts_with(line, "PCall=")) line = "PCall=" + h.call;
            if (base::starts_with(line, "PSect=")) line = "PSect=" + h.section;
        }
        log.FileName = h.file;
        log.Owner = h.call;
        contest.Logs.push_back(std::move(log));
    }
    return contest;
}

// Every folder and file below root, relative to it.
std::set<std::string> entries(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) out.insert(fs::relative(e.path(), root).string());
    return out;
}

}  // namespace

TEST(HostileNames, NoStepCreatesAFileOutsideItsFolder) {
    // The program folder lives two levels below a folder of this test alone, so that a name that
    // climbs out of it lands where the test sees it.
    testing_support::TempDir sandbox;
    fs::create_directories(sandbox / "tmp");
    const char* old_tmpdir = std::getenv("TMPDIR");
    const std::string saved = old_tmpdir ? old_tmpdir : "";
    setenv("TMPDIR", (sandbox / "tmp").c_str(), 1);

    const contestgen::Contest contest = hostile_contest();
    {
        intake_road::ContestRoad road(contest);
        if (old_tmpdir) setenv("TMPDIR", saved.c_str(), 1);
        else unsetenv("TMPDIR");
        const fs::path program = road.folder();
        ASSERT_EQ(program.parent_path(), sandbox / "tmp");
        road.start();
        const std::set<std::string> folders_before = [&] {
            std::set<std::string> f;
            for (const auto& e : fs::recursive_directory_iterator(program))
                if (e.is_directory()) f.insert(fs::relative(e.path(), program).string());
            return f;
        }();

        road.recalculate();
        road.rename();
        road.read_all();
        shell::App& app = road.app();
        road.open_checks().torna_menu_Click();
        app.main_window().cla_x_callarea->click();
        app.statistics_window().calcola_qso_Click();
        // The workbook takes checked stations only: every row closed with no error, as the checks
        // leave them, the ranking in final-score order.
        road.close_every_row_and_sort();
        app.main_window().CLA_mese_excel_Click();
        ASSERT_TRUE(app.excel_window().is_visible());
        app.excel_window().Conferma_stat.click();
        app.excel_window().crea_cla_band_xls_01.click();

        // Nothing beside the program folder, nothing above it.
        EXPECT_EQ(entries(sandbox.path()).count("tmp"), 1u);
        for (const std::string& e : entries(sandbox.path()))
            EXPECT_TRUE(base::starts_with(e, (fs::path("tmp") / program.filename()).string()) || e == "tmp") << e;
        // No new folder inside it: the hostile texts never became a path of several parts.
        for (const auto& e : fs::recursive_directory_iterator(program)) {
            if (!e.is_directory()) continue;
            const std::string name = fs::relative(e.path(), program).string();
            EXPECT_TRUE(folders_before.count(name) || name.find(kMark) == std::string::npos) << name;
        }
        // The steps ran to their end: the hostile logs were renamed, refused or inserted inside.
        EXPECT_GE(base::list_files(app.review_folder()).size(), 2u);
        EXPECT_TRUE(base::file_exists(app.category_folder(), "2IT Classifica Mensile 144 gennaio 2024.cla"));
    }
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_EQ(e.path().filename().string().find(kMark), std::string::npos) << e.path();
}
