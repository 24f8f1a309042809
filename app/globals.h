#pragma once
// The program-wide objects: made by InitGlobals before the window exists and
// released by the exit routine ReleaseGlobals.
#include <cstdint>

#include "app/download_entry_list.h"
#include "app/progress_handover.h"
#include "app/window_subclass.h"

extern WindowSubclass* mainWindowSubclass;
extern WindowSubclass* listBoxSubclass;
extern DownloadEntryList* downloadEntryList;
extern uintptr_t gdiplusToken;
// Hands progress reports to the window thread. Never released: download
// threads may report until the process ends.
extern ProgressHandover* progressHandover;
// Entries added before the list was last emptied: row i shows entry
// listRowOffset + i + 1.
extern int listRowOffset;

void InitGlobals();
void ReleaseGlobals();
