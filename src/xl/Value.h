// Value.h — what a cell holds, and how a text assigned to a cell is taken as typed input.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace xl {

// Empty, a number, a text (Windows-1252 bytes) or a boolean.
using Value = std::variant<std::monostate, double, std::string, bool>;

inline bool is_empty(const Value& v) { return std::holds_alternative<std::monostate>(v); }
inline bool is_number(const Value& v) { return std::holds_alternative<double>(v); }
inline bool is_text(const Value& v) { return std::holds_alternative<std::string>(v); }

// A text as the sheet takes typed input: the empty text empties the cell; a text that reads as
// a number once the blanks around it are set aside (an optional sign, digits with at most one
// decimal point ".", an optional exponent) becomes that number; every other text stays text as
// it was given, blanks included. A text that begins with "=" stays text: it never becomes a
// formula.
Value typed_input(std::string_view text);

// The number as the file writes it: the shortest text that reads back as the same double.
std::string number_to_text(double value);

// A value as plain text: numbers as number_to_text, booleans "TRUE"/"FALSE", empty "".
std::string value_text(const Value& v);

}  // namespace xl
