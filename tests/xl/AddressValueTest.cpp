// Addresses in A1 notation and the typing of text assigned to cells.
#include "xl/Address.h"
#include "xl/Value.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

// Checks addresses in A1 notation, parsed into a sheet name plus a list of areas and written back,
// and cell text, sorted into numbers, strings and the empty value. The tests run tables of input
// and expected result, and the table loops stream the input into failure messages so that the
// broken row can be found. Nothing is shared between the tests and no workbook is opened.
TEST(Address, ColumnLettersRoundTrip) {
    // Letters count in base 26 without a zero digit: AC is 26 + 3 = 29, and XFD is 24 * 676 + 6 *
    // 26 + 4 = 16384.
    for (auto [letters, n] : std::vector<std::pair<std::string, int>>{
             {"A", 1}, {"Z", 26}, {"AA", 27}, {"AC", 29}, {"AZ", 52}, {"XFD", 16384}}) {
        EXPECT_EQ(column_number(letters), n) << letters;
        EXPECT_EQ(column_letters(n), letters);
    }
    // Zero is the answer for what is no column: XFE would be 16385, one past the last, and A1 has
    // a digit.
    EXPECT_EQ(column_number("XFE"), 0);
    EXPECT_EQ(column_number("A1"), 0);
}

struct AddressCase {
    std::string text;
    std::string sheet;
    std::vector<Area> areas;
};

TEST(Address, ParsesTheFormsTheBuildersUse) {
    // An area lists first row, first column, last row, last column. Corners given in reverse are
    // put in order, so O8:B5 equals B5:O8.
    const std::vector<AddressCase> cases = {
        {"B5", "", {{5, 2, 5, 2}}},
        {"$A$1:$O$6", "", {{1, 1, 6, 15}}},
        {"O8:B5", "", {{5, 2, 8, 15}}},
        {"A:Z", "", {{1, 1, kMaxRows, 26}}},
        {"5:750", "", {{5, 1, 750, kMaxColumns}}},
        {"$5:$750", "", {{5, 1, 750, kMaxColumns}}},
        {"'2IT-STAT'!$B$5:$O$8", "2IT-STAT", {{5, 2, 8, 15}}},
        {"Sheet1!A1", "Sheet1", {{1, 1, 1, 1}}},
        {"'it''s'!C3", "it's", {{3, 3, 3, 3}}},
        {"$A$1:$M$120,$N$121:$AC$172", "", {{1, 1, 120, 13}, {121, 14, 172, 29}}},
        {"=$A$1:$O$50,$A$51:$O$100", "", {{1, 1, 50, 15}, {51, 1, 100, 15}}},
    };
    for (const auto& c : cases) {
        auto p = parse_address(c.text);
        // The assertion ends the test before an empty result would be dereferenced below.
        ASSERT_TRUE(p) << c.text;
        EXPECT_EQ(p->sheet, c.sheet) << c.text;
        EXPECT_EQ(p->areas, c.areas) << c.text;
    }
}

TEST(Address, RefusesWhatIsNoAddress) {
    // A1048577 lies one row past the sheet and XFE1 one column past it.
    for (std::string bad : {"", "A", "1A", "A0", "A1048577", "XFE1", "A1:", "A1:B", "Sheet1!", "'x!A1", "A1,,B2"})
        EXPECT_FALSE(parse_address(bad)) << bad;
}

TEST(Address, WritesAbsoluteAndRelativeForms) {
    EXPECT_EQ(absolute_address({5, 2, 8, 15}), "$B$5:$O$8");
    EXPECT_EQ(absolute_address({3, 7, 3, 7}), "$G$3");
    // An area as wide as the sheet is written as rows alone, and one of full height as columns
    // alone.
    EXPECT_EQ(absolute_address({5, 1, 750, kMaxColumns}), "$5:$750");
    EXPECT_EQ(absolute_address({1, 1, kMaxRows, 26}), "$A:$Z");
    EXPECT_EQ(relative_address({5, 2, 8, 15}), "B5:O8");
    EXPECT_EQ(quoted_sheet_name("Sheet1"), "Sheet1");
    EXPECT_EQ(quoted_sheet_name("2IT-TUTTO"), "'2IT-TUTTO'");
    EXPECT_EQ(quoted_sheet_name("2IT i0"), "'2IT i0'");
    EXPECT_EQ(quoted_sheet_name("it's"), "'it''s'");
}

struct TypingCase {
    std::string text;
    Value expected;
};

// Blanks around a number are dropped, but text that is not wholly a number keeps its blanks, as "
// Y" does.
TEST(Value, TextIsTakenAsTypedInput) {
    const std::vector<TypingCase> cases = {
        {"", Value{}},
        {"1", Value{1.0}},
        {" 1234", Value{1234.0}},
        {"  523 ", Value{523.0}},
        {"-3", Value{-3.0}},
        {"+5", Value{5.0}},
        {" .5", Value{0.5}},
        {"12.75", Value{12.75}},
        {"1E3", Value{1000.0}},
        {"0012", Value{12.0}},
        {"    ", Value{std::string("    ")}},
        {"JN45", Value{std::string("JN45")}},
        {"I 0", Value{std::string("I 0")}},
        {" Y", Value{std::string(" Y")}},
        {"*IK2ABC     ", Value{std::string("*IK2ABC     ")}},
        {"1 2", Value{std::string("1 2")}},
        {"1.2.3", Value{std::string("1.2.3")}},
        {"12,5", Value{std::string("12,5")}},
        {"1E", Value{std::string("1E")}},
        {".", Value{std::string(".")}},
        {"-", Value{std::string("-")}},
        {"=1+2", Value{std::string("=1+2")}},
        {"=SUM(A1:A3)", Value{std::string("=SUM(A1:A3)")}},
        {"\xE8 12", Value{std::string("\xE8 12")}},
    };
    for (const auto& c : cases) EXPECT_EQ(typed_input(c.text), c.expected) << '[' << c.text << ']';
}

TEST(Value, NumbersAreWrittenShortest) {
    EXPECT_EQ(number_to_text(12), "12");
    EXPECT_EQ(number_to_text(0.1), "0.1");
    EXPECT_EQ(number_to_text(-3.5), "-3.5");
    EXPECT_EQ(number_to_text(0), "0");
    EXPECT_EQ(number_to_text(1e20), "1e+20");
}

}  // namespace
}  // namespace xl
