// LogDeletionTest.cpp — the log's name part and the owner rules of the eight purged files.
#include <gtest/gtest.h>

#include "RankingRows.h"
#include "TempDir.h"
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

// The station's log is found by its call line, whatever name the renaming gave it: a call-area or
// portable affix removed, a number added when another station's log held the name.
TEST(LogDeletion, TheStationsLogIsFoundByItsCallLine) {
    auto log = [](const std::string& call_line) {
        return "[REG1TEST;1]\r\nTName=Trofeo Zenta\r\nTDate=20240121;20240121\r\n" + call_line + "\r\nPWWLo=JN45AB\r\n";
    };
    const std::vector<std::pair<std::string, std::string>> folder = {
        {"2IT_QQ1LOI.edi", log("PCall=QQ1LOI")},            // another station, the name the call would give
        {"2IT_QQ1LOIX1.edi", log("PCall=QQ1LOI/IX1")},      // "I_" cut by the renaming
        {"2IT_QQ3LIV3.edi", log("PCall=qq3lik-iv3")},       // "IK_" cut; the call as the entrant wrote it
        {"2IT_QQ1ABC.edi", log("PCall=IK/QQ1ABC")},         // a prefix cut
        {"2IT_QQ1ABC 2.edi", log("PCall=QQ1ABC/P")},        // "_P" cut, the name taken: numbered
        {"2IT_QQ5XYZ.edi", "[REG1TEST;1]\r\nPCall=QQ5XYZ\r\n"},  // its call not on line 4: not the reader's
        {"2IT_QQ6XYZ.edi", log("PCall=QQ6XYZ\tTAB")},       // the reader's call ends at a TAB
        {"2IT_QQ7XYZ.txt", log("PCall=QQ7XYZ")},            // no log
    };
    testing_support::TempDir dir;
    for (const auto& [name, bytes] : folder) testing_support::write_bytes(dir / name, bytes);
    const struct {
        const char* call;
        const char* found;  // nullptr: none
    } cases[] = {
        {"QQ1LOI/IX1", "2IT_QQ1LOIX1.edi"}, {"QQ1LOI", "2IT_QQ1LOI.edi"},   {"QQ3LIK/IV3", "2IT_QQ3LIV3.edi"},
        {"IK/QQ1ABC", "2IT_QQ1ABC.edi"},    {"QQ1ABC/P", "2IT_QQ1ABC 2.edi"}, {"QQ1ABC", nullptr},
        {"QQ5XYZ", nullptr},                {"QQ6XYZ", "2IT_QQ6XYZ.edi"},   {"QQ7XYZ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::filesystem::path> found = find_station_log(dir.path(), "2IT", c.call);
        EXPECT_EQ(found ? found->filename().string() : std::string("none"), c.found ? c.found : "none") << c.call;
    }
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
