// CorpusRoadTest.cpp — the real-world logs of the shared corpus (logs of other contests, as
// logging programs wrote them: LF or CR LF line ends, headers of every shape) taken headless along
// steps 1, 2 and 3 of orvik144, as they were received and again with their QSOs moved into the
// contest's day and time window. Every log either lies whole, under the name of its real fault,
// where the step that refused it keeps refused logs, or went whole into the next step and, at the
// end, into the category. The test skips when the corpus is absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "prep/Renaming.h"
#include "road/ContestRoad.h"

using intake_road::ContestRoad;
using intake_road::ReceivedLog;
namespace fs = std::filesystem;

namespace {

fs::path corpus_folder() { return fs::path(ORVIK_SOURCE_DIR) / ".." / "shared" / "corpus" / "edi-real"; }

constexpr const char* kContestDay = "260118";  // the contest of January 2026
constexpr const char* kInserted = "inserted";

// What becomes of each log. In an outcome, "%" stands for the log's name at the step that refused
// it: its received name in steps 1 and 2, the name step 2 gave it in step 3. A step-1 or step-3
// refusal is its copy in "Log da ricontrollare"; a first line that is not the format line sets the
// log aside in "02 Log ricalcolati" under a ".txt" name; a second log of the same station is
// copied to "Log da ricontrollare" under a "00_" name; a missing header key ends the program.
struct Expected {
    const char* file;
    const char* received;  // as received
    const char* moved;     // with its QSOs dated on the contest day and timed inside the window
    const char* fault;     // the log's real faults, as read in the file
};

const Expected kExpected[] = {
    {"Venturer_Archive_Utilities__ArchiveEditor_testread.EDI", "% - qso 3 con locatore non valido.edi",
     "% - qso 3 con locatore non valido.edi", "QSO 3 worked IO910K (a zero for the letter O); dated 2017-06-06"},
    {"ciorceri_logXchecker__test_logs_checklogs_01UT5DV_144-1.EDI", "% -_- bad_data_qso.edi", kInserted,
     "QSOs of 2016-05-07/08; 144 MHz"},
    {"ciorceri_logXchecker__test_logs_checklogs_E71W_144.edi", "% -_- bad_data_qso.edi", kInserted,
     "QSOs of 2016-05-07/08; 144 MHz"},
    {"ciorceri_logXchecker__test_logs_checklogs_LZ1ZB_1296.edi", "% -_- bad_data_qso.edi", "2IT % -_- err_categ.edi",
     "QSOs of 2016; band 1,3 GHz; an empty first line (dropped by step 2)"},
    {"ciorceri_logXchecker__test_logs_checklogs_LZ5D_144.edi", "% -_- bad_data_qso.edi", kInserted,
     "QSOs of 2016; 144 MHz; no end line"},
    {"ciorceri_logXchecker__test_logs_checklogs_YT5W_1296.edi", "% -_- bad_data_qso.edi", "% -_- bad_Title_.edi",
     "QSOs of 2016; RCall and RName swapped (lines 12 and 13); band 1,3 GHz"},
    {"ciorceri_logXchecker__test_logs_logs_lz2zy_20160510_185754.edi", "% -_- bad_data_qso.edi", kInserted,
     "QSOs of 2016; 144 MHz"},
    {"ciorceri_logXchecker__test_logs_logs_yo2lza_20160514_091251.edi", "% -_- bad_data_qso.edi", kInserted,
     "QSOs of 2016; 144 MHz"},
    {"ciorceri_logXchecker__test_logs_logs_yo5bqq_20160513_190602.edi", "% - qso 1 con locatore non valido.edi",
     "% - qso 1 con locatore non valido.edi", "record 1 is \" ;;;;;;;;;;;;;;\" (no call, no locator); no end line"},
    {"ciorceri_logXchecker__test_logs_logs_yo8rhm_20160511_130423.edi", "% -_- bad_data_qso.edi",
     "2IT % -_- err_categ.edi", "QSOs of 2016; band 432 MHz"},
    {"ciorceri_logXchecker__test_logs_logs_yu1bbv_20160514_050820.edi", "% -_- bad_data_qso.edi", kInserted,
     "QSOs of 2016; 144 MHz"},
    {"mbridak_not1mm__not1mm_contest_darc_vhf_DL1ABC.edi", "% + manca locatore partenza.edi",
     "% + manca locatore partenza.edi", "own locator JN58 (4 characters), and so are the worked ones"},
    {"mbridak_not1mm__not1mm_contest_nac_vhf_DL1ABC.edi", "% + manca locatore partenza.edi",
     "% + manca locatore partenza.edi", "own locator JN58 (4 characters), and so are the worked ones"},
    {"mbridak_not1mm__not1mm_contest_ta_vhf_uhf_contest_TA1ABC.edi", "% + manca locatore partenza.edi",
     "% + manca locatore partenza.edi", "own locator KN41 (4 characters); band ALL"},
    {"radoshordos_vkvpa-new__resources_edi_012026_01ok1dd.edi", "% -_- fuori orario prima.edi", kInserted,
     "on the contest day, but QSOs from 08:13"},
    {"radoshordos_vkvpa-new__resources_edi_012026_9a5m_act01_26.145_mhz.edi", "% -_- fuori orario prima.edi",
     kInserted, "on the contest day, but QSOs from 07:01"},
    {"radoshordos_vkvpa-new__resources_edi_012026_activity_01_januar_yt5w_144_mhz.edi", "00_2IT YT5W  1",
     "00_2IT YT5W  1", "a second log of YT5W in the same run (the 1,3 GHz log of YT5W is named first)"},
    {"radoshordos_vkvpa-new__resources_edi_012026_db7mm.edi", "% -_- fuori orario prima.edi", kInserted,
     "on the contest day, but QSOs from 08:05; band 145 MHz"},
    {"radoshordos_vkvpa-new__resources_edi_012026_dl1rwo-03.edi", "% - prima riga non corretta o riga vuota.txt",
     "% - prima riga non corretta o riga vuota.txt", "a [WinContest] block before the format line; band 435 MHz"},
    {"radoshordos_vkvpa-new__resources_edi_012026_f8cnd-p_144mhz_27.edi", "% -_- bad_Title_.edi",
     "% -_- bad_Title_.edi", "a header line missing (MOpe2): STXEq on line 22, SPowe on 23"},
    {"radoshordos_vkvpa-new__resources_edi_012026_ok1dje_432_mhz.edi", "% - qso 1 con locatore non valido.edi",
     "% - qso 1 con locatore non valido.edi", "record 1 has neither call nor locator; band 432 MHz"},
    {"radoshordos_vkvpa-new__resources_edi_012026_ok1fpc_10_ghz_(13).edi", "% -_- bad_data_qso.edi",
     "2IT % -_- err_categ.edi", "QSOs of 2025-12-21; band 10 GHz"},
    {"radoshordos_vkvpa-new__tests_fixtures_sample.edi", "manca la riga numero 6  PExch=",
     "manca la riga numero 6  PExch=", "a header of 7 lines: no PExch line (nor most others)"},
    {"s56oa_HamLogTools__documentation_VHF_Handbook_V10_03_final_EDI.pdf__example1_extracted.edi",
     "% -_- bad_data_qso.edi", kInserted, "QSOs of 1995-03-04/05; 144 MHz; one ERROR record"},
};

std::vector<ReceivedLog> read_corpus() {
    std::vector<ReceivedLog> logs;
    for (const std::string& name : base::list_files(corpus_folder(), "*"))
        logs.push_back({name, base::read_file(corpus_folder() / name)});
    return logs;
}

// The text up to each LF, the LF included, and the rest.
std::vector<std::string> pieces(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t lf; (lf = bytes.find('\n', start)) != std::string::npos; start = lf + 1)
        out.push_back(bytes.substr(start, lf + 1 - start));
    if (start < bytes.size()) out.push_back(bytes.substr(start));
    return out;
}

bool is_record(const std::string& line) {
    if (line.size() < 12 || line[6] != ';' || line[11] != ';') return false;
    for (std::size_t i : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10})
        if (line[i] < '0' || line[i] > '9') return false;
    return true;
}

// The QSO records of a log (the lines that begin with a date and a time), and its own call.
std::vector<std::string> records_of(const std::string& bytes) {
    std::vector<std::string> out;
    for (const std::string& l : pieces(bytes))
        if (is_record(l)) out.push_back(base::rtrim(base::replace_all(l, "\r", "")));
    return out;
}
// The records without their points (the field that the recalculation rewrites) and what follows.
std::vector<std::string> worked_of(const std::string& bytes) {
    std::vector<std::string> out;
    for (const std::string& r : records_of(bytes)) {
        std::size_t at = 0;
        for (int field = 0; field < 10 && at != std::string::npos; ++field) at = r.find(';', at + 1);
        out.push_back(r.substr(0, at));
    }
    return out;
}
std::string call_of(const std::string& bytes) {
    for (const std::string& l : pieces(bytes))
        if (base::starts_with(l, "PCall=")) return base::trim(base::replace_all(base::replace_all(l.substr(6), "\r", ""), "\n", ""));
    return {};
}

// The log with its QSO records dated on the contest day and timed inside the window (10:00 to
// 11:00, in their order); every other byte kept.
ReceivedLog moved_into_window(const ReceivedLog& log) {
    const std::vector<std::string> lines = pieces(log.Bytes);
    const std::size_t records = records_of(log.Bytes).size();
    std::string out;
    std::size_t k = 0;
    for (std::string l : lines) {
        if (is_record(l)) {
            const std::size_t minute = k++ * 60 / records;
            l.replace(0, 11, std::string(kContestDay) + ";" + std::to_string(1000 + minute / 60 * 100 + minute % 60));
        }
        out += l;
    }
    return {log.FileName, out};
}

std::map<std::string, std::string> files_of(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const std::string& name : base::list_files(folder, "*")) out[name] = base::read_file(folder / name);
    return out;
}

// One road: the received logs through steps 1, 2 and 3, and what became of each.
struct CorpusRun {
    contestgen::Contest contest;
    std::vector<ReceivedLog> logs;
    std::unique_ptr<ContestRoad> road;
    std::map<std::string, std::string> ended;         // log -> the message that ended the program
    std::map<std::string, std::string> recalculated;  // "02 Log ricalcolati" after step 1
    std::map<std::string, std::string> set_aside;     // and after step 2
    std::map<std::string, std::string> review, category;
};

void take_road(CorpusRun& run, bool moved) {
    run.contest.Options.Year = 2026;
    run.logs = read_corpus();
    if (moved)
        for (ReceivedLog& l : run.logs) l = moved_into_window(l);
    run.road = std::make_unique<ContestRoad>(run.contest, run.logs);
    ContestRoad& road = *run.road;
    road.start();
    // Step 1, again after each missing header key that ends the program: the manager takes the
    // named log out of the folder, and the logs refused so far out of the review folder (the
    // program does not start while it holds any), and starts the program again.
    for (;;) {
        try {
            road.recalculate();
            break;
        } catch (const shell::ProgramEnded&) {
            const std::string said = road.dialogs().messages.back();
            const std::size_t before = run.ended.size();
            for (const ReceivedLog& l : run.logs)
                if (base::starts_with(said, " Attenzione nel log di " + l.FileName + " manca la riga")) {
                    run.ended[l.FileName] = said;
                    const fs::path left_in_place = road.app().recalc_folder() / l.FileName;
                    EXPECT_EQ(base::read_file(left_in_place), l.Bytes) << l.FileName;
                    base::delete_file(left_in_place);
                }
            ASSERT_EQ(run.ended.size(), before + 1) << "the program ended naming no new log: " << said;
            for (const auto& [name, bytes] : files_of(road.app().review_folder())) {
                run.review[name] = bytes;
                base::delete_file(road.app().review_folder() / name);
            }
            road.restart();
        }
    }
    const shell::App& app = road.app();
    run.recalculated = files_of(app.recalculated_folder());
    road.rename();
    run.set_aside = files_of(app.recalculated_folder());
    road.read_all();
    run.review.merge(files_of(app.review_folder()));
    run.category = files_of(app.category_folder());
}

// Follows every received log along the road, checks that it was kept whole at each step, and
// compares what became of it with the table.
void check_road(const CorpusRun& run, const char* Expected::*column) {
    const shell::App& app = run.road->app();
    ASSERT_EQ(run.logs.size(), std::size(kExpected)) << "the corpus changed: the table names every log";
    EXPECT_TRUE(base::list_files(app.recalc_folder(), "*").empty());
    EXPECT_TRUE(base::list_files(app.input_folder(), "*").empty());
    EXPECT_TRUE(base::list_files(app.data_folder() / "Log doppi", "*").empty());
    EXPECT_TRUE(base::list_files(app.data_folder() / "Log errati", "*").empty());

    std::set<std::string> explained;  // review copies and set-aside logs accounted for
    std::set<std::string> inserted;   // calls
    const auto entrants = base::split_lines(run.category.count("2IT partecipanti.par") ? run.category.at("2IT partecipanti.par") : "");
    const auto library = base::split_lines(run.category.count("2ITlibreria.qso") ? run.category.at("2ITlibreria.qso") : "");
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.file);
        const auto log = std::find_if(run.logs.begin(), run.logs.end(), [&](const ReceivedLog& l) { return l.FileName == e.file; });
        ASSERT_NE(log, run.logs.end());
        const std::string expected = e.*column;
        std::string outcome;

        if (const auto ended = run.ended.find(log->FileName); ended != run.ended.end()) {
            outcome = base::contains(ended->second, expected) ? expected : ended->second;
        } else if (const auto refused = std::find_if(run.review.begin(), run.review.end(),
                                                     [&](const auto& f) { return base::starts_with(f.first, log->FileName + " "); });
                   refused != run.review.end()) {
            // Step 1: the received bytes, whole.
            outcome = "%" + refused->first.substr(log->FileName.size());
            EXPECT_EQ(refused->second, log->Bytes);
            explained.insert(refused->first);
        } else {
            // Step 1 rewrote it with every QSO record (only the points recalculated).
            ASSERT_EQ(run.recalculated.count(log->FileName), 1u) << "lost in step 1";
            const std::string& rewritten = run.recalculated.at(log->FileName);
            EXPECT_EQ(worked_of(rewritten), worked_of(log->Bytes));
            const std::string aside = log->FileName + std::string(prep::kSetAsideSuffix);
            const auto second = std::find_if(run.review.begin(), run.review.end(), [&](const auto& f) {
                return base::starts_with(f.first, "00_") && f.second == rewritten;
            });
            if (run.set_aside.count(aside)) {
                outcome = "%" + std::string(prep::kSetAsideSuffix);
                EXPECT_EQ(run.set_aside.at(aside), rewritten);
            } else if (second != run.review.end()) {
                outcome = second->first;
                explained.insert(second->first);
            } else {
                // Step 2 named it; step 3 inserted it or refused the renamed log, whole.
                const std::string call = call_of(log->Bytes);
                const std::string input = run.road->input_name(call);
                const std::string& renamed = run.road->renamed_bytes(input);
                EXPECT_EQ(records_of(renamed), records_of(rewritten));
                const auto refused3 = std::find_if(run.review.begin(), run.review.end(), [&](const auto& f) {
                    return base::starts_with(f.first, input + " ") || base::starts_with(f.first, "2IT " + input + " ");
                });
                if (refused3 != run.review.end()) {
                    outcome = base::replace_all(refused3->first, input, "%");
                    EXPECT_EQ(refused3->second, renamed);
                    explained.insert(refused3->first);
                } else {
                    outcome = kInserted;
                    EXPECT_EQ(run.category.count(input), 1u);
                    EXPECT_EQ(std::count_if(entrants.begin(), entrants.end(),
                                            [&](const std::string& l) { return base::rtrim(base::left(l, 12)) == call; }),
                              1);
                    std::size_t qsos = 0;
                    for (const std::string& r : records_of(log->Bytes)) qsos += !base::contains(r, ";ERROR;");
                    EXPECT_EQ(std::count_if(library.begin(), library.end(),
                                            [&](const std::string& l) { return base::rtrim(base::left(l, 12)) == call; }),
                              static_cast<long>(qsos));
                    inserted.insert(call);
                }
            }
        }
        EXPECT_EQ(outcome, expected) << e.fault;
    }
    // Nothing else in the review folder, nothing else set aside, no other entrant.
    for (const auto& [name, bytes] : run.review) EXPECT_EQ(explained.count(name), 1u) << name;
    for (const auto& [name, bytes] : run.set_aside)
        EXPECT_EQ(base::right(name, prep::kSetAsideSuffix.size()), prep::kSetAsideSuffix) << name;
    EXPECT_EQ(entrants.size(), inserted.size());
}

class CorpusRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(corpus_folder())) GTEST_SKIP() << "the real-world log corpus is not present at " << corpus_folder();
    }
};

}  // namespace

TEST_F(CorpusRoad, ReceivedLogsAreRefusedForTheirRealFaultsAndKeptWhole) {
    CorpusRun run;
    take_road(run, false);
    check_road(run, &Expected::received);
}

TEST_F(CorpusRoad, LogsMovedIntoTheContestWindowAreInsertedUnlessOtherwiseFaulty) {
    CorpusRun run;
    take_road(run, true);
    check_road(run, &Expected::moved);
    // The inserted logs are ranked: a row each under the ranking's header.
    std::size_t inserted = 0;
    for (const Expected& e : kExpected) inserted += std::string(e.moved) == kInserted;
    const std::string ranking = "2IT Classifica Mensile 144 gennaio 2026.cla";
    ASSERT_EQ(run.category.count(ranking), 1u);
    EXPECT_EQ(base::split_lines(run.category.at(ranking)).size(), inserted + 1);
}
