// Reads a top-level window from outside, as accessibility tools do, and
// prints one line per window: its handle, class, text (WM_GETTEXT), place
// relative to the top-level window's client area, size and visibility.
//   window_probe <title>                       describe the window
//   window_probe <title> select                the list box's current row
//   window_probe <title> name <row> <text>...  the row's place, then each
//                                              text drawn as that row's name
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace gdip = Gdiplus::DllExports;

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

// The part of a row that holds its name: from the name's left edge to the
// progress bar, and a little above and below the name's 12-pixel line.
constexpr int kNameLeft = 52, kNameRight = 310, kNameTop = 2, kNameBottom = 21;

// Draws the text the way a row of the downloader shows its name (black
// "宋体" of 12 pixels, anti-aliased and grid-fitted, in the rectangle
// 52, 6, width - 200, 12 of a white 32-bit row) with the flat GDI+ API, and
// prints the name area's pixels as one hex line, the darkest channel of each.
void PrintNameLine(int width, int height, const char* text) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    gdip::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppRGB, nullptr, &bitmap);
    Gdiplus::GpGraphics* graphics = nullptr;
    gdip::GdipGetImageGraphicsContext(bitmap, &graphics);
    gdip::GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAliasGridFit);
    Gdiplus::GpSolidFill* white = nullptr;
    gdip::GdipCreateSolidFill(0xFFFFFFFF, &white);
    gdip::GdipFillRectangleI(graphics, white, 0, 0, width, height);
    Gdiplus::GpFontFamily* family = nullptr;
    gdip::GdipCreateFontFamilyFromName(L"宋体", nullptr, &family);
    Gdiplus::GpFont* font = nullptr;
    gdip::GdipCreateFont(family, 12.0f, 0, Gdiplus::UnitPixel, &font);
    Gdiplus::GpSolidFill* black = nullptr;
    gdip::GdipCreateSolidFill(0xFF000000, &black);
    std::vector<wchar_t> wide(std::strlen(text) + 1);
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), static_cast<int>(wide.size())) - 1;
    Gdiplus::RectF layout(52.0f, 6.0f, width > 200 ? width - 200.0f : -1.0f, 12.0f);
    gdip::GdipDrawString(graphics, wide.data(), length, font, &layout, nullptr, black);
    for (int y = kNameTop; y < kNameBottom; ++y) {
        for (int x = kNameLeft; x < kNameRight; ++x) {
            Gdiplus::ARGB pixel = 0;
            gdip::GdipBitmapGetPixel(bitmap, x, y, &pixel);
            Gdiplus::ARGB darkest = std::min({pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF});
            std::printf("%02x", static_cast<unsigned>(darkest));
        }
    }
    std::printf("\n");
    gdip::GdipDeleteBrush(black);
    gdip::GdipDeleteFont(font);
    gdip::GdipDeleteFontFamily(family);
    gdip::GdipDeleteBrush(white);
    gdip::GdipDeleteGraphics(graphics);
    gdip::GdipDisposeImage(bitmap);
}

// The row's rectangle in the top-level window's client area and its name
// area, then one line per text (PrintNameLine).
int DescribeRowNames(int row, int textCount, char** texts) {
    HWND list = nullptr;
    EnumChildWindows(topLevel, FindListBox, reinterpret_cast<LPARAM>(&list));
    RECT rect;
    if (list == nullptr || SendMessageA(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect)) == LB_ERR) {
        std::fprintf(stderr, "no row %d in the list\n", row);
        return 1;
    }
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    MapWindowPoints(list, topLevel, reinterpret_cast<POINT*>(&rect), 2);
    std::printf("row\t%ld\t%ld\t%d\t%d\n", rect.left, rect.top, width, height);
    std::printf("area\t%d\t%d\t%d\t%d\n", kNameLeft, kNameTop, kNameRight - kNameLeft, kNameBottom - kNameTop);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    for (int i = 0; i < textCount; ++i) PrintNameLine(width, height, texts[i]);
    return 0;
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
    if (argc > 3 && std::strcmp(argv[2], "name") == 0) return DescribeRowNames(std::atoi(argv[3]), argc - 4, argv + 4);
    RECT screen;
    GetWindowRect(topLevel, &screen);
    std::printf("screen\t%ld\t%ld\t%ld\t%ld\n", screen.left, screen.top, screen.right - screen.left,
                screen.bottom - screen.top);
    Describe(topLevel, "window");
    EnumChildWindows(topLevel, DescribeChild, 0);
    return 0;
}
