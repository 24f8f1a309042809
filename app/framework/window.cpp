#include "app/framework/window.h"

#include <algorithm>
#include <vector>

#include "app/controls/skin.h"
#include "download/fatal_box.h"

namespace {

constexpr int kFirstControlId = 1000;  // control n has id and timer id 1000 + n
constexpr int kDefaultRowHeight = 16;
const char kWindowClass[] = "NovelDownloaderForm";

struct LoadedWindow {
    const Form* form = nullptr;
    HWND hwnd = nullptr;
    std::vector<HWND> controls;
    std::vector<int> timerPeriods;
};

LoadedWindow loaded;

bool IsControl(int control) {
    return loaded.form != nullptr && control >= 0 && control < loaded.form->controlCount;
}

bool IsTimer(int control) {
    return IsControl(control) && loaded.form->controls[control].kind == ControlKind::Timer;
}

// No handler runs once a fatal error is under way.
void Fire(EventHandler handler) {
    if (handler != nullptr && !FatalErrorUnderWay()) handler();
}

void OnCommand(WPARAM wParam) {
    int control = LOWORD(wParam) - kFirstControlId;
    if (HIWORD(wParam) == BN_CLICKED && IsControl(control)) Fire(loaded.form->controls[control].onEvent);
}

void OnTimer(WPARAM timerId) {
    int control = static_cast<int>(timerId) - kFirstControlId;
    if (IsControl(control)) Fire(loaded.form->controls[control].onEvent);
}

// The check list box's own rows: a check square and the item's text.
void DrawCheckListItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) return;
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    SetBkColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ExtTextOutA(item.hDC, 0, 0, ETO_OPAQUE, &item.rcItem, nullptr, 0, nullptr);
    RECT box = {item.rcItem.left + 2, item.rcItem.top + 2, item.rcItem.left + 14, item.rcItem.top + 14};
    DrawFrameControl(item.hDC, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT);
    char text[512] = "";
    if (SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0) < static_cast<LRESULT>(sizeof text))
        SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
    RECT textRect = item.rcItem;
    textRect.left += 18;
    DrawTextA(item.hDC, text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE:
        // The skin draws its own caption: the client area is the whole window.
        return 0;
    case WM_NCPAINT:
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_NCHITTEST:
        return skin::FrameHitTest(hwnd, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        skin::PaintFrame(hwnd, dc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (skin::FrameMouse(hwnd, message, lParam)) return 0;
        break;
    case WM_COMMAND:
        OnCommand(wParam);
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kDefaultRowHeight;
        return TRUE;
    case WM_DRAWITEM:
        DrawCheckListItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLOREDIT:
        SetTextColor(reinterpret_cast<HDC>(wParam), skin::kText);
        SetBkColor(reinterpret_cast<HDC>(wParam), skin::kEditBack);
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    case WM_HELP:
        return TRUE;
    case WM_CLOSE:
        if (FatalErrorUnderWay()) return 0;  // the fatal-error box ends the program
        if (loaded.form != nullptr && loaded.form->onCloseRequest != nullptr && hwnd == loaded.hwnd)
            loaded.form->onCloseRequest();
        else
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        if (hwnd == loaded.hwnd) {
            loaded.hwnd = nullptr;
            SetFatalBoxOwner(nullptr);
            PostQuitMessage(0);
        }
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterFormClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = FormWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
    skin::RegisterClasses();
    registered = true;
}

// Creates the children of one parent in table order: a new child goes below
// its earlier siblings, so the table's first control ends up on top.
void CreateChildren(const Form& form, int parent) {
    for (int i = 0; i < form.controlCount; ++i) {
        const FormControl& control = form.controls[i];
        if (control.parent != parent) continue;
        HWND parentWindow = parent == kNoParent ? loaded.hwnd : loaded.controls[parent];
        if (control.kind == ControlKind::WindowEx) {
            loaded.controls[i] = loaded.hwnd;  // the skin is the window's own frame
        } else if (control.kind != ControlKind::Timer) {
            loaded.controls[i] = skin::CreateControl(control, parentWindow, kFirstControlId + i);
        }
        if (control.kind == ControlKind::MinutesboxEx) CreateChildren(form, i);
    }
}

bool IsOwnWindow(HWND hwnd) {
    return loaded.hwnd != nullptr && (hwnd == loaded.hwnd || IsChild(loaded.hwnd, hwnd));
}

bool KeyDown(int key) { return GetKeyState(key) < 0; }

// Keys the window handles before any control: Esc asks to close, Enter and
// F1 do nothing.
bool HandleWindowKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !IsOwnWindow(msg.hwnd)) return false;
    if (msg.wParam == VK_ESCAPE) {
        if (!KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU))
            SendMessageA(loaded.hwnd, WM_CLOSE, 0, 0);
        return true;
    }
    return msg.wParam == VK_RETURN || msg.wParam == VK_F1;
}

}  // namespace

bool LoadWindow(const Form& form, HWND parent, bool modal) {
    if (loaded.hwnd != nullptr) return false;
    RegisterFormClass();
    loaded = LoadedWindow{};
    loaded.form = &form;
    loaded.controls.assign(form.controlCount, nullptr);
    loaded.timerPeriods.assign(form.controlCount, 0);

    // Centred on the screen; the form's own place is not used.
    int x = (GetSystemMetrics(SM_CXSCREEN) - form.width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - form.height) / 2;
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    loaded.hwnd = CreateWindowExA(WS_EX_APPWINDOW, kWindowClass, form.title, style, x, y, form.width,
                                  form.height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (loaded.hwnd == nullptr) {
        loaded = LoadedWindow{};
        return false;
    }
    SetFatalBoxOwner(loaded.hwnd);
    CreateChildren(form, kNoParent);
    if (modal && parent != nullptr) EnableWindow(parent, FALSE);
    // Created hidden, so that the created event finishes the window before
    // anyone sees it; shown after the event (no change if it showed it).
    Fire(form.onCreated);
    if (loaded.hwnd != nullptr) ShowWindow(loaded.hwnd, SW_SHOW);
    return true;
}

void RunMessageLoop() {
    MSG msg;
    while (loaded.hwnd != nullptr && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        StopIfFatalErrorUnderWay();
        if (HandleWindowKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void StopTimers() {
    for (int i = 0; loaded.form != nullptr && i < loaded.form->controlCount; ++i)
        if (IsTimer(i)) WriteControlProperty(i, kPropertyText, {0, {}});
}

void UnloadWindow() {
    if (loaded.hwnd != nullptr) {
        HWND hwnd = loaded.hwnd;
        loaded.hwnd = nullptr;
        SetFatalBoxOwner(nullptr);
        DestroyWindow(hwnd);
    }
    loaded = LoadedWindow{};
    // Drop the quit request the destroyed window may have left.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
}

HWND GetControlHandle(int control) {
    if (control == kMainWindow) return loaded.hwnd;
    return IsControl(control) ? loaded.controls[control] : nullptr;
}

PropertyValue ReadControlProperty(int control, int property) {
    PropertyValue value;
    HWND hwnd = GetControlHandle(control);
    bool timer = IsTimer(control);
    switch (property) {
    case kPropertyVisible:
        value.number = hwnd != nullptr && IsWindowVisible(hwnd) ? 1 : 0;
        break;
    case kPropertyText:
        if (timer) {
            value.number = loaded.timerPeriods[control];
        } else if (hwnd != nullptr) {
            value.text.resize(GetWindowTextLengthA(hwnd) + 1);
            value.text.resize(GetWindowTextA(hwnd, &value.text[0], static_cast<int>(value.text.size())));
        }
        break;
    case kPropertySelection:
        value.number = hwnd != nullptr ? static_cast<int>(SendMessageA(hwnd, LB_GETCURSEL, 0, 0)) : -1;
        break;
    }
    return value;
}

void WriteControlProperty(int control, int property, const PropertyValue& value) {
    HWND hwnd = GetControlHandle(control);
    bool timer = IsTimer(control);
    switch (property) {
    case kPropertyVisible:
        if (hwnd != nullptr) ShowWindow(hwnd, value.number ? SW_SHOW : SW_HIDE);
        break;
    case kPropertyText:
        if (timer) {
            // Writing the current period changes nothing; otherwise the
            // timer restarts, its first tick one period later.
            int period = std::max(value.number, 0);
            if (period == loaded.timerPeriods[control] || loaded.hwnd == nullptr) break;
            KillTimer(loaded.hwnd, kFirstControlId + control);
            loaded.timerPeriods[control] = period;
            if (period > 0) SetTimer(loaded.hwnd, kFirstControlId + control, period, nullptr);
        } else if (hwnd != nullptr) {
            SetWindowTextA(hwnd, value.text.c_str());
        }
        break;
    case kPropertySelection:
        if (hwnd != nullptr) {
            int count = static_cast<int>(SendMessageA(hwnd, LB_GETCOUNT, 0, 0));
            int selection = std::min(std::max(value.number, -1), count - 1);
            SendMessageA(hwnd, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
        }
        break;
    }
}

LRESULT SendControlMessage(int control, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(GetControlHandle(control), message, wParam, lParam);
}

int GetClientWidth(int control) {
    RECT rect = {};
    GetClientRect(GetControlHandle(control), &rect);
    return rect.right - rect.left;
}

int GetClientHeight(int control) {
    RECT rect = {};
    GetClientRect(GetControlHandle(control), &rect);
    return rect.bottom - rect.top;
}

int ListBoxGetCount(int list) { return static_cast<int>(SendControlMessage(list, LB_GETCOUNT, 0, 0)); }

int ListBoxAddItem(int list, const std::string& text, LPARAM data) {
    int index = static_cast<int>(SendControlMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    if (index < 0) return -1;
    SendControlMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    return index;
}

void ListBoxClear(int list) { SendControlMessage(list, LB_RESETCONTENT, 0, 0); }
