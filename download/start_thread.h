#pragma once
// Starting the facility's threads. Every download runs a worker thread and a
// monitor thread, and in a 32-bit process the address space limits how many
// run at once, so each thread reserves a small stack.

#include <windows.h>

// The stack reserved for each thread the facility starts. Nothing on these
// threads keeps a large buffer on the stack: the biggest is the 10 KiB
// buffer of a body read.
constexpr SIZE_T kThreadStackReservation = 256 * 1024;

// Runs routine(argument) on a new thread and closes the thread's handle, since
// nothing waits for the thread; returns whether the thread was started.
bool StartThread(LPTHREAD_START_ROUTINE routine, LPVOID argument);
