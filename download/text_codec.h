#pragma once
// Conversions between the facility's code page 936 texts, the UTF-16
// strings of WinHTTP and the file system, and UTF-8 response bodies. Code
// page 936 is used whatever the system's ANSI code page is.

#include <windows.h>

#include <string>
#include <vector>

using ByteArray = std::vector<unsigned char>;

// The text in UTF-16 (up to its first NUL); empty for an empty text. Its
// size() is the number of UTF-16 units without the terminator.
std::wstring Cp936ToUtf16(const std::string& text);

// What WinHTTP and the file system receive for a converted text: null for an
// empty one.
inline const wchar_t* WideOrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

// The bytes up to their first zero byte, decoded as UTF-8; empty when there
// are none.
std::wstring Utf8ToUtf16(const ByteArray& bytes);

// UTF-16 units, taken up to their first 0 unit (or to the end), in code page
// 936; characters it cannot show become its default character.
std::string Utf16ToCp936(const std::wstring& units);

// A raw UTF-16 little-endian byte buffer (as WinHTTP fills one) in code page
// 936, read up to its first 0 unit.
std::string Utf16BytesToCp936(const ByteArray& bytes);

std::string Utf8ToCp936(const ByteArray& bytes);
