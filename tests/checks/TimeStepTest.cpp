// TimeStepTest.cpp — the time step of a station's check in the window: the time check against
// the partners' logs, the selection of a mismatch, its acceptance and its confirmation (the
// "errore time" record, the km deducted, the rebuilt row), the two-log extract and the closing.
#include "checks/ChecksFixture.h"
#include "records/OperatingTimeLine.h"

namespace {

using namespace checks_testing;

// A merged QSO line: owner logged call at time; rcvd is the number owner received.
std::string merged(std::string_view owner, std::string_view call, std::string_view time, std::string_view points = "300",
                   std::string_view rcvd = "004") {
    // Builds one line of the merged file: the QSO as logged, then category, locator and the owner
    // padded to twelve characters at the very end. The sent number is fixed at 001 and the locator
    // at JN55AA, so a test tells QSOs apart by call, time, points and `rcvd`.
    return "260118;" + std::string(time) + ";" + std::string(call) + ";1;59;001;59;" + std::string(rcvd) + ";;JN55AA;" +
           std::string(points) + ";;;;2ITJN45AA" + base::pad_or_cut(owner, 12);
}

// Fixture for a check that runs through the real window while cross() notes the hand-overs by
// name. A test writes the merged file, the report and the ranking row first, then starts the
// check, because the comparison runs inside that start.
class TimeStep : public ChecksTest {
protected:
    // The library is left empty so that no locator doubt arises: an open doubt would hold back the
    // unique-call step that most cases expect. A test that wants one writes its own library before
    // it starts the check.
    void SetUp() override {
        auto& s = app().shared;
        s.TimeCheckEnabled = 1;
        write_library({});
        write_entrants({entrant("QQ1AAA", "JN45AA")});
        // Gives the hand-over double the window under test, so the time step reached from the
        // check is the window's own.
        cross().time_step = &window();
    }
    void write_merged(const std::vector<std::string>& lines) { write_lines(category("2ITsomma_qso.qso"), lines); }
    std::vector<std::string> operating_times() {
        // The list does not exist until a step writes to it, so a missing file counts as zero
        // lines and a test can take a count before the first check.
        return exists(category("2ITtempi.txt")) ? read_lines(category("2ITtempi.txt")) : std::vector<std::string>{};
    }
    std::vector<std::string> report(const std::string& call = "QQ1AAA") { return read_lines(report_name(call)); }
    // Starts the check of ranking row `row`, as often as a test likes.
    void check(int row) {
        // Clears what the previous check left, so that several can run in one test. The calls are
        // emptied before the start, so afterwards they hold this check's hand-overs alone.
        auto& s = app().shared;
        s.CheckInProgress = 0;
        window().settle();
        cross().calls.clear();
        start_check(row);
        // A failed assertion here leaves this helper, not the test that called it.
        ASSERT_EQ(s.CheckInProgress, 1);
    }
    // Rewrites the merged file and the report, so error records of an earlier case are gone; the
    // operating-time list is not touched and grows from case to case. The bare report header has
    // six lines, hence the sizes 6 and 7 in the tests. The row's ODX call is QQ9ODX, which keeps
    // column 65 unmarked unless a test loads another row.
    void check_station(const std::vector<std::string>& lines, std::string_view qso_count = "10") {
        write_merged(lines);
        write_lines(report_name("QQ1AAA"), report_header("QQ1AAA"));
        load_ranking({ranking_row("QQ1AAA", "JN45AA", "QQ9ODX", qso_count)});
        check(1);
    }
    using Calls = std::vector<std::string>;
};

// Runs each case as a full check and follows the two ways out of it: with mismatches listed the
// step stops and waits for decisions, with none it closes itself and hands over at once.
TEST_F(TimeStep, TheTimeCheckListsEachPairOverTenMinutes) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> rows;
        const char* result;
        const char* compared;
    };
    // A pair is listed when the difference exceeds ten minutes: 1005 to 1015 gives 10 and passes,
    // 1005 to 1016 gives 11 and is listed. Times are minutes of one day, so 2355 is 1435, 0005 is
    // 5 and the row shows 1430. The number opening a row is the one the partner received, "12"
    // shown as 012. `compared` counts the partners' lines set against the station's: two when the
    // partner logged it twice, none when QQ2BBB sent no log.
    const Case cases[] = {
        {"1005 against 1015: exactly ten minutes",
         {merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ2BBB", "QQ1AAA", "1015")}, {}, " gli orari rientrano nella regola 10 m.", "1"},
        {"1005 against 1016", {merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ2BBB", "QQ1AAA", "1016", "300", "12")},
         {"012 QQ1AAA 1005 1016 QQ2BBB      *11   300  "}, "", "1"},
        {"no wrap at midnight", {merged("QQ1AAA", "QQ2BBB", "2355"), merged("QQ2BBB", "QQ1AAA", "0005")},
         {"004 QQ1AAA 2355 0005 QQ2BBB      *1430 300  "}, "", "1"},
        {"equal times", {merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ2BBB", "QQ1AAA", "1005")}, {},
         " gli orari rientrano nella regola 10 m.", "1"},
        {"the partner logged the station twice",
         {merged("QQ1AAA", "QQ2BBB", "1005", "57"), merged("QQ2BBB", "QQ1AAA", "1020", "57", "4"),
          merged("QQ2BBB", "QQ1AAA", "1040", "57", "5")},
         {"004 QQ1AAA 1005 1020 QQ2BBB      *15   57   ", "005 QQ1AAA 1005 1040 QQ2BBB      *35   57   "}, "", "2"},
        {"no partner sent a log", {merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ3CCC", "QQ2BBB", "1030")}, {},
         "nessun qso trovato in altri log", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list carries over between the cases, so each one is judged by how many lines it
        // adds.
        const std::size_t times_before = operating_times().size();
        check_station(c.lines);
        auto& w = window();
        auto& s = app().shared;
        EXPECT_EQ(w.Lista_err_orario.items(), c.rows);
        // No row is selected after the check, which is why the four decision buttons below must
        // still be off.
        EXPECT_EQ(w.Lista_err_orario.list_index(), -1);
        EXPECT_EQ(w.n_errori_time.caption(), std::to_string(c.rows.size()));
        // The number of mismatches is held in the caption, the shared state and the window; all
        // three must agree with the list.
        EXPECT_EQ(s.PendingTimeErrorCount, static_cast<long>(c.rows.size()));
        EXPECT_EQ(w.TimeErrorFoundCount(), static_cast<long>(c.rows.size()));
        EXPECT_EQ(w.messaggio.text(), c.result);
        EXPECT_EQ(w.Text3.caption(), c.compared);
        EXPECT_FALSE(w.Bar1.is_visible());
        EXPECT_EQ(w.Label11.caption(), *checks::time_list_caption(6));
        for (ui::Control* b : std::initializer_list<ui::Control*>{&w.vis_log, &w.conf_err_time, &w.convalida_qso_time, &w.conf_err_RST})
            EXPECT_FALSE(b->is_enabled()) << b->name();
        if (c.rows.empty()) {
            // Nothing to decide: the operating time now, and the unique-call step at once.
            EXPECT_EQ(w.kmerr.back_color(), ui::colors::kGreen);
            // Stops the test here if nothing was added, since back() on an empty list is
            // undefined.
            ASSERT_EQ(operating_times().size(), times_before + 1);
            // The figures are the station's QSOs in the merged file, then the time from its first
            // to its last QSO: one QSO gives 1, 0, 0.
            EXPECT_EQ(operating_times().back(), (records::OperatingTimeLine{"2IT", "QQ1AAA", 1, 0, 0}.text()));
            EXPECT_EQ(s.TimeCheckMessageShown, 1);
            EXPECT_EQ(cross().calls, (Calls{"control_time", "unici"}));
            EXPECT_TRUE(w.unici.is_enabled());
        } else {
            EXPECT_EQ(w.kmerr.back_color(), ui::colors::kRed);
            // With a row still to decide, neither the operating time nor the hand-over may happen
            // yet; the last decision brings both.
            EXPECT_EQ(operating_times().size(), times_before);
            EXPECT_EQ(s.TimeCheckMessageShown, 0);
            EXPECT_EQ(cross().calls, (Calls{"control_time"}));
            EXPECT_FALSE(w.unici.is_enabled());
        }
    }
    // Any message box that no case announced would show up here.
    EXPECT_TRUE(dialogs.failures().empty());
}

// An operating-time list that is none the program wrote (saved with another system's line ends)
// is never appended to: the step names it and leaves it as it was.
TEST_F(TimeStep, AnOperatingTimeListThatIsNoneOfTheProgramsIsNeverAppendedTo) {
    // The text is a well-formed line for another station and differs from the program's own in its
    // ending alone, so the refusal can come from nothing else.
    const std::string foreign = records::OperatingTimeLine{"2IT", "QQ9ZZZ", 3, 1, 5}.text() + "\n";
    write(category("2ITtempi.txt"), foreign);
    // Accepts whatever box appears; its text is checked afterwards, because it must contain the
    // full path of the list.
    dialogs.answer_message();
    check_station({merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ2BBB", "QQ1AAA", "1005")});
    // Compared as raw content, not as lines, so that a changed line end would be noticed too.
    EXPECT_EQ(read(category("2ITtempi.txt")), foreign);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages().front().find((dir / category("2ITtempi.txt")).string()), std::string::npos)
        << dialogs.messages().front();
    // The times agreed, yet the step does not count as finished while its operating time is not
    // recorded.
    EXPECT_EQ(app().shared.TimeCheckMessageShown, 0);
}

// The confirmation writes the record, deducts the QSO's points and rebuilds the row; the last
// decision records the operating time and hands over to the unique-call step.
TEST_F(TimeStep, ConfirmingATimeErrorRecordsItAndDeductsTheQsoKm) {
    // QQ3CCC sent no log, so its QSO gives no mismatch, but it counts for the operating time: two
    // QSOs, 1005 to 1010. The row's 20 QSOs are a separate figure, used for the error percentage.
    check_station({merged("QQ1AAA", "QQ2BBB", "1005", "300"), merged("QQ1AAA", "QQ3CCC", "1010", "10"),
                   merged("QQ2BBB", "QQ1AAA", "1030", "300", "7")},
                  "20");
    auto& w = window();
    auto& s = app().shared;
    ASSERT_EQ(w.Lista_err_orario.count(), 1);
    // Selecting as a user runs the list's handler, which loads the distance and the partner and
    // turns the decision buttons on.
    w.Lista_err_orario.user_select(0);
    EXPECT_EQ(w.kmerr.caption(), "300");
    EXPECT_EQ(w.TimeErrorPenalty(), "300");
    EXPECT_EQ(w.messaggio.text(), " corrispondente=QQ2BBB");
    EXPECT_TRUE(w.conf_err_time.is_enabled());
    EXPECT_TRUE(w.convalida_qso_time.is_enabled());
    EXPECT_TRUE(w.vis_log.is_enabled());
    EXPECT_FALSE(w.conf_err_RST.is_enabled());

    w.conf_err_time.click();
    const auto lines = report();
    ASSERT_EQ(lines.size(), 7u);
    // The seventh line follows the six of the header. The partner's number 7 is written as 007,
    // and *25 is the difference between 1005 and 1030.
    EXPECT_EQ(lines[6], "  1    QQ2BBB      007    errore time       1005        1030  *25  -300 ");
    EXPECT_EQ(s.ErrorCount, 1);
    EXPECT_EQ(s.ErrorRecordCount, 1);
    // The ranking row starts from 1000 points, so 1000 - 300 leaves 700.
    EXPECT_EQ(s.FinalScore, 700);
    EXPECT_EQ(w.QRB_ufficiale_finale.caption(), "700");
    const std::string row = s.UpdatedRankingRow;
    EXPECT_EQ(row, records::RankingLine::rebuild(ranking_row("QQ1AAA", "JN45AA", "QQ9ODX", "20"), 1, 300, 700, 20, ' ', " 1"));
    // The offsets count from 0 and the fields touch: 91 + 5 = 96, 96 + 8 = 104, 104 + 10 = 114. A
    // field written one character too long would shift all that follow.
    EXPECT_EQ(row.substr(91, 5), " 1   ");
    EXPECT_EQ(row.substr(96, 8), " 300    ");
    EXPECT_EQ(row.substr(104, 10), " 700      ");
    EXPECT_EQ(row.substr(114, 8), " 5.0%   ");  // 1 error in 20 QSOs
    EXPECT_EQ(w.evidenzia.caption(), row);
    EXPECT_EQ(w.evidenzia.fore_color(), ui::colors::kRed);
    EXPECT_EQ(w.evidenzia.back_color(), ui::colors::kLightGrey);
    EXPECT_EQ(w.qrb_error.caption(), "300");
    EXPECT_TRUE(w.aggiorna_punt_class.is_visible());

    // The list is empty: the step's buttons off, the operating time, the unique-call step.
    EXPECT_TRUE(w.Lista_err_orario.empty());
    EXPECT_EQ(w.n_errori_time.caption(), "0");
    EXPECT_EQ(s.PendingTimeErrorCount, 0);
    for (ui::Control* b : std::initializer_list<ui::Control*>{&w.vis_log, &w.conf_err_time, &w.convalida_qso_time, &w.conf_err_RST})
        EXPECT_FALSE(b->is_enabled()) << b->name();
    // Written once the list is empty: two QSOs, no full hour, five minutes.
    EXPECT_EQ(operating_times(), (std::vector<std::string>{records::OperatingTimeLine{"2IT", "QQ1AAA", 2, 0, 5}.text()}));
    EXPECT_EQ(w.indice_loc.text(), "1");
    EXPECT_TRUE(w.unici.is_enabled());
    EXPECT_EQ(w.unici.back_color(), ui::colors::kGreen);
    EXPECT_EQ(cross().calls, (Calls{"control_time", "unici"}));
    EXPECT_TRUE(dialogs.failures().empty());
}

// Whatever the length of the call under check, the row keeps the whole distance, the penalty is
// that distance and the record is complete.
TEST_F(TimeStep, EveryCallLengthKeepsItsPointsAndItsRecord) {
    // Lengths 4, 8, 10 and 12; the last fills the owner field of a merged line completely. The
    // order matters, because the two longest calls are expected to show the caption that the
    // eight-character call left.
    const std::vector<std::string> calls = {"QQ1A", "QQ1ABC/P", "QQ1ABCD/P1", "QQ1ABCDE/P12"};
    std::vector<std::string> lines, rows;
    for (const std::string& c : calls) {
        // The partner's line keeps the default 300 points, so the 1234 expected later can come
        // from the station's own line alone.
        lines.push_back(merged(c, "QQ2BBB", "1005", "1234"));
        lines.push_back(merged("QQ2BBB", c, "1047"));
        rows.push_back(ranking_row(c));
    }
    write_merged(lines);
    load_ranking(rows);
    auto& w = window();
    auto& s = app().shared;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string& c = calls[i];
        SCOPED_TRACE(c);
        check(static_cast<int>(i) + 1);
        ASSERT_EQ(w.Lista_err_orario.count(), 1);
        // Calls shorter than seven characters get trailing blanks up to the same row length: QQ1A
        // gets three. The size is unsigned, so the comparison must come before the subtraction or
        // a longer call would wrap to a huge count.
        EXPECT_EQ(w.Lista_err_orario.item(0), "004 " + c + " 1005 1047 QQ2BBB      *42   1234" +
                                                  std::string(c.size() < 7 ? 7 - c.size() : 0, ' '));
        // Captions exist for calls of 4 to 8 characters; a longer call leaves the last one.
        EXPECT_EQ(w.Label11.caption(), *checks::time_list_caption(std::min<std::size_t>(c.size(), 8)));
        w.Lista_err_orario.user_select(0);
        EXPECT_EQ(w.kmerr.caption(), "1234");
        w.conf_err_time.click();
        // The score may go below zero: 1000 - 1234 gives -234, with the penalty neither cut nor
        // capped.
        EXPECT_EQ(s.FinalScore, 1000 - 1234);
        // A fourth digit takes the place of the blank that ends a three-digit penalty such as
        // "-300 ".
        EXPECT_EQ(report(c).back(), "  1    QQ2BBB      004    errore time       1005        1047  *42  -1234");
    }
    EXPECT_TRUE(dialogs.failures().empty());
}

TEST_F(TimeStep, OnePenaltyPerWorkedCall) {
    // One QSO of the station against two of the partner's lines, 15 and 35 minutes away: two rows
    // that concern the same worked call.
    const std::vector<std::string> lines = {merged("QQ1AAA", "QQ2BBB", "1005", "57"), merged("QQ2BBB", "QQ1AAA", "1020", "57", "4"),
                                            merged("QQ2BBB", "QQ1AAA", "1040", "57", "5")};
    const std::string refusal = " Il call QQ2BBB" + base::ansi(" è già presente  sulla lista degli errori ") + "\r    \r" +
                                base::ansi(" SE per lo stesso call sono stati commessi più errori, non è possibile penalizzarlo "
                                           "più di una volta. ") +
                                "\r Per proseguire considera valido il qso.";
    auto& w = window();
    auto& s = app().shared;

    // Two time errors on one worked call: the second is refused and stays.
    check_station(lines);
    w.Lista_err_orario.user_select(0);
    w.conf_err_time.click();
    EXPECT_EQ(report().size(), 7u);
    ASSERT_EQ(w.Lista_err_orario.count(), 1);
    EXPECT_EQ(w.Lista_err_orario.list_index(), 0);  // the next row is selected by itself
    EXPECT_EQ(w.kmerr.caption(), "57");
    // The expected text is given before the click, because the box opens while the click is being
    // handled.
    dialogs.expect_message(refusal);
    w.conf_err_time.click();
    EXPECT_EQ(report().size(), 7u);
    EXPECT_EQ(w.Lista_err_orario.count(), 1);
    EXPECT_EQ(s.ErrorCount, 1);
    // The 57 points are deducted once, and the refused second row stays listed until it is
    // accepted as valid.
    EXPECT_EQ(s.FinalScore, 1000 - 57);

    // A record of another kind refuses; a unique-call marking does not.
    struct Case {
        std::string earlier;
        bool refused;
    };
    // The kinds that refuse are those that cost points; a unique-call marking deducts nothing, so
    // a time error may still be charged on that call.
    const Case cases[] = {{records::ErrorRecord::call_error(1, "QQ2BBB", "3", "QQ2BBC", "57"), true},
                          {records::ErrorRecord::not_in_log(1, "QQ2BBB", "57"), true},
                          {records::ErrorRecord::unique_call(1, "QQ2BBB", "3"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earlier);
        check_station({lines[0], lines[1]});
        // The earlier record is added after the check has started, since check_station writes a
        // fresh report. It still counts, so the confirmation must read the report at the click.
        auto header = report();
        header.push_back(c.earlier);
        write_lines(report_name("QQ1AAA"), header);
        w.Lista_err_orario.user_select(0);
        if (c.refused) dialogs.expect_message(refusal);
        w.conf_err_time.click();
        // Six header lines and the earlier record make seven; a confirmed time error is the
        // eighth.
        EXPECT_EQ(report().size(), c.refused ? 7u : 8u);
        EXPECT_EQ(w.Lista_err_orario.count(), c.refused ? 1 : 0);
        EXPECT_EQ(s.ErrorCount, c.refused ? 0 : 1);
    }
    EXPECT_TRUE(dialogs.failures().empty());
}

TEST_F(TimeStep, TheConfirmationWritesAMissingReportWithTheRecreatedHeader) {
    // Set before the check because the recreated header carries this band text.
    app().shared.ErrorReportBandText = " 144M";
    check_station({merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ2BBB", "QQ1AAA", "1030")});
    // Removed between the check and the decision, so the confirmation itself finds the report gone
    // and must build the header from the ranking row under check.
    std::filesystem::remove(dir / report_name("QQ1AAA"));
    auto& w = window();
    w.Lista_err_orario.user_select(0);
    w.conf_err_time.click();
    auto expected = records::ErrorReportHeader::recreated_from(app().shared.RankingRowUnderCheck, " 144M", "2IT", " Zenta  ",
                                                               "GENNAIO 2026")
                        .lines();
    expected.push_back("  1    QQ2BBB      004    errore time       1005        1030  *25  -300 ");
    EXPECT_EQ(report(), expected);
    // The third line tells the reader that the original report was lost; records it held are not
    // restored.
    EXPECT_EQ(report()[2], base::ansi("  ---->   il report degli errori originale è stato cancellato   <----- "));
}

TEST_F(TimeStep, WithoutASelectedRowTheDecisionsSelectTheFirstRow) {
    // Different points, 57 and 88, let kmerr show which of the two rows was loaded.
    check_station({merged("QQ1AAA", "QQ2BBB", "1005", "57"), merged("QQ1AAA", "QQ3CCC", "1005", "88"),
                   merged("QQ2BBB", "QQ1AAA", "1030"), merged("QQ3CCC", "QQ1AAA", "1030")});
    auto& w = window();
    for (ui::Button* decision : {&w.conf_err_time, &w.convalida_qso_time}) {
        // Drops the selection without running the list's handler, then turns the button on by
        // hand, a state in which a click has no row to act on. That click must do no more than
        // select and load the first row; both rows remain.
        w.Lista_err_orario.set_list_index(-1, ui::AllowCallback::No);
        decision->set_enabled(true);
        decision->click();
        EXPECT_EQ(w.Lista_err_orario.count(), 2) << decision->name();
        EXPECT_EQ(w.Lista_err_orario.list_index(), 0) << decision->name();
        EXPECT_EQ(w.kmerr.caption(), "57") << decision->name();
    }
    EXPECT_EQ(report().size(), 6u);
    EXPECT_EQ(app().shared.ErrorCount, 0);
    EXPECT_TRUE(dialogs.failures().empty());
}

TEST_F(TimeStep, AcceptingMismatchesOneByOne) {
    check_station({merged("QQ1AAA", "QQ2BBB", "1005", "57"), merged("QQ1AAA", "QQ3CCC", "1005", "88"),
                   merged("QQ1AAA", "QQ4DDD", "1005", "99"), merged("QQ2BBB", "QQ1AAA", "1030"),
                   merged("QQ3CCC", "QQ1AAA", "1030"), merged("QQ4DDD", "QQ1AAA", "1030")});
    auto& w = window();
    auto& s = app().shared;
    // Starts with the middle row to show where the selection goes: after its removal row 0 is
    // loaded, not the neighbour that moved up.
    w.Lista_err_orario.user_select(1);
    EXPECT_EQ(w.messaggio.text(), " corrispondente=QQ3CCC");
    w.convalida_qso_time.click();
    ASSERT_EQ(w.Lista_err_orario.count(), 2);
    EXPECT_EQ(w.n_errori_time.caption(), "2");
    EXPECT_EQ(s.PendingTimeErrorCount, 2);
    EXPECT_EQ(w.Lista_err_orario.list_index(), 0);
    EXPECT_EQ(w.kmerr.caption(), "57");
    EXPECT_EQ(w.messaggio.text(), " corrispondente=QQ2BBB");
    EXPECT_TRUE(operating_times().empty());
    EXPECT_EQ(cross().calls, (Calls{"control_time"}));

    // No selection is needed between the clicks, because each decision selects the next row
    // itself.
    w.convalida_qso_time.click();
    w.convalida_qso_time.click();
    EXPECT_TRUE(w.Lista_err_orario.empty());
    EXPECT_EQ(report().size(), 6u);  // an accepted mismatch writes nothing
    // One line for the whole step, not one for each accepted row.
    EXPECT_EQ(operating_times().size(), 1u);
    EXPECT_FALSE(w.convalida_qso_time.is_enabled());
    EXPECT_EQ(cross().calls, (Calls{"control_time", "unici"}));
    EXPECT_TRUE(dialogs.failures().empty());
}

TEST_F(TimeStep, ALocatorDoubtLeftMakesTheUniqueStepWait) {
    // QQ1AAA's QSO with QQ2XYK: two logs give another locator, a doubt.
    write_library({lib("QQ1AAA", "QQ2XYK", "JN45AA"), lib("QQ5X1", "QQ2XYK", "JN55AA"), lib("QQ5X2", "QQ2XYK", "JN55AA")});
    // The check's start fills both lists, so the library with the doubt has to be in place before
    // it.
    check_station({merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ2BBB", "QQ1AAA", "1030")});
    auto& w = window();
    ASSERT_EQ(w.Lista_dubbi.count(), 1);
    ASSERT_EQ(w.Lista_err_orario.count(), 1);
    w.Lista_err_orario.user_select(0);
    w.convalida_qso_time.click();
    // The time step is complete and records its operating time; what waits for the doubt is the
    // hand-over to the unique-call step.
    EXPECT_EQ(operating_times().size(), 1u);
    EXPECT_FALSE(w.unici.is_enabled());
    EXPECT_EQ(cross().calls, (Calls{"control_time"}));
}

TEST_F(TimeStep, TheExtractShowsBothLogsAroundTheMismatch) {
    // QQ2BBB differs by one minute and is not listed; QQ3CCC differs by 23. Its log opens with a
    // QSO with QQ9ZZZ, so the line to be selected is its second and a default selection of the
    // first would fail.
    check_station({merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ1AAA", "QQ3CCC", "1007", "88"),
                   merged("QQ2BBB", "QQ1AAA", "1006"), merged("QQ3CCC", "QQ9ZZZ", "1001"),
                   merged("QQ3CCC", "QQ1AAA", "1030")});
    auto& w = window();
    ASSERT_EQ(w.Lista_err_orario.count(), 1);
    w.Lista_err_orario.user_select(0);
    w.vis_log.click();
    EXPECT_TRUE(w.Frame_Log_errori_tempo.is_visible());
    EXPECT_FALSE(w.Frame_Classifica_gene_banda.is_visible());
    // The extract puts the owner in front and leaves out the category, locator and owner that end
    // a merged line.
    const std::string own1 = "QQ1AAA 260118;1005;QQ2BBB;1;59;001;59;004;;JN55AA;300;;;;";
    const std::string own2 = "QQ1AAA 260118;1007;QQ3CCC;1;59;001;59;004;;JN55AA;88;;;;";
    EXPECT_EQ(w.List_log_call_esame.items(), (std::vector<std::string>{own1, own2}));
    // The station's second QSO, the one with QQ3CCC, is the one in question.
    EXPECT_EQ(w.List_log_call_esame.list_index(), 1);
    EXPECT_EQ(w.Label16.caption(), " Log del call in esame : QQ1AAA");
    EXPECT_EQ(w.Label17.caption(), " log di:QQ3CCC");
    EXPECT_EQ(w.List_log_corrispondente.count(), 2);
    EXPECT_EQ(w.List_log_corrispondente.list_index(), 1);  // the partner's record of the station

    // Accepting the mismatch closes the extract.
    w.convalida_qso_time.click();
    EXPECT_FALSE(w.Frame_Log_errori_tempo.is_visible());
    EXPECT_TRUE(w.Frame_Classifica_gene_banda.is_visible());
}

TEST_F(TimeStep, FinishTimeStepClosesTheStep) {
    auto& w = window();
    auto& s = app().shared;
    // Five minutes apart, so no row is left and closing the step offers the ranking update.
    check_station({merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ2BBB", "QQ1AAA", "1010")});
    w.ReturnToRankingFrame();
    EXPECT_EQ(w.messaggio.text(), " Non si trasmettono i progressivi nello KVX. Procedura saltata");
    EXPECT_EQ(w.Label25.caption(), " Errori di RAPPORTO");
    EXPECT_EQ(s.TimeErrorStateB, 1);
    EXPECT_TRUE(w.aggiorna_punt_class.is_enabled());
    EXPECT_EQ(w.aggiorna_punt_class.back_color(), ui::colors::kGreen);
    for (ui::Control* b : std::initializer_list<ui::Control*>{&w.elenco, &w.unici, &w.aggiorna_punt_class, &w.torna_menu})
        EXPECT_TRUE(b->is_visible()) << b->name();

    // With a row left: kmerr red, and a selected row offers the report confirmation instead.
    check_station({merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ2BBB", "QQ1AAA", "1030")});
    w.ReturnToRankingFrame();
    EXPECT_EQ(w.messaggio.text(), " i rapporti risultano corretti");
    EXPECT_EQ(w.kmerr.back_color(), ui::colors::kRed);
    EXPECT_FALSE(w.aggiorna_punt_class.is_enabled());
    w.Lista_err_orario.user_select(0);
    EXPECT_TRUE(w.convalida_qso_time.is_enabled());
    EXPECT_TRUE(w.vis_log.is_enabled());
    // Once the step has been closed, the selection handler offers conf_err_RST in place of
    // conf_err_time, though the row is the same.
    EXPECT_FALSE(w.conf_err_time.is_enabled());
    EXPECT_TRUE(w.conf_err_RST.is_enabled());

    // After the unique-call step, with nothing left, the ranking update follows by itself (here it
    // finds no ranking file to store to).
    w.convalida_qso_time.click();
    // Set by hand to stand for the finished unique-call step. The last row has to go first: with
    // one left, the same call above kept the update button off.
    s.RankingUpdateAllowed = 1;
    dialogs.expect_message(" La Classifica " + base::ansi(" non è più presente: i dati non sono stati salvati.") +
                           " Rimettila al suo posto.\r Premi di nuovo 'Aggiorna classifica', oppure abbandona il controllo\r"
                           " con 'Exit - torna menu ' (il call resta da controllare).");
    w.ReturnToRankingFrame();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_TRUE(dialogs.failures().empty());
}

TEST_F(TimeStep, ATimeThatIsNotANumberInAnyLogEndsTheProgram) {
    // The time has a letter o in it, and the line belongs to a station that has no QSO with the
    // one under check: the times of the whole merged file are read, not just those compared.
    write_merged({merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ7XYZ", "QQ2BBB", "1o05")});
    write_lines(report_name("QQ1AAA"), report_header("QQ1AAA"));
    load_ranking({ranking_row("QQ1AAA")});
    // Three boxes are answered unseen; the last two are then checked, and the final one names the
    // owner of the bad line padded to twelve characters.
    for (int i = 0; i < 3; ++i) dialogs.answer_message();
    EXPECT_TRUE(ends_program([&] { start_check(1); }));
    const auto shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], " Soluzione : cancella il log, correggi il log , rileggi il log e prosegui con i controlli");
    EXPECT_EQ(shown[2], base::ansi(" spiacente ma il programma NON può proseguire, il log da correggere è di ") + "QQ7XYZ      ");
}

TEST_F(TimeStep, AStationWithoutQsosOrWithoutTheMergedFile) {
    auto& w = window();
    // No QSO of the station in the merged file: nothing compared, the operating time of 0 QSOs and
    // the time check's own notice.
    dialogs.expect_message(std::string("                    OPSSSS   c'") + base::ansi("è") + " un problema . \r" +
                           "         NON sono stati trovati i qso del call in esame.\r" +
                           base::ansi("  controlla nel file somma_qso.qso o se il nome del file è: categoria-call.EDI e nulla altro"));
    // The file exists but holds other stations' QSOs, unlike the second half of the test, where
    // the file itself is gone.
    check_station({merged("QQ2BBB", "QQ3CCC", "1005")});
    EXPECT_EQ(w.messaggio.text(), "nessun qso trovato in altri log");
    EXPECT_EQ(operating_times(), (std::vector<std::string>{records::OperatingTimeLine{"2IT", "QQ1AAA", 0, 0, 0}.text()}));
    EXPECT_EQ(app().shared.TimeCheckMessageShown, 1);

    // Without the merged file the check compares nothing and cannot record the operating time.
    std::filesystem::remove(dir / category("2ITsomma_qso.qso"));
    write_lines(report_name("QQ1AAA"), report_header("QQ1AAA"));
    dialogs.expect_message(" ERRORE non previsto in 'control time'  ");
    check(1);
    EXPECT_EQ(w.messaggio.text(), "nessun qso trovato in altri log");
    EXPECT_TRUE(read_lines("Trofeo_Zenta/somma_qso.tmp").empty());
    // Still the one line of the first half: the failed check added none.
    EXPECT_EQ(operating_times().size(), 1u);
    // The first half left this at 1, so the new check must have reset it before failing.
    EXPECT_EQ(app().shared.TimeCheckMessageShown, 0);
    EXPECT_TRUE(dialogs.all_answered());
}

// A time error on the QSO with the station's ODX call marks column 65, as the other confirmations do.
TEST_F(TimeStep, ATimeErrorOnTheOdxQsoMarksTheRow) {
    // Set up by hand because check_station loads a row whose ODX call is QQ9ODX; here it must be
    // the worked call QQ2BBB.
    write_merged({merged("QQ1AAA", "QQ2BBB", "1005"), merged("QQ2BBB", "QQ1AAA", "1030")});
    write_lines(report_name("QQ1AAA"), report_header("QQ1AAA"));
    load_ranking({ranking_row("QQ1AAA", "JN45AA", "QQ2BBB")});
    check(1);
    auto& w = window();
    w.Lista_err_orario.user_select(0);
    w.conf_err_time.click();
    // Index 64 is column 65, counted from 1.
    EXPECT_EQ(app().shared.UpdatedRankingRow[64], '*');
}

}  // namespace
