#include "app/framework/runtime.h"

#include <windows.h>
#include <objbase.h>

#include <cstdlib>
#include <cwchar>
#include <vector>

#include "app/framework/window.h"
#include "download/fatal_box.h"

namespace {

std::vector<ExitRoutine>& ExitRoutines() {
    static std::vector<ExitRoutine> routines;
    return routines;
}

const wchar_t* ErrorCodeMessage(int code) {
    switch (code) {
    case kErrorIndexAboveRange: return L"数组成员引用下标超出定义范围";
    case kErrorIndexBelowOne: return L"数组成员引用下标必须大于等于1";
    default: return L"";
    }
}

}  // namespace

void InitRuntime() {
    // No system error boxes for missing media and the like: failures come
    // back to the caller as results.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    // The shell opens web addresses through COM, on the window thread, which
    // is the thread that starts the runtime; entered once per process and
    // never left: the process ends with it.
    static bool comEntered = false;
    if (!comEntered) comEntered = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    // A fatal error on any thread stops this thread's timers and work.
    SetFatalBoxWindowThread(StopTimers);
}

void RegisterExitRoutine(ExitRoutine routine) { ExitRoutines().push_back(routine); }

void EndProgram(int exitCode) {
    // A fatal error skips the exit routines, and when one began on another
    // thread meanwhile, its box ends the process.
    if (!FatalErrorUnderWay()) {
        // A routine may register another; index so that it still runs.
        auto& routines = ExitRoutines();
        for (size_t i = 0; i < routines.size(); ++i) routines[i]();
    }
    EndProcessUnlessFatalError(static_cast<UINT>(exitCode));
}

void RaiseRuntimeError(int code) {
    wchar_t number[16];
    std::swprintf(number, sizeof number / sizeof number[0], L"%d", code);
    EndWithFatalBox({L"运行时出错!\r\n\r\n错误代码：", number, L"\r\n\r\n错误信息：", ErrorCodeMessage(code)});
}

void RaiseAllocationFailure(size_t bytes) {
    wchar_t number[24];
    std::swprintf(number, sizeof number / sizeof number[0], L"%d", static_cast<int>(bytes));
    EndWithFatalBox({L"运行时出错!\r\n\r\n错误信息：分配 ", number, L" 字节内存失败!"});
}

void* RuntimeAlloc(size_t bytes) {
    void* block = std::calloc(bytes ? bytes : 1, 1);
    if (block == nullptr) RaiseAllocationFailure(bytes);
    return block;
}

void RuntimeFree(void* block) { std::free(block); }
