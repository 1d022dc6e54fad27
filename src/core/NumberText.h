// The station's number text form, used byte for byte in files and on screen.
#pragma once
#include <string>
#include <string_view>

namespace tavr {

// A sign position (blank, or "-"), the shortest decimal text of at most 7 significant digits without a
// leading zero before the point (".5"), and one trailing blank: " 0 ", "-1 ", " 38.98 ".
std::string numberText(double value);
// The digits of a value of 0 or more in that form, always written out (never with an exponent): "15.25",
// ".05", "60", "0".
std::string decimalText(float value);
// The number text without the trailing blank.
std::string numberTextBare(double value);
// The number a field of a record or of a line from outside starts with, the one way every such field is
// read: leading blanks skipped, an optional sign, digits with at most one point. A blank or anything else
// ends it, so that an ambiguous position reads as its truncated number; 0 when no digit comes.
double leadingDecimal(std::string_view text);
// The numeric value at the start of a text, as the station reads typed numbers and the numbers it wrote
// in number form: the leading decimal number with an optional exponent ("1E+07"); 0 when none.
double numberValue(std::string_view text);
// True when text (blanks around it allowed) is a number and nothing else.
bool isNumberText(std::string_view text);

}  // namespace tavr
