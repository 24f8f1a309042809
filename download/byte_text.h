#pragma once
// Byte-text helpers of the download facility. Texts are code page 936 byte
// strings: a byte with its high bit set starts a two-byte character, which
// the helpers treat as one unit. Positions count bytes from 1; a search that
// finds nothing gives -1. No Windows header here: this is pure logic.

#include <cstdint>
#include <initializer_list>
#include <string>

// Position of the first occurrence of part at or after start (a start of 0 or
// less means 1), or -1. A match never begins on the second byte of a
// two-byte character. Case-sensitive unless ignoreCase, which folds only the
// single-byte letters A-Z / a-z.
int32_t FindText(const std::string& text, const std::string& part, int32_t start = 1,
                 bool ignoreCase = false);

// The first / last n bytes (all of them when the text is shorter); empty when
// n is 0 or less.
std::string TakeTextLeft(const std::string& text, int32_t n);
std::string TakeTextRight(const std::string& text, int32_t n);

// n bytes from position start, cut at the end of the text; empty when n or
// start is below 1 or start lies beyond the end.
std::string TakeTextMiddle(const std::string& text, int32_t start, int32_t n);

// Copies with the single-byte letters lowered / raised; two-byte characters
// are left as they are, even when one of their bytes looks like a letter.
std::string LowercaseText(const std::string& text);
std::string UppercaseText(const std::string& text);

// Bytes before the first NUL.
int32_t CountTextBytes(const std::string& text);

// The leading decimal integer: leading blanks and one sign allowed, digits up
// to the first other character; 0 without digits. Saturates at the 32-bit
// limits.
int32_t TextToInteger(const std::string& text);

// The leading number: leading blanks, an optional sign, digits with an
// optional decimal part and exponent; 0 when the text does not start with one.
double TextToNumber(const std::string& text);

std::string JoinTexts(std::initializer_list<std::string> texts);

// Whether the text's last character is the single-byte character c (the
// second byte of a two-byte character never counts).
bool EndsWithCharacter(const std::string& text, char c);
