// InsertionTest.cpp — the insertion of a read log (the Click of Marcafile): every category file
// byte for byte, the ranking header only in a new file, the Young/Rookie mark, the boxes after
// an insertion, the end of the batch, the all-or-nothing commit and a log opened from the
// category folder itself.
#include "IntakeFixture.h"
#include "base/DurableWrite.h"

using namespace intake_testing;

namespace {

const std::string kRanking = "2IT Classifica Mensile 144 gennaio 2024.cla";
const std::string kHeader =
    "  Call       Locator Aslm  Antenna             Pwr  Qso Declared ODX        DX    Ricalc.  Err  ErrQRB  P.QRB       %   Y/R   ";

std::string row(const std::string& call, char mark = ' ') {
    return base::pad_or_cut(call, 12) + " JN45AB  250  YAGI 9 EL            100  5    1396    QQ5JKL     497   1396     " +
           std::string(13, ' ') + " 1396      0.0%  " + std::string(1, mark);
}

// Every file of the category folder but the log copies and the work files of the reader.
std::vector<std::string> category_files(Site& site) { return base::list_files(site.dir / "Trofeo_Zenta" / "2IT"); }

}  // namespace

TEST(Insertion, TheFirstLogWritesEveryCategoryFile) {
    Site site;
    site.put("2IT_QQ1ABC.edi", base_log());
    site.ready();
    site.main().caricaedi.click();
    EXPECT_TRUE(site.dialogs.messages().empty());
    const Lines log = base_log();
    const Lines records(log.begin() + kFirstRecord - 1, log.begin() + kEndLine - 1);
    Lines full, merged;
    for (const auto& r : records) {
        full.push_back("QQ1ABC      ;" + r);
        merged.push_back(r + "2ITJN45ABQQ1ABC      ");
    }
    EXPECT_EQ(site.category_file("2ITsomma_qso.slx"), join_crlf(full));
    EXPECT_EQ(site.category_file("2ITsomma_qso.qso"), join_crlf(merged));
    EXPECT_EQ(site.category_file("2ITlibreria.qso"),
              join_crlf({"QQ1ABC      QQ2ABC      JN55CD 170", "QQ1ABC      QQ3DEF      JN63GV 380",
                         "QQ1ABC      QQ4GHI      JN54MM 244", "QQ1ABC      QQ5JKL      JN61FW 497",
                         "QQ1ABC      QQ6MNO      JN45OM 105"}));
    EXPECT_EQ(site.category_file("2ITlibreria_totale.tot"),
              join_crlf({"QQ1ABC      QQ2ABC      JN55CD 2IT 170", "QQ1ABC      QQ3DEF      JN63GV 2IT 380",
                         "QQ1ABC      QQ4GHI      JN54MM 2IT 244", "QQ1ABC      QQ5JKL      JN61FW 2IT 497",
                         "QQ1ABC      QQ6MNO      JN45OM 2IT 105"}));
    EXPECT_EQ(site.category_file(kRanking), join_crlf({kHeader, row("QQ1ABC")}));
    EXPECT_EQ(row("QQ1ABC").size(), 122u);
    EXPECT_EQ(site.category_file("2ITClassifica_modo.par"), "QQ1ABC      JN45AB 144M  SSB= 4    CW = 1  \r\n");
    EXPECT_EQ(site.category_file("2IT Statistica DX.cdx"), "2IT - QQ1ABC      JN45AB - JN61FW  QQ5JKL      -  497  \r\n");
    EXPECT_EQ(site.category_file("2IT partecipanti.par"), "QQ1ABC      JN45AB 2IT 144M\r\n");
    EXPECT_EQ(site.category_file("2IT_QQ1ABC.edi"), join_crlf(log));  // the log moved whole
    EXPECT_EQ(site.category_file("2ITtempi.txt"), "");                 // the write test made it
    EXPECT_TRUE(site.input_files().empty());                            // no work copy left either
    // The last log of the folder ends the batch.
    auto& m = site.main();
    EXPECT_FALSE(m.Ins_auto.is_checked());
    EXPECT_FALSE(m.Check_AUT_entry.is_checked());
    EXPECT_FALSE(m.caricaedi.is_visible());
    EXPECT_FALSE(m.File1.is_visible());
    EXPECT_FALSE(m.NomeContest.is_visible());
    EXPECT_EQ(site.shared().LogInsertedFlag, 1);
    EXPECT_TRUE(m.controlla_locatori->is_enabled());
    EXPECT_TRUE(m.CLA_mese_excel->is_enabled());
    EXPECT_TRUE(m.mnuUtility->is_enabled());
}

TEST(Insertion, TheRankingHeaderOnlyInANewFile) {
    {
        Site site;
        site.put("2IT_QQ1ABC.edi", base_log());
        site.put("2IT_QQ1DEF.edi", with_line(base_log(), 4, "PCall=QQ1DEF"));
        site.ready();
        site.main().turbo.set_value(1);
        EXPECT_EQ(site.shared().RankingHeaderWritten, 0);
        site.read_log();
        EXPECT_EQ(site.category_file(kRanking), join_crlf({kHeader, row("QQ1ABC"), row("QQ1DEF")}));
        EXPECT_EQ(base::split_lines(site.category_file("2IT partecipanti.par")).size(), 2u);
        EXPECT_EQ(site.shared().RankingHeaderWritten, 1);
    }
    {
        Site site;
        site.put("2IT_QQ1ABC.edi", base_log());
        site.ready();
        site.write("Trofeo_Zenta/2IT/" + kRanking, "");
        site.read_log();
        EXPECT_EQ(site.category_file(kRanking), join_crlf({row("QQ1ABC")}));
        EXPECT_EQ(site.shared().RankingHeaderWritten, 0);  // the file has no header line
    }
}

TEST(Insertion, YoungOrRookieMarkEndsTheRow) {
    Site site;
    site.put("2IT_IQ1ABC.edi", with_line(base_log(), 4, "PCall=IQ1ABC"));
    site.ready();
    auto& m = site.main();
    m.Ins_auto.set_value(0);
    m.caricaedi.click();
    ASSERT_TRUE(m.Marcafile.is_visible());
    m.Rookie.click();
    EXPECT_EQ(site.shared().YoungRookieMark, "R");
    m.Marcafile.click();
    EXPECT_EQ(base::split_lines(site.category_file(kRanking)).at(1), row("IQ1ABC", 'R'));
}

TEST(Insertion, BoxesAfterAnInsertionFollowInserimentoLogAuto) {
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        Site site;
        site.put("2IT_QQ1ABC.edi", base_log());
        site.put("2IT_QQ1DEF.edi", with_line(base_log(), 4, "PCall=QQ1DEF"));
        site.ready();
        auto& m = site.main();
        if (!automatic) {
            m.Ins_auto.set_value(0);
            m.caricaedi.click();
            m.Marcafile.press_key('A');  // the letter A, typed on the focused button
        } else {
            m.caricaedi.click();
        }
        EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
        EXPECT_EQ(m.NomeContest.text(), automatic ? "Trofeo Zenta" : "");
        EXPECT_EQ(m.sommaqrb.text(), automatic ? "1396" : "");
        EXPECT_TRUE(m.Inserimento_OK.is_visible());
        EXPECT_TRUE(m.caricaedi.is_visible());
        EXPECT_FALSE(m.Marcafile.is_visible());
        EXPECT_EQ(m.num_file2.text(), "1");
        EXPECT_EQ(site.shared().InputLogCount, 1u);
    }
}

TEST(Insertion, TheFileListIsHiddenWhenNoLogIsLeftInIt) {
    // The input folder keeps a file that is no log: the batch does not end, but the list of
    // logs, empty now, is hidden whether the log was chosen automatically or in the dialog.
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        Site site;
        site.put("2IT_QQ1ABC.edi", base_log());
        site.write("03 Log da inserire/note.txt", "x\r\n");
        site.ready();
        auto& m = site.main();
        ASSERT_TRUE(m.File1.is_visible());
        if (!automatic) {
            m.Check_AUT_entry.set_value(0, ui::AllowCallback::No);  // the list stays in sight
            site.dialogs.answer_open((site.dir / "03 Log da inserire/2IT_QQ1ABC.edi").string());
        }
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
        EXPECT_FALSE(m.File1.is_visible());
        EXPECT_TRUE(m.Inserimento_OK.is_visible());  // not the end of the batch
        EXPECT_EQ(m.num_file2.text(), "0");
    }
}

TEST(Insertion, AFailurePartWayLeavesEveryCategoryFileAsItWas) {
    Site site;
    site.put("2IT_QQ1ABC.edi", base_log());
    site.ready();
    // A first station inserted, so that the files exist and have content.
    site.read_log();
    std::map<std::string, std::string> before;
    for (const auto& f : category_files(site)) before[f] = site.category_file(f);
    // The entrants list, the last file the insertion appends to, cannot be written.
    std::filesystem::remove(site.dir / "Trofeo_Zenta/2IT/2IT partecipanti.par");
    std::filesystem::create_directories(site.dir / "Trofeo_Zenta/2IT/2IT partecipanti.par");
    before.erase("2IT partecipanti.par");
    const Lines second = with_line(base_log(), 4, "PCall=QQ1DEF");
    site.put("2IT_QQ1DEF.edi", second);
    site.rearm();
    site.main().turbo.set_value(1);  // a batch must not read the failed log again and again
    site.dialogs.answer_message();
    site.read_log();
    ASSERT_EQ(site.dialogs.messages().size(), 1u);
    const std::string failure = site.dialogs.messages().at(0);
    // The disk's refusal names the file, as every write failure of the intake does.
    EXPECT_TRUE(base::starts_with(failure, " Errore del disco numero: 75")) << failure;
    EXPECT_TRUE(base::contains(failure, " impossibile scrivere : " +
                                            (site.dir / "Trofeo_Zenta/2IT/2IT partecipanti.par").string()))
        << failure;
    for (const auto& [name, bytes] : before) EXPECT_EQ(site.category_file(name), bytes) << name;
    EXPECT_FALSE(site.category_has("2IT-QQ1DEF Lista errori GENNAIO 2024.err"));
    EXPECT_FALSE(site.category_has("2IT_QQ1DEF.edi"));
    EXPECT_TRUE(site.waiting("2IT_QQ1DEF.edi"));
    EXPECT_FALSE(site.main().turbo.is_checked());

    // Mended, the same log goes in once.
    std::filesystem::remove(site.dir / "Trofeo_Zenta/2IT/2IT partecipanti.par");
    site.read_log();
    EXPECT_EQ(base::split_lines(site.category_file("2ITlibreria.qso")).size(), 10u);
    EXPECT_EQ(base::split_lines(site.category_file(kRanking)).size(), 3u);
    EXPECT_EQ(site.category_file("2IT partecipanti.par"), "QQ1DEF      JN45AB 2IT 144M\r\n");
    EXPECT_FALSE(site.waiting("2IT_QQ1DEF.edi"));
}

TEST(Insertion, AFailedInsertionReadAndTriedTenTimesWritesAsOneSuccess) {
    Site site;
    site.put("2IT_QQ1ABC.edi", base_log());
    site.ready();
    site.read_log();
    site.put("2IT_QQ1DEF.edi", with_line(base_log(), 4, "PCall=QQ1DEF"));
    {
        // The copy of the log into the category folder, the commit's last step, cannot be renamed.
        base::RewriteFaultScope fault([](base::RewriteStep step, const std::filesystem::path& target) {
            return step == base::RewriteStep::Rename && target.filename() == "2IT_QQ1DEF.edi";
        });
        for (int i = 0; i < 10; ++i) {
            site.rearm();
            site.dialogs.answer_message();
            site.read_log();
        }
    }
    ASSERT_EQ(site.dialogs.messages().size(), 10u);
    site.rearm();
    site.read_log();
    EXPECT_FALSE(site.waiting("2IT_QQ1DEF.edi"));
    EXPECT_EQ(site.category_file("2IT-Contest Team.txt"),
              "QQ1ABC       altri OP. :QQ1DEF QQ1GHI\r\nQQ1DEF       altri OP. :QQ1DEF QQ1GHI\r\n");
    // One header of six lines, however often the log was read.
    EXPECT_EQ(base::split_lines(site.category_file("2IT-QQ1DEF Lista errori GENNAIO 2024.err")).size(), 6u);
    EXPECT_EQ(base::split_lines(site.category_file("2ITlibreria.qso")).size(), 10u);
}

// An insertion that fails is undone at once; when the disk refuses to cut a file back as well, the
// insertion's journal stays, and the next reading finishes the undo before it reads: the log then
// goes in once (a file left extended would have held its QSOs twice).
TEST(Insertion, AnUndoTheDiskRefusedIsFinishedByTheNextReading) {
    Site site;
    site.put("2IT_QQ1ABC.edi", base_log());
    site.ready();
    site.read_log();
    const std::string library = site.category_file("2ITlibreria.qso");
    site.put("2IT_QQ1DEF.edi", with_line(base_log(), 4, "PCall=QQ1DEF"));
    {
        // The move of the log refused, and every write of the library after the append (the cut).
        int library_writes = 0;
        base::RewriteFaultScope fault([&](base::RewriteStep step, const std::filesystem::path& target) {
            if (step == base::RewriteStep::Write && target.filename() == "2ITlibreria.qso") return ++library_writes > 1;
            return step == base::RewriteStep::Rename && target.filename() == "2IT_QQ1DEF.edi";
        });
        site.rearm();
        site.dialogs.answer_message();
        site.read_log();
    }
    ASSERT_NE(site.category_file("2ITlibreria.qso"), library) << "the disk let the library be cut back";
    EXPECT_TRUE(site.waiting("2IT_QQ1DEF.edi"));

    site.rearm();
    site.read_log();
    EXPECT_FALSE(site.waiting("2IT_QQ1DEF.edi"));
    EXPECT_EQ(base::split_lines(site.category_file("2ITlibreria.qso")).size(), 10u);
    EXPECT_EQ(base::split_lines(site.category_file(kRanking)).size(), 3u);
    EXPECT_EQ(base::split_lines(site.category_file("2IT partecipanti.par")).size(), 2u);
}

TEST(Insertion, ALogOpenedFromTheCategoryFolderStaysThere) {
    Site site;
    site.put("2IT_QQ9ZZZ.edi", with_line(base_log(), 4, "PCall=QQ9ZZZ"));  // keeps the reader's controls shown
    site.ready();
    site.write("Trofeo_Zenta/2IT/2IT_QQ1ABC.edi", join_crlf(base_log()));
    site.main().Check_AUT_entry.set_value(0, ui::AllowCallback::No);
    site.dialogs.answer_open((site.dir / "Trofeo_Zenta/2IT/2IT_QQ1ABC.edi").string())
        .expect_message(" Hai manipolato un file che era nella directory di destinazione. Azione annullata.(4)");
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_EQ(site.category_file("2IT_QQ1ABC.edi"), join_crlf(base_log()));
    EXPECT_EQ(base::split_lines(site.category_file(kRanking)).size(), 2u);
    EXPECT_FALSE(site.category_has("2IT_QQ1ABC.ED3"));
    EXPECT_TRUE(site.waiting("2IT_QQ9ZZZ.edi"));
}
