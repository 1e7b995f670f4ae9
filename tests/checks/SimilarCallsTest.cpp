// SimilarCallsTest.cpp — the analysis of a unique call: locator and call shape, the similar-call
// cascade, what the other logs and the entrants hold, the archive hints, the built-in look-up and
// the probable correct call.
#include <gtest/gtest.h>

#include <memory>

#include "ChecksFixture.h"
#include "archive/ConfirmedCallDatabase.h"
#include "base/RunError.h"
#include "checks/Lookups.h"
#include "checks/SimilarCalls.h"

namespace {

using checks::CheckQso;
using checks_testing::entrant;
using checks_testing::lib;
using Rows = std::vector<std::string>;

// A call-archive record: call 12, locator 6, 16 further characters.
std::string book(std::string_view call, std::string_view locator) {
    return base::pad_or_cut(call, 12) + std::string(locator) + "240121 P  2IT   ";
}

TEST(SimilarCalls, LocatorSyntax) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"JN45AB", true}, {"jn45ab", true},  {"RR99XX", true},   {"JN45", false},   {"JS45AB", false},
        {"JN45AY", false}, {"JN4OAB", false}, {"JN45AB1", false}, {"", false},
    };
    for (const auto& [locator, ok] : cases) EXPECT_EQ(checks::locator_syntax_ok(locator), ok) << locator;
}

TEST(SimilarCalls, BaseCallOfACallWithSlashes) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"I/QQ1ABC", "QQ1ABC"},               // one "/" at 2: the part after it
        {"DL1/QQ1ABC", "QQ1ABC"},             // at 4
        {"QQ1A/P", "QQ1A"},                   // at 5: the part before it
        {"QQ1ABC/P", "QQ1ABC"},
        {"I/ABCDEFGHIJKLMN", "ABCDEFGHIJKL"}, // at most 12 characters after it
        {"I/QQ1ABC/P", "QQ1ABC"},             // two: the part between them
        {"I/QQ1ABC/P/M", std::nullopt},       // three
        {"QQ1ABC", std::nullopt},
    };
    for (const auto& [call, expected] : cases) EXPECT_EQ(checks::base_call_of(call), expected) << call;
}

TEST(SimilarCalls, DigitWarningsOfAnItalianCall) {
    using W = checks::DigitWarning;
    const std::optional<W> none;
    const std::vector<std::pair<std::string, std::optional<W>>> cases = {
        {"I12ABC", W{" Troppi numeri controlla lo ZERO (0) con lettera O", 12, 550, 3840, 7935,
                     " Troppi numeri, controlla lo ZERO(0) con lettera 'O'"}},
        {"IABC", W{"! ATTENZIONE ! MANCA IL NUMERO NEL CALL", 14, 550, 3840, 7935, "  controlla lo ZERO(0) con lettera 'O'"}},
        {"I1ABC/P", W{" ! ATTENZIONE !  CALL senza numero", 14, 550, 4340, 6935, std::nullopt}},
        {"I1AB2/3", W{" ! ATTENZIONE !  troppi numeri 1 2 3 ", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt}},
        {"I1ABC", none},
        {"IABC/P", none},
        {"I1ABC/2", none},
        {"QQ12ABC", none},
        {"DL0ABC/P", none},
    };
    for (const auto& [call, expected] : cases) {
        SCOPED_TRACE(call);
        const auto got = checks::digit_warning(call);
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (!got) continue;
        EXPECT_EQ(got->text, expected->text);
        EXPECT_EQ(got->font_size, expected->font_size);
        EXPECT_EQ(got->height, expected->height);
        EXPECT_EQ(got->left, expected->left);
        EXPECT_EQ(got->width, expected->width);
        EXPECT_EQ(got->message, expected->message);
    }
}

// The cascade for the unique call QQ2XYZ worked in JN55AA (K1A for the short call).
struct CascadeCase {
    const char* name;
    std::string call;
    Rows others;          // "CALL LOCATOR" of the other logs' QSOs, in library order
    int stage;
    std::vector<int> hits;  // the indexes of the QSOs listed
};

TEST(SimilarCalls, CascadeStopsAtTheFirstStageWithHits) {
    const std::vector<CascadeCase> cases = {
        {"stage 1, whatever the locator", "QQ2XYZ", {"QQ2AYZ JN55AA", "QQ2XYZ/P JN11AA", "I/QQ2XYZ JN55AA"}, 1, {1, 2}},
        {"stage 2, same locator only", "QQ2XYZ", {"QQ3AYZ JN11AA", "KK1XYZ JN55AA", "QQ3AYZ JN55AA"}, 2, {2}},
        {"stage 3, same locator only", "QQ2XYZ", {"KK2XYZ JN11AA", "KK1XYZ JN55AA"}, 3, {1}},
        {"stage 4, any locator", "QQ2XYZ", {"KQ2XAB JN55AA", "KK2XYZ JN11AA", "KK3XYZ JN22AA"}, 4, {1, 2}},
        {"stage 5, same locator only", "QQ2XYZ", {"KQ2XAB JN11AA", "KQ2XAB JN55AA"}, 5, {1}},
        {"nothing similar", "QQ2XYZ", {"QQ3ABC JN55AA", "KQ2XAB JN11AA"}, 0, {}},
        {"a short call takes what it has", "K1A", {"QQ1AZ JN55AA"}, 5, {0}},
    };
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rows lines;
        for (const std::string& o : c.others)
            lines.push_back(lib("QQ9OTHER", o.substr(0, o.find(' ')), o.substr(o.find(' ') + 1), "1234567"));
        const auto result = checks::similar_call_cascade(checks::other_qsos(lines), c.call, "JN55AA");
        Rows expected;
        for (int i : c.hits) expected.push_back(lines[i].substr(0, 36));
        if (c.stage == 1) expected.emplace_back("------------------------------------------>");
        EXPECT_EQ(result.stage, c.stage);
        EXPECT_EQ(result.rows, expected);
    }
}

TEST(SimilarCalls, SameLocatorRowsAndPresences) {
    const Rows lines = {lib("QQ9OTHERXXYY", "QQ2AYZ", "JN55AA"), lib("QQ8B", "QQ2XYZ", "JN11AA"),
                        lib("QQ7C", "QQ2XYZ", "JN55AA")};
    const auto others = checks::other_qsos(lines);
    EXPECT_EQ(checks::same_locator_rows(others, "JN55AA"),
              (Rows{"JN55AA    QQ2AYZ      QQ9OTHERXX *", "JN55AA    QQ2XYZ      QQ7C       *"}));
    EXPECT_EQ(checks::same_locator_row(lines[1], false), "JN11AA    QQ2XYZ      QQ8B      ");
    EXPECT_EQ(checks::count_presences(others, "QQ2XYZ      "), 2);
    EXPECT_EQ(checks::count_presences(others, "QQ2XY"), 0);
}

TEST(SimilarCalls, OtherCategoryRowsFromTheSecondToTheNinthOccurrence) {
    // Eleven occurrences of QQ2XYZ, told apart by their locators JN00AA..JN10AA.
    Rows total;
    const std::vector<std::string> categories = {"5IT", "2IT", "3IT", "3IT", "3IT", "3IT", "3IT", "3IT", "3IT", "3IT", "5IT"};
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const std::string locator = "JN" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "AA";
        total.push_back(lib("QQ9OTH", "QQ2XYZ", locator, categories[i]));
        total.push_back(lib("QQ9OTH", "QQ2XYZA", locator, "5IT"));
    }
    const auto hits = checks::other_category_rows(total, "QQ2XYZ", "2IT");
    EXPECT_TRUE(hits.present_in_other_bands);
    Rows expected;
    for (int i = 2; i <= 8; ++i) expected.push_back("JN0" + std::to_string(i) + "AA    QQ2XYZ      3IT");
    EXPECT_EQ(hits.rows, expected);

    const auto once = checks::other_category_rows({lib("QQ9OTH", "QQ2XYZ", "JN00AA", "5IT")}, "QQ2XYZ", "2IT");
    EXPECT_FALSE(once.present_in_other_bands);
    EXPECT_TRUE(once.rows.empty());
}

TEST(SimilarCalls, EntrantHintOfTheCategory) {
    const Rows entrants = {entrant("QQ2XYZ", "JN55AA"), entrant("QQ2XYZA", "JN55BB"), entrant("QQ2XYZB", "JN55CC", "3IT"),
                           entrant("I/QQ5ABC", "JN66AA"), entrant("QQ7A/B/C/D", "JN77AA")};
    struct Case {
        std::string call;
        std::string caption;
        bool tall;
    };
    const std::vector<Case> cases = {
        {"QQ2XYZ", " CALL PARTECIPANTE:   QQ2XYZA     JN55BB", false},     // the last of the category wins
        {"QQ2XYZ/P", "Partecipante:   QQ2XYZA     JN55BB       2IT", true},  // by the base part
        {"QQ3NONE", "", false},
        {"QQ3NONE/P", "", false},
        {"QQ7A/B/C/D", "", false},  // three "/": no base part, the plain hint is emptied
        {"I/", "", false},          // an empty base part names nobody
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const auto hint = checks::entrant_hint(entrants, c.call, "2IT");
        EXPECT_EQ(hint.caption, c.caption);
        EXPECT_EQ(hint.tall, c.tall);
    }
    EXPECT_EQ(checks::category_entrants_with_call(entrants, "QQ2XYZ", "2IT"), (Rows{entrants[0]}));
    EXPECT_TRUE(checks::category_entrants_with_call(entrants, "QQ2XYZB", "2IT").empty());
}

TEST(SimilarCalls, ArchiveHintsAndEntrantCaption) {
    const Rows archive = {book("KK5XYZ/P", "JN11AA"), book("KK5XYZ", "JN22AA"), book("QQ2XYZ/P", "JN55AB"),
                          book("QQ2XYZ", "JN55AA"), book("KK5ABC", "JN33AA")};
    const auto hints = checks::archive_hints(archive, "QQ2XYZ");
    EXPECT_EQ(hints.rows, (Rows{archive[2] + " <-- Book", archive[1] + " <-- Book", archive[3] + " <-- Book"}));
    EXPECT_TRUE(hints.in_archive);
    EXPECT_EQ(checks::call_search_rows(archive, "QQ2XYZ"),
              (Rows{" Ricerca di call che contengono 'XYZ'", " --------------------------------------", archive[2],
                    archive[1], archive[3]}));

    const auto look_alike_only = checks::archive_hints({archive[1]}, "QQ2XYZ");
    EXPECT_EQ(look_alike_only.rows, (Rows{archive[1] + " <-- Book"}));
    EXPECT_FALSE(look_alike_only.in_archive);
    const auto empty = checks::archive_hints({}, "QQ2XYZ");
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_FALSE(empty.in_archive);

    const Rows entrants = {entrant("QQ1AAA", "JN11AA"), entrant("QQ2XYZ", "JN55AA", "3IT"), entrant("QQ2XYZ/P", "JN55BB")};
    EXPECT_EQ(checks::archive_entrant_caption(entrants, "QQ2XYZ"), "Nel proprio log : QQ2XYZ      ha dichiarato  JN55AA");
    EXPECT_EQ(checks::archive_entrant_caption(entrants, "QQ3NONE"), "");
}

TEST(SimilarCalls, SameSquareRows) {
    const Rows total = {lib("QQ2AAA", "KK9ZZZ", "JN55BC"),  // the owner shares the two characters
                        lib("KK1AAA", "QQ2XYZ", "JN55AA"),  // the station's own line takes part too
                        lib("KK1AAA", "QQ2XYZ", "JN56AA"),  // another square
                        lib("KK1AAA", "KK2XYZ", "JN55AA"),  // no "QQ"
                        lib("KK1AAA", "QQ2XYZ", "JN55AA")};
    EXPECT_EQ(checks::same_square_rows(total, "QQ", "JN55"),
              (Rows{"JN55BC    KK9ZZZ      QQ2AAA    ", "JN55AA    QQ2XYZ      KK1AAA    ",
                    "JN55AA    QQ2XYZ      KK1AAA    "}));
}

class IaruLookup : public ::testing::Test {
protected:
    std::unique_ptr<archive::ConfirmedCallTable> table = std::make_unique<archive::ConfirmedCallTable>();
    const std::string title = "  DATI NON CONFERMATI DAL DATABASE IARU ";
    const std::string no_archive_match = "  NESSUN RISCONTRO con il call -> QQ2XYZ";
    Rows no_archive_rows() const {
        return {std::string(46, '='), "         Archivio con dati confermati ", " ", no_archive_match, " "};
    }
};

TEST_F(IaruLookup, BuiltInRecordsOfTheLocatorAndBothArchiveSections) {
    table->store(3, "QQ2ABC      JN55AA");
    table->store(5, "QQ1UND      JN55AA");  // the station under check
    table->store(7, "QQ4DEF      JN66BB");
    table->store(20, "QQ1UNDERCHECJN55AA");  // another station, the same on its first 10 characters
    const Rows archive = {book("QQ2XYZ", "JN55AA"), book("KK2XYZ/P", "JN11AA"), book("KK5XYZ/P", "JN11AA"),
                          book("QQ7ABC", "JN55AA"), book("KK5XYZ", "JN22AA"), book("QQ8ABC", "JN11AA")};
    Rows expected = {title, " ", "QQ2ABC      JN55AA    <-- QSO Unico", "QQ1UNDERCHECJN55AA    <-- QSO Unico",
                     std::string(44, '='), " Ricerca call con 'XYZ' con dati confermati", " ",
                     archive[0], archive[1], archive[4],
                     std::string(44, '='), " Ricerca call in JN55AA con dati confermati", " ",
                     archive[0], archive[3]};
    EXPECT_EQ(checks::iaru_lookup_rows(*table, archive, "QQ2XYZ", "JN55AA", "QQ1UND"), expected);

    // The station QQ1UNDERCHEC: its own record is listed, its call being longer than 10 characters.
    expected = {title, " ", "QQ2ABC      JN55AA    <-- QSO Unico", "QQ1UND      JN55AA    <-- QSO Unico",
                "QQ1UNDERCHECJN55AA    <-- QSO Unico"};
    const Rows none = no_archive_rows();
    expected.insert(expected.end(), none.begin(), none.end());
    EXPECT_EQ(checks::iaru_lookup_rows(*table, {}, "QQ2XYZ", "JN55AA", "QQ1UNDERCHEC"), expected);
}

TEST_F(IaruLookup, NothingKnownInTheLocator) {
    table->store(3, "QQ2ABC      JN55AA");
    Rows expected = {title, " ", "         Nessun riscontro"};
    const Rows none = no_archive_rows();
    expected.insert(expected.end(), none.begin(), none.end());
    EXPECT_EQ(checks::iaru_lookup_rows(*table, {book("QQ8ABC", "JN99ZZ")}, "QQ2XYZ", "JN99ZZ", "QQ1UND"), expected);
    // An empty table (no slot holds a record) gives the same, whatever the locator.
    const auto empty = std::make_unique<archive::ConfirmedCallTable>();
    EXPECT_EQ(checks::iaru_lookup_rows(*empty, {}, "QQ2XYZ", "JN55AA", "QQ1UND"), expected);
}

TEST(SimilarCalls, SameLocatorLinesAndTheirLimit) {
    const Rows split = {lib("QQ1A", "QQ2XYZ", "JN55AA"), lib("QQ1B", "QQ2XYZ", "JN55AB"), lib("QQ1C", "KK2XYZ", "JN55AA")};
    EXPECT_EQ(checks::same_locator_lines(split, "JN55AA"), (Rows{split[0], split[2]}));

    Rows many(10000, split[0]);
    EXPECT_EQ(checks::same_locator_lines(many, "JN55AA").size(), 10000u);
    many.push_back(split[2]);
    try {
        checks::same_locator_lines(many, "JN55AA");
        FAIL() << "no error past 10000 lines";
    } catch (const base::RunError& e) {
        EXPECT_EQ(e.number(), base::kSubscriptOutOfRange);
    }
}

TEST(SimilarCalls, WildcardStandsForAnyRunAtOnePosition) {
    struct Case {
        std::string call;
        std::string unique;
        std::size_t k;
        bool match;
    };
    const std::vector<Case> cases = {
        {"QQ2AYZ", "QQ2XYZ", 4, true},   {"QQ2YZ", "QQ2XYZ", 4, true},  {"QQ2ABCYZ", "QQ2XYZ", 4, true},
        {"QQ2XYZ", "QQ2XYZ", 1, true},   {"Q2XYZ", "QQ2XYZ", 1, true},  {"QQ2XYA", "QQ2XYZ", 6, true},
        {"QQ2AYZ", "QQ2XYZ", 3, false},  {"QQ", "QQQ", 2, true},        {"Q", "QQQ", 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checks::matches_with_wildcard(c.call, c.unique, c.k), c.match) << c.call << " " << c.unique << " " << c.k;
}

TEST(SimilarCalls, ProbableCallIsTheFirstLineMatchingAnyPattern) {
    struct Case {
        const char* name;
        std::string unique;
        Rows calls;  // worked calls of the same-locator lines, in order
        std::optional<std::string> proposal;
    };
    const std::vector<Case> cases = {
        {"one wrong character", "QQ2XAZ", {"KK1ABC", "QQ2XYZ"}, "QQ2XYZ"},
        {"wrong first character", "XQ2XYZ", {"QQ2XYZ"}, "QQ2XYZ"},
        {"a missing character", "QQXYZ", {"QQ2XYZ"}, "QQ2XYZ"},
        {"a missing last character", "QQ2XY", {"QQ2XYZ"}, "QQ2XYZ"},
        {"an extra character", "QQ2XXYZ", {"QQ2XYZ"}, "QQ2XYZ"},
        {"two candidates: the first line wins", "QQ2XYZ", {"QQ2XAZ", "QA2XYZ"}, "QQ2XAZ"},
        {"two wrong characters", "QQ2XYZ", {"QQ3XAZ"}, std::nullopt},
        {"the unique call itself", "QQ2XYZ", {"QQ2XYZ"}, "QQ2XYZ"},
        {"twelve characters", "QQ2XYZABCDEF", {"QQ2XYZABCDEG"}, "QQ2XYZABCDEG"},
        {"no line", "QQ2XYZ", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows lines;
        for (const std::string& call : c.calls) lines.push_back(lib("QQ9OTH", call, "JN55AA"));
        EXPECT_EQ(checks::probable_call(lines, c.unique), c.proposal);
    }
}

}  // namespace
