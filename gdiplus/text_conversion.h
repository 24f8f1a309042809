#pragma once
// The program's texts are ANSI (code page 936); GDI+ takes UTF-16.
#include <windows.h>

#include <string>
#include <vector>

using ByteArray = std::vector<unsigned char>;

// The text in UTF-16 little-endian with its terminating zero unit, converted
// with the ANSI code page; empty when the text cannot be converted.
inline ByteArray AnsiToUtf16(const char* text) {
    if (text == nullptr) return {};
    int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 0) return {};
    ByteArray bytes(static_cast<size_t>(units) * 2, 0);
    MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<WCHAR*>(bytes.data()), units);
    return bytes;
}

inline ByteArray AnsiToUtf16(const std::string& text) { return AnsiToUtf16(text.c_str()); }

// What GDI+ receives for a converted text: null when the conversion is empty.
inline const WCHAR* Utf16Pointer(const ByteArray& utf16) {
    return utf16.empty() ? nullptr : reinterpret_cast<const WCHAR*>(utf16.data());
}

// A UTF-16 string from GDI+ (the image encoders' texts) in the OEM code page.
inline std::string Utf16ToAnsi(const WCHAR* text) {
    if (text == nullptr) return {};
    int bytes = WideCharToMultiByte(CP_OEMCP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes < 1) return {};
    std::string result(static_cast<size_t>(bytes), ' ');
    WideCharToMultiByte(CP_OEMCP, 0, text, -1, &result[0], bytes, nullptr, nullptr);
    return std::string(result.c_str());
}
