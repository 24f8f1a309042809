#pragma once
// The program's one fatal-error box, for the download facility and the
// application framework alike, each with texts of its own. The first fatal
// error, on any thread, shows the box and ends the process with exit code -1
// once it is answered; a later fatal error, on any thread, shows no second
// box, and an exit asked for meanwhile waits for that end.
//
// From the first fatal error on, the window thread stops its timers and runs
// none of its queued messages: no tick, no click, no progress hand-over, no
// painting. What does not stop until the process ends: downloads already
// running go on reading and writing their files on their own threads, and
// messages sent from other threads still reach the window procedures (so
// the handlers check FatalErrorUnderWay). The system's own move or size
// loop is the one exception to the queue: if a fault on another thread
// begins during a caption drag, that loop still dispatches ticks, paints and
// a queued close until the mouse is released; the handlers then do nothing.
// A fault in a handler that the loop runs ends on the window thread, which
// then only retrieves its messages and never returns to the loop.

#include <windows.h>

#include <initializer_list>

// Names the calling thread as the window thread: the one whose messages run
// the program's code. Once a fatal error is under way that thread runs
// `stopWork` (which stops the window's timers) and from then on only
// retrieves its messages, running none of them, so that the system still
// sees it answering. Call it before other threads start.
void SetFatalBoxWindowThread(void (*stopWork)());

// The window the box belongs to, or none: it is disabled while the box shows
// and cannot come in front of the box.
void SetFatalBoxOwner(HWND owner);

// True from the first fatal error on. Code that the window thread runs from
// a message checks it and does nothing then.
bool FatalErrorUnderWay();

// On the window thread, once a fatal error is under way: never returns (see
// SetFatalBoxWindowThread). Otherwise returns at once.
void StopIfFatalErrorUnderWay();

// Shows the box titled "错误" with the parts of its text joined, and ends
// the process with exit code -1. Any thread; needs no heap.
[[noreturn]] void EndWithFatalBox(std::initializer_list<const wchar_t*> textParts);

// Ends the process with the exit code, unless a fatal error is under way:
// then its box, once answered, ends the process with -1. Any thread.
[[noreturn]] void EndProcessUnlessFatalError(UINT exitCode);
