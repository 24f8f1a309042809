#pragma once
// Each skinned control kind: its window class and how it is made.
#include <windows.h>

#include "app/framework/form.h"

namespace skin {

void RegisterLabelEx();
void RegisterButtonEx();
void RegisterMinutesboxEx();

HWND CreateLabelEx(const FormControl& control, HWND parent, int id);
HWND CreateButtonEx(const FormControl& control, HWND parent, int id, bool picture);
HWND CreateEditboxEx(const FormControl& control, HWND parent, int id);
HWND CreateMinutesboxEx(const FormControl& control, HWND parent, int id);
HWND CreateCheckListBox(const FormControl& control, HWND parent, int id);

// The colour behind a control: the group box's panel or the window's back.
COLORREF BackgroundBehind(HWND control);

constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

void RegisterControlClass(const char* className, WNDPROC procedure, LPCSTR cursor, UINT classStyle = 0);

// The window of one control of the form, at its place with its first text.
HWND CreateControlWindow(const FormControl& control, const char* className, HWND parent, int id, DWORD style,
                         DWORD extendedStyle = 0);

}  // namespace skin
