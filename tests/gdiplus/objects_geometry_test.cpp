// Matrix, GraphicsPath and Region against the real GDI+.
#include "gdiplus/graphics_path.h"
#include "gdiplus/matrix.h"
#include "gdiplus/region.h"
#include "tests/gdiplus/objects_gdiplus_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tests the Matrix, GraphicsPath and Region wrappers against GDI+. Each test builds an object,
// applies operations and probes the result through transformed points, element arrays, point
// counts, bounds and point-in-region checks. Small helpers push one point through a matrix,
// compare points within 1e-4, and read a matrix's six elements as a vector. kPrepend and kAppend
// pick the order for Scale, Rotate and Multiply: a prepended operation acts on the point before
// the matrix it joins, and an appended one acts after it.
const int32_t kPrepend = 0;
const int32_t kAppend = 1;

// Where `matrix` takes the point (x, y).
PointF Transformed(Matrix& matrix, float x, float y) {
    std::vector<PointF> points = {{x, y}};
    // TransformPoints takes the vector and a count of how many of its points to transform; here
    // that is the single point.
    EXPECT_EQ(Gdiplus::Ok, matrix.TransformPoints(points, 1));
    return points[0];
}

void ExpectPoint(PointF expected, PointF actual) {
    // The tolerance absorbs float error, such as a 90-degree rotation not giving an exact zero.
    EXPECT_NEAR(expected.x, actual.x, 1e-4);
    EXPECT_NEAR(expected.y, actual.y, 1e-4);
}

void ExpectElements(const Matrix& matrix, std::vector<float> expected) {
    float elements[6] = {};
    ASSERT_EQ(Gdiplus::Ok, matrix.GetElements(elements));
    // The six elements come back in the order m11, m12, m21, m22, dx, dy, so the identity matrix
    // reads 1, 0, 0, 1, 0, 0.
    EXPECT_EQ(expected, std::vector<float>(elements, elements + 6));
}

TEST(Matrix, StartsAsIdentityAndKeepsTheElementsItIsGiven) {
    Matrix matrix;
    ASSERT_EQ(Gdiplus::Ok, matrix.Create());
    BOOL identity = FALSE;
    EXPECT_EQ(Gdiplus::Ok, matrix.IsIdentity(identity));
    EXPECT_TRUE(identity);
    ExpectElements(matrix, {1, 0, 0, 1, 0, 0});

    // Calling CreateFromElements on an already created matrix replaces its elements.
    ASSERT_EQ(Gdiplus::Ok, matrix.CreateFromElements(2, 0.5f, -1, 3, 10, 20));
    ExpectElements(matrix, {2, 0.5f, -1, 3, 10, 20});
    EXPECT_EQ(Gdiplus::Ok, matrix.IsIdentity(identity));
    EXPECT_FALSE(identity);
    ASSERT_EQ(Gdiplus::Ok, matrix.SetElements(1, 2, 3, 4, 5, 6));
    ExpectElements(matrix, {1, 2, 3, 4, 5, 6});
}

TEST(Matrix, OperationsComposeInTheOrderAsked) {
    struct Case {
        const char* name;
        void (*apply)(Matrix&);
        PointF from;
        PointF to;
    };
    const Case cases[] = {
        {"translate", [](Matrix& m) { m.Translate(5, 6); }, {1, 1}, {6, 7}},
        {"scale prepended to translate",
         [](Matrix& m) {
             m.Translate(5, 6);
             // Scale is prepended by default, so (1, 1) is scaled first to (2, 3) and then
             // translated to (7, 9).
             m.Scale(2, 3);
         },
         {1, 1}, {7, 9}},
        {"scale appended to translate",
         [](Matrix& m) {
             m.Translate(5, 6);
             // Appended, the scale acts after the translation: (1, 1) becomes (6, 7), then (12,
             // 21).
             m.Scale(2, 3, kAppend);
         },
         {1, 1}, {12, 21}},
        {"rotate a quarter turn", [](Matrix& m) { m.Rotate(90); }, {1, 0}, {0, 1}},
        {"rotate appended to translate",
         [](Matrix& m) {
             m.Translate(1, 0);
             // (1, 0) is first translated to (2, 0), and the appended quarter turn then takes it
             // to (0, 2).
             m.Rotate(90, kAppend);
         },
         {1, 0}, {0, 2}},
        {"invert",
         [](Matrix& m) {
             m.SetElements(2, 0, 0, 2, 4, 4);
             // The matrix maps x to 2x + 4, so its inverse takes (6, 6) back to (1, 1).
             m.Invert();
         },
         {6, 6}, {1, 1}},
        {"multiply prepended",
         [](Matrix& m) {
             Matrix scale;
             scale.CreateFromElements(2, 0, 0, 2, 0, 0);
             m.Translate(1, 1);
             // Prepended, the scale acts first: (1, 1) becomes (2, 2), and the translation then
             // gives (3, 3).
             m.Multiply(scale, kPrepend);
         },
         {1, 1}, {3, 3}},
        {"multiply appended",
         [](Matrix& m) {
             Matrix scale;
             scale.CreateFromElements(2, 0, 0, 2, 0, 0);
             m.Translate(1, 1);
             // Appended, the translation acts first: (1, 1) becomes (2, 2), and the scale then
             // doubles it to (4, 4).
             m.Multiply(scale, kAppend);
         },
         {1, 1}, {4, 4}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels any failure inside this iteration with the case name.
        SCOPED_TRACE(c.name);
        Matrix matrix;
        // Each case starts from a fresh identity matrix, so the operations of one case cannot leak
        // into the next.
        ASSERT_EQ(Gdiplus::Ok, matrix.Create());
        c.apply(matrix);
        ExpectPoint(c.to, Transformed(matrix, c.from.x, c.from.y));
    }
}

TEST(Matrix, TransformsOnlyTheCountedPointsAndACopyIsIndependent) {
    Matrix matrix;
    ASSERT_EQ(Gdiplus::Ok, matrix.CreateFromElements(1, 0, 0, 1, 10, 20));
    std::vector<PointF> points = {{1, 2}, {3, 4}, {5, 6}};
    // A count of 2 transforms only the first two points; the third must stay at (5, 6).
    ASSERT_EQ(Gdiplus::Ok, matrix.TransformPoints(points, 2));
    ExpectPoint({11, 22}, points[0]);
    ExpectPoint({13, 24}, points[1]);
    ExpectPoint({5, 6}, points[2]);
    // A count larger than the vector holds is rejected with InvalidParameter, and the points are
    // left as they were.
    EXPECT_EQ(Gdiplus::InvalidParameter, matrix.TransformPoints(points, 4));
    ExpectPoint({5, 6}, points[2]);

    std::unique_ptr<Matrix> copy = matrix.CopyFrom();
    ASSERT_NE(0u, copy->GetHandle());
    // Translating the copy must leave the original's dx and dy at 10 and 20, while the copy's
    // become 11 and 21.
    copy->Translate(1, 1);
    ExpectElements(matrix, {1, 0, 0, 1, 10, 20});
    ExpectElements(*copy, {1, 0, 0, 1, 11, 21});
}

TEST(GraphicsPath, HoldsTheFiguresAddedToIt) {
    GraphicsPath path;
    ASSERT_EQ(Gdiplus::Ok, path.Create());
    ASSERT_EQ(Gdiplus::Ok, path.AddRectangle(1, 2, 10, 20));
    int32_t count = 0;
    ASSERT_EQ(Gdiplus::Ok, path.GetPointCount(count));
    // A rectangle adds four points: its corners, starting at the top-left and going clockwise as
    // listed below.
    ASSERT_EQ(4, count);
    std::vector<PointF> points(count);
    ASSERT_EQ(Gdiplus::Ok, path.GetPoints(points, count));
    const PointF corners[] = {{1, 2}, {11, 2}, {11, 22}, {1, 22}};
    for (int i = 0; i < 4; ++i) ExpectPoint(corners[i], points[i]);
    // Asking GetPoints for more points than the path holds is rejected.
    EXPECT_EQ(Gdiplus::InvalidParameter, path.GetPoints(points, 5));

    RectF bounds = {};
    ASSERT_EQ(Gdiplus::Ok, path.GetBounds(bounds));
    // The bounds of an unstroked rectangle are exactly its x, y, width and height.
    EXPECT_EQ(1.0f, bounds.x);
    EXPECT_EQ(2.0f, bounds.y);
    EXPECT_EQ(10.0f, bounds.width);
    EXPECT_EQ(20.0f, bounds.height);

    ASSERT_EQ(Gdiplus::Ok, path.StartFigure());
    ASSERT_EQ(Gdiplus::Ok, path.AddLine(50, 50, 60, 50));
    // The second line starts where the first ended, so the figure adds three points rather than
    // four. With the triangle that makes 4 + 3 + 3 = 10.
    ASSERT_EQ(Gdiplus::Ok, path.AddLine(60, 50, 60, 60));
    ASSERT_EQ(Gdiplus::Ok, path.CloseFigure());
    std::vector<PointF> triangle = {{100, 0}, {110, 0}, {105, 10}};
    ASSERT_EQ(Gdiplus::Ok, path.AddPolygon(triangle, 3));
    ASSERT_EQ(Gdiplus::Ok, path.GetPointCount(count));
    EXPECT_EQ(4 + 3 + 3, count);
    // A count larger than the vector holds is rejected.
    EXPECT_EQ(Gdiplus::InvalidParameter, path.AddPolygon(triangle, 4));
}

TEST(GraphicsPath, FillModeAndVisibilityFollowTheFigures) {
    GraphicsPath path;
    // The cases below show that mode 0 is the alternate fill and mode 1 the winding fill.
    ASSERT_EQ(Gdiplus::Ok, path.Create(1));
    int32_t mode = -1;
    ASSERT_EQ(Gdiplus::Ok, path.GetFillMode(mode));
    EXPECT_EQ(1, mode);
    ASSERT_EQ(Gdiplus::Ok, path.SetFillMode(0));
    ASSERT_EQ(Gdiplus::Ok, path.GetFillMode(mode));
    EXPECT_EQ(0, mode);

    // Two nested squares: with the alternate fill the inner one is a hole,
    // with the winding fill (both drawn the same way round) it is filled.
    ASSERT_EQ(Gdiplus::Ok, path.AddRectangle(0, 0, 30, 30));
    ASSERT_EQ(Gdiplus::Ok, path.AddRectangle(10, 10, 10, 10));
    struct Case {
        int32_t fillMode;
        float x, y;
        bool inside;
    };
    const Case cases[] = {{0, 5, 5, true}, {0, 15, 15, false}, {0, 40, 40, false},
                          {1, 5, 5, true}, {1, 15, 15, true},  {1, 40, 40, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(Gdiplus::Ok, path.SetFillMode(c.fillMode));
        // visible starts as the opposite of the expected answer, so a call that never writes it
        // makes the check fail.
        BOOL visible = !c.inside;
        EXPECT_EQ(Gdiplus::Ok, path.IsVisiblePoint(c.x, c.y, visible));
        EXPECT_EQ(c.inside, visible != FALSE) << "mode " << c.fillMode << " at " << c.x << "," << c.y;
    }
    std::unique_ptr<GraphicsPath> copy = path.CopyFrom();
    int32_t copied = 0;
    ASSERT_EQ(Gdiplus::Ok, copy->GetPointCount(copied));
    // The copy holds all eight corners of the two rectangles.
    EXPECT_EQ(8, copied);
}

// A failing status is reported as a test failure, but the helper still returns whatever visible
// holds.
bool Inside(const Region& region, float x, float y) {
    BOOL visible = FALSE;
    EXPECT_EQ(Gdiplus::Ok, region.IsVisiblePoint(x, y, visible));
    return visible != FALSE;
}

TEST(Region, CombinesRectanglesAndPaths) {
    // CombineRect and CombineRegion take these as plain integers.
    const int32_t kIntersect = 1, kUnion = 2, kXor = 3, kExclude = 4;
    struct Case {
        const char* name;
        int32_t mode;
        bool atLeft, atOverlap, atRight;
    };
    // [0,20) x [0,10) combined with [10,30) x [0,10), probed at x 5, 15, 25.
    const Case cases[] = {
        {"intersect", kIntersect, false, true, false},
        {"union", kUnion, true, true, true},
        {"xor", kXor, true, false, true},
        {"exclude", kExclude, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Region region;
        ASSERT_EQ(Gdiplus::Ok, region.CreateFromRect(RectF{0, 0, 20, 10}));
        // RectF is {x, y, width, height}, so the second rectangle spans x from 10 to 30 and
        // overlaps the first between 10 and 20.
        ASSERT_EQ(Gdiplus::Ok, region.CombineRect(RectF{10, 0, 20, 10}, c.mode));
        EXPECT_EQ(c.atLeft, Inside(region, 5, 5));
        EXPECT_EQ(c.atOverlap, Inside(region, 15, 5));
        EXPECT_EQ(c.atRight, Inside(region, 25, 5));
    }

    GraphicsPath circle;
    ASSERT_EQ(Gdiplus::Ok, circle.Create());
    ASSERT_EQ(Gdiplus::Ok, circle.AddEllipse(0, 0, 100, 100));
    Region round;
    // The ellipse fills the 100x100 box as a circle of radius 50 centred at (50, 50). The corner
    // point (5, 5) lies about 63.6 from the centre, so it is outside.
    ASSERT_EQ(Gdiplus::Ok, round.CreateFromPath(circle));
    EXPECT_TRUE(Inside(round, 50, 50));
    EXPECT_FALSE(Inside(round, 5, 5));

    Region square;
    ASSERT_EQ(Gdiplus::Ok, square.CreateFromRect(RectF{0, 0, 10, 10}));
    // Uniting the circle with the 10x10 square adds back the corner that the circle leaves out.
    ASSERT_EQ(Gdiplus::Ok, round.CombineRegion(square, kUnion));
    EXPECT_TRUE(Inside(round, 5, 5));
}

TEST(Region, MovesAndTransformsAndTurnsEmptyOrInfinite) {
    Region region;
    ASSERT_EQ(Gdiplus::Ok, region.CreateFromRect(RectF{0, 0, 10, 10}));
    // The rectangle moves to span x from 100 to 110.
    ASSERT_EQ(Gdiplus::Ok, region.Translate(100, 0));
    EXPECT_TRUE(Inside(region, 105, 5));
    EXPECT_FALSE(Inside(region, 5, 5));

    Matrix doubled;
    ASSERT_EQ(Gdiplus::Ok, doubled.CreateFromElements(2, 0, 0, 2, 0, 0));
    // The transform scales about the origin, so the region spans x from 200 to 220 and y from 0 to
    // 20. (215, 15) is inside and (105, 5) is not.
    ASSERT_EQ(Gdiplus::Ok, region.Transform(doubled));
    EXPECT_TRUE(Inside(region, 215, 15));
    EXPECT_FALSE(Inside(region, 105, 5));

    // The copy is taken before SetEmpty and must keep the doubled rectangle.
    std::unique_ptr<Region> copy = region.CopyFrom();
    ASSERT_EQ(Gdiplus::Ok, region.SetEmpty());
    EXPECT_FALSE(Inside(region, 215, 15));
    EXPECT_TRUE(Inside(*copy, 215, 15));
    ASSERT_EQ(Gdiplus::Ok, region.SetInfinite());
    // An infinite region contains even points a million units out.
    EXPECT_TRUE(Inside(region, -1e6f, 1e6f));

    Region whole;
    // A region made by Create with no arguments contains an arbitrary far point, like an infinite
    // one.
    ASSERT_EQ(Gdiplus::Ok, whole.Create());
    EXPECT_TRUE(Inside(whole, 12345, -678));
}

}  // namespace
