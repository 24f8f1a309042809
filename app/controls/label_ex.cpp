// LabelEx: static text. A label in the caption strip is the window's banner:
// large white text on the strip's gradient. Labels let the mouse through, so
// the banner drags the window like the rest of the strip.
#include "app/controls/kinds.h"
#include "app/controls/skin.h"

#include <cstring>

namespace skin {
namespace {

const char kClass[] = "NovelLabelEx";

bool IsBanner(HWND label) {
    if (GetParent(label) != GetAncestor(label, GA_ROOT)) return false;
    RECT rect;
    GetWindowRect(label, &rect);
    MapWindowPoints(nullptr, GetParent(label), reinterpret_cast<POINT*>(&rect), 2);
    return rect.top < kCaptionHeight;
}

void Paint(HWND label, HDC dc) {
    RECT client;
    GetClientRect(label, &client);
    char text[256] = "";
    GetWindowTextA(label, text, sizeof text);
    SetBkMode(dc, TRANSPARENT);
    if (IsBanner(label)) {
        RECT strip = client;
        strip.bottom = kCaptionHeight;
        FillGradient(dc, strip, kCaptionTop, kCaptionBottom);
        SelectObject(dc, BannerFont());
        SetTextColor(dc, kCaptionText);
        DrawTextA(dc, text, -1, &strip, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    SetBkColor(dc, BackgroundBehind(label));
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    SelectObject(dc, LabelFont());
    SetTextColor(dc, kText);
    // A run of blanks leaves room for a control laid over the label: the
    // text before it keeps to the left edge, the text after it to the right.
    // This code allocates nothing (the system's drawing calls may), so it
    // does not fail when memory has run out.
    const char* gap = std::strstr(text, "  ");
    RECT textRect = client;
    textRect.left += 2;
    textRect.right -= 2;
    const UINT format = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (gap == nullptr) {
        DrawTextA(dc, text, -1, &textRect, DT_LEFT | format);
        return;
    }
    const char* rest = gap + std::strspn(gap, " ");
    DrawTextA(dc, text, static_cast<int>(gap - text), &textRect, DT_LEFT | format);
    if (*rest != '\0') DrawTextA(dc, rest, -1, &textRect, DT_RIGHT | format);
}

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(label, &paint);
        Paint(label, dc);
        EndPaint(label, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(label, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETTEXT: {
        LRESULT result = DefWindowProcA(label, message, wParam, lParam);
        InvalidateRect(label, nullptr, FALSE);
        return result;
    }
    }
    return DefWindowProcA(label, message, wParam, lParam);
}

}  // namespace

void RegisterLabelEx() { RegisterControlClass(kClass, LabelProc, IDC_ARROW); }

HWND CreateLabelEx(const FormControl& control, HWND parent, int id) {
    return CreateControlWindow(control, kClass, parent, id, kChildStyle);
}

}  // namespace skin
