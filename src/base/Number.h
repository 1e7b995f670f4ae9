// Number.h — numbers read from text and written as text, the way every record field does it.
#pragma once

#include <string>
#include <string_view>

namespace base {

// The leading-number rule: leading blanks are skipped, then an optional sign, digits,
// at most one decimal point "." and an optional exponent ("E" or "D", with its own sign)
// are read up to the first other character. A text without a leading number reads as 0.
double leading_number(std::string_view text);

// The leading number as an integer, rounded half to even as the original's conversions do.
long long leading_integer(std::string_view text);

// The number-text form (the signed number text): a blank for a number not below zero,
// "-" for a negative one, then up to 15 significant digits with no zero before the point
// of a fraction: 12 -> " 12", -3 -> "-3", 0.5 -> " .5", 1E+20 -> " 1E+20".
std::string number_text(double value);

// The digits alone: the number-text form without its leading blank (" 12" -> "12").
std::string digits(double value);

// A number written to a text file as a line item: the number-text form and one blank.
std::string printed_number(double value);

// Round half to even, as the original's integer conversions and CInt/CLng do.
long long round_half_even(double value);

}  // namespace base
