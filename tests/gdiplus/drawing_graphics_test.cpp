// Graphics against Wine's GDI+: shapes, images and text drawn into a bitmap
// and read back; clipping and the world transform; a Graphics on a real
// window.
#include "gdiplus/brush.h"
#include "gdiplus/font.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/image.h"
#include "gdiplus/matrix.h"
#include "gdiplus/pen.h"
#include "gdiplus/region.h"
#include "tests/gdiplus/drawing_canvas.h"
#include "tests/gdiplus/objects_gdiplus_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kCombineReplace = 0, kCombineIntersect = 1, kCombineUnion = 2;
constexpr int32_t kFillAlternate = 0;

struct ShapeCase {
    const char* name;
    std::function<Gdiplus::Status(Graphics&)> draw;
    int32_t insideX, insideY;  // a pixel the shape covers
};

TEST(GraphicsFill, EveryFillCoversItsShapeOnly) {
    Brush red;
    ASSERT_EQ(Gdiplus::Ok, red.CreateSolidFill(kRed));
    GraphicsPath path;
    ASSERT_EQ(Gdiplus::Ok, path.Create());
    ASSERT_EQ(Gdiplus::Ok, path.AddRectangle(10, 10, 20, 20));
    Region region;
    ASSERT_EQ(Gdiplus::Ok, region.CreateFromRect(RectF{10, 10, 20, 20}));
    const std::vector<PointF> square = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};

    // Each shape covers (20, 20) and leaves the corner (2, 2) alone.
    const ShapeCase cases[] = {
        {"FillRectangle", [&](Graphics& g) { return g.FillRectangle(red, 10, 10, 20, 20); }, 20, 20},
        {"FillRectangles",
         [&](Graphics& g) {
             return g.FillRectangles(red, {{10, 10, 5, 5}, {18, 18, 5, 5}}, 2);
         },
         20, 20},
        {"FillPolygon", [&](Graphics& g) { return g.FillPolygon(red, square, 4, kFillAlternate); }, 20, 20},
        {"FillEllipse", [&](Graphics& g) { return g.FillEllipse(red, 10, 10, 20, 20); }, 20, 20},
        {"FillPie", [&](Graphics& g) { return g.FillPie(red, 10, 10, 20, 20, 0, 90); }, 24, 24},
        {"FillClosedCurve2", [&](Graphics& g) { return g.FillClosedCurve2(red, square, 4, 0.5f, kFillAlternate); }, 20,
         20},
        {"FillPath", [&](Graphics& g) { return g.FillPath(red, path); }, 20, 20},
        {"FillRegion", [&](Graphics& g) { return g.FillRegion(red, region); }, 20, 20},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        ASSERT_EQ(Gdiplus::Ok, c.draw(canvas.graphics));
        EXPECT_EQ(kRed, canvas.Pixel(c.insideX, c.insideY));
        EXPECT_EQ(kWhite, canvas.Pixel(2, 2));
        EXPECT_EQ(kWhite, canvas.Pixel(37, 37));
    }
    // The pie covers only the quarter from 0 to 90 degrees (lower right).
    Canvas pie;
    ASSERT_EQ(Gdiplus::Ok, pie.graphics.FillPie(red, 10, 10, 20, 20, 0, 90));
    EXPECT_EQ(kWhite, pie.Pixel(16, 16));
}

TEST(GraphicsDraw, EveryOutlinePassesItsPointsAndLeavesTheMiddle) {
    Pen pen;
    ASSERT_EQ(Gdiplus::Ok, pen.Create(kBlue, 3));
    GraphicsPath path;
    ASSERT_EQ(Gdiplus::Ok, path.Create());
    ASSERT_EQ(Gdiplus::Ok, path.AddRectangle(10, 10, 20, 20));
    const std::vector<PointF> square = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    const std::vector<PointF> leftSide = {{10, 10}, {10, 20}, {10, 30}};

    // Each outline passes (10, 20), on the left side of the square from
    // (10, 10) to (30, 30), and leaves (24, 26) inside the square and (0, 2)
    // near the corner of the canvas alone.
    const ShapeCase cases[] = {
        {"DrawLine", [&](Graphics& g) { return g.DrawLine(pen, 10, 10, 10, 30); }, 10, 20},
        {"DrawLines", [&](Graphics& g) { return g.DrawLines(pen, leftSide); }, 10, 20},
        {"DrawRectangle", [&](Graphics& g) { return g.DrawRectangle(pen, 10, 10, 20, 20); }, 10, 20},
        {"DrawRectangles",
         [&](Graphics& g) {
             return g.DrawRectangles(pen, {{10, 10, 20, 20}, {0, 0, 5, 5}}, 1);
         },
         10, 20},
        {"DrawEllipse", [&](Graphics& g) { return g.DrawEllipse(pen, 10, 10, 20, 20); }, 10, 20},
        {"DrawArc", [&](Graphics& g) { return g.DrawArc(pen, 10, 10, 20, 20, 90, 180); }, 10, 20},
        {"DrawPie", [&](Graphics& g) { return g.DrawPie(pen, 10, 10, 20, 20, 180, 90); }, 10, 20},
        {"DrawPolygon", [&](Graphics& g) { return g.DrawPolygon(pen, square, 4); }, 10, 20},
        {"DrawBezier", [&](Graphics& g) { return g.DrawBezier(pen, 10, 10, 10, 15, 10, 25, 10, 30); }, 10, 20},
        {"DrawBeziers",
         [&](Graphics& g) {
             return g.DrawBeziers(pen, {{10, 10}, {10, 15}, {10, 25}, {10, 30}}, 4);
         },
         10, 20},
        {"DrawCurve3", [&](Graphics& g) { return g.DrawCurve3(pen, leftSide); }, 10, 20},
        {"DrawClosedCurve2", [&](Graphics& g) { return g.DrawClosedCurve2(pen, square); }, 10, 10},
        {"DrawPath", [&](Graphics& g) { return g.DrawPath(pen, path); }, 10, 20},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        ASSERT_EQ(Gdiplus::Ok, c.draw(canvas.graphics));
        EXPECT_EQ(kBlue, canvas.Pixel(c.insideX, c.insideY));
        EXPECT_EQ(kWhite, canvas.Pixel(24, 26));
        EXPECT_EQ(kWhite, canvas.Pixel(0, 2));
    }
}

TEST(GraphicsDraw, CurveOffsetAndSegmentsPickThePoints) {
    Pen pen;
    ASSERT_EQ(Gdiplus::Ok, pen.Create(kBlue, 3));
    // Two separate vertical strokes; a curve over points 2..3 draws only
    // the right one.
    const std::vector<PointF> points = {{5, 5}, {5, 35}, {30, 5}, {30, 35}};
    Canvas canvas;
    ASSERT_EQ(Gdiplus::Ok, canvas.graphics.DrawCurve3(pen, points, 4, 2, 1, 0));
    EXPECT_EQ(kBlue, canvas.Pixel(30, 20));
    EXPECT_EQ(kWhite, canvas.Pixel(5, 20));
}

TEST(GraphicsImage, DrawImageOperationsPlaceTheImage) {
    Image image;
    MakeQuadrants(image);
    Canvas canvas(64, 64);
    Graphics& g = canvas.graphics;

    ASSERT_EQ(Gdiplus::Ok, g.DrawImage(image, 2, 2));
    EXPECT_EQ(kRed, canvas.Pixel(3, 3));
    EXPECT_EQ(kYellow, canvas.Pixel(8, 8));
    EXPECT_EQ(kWhite, canvas.Pixel(11, 11));

    // Stretched to 16x16 at (20, 0).
    ASSERT_EQ(Gdiplus::Ok, g.DrawImageRect(image, 20, 0, 16, 16));
    EXPECT_EQ(kRed, canvas.Pixel(23, 3));
    EXPECT_EQ(kYellow, canvas.Pixel(32, 12));

    // Mirrored: the upper-left corner of the image lands at (56, 20), its
    // upper-right corner at (40, 20), its lower-left corner at (56, 36).
    ASSERT_EQ(Gdiplus::Ok, g.DrawImagePoints(image, 56, 20, 40, 20, 56, 36));
    EXPECT_EQ(kGreen, canvas.Pixel(43, 23));
    EXPECT_EQ(kRed, canvas.Pixel(52, 23));
    EXPECT_EQ(kBlue, canvas.Pixel(52, 32));

    // The lower-right quadrant alone, at (2, 40).
    ASSERT_EQ(Gdiplus::Ok, g.DrawImagePointRect(image, 2, 40, 4, 4, 4, 4, Gdiplus::UnitPixel));
    EXPECT_EQ(kYellow, canvas.Pixel(3, 41));
    EXPECT_EQ(kYellow, canvas.Pixel(5, 43));
    EXPECT_EQ(kWhite, canvas.Pixel(7, 45));
}

TEST(GraphicsText, DrawStringWritesChineseTextAtItsPoint) {
    Font font;
    ASSERT_EQ(Gdiplus::Ok, font.Create("宋体", 20, 0, Gdiplus::UnitPixel));
    Brush black;
    ASSERT_EQ(Gdiplus::Ok, black.CreateSolidFill(kBlack));
    Canvas canvas(120, 40);
    ASSERT_EQ(Gdiplus::Ok, canvas.graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintSingleBitPerPixelGridFit));
    ASSERT_EQ(Gdiplus::Ok, canvas.graphics.DrawString("中文", 60, 5, font, black));

    auto dark = [&](int32_t left, int32_t right) {
        int count = 0;
        for (int32_t y = 0; y < 40; ++y) {
            for (int32_t x = left; x < right; ++x) count += canvas.Pixel(x, y) != kWhite;
        }
        return count;
    };
    EXPECT_GT(dark(60, 120), 40);
    EXPECT_EQ(0, dark(0, 58));

    // An empty text draws nothing and is no error.
    Canvas empty(40, 40);
    EXPECT_EQ(Gdiplus::Ok, empty.graphics.DrawString("", 5, 5, font, black));
    EXPECT_EQ(kWhite, empty.Pixel(10, 10));
}

TEST(GraphicsClip, SetClipOperationsReplaceUnlessTold) {
    Brush red;
    ASSERT_EQ(Gdiplus::Ok, red.CreateSolidFill(kRed));
    Canvas canvas;
    Graphics& g = canvas.graphics;

    ASSERT_EQ(Gdiplus::Ok, g.SetClipRect(0, 0, 10, 10));
    ASSERT_EQ(Gdiplus::Ok, g.SetClipRect(20, 20, 10, 10));  // replaces the first
    ASSERT_EQ(Gdiplus::Ok, g.FillRectangle(red, 0, 0, 40, 40));
    EXPECT_EQ(kWhite, canvas.Pixel(5, 5));
    EXPECT_EQ(kRed, canvas.Pixel(25, 25));
    EXPECT_EQ(kWhite, canvas.Pixel(35, 35));

    RectF bounds{};
    ASSERT_EQ(Gdiplus::Ok, g.GetClipBounds(bounds));
    EXPECT_FLOAT_EQ(20, bounds.x);
    EXPECT_FLOAT_EQ(10, bounds.width);
    ASSERT_EQ(Gdiplus::Ok, g.GetVisibleClipBounds(bounds));
    EXPECT_FLOAT_EQ(20, bounds.y);
    BOOL visible = TRUE;
    ASSERT_EQ(Gdiplus::Ok, g.IsVisiblePoint(5, 5, visible));
    EXPECT_FALSE(visible);
    ASSERT_EQ(Gdiplus::Ok, g.IsVisiblePoint(25, 25, visible));
    EXPECT_TRUE(visible);
    ASSERT_EQ(Gdiplus::Ok, g.IsVisibleRect(0, 0, 5, 5, visible));
    EXPECT_FALSE(visible);
    ASSERT_EQ(Gdiplus::Ok, g.IsVisibleRect(15, 15, 10, 10, visible));
    EXPECT_TRUE(visible);

    ASSERT_EQ(Gdiplus::Ok, g.TranslateClip(-20, -20));
    ASSERT_EQ(Gdiplus::Ok, g.IsVisiblePoint(5, 5, visible));
    EXPECT_TRUE(visible);

    Region clip;
    ASSERT_EQ(Gdiplus::Ok, clip.Create());
    ASSERT_EQ(Gdiplus::Ok, g.GetClip(clip));
    ASSERT_EQ(Gdiplus::Ok, clip.IsVisiblePoint(5, 5, visible));
    EXPECT_TRUE(visible);
    ASSERT_EQ(Gdiplus::Ok, clip.IsVisiblePoint(25, 25, visible));
    EXPECT_FALSE(visible);

    BOOL empty = TRUE;
    ASSERT_EQ(Gdiplus::Ok, g.IsClipEmpty(empty));
    EXPECT_FALSE(empty);
    ASSERT_EQ(Gdiplus::Ok, g.SetClipRect(30, 30, 5, 5, kCombineIntersect));
    ASSERT_EQ(Gdiplus::Ok, g.IsClipEmpty(empty));
    EXPECT_TRUE(empty);
    ASSERT_EQ(Gdiplus::Ok, g.IsVisibleClipEmpty(empty));
    EXPECT_TRUE(empty);

    ASSERT_EQ(Gdiplus::Ok, g.ResetClip());
    ASSERT_EQ(Gdiplus::Ok, g.IsClipEmpty(empty));
    EXPECT_FALSE(empty);
    ASSERT_EQ(Gdiplus::Ok, g.IsVisiblePoint(35, 35, visible));
    EXPECT_TRUE(visible);
}

struct ClipCase {
    const char* name;
    std::function<Gdiplus::Status(Graphics&)> clipToLeftHalf;  // combine mode left out
    std::function<Gdiplus::Status(Graphics&)> addBottomRight;  // union
};

TEST(GraphicsClip, EveryClipSourceClipsTheFill) {
    GraphicsPath leftPath, cornerPath;
    ASSERT_EQ(Gdiplus::Ok, leftPath.Create());
    ASSERT_EQ(Gdiplus::Ok, leftPath.AddRectangle(0, 0, 20, 40));
    ASSERT_EQ(Gdiplus::Ok, cornerPath.Create());
    ASSERT_EQ(Gdiplus::Ok, cornerPath.AddRectangle(30, 30, 10, 10));
    Region leftRegion, cornerRegion;
    ASSERT_EQ(Gdiplus::Ok, leftRegion.CreateFromRect(RectF{0, 0, 20, 40}));
    ASSERT_EQ(Gdiplus::Ok, cornerRegion.CreateFromRect(RectF{30, 30, 10, 10}));
    Canvas leftSource, cornerSource;
    ASSERT_EQ(Gdiplus::Ok, leftSource.graphics.SetClipRect(0, 0, 20, 40));
    ASSERT_EQ(Gdiplus::Ok, cornerSource.graphics.SetClipRect(30, 30, 10, 10));
    HRGN leftHrgn = CreateRectRgn(0, 0, 20, 40);
    HRGN cornerHrgn = CreateRectRgn(30, 30, 40, 40);

    const ClipCase cases[] = {
        {"rectangle", [](Graphics& g) { return g.SetClipRect(0, 0, 20, 40); },
         [](Graphics& g) { return g.SetClipRect(30, 30, 10, 10, kCombineUnion); }},
        {"path", [&](Graphics& g) { return g.SetClipPath(leftPath); },
         [&](Graphics& g) { return g.SetClipPath(cornerPath, kCombineUnion); }},
        {"region", [&](Graphics& g) { return g.SetClipRegion(leftRegion); },
         [&](Graphics& g) { return g.SetClipRegion(cornerRegion, kCombineUnion); }},
        {"graphics", [&](Graphics& g) { return g.SetClipGraphics(leftSource.graphics); },
         [&](Graphics& g) { return g.SetClipGraphics(cornerSource.graphics, kCombineUnion); }},
        {"HRGN", [&](Graphics& g) { return g.SetClipHrgn(leftHrgn); },
         [&](Graphics& g) { return g.SetClipHrgn(cornerHrgn, kCombineUnion); }},
    };
    Brush red;
    ASSERT_EQ(Gdiplus::Ok, red.CreateSolidFill(kRed));
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        ASSERT_EQ(Gdiplus::Ok, canvas.graphics.SetClipRect(25, 0, 15, 10));  // to be replaced
        ASSERT_EQ(Gdiplus::Ok, c.clipToLeftHalf(canvas.graphics));
        ASSERT_EQ(Gdiplus::Ok, c.addBottomRight(canvas.graphics));
        ASSERT_EQ(Gdiplus::Ok, canvas.graphics.FillRectangle(red, 0, 0, 40, 40));
        EXPECT_EQ(kRed, canvas.Pixel(5, 5));
        EXPECT_EQ(kRed, canvas.Pixel(35, 35));
        EXPECT_EQ(kWhite, canvas.Pixel(30, 5));
        EXPECT_EQ(kWhite, canvas.Pixel(25, 25));
    }
    DeleteObject(leftHrgn);
    DeleteObject(cornerHrgn);
}

TEST(GraphicsTransform, WorldTransformPrependsUnlessToldAndRoundTrips) {
    Brush red;
    ASSERT_EQ(Gdiplus::Ok, red.CreateSolidFill(kRed));
    Canvas canvas(64, 16);
    Graphics& g = canvas.graphics;
    Matrix got;
    ASSERT_EQ(Gdiplus::Ok, got.Create());

    // Scaled first, then moved: the 4-pixel square lands at x 10..18.
    ASSERT_EQ(Gdiplus::Ok, g.TranslateWorldTransform(10, 0));
    ASSERT_EQ(Gdiplus::Ok, g.ScaleWorldTransform(2, 1));
    ASSERT_EQ(Gdiplus::Ok, g.GetWorldTransform(got));
    EXPECT_EQ((Elements{{2, 0, 0, 1, 10, 0}}), ElementsOf(got));
    ASSERT_EQ(Gdiplus::Ok, g.FillRectangle(red, 0, 0, 4, 4));
    EXPECT_EQ(kRed, canvas.Pixel(11, 1));
    EXPECT_EQ(kRed, canvas.Pixel(17, 1));
    EXPECT_EQ(kWhite, canvas.Pixel(19, 1));

    ASSERT_EQ(Gdiplus::Ok, g.TranslateWorldTransform(10, 0, Gdiplus::MatrixOrderAppend));
    ASSERT_EQ(Gdiplus::Ok, g.GetWorldTransform(got));
    EXPECT_EQ((Elements{{2, 0, 0, 1, 20, 0}}), ElementsOf(got));

    ASSERT_EQ(Gdiplus::Ok, g.ResetWorldTransform());
    ASSERT_EQ(Gdiplus::Ok, g.TranslateWorldTransform(5, 0));
    ASSERT_EQ(Gdiplus::Ok, g.RotateWorldTransform(90));
    ASSERT_EQ(Gdiplus::Ok, g.GetWorldTransform(got));
    EXPECT_EQ((Elements{{0, 1, -1, 0, 5, 0}}), ElementsOf(got));

    Matrix moved, doubled;
    ASSERT_EQ(Gdiplus::Ok, moved.CreateFromElements(1, 0, 0, 1, 3, 4));
    ASSERT_EQ(Gdiplus::Ok, doubled.CreateFromElements(2, 0, 0, 2, 0, 0));
    ASSERT_EQ(Gdiplus::Ok, g.SetWorldTransform(moved));
    ASSERT_EQ(Gdiplus::Ok, g.MultiplyWorldTransform(doubled));
    ASSERT_EQ(Gdiplus::Ok, g.GetWorldTransform(got));
    EXPECT_EQ((Elements{{2, 0, 0, 2, 3, 4}}), ElementsOf(got));
    ASSERT_EQ(Gdiplus::Ok, g.MultiplyWorldTransform(doubled, Gdiplus::MatrixOrderAppend));
    ASSERT_EQ(Gdiplus::Ok, g.GetWorldTransform(got));
    EXPECT_EQ((Elements{{4, 0, 0, 4, 6, 8}}), ElementsOf(got));
}

TEST(GraphicsSettings, ModesRoundTripAndTheDeviceContextWorks) {
    Canvas canvas;
    Graphics& g = canvas.graphics;
    int32_t value = -2;
    ASSERT_EQ(Gdiplus::Ok, g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias));
    ASSERT_EQ(Gdiplus::Ok, g.GetSmoothingMode(value));
    EXPECT_EQ(Gdiplus::SmoothingModeAntiAlias, value);
    ASSERT_EQ(Gdiplus::Ok, g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit));
    ASSERT_EQ(Gdiplus::Ok, g.GetTextRenderingHint(value));
    EXPECT_EQ(Gdiplus::TextRenderingHintAntiAliasGridFit, value);

    float dpiX = 0, dpiY = 0;
    ASSERT_EQ(Gdiplus::Ok, g.GetDpiX(dpiX));
    ASSERT_EQ(Gdiplus::Ok, g.GetDpiY(dpiY));
    EXPECT_GT(dpiX, 0);
    EXPECT_GT(dpiY, 0);

    ASSERT_EQ(Gdiplus::Ok, g.Clear(kBlue));
    EXPECT_EQ(kBlue, canvas.Pixel(20, 20));

    HDC dc = nullptr;
    ASSERT_EQ(Gdiplus::Ok, g.GetDC(dc));
    ASSERT_NE(nullptr, dc);
    RECT square = {5, 5, 15, 15};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &square, green);
    DeleteObject(green);
    ASSERT_EQ(Gdiplus::Ok, g.ReleaseDC(dc));
    EXPECT_EQ(0x00FF00u, canvas.Pixel(10, 10) & 0xFFFFFF);
    EXPECT_EQ(kBlue, canvas.Pixel(20, 20));
}

TEST(GraphicsEmpty, OutResultsAreSetBeforeTheCall) {
    Graphics empty;
    EXPECT_EQ(0u, empty.GetHandle());
    empty.Destroy();
    empty.Destroy();
    int32_t mode = 7;
    EXPECT_NE(Gdiplus::Ok, empty.GetSmoothingMode(mode));
    EXPECT_EQ(-1, mode);
    BOOL result = TRUE;
    EXPECT_NE(Gdiplus::Ok, empty.IsVisiblePoint(1, 1, result));
    EXPECT_FALSE(result);
    result = TRUE;
    EXPECT_NE(Gdiplus::Ok, empty.IsClipEmpty(result));
    EXPECT_FALSE(result);
    // GetTextRenderingHint writes nothing itself.
    int32_t hint = 7;
    EXPECT_NE(Gdiplus::Ok, empty.GetTextRenderingHint(hint));
    EXPECT_EQ(7, hint);
}

TEST(GraphicsCreate, FromImageReplacesAndFailsToEmpty) {
    Canvas canvas;
    Graphics& g = canvas.graphics;
    const uintptr_t first = g.GetHandle();
    ASSERT_NE(0u, first);
    // The new graphics exists before the old one is released.
    ASSERT_EQ(Gdiplus::Ok, g.FromImage(canvas.bitmap));
    EXPECT_NE(0u, g.GetHandle());
    EXPECT_NE(first, g.GetHandle());

    Image noImage;
    EXPECT_EQ(Gdiplus::InvalidParameter, g.FromImage(noImage));
    EXPECT_EQ(0u, g.GetHandle());
}

// Whether `const Wrapper&` offers a CopyFrom that can be called.
template <typename Wrapper, typename = void>
struct Copyable : std::false_type {};
template <typename Wrapper>
struct Copyable<Wrapper, std::void_t<decltype(std::declval<const Wrapper&>().CopyFrom())>> : std::true_type {};

// GDI+ cannot clone a graphics, so a copy is refused when the program is
// compiled, never handed out empty or sharing the handle.
static_assert(!Copyable<Graphics>::value, "a Graphics must not be copyable");
static_assert(Copyable<Brush>::value, "the check itself must see a CopyFrom that exists");

// A plain top-level window of its own class, shown on the test display.
class TestWindow {
public:
    TestWindow() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DrawingTestWindow";
        RegisterClassA(&windowClass);
        hwnd = CreateWindowExA(0, "DrawingTestWindow", "drawing test", WS_POPUP | WS_VISIBLE, 50, 50, 120, 80, nullptr,
                               nullptr, windowClass.hInstance, nullptr);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    ~TestWindow() { DestroyWindow(hwnd); }

    HWND hwnd = nullptr;
};

TEST(GraphicsCreate, FromHWNDDrawsIntoARealWindow) {
    TestWindow window;
    ASSERT_NE(nullptr, window.hwnd);
    Graphics g;
    ASSERT_EQ(Gdiplus::Ok, g.FromHWND(window.hwnd));
    const uintptr_t first = g.GetHandle();
    ASSERT_NE(0u, first);
    ASSERT_EQ(Gdiplus::Ok, g.FromHWND(window.hwnd));
    EXPECT_NE(first, g.GetHandle());

    Brush red;
    ASSERT_EQ(Gdiplus::Ok, red.CreateSolidFill(kRed));
    ASSERT_EQ(Gdiplus::Ok, g.FillRectangle(red, 0, 0, 60, 80));
    g.Destroy();
    EXPECT_EQ(0u, g.GetHandle());

    HDC dc = GetDC(window.hwnd);
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 30, 40));
    EXPECT_NE(RGB(255, 0, 0), GetPixel(dc, 90, 40));
    ReleaseDC(window.hwnd, dc);

    // A window that is gone gives no graphics.
    HWND gone = window.hwnd;
    DestroyWindow(window.hwnd);
    window.hwnd = nullptr;
    EXPECT_NE(Gdiplus::Ok, g.FromHWND(gone));
    EXPECT_EQ(0u, g.GetHandle());
}

}  // namespace
