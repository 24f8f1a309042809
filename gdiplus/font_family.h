#pragma once
// FontFamily: owns one GDI+ font family, found by name among the installed
// fonts. Same shape as every wrapper class (see matrix.h); CopyFrom returns
// a new object owning a clone made by GdipCloneFontFamily.
#include "gdiplus/flat_api.h"
#include "gdiplus/text_conversion.h"

#include <cstdint>
#include <memory>
#include <string>

class FontFamily {
public:
    FontFamily() = default;
    FontFamily(const FontFamily&) = delete;
    FontFamily& operator=(const FontFamily&) = delete;

    // Finalize: releases the family.
    virtual ~FontFamily() { Destroy(); }

    virtual std::unique_ptr<FontFamily> CopyFrom() const {
        auto copy = std::make_unique<FontFamily>();
        if (handle != 0) {
            Gdiplus::GpFontFamily* clone = nullptr;
            gdip::GdipCloneFontFamily(Native(), &clone);
            copy->Attach(reinterpret_cast<uintptr_t>(clone));
        }
        return copy;
    }

    virtual void Destroy() {
        if (handle == 0) return;
        gdip::GdipDeleteFontFamily(Native());
        handle = 0;
    }

    // name: an ANSI text, such as "宋体". Always searches the installed fonts.
    virtual Gdiplus::Status CreateFromName(const std::string& name) {
        Gdiplus::GpFontFamily* created = nullptr;
        Gdiplus::Status status;
        {
            ByteArray wideName = AnsiToUtf16(name);
            status = gdip::GdipCreateFontFamilyFromName(Utf16Pointer(wideName), nullptr, &created);
        }
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual uintptr_t GetHandle() const { return handle; }

    virtual void Attach(uintptr_t newHandle) {
        Destroy();
        handle = newHandle;
    }

private:
    Gdiplus::GpFontFamily* Native() const { return reinterpret_cast<Gdiplus::GpFontFamily*>(handle); }

    uintptr_t handle = 0;
};
