// Text.h — single-byte text as the program keeps it: Windows-1252 bytes in std::string.
//
// Positions given to these helpers are 1-based, as the record layouts count columns;
// a position past the end gives the empty text, never an exception.
#pragma once

#include <string>
#include <string_view>

namespace base {

inline constexpr char CR = '\r';
inline constexpr char LF = '\n';
inline constexpr std::string_view CRLF = "\r\n";

// Text from an accented literal written in UTF-8 in the source, e.g. ansi("è") == "\xE8".
// Every accented literal goes through this helper; the source never holds raw 1252 bytes.
std::string ansi(std::string_view utf8);

// Windows-1252 bytes to UTF-8 and back (for the presenter and the workbook writer).
// A character that 1252 cannot hold becomes "?".
std::string to_utf8(std::string_view cp1252);
std::string from_utf8(std::string_view utf8);

// Whether bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool is_utf8(std::string_view bytes);

// A file or folder name (or a path) as the file system gives it, as the program's text: the
// program acts on names as their bytes, and shows them, names them in messages and lists them as
// text. The file systems the program runs on write names in UTF-8: a name that is UTF-8 becomes
// its Windows-1252 text (a character 1252 lacks becomes "?"); any other name (one the program
// wrote from its own text, or one written on a 1252 system) is its bytes, which are that text.
std::string name_text(std::string_view name);

// Case mapping of Windows-1252 (letters with accents included).
std::string upper(std::string_view s);
char upper_char(char c);  // one Windows-1252 character in upper case
std::string lower(std::string_view s);
bool equals_ignore_case(std::string_view a, std::string_view b);
// The order of a sorted list: character by character, letter case ignored (a blank sorts before
// any digit or letter, so counts right-aligned with leading blanks sort by value).
bool sorts_before_ignore_case(std::string_view a, std::string_view b);

// Blanks are the only characters trimmed (tabs and the rest are kept).
std::string trim(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);

// First n characters, last n characters, and n characters from 1-based position start
// (the rest of the text when n is npos). Out-of-range requests give what is there.
std::string left(std::string_view s, std::size_t n);
std::string right(std::string_view s, std::size_t n);
std::string mid(std::string_view s, std::size_t start, std::size_t n = std::string::npos);

// 1-based position of what in s, searched from 1-based position start; 0 when absent.
// An empty what is found at start (when start lies inside s or just after it).
std::size_t instr(std::string_view s, std::string_view what, std::size_t start = 1);
bool contains(std::string_view s, std::string_view what);
// contains(upper(s), upper(what)), without the copies.
bool contains_ignore_case(std::string_view s, std::string_view what);
bool starts_with(std::string_view s, std::string_view prefix);

// A fixed-width field: s blank-padded on the right, or cut, to exactly width characters.
std::string pad_or_cut(std::string_view s, std::size_t width);
// The same, aligned on the right: blanks on the left, or the leftmost width characters.
std::string pad_left(std::string_view s, std::size_t width);
// n blanks.
std::string blanks(std::size_t n);

// Every occurrence of from replaced by to.
std::string replace_all(std::string_view s, std::string_view from, std::string_view to);

// True when s holds a control byte (below 0x20, or 0x7F): no call or name of a station holds one.
bool has_control_byte(std::string_view s);

}  // namespace base
