// A lookup outside the job list is an internal fault: the facility's
// fatal-error box, then the process ends with exit code -1.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "download/download_job_list.h"

namespace {

struct BoxSearch {
    HWND box = nullptr;
};

BOOL CALLBACK FindOwnBox(HWND window, LPARAM search) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t title[16] = {};
    GetWindowTextW(window, title, 16);
    if (process == GetCurrentProcessId() && std::wstring(title) == L"错误" && IsWindowVisible(window)) {
        reinterpret_cast<BoxSearch*>(search)->box = window;
        return FALSE;
    }
    return TRUE;
}

// Watches for this process's error box, tells whether its text is the
// expected one, and presses its OK button, as a user would.
DWORD WINAPI AnswerTheBox(LPVOID expectedText) {
    for (int i = 0; i < 1000; ++i) {
        BoxSearch search;
        EnumWindows(FindOwnBox, reinterpret_cast<LPARAM>(&search));
        if (search.box != nullptr) {
            wchar_t text[256] = {};
            GetDlgItemTextW(search.box, 0xFFFF, text, 256);
            bool matches = std::wstring(text) == static_cast<const wchar_t*>(expectedText);
            std::fprintf(stderr, matches ? "box text as expected\n" : "box text differs\n");
            std::fflush(stderr);
            PostMessageW(search.box, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(10);
    }
    return 0;
}

void LookUpWhileAnswering(int32_t taskNumber, const wchar_t* expectedText) {
    HANDLE answerer = CreateThread(nullptr, 0, AnswerTheBox, const_cast<wchar_t*>(expectedText), 0, nullptr);
    CloseHandle(answerer);
    TheDownloadJobList().Lookup(taskNumber);
}

TEST(DownloadFatalError, LookupBelowOneEndsTheProgram) {
    EXPECT_EXIT(LookUpWhileAnswering(0, L"运行时出错!\n\n错误代码：4\n\n错误信息：数组成员引用下标必须大于等于1"),
                ::testing::ExitedWithCode(-1), "box text as expected");
}

TEST(DownloadFatalError, LookupAboveTheCountEndsTheProgram) {
    EXPECT_EXIT(LookUpWhileAnswering(TheDownloadJobList().Count() + 1,
                                     L"运行时出错!\n\n错误代码：1\n\n错误信息：数组成员引用下标超出定义范围"),
                ::testing::ExitedWithCode(-1), "box text as expected");
}

}  // namespace
