// StartJournalsTest.cpp — every journal the start finishes is outside input: one that names
// anything the program could not have written there (a file outside the folders its kind may name,
// a file of another kind, a folder, a NUL, a copy that is the log it copies) is refused whole.
// The start tells it naming the journal, keeps it, and touches nothing it names; a sound journal of
// each kind is still finished. Each case runs the start on a program folder with a received log in
// each work folder, an inserted log with its report, and a sibling folder outside the program, all
// compared byte for byte afterwards.
#include <map>
#include <optional>

#include "ShellFixture.h"
#include "base/Journal.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = "Orvik";
const std::string kData = "Orvik/Trofeo_Zenta";
const std::string kCategory = "Orvik/Trofeo_Zenta/2IT";

// The received logs, the inserted one and its report, category files, and the files outside.
const std::string kRecalcLog = "Orvik/01 Log da RICALCOLARE/qq1abc.edi";
const std::string kRecalculatedLog = "Orvik/02 Log ricalcolati/2IT_QQ1DEF.edi";
const std::string kWaitingLog = "Orvik/03 Log da inserire/2IT_QQ1GHI.edi";
const std::string kInsertedLog = kCategory + "/2IT_QQ1JKL.edi";
const std::string kReport = kCategory + "/2IT-QQ1JKL Lista errori GENNAIO 2025.err";
const std::string kMerged = kCategory + "/2ITsomma_qso.slx";
const std::string kLibrary = kCategory + "/2ITlibreria.qso";
const std::string kRanking = kCategory + "/2IT Classifica Mensile 144 gennaio 2025.cla";
const std::string kOutside = "outside/x";
const std::string kMergedBefore = "QQ1JKL      ;a qso\r\n";  // before QQ1GHI's insertion began

const std::string kInsertion = kData + "/.insertion.journal";
const std::string kRecalcExit = kData + "/.recalc-exit.journal";
const std::string kRenameExit = kData + "/.rename-exit.journal";
const std::string kDeletion = kCategory + "/2IT cancellazione log.journal";
const std::string kDeletionFiles = kCategory + "/2IT cancellazione log file.journal";
const std::string kAreaRankings = kCategory + "/2IT classifiche x call area.journal";

std::string log_text(const std::string& call) {
    return "[REG1TEST;1]\r\nTName=Trofeo\r\nTDate=20250119;20250119\r\nPCall=" + call + "\r\n[END; QQ]\r\n";
}

const std::map<std::string, std::string>& fixture_files() {
    static const std::map<std::string, std::string> files = {
        {kRecalcLog, log_text("QQ1ABC")},
        {kRecalculatedLog, log_text("QQ1DEF")},
        {kWaitingLog, log_text("QQ1GHI")},
        {kInsertedLog, log_text("QQ1JKL")},
        {kReport, "report of QQ1JKL\r\n"},
        {kMerged, kMergedBefore + "QQ1GHI      ;half inserted\r\n"},
        {kLibrary, "QQ1JKL      QQ2AAA      JN45AA 100\r\n"},
        {kRanking,
         "  Call       Locator Aslm  Antenna             Pwr  Qso Declared ODX        DX    Ricalc.  Err  ErrQRB  P.QRB       %   Y/R   \r\n"},
        {kOutside, "not the program's\r\n"},
        {"outside/y.edi", log_text("QQ9OUT")},
    };
    return files;
}

// A journal as base/Journal writes it, its fields given as they stand in the file (a "%00" stays
// an escape, a NUL byte stays raw).
std::string journal(const std::string& kind, const std::vector<std::vector<std::string>>& entries) {
    std::string text = "ORVIK-JOURNAL\t" + kind + "\r\n";
    for (const auto& fields : entries) {
        for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "\t" : "") + fields[i];
        text += "\r\n";
    }
    return text + "END\r\n";
}

std::string digest_of(const std::string& file) { return base::content_digest(fixture_files().at(file)); }

// A journal of records as a batch of insertions writes it (base::append_journal_record: each record
// checked and closed), its fields given as they stand.
std::string records_journal(const std::string& kind, const std::vector<std::vector<std::vector<std::string>>>& records) {
    testing_support::TempDir scratch;
    const fs::path path = scratch / "records.journal";
    for (const auto& record : records) base::append_journal_record(path, kind, record);
    return testing_support::read_bytes(path);
}

// The deletion's files replaced together, left by a crash before their renames: the library purged
// of QQ1JKL under a temporary name, its old self aside.
const std::string kPurgedLibrary = "";
const std::map<std::string, std::string> kDeletionFilesLeft = {
    {kLibrary + ".tmp5", kPurgedLibrary},
    {kLibrary + ".old6", "QQ1JKL      QQ2AAA      JN45AA 100\r\n"},
    {kDeletionFiles, journal("file da rinominare", {{"2ITlibreria.qso.tmp5", "2ITlibreria.qso", "2ITlibreria.qso.old6"}})},
};

struct JournalCase {
    const char* what;
    std::map<std::string, std::string> files;  // the journal, and what else the crash left
    // A sound journal: what the folder holds once it is finished (a file's bytes, or nothing: gone);
    // none: a journal the program could not have written, refused.
    std::optional<std::map<std::string, std::optional<std::string>>> finished;
};

std::vector<JournalCase> cases(const fs::path& root) {
    const std::string absolute_outside = (root / kOutside).string();
    const std::string waiting = "../03 Log da inserire/2IT_QQ1GHI.edi";
    auto insertion = [&](std::vector<std::string> file) {
        return std::map<std::string, std::string>{
            {kInsertion, journal("insertion", {{"log", waiting}, {"file", "2IT/2ITsomma_qso.slx", std::to_string(kMergedBefore.size())}, std::move(file)})}};
    };
    auto deletion = [&](const std::string& log, const std::string& report) {
        std::map<std::string, std::string> files = kDeletionFilesLeft;
        files[kDeletion] = journal("log da cancellare", {{"log", log}, {"report", report}, {"purged"}});
        return files;
    };
    const std::string report = "2IT-QQ1JKL Lista errori GENNAIO 2025.err";
    // The merged QSO file as a record names it: what it held before, and the digest of what the
    // insertion appended.
    const std::vector<std::string> appended_merged{"file", "2IT/2ITsomma_qso.slx", std::to_string(kMergedBefore.size()),
                                                   base::content_digest("QQ1GHI      ;half inserted\r\n")};
    return {
        // The insertion: a file cut back or removed is a file of a category folder that an
        // insertion appends to.
        {"insertion: a file outside the program folder", insertion({"file", "../../outside/x", "0"}), {}},
        {"insertion: an absolute path", insertion({"file", absolute_outside, "0"}), {}},
        {"insertion: a received log of '01'", insertion({"file", "../01 Log da RICALCOLARE/qq1abc.edi", "absent"}), {}},
        {"insertion: a folder", insertion({"file", "Log doppi", "absent"}), {}},
        {"insertion: %00 in a name", insertion({"file", "2IT/2IT_QQ1JKL.edi%00", "absent"}), {}},
        {"insertion: a log of the category where a category file is named", insertion({"file", "2IT/2IT_QQ1JKL.edi", "0"}), {}},
        // A batch's records: where a log goes is a log of the category folder its files are of.
        {"insertion record: the log goes outside the category folder",
         {{kInsertion, records_journal("insertion", {{{"log", waiting, "Log doppi/2IT_QQ1GHI.edi"}, appended_merged}})}}, {}},
        {"insertion record: the log goes outside the program folder",
         {{kInsertion, records_journal("insertion", {{{"log", waiting, "../../outside/y.edi"}, appended_merged}})}}, {}},
        {"insertion record: the log goes over the category's ranking",
         {{kInsertion, records_journal("insertion", {{{"log", waiting, "2IT/2IT Classifica Mensile 144 gennaio 2025.cla"},
                                                      appended_merged}})}},
         {}},
        {"insertion record: a second record naming a file outside",
         {{kInsertion, records_journal("insertion", {{{"log", waiting, "2IT/2IT_QQ1GHI.edi"}, appended_merged},
                                                     {{"file", "../../outside/x", "0", base::content_digest("")}}})}},
         {}},
        {"insertion: a journal of another kind at its name", {{kInsertion, journal("another kind", {{"log", waiting}})}}, {}},
        {"insertion: no whole record and not an insertion's", {{kInsertion, "another program's file\r\n"}}, {}},
        // The exits: a log of the folder the step read, its copy where the step writes, never the
        // log itself.
        {"step 1's exit: the copy is the log itself",
         {{kRecalcExit, journal("exit", {{"../01 Log da RICALCOLARE/qq1abc.edi", "../01 Log da RICALCOLARE/qq1abc.edi",
                                          digest_of(kRecalcLog)}})}},
         {}},
        {"step 1's exit: the copy is the log once normalised",
         {{kRecalcExit, journal("exit", {{"../01 Log da RICALCOLARE/qq1abc.edi",
                                          "../02 Log ricalcolati/../01 Log da RICALCOLARE/./qq1abc.edi", digest_of(kRecalcLog)}})}},
         {}},
        {"step 2's exit: the copy is the log itself",
         {{kRenameExit, journal("exit", {{"../02 Log ricalcolati/2IT_QQ1DEF.edi", "../02 Log ricalcolati/2IT_QQ1DEF.edi",
                                          digest_of(kRecalculatedLog)}})}},
         {}},
        {"step 1's exit: a log outside '01'",
         {{kRecalcExit, journal("exit", {{"2IT/2ITlibreria.qso", "../02 Log ricalcolati/2IT_QQ1DEF.edi", digest_of(kRecalculatedLog)}})}},
         {}},
        {"step 2's exit: a log outside '02'",
         {{kRenameExit, journal("exit", {{"2IT/2IT_QQ1JKL.edi", "../03 Log da inserire/2IT_QQ1GHI.edi", digest_of(kWaitingLog)}})}},
         {}},
        // The deletion: its log a log of the category folder, its report the station's error
        // report there; the files' replacement that goes with it is left as it is too.
        {"deletion: the log is one waiting in '03'", deletion("../../03 Log da inserire/2IT_QQ1GHI.edi", report), {}},
        {"deletion: the log is a received log of '01'", deletion("../../01 Log da RICALCOLARE/qq1abc.edi", report), {}},
        {"deletion: the log is the category's ranking", deletion("2IT Classifica Mensile 144 gennaio 2025.cla", report), {}},
        {"deletion: the report is outside the category folder", deletion("2IT_QQ1JKL.edi", "../../../outside/x"), {}},
        {"deletion: the report is a received log", deletion("2IT_QQ1JKL.edi", "../../02 Log ricalcolati/2IT_QQ1DEF.edi"), {}},
        {"deletion: a raw NUL in a field", deletion(std::string("..\0/../../mese_verifica.dat", 27), report), {}},
        // The files replaced together: only the files the change is of.
        {"deletion's files: a log of the category put back as absent",
         {{kDeletionFiles, journal("file da rimettere", {{"2IT_QQ1JKL.edi.tmp1", "2IT_QQ1JKL.edi", ""}})},
          {kInsertedLog + ".tmp1", ""}},
         {}},
        {"step 6: the month's ranking where an area ranking is named",
         {{kAreaRankings, journal("file da rinominare", {{"2IT Classifica Mensile 144 gennaio 2025.cla.tmp3",
                                                          "2IT Classifica Mensile 144 gennaio 2025.cla", ""}})},
          {kRanking + ".tmp3", ""}},
         {}},

        // Sound journals of each kind, finished.
        {"insertion record: undone, the log still waiting",
         {{kInsertion, records_journal("insertion", {{{"log", waiting, "2IT/2IT_QQ1GHI.edi"}, appended_merged}})}},
         std::map<std::string, std::optional<std::string>>{{kInsertion, std::nullopt}, {kMerged, kMergedBefore}}},
        {"insertion: an empty journal (nothing had begun), removed",
         {{kInsertion, ""}},
         std::map<std::string, std::optional<std::string>>{{kInsertion, std::nullopt}}},
        {"insertion: undone, the log still waiting",
         {{kInsertion, journal("insertion", {{"log", waiting},
                                             {"file", "2IT/2ITsomma_qso.slx", std::to_string(kMergedBefore.size())},
                                             {"file", "2IT/2IT-QQ1GHI Lista errori GENNAIO 2025.err", "absent"}})},
          {kCategory + "/2IT-QQ1GHI Lista errori GENNAIO 2025.err", "report header\r\n"}},
         std::map<std::string, std::optional<std::string>>{{kInsertion, std::nullopt},
                                                           {kMerged, kMergedBefore},
                                                           {kCategory + "/2IT-QQ1GHI Lista errori GENNAIO 2025.err", std::nullopt}}},
        {"step 1's exit: the log whose copy is whole deleted",
         {{kRecalcExit, journal("exit", {{"../01 Log da RICALCOLARE/qq1abc.edi", "../02 Log ricalcolati/2IT_QQ1DEF.edi",
                                          digest_of(kRecalculatedLog)}})}},
         std::map<std::string, std::optional<std::string>>{{kRecalcExit, std::nullopt}, {kRecalcLog, std::nullopt}}},
        {"step 2's exit: the log whose copy is whole deleted",
         {{kRenameExit, journal("exit", {{"../02 Log ricalcolati/2IT_QQ1DEF.edi", "../03 Log da inserire/2IT_QQ1GHI.edi",
                                          digest_of(kWaitingLog)}})}},
         std::map<std::string, std::optional<std::string>>{{kRenameExit, std::nullopt}, {kRecalculatedLog, std::nullopt}}},
        {"deletion: the files purged, the log back in '03', the report gone",
         [&] {
             std::map<std::string, std::string> files = kDeletionFilesLeft;
             files[kDeletion] = journal("log da cancellare", {{"log", "2IT_QQ1JKL.edi"},
                                                              {"report", report},
                                                              {"purged", "2ITlibreria.qso", base::content_digest(kPurgedLibrary)}});
             return files;
         }(),
         std::map<std::string, std::optional<std::string>>{{kDeletion, std::nullopt},
                                                           {kDeletionFiles, std::nullopt},
                                                           {kLibrary + ".tmp5", std::nullopt},
                                                           {kLibrary + ".old6", std::nullopt},
                                                           {kLibrary, kPurgedLibrary},
                                                           {kInsertedLog, std::nullopt},
                                                           {kReport, std::nullopt},
                                                           {"Orvik/03 Log da inserire/2IT_QQ1JKL.edi", log_text("QQ1JKL")}}},
    };
}

// Every file below the test's folder with its bytes, and every folder (as "<folder>").
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).string();
        found[name] = e.is_directory() ? std::string("<folder>") : testing_support::read_bytes(e.path());
    }
    return found;
}

class StartJournalsTest : public shell_testing::ShellTest {
protected:
    StartJournalsTest() { platform.fake_program_folder.folder = dir / kProgram; }
};

}  // namespace

TEST_F(StartJournalsTest, AJournalTheProgramCouldNotHaveWrittenIsRefusedWholeAndASoundOneIsFinished) {
    for (const JournalCase& c : cases(dir.path())) {
        SCOPED_TRACE(c.what);
        reset_app();
        dialogs = ui::ScriptedDialogs();
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        shell_testing::install_tree(dir / kProgram, "GENNAIO 2025");
        for (const auto& [file, bytes] : fixture_files()) write(file, bytes);
        for (const auto& [file, bytes] : c.files) write(file, bytes);
        std::map<std::string, std::string> expected = snapshot(dir.path());
        if (c.finished)
            for (const auto& [file, bytes] : *c.finished) {
                if (bytes) expected[file] = *bytes;
                else expected.erase(file);
            }
        for (int i = 0; i < 4; ++i) dialogs.answer_message();  // the work folders' messages, the refusal

        ASSERT_FALSE(start()) << testing::PrintToString(dialogs.messages());
        EXPECT_TRUE(dialogs.failures().empty()) << testing::PrintToString(dialogs.failures());

        // Byte for byte what was there (a refused journal), or what the sound journal finishes:
        // every received log where it was or where the journal puts it, nothing outside touched.
        EXPECT_EQ(snapshot(dir.path()), expected);
        const std::vector<std::string> messages = dialogs.messages();
        bool named = false;
        for (const auto& [file, bytes] : c.files)
            for (const std::string& m : messages)
                named = named || (file.find(".journal") != std::string::npos && m.find((dir / file).string()) != std::string::npos);
        EXPECT_EQ(named, !c.finished) << testing::PrintToString(messages);
        // A journal refused is told as what it is, never as a disk that refused a write.
        for (const std::string& m : messages) EXPECT_EQ(m.find("protetta da scrittura"), std::string::npos) << m;
    }
}
