#pragma once
// The skinned controls: one look for the whole window. Each kind is a window
// class of its own; the frame skin (WindowEx) paints the main window itself.
#include <windows.h>

#include "app/framework/form.h"

namespace skin {

// The palette: a calm blue on light grey-blue.
constexpr COLORREF kWindowBack = RGB(0xF2, 0xF5, 0xFA);
constexpr COLORREF kCaptionTop = RGB(0x2F, 0x7B, 0xD4);
constexpr COLORREF kCaptionBottom = RGB(0x1C, 0x5C, 0xAA);
constexpr COLORREF kCaptionText = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kPanelBack = RGB(0xE6, 0xEC, 0xF5);
constexpr COLORREF kPanelBorder = RGB(0xB4, 0xC4, 0xDA);
constexpr COLORREF kText = RGB(0x22, 0x2B, 0x36);
constexpr COLORREF kButtonTop = RGB(0x4A, 0x92, 0xE0);
constexpr COLORREF kButtonBottom = RGB(0x2A, 0x6D, 0xBE);
constexpr COLORREF kButtonHotTop = RGB(0x64, 0xA6, 0xEC);
constexpr COLORREF kButtonHotBottom = RGB(0x3A, 0x7F, 0xD0);
constexpr COLORREF kButtonDownTop = RGB(0x1F, 0x5A, 0xA2);
constexpr COLORREF kButtonDownBottom = RGB(0x24, 0x63, 0xB0);
constexpr COLORREF kButtonBorder = RGB(0x1A, 0x4F, 0x91);
constexpr COLORREF kPromoTop = RGB(0xFF, 0xA9, 0x3A);
constexpr COLORREF kPromoBottom = RGB(0xF0, 0x7D, 0x12);
constexpr COLORREF kPromoBorder = RGB(0xC2, 0x5E, 0x05);
constexpr COLORREF kEditBorder = RGB(0x9D, 0xB1, 0xCB);
constexpr COLORREF kEditFocusBorder = RGB(0x2F, 0x7B, 0xD4);
constexpr COLORREF kEditBack = RGB(0xFF, 0xFF, 0xFF);

constexpr int kCaptionHeight = 40;  // the draggable strip at the top
constexpr int kCaptionButtonWidth = 30;

// Registers the window classes of the skinned controls (once).
void RegisterClasses();

// Makes the window of one control of the form; null for kinds without one.
HWND CreateControl(const FormControl& control, HWND parent, int id);

// The frame skin of the main window.
void PaintFrame(HWND window, HDC dc);
LRESULT FrameHitTest(HWND window, LPARAM screenPoint);
// Mouse messages of the frame's own caption buttons; true when handled.
bool FrameMouse(HWND window, UINT message, LPARAM lParam);

// Shared painting helpers.
HFONT UiFont();
// Smaller than the buttons' text: a label's text fits in the room that
// the form leaves it before the edit box laid over it.
HFONT LabelFont();
HFONT BannerFont();
void FillGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);
void OutlineRect(HDC dc, const RECT& rect, COLORREF color);

}  // namespace skin
