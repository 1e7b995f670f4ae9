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
#include "base/LineIo.h"
#include "prep/Recalculation.h"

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
// A category's library outside the program folder, and a folder outside that a category folder of
// the program may be a link to.
const std::string kOutsideLibrary = "outside/2IT/2ITlibreria.qso";
const std::string kLinkedLibrary = "outside/linked/2IXlibreria.qso";
// Each log's own copy, as the step that read it wrote it: step 1's rewrite of "01"'s log, step 2's
// copy of "02"'s log; and a refused log of the review folder and one of "Log errati".
const std::string kRecalcLogRewrite = "Orvik/02 Log ricalcolati/qq1abc.edi";
const std::string kRecalculatedLogCopy = "Orvik/03 Log da inserire/2IT_QQ1DEF.edi";
const std::string kReviewLog = "Orvik/Trofeo_Zenta/Log da ricontrollare/-_-2IT_QQ1REV.edi";
const std::string kRefusedLog = "Orvik/Trofeo_Zenta/Log errati/2IT_QQ1ERR.edi";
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

// A received log of "01" that step 1 rewrites, and its rewrite.
const std::string kRecalcLogText =
    "[REG1TEST;1]\r\nTName=Trofeo\r\nTDate=20250119;20250119\r\nPCall=QQ1ABC\r\nPWWLo=JN45AA\r\n[QSORecords;1]\r\n"
    "250119;1200;QQ2AAA;1;59;001;59;001;;JN45BB;0;;;;\r\n[END; QQ]\r\n";
std::string recalc_log_rewrite() {
    return base::join_lines(prep::RecalculateLog(base::split_received_lines(kRecalcLogText), "qq1abc.edi", [](const std::string&) {}));
}

const std::map<std::string, std::string>& fixture_files() {
    static const std::map<std::string, std::string> files = {
        {kRecalcLog, kRecalcLogText},
        {kRecalcLogRewrite, recalc_log_rewrite()},
        {kRecalculatedLog, log_text("QQ1DEF")},
        {kRecalculatedLogCopy, log_text("QQ1DEF")},
        {kRefusedLog, log_text("QQ1ERR")},
        {kOutsideLibrary, "QQ9OUT      QQ2AAA      JN45AA 100\r\n"},
        {kLinkedLibrary, "QQ9OUT      QQ2AAA      JN45AA 100\r\n"},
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
    // Links the case adds (a name of the program folder, and the folder outside it points to).
    std::map<std::string, std::string> links = {};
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
    // The same file, with bytes appended that the disk does not hold: the record is undone.
    const std::vector<std::string> lost_merged{"file", "2IT/2ITsomma_qso.slx", std::to_string(kMergedBefore.size()),
                                               base::content_digest("QQ1XYZ      ;lost by a power cut\r\n")};
    // A record undone whose log is the category's QQ1JKL: it goes back where a reading finds it.
    auto undone_into_waiting = [&](const std::string& back) {
        return std::map<std::string, std::optional<std::string>>{
            {kInsertion, std::nullopt}, {kMerged, kMergedBefore}, {kInsertedLog, std::nullopt}, {back, log_text("QQ1JKL")}};
    };
    const std::string exit_copy_digest = base::content_digest(recalc_log_rewrite());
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
        {"month files: a category file named where the month files are",
         {{kData + "/.month-files.journal", journal("file da rinominare", {{"2IT/2ITlibreria.qso.tmp1", "2IT/2ITlibreria.qso", ""}})},
          {kLibrary + ".tmp1", ""}},
         {}},
        {"step 6: the month's ranking where an area ranking is named",
         {{kAreaRankings, journal("file da rinominare", {{"2IT Classifica Mensile 144 gennaio 2025.cla.tmp3",
                                                          "2IT Classifica Mensile 144 gennaio 2025.cla", ""}})},
          {kRanking + ".tmp3", ""}},
         {}},

        // Nothing the start does leaves the program folder, names resolved through every link.
        {"insertion record: a category folder that is a link to a folder outside",
         {{kInsertion, records_journal("insertion", {{{"file", "2IX/2IXlibreria.qso", "0", base::content_digest("x\r\n")}}})}},
         {},
         {{kData + "/2IX", "outside/linked"}}},
        {"insertion record: the log goes into a category folder that is a link to outside",
         {{kInsertion, records_journal("insertion", {{{"log", waiting, "2IX/2IX_QQ1GHI.edi"},
                                                      {"file", "2IX/2IXlibreria.qso", "0", base::content_digest("x\r\n")}}})}},
         {},
         {{kData + "/2IX", "outside/linked"}}},
        {"step 2's exit: the folder read is a link to outside",
         {{kRenameExit, journal("exit", {{"../02 Log ricalcolati/2IT_QQ1DEF.edi", "../03 Log da inserire/2IT_QQ1DEF.edi",
                                          digest_of(kRecalculatedLogCopy)}})},
          {"outside/02/2IT_QQ1DEF.edi", log_text("QQ1DEF")}},
         {},
         {{"Orvik/02 Log ricalcolati", "outside/02"}}},
        // A file entry of a category folder outside the contest data folder.
        {"insertion: a category's file outside the contest data folder", insertion({"file", "../../outside/2IT/2ITlibreria.qso", "0"}), {}},
        // An exit deletes a log only when the copy is its own, as its step wrote it.
        {"step 1's exit: the copy is another station's log",
         {{kRecalcExit, journal("exit", {{"../01 Log da RICALCOLARE/qq1abc.edi", "../02 Log ricalcolati/2IT_QQ1DEF.edi",
                                          digest_of(kRecalculatedLog)}})}},
         {}},
        {"step 2's exit: the copy in '03' is another station's log",
         {{kRenameExit, journal("exit", {{"../02 Log ricalcolati/2IT_QQ1DEF.edi", "../03 Log da inserire/2IT_QQ1GHI.edi",
                                          digest_of(kWaitingLog)}})}},
         {}},
        {"step 2's exit: the copy in the review folder is another station's log",
         {{kRenameExit, journal("exit", {{"../02 Log ricalcolati/2IT_QQ1DEF.edi", "Log da ricontrollare/-_-2IT_QQ1REV.edi",
                                          base::content_digest(log_text("QQ1REV"))}})},
          {kReviewLog, log_text("QQ1REV")}},
         {}},
        // An exit's journal is read whole and of its kind, or not at all.
        {"step 1's exit: cut short",
         {{kRecalcExit, [&] {
               std::string text = journal("exit", {{"../01 Log da RICALCOLARE/qq1abc.edi", "../02 Log ricalcolati/qq1abc.edi",
                                                    exit_copy_digest}});
               return text.substr(0, text.size() - std::string("END\r\n").size());
           }()}},
         {}},
        {"step 2's exit: a journal of another kind",
         {{kRenameExit, journal("file da rinominare", {{"../02 Log ricalcolati/2IT_QQ1DEF.edi", "../03 Log da inserire/2IT_QQ1DEF.edi",
                                                        digest_of(kRecalculatedLogCopy)}})}},
         {}},
        // A NUL that the file system reads as the end of a name: the deletion's log would be the ranking.
        {"deletion: \"%00\" makes the category's ranking the log",
         deletion("2IT Classifica Mensile 144 gennaio 2025.cla%00.edi", report), {}},
        {"deletion: a raw NUL makes the category's ranking the log",
         deletion(std::string("2IT Classifica Mensile 144 gennaio 2025.cla\0.edi", 48), report), {}},

        // Sound journals of each kind, finished.
        // A log opened outside the program folder, or from a folder gone since, is put back where
        // a reading finds it: into "03" under its name, never out of the program folder.
        {"insertion record: undone, a log opened outside the program folder goes into '03'",
         {{kInsertion, records_journal("insertion", {{{"log", "../../outside/moved.edi", "2IT/2IT_QQ1JKL.edi"}, lost_merged}})}},
         undone_into_waiting("Orvik/03 Log da inserire/moved.edi")},
        {"insertion record: undone, a refused log of 'Log errati' opened outside goes into '03'",
         {{kInsertion, records_journal("insertion", {{{"log", "../../outside/moved.edi", "Log errati/2IT_QQ1ERR.edi"},
                                                      {"file", "Log errati/Log erratisomma_qso.slx", "absent", base::content_digest("x\r\n")}}})}},
         std::map<std::string, std::optional<std::string>>{
             {kInsertion, std::nullopt}, {kRefusedLog, std::nullopt}, {"Orvik/03 Log da inserire/moved.edi", log_text("QQ1ERR")}}},
        {"insertion record: undone, a log whose folder is gone goes into '03'",
         {{kInsertion, records_journal("insertion", {{{"log", "../04 gone/gone.edi", "2IT/2IT_QQ1JKL.edi"}, lost_merged}})}},
         undone_into_waiting("Orvik/03 Log da inserire/gone.edi")},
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
        {"step 1's exit: the log whose own copy is whole deleted",
         {{kRecalcExit, journal("exit", {{"../01 Log da RICALCOLARE/qq1abc.edi", "../02 Log ricalcolati/qq1abc.edi", exit_copy_digest}})}},
         std::map<std::string, std::optional<std::string>>{{kRecalcExit, std::nullopt}, {kRecalcLog, std::nullopt}}},
        {"step 2's exit: the log whose own copy is whole deleted",
         {{kRenameExit, journal("exit", {{"../02 Log ricalcolati/2IT_QQ1DEF.edi", "../03 Log da inserire/2IT_QQ1DEF.edi",
                                          digest_of(kRecalculatedLogCopy)}})}},
         std::map<std::string, std::optional<std::string>>{{kRenameExit, std::nullopt}, {kRecalculatedLog, std::nullopt}}},
        {"step 2's exit: the log whose review copy is whole deleted",
         {{kRenameExit, journal("exit", {{"../02 Log ricalcolati/2IT_QQ1DEF.edi", "Log da ricontrollare/-_-2IT_QQ1DEF.edi",
                                          digest_of(kRecalculatedLog)}})},
          {"Orvik/Trofeo_Zenta/Log da ricontrollare/-_-2IT_QQ1DEF.edi", log_text("QQ1DEF")}},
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
        for (const auto& [link, target] : c.links) {
            fs::remove_all(dir / link);
            fs::create_directory_symlink(dir / target, dir / link);
        }
        std::map<std::string, std::string> expected = snapshot(dir.path());
        if (c.finished)
            for (const auto& [file, bytes] : *c.finished) {
                if (bytes) expected[file] = *bytes;
                else expected.erase(file);
            }
        for (int i = 0; i < 4; ++i) dialogs.answer_message();  // the work folders' messages, the refusal

        // A log in the review folder ends the start, after the journals, with the folder's message.
        bool review = false;
        for (const auto& [file, bytes] : c.files) review = review || file.find("Log da ricontrollare") != std::string::npos;
        ASSERT_EQ(start(), review) << testing::PrintToString(dialogs.messages());
        EXPECT_TRUE(dialogs.failures().empty()) << testing::PrintToString(dialogs.failures());

        // Byte for byte what was there (a refused journal), or what the sound journal finishes:
        // every received log where it was or where the journal puts it, nothing outside touched.
        EXPECT_EQ(snapshot(dir.path()), expected);
        const std::vector<std::string> messages = dialogs.messages();
        // A refused journal is told as what it is (never a disk that refused a write, never an
        // unexpected error), naming it with every journal that stays with it, and the way on:
        // moved away, then the step again.
        std::vector<std::string> journals;
        for (const auto& [file, bytes] : c.files)
            if (file.find(".journal") != std::string::npos) journals.push_back((dir / file).string());
        bool told = false;
        for (const std::string& m : messages) {
            bool names_all = !journals.empty();
            for (const std::string& j : journals) names_all = names_all && m.find(j) != std::string::npos;
            told = told || (names_all && m.find(a("non è un file di ripristino scritto dal programma")) != std::string::npos &&
                            m.find("spostal") != std::string::npos && m.find("poi ") != std::string::npos);
        }
        EXPECT_EQ(told, !c.finished) << testing::PrintToString(messages);
        if (c.finished) {
            for (const std::string& j : journals)
                for (const std::string& m : messages) EXPECT_EQ(m.find(j), std::string::npos) << m;
        }
        for (const std::string& m : messages) {
            EXPECT_EQ(m.find("protetta da scrittura"), std::string::npos) << m;
            EXPECT_EQ(m.find("errore imprevisto"), std::string::npos) << m;
        }
    }
}
