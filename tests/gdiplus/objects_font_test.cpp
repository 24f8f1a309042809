// Font and FontFamily against the real GDI+. "宋体" is mapped to an
// installed CJK font by the test environment's Wine prefix.
#include "gdiplus/brush.h"
#include "gdiplus/font.h"
#include "gdiplus/font_family.h"
#include "gdiplus/graphics.h"
#include "gdiplus/image.h"
#include "tests/gdiplus/objects_gdiplus_session.h"

#include <gtest/gtest.h>

namespace {

// Exercises the FontFamily and Font wrappers against the GDI+ session that GdiplusSession starts
// before the first test. Families are looked up by name, and fonts are made from a name, size,
// style and unit or from the font selected into a device context. Each test checks what comes
// back: sizes, units, styles and line height. It also checks that a failed create leaves the
// wrapper with handle 0, and that copies stay usable once the original is gone. One test draws
// Chinese text onto a white bitmap and counts the dark pixels left behind.
const int32_t kFormat32bppArgb = 0x26200A;
// Unit values passed straight to Font::Create and compared with what GetUnit returns.
const int32_t kUnitPixel = 2;
const int32_t kUnitPoint = 3;

TEST(FontFamily, IsFoundByItsAnsiName) {
    struct Case {
        const char* name;
        bool found;
    };
    // Both the Chinese and the Latin name are expected to resolve, while an unknown name and an
    // empty name must both fail.
    const Case cases[] = {{"宋体", true}, {"SimSun", true}, {"No Such Family", false}, {"", false}};
    for (const Case& c : cases) {
        FontFamily family;
        // Each case starts from handle 0, so a zero GetHandle after a failed lookup cannot be left
        // over from an earlier case.
        family.Attach(0);
        Gdiplus::Status status = family.CreateFromName(c.name);
        // The streamed name and status label the failing case in the test output.
        EXPECT_EQ(c.found, status == Gdiplus::Ok) << c.name << ": status " << status;
        EXPECT_EQ(c.found, family.GetHandle() != 0) << c.name;
    }
}

TEST(FontFamily, AFailedLookupReleasesTheFamilyHeldBefore) {
    FontFamily family;
    ASSERT_EQ(Gdiplus::Ok, family.CreateFromName("宋体"));
    // A failed lookup on a wrapper that already holds a family must report FontFamilyNotFound and
    // leave the handle at 0, not keep the earlier family.
    EXPECT_EQ(Gdiplus::FontFamilyNotFound, family.CreateFromName("No Such Family"));
    EXPECT_EQ(0u, family.GetHandle());
}

TEST(FontFamily, ACopyStaysUsableAfterTheOriginalIsGone) {
    auto family = std::make_unique<FontFamily>();
    ASSERT_EQ(Gdiplus::Ok, family->CreateFromName("宋体"));
    // (Wine's clone of a family is the same object with one more reference.)
    std::unique_ptr<FontFamily> copy = family->CopyFrom();
    ASSERT_NE(0u, copy->GetHandle());
    // The original is gone before the name is read, so the flat-API call below can only succeed
    // through the copy's own reference.
    family.reset();
    WCHAR name[LF_FACESIZE] = {};
    EXPECT_EQ(Gdiplus::Ok, Gdiplus::DllExports::GdipGetFamilyName(
                               reinterpret_cast<Gdiplus::GpFontFamily*>(copy->GetHandle()), name, LANG_NEUTRAL));
    EXPECT_NE(L'\0', name[0]);
}

TEST(Font, MadeFromSongtiKeepsItsSizeAndUnit) {
    struct Case {
        float size;
        int32_t unit;
    };
    const Case cases[] = {{12.0f, kUnitPixel}, {9.5f, kUnitPoint}, {30.0f, kUnitPixel}};
    for (const Case& c : cases) {
        Font font;
        ASSERT_EQ(Gdiplus::Ok, font.Create("宋体", c.size, 0, c.unit));
        float size = 0;
        int32_t unit = -1, style = -1;
        EXPECT_EQ(Gdiplus::Ok, font.GetSize(size));
        // The comparison is exact; 12, 9.5 and 30 are all exactly representable floats, so the
        // size must come back unchanged.
        EXPECT_EQ(c.size, size);
        EXPECT_EQ(Gdiplus::Ok, font.GetUnit(unit));
        EXPECT_EQ(c.unit, unit);
        // Only the success of GetStyle is checked here; the style value itself is covered by the
        // next test.
        EXPECT_EQ(Gdiplus::Ok, font.GetStyle(style));
    }
}

TEST(Font, AskedStylesComeBack) {
    const int32_t styles[] = {Gdiplus::FontStyleItalic, Gdiplus::FontStyleUnderline, Gdiplus::FontStyleStrikeout};
    for (int32_t wanted : styles) {
        Font font;
        ASSERT_EQ(Gdiplus::Ok, font.Create("宋体", 12.0f, wanted, kUnitPixel));
        int32_t style = 0;
        ASSERT_EQ(Gdiplus::Ok, font.GetStyle(style));
        // The returned style may carry extra bits, so only the asked bit is masked out and
        // compared; asking Italic and getting Italic plus another bit still passes.
        EXPECT_EQ(wanted, style & wanted) << "style " << wanted << " gave " << style;
    }
}

TEST(Font, AnUnknownFamilyFailsAndReleasesTheFontHeldBefore) {
    Font font;
    ASSERT_EQ(Gdiplus::Ok, font.Create("宋体", 12.0f, 0, kUnitPixel));
    EXPECT_NE(Gdiplus::Ok, font.Create("No Such Family", 12.0f, 0, kUnitPixel));
    // The failed create drops the font held before, so GetSize on the now empty wrapper must fail.
    EXPECT_EQ(0u, font.GetHandle());
    float size = 0;
    EXPECT_NE(Gdiplus::Ok, font.GetSize(size));
}

TEST(Font, HeightOnABitmapIsTheLineSpacing) {
    Image bitmap;
    ASSERT_EQ(Gdiplus::Ok, bitmap.CreateBitmapFromScan0(16, 16, 0, kFormat32bppArgb, nullptr));
    Graphics graphics;
    ASSERT_EQ(Gdiplus::Ok, graphics.FromImage(bitmap));
    Font font;
    ASSERT_EQ(Gdiplus::Ok, font.Create("宋体", 20.0f, 0, kUnitPixel));
    float height = 0;
    ASSERT_EQ(Gdiplus::Ok, font.GetHeight(graphics, height));
    // On a pixel-unit bitmap the line spacing of a 20-pixel font is at least its size, and the
    // bounds expect it below twice that.
    EXPECT_GE(height, 20.0f);
    EXPECT_LT(height, 40.0f);
}

TEST(Font, SongtiDrawsChineseText) {
    Image bitmap;
    ASSERT_EQ(Gdiplus::Ok, bitmap.CreateBitmapFromScan0(64, 32, 0, kFormat32bppArgb, nullptr));
    Graphics graphics;
    ASSERT_EQ(Gdiplus::Ok, graphics.FromImage(bitmap));
    // A white background means any pixel below half brightness was put there by the drawn glyphs.
    ASSERT_EQ(Gdiplus::Ok, graphics.Clear(0xFFFFFFFF));
    Font font;
    ASSERT_EQ(Gdiplus::Ok, font.Create("宋体", 20.0f, 0, kUnitPixel));
    Brush black;
    ASSERT_EQ(Gdiplus::Ok, black.CreateSolidFill(0xFF000000));
    // The two characters are drawn with their origin at (2, 2) on the 64x32 canvas.
    ASSERT_EQ(Gdiplus::Ok, graphics.DrawString("小说", 2, 2, font, black));
    // The Graphics is ended before the bitmap it drew on is read back pixel by pixel.
    graphics.Destroy();

    int dark = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint32_t color = 0;
            ASSERT_EQ(Gdiplus::Ok, bitmap.GetPixel(x, y, color));
            // Only the low byte of each ARGB value, the blue channel, is tested; on white with
            // black text, below 0x80 counts as dark.
            if ((color & 0xFF) < 0x80) ++dark;
        }
    }
    // More than 40 dark pixels out of the 2048 on the canvas are required.
    EXPECT_GT(dark, 40) << "the two characters leave dark pixels";
}

TEST(Font, MadeFromTheFontOfADeviceContext) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    // The negative height asks GDI for a 16-unit character height, and GB2312_CHARSET selects the
    // Chinese character set.
    HFONT gdiFont = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    HGDIOBJ previous = SelectObject(dc, gdiFont);
    Font font;
    // CreateFromDC builds the GDI+ font from the HFONT currently selected into dc.
    EXPECT_EQ(Gdiplus::Ok, font.CreateFromDC(dc));
    EXPECT_NE(0u, font.GetHandle());
    std::unique_ptr<Font> copy = font.CopyFrom();
    float size = 0, copySize = -1;
    EXPECT_EQ(Gdiplus::Ok, font.GetSize(size));
    EXPECT_EQ(Gdiplus::Ok, copy->GetSize(copySize));
    EXPECT_GT(size, 0.0f);
    EXPECT_EQ(size, copySize);
    // The copy must have the same size as the font but a handle of its own.
    EXPECT_NE(font.GetHandle(), copy->GetHandle());
    // The previous font is selected back before DeleteObject, because GDI must not delete a font
    // that is still selected into a DC.
    SelectObject(dc, previous);
    DeleteObject(gdiFont);
    DeleteDC(dc);
}

}  // namespace
