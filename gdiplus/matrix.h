#pragma once
// Matrix: owns one GDI+ matrix (a 2x3 affine transform).
//
// Shape shared by every wrapper class: a polymorphic class whose virtual
// functions stand in a fixed order (the destructor first, as Finalize; then
// CopyFrom, Destroy, GetHandle, Attach, then the operations); the handle is
// held as an integer and cast at each flat call; a new object is empty
// (handle 0). Objects are not copyable: CopyFrom returns a new object that
// owns a clone made by GdipCloneMatrix, never a shared handle.
// Creators make the new matrix first and then Attach it, whatever the
// status, so the old matrix is released only after the new one exists.
// Operations return the GDI+ status unchanged.
#include "gdiplus/flat_api.h"
#include "gdiplus/geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class Matrix {
public:
    Matrix() = default;
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;

    // Finalize: releases the matrix.
    virtual ~Matrix() { Destroy(); }

    virtual std::unique_ptr<Matrix> CopyFrom() const {
        auto copy = std::make_unique<Matrix>();
        if (handle != 0) {
            Gdiplus::GpMatrix* clone = nullptr;
            gdip::GdipCloneMatrix(Native(), &clone);
            copy->Attach(reinterpret_cast<uintptr_t>(clone));
        }
        return copy;
    }

    virtual void Destroy() {
        if (handle == 0) return;
        gdip::GdipDeleteMatrix(Native());
        handle = 0;
    }

    virtual uintptr_t GetHandle() const { return handle; }

    virtual void Attach(uintptr_t newHandle) {
        Destroy();
        handle = newHandle;
    }

    // The identity matrix.
    virtual Gdiplus::Status Create() {
        Gdiplus::GpMatrix* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateMatrix(&created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status CreateFromElements(float m11, float m12, float m21, float m22,
                                               float dx, float dy) {
        Gdiplus::GpMatrix* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    // The six elements m11, m12, m21, m22, dx, dy.
    virtual Gdiplus::Status GetElements(float (&elements)[6]) const {
        return gdip::GdipGetMatrixElements(Native(), elements);
    }

    virtual Gdiplus::Status SetElements(float m11, float m12, float m21, float m22,
                                        float dx, float dy) {
        return gdip::GdipSetMatrixElements(Native(), m11, m12, m21, m22, dx, dy);
    }

    // order: 0 prepends the new operation, 1 appends it.
    virtual Gdiplus::Status Translate(float dx, float dy, int32_t order = 0) {
        return gdip::GdipTranslateMatrix(Native(), dx, dy, static_cast<Gdiplus::MatrixOrder>(order));
    }

    virtual Gdiplus::Status Scale(float sx, float sy, int32_t order = 0) {
        return gdip::GdipScaleMatrix(Native(), sx, sy, static_cast<Gdiplus::MatrixOrder>(order));
    }

    virtual Gdiplus::Status Rotate(float angle, int32_t order = 0) {
        return gdip::GdipRotateMatrix(Native(), angle, static_cast<Gdiplus::MatrixOrder>(order));
    }

    virtual Gdiplus::Status Multiply(const Matrix& other, int32_t order = 0) {
        return gdip::GdipMultiplyMatrix(Native(), other.Native(),
                                        static_cast<Gdiplus::MatrixOrder>(order));
    }

    virtual Gdiplus::Status Invert() { return gdip::GdipInvertMatrix(Native()); }

    virtual Gdiplus::Status IsIdentity(BOOL& result) const {
        return gdip::GdipIsMatrixIdentity(Native(), &result);
    }

    // Transforms the first `count` points in place. A count larger than the
    // array is refused with InvalidParameter before GDI+ is called, so GDI+
    // never reads or writes past the array.
    virtual Gdiplus::Status TransformPoints(std::vector<PointF>& points, int32_t count) {
        if (count > 0 && static_cast<size_t>(count) > points.size()) return Gdiplus::InvalidParameter;
        std::vector<Gdiplus::PointF> packed(points.size());
        for (size_t i = 0; i < points.size(); ++i) packed[i] = Gdiplus::PointF(points[i].x, points[i].y);
        Gdiplus::Status status =
            gdip::GdipTransformMatrixPoints(Native(), packed.empty() ? nullptr : packed.data(), count);
        for (size_t i = 0; i < points.size(); ++i) points[i] = PointF{packed[i].X, packed[i].Y};
        return status;
    }

private:
    Gdiplus::GpMatrix* Native() const { return reinterpret_cast<Gdiplus::GpMatrix*>(handle); }

    uintptr_t handle = 0;
};
