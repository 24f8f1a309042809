#pragma once
// A recording stand-in for the flat functions that the brush, pen and
// graphics wrappers call in the seam tests. Include it before any wrapper:
// it points GDIPLUS_FLAT_API at the namespace `recording`, whose functions
// log their name and arguments into TheCallLog() and return the status the
// test set (Ok unless told otherwise). Every other flat function still
// reaches the real GDI+ through the using-directive.
//
// Creators and transfers write a fresh handle (1000, 1001, ...) into their
// out argument when they succeed and, like Wine's GDI+, nothing when they
// fail. Out pointers are not logged; point records are logged as "x,y"
// texts, UTF-16 strings as their code units in hex.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "tests/gdiplus/call_log.h"

#include <cstdio>
#include <string>

#define GDIPLUS_FLAT_API recording

namespace recording {
using namespace Gdiplus::DllExports;

using Gdiplus::ARGB;
using Gdiplus::GpBrush;
using Gdiplus::GpFont;
using Gdiplus::GpGraphics;
using Gdiplus::GpHatch;
using Gdiplus::GpImage;
using Gdiplus::GpLineGradient;
using Gdiplus::GpMatrix;
using Gdiplus::GpPath;
using Gdiplus::GpPathGradient;
using Gdiplus::GpPen;
using Gdiplus::GpPointF;
using Gdiplus::GpRectF;
using Gdiplus::GpRegion;
using Gdiplus::GpSolidFill;
using Gdiplus::GpStatus;
using Gdiplus::GpStringFormat;
using Gdiplus::GpTexture;
using Gdiplus::REAL;

inline uintptr_t& NextHandle() {
    static uintptr_t next = 1000;
    return next;
}

inline GpStatus ResultOf(const char* function) { return static_cast<GpStatus>(TheCallLog().ResultOf(function)); }

template <typename... Values>
GpStatus Logged(const char* function, const Values&... values) {
    TheCallLog().Record(function, values...);
    return ResultOf(function);
}

// A creator or transfer: logs its values and makes a handle unless it fails.
template <typename Handle, typename... Values>
GpStatus Made(const char* function, Handle** created, const Values&... values) {
    TheCallLog().Record(function, values...);
    GpStatus status = ResultOf(function);
    if (status == Gdiplus::Ok) *created = reinterpret_cast<Handle*>(NextHandle()++);
    return status;
}

inline std::string PointsText(const GpPointF* points, INT count) {
    if (points == nullptr) return "null";
    std::string text;
    for (INT i = 0; i < count; ++i) {
        char one[64];
        std::snprintf(one, sizeof one, "%s%g,%g", i == 0 ? "" : " ", points[i].X, points[i].Y);
        text += one;
    }
    return text;
}

inline std::string RectsText(const GpRectF* rects, INT count) {
    if (rects == nullptr) return "null";
    std::string text;
    for (INT i = 0; i < count; ++i) {
        char one[96];
        std::snprintf(one, sizeof one, "%s%g,%g,%g,%g", i == 0 ? "" : " ", rects[i].X, rects[i].Y, rects[i].Width,
                      rects[i].Height);
        text += one;
    }
    return text;
}

inline std::string FloatsText(const REAL* values, INT count) {
    if (values == nullptr) return "null";
    std::string text;
    for (INT i = 0; i < count; ++i) text += (i == 0 ? "" : " ") + LogValue(values[i]);
    return text;
}

inline std::string UnitsText(const WCHAR* text, INT length) {
    if (text == nullptr) return "null";
    std::string units;
    for (INT i = 0; i < length; ++i) {
        char one[8];
        std::snprintf(one, sizeof one, "%s%04x", i == 0 ? "" : " ", static_cast<unsigned>(text[i]));
        units += one;
    }
    return units;
}

// Releases.
inline GpStatus GdipDeleteBrush(GpBrush* brush) { return Logged("GdipDeleteBrush", brush); }
inline GpStatus GdipDeletePen(GpPen* pen) { return Logged("GdipDeletePen", pen); }
inline GpStatus GdipDeleteGraphics(GpGraphics* graphics) { return Logged("GdipDeleteGraphics", graphics); }
inline GpStatus GdipDisposeImage(GpImage* image) { return Logged("GdipDisposeImage", image); }
inline GpStatus GdipDeleteMatrix(GpMatrix* matrix) { return Logged("GdipDeleteMatrix", matrix); }
inline GpStatus GdipDeletePath(GpPath* path) { return Logged("GdipDeletePath", path); }
inline GpStatus GdipDeleteRegion(GpRegion* region) { return Logged("GdipDeleteRegion", region); }
inline GpStatus GdipDeleteFont(GpFont* font) { return Logged("GdipDeleteFont", font); }

// Brush creators and transfers.
inline GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
    return Made("GdipCreateSolidFill", brush, color);
}
inline GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** clone) { return Made("GdipCloneBrush", clone, brush); }
inline GpStatus GdipCreateHatchBrush(Gdiplus::GpHatchStyle style, ARGB fore, ARGB back, GpHatch** brush) {
    return Made("GdipCreateHatchBrush", brush, style, fore, back);
}
inline GpStatus GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2,
                                    Gdiplus::GpWrapMode wrap, GpLineGradient** brush) {
    return Made("GdipCreateLineBrush", brush, PointsText(point1, 1), PointsText(point2, 1), color1, color2, wrap);
}
inline GpStatus GdipCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2,
                                            Gdiplus::LinearGradientMode mode, Gdiplus::GpWrapMode wrap,
                                            GpLineGradient** brush) {
    return Made("GdipCreateLineBrushFromRect", brush, RectsText(rect, 1), color1, color2, mode, wrap);
}
inline GpStatus GdipCreateLineBrushFromRectWithAngle(const GpRectF* rect, ARGB color1, ARGB color2, REAL angle,
                                                     BOOL scalable, Gdiplus::GpWrapMode wrap, GpLineGradient** brush) {
    return Made("GdipCreateLineBrushFromRectWithAngle", brush, RectsText(rect, 1), color1, color2, angle, scalable,
                wrap);
}
inline GpStatus GdipCreateTexture(GpImage* image, Gdiplus::GpWrapMode wrap, GpTexture** brush) {
    return Made("GdipCreateTexture", brush, image, wrap);
}
inline GpStatus GdipCreateTexture2(GpImage* image, Gdiplus::GpWrapMode wrap, REAL x, REAL y, REAL width, REAL height,
                                   GpTexture** brush) {
    return Made("GdipCreateTexture2", brush, image, wrap, x, y, width, height);
}
inline GpStatus GdipGetTextureImage(GpTexture* brush, GpImage** image) {
    return Made("GdipGetTextureImage", image, brush);
}
inline GpStatus GdipCreatePathGradient(const GpPointF* points, INT count, Gdiplus::GpWrapMode wrap,
                                       GpPathGradient** brush) {
    return Made("GdipCreatePathGradient", brush, PointsText(points, count), count, wrap);
}
inline GpStatus GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** brush) {
    return Made("GdipCreatePathGradientFromPath", brush, path);
}

// Brush arrays.
inline GpStatus GdipSetLineBlend(GpLineGradient* brush, const REAL* factors, const REAL* positions, INT count) {
    return Logged("GdipSetLineBlend", brush, FloatsText(factors, count), FloatsText(positions, count), count);
}
inline GpStatus GdipGetLineBlend(GpLineGradient* brush, REAL*, REAL*, INT count) {
    return Logged("GdipGetLineBlend", brush, count);
}
inline GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* colors, const REAL* positions, INT count) {
    return Logged("GdipSetLinePresetBlend", brush, colors == nullptr ? 0u : colors[0], FloatsText(positions, count),
                  count);
}
inline GpStatus GdipGetLinePresetBlend(GpLineGradient* brush, ARGB*, REAL*, INT count) {
    return Logged("GdipGetLinePresetBlend", brush, count);
}

// Brush transforms.
inline GpStatus GdipMultiplyTextureTransform(GpTexture* b, const GpMatrix* m, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipMultiplyTextureTransform", b, m, order);
}
inline GpStatus GdipTranslateTextureTransform(GpTexture* b, REAL dx, REAL dy, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipTranslateTextureTransform", b, dx, dy, order);
}
inline GpStatus GdipScaleTextureTransform(GpTexture* b, REAL sx, REAL sy, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipScaleTextureTransform", b, sx, sy, order);
}
inline GpStatus GdipRotateTextureTransform(GpTexture* b, REAL angle, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipRotateTextureTransform", b, angle, order);
}
inline GpStatus GdipMultiplyLineTransform(GpLineGradient* b, const GpMatrix* m, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipMultiplyLineTransform", b, m, order);
}
inline GpStatus GdipTranslateLineTransform(GpLineGradient* b, REAL dx, REAL dy, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipTranslateLineTransform", b, dx, dy, order);
}
inline GpStatus GdipScaleLineTransform(GpLineGradient* b, REAL sx, REAL sy, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipScaleLineTransform", b, sx, sy, order);
}
inline GpStatus GdipRotateLineTransform(GpLineGradient* b, REAL angle, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipRotateLineTransform", b, angle, order);
}
inline GpStatus GdipMultiplyPathGradientTransform(GpPathGradient* b, const GpMatrix* m, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipMultiplyPathGradientTransform", b, m, order);
}
inline GpStatus GdipTranslatePathGradientTransform(GpPathGradient* b, REAL dx, REAL dy, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipTranslatePathGradientTransform", b, dx, dy, order);
}
inline GpStatus GdipScalePathGradientTransform(GpPathGradient* b, REAL sx, REAL sy, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipScalePathGradientTransform", b, sx, sy, order);
}
inline GpStatus GdipRotatePathGradientTransform(GpPathGradient* b, REAL angle, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipRotatePathGradientTransform", b, angle, order);
}

// Path-gradient path.
inline GpStatus GdipSetPathGradientPath(GpPathGradient* b, const GpPath* path) {
    return Logged("GdipSetPathGradientPath", b, path);
}
inline GpStatus GdipGetPathGradientPath(GpPathGradient* b, GpPath* path) {
    return Logged("GdipGetPathGradientPath", b, path);
}

// Pen creators, transfers, arrays, unit and transforms.
inline GpStatus GdipCreatePen1(ARGB color, REAL width, Gdiplus::GpUnit unit, GpPen** pen) {
    return Made("GdipCreatePen1", pen, color, width, unit);
}
inline GpStatus GdipCreatePen2(GpBrush* brush, REAL width, Gdiplus::GpUnit unit, GpPen** pen) {
    return Made("GdipCreatePen2", pen, brush, width, unit);
}
inline GpStatus GdipClonePen(GpPen* pen, GpPen** clone) { return Made("GdipClonePen", clone, pen); }
inline GpStatus GdipGetPenBrushFill(GpPen* pen, GpBrush** brush) { return Made("GdipGetPenBrushFill", brush, pen); }
inline GpStatus GdipSetPenUnit(GpPen* pen, Gdiplus::GpUnit unit) { return Logged("GdipSetPenUnit", pen, unit); }
inline GpStatus GdipSetPenDashArray(GpPen* pen, const REAL* dashes, INT count) {
    return Logged("GdipSetPenDashArray", pen, FloatsText(dashes, count), count);
}
inline GpStatus GdipGetPenDashArray(GpPen* pen, REAL*, INT count) { return Logged("GdipGetPenDashArray", pen, count); }
inline GpStatus GdipSetPenCompoundArray(GpPen* pen, const REAL* values, INT count) {
    return Logged("GdipSetPenCompoundArray", pen, FloatsText(values, count), count);
}
inline GpStatus GdipGetPenCompoundArray(GpPen* pen, REAL*, INT count) {
    return Logged("GdipGetPenCompoundArray", pen, count);
}
inline GpStatus GdipMultiplyPenTransform(GpPen* pen, const GpMatrix* m, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipMultiplyPenTransform", pen, m, order);
}
inline GpStatus GdipTranslatePenTransform(GpPen* pen, REAL dx, REAL dy, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipTranslatePenTransform", pen, dx, dy, order);
}
inline GpStatus GdipScalePenTransform(GpPen* pen, REAL sx, REAL sy, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipScalePenTransform", pen, sx, sy, order);
}
inline GpStatus GdipRotatePenTransform(GpPen* pen, REAL angle, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipRotatePenTransform", pen, angle, order);
}

// Graphics creators.
inline GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
    return Made("GdipGetImageGraphicsContext", graphics, image);
}
inline GpStatus GdipCreateFromHWND(HWND window, GpGraphics** graphics) {
    return Made("GdipCreateFromHWND", graphics, window);
}

// Graphics point and rectangle arrays.
inline GpStatus GdipDrawCurve3(GpGraphics* g, GpPen* pen, const GpPointF* points, INT count, INT offset, INT segments,
                               REAL tension) {
    return Logged("GdipDrawCurve3", g, pen, PointsText(points, count), count, offset, segments, tension);
}
inline GpStatus GdipDrawLines(GpGraphics* g, GpPen* pen, const GpPointF* points, INT count) {
    return Logged("GdipDrawLines", g, pen, PointsText(points, count), count);
}
inline GpStatus GdipDrawClosedCurve2(GpGraphics* g, GpPen* pen, const GpPointF* points, INT count, REAL tension) {
    return Logged("GdipDrawClosedCurve2", g, pen, PointsText(points, count), count, tension);
}
inline GpStatus GdipDrawBeziers(GpGraphics* g, GpPen* pen, const GpPointF* points, INT count) {
    return Logged("GdipDrawBeziers", g, pen, PointsText(points, count), count);
}
inline GpStatus GdipDrawRectangles(GpGraphics* g, GpPen* pen, const GpRectF* rects, INT count) {
    return Logged("GdipDrawRectangles", g, pen, RectsText(rects, count), count);
}
inline GpStatus GdipDrawPolygon(GpGraphics* g, GpPen* pen, const GpPointF* points, INT count) {
    return Logged("GdipDrawPolygon", g, pen, PointsText(points, count), count);
}
inline GpStatus GdipFillRectangles(GpGraphics* g, GpBrush* brush, const GpRectF* rects, INT count) {
    return Logged("GdipFillRectangles", g, brush, RectsText(rects, count), count);
}
inline GpStatus GdipFillPolygon(GpGraphics* g, GpBrush* brush, const GpPointF* points, INT count,
                                Gdiplus::GpFillMode mode) {
    return Logged("GdipFillPolygon", g, brush, PointsText(points, count), count, mode);
}
inline GpStatus GdipFillClosedCurve2(GpGraphics* g, GpBrush* brush, const GpPointF* points, INT count, REAL tension,
                                     Gdiplus::GpFillMode mode) {
    return Logged("GdipFillClosedCurve2", g, brush, PointsText(points, count), count, tension, mode);
}
inline GpStatus GdipDrawImagePoints(GpGraphics* g, GpImage* image, const GpPointF* points, INT count) {
    return Logged("GdipDrawImagePoints", g, image, PointsText(points, count), count);
}

// Graphics text, clipping and world transform.
inline GpStatus GdipDrawString(GpGraphics* g, const WCHAR* text, INT length, const GpFont* font,
                               const Gdiplus::RectF* layout, const GpStringFormat* format, const GpBrush* brush) {
    return Logged("GdipDrawString", g, UnitsText(text, length), length, font,
                  RectsText(reinterpret_cast<const GpRectF*>(layout), 1), format, brush);
}
inline GpStatus GdipSetClipGraphics(GpGraphics* g, GpGraphics* source, Gdiplus::CombineMode mode) {
    return Logged("GdipSetClipGraphics", g, source, mode);
}
inline GpStatus GdipSetClipRect(GpGraphics* g, REAL x, REAL y, REAL width, REAL height, Gdiplus::CombineMode mode) {
    return Logged("GdipSetClipRect", g, x, y, width, height, mode);
}
inline GpStatus GdipSetClipPath(GpGraphics* g, GpPath* path, Gdiplus::CombineMode mode) {
    return Logged("GdipSetClipPath", g, path, mode);
}
inline GpStatus GdipSetClipRegion(GpGraphics* g, GpRegion* region, Gdiplus::CombineMode mode) {
    return Logged("GdipSetClipRegion", g, region, mode);
}
inline GpStatus GdipSetClipHrgn(GpGraphics* g, HRGN region, Gdiplus::CombineMode mode) {
    return Logged("GdipSetClipHrgn", g, region, mode);
}
inline GpStatus GdipMultiplyWorldTransform(GpGraphics* g, const GpMatrix* m, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipMultiplyWorldTransform", g, m, order);
}
inline GpStatus GdipTranslateWorldTransform(GpGraphics* g, REAL dx, REAL dy, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipTranslateWorldTransform", g, dx, dy, order);
}
inline GpStatus GdipScaleWorldTransform(GpGraphics* g, REAL sx, REAL sy, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipScaleWorldTransform", g, sx, sy, order);
}
inline GpStatus GdipRotateWorldTransform(GpGraphics* g, REAL angle, Gdiplus::GpMatrixOrder order) {
    return Logged("GdipRotateWorldTransform", g, angle, order);
}

}  // namespace recording
