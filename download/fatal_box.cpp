#include "download/fatal_box.h"

#include <atomic>
#include <cwchar>

#include "download/start_thread.h"

namespace {

std::atomic<DWORD> windowThread{0};
void (*stopWindowWork)() = nullptr;
std::atomic<HWND> boxOwner{nullptr};

// The thread on which the first fatal error began, 0 before any, or
// kEndingNormally once the process is on its way out with its own exit code
// (no thread has that id: thread ids are multiples of 4).
constexpr DWORD kEndingNormally = 0xFFFFFFFF;
std::atomic<DWORD> fatalThread{0};
// The box's text, kept outside the heap, which may be what ran out.
wchar_t boxText[512];

void ShowBox() { MessageBoxW(boxOwner.load(), boxText, L"错误", MB_OK | MB_ICONERROR | MB_TASKMODAL); }

DWORD WINAPI BoxThread(LPVOID) {
    ShowBox();
    ExitProcess(static_cast<UINT>(-1));
}

// A message the window thread retrieved under the box and will not run. A
// paint request is marked done, frame and all: a window whose frame still
// needed painting would get WM_PAINT again at once, over and over.
void SetAside(const MSG& msg) {
    if (msg.message == WM_PAINT)
        RedrawWindow(msg.hwnd, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOERASE | RDW_NOINTERNALPAINT);
}

// The window thread from the first fatal error on. It keeps retrieving its
// messages, so that the window answers the system and the box's own calls,
// but runs none of them, and waits in GetMessage while none come.
[[noreturn]] void RetrieveMessagesUntilTheEnd() {
    for (;;) {
        MSG msg;
        if (GetMessageW(&msg, nullptr, 0, 0) > 0) SetAside(msg);
    }
}

bool IsBoxWindow(HWND hwnd) {
    wchar_t className[16] = L"";
    return hwnd != nullptr && GetClassNameW(GetAncestor(hwnd, GA_ROOT), className, 16) > 0 &&
           std::wcscmp(className, L"#32770") == 0;
}

// When the box's loop runs on the window thread itself: every message that
// loop retrieves for a window other than the box is set aside and emptied,
// so the loop dispatches nothing of the program's.
LRESULT CALLBACK SetAsideAllButTheBox(int code, WPARAM removed, LPARAM message) {
    auto* msg = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && !IsBoxWindow(msg->hwnd)) {
        SetAside(*msg);
        msg->message = WM_NULL;
        msg->hwnd = nullptr;
    }
    return CallNextHookEx(nullptr, code, removed, message);
}

// Stops the window thread's work; a thread that sent it the message it is
// handling waits no longer.
void StopWindowWork() {
    if (InSendMessage()) ReplyMessage(0);
    if (stopWindowWork != nullptr) stopWindowWork();
}

// A fatal error, or an exit, that finds the box taken by a fatal error.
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

bool FatalErrorUnderWay() {
    DWORD first = fatalThread.load();
    return first != 0 && first != kEndingNormally;
}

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
    // here, and the hook keeps it from running the program's messages. Even
    // without the hook the box shows: what the loop dispatches then finds
    // the fatal error under way.
    SetWindowsHookExW(WH_GETMESSAGE, SetAsideAllButTheBox, nullptr, self);
    ShowBox();
    ExitProcess(static_cast<UINT>(-1));
}

void EndProcessUnlessFatalError(UINT exitCode) {
    DWORD first = 0;
    if (fatalThread.compare_exchange_strong(first, kEndingNormally)) ExitProcess(exitCode);
    WaitForTheEnd(first);
}
