#pragma once
// Font: owns one GDI+ font. Same shape as every wrapper class (see
// matrix.h); CopyFrom returns a new object owning a clone made by
// GdipCloneFont. A Font keeps no reference to the family it was made from.
#include "gdiplus/flat_api.h"
#include "gdiplus/font_family.h"
#include "gdiplus/wrapper_handle.h"

#include <cstdint>
#include <memory>
#include <string>

class Graphics;

class Font {
public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Finalize: releases the font.
    virtual ~Font() { Destroy(); }

    virtual std::unique_ptr<Font> CopyFrom() const {
        auto copy = std::make_unique<Font>();
        if (handle != 0) {
            Gdiplus::GpFont* clone = nullptr;
            gdip::GdipCloneFont(Native(), &clone);
            copy->Attach(reinterpret_cast<uintptr_t>(clone));
        }
        return copy;
    }

    virtual void Destroy() {
        if (handle == 0) return;
        gdip::GdipDeleteFont(Native());
        handle = 0;
    }

    // A font of the installed family named familyName (an ANSI text such as
    // "宋体"). style: GDI+ font-style bits (1 bold, 2 italic, 4 underline,
    // 8 strikeout); unit: a GDI+ unit (2 pixel, 3 point). The family lives
    // only during this call. A name GDI+ does not find gives GdipCreateFont
    // a family of 0, and its status is the one returned.
    virtual Gdiplus::Status Create(const std::string& familyName, float emSize, int32_t style, int32_t unit) {
        FontFamily family;
        family.CreateFromName(familyName);
        Gdiplus::GpFont* created = nullptr;
        Gdiplus::Status status =
            gdip::GdipCreateFont(reinterpret_cast<Gdiplus::GpFontFamily*>(family.GetHandle()), emSize, style,
                                 static_cast<Gdiplus::Unit>(unit), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    // The font selected into a device context.
    virtual Gdiplus::Status CreateFromDC(HDC hdc) {
        Gdiplus::GpFont* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateFontFromDC(hdc, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual uintptr_t GetHandle() const { return handle; }

    virtual void Attach(uintptr_t newHandle) {
        Destroy();
        handle = newHandle;
    }

    virtual Gdiplus::Status GetStyle(int32_t& style) const {
        return gdip::GdipGetFontStyle(Native(), &style);
    }

    virtual Gdiplus::Status GetSize(float& size) const { return gdip::GdipGetFontSize(Native(), &size); }

    virtual Gdiplus::Status GetUnit(int32_t& unit) const {
        return gdip::GdipGetFontUnit(Native(), reinterpret_cast<Gdiplus::Unit*>(&unit));
    }

    // The line spacing in the graphics' unit.
    virtual Gdiplus::Status GetHeight(const Graphics& graphics, float& height) const {
        return gdip::GdipGetFontHeight(Native(), reinterpret_cast<Gdiplus::GpGraphics*>(WrapperHandle(graphics)),
                                       &height);
    }

private:
    Gdiplus::GpFont* Native() const { return reinterpret_cast<Gdiplus::GpFont*>(handle); }

    uintptr_t handle = 0;
};

// Graphics takes Font objects, and Font takes a Graphics (through
// WrapperHandle). graphics.h includes this header first; including it here,
// after Font stands complete, makes Graphics complete in every file that
// uses a Font.
#include "gdiplus/graphics.h"
