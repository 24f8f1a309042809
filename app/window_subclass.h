#pragma once
// Takes over a window's procedure; hands messages on to the procedure it
// replaced, and puts that one back when destroyed.
#include <windows.h>

#include <cstdint>
#include <memory>

class WindowSubclass {
public:
    WindowSubclass() = default;
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;
    virtual ~WindowSubclass() { CallDestroy(this); }

    // Puts the previous procedure back (through CallDestroy).
    virtual void Finalize();
    // A new object naming the same window and previous procedure.
    virtual std::unique_ptr<WindowSubclass> CopyFrom() const;
    // Puts the previous procedure back and forgets the window; returns the
    // procedure taken out, 0 when no window is held.
    virtual intptr_t Destroy();
    // Installs the procedure; returns the one it replaced.
    virtual uintptr_t Install(HWND window, WNDPROC procedure);
    virtual LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    static void CallDestroy(WindowSubclass* subclass) { subclass->Destroy(); }

    uintptr_t prevProc() const { return prevProc_; }
    HWND hwnd() const { return hwnd_; }

private:
    uintptr_t prevProc_ = 0;
    HWND hwnd_ = nullptr;
};
