#include "app/globals.h"

#include "app/download_entries.h"

WindowSubclass* mainWindowSubclass = nullptr;
WindowSubclass* listBoxSubclass = nullptr;
DownloadEntryList* downloadEntryList = nullptr;
uintptr_t gdiplusToken = 0;
ProgressHandover* progressHandover = nullptr;
int listRowOffset = 0;

void InitGlobals() {
    mainWindowSubclass = new WindowSubclass;
    listBoxSubclass = new WindowSubclass;
    downloadEntryList = new DownloadEntryList;
    listRowOffset = 0;
    if (progressHandover == nullptr) progressHandover = new ProgressHandover(ApplyProgressReport);
}

void ReleaseGlobals() {
    // Each subclass puts its window's previous procedure back as it goes.
    delete mainWindowSubclass;
    mainWindowSubclass = nullptr;
    delete listBoxSubclass;
    listBoxSubclass = nullptr;
    delete downloadEntryList;
    downloadEntryList = nullptr;
}
