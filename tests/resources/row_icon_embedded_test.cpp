// The row icon as the program holds it: the embedded bytes are the committed
// PNG file, and the real GDI+ decodes them to a 32x32 picture with alpha.
#include "resources/row_icon.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace flat = Gdiplus::DllExports;

// The whole file is read as raw bytes. A file that cannot be opened gives an empty vector, because
// the failed stream yields no characters.
std::vector<unsigned char> ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

// GDI+ is started once for the suite and the token is shared statically. SetUp gives every test a
// freshly decoded image of its own.
class RowIconEmbeddedTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&token_, &input, nullptr));
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(token_); }

    // Decodes the embedded bytes the way the row drawing does: a stream over
    // a global memory copy of them.
    void SetUp() override {
        // GMEM_FIXED makes the handle usable directly as a pointer, which the memcpy below relies
        // on.
        memory_ = GlobalAlloc(GMEM_FIXED, kRowIconPngSize);
        ASSERT_NE(nullptr, memory_);
        std::memcpy(memory_, kRowIconPng, kRowIconPngSize);
        // FALSE leaves the memory owned here, so TearDown must free it after the stream is
        // released.
        ASSERT_EQ(S_OK, CreateStreamOnHGlobal(memory_, FALSE, &stream_));
        ASSERT_EQ(Gdiplus::Ok, flat::GdipLoadImageFromStream(stream_, &image_));
    }
    // Each member is checked for null because a failed ASSERT in SetUp can leave some of them
    // unset. The image is disposed before the stream and the memory it was loaded from.
    void TearDown() override {
        if (image_) flat::GdipDisposeImage(image_);
        if (stream_) stream_->Release();
        if (memory_) GlobalFree(memory_);
    }

    Gdiplus::ARGB Pixel(int x, int y) {
        // The preset colour makes a failed read return a recognisable value instead of an
        // uninitialised one. The EXPECT records the failure but still returns.
        Gdiplus::ARGB colour = 0x12345678;
        EXPECT_EQ(Gdiplus::Ok, flat::GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image_), x, y, &colour));
        return colour;
    }

    static ULONG_PTR token_;
    HGLOBAL memory_ = nullptr;
    IStream* stream_ = nullptr;
    Gdiplus::GpImage* image_ = nullptr;
};

ULONG_PTR RowIconEmbeddedTest::token_ = 0;

TEST_F(RowIconEmbeddedTest, EmbeddedBytesAreTheCommittedPngFile) {
    std::vector<unsigned char> file = ReadFile(ROW_ICON_PNG_PATH);
    ASSERT_FALSE(file.empty()) << "cannot read " << ROW_ICON_PNG_PATH;
    // The size is compared before memcmp so that the comparison never reads past either buffer.
    ASSERT_EQ(file.size(), kRowIconPngSize);
    EXPECT_EQ(0, std::memcmp(file.data(), kRowIconPng, kRowIconPngSize));
}

TEST_F(RowIconEmbeddedTest, DecodesTo32x32WithAlpha) {
    UINT width = 0, height = 0;
    EXPECT_EQ(Gdiplus::Ok, flat::GdipGetImageWidth(image_, &width));
    EXPECT_EQ(Gdiplus::Ok, flat::GdipGetImageHeight(image_, &height));
    EXPECT_EQ(32u, width);
    EXPECT_EQ(32u, height);
    Gdiplus::PixelFormat format = 0;
    EXPECT_EQ(Gdiplus::Ok, flat::GdipGetImagePixelFormat(image_, &format));
    EXPECT_EQ(PixelFormat32bppARGB, format);
}

TEST_F(RowIconEmbeddedTest, CornersAreTransparentAndGearsOpaque) {
    struct Case { int x, y; bool opaque; } const cases[] = {
        {0, 0, false}, {31, 0, false}, {0, 31, false}, {31, 31, false},
        {11, 11, false},  // the big gear's hole
        {18, 12, true},   // the big gear's face
        {27, 24, true},   // the small gear's face
    };
    for (const Case& c : cases) {
        Gdiplus::ARGB colour = Pixel(c.x, c.y);
        // ARGB packs alpha in the top byte, red in bits 16 to 23 and blue in the low byte. For
        // example, 0xFF506070 has alpha 255, red 0x50 and blue 0x70, which passes both checks.
        unsigned alpha = colour >> 24;
        EXPECT_EQ(c.opaque ? 255u : 0u, alpha) << "pixel " << c.x << "," << c.y;
        if (c.opaque) {
            unsigned red = (colour >> 16) & 0xFF, blue = colour & 0xFF;
            EXPECT_LT(red, blue) << "not blue-grey at " << c.x << "," << c.y;
        }
    }
}

}  // namespace
