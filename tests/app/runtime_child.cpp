// A small program for the framework tests: registers exit routines that
// append to a file, then ends the way its arguments say.
#include <windows.h>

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

// While set, every allocation through new fails, as when memory runs out.
bool refuseMemory = false;

void* operator new(size_t bytes) {
    void* block = refuseMemory ? nullptr : std::malloc(bytes ? bytes : 1);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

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
// Each handler logs its mark; once both timers have ticked, the next handler
// hits the fault, and so would every handler after it, as rows drawn from a
// broken entry would.
int ticksA = 0, ticksB = 0;

void Handle(const char* mark) {
    Append(mark);
    if (ticksA > 0 && ticksB > 0) {
        Append("!");
        RaiseRuntimeError(kErrorIndexAboveRange);
    }
}

const FormControl kTimerControls[] = {
    {"timer a", ControlKind::Timer, kNoParent, 0, 0, 0, 0, "", [] { ++ticksA; Handle("a"); }},
    {"timer b", ControlKind::Timer, kNoParent, 0, 0, 0, 0, "", [] { ++ticksB; Handle("b"); }},
};
const Form kTimerForm = {"runtime child", 200, 100, nullptr, nullptr, kTimerControls, 2};

[[noreturn]] void FailWhileTimersRun() {
    LoadWindow(kTimerForm, nullptr, false);
    WriteControlProperty(0, kPropertyText, {10, {}});
    WriteControlProperty(1, kPropertyText, {15, {}});
    static ProgressHandover handover([](const ProgressReport&) { Handle("p"); });
    std::thread([] {
        for (int i = 1;; ++i) {
            handover.Post({1, 100, 0, i});
            Sleep(5);
        }
    }).detach();
    RunMessageLoop();
    std::exit(3);  // not reached: the fault ends the process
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
    if (mode == "fatal") RaiseRuntimeError(argc > 3 ? std::atoi(argv[2]) : 1);
    if (mode == "alloc") RuntimeAlloc(static_cast<size_t>(-1) / 2);
    if (mode == "timers") FailWhileTimersRun();
    if (mode == "memory" && argc > 3) RunOutOfMemory(argv[2]);
    return 3;
}
