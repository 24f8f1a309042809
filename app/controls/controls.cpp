#include "app/controls/kinds.h"
#include "app/controls/skin.h"

namespace skin {

void RegisterClasses() {
    RegisterLabelEx();
    RegisterButtonEx();
    RegisterMinutesboxEx();
}

HWND CreateControl(const FormControl& control, HWND parent, int id) {
    switch (control.kind) {
    case ControlKind::LabelEx: return CreateLabelEx(control, parent, id);
    case ControlKind::ButtonEx: return CreateButtonEx(control, parent, id, false);
    case ControlKind::SuperbuttonEx: return CreateButtonEx(control, parent, id, true);
    case ControlKind::EditboxEx: return CreateEditboxEx(control, parent, id);
    case ControlKind::MinutesboxEx: return CreateMinutesboxEx(control, parent, id);
    case ControlKind::CheckListBox: return CreateCheckListBox(control, parent, id);
    case ControlKind::WindowEx:
    case ControlKind::Timer: break;
    }
    return nullptr;
}

HWND CreateCheckListBox(const FormControl& control, HWND parent, int id) {
    // Fixed-height owner-drawn rows holding texts, in insertion order; the
    // exact height, not shrunk to whole rows.
    DWORD style = kChildStyle | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
    return CreateControlWindow(control, "LISTBOX", parent, id, style, WS_EX_STATICEDGE);
}

void RegisterControlClass(const char* className, WNDPROC procedure, LPCSTR cursor, UINT classStyle) {
    WNDCLASSA windowClass = {};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, cursor);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
}

HWND CreateControlWindow(const FormControl& control, const char* className, HWND parent, int id, DWORD style,
                         DWORD extendedStyle) {
    return CreateWindowExA(extendedStyle, className, control.text, style, control.x, control.y, control.width,
                           control.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

COLORREF BackgroundBehind(HWND control) {
    char className[64] = "";
    GetClassNameA(GetParent(control), className, sizeof className);
    return lstrcmpA(className, "NovelMinutesboxEx") == 0 ? kPanelBack : kWindowBack;
}

}  // namespace skin
