#pragma once
// Points and rectangles as GDI+ takes them: 32-bit floats, packed.

struct PointF {
    float x;
    float y;
};

struct RectF {
    float x;
    float y;
    float width;
    float height;
};

static_assert(sizeof(PointF) == 8, "GDI+ reads points as 8 packed bytes");
static_assert(sizeof(RectF) == 16, "GDI+ reads rectangles as 16 packed bytes");
