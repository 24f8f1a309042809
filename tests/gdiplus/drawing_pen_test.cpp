// Pen against Wine's GDI+: lines drawn into a bitmap and read back, Set/Get
// pairs, transforms, brush fills and clones. (SetUnit is tested through the
// recording seam only: Wine's GdipSetPenUnit aborts the process.)
#include "gdiplus/brush.h"
#include "gdiplus/matrix.h"
#include "gdiplus/pen.h"
#include "tests/gdiplus/drawing_canvas.h"
#include "tests/gdiplus/objects_gdiplus_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kPenSolid = 0, kPenHatch = 1, kPenLinearGradient = 4;
constexpr int32_t kUnitWorld = 0;

TEST(PenDraw, CreateDrawsInItsColourAndWidth) {
    Pen thin, thick;
    ASSERT_EQ(Gdiplus::Ok, thin.Create(kRed, 1));
    ASSERT_EQ(Gdiplus::Ok, thick.Create(kBlue, 9));
    Canvas canvas;
    ASSERT_EQ(Gdiplus::Ok, canvas.graphics.DrawLine(thin, 5, 10, 35, 10));
    ASSERT_EQ(Gdiplus::Ok, canvas.graphics.DrawLine(thick, 5, 25, 35, 25));
    EXPECT_EQ(kRed, canvas.Pixel(20, 10));
    EXPECT_EQ(kWhite, canvas.Pixel(20, 13));
    EXPECT_EQ(kBlue, canvas.Pixel(20, 25));
    EXPECT_EQ(kBlue, canvas.Pixel(20, 28));
    EXPECT_EQ(kWhite, canvas.Pixel(20, 32));

    float width = 0;
    uint32_t color = 0;
    int32_t unit = -1, type = -1;
    EXPECT_EQ(Gdiplus::Ok, thick.GetWidth(width));
    EXPECT_EQ(Gdiplus::Ok, thick.GetColor(color));
    EXPECT_EQ(Gdiplus::Ok, thick.GetUnit(unit));
    EXPECT_EQ(Gdiplus::Ok, thick.GetFillType(type));
    EXPECT_FLOAT_EQ(9, width);
    EXPECT_EQ(kBlue, color);
    EXPECT_EQ(kUnitWorld, unit);
    EXPECT_EQ(kPenSolid, type);
}

TEST(PenDraw, PenFromABrushDrawsWithTheBrush) {
    Brush gradient;
    ASSERT_EQ(Gdiplus::Ok, gradient.CreateLineBrush(PointF{0, 0}, PointF{40, 0}, kRed, kBlue));
    Pen pen;
    ASSERT_EQ(Gdiplus::Ok, pen.CreateFromBrush(gradient, 5));
    Canvas canvas;
    ASSERT_EQ(Gdiplus::Ok, canvas.graphics.DrawLine(pen, 0, 20, 40, 20));
    EXPECT_TRUE(Near(canvas.Pixel(1, 20), kRed)) << std::hex << canvas.Pixel(1, 20);
    EXPECT_TRUE(Near(canvas.Pixel(38, 21), kBlue)) << std::hex << canvas.Pixel(38, 21);
    EXPECT_EQ(kWhite, canvas.Pixel(20, 25));

    int32_t type = -1, unit = -1;
    float width = 0;
    EXPECT_EQ(Gdiplus::Ok, pen.GetFillType(type));
    EXPECT_EQ(Gdiplus::Ok, pen.GetUnit(unit));
    EXPECT_EQ(Gdiplus::Ok, pen.GetWidth(width));
    EXPECT_EQ(kPenLinearGradient, type);
    EXPECT_EQ(kUnitWorld, unit);
    EXPECT_FLOAT_EQ(5, width);
    // The brush keeps its own handle.
    EXPECT_NE(0u, gradient.GetHandle());
}

TEST(PenSetGet, ValuesRoundTrip) {
    Pen pen;
    ASSERT_EQ(Gdiplus::Ok, pen.Create(kBlack, 2));
    float value = 0;
    int32_t number = -1;
    uint32_t color = 0;

    EXPECT_EQ(Gdiplus::Ok, pen.SetWidth(4.5f));
    EXPECT_EQ(Gdiplus::Ok, pen.GetWidth(value));
    EXPECT_FLOAT_EQ(4.5f, value);

    EXPECT_EQ(Gdiplus::Ok, pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapSquare, Gdiplus::DashCapTriangle));
    EXPECT_EQ(Gdiplus::Ok, pen.GetStartCap(number));
    EXPECT_EQ(Gdiplus::LineCapRound, number);
    EXPECT_EQ(Gdiplus::Ok, pen.GetEndCap(number));
    EXPECT_EQ(Gdiplus::LineCapSquare, number);
    EXPECT_EQ(Gdiplus::Ok, pen.GetDashCap(number));
    EXPECT_EQ(Gdiplus::DashCapTriangle, number);

    EXPECT_EQ(Gdiplus::Ok, pen.SetStartCap(Gdiplus::LineCapTriangle));
    EXPECT_EQ(Gdiplus::Ok, pen.SetEndCap(Gdiplus::LineCapRound));
    EXPECT_EQ(Gdiplus::Ok, pen.SetDashCap(Gdiplus::DashCapRound));
    EXPECT_EQ(Gdiplus::Ok, pen.GetStartCap(number));
    EXPECT_EQ(Gdiplus::LineCapTriangle, number);
    EXPECT_EQ(Gdiplus::Ok, pen.GetEndCap(number));
    EXPECT_EQ(Gdiplus::LineCapRound, number);
    EXPECT_EQ(Gdiplus::Ok, pen.GetDashCap(number));
    EXPECT_EQ(Gdiplus::DashCapRound, number);

    EXPECT_EQ(Gdiplus::Ok, pen.SetLineJoin(Gdiplus::LineJoinBevel));
    EXPECT_EQ(Gdiplus::Ok, pen.GetLineJoin(number));
    EXPECT_EQ(Gdiplus::LineJoinBevel, number);

    EXPECT_EQ(Gdiplus::Ok, pen.SetMiterLimit(7.5f));
    EXPECT_EQ(Gdiplus::Ok, pen.GetMiterLimit(value));
    EXPECT_FLOAT_EQ(7.5f, value);

    EXPECT_EQ(Gdiplus::Ok, pen.SetMode(Gdiplus::PenAlignmentInset));
    EXPECT_EQ(Gdiplus::Ok, pen.GetMode(number));
    EXPECT_EQ(Gdiplus::PenAlignmentInset, number);

    EXPECT_EQ(Gdiplus::Ok, pen.SetColor(0x80102030));
    EXPECT_EQ(Gdiplus::Ok, pen.GetColor(color));
    EXPECT_EQ(0x80102030u, color);

    EXPECT_EQ(Gdiplus::Ok, pen.SetDashStyle(Gdiplus::DashStyleDot));
    EXPECT_EQ(Gdiplus::Ok, pen.GetDashStyle(number));
    EXPECT_EQ(Gdiplus::DashStyleDot, number);

    EXPECT_EQ(Gdiplus::Ok, pen.SetDashOffset(1.5f));
    EXPECT_EQ(Gdiplus::Ok, pen.GetDashOffset(value));
    EXPECT_FLOAT_EQ(1.5f, value);

    const std::vector<float> dashes = {3, 1, 2};
    EXPECT_EQ(Gdiplus::Ok, pen.SetDashArray(dashes, 3));
    EXPECT_EQ(Gdiplus::Ok, pen.GetDashCount(number));
    EXPECT_EQ(3, number);
    std::vector<float> gotDashes(3);
    EXPECT_EQ(Gdiplus::Ok, pen.GetDashArray(gotDashes, 3));
    EXPECT_EQ(dashes, gotDashes);
    EXPECT_EQ(Gdiplus::Ok, pen.GetDashStyle(number));
    EXPECT_EQ(Gdiplus::DashStyleCustom, number);

    const std::vector<float> compound = {0, 0.25f, 0.75f, 1};
    EXPECT_EQ(Gdiplus::Ok, pen.SetCompoundArray(compound, 4));
    EXPECT_EQ(Gdiplus::Ok, pen.GetCompoundCount(number));
    EXPECT_EQ(4, number);
    std::vector<float> gotCompound(4);
    EXPECT_EQ(Gdiplus::Ok, pen.GetCompoundArray(gotCompound, 4));
    EXPECT_EQ(compound, gotCompound);
}

TEST(PenTransform, PrependsUnlessToldAndRoundTrips) {
    Pen pen;
    ASSERT_EQ(Gdiplus::Ok, pen.Create(kBlack, 1));
    Matrix got;
    ASSERT_EQ(Gdiplus::Ok, got.Create());

    ASSERT_EQ(Gdiplus::Ok, pen.TranslateTransform(5, 7));
    ASSERT_EQ(Gdiplus::Ok, pen.ScaleTransform(2, 3));
    ASSERT_EQ(Gdiplus::Ok, pen.GetTransform(got));
    EXPECT_EQ((Elements{{2, 0, 0, 3, 5, 7}}), ElementsOf(got));
    ASSERT_EQ(Gdiplus::Ok, pen.ScaleTransform(2, 3, Gdiplus::MatrixOrderAppend));
    ASSERT_EQ(Gdiplus::Ok, pen.GetTransform(got));
    EXPECT_EQ((Elements{{4, 0, 0, 9, 10, 21}}), ElementsOf(got));

    ASSERT_EQ(Gdiplus::Ok, pen.ResetTransform());
    ASSERT_EQ(Gdiplus::Ok, pen.TranslateTransform(5, 0));
    ASSERT_EQ(Gdiplus::Ok, pen.RotateTransform(90));
    ASSERT_EQ(Gdiplus::Ok, pen.GetTransform(got));
    EXPECT_EQ((Elements{{0, 1, -1, 0, 5, 0}}), ElementsOf(got));

    Matrix moved, doubled;
    ASSERT_EQ(Gdiplus::Ok, moved.CreateFromElements(1, 0, 0, 1, 3, 4));
    ASSERT_EQ(Gdiplus::Ok, doubled.CreateFromElements(2, 0, 0, 2, 0, 0));
    ASSERT_EQ(Gdiplus::Ok, pen.SetTransform(moved));
    ASSERT_EQ(Gdiplus::Ok, pen.GetTransform(got));
    EXPECT_EQ((Elements{{1, 0, 0, 1, 3, 4}}), ElementsOf(got));
    ASSERT_EQ(Gdiplus::Ok, pen.MultiplyTransform(doubled));
    ASSERT_EQ(Gdiplus::Ok, pen.GetTransform(got));
    EXPECT_EQ((Elements{{2, 0, 0, 2, 3, 4}}), ElementsOf(got));
}

TEST(PenTransfer, BrushFillGoesBothWays) {
    Brush hatch;
    ASSERT_EQ(Gdiplus::Ok, hatch.CreateHatchBrush(Gdiplus::HatchStyleCross, kRed, kBlue));
    Pen pen;
    ASSERT_EQ(Gdiplus::Ok, pen.Create(kBlack, 3));
    ASSERT_EQ(Gdiplus::Ok, pen.SetBrushFill(hatch));
    int32_t type = -1;
    EXPECT_EQ(Gdiplus::Ok, pen.GetFillType(type));
    EXPECT_EQ(kPenHatch, type);

    Brush target;
    ASSERT_EQ(Gdiplus::Ok, target.CreateSolidFill(kGreen));
    ASSERT_EQ(Gdiplus::Ok, pen.GetBrushFill(target));
    EXPECT_NE(0u, target.GetHandle());
    EXPECT_NE(hatch.GetHandle(), target.GetHandle());
    uint32_t fore = 0;
    EXPECT_EQ(Gdiplus::Ok, target.GetHatchForegroundColor(fore));
    EXPECT_EQ(kRed, fore);

    // A refused transfer still leaves the target without its old brush.
    Pen empty;
    EXPECT_NE(Gdiplus::Ok, empty.GetBrushFill(target));
    EXPECT_EQ(0u, target.GetHandle());
}

TEST(PenTransfer, CloneToAndCopyFromGiveOwnCopies) {
    Pen source, target;
    ASSERT_EQ(Gdiplus::Ok, source.Create(kRed, 2));
    ASSERT_EQ(Gdiplus::Ok, target.Create(kBlue, 1));
    const uintptr_t sourceHandle = source.GetHandle();

    ASSERT_EQ(Gdiplus::Ok, source.CloneTo(target));
    EXPECT_EQ(sourceHandle, source.GetHandle());
    EXPECT_NE(0u, target.GetHandle());
    EXPECT_NE(sourceHandle, target.GetHandle());
    ASSERT_EQ(Gdiplus::Ok, source.SetColor(kGreen));
    uint32_t color = 0;
    float width = 0;
    EXPECT_EQ(Gdiplus::Ok, target.GetColor(color));
    EXPECT_EQ(Gdiplus::Ok, target.GetWidth(width));
    EXPECT_EQ(kRed, color);
    EXPECT_FLOAT_EQ(2, width);

    std::unique_ptr<Pen> copy = source.CopyFrom();
    EXPECT_NE(0u, copy->GetHandle());
    EXPECT_NE(sourceHandle, copy->GetHandle());
    EXPECT_EQ(Gdiplus::Ok, copy->GetColor(color));
    EXPECT_EQ(kGreen, color);
    EXPECT_EQ(0u, Pen().CopyFrom()->GetHandle());
}

TEST(PenEmpty, OperationsReachGdiplusWithNoPen) {
    Pen pen;
    EXPECT_EQ(0u, pen.GetHandle());
    pen.Destroy();
    pen.Destroy();
    float width = -1;
    EXPECT_EQ(Gdiplus::InvalidParameter, pen.GetWidth(width));
    EXPECT_EQ(Gdiplus::InvalidParameter, pen.SetColor(kRed));

    // A failed creator drops the pen held before.
    ASSERT_EQ(Gdiplus::Ok, pen.Create(kRed, 1));
    Brush noBrush;
    EXPECT_EQ(Gdiplus::InvalidParameter, pen.CreateFromBrush(noBrush, 1));
    EXPECT_EQ(0u, pen.GetHandle());
}

}  // namespace
