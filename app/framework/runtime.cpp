#include "app/framework/runtime.h"

#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/framework/window.h"

namespace {

// The thread that entered COM at start-up, 0 when none did.
DWORD comThread = 0;

std::vector<ExitRoutine>& ExitRoutines() {
    static std::vector<ExitRoutine> routines;
    return routines;
}

// The thread on which the first fatal error began, 0 before any.
std::atomic<DWORD> fatalThread{0};
// The box's text. Written without the heap, which may be what ran out.
char fatalText[256];

// Claims the fatal path for the calling thread; a second fatal error shows
// no second box. On the thread already showing the box (its own loop ran
// something that failed again) the process ends at once; any other thread
// waits for the first to end it.
void ClaimFatalPath() {
    DWORD first = 0;
    if (fatalThread.compare_exchange_strong(first, GetCurrentThreadId())) return;
    if (first == GetCurrentThreadId()) ExitProcess(static_cast<UINT>(-1));
    for (;;) Sleep(INFINITE);
}

void ShowFatalBox() { MessageBoxA(nullptr, fatalText, "错误", MB_OK | MB_ICONERROR | MB_TASKMODAL); }

DWORD WINAPI FatalBoxThread(void*) {
    ShowFatalBox();
    return 0;
}

// The box runs its own message loop, which would dispatch every message of
// the thread it runs on: timer ticks that start downloads, progress
// hand-overs, row painting that may fail again. So the box gets a thread of
// its own, and this thread waits for it without dispatching anything; it
// only answers messages other threads send it, so that no sender hangs.
[[noreturn]] void ShowFatalBoxAndEnd() {
    StopTimers();
    HANDLE box = CreateThread(nullptr, 0, FatalBoxThread, nullptr, 0, nullptr);
    if (box == nullptr) {
        ShowFatalBox();  // no thread to be had: the box's loop runs here
    } else {
        while (MsgWaitForMultipleObjects(1, &box, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
    ExitProcess(static_cast<UINT>(-1));
}

const char* ErrorCodeMessage(int code) {
    switch (code) {
    case kErrorIndexAboveRange: return "数组成员引用下标超出定义范围";
    case kErrorIndexBelowOne: return "数组成员引用下标必须大于等于1";
    default: return "";
    }
}

}  // namespace

void InitRuntime() {
    // No system error boxes for missing media and the like: failures come
    // back to the caller as results.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    // The shell opens web addresses through COM, on the window thread, which
    // is the thread that starts the runtime; entered once per process.
    if (comThread == 0 && SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
        comThread = GetCurrentThreadId();
}

void RegisterExitRoutine(ExitRoutine routine) { ExitRoutines().push_back(routine); }

void EndProgram(int exitCode) {
    // A routine may register another; index so that it still runs.
    auto& routines = ExitRoutines();
    for (size_t i = 0; i < routines.size(); ++i) routines[i]();
    if (comThread == GetCurrentThreadId()) CoUninitialize();
    ExitProcess(static_cast<UINT>(exitCode));
}

void RaiseRuntimeError(int code) {
    ClaimFatalPath();
    std::snprintf(fatalText, sizeof fatalText, "运行时出错!\r\n\r\n错误代码：%d\r\n\r\n错误信息：%s", code,
                  ErrorCodeMessage(code));
    ShowFatalBoxAndEnd();
}

void RaiseAllocationFailure(size_t bytes) {
    ClaimFatalPath();
    std::snprintf(fatalText, sizeof fatalText, "运行时出错!\r\n\r\n错误信息：分配 %d 字节内存失败!",
                  static_cast<int>(bytes));
    ShowFatalBoxAndEnd();
}

void* RuntimeAlloc(size_t bytes) {
    void* block = std::calloc(bytes ? bytes : 1, 1);
    if (block == nullptr) RaiseAllocationFailure(bytes);
    return block;
}

void RuntimeFree(void* block) { std::free(block); }
