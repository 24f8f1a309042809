#include "download/fatal_box.h"

#include <atomic>
#include <cwchar>

#include "download/start_thread.h"

namespace {

std::atomic<DWORD> windowThread{0};
void (*stopWindowWork)() = nullptr;
std::atomic<HWND> boxOwner{nullptr};

// The thread on which the first fatal error began, 0 before any.
std::atomic<DWORD> fatalThread{0};
// The box's text, kept outside the heap, which may be what ran out.
wchar_t boxText[512];

void ShowBox() { MessageBoxW(boxOwner.load(), boxText, L"错误", MB_OK | MB_ICONERROR | MB_TASKMODAL); }

DWORD WINAPI BoxThread(LPVOID) {
    ShowBox();
    ExitProcess(static_cast<UINT>(-1));
}

// The window thread from the first fatal error on. It keeps retrieving its
// messages, so that the window answers the system and the box's own calls,
// but runs none of them: no tick, no progress hand-over, no painting. Paint
// requests are marked done, or they would come back at once.
[[noreturn]] void RetrieveMessagesUntilTheEnd() {
    for (;;) {
        MSG msg;
        if (GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message == WM_PAINT) ValidateRect(msg.hwnd, nullptr);
    }
}

// Stops the window thread's work; a thread that sent it the message it is
// handling waits no longer.
void StopWindowWork() {
    if (InSendMessage()) ReplyMessage(0);
    if (stopWindowWork != nullptr) stopWindowWork();
}

// A fatal error that finds the box taken by an earlier one.
[[noreturn]] void WaitForTheEnd(DWORD first) {
    DWORD self = GetCurrentThreadId();
    // The thread of the first error failed again on its way to the end.
    if (first == self) ExitProcess(static_cast<UINT>(-1));
    StopIfFatalErrorUnderWay();  // the window thread stops there for good
    for (;;) Sleep(INFINITE);
}

}  // namespace

void SetFatalBoxWindowThread(void (*stopWork)()) {
    stopWindowWork = stopWork;
    windowThread = GetCurrentThreadId();
}

void SetFatalBoxOwner(HWND owner) { boxOwner = owner; }

bool FatalErrorUnderWay() { return fatalThread.load() != 0; }

void StopIfFatalErrorUnderWay() {
    if (!FatalErrorUnderWay() || GetCurrentThreadId() != windowThread.load()) return;
    StopWindowWork();
    RetrieveMessagesUntilTheEnd();
}

void EndWithFatalBox(std::initializer_list<const wchar_t*> textParts) {
    DWORD self = GetCurrentThreadId();
    DWORD first = 0;
    if (!fatalThread.compare_exchange_strong(first, self)) WaitForTheEnd(first);

    boxText[0] = L'\0';
    for (const wchar_t* part : textParts)
        std::wcsncat(boxText, part, sizeof boxText / sizeof boxText[0] - 1 - std::wcslen(boxText));

    DWORD window = windowThread.load();
    if (self != window) {
        // Wakes the window thread, which stops at its next message.
        if (window != 0) PostThreadMessageW(window, WM_NULL, 0, 0);
        ShowBox();
        ExitProcess(static_cast<UINT>(-1));
    }
    // The box's loop would run the window thread's messages, so the box
    // gets a thread of its own while this one only retrieves them.
    StopWindowWork();
    if (StartThread(BoxThread, nullptr)) RetrieveMessagesUntilTheEnd();
    // No thread to be had, as when memory has run out: the box's loop runs
    // here, and what it dispatches finds the fatal error under way.
    ShowBox();
    ExitProcess(static_cast<UINT>(-1));
}
