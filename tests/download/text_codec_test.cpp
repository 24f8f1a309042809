// Conversions between code page 936, UTF-16 and UTF-8; the byte strings
// below are code page 936 ("中文" is D6 D0 CE C4).

#include <gtest/gtest.h>

#include "download/text_codec.h"

namespace {

ByteArray Bytes(const std::string& text) { return ByteArray(text.begin(), text.end()); }

TEST(DownloadTextCodec, Cp936ToUtf16) {
    EXPECT_EQ(L"中文/a.rar", Cp936ToUtf16("中文/a.rar"));
    EXPECT_EQ(L"", Cp936ToUtf16(""));
    EXPECT_EQ(2u, Cp936ToUtf16("中文").size());
    EXPECT_EQ(nullptr, WideOrNull(Cp936ToUtf16("")));
    EXPECT_STREQ(L"x", WideOrNull(Cp936ToUtf16("x")));
}

TEST(DownloadTextCodec, Utf8AndUtf16ToCp936) {
    EXPECT_EQ("中文 ok", Utf8ToCp936(Bytes("\xE4\xB8\xAD\xE6\x96\x87 ok")));
    EXPECT_EQ("", Utf8ToCp936({}));
    // Only the text before the first zero byte is converted.
    EXPECT_EQ("ab", Utf8ToCp936(Bytes(std::string("ab\0cd", 5))));
    EXPECT_EQ("", Utf8ToCp936(Bytes(std::string("\0cd", 3))));
    // A character that code page 936 cannot show becomes its default character.
    EXPECT_EQ("a?b", Utf16ToCp936(L"a\u0E01b"));
    EXPECT_EQ("中", Utf16ToCp936(std::wstring(L"中\0x", 3)));
    const unsigned char raw[] = {0x41, 0, 0x2D, 0x4E, 0, 0, 0x42, 0};
    EXPECT_EQ("A中", Utf16BytesToCp936(ByteArray(raw, raw + sizeof raw)));
    EXPECT_EQ("", Utf16BytesToCp936({}));
}

}  // namespace
