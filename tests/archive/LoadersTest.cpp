// LoadersTest.cpp — the eleven loaders fill their own slices with the compiled-in rows.
//
// The rows are the synthetic rows file of these tests, compiled in by the same generator
// that compiles the program's rows (archive_test::synthetic_rows()).
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "SyntheticRows.h"
#include "archive/ConfirmedCallDatabase.h"

namespace {

using archive::ConfirmedCallTable;
using archive::kLastSlot;
using archive_test::expected_row;

class LoadersTest : public ::testing::Test {
protected:
    std::unique_ptr<ConfirmedCallTable> table = std::make_unique<ConfirmedCallTable>();
    archive::RowBlock rows = archive_test::synthetic_rows();
};

TEST(LoaderSlices, ElevenLoadersInStartUpOrderCoverSlots1To27034) {
    const char* names[] = {"archivio2", "Archivio3", "archivio4", "archivio5",  "archivio6", "archivio7",
                           "archivio8", "arcchivio9", "archivio9", "archivio10", "archivio11"};
    ASSERT_EQ(archive::kLoaders.size(), 11u);
    std::size_t next = 1;
    for (std::size_t i = 0; i < archive::kLoaders.size(); ++i) {
        const auto& l = archive::kLoaders[i];
        EXPECT_EQ(l.name, names[i]);
        EXPECT_EQ(l.first_slot, next) << l.name;
        EXPECT_EQ(l.last_slot - l.first_slot + 1, i == 10 ? 2034u : 2500u) << l.name;
        next = l.last_slot + 1;
    }
    EXPECT_EQ(next, kLastSlot + 1);
}

// Each loader alone: its slice holds its rows, every other slot stays without value.
TEST_F(LoadersTest, EachLoaderFillsItsOwnSliceAndNothingElse) {
    for (const auto& loader : archive::kLoaders) {
        auto fresh = std::make_unique<ConfirmedCallTable>();
        loader.load(*fresh, rows);
        std::size_t wrong = 0, first_wrong = 0;
        for (std::size_t slot = 0; slot <= kLastSlot; ++slot) {
            const bool inside = slot >= loader.first_slot && slot <= loader.last_slot;
            const bool ok = inside ? fresh->has_value(slot) && (*fresh)[slot] == expected_row(slot)
                                   : !fresh->has_value(slot);
            if (!ok && wrong++ == 0) first_wrong = slot;
        }
        EXPECT_EQ(wrong, 0u) << loader.name << ", first wrong slot " << first_wrong;
    }
}

TEST_F(LoadersTest, LoadAllFillsSlots1To27034AndLeavesSlot0) {
    archive::load_all(*table, rows);
    EXPECT_FALSE(table->has_value(0));
    EXPECT_EQ((*table)[0], "");
    std::size_t wrong = 0, first_wrong = 0;
    for (std::size_t slot = 1; slot <= kLastSlot; ++slot) {
        const std::string_view row = (*table)[slot];
        if ((row.size() != archive::kRecordLength || row != expected_row(slot)) && wrong++ == 0) first_wrong = slot;
    }
    EXPECT_EQ(wrong, 0u) << "first wrong slot " << first_wrong;
}

TEST_F(LoadersTest, RowsAreKeptByteForByte) {
    archive::load_all(*table, rows);
    using namespace std::string_view_literals;
    EXPECT_EQ((*table)[1], "A\"B         JN45AA"sv);
    EXPECT_EQ((*table)[2500], "IK2\\X       JN45A\\"sv);
    EXPECT_EQ((*table)[2501], "I?\?=X       JN45?\?"sv);
    EXPECT_EQ((*table)[3], "                  "sv);           // written as 18 blanks
    EXPECT_EQ((*table)[5000], "DL1 ABC     JO31AA"sv);
    EXPECT_EQ((*table)[15000], "OK1{A       JO70AB"sv);
    EXPECT_EQ((*table)[15001], "SP*9        KO02AA"sv);
    EXPECT_EQ((*table)[15194], "                  "sv);           // written as an empty line
    EXPECT_EQ((*table)[17500], "S5-1        JN76AA"sv);
    EXPECT_EQ((*table)[17501], "//C/*X*/    JN45AA"sv);
    EXPECT_EQ((*table)[20000], "NUL\0IN\r\t    JN45\xE8\xFF"sv);
    EXPECT_EQ((*table)[27034], "ZS6ZZZ      KG43AY"sv);
}

TEST_F(LoadersTest, ALoaderRunAgainStoresTheSameRowsAgain) {
    archive::load_all(*table, rows);
    table->store(17501, "XX0XX       AA00AA");
    table->store(20001, "XX0XX       AA00AA");
    archive::arcchivio9(*table, rows);
    EXPECT_EQ((*table)[17501], expected_row(17501));
    EXPECT_EQ((*table)[20001], "XX0XX       AA00AA");   // archivio9's slice, not arcchivio9's
    archive::archivio9(*table, rows);
    EXPECT_EQ((*table)[20001], expected_row(20001));
}

TEST_F(LoadersTest, ScanFindsOddRowsAsPlainTextAndNeverBlankRows) {
    archive::load_all(*table, rows);
    using V = std::vector<std::size_t>;
    EXPECT_EQ(table->scan("\""), V{1});
    EXPECT_EQ(table->scan("\\"), V{2500});
    EXPECT_EQ(table->scan("?"), V{2501});
    EXPECT_EQ(table->scan("{"), V{15000});
    EXPECT_EQ(table->scan("*"), (V{15001, 17501}));
    EXPECT_EQ(table->scan("S5-1"), V{17500});
    EXPECT_EQ(table->scan("DL1 ABC"), V{5000});
    EXPECT_EQ(table->scan("KG43AY"), V{27034});
    // A call with several locators across a slice boundary: all its rows, in slot order.
    EXPECT_EQ(table->scan("IZ5MUL"), (V{12499, 12500, 12501, 12502}));
    // Calls of the slice of arcchivio9 are found like any other.
    EXPECT_EQ(table->scan("T18000"), V{18000});
    // Whatever is searched, a row of blanks is never listed.
    for (const char* key : {" ", "  ", "                  "}) {
        for (std::size_t slot : table->scan(key)) EXPECT_FALSE(archive_test::is_blank_slot(slot)) << slot;
    }
}

// The start-up path: load_all on the program's table with the compiled-in rows.
TEST(StartUpLoad, FillsTheProgramTableInNegligibleTime) {
    const auto start = std::chrono::steady_clock::now();
    archive::load_all();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    std::cout << "load_all of the program's table: " << ms << " ms\n";
    ::testing::Test::RecordProperty("load_all_ms", std::to_string(ms));
    EXPECT_FALSE(archive::ConfirmedCallDatabase.has_value(0));
    for (std::size_t slot = 1; slot <= kLastSlot; ++slot)
        ASSERT_EQ(archive::ConfirmedCallDatabase[slot], archive::builtin_rows().row(slot)) << slot;
    EXPECT_LT(ms, 50.0);   // a copy of half a megabyte; generous for a loaded machine
}

}  // namespace
