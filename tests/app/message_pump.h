#pragma once
// Runs the test thread's messages as a window thread would.
#include <windows.h>

#include <chrono>
#include <functional>

// Dispatches messages until done() holds (true) or the deadline passes
// (false).
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        else
            Sleep(1);
    }
    return true;
}

// Dispatches messages for the whole time.
inline void Pump(int milliseconds) { PumpUntil([] { return false; }, milliseconds); }
