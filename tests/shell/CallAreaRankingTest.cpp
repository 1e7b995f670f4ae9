// CallAreaRankingTest.cpp — menu step 6: the fourteen rankings by call area, written together.
#include "ShellFixture.h"
#include "base/DurableWrite.h"
#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Replacement.h"
#include "ranking/RankingRows.h"
#include "records/RankingRecords.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"

using shell_testing::ShellTest;

namespace {

const char* kFolder = "Trofeo_Zenta/2IT/";

std::string row(const std::string& call) { return (call + std::string(122, ' ')).substr(0, 122); }

class CallAreaRankingTest : public ShellTest {
protected:
    shell::MainWindow& started() {
        make_installed_tree("GENNAIO 2024");
        EXPECT_FALSE(start());
        app().month_window().OK_mese.click();
        app().config_window().Command2.click();
        return app().main_window();
    }
    // The names of the files of the category folder that are area rankings, with their bytes.
    std::map<std::string, std::string> area_files() {
        std::map<std::string, std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir / kFolder)) {
            std::string name = e.path().filename().string();
            if (name.find("Classifica x call area") != std::string::npos) out[name] = read(kFolder + name);
        }
        return out;
    }
    const std::string header = std::string(records::RankingHeader) + "\r\n";
};

}  // namespace

TEST_F(CallAreaRankingTest, WritesFourteenFilesAndTellsTheManager) {
    auto& m = started();
    // A header as a ranking may hold it (cut): the area files always get the full header.
    write(std::string(kFolder) + "2IT Classifica Mensile 144 gennaio 2024.cla",
          std::string(records::RankingHeader).substr(0, 122) + "\r\n" + row("IW3QAA") + "\r\n\r\n" + row("I91A") + "\r\n" +
              row("IM0XYZ") + "\r\n" + row("DL0ABC") + "\r\n");
    const std::string ranking_before = read(std::string(kFolder) + "2IT Classifica Mensile 144 gennaio 2024.cla");
    dialogs.answer_message(ui::MsgResult::Ok);
    m.cla_x_callarea->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{" classifiche Zenta per call area eseguita"}));
    EXPECT_EQ(read(std::string(kFolder) + "2IT Classifica Mensile 144 gennaio 2024.cla"), ranking_before)
        << "a ranking in order keeps its bytes";
    auto files = area_files();
    ASSERT_EQ(files.size(), 14u);
    EXPECT_EQ(files["2IT - IV3 Classifica x call area gennaio 2024.cla"], header + row("IW3QAA") + "\r\n");
    EXPECT_EQ(files["2IT - I 1 Classifica x call area gennaio 2024.cla"], header + row("I91A") + "\r\n");
    EXPECT_EQ(files["2IT - I 9 Classifica x call area gennaio 2024.cla"], header + row("I91A") + "\r\n");
    EXPECT_EQ(files["2IT - IS0 Classifica x call area gennaio 2024.cla"], header + row("IM0XYZ") + "\r\n");
    EXPECT_EQ(files["2IT - I 0 Classifica x call area gennaio 2024.cla"], header + row("DL0ABC") + "\r\n");
    EXPECT_EQ(files["2IT - I 3 Classifica x call area gennaio 2024.cla"], header);
    // A second run gives the same files.
    dialogs.answer_message(ui::MsgResult::Ok);
    m.cla_x_callarea->click();
    EXPECT_EQ(area_files(), files);
}

TEST_F(CallAreaRankingTest, MissingRankingAndFailedWriteLeaveTheOldFiles) {
    auto& m = started();
    dialogs.answer_message(ui::MsgResult::Ok);
    m.cla_x_callarea->click();
    EXPECT_EQ(dialogs.messages().back(), a(" Nessuna classifica  2IT è presente"));
    EXPECT_TRUE(area_files().empty());

    const std::string ranking = std::string(kFolder) + "2IT Classifica Mensile 144 gennaio 2024.cla";
    write(ranking, header + row("IK2AAA") + "\r\n");
    dialogs.answer_message(ui::MsgResult::Ok);
    m.cla_x_callarea->click();
    const auto before = area_files();
    ASSERT_EQ(before.size(), 14u);

    // 501 rows of I 5 (and one of I 2): every area written, I 5 with all its rows (500 rows per
    // area were the original's array, not a limit of the program).
    std::string big = header + row("IK2BBB") + "\r\n";
    std::string i5 = header;
    for (int i = 0; i < 501; ++i) {
        big += row("IK5A" + std::to_string(i)) + "\r\n";
        i5 += row("IK5A" + std::to_string(i)) + "\r\n";
    }
    write(ranking, big);
    dialogs.answer_message(ui::MsgResult::Ok);
    m.cla_x_callarea->click();
    EXPECT_EQ(dialogs.messages().back(), " classifiche Zenta per call area eseguita");
    EXPECT_EQ(area_files().at("2IT - I 5 Classifica x call area gennaio 2024.cla"), i5);
    EXPECT_EQ(area_files().at("2IT - I 2 Classifica x call area gennaio 2024.cla"), header + row("IK2BBB") + "\r\n");
    const auto written = area_files();

    // A rename that fails half way: every area file as before, and an error message.
    write(ranking, header + row("IK2BBB") + "\r\n");
    int renames = 0;
    base::RewriteFaultScope fault([&](base::RewriteStep step, const std::filesystem::path&) {
        return step == base::RewriteStep::Rename && ++renames == 9;
    });
    dialogs.answer_message(ui::MsgResult::Ok);
    m.cla_x_callarea->click();
    EXPECT_NE(dialogs.messages().back().find(" errore imprevisto numero: 75"), std::string::npos);
    EXPECT_EQ(area_files(), written);
}

// Step 6 publishes the ranking in the order of the final scores, whatever wrote it last: a ranking
// found out of order is sorted as "ordina/save" sorts it, and the manager is told; the areas follow
// that order. A file out of order that is not a ranking the program wrote is not touched, and no
// area ranking is written from it.
TEST_F(CallAreaRankingTest, ARankingOutOfOrderIsSortedFirstAndTheManagerTold) {
    auto& m = started();
    using ranking_testing::kNoError;
    const std::string ranking = std::string(kFolder) + "2IT Classifica Mensile 144 gennaio 2024.cla";
    const std::string low = ranking_testing::row("IK2LOW", kNoError, " 100"), high = ranking_testing::row("IK2HIGH", kNoError, " 900"),
                      mid = ranking_testing::row("IZ5MID", kNoError, " 500");
    const std::string told = a(" La classifica 2IT non era in ordine di punteggio:\r è stata ordinata ora, come fa ordina/save");

    std::string with_tab = low;
    with_tab[40] = '\t';
    write(ranking, header + with_tab + "\r\n" + high + "\r\n");
    dialogs.answer_message(ui::MsgResult::Ok);
    m.cla_x_callarea->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{" file clssifica corrotto o non valido \r file: " + (dir / ranking).string() + "\r" +
                                                            a(" la classifica non è in ordine di punteggio e non può essere ordinata: correggi il file e ripeti")}));
    EXPECT_EQ(read(ranking), header + with_tab + "\r\n" + high + "\r\n");
    EXPECT_TRUE(area_files().empty());

    dialogs.clear_transcript();
    write(ranking, header + low + "\r\n" + high + "\r\n\r\n" + mid + "\r\n");
    dialogs.answer_message(ui::MsgResult::Ok).answer_message(ui::MsgResult::Ok);
    m.cla_x_callarea->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{told, " classifiche Zenta per call area eseguita"}));
    const std::string sorted = header + high + "\r\n" + mid + "\r\n" + low + "\r\n";
    EXPECT_EQ(read(ranking), sorted);
    auto files = area_files();
    EXPECT_EQ(files["2IT - I 2 Classifica x call area gennaio 2024.cla"], header + high + "\r\n" + low + "\r\n");
    EXPECT_EQ(files["2IT - I 5 Classifica x call area gennaio 2024.cla"], header + mid + "\r\n");

    // In order now: nothing more is told, and the ranking keeps its bytes.
    dialogs.clear_transcript();
    dialogs.answer_message(ui::MsgResult::Ok);
    m.cla_x_callarea->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{" classifiche Zenta per call area eseguita"}));
    EXPECT_EQ(read(ranking), sorted);
    EXPECT_EQ(area_files(), files);
}

// A step 6 that a crash stopped while it renamed its new files into place is finished by the next
// start, all new, before anything reads the area rankings; the temporaries and the old selves that
// its journal names go with it. A journal the program did not write is told at the start (nothing
// it names is touched), and step 7 does not publish the areas until step 6 has run again.
TEST_F(CallAreaRankingTest, TheStartFinishesAStepSixThatACrashStopped) {
    const std::string i0 = "2IT - I 0 Classifica x call area gennaio 2024.cla", i1 = "2IT - I 1 Classifica x call area gennaio 2024.cla";
    const std::string journal = std::string(kFolder) + "2IT classifiche x call area.journal";
    make_installed_tree("GENNAIO 2024");
    // Killed after I 0 was renamed into place, before I 1.
    write(kFolder + i0, header + row("IK0NEW") + "\r\n");
    write(kFolder + i0 + ".old12", header + row("IK0OLD") + "\r\n");
    write(kFolder + i1, header + row("IK1OLD") + "\r\n");
    write(kFolder + i1 + ".old13", header + row("IK1OLD") + "\r\n");
    write(kFolder + i1 + ".tmp11", header + row("IK1NEW") + "\r\n");
    base::write_journal(dir / journal, {std::string(base::kReplacementJournalKind),
                                           {{i0 + ".tmp10", i0, i0 + ".old12"}, {i1 + ".tmp11", i1, i1 + ".old13"}}});
    started();
    EXPECT_EQ(read(kFolder + i0), header + row("IK0NEW") + "\r\n");
    EXPECT_EQ(read(kFolder + i1), header + row("IK1NEW") + "\r\n");
    for (const std::string& gone : {journal, kFolder + i0 + ".old12", kFolder + i1 + ".old13", kFolder + i1 + ".tmp11"})
        EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_TRUE(dialogs.messages().empty()) << testing::PrintToString(dialogs.messages());
}

// A journal the program did not write is told as such, by the start and by step 6 alike, with the
// way on: moved away, then step 6 again. The start told it as a step 6 to repeat, and step 6 then
// stopped on it with an unexpected error: a loop with no way out.
TEST_F(CallAreaRankingTest, AJournalNotOursIsToldWithTheWayOnAndNothingItNamesIsTouched) {
    const std::string i1 = "2IT - I 1 Classifica x call area gennaio 2024.cla";
    const std::string journal = std::string(kFolder) + "2IT classifiche x call area.journal";
    make_installed_tree("GENNAIO 2024");
    write(kFolder + i1, header);
    write(kFolder + i1 + ".tmp11", "not a ranking");
    write(journal, "edited by hand\r\n" + i1 + ".tmp11\t" + i1 + "\t\r\n");
    write(std::string(kFolder) + "2IT Classifica Mensile 144 gennaio 2024.cla", header + row("I91A") + "\r\n");
    const std::string refusal =
        a(" Il file ") + (dir / journal).string() +
        a("\r non è un file di ripristino scritto dal programma: non è stato eseguito e resta dove si trova.\r Nessun file che nomina è "
          "stato toccato. Controllalo e, se non è del programma, spostalo in un'altra cartella; poi ripeti il passo 6) Classifica x "
          "call area.");
    dialogs.answer_message(ui::MsgResult::Ok);
    auto& m = started();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{refusal});
    EXPECT_EQ(read(kFolder + i1), header);
    EXPECT_EQ(read(kFolder + i1 + ".tmp11"), "not a ranking");
    EXPECT_TRUE(exists(journal));

    // Step 6 with the journal still there: the same refusal, nothing written.
    dialogs.answer_message(ui::MsgResult::Ok);
    const std::map<std::string, std::string> before = area_files();
    m.cla_x_callarea->click();
    EXPECT_EQ(dialogs.messages().back(), refusal);
    EXPECT_EQ(area_files(), before);
    EXPECT_TRUE(exists(journal));

    // Moved away, step 6 again: done.
    std::filesystem::rename(dir / journal, dir / "journal set aside");
    dialogs.answer_message(ui::MsgResult::Ok);
    m.cla_x_callarea->click();
    EXPECT_EQ(dialogs.messages().back(), " classifiche Zenta per call area eseguita");
    std::map<std::string, std::string> written = area_files();
    written.erase(i1 + ".tmp11");  // the start clears it
    EXPECT_EQ(written.size(), 14u);
}
