// BandStatisticsFileTest.cpp — the lines of the band statistics file at their columns, and the
// reader's keyword search as the workbook uses it.
#include <gtest/gtest.h>

#include "records/BandStatisticsFile.h"

using namespace records;
namespace bs = records::band_statistics;

// The place before the first digit belongs to the sign: a blank for zero and above, the minus for
// -1. One blank follows the number, so 45 takes four characters and -1 takes three.
TEST(BandStatisticsFile, PrintedNumbers) {
    EXPECT_EQ(print_number(45), " 45 ");
    EXPECT_EQ(print_number(0), " 0 ");
    EXPECT_EQ(print_number(-1), "-1 ");
    EXPECT_EQ(print_number(1234567890123LL), " 1234567890123 ");  // no width limit
}

// In the count lines the sign falls in column 15 and the digits start in column 16: "Log totali"
// is filled to 14 characters, then " 45 " follows. Countries, squares and fields also start in
// column 16. The area and square lines have no such fixed place; there the number follows " =",
// and a square number below 10 gets a leading zero, so JN with 5 becomes JN05.
TEST(BandStatisticsFile, LinesAtTheirColumns) {
    struct Case { std::string line, expected; };
    for (const Case& c : std::vector<Case>{
             {bs::heading("2IT", "144", "GENNAIO 2024"), "Categoria 2IT - 144 MHz GENNAIO 2024"},
             {bs::heading("3IT", "432", "MARZO 2025"), "Categoria 3IT - 432 MHz MARZO 2025"},
             {bs::number_line(bs::kLogTotal, 45), "Log totali     45 "},
             {bs::number_line(bs::kForeignCountries, -1), "Paesi esteri  -1 "},
             {bs::number_line(bs::kFieldCount, 3), "Field          3 "},
             {bs::country("144", "F "), "Country  144   F "},
             {bs::country("432", "HB0"), "Country  432   HB0"},
             {bs::square("JN45"), "Squares        JN45"},
             {bs::field("JN"), "Field          JN"},
             {bs::area_line(bs::kCallsOnAirArea, "IX1", 7), "call on air IX1 = 7 "},
             {bs::area_line(bs::kEntrantsArea, "I 0", 12), "Part.Attivi I 0 = 12 "},
             {bs::square_line(bs::kLogsBySquare, "JN", 5, 1), "Log da sqr JN05 = 1 "},
             {bs::square_line(bs::kQsosBySquare, "JM", 78, 140), "Attivi da  JM78 = 140 "},
             {bs::qso_dx("", "QQ1ABC"), "QSO DX           QQ1ABC"},  // no owner locator: the line from 18
         })
        EXPECT_EQ(c.line, c.expected);
    // The text is put in front as it stands, so its own last blank is what separates it from
    // "statistica.txt".
    EXPECT_EQ(bs::file_name("XA  144 "), "XA  144 statistica.txt");

    // The longest QSO's pieces at the columns the workbook reads.
    const std::string lib = "QQ1ABC      QQ5XYZ      JN53AB 612";
    // The call fields come back with their filling blanks, 12 characters each, so code that
    // compares them with a bare call must trim first.
    const std::string dx = bs::qso_dx("JN45AA", lib);
    EXPECT_EQ(field(dx, bs::kDxOwnerLocator), "JN45AA");
    EXPECT_EQ(field(dx, bs::kDxOwnerCall), "QQ1ABC      ");
    EXPECT_EQ(field(dx, bs::kDxWorkedCall), "QQ5XYZ      ");
    EXPECT_EQ(field(dx, bs::kDxWorkedLocator), "JN53AB");
}

TEST(BandStatisticsFile, ReaderFindsTheLastLineHoldingAKey) {
    const bs::Reader r({bs::heading("2IT", "144", "GENNAIO 2024"), bs::number_line(bs::kLogTotal, 45),
                        bs::field("JN"), bs::field("JO"), bs::number_line(bs::kFieldCount, 2),
                        bs::square("JN45"), bs::square("JO40"),
                        bs::area_line(bs::kEntrantsArea, "IS0", 123), bs::number_line(bs::kForeignCountries, -1)});
    EXPECT_EQ(r.number("Log totali"), 45);
    EXPECT_EQ(r.number("Field"), 2) << "the count line is the last holding \"Field\"";
    // The key may stand anywhere in the line: "ivi IS0" is found inside "Part.Attivi IS0 = 123 ".
    // The digits there start in column 19, not 16 as in the count lines, so the reader is told
    // where to begin.
    EXPECT_EQ(r.number("ivi IS0", bs::kAreaDigitsFrom), 123);
    EXPECT_EQ(r.number("Paesi esteri"), -1);
    // No line holds this key, and the result tests false; the -1 above is a value that was read.
    EXPECT_FALSE(r.number("Qso totali"));
    // Columns count from 1: column 16 of "Log totali     45 " is the 4, and three characters give
    // "45 ". A key that is not found gives an empty text.
    EXPECT_EQ(r.text("Log totali", {16, 3}), "45 ");
    EXPECT_EQ(r.text("QRB DX", {16, 3}), "");
    // Lines come back in file order, so the second is the later one, JO40. The size is asserted
    // first because squares[1] would otherwise read past the end of a short list.
    const auto squares = r.lines_with("Squares");
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_EQ(field(squares[1], bs::kSquareText), "JO40");
    EXPECT_FALSE(r.last_line_with("squares")) << "the search is case-sensitive";
}
