// The byte-text helpers on code page 936 texts ("中" is the two bytes D6 D0;
// "\xB0\x41" is a two-byte character whose second byte is "A").

#include <gtest/gtest.h>

#include "download/byte_text.h"

namespace {

struct FindCase {
    std::string text;
    std::string part;
    int32_t start;
    bool ignoreCase;
    int32_t expected;
};

TEST(DownloadByteText, FindText) {
    const FindCase cases[] = {
        {"abcabc", "c", 1, false, 3},
        {"abcabc", "c", 4, false, 6},
        {"abcabc", "c", 0, false, 3},      // a start of 0 or less means 1
        {"abcabc", "c", -5, false, 3},
        {"abcabc", "c", 7, false, -1},     // beyond the last possible match
        {"abcabc", "bc", 6, false, -1},
        {"abcabc", "bc", 5, false, 5},
        {"abc", "", 1, false, -1},
        {"", "a", 1, false, -1},
        {"ab", "abc", 1, false, -1},
        {"abcABC", "B", 1, false, 5},
        {"abcABC", "B", 1, true, 2},
        {"ABC", "abc", 1, true, 1},
        {"中文/x", "/", 1, false, 5},
        // "A" as the second byte of a two-byte character is no match...
        {"\xB0\x41" "A", "A", 1, false, 3},
        {"\xB0\x41", "A", 1, false, -1},
        // ...not even when the search starts on it.
        {"\xB0\x41" "xA", "A", 2, false, 4},
        // Letter case is not folded inside a two-byte character.
        {"\xB0\x61", "\xB0\x41", 1, true, -1},
        {"\xB0\x41", "\xB0\x41", 1, true, 1},
        {"x中文y", "文", 1, false, 4},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(c.expected, FindText(c.text, c.part, c.start, c.ignoreCase))
            << "text " << c.text << " part " << c.part << " start " << c.start;
    }
}

TEST(DownloadByteText, TakeParts) {
    EXPECT_EQ("ab", TakeTextLeft("abc", 2));
    EXPECT_EQ("abc", TakeTextLeft("abc", 9));
    EXPECT_EQ("", TakeTextLeft("abc", 0));
    EXPECT_EQ("", TakeTextLeft("abc", -1));
    EXPECT_EQ("", TakeTextLeft("", 3));
    EXPECT_EQ("bc", TakeTextRight("abc", 2));
    EXPECT_EQ("abc", TakeTextRight("abc", 9));
    EXPECT_EQ("", TakeTextRight("abc", 0));
    EXPECT_EQ("bc", TakeTextMiddle("abcd", 2, 2));
    EXPECT_EQ("cd", TakeTextMiddle("abcd", 3, 9));
    EXPECT_EQ("d", TakeTextMiddle("abcd", 4, 1));
    EXPECT_EQ("", TakeTextMiddle("abcd", 5, 1));
    EXPECT_EQ("", TakeTextMiddle("abcd", 0, 2));
    EXPECT_EQ("", TakeTextMiddle("abcd", 2, 0));
    EXPECT_EQ("", TakeTextMiddle("", 1, 1));
}

TEST(DownloadByteText, LetterCase) {
    EXPECT_EQ("http://server/a", LowercaseText("HTTP://Server/A"));
    EXPECT_EQ("GET", UppercaseText("get"));
    // Two-byte characters stay as they are, even with a letter as second byte.
    EXPECT_EQ("\xB0\x41" "a中", LowercaseText("\xB0\x41" "A中"));
    EXPECT_EQ("\xB0\x61" "A中", UppercaseText("\xB0\x61" "a中"));
}

TEST(DownloadByteText, Numbers) {
    const std::pair<std::string, int32_t> integers[] = {
        {"8443", 8443}, {"  12abc", 12}, {"-7", -7}, {"+5", 5}, {"", 0}, {"abc", 0},
        {"- 3", 0},     {"1.9", 1},      {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : integers) EXPECT_EQ(c.second, TextToInteger(c.first)) << c.first;

    const std::pair<std::string, double> numbers[] = {
        {"5120", 5120},  {" 12.7", 12.7}, {"1e3x", 1000}, {"-2.5", -2.5}, {".5", 0.5},
        {"HTTP/1.1", 0}, {"", 0},         {"0x10", 0},    {"inf", 0},     {"7e", 7},
    };
    for (const auto& c : numbers) EXPECT_DOUBLE_EQ(c.second, TextToNumber(c.first)) << c.first;
}

TEST(DownloadByteText, CountJoinAndEnds) {
    EXPECT_EQ(4, CountTextBytes("中文"));
    EXPECT_EQ(2, CountTextBytes(std::string("ab\0cd", 5)));
    EXPECT_EQ("Accept:*/*", JoinTexts({"Accept", ":", "*/*"}));
    EXPECT_TRUE(EndsWithCharacter("C:\\d\\", '\\'));
    EXPECT_FALSE(EndsWithCharacter("C:\\d", '\\'));
    EXPECT_FALSE(EndsWithCharacter("", '\\'));
    // A two-byte character whose second byte is "\" does not end in "\".
    EXPECT_FALSE(EndsWithCharacter("C:\\\x81\x5C", '\\'));
    EXPECT_TRUE(EndsWithCharacter("C:\\\x81\x5C\\", '\\'));
}

}  // namespace
