#include "download/text_codec.h"

#include <cstring>

namespace {

constexpr UINT kCodePage936 = 936;

}  // namespace

std::wstring Cp936ToUtf16(const std::string& text) {
    if (text.empty()) return {};
    int units = MultiByteToWideChar(kCodePage936, 0, text.c_str(), -1, nullptr, 0);
    if (units <= 1) return {};
    std::wstring result(static_cast<size_t>(units), L'\0');
    int written = MultiByteToWideChar(kCodePage936, 0, text.c_str(), -1, &result[0], units);
    result.resize(written > 0 ? static_cast<size_t>(written) - 1 : 0);
    return result;
}

std::wstring Utf8ToUtf16(const ByteArray& bytes) {
    // An empty array has no data pointer to measure.
    if (bytes.empty()) return {};
    std::string text(reinterpret_cast<const char*>(bytes.data()),
                     strnlen(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (text.empty()) return {};
    int units = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (units <= 1) return {};
    std::wstring result(static_cast<size_t>(units), L'\0');
    int written = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &result[0], units);
    result.resize(written > 0 ? static_cast<size_t>(written) - 1 : 0);
    return result;
}

std::string Utf16ToCp936(const std::wstring& units) {
    std::wstring text(units.c_str());
    if (text.empty()) return {};
    int bytes = WideCharToMultiByte(kCodePage936, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return {};
    std::string result(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(kCodePage936, 0, text.c_str(), -1, &result[0], bytes, nullptr, nullptr);
    return std::string(result.c_str());
}

std::string Utf16BytesToCp936(const ByteArray& bytes) {
    std::wstring units(bytes.size() / 2, L'\0');
    if (!units.empty()) std::memcpy(&units[0], bytes.data(), units.size() * 2);
    return Utf16ToCp936(units);
}

std::string Utf8ToCp936(const ByteArray& bytes) { return Utf16ToCp936(Utf8ToUtf16(bytes)); }
