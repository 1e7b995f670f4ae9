// PartnerLogTest.cpp — the search of a partner's log: the case table, the wildcard pass, the rows.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "checks/PartnerLog.h"

namespace {

// Builds one line of the merged QSO file: the fields of the QSO, a three-character code, a
// locator, and last the call of the log's owner padded to 12 characters. Only the owner, the time
// and the worked call vary, so the outcome of a search turns on these alone.
std::string merged(std::string_view owner, std::string_view time, std::string_view worked) {
    return "240121;" + std::string(time) + ";" + std::string(worked) + ";1;59;001;59;001;;JN45AA;230;;;" + "2IT" + "JN55AA" +
           base::pad_or_cut(owner, 12);
}
std::string similar(char n) { return base::ansi("            Call più simile ") + n; }

// Each case searches a log of one line, so its rows, caption and flags come from a single
// comparison. Where calls are compared place by place, the pattern has '_' at each difference:
// QQ1ABC against QQ1ABD gives QQ1AB_ and 1 error. With two differences, X and Y of QQ1AXY do not
// occur in QQ1ABC, which sets two_absent; A and B of QQ1BAC do occur, in swapped places, which
// sets two_misplaced.
TEST(PartnerLog, CaseTable) {
    struct Case {
        std::string c, w;
        std::vector<std::string> tails;  // class text and pattern of each row
        std::string caption;
        bool single, absent, misplaced;
    };
    for (const Case& k : std::vector<Case>{
             {"QQ1ABC", "QQ1ABC", {" (0 err.) QQ1ABC"}, "  Errori       Call Corretto 0", false, false, false},
             {"QQ1ABC", "QQ1ABC/P", {" (0 err.) QQ1ABC"}, "  Errori       Call Corretto 0", false, false, false},
             {"QQ1ABC", "QQ1ABD", {" (1 err.) QQ1AB_"}, similar('2'), true, false, false},
             {"QQ1AAB", "QQ1ABB", {" (1 err.) QQ1A_B"}, similar('3'), true, false, false},
             {"QQ1ABC", "QQ1AXY", {" (2 err.) QQ1A__"}, similar('4'), false, true, false},
             {"QQ1ABC", "QQ1BAC", {" (2 err.) QQ1__C"}, "", false, false, true},
             {"QQ1ABC", "QQ2ABC", {" (1 err.) QQ_ABC", " (1 err.) QQ_ABC"}, similar('5'), true, false, false},
             {"QQ1ABC", "QQ1AC", {" (1 err.) QQ1AC"}, similar('6'), true, false, false},  // the wildcard pass
             {"QQ1ABC", "QQ7XYZ", {}, "", false, false, false},
             // Short calls never fall in the two-error cases.
             {"QQ1A", "QQ1B", {" (1 err.) QQ1_"}, similar('2'), true, false, false},
             // Calls under check of 11 and 12 characters are compared on their whole length.
             {"QQ1ABCDEFGH", "QQ1ABCDEFGH/P", {" (0 err.) QQ1ABCDEFGH"}, "  Errori       Call Corretto 0", false, false, false},
             {"QQ1ABCDEFGH", "QQ1ABCDEFGX", {" (1 err.) QQ1ABCDEFG_"}, similar('2'), true, false, false},
             // A worked call longer than 12 characters is compared like any other.
             {"QQ1ABC", "QQ1ABCDEFGHIJKLM", {" (0 err.) QQ1ABC"}, "  Errori       Call Corretto 0", false, false, false},
         }) {
        const auto found = checks::search_partner_log({merged("QQ5PAR", "1005", k.w)}, "QQ5PAR", k.c);
        SCOPED_TRACE(k.c + " / " + k.w);
        // The loop below indexes the found rows by the expected ones, so the counts must agree
        // first. A mismatch ends the test here, and the cases after it are not run.
        ASSERT_EQ(found.rows.size(), k.tails.size());
        for (std::size_t i = 0; i < k.tails.size(); ++i) EXPECT_TRUE(base::contains(found.rows[i], k.tails[i])) << found.rows[i];
        // An empty caption in the table accepts a caption that was never set as well as one set to
        // empty text.
        EXPECT_EQ(found.similar_caption.value_or(""), k.caption);
        EXPECT_EQ(found.single_error, k.single);
        EXPECT_EQ(found.two_absent, k.absent);
        EXPECT_EQ(found.two_misplaced, k.misplaced);
    }
}

// The 1002 line matches exactly but belongs to QQ6OTH, so it neither gives a row nor stops the
// search. The exact match at 1003 does stop it: QQ1ABE at 1004, one error away, gets no row.
TEST(PartnerLog, RowLayoutAndTheExactMatchStopsTheReading) {
    const std::vector<std::string> lines = {merged("QQ5PAR", "1001", "QQ1ABD"), merged("QQ6OTH", "1002", "QQ1ABC"),
                                            merged("QQ5PAR", "1003", "QQ1ABC"), merged("QQ5PAR", "1004", "QQ1ABE")};
    const auto found = checks::search_partner_log(lines, "QQ5PAR", "QQ1ABC");
    ASSERT_EQ(found.rows.size(), 2u);
    EXPECT_EQ(found.rows[0], "QQ5PAR 1001;QQ1ABD;1;59;001;59;001;;JN45AA;230;;;2IT (1 err.) QQ1AB_");
    EXPECT_EQ(found.rows[1], "QQ5PAR 1003;QQ1ABC;1;59;001;59;001;;JN45AA;230;;;2IT (0 err.) QQ1ABC");
    // After the time come 40 characters, from the worked call to the code 2IT, then 10 for " (1
    // err.) " and 6 for the pattern.
    EXPECT_EQ(found.rows[0].size(), std::string("QQ5PAR 1001;").size() + 40 + 10 + 6);
    EXPECT_TRUE(checks::search_partner_log(lines, "QQ9NOT", "QQ1ABC").rows.empty());
}

// The partner's call comes back with '/' for the '_' of the row, while the worked call is returned
// as the row has it. A separator or an empty row gives no partner.
TEST(PartnerLog, PartnerOfARow) {
    EXPECT_EQ(checks::partner_of_row("QQ1ABC 240121;1005;QQ5PA_P;1;59").value_or("-"), "QQ5PA/P");
    EXPECT_EQ(checks::worked_call_of_row("QQ1ABC 240121;1005;QQ5PA_P;1;59").value_or("-"), "QQ5PA_P");
    EXPECT_FALSE(checks::partner_of_row("-------------------").has_value());
    EXPECT_FALSE(checks::partner_of_row("").has_value());
    // Unlike a row of the search, this one keeps the date and drops the code.
    EXPECT_EQ(checks::partner_log_row("QQ5PAR", merged("QQ5PAR", "1001", "QQ1ABD")),
              "QQ5PAR 240121;1001;QQ1ABD;1;59;001;59;001;;JN45AA;230;;;");
}

}  // namespace
