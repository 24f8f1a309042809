// The two text conversions between the program's ANSI texts (code page 936)
// and GDI+'s UTF-16 strings.
#include "gdiplus/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ByteArray Bytes(std::initializer_list<unsigned char> bytes) { return ByteArray(bytes); }

// Each expected array holds the UTF-16 code units low byte first and ends with the two zero bytes
// of the terminator. So "" gives only 00 00, and 'A' (0x41) gives 41 00.
TEST(TextConversion, AnsiToUtf16GivesLittleEndianUnitsAndTheTerminatingZero) {
    struct Case {
        const char* text;
        ByteArray utf16;
    };
    const Case cases[] = {
        {"", Bytes({0x00, 0x00})},
        {"AB", Bytes({0x41, 0x00, 0x42, 0x00, 0x00, 0x00})},
        // The source is compiled to code page 936, so this literal is GBK.
        {"宋体", Bytes({0x8b, 0x5b, 0x53, 0x4f, 0x00, 0x00})},
        {"小说 1.rar", Bytes({0x0f, 0x5c, 0xf4, 0x8b, 0x20, 0x00, 0x31, 0x00, 0x2e, 0x00, 0x72, 0x00, 0x61, 0x00,
                               0x72, 0x00, 0x00, 0x00})},
    };
    // The const char* and std::string forms must produce the same bytes for every case.
    for (const Case& c : cases) {
        EXPECT_EQ(c.utf16, AnsiToUtf16(c.text)) << c.text;
        EXPECT_EQ(c.utf16, AnsiToUtf16(std::string(c.text))) << c.text;
    }
}

TEST(TextConversion, NoTextConvertsToNothingAndReachesGdiplusAsNull) {
    // A null pointer converts to an empty array. This is unlike "", which still yields its
    // two-byte terminator.
    EXPECT_TRUE(AnsiToUtf16(nullptr).empty());
    // An empty array maps to a null pointer, so a missing text reaches GDI+ as null rather than as
    // an empty string.
    EXPECT_EQ(nullptr, Utf16Pointer(ByteArray()));
    // A non-empty array is read through the pointer as wide characters, and the terminator is one
    // of them.
    ByteArray converted = AnsiToUtf16("A");
    EXPECT_EQ(L'A', Utf16Pointer(converted)[0]);
    EXPECT_EQ(L'\0', Utf16Pointer(converted)[1]);
}

TEST(TextConversion, Utf16ToAnsiUsesTheOemCodePageAndStopsAtTheFirstZero) {
    // The GBK expectations hold only under code page 936. The ASSERT stops this test, not the
    // whole run, in any other environment.
    ASSERT_EQ(936u, GetOEMCP()) << "the test environment runs with code page 936";
    struct Case {
        const wchar_t* text;
        std::string ansi;
    };
    // A null pointer gives an empty string. The literal with an embedded zero shows that
    // conversion ends at the first zero unit, so "tail" is dropped.
    const Case cases[] = {
        {nullptr, ""},
        {L"", ""},
        {L"image/png", "image/png"},
        {L"宋体", "宋体"},
        {L"PNG\0tail", "PNG"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ansi, Utf16ToAnsi(c.text)) << c.ansi;
}

}  // namespace
