// TableTest.cpp — 1-based growable tables.
#include <gtest/gtest.h>

#include "base/Table.h"

// Setting index 3 after one push grows the table to three, leaving index 2 empty; reading index 0
// or 4 must throw.
TEST(Table, OneBasedAndChecked) {
    base::Table<std::string> t;
    EXPECT_EQ(t.push("a"), 1u);
    t.set(3, "c");
    EXPECT_EQ(t.count(), 3u);
    EXPECT_EQ(t[1], "a");
    EXPECT_EQ(t[2], "");
    for (std::size_t bad : {0u, 4u}) {
        try {
            (void)t[bad];
            FAIL();
        } catch (const base::RunError& e) { EXPECT_EQ(e.number(), base::kSubscriptOutOfRange); }
    }
}
