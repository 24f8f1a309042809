// Rows composed into a bitmap by the real GDI+ and read back pixel by pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/download_row.h"
#include "app/main_window.h"
#include "app/row_layout.h"
#include "resources/row_icon.h"

namespace {

constexpr int kWidth = 525;
constexpr int kHeight = 40;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBarFill = 0xFFBECD10;

struct Rgb {
    int r, g, b;
};

Rgb Split(uint32_t argb) { return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)}; }

class DownloadRowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartGdiplus(); }

    void Compose(int index, bool selected) { ComposeDownloadRow(bitmap, entry, kWidth, kHeight, index, selected); }

    uint32_t Pixel(int x, int y) {
        uint32_t color = 0;
        EXPECT_EQ(Gdiplus::Ok, bitmap.GetPixel(x, y, color)) << x << "," << y;
        return color;
    }

    // Counts pixels of the area whose grey level (the darkest channel) lies
    // within [low, high].
    int CountLevels(int left, int top, int right, int bottom, int low, int high) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                Rgb c = Split(Pixel(x, y));
                int level = std::min(c.r, std::min(c.g, c.b));
                if (level >= low && level <= high) ++count;
            }
        return count;
    }

    DownloadEntry entry{"Veltrin_9998.rar", "C:\\users\\root\\Desktop\\新建文件夹\\", 0, 0, 0};
    Image bitmap;
};

TEST_F(DownloadRowTest, EvenRowIsWhiteWithoutFrame) {
    Compose(0, false);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {1, 20}, {200, 2}, {kWidth - 2, 30}})
        EXPECT_EQ(kWhite, Pixel(x, y)) << x << "," << y;
}

TEST_F(DownloadRowTest, OddAndSelectedRowsHaveTheirFramesAndGradients) {
    struct Case {
        int index;
        bool selected;
        uint32_t frame, top, bottom;
    };
    const Case cases[] = {
        {1, false, 0xFFD7F3FF, 0xFFF2FBFF, 0xFFEAF9FF},
        {1, true, 0xFFFFEBAE, 0xFFFEF8DD, 0xFFFFEDB7},  // painted over the odd look
        {2, true, 0xFFFFEBAE, 0xFFFEF8DD, 0xFFFFEDB7},
    };
    for (const auto& c : cases) {
        Compose(c.index, c.selected);
        EXPECT_EQ(c.frame, Pixel(0, 0)) << c.index;
        EXPECT_EQ(c.frame, Pixel(kWidth - 1, 20)) << c.index;
        EXPECT_EQ(c.frame, Pixel(250, kHeight - 1)) << c.index;
        EXPECT_EQ(kWhite, Pixel(1, 20)) << c.index;  // between frame and fill
        // The gradient runs from the top colour down to the bottom one.
        Rgb top = Split(Pixel(250, 2)), bottom = Split(Pixel(250, kHeight - 3));
        Rgb wantTop = Split(c.top), wantBottom = Split(c.bottom);
        EXPECT_NEAR(wantTop.b, top.b, 2) << c.index;
        EXPECT_NEAR(wantTop.r, top.r, 2) << c.index;
        EXPECT_NEAR(wantBottom.b, bottom.b, 3) << c.index;
        EXPECT_NEAR(wantBottom.g, bottom.g, 3) << c.index;
    }
}

TEST_F(DownloadRowTest, ProgressFrameAndFill) {
    struct Case {
        int percent;
        int lastFilled;  // -1: nothing filled
    };
    const Case cases[] = {{0, -1}, {2, -1}, {3, 312}, {50, 368}, {100, 428}};
    for (const auto& c : cases) {
        entry.percent = c.percent;
        Compose(0, false);
        for (auto [x, y] : {std::pair{310, 5}, {430, 5}, {310, 18}, {430, 18}, {370, 5}, {370, 18}})
            EXPECT_EQ(0xFFA4DF9Au, Pixel(x, y)) << c.percent << " frame " << x << "," << y;
        if (c.lastFilled < 0) {
            EXPECT_EQ(kWhite, Pixel(312, 12)) << c.percent;
        } else {
            EXPECT_EQ(kBarFill, Pixel(312, 7)) << c.percent;
            EXPECT_EQ(kBarFill, Pixel(c.lastFilled, 16)) << c.percent;
            EXPECT_EQ(kWhite, Pixel(c.lastFilled + 1, 12)) << c.percent;
        }
        EXPECT_EQ(kWhite, Pixel(311, 12)) << c.percent;  // inside the frame, left of the fill
    }
}

TEST_F(DownloadRowTest, IconIsDrawnWithItsTransparency) {
    Image icon;
    ASSERT_EQ(Gdiplus::Ok, icon.LoadFromBytes(ByteArray(kRowIconPng, kRowIconPng + kRowIconPngSize)));
    Compose(0, false);
    int opaque = 0, clear = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t color = 0;
            icon.GetPixel(x, y, color);
            uint32_t alpha = color >> 24;
            if (alpha == 255) {
                ++opaque;
                EXPECT_EQ(color | 0xFF000000, Pixel(10 + x, 4 + y)) << x << "," << y;
            } else if (alpha == 0) {
                ++clear;
                EXPECT_EQ(kWhite, Pixel(10 + x, 4 + y)) << x << "," << y;
            }
        }
    EXPECT_GT(opaque, 50);
    EXPECT_GT(clear, 200);
}

TEST_F(DownloadRowTest, TextsAreDarkAndGrey) {
    entry.percent = 40;
    entry.sizeKb = 1234;
    entry.elapsedMs = 61500;
    Compose(0, false);
    // The name is black: its anti-aliased strokes reach dark values.
    EXPECT_GT(CountLevels(52, 6, 200, 19, 0, 0x40), 10);
    // The folder and the size-and-time text are grey: strokes of grey, none
    // darker than the grey itself.
    EXPECT_GT(CountLevels(52, 22, 300, 35, 0x70, 0x98), 10);
    EXPECT_EQ(0, CountLevels(52, 22, 300, 35, 0, 0x6F));
    EXPECT_GT(CountLevels(310, 22, 480, 35, 0x70, 0x98), 5);
    EXPECT_EQ(0, CountLevels(310, 22, 480, 35, 0, 0x6F));
}

TEST(RowLayout, SizeAndTimeTexts) {
    struct Case {
        int32_t sizeKb, elapsedMs;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "0KB, 0S"},          {512, 3200, "512KB, 3S"},    {1024, 999, "1024KB, 0S"},
        {1025, 1000, "1MB, 1S"},    {1536, 61500, "1.5MB, 61S"}, {1234, 61500, "1.21MB, 61S"},
        {2048, 5000, "2MB, 5S"},    {-5, -1, "-5KB, -1S"},        {10240000, 3600000, "10000MB, 3600S"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, SizeAndTimeText(c.sizeKb, c.elapsedMs)) << c.sizeKb;
}

TEST(RowLayout, BarWidths) {
    const std::pair<int, float> cases[] = {{0, -3.0f}, {1, -1.8f}, {2, -0.6f}, {3, 0.6f}, {50, 57.0f}, {100, 117.0f}};
    for (auto [percent, width] : cases) EXPECT_FLOAT_EQ(width, ProgressBarWidth(percent)) << percent;
}

}  // namespace
