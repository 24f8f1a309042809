#pragma once
// The procedures the program installs on the main window and on 列表框.
#include <windows.h>

// Draws the rows of 列表框 itself; everything else goes to the window's
// previous procedure.
LRESULT CALLBACK MainWindowSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Stops the list box's own mouse-move handling (so moving the mouse never
// changes the selection) and paints the empty area below the last row.
LRESULT CALLBACK ListBoxSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
