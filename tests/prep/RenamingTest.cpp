// RenamingTest.cpp — the renaming passes as functions: line ends, the first line, the new name
// of a log, the copy's name and section line.
#include <gtest/gtest.h>

#include "PrepFixture.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "prep/Renaming.h"

using namespace prep_testing;

namespace {

// A recalculated log with the given call line (line 4) and optional replacements of lines by
// their 0-based index.
std::vector<std::string> log_with(const std::string& call_line, std::vector<std::pair<int, std::string>> changes = {}) {
    auto lines = edi_log(call_line, "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}, "[END; recalculated for KVX][END;]");
    for (const auto& [i, text] : changes) lines[static_cast<std::size_t>(i)] = text;
    return lines;
}

}  // namespace

TEST(NameLogTest, NamesFromTheCallLine) {
    struct Case {
        std::string call_line;
        std::string new_name;
        std::optional<int> removals;
    };
    const std::vector<Case> cases = {
        {"PCall=QQ1ABC", "2IT_QQ1ABC.edi", std::nullopt},
        {"PCall=QQ1ABC/P", "2IT_QQ1ABC.edi", 1},  // "/" becomes "_", then "_P" goes
        {"PCall=QQ1ABC-P", "2IT_QQ1ABC.edi", 1},
        {"PCall=QQ1ABC/QRP", "2IT_QQ1ABC.edi", 1},
        {"PCall=I/QQ1ABCP", "2IT_QQ1ABCP.edi", 1},       // "I_" only: "_P" is not in the call
        {"PCall=IT9/QQ1AB", "2IT_QQ1AB.edi", 1},         // a call-area prefix
        {"PCall=I/QQ1ABC", "2IT_QQ1ABC.edi", 1},    // "I_" removed
        {"PCall=QQ9/QQ1ABC", "2IT_QQ1ABC.edi", 0},  // a foreign prefix: the text after the "_" at 4
        {"PCall=QQ1ABC/X", "2IT_QQ1ABC.edi", 0},    // one letter that is no affix: the text before
        {"PCall=QQ1ABC/MM", "2IT_QQ1ABCM.edi", 1},  // "_M" removed, one M stays
        {"PCall=QQ1ABC/IN3", "2IT_QQ1ABC.edi", 0},
        {"PCall=QQ1DKI/IX1", "2IT_QQ1DKIX1.edi", 1},  // "I_" is found inside the call too
        {"PCall=QQ1ABC/7", "2IT_QQ1ABC.edi", 1},
        {"PCall= qq1abc", "2IT_QQ1ABC.edi", std::nullopt},  // blanks removed, capitals
        {"PCall=qq1abc", "2IT_qq1abc.edi", std::nullopt},   // small letters stay small
        {"PCall=QQ(1ABC", "2IT_call non valido.edi", std::nullopt},  // "(" counts twice
        {"PCall=QQ@1ABC", "2IT_call non valido.edi", std::nullopt},
        {"PCall=QQ1/AB/P", "2IT_call non valido.edi", std::nullopt},
        {"PCall=QQ1ABCDEFGHIJ", "2IT_Log non valido.edi", std::nullopt},  // 13 characters
        {"PCall=2IT_QQ1ABC", "2IT_QQ1ABC.edi", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call_line);
        const prep::LogNaming n = prep::NameLog(log_with(c.call_line), "x.edi", 3, shell::profile_144());
        EXPECT_TRUE(n.Named);
        EXPECT_EQ(n.NewName, c.new_name);
        EXPECT_EQ(n.AffixRemovals, c.removals);
        EXPECT_TRUE(n.Messages.empty());
        ASSERT_TRUE(n.Band.has_value());
        EXPECT_EQ(*n.Band, 144);
    }
}

TEST(NameLogTest, HeaderAndFirstLineProblems) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string file_name;
        bool named;
        std::string new_name;
        std::string message;
        bool list_file_name;
    };
    auto no_call = log_with("XCall=QQ1ABC");
    auto call_elsewhere = log_with("XCall=", {{6, "PCall=QQ1ABC/P"}});
    auto short_log = log_with("PCall=QQ1ABC");
    short_log.resize(8);
    const std::vector<Case> cases = {
        {"first line of 13 characters", log_with("PCall=QQ1ABC", {{0, "[REG1TEST;1] "}}), "x.edi", true,
         "00__Log non valido 3.edi", "", false},
        {"first line holding <br", log_with("PCall=QQ1ABC", {{0, "[REG1TEST<br"}}), "x.edi", true,
         "00__Log non valido 3.edi", "", false},
        {"ninth line beginning with a blank", log_with("PCall=QQ1ABC", {{8, " PSect=2IT"}}), "x.edi", true,
         "00__QQ1ABC manca PSect _ 3.edi", "x.edi Manca 'PSect' - Log errato  ", true},
        {"ninth line in small letters", log_with("PCall=QQ1ABC", {{8, "psect=2IT"}}), "x.edi", true, "2IT_QQ1ABC.edi",
         "", false},
        {"tenth line without the band key", log_with("PCall=QQ1ABC", {{9, "PBnd=144"}}), "x.edi", true,
         "00__QQ1ABC manca PBand _ 3.edi", "x.edi Manca 'PBand' - Log errato  ", false},
        {"tenth line with the key in capitals", log_with("PCall=QQ1ABC", {{9, "PBAND=144"}}), "x.edi", false, "", "",
         false},
        {"fewer than ten lines", short_log, "x.edi", false, "", "", false},
        {"no call line", no_call, "qq1abc.edi", true, "2IT_qq1abc.edi.edi", "", false},
        {"no call line, a name with the category", no_call, "2IT_qq1abc.edi", true, "2IT_QQ1ABC.EDI.edi", "", false},
        {"call line not fourth", call_elsewhere, "x.edi", true, "2IT_QQ1ABC_P.edi", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const prep::LogNaming n = prep::NameLog(c.lines, c.file_name, 3, shell::profile_144());
        EXPECT_EQ(n.Named, c.named);
        EXPECT_EQ(n.NewName, c.new_name);
        EXPECT_EQ(n.Messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(n.ListFileName, c.list_file_name);
    }
}

TEST(NameLogTest, BandNumbersAreNormalisedToTheBuildsBand) {
    struct Case {
        const shell::BandProfile& profile;
        const char* band_line;
        double band;
        const char* name;
    };
    for (const Case& c : std::vector<Case>{{shell::profile_144(), "PBand=145 MHz", 144, "2IT_QQ1ABC.edi"},
                                           {shell::profile_144(), "PBand=146", 144, "2IT_QQ1ABC.edi"},
                                           {shell::profile_144(), "PBand=432", 432, "2IT_QQ1ABC.edi"},  // not refused here
                                           {shell::profile_144(), "PBand= 144,5", 144, "2IT_QQ1ABC.edi"},
                                           {shell::profile_432(), "PBand=435 MHz", 432, "3IT_QQ1ABC.edi"},
                                           {shell::profile_432(), "PBand=430", 432, "3IT_QQ1ABC.edi"}}) {
        SCOPED_TRACE(c.band_line);
        const prep::LogNaming n = prep::NameLog(log_with("PCall=QQ1ABC", {{9, c.band_line}}), "x.edi", 0, c.profile);
        ASSERT_TRUE(n.Band.has_value());
        EXPECT_EQ(*n.Band, c.band);
        EXPECT_EQ(n.NewName, c.name);
    }
}

TEST(NamePartsTest, UnderscoresAndCharacterCleanUp) {
    const auto& p = shell::profile_144();
    EXPECT_EQ(prep::TrimNameParts("QQ1ABC_X", p), "QQ1ABC");
    EXPECT_EQ(prep::TrimNameParts("QQ9_QQ1ABCDEFGHIJKL", p), "QQ1ABCDEFGHI");  // 12 characters after the "_"
    EXPECT_EQ(prep::TrimNameParts("A_QQ1ABC_P", p), "QQ1ABC");                 // between the two
    EXPECT_EQ(prep::TrimNameParts("A_B_C_D", p), "A_B_C_D");                   // three or more: unchanged
    EXPECT_EQ(prep::TrimNameParts("2it_qq1abc ", p), "QQ1ABC");
    EXPECT_EQ(prep::CleanCall("QQ1/A-B(C|D@E\\F  "), "QQ1_A_B_C_D_E_F");
    EXPECT_EQ(prep::CleanCall("QQ1ABC\tjunk"), "QQ1ABC");
}

TEST(LineEndsTest, EveryLineFeedEndsALineAndEmptyLinesGo) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    for (const Case& c : std::vector<Case>{
             {"a\nb\n", {"a", "b"}},
             {"a\n\nb", {"a", "", "b"}},  // two LFs in a row: an empty line that stays
             {"a\r\n\r\nb\r\n", {"a", "b"}},
             {"a\r\nb", {"a", "b"}},
             {"a\rb\r", {"a", "b"}},
             {"\r\n\r\n", {}},
         })
        EXPECT_EQ(prep::NormalisedLines(c.text), c.lines) << base::replace_all(base::replace_all(c.text, "\r", "\\r"), "\n", "\\n");
}

TEST(LineEndsTest, ALogAlreadyInTheWrittenFormIsToldExactlyWhenThePassWouldGiveItsOwnBytes) {
    // Every text of up to 8 characters among "a", CR and LF: the quick test of the pass agrees with
    // writing the normalised lines and comparing.
    const std::string alphabet = "a\r\n";
    std::vector<std::string> texts{""};
    for (std::size_t start = 0, length = 0; length < 8; ++length) {
        const std::size_t end = texts.size();
        for (std::size_t i = start; i < end; ++i)
            for (char c : alphabet) texts.push_back(texts[i] + c);
        start = end;
    }
    int normal = 0;
    for (const std::string& t : texts) {
        const bool same = !t.empty() && base::join_lines(prep::NormalisedLines(t)) == t;
        EXPECT_EQ(prep::InNormalForm(t), same) << base::replace_all(base::replace_all(t, "\r", "\\r"), "\n", "\\n");
        normal += same;
    }
    EXPECT_GT(normal, 10);  // "a\r\n", "aa\r\na\r\n", ...
}

TEST(LineEndsTest, LogIsWrittenFreshAndOnlyWhenItHoldsText) {
    testing_support::TempDir dir;
    const fs::path log = dir / "a.edi";
    // A stale work copy of an earlier run is neither read nor added to.
    testing_support::write_bytes(dir / "a.ediriscritto.edi", "stale\r\n");
    testing_support::write_bytes(log, "[REG1TEST;1]\nPCall=QQ1AB\n\nlast");
    EXPECT_EQ(prep::NormaliseLineEnds(log), prep::LineEndsDone::Written);
    EXPECT_EQ(testing_support::read_bytes(log), "[REG1TEST;1]\r\nPCall=QQ1AB\r\n\r\nlast\r\n");
    EXPECT_EQ(prep::NormaliseLineEnds(log), prep::LineEndsDone::Written);  // now CR LF: its empty line goes
    EXPECT_EQ(testing_support::read_bytes(log), "[REG1TEST;1]\r\nPCall=QQ1AB\r\nlast\r\n");
    EXPECT_EQ(prep::NormaliseLineEnds(log), prep::LineEndsDone::Written);  // already normal: the same bytes
    EXPECT_EQ(testing_support::read_bytes(log), "[REG1TEST;1]\r\nPCall=QQ1AB\r\nlast\r\n");
    EXPECT_EQ(testing_support::read_bytes(dir / "a.ediriscritto.edi"), "stale\r\n");
    EXPECT_EQ(base::list_files(dir.path(), "*").size(), 2u);

    testing_support::write_bytes(log, "\r\n\r\n");
    EXPECT_EQ(prep::NormaliseLineEnds(log), prep::LineEndsDone::NoText);
    EXPECT_EQ(testing_support::read_bytes(log), "\r\n\r\n");
    // Only line ends: set aside (its first line is empty); no byte at all: left.
    EXPECT_TRUE(prep::SetAsideWithoutFormatLine(log));
    EXPECT_TRUE(fs::exists(dir / "a.edi - prima riga non corretta o riga vuota.txt"));
    // A second log of that name is not set aside over the first one's copy: it takes a number,
    // whatever the case of the name taken.
    fs::rename(dir / "a.edi - prima riga non corretta o riga vuota.txt", dir / "A.EDI - PRIMA RIGA NON CORRETTA O RIGA VUOTA.TXT");
    testing_support::write_bytes(log, "second\r\n");
    EXPECT_TRUE(prep::SetAsideWithoutFormatLine(log));
    EXPECT_FALSE(fs::exists(log));
    EXPECT_EQ(testing_support::read_bytes(dir / "A.EDI - PRIMA RIGA NON CORRETTA O RIGA VUOTA.TXT"), "\r\n\r\n");
    EXPECT_EQ(testing_support::read_bytes(dir / "a.edi - prima riga non corretta o riga vuota 2.txt"), "second\r\n");
    fs::remove(dir / "A.EDI - PRIMA RIGA NON CORRETTA O RIGA VUOTA.TXT");
    fs::remove(dir / "a.edi - prima riga non corretta o riga vuota 2.txt");
    testing_support::write_bytes(log, "");
    EXPECT_FALSE(prep::SetAsideWithoutFormatLine(log));
    testing_support::write_bytes(log, "[REG1TEST;1] \r\n");
    EXPECT_FALSE(prep::SetAsideWithoutFormatLine(log));
}

TEST(CopyNameTest, CharactersBeforeCommaBecomeBlanksAndACutNameKeepsItsExtension) {
    EXPECT_EQ(prep::InputCopyName("2IT_QQ1ABC.edi"), "2IT_QQ1ABC.edi");
    EXPECT_EQ(prep::InputCopyName("2IT_QQ1\x01" "A!B.edi"), "2IT_QQ1 A B.edi");
    const std::string long_name = "2IT_" + std::string(60, 'A') + ".edi";
    const std::string cut = prep::InputCopyName(long_name);
    EXPECT_EQ(cut.size(), 50u);
    EXPECT_EQ(cut, "2IT_" + std::string(42, 'A') + ".edi");
    EXPECT_EQ(prep::InputCopyName(std::string(60, 'B')), std::string(50, 'B'));
}

TEST(CopyNameTest, SectionLineTakesTheCode) {
    EXPECT_EQ(prep::WithSection({"[REG1TEST;1]", "PSect=SINGLE", "psect=x", "XPSECT=y", "PBand=144"}, "2IT"),
              (std::vector<std::string>{"[REG1TEST;1]", "PSect=2IT", "PSect=2IT", "PSect=2IT", "PBand=144"}));
}

TEST(RenameRunTest, UnexpectedErrorsTellTheStepWhereTheyHappened) {
    const std::string good = crlf(edi_log("PCall=QQ1ABC", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")}));
    auto long_first = edi_log("PCall=QQ1ABC", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")});
    long_first[0] += " ";
    struct Case {
        const char* what;
        std::string bytes;       // the log a.edi
        const char* missing;     // a work folder removed before the run, or nullptr
        bool block_set_aside;    // the disk refuses the rename that sets the log aside
        std::vector<std::string> messages;  // {version} stands for the version text
        bool ends;
    };
    const std::string tail = "     Contatta l' autore del software_{version}";
    const std::vector<Case> cases = {
        {"setting a log aside", "garbage\r\n", nullptr, true,
         {" errore imprevisto numero: 75 nella linea : 85" + tail}, false},
        {"the review copy of a refused log", crlf(long_first), kReviewFolder, false,
         {" errore imprevisto numero: 76 nella linea : 53112" + tail}, false},
        {"the input folder missing", good, kInputFolder, false,
         {" controlla il file  (a.edi)  che causa l'errore. il file non " + base::ansi("è") + " corretto",
          " errore imprevisto riga 35  il programma verr" + base::ansi("à") + " terminato. prendi nota del numero :76"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        for (const char* f : {kRecalculatedFolder, kInputFolder, kReviewFolder}) fs::create_directories(dir / f);
        testing_support::write_bytes(dir / kRecalculatedFolder / "a.edi", c.bytes);
        if (c.missing) fs::remove_all(dir / c.missing);
        base::RewriteFaultScope refused([&](base::RewriteStep step, const fs::path& target) {
            return c.block_set_aside && step == base::RewriteStep::Rename &&
                   target.filename() == "a.edi" + std::string(prep::kSetAsideSuffix);
        });
        sys::FakePlatform platform;
        platform.fake_program_folder.folder = dir.path();
        ui::ScriptedDialogs dialogs;
        for (std::size_t i = 0; i < c.messages.size(); ++i) dialogs.answer_message();
        shell::App app(shell::profile_144(), platform, dialogs);
        bool ended = false;
        prep::RenameRun run;
        try {
            run = prep::RenameLogs(app, dir / kRecalculatedFolder, {"a.edi"});
        } catch (const shell::ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends);
        EXPECT_FALSE(run.Completed);
        EXPECT_EQ(app.shared.RenameCompleted, 0);
        std::vector<std::string> expected;
        for (const std::string& m : c.messages) expected.push_back(base::replace_all(m, "{version}", app.shared.VersionDisplay));
        EXPECT_EQ(dialogs.messages(), expected);
    }
}

// Runs of step 2 one after the other in a session (the logs of one call sent again): no copy of a
// run replaces a copy an earlier run left in the review folder or the input folder; the names
// taken get a number, and every log's lines are somewhere afterwards.
TEST(RenameRunTest, NoCopyReplacesACopyOfAnEarlierRun) {
    testing_support::TempDir dir;
    for (const char* f : {kRecalculatedFolder, kInputFolder, kReviewFolder}) fs::create_directories(dir / f);
    sys::FakePlatform platform;
    platform.fake_program_folder.folder = dir.path();
    ui::ScriptedDialogs dialogs;  // no message is expected
    shell::App app(shell::profile_144(), platform, dialogs);
    auto log = [](const std::string& mark) {
        auto lines = edi_log("PCall=QQ1AB", "PWWLo=JN45AB", {qso("QQ2AB", "JN55AA")});
        lines[1] = "TName=" + mark;
        return crlf(lines);
    };
    const std::vector<std::vector<std::string>> runs = {{"a.edi", "b.edi"}, {"c.edi", "d.edi"}, {"c.edi"}};
    std::vector<std::string> marks;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (const std::string& name : runs[r]) {
            marks.push_back("run " + std::to_string(r) + " " + name);
            testing_support::write_bytes(dir / kRecalculatedFolder / name, log(marks.back()));
        }
        ASSERT_TRUE(prep::RenameLogs(app, dir / kRecalculatedFolder, runs[r]).Completed);
        for (const std::string& name : runs[r]) fs::remove(dir / kRecalculatedFolder / name);
    }
    // Each log's lines once in the input or the review folder.
    std::vector<std::string> found;
    for (const char* folder : {kInputFolder, kReviewFolder})
        for (const std::string& name : base::list_files(dir / folder))
            for (const std::string& line : base::read_lines(dir / folder / name))
                if (base::starts_with(line, "TName=")) found.push_back(line.substr(6));
    std::sort(found.begin(), found.end());
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(found, marks);
    EXPECT_EQ(base::list_files(dir / kInputFolder).size(), 3u);  // a, and c twice as a duplicate
    EXPECT_EQ(base::list_files(dir / kReviewFolder).size(), 2u);  // b and d, duplicates in their run
}
