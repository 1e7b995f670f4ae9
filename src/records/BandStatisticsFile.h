// BandStatisticsFile.h — the band statistics file "XA  144 statistica.txt" (432 MHz: "XB  432 "),
// which the statistics run writes in the category folder and the workbook's statistics sheet reads.
//
// Every line begins with its keyword at column 1; a number follows in the printed-number form
// (a blank or "-", the digits, one blank), a text follows as it is. A reader finds a line by its
// keyword anywhere in the line (exact, case-sensitive), the last matching line counting, and takes
// fixed columns. The lines carry no line end: the writer adds CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/Columns.h"

namespace records {

// A whole number as the statistics text files print it: " 45 ", " 0 ", "-1 ". Any size.
std::string print_number(long long value);

namespace band_statistics {

// Keywords, exactly as written (the blanks are part of them).
inline constexpr std::string_view kLogTotal = "Log totali    ";
inline constexpr std::string_view kQsoTotal = "Qso totali    ";
inline constexpr std::string_view kQrbDx = "QRB DX        ";
inline constexpr std::string_view kQsoDx = "QSO DX         ";      // 15: a text follows
inline constexpr std::string_view kQrbTotal = "QRB Totale    ";
inline constexpr std::string_view kCallsOnAir = "Call in aria  ";
inline constexpr std::string_view kForeignCalls = "Call esteri   ";
inline constexpr std::string_view kItalianCalls = "Call ita      ";
inline constexpr std::string_view kCountry = "Country  ";             // 9: band text, 3 blanks, code
inline constexpr std::string_view kForeignCountries = "Paesi esteri  ";
inline constexpr std::string_view kCountries = "Paesi totali  ";
inline constexpr std::string_view kSquare = "Squares        ";      // 15: a square follows
inline constexpr std::string_view kField = "Field          ";       // 15: a field follows
inline constexpr std::string_view kLocatorCount = "Locatori      ";
inline constexpr std::string_view kSquareCount = "SQR. tot      ";
inline constexpr std::string_view kFieldCount = "Field         ";      // 14: the count of fields
inline constexpr std::string_view kRule = "---------------------------";
inline constexpr std::string_view kCallsOnAirArea = "call on air ";     // + area + " ="
inline constexpr std::string_view kEntrantsArea = "Part.Attivi ";      // + area + " ="
inline constexpr std::string_view kLogsBySquare = "Log da sqr ";       // + square + " ="
inline constexpr std::string_view kQsosBySquare = "Attivi da  ";       // + square + " ="
// The base folder's twin receives two lines per run.
inline constexpr std::string_view kForeignQsos = "qso di esteri ";

// Where the values stand (1-based). A 14-character keyword's number: sign blank in 15, digits
// from 16; an area or square line's number: sign blank in 18, digits from 19.
inline constexpr std::size_t kNumberDigitsFrom = 16;
inline constexpr std::size_t kAreaDigitsFrom = 19;
inline constexpr Columns kSquareText{16, 4};          // "Squares" lines
inline constexpr Columns kFieldText{16, 2};           // "Field" lines of one field
inline constexpr Columns kSquareOfSquareLine{12, 4};  // "Log da sqr JN45 =", "Attivi da  JM78 ="
inline constexpr Columns kCountryCode{16, 3};         // "Country" lines
// In the "QSO DX" line: the owner's locator, its call, the worked call, the worked locator.
inline constexpr Columns kDxOwnerLocator{16, 6};
inline constexpr Columns kDxOwnerCall{24, 12};
inline constexpr Columns kDxWorkedCall{36, 12};
inline constexpr Columns kDxWorkedLocator{48, 6};

// "XA  144 statistica.txt": the band prefix (BandFilePrefix) + "statistica.txt".
std::string file_name(std::string_view band_prefix);

// Line 1: "Categoria 2IT - 144 MHz " + the month as held ("GENNAIO 2024").
std::string heading(std::string_view band_code, std::string_view band_mhz, std::string_view category_month);
// A keyword followed by a number (rows 3-5, 7-10, 12-13, 17-19 and the twin's lines).
std::string number_line(std::string_view keyword, long long value);
// "QSO DX         " + the owner's locator (may be empty) + two blanks + the library line.
std::string qso_dx(std::string_view owner_locator, std::string_view library_line);
// "Country  " + band text ("144") + three blanks + the country code ("EA", "F ", "HB0").
std::string country(std::string_view band_text, std::string_view code);
std::string square(std::string_view square4);  // "Squares        JN45"
std::string field(std::string_view field2);    // "Field          JN"
// "call on air I 0 =" / "Part.Attivi IX1 =" followed by the number.
std::string area_line(std::string_view stem, std::string_view area_text, long long value);
// "Log da sqr JN05 =" / "Attivi da  JM78 =" followed by the number; square_number 1 to 99.
std::string square_line(std::string_view stem, std::string_view field2, int square_number, long long value);

// The value that starts at column `from` (1-based) of a line: every character up to the next
// blank or the end of the line, so a count is read whole however many digits it has; empty
// when the line ends before `from` or holds a blank there.
std::string value_from(std::string_view line, std::size_t from);

// The file's lines as a reader sees them.
class Reader {
public:
    explicit Reader(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

    const std::vector<std::string>& lines() const { return m_lines; }
    // The last line that holds key anywhere (exact, case-sensitive); none when no line does.
    std::optional<std::string> last_line_with(std::string_view key) const;
    // Every line that holds key, in file order.
    std::vector<std::string> lines_with(std::string_view key) const;
    // The columns of the last line holding key, as cut (empty when no line holds it).
    std::string text(std::string_view key, Columns c) const;
    // The number whose digits start at digits_from in the last line holding key (the digits up
    // to the next blank); none when no line holds key.
    std::optional<long long> number(std::string_view key, std::size_t digits_from = kNumberDigitsFrom) const;

private:
    std::vector<std::string> m_lines;
};

}  // namespace band_statistics
}  // namespace records
