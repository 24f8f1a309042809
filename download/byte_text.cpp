#include "download/byte_text.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }

// Length of the character that starts at byte index i: 2 for a lead byte
// with a byte after it, else 1.
size_t UnitLength(const std::string& text, size_t i) {
    return IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
}

char FoldAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether part occurs at byte index i of text. Two-byte characters compare
// exactly; single-byte ones fold letter case when asked.
bool MatchesAt(const std::string& text, size_t i, const std::string& part, bool ignoreCase) {
    for (size_t j = 0; j < part.size();) {
        size_t unit = UnitLength(part, j);
        if (unit == 2 || !ignoreCase) {
            if (std::memcmp(text.data() + i + j, part.data() + j, unit) != 0) return false;
        } else if (FoldAsciiLetter(text[i + j]) != FoldAsciiLetter(part[j])) {
            return false;
        }
        j += unit;
    }
    return true;
}

// A copy of the text with map applied to each single-byte character.
template <typename Map>
std::string MapSingleBytes(const std::string& text, Map map) {
    std::string result = text;
    for (size_t i = 0; i < result.size(); i += UnitLength(result, i)) {
        if (UnitLength(result, i) == 1) result[i] = map(result[i]);
    }
    return result;
}

size_t SkipBlanks(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t FindText(const std::string& text, const std::string& part, int32_t start, bool ignoreCase) {
    if (text.empty() || part.empty() || part.size() > text.size()) return -1;
    size_t first = start < 1 ? 0 : static_cast<size_t>(start) - 1;
    size_t last = text.size() - part.size();
    if (first > last) return -1;
    for (size_t i = 0; i <= last; i += UnitLength(text, i)) {
        if (i >= first && MatchesAt(text, i, part, ignoreCase)) return static_cast<int32_t>(i + 1);
    }
    return -1;
}

std::string TakeTextLeft(const std::string& text, int32_t n) {
    if (n <= 0) return {};
    return text.substr(0, static_cast<size_t>(n));
}

std::string TakeTextRight(const std::string& text, int32_t n) {
    if (n <= 0) return {};
    size_t count = static_cast<size_t>(n);
    return count >= text.size() ? text : text.substr(text.size() - count);
}

std::string TakeTextMiddle(const std::string& text, int32_t start, int32_t n) {
    if (n < 1 || start < 1 || static_cast<size_t>(start) > text.size()) return {};
    return text.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(n));
}

std::string LowercaseText(const std::string& text) { return MapSingleBytes(text, FoldAsciiLetter); }

std::string UppercaseText(const std::string& text) {
    return MapSingleBytes(text, [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
}

int32_t CountTextBytes(const std::string& text) { return static_cast<int32_t>(std::strlen(text.c_str())); }

int32_t TextToInteger(const std::string& text) {
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) value = limit;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

double TextToNumber(const std::string& text) {
    // Cut out exactly the number's bytes first, so that strtod's own extras
    // (hexadecimal, "inf", "nan") never apply.
    size_t i = SkipBlanks(text);
    size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && IsDigit(text[e])) {
            i = e;
            while (i < text.size() && IsDigit(text[i])) ++i;
        }
    }
    std::string number = text.substr(begin, i - begin);
    return std::strtod(number.c_str(), nullptr);
}

std::string JoinTexts(std::initializer_list<std::string> texts) {
    std::string joined;
    for (const std::string& text : texts) joined += text;
    return joined;
}

bool EndsWithCharacter(const std::string& text, char c) {
    size_t lastStart = 0;
    bool any = false;
    for (size_t i = 0; i < text.size(); i += UnitLength(text, i)) {
        lastStart = i;
        any = true;
    }
    return any && lastStart == text.size() - 1 && text[lastStart] == c;
}
