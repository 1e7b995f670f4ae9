// ConfirmedCallTableTest.cpp — the table's slots, its checked access and the scan rule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "archive/ConfirmedCallDatabase.h"

namespace {

using archive::ConfirmedCallTable;
using archive::kLastSlot;

// Each test gets a new table, so rows stored by one test cannot reach another. It is held on the
// heap rather than inside the fixture.
class ConfirmedCallTableTest : public ::testing::Test {
protected:
    std::unique_ptr<ConfirmedCallTable> table = std::make_unique<ConfirmedCallTable>();
};

// Turns a refusal into a number that can be compared; 0 means that nothing was thrown. Another
// kind of exception passes through and fails the test.
int error_number(const std::function<void()>& f) {
    try {
        f();
    } catch (const base::RunError& e) {
        return e.number();
    }
    return 0;
}

// ASSERT stops at the first bad slot instead of reporting every one after it. The loop includes
// slot 0 and kLastSlot, both of which may be read.
TEST_F(ConfirmedCallTableTest, EverySlotStartsWithoutValueAndReadsEmpty) {
    for (std::size_t slot = 0; slot <= kLastSlot; ++slot) {
        ASSERT_FALSE(table->has_value(slot)) << slot;
        ASSERT_EQ((*table)[slot], "") << slot;
    }
}

TEST_F(ConfirmedCallTableTest, IndexOutsideTheBoundsIsRefusedWithError9) {
    EXPECT_EQ(error_number([&] { (void)(*table)[kLastSlot + 1]; }), base::kSubscriptOutOfRange);
    EXPECT_EQ(error_number([&] { (void)table->has_value(kLastSlot + 1); }), base::kSubscriptOutOfRange);
    // The row itself is well formed, so the index is the sole reason for the refusal.
    EXPECT_EQ(error_number([&] { table->store(kLastSlot + 1, "IK2ABC      JN45AA"); }),
              base::kSubscriptOutOfRange);
    // -1 turns into the largest std::size_t, so a negative index is caught as one that is too
    // high.
    EXPECT_EQ(error_number([&] { (void)(*table)[static_cast<std::size_t>(-1)]; }), base::kSubscriptOutOfRange);
    // A refused store reaches no other slot.
    EXPECT_FALSE(table->has_value(kLastSlot));
    EXPECT_FALSE(table->has_value(0));
}

// Slot 0 can be read, as an empty text, but storing there gives the same error as an index past
// the end.
TEST_F(ConfirmedCallTableTest, SlotZeroIsNeverWritten) {
    EXPECT_EQ(error_number([&] { table->store(0, "IK2ABC      JN45AA"); }), base::kSubscriptOutOfRange);
    EXPECT_FALSE(table->has_value(0));
    EXPECT_EQ((*table)[0], "");
}

TEST_F(ConfirmedCallTableTest, StoreKeepsItsOwnCopyAndReplaces) {
    std::string row = "IK2ABC      JN45AA";
    table->store(1, row);
    table->store(kLastSlot, row);
    // Changing the caller's string after the store must not show in the table.
    row[0] = 'X';
    EXPECT_EQ((*table)[1], "IK2ABC      JN45AA");
    table->store(1, "IK2ABD      JN45AB");
    EXPECT_EQ((*table)[1], "IK2ABD      JN45AB");
    EXPECT_EQ((*table)[kLastSlot], "IK2ABC      JN45AA");
    EXPECT_FALSE(table->has_value(2));
    // A row has 18 characters, 12 for the call and 6 for the locator. This one has 13, so it is
    // refused with a different error and the slot keeps no value.
    EXPECT_EQ(error_number([&] { table->store(2, "IK2ABC JN45AA"); }), base::kInvalidCall);
    EXPECT_FALSE(table->has_value(2));
}

struct MatchCase {
    const char* text;
    const char* key;
    bool match;
};

// Trailing blanks are cut from the row but not from the key. "JN45 " therefore fails on a row
// ending in "JN45  ", while "IK2ABC " matches where the locator follows the padding.
TEST(RowMatch, SubstringOfTheRowWithoutTrailingBlanks) {
    const MatchCase cases[] = {
        {"IK2ABC      JN45AA", "IK2ABC", true},
        {"IK2ABC/P    JN45AA", "IK2ABC", true},        // a longer call holds the key too
        {"IK2ABC      JN45AA", "JN45AA", true},        // the locator is searched as well
        {"IK2ABC      JN45AA", "ik2abc", false},       // case-sensitive
        {"IK2ABC      JN45AA", "IK2ABC ", true},       // the blank before the locator stays
        {"IK2ABC      JN45  ", "JN45 ", false},        // trailing blanks are gone
        {"IK2ABC            ", "IK2ABC ", false},
        {"DL1 ABC     JO31AA", "DL1 ABC", true},       // an inner blank is plain text
        {"IK2ABC      JN45AA", "", false},             // an empty key never matches
        {"                  ", " ", false},            // nor does a row of blanks
        {"                  ", "", false},
        {"", "IK2ABC", false},                         // nor a slot without value
        {"I?2ABC      JN45??", "??", true},            // "?" and "*" are no wildcards
        {"IK2ABC      JN45AA", "I?2", false},
        {"IK2ABC      JN45AA", "*", false},
        {"SP*9        KO02AA", "P*9", true},
        {"S5-1        JN76AA", "S5-1", true},
        {"OK1{A       JO70AB", "{", true},
        {"A\"B         JN45AA", "\"", true},
        {"IK2\\X       JN45A\\", "\\", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfirmedCallTable::row_matches(c.text, c.key), c.match)
            << '"' << c.text << "\" / \"" << c.key << '"';
}

TEST_F(ConfirmedCallTableTest, ScanListsMatchingSlotsInSlotOrder) {
    // Stored out of order on purpose: the result must follow the slot numbers, not the order of
    // the stores.
    table->store(kLastSlot, "IK2ABC      JN45AC");
    table->store(7, "IK2ABC/P    JN45AB");
    table->store(5, "IK2ABC      JN45AA");
    table->store(6, "                  ");
    table->store(8, "IK2ABD      JN45AA");
    EXPECT_EQ(table->scan("IK2ABC"), (std::vector<std::size_t>{5, 7, kLastSlot}));
    EXPECT_EQ(table->scan("JN45AA"), (std::vector<std::size_t>{5, 8}));
    // A single blank matches the padding between call and locator. Slot 6 is all blanks, so
    // nothing is left of it to search.
    EXPECT_EQ(table->scan(" "), (std::vector<std::size_t>{5, 7, 8, kLastSlot}));   // never slot 6
    EXPECT_TRUE(table->scan("").empty());
    EXPECT_TRUE(table->scan("ik2abc").empty());
}

}  // namespace
