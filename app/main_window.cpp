#include "app/main_window.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "app/framework/runtime.h"
#include "app/framework/shell.h"
#include "app/framework/window.h"
#include "app/globals.h"
#include "app/subclass_procedures.h"
#include "resources/main_form.h"

namespace {

constexpr int kRowHeight = 40;

int StartRoutine() { return 0; }

void LoadMainWindow() { LoadWindow(kMainForm, nullptr, false); }

}  // namespace

int ProgramEntry() {
    InitRuntime();
    InitGlobals();
    RegisterExitRoutine(ReleaseGlobals);
    StartRoutine();
    LoadMainWindow();
    RunMessageLoop();
    return 0;
}

int StartGdiplus() {
    // Started once for the process and never shut down.
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    ULONG_PTR token = 0;
    Gdiplus::Status status = Gdiplus::GdiplusStartup(&token, &input, nullptr);
    gdiplusToken = token;
    return status;
}

void SetUpWindow() {
    WriteControlProperty(kMainWindow, kPropertyVisible, {0, {}});
    StartGdiplus();
    mainWindowSubclass->Install(GetControlHandle(kMainWindow), MainWindowSubclassProc);
    listBoxSubclass->Install(GetControlHandle(列表框), ListBoxSubclassProc);
    SendControlMessage(列表框, LB_SETITEMHEIGHT, 0, kRowHeight);
    WriteControlProperty(列表框, kPropertySelection, {0, {}});  // empty: clamped to none
    WriteControlProperty(kMainWindow, kPropertyVisible, {1, {}});
}

void OnWindowCreated() {
    SetUpWindow();
    // Already there is no failure; only this one level is made.
    MakeDirectory(GetSpecialFolder(kDesktopFolder) + kDownloadFolderName);
}

void OnCloseRequest() { EndProgram(0); }
