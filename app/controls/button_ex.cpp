// ButtonEx and SuperbuttonEx: push buttons with hover and pressed looks. A
// click is a press and a release over the same button; it reaches the
// parent as BN_CLICKED. The picture button (SuperbuttonEx) is orange with a
// download arrow before its text.
#include "app/controls/kinds.h"
#include "app/controls/skin.h"

#include <windowsx.h>

namespace skin {
namespace {

const char kButtonClass[] = "NovelButtonEx";
const char kPictureClass[] = "NovelSuperbuttonEx";

// Per-button state, kept in the window's user data.
constexpr LONG_PTR kHot = 1;
constexpr LONG_PTR kPressed = 2;

LONG_PTR State(HWND button) { return GetWindowLongPtrA(button, GWLP_USERDATA); }

void SetState(HWND button, LONG_PTR state) {
    if (State(button) == state) return;
    SetWindowLongPtrA(button, GWLP_USERDATA, state);
    InvalidateRect(button, nullptr, FALSE);
}

bool IsPicture(HWND button) {
    char className[64] = "";
    GetClassNameA(button, className, sizeof className);
    return lstrcmpA(className, kPictureClass) == 0;
}

bool Inside(HWND button, LPARAM lParam) {
    RECT client;
    GetClientRect(button, &client);
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return PtInRect(&client, point) != FALSE;
}

// A small white download arrow, 14 pixels wide from x, around the height cy.
constexpr int kArrowSpace = 18;  // the arrow and the gap after it

void DrawDownloadArrow(HDC dc, int x, int cy) {
    POINT arrow[] = {{x + 4, cy - 8}, {x + 9, cy - 8}, {x + 9, cy - 2}, {x + 12, cy - 2},
                     {x + 6, cy + 5}, {x + 1, cy - 2}, {x + 4, cy - 2}};
    HBRUSH white = CreateSolidBrush(kCaptionText);
    HGDIOBJ oldBrush = SelectObject(dc, white);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, arrow, 7);
    Rectangle(dc, x, cy + 6, x + 14, cy + 9);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(white);
}

void Paint(HWND button, HDC dc) {
    RECT client;
    GetClientRect(button, &client);
    LONG_PTR state = State(button);
    bool picture = IsPicture(button);
    bool down = (state & kPressed) && (state & kHot);

    SetBkColor(dc, BackgroundBehind(button));
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);

    // The face: a gradient clipped to a rounded rectangle, then its border.
    HRGN face = CreateRoundRectRgn(client.left, client.top, client.right + 1, client.bottom + 1, 6, 6);
    SelectClipRgn(dc, face);
    if (picture) {
        COLORREF top = down ? kPromoBottom : (state & kHot) ? RGB(0xFF, 0xBC, 0x5E) : kPromoTop;
        FillGradient(dc, client, top, down ? kPromoTop : kPromoBottom);
    } else if (down) {
        FillGradient(dc, client, kButtonDownTop, kButtonDownBottom);
    } else if (state & kHot) {
        FillGradient(dc, client, kButtonHotTop, kButtonHotBottom);
    } else {
        FillGradient(dc, client, kButtonTop, kButtonBottom);
    }
    SelectClipRgn(dc, nullptr);
    HBRUSH border = CreateSolidBrush(picture ? kPromoBorder : kButtonBorder);
    FrameRgn(dc, face, border, 1, 1);
    DeleteObject(border);
    DeleteObject(face);

    RECT textRect = client;
    if (down) OffsetRect(&textRect, 1, 1);
    char text[256] = "";
    GetWindowTextA(button, text, sizeof text);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kCaptionText);
    SelectObject(dc, UiFont());
    const UINT format = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (!picture) {
        DrawTextA(dc, text, -1, &textRect, DT_CENTER | format);
        return;
    }
    // The arrow just before the text, the two centred together: the ends of
    // the button stay free (the form lays the credit line over its left end).
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
    int x = textRect.left + (textRect.right - textRect.left - kArrowSpace - extent.cx) / 2;
    DrawDownloadArrow(dc, x, (textRect.top + textRect.bottom) / 2);
    textRect.left = x + kArrowSpace;
    DrawTextA(dc, text, -1, &textRect, DT_LEFT | format);
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(button, &paint);
        Paint(button, dc);
        EndPaint(button, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(button, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_MOUSEMOVE: {
        bool inside = Inside(button, lParam);
        SetState(button, (State(button) & kPressed) | (inside ? kHot : 0));
        if (inside) {
            TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, button, 0};
            TrackMouseEvent(&track);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        if (GetCapture() != button) SetState(button, State(button) & kPressed);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(button);
        SetState(button, kPressed | kHot);
        return 0;
    case WM_LBUTTONUP: {
        bool clicked = (State(button) & kPressed) && Inside(button, lParam);
        SetState(button, Inside(button, lParam) ? kHot : 0);
        if (GetCapture() == button) ReleaseCapture();
        if (clicked) {
            int id = GetDlgCtrlID(button);
            SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        SetState(button, State(button) & kHot);
        return 0;
    case WM_SETTEXT: {
        LRESULT result = DefWindowProcA(button, message, wParam, lParam);
        InvalidateRect(button, nullptr, FALSE);
        return result;
    }
    }
    return DefWindowProcA(button, message, wParam, lParam);
}

}  // namespace

void RegisterButtonEx() {
    RegisterControlClass(kButtonClass, ButtonProc, IDC_HAND, CS_DBLCLKS);
    RegisterControlClass(kPictureClass, ButtonProc, IDC_HAND, CS_DBLCLKS);
}

HWND CreateButtonEx(const FormControl& control, HWND parent, int id, bool picture) {
    return CreateControlWindow(control, picture ? kPictureClass : kButtonClass, parent, id, kChildStyle);
}

}  // namespace skin
