#pragma once
// Graphics: owns at most one GDI+ graphics, made on an Image's bitmap or on a
// window. Each method forwards to one flat call with the graphics handle as
// it is; pens, brushes, images, fonts, paths, regions and matrices are asked
// for their handles at the time of the call.
//
// The creators make the new graphics first and only then release the old
// one (through Attach), whatever the status. A Graphics cannot be copied.
//
// Arrays: a count larger than the array it describes is refused with
// InvalidParameter and GDI+ is not called, so GDI+ never reads past the
// caller's points or rectangles. Point and rectangle arrays reach GDI+
// through a packed temporary array.
#include "gdiplus/brush.h"
#include "gdiplus/flat_api.h"
#include "gdiplus/font.h"
#include "gdiplus/geometry.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/image.h"
#include "gdiplus/matrix.h"
#include "gdiplus/pen.h"
#include "gdiplus/region.h"
#include "gdiplus/text_conversion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Graphics {
public:
    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The object's end: releases the graphics it holds.
    virtual ~Graphics() { Destroy(); }

    // Copies are refused: GDI+ cannot clone a graphics, and a second object
    // holding the same handle would delete it twice. The operation keeps its
    // place among the virtual operations but is deleted, so a copy does not
    // compile rather than quietly giving an empty Graphics.
    virtual std::unique_ptr<Graphics> CopyFrom() const = delete;

    virtual void Destroy() {
        if (handle == 0) return;
        gdip::GdipDeleteGraphics(Native());
        handle = 0;
    }

    virtual void Attach(uintptr_t newHandle) {
        Destroy();
        handle = newHandle;
    }

    virtual Gdiplus::Status FromImage(const Image& image) {
        Gdiplus::GpGraphics* created = nullptr;
        Gdiplus::Status status = gdip::GdipGetImageGraphicsContext(ImageOf(image), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status FromHWND(HWND window) {
        Gdiplus::GpGraphics* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateFromHWND(window, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual uintptr_t GetHandle() const { return handle; }

    // A cardinal spline through points[offset .. offset + numberOfSegments].
    // Left out: count = every point, offset 0, numberOfSegments = count - 1,
    // tension 0.5 (the overloads below).
    virtual Gdiplus::Status DrawCurve3(const Pen& pen, const std::vector<PointF>& points, int32_t count, int32_t offset,
                                       int32_t numberOfSegments, float tension = 0.5f) {
        if (Exceeds(count, points)) return Gdiplus::InvalidParameter;
        const std::vector<Gdiplus::PointF> packed = Pack(points);
        return gdip::GdipDrawCurve3(Native(), PenOf(pen), First(packed), count, offset, numberOfSegments, tension);
    }
    Gdiplus::Status DrawCurve3(const Pen& pen, const std::vector<PointF>& points, int32_t count, int32_t offset) {
        return DrawCurve3(pen, points, count, offset, count - 1);
    }
    Gdiplus::Status DrawCurve3(const Pen& pen, const std::vector<PointF>& points, int32_t count) {
        return DrawCurve3(pen, points, count, 0);
    }
    Gdiplus::Status DrawCurve3(const Pen& pen, const std::vector<PointF>& points) {
        return DrawCurve3(pen, points, Size(points));
    }

    virtual Gdiplus::Status DrawLines(const Pen& pen, const std::vector<PointF>& points, int32_t count) {
        if (Exceeds(count, points)) return Gdiplus::InvalidParameter;
        const std::vector<Gdiplus::PointF> packed = Pack(points);
        return gdip::GdipDrawLines(Native(), PenOf(pen), First(packed), count);
    }
    Gdiplus::Status DrawLines(const Pen& pen, const std::vector<PointF>& points) {
        return DrawLines(pen, points, Size(points));
    }

    virtual Gdiplus::Status DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) {
        return gdip::GdipDrawLine(Native(), PenOf(pen), x1, y1, x2, y2);
    }

    virtual Gdiplus::Status SetSmoothingMode(int32_t mode) {
        return gdip::GdipSetSmoothingMode(Native(), static_cast<Gdiplus::SmoothingMode>(mode));
    }

    // The mode reads -1 when GDI+ does not write it.
    virtual Gdiplus::Status GetSmoothingMode(int32_t& mode) const {
        mode = -1;
        return gdip::GdipGetSmoothingMode(Native(), reinterpret_cast<Gdiplus::SmoothingMode*>(&mode));
    }

    virtual Gdiplus::Status SetTextRenderingHint(int32_t hint) {
        return gdip::GdipSetTextRenderingHint(Native(), static_cast<Gdiplus::TextRenderingHint>(hint));
    }

    virtual Gdiplus::Status GetTextRenderingHint(int32_t& hint) const {
        return gdip::GdipGetTextRenderingHint(Native(), reinterpret_cast<Gdiplus::TextRenderingHint*>(&hint));
    }

    // Draws the ANSI text from (x, y) with no bounding box and the default
    // string format. A text that cannot be converted reaches GDI+ as a null
    // string of length -1.
    virtual Gdiplus::Status DrawString(const std::string& text, float x, float y, const Font& font,
                                       const Brush& brush) {
        const Gdiplus::RectF layout(x, y, 0.0f, 0.0f);
        ByteArray utf16 = AnsiToUtf16(text);
        int32_t length = static_cast<int32_t>(utf16.size() / 2) - 1;
        return gdip::GdipDrawString(Native(), Utf16Pointer(utf16), length,
                                    reinterpret_cast<Gdiplus::GpFont*>(font.GetHandle()), &layout, nullptr,
                                    BrushOf(brush));
    }

    virtual Gdiplus::Status GetDC(HDC& dc) { return gdip::GdipGetDC(Native(), &dc); }

    virtual Gdiplus::Status ReleaseDC(HDC dc) { return gdip::GdipReleaseDC(Native(), dc); }

    virtual Gdiplus::Status FillRectangle(const Brush& brush, float x, float y, float width, float height) {
        return gdip::GdipFillRectangle(Native(), BrushOf(brush), x, y, width, height);
    }

    virtual Gdiplus::Status Clear(uint32_t color) { return gdip::GdipGraphicsClear(Native(), color); }

    // Left out: count = every point, tension 0.5.
    virtual Gdiplus::Status DrawClosedCurve2(const Pen& pen, const std::vector<PointF>& points, int32_t count,
                                             float tension = 0.5f) {
        if (Exceeds(count, points)) return Gdiplus::InvalidParameter;
        const std::vector<Gdiplus::PointF> packed = Pack(points);
        return gdip::GdipDrawClosedCurve2(Native(), PenOf(pen), First(packed), count, tension);
    }
    Gdiplus::Status DrawClosedCurve2(const Pen& pen, const std::vector<PointF>& points) {
        return DrawClosedCurve2(pen, points, Size(points));
    }

    virtual Gdiplus::Status DrawArc(const Pen& pen, float x, float y, float width, float height, float startAngle,
                                    float sweepAngle) {
        return gdip::GdipDrawArc(Native(), PenOf(pen), x, y, width, height, startAngle, sweepAngle);
    }

    virtual Gdiplus::Status DrawBezier(const Pen& pen, float x1, float y1, float x2, float y2, float x3, float y3,
                                       float x4, float y4) {
        return gdip::GdipDrawBezier(Native(), PenOf(pen), x1, y1, x2, y2, x3, y3, x4, y4);
    }

    virtual Gdiplus::Status DrawBeziers(const Pen& pen, const std::vector<PointF>& points, int32_t count) {
        if (Exceeds(count, points)) return Gdiplus::InvalidParameter;
        const std::vector<Gdiplus::PointF> packed = Pack(points);
        return gdip::GdipDrawBeziers(Native(), PenOf(pen), First(packed), count);
    }

    virtual Gdiplus::Status DrawRectangle(const Pen& pen, float x, float y, float width, float height) {
        return gdip::GdipDrawRectangle(Native(), PenOf(pen), x, y, width, height);
    }

    virtual Gdiplus::Status DrawRectangles(const Pen& pen, const std::vector<RectF>& rects, int32_t count) {
        if (Exceeds(count, rects)) return Gdiplus::InvalidParameter;
        const std::vector<Gdiplus::RectF> packed = Pack(rects);
        return gdip::GdipDrawRectangles(Native(), PenOf(pen), First(packed), count);
    }

    virtual Gdiplus::Status DrawEllipse(const Pen& pen, float x, float y, float width, float height) {
        return gdip::GdipDrawEllipse(Native(), PenOf(pen), x, y, width, height);
    }

    virtual Gdiplus::Status DrawPie(const Pen& pen, float x, float y, float width, float height, float startAngle,
                                    float sweepAngle) {
        return gdip::GdipDrawPie(Native(), PenOf(pen), x, y, width, height, startAngle, sweepAngle);
    }

    virtual Gdiplus::Status DrawPolygon(const Pen& pen, const std::vector<PointF>& points, int32_t count) {
        if (Exceeds(count, points)) return Gdiplus::InvalidParameter;
        const std::vector<Gdiplus::PointF> packed = Pack(points);
        return gdip::GdipDrawPolygon(Native(), PenOf(pen), First(packed), count);
    }

    virtual Gdiplus::Status FillRectangles(const Brush& brush, const std::vector<RectF>& rects, int32_t count) {
        if (Exceeds(count, rects)) return Gdiplus::InvalidParameter;
        const std::vector<Gdiplus::RectF> packed = Pack(rects);
        return gdip::GdipFillRectangles(Native(), BrushOf(brush), First(packed), count);
    }

    virtual Gdiplus::Status FillPolygon(const Brush& brush, const std::vector<PointF>& points, int32_t count,
                                        int32_t fillMode) {
        if (Exceeds(count, points)) return Gdiplus::InvalidParameter;
        const std::vector<Gdiplus::PointF> packed = Pack(points);
        return gdip::GdipFillPolygon(Native(), BrushOf(brush), First(packed), count,
                                     static_cast<Gdiplus::FillMode>(fillMode));
    }

    virtual Gdiplus::Status FillEllipse(const Brush& brush, float x, float y, float width, float height) {
        return gdip::GdipFillEllipse(Native(), BrushOf(brush), x, y, width, height);
    }

    virtual Gdiplus::Status FillPie(const Brush& brush, float x, float y, float width, float height, float startAngle,
                                    float sweepAngle) {
        return gdip::GdipFillPie(Native(), BrushOf(brush), x, y, width, height, startAngle, sweepAngle);
    }

    virtual Gdiplus::Status FillClosedCurve2(const Brush& brush, const std::vector<PointF>& points, int32_t count,
                                             float tension, int32_t fillMode) {
        if (Exceeds(count, points)) return Gdiplus::InvalidParameter;
        const std::vector<Gdiplus::PointF> packed = Pack(points);
        return gdip::GdipFillClosedCurve2(Native(), BrushOf(brush), First(packed), count, tension,
                                          static_cast<Gdiplus::FillMode>(fillMode));
    }

    virtual Gdiplus::Status DrawPath(const Pen& pen, const GraphicsPath& path) {
        return gdip::GdipDrawPath(Native(), PenOf(pen), PathOf(path));
    }

    virtual Gdiplus::Status FillPath(const Brush& brush, const GraphicsPath& path) {
        return gdip::GdipFillPath(Native(), BrushOf(brush), PathOf(path));
    }

    virtual Gdiplus::Status FillRegion(const Brush& brush, const Region& region) {
        return gdip::GdipFillRegion(Native(), BrushOf(brush), RegionOf(region));
    }

    virtual Gdiplus::Status DrawImage(const Image& image, float x, float y) {
        return gdip::GdipDrawImage(Native(), ImageOf(image), x, y);
    }

    virtual Gdiplus::Status DrawImageRect(const Image& image, float x, float y, float width, float height) {
        return gdip::GdipDrawImageRect(Native(), ImageOf(image), x, y, width, height);
    }

    // The destination's upper-left, upper-right and lower-left corners.
    virtual Gdiplus::Status DrawImagePoints(const Image& image, float x1, float y1, float x2, float y2, float x3,
                                            float y3) {
        const Gdiplus::PointF corners[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
        return gdip::GdipDrawImagePoints(Native(), ImageOf(image), corners, 3);
    }

    virtual Gdiplus::Status DrawImagePointRect(const Image& image, float x, float y, float srcX, float srcY,
                                               float srcWidth, float srcHeight, int32_t srcUnit) {
        return gdip::GdipDrawImagePointRect(Native(), ImageOf(image), x, y, srcX, srcY, srcWidth, srcHeight,
                                            static_cast<Gdiplus::Unit>(srcUnit));
    }

    // The SetClip operations replace the clip (combine mode 0) unless told
    // otherwise.
    virtual Gdiplus::Status SetClipGraphics(const Graphics& source, int32_t combineMode = 0) {
        return gdip::GdipSetClipGraphics(Native(), reinterpret_cast<Gdiplus::GpGraphics*>(source.GetHandle()),
                                         Combine(combineMode));
    }

    virtual Gdiplus::Status SetClipRect(float x, float y, float width, float height, int32_t combineMode = 0) {
        return gdip::GdipSetClipRect(Native(), x, y, width, height, Combine(combineMode));
    }

    virtual Gdiplus::Status SetClipPath(const GraphicsPath& path, int32_t combineMode = 0) {
        return gdip::GdipSetClipPath(Native(), PathOf(path), Combine(combineMode));
    }

    virtual Gdiplus::Status SetClipRegion(const Region& region, int32_t combineMode = 0) {
        return gdip::GdipSetClipRegion(Native(), RegionOf(region), Combine(combineMode));
    }

    virtual Gdiplus::Status SetClipHrgn(HRGN region, int32_t combineMode = 0) {
        return gdip::GdipSetClipHrgn(Native(), region, Combine(combineMode));
    }

    virtual Gdiplus::Status ResetClip() { return gdip::GdipResetClip(Native()); }

    virtual Gdiplus::Status TranslateClip(float dx, float dy) { return gdip::GdipTranslateClip(Native(), dx, dy); }

    // GDI+ overwrites the region that the argument owns with the clip.
    virtual Gdiplus::Status GetClip(Region& region) const { return gdip::GdipGetClip(Native(), RegionOf(region)); }

    virtual Gdiplus::Status GetClipBounds(RectF& bounds) const {
        return gdip::GdipGetClipBounds(Native(), reinterpret_cast<Gdiplus::GpRectF*>(&bounds));
    }

    // The boolean results below read 0 (false) when GDI+ does not write them.
    virtual Gdiplus::Status IsClipEmpty(BOOL& result) const {
        result = FALSE;
        return gdip::GdipIsClipEmpty(Native(), &result);
    }

    virtual Gdiplus::Status GetVisibleClipBounds(RectF& bounds) const {
        return gdip::GdipGetVisibleClipBounds(Native(), reinterpret_cast<Gdiplus::GpRectF*>(&bounds));
    }

    virtual Gdiplus::Status IsVisibleClipEmpty(BOOL& result) const {
        result = FALSE;
        return gdip::GdipIsVisibleClipEmpty(Native(), &result);
    }

    virtual Gdiplus::Status IsVisiblePoint(float x, float y, BOOL& result) const {
        result = FALSE;
        return gdip::GdipIsVisiblePoint(Native(), x, y, &result);
    }

    virtual Gdiplus::Status IsVisibleRect(float x, float y, float width, float height, BOOL& result) const {
        result = FALSE;
        return gdip::GdipIsVisibleRect(Native(), x, y, width, height, &result);
    }

    // The world-transform operations prepend (order 0) unless told otherwise.
    virtual Gdiplus::Status SetWorldTransform(const Matrix& matrix) {
        return gdip::GdipSetWorldTransform(Native(), MatrixOf(matrix));
    }

    // GDI+ overwrites the matrix that the argument owns with the transform.
    virtual Gdiplus::Status GetWorldTransform(Matrix& matrix) const {
        return gdip::GdipGetWorldTransform(Native(), MatrixOf(matrix));
    }

    virtual Gdiplus::Status ResetWorldTransform() { return gdip::GdipResetWorldTransform(Native()); }

    virtual Gdiplus::Status TranslateWorldTransform(float dx, float dy, int32_t order = 0) {
        return gdip::GdipTranslateWorldTransform(Native(), dx, dy, Order(order));
    }

    virtual Gdiplus::Status ScaleWorldTransform(float sx, float sy, int32_t order = 0) {
        return gdip::GdipScaleWorldTransform(Native(), sx, sy, Order(order));
    }

    virtual Gdiplus::Status RotateWorldTransform(float angle, int32_t order = 0) {
        return gdip::GdipRotateWorldTransform(Native(), angle, Order(order));
    }

    virtual Gdiplus::Status MultiplyWorldTransform(const Matrix& matrix, int32_t order = 0) {
        return gdip::GdipMultiplyWorldTransform(Native(), MatrixOf(matrix), Order(order));
    }

    virtual Gdiplus::Status GetDpiX(float& dpi) const { return gdip::GdipGetDpiX(Native(), &dpi); }

    virtual Gdiplus::Status GetDpiY(float& dpi) const { return gdip::GdipGetDpiY(Native(), &dpi); }

private:
    Gdiplus::GpGraphics* Native() const { return reinterpret_cast<Gdiplus::GpGraphics*>(handle); }
    static Gdiplus::GpPen* PenOf(const Pen& pen) { return reinterpret_cast<Gdiplus::GpPen*>(pen.GetHandle()); }
    static Gdiplus::GpBrush* BrushOf(const Brush& brush) {
        return reinterpret_cast<Gdiplus::GpBrush*>(brush.GetHandle());
    }
    static Gdiplus::GpImage* ImageOf(const Image& image) {
        return reinterpret_cast<Gdiplus::GpImage*>(image.GetHandle());
    }
    static Gdiplus::GpPath* PathOf(const GraphicsPath& path) {
        return reinterpret_cast<Gdiplus::GpPath*>(path.GetHandle());
    }
    static Gdiplus::GpRegion* RegionOf(const Region& region) {
        return reinterpret_cast<Gdiplus::GpRegion*>(region.GetHandle());
    }
    static Gdiplus::GpMatrix* MatrixOf(const Matrix& matrix) {
        return reinterpret_cast<Gdiplus::GpMatrix*>(matrix.GetHandle());
    }
    static Gdiplus::CombineMode Combine(int32_t mode) { return static_cast<Gdiplus::CombineMode>(mode); }
    static Gdiplus::MatrixOrder Order(int32_t order) { return static_cast<Gdiplus::MatrixOrder>(order); }

    template <typename Record>
    static int32_t Size(const std::vector<Record>& records) {
        return static_cast<int32_t>(records.size());
    }
    template <typename Record>
    static bool Exceeds(int32_t count, const std::vector<Record>& records) {
        return count > 0 && static_cast<size_t>(count) > records.size();
    }
    // Records go to GDI+ as one packed array of its own types; GDI+ only
    // reads them here, so nothing is copied back.
    static std::vector<Gdiplus::PointF> Pack(const std::vector<PointF>& points) {
        std::vector<Gdiplus::PointF> packed;
        packed.reserve(points.size());
        for (const PointF& point : points) packed.emplace_back(point.x, point.y);
        return packed;
    }
    static std::vector<Gdiplus::RectF> Pack(const std::vector<RectF>& rects) {
        std::vector<Gdiplus::RectF> packed;
        packed.reserve(rects.size());
        for (const RectF& rect : rects) packed.emplace_back(rect.x, rect.y, rect.width, rect.height);
        return packed;
    }
    // An empty array reaches GDI+ as a null address.
    template <typename Record>
    static const Record* First(const std::vector<Record>& packed) {
        return packed.empty() ? nullptr : packed.data();
    }

    uintptr_t handle = 0;
};
