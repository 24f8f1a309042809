#pragma once
// The owner-drawn row of a download: icon, name over folder, progress bar,
// size and seconds; a pale blue look on odd rows, a pale yellow one when
// selected. Composed in an off-screen bitmap, then copied to the list box.
#include <windows.h>

#include <string>

#include "app/download_entry_list.h"
#include "gdiplus/brush.h"
#include "gdiplus/font.h"
#include "gdiplus/graphics.h"
#include "gdiplus/image.h"
#include "gdiplus/pen.h"

// Draws row index of the list box at once; nothing for an index outside
// the list. Window thread only.
void DrawDownloadRow(HWND listWindow, int index, bool selected);

// Makes bitmap a width × height 32-bit bitmap showing the entry as row
// index of the list.
void ComposeDownloadRow(Image& bitmap, const DownloadEntry& entry, int width, int height, int index, bool selected);

// One text in the layout rectangle; a width or height of 0 or less lets the
// text run free.
void DrawRowText(Graphics& graphics, const std::string& text, int x, int y, int width, int height, const Font& font,
                 const Brush& brush);

// The progress bar and the size-and-time text of the entry.
void DrawRowProgress(const DownloadEntry& entry, Pen& pen, Brush& fillBrush, Graphics& graphics, Brush& textBrush,
                     const Font& font);
