#pragma once
// Region: owns one GDI+ region (an area made of rectangles and paths).
// Same shape as every wrapper class (see matrix.h): destructor first as
// Finalize, then CopyFrom (a clone made by GdipCloneRegion), Destroy,
// GetHandle, Attach, creators, operations; statuses returned unchanged.
#include "gdiplus/flat_api.h"
#include "gdiplus/geometry.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/matrix.h"

#include <cstdint>
#include <memory>

class Region {
public:
    Region() = default;
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    // Finalize: releases the region.
    virtual ~Region() { Destroy(); }

    virtual std::unique_ptr<Region> CopyFrom() const {
        auto copy = std::make_unique<Region>();
        if (handle != 0) {
            Gdiplus::GpRegion* clone = nullptr;
            gdip::GdipCloneRegion(Native(), &clone);
            copy->Attach(reinterpret_cast<uintptr_t>(clone));
        }
        return copy;
    }

    virtual void Destroy() {
        if (handle == 0) return;
        gdip::GdipDeleteRegion(Native());
        handle = 0;
    }

    virtual uintptr_t GetHandle() const { return handle; }

    virtual void Attach(uintptr_t newHandle) {
        Destroy();
        handle = newHandle;
    }

    // The infinite region (the whole plane).
    virtual Gdiplus::Status Create() {
        Gdiplus::GpRegion* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateRegion(&created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status CreateFromRect(const RectF& rect) {
        Gdiplus::GpRegion* created = nullptr;
        Gdiplus::Status status =
            gdip::GdipCreateRegionRect(reinterpret_cast<const Gdiplus::RectF*>(&rect), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status CreateFromPath(const GraphicsPath& path) {
        Gdiplus::GpRegion* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateRegionPath(
            reinterpret_cast<Gdiplus::GpPath*>(path.GetHandle()), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status SetEmpty() { return gdip::GdipSetEmpty(Native()); }

    virtual Gdiplus::Status SetInfinite() { return gdip::GdipSetInfinite(Native()); }

    // combineMode: 0 replace, 1 intersect, 2 union, 3 xor, 4 exclude, 5 complement.
    virtual Gdiplus::Status CombineRect(const RectF& rect, int32_t combineMode) {
        return gdip::GdipCombineRegionRect(Native(), reinterpret_cast<const Gdiplus::RectF*>(&rect),
                                           static_cast<Gdiplus::CombineMode>(combineMode));
    }

    virtual Gdiplus::Status CombineRegion(const Region& other, int32_t combineMode) {
        return gdip::GdipCombineRegionRegion(Native(), other.Native(),
                                             static_cast<Gdiplus::CombineMode>(combineMode));
    }

    virtual Gdiplus::Status Translate(float dx, float dy) {
        return gdip::GdipTranslateRegion(Native(), dx, dy);
    }

    virtual Gdiplus::Status Transform(const Matrix& matrix) {
        return gdip::GdipTransformRegion(Native(), reinterpret_cast<Gdiplus::GpMatrix*>(matrix.GetHandle()));
    }

    // Whether the point lies in the region (in world units, no graphics).
    virtual Gdiplus::Status IsVisiblePoint(float x, float y, BOOL& result) const {
        return gdip::GdipIsVisibleRegionPoint(Native(), x, y, nullptr, &result);
    }

private:
    Gdiplus::GpRegion* Native() const { return reinterpret_cast<Gdiplus::GpRegion*>(handle); }

    uintptr_t handle = 0;
};
