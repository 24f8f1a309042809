#include "app/framework/number_text.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Length of the leading number of text from position start, or 0.
size_t NumberLength(const std::string& text, size_t start, bool integerOnly) {
    size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (!integerOnly && i < text.size() && text[i] == '.') {
        size_t fraction = 0;
        size_t j = i + 1;
        while (j < text.size() && IsDigit(text[j])) ++j, ++fraction;
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0) return 0;
    if (!integerOnly && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t exponentDigits = 0;
        while (j < text.size() && IsDigit(text[j])) ++j, ++exponentDigits;
        if (exponentDigits > 0) i = j;
    }
    return i - start;
}

size_t SkipBlanks(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

}  // namespace

std::string IntegerToText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string DoubleToText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.13g", value);
    return text;
}

std::string FoldFullWidth(const std::string& text) {
    std::string folded;
    folded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (!IsLeadByte(lead) || i + 1 >= text.size()) {
            folded += text[i];
            continue;
        }
        auto trail = static_cast<unsigned char>(text[i + 1]);
        // The row A3 A1 to A3 FE holds the full-width forms of printable
        // ASCII, "!" to "~", each at the ASCII code plus 0x80, but for "￥"
        // and "￣" in the places of "$" and "~"; the whole row folds. The
        // ideographic space is A1 A1 and stays whole.
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
            folded += static_cast<char>(trail - 0x80);
        } else {
            folded += text[i];
            folded += text[i + 1];
        }
        ++i;
    }
    return folded;
}

double ReadLeadingNumber(const std::string& text) {
    std::string folded = FoldFullWidth(text);
    size_t start = SkipBlanks(folded);
    size_t length = NumberLength(folded, start, false);
    if (length == 0) return 0.0;
    return std::strtod(folded.substr(start, length).c_str(), nullptr);
}

int ReadLeadingInteger(const std::string& text) {
    std::string folded = FoldFullWidth(text);
    size_t start = SkipBlanks(folded);
    size_t length = NumberLength(folded, start, true);
    if (length == 0) return 0;
    long long value = std::strtoll(folded.substr(start, length).c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
