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

struct TitleSearch {
    const char* title;
    HWND found;
};

// The visible top-level window with exactly this title.
BOOL CALLBACK FindVisibleTitled(HWND window, LPARAM searchPointer) {
    auto* search = reinterpret_cast<TitleSearch*>(searchPointer);
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    if (!IsWindowVisible(window) || std::strcmp(text, search->title) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK ListTopLevel(HWND window, LPARAM) {
    char className[64] = "", text[512] = "";
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, text, sizeof text);
    std::fprintf(stderr, "  %p %s \"%s\" visible %d\n", static_cast<void*>(window), className, text,
                 IsWindowVisible(window) ? 1 : 0);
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
    TitleSearch search = {argv[1], nullptr};
    EnumWindows(FindVisibleTitled, reinterpret_cast<LPARAM>(&search));
    topLevel = search.found;
    if (topLevel == nullptr) {
        std::fprintf(stderr, "no visible window titled \"%s\"; top-level windows:\n", argv[1]);
        EnumWindows(ListTopLevel, 0);
        return 1;
    }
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
