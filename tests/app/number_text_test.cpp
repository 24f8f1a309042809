#include "app/framework/number_text.h"

#include <gtest/gtest.h>

namespace {

struct DoubleCase {
    const char* text;
    double value;
};

TEST(NumberText, LeadingNumberOfText) {
    const DoubleCase cases[] = {
        {"9999", 9999},     {"12abc", 12},     {"", 0},          {"abc", 0},         {"  42", 42},
        {"-3.5x", -3.5},    {"+7", 7},         {"1.5", 1.5},     {".5", 0.5},        {"5.", 5},
        {"1e3", 1000},      {"2E-2", 0.02},    {"1e", 1},        {"1e+", 1},         {"-", 0},
        {".", 0},           {"inf", 0},        {"nan", 0},       {"0x10", 0},        {" 1", 1},
        {"９", 9},          {"１２", 12},      {"－８", -8},     {"＋７", 7},        {"３ｅ２", 300},
        {"１Ｅ１", 10},     {"小说9", 0},      {"9小说", 9},     {"1.0", 1},
        // Every full-width form of printable ASCII reads as ASCII, the point
        // among them; the ideographic space ends the number.
        {"１．５", 1.5},    {"１ｅ３", 1000},  {"１　２", 1},    {"　７", 0},        {"－．５", -0.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.value, ReadLeadingNumber(c.text)) << c.text;
}

struct IntegerCase {
    const char* text;
    int value;
};

TEST(NumberText, LeadingIntegerStopsAtTheDecimalPoint) {
    const IntegerCase cases[] = {
        {"1000", 1000}, {"1.5", 1},  {"12abc", 12}, {"", 0},       {"x1", 0},      {" -20", -20},
        {"１０００", 1000}, {"+5ms", 5}, {"1e3", 1},   {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
        {"－２０", -20}, {"　７", 0}, {"１．５", 1}, {"３　４", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, ReadLeadingInteger(c.text)) << c.text;
}

TEST(NumberText, NumbersBecomeTexts) {
    EXPECT_EQ("9998", DoubleToText(9998.0));
    EXPECT_EQ("1.5", DoubleToText(1.5));
    EXPECT_EQ("-1", DoubleToText(-1.0));
    EXPECT_EQ("0.1", DoubleToText(0.1));
    EXPECT_EQ("1e+15", DoubleToText(1e15));
    EXPECT_EQ("1234567890123", DoubleToText(1234567890123.0));
    EXPECT_EQ("-0.5", DoubleToText(1.5 - 2));
    EXPECT_EQ("42", IntegerToText(42));
    EXPECT_EQ("-2147483648", IntegerToText(-2147483647 - 1));
}

TEST(NumberText, FoldingKeepsOtherDoubleByteCharactersWhole) {
    // "小" is B0 A1 and "ａ" is A3 E1: a trail byte in the A3 range must not
    // be read as the start of a full-width character.
    EXPECT_EQ("a", FoldFullWidth("ａ"));
    EXPECT_EQ("小说", FoldFullWidth("小说"));
    EXPECT_EQ(std::string("\xB0\xA3") + "a", FoldFullWidth(std::string("\xB0\xA3") + "ａ"));
    EXPECT_EQ("Z9-+z", FoldFullWidth("Ｚ９－＋ｚ"));
    EXPECT_EQ("　.!", FoldFullWidth("　．！"));
}

TEST(NumberText, FoldingCoversTheWholeRowA3) {
    // A3 A1 to A3 FE fold to "!" to "~": the full-width forms of printable
    // ASCII, and in the places of "$" and "~" the full-width yen sign and
    // macron.
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        std::string fullWidth = {'\xA3', static_cast<char>(trail)};
        EXPECT_EQ(std::string(1, static_cast<char>(trail - 0x80)), FoldFullWidth(fullWidth)) << trail;
    }
    EXPECT_EQ("$~", FoldFullWidth("￥￣"));
    // Other characters: pairs just outside the row (A3 A0, A4 A1), the
    // ideographic space A1 A1, and the full-width dollar sign and tilde,
    // which lie in row A1.
    const char* const kept[] = {"\xA3\xA0", "\xA4\xA1", "\xA1\xA1", "＄", "～"};
    for (const char* text : kept) EXPECT_EQ(text, FoldFullWidth(text)) << text;
}

}  // namespace
