// Reads a top-level window from outside, as accessibility tools do, and
// prints one line per window: its handle, class, text (WM_GETTEXT), place
// relative to the top-level window's client area, size and visibility.
//   window_probe <title>                       describe the window
//   window_probe <title> select                the list box's current row
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

HWND topLevel = nullptr;

void Describe(HWND window, const char* kind) {
    char className[64] = "", text[512] = "";
    GetClassNameA(window, className, sizeof className);
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, topLevel, reinterpret_cast<POINT*>(&rect), 2);
    HWND parent = GetParent(window);
    std::printf("%s\t%p\t%p\t%s\t%s\t%ld\t%ld\t%ld\t%ld\t%d\n", kind, static_cast<void*>(window),
                static_cast<void*>(parent), className, text, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, IsWindowVisible(window) ? 1 : 0);
}

BOOL CALLBACK DescribeChild(HWND child, LPARAM) {
    Describe(child, "child");
    return TRUE;
}

BOOL CALLBACK FindListBox(HWND child, LPARAM out) {
    char className[64] = "";
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "ListBox") != 0) return TRUE;
    *reinterpret_cast<HWND*>(out) = child;
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    topLevel = FindWindowA(nullptr, argv[1]);
    if (topLevel == nullptr) return 1;
    if (argc > 2 && std::strcmp(argv[2], "select") == 0) {
        HWND list = nullptr;
        EnumChildWindows(topLevel, FindListBox, reinterpret_cast<LPARAM>(&list));
        std::printf("%ld %ld\n", static_cast<long>(SendMessageA(list, LB_GETCURSEL, 0, 0)),
                    static_cast<long>(SendMessageA(list, LB_GETCOUNT, 0, 0)));
        return 0;
    }
    RECT screen;
    GetWindowRect(topLevel, &screen);
    std::printf("screen\t%ld\t%ld\t%ld\t%ld\n", screen.left, screen.top, screen.right - screen.left,
                screen.bottom - screen.top);
    Describe(topLevel, "window");
    EnumChildWindows(topLevel, DescribeChild, 0);
    return 0;
}
