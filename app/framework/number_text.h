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

// The full-width forms of printable ASCII, the double-byte row A3 A1 to
// A3 FE, folded to ASCII "!" to "~"; other double-byte characters, the
// ideographic space among them, are kept whole.
std::string FoldFullWidth(const std::string& text);
