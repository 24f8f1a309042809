#include "app/download_row.h"

#include "app/download_entries.h"
#include "app/framework/random.h"
#include "app/framework/window.h"
#include "app/globals.h"
#include "app/row_layout.h"
#include "gdiplus/geometry.h"
#include "gdiplus/text_conversion.h"
#include "resources/main_form.h"
#include "resources/row_icon.h"

namespace {

constexpr int32_t kPixelFormat32bppRGB = 0x22009;
constexpr int32_t kTextRenderingHintAntiAliasGridFit = 3;
constexpr int32_t kUnitPixel = 2;
constexpr char kFontFamily[] = "宋体";
constexpr float kFontSize = 12.0f;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kOddFrame = 0xFFD7F3FF;
constexpr uint32_t kOddTop = 0xFFF2FBFF;
constexpr uint32_t kOddBottom = 0xFFEAF9FF;
constexpr uint32_t kSelectedFrame = 0xFFFFEBAE;
constexpr uint32_t kSelectedTop = 0xFFFEF8DD;
constexpr uint32_t kSelectedBottom = 0xFFFFEDB7;
constexpr uint32_t kNameColor = 0xFF000000;
constexpr uint32_t kGreyText = 0xFF808080;
constexpr uint32_t kBarFrame = 0xFFA4DF9A;
constexpr uint32_t kBarFill = 0xFFBECD10;

}  // namespace

void DrawRowText(Graphics& graphics, const std::string& text, int x, int y, int width, int height, const Font& font,
                 const Brush& brush) {
    RectF layout = {static_cast<float>(x), static_cast<float>(y), width > 0 ? static_cast<float>(width) : -1.0f,
                    height > 0 ? static_cast<float>(height) : -1.0f};
    ByteArray utf16 = AnsiToUtf16(text);
    int length = utf16.empty() ? 0 : static_cast<int>(utf16.size() / 2 - 1);
    gdip::GdipDrawString(reinterpret_cast<Gdiplus::GpGraphics*>(graphics.GetHandle()), Utf16Pointer(utf16), length,
                         reinterpret_cast<Gdiplus::GpFont*>(font.GetHandle()),
                         reinterpret_cast<const Gdiplus::RectF*>(&layout), nullptr,
                         reinterpret_cast<Gdiplus::GpBrush*>(brush.GetHandle()));
}

void DrawRowProgress(const DownloadEntry& entry, Pen& pen, Brush& fillBrush, Graphics& graphics, Brush& textBrush,
                     const Font& font) {
    pen.Create(kBarFrame, 1.0f);
    graphics.DrawRectangle(pen, 310, 5, 120, 13);
    // The window thread's random numbers (the timed batch draws them) are
    // reseeded at every row drawing.
    ReseedRandom();
    fillBrush.CreateSolidFill(kBarFill);
    graphics.FillRectangle(fillBrush, 312, 7, ProgressBarWidth(entry.percent), 10);
    textBrush.SetSolidFillColor(kGreyText);
    DrawRowText(graphics, SizeAndTimeText(entry.sizeKb, entry.elapsedMs), 310, 22, 170, 12, font, textBrush);
}

void ComposeDownloadRow(Image& bitmap, const DownloadEntry& entry, int width, int height, int index, bool selected) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    bitmap.CreateBitmapFromScan0(width, height, 0, kPixelFormat32bppRGB, nullptr);
    Graphics graphics;
    graphics.FromImage(bitmap);
    graphics.SetTextRenderingHint(kTextRenderingHintAntiAliasGridFit);

    Brush fillBrush;
    fillBrush.CreateSolidFill(kWhite);
    graphics.FillRectangle(fillBrush, 0, 0, w, h);

    Pen pen;
    if (index % 2 == 1) {
        pen.Create(kOddFrame, 1.0f);
        graphics.DrawRectangle(pen, 0, 0, w - 1, h - 1);
        fillBrush.CreateLineBrush(PointF{0, 0}, PointF{0, h - 2}, kOddTop, kOddBottom);
        graphics.FillRectangle(fillBrush, 2, 2, w - 4, h - 4);
    }
    if (selected) {
        pen.Create(kSelectedFrame, 1.0f);
        graphics.DrawRectangle(pen, 0, 0, w - 1, h - 1);
        fillBrush.CreateLineBrush(PointF{0, 0}, PointF{0, h}, kSelectedTop, kSelectedBottom);
        graphics.FillRectangle(fillBrush, 2, 2, w - 4, h - 4);
    }

    Image icon;
    icon.LoadFromBytes(ByteArray(kRowIconPng, kRowIconPng + kRowIconPngSize));
    graphics.DrawImage(icon, 10, 4);

    Font font;
    font.Create(kFontFamily, kFontSize, 0, kUnitPixel);
    Brush textBrush;
    textBrush.CreateSolidFill(kNameColor);
    DrawRowText(graphics, entry.name, 52, 6, width - 200, 12, font, textBrush);
    font.Create(kFontFamily, kFontSize, 0, kUnitPixel);
    textBrush.SetSolidFillColor(kGreyText);
    DrawRowText(graphics, entry.folder, 52, 22, width - 200, 12, font, textBrush);

    DrawRowProgress(entry, pen, fillBrush, graphics, textBrush, font);
}

void DrawDownloadRow(HWND listWindow, int index, bool selected) {
    if (index < 0 || index >= ListBoxGetCount(列表框)) return;
    RECT rect = {};
    SendMessageA(listWindow, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    const DownloadEntry& entry = downloadEntryList->At(EntryOfRow(index));
    Image bitmap;
    ComposeDownloadRow(bitmap, entry, rect.right - rect.left, rect.bottom - rect.top, index, selected);
    Graphics window;
    window.FromHWND(listWindow);
    window.DrawImage(bitmap, static_cast<float>(rect.left), static_cast<float>(rect.top));
}
