// Brush against Wine's GDI+: every kind of brush filled into a bitmap and
// read back, Set/Get pairs, transforms, clones and transfers.
#include "gdiplus/brush.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/image.h"
#include "gdiplus/matrix.h"
#include "tests/gdiplus/drawing_canvas.h"
#include "tests/gdiplus/objects_gdiplus_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int32_t kBrushSolid = 0, kBrushHatch = 1, kBrushTexture = 2, kBrushPathGradient = 3, kBrushLinearGradient = 4;
constexpr int32_t kTile = 0, kTileFlipX = 1, kClamp = 4;

// Fills the whole canvas with the brush.
void Fill(Canvas& canvas, const Brush& brush, float width = 40, float height = 40) {
    ASSERT_EQ(Gdiplus::Ok, canvas.graphics.FillRectangle(brush, 0, 0, width, height));
}

TEST(BrushFill, SolidFillPaintsItsColourAndReportsItsKind) {
    Brush brush;
    ASSERT_EQ(Gdiplus::Ok, brush.CreateSolidFill(0xFF336699));
    Canvas canvas;
    Fill(canvas, brush);
    EXPECT_EQ(0xFF336699u, canvas.Pixel(0, 0));
    EXPECT_EQ(0xFF336699u, canvas.Pixel(39, 39));
    int32_t type = -1;
    EXPECT_EQ(Gdiplus::Ok, brush.GetType(type));
    EXPECT_EQ(kBrushSolid, type);
}

TEST(BrushFill, HatchPaintsForegroundAndBackground) {
    Brush brush;
    ASSERT_EQ(Gdiplus::Ok, brush.CreateHatchBrush(Gdiplus::HatchStyleCross, kRed, kBlue));
    Canvas canvas(16, 16);
    Fill(canvas, brush, 16, 16);
    int red = 0, blue = 0;
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            uint32_t pixel = canvas.Pixel(x, y);
            red += pixel == kRed;
            blue += pixel == kBlue;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, red);
    EXPECT_EQ(256, red + blue);

    int32_t style = -1, type = -1;
    uint32_t fore = 0, back = 0;
    EXPECT_EQ(Gdiplus::Ok, brush.GetHatchStyle(style));
    EXPECT_EQ(Gdiplus::Ok, brush.GetHatchForegroundColor(fore));
    EXPECT_EQ(Gdiplus::Ok, brush.GetHatchBackgroundColor(back));
    EXPECT_EQ(Gdiplus::Ok, brush.GetType(type));
    EXPECT_EQ(Gdiplus::HatchStyleCross, style);
    EXPECT_EQ(kRed, fore);
    EXPECT_EQ(kBlue, back);
    EXPECT_EQ(kBrushHatch, type);
}

// Which way a red-to-blue gradient runs across a 40x40 fill.
enum class Direction { LeftToRight, TopToBottom };

struct LineBrushCase {
    const char* name;
    std::function<Gdiplus::Status(Brush&)> create;
    Direction direction;
};

TEST(BrushFill, LineBrushCreatorsRunTheirGradientAndTile) {
    const LineBrushCase cases[] = {
        {"two points, horizontal",
         [](Brush& b) {
             return b.CreateLineBrush(PointF{0, 0}, PointF{40, 0}, kRed, kBlue);
         },
         Direction::LeftToRight},
        {"two points, vertical",
         [](Brush& b) {
             return b.CreateLineBrush(PointF{0, 0}, PointF{0, 40}, kRed, kBlue);
         },
         Direction::TopToBottom},
        {"rectangle, horizontal mode",
         [](Brush& b) {
             return b.CreateLineBrushFromRect(RectF{0, 0, 40, 40}, kRed, kBlue, Gdiplus::LinearGradientModeHorizontal);
         },
         Direction::LeftToRight},
        {"rectangle, vertical mode",
         [](Brush& b) {
             return b.CreateLineBrushFromRect(RectF{0, 0, 40, 40}, kRed, kBlue, Gdiplus::LinearGradientModeVertical);
         },
         Direction::TopToBottom},
        {"rectangle, angle 0",
         [](Brush& b) {
             return b.CreateLineBrushFromRectWithAngle(RectF{0, 0, 40, 40}, kRed, kBlue, 0, FALSE);
         },
         Direction::LeftToRight},
        {"rectangle, angle 90",
         [](Brush& b) {
             return b.CreateLineBrushFromRectWithAngle(RectF{0, 0, 40, 40}, kRed, kBlue, 90, TRUE);
         },
         Direction::TopToBottom},
    };
    for (const LineBrushCase& c : cases) {
        SCOPED_TRACE(c.name);
        Brush brush;
        ASSERT_EQ(Gdiplus::Ok, c.create(brush));
        Canvas canvas(80, 80);
        Fill(canvas, brush, 80, 80);
        bool across = c.direction == Direction::LeftToRight;
        auto at = [&](int32_t along, int32_t side) {
            return across ? canvas.Pixel(along, side) : canvas.Pixel(side, along);
        };
        EXPECT_TRUE(Near(at(1, 20), kRed)) << std::hex << at(1, 20);
        EXPECT_TRUE(Near(at(38, 20), kBlue)) << std::hex << at(38, 20);
        EXPECT_TRUE(Near(at(1, 70), kRed)) << std::hex << at(1, 70);
        // Tiled: the gradient starts again after 40 pixels.
        EXPECT_TRUE(Near(at(41, 20), kRed)) << std::hex << at(41, 20);

        int32_t wrap = -1, type = -1;
        EXPECT_EQ(Gdiplus::Ok, brush.GetLineWrapMode(wrap));
        EXPECT_EQ(kTile, wrap);
        EXPECT_EQ(Gdiplus::Ok, brush.GetType(type));
        EXPECT_EQ(kBrushLinearGradient, type);
    }
}

TEST(BrushFill, TextureTilesTheImageUnlessClamped) {
    Image image;
    MakeQuadrants(image);
    Brush tiled;
    ASSERT_EQ(Gdiplus::Ok, tiled.CreateTexture(image));
    Canvas canvas(16, 16);
    Fill(canvas, tiled, 16, 16);
    EXPECT_EQ(kRed, canvas.Pixel(1, 1));
    EXPECT_EQ(kGreen, canvas.Pixel(6, 1));
    EXPECT_EQ(kBlue, canvas.Pixel(1, 6));
    EXPECT_EQ(kYellow, canvas.Pixel(6, 6));
    EXPECT_EQ(kRed, canvas.Pixel(9, 9));
    int32_t wrap = -1, type = -1;
    EXPECT_EQ(Gdiplus::Ok, tiled.GetTextureWrapMode(wrap));
    EXPECT_EQ(kTile, wrap);
    EXPECT_EQ(Gdiplus::Ok, tiled.GetType(type));
    EXPECT_EQ(kBrushTexture, type);

    Brush clamped;
    ASSERT_EQ(Gdiplus::Ok, clamped.CreateTexture(image, kClamp));
    Canvas clampedCanvas(16, 16);
    Fill(clampedCanvas, clamped, 16, 16);
    EXPECT_EQ(kRed, clampedCanvas.Pixel(1, 1));
    EXPECT_EQ(kWhite, clampedCanvas.Pixel(9, 9));
}

TEST(BrushFill, TextureFromPartOfTheImage) {
    Image image;
    MakeQuadrants(image);
    Brush brush;
    // Wrap mode left out: the rectangle follows the image.
    ASSERT_EQ(Gdiplus::Ok, brush.CreateTexture2(image, 4, 0, 4, 4));
    Canvas canvas(16, 16);
    Fill(canvas, brush, 16, 16);
    EXPECT_EQ(kGreen, canvas.Pixel(1, 1));
    EXPECT_EQ(kGreen, canvas.Pixel(6, 6));
    EXPECT_EQ(kGreen, canvas.Pixel(13, 13));

    Brush clamped;
    ASSERT_EQ(Gdiplus::Ok, clamped.CreateTexture2(image, kClamp, 0, 4, 4, 4));
    Canvas clampedCanvas(16, 16);
    Fill(clampedCanvas, clamped, 16, 16);
    EXPECT_EQ(kBlue, clampedCanvas.Pixel(1, 1));
    EXPECT_EQ(kWhite, clampedCanvas.Pixel(6, 6));
}

TEST(BrushFill, PathGradientsShadeFromTheCentreColour) {
    const std::vector<PointF> square = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    GraphicsPath ellipse;
    ASSERT_EQ(Gdiplus::Ok, ellipse.Create());
    ASSERT_EQ(Gdiplus::Ok, ellipse.AddEllipse(0, 0, 40, 40));

    Brush fromPoints, fromPath;
    ASSERT_EQ(Gdiplus::Ok, fromPoints.CreatePathGradient(square, 4));
    ASSERT_EQ(Gdiplus::Ok, fromPath.CreatePathGradientFromPath(ellipse));
    for (Brush* brush : {&fromPoints, &fromPath}) {
        ASSERT_EQ(Gdiplus::Ok, brush->SetPathGradientCenterColor(kRed));
        Canvas canvas;
        Fill(canvas, *brush);
        EXPECT_TRUE(Near(canvas.Pixel(20, 20), kRed)) << std::hex << canvas.Pixel(20, 20);
        EXPECT_FALSE(Near(canvas.Pixel(2, 20), kRed)) << std::hex << canvas.Pixel(2, 20);
        int32_t type = -1;
        EXPECT_EQ(Gdiplus::Ok, brush->GetType(type));
        EXPECT_EQ(kBrushPathGradient, type);
        RectF bounds{};
        EXPECT_EQ(Gdiplus::Ok, brush->GetPathGradientRect(bounds));
        EXPECT_FLOAT_EQ(40, bounds.width);
        EXPECT_FLOAT_EQ(40, bounds.height);
    }
    // Clamped when the wrap mode is left out.
    int32_t wrap = -1;
    EXPECT_EQ(Gdiplus::Ok, fromPoints.GetPathGradientWrapMode(wrap));
    EXPECT_EQ(kClamp, wrap);
}

TEST(BrushSetGet, SolidAndLineGradientValuesRoundTrip) {
    Brush solid;
    ASSERT_EQ(Gdiplus::Ok, solid.CreateSolidFill(kRed));
    ASSERT_EQ(Gdiplus::Ok, solid.SetSolidFillColor(0x80123456));
    uint32_t color = 0;
    EXPECT_EQ(Gdiplus::Ok, solid.GetSolidFillColor(color));
    EXPECT_EQ(0x80123456u, color);

    Brush line;
    ASSERT_EQ(Gdiplus::Ok, line.CreateLineBrushFromRect(RectF{2, 3, 30, 20}, kRed, kBlue, 0));
    RectF rect{};
    EXPECT_EQ(Gdiplus::Ok, line.GetLineRect(rect));
    EXPECT_FLOAT_EQ(2, rect.x);
    EXPECT_FLOAT_EQ(3, rect.y);
    EXPECT_FLOAT_EQ(30, rect.width);
    EXPECT_FLOAT_EQ(20, rect.height);

    EXPECT_EQ(Gdiplus::Ok, line.SetLineColors(kGreen, kYellow));
    uint32_t color1 = 0, color2 = 0;
    EXPECT_EQ(Gdiplus::Ok, line.GetLineColors(color1, color2));
    EXPECT_EQ(kGreen, color1);
    EXPECT_EQ(kYellow, color2);

    EXPECT_EQ(Gdiplus::Ok, line.SetLineGammaCorrection(TRUE));
    BOOL gamma = FALSE;
    EXPECT_EQ(Gdiplus::Ok, line.GetLineGammaCorrection(gamma));
    EXPECT_TRUE(gamma);

    EXPECT_EQ(Gdiplus::Ok, line.SetLineWrapMode(kTileFlipX));
    int32_t wrap = -1;
    EXPECT_EQ(Gdiplus::Ok, line.GetLineWrapMode(wrap));
    EXPECT_EQ(kTileFlipX, wrap);

    const std::vector<float> factors = {0, 0.25f, 1};
    const std::vector<float> positions = {0, 0.5f, 1};
    EXPECT_EQ(Gdiplus::Ok, line.SetLineBlend(factors, positions, 3));
    int32_t count = 0;
    EXPECT_EQ(Gdiplus::Ok, line.GetLineBlendCount(count));
    EXPECT_EQ(3, count);
    std::vector<float> gotFactors(3), gotPositions(3);
    EXPECT_EQ(Gdiplus::Ok, line.GetLineBlend(gotFactors, gotPositions, 3));
    EXPECT_EQ(factors, gotFactors);
    EXPECT_EQ(positions, gotPositions);

    // A linear blend with its focus inside the line is three blend points.
    EXPECT_EQ(Gdiplus::Ok, line.SetLineLinearBlend(0.5f, 1));
    EXPECT_EQ(Gdiplus::Ok, line.GetLineBlendCount(count));
    EXPECT_EQ(3, count);
    EXPECT_EQ(Gdiplus::Ok, line.SetLineSigmaBlend(0.5f, 1));
    EXPECT_EQ(Gdiplus::Ok, line.GetLineBlendCount(count));
    EXPECT_GT(count, 3);

    const std::vector<uint32_t> presetColors = {kRed, kGreen, kBlue};
    EXPECT_EQ(Gdiplus::Ok, line.SetLinePresetBlend(presetColors, positions, 3));
    EXPECT_EQ(Gdiplus::Ok, line.GetLinePresetBlendCount(count));
    EXPECT_EQ(3, count);
    std::vector<uint32_t> gotColors(3);
    EXPECT_EQ(Gdiplus::Ok, line.GetLinePresetBlend(gotColors, gotPositions, 3));
    EXPECT_EQ(presetColors, gotColors);
    EXPECT_EQ(positions, gotPositions);
}

TEST(BrushSetGet, TextureAndPathGradientValuesRoundTrip) {
    Image image;
    MakeQuadrants(image);
    Brush texture;
    ASSERT_EQ(Gdiplus::Ok, texture.CreateTexture(image));
    EXPECT_EQ(Gdiplus::Ok, texture.SetTextureWrapMode(kClamp));
    int32_t wrap = -1;
    EXPECT_EQ(Gdiplus::Ok, texture.GetTextureWrapMode(wrap));
    EXPECT_EQ(kClamp, wrap);

    Brush gradient;
    ASSERT_EQ(Gdiplus::Ok, gradient.CreatePathGradient({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, 4, kTile));
    EXPECT_EQ(Gdiplus::Ok, gradient.GetPathGradientWrapMode(wrap));
    EXPECT_EQ(kTile, wrap);
    EXPECT_EQ(Gdiplus::Ok, gradient.SetPathGradientWrapMode(kTileFlipX));
    EXPECT_EQ(Gdiplus::Ok, gradient.GetPathGradientWrapMode(wrap));
    EXPECT_EQ(kTileFlipX, wrap);

    EXPECT_EQ(Gdiplus::Ok, gradient.SetPathGradientCenterColor(0xFF445566));
    uint32_t center = 0;
    EXPECT_EQ(Gdiplus::Ok, gradient.GetPathGradientCenterColor(center));
    EXPECT_EQ(0xFF445566u, center);

    PointF point{0, 0};
    EXPECT_EQ(Gdiplus::Ok, gradient.GetPathGradientCenterPoint(point));
    EXPECT_FLOAT_EQ(20, point.x);
    EXPECT_FLOAT_EQ(20, point.y);
    EXPECT_EQ(Gdiplus::Ok, gradient.SetPathGradientCenterPoint(PointF{10, 30}));
    EXPECT_EQ(Gdiplus::Ok, gradient.GetPathGradientCenterPoint(point));
    EXPECT_FLOAT_EQ(10, point.x);
    EXPECT_FLOAT_EQ(30, point.y);
}

// The transform operations of one brush kind.
struct TransformCase {
    const char* kind;
    std::function<Gdiplus::Status(Brush&)> create;
    std::function<Gdiplus::Status(Brush&)> translateBy5And7;    // order left out
    std::function<Gdiplus::Status(Brush&)> scaleBy2And3;        // order left out
    std::function<Gdiplus::Status(Brush&)> scaleBy2And3Append;  // order 1
    std::function<Gdiplus::Status(Brush&, const Matrix&)> set;
    std::function<Gdiplus::Status(const Brush&, Matrix&)> get;
    std::function<Gdiplus::Status(Brush&)> reset;
    std::function<Gdiplus::Status(Brush&, const Matrix&)> multiply;  // order left out
};

TEST(BrushTransform, EveryKindPrependsUnlessToldAndRoundTrips) {
    Image image;
    MakeQuadrants(image);
    const TransformCase cases[] = {
        {"texture", [&](Brush& b) { return b.CreateTexture(image); },
         [](Brush& b) { return b.TranslateTextureTransform(5, 7); },
         [](Brush& b) { return b.ScaleTextureTransform(2, 3); },
         [](Brush& b) { return b.ScaleTextureTransform(2, 3, Gdiplus::MatrixOrderAppend); },
         [](Brush& b, const Matrix& m) { return b.SetTextureTransform(m); },
         [](const Brush& b, Matrix& m) { return b.GetTextureTransform(m); },
         [](Brush& b) { return b.ResetTextureTransform(); },
         [](Brush& b, const Matrix& m) { return b.MultiplyTextureTransform(m); }},
        {"line gradient",
         [](Brush& b) {
             return b.CreateLineBrush(PointF{0, 0}, PointF{10, 0}, kRed, kBlue);
         },
         [](Brush& b) { return b.TranslateLineTransform(5, 7); }, [](Brush& b) { return b.ScaleLineTransform(2, 3); },
         [](Brush& b) { return b.ScaleLineTransform(2, 3, Gdiplus::MatrixOrderAppend); },
         [](Brush& b, const Matrix& m) { return b.SetLineTransform(m); },
         [](const Brush& b, Matrix& m) { return b.GetLineTransform(m); },
         [](Brush& b) { return b.ResetLineTransform(); },
         [](Brush& b, const Matrix& m) { return b.MultiplyLineTransform(m); }},
        {"path gradient",
         [](Brush& b) {
             return b.CreatePathGradient({{0, 0}, {10, 0}, {0, 10}}, 3);
         },
         [](Brush& b) { return b.TranslatePathGradientTransform(5, 7); },
         [](Brush& b) { return b.ScalePathGradientTransform(2, 3); },
         [](Brush& b) { return b.ScalePathGradientTransform(2, 3, Gdiplus::MatrixOrderAppend); },
         [](Brush& b, const Matrix& m) { return b.SetPathGradientTransform(m); },
         [](const Brush& b, Matrix& m) { return b.GetPathGradientTransform(m); },
         [](Brush& b) { return b.ResetPathGradientTransform(); },
         [](Brush& b, const Matrix& m) { return b.MultiplyPathGradientTransform(m); }},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Brush brush;
        ASSERT_EQ(Gdiplus::Ok, c.create(brush));
        Matrix got;
        ASSERT_EQ(Gdiplus::Ok, got.Create());

        ASSERT_EQ(Gdiplus::Ok, c.reset(brush));
        ASSERT_EQ(Gdiplus::Ok, c.translateBy5And7(brush));
        ASSERT_EQ(Gdiplus::Ok, c.scaleBy2And3(brush));
        ASSERT_EQ(Gdiplus::Ok, c.get(brush, got));
        EXPECT_EQ((Elements{{2, 0, 0, 3, 5, 7}}), ElementsOf(got));  // scaled first, then moved
        ASSERT_EQ(Gdiplus::Ok, c.scaleBy2And3Append(brush));
        ASSERT_EQ(Gdiplus::Ok, c.get(brush, got));
        EXPECT_EQ((Elements{{4, 0, 0, 9, 10, 21}}), ElementsOf(got));

        ASSERT_EQ(Gdiplus::Ok, c.reset(brush));
        ASSERT_EQ(Gdiplus::Ok, c.get(brush, got));
        EXPECT_EQ((Elements{{1, 0, 0, 1, 0, 0}}), ElementsOf(got));

        Matrix moved, doubled;
        ASSERT_EQ(Gdiplus::Ok, moved.CreateFromElements(1, 0, 0, 1, 3, 4));
        ASSERT_EQ(Gdiplus::Ok, doubled.CreateFromElements(2, 0, 0, 2, 0, 0));
        ASSERT_EQ(Gdiplus::Ok, c.set(brush, moved));
        ASSERT_EQ(Gdiplus::Ok, c.get(brush, got));
        EXPECT_EQ((Elements{{1, 0, 0, 1, 3, 4}}), ElementsOf(got));
        ASSERT_EQ(Gdiplus::Ok, c.multiply(brush, doubled));
        ASSERT_EQ(Gdiplus::Ok, c.get(brush, got));
        EXPECT_EQ((Elements{{2, 0, 0, 2, 3, 4}}), ElementsOf(got));
        // The argument matrices keep their own values and handles.
        EXPECT_EQ((Elements{{1, 0, 0, 1, 3, 4}}), ElementsOf(moved));
    }
}

TEST(BrushTransform, RotatingTextureAndPathGradientTransforms) {
    Image image;
    MakeQuadrants(image);
    Brush texture, gradient;
    ASSERT_EQ(Gdiplus::Ok, texture.CreateTexture(image));
    ASSERT_EQ(Gdiplus::Ok, gradient.CreatePathGradient({{0, 0}, {10, 0}, {0, 10}}, 3));
    Matrix got;
    ASSERT_EQ(Gdiplus::Ok, got.Create());

    ASSERT_EQ(Gdiplus::Ok, texture.TranslateTextureTransform(5, 0));
    ASSERT_EQ(Gdiplus::Ok, texture.RotateTextureTransform(90));  // rotated first, then moved
    ASSERT_EQ(Gdiplus::Ok, texture.GetTextureTransform(got));
    EXPECT_EQ((Elements{{0, 1, -1, 0, 5, 0}}), ElementsOf(got));

    ASSERT_EQ(Gdiplus::Ok, gradient.ResetPathGradientTransform());
    ASSERT_EQ(Gdiplus::Ok, gradient.TranslatePathGradientTransform(5, 0));
    ASSERT_EQ(Gdiplus::Ok, gradient.RotatePathGradientTransform(90, Gdiplus::MatrixOrderAppend));
    ASSERT_EQ(Gdiplus::Ok, gradient.GetPathGradientTransform(got));
    EXPECT_EQ((Elements{{0, 1, -1, 0, 0, 5}}), ElementsOf(got));
}

TEST(BrushTransfer, CloneToGivesTheTargetItsOwnCopy) {
    Brush source, target;
    ASSERT_EQ(Gdiplus::Ok, source.CreateSolidFill(kRed));
    ASSERT_EQ(Gdiplus::Ok, target.CreateSolidFill(kBlue));
    const uintptr_t sourceHandle = source.GetHandle();

    ASSERT_EQ(Gdiplus::Ok, source.CloneTo(target));
    EXPECT_EQ(sourceHandle, source.GetHandle());
    EXPECT_NE(0u, target.GetHandle());
    EXPECT_NE(sourceHandle, target.GetHandle());
    ASSERT_EQ(Gdiplus::Ok, source.SetSolidFillColor(kGreen));
    uint32_t color = 0;
    EXPECT_EQ(Gdiplus::Ok, target.GetSolidFillColor(color));
    EXPECT_EQ(kRed, color);

    std::unique_ptr<Brush> copy = source.CopyFrom();
    EXPECT_NE(0u, copy->GetHandle());
    EXPECT_NE(sourceHandle, copy->GetHandle());
    EXPECT_EQ(Gdiplus::Ok, copy->GetSolidFillColor(color));
    EXPECT_EQ(kGreen, color);

    Brush empty;
    EXPECT_EQ(0u, empty.CopyFrom()->GetHandle());
    // Cloning nothing fails and leaves the target empty.
    EXPECT_NE(Gdiplus::Ok, empty.CloneTo(target));
    EXPECT_EQ(0u, target.GetHandle());
}

TEST(BrushTransfer, GetTextureImageGivesTheTargetTheTexturesImage) {
    Image image, target;
    MakeQuadrants(image);
    MakeBitmap(target, 3, 3, kBlack);
    Brush brush;
    ASSERT_EQ(Gdiplus::Ok, brush.CreateTexture(image));

    ASSERT_EQ(Gdiplus::Ok, brush.GetTextureImage(target));
    EXPECT_NE(0u, target.GetHandle());
    EXPECT_NE(image.GetHandle(), target.GetHandle());
    uint32_t width = 0, color = 0;
    EXPECT_EQ(Gdiplus::Ok, target.GetWidth(width));
    EXPECT_EQ(8u, width);
    EXPECT_EQ(Gdiplus::Ok, target.GetPixel(6, 6, color));
    EXPECT_EQ(kYellow, color);
}

TEST(BrushEmpty, OperationsReachGdiplusWithNoBrush) {
    Brush brush;
    EXPECT_EQ(0u, brush.GetHandle());
    brush.Destroy();
    brush.Destroy();
    EXPECT_EQ(0u, brush.GetHandle());

    uint32_t color1 = 0x12345678, color2 = 0x12345678;
    EXPECT_EQ(Gdiplus::InvalidParameter, brush.GetLineColors(color1, color2));
    EXPECT_EQ(0u, color1);
    EXPECT_EQ(0u, color2);
    EXPECT_EQ(Gdiplus::InvalidParameter, brush.SetSolidFillColor(kRed));

    Canvas canvas;
    EXPECT_NE(Gdiplus::Ok, canvas.graphics.FillRectangle(brush, 0, 0, 40, 40));
    EXPECT_EQ(kWhite, canvas.Pixel(20, 20));
}

TEST(BrushEmpty, FailedCreatorLeavesNoBrush) {
    Brush brush;
    ASSERT_EQ(Gdiplus::Ok, brush.CreateSolidFill(kRed));
    Image noImage;
    EXPECT_EQ(Gdiplus::InvalidParameter, brush.CreateTexture(noImage));
    EXPECT_EQ(0u, brush.GetHandle());

    ASSERT_EQ(Gdiplus::Ok, brush.CreateSolidFill(kRed));
    EXPECT_NE(Gdiplus::Ok, brush.CreatePathGradient({}, 0));
    EXPECT_EQ(0u, brush.GetHandle());

    // A creator of another kind replaces the brush.
    ASSERT_EQ(Gdiplus::Ok, brush.CreateSolidFill(kRed));
    ASSERT_EQ(Gdiplus::Ok, brush.CreateHatchBrush(Gdiplus::HatchStyleVertical, kRed, kBlue));
    int32_t type = -1;
    EXPECT_EQ(Gdiplus::Ok, brush.GetType(type));
    EXPECT_EQ(kBrushHatch, type);
}

}  // namespace
