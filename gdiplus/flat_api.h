#pragma once
// The wrappers reach the GDI+ flat API only through the namespace `gdip`.
// A test may define GDIPLUS_FLAT_API to a namespace of its own before
// including any wrapper: declarations there take precedence, and a
// `using namespace Gdiplus::DllExports;` inside it forwards everything else.
// (Use such a namespace only in a test program of its own, so every wrapper
// in that program goes through it.)
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#ifndef GDIPLUS_FLAT_API
#define GDIPLUS_FLAT_API Gdiplus::DllExports
#endif
namespace gdip = GDIPLUS_FLAT_API;
