// ToggleNoticeTest.cpp — the 432 MHz notice: its text, and that only orvik432 carries it.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/ToggleNotice432.h"

namespace {
const std::string kNotice = " Non si attiva o disattiva qui. Vai sui controlli.";
}

TEST(ToggleNotice432, ShowsItsNoticeWithOkAloneAndNoTitleOfItsOwn) {
    ui::ScriptedDialogs dialogs;
    dialogs.expect_message(kNotice);
    shell::ShowToggleElsewhereNotice(dialogs);
    ASSERT_EQ(dialogs.transcript().size(), 1u);
    const auto& shown = dialogs.transcript()[0];
    EXPECT_EQ(shown.text.size(), 50u);
    EXPECT_EQ(shown.buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(shown.icon, ui::MsgIcon::None);
    EXPECT_EQ(shown.title, "");  // the dialogs show the program's title for a message without one
}

TEST(ToggleNotice432, OnlyTheProgramOf432CarriesTheText) {
    std::string b144 = testing_support::read_bytes(ORVIK144_BINARY);
    std::string b432 = testing_support::read_bytes(ORVIK432_BINARY);
    ASSERT_FALSE(b144.empty());
    ASSERT_FALSE(b432.empty());
    EXPECT_EQ(b144.find(kNotice), std::string::npos);
    EXPECT_NE(b432.find(kNotice), std::string::npos);
}
