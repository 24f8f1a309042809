// EditboxEx: the system's edit control (caret, selection, clipboard, undo)
// with a flat skinned border; the text sits vertically centred. Ctrl+A
// selects everything.
#include "app/controls/kinds.h"
#include "app/controls/skin.h"

namespace skin {
namespace {

const char kOriginalProcProp[] = "NovelEditboxExProc";

WNDPROC OriginalProc(HWND edit) { return reinterpret_cast<WNDPROC>(GetPropA(edit, kOriginalProcProp)); }

int TextHeight(HWND edit) {
    HDC dc = GetDC(edit);
    HGDIOBJ old = SelectObject(dc, UiFont());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    return metrics.tmHeight;
}

void PaintBorder(HWND edit) {
    RECT window, client;
    GetWindowRect(edit, &window);
    GetClientRect(edit, &client);
    MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    OffsetRect(&window, -window.left, -window.top);

    HDC dc = GetWindowDC(edit);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    SetBkColor(dc, kEditBack);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &window, nullptr, 0, nullptr);
    OutlineRect(dc, window, GetFocus() == edit ? kEditFocusBorder : kEditBorder);
    ReleaseDC(edit, dc);
}

LRESULT CALLBACK EditboxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC original = OriginalProc(edit);
    switch (message) {
    case WM_NCCALCSIZE: {
        // A one-pixel border, a little room at the sides, and the rest of the
        // height shared above and below the line of text.
        auto* rect = reinterpret_cast<RECT*>(lParam);
        int height = rect->bottom - rect->top;
        int padding = (height - 2 - TextHeight(edit)) / 2;
        if (padding < 0) padding = 0;
        InflateRect(rect, -4, -(1 + padding));
        return 0;
    }
    case WM_NCPAINT:
        PaintBorder(edit);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        LRESULT result = CallWindowProcA(original, edit, message, wParam, lParam);
        PaintBorder(edit);
        return result;
    }
    case WM_KEYDOWN:
        if (wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
            SendMessageA(edit, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == 1) return 0;  // Ctrl+A's character: no beep
        break;
    case WM_NCDESTROY:
        RemovePropA(edit, kOriginalProcProp);
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        break;
    }
    return CallWindowProcA(original, edit, message, wParam, lParam);
}

}  // namespace

HWND CreateEditboxEx(const FormControl& control, HWND parent, int id) {
    HWND edit = CreateControlWindow(control, "EDIT", parent, id, kChildStyle | WS_TABSTOP | ES_AUTOHSCROLL);
    if (edit == nullptr) return nullptr;
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
    SetPropA(edit, kOriginalProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtrA(edit, GWLP_WNDPROC)));
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditboxProc));
    // Recompute the client area with the skinned border.
    SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return edit;
}

}  // namespace skin
