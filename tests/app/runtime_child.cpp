// A small program for the framework tests: registers exit routines that
// append to a file, then ends the way its arguments say.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "app/download_entries.h"
#include "app/framework/runtime.h"
#include "app/framework/window.h"
#include "app/globals.h"
#include "app/progress_handover.h"
#include "download/download_job_list.h"
#include "download/start_thread.h"

// While set, every allocation through new fails, as when memory runs out.
bool refuseMemory = false;

void* operator new(size_t bytes) {
    void* block = refuseMemory ? nullptr : std::malloc(bytes ? bytes : 1);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

// While set, no thread can be started through StartThread, as when memory
// has run out. This definition stands in for the download facility's own
// (the linker takes the program's before the library's), so the fatal-error
// box must make do without a thread of its own.
bool refuseThreads = false;

bool StartThread(LPTHREAD_START_ROUTINE routine, LPVOID argument) {
    if (refuseThreads) return false;
    HANDLE thread = CreateThread(nullptr, 0, routine, argument, 0, nullptr);
    if (thread == nullptr) return false;
    CloseHandle(thread);
    return true;
}

namespace {

std::string logPath;

void Append(const char* text) {
    if (FILE* file = std::fopen(logPath.c_str(), "ab")) {
        std::fputs(text, file);
        std::fclose(file);
    }
}

void First() { Append("1"); }
void Second() {
    Append("2");
    RegisterExitRoutine([] { Append("4"); });  // registered while exiting: still runs, last
}
void Third() { Append("3"); }

// Two timers and progress hand-overs at work when a fatal error strikes.
// Each handler logs its mark. In "timers" modes, once both timers have
// ticked and a hand-over has run, the next handler hits the fault on the
// window thread, and so would every handler after it, as rows drawn from a
// broken entry would. In "worker" mode another thread hits a fault of the
// download facility then. Either wait is for the events themselves: on a
// busy machine the thread that posts the reports may start only after both
// timers have ticked many times.
// Either way, once the box shows, a second thread logs "s" and hits a fault
// of the other subsystem.
//
// Beside the handlers, the window thread logs what reaches it: "r" for each
// paint request of the window or its children that it takes off its queue
// once the box shows, and "T", "P" or "C" for a queued tick, a paint or a
// close that reaches the form's or the list's procedure ("h" if that paint
// log cannot be hooked in). The button's click logs "k" and the close
// request "c".
std::atomic<int> ticksA{0}, ticksB{0}, reports{0};
bool faultOnWindowThread = false;
bool workerFault = false;

// Logs the mark before counting it, so that a thread that sees the count
// finds the mark in the log.
void Handle(const char* mark, std::atomic<int>& count) {
    Append(mark);
    ++count;
    if (faultOnWindowThread && ticksA > 0 && ticksB > 0 && reports > 0) {
        Append("!");
        RaiseRuntimeError(kErrorIndexAboveRange);
    }
}

enum TimerFormControl { kTimerA, kTimerB, kTimerList, kTimerEdit, kTimerButton, kTimerControlCount };
const FormControl kTimerControls[] = {
    {"timer a", ControlKind::Timer, kNoParent, 0, 0, 0, 0, "", [] { Handle("a", ticksA); }},
    {"timer b", ControlKind::Timer, kNoParent, 0, 0, 0, 0, "", [] { Handle("b", ticksB); }},
    {"list", ControlKind::CheckListBox, kNoParent, 10, 40, 120, 50, "", nullptr},
    {"edit", ControlKind::EditboxEx, kNoParent, 10, 100, 80, 24, "1", nullptr},
    {"button", ControlKind::ButtonEx, kNoParent, 100, 100, 80, 24, "按钮", [] { Append("k"); }},
};
const Form kTimerForm = {"runtime child", 200, 140, nullptr, [] { Append("c"); }, kTimerControls,
                         kTimerControlCount};

DWORD windowThread = 0;
HWND formWindow = nullptr;

// Logs the paint requests for the window that the window thread takes off
// its queue. Installed once the box shows, after any hook that the program
// installs for the box, so that it runs first and sees each request before
// that hook empties it.
LRESULT CALLBACK LogRetrievedPaint(int code, WPARAM removed, LPARAM message) {
    const auto* msg = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && msg->message == WM_PAINT && GetAncestor(msg->hwnd, GA_ROOT) == formWindow) Append("r");
    return CallNextHookEx(nullptr, code, removed, message);
}

// Logs the queued messages that reach a procedure; messages sent from other
// threads are the handlers' to log.
void LogArrival(UINT message) {
    if (InSendMessage()) return;
    if (message == WM_TIMER) Append("T");
    if (message == WM_PAINT) Append("P");
    if (message == WM_CLOSE) Append("C");
}

WNDPROC formProcedure = nullptr, listProcedure = nullptr;

LRESULT CALLBACK LogFormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LogArrival(message);
    return CallWindowProcA(formProcedure, window, message, wParam, lParam);
}

LRESULT CALLBACK LogListMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LogArrival(message);
    return CallWindowProcA(listProcedure, window, message, wParam, lParam);
}

WNDPROC Subclass(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

BOOL CALLBACK FindOwnBox(HWND window, LPARAM found) {
    DWORD process = 0;
    char className[16] = "";
    GetWindowThreadProcessId(window, &process);
    GetClassNameA(window, className, sizeof className);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && lstrcmpA(className, "#32770") == 0) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

void WaitForOwnBox() {
    for (bool found = false; !found; Sleep(10)) EnumWindows(FindOwnBox, reinterpret_cast<LPARAM>(&found));
}

[[noreturn]] void FailWhileTimersRun(const std::string& mode) {
    workerFault = mode == "worker";
    faultOnWindowThread = !workerFault;
    refuseThreads = mode == "timers-nothread";
    LoadWindow(kTimerForm, nullptr, false);
    windowThread = GetCurrentThreadId();
    formWindow = GetControlHandle(kMainWindow);
    formProcedure = Subclass(formWindow, LogFormMessage);
    listProcedure = Subclass(GetControlHandle(kTimerList), LogListMessage);
    WriteControlProperty(kTimerA, kPropertyText, {10, {}});
    WriteControlProperty(kTimerB, kPropertyText, {15, {}});
    static ProgressHandover handover([](const ProgressReport&) { Handle("p", reports); });
    std::thread([] {
        for (int i = 1;; ++i) {
            handover.Post({1, 100, 0, i});
            Sleep(5);
        }
    }).detach();
    if (workerFault) {
        std::thread([] {
            while (ticksA == 0 || ticksB == 0 || reports == 0) Sleep(5);
            Append("!");
            TheDownloadJobList().Lookup(TheDownloadJobList().Count() + 1);
        }).detach();
    }
    std::thread([] {
        WaitForOwnBox();
        if (SetWindowsHookExA(WH_GETMESSAGE, LogRetrievedPaint, nullptr, windowThread) == nullptr) Append("h");
        Append("s");
        if (workerFault) RaiseAllocationFailure(123);
        TheDownloadJobList().Lookup(0);
    }).detach();
    RunMessageLoop();
    std::exit(3);  // not reached: the fault ends the process
}

// An exit routine during which a download's thread hits a fault and shows
// the box; the exit goes on once the box shows.
void FailOnAWorkerWhileExiting() {
    std::thread([] { TheDownloadJobList().Lookup(0); }).detach();
    WaitForOwnBox();
    Append("f");
}

// Memory runs out while an entry's text is copied or the list grows.
[[noreturn]] void RunOutOfMemory(const std::string& where) {
    InitGlobals();
    const std::string longName(40, 'n');  // longer than a string keeps inline
    if (where == "update") AddEntry(longName, "f");
    refuseMemory = true;
    if (where == "text") AddEntry(longName, "f");
    if (where == "list") AddEntry("n", "f");
    if (where == "update") ApplyProgressReport({1, 1024, 50, 10});
    refuseMemory = false;
    std::exit(3);  // not reached
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    logPath = argv[argc - 1];
    InitRuntime();
    RegisterExitRoutine(First);
    RegisterExitRoutine(Second);
    RegisterExitRoutine(Third);
    std::string mode = argv[1];
    if (mode == "end") EndProgram(7);
    if (mode == "end-fatal") {
        RegisterExitRoutine(FailOnAWorkerWhileExiting);
        EndProgram(7);
    }
    if (mode == "fatal") RaiseRuntimeError(argc > 3 ? std::atoi(argv[2]) : 1);
    if (mode == "alloc") RuntimeAlloc(static_cast<size_t>(-1) / 2);
    if (mode.compare(0, 6, "timers") == 0 || mode == "worker") FailWhileTimersRun(mode);
    if (mode == "memory" && argc > 3) RunOutOfMemory(argv[2]);
    return 3;
}
