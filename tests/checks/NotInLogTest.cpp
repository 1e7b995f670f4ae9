// NotInLogTest.cpp — the NOT IN LOG search: which QSOs become suspicions, how a partner's miswrite
// explains one, and the texts of both lists.
#include <gtest/gtest.h>

#include "ChecksFixture.h"
#include "checks/NotInLog.h"

namespace {

using checks::Miswrite;
using checks_testing::lib;

TEST(NotInLog, MiswriteTests) {
    struct Case {
        const char* call;
        const char* logged;
        Miswrite expected;
    };
    const Case cases[] = {
        {"QQ1ABC", "QQ1ABD", Miswrite::Wildcard},      // one character wrong
        {"QQ1ABC", "QQ1AC", Miswrite::Wildcard},       // one character missing ("*" stands for it)
        {"QQ1ABC", "QQ1AXBC", Miswrite::Wildcard},     // a character too many ("*" stands for none)
        {"QQ1ABC", "QQ1ABC/P", Miswrite::Characters},   // no pattern fits, but every character is there
        {"QQ1ABC", "QQ1CBA", Miswrite::Characters},    // the same characters in another order
        {"QQ1ABC", "CBA1QXYZ", Miswrite::Characters},  // all of them among others
        {"QQ1ABC", "QQ2XYZ", Miswrite::None},
        {"qq1abc", "QQ1ABD", Miswrite::None},          // case counts
        {"QQ1ABCDE/P", "P/EDCBA1QQ", Miswrite::Characters},  // ten characters: still tested
        {"QQ1ABCDEF/P", "P/FEDCBA1QQ", Miswrite::None},      // eleven: never by the characters
        {"QQ1ABCDEF/P", "QQ1ABCDEF/X", Miswrite::Wildcard},  // but the wildcard test holds for any length
    };
    for (const Case& c : cases) EXPECT_EQ(checks::miswrite_of(c.call, c.logged), c.expected) << c.call << " / " << c.logged;
}

// The station QQ1ABC at JN45AA worked four stations; what their logs hold decides each row.
class NotInLogSearch : public ::testing::Test {
protected:
    std::vector<std::string> own = {
        lib("QQ1ABC", "QQ2AAA", "JN55AA", "120"),      // confirmed by QQ2AAA
        lib("QQ1ABC", "QQ3BBB", "JN66AA", "345"),      // QQ3BBB's log lacks it
        lib("QQ1ABC", "QQ4CCCCCCCCC", "JN77AA", "99"), // an entrant with a long call whose log wrote QQ1ABD
        lib("QQ1ABC", "QQ5DDD", "JN88AA", "1000"),     // not an entrant
        lib("QQ1ABC", "QQ6EEE", "JN99AA", "12"),       // its log holds QQ1CBA in JN45AA
    };
    std::vector<std::string> others = {
        lib("QQ2AAA", "QQ1ABC", "JN45AA"), lib("QQ3BBB", "QQ9ZZZ", "JN45AA"), lib("QQ3BBB", "QQ1ABD", "JN46AA"),
        lib("QQ4CCCCCCCCC", "QQ7XYZ", "JN45AA"), lib("QQ4CCCCCCCCC", "QQ1ABD", "JN45AA"), lib("QQ6EEE", "QQ1CBA", "JN45AA"),
    };
    std::vector<std::string> entrants = {checks_testing::entrant("QQ2AAA", "JN55AA"), checks_testing::entrant("QQ3BBB", "JN66AA"),
                                         checks_testing::entrant("QQ4CCCCCCCCC", "JN77AA"), checks_testing::entrant("QQ6EEE", "JN99AA"),
                                         checks_testing::entrant("QQ5DDD", "JN88AA", "3IT")};
    // The total library: owner, worked call, locator, a blank, the category, a blank, the points.
    std::vector<std::string> total() const {
        std::vector<std::string> lines;
        for (const std::string& l : others) lines.push_back(l.substr(0, 30) + " 2IT 100");
        lines.push_back(base::pad_or_cut("QQ3BBB", 12) + base::pad_or_cut("QQ1ABC", 12) + "JN45AA 3IT 100");  // another category
        return lines;
    }
    std::vector<checks::NilSuggestion> search(bool hide_explained) {
        return checks::find_not_in_log(checks::examined_qsos(own), checks::other_qsos(others), entrants, total(),
                                       {"QQ1ABC", "JN45AA", "2IT", hide_explained});
    }
};

TEST_F(NotInLogSearch, RowsAndExplanations) {
    const auto found = search(false);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].row, "QQ3BBB      345   NOT in log");
    EXPECT_FALSE(found[0].explained);
    EXPECT_EQ(found[0].explanation, "Nel log di QQ3BBB  non risulta il qso con QQ1ABC.  Visualizza il log e confronta con l' orario.");
    EXPECT_EQ(found[1].row, "QQ4CCCCCCCCC99    NO errore di questo log.");
    EXPECT_TRUE(found[1].explained);
    EXPECT_EQ(found[1].explanation, "QQ4CCCCCCCHa scritto  QQ1ABD  al posto di  QQ1ABC" + base::ansi("   L' errore è di ") + "QQ4CCCCCCCCC");
    EXPECT_EQ(found[2].row, "QQ6EEE      12    NO errore di questo log.");
    EXPECT_EQ(found[2].explanation, "QQ6EEE    ha scritto  QQ1CBA  al posto di  QQ1ABC" + base::ansi("   L' errore è di ") + "QQ6EEE");
    // The columns the decisions read: the partner in 1-12, the distance in 13-16.
    EXPECT_EQ(found[0].row.substr(12, 4), "345 ");
}

TEST_F(NotInLogSearch, Opz5HidesTheExplainedOnes) {
    const auto found = search(true);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_FALSE(found[0].hidden);
    EXPECT_EQ(found[0].row, "QQ3BBB      345   NOT in log");
    EXPECT_TRUE(found[1].hidden);
    EXPECT_TRUE(found[2].hidden);
    EXPECT_FALSE(search(false)[1].hidden);
}

TEST_F(NotInLogSearch, ALongPartnerCallIsCutInTheNotInLogLine) {
    others.erase(others.begin() + 4);  // QQ4CCCCCCCCC's QSO in the station's locator goes
    const auto found = search(false);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].row, "QQ4CCCCCCCCC99    NOT in log");
    EXPECT_EQ(found[1].explanation, "Nel log di QQ4CCCCCnon risulta il qso con QQ1ABC.  Visualizza il log e confronta con l' orario.");
}

TEST_F(NotInLogSearch, NothingToSuspect) {
    own = {own[0], own[3]};
    EXPECT_TRUE(search(false).empty());
    EXPECT_TRUE(checks::find_not_in_log({}, {}, entrants, total(), {"QQ1ABC", "JN45AA", "2IT", false}).empty());
}

}  // namespace
