#pragma once
// Numbers as the window shows them, and the leading number of a text.
// Texts are code page 936; the full-width forms of printable ASCII (digits,
// signs, letters, the point) count as their ASCII forms.
#include <string>

std::string IntegerToText(int value);   // "%d"
std::string DoubleToText(double value); // "%.13g": 9998.0 gives "9998"

// The leading number: blanks, a sign, digits, a decimal part and an
// exponent; 0 when the text does not start with a number.
double ReadLeadingNumber(const std::string& text);
// The leading integer: blanks, a sign and digits only ("1.5" gives 1).
int ReadLeadingInteger(const std::string& text);

// The double-byte row A3 A1 to A3 FE folded to ASCII "!" to "~". The row
// holds the full-width forms of printable ASCII but at two places: A3 A4 is
// "￥" and A3 FE is "￣", which fold to "$" and "~" all the same (neither
// is part of a number). Other double-byte characters are kept whole: the
// ideographic space, and "＄" (A1 E7) and "～" (A1 AB), which lie outside
// the row.
std::string FoldFullWidth(const std::string& text);
