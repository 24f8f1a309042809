#pragma once
// Numbers as the window shows them, and the leading number of a text.
// Texts are code page 936; full-width digits, signs and letters count as
// their ASCII forms.
#include <string>

std::string IntegerToText(int value);   // "%d"
std::string DoubleToText(double value); // "%.13g": 9998.0 gives "9998"

// The leading number: blanks, a sign, digits, a decimal part and an
// exponent; 0 when the text does not start with a number.
double ReadLeadingNumber(const std::string& text);
// The leading integer: blanks, a sign and digits only ("1.5" gives 1).
int ReadLeadingInteger(const std::string& text);

// Full-width digits, signs (+ and -) and letters folded to ASCII; other
// double-byte characters, the full-width point and the ideographic space
// among them, are kept whole.
std::string FoldFullWidth(const std::string& text);
