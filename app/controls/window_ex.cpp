// WindowEx: the main window's own frame. The window keeps its caption and
// system menu styles but no system frame; this skin paints a caption strip
// with minimize and close buttons and lets the strip drag the window.
#include "app/controls/skin.h"

#include <windowsx.h>

#include <initializer_list>

namespace skin {
namespace {

enum CaptionButton { kNone, kMinimize, kClose };

// One main window at a time: its caption buttons' hover and pressed states.
CaptionButton hotButton = kNone;
CaptionButton pressedButton = kNone;

RECT ButtonRect(HWND window, CaptionButton button) {
    RECT client;
    GetClientRect(window, &client);
    int right = button == kClose ? client.right : client.right - kCaptionButtonWidth;
    return RECT{right - kCaptionButtonWidth, 0, right, kCaptionHeight - 8};
}

CaptionButton ButtonAt(HWND window, POINT point) {
    for (CaptionButton button : {kMinimize, kClose}) {
        RECT rect = ButtonRect(window, button);
        if (PtInRect(&rect, point)) return button;
    }
    return kNone;
}

void PaintButton(HWND window, HDC dc, CaptionButton button) {
    RECT rect = ButtonRect(window, button);
    if (button == pressedButton && button == hotButton) {
        FillGradient(dc, rect, button == kClose ? RGB(0xB0, 0x1E, 0x1E) : kButtonDownTop,
                     button == kClose ? RGB(0xB0, 0x1E, 0x1E) : kButtonDownBottom);
    } else if (button == hotButton) {
        FillGradient(dc, rect, button == kClose ? RGB(0xE0, 0x3B, 0x3B) : kButtonHotTop,
                     button == kClose ? RGB(0xE0, 0x3B, 0x3B) : kButtonHotBottom);
    }
    HPEN pen = CreatePen(PS_SOLID, 2, kCaptionText);
    HGDIOBJ old = SelectObject(dc, pen);
    int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    if (button == kMinimize) {
        MoveToEx(dc, cx - 5, cy + 4, nullptr);
        LineTo(dc, cx + 6, cy + 4);
    } else {
        MoveToEx(dc, cx - 5, cy - 5, nullptr);
        LineTo(dc, cx + 6, cy + 6);
        MoveToEx(dc, cx + 5, cy - 5, nullptr);
        LineTo(dc, cx - 6, cy + 6);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

// A small white download arrow at the strip's left end.
void PaintGlyph(HDC dc) {
    HBRUSH brush = CreateSolidBrush(kCaptionText);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    POINT arrow[] = {{19, 9}, {27, 9}, {27, 18}, {32, 18}, {23, 27}, {14, 18}, {19, 18}};
    Polygon(dc, arrow, 7);
    Rectangle(dc, 13, 29, 34, 32);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

void InvalidateCaption(HWND window) {
    RECT strip;
    GetClientRect(window, &strip);
    strip.bottom = kCaptionHeight;
    InvalidateRect(window, &strip, FALSE);
}

}  // namespace

void PaintFrame(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    RECT body = client;
    body.top = kCaptionHeight;
    SetBkColor(dc, kWindowBack);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &body, nullptr, 0, nullptr);
    RECT strip = client;
    strip.bottom = kCaptionHeight;
    FillGradient(dc, strip, kCaptionTop, kCaptionBottom);
    PaintGlyph(dc);
    PaintButton(window, dc, kMinimize);
    PaintButton(window, dc, kClose);
}

LRESULT FrameHitTest(HWND window, LPARAM screenPoint) {
    POINT point = {GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    ScreenToClient(window, &point);
    if (point.y >= 0 && point.y < kCaptionHeight && ButtonAt(window, point) == kNone) return HTCAPTION;
    return HTCLIENT;
}

bool FrameMouse(HWND window, UINT message, LPARAM lParam) {
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CaptionButton at = message == WM_MOUSELEAVE ? kNone : ButtonAt(window, point);
    if (at != hotButton) {
        hotButton = at;
        InvalidateCaption(window);
    }
    switch (message) {
    case WM_MOUSEMOVE:
        if (at != kNone) {
            TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
        }
        return at != kNone || pressedButton != kNone;
    case WM_LBUTTONDOWN:
        if (at == kNone) return false;
        pressedButton = at;
        SetCapture(window);
        InvalidateCaption(window);
        return true;
    case WM_LBUTTONUP: {
        if (pressedButton == kNone) return false;
        CaptionButton released = pressedButton;
        pressedButton = kNone;
        ReleaseCapture();
        InvalidateCaption(window);
        // A click counts only when released over the button it began on.
        if (released == at)
            PostMessageA(window, WM_SYSCOMMAND, released == kClose ? SC_CLOSE : SC_MINIMIZE, 0);
        return true;
    }
    }
    return false;
}

}  // namespace skin
