// Scripted dialogs: answers in order, a transcript of what was shown, loud failures.
#include <gtest/gtest.h>

#include "ui/Dialogs.h"

namespace {

using ui::MsgButtons;
using ui::MsgIcon;
using ui::MsgResult;

TEST(ScriptedDialogsTest, AnswersInOrderAndRecordsWhatWasShown) {
    ui::ScriptedDialogs d;
    // One queue holds the answers of all kinds, so they must be queued in the order the dialogs
    // will appear.
    d.answer_message(MsgResult::Yes).answer_input("GENNAIO 2024").cancel_input().answer_input("").answer_open("/x/2IT_A.edi");
    EXPECT_EQ(d.message(" Inizio il controllo ?", MsgButtons::YesNoCancel, MsgIcon::Question, " Controllo call"),
              MsgResult::Yes);
    // The queued text wins over the proposed GENNAIO 2025, which is kept as the detail of the
    // transcript entry.
    EXPECT_EQ(d.input(" Scrivi il mese", "Mese e anno Contest Zenta ", "GENNAIO 2025"), "GENNAIO 2024");
    EXPECT_EQ(d.input("p", "t", ""), std::nullopt);  // cancelled
    EXPECT_EQ(d.input("p", "t", ""), std::optional<std::string>(""));  // an empty answer is not a cancel
    ui::FileDialogOptions o;
    o.title = "C:\\x";
    o.filter = "fileedi (*.edi)|*.edi";
    EXPECT_EQ(d.open_file(o), "/x/2IT_A.edi");
    // A beep takes no answer but is recorded, so five answers give six transcript entries.
    d.beep();
    EXPECT_TRUE(d.all_answered());
    // Fatal, since the checks below index up to entry 5.
    ASSERT_EQ(d.transcript().size(), 6u);
    const auto& first = d.transcript()[0];
    EXPECT_EQ(first.kind, ui::DialogKind::Message);
    EXPECT_EQ(first.text, " Inizio il controllo ?");
    EXPECT_EQ(first.title, " Controllo call");
    EXPECT_EQ(first.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(first.icon, MsgIcon::Question);
    EXPECT_EQ(d.transcript()[1].detail, "GENNAIO 2025");
    EXPECT_EQ(d.transcript()[5].kind, ui::DialogKind::Beep);
    EXPECT_EQ(d.beeps(), 1);
}

TEST(ScriptedDialogsTest, KeepsCarriageReturnsOfMultiLineMessages) {
    ui::ScriptedDialogs d;
    const std::string text = " Attenzione, nella cartella del programma,\r (03 Log da inserire), NON ci sono log da inserire.";
    // Queues an expected text together with the default answer, which an Ok box accepts.
    d.expect_message(text);
    d.message(text, MsgButtons::Ok, MsgIcon::None, {});
    EXPECT_EQ(d.messages(), (std::vector<std::string>{text}));
    EXPECT_TRUE(d.all_answered());
}

TEST(ScriptedDialogsTest, UnexpectedDialogsThrowWithTheirText) {
    // Lambdas without captures convert to plain function pointers, so each row can hold its own
    // way to queue and to show.
    struct Case {
        const char* name;
        void (*queue)(ui::ScriptedDialogs&);
        void (*show)(ui::ScriptedDialogs&);
    };
    const Case cases[] = {
        {"nothing queued", [](ui::ScriptedDialogs&) {},
         [](ui::ScriptedDialogs& d) { d.message(" programma\rterminato ", MsgButtons::Ok, MsgIcon::Critical, {}); }},
        {"another kind", [](ui::ScriptedDialogs& d) { d.answer_input("x"); },
         [](ui::ScriptedDialogs& d) { d.message(" programma\rterminato ", MsgButtons::Ok, MsgIcon::Critical, {}); }},
        {"another text", [](ui::ScriptedDialogs& d) { d.expect_message("other"); },
         [](ui::ScriptedDialogs& d) { d.message(" programma\rterminato ", MsgButtons::Ok, MsgIcon::Critical, {}); }},
        {"answer not a button", [](ui::ScriptedDialogs& d) { d.answer_message(MsgResult::Yes); },
         [](ui::ScriptedDialogs& d) { d.message(" programma\rterminato ", MsgButtons::Ok, MsgIcon::Critical, {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script per row, so the counts of one failure and one entry below belong to that
        // row alone.
        ui::ScriptedDialogs d;
        c.queue(d);
        try {
            c.show(d);
            ADD_FAILURE() << "no throw";
        } catch (const ui::UnexpectedDialog& e) {
            // The carriage return is written as | in the error text, which keeps the message on
            // one line.
            EXPECT_NE(std::string(e.what()).find(" programma|terminato "), std::string::npos) << e.what();
        }
        // This holds even for the row that queued nothing: the failure alone keeps the script from
        // counting as answered.
        EXPECT_FALSE(d.all_answered());
        EXPECT_EQ(d.failures().size(), 1u);
        // The dialog is recorded before or despite the throw, so the transcript still shows what
        // went wrong.
        EXPECT_EQ(d.transcript().size(), 1u);
    }
}

TEST(ScriptedDialogsTest, UnusedAnswersLeaveTheScriptUnfinished) {
    ui::ScriptedDialogs d;
    // Two answers go in and the message takes the first, so the cancelled save is the one pending.
    d.answer_message().cancel_save();
    d.message("a", MsgButtons::Ok, MsgIcon::None, {});
    EXPECT_EQ(d.pending(), 1u);
    EXPECT_FALSE(d.all_answered());
    EXPECT_EQ(d.save_file({}), std::nullopt);
    EXPECT_TRUE(d.all_answered());
}

}  // namespace
