// OperatingTimeLineTest.cpp — the operating-time line and the span it records.
#include <gtest/gtest.h>

#include "records/OperatingTimeLine.h"

using records::OperatingTimeLine;

// Checks that an operating-time line keeps a fixed width and reads back with the same counts, and
// that the span measured in hours and minutes runs from the first to the last QSO time in the
// order given. Both tests walk a table of cases, so another layout or time rule is covered by
// adding a row.
TEST(OperatingTimeLine, LayoutAndReadBack) {
    struct Case {
        OperatingTimeLine line;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {{"2IT", "QQ1ABC", 85, 0, 58}, "2IT  QQ1ABC       85   Qso   0  ore   58 minuti"},
             {{"3IT", "QQ1ABC", 11, 24, 0}, "3IT  QQ1ABC       11   Qso   24 ore   0  minuti"},
             // A call of 13 characters is cut: the line keeps its 47 characters.
             {{"2IT", "QQ1ABCDEFGHIJ", 0, 0, 0}, "2IT  QQ1ABCDEFGHI 0    Qso   0  ore   0  minuti"},
         }) {
        EXPECT_EQ(c.line.text(), c.text);
        EXPECT_EQ(c.line.text().size(), OperatingTimeLine::kLength);
        // Comparing the call as well would fail on the third row, whose cut text has lost the
        // final J.
        const OperatingTimeLine back = OperatingTimeLine::read(c.text);
        EXPECT_EQ(back.qso_count, c.line.qso_count);
        EXPECT_EQ(back.hours, c.line.hours);
        EXPECT_EQ(back.minutes, c.line.minutes);
    }
}

TEST(OperatingSpan, FirstToLastInFileOrder) {
    struct Case {
        std::vector<std::string> times;
        long hours, minutes;
    };
    // Equal first and last times are told apart by the number of entries: eleven at 10:15 give 24
    // hours, ten give 0. In the unsorted row 10:10 counts as the next day: 1440 - 20 = 1420
    // minutes, or 23:40.
    for (const Case& c : std::vector<Case>{
             {{"10:02", "10:40", "11:00"}, 0, 58},
             {{"23:50", "00:05", "00:20"}, 0, 30},     // past midnight: 1440 - 1410
             {{"10:30", "10:10"}, 23, 40},              // not sorted: first and last line found
             {std::vector<std::string>(11, "10:15"), 24, 0},
             {std::vector<std::string>(10, "10:15"), 0, 0},
         }) {
        const auto span = records::operating_span(c.times);
        EXPECT_EQ(span.hours, c.hours) << c.times.front() << "-" << c.times.back();
        EXPECT_EQ(span.minutes, c.minutes) << c.times.front() << "-" << c.times.back();
    }
    // An empty list must not fail.
    const auto none = records::operating_span({});
    EXPECT_EQ(none.first, "");
    EXPECT_EQ(none.hours + none.minutes, 0);
    EXPECT_EQ(records::qso_time_text("240121;0935;QQ1ABC;1;59;001;59;001;;JN45AA;230;;;;"), "09:35");
}
