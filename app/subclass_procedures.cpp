#include "app/subclass_procedures.h"

#include "app/download_row.h"
#include "app/framework/window.h"
#include "app/globals.h"
#include "download/fatal_box.h"
#include "resources/main_form.h"

LRESULT CALLBACK MainWindowSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        // Every owner-draw request is answered here, so the framework's own
        // drawing of its check list box never runs. The whole row is drawn
        // whatever the request asked for, and no focus rectangle; none once
        // a fatal error is under way.
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType == ODT_LISTBOX && !FatalErrorUnderWay())
            DrawDownloadRow(item.hwndItem, static_cast<int>(item.itemID), (item.itemState & ODS_SELECTED) != 0);
        return TRUE;
    }
    return mainWindowSubclass->CallPrevious(hwnd, message, wParam, lParam);
}

namespace {

// Rows paint all of their own pixels; only the area below the last row is
// filled here.
void PaintBelowLastRow(HWND list, HDC dc) {
    int count = ListBoxGetCount(列表框);
    RECT lastRow = {};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&lastRow));
    int clientHeight = GetClientHeight(列表框);
    if (lastRow.bottom >= clientHeight) return;
    RECT below = {0, lastRow.bottom, GetClientWidth(列表框), clientHeight};
    HBRUSH white = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    FillRect(dc, &below, white);
    DeleteObject(white);
}

}  // namespace

LRESULT CALLBACK ListBoxSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSELEAVE:
        return 1;
    case WM_MOUSEMOVE: {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        return 1;
    }
    case WM_ERASEBKGND:
        PaintBelowLastRow(hwnd, reinterpret_cast<HDC>(wParam));
        return 1;
    }
    return listBoxSubclass->CallPrevious(hwnd, message, wParam, lParam);
}
