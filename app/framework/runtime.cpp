#include "app/framework/runtime.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The thread that entered COM at start-up, 0 when none did.
DWORD comThread = 0;

std::vector<ExitRoutine>& ExitRoutines() {
    static std::vector<ExitRoutine> routines;
    return routines;
}

[[noreturn]] void FatalBox(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), "错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(static_cast<UINT>(-1));
}

const char* ErrorCodeMessage(int code) {
    switch (code) {
    case kErrorIndexAboveRange: return "数组成员引用下标超出定义范围";
    case kErrorIndexBelowOne: return "数组成员引用下标必须大于等于1";
    default: return "";
    }
}

std::string RuntimeErrorMessage(int code) {
    return "运行时出错!\r\n\r\n错误代码：" + std::to_string(code) + "\r\n\r\n错误信息：" + ErrorCodeMessage(code);
}

std::string AllocationFailureMessage(size_t bytes) {
    char text[96];
    std::snprintf(text, sizeof text, "分配 %d 字节内存失败!", static_cast<int>(bytes));
    return "运行时出错!\r\n\r\n错误信息：" + std::string(text);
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

void RaiseRuntimeError(int code) { FatalBox(RuntimeErrorMessage(code)); }

void* RuntimeAlloc(size_t bytes) {
    void* block = std::calloc(bytes ? bytes : 1, 1);
    if (block == nullptr) FatalBox(AllocationFailureMessage(bytes));
    return block;
}

void RuntimeFree(void* block) { std::free(block); }
