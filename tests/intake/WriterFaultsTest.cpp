// Writers under a failing disk: for each writer of the program's files, the write, the flush and
// the rename of its replacement fail in turn; the old file (or no file, when there was none) is
// left whole, never a mix, and no temp file stays behind.
#include <filesystem>
#include <functional>

#include "FaultTable.h"
#include "IntakeFixture.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "checks/ChecksWindow.h"
#include "prep/Recalculation.h"
#include "prep/RenameWindow.h"
#include "stats/StatisticsComputation.h"
#include "stats/StatisticsWindow.h"

namespace {

using namespace intake_testing;
namespace fs = std::filesystem;

constexpr base::RewriteStep kSteps[] = {base::RewriteStep::Write, base::RewriteStep::Flush, base::RewriteStep::Rename};

// The names in a folder, hidden ones (temp files) included.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(folder)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}

// Fails `step` of every replacement of `target` (other files are written normally).
base::RewriteFaultScope fail_at(base::RewriteStep step, const fs::path& target) {
    return base::RewriteFaultScope([step, target](base::RewriteStep s, const fs::path& p) {
        return s == step && p.filename() == target.filename();
    });
}

// A log of that name left in the folder by an earlier run stays: the new one takes a number.
TEST(WriterFaults, TheRecalculatedLogIsWholeOrAbsent) {
    for (base::RewriteStep step : kSteps) {
        for (bool existed : {false, true}) {
            testing_support::TempDir dir;
            const fs::path source = dir / "2IT_QQ1ABC.edi", older = dir / "out" / "2IT_QQ1ABC.edi";
            const fs::path target = dir / "out" / (existed ? "2IT_QQ1ABC 2.edi" : "2IT_QQ1ABC.edi");
            testing_support::write_bytes(source, join_crlf(base_log()));
            fs::create_directories(target.parent_path());
            if (existed) testing_support::write_bytes(older, "older\r\n");
            const auto before = names_in(target.parent_path());
            base::sync_written_files();  // what earlier tests left noted
            {
                // The recalculated log is flushed at the run's barrier: a refused flush is raised
                // there, before the run deletes any received log.
                auto fault = fail_at(step, target);
                EXPECT_THROW(
                    {
                        prep::RecalculateLogFile(source, target.parent_path(), "2IT_QQ1ABC.edi", [](const std::string&) {});
                        base::sync_written_files();
                    },
                    base::RunError);
            }
            if (step == base::RewriteStep::Flush) {
                EXPECT_NE(testing_support::read_bytes(target).find("[END;"), std::string::npos);  // whole
                base::sync_written_files();
            } else {
                EXPECT_EQ(names_in(target.parent_path()), before);
            }
            if (existed) {
                EXPECT_EQ(testing_support::read_bytes(older), "older\r\n");
            }
            EXPECT_EQ(testing_support::read_bytes(source), join_crlf(base_log()));
        }
    }
}

TEST(WriterFaults, TheCategoryUpdateLeavesTheLogAsItWasAndSaysSo) {
    for (base::RewriteStep step : kSteps) {
        Site site;
        const Lines log = with_line(base_log(), 9, "PSect=UNI");
        site.put("2IT_QQ1ABC.edi", log);
        site.ready();
        site.dialogs.answer_message().answer_message();
        site.read_log();
        ASSERT_EQ(site.shared().CategoryPending, 1);
        const fs::path file = site.dir / "03 Log da inserire/2IT_QQ1ABC.edi";
        const auto before = names_in(file.parent_path());
        site.dialogs.expect_message(" errore imprevisto numero: 75 nella linea : 50 Aggiorna categoria  Contatta l' autore del software_0.0.8"
                                    "\r file non scritto: " + file.string());
        {
            auto fault = fail_at(step, file);
            site.main().Aggiorna.click();
        }
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_EQ(site.read("03 Log da inserire/2IT_QQ1ABC.edi"), join_crlf(log));
        EXPECT_EQ(names_in(file.parent_path()), before);
    }
}

// The month files of a new category folder (last year's files moved away, its "mese.dat" with them).
TEST(WriterFaults, TheMonthFilesOfTheMonthWindowStayWhole) {
    for (base::RewriteStep step : kSteps) {
        Site site;
        site.write("Trofeo_Zenta/mese_verifica.dat", "GENNAIO 2024\r\n");
        for (const char* f : {"Trofeo_Zenta/2IT", "01 Log da RICALCOLARE", "02 Log ricalcolati", "03 Log da inserire",
                              "Trofeo_Zenta/Log errati", "Trofeo_Zenta/Log doppi", "Trofeo_Zenta/Log da ricontrollare"})
            fs::create_directories(site.dir / f);
        site.write("OrvikKVX.ini", "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
        site.write("Orvik_book.bin", std::string(40, 'x'));
        site.app().start();
        site.app().month_window().Combo_anno.set_text("2025");
        const auto before = names_in(site.dir / "Trofeo_Zenta");
        site.dialogs.expect_message(" errore imprevisto numero: 75 nella linea : 0 FORM  OK   Contatta l' autore del software_0.0.8"
                                    "\r file non scritto: " + (site.dir / "Trofeo_Zenta/mese_verifica.dat").string());
        {
            auto fault = fail_at(step, "mese_verifica.dat");
            site.app().month_window().OK_mese.click();
        }
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_EQ(site.read("Trofeo_Zenta/mese_verifica.dat"), "GENNAIO 2024\r\n");
        EXPECT_FALSE(site.exists("Trofeo_Zenta/2IT/mese.dat"));  // both files or neither
        EXPECT_EQ(names_in(site.dir / "Trofeo_Zenta"), before) << "no temp file left";
        EXPECT_TRUE(site.app().month_window().is_visible()) << "the window stays for another try";
    }
}

// ---- The fault table of the program's writers ------------------------------------------------

const std::vector<base::RewriteStep> kAppend(std::begin(testing_support::kAppendFaultSteps),
                                             std::end(testing_support::kAppendFaultSteps));
// A work file is never flushed.
const std::vector<base::RewriteStep> kWorkFile = {base::RewriteStep::Open, base::RewriteStep::Write,
                                                  base::RewriteStep::Rename};
const std::vector<base::RewriteStep> kReplace(std::begin(testing_support::kFaultSteps),
                                              std::end(testing_support::kFaultSteps));

// A program with a first station inserted (the category files hold it) and a second log waiting.
void one_station_in(Site& site) {
    site.put("2IT_QQ1ABC.edi", base_log());
    site.ready();
    site.read_log();
    site.put("2IT_QQ1DEF.edi", with_line(base_log(), 4, "PCall=QQ1DEF"));
    site.rearm();
}

// A program whose month window is open, the month to check last year's, the category folder new
// (last year's files moved away).
void month_window_open(Site& site) {
    site.write("Trofeo_Zenta/mese_verifica.dat", "GENNAIO 2024\r\n");
    for (const char* f : {"Trofeo_Zenta/2IT", "01 Log da RICALCOLARE", "02 Log ricalcolati", "03 Log da inserire",
                          "Trofeo_Zenta/Log errati", "Trofeo_Zenta/Log doppi", "Trofeo_Zenta/Log da ricontrollare"})
        fs::create_directories(site.dir / f);
    site.write("OrvikKVX.ini", "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
    site.write("Orvik_book.bin", std::string(40, 'x'));
    site.app().start();
    site.app().month_window().Combo_anno.set_text("2025");
}

// A read log waiting for its category (PSect=UNI): the correction rewrites it.
void category_pending(Site& site) {
    site.put("2IT_QQ1ABC.edi", with_line(base_log(), 9, "PSect=UNI"));
    site.ready();
    site.dialogs.answer_message().answer_message();
    site.read_log();
}

// Two stations inserted, and the check of the first one started: nothing contradicts its QSOs,
// so the unique-call step lists the calls that only the second log confirms, the first selected.
void unique_step_open(Site& site) {
    one_station_in(site);
    site.read_log();
    site.main().controlla_locatori_Click();
    checks::ChecksWindow& w = site.app().checks_window();
    w.Option3.click();
    w.listacall_banda.set_list_index(1);
    w.listacall_banda.dbl_click();
}

// A recalculated log waiting in "02 Log ricalcolati" for step 2.
void recalculated_log_waiting(Site& site) {
    site.write("02 Log ricalcolati/QQ1ABC.edi", join_crlf(base_log()));
    site.ready();
}

// Step 2's run, which a disk that refuses a copy ends with the program.
void run_step_two(Site& site) {
    site.ends_program([&] {
        site.main().Rinomina_ita->click();
        site.app().rename_window().rinomina.click();
    });
}

struct WriterCase {
    const char* writer;
    std::string target;
    const std::vector<base::RewriteStep>& steps;
    std::function<void(Site&)> prepare;
    std::function<void(Site&)> act;
    std::vector<std::string> inputs = {};  // typed into the action's input boxes, which come first
    bool asks_once_open = false;           // the input boxes come only once the target opened
};

TEST(WriterFaults, EveryWriterLeavesItsFileOldOrNewAndNamesIt) {
    const std::string ranking = "2IT Classifica Mensile 144 gennaio 2024.cla";
    const auto statistics = stats::statistics_file_names(shell::profile_144(), "GENNAIO 2024");
    const std::string squares = statistics.squares;
    auto insert = [](Site& site) { site.read_log(); };
    const std::vector<WriterCase> cases = {
        {"insertion", "2ITlibreria.qso", kAppend, one_station_in, insert},
        {"insertion", "2ITsomma_qso.qso", kAppend, one_station_in, insert},
        {"insertion", ranking, kAppend, one_station_in, insert},
        {"insertion", "2IT partecipanti.par", kAppend, one_station_in, insert},
        {"insertion", "2IT-QQ1DEF Lista errori GENNAIO 2024.err", kAppend, one_station_in, insert},
        {"category correction", "2IT_QQ1ABC.edi", kReplace, category_pending,
         [](Site& site) { site.main().Aggiorna.click(); }},
        {"month window", "mese_verifica.dat", kReplace, month_window_open,
         [](Site& site) { site.app().month_window().OK_mese.click(); }},
        {"month window", "mese.dat", kReplace, month_window_open,
         [](Site& site) { site.app().month_window().OK_mese.click(); }},
        {"options", "OrvikKVX.ini", kReplace, [](Site& site) { site.ready(); },
         [](Site& site) {
             site.shared().OptionText(1) = "SI";
             site.app().checks_window().torna_menu_Click();
         }},
        {"ranking marks", ranking, kReplace,
         [](Site& site) {
             one_station_in(site);
             site.main().controlla_locatori_Click();
             site.app().checks_window().Option3.click();
         },
         [](Site& site) { site.app().checks_window().Reset_cla->click(); }},
        {"call-area rankings", "2IT - I 1 Classifica x call area gennaio 2024.cla", kReplace, one_station_in,
         [](Site& site) { site.main().cla_x_callarea->click(); }},
        {"statistics", squares, kReplace, one_station_in,
         [](Site& site) { site.app().statistics_window().calcola_qso_Click(); }},
        {"unique marking", "2IT-QQ1ABC Lista errori GENNAIO 2024.err", kAppend, unique_step_open,
         [](Site& site) { site.app().checks_window().marca_unico.click(); }},
        {"unique call error", "2IT-QQ1ABC Lista errori GENNAIO 2024.err", kAppend, unique_step_open,
         [](Site& site) { site.app().checks_window().error_call_unici.click(); }, {"QQ9FIX"}, true},
        {"unique locator error", "2IT-QQ1ABC Lista errori GENNAIO 2024.err", kAppend, unique_step_open,
         [](Site& site) { site.app().checks_window().Errore_locatore.click(); }},
        // Rewritten in the category folder, its base lines appended in the contest's folder.
        {"statistics", statistics.statistics, kReplace, one_station_in,
         [](Site& site) { site.app().statistics_window().calcola_qso_Click(); }},
        {"statistics", "altri.est", kAppend, one_station_in,
         [](Site& site) { site.app().statistics_window().calcola_qso_Click(); }},
        // Step 2's copy into the input folder (flushed with the run's others at its end): a disk
        // that refuses it ends the program naming the copy, the log left where it waits.
        {"step 2 copy", "2IT_QQ1ABC.edi", kWorkFile, recalculated_log_waiting, run_step_two},
    };
    for (const WriterCase& c : cases) {
        testing_support::expect_old_or_new_file(
            c.writer, c.target,
            [&](const base::RewriteFaultHook& hook) {
                Site site;
                c.prepare(site);
                testing_support::WriterRun run;
                run.before = testing_support::snapshot(site.dir.path());
                site.dialogs.clear_transcript();
                const bool open_refused = hook && hook(base::RewriteStep::Open, c.target);
                if (!(c.asks_once_open && open_refused))
                    for (const std::string& typed : c.inputs) site.dialogs.answer_input(typed);
                for (int i = 0; i < 8; ++i) site.dialogs.answer_message();
                {
                    base::RewriteFaultScope fault(hook);
                    c.act(site);
                }
                run.files = testing_support::snapshot(site.dir.path());
                // The reader's work copies of a log still waiting (".ED2", ".ED3") are its own
                // scratch files, made again at the next reading (unless the row is about them).
                std::erase_if(run.files, [&](const auto& f) {
                    return (f.first.ends_with(".ED2") || f.first.ends_with(".ED3")) &&
                           !f.first.ends_with(c.target);
                });
                run.messages = site.dialogs.messages();
                // A disk that refuses a write never makes the log being handled look faulty.
                if (hook) {
                    for (const std::string& m : run.messages) {
                        EXPECT_EQ(base::upper(m).find("IL LOG HA DEI PROBLEMI"), std::string::npos) << m;
                    }
                }
                return run;
            },
            c.steps);
    }
}

}  // namespace

namespace {

// Step 2's copy refused by a full disk: the program ends as before, its message now naming the
// copy that could not be written and saying that the log waits where it was.
TEST(WriterFaults, StepTwoEndsNamingTheCopyTheDiskRefused) {
    Site site;
    recalculated_log_waiting(site);
    for (int i = 0; i < 8; ++i) site.dialogs.answer_message();
    {
        auto fault = fail_at(base::RewriteStep::Write, "2IT_QQ1ABC.edi");
        EXPECT_TRUE(site.ends_program([&] {
            site.main().Rinomina_ita->click();
            site.app().rename_window().rinomina.click();
        }));
    }
    ASSERT_FALSE(site.dialogs.messages().empty());
    EXPECT_EQ(site.dialogs.messages().front(),
              base::ansi(" errore imprevisto riga 35  il programma verrà terminato. prendi nota del numero :75\r"
                         " Errore del disco numero: 75\r impossibile scrivere : ") +
                  (site.dir / "03 Log da inserire" / "2IT_QQ1ABC.edi").string() +
                  base::ansi("\r La cartella è protetta da scrittura oppure il disco è pieno.\r"
                             " Il log non è stato modificato e resta dove si trova: correggi e ripeti la procedura."));
    EXPECT_TRUE(site.exists("02 Log ricalcolati/QQ1ABC.edi"));
    EXPECT_TRUE(site.input_files().empty());
}

}  // namespace
