// LogPreCheckTest.cpp — the screening of received logs, one log per case on a folder of its own.
#include <gtest/gtest.h>

#include "PrepFixture.h"
#include "base/LineIo.h"
#include "prep/LogPreCheck.h"

using namespace prep_testing;

namespace {

// The boxes break their text with a lone CR and the tests compare whole messages, so the expected
// texts are put together with the same character.
const char CR = '\r';

// The outcome of screening one log.
struct Screened {
    // Set when anything at all is left in the input folder. With several logs it therefore means
    // that at least one stayed, and the review names tell which ones went.
    bool passed = false;              // still in the input folder
    std::vector<std::string> review;  // names in the review folder
    std::vector<std::string> messages;
    bool ended = false;               // the program ended
    // Keeps this starting value when the program ends, because the assignment is skipped by the
    // exception. Read it together with `ended`.
    prep::PreCheckOutcome outcome = prep::PreCheckOutcome::Completed;
    // Empty both when the list file does not exist and when it exists without content; the tests
    // do not tell the two apart.
    std::string refusal_list;
    std::size_t prep_count = 0;       // PrepFileCount after the screening
};

// Screens logs (name, lines) on a fresh program folder; answers the boxes in order with
// `answers`, then with OK.
Screened screen(const std::vector<std::pair<std::string, std::vector<std::string>>>& logs,
                const std::vector<ui::MsgResult>& answers = {}) {
    // The folder lives as long as this call, so everything a test wants to know has to be copied
    // into Screened before the return.
    testing_support::TempDir dir;
    for (const char* f : {kRecalcFolder, kReviewFolder}) fs::create_directories(dir / f);
    for (const auto& [name, lines] : logs) testing_support::write_bytes(dir / kRecalcFolder / name, crlf(lines));
    sys::FakePlatform platform;
    platform.fake_program_folder.folder = dir.path();
    ui::ScriptedDialogs dialogs;
    for (ui::MsgResult r : answers) dialogs.answer_message(r);
    // Ten spare answers keep an unexpected box from running out of script. Such a box is caught
    // later, by the tests that compare the number or the text of the messages.
    for (int i = 0; i < 10; ++i) dialogs.answer_message();
    shell::App app(shell::profile_144(), platform, dialogs);
    Screened s;
    // The end of the program arrives as an exception. It is caught here so that the folders and
    // messages can still be examined as they were left at that moment.
    try {
        s.outcome = prep::LogPreCheck(app, dir / kRecalcFolder).Outcome;
    } catch (const shell::ProgramEnded&) {
        s.ended = true;
    }
    s.passed = !base::list_files(dir / kRecalcFolder, "*").empty();
    s.review = base::list_files(dir / kReviewFolder, "*");
    s.messages = dialogs.messages();
    if (fs::exists(dir / "Trofeo_Zenta/file_non_corretti.dat"))
        s.refusal_list = testing_support::read_bytes(dir / "Trofeo_Zenta/file_non_corretti.dat");
    s.prep_count = app.shared.PrepFileCount;
    return s;
}

// Screens a single log under the fixed name x.edi, which the expected review names and messages
// below rely on.
Screened screen_one(const std::vector<std::string>& lines, const std::vector<ui::MsgResult>& answers = {}) {
    Screened s = screen({{"x.edi", lines}}, answers);
    // Checked for each single log: one that stays in the folder counts 1, one moved to review
    // counts 0. A log that ended the program for a missing key stays as well, so it also counts 1.
    EXPECT_EQ(s.prep_count, s.passed ? 1u : 0u);
    return s;
}

// A log that passes with its default call and locator and a regular record. The cases change one
// detail of it, so that a refusal can be put down to that detail.
std::vector<std::string> good(const std::vector<std::string>& records, const std::string& call = "PCall=QQ1AB",
                              const std::string& locator = "PWWLo=JN45AB") {
    return edi_log(call, locator, records);
}

}  // namespace

// Runs pairs of nearly equal logs on both sides of each rule, and checks where the log ends up,
// the name of its review copy, the refusal list and the number of boxes.
TEST(LogPreCheckTest, RulesAndTheirEdges) {
    auto sup_empty_fifth = good({qso("QQ2AB", "JN55AA")});
    sup_empty_fifth[2] = "-SUP";
    // Put in at index 4, the empty string becomes the fifth line and pushes the rest down by one.
    // It is the one difference from `sup` below: with it the log passes, without it the log is
    // refused.
    sup_empty_fifth.insert(sup_empty_fifth.begin() + 4, "");
    auto sup = good({qso("QQ2AB", "JN55AA")});
    sup[2] = "-SUP";
    auto no_sect_but_remark = good({qso("QQ2AB", "JN55AA")});
    // Index 8 is the line where "PSect=" is expected, and "PSEC=" does not match it.
    no_sect_but_remark[8] = "PSEC=2IT";
    // The key now stands in the middle of a remark, three lines before the end. The log still
    // passes without a box, so the key counts wherever in the log it is found, even inside a line.
    no_sect_but_remark.insert(no_sect_but_remark.end() - 3, "remark: PSect=2IT");

    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* suffix;  // nullptr: the log passes
        // Not every refusal shows a box: an own locator of the wrong length moves the log silently
        // (0), while one of the right length but out of range, such as JN45AY, shows one (1).
        std::size_t messages;
    };
    // The third argument of qso sets the separators: ";;;" gives 13 and is refused, ";;;;;" gives
    // 15 and passes, so 14 is a minimum. The text with a NUL passes its length, 12, because a
    // plain C string would stop at the NUL. "\xc8" and "B" are separate literals because B is a
    // hexadecimal digit and would be taken into the escape.
    const std::vector<Case> cases = {
        {"a plain log", good({qso("QQ2AB", "JN55AA")}), nullptr, 0},
        {"-SUP third line, empty fifth line", sup_empty_fifth, nullptr, 0},
        {"-SUP third line", sup, " - intestazione con programma errato.edi", 1},
        {"13 separators", good({qso("QQ2AB", "JN55AA", ";;;")}), " - mancano punti virgola, no 14.edi", 1},
        {"15 separators", good({qso("QQ2AB", "JN55AA", ";;;;;")}), nullptr, 0},
        {"a short line among the records", good({qso("QQ2AB", "JN55AA"), "x"}), " - mancano punti virgola, no 14.edi", 1},
        {"own locator of 7 characters", good({qso("QQ2AB", "JN55AA")}, "PCall=QQ1AB", "PWWLo=JN45ABC"),
         " + manca locatore partenza.edi", 0},
        {"own locator out of range", good({qso("QQ2AB", "JN55AA")}, "PCall=QQ1AB", "PWWLo=JN45AY"),
         " + manca locatore partenza.edi", 1},
        {"own locator in small letters", good({qso("QQ2AB", "JN55AA")}, "PCall=QQ1AB", "PWWLo=jn45ab"), nullptr, 0},
        {"locator key in small letters", good({qso("QQ2AB", "JN55AA")}, "PCall=QQ1AB", "pwwlo=JN45AB"), nullptr, 1},
        {"a square locator", good({qso("QQ2AB", "JN55AA"), qso("QQ3AB", "JN45")}),
         " - qso 2 con locatore non valido.edi", 1},
        {"a square locator on a duplicate", good({qso("QQ3AB", "JN45", ";;;;D")}), nullptr, 0},
        {"a square locator on an erased QSO", good({qso("ERROR", "JN45")}), nullptr, 0},
        {"a square locator, duplicate mark then a blank", good({qso("QQ3AB", "JN45", ";;;;D ")}),
         " - qso 1 con locatore non valido.edi", 1},
        {"the own locator in small letters on a QSO", good({qso("QQ3AB", "jn45ab")}), nullptr, 0},
        {"the section key in the remarks", no_sect_but_remark, nullptr, 0},
        {"Italian call abroad, no QSO", good({}, "PCall=I/QQ1AB", "PWWLo=JO40AA"), nullptr, 0},
        {"Italian call abroad in small letters", good({qso("QQ3AB", "JO40AB")}, "PCall=i/QQ1AB", "PWWLo=JO40AA"),
         nullptr, 0},
        {"Italian call at JM", good({qso("QQ3AB", "JN45AB")}, "PCall=I/QQ1AB", "PWWLo=JM78AA"), nullptr, 0},
        {"a NUL byte in the call", good({qso("QQ2AB", "JN55AA")}, std::string("PCall=QQ1A\0B", 12)),
         " - nominativo con caratteri non validi.edi", 1},
        {"a DEL byte closing the call", good({qso("QQ2AB", "JN55AA")}, "PCall=QQ1AB\x7f"),
         " - nominativo con caratteri non validi.edi", 1},
        {"a tab after the call", good({qso("QQ2AB", "JN55AA")}, "PCall=QQ1AB\t"),
         " - nominativo con caratteri non validi.edi", 1},
        {"a call with an accented letter", good({qso("QQ2AB", "JN55AA")}, "PCall=QQ1\xc8" "B"), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Screened s = screen_one(c.lines);
        // Without a suffix the log stays in its folder, so a box can only come from a missing key,
        // and that ends the program. With a suffix the box belongs to the refusal, and the
        // screening runs on to its end.
        EXPECT_EQ(s.ended, c.messages == 1 && !c.suffix);  // a passing log with a message lacked a key
        EXPECT_EQ(s.passed, c.suffix == nullptr);
        if (c.suffix) {
            // The suffix is added after the full name, so the copy carries ".edi" twice: "x.edi -
            // mancano punti virgola, no 14.edi". The refusal list keeps the plain name of the log.
            EXPECT_EQ(s.review, std::vector<std::string>{"x.edi" + std::string(c.suffix)});
            EXPECT_EQ(s.refusal_list, "x.edi\r\n");
        } else {
            EXPECT_TRUE(s.review.empty());
            EXPECT_EQ(s.refusal_list, "");
        }
        EXPECT_EQ(s.messages.size(), c.messages);
    }
}

TEST(LogPreCheckTest, ItalianCallAbroadAsksAndBothAnswersMoveTheLog) {
    // The call begins with "I/" while the own locator is JO40AA, and neither QSO is refused by
    // itself. The locator is written in small letters to show that the message gives it in
    // capitals.
    const auto log = good({qso("QQ3AB", "JN45AB"), qso("QQ4AB", "JN45AC")}, "PCall=I/QQ1AB", "PWWLo=jo40aa");
    // Only the first box needs a real answer; the OK for the box that follows comes from the spare
    // answers of screen().
    Screened yes = screen_one(log, {ui::MsgResult::Yes});
    EXPECT_EQ(yes.review, std::vector<std::string>{"x.edi locatore no italia- contoll log.edi"});
    ASSERT_EQ(yes.messages.size(), 2u);  // asked once, at the first QSO
    // The program's text is Windows-1252 and this source is UTF-8, so the accented part goes
    // through ansi() before it is searched for.
    EXPECT_NE(yes.messages[0].find(base::ansi(" Il locatore dichiarato è : ") + "JO40AA   Gli squares"), std::string::npos);
    Screened no = screen_one(log, {ui::MsgResult::No});
    EXPECT_EQ(no.review, std::vector<std::string>{"x.edi - locatore fuori italia.edi"});
    EXPECT_EQ(no.messages.back(), " File spostato ");
}

TEST(LogPreCheckTest, MissingKeysEndTheProgramInTheirOrder) {
    struct Case {
        // The message counts from 1, so index 3 is reported as "riga numero 4".
        int line;               // the line (0-based) written without its key
        std::string key_line;
        std::string message;
    };
    const std::string head = " Attenzione nel log di x.edi manca la riga numero ";
    const std::vector<Case> cases = {
        {3, "PCALL=QQ1AB",  // the call is found, but the key is not written as "PCall="
         head + "4  PCall=" + CR + " Nel log manca il nominativo del log. Programma terminato " + CR + " Esci e correggi"},
        {4, "PWWLO=JN45AB",
         head + "5  PWWLo=" + CR + " Nel log manca il Locatore. Programma terminato " + CR + " Esci e correggi"},
        {5, "PEXCH=", head + "6  PExch=" + CR + " Programma terminato. Esci e correggi"},
        {8, "PSECT=2IT", head + "9  PSect=" + CR + " Nel log manca la categoria di partecipazione. Programma terminato " +
                             CR + " Esci e correggi"},
        {9, "PBAND=144", head + "10  PBand=" + CR +
                             " Nel log manca la Frequenza di partecipazione. Programma terminato " + CR + " Esci e correggi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key_line);
        auto lines = good({qso("QQ2AB", "JN55AA")});
        lines[static_cast<std::size_t>(c.line)] = c.key_line;
        // In the first four cases two keys are missing, the one under test and "PBand=". A single
        // message naming the earlier one proves the order of the checks; in the last case "PBand="
        // is missing alone.
        lines[9] = c.line == 9 ? c.key_line : "PBAND=144";  // every case also lacks "PBand=": the first missing decides
        const Screened s = screen_one(lines);
        EXPECT_TRUE(s.ended);
        EXPECT_TRUE(s.passed);  // the log stays where it was
        // Comparing the whole list also proves that no second box follows the first missing key.
        EXPECT_EQ(s.messages, std::vector<std::string>{c.message});
    }
    // A log refused for another reason is never tested for its keys.
    auto refused = good({qso("QQ2AB", "JN4")});
    // The log has two faults, the short locator JN4 and a missing "PExch=". It goes to review and
    // the program does not end, so the refusal comes first.
    refused[5] = "PEXCH=";
    const Screened s = screen_one(refused);
    EXPECT_FALSE(s.ended);
    EXPECT_EQ(s.review.size(), 1u);
}

// Moving a log out of the folder during the walk must not make the next one be skipped. Here a and
// b are refused one after the other, c stays, and d is refused after a log that passed.
TEST(LogPreCheckTest, WalksEveryLogWhenRefusalsFollowEachOther) {
    const Screened s = screen({{"a.edi", good({qso("QQ2AB", "JN4")})},
                               {"b.edi", good({qso("QQ2AB", "JN55AA", ";;;")})},
                               {"c.edi", good({qso("QQ2AB", "JN55AA")})},
                               {"d.edi", good({qso("QQ2AB", "JN4")})}});
    EXPECT_EQ(s.review, (std::vector<std::string>{"a.edi - qso 1 con locatore non valido.edi",
                                                  "b.edi - mancano punti virgola, no 14.edi",
                                                  "d.edi - qso 1 con locatore non valido.edi"}));
    // The names are appended in the order of the walk, one per line, and an earlier refusal is not
    // overwritten by a later one.
    EXPECT_EQ(s.refusal_list, "a.edi\r\nb.edi\r\nd.edi\r\n");
    // Of the four logs only c.edi stays, so the count is 1.
    EXPECT_EQ(s.prep_count, 1u);
}

TEST(LogPreCheckTest, EmptyFolderAndAnExistingReviewCopy) {
    const Screened none = screen({});
    EXPECT_TRUE(none.messages.empty());
    EXPECT_EQ(none.refusal_list, "");

    // A review copy of the same name stays: the new copy takes a number.
    testing_support::TempDir dir;
    fs::create_directories(dir / kReviewFolder);
    const std::string copy = std::string(kReviewFolder) + "/x.edi - qso 1 con locatore non valido.edi";
    // The content "old" differs from any log, so an overwritten copy would show at once.
    testing_support::write_bytes(dir / copy, "old");
    testing_support::write_bytes(dir / kRecalcFolder / "x.edi", crlf(good({qso("QQ2AB", "JN4")})));
    sys::FakePlatform platform;
    platform.fake_program_folder.folder = dir.path();
    ui::ScriptedDialogs dialogs;
    dialogs.answer_message();
    shell::App app(shell::profile_144(), platform, dialogs);
    EXPECT_EQ(prep::LogPreCheck(app, dir / kRecalcFolder).Outcome, prep::PreCheckOutcome::Completed);
    EXPECT_EQ(testing_support::read_bytes(dir / copy), "old");
    // The number goes before the last extension, "... non valido 2.edi", and the new copy holds
    // the bytes of the log unchanged.
    EXPECT_EQ(testing_support::read_bytes(dir / kReviewFolder / "x.edi - qso 1 con locatore non valido 2.edi"),
              crlf(good({qso("QQ2AB", "JN4")})));
}

TEST(LogPreCheckTest, MissingReviewFolderStopsTheScreeningAtTheRefusalsPlace) {
    // The copy into the missing review folder fails (76); the message tells where the refusal was.
    auto sup = good({qso("QQ2AB", "JN55AA")});
    sup[2] = "-SUP";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        // The box of a refusal comes before the copy is tried, so it has to be answered first. The
        // locator of wrong length has no box, hence its empty list.
        std::vector<ui::MsgResult> answers;  // the boxes before the error message
        int place;
        // Empty when the refusal comes before any record has been split, as with the header and
        // separator checks; the checks made on a QSO already carry its call.
        const char* call;  // the call of the last record split
    };
    const std::vector<Case> cases = {
        {"obsolete writer", sup, {ui::MsgResult::Ok}, 1120, ""},
        {"separators", good({qso("QQ2AB", "JN55AA", ";;;")}), {ui::MsgResult::Ok}, 120, ""},
        {"own locator length", good({qso("QQ2AB", "JN55AA")}, "PCall=QQ1AB", "PWWLo=JN45ABC"), {}, 40010, ""},
        {"own locator", good({qso("QQ2AB", "JN55AA")}, "PCall=QQ1AB", "PWWLo=JN45AY"), {ui::MsgResult::Ok}, 40050, ""},
        {"QSO locator", good({qso("QQ2AB", "JN4")}), {ui::MsgResult::Ok}, 621, "QQ2AB"},
        {"outside Italy, confirmed", good({qso("QQ3AB", "JN45AB")}, "PCall=I/QQ1AB", "PWWLo=JO40AA"),
         {ui::MsgResult::Yes, ui::MsgResult::Ok}, 580, "QQ3AB"},
        {"outside Italy, moved", good({qso("QQ3AB", "JN45AB")}, "PCall=I/QQ1AB", "PWWLo=JO40AA"),
         {ui::MsgResult::No, ui::MsgResult::Ok}, 580, "QQ3AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        testing_support::write_bytes(dir / kRecalcFolder / "x.edi", crlf(c.lines));
        // This folder is made and the review folder is not, so that the failure can come from the
        // review copy alone.
        fs::create_directories(dir / "Trofeo_Zenta");
        sys::FakePlatform platform;
        platform.fake_program_folder.folder = dir.path();
        ui::ScriptedDialogs dialogs;
        for (ui::MsgResult r : c.answers) dialogs.answer_message(r);
        // The number in the message is the place of the refusal, not that of the copy that failed.
        // Both answers about a locator outside Italy give the same place, 580.
        dialogs.expect_message(" Errore imprevisto numero: 76 nella linea : " + std::to_string(c.place) +
                               " Rest 1Km   call= " + c.call + "  selezionato = " +
                               (dir / kRecalcFolder / "x.edi").string());
        shell::App app(shell::profile_144(), platform, dialogs);
        const prep::PreCheckResult r = prep::LogPreCheck(app, dir / kRecalcFolder);
        // A failed copy comes back as a result and not as an exception, and FileName tells which
        // log was being handled.
        EXPECT_EQ(r.Outcome, prep::PreCheckOutcome::Stopped);
        EXPECT_EQ(r.FileName, "x.edi");
        // The log must not be lost when its copy fails: the original is still in the input folder.
        EXPECT_TRUE(fs::exists(dir / kRecalcFolder / "x.edi"));
        // Fails if a scripted box was not shown. The test for an empty list protects the access to
        // the first failure.
        EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    }
}

TEST(LogPreCheckTest, ALogAboveTheSizeLimitIsRefusedUnreadAndKeptWhole) {
    // Line ends alone: the worst case for the memory of the lines, had it been read.
    const std::string big(base::kLargestReceivedLog + 1, '\r');
    testing_support::TempDir dir;
    for (const char* f : {kRecalcFolder, kReviewFolder}) fs::create_directories(dir / f);
    testing_support::write_bytes(dir / kRecalcFolder / "big.edi", big);
    testing_support::write_bytes(dir / kRecalcFolder / "good.edi", crlf(good({qso("QQ2AB", "JN55AA")})));
    sys::FakePlatform platform;
    platform.fake_program_folder.folder = dir.path();
    ui::ScriptedDialogs dialogs;
    // More answers than needed; the single box is checked further down by the size of the message
    // list.
    for (int i = 0; i < 3; ++i) dialogs.answer_message();
    shell::App app(shell::profile_144(), platform, dialogs);
    const prep::PreCheckResult r = prep::LogPreCheck(app, dir / kRecalcFolder);
    EXPECT_EQ(r.Outcome, prep::PreCheckOutcome::Completed);
    // Refused holds the names as they were in the input folder, without the suffix of the review
    // copy. The good log beside the big one shows that the screening goes on after it.
    EXPECT_EQ(r.Refused, std::vector<std::string>{"big.edi"});
    EXPECT_EQ(base::list_files(dir / kRecalcFolder, "*"), std::vector<std::string>{"good.edi"});
    const fs::path copy = dir / kReviewFolder / "big.edi - log troppo grande.edi";
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(testing_support::read_bytes(copy), big);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find(base::ansi(" il log di big.edi è troppo grande")), std::string::npos);
    EXPECT_NE(dialogs.messages()[0].find("10485761 byte"), std::string::npos);
}

// A control byte in a header line whose value goes into the category's files refuses the log, the
// message and the review copy naming the line, as the reader numbers it (the log's lines that are
// not empty) and takes it (cut at its first TAB). Other header lines, and the QSO records, pass.
TEST(LogPreCheckTest, AControlByteInAHeaderLineTheCategoryTakesRefusesTheLogNamingIt) {
    struct Case {
        const char* what;
        // Counted from 1; 0 leaves the header alone and puts the control byte into the first QSO's
        // call instead.
        std::size_t line;
        std::string text;
        const char* named;  // "26 (SAnte=, antenna)"; nullptr: the log passes
        // Adds an empty line at index 3, ahead of the line under test. SAnte= then sits on the
        // 27th line of the file, but the message must still say 26, because empty lines are not
        // counted.
        bool empty_line_before = false;
    };
    // The locator with ESC is seven characters long, yet it is refused for the control byte and
    // not for its length, so this reason comes first. "\x01" and "AB" are separate literals
    // because A and B would be read as part of the escape.
    const std::vector<Case> cases = {
        {"SOH in the antenna", 26, "SAnte=4 el\x01yagi", "26 (SAnte=, antenna)"},
        {"ESC in the ODX call", 37, "CODXC=QQ2AB\x1b;JN55AA;100", "37 (CODXC=, call e locatore DX)"},
        {"ESC after the own locator", 5, "PWWLo=JN45AB\x1b", "5 (PWWLo=, locatore)"},
        {"DEL in the other operators", 21, "MOpe1=QQ1XY\x7f", "21 (MOpe1=, altri operatori)"},
        {"NUL in their second line", 22, std::string("MOpe2=QQ1\0YZ", 12), "22 (MOpe2=, altri operatori)"},
        {"ESC in the valid QSOs", 28, "CQSOs=1\x1b;1", "28 (CQSOs=, numero dei qso)"},
        {"an empty line before the header line", 26, "SAnte=\x1b", "26 (SAnte=, antenna)", true},
        {"a control byte after a TAB: cut by the reader", 26, "SAnte=yagi\t\x01", nullptr},
        {"a control byte in a line no file takes", 7, "PAdr1=Via\x1b", nullptr},
        {"a control byte in a QSO's worked call", 0, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines =
            good({c.line ? qso("QQ2AB", "JN55AA") : qso("QQ2\x01" "AB", "JN55AA"), qso("QQ3AB", "JN56AA")});
        // at() throws if the line number lies outside the built log, so a wrong number in the
        // table cannot write past the end.
        if (c.line) lines.at(c.line - 1) = c.text;
        if (c.empty_line_before) lines.insert(lines.begin() + 3, "");
        const Screened s = screen_one(lines);
        if (!c.named) {
            EXPECT_TRUE(s.passed);
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(s.messages.empty()) << s.messages.front();
            continue;
        }
        EXPECT_FALSE(s.passed);
        // Takes the five letters after the bracket: "26 (SAnte=, antenna)" gives "SAnte". A key of
        // another length in the table would need a different cut.
        const std::string key = std::string(c.named).substr(std::string(c.named).find('(') + 1, 5);
        // The name of the copy carries just the key; the line number appears in the message alone.
        EXPECT_EQ(s.review, std::vector<std::string>{"x.edi - riga " + key + " con caratteri non validi.edi"});
        const std::string message = " il log di x.edi" + base::ansi(" ha dei caratteri di controllo nella riga ") + c.named +
                                    ":" + CR +
                                    base::ansi(" la riga non può entrare nei file della categoria. Correggi il log e ripeti "
                                               "la procedura.") +
                                    CR + base::ansi(" Il file è stato spostato nella directory di ricontrollo.");
        EXPECT_EQ(s.messages, std::vector<std::string>{message});
    }
}

TEST(LogPreCheckTest, ARefusedLogIsNamedAsTheFileSystemWritesItsName) {
    // The name is UTF-8 on the disk: its review copy carries it unchanged, the message names it
    // as the manager reads it (the program's text, Windows-1252).
    const std::string name = "Log di QQ3FMT città perché.edi";
    std::vector<std::string> lines = good({qso("QQ2AB", "JN55AA")});
    // Index 3 is the line of the call. A control byte there has a suffix of its own, "nominativo
    // con caratteri non validi", instead of the one that names the line.
    lines.at(3) = "PCall=QQ1\x1b";
    const Screened s = screen({{name, lines}});
    // Compared with the UTF-8 bytes of the name, so a copy named through the Windows-1252 text
    // would fail here.
    EXPECT_EQ(s.review, std::vector<std::string>{name + " - nominativo con caratteri non validi.edi"});
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_TRUE(base::starts_with(s.messages[0], base::ansi(" il log di " + name + " ha dei caratteri di controllo")))
        << s.messages[0];
}
