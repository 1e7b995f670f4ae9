// LogDeletionTest.cpp — the log's name part and the owner rules of the eight purged files.
#include <gtest/gtest.h>

#include "RankingRows.h"
#include "ranking/LogDeletion.h"
#include "shell/BandProfile.h"

namespace {

using namespace ranking;

TEST(LogDeletion, LogNamePartOfACall) {
    const struct {
        const char* call;
        const char* part;
    } cases[] = {
        {"QQ1ABC", "QQ1ABC"},       {"QQ1ABC/P", "QQ1ABC"},   // a suffix after position 4 is dropped
        {"F/QQ1ABC", "QQ1ABC"},     {"QQA/QQ1ABC", "QQ1ABC"},  // a prefix of up to three characters is dropped
        {"QQAB/QQ1ABC", "QQAB"},    // "_" at position 5: the text before it
        {"F/QQ1ABC/P", "QQ1ABC"},   // two: the part between them
        {"A/B/C/D", ""},            {"QQ1_ABC", "ABC"},
        {"X/ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},  // at most 12 characters after a prefix
    };
    for (const auto& c : cases) EXPECT_EQ(LogNamePart(c.call), c.part) << c.call;
}

TEST(LogDeletion, EachFileLosesOnlyTheLinesOfTheStationsOwnLog) {
    const std::string call = "QQ1AB/P";
    const std::string padded = base::pad_or_cut(call, 12);
    const std::string other = base::pad_or_cut("QQ2XY", 12);
    const struct {
        PurgedFile file;
        std::string line;
        bool owned;
    } cases[] = {
        {PurgedFile::Ranking, ranking_testing::row(call), true},
        {PurgedFile::Ranking, ranking_testing::kHeader, false},
        {PurgedFile::Ranking, ranking_testing::row("QQ1AB"), false},
        {PurgedFile::Entrants, padded + "JN45AA 2IT 144M", true},
        {PurgedFile::Entrants, padded + "JN45AA 3IT 432M", false},  // another category's line
        {PurgedFile::Library, padded + other + "JN45AA 230", true},
        {PurgedFile::Library, other + padded + "JN45AA 230", false},  // the station as the worked call
        {PurgedFile::Merged, "240114;1000;QQ2XY;1;59;001;59;001;;JN45AA;230;;;;2ITJN45AA" + padded, true},
        {PurgedFile::Merged, "240114;1000;QQ1AB/P;1;59;001;59;001;;JN45AA;230;;;;2ITJN45AA" + other, false},
        {PurgedFile::FullMerged, padded + ";240114;1000;QQ2XY", true},
        {PurgedFile::LibraryTotal, padded + other + "JN45AA 2IT 230", true},
        {PurgedFile::LibraryTotal, padded + other + "JN45AA 3IT 230", false},
        {PurgedFile::OperatingTimes, "2IT  " + padded + " 85   Qso   1  ore   5  minuti", true},
        {PurgedFile::OperatingTimes, "3IT  " + padded + " 85   Qso   1  ore   5  minuti", false},
        {PurgedFile::ModeCounts, padded + "             12        3", true},
        {PurgedFile::ModeCounts, "qq1ab/p     " + std::string(20, ' '), false},  // case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ(owned_by_station(c.file, c.line, call, "2IT"), c.owned) << static_cast<int>(c.file) << " " << c.line;

    // Every owned line goes, the others stay in their order.
    const std::vector<std::string> lines{ranking_testing::kHeader, ranking_testing::row(call), ranking_testing::row("QQ2XY"), "",
                                         ranking_testing::row(call)};
    EXPECT_EQ(purge_station(PurgedFile::Ranking, lines, call, "2IT"),
              (std::vector<std::string>{ranking_testing::kHeader, ranking_testing::row("QQ2XY"), ""}));
}

TEST(LogDeletion, FileNamesAndMissingFileMessages) {
    std::vector<std::string> names;
    for (PurgedFile f : kPurgedFiles) names.push_back(purged_file_name(f, shell::profile_144(), "2IT", "GENNAIO 2024"));
    EXPECT_EQ(names, (std::vector<std::string>{"2IT Classifica Mensile 144 gennaio 2024.cla", "2IT partecipanti.par",
                                               "2ITlibreria.qso", "2ITsomma_qso.qso", "2ITsomma_qso.slx",
                                               "2ITlibreria_totale.tot", "2ITtempi.txt", "2ITClassifica_modo.par"}));
    EXPECT_EQ(missing_file_message(PurgedFile::ModeCounts, "/x/2ITClassifica_modo.par"),
              base::ansi(" il file del modo qso dei partecipanti è assente. Attenzione \r il file è stato spostato o rinominato, "
                         "è opportuno controllare.\r il file NON è fondamentale per il programma ma serviva per la statistica.\r"
                         " il file mancante era in :/x/2ITClassifica_modo.par"));
}

}  // namespace
