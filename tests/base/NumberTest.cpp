// NumberTest.cpp — the leading-number rule and the number-text form.
#include <gtest/gtest.h>

#include "base/Number.h"

using namespace base;

// Pins the conversion between text and numbers in both directions with exact values. Reading takes
// the longest number at the start of a text and ignores the rest, giving 0 when there is none.
// Writing puts a blank where a minus would stand, unless the digits alone are wanted.
TEST(Number, LeadingNumberRule) {
    struct Case { const char* text; double want; };
    for (const Case& c : std::vector<Case>{
             {"12", 12}, {"  12", 12}, {"+7", 7}, {"-3", -3}, {" -3.5km", -3.5},
             {"1.2.3", 1.2}, {".5", 0.5}, {"5.", 5}, {"1E3", 1000}, {"2.5e-1x", 0.25},
             {"1E", 1}, {"1E+", 1}, {"12 34", 12}, {"abc", 0}, {"", 0}, {"-", 0}, {".", 0},
             {"   ", 0}, {"0042", 42}, {"144M", 144}, {"\t9", 9}, {"1D2", 100}})
        EXPECT_DOUBLE_EQ(leading_number(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(leading_integer("2.5"), 2);   // half to even
    EXPECT_EQ(leading_integer("3.5"), 4);
    EXPECT_EQ(leading_integer("1e400"), 0); // an overflowing text reads as no number
}

// At most 15 significant digits are written, so 2/3 ends in a rounded 7, and no zero stands before
// the point. 0.0001 stays plain while 0.00001 takes an exponent.
TEST(Number, NumberTextForm) {
    struct Case { double v; const char* text; };
    for (const Case& c : std::vector<Case>{
             {12, " 12"}, {0, " 0"}, {-3, "-3"}, {0.5, " .5"}, {-0.5, "-.5"}, {12.25, " 12.25"},
             {1234567, " 1234567"}, {0.0001, " .0001"}, {0.00001, " 1E-05"}, {1e20, " 1E+20"},
             {123456789012345, " 123456789012345"}, {1.0 / 3.0, " .333333333333333"},
             {2.0 / 3.0, " .666666666666667"}, {100.0 / 7.0, " 14.2857142857143"}})
        EXPECT_EQ(number_text(c.v), c.text) << c.v;
}

TEST(Number, DigitsAndPrintedNumber) {
    EXPECT_EQ(digits(53), "53");
    EXPECT_EQ(digits(-4), "-4");
    EXPECT_EQ(digits(0.5), ".5");
    // The sign place stays and a blank follows.
    EXPECT_EQ(printed_number(230), " 230 ");
    EXPECT_EQ(printed_number(-1), "-1 ");
}
