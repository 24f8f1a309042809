#pragma once
// Pen: owns at most one GDI+ pen. Each method forwards to one flat call with
// the pen handle as it is.
//
// The two creators always make the pen in world units (unit 0); SetUnit
// changes that afterwards. They make the new pen first and only then release
// the old one (through Attach), whatever the status. CloneTo and GetBrushFill
// hand the new GDI+ object to the target wrapper's Attach the same way.
//
// Arrays: a count larger than the array it describes is refused with
// InvalidParameter and GDI+ is not called, so GDI+ never reads or writes
// past the caller's array. Float arrays are passed in place.
#include "gdiplus/flat_api.h"
#include "gdiplus/matrix.h"

#include <cstdint>
#include <memory>
#include <vector>

class Brush;

class Pen {
public:
    Pen() = default;
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    // The object's end: releases the pen it holds.
    virtual ~Pen() { Destroy(); }

    // A new Pen owning its own clone of this pen (GdipClonePen); empty when
    // this one is empty. Never shares the handle.
    virtual std::unique_ptr<Pen> CopyFrom() const {
        auto copy = std::make_unique<Pen>();
        if (handle != 0) CloneTo(*copy);
        return copy;
    }

    virtual void Destroy() {
        if (handle == 0) return;
        gdip::GdipDeletePen(Native());
        handle = 0;
    }

    virtual Gdiplus::Status Create(uint32_t color, float width) {
        Gdiplus::GpPen* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreatePen1(color, width, Gdiplus::UnitWorld, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status CreateFromBrush(const Brush& brush, float width);

    virtual Gdiplus::Status CloneTo(Pen& target) const {
        Gdiplus::GpPen* created = nullptr;
        Gdiplus::Status status = gdip::GdipClonePen(Native(), &created);
        target.Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual uintptr_t GetHandle() const { return handle; }

    virtual void Attach(uintptr_t newHandle) {
        Destroy();
        handle = newHandle;
    }

    virtual Gdiplus::Status SetWidth(float width) { return gdip::GdipSetPenWidth(Native(), width); }

    virtual Gdiplus::Status GetWidth(float& width) const { return gdip::GdipGetPenWidth(Native(), &width); }

    virtual Gdiplus::Status SetLineCap(int32_t startCap, int32_t endCap, int32_t dashCap) {
        return gdip::GdipSetPenLineCap197819(Native(), static_cast<Gdiplus::LineCap>(startCap),
                                             static_cast<Gdiplus::LineCap>(endCap),
                                             static_cast<Gdiplus::DashCap>(dashCap));
    }

    virtual Gdiplus::Status SetStartCap(int32_t cap) {
        return gdip::GdipSetPenStartCap(Native(), static_cast<Gdiplus::LineCap>(cap));
    }

    virtual Gdiplus::Status SetEndCap(int32_t cap) {
        return gdip::GdipSetPenEndCap(Native(), static_cast<Gdiplus::LineCap>(cap));
    }

    virtual Gdiplus::Status SetDashCap(int32_t cap) {
        return gdip::GdipSetPenDashCap197819(Native(), static_cast<Gdiplus::DashCap>(cap));
    }

    virtual Gdiplus::Status GetStartCap(int32_t& cap) const {
        return gdip::GdipGetPenStartCap(Native(), reinterpret_cast<Gdiplus::LineCap*>(&cap));
    }

    virtual Gdiplus::Status GetEndCap(int32_t& cap) const {
        return gdip::GdipGetPenEndCap(Native(), reinterpret_cast<Gdiplus::LineCap*>(&cap));
    }

    virtual Gdiplus::Status GetDashCap(int32_t& cap) const {
        return gdip::GdipGetPenDashCap197819(Native(), reinterpret_cast<Gdiplus::DashCap*>(&cap));
    }

    virtual Gdiplus::Status SetLineJoin(int32_t join) {
        return gdip::GdipSetPenLineJoin(Native(), static_cast<Gdiplus::LineJoin>(join));
    }

    virtual Gdiplus::Status GetLineJoin(int32_t& join) const {
        return gdip::GdipGetPenLineJoin(Native(), reinterpret_cast<Gdiplus::LineJoin*>(&join));
    }

    virtual Gdiplus::Status SetMiterLimit(float limit) { return gdip::GdipSetPenMiterLimit(Native(), limit); }

    virtual Gdiplus::Status GetMiterLimit(float& limit) const { return gdip::GdipGetPenMiterLimit(Native(), &limit); }

    virtual Gdiplus::Status SetMode(int32_t alignment) {
        return gdip::GdipSetPenMode(Native(), static_cast<Gdiplus::PenAlignment>(alignment));
    }

    virtual Gdiplus::Status GetMode(int32_t& alignment) const {
        return gdip::GdipGetPenMode(Native(), reinterpret_cast<Gdiplus::PenAlignment*>(&alignment));
    }

    virtual Gdiplus::Status GetFillType(int32_t& type) const {
        return gdip::GdipGetPenFillType(Native(), reinterpret_cast<Gdiplus::PenType*>(&type));
    }

    virtual Gdiplus::Status SetColor(uint32_t color) { return gdip::GdipSetPenColor(Native(), color); }

    virtual Gdiplus::Status GetColor(uint32_t& color) const {
        return gdip::GdipGetPenColor(Native(), reinterpret_cast<Gdiplus::ARGB*>(&color));
    }

    virtual Gdiplus::Status SetBrushFill(const Brush& brush);

    virtual Gdiplus::Status GetBrushFill(Brush& target) const;

    virtual Gdiplus::Status SetDashStyle(int32_t style) {
        return gdip::GdipSetPenDashStyle(Native(), static_cast<Gdiplus::DashStyle>(style));
    }

    virtual Gdiplus::Status GetDashStyle(int32_t& style) const {
        return gdip::GdipGetPenDashStyle(Native(), reinterpret_cast<Gdiplus::DashStyle*>(&style));
    }

    virtual Gdiplus::Status SetDashOffset(float offset) { return gdip::GdipSetPenDashOffset(Native(), offset); }

    virtual Gdiplus::Status GetDashOffset(float& offset) const { return gdip::GdipGetPenDashOffset(Native(), &offset); }

    virtual Gdiplus::Status SetDashArray(const std::vector<float>& dashes, int32_t count) {
        if (Exceeds(count, dashes)) return Gdiplus::InvalidParameter;
        return gdip::GdipSetPenDashArray(Native(), First(dashes), count);
    }

    virtual Gdiplus::Status GetDashArray(std::vector<float>& dashes, int32_t count) const {
        if (Exceeds(count, dashes)) return Gdiplus::InvalidParameter;
        return gdip::GdipGetPenDashArray(Native(), First(dashes), count);
    }

    virtual Gdiplus::Status GetDashCount(int32_t& count) const { return gdip::GdipGetPenDashCount(Native(), &count); }

    virtual Gdiplus::Status SetCompoundArray(const std::vector<float>& values, int32_t count) {
        if (Exceeds(count, values)) return Gdiplus::InvalidParameter;
        return gdip::GdipSetPenCompoundArray(Native(), First(values), count);
    }

    virtual Gdiplus::Status GetCompoundArray(std::vector<float>& values, int32_t count) const {
        if (Exceeds(count, values)) return Gdiplus::InvalidParameter;
        return gdip::GdipGetPenCompoundArray(Native(), First(values), count);
    }

    virtual Gdiplus::Status GetCompoundCount(int32_t& count) const {
        return gdip::GdipGetPenCompoundCount(Native(), &count);
    }

    virtual Gdiplus::Status SetUnit(int32_t unit) {
        return gdip::GdipSetPenUnit(Native(), static_cast<Gdiplus::Unit>(unit));
    }

    virtual Gdiplus::Status GetUnit(int32_t& unit) const {
        return gdip::GdipGetPenUnit(Native(), reinterpret_cast<Gdiplus::Unit*>(&unit));
    }

    virtual Gdiplus::Status SetTransform(const Matrix& matrix) {
        return gdip::GdipSetPenTransform(Native(), MatrixOf(matrix));
    }

    virtual Gdiplus::Status GetTransform(Matrix& matrix) const {
        return gdip::GdipGetPenTransform(Native(), MatrixOf(matrix));
    }

    virtual Gdiplus::Status ResetTransform() { return gdip::GdipResetPenTransform(Native()); }

    virtual Gdiplus::Status MultiplyTransform(const Matrix& matrix, int32_t order = 0) {
        return gdip::GdipMultiplyPenTransform(Native(), MatrixOf(matrix), static_cast<Gdiplus::MatrixOrder>(order));
    }

    virtual Gdiplus::Status TranslateTransform(float dx, float dy, int32_t order = 0) {
        return gdip::GdipTranslatePenTransform(Native(), dx, dy, static_cast<Gdiplus::MatrixOrder>(order));
    }

    virtual Gdiplus::Status ScaleTransform(float sx, float sy, int32_t order = 0) {
        return gdip::GdipScalePenTransform(Native(), sx, sy, static_cast<Gdiplus::MatrixOrder>(order));
    }

    virtual Gdiplus::Status RotateTransform(float angle, int32_t order = 0) {
        return gdip::GdipRotatePenTransform(Native(), angle, static_cast<Gdiplus::MatrixOrder>(order));
    }

private:
    Gdiplus::GpPen* Native() const { return reinterpret_cast<Gdiplus::GpPen*>(handle); }
    static Gdiplus::GpMatrix* MatrixOf(const Matrix& matrix) {
        return reinterpret_cast<Gdiplus::GpMatrix*>(matrix.GetHandle());
    }

    static bool Exceeds(int32_t count, const std::vector<float>& array) {
        return count > 0 && static_cast<size_t>(count) > array.size();
    }
    static float* First(std::vector<float>& array) { return array.empty() ? nullptr : array.data(); }
    static const float* First(const std::vector<float>& array) { return array.empty() ? nullptr : array.data(); }

    uintptr_t handle = 0;
};

// The methods that take a Brush stand here, after Brush is complete: brush.h
// leads to graphics.h, which needs Pen complete first.
#include "gdiplus/brush.h"

inline Gdiplus::Status Pen::CreateFromBrush(const Brush& brush, float width) {
    Gdiplus::GpPen* created = nullptr;
    Gdiplus::Status status = gdip::GdipCreatePen2(reinterpret_cast<Gdiplus::GpBrush*>(brush.GetHandle()), width,
                                                  Gdiplus::UnitWorld, &created);
    Attach(reinterpret_cast<uintptr_t>(created));
    return status;
}

inline Gdiplus::Status Pen::SetBrushFill(const Brush& brush) {
    return gdip::GdipSetPenBrushFill(Native(), reinterpret_cast<Gdiplus::GpBrush*>(brush.GetHandle()));
}

inline Gdiplus::Status Pen::GetBrushFill(Brush& target) const {
    Gdiplus::GpBrush* created = nullptr;
    Gdiplus::Status status = gdip::GdipGetPenBrushFill(Native(), &created);
    target.Attach(reinterpret_cast<uintptr_t>(created));
    return status;
}
