// What only the order of the flat calls, or the values handed to them, can
// show: creators and transfers release the old object after the new one
// exists, the defaults of optional arguments, the three points of
// DrawImagePoints, the length of a drawn string, SetUnit (which aborts
// under Wine), the path-gradient path (a stub under Wine), and counts larger
// than their arrays refused before any call.
#include "tests/gdiplus/drawing_recording_api.h"  // must come before the wrappers

#include "gdiplus/brush.h"
#include "gdiplus/font.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/image.h"
#include "gdiplus/matrix.h"
#include "gdiplus/pen.h"
#include "gdiplus/region.h"
#include "tests/gdiplus/objects_gdiplus_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Handles that the tests give their wrappers; fresh ones start at 1000.
constexpr uintptr_t kOld = 77, kSource = 55, kGraphics = 10, kPen = 20, kBrush = 30, kFont = 40, kImage = 50,
                    kMatrix = 60, kPath = 70, kRegion = 80;
constexpr uintptr_t kFirstNew = 1000;

class Seam : public testing::Test {
protected:
    void SetUp() override {
        TheCallLog().Reset();
        recording::NextHandle() = kFirstNew;
    }
};

// One creator or transfer run on a wrapper that holds kOld.
struct Outcome {
    Gdiplus::Status status;
    std::vector<LoggedCall> calls;  // up to the end of the operation
    uintptr_t heldAfter;            // by the wrapper that receives the new object
};

struct CreatorCase {
    const char* name;
    std::function<Outcome()> run;
    LoggedCall creator;
    const char* release;
};

template <typename Wrapper, typename Operation>
Outcome RunOn(Operation operation) {
    Wrapper object;
    object.Attach(kOld);
    Gdiplus::Status status = operation(object);
    return Outcome{status, TheCallLog().Calls(), object.GetHandle()};
}

std::vector<CreatorCase> Creators(const Image& image, const Brush& brush, const GraphicsPath& path, HWND window) {
    return {
        {"Brush::CreateSolidFill", [] { return RunOn<Brush>([](Brush& b) { return b.CreateSolidFill(0xFF112233); }); },
         Call("GdipCreateSolidFill", 0xFF112233u), "GdipDeleteBrush"},
        {"Brush::CreateHatchBrush",
         [] { return RunOn<Brush>([](Brush& b) { return b.CreateHatchBrush(3, 0xFF0000FF, 0xFFFF0000); }); },
         Call("GdipCreateHatchBrush", 3, 0xFF0000FFu, 0xFFFF0000u), "GdipDeleteBrush"},
        {"Brush::CreateLineBrush",
         [] { return RunOn<Brush>([](Brush& b) {
                  return b.CreateLineBrush(PointF{1, 2}, PointF{3, 4}, 5, 6);
              }); },
         Call("GdipCreateLineBrush", "1,2", "3,4", 5u, 6u, 0), "GdipDeleteBrush"},
        {"Brush::CreateLineBrushFromRect",
         [] { return RunOn<Brush>([](Brush& b) {
                  return b.CreateLineBrushFromRect(RectF{1, 2, 3, 4}, 5, 6, 1);
              }); },
         Call("GdipCreateLineBrushFromRect", "1,2,3,4", 5u, 6u, 1, 0), "GdipDeleteBrush"},
        {"Brush::CreateLineBrushFromRectWithAngle",
         [] {
             return RunOn<Brush>([](Brush& b) {
                 return b.CreateLineBrushFromRectWithAngle(RectF{1, 2, 3, 4}, 5, 6, 45, TRUE);
             });
         },
         Call("GdipCreateLineBrushFromRectWithAngle", "1,2,3,4", 5u, 6u, 45.0f, TRUE, 0), "GdipDeleteBrush"},
        {"Brush::CreateTexture without a wrap mode",
         [&] { return RunOn<Brush>([&](Brush& b) { return b.CreateTexture(image); }); },
         Call("GdipCreateTexture", kImage, 0), "GdipDeleteBrush"},
        {"Brush::CreateTexture2 without a wrap mode",
         [&] { return RunOn<Brush>([&](Brush& b) { return b.CreateTexture2(image, 1, 2, 3, 4); }); },
         Call("GdipCreateTexture2", kImage, 0, 1.0f, 2.0f, 3.0f, 4.0f), "GdipDeleteBrush"},
        {"Brush::CreateTexture2 with a wrap mode",
         [&] { return RunOn<Brush>([&](Brush& b) { return b.CreateTexture2(image, 3, 1, 2, 3, 4); }); },
         Call("GdipCreateTexture2", kImage, 3, 1.0f, 2.0f, 3.0f, 4.0f), "GdipDeleteBrush"},
        {"Brush::CreatePathGradient without a wrap mode",
         [] { return RunOn<Brush>([](Brush& b) {
                  return b.CreatePathGradient({{1, 2}, {3, 4}, {5, 6}}, 3);
              }); },
         Call("GdipCreatePathGradient", "1,2 3,4 5,6", 3, 4), "GdipDeleteBrush"},
        {"Brush::CreatePathGradient with no points",
         [] { return RunOn<Brush>([](Brush& b) { return b.CreatePathGradient({}, 0, 1); }); },
         Call("GdipCreatePathGradient", "null", 0, 1), "GdipDeleteBrush"},
        {"Brush::CreatePathGradientFromPath",
         [&] { return RunOn<Brush>([&](Brush& b) { return b.CreatePathGradientFromPath(path); }); },
         Call("GdipCreatePathGradientFromPath", kPath), "GdipDeleteBrush"},
        {"Pen::Create", [] { return RunOn<Pen>([](Pen& p) { return p.Create(0xFF00FF00, 2.5f); }); },
         Call("GdipCreatePen1", 0xFF00FF00u, 2.5f, 0), "GdipDeletePen"},
        {"Pen::CreateFromBrush", [&] { return RunOn<Pen>([&](Pen& p) { return p.CreateFromBrush(brush, 3); }); },
         Call("GdipCreatePen2", kBrush, 3.0f, 0), "GdipDeletePen"},
        {"Graphics::FromImage", [&] { return RunOn<Graphics>([&](Graphics& g) { return g.FromImage(image); }); },
         Call("GdipGetImageGraphicsContext", kImage), "GdipDeleteGraphics"},
        {"Graphics::FromHWND", [&] { return RunOn<Graphics>([&](Graphics& g) { return g.FromHWND(window); }); },
         Call("GdipCreateFromHWND", window), "GdipDeleteGraphics"},
    };
}

TEST_F(Seam, CreatorsMakeTheNewObjectBeforeReleasingTheOld) {
    Image image;
    image.Attach(kImage);
    Brush brush;
    brush.Attach(kBrush);
    GraphicsPath path;
    path.Attach(kPath);
    HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));

    for (const CreatorCase& c : Creators(image, brush, path, window)) {
        SCOPED_TRACE(c.name);
        TheCallLog().Reset();
        Outcome made = c.run();
        EXPECT_EQ(Gdiplus::Ok, made.status);
        EXPECT_EQ((std::vector<LoggedCall>{c.creator, Call(c.release, kOld)}), made.calls);
        EXPECT_EQ(recording::NextHandle() - 1, made.heldAfter);

        // Refused: the old object is released all the same and nothing takes its place.
        TheCallLog().Clear();
        TheCallLog().SetResult(c.creator.function, Gdiplus::OutOfMemory);
        Outcome refused = c.run();
        EXPECT_EQ(Gdiplus::OutOfMemory, refused.status);
        EXPECT_EQ((std::vector<LoggedCall>{c.creator, Call(c.release, kOld)}), refused.calls);
        EXPECT_EQ(0u, refused.heldAfter);
    }
}

struct TransferCase {
    const char* name;
    std::function<Outcome()> run;  // the source holds kSource, the target kOld
    LoggedCall transfer;
    const char* release;
};

TEST_F(Seam, TransfersGiveTheTargetTheNewObjectAndLeaveTheSource) {
    const TransferCase cases[] = {
        {"Brush::CloneTo",
         [] {
             Brush source;
             source.Attach(kSource);
             Outcome outcome = RunOn<Brush>([&](Brush& target) { return source.CloneTo(target); });
             EXPECT_EQ(kSource, source.GetHandle());
             return outcome;
         },
         Call("GdipCloneBrush", kSource), "GdipDeleteBrush"},
        {"Brush::GetTextureImage",
         [] {
             Brush source;
             source.Attach(kSource);
             Outcome outcome = RunOn<Image>([&](Image& target) { return source.GetTextureImage(target); });
             EXPECT_EQ(kSource, source.GetHandle());
             return outcome;
         },
         Call("GdipGetTextureImage", kSource), "GdipDisposeImage"},
        {"Pen::CloneTo",
         [] {
             Pen source;
             source.Attach(kSource);
             Outcome outcome = RunOn<Pen>([&](Pen& target) { return source.CloneTo(target); });
             EXPECT_EQ(kSource, source.GetHandle());
             return outcome;
         },
         Call("GdipClonePen", kSource), "GdipDeletePen"},
        {"Pen::GetBrushFill",
         [] {
             Pen source;
             source.Attach(kSource);
             Outcome outcome = RunOn<Brush>([&](Brush& target) { return source.GetBrushFill(target); });
             EXPECT_EQ(kSource, source.GetHandle());
             return outcome;
         },
         Call("GdipGetPenBrushFill", kSource), "GdipDeleteBrush"},
    };
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.name);
        TheCallLog().Reset();
        Outcome made = c.run();
        EXPECT_EQ(Gdiplus::Ok, made.status);
        EXPECT_EQ((std::vector<LoggedCall>{c.transfer, Call(c.release, kOld)}), made.calls);
        EXPECT_EQ(recording::NextHandle() - 1, made.heldAfter);

        TheCallLog().Clear();
        TheCallLog().SetResult(c.transfer.function, Gdiplus::InvalidParameter);
        Outcome refused = c.run();
        EXPECT_EQ(Gdiplus::InvalidParameter, refused.status);
        EXPECT_EQ((std::vector<LoggedCall>{c.transfer, Call(c.release, kOld)}), refused.calls);
        EXPECT_EQ(0u, refused.heldAfter);
    }
}

TEST_F(Seam, DestroyReleasesOnceAndAnEmptyObjectReleasesNothing) {
    {
        Brush brush;
        Pen pen;
        Graphics graphics;
        brush.Destroy();
        pen.Destroy();
        graphics.Destroy();
    }
    EXPECT_TRUE(TheCallLog().Calls().empty());

    Brush brush;
    Pen pen;
    Graphics graphics;
    brush.Attach(kBrush);
    pen.Attach(kPen);
    graphics.Attach(kGraphics);
    brush.Destroy();
    brush.Destroy();
    pen.Destroy();
    pen.Destroy();
    graphics.Destroy();
    graphics.Destroy();
    graphics.Attach(0);
    EXPECT_EQ((std::vector<LoggedCall>{Call("GdipDeleteBrush", kBrush), Call("GdipDeletePen", kPen),
                                       Call("GdipDeleteGraphics", kGraphics)}),
              TheCallLog().Calls());
}

// A Graphics, Pen, Brush, Font, Image, Matrix, GraphicsPath and Region
// holding the fixed test handles.
struct Objects {
    Objects() {
        graphics.Attach(kGraphics);
        pen.Attach(kPen);
        brush.Attach(kBrush);
        font.Attach(kFont);
        image.Attach(kImage);
        matrix.Attach(kMatrix);
        path.Attach(kPath);
        region.Attach(kRegion);
    }
    Graphics graphics;
    Pen pen;
    Brush brush;
    Font font;
    Image image;
    Matrix matrix;
    GraphicsPath path;
    Region region;
};

struct DefaultCase {
    const char* name;
    std::function<Gdiplus::Status(Objects&)> call;
    LoggedCall expected;
};

TEST_F(Seam, LeftOutArgumentsTakeTheirDefaults) {
    Objects o;
    const std::vector<PointF> five = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    const std::string fivePoints = "1,1 2,2 3,3 4,4 5,5";
    const DefaultCase cases[] = {
        {"DrawCurve3, pen and points only", [&](Objects& x) { return x.graphics.DrawCurve3(x.pen, five); },
         Call("GdipDrawCurve3", kGraphics, kPen, fivePoints, 5, 0, 4, 0.5f)},
        {"DrawCurve3 with a count", [&](Objects& x) { return x.graphics.DrawCurve3(x.pen, five, 3); },
         Call("GdipDrawCurve3", kGraphics, kPen, "1,1 2,2 3,3", 3, 0, 2, 0.5f)},
        {"DrawCurve3 with a count and an offset", [&](Objects& x) { return x.graphics.DrawCurve3(x.pen, five, 4, 1); },
         Call("GdipDrawCurve3", kGraphics, kPen, "1,1 2,2 3,3 4,4", 4, 1, 3, 0.5f)},
        {"DrawCurve3 without a tension", [&](Objects& x) { return x.graphics.DrawCurve3(x.pen, five, 5, 1, 2); },
         Call("GdipDrawCurve3", kGraphics, kPen, fivePoints, 5, 1, 2, 0.5f)},
        {"DrawCurve3 in full", [&](Objects& x) { return x.graphics.DrawCurve3(x.pen, five, 5, 1, 2, 0.25f); },
         Call("GdipDrawCurve3", kGraphics, kPen, fivePoints, 5, 1, 2, 0.25f)},
        {"DrawLines without a count", [&](Objects& x) { return x.graphics.DrawLines(x.pen, five); },
         Call("GdipDrawLines", kGraphics, kPen, fivePoints, 5)},
        {"DrawClosedCurve2, pen and points only", [&](Objects& x) { return x.graphics.DrawClosedCurve2(x.pen, five); },
         Call("GdipDrawClosedCurve2", kGraphics, kPen, fivePoints, 5, 0.5f)},
        {"DrawClosedCurve2 with a count", [&](Objects& x) { return x.graphics.DrawClosedCurve2(x.pen, five, 3); },
         Call("GdipDrawClosedCurve2", kGraphics, kPen, "1,1 2,2 3,3", 3, 0.5f)},
        {"SetClipGraphics", [](Objects& x) { return x.graphics.SetClipGraphics(x.graphics); },
         Call("GdipSetClipGraphics", kGraphics, kGraphics, 0)},
        {"SetClipRect", [](Objects& x) { return x.graphics.SetClipRect(1, 2, 3, 4); },
         Call("GdipSetClipRect", kGraphics, 1.0f, 2.0f, 3.0f, 4.0f, 0)},
        {"SetClipPath", [](Objects& x) { return x.graphics.SetClipPath(x.path); },
         Call("GdipSetClipPath", kGraphics, kPath, 0)},
        {"SetClipRegion", [](Objects& x) { return x.graphics.SetClipRegion(x.region); },
         Call("GdipSetClipRegion", kGraphics, kRegion, 0)},
        {"SetClipHrgn", [](Objects& x) { return x.graphics.SetClipHrgn(reinterpret_cast<HRGN>(kOld)); },
         Call("GdipSetClipHrgn", kGraphics, kOld, 0)},
        {"TranslateWorldTransform", [](Objects& x) { return x.graphics.TranslateWorldTransform(1, 2); },
         Call("GdipTranslateWorldTransform", kGraphics, 1.0f, 2.0f, 0)},
        {"ScaleWorldTransform", [](Objects& x) { return x.graphics.ScaleWorldTransform(1, 2); },
         Call("GdipScaleWorldTransform", kGraphics, 1.0f, 2.0f, 0)},
        {"RotateWorldTransform", [](Objects& x) { return x.graphics.RotateWorldTransform(30); },
         Call("GdipRotateWorldTransform", kGraphics, 30.0f, 0)},
        {"MultiplyWorldTransform", [](Objects& x) { return x.graphics.MultiplyWorldTransform(x.matrix); },
         Call("GdipMultiplyWorldTransform", kGraphics, kMatrix, 0)},
        {"Pen::TranslateTransform", [](Objects& x) { return x.pen.TranslateTransform(1, 2); },
         Call("GdipTranslatePenTransform", kPen, 1.0f, 2.0f, 0)},
        {"Pen::ScaleTransform", [](Objects& x) { return x.pen.ScaleTransform(1, 2); },
         Call("GdipScalePenTransform", kPen, 1.0f, 2.0f, 0)},
        {"Pen::RotateTransform", [](Objects& x) { return x.pen.RotateTransform(30); },
         Call("GdipRotatePenTransform", kPen, 30.0f, 0)},
        {"Pen::MultiplyTransform", [](Objects& x) { return x.pen.MultiplyTransform(x.matrix); },
         Call("GdipMultiplyPenTransform", kPen, kMatrix, 0)},
        {"TranslateTextureTransform", [](Objects& x) { return x.brush.TranslateTextureTransform(1, 2); },
         Call("GdipTranslateTextureTransform", kBrush, 1.0f, 2.0f, 0)},
        {"ScaleTextureTransform", [](Objects& x) { return x.brush.ScaleTextureTransform(1, 2); },
         Call("GdipScaleTextureTransform", kBrush, 1.0f, 2.0f, 0)},
        {"RotateTextureTransform", [](Objects& x) { return x.brush.RotateTextureTransform(30); },
         Call("GdipRotateTextureTransform", kBrush, 30.0f, 0)},
        {"MultiplyTextureTransform", [](Objects& x) { return x.brush.MultiplyTextureTransform(x.matrix); },
         Call("GdipMultiplyTextureTransform", kBrush, kMatrix, 0)},
        {"TranslateLineTransform", [](Objects& x) { return x.brush.TranslateLineTransform(1, 2); },
         Call("GdipTranslateLineTransform", kBrush, 1.0f, 2.0f, 0)},
        {"ScaleLineTransform", [](Objects& x) { return x.brush.ScaleLineTransform(1, 2); },
         Call("GdipScaleLineTransform", kBrush, 1.0f, 2.0f, 0)},
        {"RotateLineTransform", [](Objects& x) { return x.brush.RotateLineTransform(30); },
         Call("GdipRotateLineTransform", kBrush, 30.0f, 0)},
        {"MultiplyLineTransform", [](Objects& x) { return x.brush.MultiplyLineTransform(x.matrix); },
         Call("GdipMultiplyLineTransform", kBrush, kMatrix, 0)},
        {"TranslatePathGradientTransform", [](Objects& x) { return x.brush.TranslatePathGradientTransform(1, 2); },
         Call("GdipTranslatePathGradientTransform", kBrush, 1.0f, 2.0f, 0)},
        {"ScalePathGradientTransform", [](Objects& x) { return x.brush.ScalePathGradientTransform(1, 2); },
         Call("GdipScalePathGradientTransform", kBrush, 1.0f, 2.0f, 0)},
        {"RotatePathGradientTransform", [](Objects& x) { return x.brush.RotatePathGradientTransform(30); },
         Call("GdipRotatePathGradientTransform", kBrush, 30.0f, 0)},
        {"MultiplyPathGradientTransform", [](Objects& x) { return x.brush.MultiplyPathGradientTransform(x.matrix); },
         Call("GdipMultiplyPathGradientTransform", kBrush, kMatrix, 0)},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TheCallLog().Reset();
        TheCallLog().SetResult(c.expected.function, Gdiplus::GenericError);
        EXPECT_EQ(Gdiplus::GenericError, c.call(o));  // the status comes back unchanged
        EXPECT_EQ(std::vector<LoggedCall>{c.expected}, TheCallLog().Calls());
    }
}

TEST_F(Seam, DrawImagePointsPassesTheThreeCornersInOrder) {
    Objects o;
    TheCallLog().Clear();
    EXPECT_EQ(Gdiplus::Ok, o.graphics.DrawImagePoints(o.image, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(std::vector<LoggedCall>{Call("GdipDrawImagePoints", kGraphics, kImage, "1,2 3,4 5,6", 3)},
              TheCallLog().Calls());
}

TEST_F(Seam, DrawStringPassesTheUtf16LengthWithoutTheTerminator) {
    Objects o;
    TheCallLog().Clear();
    EXPECT_EQ(Gdiplus::Ok, o.graphics.DrawString("中文", 7, 8, o.font, o.brush));
    EXPECT_EQ(Gdiplus::Ok, o.graphics.DrawString("", 7, 8, o.font, o.brush));
    EXPECT_EQ(Gdiplus::Ok, o.graphics.DrawString("Ab", 7, 8, o.font, o.brush));
    const uintptr_t noFormat = 0;
    EXPECT_EQ((std::vector<LoggedCall>{
                  Call("GdipDrawString", kGraphics, "4e2d 6587", 2, kFont, "7,8,0,0", noFormat, kBrush),
                  Call("GdipDrawString", kGraphics, "", 0, kFont, "7,8,0,0", noFormat, kBrush),
                  Call("GdipDrawString", kGraphics, "0041 0062", 2, kFont, "7,8,0,0", noFormat, kBrush),
              }),
              TheCallLog().Calls());
}

TEST_F(Seam, SetUnitPassesThePenAndTheUnit) {
    Pen pen;
    pen.Attach(kPen);
    TheCallLog().SetResult("GdipSetPenUnit", Gdiplus::NotImplemented);
    EXPECT_EQ(Gdiplus::NotImplemented, pen.SetUnit(Gdiplus::UnitPixel));
    EXPECT_EQ(std::vector<LoggedCall>{Call("GdipSetPenUnit", kPen, 2)}, TheCallLog().Calls());
}

TEST_F(Seam, PathGradientPathPassesTheBrushAndThePathItFills) {
    Objects o;
    TheCallLog().Clear();
    TheCallLog().SetResult("GdipSetPathGradientPath", Gdiplus::NotImplemented);
    TheCallLog().SetResult("GdipGetPathGradientPath", Gdiplus::WrongState);
    EXPECT_EQ(Gdiplus::NotImplemented, o.brush.SetPathGradientPath(o.path));
    EXPECT_EQ(Gdiplus::WrongState, o.brush.GetPathGradientPath(o.path));
    EXPECT_EQ((std::vector<LoggedCall>{Call("GdipSetPathGradientPath", kBrush, kPath),
                                       Call("GdipGetPathGradientPath", kBrush, kPath)}),
              TheCallLog().Calls());
    // GDI+ writes into the path the argument already owns; nothing replaces it.
    EXPECT_EQ(kPath, o.path.GetHandle());
}

struct CountCase {
    const char* name;
    std::function<Gdiplus::Status(Objects&, int32_t count)> call;  // arrays of two elements
    const char* function;
};

TEST_F(Seam, CountsLargerThanTheirArraysAreRefusedBeforeAnyCall) {
    Objects o;
    std::vector<float> two = {0.25f, 0.75f}, one = {1};
    std::vector<uint32_t> twoColors = {1, 2};
    const std::vector<PointF> points = {{1, 2}, {3, 4}};
    const std::vector<RectF> rects = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    const CountCase cases[] = {
        {"SetLineBlend", [&](Objects& x, int32_t n) { return x.brush.SetLineBlend(two, two, n); }, "GdipSetLineBlend"},
        {"GetLineBlend", [&](Objects& x, int32_t n) { return x.brush.GetLineBlend(two, two, n); }, "GdipGetLineBlend"},
        {"SetLinePresetBlend", [&](Objects& x, int32_t n) { return x.brush.SetLinePresetBlend(twoColors, two, n); },
         "GdipSetLinePresetBlend"},
        {"GetLinePresetBlend", [&](Objects& x, int32_t n) { return x.brush.GetLinePresetBlend(twoColors, two, n); },
         "GdipGetLinePresetBlend"},
        {"CreatePathGradient", [&](Objects& x, int32_t n) { return x.brush.CreatePathGradient(points, n); },
         "GdipCreatePathGradient"},
        {"SetDashArray", [&](Objects& x, int32_t n) { return x.pen.SetDashArray(two, n); }, "GdipSetPenDashArray"},
        {"GetDashArray", [&](Objects& x, int32_t n) { return x.pen.GetDashArray(two, n); }, "GdipGetPenDashArray"},
        {"SetCompoundArray", [&](Objects& x, int32_t n) { return x.pen.SetCompoundArray(two, n); },
         "GdipSetPenCompoundArray"},
        {"GetCompoundArray", [&](Objects& x, int32_t n) { return x.pen.GetCompoundArray(two, n); },
         "GdipGetPenCompoundArray"},
        {"DrawCurve3", [&](Objects& x, int32_t n) { return x.graphics.DrawCurve3(x.pen, points, n); },
         "GdipDrawCurve3"},
        {"DrawLines", [&](Objects& x, int32_t n) { return x.graphics.DrawLines(x.pen, points, n); }, "GdipDrawLines"},
        {"DrawClosedCurve2", [&](Objects& x, int32_t n) { return x.graphics.DrawClosedCurve2(x.pen, points, n); },
         "GdipDrawClosedCurve2"},
        {"DrawBeziers", [&](Objects& x, int32_t n) { return x.graphics.DrawBeziers(x.pen, points, n); },
         "GdipDrawBeziers"},
        {"DrawRectangles", [&](Objects& x, int32_t n) { return x.graphics.DrawRectangles(x.pen, rects, n); },
         "GdipDrawRectangles"},
        {"DrawPolygon", [&](Objects& x, int32_t n) { return x.graphics.DrawPolygon(x.pen, points, n); },
         "GdipDrawPolygon"},
        {"FillRectangles", [&](Objects& x, int32_t n) { return x.graphics.FillRectangles(x.brush, rects, n); },
         "GdipFillRectangles"},
        {"FillPolygon", [&](Objects& x, int32_t n) { return x.graphics.FillPolygon(x.brush, points, n, 0); },
         "GdipFillPolygon"},
        {"FillClosedCurve2",
         [&](Objects& x, int32_t n) { return x.graphics.FillClosedCurve2(x.brush, points, n, 0.5f, 0); },
         "GdipFillClosedCurve2"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        TheCallLog().Clear();
        EXPECT_EQ(Gdiplus::InvalidParameter, c.call(o, 3));
        EXPECT_TRUE(TheCallLog().Calls().empty()) << TheCallLog().Calls()[0];
        EXPECT_EQ(Gdiplus::Ok, c.call(o, 2));
        EXPECT_EQ(1u, TheCallLog().CallsOf(c.function).size());
    }
    // Either array of a blend may be the short one.
    TheCallLog().Clear();
    EXPECT_EQ(Gdiplus::InvalidParameter, o.brush.SetLineBlend(two, one, 2));
    EXPECT_EQ(Gdiplus::InvalidParameter, o.brush.GetLineBlend(one, two, 2));
    EXPECT_EQ(Gdiplus::InvalidParameter, o.brush.SetLinePresetBlend(twoColors, one, 2));
    // A refused path gradient makes nothing, so the brush held stays.
    Brush held;
    held.Attach(kOld);
    EXPECT_EQ(Gdiplus::InvalidParameter, held.CreatePathGradient(points, 3));
    EXPECT_EQ(kOld, held.GetHandle());
    EXPECT_TRUE(TheCallLog().Calls().empty());
}

TEST_F(Seam, ArraysReachGdiplusAsGiven) {
    Objects o;
    TheCallLog().Clear();
    const std::vector<float> dashes = {3, 1, 2};
    EXPECT_EQ(Gdiplus::Ok, o.pen.SetDashArray(dashes, 3));
    EXPECT_EQ(Gdiplus::Ok, o.graphics.FillRectangles(o.brush, {{1, 2, 3, 4}, {5, 6, 7, 8}}, 2));
    EXPECT_EQ(Gdiplus::Ok, o.graphics.FillPolygon(o.brush, {{1, 2}, {3, 4}, {5, 6}}, 3, 1));
    EXPECT_EQ((std::vector<LoggedCall>{
                  Call("GdipSetPenDashArray", kPen, "3 1 2", 3),
                  Call("GdipFillRectangles", kGraphics, kBrush, "1,2,3,4 5,6,7,8", 2),
                  Call("GdipFillPolygon", kGraphics, kBrush, "1,2 3,4 5,6", 3, 1),
              }),
              TheCallLog().Calls());
}

}  // namespace
