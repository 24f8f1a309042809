#pragma once
// GraphicsPath: owns one GDI+ path (figures of lines, rectangles, ellipses).
// Same shape as every wrapper class (see matrix.h): destructor first as
// Finalize, then CopyFrom (a clone made by GdipClonePath), Destroy,
// GetHandle, Attach, creator, operations; statuses returned unchanged.
#include "gdiplus/flat_api.h"
#include "gdiplus/geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class GraphicsPath {
public:
    GraphicsPath() = default;
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    // Finalize: releases the path.
    virtual ~GraphicsPath() { Destroy(); }

    virtual std::unique_ptr<GraphicsPath> CopyFrom() const {
        auto copy = std::make_unique<GraphicsPath>();
        if (handle != 0) {
            Gdiplus::GpPath* clone = nullptr;
            gdip::GdipClonePath(Native(), &clone);
            copy->Attach(reinterpret_cast<uintptr_t>(clone));
        }
        return copy;
    }

    virtual void Destroy() {
        if (handle == 0) return;
        gdip::GdipDeletePath(Native());
        handle = 0;
    }

    virtual uintptr_t GetHandle() const { return handle; }

    virtual void Attach(uintptr_t newHandle) {
        Destroy();
        handle = newHandle;
    }

    // An empty path; fillMode 0 is alternate, 1 winding.
    virtual Gdiplus::Status Create(int32_t fillMode = 0) {
        Gdiplus::GpPath* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreatePath(static_cast<Gdiplus::FillMode>(fillMode), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status AddLine(float x1, float y1, float x2, float y2) {
        return gdip::GdipAddPathLine(Native(), x1, y1, x2, y2);
    }

    virtual Gdiplus::Status AddRectangle(float x, float y, float width, float height) {
        return gdip::GdipAddPathRectangle(Native(), x, y, width, height);
    }

    virtual Gdiplus::Status AddEllipse(float x, float y, float width, float height) {
        return gdip::GdipAddPathEllipse(Native(), x, y, width, height);
    }

    // A count larger than the array is refused with InvalidParameter before
    // GDI+ is called, so GDI+ never reads past the array.
    virtual Gdiplus::Status AddPolygon(const std::vector<PointF>& points, int32_t count) {
        if (count > 0 && static_cast<size_t>(count) > points.size()) return Gdiplus::InvalidParameter;
        std::vector<Gdiplus::PointF> packed = Pack(points);
        return gdip::GdipAddPathPolygon(Native(), packed.empty() ? nullptr : packed.data(), count);
    }

    virtual Gdiplus::Status StartFigure() { return gdip::GdipStartPathFigure(Native()); }

    virtual Gdiplus::Status CloseFigure() { return gdip::GdipClosePathFigure(Native()); }

    virtual Gdiplus::Status GetPointCount(int32_t& count) const {
        return gdip::GdipGetPointCount(Native(), &count);
    }

    // Reads the first `count` points of the path into `points` (size it with
    // GetPointCount first). A count larger than the array is refused with
    // InvalidParameter before GDI+ is called.
    virtual Gdiplus::Status GetPoints(std::vector<PointF>& points, int32_t count) const {
        if (count > 0 && static_cast<size_t>(count) > points.size()) return Gdiplus::InvalidParameter;
        std::vector<Gdiplus::PointF> packed = Pack(points);
        Gdiplus::Status status =
            gdip::GdipGetPathPoints(Native(), packed.empty() ? nullptr : packed.data(), count);
        for (size_t i = 0; i < points.size(); ++i) points[i] = PointF{packed[i].X, packed[i].Y};
        return status;
    }

    virtual Gdiplus::Status GetFillMode(int32_t& fillMode) const {
        return gdip::GdipGetPathFillMode(Native(), reinterpret_cast<Gdiplus::FillMode*>(&fillMode));
    }

    virtual Gdiplus::Status SetFillMode(int32_t fillMode) {
        return gdip::GdipSetPathFillMode(Native(), static_cast<Gdiplus::FillMode>(fillMode));
    }

    // The bounds of the path as it stands (no transform, no pen widening).
    virtual Gdiplus::Status GetBounds(RectF& bounds) const {
        return gdip::GdipGetPathWorldBounds(Native(), reinterpret_cast<Gdiplus::RectF*>(&bounds),
                                            nullptr, nullptr);
    }

    virtual Gdiplus::Status IsVisiblePoint(float x, float y, BOOL& result) const {
        return gdip::GdipIsVisiblePathPoint(Native(), x, y, nullptr, &result);
    }

private:
    Gdiplus::GpPath* Native() const { return reinterpret_cast<Gdiplus::GpPath*>(handle); }

    static std::vector<Gdiplus::PointF> Pack(const std::vector<PointF>& points) {
        std::vector<Gdiplus::PointF> packed(points.size());
        for (size_t i = 0; i < points.size(); ++i) packed[i] = Gdiplus::PointF(points[i].x, points[i].y);
        return packed;
    }

    uintptr_t handle = 0;
};
