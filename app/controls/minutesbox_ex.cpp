// MinutesboxEx: a group box drawn as a panel strip. It passes its children's
// notifications on to the window, which owns the handlers.
#include "app/controls/kinds.h"
#include "app/controls/skin.h"

namespace skin {
namespace {

const char kClass[] = "NovelMinutesboxEx";

LRESULT CALLBACK MinutesboxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(box, &paint);
        RECT client;
        GetClientRect(box, &client);
        SetBkColor(dc, kPanelBack);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
        RECT line = {client.left, client.top, client.right, client.top + 1};
        SetBkColor(dc, kPanelBorder);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
        EndPaint(box, &paint);
        return 0;
    }
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return SendMessageA(GetParent(box), message, wParam, lParam);
    }
    return DefWindowProcA(box, message, wParam, lParam);
}

}  // namespace

void RegisterMinutesboxEx() { RegisterControlClass(kClass, MinutesboxProc, IDC_ARROW); }

HWND CreateMinutesboxEx(const FormControl& control, HWND parent, int id) {
    return CreateControlWindow(control, kClass, parent, id, kChildStyle | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

}  // namespace skin
