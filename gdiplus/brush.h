#pragma once
// Brush: owns at most one GDI+ brush of any kind (solid fill, hatch, linear
// gradient, texture, path gradient). Each method forwards to one flat call
// with the brush handle as it is; the class does not track which kind it
// holds, so a method that does not suit the kind returns GDI+'s status.
//
// Creators make the new brush first and only then release the old one
// (through Attach), whatever the status. CloneTo and GetTextureImage hand
// the new GDI+ object to the target wrapper's Attach the same way.
//
// Arrays: a count larger than an array it describes is refused with
// InvalidParameter and GDI+ is not called, so GDI+ never reads or writes
// past the caller's array. Float and colour arrays are passed in place;
// points go through a packed temporary array.
#include "gdiplus/flat_api.h"
#include "gdiplus/geometry.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/matrix.h"

#include <cstdint>
#include <memory>
#include <vector>

class Image;

class Brush {
public:
    Brush() = default;
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    // The object's end: releases the brush it holds.
    virtual ~Brush() { Destroy(); }

    // A new Brush owning its own clone of this brush (GdipCloneBrush);
    // empty when this one is empty. Never shares the handle.
    virtual std::unique_ptr<Brush> CopyFrom() const {
        auto copy = std::make_unique<Brush>();
        if (handle != 0) CloneTo(*copy);
        return copy;
    }

    virtual void Destroy() {
        if (handle == 0) return;
        gdip::GdipDeleteBrush(As<Gdiplus::GpBrush>());
        handle = 0;
    }

    virtual Gdiplus::Status CreateSolidFill(uint32_t color) {
        Gdiplus::GpSolidFill* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateSolidFill(color, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual uintptr_t GetHandle() const { return handle; }

    virtual void Attach(uintptr_t newHandle) {
        Destroy();
        handle = newHandle;
    }

    virtual Gdiplus::Status CloneTo(Brush& target) const {
        Gdiplus::GpBrush* created = nullptr;
        Gdiplus::Status status = gdip::GdipCloneBrush(As<Gdiplus::GpBrush>(), &created);
        target.Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status GetType(int32_t& type) const {
        return gdip::GdipGetBrushType(As<Gdiplus::GpBrush>(), reinterpret_cast<Gdiplus::BrushType*>(&type));
    }

    virtual Gdiplus::Status SetSolidFillColor(uint32_t color) {
        return gdip::GdipSetSolidFillColor(As<Gdiplus::GpSolidFill>(), color);
    }

    virtual Gdiplus::Status GetSolidFillColor(uint32_t& color) const {
        return gdip::GdipGetSolidFillColor(As<Gdiplus::GpSolidFill>(), Argb(color));
    }

    virtual Gdiplus::Status CreateHatchBrush(int32_t style, uint32_t foreColor, uint32_t backColor) {
        Gdiplus::GpHatch* created = nullptr;
        Gdiplus::Status status =
            gdip::GdipCreateHatchBrush(static_cast<Gdiplus::HatchStyle>(style), foreColor, backColor, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status GetHatchStyle(int32_t& style) const {
        return gdip::GdipGetHatchStyle(As<Gdiplus::GpHatch>(), reinterpret_cast<Gdiplus::HatchStyle*>(&style));
    }

    virtual Gdiplus::Status GetHatchForegroundColor(uint32_t& color) const {
        return gdip::GdipGetHatchForegroundColor(As<Gdiplus::GpHatch>(), Argb(color));
    }

    virtual Gdiplus::Status GetHatchBackgroundColor(uint32_t& color) const {
        return gdip::GdipGetHatchBackgroundColor(As<Gdiplus::GpHatch>(), Argb(color));
    }

    // The three line-brush creators always tile (wrap mode 0).
    virtual Gdiplus::Status CreateLineBrush(const PointF& point1, const PointF& point2, uint32_t color1,
                                            uint32_t color2) {
        Gdiplus::GpLineGradient* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateLineBrush(Points(&point1), Points(&point2), color1, color2,
                                                           Gdiplus::WrapModeTile, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status CreateLineBrushFromRect(const RectF& rect, uint32_t color1, uint32_t color2, int32_t mode) {
        Gdiplus::GpLineGradient* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateLineBrushFromRect(Rects(&rect), color1, color2,
                                                                   static_cast<Gdiplus::LinearGradientMode>(mode),
                                                                   Gdiplus::WrapModeTile, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status CreateLineBrushFromRectWithAngle(const RectF& rect, uint32_t color1, uint32_t color2,
                                                             float angle, BOOL isAngleScalable) {
        Gdiplus::GpLineGradient* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateLineBrushFromRectWithAngle(
            Rects(&rect), color1, color2, angle, isAngleScalable, Gdiplus::WrapModeTile, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status SetLineColors(uint32_t color1, uint32_t color2) {
        return gdip::GdipSetLineColors(As<Gdiplus::GpLineGradient>(), color1, color2);
    }

    // Both colours are written whatever the status; 0 where GDI+ wrote none.
    virtual Gdiplus::Status GetLineColors(uint32_t& color1, uint32_t& color2) const {
        Gdiplus::ARGB colors[2] = {0, 0};
        Gdiplus::Status status = gdip::GdipGetLineColors(As<Gdiplus::GpLineGradient>(), colors);
        color1 = colors[0];
        color2 = colors[1];
        return status;
    }

    virtual Gdiplus::Status GetLineRect(RectF& rect) const {
        return gdip::GdipGetLineRect(As<Gdiplus::GpLineGradient>(), Rects(&rect));
    }

    virtual Gdiplus::Status SetLineGammaCorrection(BOOL use) {
        return gdip::GdipSetLineGammaCorrection(As<Gdiplus::GpLineGradient>(), use);
    }

    virtual Gdiplus::Status GetLineGammaCorrection(BOOL& use) const {
        return gdip::GdipGetLineGammaCorrection(As<Gdiplus::GpLineGradient>(), &use);
    }

    virtual Gdiplus::Status GetLineBlendCount(int32_t& count) const {
        return gdip::GdipGetLineBlendCount(As<Gdiplus::GpLineGradient>(), &count);
    }

    virtual Gdiplus::Status SetLineBlend(const std::vector<float>& factors, const std::vector<float>& positions,
                                         int32_t count) {
        if (Exceeds(count, factors) || Exceeds(count, positions)) return Gdiplus::InvalidParameter;
        return gdip::GdipSetLineBlend(As<Gdiplus::GpLineGradient>(), First(factors), First(positions), count);
    }

    virtual Gdiplus::Status GetLineBlend(std::vector<float>& factors, std::vector<float>& positions,
                                         int32_t count) const {
        if (Exceeds(count, factors) || Exceeds(count, positions)) return Gdiplus::InvalidParameter;
        return gdip::GdipGetLineBlend(As<Gdiplus::GpLineGradient>(), First(factors), First(positions), count);
    }

    virtual Gdiplus::Status GetLinePresetBlendCount(int32_t& count) const {
        return gdip::GdipGetLinePresetBlendCount(As<Gdiplus::GpLineGradient>(), &count);
    }

    virtual Gdiplus::Status SetLinePresetBlend(const std::vector<uint32_t>& colors, const std::vector<float>& positions,
                                               int32_t count) {
        if (Exceeds(count, colors) || Exceeds(count, positions)) return Gdiplus::InvalidParameter;
        return gdip::GdipSetLinePresetBlend(As<Gdiplus::GpLineGradient>(), Argbs(colors), First(positions), count);
    }

    virtual Gdiplus::Status GetLinePresetBlend(std::vector<uint32_t>& colors, std::vector<float>& positions,
                                               int32_t count) const {
        if (Exceeds(count, colors) || Exceeds(count, positions)) return Gdiplus::InvalidParameter;
        return gdip::GdipGetLinePresetBlend(As<Gdiplus::GpLineGradient>(), Argbs(colors), First(positions), count);
    }

    virtual Gdiplus::Status SetLineSigmaBlend(float focus, float scale) {
        return gdip::GdipSetLineSigmaBlend(As<Gdiplus::GpLineGradient>(), focus, scale);
    }

    virtual Gdiplus::Status SetLineLinearBlend(float focus, float scale) {
        return gdip::GdipSetLineLinearBlend(As<Gdiplus::GpLineGradient>(), focus, scale);
    }

    virtual Gdiplus::Status SetLineWrapMode(int32_t mode) {
        return gdip::GdipSetLineWrapMode(As<Gdiplus::GpLineGradient>(), static_cast<Gdiplus::WrapMode>(mode));
    }

    virtual Gdiplus::Status GetLineWrapMode(int32_t& mode) const {
        return gdip::GdipGetLineWrapMode(As<Gdiplus::GpLineGradient>(), reinterpret_cast<Gdiplus::WrapMode*>(&mode));
    }

    // Tiles (wrap mode 0) unless told otherwise.
    virtual Gdiplus::Status CreateTexture(const Image& image, int32_t wrapMode = 0);

    // The wrap mode stands before the rectangle; the overload below leaves
    // it out (tile).
    virtual Gdiplus::Status CreateTexture2(const Image& image, int32_t wrapMode, float x, float y, float width,
                                           float height);
    Gdiplus::Status CreateTexture2(const Image& image, float x, float y, float width, float height) {
        return CreateTexture2(image, 0, x, y, width, height);
    }

    virtual Gdiplus::Status SetTextureWrapMode(int32_t mode) {
        return gdip::GdipSetTextureWrapMode(As<Gdiplus::GpTexture>(), static_cast<Gdiplus::WrapMode>(mode));
    }

    virtual Gdiplus::Status GetTextureWrapMode(int32_t& mode) const {
        return gdip::GdipGetTextureWrapMode(As<Gdiplus::GpTexture>(), reinterpret_cast<Gdiplus::WrapMode*>(&mode));
    }

    virtual Gdiplus::Status GetTextureImage(Image& target) const;

    virtual Gdiplus::Status SetTextureTransform(const Matrix& matrix) {
        return gdip::GdipSetTextureTransform(As<Gdiplus::GpTexture>(), MatrixOf(matrix));
    }

    virtual Gdiplus::Status GetTextureTransform(Matrix& matrix) const {
        return gdip::GdipGetTextureTransform(As<Gdiplus::GpTexture>(), MatrixOf(matrix));
    }

    virtual Gdiplus::Status ResetTextureTransform() {
        return gdip::GdipResetTextureTransform(As<Gdiplus::GpTexture>());
    }

    virtual Gdiplus::Status MultiplyTextureTransform(const Matrix& matrix, int32_t order = 0) {
        return gdip::GdipMultiplyTextureTransform(As<Gdiplus::GpTexture>(), MatrixOf(matrix), Order(order));
    }

    virtual Gdiplus::Status TranslateTextureTransform(float dx, float dy, int32_t order = 0) {
        return gdip::GdipTranslateTextureTransform(As<Gdiplus::GpTexture>(), dx, dy, Order(order));
    }

    virtual Gdiplus::Status ScaleTextureTransform(float sx, float sy, int32_t order = 0) {
        return gdip::GdipScaleTextureTransform(As<Gdiplus::GpTexture>(), sx, sy, Order(order));
    }

    virtual Gdiplus::Status RotateTextureTransform(float angle, int32_t order = 0) {
        return gdip::GdipRotateTextureTransform(As<Gdiplus::GpTexture>(), angle, Order(order));
    }

    virtual Gdiplus::Status SetLineTransform(const Matrix& matrix) {
        return gdip::GdipSetLineTransform(As<Gdiplus::GpLineGradient>(), MatrixOf(matrix));
    }

    virtual Gdiplus::Status GetLineTransform(Matrix& matrix) const {
        return gdip::GdipGetLineTransform(As<Gdiplus::GpLineGradient>(), MatrixOf(matrix));
    }

    virtual Gdiplus::Status ResetLineTransform() { return gdip::GdipResetLineTransform(As<Gdiplus::GpLineGradient>()); }

    virtual Gdiplus::Status MultiplyLineTransform(const Matrix& matrix, int32_t order = 0) {
        return gdip::GdipMultiplyLineTransform(As<Gdiplus::GpLineGradient>(), MatrixOf(matrix), Order(order));
    }

    virtual Gdiplus::Status TranslateLineTransform(float dx, float dy, int32_t order = 0) {
        return gdip::GdipTranslateLineTransform(As<Gdiplus::GpLineGradient>(), dx, dy, Order(order));
    }

    virtual Gdiplus::Status ScaleLineTransform(float sx, float sy, int32_t order = 0) {
        return gdip::GdipScaleLineTransform(As<Gdiplus::GpLineGradient>(), sx, sy, Order(order));
    }

    virtual Gdiplus::Status RotateLineTransform(float angle, int32_t order = 0) {
        return gdip::GdipRotateLineTransform(As<Gdiplus::GpLineGradient>(), angle, Order(order));
    }

    // Clamps (wrap mode 4) unless told otherwise. The points reach GDI+ as a
    // packed temporary array (GDI+ only reads them); an empty array as null.
    // A refused count makes nothing, so the brush held so far stays.
    virtual Gdiplus::Status CreatePathGradient(const std::vector<PointF>& points, int32_t count, int32_t wrapMode = 4) {
        if (Exceeds(count, points)) return Gdiplus::InvalidParameter;
        std::vector<Gdiplus::PointF> packed;
        packed.reserve(points.size());
        for (const PointF& point : points) packed.emplace_back(point.x, point.y);
        Gdiplus::GpPathGradient* created = nullptr;
        Gdiplus::Status status =
            gdip::GdipCreatePathGradient(First(packed), count, static_cast<Gdiplus::WrapMode>(wrapMode), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status CreatePathGradientFromPath(const GraphicsPath& path) {
        Gdiplus::GpPathGradient* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreatePathGradientFromPath(PathOf(path), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status SetPathGradientCenterColor(uint32_t color) {
        return gdip::GdipSetPathGradientCenterColor(As<Gdiplus::GpPathGradient>(), color);
    }

    virtual Gdiplus::Status GetPathGradientCenterColor(uint32_t& color) const {
        return gdip::GdipGetPathGradientCenterColor(As<Gdiplus::GpPathGradient>(), Argb(color));
    }

    virtual Gdiplus::Status GetPathGradientTransform(Matrix& matrix) const {
        return gdip::GdipGetPathGradientTransform(As<Gdiplus::GpPathGradient>(), MatrixOf(matrix));
    }

    virtual Gdiplus::Status SetPathGradientTransform(const Matrix& matrix) {
        return gdip::GdipSetPathGradientTransform(As<Gdiplus::GpPathGradient>(), MatrixOf(matrix));
    }

    virtual Gdiplus::Status ResetPathGradientTransform() {
        return gdip::GdipResetPathGradientTransform(As<Gdiplus::GpPathGradient>());
    }

    virtual Gdiplus::Status MultiplyPathGradientTransform(const Matrix& matrix, int32_t order = 0) {
        return gdip::GdipMultiplyPathGradientTransform(As<Gdiplus::GpPathGradient>(), MatrixOf(matrix), Order(order));
    }

    virtual Gdiplus::Status TranslatePathGradientTransform(float dx, float dy, int32_t order = 0) {
        return gdip::GdipTranslatePathGradientTransform(As<Gdiplus::GpPathGradient>(), dx, dy, Order(order));
    }

    virtual Gdiplus::Status ScalePathGradientTransform(float sx, float sy, int32_t order = 0) {
        return gdip::GdipScalePathGradientTransform(As<Gdiplus::GpPathGradient>(), sx, sy, Order(order));
    }

    virtual Gdiplus::Status RotatePathGradientTransform(float angle, int32_t order = 0) {
        return gdip::GdipRotatePathGradientTransform(As<Gdiplus::GpPathGradient>(), angle, Order(order));
    }

    virtual Gdiplus::Status SetPathGradientPath(const GraphicsPath& path) {
        return gdip::GdipSetPathGradientPath(As<Gdiplus::GpPathGradient>(), PathOf(path));
    }

    virtual Gdiplus::Status GetPathGradientPath(GraphicsPath& path) const {
        return gdip::GdipGetPathGradientPath(As<Gdiplus::GpPathGradient>(), PathOf(path));
    }

    virtual Gdiplus::Status SetPathGradientCenterPoint(const PointF& point) {
        return gdip::GdipSetPathGradientCenterPoint(As<Gdiplus::GpPathGradient>(), Points(&point));
    }

    virtual Gdiplus::Status GetPathGradientCenterPoint(PointF& point) const {
        return gdip::GdipGetPathGradientCenterPoint(As<Gdiplus::GpPathGradient>(), Points(&point));
    }

    virtual Gdiplus::Status GetPathGradientRect(RectF& rect) const {
        return gdip::GdipGetPathGradientRect(As<Gdiplus::GpPathGradient>(), Rects(&rect));
    }

    virtual Gdiplus::Status SetPathGradientWrapMode(int32_t mode) {
        return gdip::GdipSetPathGradientWrapMode(As<Gdiplus::GpPathGradient>(), static_cast<Gdiplus::WrapMode>(mode));
    }

    virtual Gdiplus::Status GetPathGradientWrapMode(int32_t& mode) const {
        return gdip::GdipGetPathGradientWrapMode(As<Gdiplus::GpPathGradient>(),
                                                 reinterpret_cast<Gdiplus::WrapMode*>(&mode));
    }

private:
    template <typename T>
    T* As() const {
        return reinterpret_cast<T*>(handle);
    }

    template <typename T>
    static bool Exceeds(int32_t count, const std::vector<T>& array) {
        return count > 0 && static_cast<size_t>(count) > array.size();
    }
    // The first element's address; null for an empty array.
    template <typename T>
    static T* First(std::vector<T>& array) {
        return array.empty() ? nullptr : array.data();
    }
    template <typename T>
    static const T* First(const std::vector<T>& array) {
        return array.empty() ? nullptr : array.data();
    }

    // Our records have GDI+'s layout (geometry.h); colours are 32-bit ARGB.
    static Gdiplus::GpPointF* Points(PointF* points) { return reinterpret_cast<Gdiplus::GpPointF*>(points); }
    static const Gdiplus::GpPointF* Points(const PointF* points) {
        return reinterpret_cast<const Gdiplus::GpPointF*>(points);
    }
    static Gdiplus::GpRectF* Rects(RectF* rects) { return reinterpret_cast<Gdiplus::GpRectF*>(rects); }
    static const Gdiplus::GpRectF* Rects(const RectF* rects) {
        return reinterpret_cast<const Gdiplus::GpRectF*>(rects);
    }
    static Gdiplus::ARGB* Argb(uint32_t& color) { return reinterpret_cast<Gdiplus::ARGB*>(&color); }
    static Gdiplus::ARGB* Argbs(std::vector<uint32_t>& colors) {
        return reinterpret_cast<Gdiplus::ARGB*>(First(colors));
    }
    static const Gdiplus::ARGB* Argbs(const std::vector<uint32_t>& colors) {
        return reinterpret_cast<const Gdiplus::ARGB*>(First(colors));
    }
    static Gdiplus::MatrixOrder Order(int32_t order) { return static_cast<Gdiplus::MatrixOrder>(order); }
    static Gdiplus::GpMatrix* MatrixOf(const Matrix& matrix) {
        return reinterpret_cast<Gdiplus::GpMatrix*>(matrix.GetHandle());
    }
    static Gdiplus::GpPath* PathOf(const GraphicsPath& path) {
        return reinterpret_cast<Gdiplus::GpPath*>(path.GetHandle());
    }

    uintptr_t handle = 0;
};

// The methods that take an Image stand here, after Image is complete: image.h
// includes graphics.h at its end, and Graphics needs Brush complete first.
#include "gdiplus/image.h"

inline Gdiplus::Status Brush::CreateTexture(const Image& image, int32_t wrapMode) {
    Gdiplus::GpTexture* created = nullptr;
    Gdiplus::Status status = gdip::GdipCreateTexture(reinterpret_cast<Gdiplus::GpImage*>(image.GetHandle()),
                                                     static_cast<Gdiplus::WrapMode>(wrapMode), &created);
    Attach(reinterpret_cast<uintptr_t>(created));
    return status;
}

inline Gdiplus::Status Brush::CreateTexture2(const Image& image, int32_t wrapMode, float x, float y, float width,
                                             float height) {
    Gdiplus::GpTexture* created = nullptr;
    Gdiplus::Status status =
        gdip::GdipCreateTexture2(reinterpret_cast<Gdiplus::GpImage*>(image.GetHandle()),
                                 static_cast<Gdiplus::WrapMode>(wrapMode), x, y, width, height, &created);
    Attach(reinterpret_cast<uintptr_t>(created));
    return status;
}

inline Gdiplus::Status Brush::GetTextureImage(Image& target) const {
    Gdiplus::GpImage* created = nullptr;
    Gdiplus::Status status = gdip::GdipGetTextureImage(As<Gdiplus::GpTexture>(), &created);
    target.Attach(reinterpret_cast<uintptr_t>(created));
    return status;
}
