// The main window as the program sets it up: its subclassed procedures,
// list rows and the exit routine that restores them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/download_entries.h"
#include "app/download_triggers.h"
#include "app/framework/runtime.h"
#include "app/framework/window.h"
#include "app/globals.h"
#include "app/subclass_procedures.h"
#include "resources/main_form.h"

namespace {

constexpr COLORREF kUntouched = RGB(0x12, 0x34, 0x56);

// A control's place in the main window's client area.
RECT PlaceInWindow(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetControlHandle(kMainWindow), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Paints a control into a bitmap of its size (WM_PRINTCLIENT) and tells for
// each column whether it holds a pixel of ink.
std::vector<bool> InkColumns(HWND control, bool (*ink)(COLORREF)) {
    RECT client;
    GetClientRect(control, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    std::vector<bool> columns(client.right, false);
    for (int x = 0; x < client.right; ++x)
        for (int y = 0; y < client.bottom && !columns[x]; ++y) columns[x] = ink(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return columns;
}

// The labels' dark text on the light panel.
bool IsDarkText(COLORREF c) { return std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) < 0xA0; }
// The promotion button's white arrow and text on orange.
bool IsWhite(COLORREF c) { return std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) >= 0xFA; }

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        InitRuntime();
        InitGlobals();
        ASSERT_TRUE(LoadWindow(kMainForm, nullptr, false));
        list = GetControlHandle(列表框);
    }
    void TearDown() override {
        ReleaseGlobals();
        UnloadWindow();
    }

    // Sends WM_ERASEBKGND with a memory DC that starts in kUntouched and
    // returns the colour of each pixel row at x.
    std::vector<COLORREF> EraseColumn(int x) {
        int width = GetClientWidth(列表框), height = GetClientHeight(列表框);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all = {0, 0, width, height};
        HBRUSH fill = CreateSolidBrush(kUntouched);
        FillRect(dc, &all, fill);
        DeleteObject(fill);
        EXPECT_EQ(1, SendMessageA(list, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
        std::vector<COLORREF> column;
        for (int y = 0; y < height; ++y) column.push_back(GetPixel(dc, x, y));
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return column;
    }

    // Paints a row black, so that only what a drawing puts there shows.
    void Blacken(int row) {
        RECT rect = RowRect(row);
        HDC dc = GetDC(list);
        FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(list, dc);
    }

    // The look of a row as the list box shows it: its frame at the top-left
    // corner and its fill half-way down.
    std::string LookOf(int row) {
        RECT rect = RowRect(row);
        HDC dc = GetDC(list);
        COLORREF frame = GetPixel(dc, rect.left, rect.top);
        COLORREF fill = GetPixel(dc, rect.left + 250, rect.top + 20);
        ReleaseDC(list, dc);
        int r = GetRValue(fill), g = GetGValue(fill), b = GetBValue(fill);
        if (frame == RGB(0xFF, 0xEB, 0xAE) && r >= 0xFD && b + 0x10 < r) return "selected";
        if (frame == RGB(0xD7, 0xF3, 0xFF) && b == 0xFF && r + 0x08 < b) return "odd";
        if (frame == RGB(0xFF, 0xFF, 0xFF) && fill == frame) return "plain";
        char text[64];
        std::snprintf(text, sizeof text, "frame %06lX fill %02X%02X%02X", frame, r, g, b);
        return text;
    }

    void SendDrawItem(int row, UINT state) {
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_LISTBOX;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID(list));
        item.itemID = static_cast<UINT>(row);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = list;
        item.hDC = GetDC(list);
        item.rcItem = RowRect(row);
        SendMessageA(GetControlHandle(kMainWindow), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        ReleaseDC(list, item.hDC);
    }

    RECT RowRect(int row) {
        RECT rect = {};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    HWND list = nullptr;
};

TEST_F(MainWindowTest, WindowAndListAreSetUp) {
    HWND window = GetControlHandle(kMainWindow);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(527, rect.right - rect.left);
    EXPECT_EQ(489, rect.bottom - rect.top);
    GetClientRect(window, &rect);
    EXPECT_EQ(527, rect.right);  // the skin draws the frame: all of it is client area
    EXPECT_EQ(489, rect.bottom);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(40, SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(-1, ReadControlProperty(列表框, kPropertySelection).number);
    EXPECT_EQ(0, ReadControlProperty(时钟1, kPropertyText).number);
    EXPECT_EQ(0, ReadControlProperty(时钟2, kPropertyText).number);
}

TEST_F(MainWindowTest, BottomLabelsShowTheirWholeTextLeftOfTheirEditBoxes) {
    for (auto [label, edit] : {std::pair{标签EX2, 编辑框1}, {标签EX3, 编辑框2}}) {
        RECT labelPlace = PlaceInWindow(GetControlHandle(label)), editPlace = PlaceInWindow(GetControlHandle(edit));
        std::vector<bool> ink = InkColumns(GetControlHandle(label), IsDarkText);
        // The edit box covers these columns of the label, and one more
        // column keeps the text off its border.
        int from = editPlace.left - labelPlace.left - 1;
        int to = std::min<int>(editPlace.right - labelPlace.left, static_cast<int>(ink.size()));
        EXPECT_GT(std::count(ink.begin(), ink.begin() + from, true), 30) << label;
        for (int x = from; x < to; ++x) EXPECT_FALSE(ink[x]) << label << " column " << x;
    }
}

TEST_F(MainWindowTest, CreditLineEndsBeforeThePromotionButtonAndItsArrow) {
    HWND credit = GetControlHandle(编辑框EX1), promotion = GetControlHandle(超级按钮EX1);
    RECT creditPlace = PlaceInWindow(credit), promotionPlace = PlaceInWindow(promotion);
    wchar_t text[128] = L"";
    int length = GetWindowTextW(credit, text, 128);  // characters, as the edit box counts them
    ASSERT_GT(length, 0);
    // The first character's place and the place just past the last one.
    HDC dc = GetDC(credit);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(credit, WM_GETFONT, 0, 0)));
    SIZE last = {};
    GetTextExtentPoint32W(dc, &text[length - 1], 1, &last);
    SelectObject(dc, oldFont);
    ReleaseDC(credit, dc);
    POINT ends[2] = {
        {static_cast<short>(LOWORD(SendMessageA(credit, EM_POSFROMCHAR, 0, 0))), 0},
        {static_cast<short>(LOWORD(SendMessageA(credit, EM_POSFROMCHAR, length - 1, 0))) + last.cx, 0}};
    MapWindowPoints(credit, GetControlHandle(kMainWindow), ends, 2);
    EXPECT_GE(ends[0].x, creditPlace.left);
    EXPECT_LE(ends[1].x, promotionPlace.left);
    // The button's arrow and text lie right of the credit line's box.
    std::vector<bool> white = InkColumns(promotion, IsWhite);
    auto first = std::find(white.begin(), white.end(), true);
    ASSERT_NE(white.end(), first);
    EXPECT_GE(promotionPlace.left + (first - white.begin()), creditPlace.right);
}

TEST_F(MainWindowTest, EraseOfAnEmptyListPaintsItAllWhite) {
    for (COLORREF color : EraseColumn(5)) ASSERT_EQ(RGB(255, 255, 255), color);
}

TEST_F(MainWindowTest, ErasePaintsWhiteOnlyBelowTheLastRow) {
    for (int i = 0; i < 3; ++i) AddEntry("Veltrin_1.rar", "folder");
    std::vector<COLORREF> column = EraseColumn(5);
    for (int y = 0; y < 120; ++y) ASSERT_EQ(kUntouched, column[y]) << y;
    for (size_t y = 120; y < column.size(); ++y) ASSERT_EQ(RGB(255, 255, 255), column[y]) << y;
}

TEST_F(MainWindowTest, EraseOfAFullListPaintsNothing) {
    for (int i = 0; i < 20; ++i) AddEntry("Veltrin_1.rar", "folder");
    for (COLORREF color : EraseColumn(5)) ASSERT_EQ(kUntouched, color);
}

TEST_F(MainWindowTest, MouseMovesNeverChangeTheSelectionButClicksDo) {
    for (int i = 0; i < 3; ++i) AddEntry("Veltrin_1.rar", "folder");
    WriteControlProperty(列表框, kPropertySelection, {0, {}});
    SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(20, 100));
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 100));
    EXPECT_EQ(0, ReadControlProperty(列表框, kPropertySelection).number);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 60));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(20, 60));
    EXPECT_EQ(1, ReadControlProperty(列表框, kPropertySelection).number);
}

TEST_F(MainWindowTest, EveryOwnerDrawRequestIsAnswered) {
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_LISTBOX;
    item.itemID = static_cast<UINT>(-1);  // the focus request of an empty list
    item.hwndItem = list;
    EXPECT_EQ(TRUE, SendMessageA(GetControlHandle(kMainWindow), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));
    item.CtlType = ODT_BUTTON;
    EXPECT_EQ(TRUE, SendMessageA(GetControlHandle(kMainWindow), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

TEST_F(MainWindowTest, ProgressDrawsTheSelectedRowSelected) {
    for (int i = 0; i < 3; ++i) AddEntry("Veltrin_1.rar", "folder");
    struct Case {
        int selection, index;  // index: the entry's 0-based number
        int row;
        const char* look;
    };
    const Case beforeClear[] = {{2, 2, 2, "selected"}, {2, 1, 1, "odd"}, {1, 1, 1, "selected"}, {1, 0, 0, "plain"}};
    // After the list was emptied, entries 4 and 5 show in rows 0 and 1.
    const Case afterClear[] = {{1, 4, 1, "selected"}, {1, 3, 0, "plain"}, {0, 3, 0, "selected"}, {0, 4, 1, "odd"}};
    auto check = [this](const Case& c) {
        WriteControlProperty(列表框, kPropertySelection, {c.selection, {}});
        Blacken(c.row);
        UpdateEntry(c.index, "", "", 50, 10, 1000);
        EXPECT_EQ(c.look, LookOf(c.row)) << "selection " << c.selection << ", entry index " << c.index;
    };
    for (const auto& c : beforeClear) check(c);
    OnClearListClick();
    for (int i = 0; i < 2; ++i) AddEntry("Veltrin_2.rar", "folder");
    for (const auto& c : afterClear) check(c);
}

TEST_F(MainWindowTest, OwnerDrawRequestsDrawTheStateTheyCarry) {
    for (int i = 0; i < 3; ++i) AddEntry("Veltrin_1.rar", "folder");
    struct Case {
        int selection, row;
        UINT state;
        const char* look;
    };
    // The request's state counts, whatever the list's selection is.
    const Case cases[] = {
        {-1, 1, ODS_SELECTED, "selected"}, {-1, 0, ODS_SELECTED | ODS_FOCUS, "selected"},
        {2, 2, 0, "plain"},                {2, 1, 0, "odd"},
    };
    for (const auto& c : cases) {
        WriteControlProperty(列表框, kPropertySelection, {c.selection, {}});
        Blacken(c.row);
        SendDrawItem(c.row, c.state);
        EXPECT_EQ(c.look, LookOf(c.row)) << "row " << c.row << ", state " << c.state;
    }
}

TEST_F(MainWindowTest, ExitRoutineRestoresBothWindowProcedures) {
    HWND window = GetControlHandle(kMainWindow);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(MainWindowSubclassProc), GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(ListBoxSubclassProc), GetWindowLongPtrA(list, GWLP_WNDPROC));
    auto windowPrevious = static_cast<LONG_PTR>(mainWindowSubclass->prevProc());
    auto listPrevious = static_cast<LONG_PTR>(listBoxSubclass->prevProc());
    ReleaseGlobals();
    EXPECT_EQ(windowPrevious, GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_EQ(listPrevious, GetWindowLongPtrA(list, GWLP_WNDPROC));
    InitGlobals();  // for TearDown
}

// Each time the main window is shown: whether it was complete then, with
// both procedures installed and its rows 40 pixels high.
std::vector<bool> showsComplete;

LRESULT CALLBACK RecordShows(int code, WPARAM wParam, LPARAM lParam) {
    const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    HWND window = GetControlHandle(kMainWindow);
    if (code == HC_ACTION && call.message == WM_SHOWWINDOW && call.wParam && call.hwnd == window) {
        HWND list = GetControlHandle(列表框);
        showsComplete.push_back(
            GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(MainWindowSubclassProc) &&
            GetWindowLongPtrA(list, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ListBoxSubclassProc) &&
            SendMessageA(list, LB_GETITEMHEIGHT, 0, 0) == 40);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(MainWindowStartUp, WindowIsFirstShownWhenComplete) {
    InitRuntime();
    InitGlobals();
    showsComplete.clear();
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordShows, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    bool loaded = LoadWindow(kMainForm, nullptr, false);
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(std::vector<bool>{true}, showsComplete);  // shown once, never before the set-up
    EXPECT_TRUE(IsWindowVisible(GetControlHandle(kMainWindow)));
    ReleaseGlobals();
    UnloadWindow();
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(WindowSubclass, DestroyPutsTheOldProcedureBackOnce) {
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    LONG_PTR original = GetWindowLongPtrA(window, GWLP_WNDPROC);
    WindowSubclass subclass;
    EXPECT_EQ(0, subclass.Destroy());  // holds no window: nothing happens
    EXPECT_EQ(static_cast<uintptr_t>(original), subclass.Install(window, PlainProc));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(PlainProc), GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_EQ(reinterpret_cast<intptr_t>(PlainProc), subclass.Destroy());
    EXPECT_EQ(original, GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, subclass.hwnd());

    // A second Destroy must not touch the window, whatever it has now.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PlainProc));
    EXPECT_EQ(0, subclass.Destroy());
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(PlainProc), GetWindowLongPtrA(window, GWLP_WNDPROC));
    SetWindowLongPtrA(window, GWLP_WNDPROC, original);
    DestroyWindow(window);
}

}  // namespace
