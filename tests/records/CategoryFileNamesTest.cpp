// CategoryFileNamesTest.cpp — names of the category files, of the ranking and of the error reports.
#include <gtest/gtest.h>

#include "records/CategoryFileNames.h"
#include "shell/BandProfile.h"

using namespace records;

TEST(CategoryFileNames, InsertionFilesOfBothBands) {
    // The name functions in the table share one signature, so a pointer to each can stand beside
    // its input and result. A function whose parameters change no longer fits the table and has to
    // be tested apart.
    struct Case { const char* code; std::string (*name)(std::string_view); const char* want; };
    // The code goes directly in front of the rest, and a blank appears only where the name itself
    // has one: "2ITtempi.txt" but "2IT partecipanti.par". The foreign QSO file is the exception:
    // it takes the band and puts it in the middle, as in "est-144-.qso".
    for (const Case& c : std::vector<Case>{
             {"2IT", full_merged_file_name, "2ITsomma_qso.slx"},
             {"2IT", merged_file_name, "2ITsomma_qso.qso"},
             {"2IT", library_file_name, "2ITlibreria.qso"},
             {"2IT", library_total_file_name, "2ITlibreria_totale.tot"},
             {"2IT", entrants_file_name, "2IT partecipanti.par"},
             {"2IT", dx_summary_file_name, "2IT Statistica DX.cdx"},
             {"2IT", mode_count_file_name, "2ITClassifica_modo.par"},
             {"3IT", merged_file_name, "3ITsomma_qso.qso"},
             {"3IT", entrants_file_name, "3IT partecipanti.par"},
             {"2IT", library_work_copy_name, "2ITlibreria.tmp"},
             {"2IT", other_logs_work_name, "2ITLibreria_temp.tmp"},
             {"3IT", examined_log_work_name, "3ITlog_da_verificare.tmp"},
             {"2IT", unique_other_logs_work_name, "2ITLibreria_temp_doppi.tmp"},
             {"2IT", unique_examined_log_work_name, "2ITlog_da_verificare_doppi.tmp"},
             {"2IT", operating_time_file_name, "2ITtempi.txt"},
             {"144", foreign_qso_file_name, "est-144-.qso"},
             {"432", foreign_qso_file_name, "est-432-.qso"},
         })
        EXPECT_EQ(c.name(c.code), c.want);
}

TEST(CategoryFileNames, RankingFileOfTheMonth) {
    // The stem takes the band from the profile and turns the month to lower case. It starts with a
    // blank and holds no category, so ranking_file_name only has to put the code in front and
    // ".cla" behind.
    const std::string stem144 = ranking_file_stem(shell::profile_144(), "GENNAIO 2024");
    EXPECT_EQ(stem144, " Classifica Mensile 144 gennaio 2024");
    EXPECT_EQ(ranking_file_name("2IT", stem144), "2IT Classifica Mensile 144 gennaio 2024.cla");
    const std::string stem432 = ranking_file_stem(shell::profile_432(), "GENNAIO 2024");
    EXPECT_EQ(ranking_file_name("3IT", stem432), "3IT Classifica Mensile 432 gennaio 2024.cla");
}

TEST(CategoryFileNames, ErrorReportNamedByTheCallWithUnderscores) {
    // The blanks that fill the call are dropped and the slash becomes an underscore, since a slash
    // in a file name would be read as a folder. In "IK2/I1ABC/P" both slashes are replaced. Unlike
    // in the ranking's name, the month keeps its capitals.
    EXPECT_EQ(report_call_text("I1ABC/P     "), "I1ABC_P");
    EXPECT_EQ(error_report_file_name("2IT", "I1ABC/P     ", "GENNAIO 2024"),
              "2IT-I1ABC_P Lista errori GENNAIO 2024.err");
    EXPECT_EQ(error_report_file_name("3IT", "IK2/I1ABC/P", "GENNAIO 2024"),
              "3IT-IK2_I1ABC_P Lista errori GENNAIO 2024.err");
}

TEST(CategoryFileNames, OutsideTextNeverLeavesTheFolder) {
    // A call or a code from a log's header cannot add a folder to the name.
    EXPECT_EQ(error_report_file_name("2IT", "..\\X:Y", "GENNAIO 2024"), "2IT-.._X_Y Lista errori GENNAIO 2024.err");
    // The category code is treated like the call: the slash becomes an underscore. The dots in the
    // case above may stay, because without a separator they do not lead to a parent folder.
    EXPECT_EQ(library_file_name("a/b"), "a_blibreria.qso");
}

TEST(CategoryFileNames, WorkCopyOfTheLogBesideIt) {
    // The copy keeps the folder and the stem of the log; only the extension changes, from .edi to
    // .ED2, so the log itself is not overwritten.
    const std::filesystem::path log = std::filesystem::path("03 Log da inserire") / "2IT_X.edi";
    EXPECT_EQ(prefixed_log_copy_path(log), std::filesystem::path("03 Log da inserire") / "2IT_X.ED2");
}

// Which file of a category a name is, as a journal found at the start is checked: the names the
// program gives, in any case; never a log, an area ranking, a work file, a file of another category.
TEST(CategoryFileNames, WhichCategoryFileANameIs) {
    const std::string ranking = ranking_file_name("2IT", ranking_file_stem(shell::profile_144(), "GENNAIO 2024"));
    struct Case {
        std::string name;
        std::optional<CategoryFile> is;
    };
    // The whole name has to match, not just its start or its extension: "2ITlibreria.qso.tmp5"
    // begins with a library name and the call area ranking ends in .cla, yet neither is accepted.
    // The same holds for the bare code "2IT". "3ITlibreria.qso" is a library name, but the
    // question is asked for 2IT. The names typed by hand in other capitals show that case is
    // ignored.
    for (const Case& c : std::vector<Case>{
             {full_merged_file_name("2IT"), CategoryFile::FullMerged},
             {"2itsomma_qso.QSO", CategoryFile::Merged},
             {library_total_file_name("2IT"), CategoryFile::LibraryTotal},
             {operating_time_file_name("2IT"), CategoryFile::OperatingTimes},
             {contest_team_file_name("2IT"), CategoryFile::ContestTeam},
             {"2IT-Contest Team.txt", CategoryFile::ContestTeam},
             {ranking, CategoryFile::Ranking},
             {error_report_file_name("2IT", "QQ1ABC/P    ", "GENNAIO 2024"), CategoryFile::ErrorReport},
             {"2it-qq1abc lista errori gennaio 2024.ERR", CategoryFile::ErrorReport},
             {"2IT_QQ1ABC.edi", std::nullopt},
             {"2IT - I 1 Classifica x call area gennaio 2024.cla", std::nullopt},
             {library_work_copy_name("2IT"), std::nullopt},
             {"2IT cancellazione log.journal", std::nullopt},
             {"3ITlibreria.qso", std::nullopt},
             {"2ITlibreria.qso.tmp5", std::nullopt},
             {"2IT", std::nullopt},
         })
        EXPECT_EQ(category_file_of("2IT", c.name), c.is) << c.name;
}
