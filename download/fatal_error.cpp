#include "download/fatal_error.h"

#include <cwchar>
#include <exception>
#include <new>

#include "download/fatal_box.h"

namespace {

const wchar_t* MessageOf(int32_t code) {
    switch (code) {
        case kIndexAboveCount: return L"数组成员引用下标超出定义范围";
        case kIndexBelowOne: return L"数组成员引用下标必须大于等于1";
        default: return L"";
    }
}

}  // namespace

void FatalRuntimeError(int32_t code) {
    wchar_t number[16];
    std::swprintf(number, sizeof number / sizeof number[0], L"%d", static_cast<int>(code));
    EndWithFatalBox({L"运行时出错!\n\n错误代码：", number, L"\n\n错误信息：", MessageOf(code)});
}

void FatalErrorFromException() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        EndWithFatalBox({L"分配内存失败!"});
    } catch (...) {
        EndWithFatalBox({L"运行时出错!"});
    }
}
