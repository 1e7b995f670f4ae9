// ReadingEndMenusTest.cpp — the main window's menus at the end of a reading: held while a read
// log waits for its insertion (or for its category's correction), given back by every other end
// of a reading — each refusal of the reader, each stop — as an insertion gives them back.
#include <set>

#include "IntakeFixture.h"

using namespace intake_testing;

namespace {

using ui::MsgResult;

// The menus that a reading holds, and the File menu's insertion item.
struct Menus {
    bool control, month, step4, step7, statistics, utility, info, open, insert;
    bool operator==(const Menus&) const = default;
};

Menus menus_of(shell::MainWindow& m) {
    return {m.mnuControl->is_enabled(),  m.ass_mese->is_enabled(),    m.controlla_locatori->is_enabled(),
            m.CLA_mese_excel->is_enabled(), m.statistiche->is_enabled(), m.mnuUtility->is_enabled(),
            m.Info->is_enabled(),        m.apri->is_enabled(),        m.Marcatura->is_enabled()};
}

std::ostream& operator<<(std::ostream& o, const Menus& m) {
    return o << "control " << m.control << ", month " << m.month << ", step 4 " << m.step4 << ", step 7 " << m.step7
             << ", statistics " << m.statistics << ", Utility " << m.utility << ", Info " << m.info << ", open "
             << m.open << ", insert " << m.insert;
}

// Every menu on, the insertion item off: the main window after a log was inserted.
constexpr Menus kAfterAnInsertion{true, true, true, true, true, true, true, true, false};

// The log of another station, inserted first, so that the category has a ranking (step 4 on).
const std::string kFirstName = "2IT_QQ9XYZ.edi";
Lines first_log() { return with_line(with_line(base_log(), 4, "PCall=QQ9XYZ"), 13, "RCall=QQ9XYZ"); }

Lines with_record(Lines l, std::size_t record, const std::string& text) { return with_line(std::move(l), kFirstRecord + record - 1, text); }

struct End {
    const char* what;
    std::string file_name;
    Lines lines;
    std::vector<MsgResult> answers;  // one per message box of the reading, in order
    const char* where;               // the reason in the review copy's name, or "Log doppi", or "" (the log stays)
};

std::vector<End> ends() {
    const std::string name = "2IT_QQ1ABC.edi";
    const Lines log = base_log();
    const std::vector<MsgResult> one{MsgResult::Ok};
    return {
        // The file name.
        {"a refused copy put back", name + " -_- bad_Title_.edi", log, one, ""},
        {"another band's code", "3IT_QQ1ABC.edi", log, one, "bad name file"},
        // The lines.
        {"the first line", name, with_line(log, 1, "[REG1TEST;1] "), {MsgResult::Ok, MsgResult::Ok}, "bad_Title_"},
        {"zero records", name, with_line(log, kSectionLine, "[QSORecords;0]"), one, "qso a zero"},
        {"a QSO of another day", name, with_record(log, 3, "240122;1025;QQ4GHI;2;599;003;599;030;;JN54MM;244;;;;"), one,
         "bad_data_qso"},
        {"no digit in the name", "2IT_QQABC.edi", log, one, "call senza numero"},
        // The header.
        {"a header key", name, with_line(log, 4, "XCall=QQ1ABC"), {MsgResult::Ok, MsgResult::Ok}, "bad_Title_"},
        {"a call without digit", name, with_line(log, 4, "PCall=QQABC-1"), one, "call no numero"},
        {"a control byte in the call", name, with_line(log, 4, "PCall=QQ1\x1b"), one, "call con caratteri non validi"},
        {"an Italian call abroad, answered No", name, with_line(with_line(log, 4, "PCall=IQ1ABC"), 5, "PWWLo=JO45AB"),
         {MsgResult::No}, "locator no ita"},
        {"a header value the reader cannot take", name, with_line(log, 5, "PWWLo=JN45"), one, ""},
        // The declared scores.
        {"zero valid QSOs", name, with_line(log, 28, "CQSOs=;1"), one, "manca numero qso"},
        {"claimed points missing", name, with_line(log, 29, "CQSOP="), one, "manca punteggio"},
        {"total missing", name, with_line(log, 36, "CTOSC="), one, "no totale punti"},
        // Category and band.
        {"the longest QSO's line", name, with_line(log, 37, "CODXC=QQ5JKL;JN61FW"), one, "noDX no PuntiV"},
        {"a band answered No", name, with_line(log, 10, "PBand=146"), {MsgResult::Ok, MsgResult::Ok, MsgResult::No, MsgResult::Ok},
         "err_categ"},
        {"section UNICA", name, with_line(log, 9, "PSect=UNICA"), one, "nome e cat diverse"},
        // The acceptance checks and the per-QSO check.
        {"more valid QSOs than records", name, with_line(log, 28, "CQSOs=6;1"), one, "qso validi magg dei tot"},
        {"a record count the section does not hold", name, with_line(log, kSectionLine, "[QSORecords;6]"), one,
         "n qso errati"},
        {"a QSO before the contest hours", name, with_record(log, 1, "240121;0900;QQ2ABC;1;59;001;59;010;;JN55CD;170;;;;"),
         one, "fuori orario"},
        {"a QSO without mode", name, with_record(log, 2, "240121;1012;QQ3DEF;;59;002;59;020;;JN63GV;380;;;;"), one,
         "log_errato"},
        {"no recalculation mark", name, with_line(log, kEndLine, "[END; Zenta]"), one, "no ricalcolo"},
        {"a station already inserted", kFirstName, first_log(), one, "Log doppi"},
        // The log: its declared valid QSOs count a duplicate QSO.
        {"valid QSOs counting a duplicate", name,
         with_record(log, 5, "240121;1101;QQ2ABC;1;59;005;59;050;;JN55CD;170;;;;"), one, "correggi qso"},
        {"valid QSOs short of the records", name, with_line(log, 28, "CQSOs=4;1"), one, "correggi qso"},
    };
}

// The files of a folder of the contest data folder.
std::vector<std::string> files_of(Site& site, const char* folder) {
    return base::list_files(site.dir / "Trofeo_Zenta" / folder);
}

}  // namespace

TEST(ReadingEnd, EveryEndOfAReadingGivesTheMenusBackAsAnInsertionDoes) {
    // One program for every row: the first log inserted once, then each row's log read and its
    // reading ended; a log that stays in the input folder is taken away before the next row.
    Site site;
    site.ready();
    site.put(kFirstName, first_log());
    site.read_log();
    ASSERT_TRUE(site.category_has(kFirstName));
    auto& m = site.main();
    EXPECT_EQ(menus_of(m), kAfterAnInsertion) << "after the first log's insertion";

    for (const End& e : ends()) {
        SCOPED_TRACE(e.what);
        const std::vector<std::string> before = site.review_files();
        const std::set<std::string> reviewed(before.begin(), before.end());
        const std::size_t doubles = files_of(site, "Log doppi").size();
        site.rearm();
        site.put(e.file_name, e.lines);
        for (MsgResult answer : e.answers) site.dialogs.answer_message(answer);
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures().front());
        site.dialogs = ui::ScriptedDialogs();

        // Where the log went: its review copy (the row's reason in its name), "Log doppi", or
        // nowhere (it stays in the input folder).
        std::string went;
        for (const std::string& f : site.review_files())
            if (!reviewed.contains(f)) went += f;
        if (files_of(site, "Log doppi").size() == doubles + 1) went += "Log doppi";
        if (*e.where) EXPECT_NE(went.find(e.where), std::string::npos) << went;
        else EXPECT_EQ(went, "");
        EXPECT_EQ(site.waiting(e.file_name), went.empty());
        std::filesystem::remove(site.dir / "03 Log da inserire" / e.file_name);

        EXPECT_FALSE(m.Marcafile.is_visible());
        EXPECT_EQ(menus_of(m), kAfterAnInsertion);
    }
}

TEST(ReadingEnd, WithoutARankingStepFourStaysOffAndTheRestComesBack) {
    Site site;
    site.ready();
    auto& m = site.main();
    const Menus before = menus_of(m);
    ASSERT_FALSE(before.step4);
    site.put("2IT_QQ1ABC.edi", with_record(base_log(), 5, "240121;1101;QQ2ABC;1;59;005;59;050;;JN55CD;170;;;;"));
    site.dialogs.answer_message();
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_EQ(site.review_files(), std::vector<std::string>{"2IT_QQ1ABC.edi -_- correggi qso.edi"});
    EXPECT_EQ(menus_of(m), before);
    EXPECT_TRUE(m.mnuControl->is_enabled());
    EXPECT_TRUE(m.Info->is_enabled());
}

// A program whose category has a ranking (the first log inserted) and a log read with
// "Inserimento log auto" unticked, waiting for its insertion.
static shell::MainWindow& a_log_waiting(Site& site) {
    site.ready();
    site.put(kFirstName, first_log());
    site.read_log();
    site.rearm();
    auto& m = site.main();
    m.Ins_auto.set_value(0);
    site.put("2IT_QQ1ABC.edi", base_log());
    site.read_log();
    EXPECT_TRUE(m.Marcafile.is_visible());
    return m;
}

TEST(ReadingEnd, ALogWaitingForItsInsertionHoldsTheMenusUntilItIsInserted) {
    Site site;
    auto& m = a_log_waiting(site);
    EXPECT_EQ(menus_of(m), (Menus{false, false, false, true, false, false, false, false, true}));
    m.Marcafile.press_key(ui::keys::kF5);
    EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
    EXPECT_EQ(menus_of(m), kAfterAnInsertion);
}

TEST(ReadingEnd, AReadingThatReplacesAWaitingLogEndsItsWait) {
    // A log read and left waiting; the read button shown again ("Schermata iniziale") and
    // another log chosen with the open dialog, refused: nothing waits any more.
    Site site;
    auto& m = a_log_waiting(site);
    m.vis_puls->click();
    EXPECT_TRUE(m.caricaedi.is_visible());
    m.Check_AUT_entry.set_value(0);
    site.put("2IT_QQ1DEF.edi", with_line(base_log(), kSectionLine, "[QSORecords;0]"));
    site.dialogs.answer_open((site.dir / "03 Log da inserire" / "2IT_QQ1DEF.edi").string()).answer_message();
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_EQ(site.review_files(), std::vector<std::string>{"2IT_QQ1DEF.edi -_- qso a zero.edi"});
    EXPECT_FALSE(m.Marcafile.is_visible());
    EXPECT_EQ(menus_of(m), kAfterAnInsertion);
    EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));  // read again when the manager wants it
}
