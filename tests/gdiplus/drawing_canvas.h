#pragma once
// A small 32-bit ARGB bitmap with a Graphics on it: the drawing tests draw
// into it through the wrappers and read the pixels back.
#include "gdiplus/graphics.h"
#include "gdiplus/image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kYellow = 0xFFFFFF00;

// A bitmap of the given size whose pixels GDI+ allocates, filled with one colour.
inline void MakeBitmap(Image& bitmap, int32_t width, int32_t height, uint32_t color) {
    ASSERT_EQ(Gdiplus::Ok, bitmap.CreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) ASSERT_EQ(Gdiplus::Ok, bitmap.SetPixel(x, y, color));
    }
}

// An 8x8 bitmap of four 4x4 quadrants: red (upper left), green (upper
// right), blue (lower left), yellow (lower right).
inline void MakeQuadrants(Image& bitmap) {
    ASSERT_EQ(Gdiplus::Ok, bitmap.CreateBitmapFromScan0(8, 8, 0, PixelFormat32bppARGB, nullptr));
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            uint32_t color = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kYellow);
            ASSERT_EQ(Gdiplus::Ok, bitmap.SetPixel(x, y, color));
        }
    }
}

class Canvas {
public:
    explicit Canvas(int32_t width = 40, int32_t height = 40, uint32_t background = kWhite) {
        MakeBitmap(bitmap, width, height, background);
        EXPECT_EQ(Gdiplus::Ok, graphics.FromImage(bitmap));
    }

    uint32_t Pixel(int32_t x, int32_t y) const {
        uint32_t color = 0;
        EXPECT_EQ(Gdiplus::Ok, bitmap.GetPixel(x, y, color));
        return color;
    }

    Image bitmap;
    Graphics graphics;
};

// Whether two colours differ by at most `tolerance` in every channel
// (gradients are interpolated and may be dithered).
inline bool Near(uint32_t actual, uint32_t expected, int tolerance = 40) {
    for (int shift = 0; shift < 32; shift += 8) {
        int a = static_cast<int>((actual >> shift) & 0xFF);
        int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

// The six elements of a matrix (m11, m12, m21, m22, dx, dy).
struct Elements {
    float values[6];
    bool operator==(const Elements& other) const {
        for (int i = 0; i < 6; ++i) {
            if (std::abs(values[i] - other.values[i]) > 1e-4f) return false;
        }
        return true;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Elements& elements) {
    out << "{";
    for (int i = 0; i < 6; ++i) out << (i == 0 ? "" : ", ") << elements.values[i];
    return out << "}";
}

inline Elements ElementsOf(const Matrix& matrix) {
    Elements elements{};
    EXPECT_EQ(Gdiplus::Ok, matrix.GetElements(elements.values));
    return elements;
}
