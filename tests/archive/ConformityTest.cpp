// ConformityTest.cpp — the check of a supplied rows file against the real table's description.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ConformingRows.h"
#include "archive/ConfirmedCallDatabase.h"
#include "archive/Conformity.h"

namespace {

using archive::kCallWidth;
using archive::kRecordLength;

// Puts each finding on its own line, both for the message of a failed test and as the text
// EachDepartureIsReported searches. No findings give an empty string.
std::string joined(const std::vector<std::string>& findings) {
    std::string s;
    for (const auto& f : findings) s += f + "\n";
    return s;
}

class ConformityTest : public ::testing::Test {
protected:
    // Built once for the suite: the made-up table that passes the check.
    static const std::string& conforming() {
        // Filled on the first call and shared by the later ones, so a test that alters rows has to
        // work on a copy.
        static const std::string rows = archive_test::conforming_rows();
        return rows;
    }

    // Slots count from 1 and bytes from 0: slot 501 starts at byte 500 * 18 = 9000.
    static std::string row(const std::string& rows, std::size_t slot) {
        return rows.substr((slot - 1) * kRecordLength, kRecordLength);
    }
    static void set_row(std::string& rows, std::size_t slot, std::string text) {
        // Padding or cutting to the record length keeps the block's size, so the rows of later
        // slots do not shift. An empty text becomes a row of 18 blanks.
        text.resize(kRecordLength, ' ');
        rows.replace((slot - 1) * kRecordLength, kRecordLength, text);
    }
};

TEST_F(ConformityTest, ATableThatMatchesTheDescriptionHasNoFinding) {
    const auto findings = archive::conformity_findings(archive::RowBlock(conforming()));
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

// One way to spoil the conforming table: a label for the failure message, a change made in place,
// and the text the check must then report.
struct Departure {
    const char* what;
    std::function<void(std::string&)> change;
    const char* finding;
};

TEST_F(ConformityTest, EachDepartureIsReported) {
    // Two of the cases fill a slot with the record before it, its 18th character set to "Z": a
    // locator JN45AA becomes JN45AZ, so the new record still sorts above the one it was taken
    // from.
    const Departure cases[] = {
        {"a fifth blank row", [](std::string& r) { set_row(r, 100, ""); },
         "a record of 18 blanks where a call is expected: slot 100"},
        {"a blank slot filled", [](std::string& r) { set_row(r, 16754, row(r, 16753).substr(0, 17) + "Z"); },
         "a record of 18 blanks expected: slot 16754"},
        {"two rows swapped",
         [](std::string& r) {
             // The copy is needed because the next line overwrites slot 500 before its old row
             // goes to 501.
             const std::string a = row(r, 500);
             set_row(r, 500, row(r, 501));
             set_row(r, 501, a);
         },
         "not above the record of the slot before, as the order requires: slot 501"},
        {"a row repeated", [](std::string& r) { set_row(r, 22000, row(r, 21999)); },
         "not above the record of the slot before, as the order requires: slot 22000"},
        {"no brace at 19066", [](std::string& r) { set_row(r, 19066, row(r, 19065).substr(0, 17) + "Z"); },
         "slot 19066: its call does not hold \"{\""},
        {"a lower-case letter", [](std::string& r) { r[(7000 - 1) * kRecordLength + 17] = 'a'; },
         "holds a lower-case letter: slot 7000"},
        {"column 12 used", [](std::string& r) { r[(9000 - 1) * kRecordLength + kCallWidth - 1] = 'Z'; },
         "column 12 is not blank: slot 9000"},
        {"a hyphen in the first half", [](std::string& r) { r[(40 - 1) * kRecordLength + 5] = '-'; },
         "the call holds a character other than A-Z, 0-9 and \"/\": slot 40"},
        {"a last call of another prefix", [](std::string& r) { set_row(r, 27034, "ZZ9ZZZ      KG43AA"); },
         "slot 27034: the call does not begin with \"ZS6\""},
        {"a suffix changed", [](std::string& r) {
             // The loop has no bound of its own; it ends at the first match, which exists because
             // the second half of the conforming table is built with 635 "/P" calls. The blank in
             // the pattern makes sure that "/P" ends the call.
             for (std::size_t slot = 15001;; ++slot)
                 if (row(r, slot).find("/P ") != std::string::npos) {
                     std::string t = row(r, slot);
                     t[t.find("/P ") + 1] = 'M';
                     set_row(r, slot, t);
                     return;
                 }
         },
         "slots 15001 to 27034, calls ending in \"/P\": 635 expected, 634 found"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that departures do not add up.
        std::string rows = conforming();
        c.change(rows);
        const std::string findings = joined(archive::conformity_findings(archive::RowBlock(rows)));
        // Looks for the text among the findings instead of comparing them whole, since one change
        // may depart from the description in several ways.
        EXPECT_NE(findings.find(c.finding), std::string::npos) << c.what << ":\n" << findings;
    }
}

TEST_F(ConformityTest, TheShippedBlankTableDoesNotPassForTheRealOne) {
    // A block of the right size, so it is the content that has to be found wrong.
    const std::string blank(archive::kRowBlockSize, ' ');
    EXPECT_FALSE(archive::conformity_findings(archive::RowBlock(blank)).empty());
}

// Runs only when the build compiles in a real rows file: the loaded table must match.
TEST(RealRows, TheConfiguredRowsFileMatchesTheDescription) {
#ifndef ORVIK_ARCHIVE_ROWS_SUPPLIED
    GTEST_SKIP() << "no real rows file configured (cmake -DORVIK_ARCHIVE_ROWS=<file>)";
#else
    auto table = std::make_unique<archive::ConfirmedCallTable>();
    archive::load_all(*table);
    std::string rows;
    // Starts at slot 1 because load_all leaves slot 0 without a value; the 27034 rows in slot
    // order make up the block that RowBlock takes.
    for (std::size_t slot = 1; slot <= archive::kLastSlot; ++slot) rows += (*table)[slot];
    const auto findings = archive::conformity_findings(archive::RowBlock(rows));
    EXPECT_TRUE(findings.empty()) << joined(findings);
#endif
}

}  // namespace
