#include "download/fatal_error.h"

#include <windows.h>

#include <exception>
#include <new>
#include <string>

namespace {

[[noreturn]] void ShowAndEnd(const std::wstring& message) {
    MessageBoxW(nullptr, message.c_str(), L"错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(static_cast<UINT>(-1));
}

const wchar_t* MessageOf(int32_t code) {
    switch (code) {
        case kIndexAboveCount: return L"数组成员引用下标超出定义范围";
        case kIndexBelowOne: return L"数组成员引用下标必须大于等于1";
        default: return L"";
    }
}

}  // namespace

void FatalRuntimeError(int32_t code) {
    ShowAndEnd(L"运行时出错!\n\n错误代码：" + std::to_wstring(code) + L"\n\n错误信息：" + MessageOf(code));
}

void FatalErrorFromException() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        ShowAndEnd(L"分配内存失败!");
    } catch (...) {
        ShowAndEnd(L"运行时出错!");
    }
}
