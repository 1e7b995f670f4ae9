// Writers under a failing disk: for each writer of the program's files, the write, the flush and
// the rename of its replacement fail in turn; the old file (or no file, when there was none) is
// left whole, never a mix, and no temp file stays behind.
#include <filesystem>

#include "IntakeFixture.h"
#include "base/LineIo.h"
#include "prep/Recalculation.h"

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

TEST(WriterFaults, TheRecalculatedLogIsWholeOrAbsent) {
    for (base::RewriteStep step : kSteps) {
        for (bool existed : {false, true}) {
            testing_support::TempDir dir;
            const fs::path source = dir / "2IT_QQ1ABC.edi", target = dir / "out" / "2IT_QQ1ABC.edi";
            testing_support::write_bytes(source, join_crlf(base_log()));
            fs::create_directories(target.parent_path());
            if (existed) testing_support::write_bytes(target, "older\r\n");
            const auto before = names_in(target.parent_path());
            base::sync_written_files();  // what earlier tests left noted
            {
                // The recalculated log is flushed at the run's barrier: a refused flush is raised
                // there, before the run deletes any received log.
                auto fault = fail_at(step, target);
                EXPECT_THROW(
                    {
                        prep::RecalculateLogFile(source, target, "2IT_QQ1ABC.edi", [](const std::string&) {});
                        base::sync_written_files();
                    },
                    base::RunError);
            }
            if (step == base::RewriteStep::Flush) {
                EXPECT_NE(testing_support::read_bytes(target).find("[END;"), std::string::npos);  // whole
                base::sync_written_files();
            } else {
                EXPECT_EQ(names_in(target.parent_path()), before);
                if (existed) {
                    EXPECT_EQ(testing_support::read_bytes(target), "older\r\n");
                }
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
        site.dialogs.expect_message(" errore imprevisto numero: 75 nella linea : 50 Aggiorna categoria  Contatta l' autore del software_0.0.8");
        {
            auto fault = fail_at(step, file);
            site.main().Aggiorna.click();
        }
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_EQ(site.read("03 Log da inserire/2IT_QQ1ABC.edi"), join_crlf(log));
        EXPECT_EQ(names_in(file.parent_path()), before);
    }
}

TEST(WriterFaults, TheMonthFilesOfTheMonthWindowStayWhole) {
    for (base::RewriteStep step : kSteps) {
        Site site;
        site.write("Trofeo_Zenta/mese_verifica.dat", "GENNAIO 2024\r\n");
        for (const char* f : {"Trofeo_Zenta/2IT", "01 Log da RICALCOLARE", "02 Log ricalcolati", "03 Log da inserire",
                              "Trofeo_Zenta/Log errati", "Trofeo_Zenta/Log doppi", "Trofeo_Zenta/Log da ricontrollare"})
            fs::create_directories(site.dir / f);
        site.write("Trofeo_Zenta/2IT/mese.dat", "GENNAIO 2024\r\n");
        site.write("OrvikKVX.ini", "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
        site.write("Orvik_book.bin", std::string(40, 'x'));
        site.app().start();
        site.app().month_window().Combo_anno.set_text("2025");
        const auto before = names_in(site.dir / "Trofeo_Zenta");
        {
            auto fault = fail_at(step, "mese_verifica.dat");
            site.app().month_window().OK_mese.click();
        }
        EXPECT_EQ(site.read("Trofeo_Zenta/mese_verifica.dat"), "GENNAIO 2024\r\n");
        EXPECT_EQ(names_in(site.dir / "Trofeo_Zenta"), before) << "no temp file left";
    }
}

}  // namespace
