#pragma once
// The framework's process-wide services: start-up, exit routines, the end of
// the program, the fatal-error box and the allocator that never fails back.
#include <cstddef>

using ExitRoutine = void (*)();

// Fatal error codes and their messages.
constexpr int kErrorIndexAboveRange = 1;  // an index above a list's count
constexpr int kErrorIndexBelowOne = 4;    // a 1-based index below 1

// Readies the calling thread, the window thread: COM, no system error boxes,
// and the thread that a fatal error stops.
void InitRuntime();
void RegisterExitRoutine(ExitRoutine routine);

// Runs the exit routines in registration order, then ends the process. A
// fatal error under way wins: its box ends the process with -1.
[[noreturn]] void EndProgram(int exitCode);

// Shows the fatal-error box and ends the process with exit code -1 without
// running the exit routines. Any thread may raise it. From the first fatal
// error on, of the framework or of the download facility, the window's
// timers stop, the window thread retrieves its queued messages but runs
// none, the main window is disabled behind the box, and a second fatal
// error shows no second box. Downloads already running go on until the
// process ends, and messages sent from other threads still reach the window
// procedures, whose handlers then do nothing (download/fatal_box.h). The
// system's own move or size loop is the exception: a fault on another thread
// that begins while the caption is dragged lets that loop dispatch ticks,
// paints and a queued close until the mouse is released, and the handlers do
// nothing then. A fault in a handler that the loop runs stops the loop with
// the window thread.
[[noreturn]] void RaiseRuntimeError(int code);
// The same end for memory that cannot be had: the box names the bytes asked
// for instead of a code.
[[noreturn]] void RaiseAllocationFailure(size_t bytes);

void* RuntimeAlloc(size_t bytes);
void RuntimeFree(void* block);
